// A small board scene on the fake platform, built like the game's: the game clock first, a camera
// showing the 1080 x 2170 reference canvas one unit per pixel, the board at the origin with its shelf
// 196 above it, coin and price labels (each with a second label below it), the automatic-play time's
// label, witch, cauldron and bin skeletons with the animations and skins the board names, the bin's
// collider tagged "GarbageBox", the customer's delivery area tagged "Quest_Potion", the message popup
// and the sound sources. A reference the board finds unset, or a broken invariant, fails the test.
//
// With withHelp set, the scene also has the tutorial manager: the arrow (an animator on its child)
// at the world origin's space and the hand in the shelf's space, as the game scene places them.
//
// A test sets the shared state first (as a loaded save would), then calls Start(). Saves go to a
// folder of the test's own, removed afterwards. Input goes through the engine's pointer events.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/input/DragGesture.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "engine/TextLabel.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/TimeCtr.h"
#include "game/pages/Popup_Msg.h"
#include "game/scenes/PotionObjTemplate.h"
#include "game/workshop/GuideCtr.h"
#include "game/workshop/HelpMgr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/InvenSelectObjCtr.h"
#include "game/workshop/Potion_Merge.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

namespace workshop_test {

// One skeleton for witch, cauldron and bin: a slot whose attachment sprite names the skin in use.
inline const char* kSkeletonJson = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
  "skins": {
    "default": {"body": {"body": {"sprite": "Images/test/default"}}},
    "pot_bubble_basic": {"body": {"body": {"sprite": "Images/test/pot_bubble_basic"}}},
    "pot_bubble_blue": {"body": {"body": {"sprite": "Images/test/pot_bubble_blue"}}},
    "pot_bubble_green": {"body": {"body": {"sprite": "Images/test/pot_bubble_green"}}},
    "pot_bubble_orange": {"body": {"body": {"sprite": "Images/test/pot_bubble_orange"}}},
    "pot_bubble_purple": {"body": {"body": {"sprite": "Images/test/pot_bubble_purple"}}},
    "0000": {"body": {"body": {"sprite": "Images/test/0000"}}},
    "0001": {"body": {"body": {"sprite": "Images/test/0001"}}},
    "0002": {"body": {"body": {"sprite": "Images/test/0002"}}},
    "0003": {"body": {"body": {"sprite": "Images/test/0003"}}},
    "0004": {"body": {"body": {"sprite": "Images/test/0004"}}},
    "0005": {"body": {"body": {"sprite": "Images/test/0005"}}},
    "0006": {"body": {"body": {"sprite": "Images/test/0006"}}},
    "0007": {"body": {"body": {"sprite": "Images/test/0007"}}},
    "0008": {"body": {"body": {"sprite": "Images/test/0008"}}}
  },
  "animations": {
    "idle": {"duration": 1.0, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}},
    "make": {"duration": 0.5, "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.2, "y": 1}]}}},
    "use": {"duration": 0.4, "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": 10}]}}}
  }
})";

constexpr eng::Vec3 kShelfPos{0.0f, 196.0f, 0.0f};
constexpr eng::Vec3 kBinLocal{-378.0f, -730.0f, 0.0f};     // in shelf space
constexpr eng::Vec3 kCustomerLocal{350.0f, 590.0f, 0.0f};  // in shelf space
constexpr eng::Vec3 kNowhere{0.0f, -900.0f, 0.0f};         // touches nothing

// Names parameterised cases by their `name` field.
inline constexpr auto CaseName = [](const auto& p) { return std::string(p.param.name); };

struct SlotView {
    int32_t nState, nType, nLevel;
    friend bool operator==(const SlotView&, const SlotView&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const SlotView& v) {
    return os << "{state " << v.nState << ", type " << v.nType << ", level " << v.nLevel << "}";
}

class WorkshopFixture : public ::testing::Test {
  protected:
    WorkshopFixture() {
        G_CommonData::ResetInstanceForTests();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string("workshop_") + info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(::getpid());
        for (char& ch : leaf)
            if (ch == '/') ch = '_';  // parameterised test names
        saveDir = (std::filesystem::temp_directory_path() / leaf).string();
        std::filesystem::remove_all(saveDir);
        G_SaveCtr::SetSaveFolder(saveDir);
        G_SaveCtr::ResetInstanceForTests();

        for (int type = 0; type < 4; ++type)
            for (int level = 1; level <= 9; ++level)
                engine.resources().addSprite(
                    G_CommonData::GetPotionSpritePath(type, level),
                    {100.0f + 10.0f * static_cast<float>(type), 150.0f + static_cast<float>(level)});
        RegisterPotionObjTemplate(engine.resources());
        engine.setSortingLayers({"Default", "UI", "Select_Potion"});
        engine.registerScene(0, [this](eng::Engine&) { BuildScene(); });
        engine.registerScene(1, [](eng::Engine&) {});
    }

