// The window's last sessions beside the save folder: the newest five are kept within the byte limit
// (the oldest go first, the current one never), nothing there is followed through a link or
// removed unless it is a session, a new game leaves the folder alone, and "Save a recording" copies
// the current session and, while it is young, the one before it.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/recording/RecordingReader.h"
#include "app/recording/SessionFile.h"
#include "app/recording/SessionFolder.h"
#include "game/core/G_SaveCtr.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

int64_t SessionBytes(const fs::path& folder) {
    int64_t total = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".rec" && !fs::is_symlink(e.symlink_status()))
            total += static_cast<int64_t>(fs::file_size(e.path()));
    return total;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SessionFolderTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<SessionFile> Start(int startSecond, int64_t maxBytes = SessionFolder::kMaxBytes) {
        RecordingHeader h;
        h.wallClock = eng::DateTime::fromParts(2027, 1, 4, 1, 16, startSecond, 0);
        auto folder =
            std::make_unique<SessionFolder>(sessions.string(), SessionFolder::kKeepSessions, maxBytes);
        std::string why;
        EXPECT_TRUE(folder->open(why)) << why;
        auto file = SessionFile::OpenInFolder(std::move(folder), h, backend, why);
        EXPECT_TRUE(file) << why;
        return file;
    }
    // `frames` frames of 1/60 s, a press in each.
    static void Run(SessionFile& session, int frames) {
        for (int i = 0; i < frames; ++i) {
            session.recorder().beginFrame();
            eng::InputEvent press;
            press.type = eng::InputEvent::Type::PointerDown;
            press.world = {static_cast<float>(i), 12.5f};
            std::vector<eng::InputEvent> events{press};
            session.recorder().takeInput(events);
            session.flushNow();
        }
    }

    fs::path dir = BinaryTempDir("session-folder");
    fs::path sessions = dir / "SaveData.sessions";
    headless::HeadlessPlatform backend{POTION_SOURCE_DIR "/assets", (dir / "SaveData").string()};
};

TEST_F(SessionFolderTest, BesideTheSaveFolder) {
    EXPECT_EQ(SessionFolder::FolderFor("/d/SaveData/"), "/d/SaveData.sessions");
    EXPECT_EQ(SessionFolder::FolderFor(""), "./SaveData.sessions");
}

// Seven sessions leave the last five; two started in the same second keep their order; what is
// not a session file (a note, a link under a session's name) is neither counted nor removed.
TEST_F(SessionFolderTest, SevenSessionsLeaveTheLastFiveAndNothingElseIsRemoved) {
    fs::create_directories(sessions);
    std::ofstream(sessions / "notes.txt") << "mine";
    std::ofstream(dir / "victim.txt") << "mine";
    fs::create_symlink(dir / "victim.txt", sessions / "potion-shop-2020-01-01-000000.rec");
    const int seconds[] = {1, 2, 3, 3, 4, 5, 6};
    for (const int second : seconds) {
        std::unique_ptr<SessionFile> session = Start(second);
        Run(*session, 90);
        std::string why;
        EXPECT_TRUE(session->close(why)) << why;
    }
    EXPECT_EQ(Names(sessions), (std::set<std::string>{
                                   "notes.txt",
                                   "potion-shop-2020-01-01-000000.rec",
                                   "potion-shop-2027-01-04-011603.rec",
                                   "potion-shop-2027-01-04-011603-2.rec",
                                   "potion-shop-2027-01-04-011604.rec",
                                   "potion-shop-2027-01-04-011605.rec",
                                   "potion-shop-2027-01-04-011606.rec",
                               }));
    EXPECT_EQ(Text(dir / "victim.txt"), "mine");
    const RecordingReader::Result kept =
        RecordingReader::parse(Text(sessions / "potion-shop-2027-01-04-011606.rec"));
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_EQ(kept.recording.frameCount, 90);
    EXPECT_FALSE(kept.recording.cutOff);
}

