/*
 * Fills every translated table in the constructor, which runs on the first Instance() call, and
 * hands the object out as const from then on. The short texts are assigned straight into their
 * tables, while the story dialogue goes through a local table and is copied into slots sized per
 * customer. Two static helpers measure and cut UTF-8 text in UTF-16 units; both step through it
 * with NextChar, so a length from one fits the other.
 */
#include "game/core/G_Text.h"

#include "game/core/G_Defines.h"

G_Text* G_Text::me = nullptr;

const G_Text* G_Text::Instance() {
    if (!me) me = new G_Text();
    return me;
}

// Position is the only key in these tables: the Korean block must stay first and the English one
// second, matching the LANGUAGE values, and entries must keep the cauldron or customer order.
G_Text::G_Text() {
    // Cauldron names, [language][cauldron type 0..4].
    strPotName = {{
        {{
            // KOREAN
            "기본 솥",
            "파란 솥",
            "초록 솥",
            "오랜지 솥",
            "보라 솥",
        }},
        {{
            // ENGLISH
            "Nomal Pot",
            "Blue Pot",
            "Green Pot",
            "Orange Pot",
            "Purple Pot",
        }},
    }};
    // What each cauldron does, [language][cauldron type 0..4].
    strPotByContent = {{
        {{
            // KOREAN
            "모든 물약 생산 확률 동일",
            "파란색 물약 생산 확률 증가",
            "초록색 물약 생산 확률 증가",
            "오랜지색 물약 생산 확률 증가",
            "보라색 물약 생산 확률 증가",
        }},
        {{
            // ENGLISH
            "same chance of all potion",
            "Increased chance of Blue potion",
            "Increased chance of Green potion",
            "Increased chance of Orange potion",
            "Increased chance of Purple potion",
        }},
    }};

    // Customer 0's story dialogue, [language][quest] -> lines in order.
    const std::vector<std::string> kStory[2][2] = {
        {
            // KOREAN
            {
                "안녕. 바르니?\r\n오달리스야. 날 기억하고\r\n있을지 모르겠네.",
                "마녀 학교 동기였는데...\r\n그다지 자주 어울리진\r\n못했었지.",
                "마법 상점을 차렸다는\r\n얘길 들었어.",
                "...\r\n물약을 좀 만들어\r\n줄 수 있을까?",
            },
            {
                "보낸준 물약은 잘 받았어.\r\n효과가 정말 좋더라.",
                "넌 마법약 수업에서\r\n늘 성적이 좋았지.",
                "다음 물약도 부탁해도 될까?",
            },
        },
        {
            // ENGLISH
            {
                "Hi, Varnie?\r\nIt's me. odalis.I don't\r\nknow if you remember me.",
                "I was in the same class as you.\r\nBut... We was no opportunity\r\nto get along.",
                "I heard that you opened a\r\npotion shop.",
                "...Can you make some\r\npotion for me?",
            },
            {
                "I got the potion you sent\r\nme well.The effect was\r\nreally good.",
                "You always have good\r\ngrades in the potions class.",
                "Can I ask for the next potion?",
            },
        },
    };
    // The one line of a normal quest's letter, [language][customer 0..5].
    strQuestMsg_Normal = {{
        {{
            // KOREAN
            "물약 고마워.\r\n다음 것도 부탁할께.",
            "물약 좀 만들어 주세요.",
            "물약을 만들어 주실 수 있나요?",
            "물약 좀 만들수 있어?",
            "물약이 필요해요.\r\n만들어 주시겠어요.",
            "물약이 필요해.\r\n만들어 줄수 있니?",
        }},
        {{
            // ENGLISH
            "Thanks for the potion.\r\nCan I ask for the next potion?",
            "Please make some potion.",
            "Can I ask for the potion?",
            "Please make some potion.",
            "I need a potion.\r\nPlease make some potion.",
            "I need a potion.\r\nCan I ask for the potion?",
        }},
    }};

    // The quest cancel popup; the bracketed blank is where the popup lays its price.
    strQuestCancel_Title = {"의뢰 취소", "Aborting a Quest"};
    strQuestCancel_Msg = {"[                               ]         하여\r\n의뢰를 취소합니다.",
                          "Costs [                               ] to\r\ncancel the quest."};
    strQuestCancel_Msg2 = {"소비", ""};
    // The advert page and the reward popup.
    strPopupADReward_TItle = {"획 득", "REWARD"};
    strPopupADReward_CoinMsg = {"광고 시청 아르바이트를 하고\r\n골드를 받습니다.",
                                "Watch AD, and receive\r\nGOLD."};
    // The three minutes are literal text in both languages, so a changed duration has to be edited
    // here as well.
    strPopupADReward_BufMsg = {
        "광고 시청 아르바이트를 하고\r\n3분간 물약 자동생성 마법을\r\n발동합니다.",
        "Watch the AD, and apply\r\nthe automatic potion\r\ncreation MAGIC for 3 min."};
    strPopupADReward_WarringMsg = {
        "주의: 의뢰가 자동 수락되며,\r\n불필요한 물약이 버려질 수 있습니다.",
        "Note: The quest is automatically\r\naccepted, and unnecessary\r\npotions may be discarded."};

    // Story slots per customer; only customer 0's first two hold lines.
    const int32_t kSlots[kCustomers] = {
        G_Defines::QUEST_MAX::CHARACTER_00, G_Defines::QUEST_MAX::CHARACTER_01,
        G_Defines::QUEST_MAX::CHARACTER_02, G_Defines::QUEST_MAX::CHARACTER_03,
        G_Defines::QUEST_MAX::CHARACTER_04, G_Defines::QUEST_MAX::CHARACTER_05};
    // Resizing creates empty optionals, which is how a quest without dialogue is told apart.
    // Customer 0 gets CHARACTER_00 = 2 slots, just enough for the two indexed writes below; a
    // smaller limit would put them past the end.
    for (size_t lang = 0; lang < kLanguages; ++lang) {
        for (size_t c = 0; c < kCustomers; ++c)
            cQuestMsg[lang][c].listMsg.resize(static_cast<size_t>(kSlots[c]));
        cQuestMsg[lang][0].listMsg[0] = kStory[lang][0];
        cQuestMsg[lang][0].listMsg[1] = kStory[lang][1];
    }
}

