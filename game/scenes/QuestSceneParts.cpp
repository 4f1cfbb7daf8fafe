#include "game/scenes/QuestSceneParts.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/EventTrigger.h"
#include "engine/SkeletonAnimation.h"
#include "game/automation/QuestTargets.h"
#include "game/presentation/QuestSounds.h"
#include "game/quests/QuestMgr.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SortingLayers.h"
#include "game/workshop/InvenSelectObjCtr.h"
#include "game/workshop/Potion_Merge.h"

using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

namespace {

const eng::Color kAmber = SK::Rgb(0x6b3d0a);
const eng::Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};

// The letter lands between the window and the door, clear of the coin label.
constexpr Vec2 kLetter{190.0f, 905.0f};
constexpr float kLetterScale = 0.75f;
constexpr Vec2 kLetterTouch{200.0f, 150.0f};
constexpr Vec2 kClickMark{78.0f, 52.0f};  // the "!" on the letter's upper right corner
// The open letter over the shelf's upper rows: portrait left, the typed line right.
constexpr Vec2 kBackdrop{0.0f, 400.0f};
constexpr Vec2 kBackdropSize{980.0f, 560.0f};
constexpr Vec2 kPortrait{-320.0f, 30.0f};
constexpr Vec2 kPortraitSize{216.0f, 216.0f};
constexpr Vec2 kLine{140.0f, 30.0f};
constexpr Vec2 kLineSize{600.0f, 320.0f};
constexpr float kLineFont = 40.0f;
constexpr Vec2 kArrow{330.0f, -200.0f};
// The requested potion on the door, inside its order bubble; the cancel control on its corner.
constexpr Vec2 kRequest{L::kDelivery.x + 3.0f, L::kDelivery.y + 14.0f};
constexpr Vec2 kRequestPotionSize{130.0f, 151.0f};
constexpr Vec2 kBubbleOffset{-3.0f, -14.0f};
constexpr Vec2 kBubbleSize{250.0f, 280.0f};
constexpr Vec2 kRequestLevel{48.0f, -52.0f};
constexpr Vec2 kCancelControl{92.0f, 92.0f};
constexpr Vec2 kCancelControlSize{84.0f, 84.0f};
// The reward label rises 100 above its anchor, where the request was, under the fly-ins' start.
constexpr Vec2 kRewardAnchor{300.0f, 615.0f};
// The cancel popup.
constexpr Vec2 kPopupPanel{0.0f, 300.0f};
constexpr Vec2 kPopupPanelSize{860.0f, 560.0f};
constexpr Vec2 kPopupTitle{0.0f, 185.0f};
constexpr Vec2 kPopupMsg{0.0f, -60.0f};
constexpr Vec2 kPopupMsgSize{780.0f, 160.0f};
constexpr float kPopupMsgFont = 46.0f;
constexpr Vec2 kPopupMsg2{175.0f, -30.0f};
constexpr Vec2 kPopupOk{0.0f, -190.0f};
constexpr Vec2 kPopupClose{385.0f, 235.0f};

eng::SkeletonAnimation* Letter(Object* parent) {
    Object* o = SK::Node(parent, "Letter", kLetter);
    o->setLocalScale({kLetterScale, kLetterScale, 1.0f});
    auto* ska = o->addComponent<eng::SkeletonAnimation>();
    ska->setInitial(QuestMgr::kAnimRotate, true);
    ska->setSkeletonDataPath("Spine/letter");
    return ska;
}

// A nearly invisible picture that takes presses over an area.
eng::Image* TouchArea(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    eng::Image* img = SK::Picture(parent, name, pos, "", size, kInvisible);
    img->setColor(kInvisible);
    return img;
}

struct Request {
    Object* potion = nullptr;
    Object* cancel = nullptr;
};

Request BuildRequest(Object* parent, QuestMgr* mgr) {
    Request r;
    // goPotion: its own image is the potion asked for; its first label the level.
    eng::Image* potion = SK::Picture(parent, "RequestPotion", kRequest, "", kRequestPotionSize, kInvisible);
    potion->setColor({});  // the sprite comes with the quest
    r.potion = &potion->gameObject();
    // The order bubble behind the potion: a canvas of its own sorts it under its parent's picture.
    eng::Image* bubble = SK::Picture(r.potion, "Bubble", kBubbleOffset, "Images/quest/request_bubble",
                                     kBubbleSize, SK::Rgb(0xfff6e4));
    SK::CanvasOn(&bubble->gameObject(), SortingLayers::kUI, 0);
    eng::TextLabel* level = SK::Label(r.potion, "Level", kRequestLevel, {110.0f, 80.0f}, "", SK::kFontNumbers,
                                      64.0f, SK::Rgb(0xffffff));
    SK::Outlined(level, P::kViolet, {3.5f, -3.5f});
    eng::Image* cancel = SK::Picture(r.potion, "Cancel", kCancelControl, "Images/quest/cancel_button",
                                     kCancelControlSize, SK::Rgb(0xe2403a));
    SK::Clickable(cancel, mgr, &QuestMgr::OnClick_CancelPopup);
    SceneMotion::PressableFace(cancel);
    r.cancel = &cancel->gameObject();
    return r;
}

