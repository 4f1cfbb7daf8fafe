/*
 * Ties the quest canvas controls to their target names and exposes the quest manager's own state
 * text as a section. Both last from awake to onDestroy, and the manager is looked up afresh at
 * each dump.
 */
#include "game/automation/QuestTargets.h"

#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/Wiring.h"
#include "game/quests/QuestMgr.h"

void QuestTargets::awake() {
    eng::Wiring::check(*this, "QuestTargets",
                       {ENG_WIRE(scQuestMgr), ENG_WIRE(goLetter), ENG_WIRE(goLetterText),
                        ENG_WIRE(goQuestCancel), ENG_WIRE(goCancelOk), ENG_WIRE(goCancelClose)});
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    // The order must match kNames, since the loop pairs them by index: entry 2, "quest_cancel",
    // takes goQuestCancel. Both lists must grow together.
    const eng::Ref<eng::Object>* objects[] = {&goLetter, &goLetterText, &goQuestCancel, &goCancelOk,
                                              &goCancelClose};
    for (size_t i = 0; i < std::size(kNames); ++i) targets.add(kNames[i], *objects[i]);
    eng::StateSections::add(kSection, [quest = scQuestMgr] {
        const QuestMgr* q = quest.get();
        return q ? q->StateJson() : std::string();
    });
}

void QuestTargets::onDestroy() {
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    for (const char* name : kNames) targets.remove(name);
    eng::StateSections::remove(kSection);
}
