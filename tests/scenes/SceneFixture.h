// The real game scenes on the headless backend, driven by engine pointer events at the named
// targets, as a player's finger would. Each fixture gets its own save folder; Restart() stands for a
// new process: the engine goes (the board saves as the scene is destroyed), the game's singletons
// are dropped, and a fresh engine starts from the same folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/input/DragGesture.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "game/ads/AdmobBannerScript.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Popup_Msg.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/engine/FaultWatch.h"

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test and process: ctest runs tests side by side.
        saveDir_ =
            (std::filesystem::temp_directory_path() / "potion_scene_tests" /
             (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid())))
                .string() +
            "/";
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
        Start();
    }
    ~SceneFixture() override {
        Stop();
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        // The save folder and the passes kept beside it.
        const std::string folder = saveDir_.substr(0, saveDir_.size() - 1);
        for (const char* suffix : {"", ".saving", ".previous"}) std::filesystem::remove_all(folder + suffix);
    }

    // A new process on the same save folder, with scene 0 loaded and its first frame run.
    void Start() {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        AdmobBannerScript::ResetForTests();
        G_SaveCtr::SetSaveFolder(saveDir_);
        eng::StateSections::clear();
        eng::TargetRegistry::setCurrent(&targets_);
        platform_ = std::make_unique<headless::HeadlessPlatform>(std::string(POTION_SOURCE_DIR) + "/assets",
                                                                 saveDir_);
        engine_ = std::make_unique<eng::Engine>(*platform_);
        engine_->random().setSeed(1);
        RegisterGameScenes(*engine_);
        engine_->loadScene(GameScene::kBuildIndex);
        Frames(1);
    }
    // Closes the app as a player would (the scene is destroyed, so the board saves).
    void Stop() {
        if (!engine_) return;
        engine_->quit();
        engine_.reset();
        platform_.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    // Frames until at least `ms` of game time (16 ms a frame) have passed.
    void WaitMs(int64_t ms) {
        for (int64_t t = 0; t < ms; t += G_CommonData::Instance()->nElipsedTime) engine_->runFrame();
    }

    eng::Vec2 Screen(eng::Vec3 world) const { return engine_->worldToScreen(world); }
    eng::Vec2 ScreenOf(const std::string& target) {
        auto at = targets_.worldCentre(target);
        EXPECT_TRUE(at.has_value()) << target;
        return at ? Screen(*at) : eng::Vec2{};
    }
    // A press and its release on a target: down, one frame, up, one frame.
    void Tap(const std::string& target) {
        const eng::Vec2 at = ScreenOf(target);
        platform_->pointerDown(at);
        Frames(1);
        platform_->pointerUp(at);
        Frames(1);
    }
    // As the script's drag (DragGesture).
    void Drag(const std::string& from, const std::string& to) {
        DragGesture::Play(
            ScreenOf(from), ScreenOf(to),
            [this](eng::InputEvent::Type type, eng::Vec2 at) {
                platform_->queue({type, at});
            },
            [this] {
                Frames(1);
                return true;
            });
    }
    void BackKey() {
        platform_->backKey();
        Frames(1);
    }

    eng::Object* Find(const std::string& path) const { return engine_->findObject(path); }
    Potion_Merge* Board() const {
        eng::Object* o = Find(GameScene::kBoardPath);
        return o ? o->getComponent<Potion_Merge>() : nullptr;
    }
    InvenObjCtr* Slot(int i) const { return Board()->Slot(i); }
    PageCtr* Pages() const { return Find("GameRoot/UI/Menu")->getComponent<PageCtr>(); }
    Popup_Msg* Popup() const { return Find("GameRoot/Popup_Msg")->getComponent<Popup_Msg>(); }
    static G_CommonData* Data() { return G_CommonData::Instance(); }

    // The state dump's section as the runner writes it ("" when left out).
    static std::string Section(const std::string& name) {
        auto it = eng::StateSections::all().find(name);
        return it == eng::StateSections::all().end() ? std::string() : it->second();
    }
    // Puts a potion into a slot directly (arranging a shelf for a test).
    void Put(int slot, int type, int level) { Slot(slot)->SetItem_Info(type, level); }

    FaultWatch faults_;  // a reference the scene left unset, or a broken invariant, fails the test
    std::string saveDir_;
    eng::TargetRegistry targets_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<eng::Engine> engine_;
};
