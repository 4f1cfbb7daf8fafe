/*
 * Checks how a speech bubble is built, stacked, mirrored, opened and closed, with game time
 * advanced in 20 ms frames. SetView and SetClose only leave a request, and the frames run
 * afterwards carry it out, so what a test sees depends on how many frames lie between two calls.
 * One frame takes a request up and the scaling then lasts 100 ms, so six frames finish an opening
 * or a closing. The tests read the result from the bubble's child objects and from GetState, which
 * is false while a request is being carried out.
 */
#include "game/quests/SpeakBubbleMgr.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/motion/MotionFixture.h"

namespace {

// Piece heights that differ, so the layout's sums show which piece went where.
constexpr float kTopH = 50.0f, kMidH = 60.0f, kBottomH = 100.0f, kWidth = 560.0f;

// Builds one bubble under a parent that is off the origin, so world and local positions differ.
// The sprites are registered before the component is added, because the pieces already carry them
// before any frame has run.
struct SpeakBubble : MotionFixture {
    SpeakBubble() {
        engine.resources().addSprite(SpeakBubbleMgr::kSpriteTop, {kWidth, kTopH}, "top.svg");
        engine.resources().addSprite(SpeakBubbleMgr::kSpriteMiddle, {kWidth, kMidH}, "mid.svg");
        engine.resources().addSprite(SpeakBubbleMgr::kSpriteBottom, {kWidth, kBottomH}, "bottom.svg");
        parent = Make("Board", {100.0f, 50.0f, 0.0f});
        o = Make("Bubble", {0.0f, 0.0f, 0.0f}, {kWidth, 0.0f}, parent);
        o->setPivot({0.5f, 0.0f});
        bubble = o->addComponent<SpeakBubbleMgr>();
    }
    eng::Object* Piece(size_t i) const { return o->child(i); }  // 0 top, 1..5 middles, 6 bottom
    eng::Object* Message() const { return o->child(7); }
    // Reads the piece's own active flag, so switching the whole bubble off and on does not change
    // the answer by itself.
    bool Shown(size_t i) const { return Piece(i)->activeSelf(); }

    eng::Object* parent = nullptr;
    eng::Object* o = nullptr;
    SpeakBubbleMgr* bubble = nullptr;
};

TEST_F(SpeakBubble, BuildsItsPiecesAndMessageAndStartsHidden) {
    ASSERT_EQ(o->childCount(), 8u);
    const char* names[] = {"Top", "Middle", "Middle", "Middle", "Middle", "Middle", "Bottom", "Message"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(o->child(i)->name(), names[i]);
    EXPECT_EQ(bubble->ImgTopBubble->sprite()->path, SpeakBubbleMgr::kSpriteTop);
    EXPECT_EQ(bubble->ImgMidBubble[4]->sprite()->path, SpeakBubbleMgr::kSpriteMiddle);
    EXPECT_EQ(bubble->ImgBottomBubble->sprite()->path, SpeakBubbleMgr::kSpriteBottom);
    for (size_t i = 0; i < 7; ++i) {
        // The pivot is the piece's lower left corner and the anchor the bubble's bottom centre. A
        // piece at x 0 therefore covers 0 to 560, and a scale of -1 in x turns it over to -560 to
        // 0.
        EXPECT_EQ(Piece(i)->pivot(), (eng::Vec2{0.0f, 0.0f}));
        EXPECT_EQ(Piece(i)->anchorMin(), (eng::Vec2{0.5f, 0.0f}));
        EXPECT_FALSE(Shown(i)) << i;
        EXPECT_FALSE(Piece(i)->getComponent<eng::Image>()->raycastTarget());
    }
    EXPECT_EQ(Piece(6)->size(), (eng::Vec2{kWidth, kBottomH}));
    const eng::TextLabel* t = bubble->txMsg.get();
    EXPECT_EQ(t->font(), "Font/ADOBEGOTHICSTD-BOLD");
    EXPECT_EQ(t->fontSize(), 70.0f);
    EXPECT_EQ(t->color(), (eng::Color{0, 0, 0, 1}));
    EXPECT_TRUE(t->horizontalOverflow() && t->verticalOverflow());
    EXPECT_EQ(Message()->localPosition(), (eng::Vec3{kWidth * 0.5f, 0.0f, 1.0f}));
    EXPECT_TRUE(bubble->bDirection_Right);
    EXPECT_TRUE(bubble->GetState());
}

TEST_F(SpeakBubble, ThreeLinesPointingRightStackAndPopOpen) {
    bubble->SetView({-300.0f, 800.0f, 0.0f}, "Hello\nthere\nwitch", 3, 0.5f, 44, true);
    run(1, 20);  // laid out, scale 0
    // The view's position is a world position: taken as local to the parent at (100, 50), it would
    // land at (-200, 850).
    EXPECT_EQ(o->worldPosition(), (eng::Vec3{-300.0f, 800.0f, 0.0f}));
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.0f, 0.0f, 0.0f}));
    const bool shown[7] = {true, true, true, true, false, false, true};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Shown(i), shown[i]) << i;
    EXPECT_EQ(Piece(6)->localPosition(), (eng::Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Piece(1)->localPosition(), (eng::Vec3{0.0f, kBottomH, 1.0f}));
    EXPECT_EQ(Piece(2)->localPosition(), (eng::Vec3{0.0f, kBottomH + kMidH, 1.0f}));
    EXPECT_EQ(Piece(3)->localPosition(), (eng::Vec3{0.0f, kBottomH + 2 * kMidH, 1.0f}));
    // The top's own height stands in for the last middle's in this sum: 100 + 2 × 60 + 50 = 270.
    EXPECT_EQ(Piece(0)->localPosition(), (eng::Vec3{0.0f, kBottomH + 2 * kMidH + kTopH, 1.0f}));
    // The view's scale of 0.5 goes on the bubble as a whole, and the pieces keep theirs at 1.
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Piece(i)->localScale(), (eng::Vec3{1, 1, 1}));
    // 30 above half of the five visible heights (100 + 3 × 60 + 50).
    EXPECT_EQ(Message()->localPosition(), (eng::Vec3{kWidth * 0.5f, 30.0f + 165.0f, 1.0f}));
    EXPECT_EQ(bubble->txMsg->text(), "Hello\nthere\nwitch");
    EXPECT_EQ(bubble->txMsg->fontSize(), 44.0f);
    EXPECT_TRUE(bubble->txMsg->enabled());
    EXPECT_FALSE(bubble->GetState());
    // Four frames are 80 of the 100 ms, so the scale is 0.8 × 0.5 = 0.4.
    run(4, 20);
    EXPECT_FLOAT_EQ(o->localScale().x, 0.4f);
    EXPECT_FALSE(bubble->GetState());
    run(1, 20);  // 100 ms
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(bubble->GetState());

    bubble->SetClose();
    run(1, 20);
    EXPECT_FALSE(bubble->GetState());
    run(5, 20);
    EXPECT_TRUE(bubble->GetState());
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.0f, 0.0f, 1.0f}));
    for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(Shown(i)) << i;
}

