/*
 * Tests the live game state against fixed rules and returns the first one broken as text, or
 * nullopt. check reads the shared G_CommonData first, then compares it with the board when the
 * scene has one, then looks at the quest section of the state dump. checkSaveRoundTrip stands
 * apart from it: it saves, reloads into the running game and compares CommonDataFields dumps from
 * before and after.
 */
#include "app/headless/GameInvariants.h"

#include <nlohmann/json.hpp>

#include "app/headless/CommonDataFields.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"
#include "game/core/G_SaveCtr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

namespace {

constexpr int32_t kColours = G_Defines::MAX::POTION_TYPE;
constexpr int32_t kCustomers = G_Defines::MAX::QUEST_TYPE;
constexpr int32_t kMaxLevel = InvenObjCtr::MAX_OBJ_LEVEL;
constexpr int32_t kMaxHearts = G_Defines::MAX::HART_POINT;
constexpr int32_t kQuestStates = 5;  // EMPTY 0 .. END 4

// Takes the first board found, going through the roots in order. Null means none was found, and
// check then skips the board rules and goes on to the quest.
const Potion_Merge* FindBoard(const eng::Engine& engine) {
    for (size_t i = 0; i < engine.rootCount(); ++i)
        if (const Potion_Merge* board = engine.root(i)->getComponentInChildren<Potion_Merge>(true))
            return board;
    return nullptr;
}

std::string SlotText(int i, const InvenObjCtr& s) {
    return "slot " + std::to_string(i) + " (state " + std::to_string(s.nState) + ", colour " +
           std::to_string(s.nType) + ", level " + std::to_string(s.nLevel) + ")";
}

std::string RecordText(const G_CommonData::SavePotionData& r) {
    return std::string("{") + (r.bEnable ? "true" : "false") + ", " + std::to_string(r.nType) + ", " +
           std::to_string(r.nLevel) + "}";
}

// Goes from slots to merges to the automatic move and stops at the first break. The size test
// comes before the loop because the loop indexes cPotionData by slot number.
std::optional<std::string> CheckBoard(const Potion_Merge& board, const G_CommonData& d) {
    if (d.cPotionData.size() != static_cast<size_t>(Potion_Merge::kSlotCount))
        return "cPotionData holds " + std::to_string(d.cPotionData.size()) + " records, not 16";
    for (int i = 0; i < Potion_Merge::kSlotCount; ++i) {
        const InvenObjCtr* slot = board.Slot(i);
        if (!slot) return "slot " + std::to_string(i) + " is missing from the board";
        const G_CommonData::SavePotionData& record = d.cPotionData[static_cast<size_t>(i)];
        // An empty slot needs just a disabled record; the colour and level still in that record
        // are not compared.
        if (slot->nState == InvenObjCtr::STATE_EMPTY) {
            if (record.bEnable)
                return SlotText(i, *slot) + " is empty but its record is " + RecordText(record);
            continue;
        }
        if (slot->nState != InvenObjCtr::STATE_FILLED && slot->nState != InvenObjCtr::STATE_HELD)
            return SlotText(i, *slot) + " has no such state";
        if (slot->nType < 0 || slot->nType >= kColours || slot->nLevel < 1 || slot->nLevel > kMaxLevel)
            return SlotText(i, *slot) + " holds a colour or level out of range";
        // A held slot is compared as well, so picking a potion up must leave its record enabled
        // and unchanged.
        if (!record.bEnable || record.nType != slot->nType || record.nLevel != slot->nLevel)
            return SlotText(i, *slot) + " does not match its record " + RecordText(record);
    }
    // Counts each slot over both sides of all merges: merges of 3 with 5 and 5 with 7 bring slot 5
    // to 2 and are reported, as is a merge that names one slot twice. The range test stands before
    // the count because idx indexes uses.
    int uses[Potion_Merge::kSlotCount] = {};
    for (const Potion_Merge::MergeAction_Info& m : board.listMerge) {
        for (const int32_t idx : {m.nTargetIdx, m.nSelIdx}) {
            if (idx < 0 || idx >= Potion_Merge::kSlotCount)
                return "a merge names slot " + std::to_string(idx);
            if (++uses[idx] > 1) return "slot " + std::to_string(idx) + " takes part in two merges at once";
            const InvenObjCtr* slot = board.Slot(idx);
            if (slot && slot->nState != InvenObjCtr::STATE_HELD)
                return SlotText(idx, *slot) + " is merging but not held";
        }
    }
    // An automatic move carries its slot on the proxy: the slot held, nSelectIdx naming it.
    const int32_t moving = board.AutoMoveSlot();
    if (moving != -1) {
        if (moving < 0 || moving >= Potion_Merge::kSlotCount)
            return "the automatic move names slot " + std::to_string(moving);
        if (board.nSelectIdx != moving || !board.SelectActive())
            return "the automatic move carries slot " + std::to_string(moving) +
                   " but the proxy holds slot " +
                   std::to_string(board.SelectActive() ? board.nSelectIdx : -1);
        const InvenObjCtr* slot = board.Slot(moving);
        if (slot && slot->nState != InvenObjCtr::STATE_HELD)
            return SlotText(moving, *slot) + " is carried by the automatic move but not held";
    }
    return std::nullopt;
}

// The quest manager's section of the state dump, when that part is there.
std::optional<std::string> CheckQuestSection() {
    const auto& sections = eng::StateSections::all();
    const auto it = sections.find("quest");
    if (it == sections.end()) return std::nullopt;
    const std::string text = it->second();
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it is reported below instead of thrown.
    const nlohmann::json q = nlohmann::json::parse(text, nullptr, false);
    if (!q.is_object()) return "the quest section is not a JSON object: " + text;
    // A key that is absent passes; one that is present must be an integer within lo..hi, both
    // included. A value such as 2.0 is refused for its type before its range is looked at.
    auto number = [&](const char* key, int64_t lo, int64_t hi) -> std::optional<std::string> {
        if (!q.contains(key)) return std::nullopt;
        if (!q[key].is_number_integer()) return std::string("quest ") + key + " is not a number";
        const int64_t v = q[key].get<int64_t>();
        if (v < lo || v > hi)
            return std::string("quest ") + key + " = " + std::to_string(v) + ", outside " +
                   std::to_string(lo) + ".." + std::to_string(hi);
        return std::nullopt;
    };
    if (auto e = number("eState", 0, kQuestStates - 1)) return e;
    if (auto e = number("nEnableQuest", -1, kCustomers - 1)) return e;
    if (auto e = number("nNormalQuest", -1, kCustomers - 1)) return e;
    // While a quest is under way it names its customer and the potion asked for.
    if (q.contains("eState") && q["eState"] != 0) {
        // Narrower than the check above: an nEnableQuest of -1 passes there, but with eState 2 it
        // breaks the rule here.
        if (auto e = number("nEnableQuest", 0, kCustomers - 1)) return e;
        if (auto e = number("nType", 0, kColours - 1)) return e;
        if (auto e = number("nLevel", 1, kMaxLevel)) return e;
    }
    // The upper bound is the type's own limit, so what this catches is a negative reward.
    if (auto e = number("nRewardCoin", 0, INT64_MAX)) return e;
    return std::nullopt;
}

}  // namespace

