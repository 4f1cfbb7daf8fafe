// Three minutes of automatic play on the headless backend, as the binary runs it: the real scene from a
// fresh save holding 100000 coins and three minutes of magic, run frame by frame (16 ms each, 11250
// frames) until the magic is over. Each iteration is one whole three minutes on a new scene; building
// and closing the scene is not timed. Reports the wall time of the three minutes, how much game time
// one second of real time simulates, the cost of one frame and heap allocations per frame. A frame is
// a steady-state frame unless an object was created or destroyed in it (brewing pops, merge copies,
// coin and heart icons, the announcement's parts); the benchmark fails if a steady-state frame
// allocates, or if the magic did not play (no brew, no merge, no paid quest).
//   BM_ThreeMinutesIdle      the same scene and coins without magic: the baseline of this run
//   BM_ThreeMinutesAutoPlay  the magic brewing, merging, clearing the full shelf, opening letters and
//                            delivering
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "game/core/G_CommonData.h"
#include "game/workshop/Potion_Merge.h"

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/FrameTally.h"

namespace {

constexpr int64_t kMagicMs = 180000;
constexpr int64_t kFrames = kMagicMs / 16;  // the headless frame lasts 16 ms of game time

struct Played {
    int64_t merges = 0;
    int64_t brews = 0;
    int64_t paidQuests = 0;
    int64_t magicLeft = 0;
};

// One three minutes on a new scene; only the frames are timed.
Played PlayThreeMinutes(benchmark::State& state, bool magic, FrameTally& tally) {
    state.PauseTiming();
    Played played;
    {
        BenchGame game("potion-bench-autoplay", [magic](G_CommonData& cd) {
            cd.nCoin = 100000;
            cd.nAutoPlayTime = magic ? kMagicMs : 0;
        });
        Potion_Merge& board = game.board();
        eng::Engine& engine = game.engine();
        const eng::HandleRegistry& handles = eng::HandleRegistry::instance();
        G_CommonData* cd = G_CommonData::Instance();
        state.ResumeTiming();
        for (int64_t f = 0; f < kFrames; ++f) {
            const size_t live = handles.liveCount();
            const size_t merging = board.listMerge.size();
            const int64_t price = cd->nMakePrice, coins = cd->nCoin;
            const size_t before = g_allocations;
            engine.runFrame();
            tally.add(g_allocations - before, handles.liveCount() == live);
            if (board.listMerge.size() > merging) ++played.merges;
            if (cd->nMakePrice != price || (price == Potion_Merge::kPriceMax && cd->nCoin < coins - 900))
                ++played.brews;
        }
        state.PauseTiming();
        for (int32_t progress : cd->nQuestProgress) played.paidQuests += progress;
        played.magicLeft = cd->nAutoPlayTime;
    }
    state.ResumeTiming();
    return played;
}

void Run(benchmark::State& state, bool magic) {
    FrameTally tally;
    Played last;
    for (auto _ : state) last = PlayThreeMinutes(state, magic, tally);
    tally.report(state);
    state.counters["merges"] = static_cast<double>(last.merges);
    state.counters["paid_quests"] = static_cast<double>(last.paidQuests);
    if (magic) {
        if (last.magicLeft != 0) state.SkipWithError("the magic was not used up in three minutes");
        if (last.brews == 0 || last.merges == 0 || last.paidQuests == 0)
            state.SkipWithError("the magic did not brew, merge and deliver");
    }
    if (tally.steadyAllocations() > 0) state.SkipWithError("a steady-state frame allocated");
}

void BM_ThreeMinutesIdle(benchmark::State& state) {
    Run(state, false);
}
void BM_ThreeMinutesAutoPlay(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_ThreeMinutesIdle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreeMinutesAutoPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
