/*
 * Attaches motion components to objects the scene code has built and hands them the references
 * they work on; the movement itself runs in those components. FadeInFromBlack and SpeechBubble are
 * the exceptions that create their own object first. A missing main object means nothing is added,
 * so optional parts can be passed straight in. Order matters for buttons: PressDown chooses its
 * effects from the pictures and labels it finds, so it comes after PressableFace and after the
 * captions are in place.
 */
#include "game/scenes/SceneMotion.h"

#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/TextLabel.h"
#include "game/motion/Action_ObjLoop_UpDown.h"
#include "game/motion/ButtonDownSubImgPos.h"
#include "game/motion/ButtonDownTextPos.h"
#include "game/motion/CatCtr.h"
#include "game/motion/FadeInOutCtr.h"
#include "game/motion/ImgScaleConverter.h"
#include "game/motion/PopupOpenAction.h"
#include "game/pages/ClickReturnBT.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/presentation/BrewPulse.h"
#include "game/presentation/LetterSpeech.h"
#include "game/presentation/MergeTargetGlow.h"
#include "game/presentation/NoticeSpring.h"
#include "game/presentation/ShopMoments.h"
#include "game/presentation/SpringOnShow.h"
#include "game/quests/QuestMgr.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "game/scenes/ShopPage.h"
#include "game/scenes/SortingLayers.h"

PopupOpenAction* SceneMotion::OpenBounce(eng::Object* popup) {
    if (!popup) return nullptr;
    return popup->addComponent<PopupOpenAction>();
}

PopupOpenAction* SceneMotion::PageBounce(eng::Object* page) {
    PopupOpenAction* bounce = OpenBounce(page);
    if (bounce) bounce->bPageAction = true;
    return bounce;
}

// The bob moves the object itself. If a tap area must stay put, pass a child picture, as the quest
// letter's mark does under its click area.
Action_ObjLoop_UpDown* SceneMotion::Bob(eng::Object* o) {
    if (!o) return nullptr;
    return o->addComponent<Action_ObjLoop_UpDown>();
}

// Moves the button's look into a child "Picture" of the same size and pivot, so the look can shift
// while the touch area stays still. Call it before adding captions, so that the face comes first
// among the children, and once per button: a second call would copy an image that is already
// blank.
eng::Image* SceneMotion::PressableFace(eng::Image* button) {
    if (!button) return nullptr;
    eng::Object& o = button->gameObject();
    eng::Object* face = eng::Object::create("Picture", &o);
    face->setSize(o.size());
    face->setPivot(o.pivot());
    auto* img = face->addComponent<eng::Image>();
    img->setRaycastTarget(false);
    img->setSprite(button->sprite());
    img->setColor(button->color());
    // The button's own image draws nothing (no sprite, no colour) but still takes the presses.
    button->setSprite(nullptr);
    button->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    return img;
}

// Gathers the button's own image and those below it, and notes whether there is a label, then adds
// the matching press effects. A button that already carries a ButtonDownFeedback is left as it is.
void SceneMotion::PressDown(eng::Object* button) {
    if (!button || button->getComponent<ButtonDownFeedback>()) return;
    // A button hidden while the scene is built (buy, upgrade) is looked into all the same; hidden
    // parts below it are not.
    std::vector<eng::Image*> images;
    if (eng::Image* own = button->getComponent<eng::Image>()) images.push_back(own);
    bool caption = button->getComponent<eng::TextLabel>() != nullptr;
    for (size_t i = 0; i < button->childCount(); ++i) {
        button->child(i)->getComponentsInChildren<eng::Image>(images);
        caption = caption || button->child(i)->getComponentInChildren<eng::TextLabel>() != nullptr;
    }
    // One image alone is the touch area and has nothing to shift inside it, so two are needed. A
    // button treated by PressableFace has its blank image plus "Picture", which makes two; with a
    // caption as well it gets both effects.
    if (images.size() >= 2) button->addComponent<ButtonDownSubImgPos>();
    if (caption) button->addComponent<ButtonDownTextPos>();
}

// Walks the whole tree, root included, and goes on below a button, so nested buttons are treated
// too. Run it once the tree is complete, because parts added later are not seen.
void SceneMotion::PressDownEveryButton(eng::Object* root) {
    if (!root) return;
    if (root->getComponent<eng::Button>() || root->getComponent<ClickReturnBT>()) PressDown(root);
    for (size_t i = 0; i < root->childCount(); ++i) PressDownEveryButton(root->child(i));
}

// Creates a root object with its own canvas on the message layer, so the cover does not depend on
// any page being open.
FadeInOutCtr* SceneMotion::FadeInFromBlack(eng::Vec2 canvasSize) {
    eng::Object* o = eng::Object::create("Fade");
    o->setSize(canvasSize);
    auto* canvas = o->addComponent<eng::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName(SortingLayers::kMessage);
    canvas->setSortingOrder(kFadeOrder);
    auto* img = o->addComponent<eng::Image>();
    img->setRaycastTarget(false);  // a player can act from the first frame
    // Starts fully opaque, so the scene is covered until FadeInOutCtr changes it.
    img->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    return o->addComponent<FadeInOutCtr>();
}