TEST_F(SpeakBubble, PointingLeftMirrorsThePiecesButNotTheMessage) {
    bubble->SetView({0.0f, 0.0f, 0.0f}, "Hi", 1, 1.0f, 50, false);
    run(6, 20);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Piece(i)->localScale(), (eng::Vec3{-1, 1, 1})) << i;
    // The message is a sibling of the pieces, so their mirroring does not reach its letters. Only
    // its x changes sign, to stay at the middle of the mirrored pieces.
    EXPECT_EQ(Message()->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(Message()->localPosition().x, -kWidth * 0.5f);
    EXPECT_FALSE(bubble->bDirection_Right);
    // Right again: the pieces turn back.
    bubble->SetView({0.0f, 0.0f, 0.0f}, "Hi", 1, 1.0f, 50, true);
    run(1, 20);
    EXPECT_EQ(Piece(0)->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(Message()->localPosition().x, kWidth * 0.5f);
}

TEST_F(SpeakBubble, RequestsBeforeTheyStartAreIgnoredOrCancelled) {
    // A close asked for and not started: a view asked for now is ignored.
    bubble->SetView({0.0f, 0.0f, 0.0f}, "first", 1, 1.0f, 50, true);
    run(6, 20);
    bubble->SetClose();
    // No frame runs between the two calls, so the close is still waiting when this view arrives.
    bubble->SetView({0.0f, 0.0f, 0.0f}, "ignored", 2, 1.0f, 50, true);
    run(6, 20);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(bubble->txMsg->text(), "first");

    // Once the close runs, a view is kept and opens when the close is over.
    bubble->SetView({0.0f, 0.0f, 0.0f}, "open", 1, 1.0f, 50, true);
    run(6, 20);
    bubble->SetClose();
    run(1, 20);
    ASSERT_TRUE(bubble->bClosing);
    bubble->SetView({0.0f, 0.0f, 0.0f}, "after", 2, 1.0f, 50, true);
    run(5, 20);  // the close ends...
    EXPECT_FALSE(Shown(0));
    run(1, 20);  // ...and the open follows
    EXPECT_TRUE(Shown(0));
    // The second middle shows only for two lines or more, so the kept view brought its line count
    // along with its text.
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(bubble->txMsg->text(), "after");

    // A close right after a view that has not started cancels it.
    run(6, 20);
    bubble->SetClose();
    run(6, 20);
    bubble->SetView({0.0f, 0.0f, 0.0f}, "cancelled", 1, 1.0f, 50, true);
    bubble->SetClose();
    run(6, 20);
    EXPECT_FALSE(Shown(0));
    EXPECT_NE(bubble->txMsg->text(), "cancelled");
}

TEST_F(SpeakBubble, LineCountsOutsideOneToFiveKeepToTheFivePieces) {
    bubble->SetView({0.0f, 0.0f, 0.0f}, "none", 0, 1.0f, 50, true);
    run(1, 20);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // Zero lines are laid out as one: 100 + 50 = 150, with no further middle in between.
    EXPECT_EQ(Piece(0)->localPosition().y, kBottomH + kTopH);
    run(5, 20);
    bubble->SetView({0.0f, 0.0f, 0.0f}, "many", 9, 1.0f, 50, true);
    run(1, 20);
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(Shown(i)) << i;
    // Nine lines are laid out as five: 100 + 4 × 60 + 50 = 390.
    EXPECT_EQ(Piece(0)->localPosition().y, kBottomH + 4 * kMidH + kTopH);
}

TEST_F(SpeakBubble, EnablingAgainHidesTheWholeBubbleMessageIncluded) {
    bubble->SetView({0.0f, 0.0f, 0.0f}, "shown", 2, 1.0f, 50, true);
    run(6, 20);
    ASSERT_TRUE(bubble->txMsg->enabled());
    o->setActive(false);
    // No frame runs after this, so the hiding must happen in the enabling itself. The message is
    // hidden through its label's enabled flag, unlike the pieces, which are made inactive.
    o->setActive(true);
    for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(Shown(i)) << i;
    EXPECT_FALSE(bubble->txMsg->enabled());  // no text left floating on its own
    EXPECT_TRUE(bubble->GetState());
}

}  // namespace
