// The fields of G_CommonData that automation reads and writes by name: the state dump lists them,
// the script's `set` changes them. One table, so the dump and `set` cannot disagree on a name.
//
// A field reference is a name, an optional index for arrays and, for the shelf records of
// cPotionData, a member: `nCoin`, `nHartPoint[2]`, `cPotionData[3].nLevel`. Names and syntax are
// checked when the script is read; the index against the array's current length when it runs.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class G_CommonData;

class CommonDataFields {
  public:
    enum class Kind { Bool, Int32, Int64, Language, Int32Array, Int64Array, PotionArray };

    struct FieldRef {
        int field = -1;      // row of the table
        int64_t index = -1;  // arrays: the entry
        int member = -1;     // cPotionData: 0 bEnable, 1 nType, 2 nLevel
        std::string text;    // as written, for messages
    };

    // Parses `fieldText` ("nHartPoint[2]") and `value`; false with a message when either is wrong.
    static bool parse(const std::string& fieldText, const std::string& value, FieldRef& ref,
                      int64_t& parsedValue, std::string& error);
    // Writes a parsed value; false with a message when the index is out of range now.
    static bool apply(const FieldRef& ref, int64_t value, G_CommonData& data, std::string& error);

    // Each saved field under its own name, then eLanguage, nElipsedTime and bADReward.
    static void dump(const G_CommonData& data, nlohmann::ordered_json& out);
};
