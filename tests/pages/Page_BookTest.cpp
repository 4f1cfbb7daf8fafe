/*
 * Checks that the book page fills one bar per customer with a hundredth of the heart points each
 * time it opens, and leaves the bars alone while it stays open.
 */
#include "game/pages/Page_Book.h"

#include "engine/Object.h"
#include "tests/pages/PagesFixture.h"

namespace {

// The page is built inactive, so a test can change the points or the bars before the page first
// wakes.
struct BookTest : PagesFixture {
    BookTest() {
        page = eng::Object::create("Page_Book");
        page->setActive(false);
        book = page->addComponent<Page_Book>();
        for (int i = 0; i < Page_Book::kCustomerCount; ++i) {
            bars[i] = eng::Object::create("Bar", page)->addComponent<eng::Image>();
            bars[i]->setFillMethod(eng::Image::FillMethod::Horizontal);
            book->ImgProgress[i] = bars[i];
        }
        engine.runFrame();
    }
    eng::Object* page = nullptr;
    Page_Book* book = nullptr;
    eng::Image* bars[6]{};
};

TEST_F(BookTest, BarsFollowHeartPointsWhenOpened) {
    G_CommonData::Instance()->nHartPoint = {30, 100, 0, 55, 1, 99};
    page->setActive(true);
    const float want[] = {0.3f, 1.0f, 0.0f, 0.55f, 0.01f, 0.99f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(bars[i]->fillAmount(), want[i]) << i;
}

TEST_F(BookTest, BarsStayWhileOpenAndRefreshOnReopen) {
    page->setActive(true);
    // The default of 30 points for this customer gives 30 / 100.
    EXPECT_FLOAT_EQ(bars[2]->fillAmount(), 0.3f);  // first-start heart points
    G_CommonData::Instance()->nHartPoint[2] = 80;
    engine.runFrame();
    EXPECT_FLOAT_EQ(bars[2]->fillAmount(), 0.3f);
    page->setActive(false);
    page->setActive(true);
    EXPECT_FLOAT_EQ(bars[2]->fillAmount(), 0.8f);
}

TEST_F(BookTest, ShortHeartArrayOrMissingBarIsNotACrash) {
    faults.Expect();  // the bar left unset is reported as the page wakes; the page goes on without it
    // Two values for six bars: bar 0 gets 50 / 100, bar 1 is unset in the page, and bars from 2 on
    // have no points, so they keep their initial fill of 1.
    G_CommonData::Instance()->nHartPoint = {50, 60};
    book->ImgProgress[1].reset();
    page->setActive(true);
    EXPECT_FLOAT_EQ(bars[0]->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bars[1]->fillAmount(), 1.0f);  // untouched
    EXPECT_FLOAT_EQ(bars[2]->fillAmount(), 1.0f);
}

}  // namespace
