// The command line: every option's value, and the errors for wrong ones.
#include <gtest/gtest.h>

#include "app/cli/CommandLine.h"

namespace {

// Feeds argument lists to CommandLine::parse and checks the resulting Options or the error text.
// The wrapper fixes the default assets folder, so tests can tell a default from a given value. An
// empty list is valid and stands for window mode; tests that need options reserved for headless
// runs pass --headless first. Nothing is opened or run, so the file names used here need not
// exist.
CommandLine::Result Parse(std::vector<std::string> args) {
    return CommandLine::parse(args, "/default/assets");
}

TEST(CommandLine, ReadsEveryOption) {
    // The values sit on the edges of what is accepted: 4294967295 is the largest 32-bit seed, and
    // 0 frames is a valid count. The last argument uses the joined --name=value form, the others
    // the two-argument form.
    const auto r =
        Parse({"--headless", "--script", "s.txt", "--seed", "4294967295", "--save-dir", "sv", "--frames", "0",
               "--dump-state", "-", "--screenshot", "shot.png", "--language", "ko", "--assets=art"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.saveDir, "sv");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.dumpStatePath, "-");
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.language, Options::Language::Korean);
    EXPECT_EQ(o.assetsDir, "art");
    // The flag records that the folder was named by the user, which the path alone could not show
    // if it equalled the default.
    EXPECT_TRUE(o.assetsGiven);
}

TEST(CommandLine, MonkeyTakesItsSeed) {
    const auto r = Parse({"--headless", "--monkey", "4294967295", "--frames", "100"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.monkeySeed, 4294967295u);
    // The seed is optional, not zero by default, because 0 is itself a seed that --monkey accepts.
    EXPECT_FALSE(Parse({"--headless"}).options.monkeySeed.has_value());
}

TEST(CommandLine, Defaults) {
    const auto r = Parse({"--headless"});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.options.seed, 1u);
    // No frame count is different from a count of 0, so the absence has to be visible to the
    // caller.
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_EQ(r.options.language, Options::Language::English);
    EXPECT_EQ(r.options.assetsDir, "/default/assets");
    EXPECT_FALSE(r.options.assetsGiven);
    EXPECT_TRUE(Parse({"--help"}).options.help);
}

TEST(CommandLine, WrongValuesAreRefusedWithAMessage) {
    // Each message is a fragment that must occur somewhere in the error, so a row can stop before
    // the less interesting rest. Numeric rows step just past a limit: 4294967296 is one above the
    // largest seed, 3601 one above the longest watch time. Rows about options that work only with
    // --headless leave it out on purpose, while advert options are refused for their values in
    // either mode. In the long seed row, 200 digits are cut to 160 and three dots.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
        // Outside input is repeated escaped: no terminal sequence, no second line, long values cut.
        {{"--headless", "--\x1b[2Jx"}, "unknown option '--\\x1b[2Jx'"},
        {{"--headless", "--language", "e\nn"}, "--language wants en or ko, not 'e\\x0an'"},
        {{"--headless", "--seed", std::string(200, '9')}, ", not '" + std::string(160, '9') + "...'"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--headless", "--seed", "-1"}, "--seed wants a whole number"},
        {{"--headless", "--seed", "4294967296"}, "--seed wants a whole number"},
        {{"--headless", "--seed", "12x"}, "--seed wants a whole number"},
        {{"--headless", "--frames", "-5"}, "--frames wants a whole number"},
        {{"--headless", "--frames", "1000000001"}, "--frames wants a whole number"},
        {{"--headless", "--frames="}, "--frames needs a value"},
        {{"--headless", "--language", "fr"}, "--language wants en or ko, not 'fr'"},
        {{"--renderer", "gpu"}, "--renderer wants auto, accelerated or software, not 'gpu'"},
        {{"--frame-times"}, "--frame-times needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", "s.txt"}, "--script works only with --headless"},
        {{"--frames", "3"}, "--frames works only with --headless"},
        {{"--dump-state", "-"}, "--dump-state works only with --headless"},
        {{"--ad-watch-seconds", "3601"}, "--ad-watch-seconds wants a whole number from 0 to 3600"},
        {{"--ad-watch-seconds", "2.5"}, "--ad-watch-seconds wants a whole number"},
        {{"--headless", "--monkey", "-3"}, "--monkey wants a seed from 0 to 4294967295, not '-3'"},
        {{"--headless", "--monkey=4294967296"}, "--monkey wants a seed"},
        {{"--headless", "--monkey", "7", "--script", "s.txt"}, "--monkey and --script cannot be combined"},
        {{"--monkey", "7"}, "--monkey works only with --headless"},
        {{"--ad-load-ms", "600001"}, "--ad-load-ms wants a whole number from 0 to 600000"},
        {{"--ad-fail-loads", "-1"}, "--ad-fail-loads wants a whole number"},
        {{"--ad-offline=yes"}, "--ad-offline takes no value"},
        {{"--ad-settings="}, "--ad-settings needs a value"},
        {{"--ad-rewarded-unit", "unit with space"}, "--ad-rewarded-unit wants 1 to 128 letters"},
        {{"--ad-banner-unit", "a\"b"}, "--ad-banner-unit wants 1 to 128 letters"},
        {{"--ad-test-device", std::string(129, 'x')}, "--ad-test-device wants 1 to 128 letters"},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.message;
        // On failure the whole error is printed, since the fragment alone would not show what the
        // parser said instead.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CommandLine, TheWindowsRendererAndFrameTimes) {
    EXPECT_EQ(Parse({}).options.renderer, Options::Renderer::Auto);
    // This line and the next give the value in the two accepted forms, separate and joined, and
    // both must reach the same field.
    EXPECT_EQ(Parse({"--renderer", "software"}).options.renderer, Options::Renderer::Software);
    EXPECT_EQ(Parse({"--renderer=accelerated"}).options.renderer, Options::Renderer::Accelerated);
    EXPECT_EQ(Parse({"--frame-times", "f.txt"}).options.frameTimesPath, "f.txt");
    EXPECT_NE(CommandLine::usage().find("--renderer auto|accelerated|software"), std::string::npos);
    EXPECT_NE(CommandLine::usage().find("--frame-times FILE"), std::string::npos);
    EXPECT_FALSE(Parse({}).options.fullRedraw);
    EXPECT_TRUE(Parse({"--full-redraw"}).options.fullRedraw);
    // The error is compared whole here, so nothing may be added before or after it.
    EXPECT_EQ(Parse({"--full-redraw=1"}).error, "--full-redraw takes no value");
    EXPECT_NE(CommandLine::usage().find("--full-redraw"), std::string::npos);
}

