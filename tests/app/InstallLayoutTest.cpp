// An installed game's own folders: its assets beside its bin/ folder, its saves in the player's
// data folder; a binary anywhere else is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/InstallLayout.h"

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

}  // namespace
