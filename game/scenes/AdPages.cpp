#include "game/scenes/AdPages.h"

#include <string>

#include "engine/Engine.h"
#include "game/ads/AdmobBannerScript.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/automation/AdSceneTargets.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Page_Ad.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/presentation/BannerCaption.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SortingLayers.h"

using eng::Color;
using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;

namespace {

const Color kWarning = SK::Rgb(0xa8321e);

// The advert page, in the page's space (1000 x 1400, title at the top). The offer texts are placed
// by Page_Ad in the space of "Offers"; that node sits where their fixed positions fall into the
// two cards: gold above, the magic with its warning below.
constexpr Vec2 kOffers{0.0f, 540.0f};
constexpr Vec2 kCoinMsg{-320.0f, -110.0f};  // in Offers; the page does not move it
constexpr Vec2 kGoldCard{0.0f, 370.0f};
constexpr Vec2 kGoldCardSize{940.0f, 330.0f};
constexpr Vec2 kMagicCard{0.0f, -150.0f};
constexpr Vec2 kMagicCardSize{940.0f, 620.0f};
constexpr Vec2 kGoldPicture{330.0f, 390.0f};
constexpr Vec2 kMagicPicture{330.0f, 0.0f};
constexpr Vec2 kOfferPictureSize{260.0f, 213.0f};
constexpr Vec2 kGoldButton{-80.0f, 270.0f};
constexpr Vec2 kMagicButton{-80.0f, -370.0f};
constexpr Vec2 kOfferButtonSize{420.0f, 120.0f};

// The reward popup, in world space over the shelf.
constexpr Vec2 kReward{0.0f, 40.0f};
constexpr Vec2 kBackdropSize{4000.0f, 6000.0f};  // past the screen on any ratio the camera shows
constexpr Vec2 kRewardPanelSize{860.0f, 1120.0f};
constexpr Vec2 kRewardTitle{0.0f, 460.0f};
constexpr Vec2 kRewardPicture{0.0f, 90.0f};
// The picture springs in a frame of this rectangle: the spring rises by 1.5 times its height, so at
// the peak (stretched 1.5 times) the 360 tall picture's top stays under the title's box.
constexpr Vec2 kRewardSpringSize{440.0f, 30.0f};
constexpr Vec2 kRewardIcon{-170.0f, -170.0f};
constexpr Vec2 kRewardValue{50.0f, -170.0f};
constexpr Vec2 kValuePlate{-20.0f, -170.0f};
constexpr Vec2 kValuePlateSize{620.0f, 150.0f};
constexpr Vec2 kRewardClose{0.0f, -410.0f};
constexpr Vec2 kRewardCloseSize{360.0f, 130.0f};

// A text block whose position is its left edge's middle, so x names where the lines start.
eng::TextLabel* OfferText(Object* parent, const std::string& name, Vec2 pos, Vec2 size, float fontSize,
                          Color color) {
    eng::TextLabel* label =
        SK::Label(parent, name, pos, size, "", SK::kFontText, fontSize, color, eng::HAlign::Left);
    label->gameObject().setPivot({0.0f, 0.5f});
    return label;
}

Object* OfferButton(Object* page, const std::string& name, Vec2 pos, const char* sprite, Color fallback,
                    Color edge) {
    eng::Image* button = SK::Picture(page, name, pos, sprite, kOfferButtonSize, fallback);
    Object* o = &button->gameObject();
    SK::Picture(o, "Play", {-150.0f, 0.0f}, "Images/ad/play_icon", {76.0f, 76.0f}, P::kCream);
    SK::Caption(SK::ShadowLabel(o, "Caption", {40.0f, 2.0f}, {300.0f, 100.0f}, "", 56.0f, P::kCream, edge),
                "광고 보기", "WATCH AD");
    return o;
}

Popup_AD_Reward* BuildReward(Object* o, Object*& closeButton) {
    o->setLocalPosition({kReward.x, kReward.y, 0.0f});
    SK::CanvasOn(o, SortingLayers::kPopup, 0);
    // The backdrop dims the game and takes every press until the popup is closed.
    eng::Image* backdrop =
        SK::Picture(o, "Backdrop", {0.0f, 0.0f}, "", kBackdropSize, {0.0f, 0.0f, 0.0f, 0.6f});
    backdrop->setRaycastTarget(true);
    // The window bounces open over the backdrop, which stays still.
    Object* w = SK::Node(o, "Window", {0.0f, 0.0f});
    SceneMotion::OpenBounce(w);
    SK::Picture(w, "Panel", {0.0f, 0.0f}, "Images/ui/panel_page", kRewardPanelSize, P::kParchment);
    eng::TextLabel* title =
        SK::Label(w, "txTitle", kRewardTitle, {700.0f, 110.0f}, "", SK::kFontNumbers, 84.0f, P::kGold);
    SK::Outlined(title, SK::Rgb(0x5a3620), {4.0f, -4.0f});
    // Soft rays behind the reward picture.
    SK::Picture(w, "Rays", kRewardPicture, "Images/ui/ray_effect", {640.0f, 640.0f}, SK::Rgb(0xffe9a0))
        ->setColor({1.0f, 1.0f, 1.0f, 0.7f});
    Object* spring = SK::Node(w, "RewardSpring", kRewardPicture);
    spring->setSize(kRewardSpringSize);
    eng::Image* reward =
        SK::Picture(spring, "ImgReward", {0.0f, 0.0f}, "Images/ad/ad_0001", {0.0f, 0.0f}, SK::Rgb(0xc8a060));
    // The value and its icon on a dark plate: the value's light inks (gold, ice blue) read on it,
    // not on the cream panel.
    SK::Picture(w, "ValuePlate", kValuePlate, AdPages::kValuePlateSprite, kValuePlateSize, P::kPill);
    eng::Image* icon =
        SK::Picture(w, "ImgRewardIcon", kRewardIcon, "Images/coin/coin", {0.0f, 0.0f}, P::kGold);
    eng::TextLabel* value = SK::Label(w, "txRewardValue", kRewardValue, {420.0f, 120.0f}, "",
                                      SK::kFontNumbers, 96.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    SK::Outlined(value, {1.0f, 1.0f, 1.0f, 1.0f}, {4.0f, -4.0f});

    auto* popup = o->addComponent<Popup_AD_Reward>();
    popup->ImgReward = reward;
    popup->ImgRewardIcon = icon;
    popup->txRewardValue = value;
    popup->txTitle = title;

    eng::Image* close =
        SK::Picture(w, "Close", kRewardClose, "Images/ui/button_green", kRewardCloseSize, P::kGreen);
    SK::Clickable(close, popup, &Popup_AD_Reward::OnClick_RewardClose);
    SK::Caption(SK::ShadowLabel(&close->gameObject(), "Caption", {0.0f, 4.0f}, kRewardCloseSize, "", 64.0f,
                                P::kCream, P::kGreenEdge),
                "받기", "CLAIM");
    closeButton = &close->gameObject();
    o->setActive(false);  // hidden until an advert earns a reward
    return popup;
}

}  // namespace

Object* AdPages::Build(Object* page, Object* root, PageCtr* pages, Popup_Msg* msg) {
    Object* drivers = SK::Node(root, kDriversName, {0.0f, 0.0f});
    auto* video = drivers->addComponent<AdmobVideoScript>();
    video->scPopupMsg = msg;
    drivers->addComponent<AdmobBannerScript>();
    drivers->addComponent<BannerCaption>();

    Object* rewardButton = nullptr;
    Popup_AD_Reward* reward = BuildReward(SK::Node(root, kRewardName, {0.0f, 0.0f}), rewardButton);

    SK::Picture(page, "GoldCard", kGoldCard, "Images/book/card", kGoldCardSize, P::kCard);
    SK::Picture(page, "MagicCard", kMagicCard, "Images/book/card", kMagicCardSize, P::kCard);
    SK::Picture(page, "GoldPicture", kGoldPicture, "Images/ad/ad_0001", kOfferPictureSize, SK::Rgb(0xc8a060));
    SK::Picture(page, "MagicPicture", kMagicPicture, "Images/ad/ad_0002", kOfferPictureSize,
                SK::Rgb(0x8a6ac8));
    Object* offers = SK::Node(page, "Offers", kOffers);
    auto* pageAd = page->addComponent<Page_Ad>();
    pageAd->txCoinMsg = OfferText(offers, "txCoinMsg", kCoinMsg, {560.0f, 120.0f}, 42.0f, P::kInk);
    pageAd->txBufMsg = OfferText(offers, "txBufMsg", {Page_Ad::kEnglishX, Page_Ad::kBufMsgY},
                                 {560.0f, 160.0f}, 40.0f, P::kInk);
    pageAd->txWarringMsg = OfferText(offers, "txWarringMsg", {Page_Ad::kEnglishX, Page_Ad::kWarringMsgY},
                                     {600.0f, 130.0f}, 32.0f, kWarning);

    Object* gold = OfferButton(page, "BT_Gold", kGoldButton, "Images/ui/button_orange", SK::Rgb(0xf0902e),
                               SK::Rgb(0x7a3a10));
    SK::Clickable(gold->getComponent<eng::Image>(), pageAd, &Page_Ad::OnClick_AD_Gold);
    Object* magic = OfferButton(page, "BT_Magic", kMagicButton, "Images/ui/button_purple", SK::Rgb(0x7f4fbf),
                                SK::Rgb(0x3a1c5a));
    SK::Clickable(magic->getComponent<eng::Image>(), pageAd, &Page_Ad::OnClick_AD_Buf);

    pageAd->goReward = &reward->gameObject();
    pageAd->scPageCtr = pages;
    pageAd->AdVideo = video;

    auto* targets = drivers->addComponent<AdSceneTargets>();
    targets->goAdGold = gold;
    targets->goAdMagic = magic;
    targets->goRewardClose = rewardButton;
    targets->scVideo = video;
    targets->scPageAd = pageAd;
    targets->scReward = reward;
    return page;
}
