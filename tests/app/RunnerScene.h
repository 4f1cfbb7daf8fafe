// A small scene of the runner tests' own, so the runner's contract is tested without the game:
// a camera, a button ("button", a 200 x 100 box at (100, 300)), a pad ("pad", at (-200, -400),
// raising its pivot to a corner so the target centre differs from its position) whose trigger
// records presses, and a probe that writes what it sees each frame into a shared record.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/HeadlessRunner.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TargetRegistry.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "platform/headless/HeadlessPlatform.h"

namespace runner_test {

struct Record {
    struct Frame {
        eng::Vec2 pointer;
        bool held;
        bool back;
        double wallMs;  // wall clock, ms since the headless start date
    };
    std::vector<Frame> frames;
    std::vector<std::string> events;  // "click", "down", "up", "pause", "resume", "destroy"
    int clicks = 0;
    std::vector<float> randoms;

    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    // Index (0-based frame) of the first frame the pointer was held, -1 if never.
    int firstHeld() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].held) return static_cast<int>(i);
        return -1;
    }
};

class Probe : public eng::ComponentOf<Probe> {
  public:
    explicit Probe(std::shared_ptr<Record> r) : record(std::move(r)) {}
    std::shared_ptr<Record> record;
    // Registers a late target after this many frames (-1: never), as a part built later would.
    int lateTargetFrame = -1;

    void update() override {
        eng::Engine& e = eng::Engine::current();
        const double wall =
            e.platform().wallClockNow().millisecondsSince(headless::HeadlessPlatform::startDate());
        record->frames.push_back({e.pointerScreen(), e.pointerHeld(), e.backKeyDown(), wall});
        record->randoms.push_back(e.random().value());
        if (static_cast<int>(record->frames.size()) == lateTargetFrame) {
            eng::Object* late = eng::Object::create("late");
            late->setLocalPosition({0.0f, 0.0f, 0.0f});
            eng::TargetRegistry::current().add("late", late);
        }
    }
    void onAppPause(bool paused) override { record->events.push_back(paused ? "pause" : "resume"); }
    void onDestroy() override { record->events.push_back("destroy"); }
};

inline HeadlessRunner::SceneSetup MakeScene(std::shared_ptr<Record> record, int lateTargetFrame = -1) {
    return [record, lateTargetFrame](eng::Engine& engine) {
        engine.registerScene(0, [record, lateTargetFrame](eng::Engine&) {
            eng::Object::create("Main Camera")->addComponent<eng::Camera>();

            eng::Object* button = eng::Object::create("Button");
            button->setLocalPosition({100.0f, 300.0f, 0.0f});
            button->setSize({200.0f, 100.0f});
            button->addComponent<eng::Image>()->setColor({1, 1, 1, 1});
            button->addComponent<eng::Button>()->addListener([record](eng::Object&) {
                ++record->clicks;
                record->events.push_back("click");
            });
            eng::TargetRegistry::current().add("button", button);

            eng::Object* pad = eng::Object::create("Pad");
            pad->setLocalPosition({-200.0f, -400.0f, 0.0f});
            pad->setSize({100.0f, 100.0f});
            pad->setPivot({0.0f, 0.0f});  // the rectangle spans (-200..-100, -400..-300)
            pad->addComponent<eng::Image>()->setColor({1, 0, 0, 1});
            auto* trigger = pad->addComponent<eng::EventTrigger>();
            trigger->onDown([record](eng::Object&) { record->events.push_back("down"); });
            trigger->onUp([record](eng::Object&) { record->events.push_back("up"); });
            eng::TargetRegistry::current().add("pad", pad);

            auto* probe = eng::Object::create("Probe")->addComponent<Probe>(record);
            probe->lateTargetFrame = lateTargetFrame;
        });
    };
}

// Runs scripts on the test scene with fresh game singletons and a private folder (the process id in
// its name: several builds' tests run at once on one machine).
class RunnerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("potion-runner-" + std::to_string(getpid()) + "-" +
                                                        info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        options.headless = true;
        options.saveDir = (dir / "save").string();
    }
    void TearDown() override {
        runner.reset();
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        std::filesystem::remove_all(dir);
    }
    // Runs `script` on the test scene (or `scenes`) with a fresh record; returns the exit status.
    int Run(const std::string& script, HeadlessRunner::SceneSetup scenes = {}) {
        runner.reset();
        record = std::make_shared<Record>();
        out.str("");
        err.str("");
        runner = std::make_unique<HeadlessRunner>(options, scenes ? std::move(scenes) : MakeScene(record),
                                                  out, err);
        return runner->runScript(script);
    }
    int64_t Frames() const { return runner->platform()->frames(); }
    // The screen pixel of a world point (the camera maps the canvas 1:1, origin at its centre).
    static eng::Vec2 Screen(float x, float y) { return {x + 540.0f, 1085.0f - y}; }

    std::filesystem::path dir;
    Options options;
    std::shared_ptr<Record> record = std::make_shared<Record>();
    std::ostringstream out, err;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace runner_test
