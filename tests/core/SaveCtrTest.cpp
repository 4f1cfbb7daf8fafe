#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "game/core/NrbfWriter.h"
#include "game/settings/G_Settings.h"
#include "tests/core/FaultyFileSystem.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/core/SimulatedDisk.h"
#include "tests/core/TestPlatform.h"
#include "tools/nrbf-fixtures/Manifest.h"

namespace {

namespace fs = std::filesystem;
using SaveCtr = FreshSaveFolder;
using Potion = G_CommonData::SavePotionData;
using ::testing::HasSubstr;

const std::string kFixtures = std::string(POTION_SOURCE_DIR) + "/tests/core/fixtures/";

// The 19 files in the order both passes handle them.
const char* const kFiles[] = {"Coin.df",         "Price.df",       "QLastPotion.df", "GarbageLevel.df",
                              "GarbageCount.df", "Pot.df",         "PotLvl.df",      "QProgress.df",
                              "HartPoint.df",    "QState.df",      "QEnable.df",     "QNormalIdx.df",
                              "AutoTime.df",     "Guide_Quest.df", "Guide_Make.df",  "Guide_Merge.df",
                              "Guide_Bin.df",    "PotionData.df",  "CoinUpTime.df"};

std::string ReadFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A state that differs from the first-start one in every saved field, with -1 and values beyond 2^31.
void FillA(G_CommonData& d) {
    d.nCoin = 5'000'000'000;
    d.nMakePrice = 990;
    d.nLastPotionLevel = {4, -1, 9, -1};
    d.nGarbageLevel = 3;
    d.nGarbageCount = 17;
    d.nNowPotType = 2;
    d.nPotLevel = {0, 1, 10, 3, 0};
    d.nQuestProgress = {1, 0, 0, 0, 0, 0};
    d.nHartPoint = {100, 31, 45, 30, 0, 99};
    d.nSaveData_QuestState = 4;
    d.nSaveData_EnableQuest = -1;
    d.nSaveData_NormalQuest = 5;
    d.nAutoPlayTime = 2'147'483'648;
    d.bQuestGuideEnd = true;
    d.bMakeGuideEnd = true;
    d.bMergeGuideEnd = true;
    d.bBinGuideEnd = true;
    for (int i = 0; i < 16; ++i) d.cPotionData[i] = {i % 2 == 0, i % 4, 1 + i % 9};
    for (int i = 0; i < 16; ++i) d.nCoinUpDelayTime[i] = 3'000'000'000LL + i;
}
// A second state that differs from both A and the first start in every saved field.
void FillB(G_CommonData& d) {
    d.nCoin = 7;
    d.nMakePrice = 110;
    d.nLastPotionLevel = {1, 2, 3, 4};
    d.nGarbageLevel = 8;
    d.nGarbageCount = 40;
    d.nNowPotType = 4;
    d.nPotLevel = {0, 2, 2, 2, 2};
    d.nQuestProgress = {2, 1, 1, 1, 1, 1};
    d.nHartPoint = {1, 2, 3, 4, 5, 6};
    d.nSaveData_QuestState = 2;
    d.nSaveData_EnableQuest = 3;
    d.nSaveData_NormalQuest = 3;
    d.nAutoPlayTime = 1;
    d.bQuestGuideEnd = true;  // bools have only one value besides the first-start one
    d.bMakeGuideEnd = true;
    d.bMergeGuideEnd = true;
    d.bBinGuideEnd = true;
    for (int i = 0; i < 16; ++i) d.cPotionData[i] = {true, 3, 9};
    for (int i = 0; i < 16; ++i) d.nCoinUpDelayTime[i] = 5999;
}

// The 19 saved fields of a state, as comparable values in file order.
std::vector<NrbfReader::Value> Saved(const G_CommonData& d) {
    return {d.nCoin,
            d.nMakePrice,
            d.nLastPotionLevel,
            d.nGarbageLevel,
            d.nGarbageCount,
            d.nNowPotType,
            d.nPotLevel,
            d.nQuestProgress,
            d.nHartPoint,
            d.nSaveData_QuestState,
            d.nSaveData_EnableQuest,
            d.nSaveData_NormalQuest,
            d.nAutoPlayTime,
            d.bQuestGuideEnd,
            d.bMakeGuideEnd,
            d.bMergeGuideEnd,
            d.bBinGuideEnd,
            d.cPotionData,
            d.nCoinUpDelayTime};
}

std::vector<NrbfReader::Value> FirstStart() {
    G_CommonData::ResetInstanceForTests();
    auto v = Saved(*G_CommonData::Instance());
    G_CommonData::ResetInstanceForTests();
    return v;
}

TEST_F(SaveCtr, FirstStartWithoutFilesKeepsDefaults) {
    const auto defaults = FirstStart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_FALSE(G_SaveCtr::Instance()->bLoad);
    EXPECT_EQ(Saved(*G_CommonData::Instance()), defaults);
}

TEST_F(SaveCtr, RoundTripInAFreshProcess) {
    FillA(*G_CommonData::Instance());
    const auto a = Saved(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    // Exactly the 19 files, under their own names; no temporary file left behind.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>(std::begin(kFiles), std::end(kFiles)));

    Restart();
    EXPECT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_TRUE(G_SaveCtr::Instance()->bLoad);
    EXPECT_EQ(Saved(*G_CommonData::Instance()), a);
}

TEST_F(SaveCtr, SecondLoadReadsNothing) {
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    FillB(*G_CommonData::Instance());
    fs::remove_all(folder);
    EXPECT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nCoin, 7);  // B untouched: nothing was read
}

TEST_F(SaveCtr, MissingQuestStateKeepsTheRestAtDefaults) {
    FillA(*G_CommonData::Instance());
    const auto a = Saved(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    fs::remove(File("QState.df"));
    Restart();
    const auto defaults = FirstStart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_FALSE(G_SaveCtr::Instance()->bLoad);
    const auto now = Saved(*G_CommonData::Instance());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_TRUE(now[i] == (i < 9 ? a[i] : defaults[i])) << kFiles[i];

    // A later load starts again from the first file and, with the file back, succeeds.
    ASSERT_TRUE(G_SaveCtr::BinarySerialize(int32_t{2}, File("QState.df")));
    EXPECT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nSaveData_QuestState, 2);
}

TEST_F(SaveCtr, AValueOfAnotherKindFailsThatFile) {
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    // An Int32 where an Int64 is expected, and an Int64 array where Int32s are.
    WriteFile(folder / "Price.df", NrbfWriter::WriteInt32(990));
    Restart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nCoin, 5'000'000'000);
    EXPECT_EQ(G_CommonData::Instance()->nMakePrice, 100);
    EXPECT_FALSE(G_SaveCtr::BinaryDeserialize<std::vector<int32_t>>(File("CoinUpTime.df")));
    EXPECT_FALSE(G_SaveCtr::BinaryDeserialize<bool>(File("Pot.df")));
    EXPECT_TRUE(G_SaveCtr::BinaryDeserialize<std::vector<int64_t>>(File("CoinUpTime.df")));
}

TEST_F(SaveCtr, ADamagedFileKeepsTheEarlierRows) {
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    const std::string bytes = ReadFile(folder / "PotLvl.df");
    WriteFile(folder / "PotLvl.df", bytes.substr(0, bytes.size() - 3));
    Restart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nNowPotType, 2);                           // row 6 read
    EXPECT_EQ(G_CommonData::Instance()->nPotLevel, (std::vector<int32_t>(5, 0)));  // row 7 failed
    EXPECT_EQ(G_CommonData::Instance()->nHartPoint, (std::vector<int32_t>(6, 30)));
}

