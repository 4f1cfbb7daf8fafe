#include "game/workshop/InvenSelectObjCtr.h"

#include <string>

#include "engine/Object.h"
#include "game/workshop/InvenObjCtr.h"

// The proxy is hidden between carries, and the contacts it had then end without reaching this
// (inactive) component. Keeping that old code would let a quick press-and-release, made before the
// physics has seen the proxy at its new place, drop the potion on the previous carry's target. So
// each carry starts from "no contact"; the physics reports the new contacts in its next step.
void InvenSelectObjCtr::onEnable() { nTrigger = TRIGGER_NONE; }

void InvenSelectObjCtr::onTriggerBegin(eng::Collider2D& other) { Report(other); }

void InvenSelectObjCtr::onTriggerStay(eng::Collider2D& other) { Report(other); }

void InvenSelectObjCtr::onTriggerEnd(eng::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == kTagSlot || tag == kTagBin || tag == kTagQuest) nTrigger = TRIGGER_NONE;
}

void InvenSelectObjCtr::Report(const eng::Collider2D& other) {
    const eng::Object& o = other.gameObject();
    const std::string& tag = o.tag();
    if (tag == kTagSlot) {
        if (const InvenObjCtr* slot = o.getComponent<InvenObjCtr>()) nTrigger = slot->nIndex;
    } else if (tag == kTagBin) {
        nTrigger = TRIGGER_BIN;
    } else if (tag == kTagQuest) {
        nTrigger = TRIGGER_QUEST;
    }
}