    ~WorkshopFixture() override {
        engine.quit();  // the board saves as it goes, into the test's folder
        std::filesystem::remove_all(saveDir);
        G_SaveCtr::SetSaveFolder("");
        G_SaveCtr::ResetInstanceForTests();
        G_CommonData::ResetInstanceForTests();
    }

    G_CommonData& cd() { return *G_CommonData::Instance(); }

    void Start() { engine.loadScene(0); }

    // Frames of the real game clock: 16 ms of game time each on this platform.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame();
            gameMs += cd().nElipsedTime;
        }
    }
    // Runs frames until at least ms of game time have passed.
    void RunMs(int64_t ms) {
        const int64_t until = gameMs + ms;
        while (gameMs < until) Frames(1);
    }

    InvenObjCtr& Slot(int i) { return *board->cInven[static_cast<size_t>(i)].get(); }
    SlotView View(int i) { return {Slot(i).nState, Slot(i).nType, Slot(i).nLevel}; }
    eng::Vec3 SlotWorld(int i) { return Slot(i).gameObject().worldPosition(); }
    eng::Vec3 BinWorld() { return {kBinLocal.x + kShelfPos.x, kBinLocal.y + kShelfPos.y, 0.0f}; }
    eng::Vec3 CustomerWorld() {
        return {kCustomerLocal.x + kShelfPos.x, kCustomerLocal.y + kShelfPos.y, 0.0f};
    }
    // Puts a potion into a slot and lets its pop finish.
    void Put(int i, int32_t type, int32_t level) { Slot(i).SetItem_Info(type, level); }
    void FillShelf() {
        for (int i = 0; i < 16; ++i) Put(i, i % 4, 1 + i / 4);
    }

    // Pointer events in world units, delivered on the next frame.
    void Event(eng::InputEvent::Type type, eng::Vec3 world) {
        platform.pending.push_back({type, engine.worldToScreen(world), false});
    }
    void Press(eng::Vec3 w) { Event(eng::InputEvent::Type::PointerDown, w); }
    void MoveTo(eng::Vec3 w) { Event(eng::InputEvent::Type::PointerMove, w); }
    void Release(eng::Vec3 w) { Event(eng::InputEvent::Type::PointerUp, w); }
    void Tap(eng::Vec3 at) {
        Press(at);
        Frames(1);
        Release(at);
        Frames(1);
    }
    // As the automation script's drag (DragGesture), in world units.
    void Drag(eng::Vec3 a, eng::Vec3 b) {
        DragGesture::Play(
            {a.x, a.y}, {b.x, b.y},
            [this](eng::InputEvent::Type type, eng::Vec2 w) {
                Event(type, {w.x, w.y, 0.0f});
            },
            [this] {
                Frames(1);
                return true;
            });
    }
    void Pause(bool paused) {
        platform.pending.push_back({eng::InputEvent::Type::AppPause, {}, paused});
        Frames(1);
    }

    std::string BinSkinSprite() {
        const eng::Attachment* a = bin->skeleton().visibleAttachment(0);
        return a ? a->sprite : "";
    }
    std::string PotSkinSprite() {
        const eng::Attachment* a = pot->skeleton().visibleAttachment(0);
        return a ? a->sprite : "";
    }

    FaultWatch faults;  // a reference the scene left unset, or a broken invariant, fails the test
    eng::test::FakePlatform platform;
    eng::Engine engine{platform};
    std::string saveDir;
    int64_t gameMs = 0;
    bool withPot = true;    // false: the board gets no cauldron animation
    bool withHelp = false;  // true: the tutorial manager, its arrow and hand

    HelpMgr* help = nullptr;
    GuideCtr* hand = nullptr;
    eng::Object* arrow = nullptr;

    Potion_Merge* board = nullptr;
    Popup_Msg* popup = nullptr;
    eng::TextLabel *txCoin = nullptr, *txCoinSub = nullptr, *txPrice = nullptr, *txPriceSub = nullptr;
    eng::SkeletonAnimation *witch = nullptr, *pot = nullptr, *bin = nullptr;
    eng::AudioSource *audioPot = nullptr, *audioBin = nullptr, *audioBinReset = nullptr;

  private:
    static eng::TextLabel* LabelPair(eng::Object* parent, const char* name, eng::TextLabel** second) {
        eng::Object* o = eng::Object::create(name, parent);
        auto* first = o->addComponent<eng::TextLabel>();
        *second = eng::Object::create("Shadow", o)->addComponent<eng::TextLabel>();
        return first;
    }
    static eng::SkeletonAnimation* Skeleton(eng::Object* parent, const char* name) {
        auto* ska = eng::Object::create(name, parent)->addComponent<eng::SkeletonAnimation>();
        ska->setSkeletonData(eng::SkeletonData::parse(kSkeletonJson));
        ska->setInitial("idle", true);
        return ska;
    }
    static eng::AudioSource* Audio(eng::Object* parent, const char* clip) {
        auto* a = eng::Object::create(clip, parent)->addComponent<eng::AudioSource>();
        a->setClip(clip);
        return a;
    }

    void BuildHelp() {
        eng::Object* helpObj = eng::Object::create("Help");
        help = helpObj->addComponent<HelpMgr>();
        arrow = eng::Object::create("Arrow", helpObj);
        eng::Object* picture = eng::Object::create("Picture", arrow);
        picture->addComponent<eng::Image>();
        picture->addComponent<eng::Animator>()->addState(
            HelpMgr::kArrowAnimation, {{0.0f, 1.0f, 1.0f, {0.0f, 0.0f}}, {0.4f, 1.0f, 1.0f, {0.0f, 20.0f}}},
            true);
        eng::Object* guide = eng::Object::create("Guide", helpObj);
        guide->setLocalPosition(kShelfPos);
        eng::Object* handObj = eng::Object::create("Hand", guide);
        eng::Object::create("Picture", handObj)->addComponent<eng::Image>();
        hand = handObj->addComponent<GuideCtr>();
        handObj->setActive(false);
        help->goArrow = arrow;
        help->scGuide = hand;
        board->scHelpMgr = help;
    }

    void BuildScene() {
        eng::Object::create("Clock")->addComponent<TimeCtr>();
        eng::Object::create("Main Camera")->addComponent<eng::Camera>()->setHalfHeight(1085.0f);

        eng::Object* root = eng::Object::create("Board");
        board = root->addComponent<Potion_Merge>();
        eng::Object* inven = eng::Object::create("Inven", root);
        inven->setLocalPosition(kShelfPos);
        board->goInven = inven;

        board->txCoin = txCoin = LabelPair(root, "Coin", &txCoinSub);
        board->txMakePrice = txPrice = LabelPair(root, "Price", &txPriceSub);
        board->txBufTime = eng::Object::create("BufTime", root)->addComponent<eng::TextLabel>();
        board->skaWitch = witch = Skeleton(root, "Witch");
        board->skaPot = pot = Skeleton(root, "Pot");
        if (!withPot) board->skaPot = nullptr;

        eng::Object* binObj = eng::Object::create("Bin", inven);
        binObj->setLocalPosition(kBinLocal);
        binObj->setTag(InvenSelectObjCtr::kTagBin);
        binObj->addComponent<eng::BoxCollider2D>()->setSize({160.0f, 160.0f});
        board->skaBin = bin = Skeleton(binObj, "BinSkeleton");

        eng::Object* customer = eng::Object::create("Customer", inven);
        customer->setLocalPosition(kCustomerLocal);
        customer->setTag(InvenSelectObjCtr::kTagQuest);
        customer->addComponent<eng::BoxCollider2D>()->setSize({200.0f, 200.0f});

        eng::Object* popupObj = eng::Object::create("Popup", root);
        popupObj->addComponent<eng::Image>();
        eng::Object::create("Text", popupObj)->addComponent<eng::TextLabel>();
        board->scMsgPopup = popup = popupObj->addComponent<Popup_Msg>();

        if (withHelp) BuildHelp();

        board->Audio_Pot = audioPot = Audio(root, "pot");
        board->Audio_Bin = audioBin = Audio(root, "bin");
        board->Audio_Bin_Reset = audioBinReset = Audio(root, "bin_reset");
    }
};

}  // namespace workshop_test