namespace {
// Length of the UTF-8 sequence starting at s[i] and its UTF-16 units; 1/1 for a malformed byte.
void NextChar(std::string_view s, size_t i, size_t& bytes, size_t& units) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 안 starts with EC, and EC >> 4 is E, so three
    // bytes. A stray continuation byte matches no pattern and gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // This must come before the loop below, which reads up to s[i + n - 1].
    if (n == 0 || i + n > s.size()) n = 0;
    // Setting n to 0 also ends the loop.
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 0;
    // Stepping one byte even here keeps the callers' loops moving forward.
    if (n == 0) {
        bytes = units = 1;
        return;
    }
    bytes = n;
    // Four-byte sequences encode characters above U+FFFF, which UTF-16 stores as a surrogate pair.
    units = n == 4 ? 2 : 1;
}
}  // namespace

// Sums the units NextChar reports: "획 득" is 3 + 1 + 3 = 7 bytes but 3 units.
size_t G_Text::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t b = 0, u = 0;
        NextChar(utf8, i, b, u);
        i += b;
        units += u;
    }
    return units;
}

// With "획 득" and 2 units, the first character and the space fit and the third does not, so the
// view covers 4 bytes. The view is valid only as long as the text it was cut from.
std::string_view G_Text::Utf16PrefixView(std::string_view utf8, size_t units) {
    size_t i = 0, taken = 0;
    while (i < utf8.size()) {
        size_t b = 0, u = 0;
        NextChar(utf8, i, b, u);
        // Tested before taking the character, so a pair that meets a single remaining unit is left
        // out and the result is one unit short.
        if (taken + u > units) break;
        taken += u;
        i += b;
    }
    return utf8.substr(0, i);
}
