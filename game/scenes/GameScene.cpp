#include "game/scenes/GameScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/SkeletonAnimation.h"
#include "game/automation/AutoPlaySection.h"
#include "game/automation/SceneTargets.h"
#include "game/core/Loading.h"
#include "game/core/TimeCtr.h"
#include "game/pages/ClickReturnBT.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Page_Book.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/scenes/AdPages.h"
#include "game/scenes/AnnouncePanel.h"
#include "game/scenes/FeedbackSights.h"
#include "game/scenes/HelpPointers.h"
#include "game/scenes/QuestSceneParts.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/ShopPage.h"
#include "game/scenes/SortingLayers.h"
#include "game/settings/G_Settings.h"
#include "game/workshop/HelpMgr.h"
#include "game/workshop/InvenSelectObjCtr.h"
#include "game/workshop/Potion_Merge.h"

using eng::Color;
using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

namespace {

// The room's own fallbacks, drawn where a picture is missing (the shared colours: ScenePalette).
const Color kWall = SK::Rgb(0x3a2850);
const Color kWood = SK::Rgb(0x8a5a32);
const Color kWoodDark = SK::Rgb(0x5a3620);

constexpr const char* kSoundPot = "Sound/brewing";
// The speech bubble's tail, just right of the witch's face.
constexpr eng::Vec3 kSpeechAt{-372.0f, 842.0f, 0.0f};
constexpr const char* kSoundBin = "Sound/bin";
constexpr const char* kSoundBinReset = "Sound/bin_reset";

eng::SkeletonAnimation* Skeleton(Object* parent, const std::string& name, Vec2 pos, float scale,
                                 const std::string& data, const std::string& animation,
                                 const std::string& skin = "") {
    Object* o = SK::Node(parent, name, pos);
    o->setLocalScale({scale, scale, 1.0f});
    auto* ska = o->addComponent<eng::SkeletonAnimation>();
    ska->setInitial(animation, true, skin);
    ska->setSkeletonDataPath(data);
    return ska;
}

// --- The workshop board: shelf, witch, cauldron, bin, brew button ----------------------------

struct BoardParts {
    Potion_Merge* board = nullptr;
    Object* brew = nullptr;
    Object* binArea = nullptr;
};

Object* BuildBrewButton(Object* board, Potion_Merge* merge, eng::TextLabel*& price) {
    eng::Image* button =
        SK::Picture(board, "BrewButton", L::kBrew, "Images/ui/brew_button", L::kBrewSize, P::kGreen);
    SK::Clickable(button, merge, &Potion_Merge::BT_MakePotion);
    Object* o = &button->gameObject();
    SK::Picture(o, "Icon", {-110.0f, 15.0f}, "Images/ui/brew_icon", {0.0f, 0.0f}, P::kPill);
    SK::Caption(
        SK::ShadowLabel(o, "Caption", {55.0f, 32.0f}, {220.0f, 80.0f}, "", 68.0f, P::kCream, P::kGreenEdge),
        "제조", "BREW");
    SK::Picture(o, "Coin", {0.0f, -38.0f}, "Images/coin/coin", {52.0f, 52.0f}, P::kGold);
    // The price, left-aligned from just right of the coin: a shadow label whose face is the second
    // label of its hierarchy, the mirror the board keeps equal to it.
    constexpr float kPriceLeft = 34.0f, kPriceWidth = 180.0f;
    price = SK::ShadowLabel(o, "txMakePrice", {kPriceLeft + kPriceWidth * 0.5f, -38.0f}, {kPriceWidth, 60.0f},
                            "", 50.0f, P::kCream, P::kGreenEdge, eng::HAlign::Left);
    return o;
}

BoardParts BuildBoard(Object* o, Popup_Msg* popup, eng::TextLabel* coin, eng::TextLabel* bufTime) {
    BoardParts parts;
    o->setLocalPosition({L::kBoard.x, L::kBoard.y, 0.0f});
    // The board's set-up runs when the root wakes; its references are all in place before that.
    auto* board = o->addComponent<Potion_Merge>();
    parts.board = board;

    SK::Picture(o, "Cabinet", L::kCabinet, "Images/bg/shelf", L::kCabinetSize, kWoodDark);
    eng::SkeletonAnimation* witch = Skeleton(o, "Witch", L::kWitch, L::kWitchScale, "Spine/witch", "idle");
    eng::SkeletonAnimation* pot =
        Skeleton(o, "Pot", L::kPot, L::kPotScale, "Spine/pot", "idle", "pot_bubble_basic");
    board->Audio_Pot = SK::Sound(&pot->gameObject(), kSoundPot);

    Object* inven = SK::Node(o, "Inven", L::kShelf);
    inven->setSize(L::kCabinetSize);

    eng::SkeletonAnimation* bin = Skeleton(o, "Bin", L::kBinOrigin, 1.0f, "Spine/bin", "idle", "0000");
    board->Audio_Bin = SK::Sound(&bin->gameObject(), kSoundBin);
    board->Audio_Bin_Reset = SK::Sound(&bin->gameObject(), kSoundBinReset);
    // The bin's trigger: the carried potion touches it when it is over the bin.
    Object* binArea = SK::Node(o, "BinArea", L::kBinArea);
    binArea->setSize(L::kBinAreaSize);
    binArea->setTag(InvenSelectObjCtr::kTagBin);
    auto* binBox = binArea->addComponent<eng::BoxCollider2D>();
    binBox->setSize(L::kBinAreaSize);
    binBox->setTrigger(true);
    parts.binArea = binArea;

    eng::TextLabel* price = nullptr;
    parts.brew = BuildBrewButton(o, board, price);

    board->goInven = inven;
    board->scMsgPopup = popup;
    board->skaWitch = witch;
    board->skaPot = pot;
    board->skaBin = bin;
    board->txCoin = coin;
    board->txMakePrice = price;
    board->txBufTime = bufTime;
    return parts;
}

// --- The interface canvas: coins, automatic-play time, exit, bottom menu ----------------------

struct UiParts {
    eng::Canvas* canvas = nullptr;
    eng::TextLabel* coin = nullptr;
    eng::TextLabel* bufTime = nullptr;
    Object* returnButton = nullptr;
    Object* menu = nullptr;
    Object* menuButtons[PageCtr::kPageCount]{};
    eng::Image* menuImages[PageCtr::kPageCount]{};
    eng::Image* menuPictures[PageCtr::kPageCount]{};  // what each button shows (it presses down)
};

UiParts BuildUi(Object* o) {
    UiParts ui;
    ui.canvas = SK::CanvasOn(o, SortingLayers::kUI, 0);

    // Coins: the icon is where reward coins land; the number runs to the right of it.
    SK::Picture(o, "CoinPill", L::kCoinPill, "Images/ui/hud_pill", L::kCoinPillSize, P::kPill);
    SK::Picture(o, "CoinIcon", L::kCoinIcon, "Images/coin/coin", {90.0f, 90.0f}, P::kGold);
    ui.coin = SK::Label(o, "txCoin", {L::kCoinIcon.x + 55.0f + 150.0f, L::kCoinIcon.y - 2.0f},
                        {300.0f, 80.0f}, "", SK::kFontNumbers, 60.0f, P::kGold, eng::HAlign::Left);
    SK::Outlined(ui.coin, P::kOutlineInk, {3.0f, -3.0f});

    // Remaining automatic-play time: the label's object (pill, hourglass, text and its mirror) is
    // hidden until automatic play shows it. The text is the dark shadow on the pill's own object
    // and its mirror, the face, in the magic reward's ice blue; the hourglass sits inside the
    // pill's left end, clear of the centred text up to "10:00".
    eng::Image* pill =
        SK::Picture(o, "txBufTime", L::kBufPill, "Images/ui/hud_pill", L::kBufPillSize, P::kPill);
    Object* bufObj = &pill->gameObject();
    constexpr float kBufTextSize = 58.0f;
    ui.bufTime = bufObj->addComponent<eng::TextLabel>();  // drawn over its own backing
    ui.bufTime->setRaycastTarget(false);
    ui.bufTime->setFont(SK::kFontNumbers);
    ui.bufTime->setFontSize(kBufTextSize);
    ui.bufTime->setColor(SK::Rgb(0x120a1c));
    ui.bufTime->setOverflow(true, true);
    SK::Picture(bufObj, "Icon", {-L::kBufPillSize.x * 0.5f + 46.0f, 0.0f}, "Images/buff/buff", {84.0f, 84.0f},
                SK::Rgb(0xb48cff));
    SK::Label(bufObj, "Face", {-3.0f, 3.0f}, L::kBufPillSize, "", SK::kFontNumbers, kBufTextSize,
              eng::Color{0.68f, 0.98f, 1.0f, 1.0f});
    bufObj->setActive(false);

    // The exit key's object: releasing a press on it leaves for the title screen, like two presses
    // of the back key.
    eng::Image* exit =
        SK::Picture(o, "Return", L::kReturn, "Images/ui/button_close", L::kReturnSize, P::kRed);
    exit->setRaycastTarget(true);
    exit->gameObject().addComponent<ClickReturnBT>();
    SceneMotion::PressableFace(exit);
    ui.returnButton = &exit->gameObject();

    // The bottom menu and its three buttons; the banner's band stays free below it.
    SK::Picture(o, "MenuBar", L::kMenuBar, "Images/ui/menu_bar", L::kMenuBarSize, kWood);
    ui.menu = SK::Node(o, "Menu", {0.0f, 0.0f});
    const char* names[PageCtr::kPageCount] = {"BT_Book", "BT_Shop", "BT_AD"};
    for (int i = 0; i < PageCtr::kPageCount; ++i) {
        eng::Image* img =
            SK::Picture(ui.menu, names[i], {L::kMenuX[i], L::kMenuY}, PageCtr::MenuSpritePath(i, false),
                        L::kMenuButtonSize, SK::Rgb(0x7f4fbf));
        ui.menuImages[i] = img;
        ui.menuPictures[i] = SceneMotion::PressableFace(img);
        ui.menuButtons[i] = &img->gameObject();
    }
    return ui;
}

void BindMenu(UiParts& ui, PageCtr* pages) {
    for (int i = 0; i < PageCtr::kPageCount; ++i) {
        SK::Clickable(ui.menuImages[i], [ref = eng::Ref<PageCtr>(pages), i] {
            if (PageCtr* p = ref.get()) p->OnClick_Page(i);
        });
        pages->ImgBTMenu[static_cast<size_t>(i)] = ui.menuPictures[i];
    }
}

// --- The pages over the workshop ---------------------------------------------------------------

Object* PageFrame(Object* parent, const std::string& name, const std::string& titleKorean,
                  const std::string& titleEnglish, PageCtr* pages, int index) {
    eng::Image* frame =
        SK::Picture(parent, name, L::kPage, "Images/ui/panel_page", L::kPageSize, P::kParchment);
    frame->setRaycastTarget(true);  // the open page keeps taps off the shelf beneath it
    Object* o = &frame->gameObject();
    SK::Caption(SK::ShadowLabel(o, "Title", {0.0f, L::kPageSize.y * 0.5f - 85.0f}, {800.0f, 100.0f}, "",
                                70.0f, P::kInk, SK::Rgb(0xd9b98a)),
                titleKorean, titleEnglish);
    // The close button does what tapping the open page's menu button again does.
    eng::Image* close =
        SK::Picture(o, "Close", L::kPageClose, "Images/ui/button_close", {96.0f, 96.0f}, P::kRed);
    SceneMotion::PressableFace(close);
    SK::Clickable(close, [ref = eng::Ref<PageCtr>(pages), index] {
        if (PageCtr* p = ref.get()) {
            if (p->nNowPage == index) p->OnClick_Page(index);
        }
    });
    o->setActive(false);
    return o;
}

Object* BuildBookPage(Object* pagesNode, PageCtr* pages) {
    Object* page = PageFrame(pagesNode, "Page_Book", "손님 도감", "CUSTOMER BOOK", pages, 0);
    auto* book = page->addComponent<Page_Book>();
    for (int i = 0; i < Page_Book::kCustomerCount; ++i) {
        const float y = L::kBookFirstRow - L::kBookRowStep * static_cast<float>(i);
        eng::Image* card = SK::Picture(page, "Customer" + std::to_string(i), {0.0f, y}, "Images/book/card",
                                       L::kBookCardSize, P::kCard);
        Object* row = &card->gameObject();
        SK::Picture(row, "Portrait", {-340.0f, 0.0f}, "Images/book/customer_000" + std::to_string(i + 1),
                    {168.0f, 168.0f}, SK::Rgb(0x9c7fb8));
        SK::Picture(row, "BarFrame", {110.0f, 0.0f}, "Images/ui/progress_frame", {560.0f, 60.0f}, P::kInk);
        // The fill crops from its left edge by the fill amount.
        eng::Image* fill = SK::Picture(row, "BarFill", {110.0f, 0.0f}, "Images/ui/progress_fill",
                                       {540.0f, 40.0f}, SK::Rgb(0xe0496e));
        fill->setFillMethod(eng::Image::FillMethod::Horizontal);
        SK::Picture(row, "Heart", {-170.0f, 0.0f}, "Images/book/heart", {84.0f, 76.0f}, SK::Rgb(0xe0496e));
        book->ImgProgress[static_cast<size_t>(i)] = fill;
    }
    return page;
}

Object* BuildShopPage(Object* pagesNode, PageCtr* pages, Popup_Msg* popup) {
    Object* page = PageFrame(pagesNode, "Page_Shop", "가마솥 상점", "CAULDRON SHOP", pages, 1);
    SceneMotion::ShopMomentsOn(ShopPage::Build(page, popup));
    // The shop's cat lives on this page, on the right of the equip button: clear of the buy and
    // upgrade buttons below.
    SceneMotion::Meows(&Skeleton(page, "Cat", {300.0f, -345.0f}, 0.8f, "Spine/cat", "idle")->gameObject());
    return page;
}

// --- The message popup -------------------------------------------------------------------------

Popup_Msg* BuildPopup(Object* o) {
    o->setLocalPosition({L::kPopup.x, L::kPopup.y, 0.0f});
    SK::CanvasOn(o, SortingLayers::kMessage, 0);
    o->setSize(L::kPopupSize);
    // A light notice card: the popup tints it grey and writes dark text on it.
    auto* img = o->addComponent<eng::Image>();
    img->setSprite(eng::Engine::current().resources().sprite("Images/ui/panel_notice"));
    img->setRaycastTarget(false);  // a notice never blocks the shelf
    SK::Label(o, "Text", {0.0f, 0.0f}, L::kPopupSize, "", SK::kFontText, 60.0f, P::kInk);
    return o->addComponent<Popup_Msg>();
}

}  // namespace

