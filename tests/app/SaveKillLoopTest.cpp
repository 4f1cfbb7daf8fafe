// The real binary saving every frame, killed with SIGKILL at random moments: every next start must
// load one whole pass, never a mix of two and never an older one than the last start saw.
//
// Pass p stores nCoin = p and derives the other fields from p, so one dump tells whether every field
// comes from the same pass. The run's random delays come from a fixed seed: a failure repeats.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int64_t kFirstPass = 10'000;  // apart from the first-start coins (2000)
constexpr int kPassesPerRun = 400;

const std::string kBinary = POTION_BINARY_DIR "/app/potion-shop";

// The fields pass p sets, as script lines, and their values.
struct PassFields {
    int64_t coin, price;
    int32_t garbage, potionType;
    int32_t hearts[6];
};
PassFields For(int64_t p) {
    PassFields f{p, 100 + p, static_cast<int32_t>(p % 100'000), static_cast<int32_t>(p % 4), {}};
    for (int i = 0; i < 6; ++i) f.hearts[i] = static_cast<int32_t>((p + i) % 101);
    return f;
}

std::string SaveScript(int64_t from) {
    std::string s;
    for (int64_t p = from; p < from + kPassesPerRun; ++p) {
        const PassFields f = For(p);
        s += "set nCoin " + std::to_string(f.coin) + "\nset nMakePrice " + std::to_string(f.price) +
             "\nset nGarbageCount " + std::to_string(f.garbage) + "\nset cPotionData[15].nType " +
             std::to_string(f.potionType) + "\n";
        for (int i = 0; i < 6; ++i)
            s += "set nHartPoint[" + std::to_string(i) + "] " + std::to_string(f.hearts[i]) + "\n";
        s += (p % 2 ? "pause\n" : "resume\n");
        s += "frames 1\n";
    }
    return s;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// How long this binary takes from its start to its first complete save pass here, in ms (-1: none
// within 20 s). The run is killed once the pass is there.
int MsToFirstPass(const std::string& save, const std::string& script) {
    std::ofstream(script) << SaveScript(kFirstPass);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartBinary({"--headless", "--save-dir", save, "--script", script});
    int ms = -1;
    while (ms < 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        std::error_code ec;
        if (fs::exists(fs::path(save) / "Coin.df", ec))
            ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    Wait(pid);
    return ms;
}

// -1: the first-start state; p: every field from pass p; -2: a mix.
int64_t LoadedPass(const nlohmann::json& s) {
    const int64_t p = s["nCoin"].get<int64_t>();
    if (p == 2000 && s["nMakePrice"] == 100 && s["nGarbageCount"] == 0) return -1;
    const PassFields f = For(p);
    bool same = s["nMakePrice"] == f.price && s["nGarbageCount"] == f.garbage &&
                s["cPotionData"][15]["nType"] == f.potionType;
    for (int i = 0; i < 6; ++i) same = same && s["nHartPoint"][i] == f.hearts[i];
    return same ? p : -2;
}

TEST(SaveKillLoop, EveryRestartLoadsOneWholePass) {
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
    const fs::path dir = fs::temp_directory_path() / ("potion-kill-loop-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string save = (dir / "SaveData").string(), script = (dir / "save.txt").string(),
                      check = (dir / "check.txt").string(), dump = (dir / "state.json").string();
    std::ofstream(check) << "frames 1\ndump " << dump << "\nquit\n";

    // Kills are spread from early start-up to a quarter second past this build's first pass, so a
    // slow build (the sanitizers) or a loaded machine still has most of them land while passes run.
    const int firstPassMs = MsToFirstPass(save, script);
    ASSERT_GE(firstPassMs, 0) << "the binary wrote no save pass within 20 s";
    fs::remove_all(save);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> delayMs(5, firstPassMs + 250);
    int64_t seen = -1;  // the newest pass a start has loaded
    int killedMidRun = 0;
    for (int round = 0; round < kKills; ++round) {
        const int64_t from = std::max<int64_t>(seen + 1, kFirstPass);
        std::ofstream(script) << SaveScript(from);
        const pid_t pid = StartBinary({"--headless", "--save-dir", save, "--script", script});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        killedMidRun += kill(pid, SIGKILL) == 0 && WIFSIGNALED(Wait(pid)) ? 1 : 0;

        fs::remove(dump);
        const BinaryResult checked =
            RunBinary("--headless --save-dir '" + save + "' --script '" + check + "'", true);
        ASSERT_EQ(checked.status, 0) << "round " << round << ": " << checked.out;
        const auto state = nlohmann::json::parse(std::ifstream(dump));
        const int64_t pass = LoadedPass(state);
        ASSERT_NE(pass, -2) << "round " << round << ": a mix of passes: " << state.dump();
        ASSERT_GE(pass, seen) << "round " << round << ": an older pass than the last start loaded";
        ASSERT_LT(pass, from + kPassesPerRun) << "round " << round;
        seen = pass;
    }
    std::cout << kKills << " kills, " << killedMidRun << " while the game ran; last pass " << seen
              << "; first pass after " << firstPassMs << " ms\n";
    EXPECT_GT(killedMidRun, kKills / 2);  // most kills must land mid-run to prove anything
    EXPECT_GT(seen, kFirstPass);
    fs::remove_all(dir);
}

}  // namespace
