#include "game/scenes/AnnouncePanel.h"

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "game/automation/AnnounceTargets.h"
#include "game/motion/PopupOpenAction.h"
#include "game/quests/GetItemMgr.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SortingLayers.h"

using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;

namespace {

// Over the interface and an open page (UI_Top holds the interface while a page is open), under
// the carried potion and the popups that must be answered.
constexpr int kOrder = 50;
// The card stands over the shelf's middle; the potion a little above the card's centre.
constexpr Vec2 kPanel{0.0f, 230.0f};
constexpr Vec2 kCardSize{720.0f, 800.0f};
constexpr Vec2 kItem{0.0f, 10.0f};
constexpr Vec2 kEffectSize{680.0f, 680.0f};  // inside the card's rim
constexpr Vec2 kRibbon{0.0f, 330.0f};
constexpr Vec2 kRibbonSize{600.0f, 158.0f};
constexpr Vec2 kHint{0.0f, -340.0f};
// The level number in the enlarged bottle's bottom right corner (the slot's placement, doubled).
constexpr Vec2 kLevel{20.0f, -110.0f};
constexpr Vec2 kLevelSize{240.0f, 160.0f};
constexpr float kLevelFontSize = 140.0f;
constexpr float kTouchAlpha = 0.01f;  // invisible, still hit by the pointer
// The card springs open at twice a popup's pace (100 ms up to 1.05, 60 ms back), done well before
// the potion's own pop.
constexpr int64_t kOpenBounceSpeed = 2;

}  // namespace

GetItemMgr* AnnouncePanel::Build(eng::Object* root) {
    eng::Object* node = SK::Node(root, "Announce", {0.0f, 0.0f});
    eng::Object* panel = SK::Node(node, kPanelName, kPanel);
    SK::CanvasOn(panel, SortingLayers::kUITop, kOrder);
    auto* mgr = panel->addComponent<GetItemMgr>();
    auto* sound = panel->addComponent<eng::AudioSource>();
    sound->setClip(kSound);
    mgr->Audio_NewPotion = sound;

    mgr->ImgBack =
        SK::Picture(panel, "Back", {0.0f, 0.0f}, "Images/ui/panel_new", kCardSize, SK::Rgb(0x2f1c48, 0.92f));
    eng::Image* effect =
        SK::Picture(panel, "Effect", kItem, "Images/ui/ray_effect", kEffectSize, SK::Rgb(0xffd34d, 0.35f));
    mgr->goBackEffect = &effect->gameObject();
    SK::Picture(panel, "Ribbon", kRibbon, "Images/ui/ribbon_new", kRibbonSize, SK::Rgb(0xd62a55));

    // The potion's sprite and size come with each announcement.
    eng::Image* item = SK::Picture(panel, "Item", kItem, "", {0.0f, 0.0f}, eng::Color{});
    mgr->ImgItem = item;
    eng::TextLabel* level = SK::Label(&item->gameObject(), "Level", kLevel, kLevelSize, "", SK::kFontNumbers,
                                      kLevelFontSize, SK::Rgb(0xffffff), eng::HAlign::Right);
    level->setAlignment(eng::HAlign::Right, eng::VAlign::Bottom);
    SK::Outlined(level, P::kViolet, {6.0f, -6.0f});
    mgr->txItem = level;

    SK::Caption(SK::Label(panel, "Hint", kHint, {640.0f, 70.0f}, "", SK::kFontText, 44.0f, P::kCream),
                "탭하여 닫기", "TAP TO CLOSE");

    eng::Image* skip =
        SK::Picture(panel, "Skip", {0.0f, 0.0f}, "", kCardSize, eng::Color{1.0f, 1.0f, 1.0f, kTouchAlpha});
    SK::Clickable(skip, mgr, &GetItemMgr::OnClick_Skip);

    auto* hooks = node->addComponent<AnnounceTargets>();
    hooks->scGetItem = mgr;
    hooks->goSkip = &skip->gameObject();

    if (PopupOpenAction* bounce = SceneMotion::OpenBounce(panel)) bounce->nSpeed = kOpenBounceSpeed;

    panel->setActive(false);  // until the board shows a new potion
    return mgr;
}
