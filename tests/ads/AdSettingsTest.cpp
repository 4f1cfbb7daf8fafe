/*
 * Checks how AdSettings reads its "key = value" text: which lines set a field, how a bad line is
 * reported, and how long an identifier may be.
 */
#include "game/ads/AdSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(AdSettings, TextSetsTheThreeIdentifiers) {
    AdSettings s;
    std::string error;
    // One text covers a comment, an empty line, "\r\n" and "\n" endings, optional spaces and a
    // last line without a line break.
    ASSERT_TRUE(s.ApplyText(
        "# adverts\n\nrewarded_unit = ca-app-pub-1/2\r\n  banner_unit=b.u_1~x\ntest_device = DEV@9:8", error))
        << error;
    EXPECT_EQ(s.strVideoID, "ca-app-pub-1/2");
    EXPECT_EQ(s.strBannerID, "b.u_1~x");
    EXPECT_EQ(s.strTestDeviceID, "DEV@9:8");
}

TEST(AdSettings, BadLinesNameTheLineAndWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"rewarded_unit ca", "line 1: expected 'key = value'"},
        {"\nvideo = x", "line 2: unknown setting 'video'"},
        {"vi\x1b[31mdeo = x", "line 1: unknown setting 'vi\\x1b[31mdeo'"},  // echoed escaped
        {"banner_unit =", "line 1: banner_unit wants 1 to 128"},
        {"test_device = a b", "line 1: test_device wants"},
        {"test_device = $(rm -rf /)", "line 1: test_device wants"},
        {"rewarded_unit = ../../etc/passwd\x01", "line 1: rewarded_unit wants"},
    };
    for (const auto& c : cases) {
        AdSettings s;
        std::string error;
        EXPECT_FALSE(s.ApplyText(c.text, error)) << c.text;
        // A match at position 0 makes this a prefix test, so the message may go on after the
        // expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The limit is inclusive: 128 characters pass, 129 do not.
    EXPECT_FALSE(AdSettings::ValidIdentifier(std::string(129, 'a')));
    EXPECT_TRUE(AdSettings::ValidIdentifier(std::string(128, 'a')));
}

}  // namespace
