// A small scene built with the engine's components, drawn through the engine's draw list by the
// software renderer: what the components say is what lands on the pixels.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "engine/TextLabel.h"
#include "game/motion/CameraResolution.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// A screen twice as wide as the canvas ratio wants (200 × 200): the fit leaves bars left and right.
class ScenePlatform : public eng::Platform {
  public:
    explicit ScenePlatform(const sdlbackend::AssetFolder& assets) : assets_(assets) {}
    eng::FrameTiming beginFrame() override { return {t_ += 1.0 / 60.0, 1.0f / 60.0f}; }
    void pollEvents(std::vector<eng::InputEvent>&) override {}
    eng::Vec2 screenSize() const override { return {200, 400}; }
    eng::DateTime wallClockNow() const override { return {}; }
    eng::PlatformId platformId() const override { return eng::PlatformId::Headless; }
    std::string persistentDataPath() const override { return "."; }
    bool readAsset(const std::string& p, std::string& out) const override { return assets_.read(p, out); }
    void render(const eng::DrawList&) override {}
    void playSound(const eng::SoundRequest&) override {}
    void setTargetFrameRate(int) override {}
    void setNeverSleep(bool) override {}

  private:
    const sdlbackend::AssetFolder& assets_;
    double t_ = 0;
};

class SceneRenderTest : public RenderFixture {};

TEST_F(SceneRenderTest, ImageMirroredSpriteFillBarAndMixedLabel) {
    write("red.svg", halvesSvg(40, 40, "#ff0000", "#ff0000"));
    write("halves.svg", halvesSvg(40, 20, "#00ff00", "#0000ff"));
    write("bar.svg", halvesSvg(100, 20, "#ffff00", "#ffff00"));
    write("sprites.txt",
          "Images/red 40 40 red.svg\nImages/halves 40 20 halves.svg\nImages/bar 100 20 bar.svg\n");
    ScenePlatform platform(*folder_);
    eng::Engine engine(platform);
    const std::string label = "Gold 골드";
    engine.registerScene(0, [&](eng::Engine& e) {
        eng::Object* cam = eng::Object::create("Main Camera");
        auto* camera = cam->addComponent<eng::Camera>();
        camera->setHalfHeight(400);  // the view is 400 units high...
        camera->setBackground({0.5f, 0.5f, 0.5f, 1});
        cam->addComponent<CameraResolution>();  // ...and about 199 wide, in the middle of the screen
        auto image = [&](const char* name, const char* sprite, eng::Vec3 at) {
            eng::Object* o = eng::Object::create(name);
            auto* img = o->addComponent<eng::Image>();
            img->setSprite(e.resources().sprite(sprite));
            img->setNativeSize();
            o->setLocalPosition(at);
            return o;
        };
        image("Plain", "Images/red", {0, 250, 0});
        image("Mirrored", "Images/halves", {0, 150, 0})->setLocalScale({-1, 1, 1});
        eng::Object* bar = image("Bar", "Images/bar", {-50, 50, 0});
        bar->setPivot({0, 0.5f});
        bar->getComponent<eng::Image>()->setFillMethod(eng::Image::FillMethod::Horizontal);
        bar->getComponent<eng::Image>()->setFillAmount(0.25f);
        eng::Object* text = eng::Object::create("Label");
        auto* t = text->addComponent<eng::TextLabel>();
        t->setText(label);
        t->setFont("Images/font/LuckiestGuy");
        t->setFontSize(36);
        text->setSize({190, 80});
        text->setLocalPosition({0, -150, 0});
        text->addComponent<eng::Outline>()->setEffectColor({0, 0, 0, 1});
    });
    engine.loadScene(0);
    engine.runFrame();  // the screen fit runs in the frame
    list_ = engine.drawList();
    render();

    // Screen 200 × 400 at the canvas ratio 0.4977 needs 199.1 × 400: the viewport rounds to
    // columns 0 to 198, and the world maps 1 unit to 0.5 pixel around the centre (100, 200).
    auto at = [](float wx, float wy) {
        return std::pair<int, int>{static_cast<int>(100 + wx * 0.5f), static_cast<int>(200 - wy * 0.5f)};
    };
    auto [rx, ry] = at(0, 250);
    EXPECT_TRUE(near(pixel(rx, ry), kRed));
    EXPECT_TRUE(near(pixel(rx + 14, ry), {128, 128, 128, 255}));
    auto [lx, ly] = at(-10, 150);
    auto [hx, hy] = at(10, 150);
    EXPECT_TRUE(near(pixel(lx, ly), kBlue));  // mirrored: the right half's colour on the left
    EXPECT_TRUE(near(pixel(hx, hy), kGreen));
    auto [b0, by] = at(-45, 50);
    auto [b1, b1y] = at(-30, 50);
    auto [b2, b2y] = at(0, 50);
    EXPECT_TRUE(near(pixel(b0, by), kYellow));
    EXPECT_TRUE(near(pixel(b1, b1y), kYellow));
    EXPECT_TRUE(near(pixel(b2, b2y), {128, 128, 128, 255}));  // past a quarter: empty
    // The label: ink within its rectangle (190 × 80 units around (0, -150)), white and black.
    auto [x0, y0] = at(-95, -110);
    auto [x1, y1] = at(95, -190);
    // (The last column is the right bar's pixel, black: left out.)
    const Ink k = ink(0, 0, kWidth - 1, kHeight, {128, 128, 128, 255});
    const Ink inLabel = ink(x0, y0, x1 + 1, y1 + 1, {128, 128, 128, 255});
    const Ink above = ink(0, 0, kWidth - 1, y0 - 2, {128, 128, 128, 255});
    EXPECT_TRUE(near(pixel(kWidth - 1, 10), kBlack));
    EXPECT_GT(inLabel.count, 60);
    EXPECT_EQ(k.count, inLabel.count + above.count);  // nothing drawn below or beside it
    bool black = false;
    for (int y = y0; y <= y1 && !black; ++y)
        for (int x = x0; x <= x1 && !black; ++x) black = isNear(pixel(x, y), kBlack, 20);
    EXPECT_TRUE(black);
    // Both scripts inked: the halves of the label's ink left and right of its middle.
    const int mid = (inLabel.minX + inLabel.maxX) / 2;
    EXPECT_GT(ink(inLabel.minX, y0, mid - 3, y1 + 1, {128, 128, 128, 255}).count, 20);
    EXPECT_GT(ink(mid + 3, y0, inLabel.maxX + 1, y1 + 1, {128, 128, 128, 255}).count, 20);
}

}  // namespace
}  // namespace rendertest
