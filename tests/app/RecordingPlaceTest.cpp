// Where the settings' "Save a recording" puts a session on the desktop: beside the save folder,
// named by the local time, never over an earlier one, shown with the home folder as "~".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/recording/RecordingPlace.h"
#include "tests/app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordingPlace, BesideTheSaveFolderNamedByTheLocalTime) {
    EXPECT_EQ(RecordingPlace::FolderFor("/d/SaveData"), "/d/SaveData.recordings");
    EXPECT_EQ(RecordingPlace::FolderFor("/d/SaveData/"), "/d/SaveData.recordings");
    EXPECT_EQ(RecordingPlace::FolderFor(""), "./SaveData.recordings");
    EXPECT_EQ(RecordingPlace::FileName(eng::DateTime::fromParts(2026, 12, 24, 9, 3, 7, 999)),
              "potion-shop-2026-12-24-090307.rec");
}

TEST(RecordingPlace, ASecondSaveInTheSameSecondGetsANameOfItsOwn) {
    const fs::path dir = BinaryTempDir("recording-place");
    const std::string name = "potion-shop-2026-12-24-090307.rec";
    EXPECT_EQ(RecordingPlace::FreePath(dir.string(), name), (dir / name).string());
    std::ofstream(dir / name) << "x";
    EXPECT_EQ(RecordingPlace::FreePath(dir.string(), name),
              (dir / "potion-shop-2026-12-24-090307-2.rec").string());
    std::ofstream(dir / "potion-shop-2026-12-24-090307-2.rec") << "x";
    EXPECT_EQ(RecordingPlace::FreePath(dir.string(), name),
              (dir / "potion-shop-2026-12-24-090307-3.rec").string());
    fs::remove_all(dir);
}

TEST(RecordingPlace, ShownWithTheHomeFolderAsTilde) {
    const struct {
        const char* path;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/p/a/b.rec", "/home/p", "~/a/b.rec"},     {"/home/p/a/b.rec", "/home/p/", "~/a/b.rec"},
        {"/home/pq/b.rec", "/home/p", "/home/pq/b.rec"},  // another folder that starts alike
        {"/srv/x/../b.rec", nullptr, "/srv/b.rec"},      {"/b.rec", "/", "/b.rec"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingPlace::ForDisplay(c.path, c.home), c.shown) << c.path;
}

}  // namespace
