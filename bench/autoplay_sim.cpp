// Three minutes of automatic play on the headless backend, as the binary runs it: the real scene
// holding 100000 coins and three minutes of magic, run frame by frame (16 ms each, 11250 frames) until
// the magic is over. One iteration is one whole three minutes; before each the magic is given again
// and the coins are topped up to 100000 (not timed). The first three minutes, from a fresh save, are
// played before timing starts: they are where every slot shows its first potion and the first letters
// arrive, and what those set up once (outline properties, animation tracks, label buffers) would
// otherwise be counted as the cost of the magic.
//
// Reports the wall time of the three minutes, how much game time one second of real time simulates,
// the cost of one frame, heap allocations per frame and what the magic did (brews, merges,
// deliveries per three minutes). A frame is an event frame when something began or ended in it: an
// object was created or destroyed (merge copies, coin and heart icons, the announcement's parts), a
// slot changed (a brew, a merge landing, a discard, a delivery), the quest moved on (a letter, its
// next line, the payment) or the bin changed its look. All other frames are steady-state frames: the
// timers, the carried potion gliding, the remaining-time label, payouts rising. The benchmark fails
// if a steady-state frame allocates or if the magic did not play (no brew, merge or delivery).
//   BM_ThreeMinutesIdle      the same scene and coins without magic: the baseline of this run
//   BM_ThreeMinutesAutoPlay  the magic brewing, merging, clearing the full shelf, opening letters and
//                            delivering
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "game/core/G_CommonData.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/FrameTally.h"

namespace {

constexpr int64_t kMagicMs = 180000;
constexpr int64_t kFrames = kMagicMs / 16;  // the headless frame lasts 16 ms of game time
constexpr int64_t kCoins = 100000;

// What the player sees begin or end, taken before and after a frame.
struct Moment {
    size_t handles = 0;
    std::array<int32_t, 16 * 3> slots{};
    int32_t questState = 0, questStep = 0, questLine = 0;
    bool binLookPending = false;

    static Moment Of(const Potion_Merge& board) {
        Moment m;
        m.handles = eng::HandleRegistry::instance().liveCount();
        for (int i = 0; i < 16; ++i) {
            const InvenObjCtr* slot = board.Slot(i);
            m.slots[3 * i] = slot->nState;
            m.slots[3 * i + 1] = slot->nType;
            m.slots[3 * i + 2] = slot->nLevel;
        }
        if (const QuestMgr* quest = board.scQuestMgr.get()) {
            m.questState = quest->eState;
            m.questStep = quest->nStep;
            m.questLine = quest->nMsgIndex;
        }
        m.binLookPending = board.bBin;
        return m;
    }
    bool operator==(const Moment&) const = default;
};

// Potions brewed between two moments: slots that were empty and now hold a level-1 potion (nothing
// else fills an empty slot while the magic plays: merges land on held slots).
int64_t Brewed(const Moment& before, const Moment& after) {
    int64_t brewed = 0;
    for (int i = 0; i < 16; ++i)
        if (before.slots[3 * i] == InvenObjCtr::STATE_EMPTY &&
            after.slots[3 * i] == InvenObjCtr::STATE_FILLED && after.slots[3 * i + 2] == 1)
            ++brewed;
    return brewed;
}

class AutoPlayScene {
  public:
    explicit AutoPlayScene(bool magic) : magic_(magic), game_("potion-bench-autoplay") {
        Refill();
        Play(nullptr);  // the warm-up three minutes
        brews_ = merges_ = deliveries_ = 0;
    }

    // Three minutes of magic again (or none), the coins back to 100000.
    void Refill() {
        G_CommonData* cd = G_CommonData::Instance();
        cd->nCoin = kCoins;
        cd->nAutoPlayTime = magic_ ? kMagicMs : 0;
    }

    // Plays the three minutes; counts each frame into `tally` when given.
    void Play(FrameTally* tally) {
        Potion_Merge& board = game_.board();
        eng::Engine& engine = game_.engine();
        const G_CommonData* cd = G_CommonData::Instance();
        Moment before = Moment::Of(board);
        for (int64_t f = 0; f < kFrames; ++f) {
            const size_t merging = board.listMerge.size();
            const size_t allocations = g_allocations;
            engine.runFrame();
            const size_t made = g_allocations - allocations;
            const Moment after = Moment::Of(board);
            brews_ += Brewed(before, after);
            if (board.listMerge.size() > merging) ++merges_;
            if (before.questState == QuestMgr::WORK && after.questState == QuestMgr::END) ++deliveries_;
            if (tally) tally->add(made, after == before);
            before = after;
        }
        magicLeft_ = cd->nAutoPlayTime;
    }

    int64_t brews() const { return brews_; }
    int64_t merges() const { return merges_; }
    int64_t deliveries() const { return deliveries_; }
    int64_t magicLeft() const { return magicLeft_; }

  private:
    bool magic_;
    BenchGame game_;
    int64_t brews_ = 0, merges_ = 0, deliveries_ = 0, magicLeft_ = 0;
};

void Run(benchmark::State& state, bool magic) {
    AutoPlayScene scene(magic);
    FrameTally tally;
    int64_t rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Refill();
        state.ResumeTiming();
        scene.Play(&tally);
        ++rounds;
    }
    tally.report(state);
    const double perRound = rounds > 0 ? 1.0 / static_cast<double>(rounds) : 0.0;
    state.counters["brews"] = static_cast<double>(scene.brews()) * perRound;
    state.counters["merges"] = static_cast<double>(scene.merges()) * perRound;
    state.counters["deliveries"] = static_cast<double>(scene.deliveries()) * perRound;
    if (magic) {
        if (scene.magicLeft() != 0) state.SkipWithError("the magic was not used up in three minutes");
        if (scene.brews() == 0 || scene.merges() == 0 || scene.deliveries() == 0)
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