// The shared data goes first since it needs no scene. Only the first broken rule is returned, so
// later ones may be broken too.
std::optional<std::string> GameInvariants::check(const eng::Engine& engine) {
    const G_CommonData& d = *G_CommonData::Instance();
    if (d.nCoin < 0) return "coins below 0: nCoin = " + std::to_string(d.nCoin);
    if (d.nMakePrice <= 0) return "brewing price not positive: nMakePrice = " + std::to_string(d.nMakePrice);
    // Cancels lower hearts without a floor; payments raise them up to 100.
    for (size_t i = 0; i < d.nHartPoint.size(); ++i)
        if (d.nHartPoint[i] > kMaxHearts)
            return "hearts above 100: nHartPoint[" + std::to_string(i) +
                   "] = " + std::to_string(d.nHartPoint[i]);
    if (d.nSaveData_QuestState < 0 || d.nSaveData_QuestState >= kQuestStates)
        return "saved quest state out of 0..4: " + std::to_string(d.nSaveData_QuestState);
    // -1: no customer chosen.
    if (d.nSaveData_EnableQuest < -1 || d.nSaveData_EnableQuest >= kCustomers)
        return "saved quest customer out of -1..5: " + std::to_string(d.nSaveData_EnableQuest);
    if (d.nSaveData_NormalQuest < -1 || d.nSaveData_NormalQuest >= kCustomers)
        return "saved normal-quest customer out of -1..5: " + std::to_string(d.nSaveData_NormalQuest);
    if (const Potion_Merge* board = FindBoard(engine))
        if (auto broke = CheckBoard(*board, d)) return broke;
    return CheckQuestSection();
}

// The first dump is taken before SaveAll, so a change that the save pass itself makes and stores
// shows up as a difference too. Fields that dump leaves out, such as nTest_MultiSpeed, are not
// compared.
std::optional<std::string> GameInvariants::checkSaveRoundTrip() {
    G_CommonData& d = *G_CommonData::Instance();
    G_SaveCtr& store = *G_SaveCtr::Instance();
    nlohmann::ordered_json before, after;
    CommonDataFields::dump(d, before);
    if (!store.SaveAll()) return "a save pass failed";
    store.bLoad = false;
    if (!store.Load()) return "the pass just saved does not load";
    CommonDataFields::dump(d, after);
    // Both dumps come from the same table and so have the same keys; walking before alone covers
    // them, and the lookup in after never has to add one.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after[it.key()] != it.value())
            return "save and load changed " + it.key() + ": " + it.value().dump() + " became " +
                   after[it.key()].dump();
    return std::nullopt;
}
