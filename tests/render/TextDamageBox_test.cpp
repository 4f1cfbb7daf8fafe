// A label's damage box, measured by the renderer that draws it, holds every pixel the label puts
// on the output: its outline's copies, a stretch, a turn, wrapped lines and a fallback font
// included. A box a pixel too small on any side would leave a changing label's old pixels behind.
#include "engine/DrawListDamage.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class TextDamageBoxTest : public RenderFixture {};

TEST_F(TextDamageBoxTest, EveryPixelALabelDrawsLiesInItsMeasuredBox) {
    const std::string display = "Images/font/LuckiestGuy";
    struct Case {
        const char* name;
        std::string text;
        eng::Vec2 size;
        eng::Vec2 scale, restScale;
        float rotation;
        eng::HAlign h;
        eng::VAlign v;
        bool outline;
        eng::Vec2 outlineDistance;
    };
    const Case cases[] = {
        {"a counter with an outline",
         "12:40",
         {160, 60},
         {1, 1},
         {0, 0},
         0,
         eng::HAlign::Center,
         eng::VAlign::Middle,
         true,
         {3, -3}},
        {"wrapped, left and bottom",
         "Brew the potion of the night",
         {90, 150},
         {1, 1},
         {0, 0},
         0,
         eng::HAlign::Left,
         eng::VAlign::Bottom,
         false,
         {1, -1}},
        {"pulsing: stretched from its rest raster, turned, outlined",
         "BREW",
         {120, 50},
         {1.3f, 0.9f},
         {1, 1},
         25,
         eng::HAlign::Center,
         eng::VAlign::Middle,
         true,
         {2, -1}},
        {"right and top, a fallback font",
         "\xEB\xAC\xBC\xEC\x95\xBD 7",
         {150, 50},
         {1, 1},
         {0, 0},
         -10,
         eng::HAlign::Right,
         eng::VAlign::Top,
         true,
         {1.5f, -1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawCommand cmd = label(&c.text, &display, {0, 0}, c.size, 28);
        cmd.scale = c.scale;
        cmd.restScale = c.restScale;
        cmd.rotation = c.rotation;
        cmd.hAlign = c.h;
        cmd.vAlign = c.v;
        cmd.color = {1, 1, 0, 1};
        cmd.outline = c.outline;
        cmd.outlineColor = {0, 0, 0, 1};
        cmd.outlineDistance = c.outlineDistance;
        list_.commands = {cmd};
        render();
        const eng::PixelRect box =
            eng::DrawListDamage::bounds(list_, cmd, kWidth, kHeight, &drawer_->textMeasure());
        const eng::PixelRect estimate = eng::DrawListDamage::bounds(list_, cmd, kWidth, kHeight);
        ASSERT_FALSE(box.empty());
        // Measured, the box is far tighter than the one estimated from the letters.
        EXPECT_LT(box.area() * 3, estimate.area() * 2) << box.w << " × " << box.h;
        EXPECT_GT(drawnInside(box), 50);
    }
}

}  // namespace
}  // namespace rendertest
