/*
 * Reduces the proxy's physics contacts to the single code nTrigger; begin and stay share one path,
 * and end only clears.
 */
#include "game/workshop/InvenSelectObjCtr.h"

#include <string>

#include "engine/Object.h"
#include "game/workshop/InvenObjCtr.h"

void InvenSelectObjCtr::onTriggerBegin(eng::Collider2D& other) {
    Report(other);
}

void InvenSelectObjCtr::onTriggerStay(eng::Collider2D& other) {
    Report(other);
}

void InvenSelectObjCtr::onTriggerEnd(eng::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    // Clears even when nTrigger names another contact: leaving slot 3 while over slot 4 gives -1
    // until a stay report sets 4 again.
    if (tag == kTagSlot || tag == kTagBin || tag == kTagQuest) nTrigger = TRIGGER_NONE;
}

void InvenSelectObjCtr::Report(const eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    const std::string& tag = o.tag();
    if (tag == kTagSlot) {
        // A tagged object without the component leaves the earlier code standing.
        if (const InvenObjCtr* slot = o.getComponent<InvenObjCtr>()) nTrigger = slot->nIndex;
    } else if (tag == kTagBin) {
        nTrigger = TRIGGER_BIN;
    } else if (tag == kTagQuest) {
        nTrigger = TRIGGER_QUEST;
    }
}