TEST_F(SaveCtr, WritesTheFormattersBytesAndLoadsItsFiles) {
    std::map<std::string, NrbfReader::Value> mono;
    for (const FixtureCase& c : LoadFixtureManifest(kFixtures + "manifest.txt"))
        if (c.file.rfind("save/", 0) == 0) mono[c.file.substr(5)] = c.value;
    ASSERT_EQ(mono.size(), 19u);

    // Mono's save folder loads into exactly its values.
    G_SaveCtr::SetSaveFolder(kFixtures + "save");
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    const auto loaded = Saved(*G_CommonData::Instance());
    for (size_t i = 0; i < 19; ++i) EXPECT_TRUE(loaded[i] == mono[kFiles[i]]) << kFiles[i];

    // Saving that state gives Mono's bytes, file by file.
    G_SaveCtr::SetSaveFolder(folder.string());
    G_SaveCtr::ResetInstanceForTests();
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    for (const char* f : kFiles) EXPECT_EQ(ReadFile(folder / f), ReadFile(kFixtures + "save/" + f)) << f;
}

TEST_F(SaveCtr, BoolFilesHoldOneValueByte) {
    G_CommonData::Instance()->bMakeGuideEnd = true;
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    EXPECT_EQ(ReadFile(folder / "Guide_Make.df"), ReadFile(kFixtures + "bool_true.df"));
    EXPECT_EQ(ReadFile(folder / "Guide_Bin.df"), ReadFile(kFixtures + "bool_false.df"));
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<bool>(File("Guide_Make.df")), true);
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<bool>(File("Guide_Bin.df")), false);
}

