// The game frame with a customer waiting, on the headless backend as the binary runs it: the real
// scene, a quest in WORK (restored from the save, its requested potion on display), a full shelf
// with merges running all the time and a reward fly-in always under way (a new burst of ten icons
// starts as soon as the last one has landed). Reports the cost of one frame, how much game time one
// second of real time simulates, and heap allocations per frame; fails when a steady-state frame
// allocates.
//   BM_IdleShelf           empty shelf, no quest yet: the baseline of this run
//   BM_QuestWorkBusyShelf  quest in WORK, full shelf merging, a fly-in running
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/quests/Input_ItemCtr.h"
#include "game/quests/QuestMgr.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShopScene.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"
#include "platform/headless/HeadlessPlatform.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class QuestScene {
  public:
    explicit QuestScene(bool busy) : busy_(busy) {
        saveDir_ = (std::filesystem::temp_directory_path() /
                    ("potion-bench-quest-" + std::to_string(::getpid())))
                       .string() +
                   "/";
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        G_SaveCtr::SetSaveFolder(saveDir_);
        if (busy_) {
            // As saved while customer 0's first request waited on the counter.
            G_CommonData* cd = G_CommonData::Instance();
            cd->nSaveData_QuestState = QuestMgr::WORK;
            cd->nSaveData_EnableQuest = 0;
            cd->nSaveData_NormalQuest = -1;
            cd->nLastPotionLevel[2] = 2;
        }
        platform_ = std::make_unique<headless::HeadlessPlatform>(std::string(POTION_SOURCE_DIR) + "/assets",
                                                                 saveDir_);
        engine_ = std::make_unique<eng::Engine>(*platform_);
        RegisterGameScenes(*engine_);
        engine_->loadScene(ShopScene::kBuildIndex);
        engine_->runFrame();
        board_ = engine_->findObject(ShopScene::kBoardPath)->getComponent<Potion_Merge>();
        quest_ = board_->scQuestMgr.get();
        flyIn_ = engine_->resources().loadTemplate(Input_ItemCtr::kTemplate);
        G_CommonData::Instance()->nCoin = 0;
        if (busy_) {
            // Pairs (2k, 2k+1) of one colour and level; none is the requested orange level 3.
            for (int i = 0; i < 16; ++i) board_->Slot(i)->SetItem_Info((i / 2) % 4, 4 + (i / 2) % 3);
        }
        // Warm up: payouts and their rises on every slot, the first merges and bursts.
        for (int i = 0; i < 600; ++i) frame();
    }
    ~QuestScene() {
        engine_->quit();
        engine_.reset();
        platform_.reset();
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        std::filesystem::remove_all(saveDir_);
    }

    void frame() {
        boundary_ = false;
        if (busy_) {
            keepMerging();
            keepFlying();
        }
        const size_t merges = board_->listMerge.size();
        const int32_t released = released_();
        const size_t flying = flying_();
        engine_->runFrame();
        if (board_->listMerge.size() != merges || released_() != released || flying_() != flying)
            boundary_ = true;
    }
    // A frame in which a merge started or landed, or a burst started, released an icon or lost one
    // that landed.
    bool boundary() const { return boundary_; }
    const QuestMgr* quest() const { return quest_; }

  private:
    void keepMerging() {
        for (int k = 0; k < 8; ++k) {
            InvenObjCtr* src = board_->Slot(2 * k);
            InvenObjCtr* dst = board_->Slot(2 * k + 1);
            if (src->nState == 2 || dst->nState == 2) continue;
            if (src->nState == 0) src->SetItem_Info(dst->nType, dst->nLevel);
            if (dst->nLevel >= 9) {
                src->SetItem_Info(dst->nType, 4);
                dst->SetItem_Info(dst->nType, 4);
            }
            board_->DoMergeItem(2 * k, 2 * k + 1);
            boundary_ = true;
        }
    }
    // A coin burst from the counter, as the payment releases it, whenever the last one is over.
    void keepFlying() {
        if (spawner_.get() || !flyIn_ || !quest_) return;
        eng::Object* o = eng::Object::instantiate(*flyIn_, nullptr);
        o->setParent(&quest_->gameObject(), true);
        o->setLocalPosition({0.0f, 0.0f, 0.0f});
        spawner_ = o->getComponent<Input_ItemCtr>();
        if (Input_ItemCtr* ctr = spawner_.get())
            ctr->SetInput(Input_ItemCtr::TYPE_COIN, 0, QuestMgr::kFlyInCount, QuestMgr::kFlyInStart,
                          QuestMgr::kCoinFlyScale, 0);
        boundary_ = true;
    }
    size_t flying_() const {
        const Input_ItemCtr* ctr = spawner_.get();
        return ctr ? ctr->gameObject().childCount() : 0;
    }
    int32_t released_() const {
        const Input_ItemCtr* ctr = spawner_.get();
        return ctr ? ctr->nMoveActionIndex : -1;
    }

    bool busy_;
    std::string saveDir_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<eng::Engine> engine_;
    Potion_Merge* board_ = nullptr;
    QuestMgr* quest_ = nullptr;
    const eng::Object* flyIn_ = nullptr;
    eng::Ref<Input_ItemCtr> spawner_;
    bool boundary_ = false;
};

void Run(benchmark::State& state, bool busy) {
    QuestScene scene(busy);
    if (busy && (!scene.quest() || scene.quest()->GetState() != QuestMgr::WORK)) {
        state.SkipWithError("the quest was not restored into WORK");
        return;
    }
    size_t allocations = 0, steadyAllocations = 0;
    int64_t frames = 0, steadyFrames = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        scene.frame();
        const size_t made = g_allocations - before;
        allocations += made;
        ++frames;
        if (!scene.boundary()) {
            steadyAllocations += made;
            ++steadyFrames;
        }
    }
    state.counters["sim_x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    if (busy && scene.quest()->GetState() != QuestMgr::WORK) state.SkipWithError("the quest left WORK");
    if (steadyAllocations > 0) state.SkipWithError("a steady-state frame allocated");
}

void BM_IdleShelf(benchmark::State& state) {
    Run(state, false);
}
void BM_QuestWorkBusyShelf(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_IdleShelf);
BENCHMARK(BM_QuestWorkBusyShelf);

}  // namespace

BENCHMARK_MAIN();
