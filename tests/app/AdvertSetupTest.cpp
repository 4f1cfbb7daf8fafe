// The advert options taking effect: identifiers from the settings file and the command line, the
// stand-in's timing and failures, and a bad settings file refused with nothing installed.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "app/startup/AdvertSetup.h"
#include "engine/AdService.h"
#include "game/ads/AdSettings.h"

namespace {

using ::testing::HasSubstr;

// Checks how AdvertSetup carries parsed Options into the process-wide AdSettings and into an
// AdService. Settings files go into a folder named after the process id, so test processes running
// side by side do not share one. The current AdSettings outlive a test, so the defaults are put
// back before and after each one, and a refusal shows by those defaults still being in place.
class AdvertSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("potion-adsetup-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        AdSettings::SetCurrent(AdSettings{});
    }
    void TearDown() override {
        AdSettings::SetCurrent(AdSettings{});
        std::filesystem::remove_all(dir_);
    }
    std::string File(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST_F(AdvertSetupTest, CommandLineIdentifiersWinOverTheFile) {
    Options o;
    // The text mixes a comment, spaces round the equals sign, a blank line and a CRLF ending. File
    // writes in binary mode, so the \r reaches the parser, which must drop it to give
    // "file/video".
    o.adSettingsPath = File("ads.txt", "# units\nrewarded_unit = file/video\r\nbanner_unit=file/banner\n\n");
    o.adBannerUnit = "line/banner";
    std::string error;
    ASSERT_TRUE(AdvertSetup::ApplyIdentifiers(o, error)) << error;
    EXPECT_EQ(AdSettings::Current().strVideoID, "file/video");
    EXPECT_EQ(AdSettings::Current().strBannerID, "line/banner");
    EXPECT_EQ(AdSettings::Current().strTestDeviceID, AdSettings{}.strTestDeviceID);
}

TEST_F(AdvertSetupTest, BadSettingsFilesAreRefusedAndInstallNothing) {
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {File("typo.txt", "rewarded_unit = ok/1\nbaner_unit = x\n"), "line 2: unknown setting 'baner_unit'"},
        {File("space.txt", "test_device = my phone\n"), "line 1: test_device wants 1 to 128"},
        {File("noeq.txt", "rewarded_unit\n"), "line 1: expected 'key = value'"},
        {File("big.txt", std::string(AdvertSetup::kMaxSettingsBytes + 1, '#')), "is larger than 65536 bytes"},
        {(dir_ / "missing.txt").string(), "not a file"},
        {dir_.string(), "not a file"},
    };
    for (const auto& c : cases) {
        Options o;
        o.adSettingsPath = c.path;
        // A valid identifier from the command line goes along with each bad file. It must not be
        // installed either, so the default strVideoID below shows that a refusal is all or
        // nothing, even after the good first line of typo.txt.
        o.adRewardedUnit = "line/video";
        std::string error;
        EXPECT_FALSE(AdvertSetup::ApplyIdentifiers(o, error)) << c.path;
        EXPECT_THAT(error, HasSubstr(c.message));
        EXPECT_THAT(error, HasSubstr(c.path));
        EXPECT_EQ(AdSettings::Current().strVideoID, AdSettings{}.strVideoID) << c.path;
    }
}

TEST_F(AdvertSetupTest, StandInTakesTimingAndFailures) {
    Options o;
    o.adWatchSeconds = 2;
    o.adLoadMs = 250;
    o.adOffline = true;
    o.adFailLoads = 4;
    eng::AdService ads;
    AdvertSetup::ApplyStandIn(o, ads);
    // Seconds become milliseconds here, 2 to 2000, while adLoadMs passes unchanged.
    EXPECT_EQ(ads.settings().watchTimeMs, 2000.0);
    EXPECT_EQ(ads.settings().loadTimeMs, 250.0);
    EXPECT_FALSE(ads.settings().fill);
    EXPECT_EQ(ads.settings().failFirstLoads, 4);
}

}  // namespace
