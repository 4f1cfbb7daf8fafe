// The quest manager in the real game scene on the headless backend (16 ms a frame), with helpers
// that bring a quest to a given point the way play would.
#pragma once
#include <functional>

#include "game/quests/QuestMgr.h"
#include "tests/scenes/SceneFixture.h"

class QuestFixture : public SceneFixture {
  protected:
    QuestMgr* Quest() const { return Find("GameRoot/Quest")->getComponent<QuestMgr>(); }

    // Runs frames until `done` holds; false when it still does not after `limit` frames.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->runFrame();
        }
        return done();
    }
    bool UntilState(QuestMgr::STATE s, int limit = 2000) {
        return FramesUntil([&] { return Quest()->eState == s; }, limit);
    }
    bool UntilStep(QuestMgr::STATE s, int step, int limit = 2000) {
        return FramesUntil([&] { return Quest()->eState == s && Quest()->nStep == step; }, limit);
    }

    // Customer 0's first letter, as the first orange merge brings it; returns at SEND_MAIL step 0.
    void ArriveFirstLetter() {
        Data()->nLastPotionLevel[2] = 2;
        ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL));
    }
    // Opens the arrived letter and taps through every line; returns at WORK step 1.
    void ReadLetter() {
        ASSERT_TRUE(UntilStep(QuestMgr::SEND_MAIL, 1));
        Tap("letter");
        ASSERT_EQ(Quest()->eState, QuestMgr::MAIL_OPEN);
        ASSERT_TRUE(FramesUntil([&] {
            if (Quest()->eState != QuestMgr::MAIL_OPEN) return true;
            if (Quest()->nStep == 2 || Quest()->nStep == 3) Tap("letter_text");
            return false;
        }));
        ASSERT_TRUE(UntilStep(QuestMgr::WORK, 1));
    }
    // Hands over the requested potion through the board, as a drop on the customer does.
    bool Deliver(int slot) {
        Put(slot, Quest()->cNowTargetPotion->nType, Quest()->cNowTargetPotion->nLevel);
        Drag("slot" + std::to_string(slot), "customer");
        return Slot(slot)->nState == InvenObjCtr::STATE_EMPTY;
    }
};
