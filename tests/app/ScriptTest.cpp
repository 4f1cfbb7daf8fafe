// Reading scripts: every command's form, comments and blank lines, and the errors with their line.
#include <gtest/gtest.h>

#include "app/headless/Script.h"

namespace {

using Op = ScriptCommand::Op;

// Parsing needs no scene: targets such as @brew and @x are only kept as names here. Fifteen lines
// give thirteen commands, as the comment line and the blank line give none.
TEST(Script, ReadsEveryCommand) {
    const Script::Result r = Script::parse(
        "# a comment line\n"
        "\n"
        "frames 3   # trailing comment\n"
        "wait 250\r\n"
        "tap @brew\n"
        "drag @slot0 -378.5,+730\n"
        "down 1,2\n"
        "move @x\n"
        "up 3,-4\n"
        "key back\n"
        "pause\n"
        "resume\n"
        "  set   nHartPoint[2]   55\n"
        "dump -\n"
        "quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Down, move, up, key, pause, resume and quit share Op::Input and differ in the event they
    // carry; the others have an op of their own.
    const Op ops[] = {Op::Frames, Op::Wait,  Op::Tap,   Op::Drag, Op::Input, Op::Input, Op::Input,
                      Op::Input,  Op::Input, Op::Input, Op::Set,  Op::Dump,  Op::Input};
    ASSERT_EQ(r.commands.size(), std::size(ops));
    for (size_t i = 0; i < std::size(ops); ++i) EXPECT_EQ(r.commands[i].op, ops[i]) << i;
    using T = eng::InputEvent::Type;
    // Each pair is a command's index and its event type. Pause and resume have the same type, so
    // only the paused flag checked below tells them apart.
    const std::pair<size_t, T> inputs[] = {{4, T::PointerDown}, {5, T::PointerMove}, {6, T::PointerUp},
                                           {7, T::BackKey},     {8, T::AppPause},    {9, T::AppPause},
                                           {12, T::Quit}};
    for (const auto& [i, type] : inputs) EXPECT_EQ(r.commands[i].input.type, type) << i;
    EXPECT_TRUE(r.commands[8].input.paused);
    EXPECT_FALSE(r.commands[9].input.paused);
    EXPECT_EQ(r.commands[5].a.name, "x");
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[0].count, 3);
    // Count holds frames for "frames" and milliseconds for "wait". This line ends in a carriage
    // return, which must not become part of the number.
    EXPECT_EQ(r.commands[1].count, 250);
    EXPECT_TRUE(r.commands[2].a.named);
    EXPECT_EQ(r.commands[2].a.name, "brew");
    EXPECT_FALSE(r.commands[3].b.named);
    // A point is stored in world units with named false, and a leading plus sign is accepted.
    EXPECT_EQ(r.commands[3].b.world, (eng::Vec2{-378.5f, 730.0f}));
    // The index is split off the field name, and extra spaces around the words do not matter.
    EXPECT_EQ(r.commands[10].field.index, 2);
    EXPECT_EQ(r.commands[10].value, 55);
    EXPECT_EQ(r.commands[11].path, "-");
    EXPECT_EQ(r.commands[12].line, 15);
}

// One vocabulary with recordings: a script may also write the back key as a recording does, and
// a point as a recording writes it (an exponent); each command spells back as it was read.
TEST(Script, ReadsTheRecordingsSpellingsToo) {
    const Script::Result r = Script::parse("back\nkey back\ndown -1e-07,+2.5E2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].input.type, eng::InputEvent::Type::BackKey);
    EXPECT_EQ(r.commands[1].input.type, eng::InputEvent::Type::BackKey);
    EXPECT_EQ(r.commands[2].a.world, (eng::Vec2{-1e-7f, 250.0f}));
    // The short form "back" is spelled back as "key back", so both ways of writing it end up the
    // same.
    EXPECT_EQ(Script::Spell(r.commands[0]), "key back");
    // The point keeps its text as written, exponent and plus sign included, instead of being
    // printed again from the parsed floats.
    EXPECT_EQ(Script::Spell(r.commands[2]), "down -1e-07,+2.5E2");
    // With at(0) a failed parse throws and fails the test, where an index would read from an empty
    // vector. The last line needs no line break.
    EXPECT_EQ(Script::Spell(Script::parse("drag @slot0 1,2").commands.at(0)), "drag @slot0 1,2");
}

// A script without commands is valid, not an error.
TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    EXPECT_TRUE(Script::parse("").commands.empty());
    EXPECT_TRUE(Script::parse("# nothing\n\n   \n").ok());
}

TEST(Script, ErrorsNameTheLine) {
    // Each case is one bad line and a part of its message. Command names are case-sensitive.
    // 99999999999 is refused as a number, while 2147483648, one above the 32-bit maximum, is read
    // and then refused as out of range for its field. An index that is too large is missing here
    // because it is found only when the line runs.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Frames 3", "unknown command 'Frames'"},
        {"ju\x1b]0;owned\x07mp 3", "unknown command 'ju\\x1b]0;owned\\x07mp'"},  // echoed escaped
        {"frames", "too few arguments: frames N"},
        {"frames 1 2", "too many arguments: frames N"},
        {"frames -1", "bad number '-1'"},
        {"frames 1.5", "bad number '1.5'"},
        {"wait 10ms", "bad number '10ms'"},
        {"wait 99999999999", "bad number '99999999999'"},
        {"tap", "too few arguments: tap TARGET"},
        {"tap brew", "bad target 'brew'"},
        {"tap @", "bad target name '@'"},
        {"tap @a.b", "bad target name '@a.b'"},
        {"tap 1,", "bad target '1,'"},
        {"tap 1,2,3", "bad target '1,2,3'"},
        {"tap nan,1", "bad target 'nan,1'"},
        {"drag @a", "too few arguments: drag FROM TO"},
        {"key menu", "unknown key 'menu'"},
        {"pause now", "too many arguments: pause"},
        {"set nCoin", "too few arguments: set FIELD VALUE"},
        {"set nGold 5", "unknown field 'nGold'"},
        {"set nCoin abc", "bad number 'abc'"},
        {"set nCoin 1e3", "bad number '1e3'"},
        {"set nCoin[0] 1", "'nCoin' is not an array"},
        {"set nHartPoint 5", "'nHartPoint' is an array"},
        {"set nHartPoint[x] 5", "bad index in 'nHartPoint[x]'"},
        {"set nHartPoint[-1] 5", "bad index in 'nHartPoint[-1]'"},
        {"set nHartPoint[1 5", "bad index in 'nHartPoint[1'"},
        {"set nHartPoint[1]x 5", "unexpected 'x'"},
        {"set nHartPoint[1] 2147483648", "value 2147483648 out of range"},
        {"set cPotionData[1] 5", "member is .bEnable, .nType or .nLevel"},
        {"set cPotionData[1].nColour 5", "member is .bEnable, .nType or .nLevel"},
        {"set bMakeGuideEnd yes", "bad flag 'yes'"},
        {"set cPotionData[0].bEnable 2", "bad flag '2'"},
        {"set eLanguage 2", "value 2 out of range"},
        {"dump", "too few arguments: dump FILE"},
        {"quit now", "too many arguments: quit"},
    };
    for (const auto& c : cases) {
        const Script::Result r =
            Script::parse("frames 1\n# fine so far\n" + std::string(c.line) + "\nframes 1\n");
        EXPECT_FALSE(r.ok()) << c.line;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error.rfind("script:3: ", 0), 0u) << c.line << " -> " << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << " -> " << r.error;
        // The valid "frames 1" before the error is dropped as well, so a caller never gets half a
        // script to run.
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
