// libFuzzer target for the game on a shared state of any values: the input becomes the 19 saved
// fields of G_CommonData (any value of each type, arrays of any length), the real scenes start on it
// on the headless backend, and a fixed round of play runs: brewing, drags that merge, discard and
// deliver, a letter read, a cancel, the shop's buttons, both advert rewards, the magic at work, the
// book, pause and resume, a save and load that must give back the same state, the back key to the
// title and a restart on the saves. Nothing may crash, leak, hang or reach undefined behaviour.
//
// The state reaches the game one of two ways, chosen by the input's first byte: written as save
// files and read by the start-up (the loader's repairs apply), or put into the shared state just
// after the start-up's load, as it is (no repair, arrays of any length).
//
// The same file builds the plain driver of the release build (fuzz/game_state_driver.cpp), which
// runs kept inputs as regression cases.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/GameInvariants.h"
#include "app/input/DragGesture.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "game/ads/AdmobBannerScript.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/Loading.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TitleScene.h"
#include "platform/headless/HeadlessPlatform.h"

#ifndef POTION_FUZZ_ASSETS
#error "POTION_FUZZ_ASSETS names the assets folder"
#endif

namespace {

// Reads the input front to back; past its end every read gives 0.
class InputReader {
  public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // A value of the whole type, most often one near something that matters: a tag byte chooses raw
    // bytes, a small signed value, a value near a limit of the type, or a plain count.
    template <class T>
    T Value() {
        using U = std::make_unsigned_t<T>;
        const uint8_t tag = Byte();
        switch (tag % 4) {
            case 0: {
                U raw = 0;
                for (size_t i = 0; i < sizeof(T); ++i)
                    raw = static_cast<U>(raw | (static_cast<U>(Byte()) << (8 * i)));
                return static_cast<T>(raw);
            }
            case 1:
                return static_cast<T>(static_cast<int8_t>(Byte()));
            case 2: {
                const uint8_t b = Byte();
                const T off = static_cast<T>(b >> 1);
                return b & 1 ? static_cast<T>(std::numeric_limits<T>::max() - off)
                             : static_cast<T>(std::numeric_limits<T>::min() + off);
            }
            default: {
                const uint16_t lo = Byte(), hi = Byte();
                return static_cast<T>(lo | (hi << 8));
            }
        }
    }

    bool Flag() { return (Byte() & 1) != 0; }

    template <class T>
    std::vector<T> Array() {
        std::vector<T> v(Byte());  // any length from 0 to 255
        for (T& x : v) x = Value<T>();
        return v;
    }

