// The scene code's one-liners for motion: give a popup or page its open bounce, make one bob,
// press buttons' pictures and captions down, fade a scene in from black, let a cat meow, pulse the
// brew button with the tutorial's arrow, let the witch speak when a letter arrives, and light the
// potion a carried one would merge with. The components that do it are the presentation extras
// (game/presentation); none of it delays a rule of the game: it only moves, scales and colours
// objects.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Action_ObjLoop_UpDown;
class BrewPulse;
class CatCtr;
class FadeInOutCtr;
class LetterSpeech;
class MergeTargetGlow;
class NoticeSpring;
class Page_Shop;
class Popup_AD_Reward;
class Popup_Msg;
class PopupOpenAction;
class QuestMgr;
class Potion_Merge;
class ShopMoments;
class SpeakBubbleMgr;
class SpringOnShow;

struct SceneMotion {
    // The open bounce each time the popup shows (0.8 to 1.05 and back to 1 in 80 ms).
    static PopupOpenAction* OpenBounce(eng::Object* popup);
    // A page's gentler bounce each time it opens (1 to 1.1 and back).
    static PopupOpenAction* PageBounce(eng::Object* page);
    // An endless bob around the object's place (30 units up and down, 500 ms a cycle).
    static Action_ObjLoop_UpDown* Bob(eng::Object* o);

    // A button that is one picture gets an inner copy of it that presses down: the button's own
    // image stays as the (invisible) area that takes presses. Returns the picture now shown, the
    // one to give new sprites to.
    static eng::Image* PressableFace(eng::Image* button);
    // Presses the inner picture (the second image) and the caption (the first label) of the button
    // down while it is held; a button with neither keeps still.
    static void PressDown(eng::Object* button);
    // PressDown for every button of the subtree, hidden ones included.
    static void PressDownEveryButton(eng::Object* root);

    // A black overlay over the whole canvas that fades out over the scene's first 34 frames.
    static FadeInOutCtr* FadeInFromBlack(eng::Vec2 canvasSize);
    static CatCtr* Meows(eng::Object* cat);
    // Every notice of the message popup springs into view.
    static NoticeSpring* SpringNotices(Popup_Msg* popup);
    // The brew button pulses while the tutorial's brew arrow shows (null: no arrow in the game yet).
    static BrewPulse* PulseWithBrewArrow(eng::Object* brewButton, eng::Object* arrow);
    // The speech bubble's object under `parent` (where it sorts), hidden until it speaks.
    static SpeakBubbleMgr* SpeechBubble(eng::Object* parent);
    // The bubble speaks at world `at` when the letter's object shows.
    static LetterSpeech* SpeakOnLetter(SpeakBubbleMgr* bubble, eng::Object* letter, eng::Vec3 at);
    // The potion a carried potion would merge with glows while they touch.
    static MergeTargetGlow* GlowOnMergeTarget(Potion_Merge* board);
    // The shop page's browse arrows press down, and its equip and upgrade moments spring into view.
    static ShopMoments* ShopMomentsOn(Page_Shop* shop);
    // The open letter bounces open, and so does the customer's request each time it shows.
    static void QuestMomentsOn(QuestMgr* quests);
    // The advert's reward picture springs into view each time the reward popup opens.
    static SpringOnShow* SpringRewardOnShow(Popup_AD_Reward* popup);

    // The brew pulse: 1 to 1.08 and back, about half a second a cycle at 60 frames per second.
    static constexpr float kPulseMin = 1.0f;
    static constexpr float kPulseMax = 1.08f;
    static constexpr float kPulseStep = 0.006f;
    // The fade draws over everything, the short notice included.
    static constexpr int kFadeOrder = 1000;
    // The request's bounce at half speed (160 ms), so it reads at its small size.
    static constexpr int64_t kRequestBounceSpeed = 2;
};
