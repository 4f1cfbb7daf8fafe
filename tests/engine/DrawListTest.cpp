/*
 * Small scenes are built by hand, turned into draw lists, and compared with the exact commands
 * expected. The fixture's drawn() rebuilds the engine's list on each call and boils it down to
 * names, which pins the order. The tests then index into the engine's own command list for
 * positions, scales and colours, so those reads show the scene as it was at the last build, not as
 * it is now. Two tests look past that path: one at what the platform receives from a whole frame,
 * the other at the separate list of hidden objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

struct DrawListFixture : ::testing::Test {
    test::EngineFixture f;
    const Sprite* sprite(const std::string& path) { return f.engine.resources().addSprite(path, {64, 32}); }
    // With no sprite given the Image still draws, as a plain coloured rectangle that drawn()
    // reports as "solid".
    Object* image(const char* name, Object* parent = nullptr, const Sprite* s = nullptr) {
        Object* o = Object::create(name, parent);
        o->addComponent<Image>()->setSprite(s);
        return o;
    }
    // The sprite paths (or "solid"/text) of the draw list, in order.
    std::vector<std::string> drawn() {
        // Builds the list directly, so no frame has to run first and no component steps between
        // the setup and the check.
        f.engine.buildDrawList();
        std::vector<std::string> out;
        for (const DrawCommand& c : f.engine.drawList().commands) {
            if (c.kind == DrawCommand::Kind::Sprite)
                out.push_back(c.sprite->path);
            else if (c.kind == DrawCommand::Kind::Solid)
                out.push_back("solid");
            else
                out.push_back("text:" + *c.text);
        }
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(DrawListFixture, CanvasesSortByLayerAndOrderHierarchyOrderInside) {
    f.engine.setSortingLayers({"Default", "UI", "Popup"});
    Object* a = image("A", nullptr, sprite("a"));
    Object* nested = image("Nested", a, sprite("nested"));
    auto* nc = nested->addComponent<Canvas>();
    // Nested sits under a root with no canvas of its own; with overriding on, its order of 5 lifts
    // it and its child out of the place the hierarchy gives them.
    nc->setOverrideSorting(true);
    nc->setSortingOrder(5);
    image("NestedChild", nested, sprite("nestedChild"));
    image("AfterNested", a, sprite("afterNested"));
    Object* popup = image("Popup", nullptr, sprite("popup"));
    auto* pc = popup->addComponent<Canvas>();
    pc->setSortingLayerName("Popup");  // a root canvas takes its layer without overriding
    Object* ui = image("Ui", nullptr, sprite("ui"));
    auto* uc = ui->addComponent<Canvas>();
    uc->setSortingLayerName("UI");
    uc->setSortingOrder(-3);
    image("Unknown", nullptr, sprite("unknown"))->addComponent<Canvas>()->setSortingLayerName("Nope");
    // Layer comes first: ui has order -3 yet follows nested at 5, because "UI" is listed after
    // "Default". The unlisted layer "Nope" sorts as Default with order 0, so unknown lands after
    // the plain objects and before nested. Inside one canvas the order is parent first, then
    // children as created.
    EXPECT_EQ(drawn(), (Names{"a", "afterNested", "unknown", "nested", "nestedChild", "ui", "popup"}));
    popup->setActive(false);
    // Disabling a component hides just that graphic, while deactivating an object, as with popup,
    // takes out its canvas and everything drawn in it.
    nested->getComponent<Image>()->setEnabled(false);  // the object still carries its child
    EXPECT_EQ(drawn(), (Names{"a", "afterNested", "unknown", "nestedChild", "ui"}));
}

TEST_F(DrawListFixture, ABackendThatShowsNothingGetsAnEmptyListEachFrame) {
    image("a", nullptr, sprite("Images/a"));
    f.frames(1);
    EXPECT_EQ(f.platform.lastCommandCount, 1u);
    f.platform.wantsDraw = false;
    f.frames(1);
    // render() is still called once per frame when the backend wants no list; only the commands
    // are left out. A backend can therefore count on the call itself.
    EXPECT_EQ(f.platform.renders, 2);
    EXPECT_EQ(f.platform.lastCommandCount, 0u);
    EXPECT_TRUE(f.engine.drawList().commands.empty());
    EXPECT_EQ(drawn(), (Names{"Images/a"}));  // an explicit build still pictures the scene
}

TEST_F(DrawListFixture, CommandsCarryWhatTheComponentsSay) {
    Object* panel = image("Panel");
    panel->getComponent<Image>()->setColor({0.2f, 0.3f, 0.4f, 0.5f});
    Object* clear = image("Clear");
    clear->getComponent<Image>()->setColor({1, 1, 1, 0});  // invisible touch area: not drawn
    Object* bar = image("Bar", panel, sprite("bar"));
    bar->setLocalPosition({10, 0, 0});
    bar->setLocalRotation(30);
    bar->setSize({200, 20});
    bar->setPivot({0, 0.5f});
    auto* bi = bar->getComponent<Image>();
    bi->setFillMethod(Image::FillMethod::Horizontal);
    bi->setFillAmount(0.25f);
    // Outline settings travel as material floats: the two switches at 1 and the size of 3 must
    // come out as spriteOutline and spriteOutlineSize.
    bi->material().setFloat("_Outline", 1);
    bi->material().setFloat("_OutlineEnable", 1);
    bi->material().setFloat("_OutlineSize", 3);
    // The parent is moved and scaled after its child was placed, so the expected values hold only
    // if world placement follows later changes to the parent.
    panel->setLocalPosition({100, 50, 0});
    panel->setLocalScale({2, 2, 1});
    Object* label = Object::create("Label", panel);
    auto* t = label->addComponent<TextLabel>();
    t->setText("Lv 3");
    t->setAlignment(HAlign::Left, VAlign::Top);
    label->addComponent<Outline>()->setEffectDistance({2, -2});
    Object::create("Empty", panel)->addComponent<TextLabel>();  // empty text: nothing

    // Clear has zero alpha and Empty has no text, so neither yields a command. The fixed indices
    // below depend on exactly these three.
    ASSERT_EQ(drawn(), (Names{"solid", "bar", "text:Lv 3"}));
    const auto& cmds = f.engine.drawList().commands;
    EXPECT_EQ(cmds[0].color, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(cmds[1].position, (Vec2{120, 50}));  // 10 scaled by the parent's 2
    EXPECT_EQ(cmds[1].scale, (Vec2{2, 2}));
    EXPECT_EQ(cmds[1].rotation, 30.0f);
    // Size stays in the object's own units and scale travels beside it; a consumer has to multiply
    // them, here 200 x 2, to get the drawn width.
    EXPECT_EQ(cmds[1].size, (Vec2{200, 20}));
    EXPECT_EQ(cmds[1].pivot, (Vec2{0, 0.5f}));
    // A quarter fill narrows the texture rectangle to 0.25 while the command's size above stays at
    // the full 200.
    EXPECT_EQ(cmds[1].uv.w, 0.25f);
    EXPECT_TRUE(cmds[1].spriteOutline);
    EXPECT_EQ(cmds[1].spriteOutlineSize, 3.0f);
    EXPECT_EQ(cmds[2].hAlign, HAlign::Left);
    EXPECT_TRUE(cmds[2].outline);
    EXPECT_EQ(cmds[2].outlineDistance, (Vec2{2, -2}));
    // Stretching anchors size a child by its parent.
    Object* fill = Object::create("Fill", bar);
    fill->setAnchors({0, 0}, {1, 1});
    // With the anchors stretched from corner to corner, the size set here is added to the
    // parent's: 200 - 10 = 190 wide and 20 + 0 = 20 high.
    fill->setSize({-10, 0});
    EXPECT_EQ(fill->size(), (Vec2{190, 20}));
}

TEST_F(DrawListFixture, ARunningAnimationsScaleIsReportedApartFromTheScaleItRestsAt) {
    Object* page = Object::create("Page");
    page->setLocalScale({0.5f, 0.5f, 1});
    Object* popup = image("Popup", page, sprite("panel"));
    Object* label = Object::create("Label", popup);
    label->addComponent<TextLabel>()->setText("Hi");
    label->setLocalScale({2, 2, 1});
    // The first value is what shows now, the second the x and y scale the motion will end at.
    popup->setMovingScale({1.1f, 0.9f, 1}, {1, 1});  // mid-bounce, heading for 1
    ASSERT_EQ(drawn(), (Names{"panel", "text:Hi"}));
    const auto& cmds = f.engine.drawList().commands;
    // Shown scale is the page's 0.5 times the moving 1.1 and 0.9; rest scale is 0.5 times the 1 it
    // is heading for.
    EXPECT_EQ(cmds[0].scale, (Vec2{0.55f, 0.45f}));
    EXPECT_EQ(cmds[0].restScale, (Vec2{0.5f, 0.5f}));
    // Rest scale multiplies down the hierarchy: page 0.5, popup at rest 1, label 2, which makes 1.
    // The popup's bounce must not leak into its children's value.
    EXPECT_EQ(cmds[1].restScale, (Vec2{1, 1}));  // its own scale is not motion
    EXPECT_EQ(popup->localScale().x, 1.1f);      // what game code reads stays the shown scale
    // Put at a scale plainly: that is where it rests now.
    popup->setLocalScale({0.8f, 0.8f, 1});
    // Called only to rebuild the list; without it the next check would read the commands from
    // before the scale was set.
    drawn();
    EXPECT_EQ(f.engine.drawList().commands[0].restScale, (Vec2{0.4f, 0.4f}));
    // A copy made mid-motion keeps what it rests at.
    popup->setMovingScale({0.2f, 0.2f, 1}, {1, 1});
    // Cloned while the shown scale is 0.2; a copy that took this as its rest would stay small for
    // good.
    Object* copy = Object::instantiate(*popup, page);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->restLocalScale(), (Vec2{1, 1}));
}

TEST_F(DrawListFixture, TheHiddenListCarriesWhatIsNotShownAtTheScaleItWillRestAt) {
    image("Shown", nullptr, sprite("shown"));
    Object* page = image("Page", nullptr, sprite("page"));
    page->setMovingScale({0.1f, 0.1f, 1}, {2, 2});  // shut while bouncing: it opens at twice its size
    image("Card", page, sprite("card"))->setActive(false);
    page->setActive(false);
    Object* open = image("OpenPage", nullptr, sprite("openPage"));
    image("Closed", open, sprite("closed"))->setActive(false);
    DrawList hidden;
    // Fills a list owned by the caller, apart from the one the engine renders from.
    f.engine.buildHiddenDrawList(hidden);
    std::vector<std::string> paths;
    // Reads the sprite without looking at the command's kind, which works because every hidden
    // image above was given one.
    for (const DrawCommand& c : hidden.commands) paths.push_back(c.sprite->path);
    // Card is listed once, under its hidden page, although it is switched off itself as well.
    // Closed counts as hidden even though its parent is showing.
    EXPECT_EQ(paths, (Names{"page", "card", "closed"}));
    // Card has scale 1 of its own, so this is the page's resting 2 and not the 0.1 it was closed
    // at.
    EXPECT_EQ(hidden.commands[1].restScale, (Vec2{2, 2}));
    EXPECT_EQ(hidden.cameraHalfHeight, f.engine.drawList().cameraHalfHeight);
    EXPECT_EQ(drawn(), (Names{"shown", "openPage"}));
}

TEST_F(DrawListFixture, SkeletonSlotsDrawInSlotOrderAtTheirBones) {
    // The asset is stored with its ".json" ending, while the component below is given the path
    // without it.
    f.platform.assets["Spine/cat.json"] = R"({
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 50, "rotation": 90}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "head", "bone": "head", "attachment": "head"}],
      "skins": {"default": {"body": {"body": {"sprite": "cat/body", "width": 80, "height": 60}},
                            "head": {"head": {"sprite": "cat/head", "x": 10}}}}
    })";
    // The fixture registers sprites at 64 x 32, which is the size the head slot falls back on.
    sprite("cat/body");
    sprite("cat/head");
    Object* cat = Object::create("Cat");
    cat->setLocalPosition({100, 0, 0});
    ASSERT_TRUE(cat->addComponent<SkeletonAnimation>()->setSkeletonDataPath("Spine/cat"));
    ASSERT_EQ(drawn(), (Names{"cat/body", "cat/head"}));
    const auto& cmds = f.engine.drawList().commands;
    EXPECT_EQ(cmds[0].size, (Vec2{80, 60}));
    EXPECT_EQ(cmds[1].size, (Vec2{64, 32}));         // no size given: the sprite's own
    EXPECT_NEAR(cmds[1].position.x, 100.0f, 1e-3f);  // 10 along the head's x, turned up by 90
    // The head bone sits 50 above the root, and the attachment's 10, turned upwards, adds to that:
    // 60.
    EXPECT_NEAR(cmds[1].position.y, 60.0f, 1e-3f);
    EXPECT_NEAR(cmds[1].rotation, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
