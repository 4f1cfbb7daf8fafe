// The same save and restart with the real binary: two processes on one save folder.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Runs the headless binary with `args`; the first state dump it writes on standard output (one
// document a line), or null on failure.
nlohmann::json RunGame(const std::string& args) {
    const std::string bin = POTION_BINARY_DIR "/app/potion-shop";
    if (!std::filesystem::exists(bin)) return nullptr;
    const std::string cmd = "'" + bin + "' --headless " + args + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return nullptr;
    std::string out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    const int raw = pclose(pipe);
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return nullptr;
    return nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
}

TEST(RestartProcess, ANewProcessFindsShelfCoinsAndTimersAsTheyWere) {
    const auto dir = std::filesystem::temp_directory_path() / ("potion-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream play(dir / "play.txt");
        play << "tap @brew\ntap @brew\ntap @brew\nwait 2500\ndump -\nquit\n";
        std::ofstream look(dir / "look.txt");
        look << "dump -\nquit\n";
    }
    const std::string save = " --save-dir '" + (dir / "save").string() + "'";
    const auto first = RunGame("--script '" + (dir / "play.txt").string() + "'" + save);
    ASSERT_TRUE(first.is_object()) << "first run failed";
    // The second process dumps before its first frame has run, exactly what start-up restored.
    const auto second = RunGame("--frames 1 --script '" + (dir / "look.txt").string() + "'" + save);
    ASSERT_TRUE(second.is_object()) << "second run failed";
    std::filesystem::remove_all(dir);

    EXPECT_EQ(first["nCoin"], 2000 - 100 - 110 - 120);
    for (const char* key : {"nCoin", "nMakePrice", "cPotionData", "nCoinUpDelayTime", "nLastPotionLevel"})
        EXPECT_EQ(second[key], first[key]) << key;
    int filled = 0;
    for (const auto& s : second["slots"]) filled += s["nState"] == 1;
    EXPECT_EQ(filled, 3);
    EXPECT_GT(second["nCoinUpDelayTime"][0].get<int64_t>(), 2000);
}

}  // namespace
