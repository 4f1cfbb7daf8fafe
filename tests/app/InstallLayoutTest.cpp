// An installed game's own folders: its assets beside its bin/ folder, its saves in the player's
// data folder; a binary anywhere else is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/cli/InstallLayout.h"
#include "tests/app/BinaryRun.h"

namespace fs = std::filesystem;

namespace {

class InstallLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("install-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "usr" / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(InstallLayoutTest, FindsTheAssetsOfAnInstalledBinary) {
    fs::create_directories(root_ / "usr" / "share" / "potion-shop" / "assets");
    EXPECT_EQ(InstallLayout::assetsDirFor(root_ / "usr" / "bin" / "potion-shop"),
              (root_ / "usr" / "share" / "potion-shop" / "assets").string());
}

TEST_F(InstallLayoutTest, ABinaryOutsideAnInstallIsNotInstalled) {
    // bin/ without the shared assets, a build folder that has them but is no bin/, and no path.
    EXPECT_EQ(InstallLayout::assetsDirFor(root_ / "usr" / "bin" / "potion-shop"), std::nullopt);
    fs::create_directories(root_ / "build" / "share" / "potion-shop" / "assets");
    fs::create_directories(root_ / "build" / "app");
    EXPECT_EQ(InstallLayout::assetsDirFor(root_ / "build" / "app" / "potion-shop"), std::nullopt);
    EXPECT_EQ(InstallLayout::assetsDirFor(fs::path()), std::nullopt);
}

TEST(InstallLayout, SavesGoToThePlayersDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/potion-shop/SaveData"},
        {nullptr, "/home/p", "/home/p/.local/share/potion-shop/SaveData"},
        {"", "/home/p", "/home/p/.local/share/potion-shop/SaveData"},
        {"relative/dir", "/home/p", "/home/p/.local/share/potion-shop/SaveData"},  // not absolute: ignored
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallLayout::saveDirFor(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// Run from its build tree, the window keeps its saves beside the binary whatever folder it is
// started from (`make play` from anywhere finds them again); headless runs keep ./SaveData/. The
// option list says where, as this binary resolves it.
TEST(InstallLayout, TheBuildTreesWindowKeepsItsSavesBesideTheBinaryFromAnyFolder) {
    EXPECT_EQ(InstallLayout::besideBinarySaveDir("/src/build/release/app/potion-shop"),
              "/src/build/release/app/SaveData");
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path before = fs::current_path();
    for (const fs::path& from : {before, fs::temp_directory_path()}) {
        fs::current_path(from);
        EXPECT_EQ(InstallLayout::defaultSaveDir(true), (self.parent_path() / "SaveData").string()) << from;
        EXPECT_EQ(InstallLayout::defaultSaveDir(false), std::nullopt) << "headless: ./SaveData/";
        const BinaryResult help = RunBinary("--help");
        fs::current_path(before);
        EXPECT_EQ(help.status, 0);
        const fs::path binary = fs::path(POTION_BINARY_DIR) / "app";
        EXPECT_NE(help.out.find("the window keeps them in\n  " + (binary / "SaveData").string() + "\n"),
                  std::string::npos)
            << help.out;
        EXPECT_NE(help.out.find("and --headless in\n  ./SaveData"), std::string::npos) << help.out;
    }
}

// Saves an earlier window left in the working folder are not read by the window any more: it says
// where they are, once there is something to say.
TEST_F(InstallLayoutTest, SavesLeftInTheWorkingFolderAreNamedNotDropped) {
    const fs::path working = root_ / "SaveData", window = root_ / "build" / "SaveData";
    fs::create_directories(working);
    fs::create_directories(window);
    EXPECT_EQ(InstallLayout::leftBehindNotice(working.string(), window.string()), "") << "nothing there";
    std::ofstream(working / "Coin.df") << "x";
    const std::string notice = InstallLayout::leftBehindNotice(working.string(), window.string());
    EXPECT_NE(notice.find("keeps its saves in '" + window.string() + "'"), std::string::npos) << notice;
    EXPECT_NE(notice.find("--save-dir " + working.string()), std::string::npos) << notice;
    EXPECT_EQ(InstallLayout::leftBehindNotice(working.string(), working.string()), "") << "the window's own";
    std::ofstream(window / "Coin.df") << "x";
    EXPECT_EQ(InstallLayout::leftBehindNotice(working.string(), window.string()), "")
        << "the window has saves of its own already";
}

}  // namespace