TEST_F(SaveCtr, LoadedArraysAreFittedToTheGamesLengths) {
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    struct Row {
        const char* file;
        std::string bytes;
    };
    const std::vector<Potion> threePotions = {{true, 1, 2}, {true, 2, 3}, {false, 0, 0}};
    const Row rows[] = {
        {"QLastPotion.df", NrbfWriter::WriteInt32Array({5, 6})},
        {"PotLvl.df", NrbfWriter::WriteInt32Array({0, 1, 2, 3, 4, 5, 6, 7})},
        {"QProgress.df", NrbfWriter::WriteInt32Array({})},
        {"HartPoint.df", NrbfWriter::WriteInt32Array({50})},
        {"PotionData.df", NrbfWriter::WritePotionArray(threePotions)},
        {"CoinUpTime.df", NrbfWriter::WriteInt64Array(std::vector<int64_t>(20, 9))},
    };
    for (const Row& r : rows) WriteFile(folder / r.file, r.bytes);
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    const G_CommonData& d = *G_CommonData::Instance();
    // Shorter arrays are padded with first-start values, longer ones cut.
    EXPECT_EQ(d.nLastPotionLevel, (std::vector<int32_t>{5, 6, -1, -1}));
    EXPECT_EQ(d.nPotLevel, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d.nQuestProgress, (std::vector<int32_t>(6, 0)));
    EXPECT_EQ(d.nHartPoint, (std::vector<int32_t>{50, 30, 30, 30, 30, 30}));
    ASSERT_EQ(d.cPotionData.size(), 16u);
    EXPECT_EQ(d.cPotionData[1], (Potion{true, 2, 3}));
    EXPECT_EQ(d.cPotionData[15], (Potion{false, 0, 0}));
    EXPECT_EQ(d.nCoinUpDelayTime, (std::vector<int64_t>(16, 9)));
}

TEST_F(SaveCtr, QuestStateOutsideItsRangeLoadsAsEmpty) {
    const std::pair<int32_t, int32_t> rows[] = {{0, 0}, {4, 4}, {3, 3}, {5, 0}, {-1, 0}, {INT32_MAX, 0}};
    for (auto [stored, loaded] : rows) {
        G_CommonData::Instance()->nSaveData_QuestState = stored;
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        Restart();
        ASSERT_TRUE(G_SaveCtr::Instance()->Load());
        EXPECT_EQ(G_CommonData::Instance()->nSaveData_QuestState, loaded) << stored;
        Restart();
    }
}

