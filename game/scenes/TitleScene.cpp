/*
 * Builds the title screen from code: sorting layers and camera first, then one canvas root holding
 * the picture, the cat, the open-shop button and the settings popup. Both the button and the popup
 * are given GameScene's build index as the scene to go to. The motion helpers run last, once the
 * button and the popup are in place under the root.
 */
#include "game/scenes/TitleScene.h"

#include "engine/Engine.h"
#include "engine/SkeletonAnimation.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/SortingLayers.h"

using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

void TitleScene::Build(eng::Engine& engine) {
    SortingLayers::Install(engine);
    SK::MainCamera();

    eng::Object* root = SK::Node(nullptr, "Title", {0.0f, 0.0f});
    SK::CanvasOn(root, SortingLayers::kUI, 0);
    // The picture carries the sign, the night sky and the bubbling cauldron.
    SK::Picture(root, "Background", {0.0f, 0.0f}, "Images/bg/title", {L::kWidth, L::kHeight},
                SK::Rgb(0x2a1c3c));
    eng::Object* cat = SK::Node(root, "Cat", {330.0f, -560.0f});
    cat->setLocalScale({0.8f, 0.8f, 1.0f});
    auto* catSka = cat->addComponent<eng::SkeletonAnimation>();
    catSka->setInitial("idle", true);
    catSka->setSkeletonDataPath("Spine/cat");
    SceneMotion::Meows(cat);

    eng::Image* open = SK::Picture(root, "OpenShop", kOpenButton, "Images/ui/button_orange", kOpenButtonSize,
                                   SK::Rgb(0xf0902e));
    SK::Caption(SK::ShadowLabel(&open->gameObject(), "Caption", {0.0f, 4.0f}, kOpenButtonSize, "", 64.0f,
                                P::kCream, SK::Rgb(0x7a3a10)),
                "가게 열기", "OPEN THE SHOP");
    // The lambda captures nothing and asks for the current engine when pressed, so it doesn't hold
    // on to the reference passed to Build.
    SK::Clickable(open, [] { eng::Engine::current().loadScene(GameScene::kBuildIndex); });

    SettingsPopup::Build(root, SettingsPopup::kTitleButton, root, GameScene::kBuildIndex);

    SceneMotion::PressDownEveryButton(root);
    SceneMotion::FadeInFromBlack({L::kWidth, L::kHeight});
}
