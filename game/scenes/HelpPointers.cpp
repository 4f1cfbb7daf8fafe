#include "game/scenes/HelpPointers.h"

#include "engine/Animator.h"
#include "game/automation/GuideTargets.h"
#include "game/presentation/ArrowOverPages.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SortingLayers.h"
#include "game/workshop/ArrowCtr.h"
#include "game/workshop/GuideCtr.h"
#include "game/workshop/HelpMgr.h"

using eng::Vec2;
using SK = SceneKit;
namespace L = ScreenLayout;

namespace {

// The arrow picture (130 x 150) points down; its tip is 67 below the picture's centre. The tip
// rests 80 above the place it points at: on the brew button's upper part, just over the buy button.
constexpr Vec2 kArrowPicture{0.0f, 80.0f + 67.0f};
constexpr float kBounce = 24.0f;  // up and back, once every 0.8 s
// On the shop page the tip rests 40 above the buy button's centre, inside its upper edge: the
// bouncing arrow then stays clear of the equip button's caption above.
constexpr float kArrowDropOnPage = 40.0f;
// The hand picture (140 x 170) points up; its fingertip is 81 above and 7 left of its centre.
constexpr Vec2 kHandPicture{7.0f, -81.0f};
// Over the shelf (Default) and the interface and customer (UI 0 and 1), under the pages (UI 10).
constexpr int kHandOrder = 5;

void AddBounce(eng::Object* picture) {
    auto* animator = picture->addComponent<eng::Animator>();
    // Quick up, eased back down: the arrow taps at what it points at.
    animator->addState(HelpMgr::kArrowAnimation,
                       {{0.0f, 1.0f, 1.0f, {0.0f, 0.0f}},
                        {0.2f, 1.0f, 1.0f, {0.0f, kBounce * 0.85f}},
                        {0.35f, 1.0f, 1.0f, {0.0f, kBounce}},
                        {0.55f, 1.0f, 1.0f, {0.0f, kBounce * 0.6f}},
                        {0.8f, 1.0f, 1.0f, {0.0f, 0.0f}}},
                       true);
}

}  // namespace

HelpMgr* HelpPointers::Build(eng::Object* root) {
    eng::Object* node = SK::Node(root, kNodeName, {0.0f, 0.0f});
    auto* help = node->addComponent<HelpMgr>();

    eng::Object* arrow = SK::Node(node, "Arrow", {L::kBrewArrow.x, L::kBrewArrow.y});
    arrow->addComponent<ArrowCtr>();
    eng::Canvas* arrowCanvas = SK::CanvasOn(arrow, SortingLayers::kUI, ArrowOverPages::kUnderPages);
    eng::Object* rest = SK::Node(arrow, "Rest", {0.0f, 0.0f});
    eng::Image* arrowPicture =
        SK::Picture(rest, "Picture", kArrowPicture, "Images/help/arrow", {0.0f, 0.0f}, SK::Rgb(0xffb020));
    AddBounce(&arrowPicture->gameObject());
    auto* layer = arrow->addComponent<ArrowOverPages>();
    layer->cvsArrow = arrowCanvas;
    layer->goRest = rest;
    layer->fDropOverPages = kArrowDropOnPage;
    layer->vOverPagesAt = {L::kShopArrow.x, L::kShopArrow.y, 0.0f};
    help->goArrow = arrow;

    const Vec2 shelf{L::kBoard.x + L::kShelf.x, L::kBoard.y + L::kShelf.y};
    eng::Object* guide = SK::Node(node, "Guide", shelf);
    SK::CanvasOn(guide, SortingLayers::kUI, kHandOrder);
    eng::Object* hand = SK::Node(guide, "Hand", {0.0f, 0.0f});
    auto* guideCtr = hand->addComponent<GuideCtr>();
    SK::Picture(hand, "Picture", kHandPicture, "Images/help/hand", {0.0f, 0.0f}, SK::Rgb(0xffffff));
    hand->setActive(false);
    help->scGuide = guideCtr;

    auto* hooks = node->addComponent<GuideTargets>();
    hooks->scHelpMgr = help;
    return help;
}
