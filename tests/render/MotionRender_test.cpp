// Motion as it lands on the pixels: the engine's objects with the motion behaviours, drawn by the
// software renderer that writes the screenshots. Game time is set per frame, so every pose is exact.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/ImgOutLine.h"
#include "game/motion/PopupOpenAction.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "tests/engine/FakePlatform.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class MotionRenderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        G_CommonData::ResetInstanceForTests();
        platform_.screen = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        engine_ = std::make_unique<eng::Engine>(platform_);
        engine_->registerScene(0, [](eng::Engine&) {
            auto* camera = eng::Object::create("Main Camera")->addComponent<eng::Camera>();
            camera->setHalfHeight(200.0f);  // one world unit per pixel, like the fixture's own lists
            camera->setBackground({0.5f, 0.5f, 0.5f, 1.0f});
        });
        engine_->loadScene(0);
    }
    void TearDown() override {
        engine_.reset();
        G_CommonData::ResetInstanceForTests();
        RenderFixture::TearDown();
    }

    // Art the test draws: an SVG written to the assets folder and registered under `path`.
    void art(const std::string& path, const std::string& file, const std::string& svg, eng::Vec2 size) {
        write(file, svg);
        engine_->resources().addSprite(path, size, file);
    }

    eng::Object* picture(const char* name, const std::string& sprite, eng::Vec3 at,
                         eng::Object* parent = nullptr) {
        eng::Object* o = eng::Object::create(name, parent);
        auto* img = o->addComponent<eng::Image>();
        img->setSprite(engine_->resources().sprite(sprite));
        img->setNativeSize();
        o->setLocalPosition(at);
        return o;
    }

    // Runs n frames of `ms` ms of game time each, then draws the last one.
    void frames(int n, int64_t ms) {
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) engine_->runFrame();
        list_ = engine_->drawList();
        render();
    }

    eng::test::FakePlatform platform_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(MotionRenderTest, AnOutlinedImageShowsItsOutlineOnlyWhileSwitchedOn) {
    art("Images/white", "white.svg", halvesSvg(40, 40, "#ffffff", "#ffffff"), {40, 40});
    eng::Object* o = picture("Cauldron", "Images/white", {0, 0, 0});
    auto* outline = o->addComponent<ImgOutLine>();
    outline->color = {1, 0, 0, 1};
    outline->outlineSize = 4;
    frames(1, 16);
    EXPECT_TRUE(near(pixel(px(22), py(0)), kGrey));  // active but not switched on: no ring

    outline->bOutLineRender = true;
    frames(1, 16);
    EXPECT_TRUE(near(pixel(px(0), py(0)), kWhite));
    for (auto [x, y] : {std::pair{22, 0}, {-22, 0}, {0, 22}, {0, -22}})
        EXPECT_TRUE(near(pixel(px(static_cast<float>(x)), py(static_cast<float>(y))), kRed)) << x << "," << y;
    EXPECT_TRUE(near(pixel(px(27), py(0)), kGrey));  // four units wide, no more

    outline->color = {0, 0, 1, 1};
    frames(1, 16);
    EXPECT_TRUE(near(pixel(px(22), py(0)), kBlue));

    outline->setEnabled(false);
    frames(1, 16);
    EXPECT_TRUE(near(pixel(px(22), py(0)), kGrey));
    EXPECT_TRUE(near(pixel(px(0), py(0)), kWhite));
}

TEST_F(MotionRenderTest, APopupMidBounceIsDrawnAtItsScaleWithEverythingOnIt) {
    art("Images/panel", "panel.svg", halvesSvg(100, 100, "#ff0000", "#ff0000"), {100, 100});
    art("Images/badge", "badge.svg", halvesSvg(20, 20, "#00ff00", "#00ff00"), {20, 20});
    eng::Object* popup = picture("Popup", "Images/panel", {0, 0, 0});
    picture("Badge", "Images/badge", {0, 80, 0}, popup);  // above the panel, on the popup
    popup->setActive(false);
    auto* bounce = popup->addComponent<PopupOpenAction>();
    bounce->nSpeed = 2;  // grows for 100 ms, settles for 60 ms
    popup->setActive(true);

    // The panel's drawn width along its middle row, and the badge's along its own.
    auto rowWidth = [&](float y) {
        const Ink k = ink(0, py(y), kWidth, py(y) + 1, kGrey);
        return k.count ? k.maxX - k.minX + 1 : 0;
    };
    frames(1, 25);  // a quarter into the growth, straight from 0.8 towards 1.05
    const float s = popup->localScale().x;
    ASSERT_GT(s, 0.8f);
    ASSERT_LT(s, 0.95f);
    EXPECT_NEAR(rowWidth(0), 100.0f * s, 2.0f);  // not yet at its size
    EXPECT_TRUE(near(pixel(px(0), py(0)), kRed));
    EXPECT_TRUE(near(pixel(px(0), py(80 * s)), kGreen));  // the badge rides the scale, up and in size
    EXPECT_NEAR(rowWidth(80 * s), 20.0f * s, 2.0f);
    EXPECT_TRUE(near(pixel(px(0), py(50 * s + 2)), kGrey));

    frames(3, 25);  // the growth's end: the overshoot
    EXPECT_FLOAT_EQ(popup->localScale().x, 1.05f);
    EXPECT_NEAR(rowWidth(0), 105.0f, 2.0f);

    frames(3, 25);  // settled
    EXPECT_TRUE(bounce->GetActionEnd());
    // At rest: drawn one to one from the textures made at its rest size.
    EXPECT_NEAR(rowWidth(0), 100.0f, 1.0f);
    EXPECT_TRUE(near(pixel(px(0), py(80)), kGreen));
}

