#include "game/scenes/ShopPage.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "game/automation/ShopTargets.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_Msg.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"

using eng::Color;
using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

namespace {

// Places on the page, relative to its centre (the page stands at ScreenLayout::kPage). The content
// node sits low enough that the name row (at Page_Shop::kNameY inside it) clears the page title.
constexpr Vec2 kContentPlace{0.0f, -90.0f};
constexpr Vec2 kNameSize{560.0f, 100.0f};
constexpr Vec2 kLevelSize{240.0f, 90.0f};
constexpr Vec2 kPlate{0.0f, 535.0f};  // in the content node, behind the name row
constexpr Vec2 kPlateSize{900.0f, 130.0f};
constexpr Vec2 kContentText{0.0f, 440.0f};
constexpr Vec2 kContentTextSize{880.0f, 70.0f};
constexpr Vec2 kPedestal{0.0f, 115.0f};
constexpr Vec2 kPot{0.0f, 135.0f};  // the skeleton's origin, its floor line on the pedestal's top
constexpr float kPotScale = 1.05f;
constexpr Vec2 kEffect{0.0f, 260.0f};
constexpr Vec2 kArrowLeft{-390.0f, 200.0f};
constexpr Vec2 kArrowRight{390.0f, 200.0f};
constexpr Vec2 kArrowSize{120.0f, 142.0f};
constexpr Vec2 kAvility{0.0f, 0.0f};
// High enough that the tutorial's arrow over the buy button below stays off its caption.
constexpr Vec2 kEquip{0.0f, -125.0f};
constexpr Vec2 kEquipSize{400.0f, 130.0f};
constexpr Vec2 kBuySize{600.0f, 160.0f};
// The price's coin, on the buy and upgrade buttons: the caption keeps the left half, the price
// (up to the seven digits of the last upgrade) the right.
constexpr Vec2 kPriceOnButton{30.0f, -4.0f};

// The buy button, in page space: where the tutorial's shop arrow points.
Vec2 BuyButtonPlace() {
    return {L::kShopArrow.x - L::kPage.x, L::kShopArrow.y - L::kPage.y};
}

Object* Button(Object* parent, const std::string& name, Vec2 pos, const std::string& sprite, Vec2 size,
               Color fallback, Page_Shop* shop, void (Page_Shop::*onClick)()) {
    eng::Image* img = SK::Picture(parent, name, pos, sprite, size, fallback);
    SK::Clickable(img, shop, onClick);
    return &img->gameObject();
}

void ButtonCaption(Object* button, Vec2 pos, Vec2 size, const char* korean, const char* english,
                   float fontSize = 58.0f) {
    SK::Caption(SK::ShadowLabel(button, "Caption", pos, size, "", fontSize, P::kCream, SK::Rgb(0x2a1400)),
                korean, english);
}

eng::TextLabel* OutlinedLabel(Object* parent, const std::string& name, Vec2 pos, Vec2 size, const char* font,
                              float fontSize, Color color, eng::HAlign align = eng::HAlign::Center) {
    eng::TextLabel* label = SK::Label(parent, name, pos, size, "", font, fontSize, color, align);
    SK::Outlined(label, P::kOutlineInk, {3.0f, -3.0f});
    return label;
}

// The cauldron on show: pedestal, skeleton, the upgrade's burst and the browse arrows.
void BuildDisplay(Object* content, Page_Shop* shop) {
    SK::Picture(content, "Pedestal", kPedestal, "Images/shop/pedestal", {0.0f, 0.0f}, SK::Rgb(0x8a7c9c));
    Object* potObj = SK::Node(content, "Pot", kPot);
    potObj->setLocalScale({kPotScale, kPotScale, 1.0f});
    auto* pot = potObj->addComponent<eng::SkeletonAnimation>();
    pot->setInitial("idle", true, "pot_bubble_basic");
    pot->setSkeletonDataPath("Spine/pot");
    shop->skaPot = pot;

    // Plays on activation as placed; the page switches that off, so it bursts on upgrades only.
    Object* effect = SK::Node(content, "PotUpEffect", kEffect);
    auto* ps = effect->addComponent<eng::ParticleSystem>();
    ps->setSprite("Images/ui/sparkle");
    ps->setBurst(18, 460.0f, 0.8f);
    ps->setStartSize(56.0f);
    ps->setStartColor(P::kGold);
    ps->setPlayOnAwake(true);
    shop->psPotUpEffect = ps;

    Object* left = Button(content, "BT_Left", kArrowLeft, "Images/ui/button_prev", kArrowSize,
                          SK::Rgb(0xff9a2e), shop, &Page_Shop::OnClick_Left);
    auto* click = left->addComponent<eng::AudioSource>();
    click->setClip("Sound/click");
    shop->Audio_BTClick = click;
    Button(content, "BT_Right", kArrowRight, "Images/ui/button_next", kArrowSize, SK::Rgb(0xff9a2e), shop,
           &Page_Shop::OnClick_Right);
}

// Name plate, level (a child of the name, so the two move together), description.
void BuildTexts(Object* content, Page_Shop* shop) {
    SK::Picture(content, "NamePlate", kPlate, "Images/ui/panel_msg", kPlateSize, SK::Rgb(0x6a3a8a));
    eng::TextLabel* name = OutlinedLabel(content, "txPotName", {0.0f, Page_Shop::kNameY}, kNameSize,
                                         SK::kFontNumbers, 70.0f, P::kCream);
    eng::TextLabel* level = OutlinedLabel(&name->gameObject(), "txPotLevel", {0.0f, Page_Shop::kLevelY},
                                          kLevelSize, SK::kFontNumbers, 60.0f, P::kGold);
    eng::TextLabel* about =
        SK::Label(content, "txContent", kContentText, kContentTextSize, "", SK::kFontText, 44.0f, P::kInk);
    shop->txPotName = name;
    shop->txPotLevel = level;
    shop->txContent = about;
}

// The ability row: a caption, the number (the group's second label) and the per-cent sign.
void BuildAvility(Object* content, Page_Shop* shop) {
    Object* avility = SK::Node(content, "Avility", kAvility);
    SK::Picture(avility, "Back", {0.0f, 0.0f}, "Images/ui/hud_pill", {620.0f, 96.0f}, P::kPill);
    SK::Picture(avility, "Icon", {-250.0f, 0.0f}, "Images/shop/ability_icon", {0.0f, 0.0f},
                SK::Rgb(0x4fb82e));
    eng::TextLabel* caption = OutlinedLabel(avility, "Caption", {-70.0f, 0.0f}, {300.0f, 80.0f},
                                            SK::kFontNumbers, 48.0f, P::kCream);
    SK::Caption(caption, "확률 +", "CHANCE +");
    OutlinedLabel(avility, "Value", {140.0f, 0.0f}, {160.0f, 80.0f}, SK::kFontNumbers, 56.0f, P::kGold,
                  eng::HAlign::Right);
    OutlinedLabel(avility, "Percent", {250.0f, 0.0f}, {60.0f, 80.0f}, SK::kFontNumbers, 56.0f, P::kGold,
                  eng::HAlign::Left)
        ->setText("%");
    shop->goAvility = avility;
}

// The equip button, with the equipped mark over it while the cauldron on show is the one in use.
void BuildEquip(Object* content, Page_Shop* shop) {
    Object* equip = Button(content, "BT_Equip", kEquip, "Images/ui/button_blue", kEquipSize,
                           SK::Rgb(0x3a9ef0), shop, &Page_Shop::OnClick_EnablePot);
    ButtonCaption(equip, {0.0f, 8.0f}, {340.0f, 90.0f}, "장착하기", "EQUIP");
    Object* mark = SK::Node(content, "EnableMark", kEquip);
    mark->setSize(kEquipSize);
    SK::Picture(mark, "Equipped", {0.0f, 0.0f}, Page_Shop::kEquipEnglish, {0.0f, 0.0f}, SK::Rgb(0x3a9a2a));
    SK::Picture(mark, "Check", {-kEquipSize.x * 0.5f - 20.0f, 10.0f}, "Images/shop/enable_mark", {0.0f, 0.0f},
                SK::Rgb(0x3a9a2a));
    mark->setActive(false);
    shop->goEnableMark = mark;
    shop->goEnableMark2 = mark->findChild("Equipped");
}

// Buy and upgrade share one place; the price group sits on whichever shows.
void BuildBuyAndUpgrade(Object* page, Page_Shop* shop) {
    const Vec2 at = BuyButtonPlace();
    Object* buy = Button(page, "BT_Buy", at, "Images/ui/button_green", kBuySize, SK::Rgb(0x4fb82e), shop,
                         &Page_Shop::OnClick_Buy);
    ButtonCaption(buy, {-170.0f, 8.0f}, {220.0f, 90.0f}, "구매", "BUY");
    Object* upgrade = Button(page, "BT_Upgrade", at, "Images/ui/button_orange", kBuySize, SK::Rgb(0xff9a2e),
                             shop, &Page_Shop::OnClick_UpGrade);
    ButtonCaption(upgrade, {-150.0f, 8.0f}, {250.0f, 90.0f}, "강화", "UPGRADE", 52.0f);
    // It shows in BUY's place the moment a cauldron is bought: a quick second tap on BUY must not
    // upgrade it too.
    upgrade->getComponent<eng::Button>()->setArmsUnderPointer(true);
    buy->setActive(false);
    upgrade->setActive(false);
    shop->goBT_Buy = buy;
    shop->goBT_Upgrade = upgrade;

    Object* price = SK::Node(page, "PriceIcon", {at.x + kPriceOnButton.x, at.y + kPriceOnButton.y});
    SK::Picture(price, "Coin", {0.0f, 0.0f}, "Images/coin/coin", {56.0f, 56.0f}, P::kGold);
    OutlinedLabel(price, "Value", {40.0f + 95.0f, 0.0f}, {190.0f, 70.0f}, SK::kFontNumbers, 48.0f, P::kCream,
                  eng::HAlign::Left);
    shop->goPriceIcon = price;
}

}  // namespace

Page_Shop* ShopPage::Build(Object* page, Popup_Msg* popup) {
    auto* shop = page->addComponent<Page_Shop>();
    Object* content = SK::Node(page, ShopPage::kContent, kContentPlace);
    BuildTexts(content, shop);
    BuildDisplay(content, shop);
    BuildAvility(content, shop);
    BuildEquip(content, shop);
    BuildBuyAndUpgrade(page, shop);
    shop->scMsgPopup = popup;

    if (Object* holder = page->parent()) {
        auto* targets = holder->addComponent<ShopTargets>();
        targets->scShop = shop;
        targets->goLeft = content->findChild("BT_Left");
        targets->goRight = content->findChild("BT_Right");
        targets->goBuy = shop->goBT_Buy;
        targets->goUpgrade = shop->goBT_Upgrade;
        targets->goEquip = content->findChild("BT_Equip");
    }
    return shop;
}