TEST_F(SaveCtr, CreatesAMissingSaveFolder) {
    G_SaveCtr::SetSaveFolder((folder / "deeper" / "SaveData").string());
    G_SaveCtr::ResetInstanceForTests();
    EXPECT_EQ(G_SaveCtr::Instance()->t_FilePath, (folder / "deeper" / "SaveData").string() + "/");
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    EXPECT_TRUE(fs::exists(folder / "deeper" / "SaveData" / "CoinUpTime.df"));
}

TEST_F(SaveCtr, AnUnwritableFolderFailsThePassWithoutHarm) {
    fs::create_directories(folder.parent_path());
    WriteFile(folder, "a file where the folder should be");
    EXPECT_FALSE(G_SaveCtr::Instance()->SaveAll());
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    fs::remove(folder);
}

TEST(SaveFolder, DependsOnThePlatform) {
    G_SaveCtr::SetSaveFolder("");
    {
        G_SaveCtr::ResetInstanceForTests();
        EXPECT_EQ(G_SaveCtr::Instance()->t_FilePath, "./SaveData/");
    }
    {
        TestPlatform platform;
        platform.id = eng::PlatformId::Android;
        platform.persistentPath = "/data/user/0/shop/files";
        eng::Engine engine(platform);
        G_SaveCtr::ResetInstanceForTests();
        EXPECT_EQ(G_SaveCtr::Instance()->t_FilePath, "/data/user/0/shop/files/");
        platform.id = eng::PlatformId::Linux;
        G_SaveCtr::ResetInstanceForTests();
        EXPECT_EQ(G_SaveCtr::Instance()->t_FilePath, "./SaveData/");
    }
    G_SaveCtr::ResetInstanceForTests();
}

// A third state, apart from A and B in every field but the four flags.
void FillC(G_CommonData& d) {
    FillB(d);
    d.nCoin = 8;
    d.nMakePrice = 120;
    d.nLastPotionLevel = {2, 2, 2, 2};
    d.nGarbageLevel = 1;
    d.nGarbageCount = 2;
    d.nNowPotType = 1;
    d.nPotLevel = {0, 3, 3, 3, 3};
    d.nQuestProgress = {3, 2, 2, 2, 2, 2};
    d.nHartPoint = {7, 7, 7, 7, 7, 7};
    d.nSaveData_QuestState = 1;
    d.nSaveData_EnableQuest = 4;
    d.nSaveData_NormalQuest = 1;
    d.nAutoPlayTime = 2;
    for (int i = 0; i < 16; ++i) d.cPotionData[i] = {true, 2, 8};
    for (int i = 0; i < 16; ++i) d.nCoinUpDelayTime[i] = 77;
}

using Fill = void (*)(G_CommonData&);
using State = std::vector<NrbfReader::Value>;

State SaveState(Fill fill) {
    G_CommonData::ResetInstanceForTests();
    fill(*G_CommonData::Instance());
    return Saved(*G_CommonData::Instance());
}

// Which of `passes` the loaded state is, all fields alike; -1 for a mix or none.
int WhichPass(const State& now, const std::vector<State>& passes) {
    for (size_t p = 0; p < passes.size(); ++p)
        if (now == passes[p]) return static_cast<int>(p);
    return -1;
}

std::string Describe(const State& now, const std::vector<State>& passes) {
    std::string out;
    for (size_t i = 0; i < now.size(); ++i) {
        out += kFiles[i];
        out += ":";
        for (size_t p = 0; p < passes.size(); ++p)
            if (now[i] == passes[p][i]) out += " " + std::to_string(p);
        out += "; ";
    }
    return out;
}

