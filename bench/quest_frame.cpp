// The game frame with a customer waiting, on the headless backend as the binary runs it: the real
// scene, a quest in WORK (restored from the save, its requested potion on display), a full shelf
// with merges running all the time and a reward fly-in always under way (a new burst of ten icons
// starts as soon as the last one has landed). Reports the cost of one frame, how much game time one
// second of real time simulates, and heap allocations per frame; fails when a steady-state frame
// allocates.
//   BM_IdleShelf           empty shelf, no quest yet: the baseline of this run
//   BM_QuestWorkBusyShelf  quest in WORK, full shelf merging, a fly-in running
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/quests/Input_ItemCtr.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/FrameTally.h"

namespace {

class QuestScene {
  public:
    explicit QuestScene(bool busy)
        : busy_(busy),
          game_("potion-bench-quest",
                [busy](G_CommonData& cd) {
                    if (!busy) return;
                    // As saved while customer 0's first request waited on the counter.
                    cd.nSaveData_QuestState = QuestMgr::WORK;
                    cd.nSaveData_EnableQuest = 0;
                    cd.nSaveData_NormalQuest = -1;
                    cd.nLastPotionLevel[2] = 2;
                }),
          board_(&game_.board()) {
        quest_ = board_->scQuestMgr.get();
        flyIn_ = game_.engine().resources().loadTemplate(Input_ItemCtr::kTemplate);
        G_CommonData::Instance()->nCoin = 0;
        if (busy_) {
            // Pairs (2k, 2k+1) of one colour and level; none is the requested orange level 3.
            for (int i = 0; i < 16; ++i) board_->Slot(i)->SetItem_Info((i / 2) % 4, 4 + (i / 2) % 3);
        }
        // Warm up: payouts and their rises on every slot, the first merges and bursts.
        for (int i = 0; i < 600; ++i) frame();
    }

    void frame() {
        boundary_ = false;
        if (busy_) {
            if (game_.KeepPairsMerging(4)) boundary_ = true;
            keepFlying();
        }
        const size_t merges = board_->listMerge.size();
        const int32_t released = released_();
        const size_t flying = flying_();
        game_.engine().runFrame();
        if (board_->listMerge.size() != merges || released_() != released || flying_() != flying)
            boundary_ = true;
    }
    // A frame in which a merge started or landed, or a burst started, released an icon or lost one
    // that landed.
    bool boundary() const { return boundary_; }
    const QuestMgr* quest() const { return quest_; }

  private:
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
    BenchGame game_;
    Potion_Merge* board_;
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
    FrameTally tally;
    for (auto _ : state) {
        const size_t before = g_allocations;
        scene.frame();
        tally.add(g_allocations - before, !scene.boundary());
    }
    tally.report(state);
    if (busy && scene.quest()->GetState() != QuestMgr::WORK) state.SkipWithError("the quest left WORK");
    if (tally.steadyAllocations() > 0) state.SkipWithError("a steady-state frame allocated");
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
