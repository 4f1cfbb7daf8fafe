// An advert reward is granted when the player closes its popup, and one whose popup is still open
// survives what the system may do next: the real binary is paused with the popup open and killed with
// SIGKILL, or brought back and the popup closed, or quit with the popup open. Every later start holds
// the reward exactly once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinary = POTION_BINARY_DIR "/app/potion-shop";

// The state a start loads from `save`, before any frame runs the magic down.
nlohmann::json LoadedState(const fs::path& dir, const std::string& save) {
    const fs::path script = dir / "check.txt";
    std::ofstream(script) << "dump -\nquit\n";
    const BinaryResult r =
        RunBinary("--headless --save-dir '" + save + "' --script '" + script.string() + "'");
    const std::vector<nlohmann::json> dumps = JsonLines(r.out);
    EXPECT_EQ(r.status, 0) << r.out;
    return dumps.empty() ? nlohmann::json::object() : dumps.front();
}

// Starts the binary on `script`, waits until the script has written `marker` (the pause has
// happened, the run goes on) and kills it with SIGKILL. True when the kill ended the run.
bool RunUntilMarkerThenKill(const std::vector<std::string>& args, const fs::path& marker) {
    const pid_t pid = StartBinary(args);
    // The marker counts once it reads whole: the file appears before its last byte is written.
    const auto written = [&] {
        return !nlohmann::json::parse(std::ifstream(marker), nullptr, false).is_discarded();
    };
    for (int i = 0; i < 6000 && !written(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return written() && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(RewardKill, RewardEarnedBeforeAPauseIsInEveryLaterStartOnce) {
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
    const struct {
        const char* name;
        const char* offer;
        const char* then;  // after the popup has opened
        bool killed;       // killed (SIGKILL) once `then` has run; else `then` ends with a quit
        int64_t coins;
        bool magic;
        bool magicWhole;  // the magic saved as granted, before any frame ran it down
    } cases[] = {
        // Paused with the popup open and killed: the pause's save holds it.
        {"gold_killed", "ad_gold", "pause\n", true, 52000, false, false},
        {"magic_killed", "ad_magic", "pause\n", true, 2000, true, true},
        // Paused, brought back and closed: the close adds nothing more.
        {"gold_resumed_closed", "ad_gold", "pause\nresume\ntap @reward_close\nframes 2\nquit\n", false, 52000,
         false, false},
        {"magic_resumed_closed", "ad_magic", "pause\nresume\ntap @reward_close\nframes 2\nquit\n", false,
         2000, true, false},
        // Quit with the popup open: the board's last save holds it.
        {"gold_quit_open", "ad_gold", "quit\n", false, 52000, false, false},
        {"magic_quit_open", "ad_magic", "quit\n", false, 2000, true, true},
        // Closed, then quit.
        {"gold_closed", "ad_gold", "tap @reward_close\nframes 2\nquit\n", false, 52000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = BinaryTempDir(std::string("reward-") + c.name);
        const std::string save = (dir / "SaveData").string();
        const fs::path script = dir / "run.txt", marker = dir / "left.json";
        // A fresh start: 2000 coins, an empty shelf that earns nothing, no magic. The marker is the
        // state just before `then`: the popup open, nothing granted yet.
        std::string then = c.then;
        if (c.killed) then += "dump " + (dir / "paused.json").string() + "\nframes 100000\n";
        std::ofstream(script) << "tap @menu_ad\ntap @" << c.offer << "\nwait 1000\ntap @ad_close\nframes 2\n"
                              << "dump " << marker.string() << "\n"
                              << then;
        const std::vector<std::string> args{
            "--headless", "--ad-load-ms", "0",        "--ad-watch-seconds", "1",
            "--save-dir", save,           "--script", script.string()};
        if (c.killed) {
            ASSERT_TRUE(RunUntilMarkerThenKill(args, dir / "paused.json"));
            const nlohmann::json paused = nlohmann::json::parse(std::ifstream(dir / "paused.json"));
            EXPECT_EQ(paused["adverts"]["reward"]["active"], true) << "the pause leaves the popup open";
        } else {
            std::string line;
            for (const std::string& a : args) line += "'" + a + "' ";
            ASSERT_EQ(RunBinary(line).status, 0);
        }
        const nlohmann::json open = nlohmann::json::parse(std::ifstream(marker));
        EXPECT_EQ(open["adverts"]["reward"]["active"], true);
        EXPECT_EQ(open["nCoin"], 2000) << "nothing granted while the popup shows";
        EXPECT_EQ(open["nAutoPlayTime"], 0);

        for (int start = 0; start < 2; ++start) {  // a second start must not grant it again
            const nlohmann::json state = LoadedState(dir, save);
            EXPECT_EQ(state["nCoin"], c.coins) << "start " << start;
            const int64_t magic = state["nAutoPlayTime"].get<int64_t>();
            if (c.magicWhole) {
                EXPECT_EQ(magic, 180000) << "start " << start;
            } else if (c.magic) {
                // Closed after the resume: three minutes less the few frames since, once.
                EXPECT_GT(magic, 170000) << "start " << start;
                EXPECT_LE(magic, 180000) << "start " << start;
            } else {
                EXPECT_EQ(magic, 0) << "start " << start;
            }
            EXPECT_EQ(state["adverts"]["reward"]["active"], false) << "start " << start;
        }
        fs::remove_all(dir);
    }
}

}  // namespace