TEST(CommandLine, AdvertWatchTimeAndSeedInBothModes) {
    const auto window = Parse({"--ad-watch-seconds", "12", "--seed", "7"});
    ASSERT_TRUE(window.ok()) << window.error;
    EXPECT_EQ(window.options.adWatchSeconds, 12);
    // The default seed is 1, so the number cannot tell whether the user asked for it; seedGiven
    // can. It stays false below, where no --seed is passed.
    EXPECT_TRUE(window.options.seedGiven);
    const auto headless = Parse({"--headless", "--ad-watch-seconds=0"});
    ASSERT_TRUE(headless.ok()) << headless.error;
    // 0 is the lowest watch time allowed and must be kept as given, not taken for a missing value
    // and replaced by the default of 5.
    EXPECT_EQ(headless.options.adWatchSeconds, 0);
    EXPECT_FALSE(headless.options.seedGiven);
    EXPECT_EQ(Parse({}).options.adWatchSeconds, 5);
}

TEST(CommandLine, AdvertOptions) {
    // The identifiers contain a slash, a tilde, an at sign and hyphens, which must pass the same
    // check that refuses a space or a quote in the table of wrong values.
    const auto r = Parse({"--headless", "--ad-load-ms", "0", "--ad-offline", "--ad-fail-loads=3",
                          "--ad-settings", "ads.txt", "--ad-rewarded-unit", "ca-app-pub-1/2",
                          "--ad-banner-unit=b~1", "--ad-test-device", "dev@home"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_EQ(o.adLoadMs, 0);
    EXPECT_TRUE(o.adOffline);
    EXPECT_EQ(o.adFailLoads, 3);
    EXPECT_EQ(o.adSettingsPath, "ads.txt");
    EXPECT_EQ(o.adRewardedUnit, "ca-app-pub-1/2");
    EXPECT_EQ(o.adBannerUnit, "b~1");
    EXPECT_EQ(o.adTestDevice, "dev@home");
    // An empty command line shows the defaults: adverts load in 1500 ms, none fail, and no
    // settings file is named.
    const Options defaults = Parse({}).options;
    EXPECT_EQ(defaults.adLoadMs, 1500);
    EXPECT_FALSE(defaults.adOffline);
    EXPECT_EQ(defaults.adFailLoads, 0);
    EXPECT_TRUE(defaults.adSettingsPath.empty());
}

}  // namespace
