/*
 * Attaches the feedback components to objects the scene has already built and fills in their
 * references. Build looks up the cancel popup's confirm button first, because both the red prices
 * and the refused cancel need it. The board and the quest are required, while a null shop, book or
 * automation node just skips its share. The PriceShortfall and the notice card made on the way are
 * kept and handed to the state dump's section at the end.
 */
#include "game/scenes/FeedbackSights.h"

#include <string>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "game/automation/FeedbackSection.h"
#include "game/pages/ClickReturnBT.h"
#include "game/pages/Page_Book.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/presentation/BackNotice.h"
#include "game/presentation/BookHeartNumbers.h"
#include "game/presentation/CancelFeeRefusal.h"
#include "game/presentation/CoinCounter.h"
#include "game/presentation/CoinFlight.h"
#include "game/presentation/HeartLossMark.h"
#include "game/presentation/PriceShortfall.h"
#include "game/presentation/ShakeOnCue.h"
#include "game/presentation/WrongDeliveryShake.h"
#include "game/quests/QuestMgr.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"
#include "game/workshop/Potion_Merge.h"

using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

namespace {

// The notice stands in the gap between the shelf and the brew button, over nothing pressed.
constexpr Vec2 kBackNotice{0.0f, -370.0f};
// Centred on kBackNotice, the card covers x from -330 to 330 and y from -418 to -322.
constexpr Vec2 kBackNoticeSize{660.0f, 96.0f};
// Where the flying coins leave the reward popup (its coin icon, in world units).
constexpr Vec2 kRewardCoin{-170.0f, -130.0f};
// At rest they are the counter's own coin (90 across, one raster for both); they fly smaller.
constexpr Vec2 kFlyingCoinSize{90.0f, 90.0f};
// The hearts lost rise over the customer's door, where the request was.
constexpr Vec2 kHeartLoss{L::kDelivery.x, L::kDelivery.y - 86.0f};
const eng::Color kHeartInk = SK::Rgb(0xff5c7f);
// The book's numbers over the right end of each bar.
constexpr Vec2 kBookHearts{250.0f, 62.0f};
// The text is right-aligned, so its right edge is 250 + 140 = 390, the same as the bar frame's in
// GameScene (110 + 280). Move one and the other has to follow.
constexpr Vec2 kBookHeartsSize{280.0f, 56.0f};

// A shadow label shows its front text on a child named "Face", so a price that turns red has to be
// recoloured there. Gives null when the label, the child or its text is missing.
eng::TextLabel* FaceOf(eng::TextLabel* shadowLabel) {
    if (!shadowLabel) return nullptr;
    Object* face = shadowLabel->gameObject().findChild("Face");
    return face ? face->getComponent<eng::TextLabel>() : nullptr;
}

// The picture a button shows: its inner face when it has one (a pressable face), else its own.
eng::Image* ShownPicture(Object* button) {
    if (!button) return nullptr;
    if (Object* face = button->findChild("Picture"))
        if (auto* img = face->getComponent<eng::Image>()) return img;
    // Also reached when the "Picture" child exists but carries no image; the result may still be
    // null.
    return button->getComponent<eng::Image>();
}

// Fills one slot per price: the label to colour and the button pictures to dim. The caller keeps
// the returned component to share its labels and colour with the state dump.
PriceShortfall* RedPrices(const FeedbackSights::Parts& p, Object* cancelOk) {
    auto* shortfall = p.board->gameObject().addComponent<PriceShortfall>();
    shortfall->scBoard = p.board;
    shortfall->scShop = p.shop;
    shortfall->scQuest = p.quest;
    shortfall->txPrice[PriceShortfall::BREW] = FaceOf(p.board->txMakePrice.get());
    shortfall->ImgButton[PriceShortfall::BREW][0] = ShownPicture(p.brew);
    if (p.shop) {
        if (Object* price = p.shop->goPriceIcon.get())
            shortfall->txPrice[PriceShortfall::SHOP] = price->getComponentInChildren<eng::TextLabel>();
        shortfall->ImgButton[PriceShortfall::SHOP][0] = ShownPicture(p.shop->goBT_Buy.get());
        // Buying and upgrading share the one price label, so this slot holds two pictures.
        shortfall->ImgButton[PriceShortfall::SHOP][1] = ShownPicture(p.shop->goBT_Upgrade.get());
    }
    // The fee label is used directly, without FaceOf, unlike the brew price.
    shortfall->txPrice[PriceShortfall::CANCEL] = p.quest->txCancelValeu.get();
    shortfall->ImgButton[PriceShortfall::CANCEL][0] = ShownPicture(cancelOk);
    return shortfall;
}

// Needs both the confirm button and the fee label; without either, no refusal component is added.
void RefusedCancel(const FeedbackSights::Parts& p, Object* cancelOk) {
    eng::TextLabel* fee = p.quest->txCancelValeu.get();
    if (!cancelOk || !fee) return;
    auto* refusal = p.quest->gameObject().addComponent<CancelFeeRefusal>();
    refusal->scQuest = p.quest;
    refusal->scMsgPopup = p.popup;
    refusal->scFeeShake = fee->gameObject().addComponent<ShakeOnCue>();
    if (auto* button = cancelOk->getComponent<eng::Button>())
        button->addListener([ref = eng::Ref<CancelFeeRefusal>(refusal)](Object&) {
            // The listener holds a Ref and checks it on each click, so it does not keep a raw
            // pointer to the component.
            if (CancelFeeRefusal* r = ref.get()) r->OnClick_Cancel();
        });
}

// The watcher sits on the quest's object, but the shake goes on the request itself, so only the
// request moves.
void WrongDelivery(const FeedbackSights::Parts& p) {
    Object* request = p.quest->goPotion.get();
    if (!request) return;
    auto* watch = p.quest->gameObject().addComponent<WrongDeliveryShake>();
    watch->scBoard = p.board;
    watch->scQuest = p.quest;
    watch->scRequestShake = request->addComponent<ShakeOnCue>();
}

// Builds the coins inactive, as children Coin0 to Coin4 of a holder at the origin, so vFrom and
// vTo can use the same coordinates as the coins and the counter's icon.
CoinFlight* FlyingCoins(Object* uiNode) {
    Object* o = SK::Node(uiNode, FeedbackSights::kCoinFlight, {0.0f, 0.0f});
    for (int i = 0; i < FeedbackSights::kFlyingCoins; ++i)
        SK::Picture(o, "Coin" + std::to_string(i), kRewardCoin, "Images/coin/coin", kFlyingCoinSize, P::kGold)
            ->gameObject()
            .setActive(false);
    auto* flight = o->addComponent<CoinFlight>();
    flight->vFrom = {kRewardCoin.x, kRewardCoin.y, 0.0f};
    flight->vTo = {L::kCoinIcon.x, L::kCoinIcon.y, 0.0f};
    return flight;
}

void CountingCoins(const FeedbackSights::Parts& p) {
    // On the board's object, after the board: it writes the label after the board in every frame.
    auto* counter = p.board->gameObject().addComponent<CoinCounter>();
    counter->scBoard = p.board;
    counter->scReward = p.reward;
    counter->scQuest = p.quest;
    counter->scFlight = FlyingCoins(p.uiNode);
}

// The label starts empty; HeartLossMark holds it as txLoss.
void HeartsLost(Object* questNode) {
    Object* holder = SK::Node(questNode, FeedbackSights::kHeartLoss, {0.0f, 0.0f});
    eng::TextLabel* label =
        SK::Label(holder, "Loss", kHeartLoss, {200.0f, 80.0f}, "", SK::kFontNumbers, 64.0f, kHeartInk);
    SK::Outlined(label, P::kOutlineInk, {3.0f, -3.0f});
    holder->addComponent<HeartLossMark>()->txLoss = label;
}

// BackNotice sits on the holder and the card is its child, so hiding the card leaves the component
// active. The card is returned, not the holder, because it is what the state dump watches.
Object* BackKeyNotice(const FeedbackSights::Parts& p) {
    Object* holder = SK::Node(p.uiNode, FeedbackSights::kBackNotice, {0.0f, 0.0f});
    eng::Image* card =
        SK::Picture(holder, "Card", kBackNotice, "Images/ui/hud_pill", kBackNoticeSize, P::kPill);
    card->setRaycastTarget(false);  // a notice never blocks the shelf
    SK::Caption(SK::Label(&card->gameObject(), "Text", {0.0f, 0.0f}, kBackNoticeSize, "", SK::kFontText,
                          44.0f, P::kCream),
                "한 번 더 누르면 나가요", "Press again to leave");
    auto* notice = holder->addComponent<BackNotice>();
    notice->scExit = p.exit;
    notice->goNotice = &card->gameObject();
    return &card->gameObject();
}

void BookNumbers(Page_Book* book) {
    if (!book) return;
    auto* numbers = book->gameObject().addComponent<BookHeartNumbers>();
    for (int i = 0; i < Page_Book::kCustomerCount; ++i) {
        Object* row = book->gameObject().findChild("Customer" + std::to_string(i));
        // Rows are found by the names GameScene gives them. A missing row leaves its own slot
        // empty and the later numbers keep their customer's index.
        if (!row) continue;
        numbers->txHeart[static_cast<size_t>(i)] =
            SK::Label(row, FeedbackSights::kBookHearts, kBookHearts, kBookHeartsSize, "", SK::kFontNumbers,
                      40.0f, P::kInk, eng::HAlign::Right);
    }
}

}  // namespace