struct Backdrop {
    Object* root = nullptr;
    eng::Image* portrait = nullptr;
    eng::TextLabel* line = nullptr;
    eng::Image* arrow = nullptr;
};

Backdrop BuildBackdrop(Object* parent, QuestMgr* mgr) {
    Backdrop b;
    eng::Image* back = SK::Picture(parent, "LetterBackdrop", kBackdrop, "Images/quest/letter_backdrop",
                                   kBackdropSize, P::kParchment);
    // A tap anywhere on the open letter completes the line, or moves on from a finished one. The
    // paper is a tap target, not a button: nothing on it moves while it is held.
    back->setRaycastTarget(true);
    back->gameObject().addComponent<eng::EventTrigger>()->onUp([ref = eng::Ref<QuestMgr>(mgr)](Object&) {
        if (QuestMgr* q = ref.get()) q->OnClick_SkipMsg();
    });
    b.root = &back->gameObject();
    b.portrait = SK::Picture(b.root, "Portrait", kPortrait, "Images/book/customer_0001", kPortraitSize,
                             SK::Rgb(0x9c7fb8));
    b.line =
        SK::Label(b.root, "Msg", kLine, kLineSize, "", SK::kFontText, kLineFont, P::kInk, eng::HAlign::Left);
    b.arrow =
        SK::Picture(b.root, "Arrow", kArrow, "Images/quest/next_arrow", {0.0f, 0.0f}, SK::Rgb(0xff9a2e));
    return b;
}

Object* BuildReward(Object* parent) {
    Object* anchor = SK::Node(parent, "RewardAnchor", kRewardAnchor);
    Object* reward = SK::Node(anchor, "RewardCoin", {0.0f, 0.0f});
    SK::Picture(reward, "Coin", {-95.0f, 0.0f}, "Images/coin/coin", {70.0f, 70.0f}, P::kGold);
    SK::ShadowLabel(reward, "Amount", {45.0f, 0.0f}, {200.0f, 80.0f}, "", 60.0f, P::kGold, kAmber,
                    eng::HAlign::Left);
    return reward;
}

struct CancelPopup {
    Object* root = nullptr;
    eng::TextLabel* title = nullptr;
    eng::TextLabel* msg = nullptr;
    eng::TextLabel* msg2 = nullptr;
    Object* priceGroup = nullptr;
    eng::TextLabel* price = nullptr;
    Object* ok = nullptr;
    Object* close = nullptr;
};

CancelPopup BuildCancelPopup(Object* parent, QuestMgr* mgr) {
    CancelPopup p;
    p.root = SK::Node(parent, "QuestCancelPopup", {0.0f, 0.0f});
    SK::CanvasOn(p.root, SortingLayers::kPopup, 0);
    // While open it takes every press: the shelf and the menu wait for an answer.
    eng::Image* dim = SK::Picture(p.root, "Dim", {0.0f, 0.0f}, "", {L::kWidth, L::kHeight}, P::kDim);
    dim->setColor(P::kDim);
    dim->setRaycastTarget(true);
    eng::Image* panel =
        SK::Picture(p.root, "Panel", kPopupPanel, "Images/ui/panel_popup", kPopupPanelSize, P::kParchment);
    panel->setRaycastTarget(true);
    SceneMotion::OpenBounce(&panel->gameObject());
    Object* o = &panel->gameObject();
    p.title = SK::Label(o, "Title", kPopupTitle, {760.0f, 120.0f}, "", SK::kFontText, 70.0f, P::kCream);
    SK::Outlined(p.title, P::kViolet, {4.0f, -4.0f});
    p.msg = SK::Label(o, "Msg", kPopupMsg, kPopupMsgSize, "", SK::kFontText, kPopupMsgFont, P::kInk);
    p.msg2 = SK::Label(o, "Msg2", kPopupMsg2, {160.0f, 70.0f}, "", SK::kFontText, kPopupMsgFont, P::kInk);
    // The price, laid over the blank of the message; placed per language by the manager.
    p.priceGroup = SK::Node(o, "PriceGroup", {0.0f, 0.0f});
    SK::Picture(p.priceGroup, "Coin", {20.0f, 0.0f}, "Images/coin/coin", {56.0f, 56.0f}, P::kGold);
    p.price = SK::Label(p.priceGroup, "Price", {150.0f, 0.0f}, {200.0f, 64.0f}, "", SK::kFontNumbers, 52.0f,
                        P::kInk, eng::HAlign::Left);

    eng::Image* ok = SK::Picture(o, "Confirm", kPopupOk, "Images/ui/button_red", {320.0f, 130.0f}, P::kRed);
    SK::Clickable(ok, mgr, &QuestMgr::OnClick_Cancel);
    SceneMotion::PressableFace(ok);
    SK::Caption(SK::ShadowLabel(&ok->gameObject(), "Caption", {0.0f, 6.0f}, {280.0f, 100.0f}, "", 60.0f,
                                P::kCream, P::kRedEdge),
                "취소", "CANCEL");
    p.ok = &ok->gameObject();

    // Closing keeps the quest: the popup only hides.
    eng::Image* close =
        SK::Picture(o, "Close", kPopupClose, "Images/ui/button_close", {96.0f, 96.0f}, P::kRed);
    SK::Clickable(close, [popup = eng::Ref<Object>(p.root)] {
        if (Object* r = popup.get()) r->setActive(false);
    });
    SceneMotion::PressableFace(close);
    p.close = &close->gameObject();
    return p;
}

}  // namespace

