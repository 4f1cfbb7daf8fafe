// The game's workshop on the headless backend, as the binary runs it: the real scene, a full shelf
// and merges running all the time (eight equal pairs, each merged again as soon as its last merge
// landed), coin payouts and brewing pops on every slot. Reports how much game time one second of
// real time simulates (frames of 1/60 s), the cost of one frame, and heap allocations per frame.
//   BM_IdleShelf        the same scene with an empty shelf: the baseline of this run
//   BM_FullShelfMerging full shelf, eight merges under way
//   BM_FullShelfSteady  full shelf of potions that do not merge (payouts and labels only)
//   BM_DrawListOnly     building the draw list of the full shelf, the part of a frame that is not logic
//   BM_IdleAnnouncing   the empty shelf with the new-potion panel always showing (started again as
//                       soon as it closes; the frames that start it are not steady-state frames)
//   BM_IdleAdvertShowing the empty shelf with the stand-in rewarded advert on screen as much as it can
//                       be: shown as soon as one has loaded, closed as soon as its countdown ends
//                       (the frames that show or close it are not steady-state frames)
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/core/G_CommonData.h"
#include "game/quests/GetItemMgr.h"
#include "game/scenes/AdPages.h"
#include "game/scenes/GameScene.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/FrameTally.h"

namespace {

enum class Shelf { Empty, Merging, Steady, Announcing, Advert };

// The game scene on its own save folder, with the shelf arranged as asked.
class Workshop {
  public:
    explicit Workshop(Shelf shelf) : shelf_(shelf), game_("potion-bench-save"), board_(&game_.board()) {
        video_ = game_.engine()
                     .findObject(std::string(GameScene::kRootName) + "/" + AdPages::kDriversName)
                     ->getComponent<AdmobVideoScript>();
        G_CommonData::Instance()->nCoin = 0;
        for (int i = 0; i < 16 && (shelf_ == Shelf::Merging || shelf_ == Shelf::Steady); ++i) {
            // Merging: pairs (2k, 2k+1) of one colour and level. Steady: no two alike.
            const int type = shelf_ == Shelf::Merging ? (i / 2) % 4 : i % 4;
            const int level = shelf_ == Shelf::Merging ? 1 + (i / 2) % 3 : 1 + i / 4;
            board_->Slot(i)->SetItem_Info(type, level);
        }
        // Warm up: every slot through a payout and its rise, the pops, the first merges.
        for (int i = 0; i < 600; ++i) frame();
    }

    void frame() {
        boundary_ = false;
        if (shelf_ == Shelf::Merging && game_.KeepPairsMerging(1)) boundary_ = true;
        if (shelf_ == Shelf::Announcing) keepAnnouncing();
        if (shelf_ == Shelf::Advert) keepAdvertShowing();
        const size_t running = board_->listMerge.size();
        game_.engine().runFrame();
        if (board_->listMerge.size() != running) boundary_ = true;  // a merge landed
    }
    eng::Engine& engine() { return game_.engine(); }
    bool mergeBoundary() const { return boundary_; }

  private:
    void keepAnnouncing() {
        GetItemMgr* panel = board_->scGetItem.get();
        if (!panel || panel->gameObject().activeSelf()) return;
        panel->gameObject().setActive(true);
        panel->SetItem(2, 5, 1, 1.0f);
        boundary_ = true;
    }

    void keepAdvertShowing() {
        eng::AdService& ads = game_.engine().ads();
        if (ads.showing()) {
            if (ads.remainingWatchMs() > 0.0) return;
            ads.closeShowing();  // earned: a new advert is made and loaded
            boundary_ = true;
        } else if (video_->videoAd && video_->videoAd->isLoaded()) {
            video_->Show();
            boundary_ = true;
        }
    }

    Shelf shelf_;
    BenchGame game_;
    Potion_Merge* board_;
    AdmobVideoScript* video_ = nullptr;
    bool boundary_ = false;
};

void RunShelf(benchmark::State& state, Shelf shelf) {
    Workshop w(shelf);
    FrameTally tally;
    int64_t cardFrames = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        w.frame();
        if (w.engine().ads().showing()) ++cardFrames;
        // A frame in which no merge started (the copies of the target's look are made then) and
        // none landed (the copies go, the target gets its new picture) is a steady-state frame.
        tally.add(g_allocations - before, !w.mergeBoundary());
    }
    tally.report(state);
    if (shelf == Shelf::Advert && tally.frames() > 0)
        state.counters["card_share"] = static_cast<double>(cardFrames) / static_cast<double>(tally.frames());
}

void BM_IdleShelf(benchmark::State& state) {
    RunShelf(state, Shelf::Empty);
}
void BM_FullShelfMerging(benchmark::State& state) {
    RunShelf(state, Shelf::Merging);
}
void BM_FullShelfSteady(benchmark::State& state) {
    RunShelf(state, Shelf::Steady);
}
void BM_IdleAnnouncing(benchmark::State& state) {
    RunShelf(state, Shelf::Announcing);
}

void BM_IdleAdvertShowing(benchmark::State& state) {
    RunShelf(state, Shelf::Advert);
}

void BM_DrawListOnly(benchmark::State& state) {
    Workshop w(Shelf::Merging);
    for (auto _ : state) w.engine().buildDrawList();
    state.counters["us_per_build"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_IdleShelf);
BENCHMARK(BM_FullShelfMerging);
BENCHMARK(BM_FullShelfSteady);
BENCHMARK(BM_IdleAnnouncing);
BENCHMARK(BM_IdleAdvertShowing);
BENCHMARK(BM_DrawListOnly);

}  // namespace

BENCHMARK_MAIN();