void FeedbackSights::Build(const Parts& p) {
    // The helpers below use the board and the quest unchecked. Returning here also keeps bLeftOut
    // from adding a single component.
    if (bLeftOut || !p.board || !p.quest) return;
    Object* cancelOk = nullptr;
    // If the popup, its "Panel" or the "Confirm" button is missing, cancelOk stays null: the
    // CANCEL price then has no button picture and no refusal is added.
    if (Object* popup = p.quest->goCancelPopup.get())
        if (Object* panel = popup->findChild("Panel")) cancelOk = panel->findChild("Confirm");
    PriceShortfall* shortfall = RedPrices(p, cancelOk);
    RefusedCancel(p, cancelOk);
    WrongDelivery(p);
    CountingCoins(p);
    HeartsLost(p.questNode);
    Object* notice = BackKeyNotice(p);
    BookNumbers(p.book);

    // Every sight is in place by now, so a scene without this node loses only the dump's section.
    if (!p.automationNode) return;
    auto* section = p.automationNode->addComponent<FeedbackSection>();
    // Name and label are copied under the same index, so kPriceCount must fit PriceShortfall's
    // arrays.
    for (size_t i = 0; i < FeedbackSection::kPriceCount; ++i) {
        section->strPriceName[i] = PriceShortfall::kNames[i];
        section->txPrice[i] = shortfall->txPrice[i];
    }
    // Taken from the component, so the red is defined in one place.
    section->clrShort = shortfall->clrShort;
    section->txCoin = p.board->txCoin;
    section->goBackNotice = notice;
}