CatCtr* SceneMotion::Meows(eng::Object* cat) {
    if (!cat) return nullptr;
    return cat->addComponent<CatCtr>();
}

NoticeSpring* SceneMotion::SpringNotices(Popup_Msg* popup) {
    if (!popup) return nullptr;
    auto* spring = popup->gameObject().addComponent<NoticeSpring>();
    spring->scMsgPopup = popup;
    return spring;
}

// Puts two components on the button: ImgScaleConverter does the scaling between the two limits,
// and BrewPulse holds the reference to it and to the arrow.
BrewPulse* SceneMotion::PulseWithBrewArrow(eng::Object* brewButton, eng::Object* arrow) {
    if (!brewButton) return nullptr;
    auto* pulse = brewButton->addComponent<ImgScaleConverter>();
    pulse->fConvertMinSize = kPulseMin;
    pulse->fConvertMaxSize = kPulseMax;
    pulse->fSpeed = kPulseStep;
    // Switched off at the start, so the button rests at its normal scale until the pulse is
    // enabled.
    pulse->setEnabled(false);
    auto* driver = brewButton->addComponent<BrewPulse>();
    driver->scPulse = pulse;
    driver->goArrow = arrow;
    return driver;
}

SpeakBubbleMgr* SceneMotion::SpeechBubble(eng::Object* parent) {
    eng::Object* o = eng::Object::create("SpeechBubble", parent);
    // The pieces stand on the rectangle's bottom centre: the pivot is put there.
    o->setPivot({0.5f, 0.0f});
    o->setSize({0.0f, 0.0f});
    // Zero width and height scale keep the bubble out of sight until something scales it up.
    o->setLocalScale({0.0f, 0.0f, 1.0f});
    return o->addComponent<SpeakBubbleMgr>();
}

// LetterSpeech goes on the bubble's own object, so both share one lifetime. The letter is stored
// without a check; only the bubble decides whether anything is added.
LetterSpeech* SceneMotion::SpeakOnLetter(SpeakBubbleMgr* bubble, eng::Object* letter, eng::Vec3 at) {
    if (!bubble) return nullptr;
    auto* speech = bubble->gameObject().addComponent<LetterSpeech>();
    speech->scBubble = bubble;
    speech->goLetter = letter;
    speech->vPos = at;
    return speech;
}

MergeTargetGlow* SceneMotion::GlowOnMergeTarget(Potion_Merge* board) {
    if (!board) return nullptr;
    auto* glow = board->gameObject().addComponent<MergeTargetGlow>();
    glow->scBoard = board;
    return glow;
}

// Prepares the page's parts before adding ShopMoments: the arrows get inner faces and the ability
// row gets its plate's size. A part that is not found is skipped and the component is still added.
// The new faces also give each arrow the second image PressDown looks for, so treat the page's
// buttons afterwards.
ShopMoments* SceneMotion::ShopMomentsOn(Page_Shop* shop) {
    if (!shop) return nullptr;
    eng::Object& page = shop->gameObject();
    // The arrows are single pictures: an inner face presses down.
    if (eng::Object* content = page.findChild(ShopPage::kContent))
        for (const char* arrow : {"BT_Left", "BT_Right"})
            if (eng::Object* o = content->findChild(arrow)) PressableFace(o->getComponent<eng::Image>());
    // The ability row's rectangle is its back plate: the spring rises by its height.
    if (eng::Object* avility = shop->goAvility.get())
        if (eng::Object* back = avility->findChild("Back")) avility->setSize(back->size());
    auto* moments = page.addComponent<ShopMoments>();
    moments->scShop = shop;
    return moments;
}

// Reads goBackImg and goPotion from the manager, so call it after QuestSceneParts::Build has set
// them; an unset one gets no bounce. The cancel popup needs nothing here, since its panel receives
// its bounce while it is built.
void SceneMotion::QuestMomentsOn(QuestMgr* quests) {
    if (!quests) return;
    OpenBounce(quests->goBackImg.get());
    // A bounce in place rather than a spring: the cancel control rides on the request, and a
    // control that flies up under a finger loses its tap.
    if (PopupOpenAction* bounce = OpenBounce(quests->goPotion.get())) bounce->nSpeed = kRequestBounceSpeed;
}

// The component sits on the popup's object while its target is the frame around the reward
// picture, or the picture itself when it has no parent. Without a popup or a reward image nothing
// is added.
SpringOnShow* SceneMotion::SpringRewardOnShow(Popup_AD_Reward* popup) {
    eng::Image* reward = popup ? popup->ImgReward.get() : nullptr;
    if (!reward) return nullptr;
    auto* spring = popup->gameObject().addComponent<SpringOnShow>();
    // The picture's frame springs: its rectangle, not the picture's, measures the rise.
    eng::Object& picture = reward->gameObject();
    spring->goTarget = picture.parent() ? picture.parent() : &picture;
    return spring;
}