// The sessions hold at most the byte limit at every flush: the oldest make room, and one that alone
// reaches it stops there, replayable to its last checkpoint.
TEST_F(SessionFolderTest, TheByteLimitHoldsAndASessionThatReachesItAloneStopsAtACheckpoint) {
    constexpr int64_t kLimit = 16 * 1024;
    for (const int second : {1, 2, 3}) {
        std::unique_ptr<SessionFile> session = Start(second, kLimit);
        for (int i = 0; i < 10; ++i) {
            Run(*session, 30);
            EXPECT_LE(SessionBytes(sessions), kLimit) << "session " << second << " after " << (i + 1) * 30;
        }
        std::string why;
        EXPECT_TRUE(session->close(why)) << why;
    }
    EXPECT_LT(Names(sessions).size(), 3u) << "older sessions made room";
    std::unique_ptr<SessionFile> big = Start(4, kLimit);
    Run(*big, 3000);
    EXPECT_EQ(Names(sessions), std::set<std::string>{"potion-shop-2027-01-04-011604.rec"});
    EXPECT_LE(SessionBytes(sessions), kLimit);
    std::string why;
    EXPECT_TRUE(big->close(why)) << why;
    const RecordingReader::Result cut =
        RecordingReader::parse(Text(sessions / "potion-shop-2027-01-04-011604.rec"));
    ASSERT_TRUE(cut.ok()) << cut.error;
    EXPECT_TRUE(cut.recording.cutOff);
    EXPECT_GT(cut.recording.frameCount, 60);
    EXPECT_LT(cut.recording.frameCount, 3000);
}

TEST_F(SessionFolderTest, AFolderThatIsALinkIsRefused) {
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", sessions);
    SessionFolder folder(sessions.string());
    std::string why;
    EXPECT_FALSE(folder.open(why));
    EXPECT_THAT(why, HasSubstr("it is a link"));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

// A new game is a save pass: the sessions beside the save folder stay.
TEST_F(SessionFolderTest, ANewGameLeavesTheSessionsFolderAlone) {
    const fs::path save = dir / "SaveData";
    G_SaveCtr::ResetInstanceForTests();
    G_SaveCtr::SetSaveFolder(save.string());
    {
        std::unique_ptr<SessionFile> session = Start(1);
        Run(*session, 10);
        std::string why;
        EXPECT_TRUE(session->close(why)) << why;
    }
    G_SaveCtr::Instance()->SaveNewGame();
    G_SaveCtr::SetSaveFolder("");
    G_SaveCtr::ResetInstanceForTests();
    EXPECT_TRUE(fs::exists(save / "Coin.df"));
    EXPECT_EQ(Names(sessions), std::set<std::string>{"potion-shop-2027-01-04-011601.rec"});
}

// "Save a recording" a few seconds into a session copies it and the session before it (the one a
// bug report most likely wants); later in a session only the session itself. Both replay.
TEST_F(SessionFolderTest, SaveARecordingCopiesTheSessionAndWhileItIsYoungTheOneBefore) {
    const fs::path save = dir / "SaveData";
    {
        std::unique_ptr<SessionFile> before = Start(1);
        Run(*before, 200);  // cut off: never closed
    }
    std::unique_ptr<SessionFile> now = Start(2);
    Run(*now, 120);
    const auto saved = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "SaveData.recordings")) {
            names.insert(e.path().filename().string());
            const RecordingReader::Result r = RecordingReader::parse(Text(e.path()));
            EXPECT_TRUE(r.ok()) << e.path() << ": " << r.error;
        }
        fs::remove_all(dir / "SaveData.recordings");
        return names;
    };
    eng::SessionSaveResult young =
        now->saveForPlayer(save.string(), eng::DateTime::fromParts(2027, 1, 4, 1, 20, 0, 0), nullptr);
    EXPECT_EQ(young.outcome, eng::SessionSaveResult::Outcome::Written);
    EXPECT_THAT(young.where,
                ::testing::EndsWith("SaveData.recordings/\r\npotion-shop-2027-01-04-012000.rec\r\n"
                                    "potion-shop-2027-01-04-011601.rec"));
    EXPECT_EQ(saved(), (std::set<std::string>{"potion-shop-2027-01-04-012000.rec",
                                              "potion-shop-2027-01-04-011601.rec"}));
    Run(*now, 60 * 60);
    eng::SessionSaveResult older =
        now->saveForPlayer(save.string(), eng::DateTime::fromParts(2027, 1, 4, 1, 21, 0, 0), nullptr);
    EXPECT_EQ(older.outcome, eng::SessionSaveResult::Outcome::Written);
    EXPECT_EQ(saved(), std::set<std::string>{"potion-shop-2027-01-04-012100.rec"});
}

}  // namespace
