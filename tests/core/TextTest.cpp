/*
 * Pins the game's Korean and English texts and the helpers that measure and cut them. The table
 * tests read one shared G_Text instance, indexed by language first and then by entry, and compare
 * exact strings, line breaks and spaces included. The length and prefix tests count in UTF-16
 * units although the strings are stored as UTF-8, so the numbers they expect differ from byte
 * counts.
 */
#include <gtest/gtest.h>

#include "game/core/G_Text.h"

namespace {

constexpr size_t KO = 0, EN = 1;

TEST(Text, CauldronTexts) {
    const G_Text& t = *G_Text::Instance();
    EXPECT_EQ(t.strPotName[EN][0], "Nomal Pot");
    EXPECT_EQ(t.strPotByContent[EN][0], "same chance of all potion");
    EXPECT_EQ(t.strPotName[KO][3], "오랜지 솥");
    EXPECT_EQ(t.strPotByContent[EN][4], "Increased chance of Purple potion");
    EXPECT_EQ(t.strPotByContent[KO][4], "보라색 물약 생산 확률 증가");
    EXPECT_EQ(G_Text::Instance(), &t);
}

TEST(Text, StoryDialogueShape) {
    const G_Text& t = *G_Text::Instance();
    // Number of message slots for each of the six story entries. Only the first two slots of entry
    // 0 hold lines; the others must exist but be empty.
    const size_t slots[] = {2, 5, 2, 3, 4, 5};
    for (size_t lang : {KO, EN}) {
        for (size_t c = 0; c < 6; ++c) {
            const auto& list = t.cQuestMsg[lang][c].listMsg;
            // A wrong size ends the test here, before the fixed subscripts below could run past
            // the list.
            ASSERT_EQ(list.size(), slots[c]) << lang << "/" << c;
            for (size_t s = 0; s < list.size(); ++s)
                EXPECT_EQ(list[s].has_value(), c == 0 && s < 2) << lang << "/" << c << "/" << s;
        }
        EXPECT_EQ(t.cQuestMsg[lang][0].listMsg[0]->size(), 4u);
        EXPECT_EQ(t.cQuestMsg[lang][0].listMsg[1]->size(), 3u);
    }
    // The languages do not mix.
    EXPECT_EQ(t.cQuestMsg[KO][0].listMsg[1]->at(2), "다음 물약도 부탁해도 될까?");
    EXPECT_EQ(t.cQuestMsg[EN][0].listMsg[1]->at(2), "Can I ask for the next potion?");
    EXPECT_EQ(t.cQuestMsg[EN][0].listMsg[0]->at(0),
              "Hi, Varnie?\r\nIt's me. odalis.I don't\r\nknow if you remember me.");
    EXPECT_EQ(t.cQuestMsg[KO][0].listMsg[0]->at(3), "...\r\n물약을 좀 만들어\r\n줄 수 있을까?");
}

TEST(Text, LettersAndPopups) {
    const G_Text& t = *G_Text::Instance();
    // English repeats entry 1 as entry 3, while Korean has two different texts there.
    EXPECT_EQ(t.strQuestMsg_Normal[EN][3], t.strQuestMsg_Normal[EN][1]);
    EXPECT_NE(t.strQuestMsg_Normal[KO][3], t.strQuestMsg_Normal[KO][1]);
    EXPECT_EQ(t.strQuestCancel_Msg2[EN], "");
    EXPECT_EQ(t.strQuestCancel_Msg2[KO], "소비");
    // The gap between the brackets must be exactly 31 spaces, so it is built from a count.
    EXPECT_EQ(t.strQuestCancel_Msg[EN], "Costs [" + std::string(31, ' ') + "] to\r\ncancel the quest.");
    EXPECT_EQ(t.strQuestCancel_Msg[KO],
              "[" + std::string(31, ' ') + "]" + std::string(9, ' ') + "하여\r\n의뢰를 취소합니다.");
    EXPECT_EQ(t.strPopupADReward_TItle[KO], "획 득");
    EXPECT_EQ(t.strPopupADReward_TItle[EN], "REWARD");
    EXPECT_EQ(t.strPopupADReward_WarringMsg[EN],
              "Note: The quest is automatically\r\naccepted, and unnecessary\r\npotions may be discarded.");
}

TEST(Text, LengthsInUtf16Units) {
    const G_Text& t = *G_Text::Instance();
    // A Hangul syllable takes three bytes in UTF-8 but one UTF-16 unit: 11 syllables, 3 spaces and
    // the question mark make 15.
    EXPECT_EQ(G_Text::Utf16Length(t.cQuestMsg[KO][0].listMsg[1]->at(2)), 15u);
    EXPECT_EQ(G_Text::Utf16Length(t.cQuestMsg[KO][0].listMsg[0]->at(2)), 20u);  // \r\n counts two
    EXPECT_EQ(G_Text::Utf16Length("Costs"), 5u);
    EXPECT_EQ(G_Text::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // beyond the BMP: a surrogate pair
    EXPECT_EQ(G_Text::Utf16Length("a\xC3"), 2u);             // a cut sequence counts as one unit
}

TEST(Text, PrefixCutsBetweenCharacters) {
    const std::string line = "마법 상점을 차렸다는\r\n얘길 들었어.";
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 0), "");
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 2), "마법");
    // The first line is 11 units long, so 12 ends between \r and \n, which count as separate
    // characters.
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 12), "마법 상점을 차렸다는\r");
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 13), "마법 상점을 차렸다는\r\n");
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 20), line);
    EXPECT_EQ(G_Text::Utf16PrefixView(line, 99), line);
    // The pair takes units 2 and 3, so a limit of 2 has to stop after "a". The literal is split
    // because "b" would otherwise be read as part of the hex escape.
    EXPECT_EQ(G_Text::Utf16PrefixView("a\xF0\x9F\x98\x80"
                                      "b",
                                      2),
              "a");  // never half a pair
}

}  // namespace
