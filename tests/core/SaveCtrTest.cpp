#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <iterator>

#include "engine/Engine.h"
#include "game/core/NrbfWriter.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/core/TestPlatform.h"
#include "tools/nrbf-fixtures/Manifest.h"

namespace {

namespace fs = std::filesystem;
using SaveCtr = FreshSaveFolder;
using Potion = G_CommonData::SavePotionData;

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

// A save pass cut off at its k-th file, for every k: the next start finds every field at its old or
// its new value, never at a default, and loads every file.
TEST_F(SaveCtr, APassCutOffAnywhereLeavesOldOrNewValues) {
    FillA(*G_CommonData::Instance());
    const auto a = Saved(*G_CommonData::Instance());
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    for (int k = 1; k <= 19; ++k) {
        // Files before k hold B from earlier rounds or A; rewrite A first so each round starts alike.
        Restart();
        FillA(*G_CommonData::Instance());
        ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
        FillB(*G_CommonData::Instance());
        const auto b = Saved(*G_CommonData::Instance());
        SaveFile::FailWriteForTests(k);
        EXPECT_FALSE(G_SaveCtr::Instance()->SaveAll()) << k;
        SaveFile::FailWriteForTests(0);

        Restart();
        ASSERT_TRUE(G_SaveCtr::Instance()->Load()) << "cut at file " << k;
        const auto now = Saved(*G_CommonData::Instance());
        for (size_t i = 0; i < now.size(); ++i) {
            const auto& expected = static_cast<int>(i) < k - 1 ? b[i] : a[i];
            EXPECT_TRUE(now[i] == expected) << "cut at file " << k << ", " << kFiles[i];
        }
    }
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
