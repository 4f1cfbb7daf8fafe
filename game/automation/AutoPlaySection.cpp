/*
 * Adds a section to the state dump that combines the shared automatic-play time with the board's
 * current automatic move. The callback registered in awake resolves the board handle at each dump
 * and passes the result to AutoPlayJson, which only reads; onDestroy removes the section.
 */
#include "game/automation/AutoPlaySection.h"

#include "engine/StateSections.h"
#include "engine/TextLabel.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/workshop/Potion_Merge.h"

namespace {
const char* MoveName(Potion_Merge::AutoMove move) {
    switch (move) {
        case Potion_Merge::AutoMove::Merge:
            return "merge";
        case Potion_Merge::AutoMove::Discard:
            return "discard";
        case Potion_Merge::AutoMove::Deliver:
            return "deliver";
        case Potion_Merge::AutoMove::None:
            break;
    }
    // Reached for None and for a value outside the enumeration, so the dump always has a name to
    // print.
    return "none";
}
}  // namespace

void AutoPlaySection::awake() {
    eng::Wiring::check(*this, "AutoPlaySection", {ENG_WIRE(scBoard)});
    eng::StateSections::add(kSection, [board = scBoard] { return AutoPlayJson(board.get()); });
}

void AutoPlaySection::onDestroy() {
    eng::StateSections::remove(kSection);
}

std::string AutoPlaySection::AutoPlayJson(const Potion_Merge* board) {
    if (!board) return {};
    const int64_t remaining = G_CommonData::Instance()->nAutoPlayTime;
    // Kept apart from the remaining time, so a dump can reveal a label that disagrees with the
    // clock.
    const bool shown = board->BufTimeShown();
    const eng::TextLabel* label = board->txBufTime.get();
    return "{\"nAutoPlayTime\":" + std::to_string(remaining) +
           ",\"active\":" + (remaining > 0 ? "true" : "false") + ",\"label\":" + (shown ? "true" : "false") +
           ",\"text\":" + eng::StateSections::quote(shown && label ? label->text() : std::string()) +
           ",\"move\":\"" + MoveName(board->AutoMoveKind()) +
           "\",\"nSlot\":" + std::to_string(board->AutoMoveSlot()) +
           ",\"nTarget\":" + std::to_string(board->AutoMoveTarget()) +
           ",\"nTimeCtr\":" + std::to_string(board->AutoMoveTime()) + "}";
}
