// Full save passes of the save store (19 files written into a sibling folder and swapped in whole,
// the previous pass flushed and kept, on the worker as the app does) and a full load pass, in a
// temporary folder. Passes back to back wait for the last pass's flush; passes as in play do not.
// bench/save_load_vs_mono.sh compares them with the same passes done by Mono's BinaryFormatter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/BackgroundSaveWork.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"

namespace {

// A played-in state: every slot filled, timers running, values beyond 2^31.
void FillState() {
    G_CommonData& d = *G_CommonData::Instance();
    d.nCoin = 12'345'678'901;
    d.nMakePrice = 560;
    d.nLastPotionLevel = {5, 4, 7, 3};
    d.nPotLevel = {0, 3, 1, 10, 0};
    d.nHartPoint = {80, 45, 30, 100, 31, 60};
    d.nSaveData_NormalQuest = 3;
    d.nAutoPlayTime = 120'000;
    d.bMakeGuideEnd = d.bMergeGuideEnd = true;
    for (int i = 0; i < 16; ++i) {
        d.cPotionData[i] = {true, i % 4, 1 + i % 9};
        d.nCoinUpDelayTime[i] = 100 * i;
    }
}

struct TempSaveFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("potion-bench-" + std::to_string(::getpid()));
    TempSaveFolder() {
        RemoveAll();
        G_SaveCtr::SetSaveFolder(path.string());
        G_SaveCtr::ResetInstanceForTests();
        FillState();
    }
    ~TempSaveFolder() {
        RemoveAll();
        G_SaveCtr::SetSaveFolder("");
        G_SaveCtr::ResetInstanceForTests();
    }
    // The save folder and the siblings the store keeps beside it.
    void RemoveAll() const {
        for (const char* suffix : {"", ".saving", ".previous", ".next"})
            std::filesystem::remove_all(path.string() + suffix);
    }
};

// Every pass writes all 19 files; the three save benchmarks differ only in how many values changed,
// which shows the cost does not depend on it. Here every saved field changes between passes.
void BM_SaveAll_EveryFileChanged(benchmark::State& state) {
    TempSaveFolder folder;
    G_SaveCtr& store = *G_SaveCtr::Instance();
    G_CommonData& d = *G_CommonData::Instance();
    int64_t n = 0;
    for (auto _ : state) {
        ++n;
        const auto v = static_cast<int32_t>(n % 2);
        d.nCoin += 1;
        d.nMakePrice ^= 1;
        d.nLastPotionLevel[0] = v;
        d.nGarbageLevel = v;
        d.nGarbageCount = v;
        d.nNowPotType = v;
        d.nPotLevel[1] = v;
        d.nQuestProgress[0] = v;
        d.nHartPoint[0] = 30 + v;
        d.nSaveData_QuestState = v;
        d.nSaveData_EnableQuest = v;
        d.nSaveData_NormalQuest = v;
        d.nAutoPlayTime += 1;
        d.bQuestGuideEnd = d.bMakeGuideEnd = d.bMergeGuideEnd = d.bBinGuideEnd = v != 0;
        d.cPotionData[0].nLevel = 1 + v;
        d.nCoinUpDelayTime[0] += 1;
        if (!store.SaveAll()) state.SkipWithError("SaveAll failed");
    }
}
BENCHMARK(BM_SaveAll_EveryFileChanged)->Unit(benchmark::kMicrosecond);

// Passes as they come in play (pause notifications seconds apart): the last pass's flush of the
// one before, which runs on the worker, has ended when the next pass starts (waited for untimed).
void BM_SaveAll_AsInPlay(benchmark::State& state) {
    TempSaveFolder folder;
    G_SaveCtr& store = *G_SaveCtr::Instance();
    G_CommonData& d = *G_CommonData::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        BackgroundSaveWork::Instance().Wait();
        state.ResumeTiming();
        d.nCoin += 160;
        d.cPotionData[0].nLevel = 1 + static_cast<int32_t>(d.nCoin % 9);
        d.nCoinUpDelayTime[0] += 16;
        if (!store.SaveAll()) state.SkipWithError("SaveAll failed");
    }
    BackgroundSaveWork::Instance().Wait();
}
BENCHMARK(BM_SaveAll_AsInPlay)->Unit(benchmark::kMicrosecond);

// A pause after a stretch of play: coins, coin timers, a slot, the brewing price and the waste bin
// have changed (6 files); cauldrons, customers, tutorial flags and the quest have not.
void BM_SaveAll_AfterPlay(benchmark::State& state) {
    TempSaveFolder folder;
    G_SaveCtr& store = *G_SaveCtr::Instance();
    G_CommonData& d = *G_CommonData::Instance();
    int64_t n = 0;
    for (auto _ : state) {
        ++n;
        d.nCoin += 160;
        for (auto& t : d.nCoinUpDelayTime) t = (t + 16) % 6000;
        d.cPotionData[static_cast<size_t>(n % 16)].nLevel = 1 + static_cast<int32_t>(n % 9);
        d.nMakePrice = 100 + 10 * (n % 90);
        d.nGarbageCount = static_cast<int32_t>(n % 40);
        d.nGarbageLevel = d.nGarbageCount / 5;
        if (!store.SaveAll()) state.SkipWithError("SaveAll failed");
    }
}
BENCHMARK(BM_SaveAll_AfterPlay)->Unit(benchmark::kMicrosecond);

// The resume notification right after a pause: no frame ran in between, nothing changed.
void BM_SaveAll_Unchanged(benchmark::State& state) {
    TempSaveFolder folder;
    G_SaveCtr& store = *G_SaveCtr::Instance();
    for (auto _ : state)
        if (!store.SaveAll()) state.SkipWithError("SaveAll failed");
}
BENCHMARK(BM_SaveAll_Unchanged)->Unit(benchmark::kMicrosecond);

// The floor under a whole pass of 19 files on this disk: the bare system calls of a folder swap
// (make a sibling folder, create and write 19 files of ~100 bytes, exchange it with the save folder
// in one rename, remove the old files and folder), no serializing and no flush.
void BM_Floor_FolderSwap19(benchmark::State& state) {
    TempSaveFolder folder;
    const std::string current = folder.path.string(), sibling = current + ".next";
    std::filesystem::create_directories(folder.path);
    const std::string bytes(100, 'x');
    std::vector<std::string> names;
    for (int i = 0; i < 19; ++i) names.push_back("f" + std::to_string(i) + ".df");
    for (auto _ : state) {
        if (::mkdir(sibling.c_str(), 0755) != 0) state.SkipWithError("mkdir failed");
        for (const std::string& name : names) {
            const std::string path = sibling + "/" + name;
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
                ::close(fd) != 0)
                state.SkipWithError("write failed");
        }
        if (::syscall(SYS_renameat2, AT_FDCWD, sibling.c_str(), AT_FDCWD, current.c_str(), 1u << 1) != 0)
            state.SkipWithError("exchange failed");
        for (const std::string& name : names) ::unlink((sibling + "/" + name).c_str());
        if (::rmdir(sibling.c_str()) != 0) state.SkipWithError("rmdir failed");
    }
    std::filesystem::remove_all(sibling);
}
BENCHMARK(BM_Floor_FolderSwap19)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    TempSaveFolder folder;
    G_SaveCtr& store = *G_SaveCtr::Instance();
    if (!store.SaveAll()) state.SkipWithError("SaveAll failed");
    for (auto _ : state) {
        store.bLoad = false;  // a load after a success reads nothing: force the full pass
        if (!store.Load()) state.SkipWithError("Load failed");
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    BackgroundSaveWork::SetEnabled(true);  // as the app runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