void GameScene::Build(eng::Engine& engine) {
    SortingLayers::Install(engine);
    // A confirmed new game starts here, once the scene before (and the save it made on its way
    // out) is gone, so start-up finds neither the old values nor the old files.
    G_Settings::Instance()->StartOverIfAsked();

    SK::MainCamera();

    Object* loading = SK::Node(nullptr, "Loading", {0.0f, 0.0f});
    auto* start = loading->addComponent<Loading>();

    // The game's root: inactive until start-up has loaded the save files.
    Object* root = SK::Node(nullptr, kRootName, {0.0f, 0.0f});
    root->setActive(false);
    start->goRoot = root;

    // The game clock first: components step in creation order, so every timer uses this frame's
    // time. The containers follow in draw order (within a sorting layer, hierarchy order holds).
    SK::Node(root, "GameClock", {0.0f, 0.0f})->addComponent<TimeCtr>();
    Object* room = SK::Node(root, "Room", {0.0f, 0.0f});
    Object* boardNode = SK::Node(root, "Workshop", {0.0f, 0.0f});
    Object* questNode = SK::Node(root, "Quest", {0.0f, 0.0f});
    Object* uiNode = SK::Node(root, "UI", {0.0f, 0.0f});
    Object* pagesNode = SK::Node(root, "Pages", {0.0f, 0.0f});
    Object* popupNode = SK::Node(root, "Popup_Msg", {0.0f, 0.0f});
    // Last, so its set-up runs after the board has built the slots it names.
    Object* automationNode = SK::Node(root, "Automation", {0.0f, 0.0f});

    SK::CanvasOn(room, SortingLayers::kDefault, 0);
    SK::Picture(room, "Background", {0.0f, 0.0f}, "Images/bg/shop_background", {L::kWidth, L::kHeight},
                kWall);

    UiParts ui = BuildUi(uiNode);
    Popup_Msg* popup = BuildPopup(popupNode);
    BoardParts board = BuildBoard(boardNode, popup, ui.coin, ui.bufTime);
    QuestSceneParts quest = QuestSceneParts::Build(questNode, board.board);

    SK::CanvasOn(pagesNode, SortingLayers::kUI, 10);
    auto* pageCtr = ui.menu->addComponent<PageCtr>();
    pageCtr->goPage[0] = BuildBookPage(pagesNode, pageCtr);
    pageCtr->goPage[1] = BuildShopPage(pagesNode, pageCtr, popup);
    pageCtr->goPage[2] = AdPages::Build(
        PageFrame(pagesNode, "Page_AD", "마법 보너스", "MAGIC BONUS", pageCtr, 2), root, pageCtr, popup);
    pageCtr->cvs_UI = ui.canvas;
    pageCtr->cvs_Quest = quest.canvas;
    BindMenu(ui, pageCtr);
    SettingsPopup::Build(uiNode, SettingsPopup::kWorkshopButton, root, kBuildIndex);

    auto* targets = automationNode->addComponent<SceneTargets>();
    targets->scBoard = board.board;
    targets->scMsgPopup = popup;
    targets->goBrew = board.brew;
    targets->goBin = board.binArea;
    targets->goCustomer = quest.delivery;
    for (int i = 0; i < PageCtr::kPageCount; ++i) targets->goMenu[static_cast<size_t>(i)] = ui.menuButtons[i];
    targets->goReturn = ui.returnButton;
    automationNode->addComponent<AutoPlaySection>()->scBoard = board.board;
    board.board->scGetItem = AnnouncePanel::Build(root);
    HelpMgr* help = HelpPointers::Build(root);
    board.board->scHelpMgr = help;

    // What moves: pages bounce open, notices spring into view, the brew button pulses with the
    // tutorial's arrow, the witch speaks when a letter comes, the potion a carried one would merge
    // with glows, the open letter and the request bounce open, the advert's reward springs, buttons
    // press down, and the scene fades in from black.
    for (auto& page : pageCtr->goPage) SceneMotion::PageBounce(page.get());
    SceneMotion::SpringNotices(popup);
    SceneMotion::PulseWithBrewArrow(board.brew, help->goArrow.get());
    SceneMotion::SpeakOnLetter(SceneMotion::SpeechBubble(questNode), quest.arrivedLetter, kSpeechAt);
    SceneMotion::GlowOnMergeTarget(board.board);
    SceneMotion::QuestMomentsOn(quest.manager);
    if (Object* reward = root->findChild(AdPages::kRewardName))
        SceneMotion::SpringRewardOnShow(reward->getComponent<Popup_AD_Reward>());
    SceneMotion::PressDownEveryButton(root);

    // The answers to the player: prices out of reach, refusals, rewards counted in, the back key.
    FeedbackSights::Parts sights;
    sights.uiNode = uiNode;
    sights.questNode = questNode;
    sights.brew = board.brew;
    sights.board = board.board;
    sights.shop = pageCtr->goPage[1]->getComponent<Page_Shop>();
    sights.quest = quest.manager;
    if (Object* reward = root->findChild(AdPages::kRewardName))
        sights.reward = reward->getComponent<Popup_AD_Reward>();
    sights.book = pageCtr->goPage[0]->getComponent<Page_Book>();
    sights.exit = ui.returnButton->getComponent<ClickReturnBT>();
    sights.popup = popup;
    sights.automationNode = automationNode;
    FeedbackSights::Build(sights);
    SceneMotion::FadeInFromBlack({L::kWidth, L::kHeight});
}