    std::vector<G_CommonData::SavePotionData> Records() {
        std::vector<G_CommonData::SavePotionData> v(Byte());
        for (auto& r : v) {
            r.bEnable = Flag();
            r.nType = Value<int32_t>();
            r.nLevel = Value<int32_t>();
        }
        return v;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The 19 saved fields, in the order of the save files.
struct SavedState {
    int64_t nCoin = 0, nMakePrice = 0;
    std::vector<int32_t> nLastPotionLevel;
    int32_t nGarbageLevel = 0, nGarbageCount = 0, nNowPotType = 0;
    std::vector<int32_t> nPotLevel, nQuestProgress, nHartPoint;
    int32_t nSaveData_QuestState = 0, nSaveData_EnableQuest = 0, nSaveData_NormalQuest = 0;
    int64_t nAutoPlayTime = 0;
    bool bQuestGuideEnd = false, bMakeGuideEnd = false, bMergeGuideEnd = false, bBinGuideEnd = false;
    std::vector<G_CommonData::SavePotionData> cPotionData;
    std::vector<int64_t> nCoinUpDelayTime;

    explicit SavedState(InputReader& in)
        : nCoin(in.Value<int64_t>()),
          nMakePrice(in.Value<int64_t>()),
          nLastPotionLevel(in.Array<int32_t>()),
          nGarbageLevel(in.Value<int32_t>()),
          nGarbageCount(in.Value<int32_t>()),
          nNowPotType(in.Value<int32_t>()),
          nPotLevel(in.Array<int32_t>()),
          nQuestProgress(in.Array<int32_t>()),
          nHartPoint(in.Array<int32_t>()),
          nSaveData_QuestState(in.Value<int32_t>()),
          nSaveData_EnableQuest(in.Value<int32_t>()),
          nSaveData_NormalQuest(in.Value<int32_t>()),
          nAutoPlayTime(in.Value<int64_t>()),
          bQuestGuideEnd(in.Flag()),
          bMakeGuideEnd(in.Flag()),
          bMergeGuideEnd(in.Flag()),
          bBinGuideEnd(in.Flag()),
          cPotionData(in.Records()),
          nCoinUpDelayTime(in.Array<int64_t>()) {}

    void ApplyTo(G_CommonData& d) const {
        d.nCoin = nCoin;
        d.nMakePrice = nMakePrice;
        d.nLastPotionLevel = nLastPotionLevel;
        d.nGarbageLevel = nGarbageLevel;
        d.nGarbageCount = nGarbageCount;
        d.nNowPotType = nNowPotType;
        d.nPotLevel = nPotLevel;
        d.nQuestProgress = nQuestProgress;
        d.nHartPoint = nHartPoint;
        d.nSaveData_QuestState = nSaveData_QuestState;
        d.nSaveData_EnableQuest = nSaveData_EnableQuest;
        d.nSaveData_NormalQuest = nSaveData_NormalQuest;
        d.nAutoPlayTime = nAutoPlayTime;
        d.bQuestGuideEnd = bQuestGuideEnd;
        d.bMakeGuideEnd = bMakeGuideEnd;
        d.bMergeGuideEnd = bMergeGuideEnd;
        d.bBinGuideEnd = bBinGuideEnd;
        d.cPotionData = cPotionData;
        d.nCoinUpDelayTime = nCoinUpDelayTime;
    }
};

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "game_state_fuzz: %s\n", what.c_str());
    std::abort();
}

// One process of the game on the folder: engine, scenes, the first frame.
class Game {
  public:
    explicit Game(const std::string& folder) {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        AdmobBannerScript::ResetForTests();
        G_SaveCtr::SetSaveFolder(folder);
        eng::StateSections::clear();
        eng::TargetRegistry::setCurrent(&targets_);
        platform_ = std::make_unique<headless::HeadlessPlatform>(POTION_FUZZ_ASSETS, folder);
        engine_ = std::make_unique<eng::Engine>(*platform_);
        engine_->random().setSeed(7);
        engine_->ads().settings().loadTimeMs = 0.0;
        engine_->ads().settings().watchTimeMs = 100.0;
        RegisterGameScenes(*engine_);
        engine_->loadScene(0);
        Frames(1);
    }
    ~Game() {
        // As a player's quit: the scene goes (the board saves), then the rest of the process.
        engine_->quit();
        engine_.reset();
        platform_.reset();
        Loading::onSavesLoaded = nullptr;
        eng::StateSections::clear();
        eng::TargetRegistry::setCurrent(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    // A target that is not there (another scene, a part hidden away) is a press at the centre.
    eng::Vec2 At(const char* target) const {
        const auto world = targets_.worldCentre(target);
        return engine_->worldToScreen(world ? *world : eng::Vec3{});
    }
    void Tap(const char* target) {
        platform_->pointerDown(At(target));
        Frames(1);
        platform_->pointerUp(At(target));
        Frames(1);
    }
    void TapWorld(eng::Vec2 world) {
        const eng::Vec2 at = engine_->worldToScreen({world.x, world.y, 0.0f});
        platform_->pointerDown(at);
        Frames(1);
        platform_->pointerUp(at);
        Frames(1);
    }
    void Drag(const char* from, const char* to) {
        DragGesture::Play(
            At(from), At(to),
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
    void Pause(bool paused) { engine_->deliverPause(paused); }
    void Advert(const char* offer) {
        Tap("menu_ad");
        Frames(2);
        Tap(offer);
        Frames(8);
        Tap("ad_close");
        Frames(3);
        Tap("reward_close");
    }

  private:
    eng::TargetRegistry targets_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<eng::Engine> engine_;
};

// `repaired`: the state did not come through the loader, so the first load may repair it (pad or
// cut an array, reset a quest state); from then on a save and load must give back the same state.
void PlayRound(Game& g, bool repaired) {
    g.Frames(2);
    for (int i = 0; i < 3; ++i) g.Tap("brew");
    g.Drag("slot0", "slot1");  // a merge when the two match, a swap or a move otherwise
    g.Frames(30);
    g.Drag("slot2", "slot3");
    g.Drag("slot4", "bin");
    g.Drag("slot1", "customer");
    g.Tap("announce_skip");
    g.Tap("letter");
    g.Frames(70);
    for (int i = 0; i < 4; ++i) g.Tap("letter_text");
    g.Tap("quest_cancel");
    g.Tap("cancel_ok");
    g.Tap("cancel_close");
    g.Tap("menu_shop");
    for (const char* b : {"shop_left", "shop_buy", "shop_upgrade", "shop_equip", "shop_right", "shop_right",
                          "shop_buy", "shop_equip"})
        g.Tap(b);
    g.Tap("menu_shop");
    g.Advert("ad_gold");
    g.Advert("ad_magic");
    g.Frames(120);  // the magic brews, merges, delivers and clears
    g.Tap("menu_book");
    g.Tap("menu_book");
    g.Pause(true);
    g.Frames(2);
    g.Pause(false);
    if (repaired) GameInvariants::checkSaveRoundTrip();
    if (auto broken = GameInvariants::checkSaveRoundTrip()) Finding(*broken);
    g.Frames(30);
    g.BackKey();
    g.Frames(10);
    g.BackKey();  // twice within a second: the title scene
    g.Frames(10);
    g.TapWorld(TitleScene::kOpenButton);  // back to the shop: the board set up again on the state in memory
    g.Frames(30);
    g.Tap("return");
    g.Frames(10);
}

const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        return std::string(base) + "/potion-state-fuzz-" + std::to_string(getpid());
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    InputReader in(data, size);
    const bool throughFiles = in.Flag();
    const SavedState built(in);

    const std::string folder = Folder();
    std::error_code ec;
    for (const char* suffix : {"", ".saving", ".previous"}) fs::remove_all(folder + suffix, ec);
    fs::create_directories(folder, ec);
    if (throughFiles) {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        G_SaveCtr::SetSaveFolder(folder);
        built.ApplyTo(*G_CommonData::Instance());
        if (!G_SaveCtr::Instance()->SaveAll()) Finding("the built state could not be saved");
    } else {
        Loading::onSavesLoaded = [&built] { built.ApplyTo(*G_CommonData::Instance()); };
    }
    {
        Game game(folder);
        Loading::onSavesLoaded = nullptr;
        PlayRound(game, !throughFiles);
    }
    {
        Game again(folder);  // a restart on what the first run saved
        again.Frames(60);
    }
    for (const char* suffix : {"", ".saving", ".previous"}) fs::remove_all(folder + suffix, ec);
    G_CommonData::ResetInstanceForTests();
    G_SaveCtr::ResetInstanceForTests();
    return 0;
}
