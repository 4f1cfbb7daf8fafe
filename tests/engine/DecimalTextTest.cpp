/*
 * Checks two text parsers: ParseDecimal against std::from_chars, which serves as the reference,
 * and ParseWhole against a table of answers. Both must take the whole text or refuse it. Accepted
 * decimals are compared for float and double, on hand-picked texts and then on 20000 random
 * values. Words such as inf need a test of their own, because there the parser must differ from
 * the reference.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "engine/DecimalText.h"

namespace eng {
namespace {

// The browser build's library lacks floating-point from_chars; here both exist, so the parse must
// agree with it bit for bit on what it accepts and on what it refuses.
template <class T>
void ExpectSameAsFromChars(const std::string& text, DecimalForm form) {
    const auto format = form == DecimalForm::Fixed ? std::chars_format::fixed : std::chars_format::general;
    T expected{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected, format);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too: "1 " gives 1 with the end one short, which counts as refused here.
    const bool fromCharsOk = ec == std::errc() && end == text.data() + text.size();
    T got{};
    const bool ok = ParseDecimal(text, got, form);
    // As a float, 3.4028236e38 lies past the largest value and must be refused; 1e-400 underflows
    // and holds neither "e3" nor "e9", so either answer passes.
    if (ec == std::errc::result_out_of_range) {
        // Underflow to a tiny value is a judgement call; overflow must be refused.
        if (text.find("e3") != std::string::npos || text.find("e9") != std::string::npos) {
            EXPECT_FALSE(ok) << text;
        }
        return;
    }
    ASSERT_EQ(ok, fromCharsOk) << text;
    if (ok) {
        // Comparing bytes tells -0 from 0, which == would call equal.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof(T)), 0) << text << ": " << got << " vs " << expected;
    }
}

TEST(DecimalText, AgreesWithFromCharsOnATable) {
    const char* const texts[] = {
        "0",
        "-0",
        "1",
        "-378.5",
        "730",
        "0.1",
        ".5",
        "5.",
        "007",
        "1e3",
        "1E-3",
        "2.5e+2",
        "1e",
        "1e+",
        "",
        "-",
        ".",
        "+1",
        " 1",
        "1 ",
        "0x10",
        "1.2.3",
        "--1",
        "1e999",
        "-1e999",
        "3.4028236e38",
        "1e-400",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "2.2250738585072011e-308",
        "1.00000005960464477539062499",
        "1.000000059604644775390625",
    };
    // The form matters: 1e3 is a number in General, but in Fixed the reading stops at the e and
    // the text is refused.
    for (const char* t : texts) {
        for (DecimalForm form : {DecimalForm::Fixed, DecimalForm::General}) {
            ExpectSameAsFromChars<double>(t, form);
            ExpectSameAsFromChars<float>(t, form);
        }
    }
}

TEST(DecimalText, RefusesWordsFromCharsWouldRead) {
    // Every caller wants a finite number written in digits.
    double d = 0.0;
    float f = 0.0f;
    for (const char* t : {"inf", "-infinity", "nan", "NaN(1)"}) {
        EXPECT_FALSE(ParseDecimal(t, d)) << t;
        EXPECT_FALSE(ParseDecimal(t, f)) << t;
    }
}

TEST(DecimalText, RoundTripsShortestForms) {
    // Shortest round-trip texts of random values sit right at rounding boundaries.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> magnitude(-30.0, 30.0);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::pow(10.0, magnitude(gen)) * (i % 2 ? -1.0 : 1.0);
        char buf[64];
        const auto dr = std::to_chars(buf, buf + sizeof buf, d);
        ExpectSameAsFromChars<double>(std::string(buf, dr.ptr), DecimalForm::General);
        const auto fr = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
        ExpectSameAsFromChars<float>(std::string(buf, fr.ptr), DecimalForm::General);
    }
}

// Both bounds belong to the range. A sign is refused even where the value would fit, as with -1 in
// -5 to 10, and 9223372036854775808, one past INT64_MAX, must be refused instead of wrapping
// round.
TEST(DecimalText, ParseWholeTakesOnlyDigitsWithinItsRange) {
    const struct {
        const char* text;
        int64_t lo, hi;
        bool ok;
        int64_t value;
    } cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"11", 0, 10, false, 0},
        {"3", 5, 10, false, 0},
        {"9223372036854775807", 0, INT64_MAX, true, INT64_MAX},
        {"9223372036854775808", 0, INT64_MAX, false, 0},
        {"", 0, 10, false, 0},
        {"-1", -5, 10, false, 0},
        {"+1", 0, 10, false, 0},
        {" 1", 0, 10, false, 0},
        {"1 ", 0, 10, false, 0},
        {"1x", 0, 10, false, 0},
        {"0x1", 0, 10, false, 0},
    };
    for (const auto& c : cases) {
        // No row of the table expects -7, so finding it afterwards proves that a refusal left the
        // output alone.
        int64_t out = -7;
        EXPECT_EQ(ParseWhole(c.text, c.lo, c.hi, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -7) << c.text << ": set only on success";
    }
}

}  // namespace
}  // namespace eng
