// The game's translated texts, filled once and never changed. Tables are indexed by the language
// value first (G_CommonData.eLanguage: KOREAN 0, ENGLISH 1), then by the item. Texts are UTF-8;
// lengths the typing effect needs are counted in UTF-16 code units (Utf16Length), one per character
// for every text here, "\r\n" counting two.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class G_Text {
  public:
    // One customer's story dialogue: one slot per story quest (G_Defines::QUEST_MAX), each an
    // ordered list of lines, or no list at all for the quests that have none.
    class Quest_Msg {
      public:
        std::vector<std::optional<std::vector<std::string>>> listMsg;
    };

    static constexpr size_t kLanguages = 2;
    static constexpr size_t kPotTypes = 5;
    static constexpr size_t kCustomers = 6;

    // Read-only: the texts never change after the first use.
    static const G_Text* Instance();

    G_Text(const G_Text&) = delete;
    G_Text& operator=(const G_Text&) = delete;

    template <size_t N>
    using PerLanguage = std::array<std::array<std::string, N>, kLanguages>;

    PerLanguage<kPotTypes> strPotName;
    PerLanguage<kPotTypes> strPotByContent;
    std::array<std::array<Quest_Msg, kCustomers>, kLanguages> cQuestMsg;
    PerLanguage<kCustomers> strQuestMsg_Normal;
    std::array<std::string, kLanguages> strQuestCancel_Title;
    std::array<std::string, kLanguages> strQuestCancel_Msg;
    std::array<std::string, kLanguages> strQuestCancel_Msg2;
    std::array<std::string, kLanguages> strPopupADReward_TItle;
    std::array<std::string, kLanguages> strPopupADReward_CoinMsg;
    std::array<std::string, kLanguages> strPopupADReward_BufMsg;
    std::array<std::string, kLanguages> strPopupADReward_WarringMsg;

    // Characters of a UTF-8 text in UTF-16 code units (two for a character beyond the BMP); a
    // malformed byte counts as one unit, as its replacement character would.
    static size_t Utf16Length(std::string_view utf8);
    // The longest start of `utf8` that is at most `units` UTF-16 code units long, cut only between
    // whole characters (what the typing effect shows after `units` characters); a view into `utf8`,
    // so the typing copies it straight into its label's buffer.
    static std::string_view Utf16PrefixView(std::string_view utf8, size_t units);

  private:
    G_Text();
    static G_Text* me;
};
