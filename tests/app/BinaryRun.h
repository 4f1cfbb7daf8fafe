// Runs the real potion-shop binary from a test and collects its exit status and output.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct BinaryResult {
    int status = -1;
    std::string out;
};

// Runs the binary with `args` (stderr folded into the output when `withErrors`).
inline BinaryResult RunBinary(const std::string& args, bool withErrors = false) {
    const std::string bin = POTION_BINARY_DIR "/app/potion-shop";
    BinaryResult r;
    if (!std::filesystem::exists(bin)) {
        r.out = "binary not built: " + bin;
        return r;
    }
    const std::string cmd = "'" + bin + "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Starts the binary with `args` and its output thrown away, without waiting: for tests that kill it.
inline pid_t StartBinary(const std::vector<std::string>& args) {
    static const std::string bin = POTION_BINARY_DIR "/app/potion-shop";
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(bin.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// A fresh folder of this process under the temporary folder.
inline std::filesystem::path BinaryTempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("potion-binary-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One JSON document per line of the binary's standard output (`dump -` and `--dump-state -`); lines
// that are not a document (a message from the game) are skipped.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}