// Pass A then B are saved whole; pass C is killed at every one of its file calls in turn (with and
// without RENAME_EXCHANGE). Each next start loads one whole pass: C once its swap happened, B before;
// and the next pass after that start succeeds.
TEST_F(SaveCtr, APassKilledAtAnyCallLoadsOneWholePass) {
    const std::vector<State> passes = {SaveState(FillA), SaveState(FillB), SaveState(FillC)};
    for (bool noExchange : {false, true}) {
        FaultyFileSystem disk;
        disk.noExchange = noExchange;
        SaveFileSystem::Install(&disk);
        bool completed = false;
        for (int k = 1; !completed; ++k) {
            ASSERT_LT(k, 1000);
            fs::remove_all(folder.string() + ".saving");
            fs::remove_all(folder.string() + ".previous");
            fs::remove_all(folder);
            for (Fill fill : {FillA, FillB}) {
                Restart();
                fill(*G_CommonData::Instance());
                ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            }
            FillC(*G_CommonData::Instance());
            disk.killAt(k);
            const bool saved = G_SaveCtr::Instance()->SaveAll();
            completed = !disk.dead();
            disk.killAt(0);

            Restart();
            ASSERT_TRUE(G_SaveCtr::Instance()->Load()) << "killed at call " << k;
            const State now = Saved(*G_CommonData::Instance());
            const int pass = WhichPass(now, passes);
            EXPECT_TRUE(pass == 1 || pass == 2) << "killed at call " << k << ": " << Describe(now, passes);
            if (saved) {
                EXPECT_EQ(pass, 2) << "killed at call " << k;
            }
            EXPECT_TRUE(G_SaveCtr::Instance()->SaveAll()) << "killed at call " << k;
            Restart();
            ASSERT_TRUE(G_SaveCtr::Instance()->Load());
            EXPECT_EQ(Saved(*G_CommonData::Instance()), now) << "killed at call " << k;
        }
        SaveFileSystem::Install(nullptr);
    }
}

// The same with the machine losing power at every call of pass C, on a disk that forgets whatever
// was not flushed: the next start loads one whole pass, never a mix, never first-start values, and
// loses at most the last pass: B or C (C only when its swap happened), or A once B was the newest
// complete pass and C had not yet made it durable.
TEST_F(SaveCtr, APowerLossAtAnyCallLosesAtMostTheLastPass) {
    const std::vector<State> passes = {SaveState(FillA), SaveState(FillB), SaveState(FillC)};
    for (bool noExchange : {false, true}) {
        bool completed = false;
        for (int k = 1; !completed; ++k) {
            ASSERT_LT(k, 1000);
            SimulatedDisk disk("/disk");
            disk.noExchange = noExchange;
            SaveFileSystem::Install(&disk);
            G_SaveCtr::SetSaveFolder("/disk/SaveData");
            for (Fill fill : {FillA, FillB}) {
                Restart();
                fill(*G_CommonData::Instance());
                ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            }
            FillC(*G_CommonData::Instance());
            disk.killAt(k);
            G_SaveCtr::Instance()->SaveAll();
            completed = !disk.dead();
            disk.powerLoss();

            Restart();
            ASSERT_TRUE(G_SaveCtr::Instance()->Load())
                << "power lost at call " << k << (noExchange ? " (renames)" : "");
            const State now = Saved(*G_CommonData::Instance());
            EXPECT_NE(WhichPass(now, passes), -1)
                << "power lost at call " << k << ": " << Describe(now, passes);
            // The recovered folder takes the next pass and survives the next power loss whole.
            FillC(*G_CommonData::Instance());
            ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            FillA(*G_CommonData::Instance());
            ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            disk.powerLoss();
            Restart();
            ASSERT_TRUE(G_SaveCtr::Instance()->Load());
            const int after = WhichPass(Saved(*G_CommonData::Instance()), passes);
            EXPECT_TRUE(after == 0 || after == 2) << "power lost at call " << k;
            SaveFileSystem::Install(nullptr);
        }
    }
    G_SaveCtr::SetSaveFolder(folder.string());
}

