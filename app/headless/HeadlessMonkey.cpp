// The random player's run of the headless runner: moves from MonkeyPlayer, the game's invariants
// checked after every command (a command runs at most ten frames: longer looks run frame by frame),
// a save-and-load round trip every few seconds of game time, restarts on the same save folder.

#include "app/headless/GameInvariants.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/MonkeyPlayer.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/settings/G_Settings.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

constexpr int64_t kRoundTripEveryFrames = 600;  // 10 s of game time

}  // namespace

int HeadlessRunner::restartGame() {
    const int64_t ran = platform_->frames();
    // The scene goes as on a player's quit (the board saves), then everything a process holds.
    engine_->quit();
    engine_.reset();
    platform_.reset();
    eng::StateSections::clear();
    targets_.clear();
    G_CommonData::ResetInstanceForTests();
    G_SaveCtr::ResetInstanceForTests();
    G_Settings::ResetInstanceForTests();
    framesBefore_ += ran;
    if (frameLimit_) *frameLimit_ -= ran;
    over_ = false;
    return start();
}

int HeadlessRunner::runMonkey(uint32_t seed) {
    frameLimit_ = options_.frames.value_or(kDefaultFrames);
    if (const int status = start(); status != kExitOk) return status;
    MonkeyPlayer player(seed);
    int64_t moves = 0, restarts = 0, nextRoundTrip = kRoundTripEveryFrames;
    std::string last = "(start-up)";
    auto frameNow = [&] { return framesBefore_ + platform_->frames(); };
    auto broke = [&](const std::string& what) {
        err_ << "monkey: invariant broken at frame " << frameNow() << " (seed " << seed << ", move " << moves
             << ": " << last << "): " << what << '\n';
        return kExitInvariant;
    };
    auto available = [this](const std::string& name) { return targets_.available(name); };
    if (auto what = GameInvariants::check(*engine_)) return broke(*what);

    while (!over_) {
        const MonkeyPlayer::Move move = player.next(available);
        last = move.text;
        ++moves;
        if (move.restart) {
            ++restarts;
            if (const int status = restartGame(); status != kExitOk) return status;
            if (auto what = GameInvariants::check(*engine_)) return broke(*what);
            continue;
        }
        for (const ScriptCommand& cmd : move.commands) {
            if (over_) break;
            if (cmd.op == ScriptCommand::Op::Frames) {
                for (int64_t i = 0; i < cmd.count && frame(); ++i)
                    if (auto what = GameInvariants::check(*engine_)) return broke(*what);
                continue;
            }
            if (const int status = executeOne(cmd); status != kExitOk) return status;
            if (auto what = GameInvariants::check(*engine_)) return broke(*what);
        }
        if (!over_ && !engine_->quitRequested() && frameNow() >= nextRoundTrip) {
            nextRoundTrip = frameNow() + kRoundTripEveryFrames;
            if (auto what = GameInvariants::checkSaveRoundTrip()) return broke(*what);
        }
        // The game may quit itself (the title screen's exit): the player starts it again.
        if (engine_->quitRequested() && frameLimit_ && platform_->frames() < *frameLimit_) {
            ++restarts;
            last = "restart after the game quit";
            if (const int status = restartGame(); status != kExitOk) return status;
        }
    }
    err_ << "monkey: seed " << seed << ", " << frameNow() << " frames, " << moves << " moves, " << restarts
         << " restarts, 0 invariant failures\n";
    return finish();
}