QuestSceneParts QuestSceneParts::Build(Object* o, Potion_Merge* board) {
    QuestSceneParts q;
    q.canvas = SK::CanvasOn(o, SortingLayers::kUI, 1);
    // The manager's object stays at the world origin: the fly-ins' points are world points.
    o->setLocalPosition({0.0f, 0.0f, 0.0f});
    auto* mgr = o->addComponent<QuestMgr>();
    q.manager = mgr;

    // The delivery area, in front of the customers' door: a potion dropped here is offered to the
    // customer waiting there.
    Object* delivery = SK::Node(o, "DeliveryArea", L::kDelivery);
    delivery->setSize(L::kDeliverySize);
    delivery->setTag(InvenSelectObjCtr::kTagQuest);
    auto* box = delivery->addComponent<eng::BoxCollider2D>();
    box->setSize(L::kDeliverySize);
    box->setTrigger(true);
    q.delivery = delivery;

    Request request = BuildRequest(o, mgr);

    eng::SkeletonAnimation* letter = Letter(o);
    // A tap on the letter while it opens is kept for its first line.
    SK::Clickable(TouchArea(&letter->gameObject(), "Touch", {0.0f, 20.0f}, kLetterTouch),
                  [ref = eng::Ref<QuestMgr>(mgr)] {
                      if (QuestMgr* m = ref.get(); m && m->GetState() == QuestMgr::MAIL_OPEN)
                          m->OnClick_SkipMsg();
                  });
    eng::Image* click = TouchArea(o, "ClickPoint", kLetter, kLetterTouch);
    SK::Clickable(click, mgr, &QuestMgr::OnClick_Event);
    // The "!" bobs over the letter, asking for the tap; the area that takes it stays put.
    SceneMotion::Bob(&SK::Picture(&click->gameObject(), "Mark", kClickMark, "Images/quest/click_point",
                                  {80.0f, 80.0f}, SK::Rgb(0xff9a2e))
                          ->gameObject());

    Object* reward = BuildReward(o);
    Backdrop backdrop = BuildBackdrop(o, mgr);
    CancelPopup popup = BuildCancelPopup(o, mgr);

    q.arrivedLetter = &click->gameObject();
    mgr->goBackImg = backdrop.root;
    mgr->ImgCharacter = backdrop.portrait;
    mgr->ImgArrow = backdrop.arrow;
    mgr->skaMail = letter;
    mgr->goPotion = request.potion;
    mgr->goClickPoint = &click->gameObject();
    mgr->txMsg = backdrop.line;
    mgr->goCancelPopup = popup.root;
    mgr->txCancelValeu = popup.price;
    mgr->goRewardCoin = reward;
    mgr->txCancelTitle = popup.title;
    mgr->txCancelMsg = popup.msg;
    mgr->txCancelMsg2 = popup.msg2;
    mgr->goCancelPriceGroup = popup.priceGroup;
    if (board) board->scQuestMgr = mgr;

    auto* sounds = o->addComponent<QuestSounds>();
    sounds->scQuestMgr = mgr;
    sounds->goRewardCoin = reward;
    sounds->Audio_Letter = SK::Sound(&letter->gameObject(), QuestSounds::kLetterClip);
    sounds->Audio_Reward = SK::Sound(reward->parent(), QuestSounds::kRewardClip);

    auto* targets = o->addComponent<QuestTargets>();
    targets->scQuestMgr = mgr;
    targets->goLetter = &click->gameObject();
    targets->goLetterText = &backdrop.line->gameObject();
    targets->goQuestCancel = request.cancel;
    targets->goCancelOk = popup.ok;
    targets->goCancelClose = popup.close;
    return q;
}