TEST_F(SaveCtr, ADamagedSaveFolderGivesWayToThePreviousPass) {
    FillA(*G_CommonData::Instance());
    const State a = Saved(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    FillB(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    ASSERT_TRUE(fs::exists(folder.string() + ".previous/QState.df"));
    WriteFile(folder / "QState.df", "");  // as a power loss leaves a file whose data never landed
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(Saved(*G_CommonData::Instance()), a);
    // The whole pass is the save folder again: what Mono's formatter, or a fresh start, reads.
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<int32_t>(File("QState.df")), 4);
    EXPECT_FALSE(fs::exists(folder.string() + ".previous"));
}

// A folder that holds anything besides save files is never swapped or cleared: its files are
// replaced one by one, and the other things stay.
TEST_F(SaveCtr, AFolderSharedWithOtherFilesIsWrittenInPlace) {
    fs::create_directories(folder);
    WriteFile(folder / "notes.txt", "mine");
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(folder.string() + ".saving"));
    EXPECT_FALSE(fs::exists(folder.string() + ".previous"));
    const State a = Saved(*G_CommonData::Instance());
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(Saved(*G_CommonData::Instance()), a);
}

// The siblings lie beside the folder the path resolves to; a path that names no folder of its own
// (the root) takes no passes.
TEST_F(SaveCtr, SiblingFoldersAreDerivedFromTheResolvedFolder) {
    fs::create_directories(folder / "a");
    G_SaveCtr::SetSaveFolder((folder / "a" / ".." / "b" / ".").string() + "/");
    G_SaveCtr::ResetInstanceForTests();
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    EXPECT_TRUE(fs::exists(folder / "b" / "Coin.df"));
    EXPECT_TRUE(fs::exists(folder / "b.previous" / "Coin.df"));
    std::string why;
    EXPECT_FALSE(G_SaveCtr::CheckSaveFolder("/", why));
    EXPECT_NE(why, "");
}

}  // namespace

namespace {

TEST_F(SaveCtr, EveryPassLeavesTheCurrentValuesInAllFiles) {
    // Pause then resume: the second pass finds most files already current, yet afterwards every
    // file holds the state, including one damaged in between with its length unchanged.
    G_CommonData& d = *G_CommonData::Instance();
    FillA(d);
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    std::string coin = ReadFile(folder / "Coin.df");
    coin[coin.size() - 3] ^= 0x40;
    WriteFile(folder / "Coin.df", coin);
    d.nMakePrice = 120;
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    const auto expected = Saved(d);
    Restart();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(Saved(*G_CommonData::Instance()), expected);
    EXPECT_FALSE(fs::exists(folder / "Coin.df.tmp"));
}

TEST_F(SaveCtr, APassWithNothingChangedStillWritesAllFiles) {
    // Pause and resume write every file each time: each one is replaced (a new file behind the name).
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    std::map<std::string, ino_t> before;
    for (const char* name : kFiles) {
        struct stat st {};
        ASSERT_EQ(::stat((folder / name).c_str(), &st), 0) << name;
        before[name] = st.st_ino;
    }
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    for (const char* name : kFiles) {
        struct stat st {};
        ASSERT_EQ(::stat((folder / name).c_str(), &st), 0) << name;
        EXPECT_NE(st.st_ino, before[name]) << name << " was not rewritten";
    }
}

}  // namespace

