/*
 * Checks a short message that fades in, stays and vanishes. SetMessage picks a text by number,
 * enables image and label and sets the age to zero; while the message shows, the frames add their
 * game time to nTimeMsg, from which the fade and the end at 1500 ms follow. ShownText() is empty
 * while nothing shows.
 */
#include "game/pages/Popup_Msg.h"

#include "engine/Object.h"
#include "tests/pages/PagesFixture.h"

namespace {

struct PopupTest : PagesFixture {
    PopupTest() {
        eng::Object* o = eng::Object::create("Popup_Msg");
        img = o->addComponent<eng::Image>();
        eng::Object* text = eng::Object::create("Text", o);
        label = text->addComponent<eng::TextLabel>();
        popup = o->addComponent<Popup_Msg>();
        engine.runFrame();
    }
    float imgAlpha() const { return img->color().a; }
    float textAlpha() const { return label->color().a; }

    eng::Image* img = nullptr;
    eng::TextLabel* label = nullptr;
    Popup_Msg* popup = nullptr;
};

TEST_F(PopupTest, HiddenAtCreation) {
    EXPECT_FALSE(img->enabled());
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(popup->ShownText(), "");
}

TEST_F(PopupTest, MessageTable) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "Full Inven"}, {1, "Lack of coins"}, {2, "No playable ADs"}};
    for (const auto& c : cases) {
        popup->SetMessage(c.n);
        EXPECT_EQ(popup->ShownText(), c.text) << c.n;
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(PopupTest, FadesInThenVanishesAtOnceAt1500) {
    popup->SetMessage(1);
    EXPECT_TRUE(img->enabled());
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(img->color(), (eng::Color{0.8f, 0.8f, 0.8f, 0.0f}));
    EXPECT_EQ(label->color(), (eng::Color{0.2f, 0.2f, 0.2f, 0.0f}));

    // The alpha rises with the age over 500 ms: 250 / 500 = 0.5, the same for image and text.
    run(1, 250);
    EXPECT_FLOAT_EQ(imgAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(textAlpha(), 0.5f);
    run(1, 250);  // 500: fully visible
    EXPECT_FLOAT_EQ(imgAlpha(), 1.0f);
    run(9, 100);  // 1400
    EXPECT_EQ(popup->ShownText(), "Lack of coins");
    EXPECT_FLOAT_EQ(textAlpha(), 1.0f);
    run(1, 99);  // 1499
    EXPECT_TRUE(popup->Showing());
    run(1, 1);  // 1500: gone, without a fade out
    EXPECT_FALSE(img->enabled());
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(popup->ShownText(), "");
    // The alpha is still 1, so it is the disabled components that hide the popup, and the next
    // SetMessage has to put the alpha back to 0.
    EXPECT_FLOAT_EQ(imgAlpha(), 1.0f);
}

TEST_F(PopupTest, NewMessageRestartsTheTiming) {
    popup->SetMessage(1);
    run(10, 100);  // age 1000
    popup->SetMessage(1);
    EXPECT_EQ(popup->nTimeMsg, 0);
    EXPECT_FLOAT_EQ(imgAlpha(), 0.0f);  // the fade starts again
    run(1, 250);
    EXPECT_FLOAT_EQ(imgAlpha(), 0.5f);
    // 250 + 12 * 100 = 1450; counted from the first message the age would be 2450.
    run(12, 100);  // 1450 since the second message: the first one would have gone long ago
    EXPECT_EQ(popup->ShownText(), "Lack of coins");
    run(1, 50);
    EXPECT_EQ(popup->ShownText(), "");

    popup->SetMessage(0);
    run(3, 100);
    popup->SetMessage(2);  // a different message replaces the text too
    EXPECT_EQ(popup->ShownText(), "No playable ADs");
    EXPECT_EQ(popup->nTimeMsg, 0);
}

TEST_F(PopupTest, UnknownNumbersChangeNothing) {
    // 3 is the first number past the table and -1 lies below it. They are tried with nothing
    // showing; below, an unknown number comes while a message is up.
    for (int n : {5, 3, -1}) {
        popup->SetMessage(n);
        EXPECT_FALSE(popup->Showing()) << n;
    }
    popup->SetMessage(0);
    run(5, 100);
    // At age 500 the fade is complete, so a restart would show as alpha 0 and as an age of 0.
    const eng::Color before = img->color();
    popup->SetMessage(5);
    EXPECT_EQ(popup->nTimeMsg, 500);
    EXPECT_EQ(popup->ShownText(), "Full Inven");
    EXPECT_EQ(img->color(), before);
}

TEST_F(PopupTest, HiddenPopupDoesNotAge) {
    // These 500 ms would turn up in nTimeMsg if a hidden popup counted its frames.
    run(5, 100);
    EXPECT_EQ(popup->nTimeMsg, 0);
}

}  // namespace
