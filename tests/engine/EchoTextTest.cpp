#include "engine/EchoText.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(EchoText, ControlCharactersComeOutAsHexAndLongTextIsCut) {
    const struct {
        std::string in;
        size_t max;
        std::string out;
    } cases[] = {
        {"plain/path-1.txt", 160, "plain/path-1.txt"},
        {"", 160, ""},
        {"\x1b[31mred\x1b[0m", 160, "\\x1b[31mred\\x1b[0m"},  // a terminal colour sequence
        {"line\nforged: line", 160, "line\\x0aforged: line"},
        {"tab\there\r", 160, "tab\\x09here\\x0d"},
        {std::string("nul\0byte", 8), 160, "nul\\x00byte"},
        {"del\x7f", 160, "del\\x7f"},
        {"back\\slash", 160, "back\\x5cslash"},  // so "\x1b" typed as text cannot pass for an escape
        {"가게 열기", 160, "가게 열기"},         // Korean stays readable
        {"\xc2\x9b"
         "2J",
         160, "\\xc2\\x9b2J"},                     // C1 control (CSI) in UTF-8
        {"\xff\xfe", 160, "\\xff\\xfe"},           // not UTF-8
        {"\xc0\xaf", 160, "\\xc0\\xaf"},           // overlong '/'
        {"\xed\xa0\x80", 160, "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe4\xb8", 160, "\\xe4\\xb8"},           // cut short
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"가나다라", 2, "가나..."},  // cut between characters, never inside one
        {"\n\n\n\n", 2, "\\x0a\\x0a..."},
        {std::string(500, 'x'), 160, std::string(160, 'x') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::EchoText(c.in, c.max), c.out) << c.in;
}

}  // namespace
