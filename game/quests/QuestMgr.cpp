/*
 * Runs one customer's request at a time as a state machine: idle, letter waiting, letter being
 * read, potion awaited, reward being paid, then idle again. update adds the frame time to nTimeCtr
 * and calls the handler for eState, while nStep counts the stages inside that state and goes back
 * to 0 when the state changes. Clicks and OnTriggerPotion act between frames on the same fields.
 * The save fields in G_CommonData mirror the state after each frame, and at once after a delivery
 * or a cancel; awake restores the quest from them.
 */
#include "game/quests/QuestMgr.h"

#include <cmath>
#include <vector>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/StateSections.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Text.h"
#include "game/core/Saturating.h"
#include "game/motion/G_Function.h"
#include "game/motion/PopupOpenAction.h"
#include "game/quests/Input_ItemCtr.h"

namespace {

constexpr size_t kLanguageCount = static_cast<size_t>(G_Defines::LANGUAGE::MAX);

// A language outside the tables falls back to English, so the result can index the per-language
// arrays without a further check. A negative value turns into a huge size_t and is caught by the
// same test.
size_t LanguageIndex() {
    const auto lang = static_cast<size_t>(G_CommonData::Instance()->eLanguage);
    return lang < kLanguageCount ? lang : static_cast<size_t>(G_Defines::LANGUAGE::ENGLISH);
}

// Entry `_i` of a shared per-customer array, or null when the array is shorter (never with files
// the loader has fitted; guards against anything else).
int32_t* Entry(std::vector<int32_t>& _v, int32_t _i) {
    // The pointer leads into the shared array itself, so callers use it both to read and to change
    // an entry. It must not be kept across a resize of that array.
    return _i >= 0 && static_cast<size_t>(_i) < _v.size() ? &_v[static_cast<size_t>(_i)] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void QuestMgr::awake() {
    eng::Wiring::check(*this, "QuestMgr",
                       {ENG_WIRE(goBackImg), ENG_WIRE(ImgCharacter), ENG_WIRE(ImgArrow), ENG_WIRE(skaMail),
                        ENG_WIRE(goPotion), ENG_WIRE(goClickPoint), ENG_WIRE(txMsg), ENG_WIRE(goCancelPopup),
                        ENG_WIRE(txCancelValeu), ENG_WIRE(goRewardCoin), ENG_WIRE(txCancelTitle),
                        ENG_WIRE(txCancelMsg), ENG_WIRE(txCancelMsg2), ENG_WIRE(goCancelPriceGroup)});
    if (eng::Object* potion = goPotion.get()) {
        ImgPotion = potion->getComponent<eng::Image>();
        txPotionNum = potion->getComponentInChildren<eng::TextLabel>(true);
        // The request's own picture and its level label, below it.
        eng::Wiring::check(*this, "QuestMgr", {ENG_WIRE(ImgPotion), ENG_WIRE(txPotionNum)});
    }

    SetActive(goPotion, false);
    SetActive(goClickPoint, false);
    SetActive(goBackImg, false);
    if (eng::SkeletonAnimation* mail = skaMail.get()) mail->gameObject().setActive(false);
    SetActive(goCancelPopup, false);
    SetActive(goRewardCoin, false);
    if (eng::Image* arrow = ImgArrow.get()) arrow->setEnabled(false);

    bQuestEnable.fill(false);
    nNormalTime = 0;
    nNormalQuest = -1;
    nEnableQuest = -1;
    eState = EMPTY;
    nStep = 0;
    bSkipMsg = false;
    bQuestSuccess = false;

    FillCancelPopup();

    // The potion table has to be filled before Load_Data: StoryQuestExists checks the saved
    // progress against it, and with empty lists a saved story quest would be dropped.
    Init_QuestData();
    Load_Data();
    nTimeCtr = 0;
    // Restored values never index out of range (the note above the class).
    ENG_ASSERT(eState == EMPTY || eState == MAIL_OPEN || eState == WORK || eState == END,
               "a restored quest is empty or under way (an unopened letter is dropped)");
    ENG_ASSERT(nEnableQuest >= -1 && nEnableQuest < kCustomerCount,
               "a restored customer is none or one of six");
    ENG_ASSERT(nNormalQuest >= -1 && nNormalQuest < kCustomerCount,
               "a restored normal quest names none or one of six");
    ENG_ASSERT(eState == EMPTY || (nEnableQuest >= 0 && cNowTargetPotion),
               "a restored quest under way names its customer and the potion asked for");
    ENG_ASSERT(eState == EMPTY || nNormalQuest != -1 || StoryQuestExists(nEnableQuest, nQuestProgress),
               "a restored story quest is one the catalogue and the dialogue hold");
}

void QuestMgr::FillCancelPopup() {
    const G_Text* text = G_Text::Instance();
    const size_t lang = LanguageIndex();
    // Title size and price position know two layouts, Korean and one shared by all other
    // languages.
    const bool korean = lang == static_cast<size_t>(G_Defines::LANGUAGE::KOREAN);
    if (eng::TextLabel* t = txCancelTitle.get()) {
        t->setText(text->strQuestCancel_Title[lang]);
        t->setFontSize(korean ? kCancelTitleSizeKorean : kCancelTitleSizeEnglish);
    }
    if (eng::TextLabel* t = txCancelMsg.get()) t->setText(text->strQuestCancel_Msg[lang]);
    if (eng::TextLabel* t = txCancelMsg2.get()) t->setText(text->strQuestCancel_Msg2[lang]);
    if (eng::Object* price = goCancelPriceGroup.get())
        price->setLocalPosition(korean ? kCancelPriceKorean : kCancelPriceEnglish);
}

void QuestMgr::OnLanguageChanged() {
    FillCancelPopup();
    // Only a line being typed (step 2) or resting (step 3) is on the letter; the next one is read in
    // the new language when its turn comes.
    if (eState != MAIL_OPEN || (nStep != 2 && nStep != 3)) return;
    const int32_t oldTotal = nMsgA_TotalWord;
    strNowMsg = LetterLine();
    nMsgA_TotalWord = static_cast<int32_t>(G_Text::Utf16Length(strNowMsg));
    // A line that was already complete stays complete in the new language, whatever its new
    // length.
    if (nStep == 3 || nMsgA_NowWord >= oldTotal) {
        nMsgA_NowWord = nMsgA_TotalWord;
    } else if (oldTotal > 0) {
        // Keeps the typed share of the line: 10 of 40 units become 15 of 60. Multiplying before
        // dividing saves the fraction, and the 64-bit product has room for two 32-bit factors. The
        // result stays below a non-zero new total, so typing goes on from there.
        nMsgA_NowWord =
            static_cast<int32_t>(static_cast<int64_t>(nMsgA_NowWord) * nMsgA_TotalWord / oldTotal);
    }
    if (eng::TextLabel* msg = txMsg.get())
        msg->setText(G_Text::Utf16PrefixView(strNowMsg, static_cast<size_t>(nMsgA_NowWord)));
}

// The place in a customer's list is the story quest number, the same number nQuestProgress holds.
// In each pair the colour comes first and the level second, so {2, 3} asks for colour 2 at level
// 3.
void QuestMgr::Init_QuestData() {
    for (auto& list : listTargetPotion) list.clear();
    listTargetPotion[0] = {{2, 3}, {2, 4}};  // orange: story quests 0 and 1
    listTargetPotion[1] = {{3, 3}};          // purple
    listTargetPotion[2] = {{0, 3}};          // blue
    listTargetPotion[3] = {{1, 3}};          // green
    // Customers 4 and 5 have no entry: their normal quests take a random colour.
}

void QuestMgr::Load_Data() {
    G_CommonData* cd = G_CommonData::Instance();
    const int32_t saved = cd->nSaveData_QuestState;
    if (saved < EMPTY || saved > END) {
        ResetToEmpty();  // only a damaged save holds another number
        return;
    }
    eState = static_cast<STATE>(saved);
    if (eState == MAIL_OPEN || eState == WORK || eState == END) {
        nNormalQuest = cd->nSaveData_NormalQuest;
        // A story quest needs the saved customer and a check against table and dialogue. A normal
        // quest carries its customer in nNormalQuest itself, so the saved nEnableQuest is not read
        // for it.
        if (nNormalQuest == -1) {
            const int32_t customer = cd->nSaveData_EnableQuest;
            const int32_t* progress = Entry(cd->nQuestProgress, customer);
            if (!progress || !StoryQuestExists(customer, *progress)) {
                ResetToEmpty();
                return;
            }
            // Progress moves on only in Payment, so the stored count still names the unfinished
            // quest.
            TakeStoryQuest(customer, *progress);
        } else if (nNormalQuest < 0 || nNormalQuest >= kCustomerCount) {
            ResetToEmpty();
            return;
        } else {
            // The potion is not among the saved fields. Its level follows again from the heart
            // points, and a customer without a list gets a newly drawn colour.
            SetNormalQuest();
        }
        nTimeCtr = 0;
        // The restored state starts from its first step: a half-read letter begins again at its
        // first line, and an awaited potion is shown anew by Process_Work.
        nStep = 0;
    } else if (eState == SEND_MAIL) {
        // The unopened letter is dropped; a quest is chosen afresh at once.
        nNormalTime = kNormalQuestIdleMs;
        eState = EMPTY;
    }
}

// Leaves nNormalTime alone. When Load_Data calls this from awake the counter is 0, so the full
// idle wait lies ahead.
void QuestMgr::ResetToEmpty() {
    eState = EMPTY;
    nStep = 0;
    nEnableQuest = -1;
    nNormalQuest = -1;
    cNowTargetPotion.reset();
    nRewardCoin = 0;
}

// Both numbers index the table unchecked, so callers must have had true from StoryQuestExists for
// the same pair.
void QuestMgr::TakeStoryQuest(int32_t _nCustomer, int32_t _nQuest) {
    nEnableQuest = _nCustomer;
    nQuestProgress = _nQuest;
    const TargetPotion& target =
        listTargetPotion[static_cast<size_t>(_nCustomer)][static_cast<size_t>(_nQuest)];
    cNowTargetPotion = target;
    nRewardCoin = RewardOf(target.nLevel);
}

// A story quest counts as existing only with both a potion in the table and lines in the current
// language. Customer 0 has two entries, so progress 2 gives false and the story ends there.
bool QuestMgr::StoryQuestExists(int32_t _nCustomer, int32_t _nQuest) const {
    if (_nCustomer < 0 || _nCustomer >= kCustomerCount || _nQuest < 0) return false;
    if (static_cast<size_t>(_nQuest) >= listTargetPotion[static_cast<size_t>(_nCustomer)].size())
        return false;
    return StoryLines(_nCustomer, _nQuest) != nullptr;
}

// Returns a pointer into the shared text for the current language, or null when the quest has no
// slot or no lines. Callers ask again each time instead of keeping it, which is how a language
// change reaches the next line.
const std::vector<std::string>* QuestMgr::StoryLines(int32_t _nCustomer, int32_t _nQuest) const {
    if (_nCustomer < 0 || _nCustomer >= kCustomerCount || _nQuest < 0) return nullptr;
    const G_Text::Quest_Msg& msg =
        G_Text::Instance()->cQuestMsg[LanguageIndex()][static_cast<size_t>(_nCustomer)];
    if (static_cast<size_t>(_nQuest) >= msg.listMsg.size()) return nullptr;
    const auto& slot = msg.listMsg[static_cast<size_t>(_nQuest)];
    return slot && !slot->empty() ? &*slot : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The quest choice

void QuestMgr::Check_QuestEnable() {
    // A raised flag is not tested again; it stays up until ChooseQuest spends it. A story quest
    // that has to wait behind a normal one is therefore not lost.
    if (!bQuestEnable[0]) Check_Quest_00();
    if (!bQuestEnable[1]) Check_Quest_01();
    if (!bQuestEnable[2]) Check_Quest_02();
    if (!bQuestEnable[3]) Check_Quest_03();
    if (!bQuestEnable[4]) Check_Quest_04();
    if (!bQuestEnable[5]) Check_Quest_05();

    G_CommonData* cd = G_CommonData::Instance();
    const int32_t* progress0 = Entry(cd->nQuestProgress, 0);
    // Normal quests begin once customer 0 has been paid for the first story quest. A customer
    // already drawn is kept, and the upper bound of the draw is excluded, giving 0 to 5.
    if (nNormalQuest == -1 && nNormalTime >= kNormalQuestIdleMs && progress0 && *progress0 >= 1)
        nNormalQuest = eng::Engine::current().random().range(0, kCustomerCount);
}

void QuestMgr::Check_Quest_00() {
    G_CommonData* cd = G_CommonData::Instance();
    const int32_t* progress = Entry(cd->nQuestProgress, 0);
    if (!progress) return;
    // With progress 2 or more neither branch applies, and the flag stays down.
    if (*progress == 0) {
        // Set by merging only: brewing alone never brings the first letter.
        const int32_t* orange = Entry(cd->nLastPotionLevel, 2);
        if (orange && *orange >= 1) bQuestEnable[0] = true;
    } else if (*progress == 1) {
        // Payment and cancel set nNormalTime back to 0, so this wait is measured in idle time
        // since the last quest ended.
        bQuestEnable[0] = nNormalTime >= kStoryQuest1IdleMs;
    }
}

// Customers 1 to 5 have no story quest: their checks read the progress and leave the flag.
void QuestMgr::Check_Quest_01() {}
void QuestMgr::Check_Quest_02() {}
void QuestMgr::Check_Quest_03() {}
void QuestMgr::Check_Quest_04() {}
void QuestMgr::Check_Quest_05() {}

// Fills in customer, potion and reward for the next quest and returns true, or returns false when
// there is nothing to offer. Process_Empty calls it each idle frame until it succeeds.
bool QuestMgr::ChooseQuest() {
    nEnableQuest = -1;
    // A drawn normal quest goes ahead of any story quest. The flags are not touched, so the story
    // quest can follow in a later idle period.
    if (nNormalQuest != -1) {
        SetNormalQuest();
        return true;
    }
    G_CommonData* cd = G_CommonData::Instance();
    // The lowest-numbered customer with a raised flag wins, and one call handles one flag at most.
    for (int32_t k = 0; k < kCustomerCount; ++k) {
        if (!bQuestEnable[static_cast<size_t>(k)]) continue;
        const int32_t* progress = Entry(cd->nQuestProgress, k);
        // The flag is spent even if the quest turns out not to exist. The call then fails, and the
        // next idle frame runs the checks again.
        bQuestEnable[static_cast<size_t>(k)] = false;
        if (!progress || !StoryQuestExists(k, *progress)) return false;
        TakeStoryQuest(k, *progress);
        return true;
    }
    return false;
}

void QuestMgr::SetNormalQuest() {
    const int32_t c = nNormalQuest;
    if (c < 0 || c >= kCustomerCount) return;  // never reached: callers check the customer
    nEnableQuest = c;
    int32_t colour = 0;
    const auto& list = listTargetPotion[static_cast<size_t>(c)];
    // Customers with a list always ask for the colour of its first entry, so customer 0 wants
    // colour 2 in a normal quest at any progress.
    if (c <= 3 && !list.empty()) {
        colour = list[0].nType;
    } else {
        colour = eng::Engine::current().random().range(0, G_Defines::MAX::POTION_TYPE);
    }
    // A customer without a heart entry counts as having 0 points, which gives level 1.
    const int32_t* hart = Entry(G_CommonData::Instance()->nHartPoint, c);
    const int32_t level = LevelOfHartPoint(hart ? *hart : 0);
    cNowTargetPotion = TargetPotion{colour, level};
    nRewardCoin = RewardOf(level);
}

// Each level reaches up to ten times itself plus five: 15 points or fewer, negative ones included,
// give level 1, 16 to 25 give level 2, and 76 to 85 give level 8. From 86 on the level is 9.
int32_t QuestMgr::LevelOfHartPoint(int32_t _nHart) {
    for (int32_t level = 1; level <= 8; ++level)
        if ((static_cast<double>(level) + 0.5) * 10.0 >= static_cast<double>(_nHart)) return level;
    return 9;
}

// The reward triples with each level: level 3 pays 27 times REWARD_COIN, level 9 pays 19683 times.
// The same amount is the price of cancelling.
int32_t QuestMgr::RewardOf(int32_t _nLevel) {
    return static_cast<int32_t>(std::pow(3.0, static_cast<double>(_nLevel))) * REWARD_COIN;
}

// ---------------------------------------------------------------------------------------------
// The frame

void QuestMgr::update() {
    ENG_ASSERT(!(eState == WORK && bQuestSuccess) || G_CommonData::Instance()->nSaveData_QuestState == END,
               "a quest whose potion was handed over is saved as paying from that moment");
    // Added before the handler runs, so a handler sees the time up to this frame. When one sets
    // the counter to 0, time beyond its limit is dropped and the next stage counts from the
    // following frame.
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    switch (eState) {
        case EMPTY:
            Process_Empty();
            break;
        case SEND_MAIL:
            Process_SendMail();
            break;
        case MAIL_OPEN:
            Process_MailOpen();
            break;
        case WORK:
            Process_Work();
            break;
        case END:
            Process_End();
            break;
    }
    // Runs after the handler, so a change of state made in this frame is in the save fields before
    // the frame ends.
    WriteMirror();
    ENG_ASSERT(
        CancelAllowed() || !CancelPopupOpen(),
        "the cancel popup is open only while the potion is awaited: a delivered quest is never charged");
}

bool QuestMgr::CancelPopupOpen() const {
    const eng::Object* popup = goCancelPopup.get();
    return popup && popup->activeSelf();
}

// Three numbers are enough to resume: potion and reward are worked out again on load, while
// progress, coins and heart points already live in G_CommonData. The step and the line of the
// letter are not kept.
void QuestMgr::WriteMirror() const {
    G_CommonData* cd = G_CommonData::Instance();
    // A potion handed over is gone from the shelf: from then on the quest is saved as paying.
    cd->nSaveData_QuestState = (eState == WORK && bQuestSuccess) ? END : eState;
    cd->nSaveData_EnableQuest = nEnableQuest;
    cd->nSaveData_NormalQuest = nNormalQuest;
}

void QuestMgr::Process_Empty() {
    // Counts in the idle state alone, so time spent on a letter or a potion does not shorten the
    // wait for the next quest.
    nNormalTime += G_CommonData::Instance()->nElipsedTime;
    if (nStep == 0) {
        Check_QuestEnable();
        if (ChooseQuest()) nStep = 1;
        return;
    }
    if (eng::SkeletonAnimation* mail = skaMail.get()) {
        mail->gameObject().setActive(true);
        if (mail->valid()) {
            mail->state().clearTracks();
            mail->state().setAnimation(0, kAnimReceive, false);
            // Queued behind the receive animation on the same track, so the loop takes over when
            // that one has played.
            mail->state().addAnimation(0, kAnimRotate, true, 0.0f);
        }
    }
    nTimeCtr = 0;
    eState = SEND_MAIL;
    nStep = 0;
}

void QuestMgr::Process_SendMail() {
    // After the click point appears this state has nothing more to do by itself; it lasts until
    // OnClick_Event.
    if (nStep != 0 || nTimeCtr < kMailWaitMs) return;
    SetActive(goClickPoint, true);
    nTimeCtr = 0;
    nStep = 1;
}

void QuestMgr::OnClick_Event() {
    // Once the letter is opening the state has changed, so a second press cannot start the opening
    // again.
    if (eState != SEND_MAIL) return;
    SetActive(goClickPoint, false);
    if (eng::SkeletonAnimation* mail = skaMail.get(); mail && mail->valid())
        mail->state().setAnimation(0, kAnimOpen, false);
    nTimeCtr = 0;
    eState = MAIL_OPEN;
    nStep = 0;
}

// Only notes the press. Process_MailOpen spends it in step 2, where it completes the line being
// typed, or in step 3, where it ends the pause after a complete line.
void QuestMgr::OnClick_SkipMsg() {
    bSkipMsg = true;
}

// The steps are: 0 waits for the opening animation, 1 fetches a line, 2 types it, 3 lets it rest,
// and 4 either goes back to 1 for the next line or closes the letter.
void QuestMgr::Process_MailOpen() {
    const int64_t elapsed = G_CommonData::Instance()->nElipsedTime;
    switch (nStep) {
        case 0:
            if (nTimeCtr < kMailOpenMs) return;
            SetActive(goBackImg, true);
            // Portrait names count from 1 while customers count from 0, so customer 0 gets the
            // path ending in 1.
            if (eng::Image* portrait = ImgCharacter.get())
                portrait->setSprite(eng::Engine::current().resources().sprite(
                    kPortraitPath + std::to_string(nEnableQuest + 1)));
            if (eng::TextLabel* msg = txMsg.get()) msg->setText({});
            nStep = 1;
            nMsgIndex = 0;
            return;
        case 1: {
            nMsgA_NowWord = 0;
            strNowMsg = LetterLine();
            // Measured in UTF-16 units because Utf16PrefixView cuts by the same measure. The byte
            // length of the string would be larger for Korean text and typing would run past the
            // end.
            nMsgA_TotalWord = static_cast<int32_t>(G_Text::Utf16Length(strNowMsg));
            nMsgA_Time = 0;
            nStep = 2;
            return;
        }
        case 2: {
            nMsgA_Time += elapsed;
            eng::TextLabel* msg = txMsg.get();
            if (bSkipMsg) {
                bSkipMsg = false;
                nMsgA_NowWord = nMsgA_TotalWord;
                if (msg) msg->setText(strNowMsg);
            } else {
                if (nMsgA_Time < kTypeTickMs) return;
                // Set to 0 rather than reduced by one tick, so a frame adds one unit at most, even
                // a slow frame that lasted several ticks.
                nMsgA_Time = 0;
                nMsgA_NowWord += 1;
                if (msg) msg->setText(G_Text::Utf16PrefixView(strNowMsg, static_cast<size_t>(nMsgA_NowWord)));
                // An empty line passes here after its first tick, since 1 is not below 0, so it
                // cannot hold up the letter.
                if (nMsgA_NowWord < nMsgA_TotalWord) return;
            }
            if (eng::Image* arrow = ImgArrow.get()) arrow->setEnabled(true);
            // The rest in step 3 is timed from the moment the line is complete, however long the
            // typing took.
            nTimeCtr = 0;
            nStep = 3;
            return;
        }
        case 3:
            if (!bSkipMsg && nTimeCtr < kLineRestMs) return;
            if (eng::Image* arrow = ImgArrow.get()) arrow->setEnabled(false);
            nTimeCtr = 0;
            bSkipMsg = false;
            nStep = 4;
            return;
        default:
            // A normal quest has a single line, so its letter closes right away. A story letter
            // with three lines returns to step 1 for indexes 1 and 2 and closes at 3.
            if (nNormalQuest == -1) {
                nMsgIndex += 1;
                const std::vector<std::string>* lines = StoryLines(nEnableQuest, nQuestProgress);
                if (lines && static_cast<size_t>(nMsgIndex) < lines->size()) {
                    if (eng::TextLabel* msg = txMsg.get()) msg->setText({});
                    nStep = 1;
                    return;
                }
            }
            SetActive(goBackImg, false);
            eState = WORK;
            // Payment leaves this flag set from the quest before. Without the reset the new quest
            // would count as delivered, and WriteMirror would save it as paying in this same
            // frame.
            bQuestSuccess = false;
            nStep = 0;
            return;
    }
}

// Serves both the typing and the language change, so both read a line by the same rule. A line
// that cannot be found comes back as an empty string.
std::string QuestMgr::LetterLine() const {
    if (nNormalQuest == -1) {
        const std::vector<std::string>* lines = StoryLines(nEnableQuest, nQuestProgress);
        return lines && nMsgIndex >= 0 && static_cast<size_t>(nMsgIndex) < lines->size()
                   ? (*lines)[static_cast<size_t>(nMsgIndex)]
                   : std::string();
    }
    if (nEnableQuest >= 0 && nEnableQuest < kCustomerCount)
        return G_Text::Instance()->strQuestMsg_Normal[LanguageIndex()][static_cast<size_t>(nEnableQuest)];
    return std::string();
}

void QuestMgr::Process_Work() {
    // The request is shown once on entering the state, which also covers a quest restored from the
    // save. After that each frame just waits for OnTriggerPotion to set bQuestSuccess.
    if (nStep == 0) {
        ShowRequest();
        nStep = 1;
        return;
    }
    if (!bQuestSuccess) return;
    nTimeCtr = 0;
    eState = END;
    nStep = 0;
    // The payment's own tweens drive the request from here: a bounce still opening it ends now.
    if (eng::Object* potion = goPotion.get())
        if (auto* bounce = potion->getComponent<PopupOpenAction>(); bounce && !bounce->GetActionEnd()) {
            bounce->nStep = 2;
            potion->setLocalScale({bounce->fScale_Target, bounce->fScale_Target, 1.0f});
        }
    HideCancelPopup();  // the potion is handed over: nothing is left to cancel
}

void QuestMgr::ShowRequest() {
    SetActive(goPotion, true);
    if (!cNowTargetPotion) return;
    if (eng::Image* img = ImgPotion.get())
        img->setSprite(
            G_CommonData::Instance()->GetPotionSprite(cNowTargetPotion->nType, cNowTargetPotion->nLevel));
    if (eng::TextLabel* level = txPotionNum.get()) level->setText(std::to_string(cNowTargetPotion->nLevel));
}

// Colour and level must both match exactly; a higher level does not count. The state itself
// changes later, when Process_Work sees the flag.
bool QuestMgr::OnTriggerPotion(int32_t _nType, int32_t _nLevel) {
    if (eState != WORK || !cNowTargetPotion) return false;
    if (_nType != cNowTargetPotion->nType || _nLevel != cNowTargetPotion->nLevel) return false;
    bQuestSuccess = true;
    WriteMirror();  // a save before this manager's next frame must not keep the potion awaited
    return true;
}

// Succeeds only from step 1 on, when the request is on screen. On false the two outputs keep what
// they held.
bool QuestMgr::GetNowQuestPotion(int32_t& _rtType, int32_t& _rtLevel) const {
    if (eState != WORK || nStep != 1 || !cNowTargetPotion) return false;
    _rtType = cNowTargetPotion->nType;
    _rtLevel = cNowTargetPotion->nLevel;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The payment

void QuestMgr::Process_End() {
    // The steps are: 0 shrinks the request, 1 regrows it and makes the copy, 2 bursts and fades
    // that copy, 3 starts the icons and shows the amount, and 4 waits before paying.
    const G_Function* fn = G_Function::Instance();
    eng::Image* img = ImgPotion.get();
    switch (nStep) {
        case 0:
            SetPotionScale(img, fn->ScaleObj(nTimeCtr, 1.0f, kShrinkScale, kShrinkMs, 0));
            if (nTimeCtr < kShrinkMs) return;
            nTimeCtr = 0;
            nStep = 1;
            return;
        case 1:
            SetPotionScale(img, fn->ScaleObj(nTimeCtr, kShrinkScale, 1.0f, kRegrowMs, 0));
            if (nTimeCtr < kRegrowMs) return;
            if (eng::Object* potion = goPotion.get()) {
                // The burst plays on a copy, so the request keeps its own scale and colours for
                // the next quest.
                eng::Object* copy = eng::Object::instantiate(*potion, &gameObject());
                // The burst is the copy's only motion: the request's open bounce stays behind.
                if (auto* bounce = copy->getComponent<PopupOpenAction>()) {
                    bounce->setEnabled(false);
                    copy->destroyComponent(bounce);
                }
                copy->setLocalScale({1.0f, 1.0f, 1.0f});
                copy->setLocalPosition(img ? img->gameObject().localPosition() : potion->localPosition());
                // The copy only shows: presses go through it.
                listCopyGraphics.clear();
                listCopyAlpha.clear();
                copy->getComponentsInChildren(listCopyGraphics, true);
                // Both lists are filled in the same order, so listCopyAlpha[i] is the starting
                // alpha of listCopyGraphics[i].
                for (eng::Graphic* g : listCopyGraphics) {
                    g->setRaycastTarget(false);
                    listCopyAlpha.push_back(g->color().a);
                }
                goPotion_Copy = copy;
            }
            nTimeCtr = 0;
            nStep = 2;
            return;
        case 2:
            if (eng::Object* copy = goPotion_Copy.get()) {
                const float s = fn->ScaleObj(nTimeCtr, 1.0f, kBurstScale, kBurstMs, 0);
                copy->setMovingScale({s, s, 1.0f}, {1.0f, 1.0f});  // drawn from the potion's own size
                const float alpha = fn->ScaleObj(nTimeCtr, 1.0f, 0.0f, kBurstMs, 0);
                auto* copyImg = copy->getComponent<eng::Image>();
                if (copyImg) copyImg->setColor({1.0f, 1.0f, 1.0f, alpha});
                // Its level label, backing and controls fade with it, each from its own alpha.
                for (size_t i = 0; i < listCopyGraphics.size(); ++i) {
                    eng::Graphic* g = listCopyGraphics[i];
                    // The copy's own image got its alpha just above and must not be set a second
                    // time.
                    if (g == copyImg) continue;
                    eng::Color c = g->color();
                    // Worked out from the stored alpha, not the current one, which would shrink
                    // again each frame. A label that began at 0.8 stands at 0.4 when the fade is
                    // at 0.5.
                    c.a = listCopyAlpha[i] * alpha;
                    g->setColor(c);
                }
            }
            if (nTimeCtr < kBurstMs) return;
            if (eng::Object* copy = goPotion_Copy.get()) {
                copy->setActive(false);
                eng::Object::destroy(copy);
            }
            goPotion_Copy = nullptr;
            // The list holds plain pointers to components of the copy, so it is emptied together
            // with it.
            listCopyGraphics.clear();
            listCopyAlpha.clear();
            SetActive(goPotion, false);
            nTimeCtr = 0;
            nStep = 3;
            return;
        case 3:
            StartFlyIns();
            if (eng::Object* reward = goRewardCoin.get()) {
                reward->setActive(true);
                std::vector<eng::TextLabel*> labels;
                reward->getComponentsInChildren(labels, true);
                const std::string amount = std::to_string(nRewardCoin);
                for (eng::TextLabel* label : labels) label->setText(amount);
            }
            nTimeCtr = 0;
            nStep = 4;
            return;
        default:
            if (eng::Object* reward = goRewardCoin.get())
                reward->setLocalPosition(
                    fn->MoveObj(nTimeCtr, {0.0f, 0.0f, 0.0f}, {0.0f, kRewardRise, 0.0f}, kRewardRiseMs, 0));
            // Two conditions have to be met: the coin spawner is gone and kPaymentMinMs has
            // passed. If no spawner was made, the handle is empty and the time alone decides.
            if (goInputCoin || nTimeCtr < kPaymentMinMs) return;
            Payment();
            return;
    }
}

eng::Object* QuestMgr::MakeSpawner() {
    const eng::Object* flyIn = eng::Engine::current().resources().loadTemplate(kFlyInTemplate);
    if (!flyIn) return nullptr;  // without the template no icons fly; the payment waits 1000 ms only
    eng::Object* spawner = eng::Object::instantiate(*flyIn, nullptr);
    spawner->setParent(&gameObject(), true);
    return spawner;
}

void QuestMgr::StartFlyIns() {
    // The coins fly to the coin label; the payment waits for them to land.
    goInputCoin = MakeSpawner();
    if (eng::Object* coin = goInputCoin.get()) {
        coin->setLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* ctr = coin->getComponent<Input_ItemCtr>())
            ctr->SetInput(Input_ItemCtr::TYPE_COIN, 0, kFlyInCount, kFlyInStart, kCoinFlyScale, 0);
    }
    // The hearts rise and fade by themselves; nobody waits for them.
    goInputHart = MakeSpawner();
    if (eng::Object* hart = goInputHart.get()) {
        if (auto* ctr = hart->getComponent<Input_ItemCtr>())
            ctr->SetInput(Input_ItemCtr::TYPE_HEART, 0, kFlyInCount, kFlyInStart, kHartFlyScale, 1);
    }
}

// Hands out the whole reward and returns to idle in one call. update writes the mirror right after
// it, so the reward and the end of the quest reach the save data in the same frame.
void QuestMgr::Payment() {
    G_CommonData* cd = G_CommonData::Instance();
    // Has to come before nNormalQuest is cleared below; afterwards a normal quest would look like
    // a story quest and advance the customer's progress.
    if (nNormalQuest == -1) {
        if (int32_t* progress = Entry(cd->nQuestProgress, nEnableQuest))
            *progress = Saturating::Add(*progress, 1);
    }
    nNormalTime = 0;
    nNormalQuest = -1;
    cd->nCoin = Saturating::Add(cd->nCoin, static_cast<int64_t>(nRewardCoin));
    if (int32_t* hart = Entry(cd->nHartPoint, nEnableQuest)) {
        *hart = Saturating::Add(*hart, kHartReward);
        // Points stop at the maximum, so further deliveries for this customer no longer raise
        // them.
        if (*hart > G_Defines::MAX::HART_POINT) *hart = G_Defines::MAX::HART_POINT;
    }
    cNowTargetPotion.reset();
    SetActive(goRewardCoin, false);
    nStep = 0;
    eState = EMPTY;
}

// ---------------------------------------------------------------------------------------------
// Cancel

void QuestMgr::OnClick_CancelPopup() {
    if (!CancelAllowed()) return;
    SetActive(goCancelPopup, true);
    // The price is the reward itself: giving up costs as many coins as the delivery would have
    // brought.
    if (eng::TextLabel* price = txCancelValeu.get()) price->setText(std::to_string(nRewardCoin));
}

void QuestMgr::OnClick_Cancel() {
    // Only a potion still awaited can be cancelled; after the delivery the quest is being paid.
    if (!CancelAllowed()) {
        HideCancelPopup();
        return;
    }
    G_CommonData* cd = G_CommonData::Instance();
    // With too few coins nothing changes and the popup stays open. An exact match is enough and
    // leaves 0.
    if (cd->nCoin < static_cast<int64_t>(nRewardCoin)) return;
    cd->nCoin = Saturating::Sub(cd->nCoin, static_cast<int64_t>(nRewardCoin));
    // The idle waits start again from zero. Story progress is left as it was, so a cancelled story
    // quest is offered again once its condition holds.
    nNormalTime = 0;
    nNormalQuest = -1;
    SetActive(goPotion, false);
    if (eng::Object* copy = goPotion_Copy.get()) eng::Object::destroy(copy);
    goPotion_Copy = nullptr;
    listCopyGraphics.clear();
    listCopyAlpha.clear();
    nStep = 0;
    eState = EMPTY;
    cNowTargetPotion.reset();
    HideCancelPopup();
    SetActive(goRewardCoin, false);
    // nEnableQuest is not cleared above, so it still names the customer who loses the points.
    // Points below zero simply mean level 1 in LevelOfHartPoint.
    if (int32_t* hart = Entry(cd->nHartPoint, nEnableQuest))
        *hart = Saturating::Sub(*hart, kHartPenalty);  // no lower bound
    WriteMirror();  // a save before this manager's next frame must not bring the quest back
}

void QuestMgr::HideCancelPopup() {
    SetActive(goCancelPopup, false);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void QuestMgr::SetActive(const eng::Ref<eng::Object>& _go, bool _active) {
    if (eng::Object* o = _go.get()) o->setActive(_active);
}

void QuestMgr::SetPotionScale(eng::Image* _img, float _s) {
    if (_img) _img->gameObject().setMovingScale({_s, _s, 1.0f}, {1.0f, 1.0f});  // shrinks and regrows to 1
}

// The label keeps its last line after the letter closes, so the text is reported only while the
// panel is really visible.
std::string QuestMgr::ShownLine() const {
    const eng::Object* back = goBackImg.get();
    const eng::TextLabel* msg = txMsg.get();
    return back && msg && back->activeInHierarchy() ? msg->text() : std::string();
}

// Without a potion, type and level are both given as -1. The letter line is the one free text
// among the fields, so it alone goes through quote.
std::string QuestMgr::StateJson() const {
    const int32_t type = cNowTargetPotion ? cNowTargetPotion->nType : -1;
    const int32_t level = cNowTargetPotion ? cNowTargetPotion->nLevel : -1;
    return "{\"eState\":" + std::to_string(static_cast<int32_t>(eState)) +
           ",\"nStep\":" + std::to_string(nStep) + ",\"nEnableQuest\":" + std::to_string(nEnableQuest) +
           ",\"nNormalQuest\":" + std::to_string(nNormalQuest) + ",\"nType\":" + std::to_string(type) +
           ",\"nLevel\":" + std::to_string(level) + ",\"nRewardCoin\":" + std::to_string(nRewardCoin) +
           ",\"nMsgIndex\":" + std::to_string(nMsgIndex) +
           ",\"txMsg\":" + eng::StateSections::quote(ShownLine()) + "}";
}
