/*
 * Reads and writes fields of G_CommonData by name through one table of typed member pointers.
 * parse turns the text of a reference and its value into a FieldRef and an int64_t, having checked
 * both against the type of the row's pointer; apply later writes that number through the same row.
 * dump walks the table in order and emits JSON. The type is worked out at compile time inside
 * std::visit, so a row needs no separate type tag that could drift from the real declaration.
 */
#include "app/headless/CommonDataFields.h"

#include <charconv>
#include <limits>
#include <variant>
#include <vector>

#include "engine/EchoText.h"
#include "game/core/G_CommonData.h"

namespace {

using Potions = std::vector<G_CommonData::SavePotionData>;
using Member = std::variant<bool G_CommonData::*, int32_t G_CommonData::*, int64_t G_CommonData::*,
                            G_Defines::LANGUAGE G_CommonData::*, std::vector<int32_t> G_CommonData::*,
                            std::vector<int64_t> G_CommonData::*, Potions G_CommonData::*>;

// A row's position in kRows is what FieldRef::field stores, and the alternative that member holds
// tells the code below the field's type. A field of a type not yet among the alternatives of
// Member needs one added there, and a branch in KindOf, whose last case refuses to compile for an
// unknown type.
struct Row {
    const char* name;
    Member member;
    bool dumped;  // saved fields and the three the dump adds; the rest are only settable
};

// Saved fields in the order the save files are written, then the others.
const Row kRows[] = {
    {"nCoin", &G_CommonData::nCoin, true},
    {"nMakePrice", &G_CommonData::nMakePrice, true},
    {"nLastPotionLevel", &G_CommonData::nLastPotionLevel, true},
    {"nGarbageLevel", &G_CommonData::nGarbageLevel, true},
    {"nGarbageCount", &G_CommonData::nGarbageCount, true},
    {"nNowPotType", &G_CommonData::nNowPotType, true},
    {"nPotLevel", &G_CommonData::nPotLevel, true},
    {"nQuestProgress", &G_CommonData::nQuestProgress, true},
    {"nHartPoint", &G_CommonData::nHartPoint, true},
    {"nSaveData_QuestState", &G_CommonData::nSaveData_QuestState, true},
    {"nSaveData_EnableQuest", &G_CommonData::nSaveData_EnableQuest, true},
    {"nSaveData_NormalQuest", &G_CommonData::nSaveData_NormalQuest, true},
    {"nAutoPlayTime", &G_CommonData::nAutoPlayTime, true},
    {"bQuestGuideEnd", &G_CommonData::bQuestGuideEnd, true},
    {"bMakeGuideEnd", &G_CommonData::bMakeGuideEnd, true},
    {"bMergeGuideEnd", &G_CommonData::bMergeGuideEnd, true},
    {"bBinGuideEnd", &G_CommonData::bBinGuideEnd, true},
    {"cPotionData", &G_CommonData::cPotionData, true},
    {"nCoinUpDelayTime", &G_CommonData::nCoinUpDelayTime, true},
    {"eLanguage", &G_CommonData::eLanguage, true},
    {"nElipsedTime", &G_CommonData::nElipsedTime, true},
    {"bADReward", &G_CommonData::bADReward, true},
    {"nTest_MultiSpeed", &G_CommonData::nTest_MultiSpeed, false},
    {"nPotLevelByPrice", &G_CommonData::nPotLevelByPrice, false},
    {"nPotLevelByRate", &G_CommonData::nPotLevelByRate, false},
};

// The position of a name here becomes FieldRef::member, and KindOf and apply test that number
// directly: 0 is the flag, 1 the type, 2 the level. Reordering the names alone would send a value
// to the wrong member.
const char* const kPotionMembers[] = {"bEnable", "nType", "nLevel"};

// Succeeds only when the whole text is one decimal integer that fits int64_t. Empty text, a lone
// '+' and an overflow fail, and so does '12x', where from_chars stops at the x. In that last case
// out already holds 12, so callers must go by the result, not by out.
bool ParseInt(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;  // from_chars takes '-' only
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && begin != end;
}

// The value kind a reference writes: a flag, or an integer within [lo, hi].
struct ValueKind {
    bool flag = false;
    int64_t lo = 0;
    int64_t hi = 0;
};

// Works from the pointer's type alone: the declval expression is never evaluated, so no
// G_CommonData is needed while a script is being read. The member argument matters just for shelf
// records; for other rows parse passes the -1 it left there.
ValueKind KindOf(const Row& row, int member) {
    return std::visit(
        [&](auto m) -> ValueKind {
            using T = std::remove_reference_t<decltype(std::declval<G_CommonData&>().*m)>;
            if constexpr (std::is_same_v<T, bool>) {
                return {true, 0, 1};
            } else if constexpr (std::is_same_v<T, G_Defines::LANGUAGE>) {
                // Bounds the number before apply casts it to the enum, so a script can select
                // language 0 or 1 and nothing else.
                return {false, 0, 1};
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, std::vector<int32_t>>) {
                return {false, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
            } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, std::vector<int64_t>>) {
                return {false, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
            } else {
                static_assert(std::is_same_v<T, Potions>);
                if (member == 0) return {true, 0, 1};
                return {false, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
            }
        },
        row.member);
}

bool IsArray(const Row& row) {
    return std::holds_alternative<std::vector<int32_t> G_CommonData::*>(row.member) ||
           std::holds_alternative<std::vector<int64_t> G_CommonData::*>(row.member) ||
           std::holds_alternative<Potions G_CommonData::*>(row.member);
}

}  // namespace

bool CommonDataFields::parse(const std::string& fieldText, const std::string& value, FieldRef& ref,
                             int64_t& parsedValue, std::string& error) {
    // Clears what an earlier parse left in ref, since a -1 in field or member is how the code
    // below recognises a name that was not found.
    ref = FieldRef{};
    ref.text = fieldText;
    const size_t bracket = fieldText.find('[');
    const std::string name = fieldText.substr(0, bracket);
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (name == kRows[i].name) ref.field = static_cast<int>(i);
    if (ref.field < 0) {
        error = "unknown field '" + eng::EchoText(name) + "'";
        return false;
    }
    const Row& row = kRows[ref.field];
    const bool potions = std::holds_alternative<Potions G_CommonData::*>(row.member);
    if (bracket == std::string::npos) {
        if (IsArray(row)) {
            error = "'" + eng::EchoText(name) + "' is an array: write an entry like " + eng::EchoText(name) +
                    "[0]" + (potions ? ".nType" : "");
            return false;
        }
    } else {
        if (!IsArray(row)) {
            error = "'" + eng::EchoText(name) + "' is not an array";
            return false;
        }
        const size_t close = fieldText.find(']', bracket);
        // For nHartPoint[2] the bracket is at 10 and close at 12, so the one character at 11 is
        // the index text. The test for a missing ']' has to come first because the length is
        // worked out from close. An empty index, as in nHartPoint[], fails in ParseInt.
        int64_t index = -1;
        if (close == std::string::npos ||
            !ParseInt(fieldText.substr(bracket + 1, close - bracket - 1), index) || index < 0) {
            error = "bad index in '" + eng::EchoText(fieldText) + "'";
            return false;
        }
        ref.index = index;
        // What follows ']' must be empty for number arrays, and a dot with a member name for shelf
        // records: cPotionData[3].nLevel leaves .nLevel, which gives member 2.
        const std::string rest = fieldText.substr(close + 1);
        if (potions) {
            for (int m = 0; m < 3; ++m)
                if (rest == std::string(".") + kPotionMembers[m]) ref.member = m;
            if (ref.member < 0) {
                error = "'" + eng::EchoText(fieldText) +
                        "': a shelf record's member is .bEnable, .nType or .nLevel";
                return false;
            }
        } else if (!rest.empty()) {
            error = "unexpected '" + eng::EchoText(rest) + "' after '" +
                    eng::EchoText(fieldText.substr(0, close + 1)) + "'";
            return false;
        }
    }
    const ValueKind kind = KindOf(row, ref.member);
    if (kind.flag) {
        if (value == "true" || value == "1") {
            parsedValue = 1;
        } else if (value == "false" || value == "0") {
            parsedValue = 0;
        } else {
            error = "bad flag '" + eng::EchoText(value) + "' for " + eng::EchoText(fieldText) +
                    " (true, false, 1 or 0)";
            return false;
        }
        return true;
    }
    int64_t v = 0;
    if (!ParseInt(value, v)) {
        error = "bad number '" + eng::EchoText(value) + "'";
        return false;
    }
    // Keeps apply's narrowing casts lossless: 2147483648 for an int32_t field parses into v but is
    // refused here. For an int64_t field this test cannot fail, as ParseInt has already refused an
    // overflow.
    if (v < kind.lo || v > kind.hi) {
        error = "value " + value + " out of range for " + fieldText + " (" + std::to_string(kind.lo) +
                " to " + std::to_string(kind.hi) + ")";
        return false;
    }
    parsedValue = v;
    return true;
}

// Expects a ref and value that parse accepted: that is what makes an array's index non-negative, a
// shelf member 0 to 2 and the value fit its type. The array's length is checked here, before the
// write, so data is unchanged when the result is false.
bool CommonDataFields::apply(const FieldRef& ref, int64_t value, G_CommonData& data, std::string& error) {
    if (ref.field < 0 || ref.field >= static_cast<int>(std::size(kRows))) {
        error = "no such field";
        return false;
    }
    return std::visit(
        [&](auto m) {
            auto& field = data.*m;
            using T = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>) {
                field = value != 0;
            } else if constexpr (std::is_same_v<T, G_Defines::LANGUAGE>) {
                field = static_cast<G_Defines::LANGUAGE>(value);
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                field = static_cast<T>(value);
            } else {
                if (ref.index >= static_cast<int64_t>(field.size())) {
                    error = ref.text + " is out of range: " + kRows[ref.field].name + " has " +
                            std::to_string(field.size()) + " entries";
                    return false;
                }
                auto& entry = field[static_cast<size_t>(ref.index)];
                if constexpr (std::is_same_v<T, Potions>) {
                    if (ref.member == 0) entry.bEnable = value != 0;
                    if (ref.member == 1) entry.nType = static_cast<int32_t>(value);
                    if (ref.member == 2) entry.nLevel = static_cast<int32_t>(value);
                } else {
                    entry = static_cast<typename T::value_type>(value);
                }
            }
            return true;
        },
        kRows[ref.field].member);
}

// Keys come out in table order because ordered_json keeps insertion order.
// GameInvariants::checkSaveRoundTrip compares two of these dumps, so a row with dumped set to
// false is left out of that comparison too.
void CommonDataFields::dump(const G_CommonData& data, nlohmann::ordered_json& out) {
    for (const Row& row : kRows) {
        if (!row.dumped) continue;
        std::visit(
            [&](auto m) {
                const auto& field = data.*m;
                using T = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
                if constexpr (std::is_same_v<T, G_Defines::LANGUAGE>) {
                    out[row.name] = static_cast<int32_t>(field);
                } else if constexpr (std::is_same_v<T, Potions>) {
                    // Made an array explicitly so that an empty shelf is written as [] and not as
                    // null.
                    nlohmann::ordered_json list = nlohmann::ordered_json::array();
                    for (const auto& p : field)
                        list.push_back({{"bEnable", p.bEnable}, {"nType", p.nType}, {"nLevel", p.nLevel}});
                    out[row.name] = std::move(list);
                } else {
                    out[row.name] = field;
                }
            },
            row.member);
    }
}