namespace {

TEST_F(SaveCtr, AnOversizedFileIsNotRead) {
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    // Well formed, but far beyond any file the game writes: refused before it is parsed.
    WriteFile(folder / "QLastPotion.df", NrbfWriter::WriteInt32Array(std::vector<int32_t>(300'000, 1)));
    Restart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nMakePrice, 990);  // row 2 was read
    EXPECT_EQ(G_CommonData::Instance()->nLastPotionLevel, (std::vector<int32_t>(4, -1)));
}

}  // namespace

namespace {

TEST_F(SaveCtr, SomethingOtherThanAFileFailsWithoutStalling) {
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    fs::remove(folder / "Pot.df");
    ASSERT_EQ(::mkfifo((folder / "Pot.df").c_str(), 0644), 0);  // no writer: a blocking open would hang
    fs::remove(folder / "PotLvl.df");
    fs::create_directory(folder / "PotLvl.df");
    Restart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(G_CommonData::Instance()->nGarbageCount, 17);  // row 5 read, row 6 failed
    EXPECT_EQ(G_CommonData::Instance()->nNowPotType, 0);
    fs::remove(folder / "Pot.df");
    ASSERT_TRUE(G_SaveCtr::BinarySerialize(int32_t{2}, File("Pot.df")));
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());  // now the folder named PotLvl.df fails
    EXPECT_EQ(G_CommonData::Instance()->nNowPotType, 2);
}

}  // namespace

// A confirmed new game, as the game scene starts it.
bool StartNewGame() {
    G_Settings::Instance()->AskNewGame();
    return G_Settings::Instance()->StartOverIfAsked();
}

// A new game leaves one pass of first-start values and no older pass; in a shared folder only our
// files are replaced.
TEST_F(SaveCtr, ANewGameLeavesOnlyTheNewPassAndNothingButOurFilesGoes) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared folder" : "our own folder");
        fs::remove_all(folder);
        fs::remove_all(folder.string() + ".previous");
        Restart();
        if (shared) {
            fs::create_directories(folder);
            WriteFile(folder / "notes.txt", "mine");
        }
        FillA(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        FillB(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        ASSERT_EQ(fs::exists(folder.string() + ".previous"), !shared);

        EXPECT_TRUE(StartNewGame());
        EXPECT_FALSE(fs::exists(folder.string() + ".previous"));
        EXPECT_FALSE(fs::exists(folder.string() + ".saving"));
        if (shared) {
            EXPECT_EQ(ReadFile(folder / "notes.txt"), "mine");
        }
        Restart();
        EXPECT_TRUE(G_SaveCtr::Instance()->Load());
        const State loaded = Saved(*G_CommonData::Instance());
        EXPECT_EQ(loaded, FirstStart());
    }
}

// A new game killed at every one of its file calls, on the folder swap, on the two-rename fallback
// and in a folder shared with other files: the next start has the old game whole or the new one
// whole, never a mix of the two, and the new one once every call ran.
TEST_F(SaveCtr, ANewGameKilledAtAnyCallLoadsTheOldGameOrTheNewOneWhole) {
    const std::vector<State> games = {SaveState(FillB), FirstStart()};
    struct Case {
        const char* name;
        bool noExchange, shared;
    };
    for (const Case c :
         {Case{"swap", false, false}, Case{"two renames", true, false}, Case{"shared", false, true}}) {
        SCOPED_TRACE(c.name);
        FaultyFileSystem disk;
        disk.noExchange = c.noExchange;
        SaveFileSystem::Install(&disk);
        bool completed = false;
        for (int k = 1; !completed; ++k) {
            ASSERT_LT(k, 1000);
            for (const char* suffix : {"", ".saving", ".previous"}) fs::remove_all(folder.string() + suffix);
            if (c.shared) {
                fs::create_directories(folder);
                WriteFile(folder / "notes.txt", "mine");
            }
            for (Fill fill : {FillA, FillB}) {
                Restart();
                fill(*G_CommonData::Instance());
                ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            }
            disk.killAt(k);
            StartNewGame();
            completed = !disk.dead();
            disk.killAt(0);

            Restart();
            G_SaveCtr::Instance()->Load();
            const State now = Saved(*G_CommonData::Instance());
            const int game = WhichPass(now, games);
            EXPECT_NE(game, -1) << "killed at call " << k << ": " << Describe(now, games);
            if (completed) {
                EXPECT_EQ(game, 1) << "the new game ran whole";
            }
            if (c.shared) {
                EXPECT_EQ(ReadFile(folder / "notes.txt"), "mine");
            }
        }
        SaveFileSystem::Install(nullptr);
    }
}

// The same with the machine losing power at every call of the new game: one whole game, old or new.
TEST_F(SaveCtr, ANewGameCutByAPowerLossAtAnyCallLoadsOneWholeGame) {
    const std::vector<State> games = {SaveState(FillA), SaveState(FillB), FirstStart()};
    for (bool noExchange : {false, true}) {
        SCOPED_TRACE(noExchange ? "two renames" : "swap");
        bool completed = false;
        for (int k = 1; !completed; ++k) {
            ASSERT_LT(k, 1000);
            SimulatedDisk disk("/disk");
            disk.noExchange = noExchange;
            SaveFileSystem::Install(&disk);
            G_SaveCtr::SetSaveFolder("/disk/SaveData");
            for (Fill fill : {FillA, FillB}) {
                Restart();
                fill(*G_CommonData::Instance());
                ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
            }
            disk.killAt(k);
            StartNewGame();
            completed = !disk.dead();
            disk.powerLoss();

            Restart();
            G_SaveCtr::Instance()->Load();
            const State now = Saved(*G_CommonData::Instance());
            EXPECT_NE(WhichPass(now, games), -1)
                << "power lost at call " << k << ": " << Describe(now, games);
            SaveFileSystem::Install(nullptr);
        }
    }
    G_SaveCtr::SetSaveFolder(folder.string());
}

// A damaged newest pass gives way to the one before it and says so once, in the log (which the
// game also prints on stderr); the pass it loaded comes back whole: it is the save folder again,
// and after the next pass it is that pass's fallback.
TEST_F(SaveCtr, ADamagedNewestPassIsReportedAndThePassLoadedComesBackWhole) {
    TestPlatform platform;
    eng::Engine engine(platform);
    const struct {
        const char* name;
        const char* file;
        void (*damage)(const fs::path& folder);
    } damages[] = {
        {"cut short", "Coin.df",
         [](const fs::path& f) { WriteFile(f / "Coin.df", ReadFile(f / "Coin.df").substr(0, 9)); }},
        {"a folder for a file", "Coin.df",
         [](const fs::path& f) {
             fs::remove(f / "Coin.df");
             fs::create_directory(f / "Coin.df");
         }},
        {"missing", "PotionData.df", [](const fs::path& f) { fs::remove(f / "PotionData.df"); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        for (const char* suffix : {"", ".saving", ".previous"}) fs::remove_all(folder.string() + suffix);
        Restart();
        FillA(*G_CommonData::Instance());
        const State a = Saved(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        FillB(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        d.damage(folder);

        Restart();
        const size_t logged = engine.logLines().size();
        ASSERT_TRUE(G_SaveCtr::Instance()->Load());
        EXPECT_EQ(Saved(*G_CommonData::Instance()), a);
        ASSERT_EQ(engine.logLines().size(), logged + 1) << "one line says why the shelf is older";
        EXPECT_THAT(engine.logLines().back(), HasSubstr(d.file));
        EXPECT_THAT(engine.logLines().back(), HasSubstr(".previous"));

        FillC(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        WriteFile(folder / "QState.df", "");
        Restart();
        ASSERT_TRUE(G_SaveCtr::Instance()->Load());
        EXPECT_EQ(Saved(*G_CommonData::Instance()), a) << "the pass loaded before is the fallback, whole";
    }
    // No whole pass at all: the files before the damaged one are kept, and that is said too.
    for (const char* suffix : {"", ".saving", ".previous"}) fs::remove_all(folder.string() + suffix);
    Restart();
    FillA(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    fs::remove(folder / "QState.df");
    Restart();
    const size_t logged = engine.logLines().size();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    ASSERT_EQ(engine.logLines().size(), logged + 1);
    EXPECT_THAT(engine.logLines().back(), HasSubstr("QState.df"));
    // A first start (nothing saved yet) says nothing.
    fs::remove_all(folder);
    Restart();
    EXPECT_FALSE(G_SaveCtr::Instance()->Load());
    EXPECT_EQ(engine.logLines().size(), logged + 1);
}