// Bubble pieces 120 wide: top red, middles green, bottom blue on its left half and yellow on its
// right, so mirroring shows.
class BubbleRenderTest : public MotionRenderTest {
  protected:
    void SetUp() override {
        MotionRenderTest::SetUp();
        art(SpeakBubbleMgr::kSpriteTop, "top.svg", halvesSvg(120, 20, "#ff0000", "#ff0000"), {120, 20});
        art(SpeakBubbleMgr::kSpriteMiddle, "mid.svg", halvesSvg(120, 30, "#00ff00", "#00ff00"), {120, 30});
        art(SpeakBubbleMgr::kSpriteBottom, "bottom.svg", halvesSvg(120, 40, "#0000ff", "#ffff00"), {120, 40});
        eng::Object* o = eng::Object::create("Bubble");
        o->setSize({120, 0});
        o->setPivot({0.5f, 0.0f});
        bubble_ = o->addComponent<SpeakBubbleMgr>();
    }

    // The message's ink over the middles, away from their edges.
    Ink messageInk(float left, float right) const {
        return ink(px(left + 5), py(-25), px(right - 5), py(-105), kGreen);
    }

    SpeakBubbleMgr* bubble_ = nullptr;
};

TEST_F(BubbleRenderTest, ThreeLinesPointingRight) {
    bubble_->SetView({-60, -150, 0}, "One\nTwo\nSix", 3, 1.0f, 20, true);
    frames(7, 20);  // laid out, then 100 ms of popping open
    ASSERT_TRUE(bubble_->GetState());
    // Stacked up from (-60, -150): bottom 40, three middles of 30, the top 20.
    EXPECT_TRUE(near(pixel(px(-30), py(-130)), kBlue));
    EXPECT_TRUE(near(pixel(px(30), py(-130)), kYellow));
    for (float y : {-105.0f, -95.0f, -80.0f, -65.0f, -50.0f, -35.0f, -22.0f})
        EXPECT_TRUE(near(pixel(px(-55), py(y)), kGreen)) << y;
    EXPECT_TRUE(near(pixel(px(0), py(-10)), kRed));
    EXPECT_TRUE(near(pixel(px(0), py(3)), kGrey));  // nothing above the top
    EXPECT_TRUE(near(pixel(px(-65), py(-60)), kGrey));
    EXPECT_TRUE(near(pixel(px(65), py(-60)), kGrey));
    // Three lines of black text, centred over the middles.
    const Ink k = messageInk(-60, 60);
    EXPECT_GT(k.count, 40);
    EXPECT_GT(k.maxY - k.minY, 40);  // one line of 20 would be under 20 pixels tall
    EXPECT_NEAR((k.minX + k.maxX) / 2, px(0), 8);
}

TEST_F(BubbleRenderTest, ThreeLinesPointingLeftMirrorThePiecesNotTheText) {
    bubble_->SetView({60, -150, 0}, "One\nTwo\nSix", 3, 1.0f, 20, false);
    frames(7, 20);
    ASSERT_TRUE(bubble_->GetState());
    // The same rectangle, -60 to 60, drawn from its right edge: the bottom's halves swap sides.
    EXPECT_TRUE(near(pixel(px(-30), py(-130)), kYellow));
    EXPECT_TRUE(near(pixel(px(30), py(-130)), kBlue));
    EXPECT_TRUE(near(pixel(px(55), py(-65)), kGreen));
    EXPECT_TRUE(near(pixel(px(0), py(-10)), kRed));
    EXPECT_TRUE(near(pixel(px(65), py(-60)), kGrey));
    EXPECT_TRUE(near(pixel(px(-65), py(-60)), kGrey));
    const Ink left = messageInk(-60, 60);
    EXPECT_GT(left.count, 40);
    EXPECT_NEAR((left.minX + left.maxX) / 2, px(0), 8);

    // The text reads the same both ways: its ink matches the right-pointing bubble's, column for column.
    std::vector<Rgba> mirrored;
    for (int y = left.minY; y <= left.maxY; ++y)
        for (int x = left.minX; x <= left.maxX; ++x) mirrored.push_back(pixel(x, y));
    bubble_->SetView({-60, -150, 0}, "One\nTwo\nSix", 3, 1.0f, 20, true);
    frames(7, 20);
    const Ink right = messageInk(-60, 60);
    ASSERT_EQ(right.minX, left.minX);
    ASSERT_EQ(right.maxY - right.minY, left.maxY - left.minY);
    size_t i = 0, same = 0;
    for (int y = right.minY; y <= right.maxY; ++y)
        for (int x = right.minX; x <= right.maxX; ++x) same += isNear(pixel(x, y), mirrored[i++], 8) ? 1 : 0;
    EXPECT_EQ(same, mirrored.size());
}

}  // namespace
}  // namespace rendertest
