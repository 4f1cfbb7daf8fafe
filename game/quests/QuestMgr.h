// The quest manager: which customer writes next and what they ask for (the catalogue, the story
// progress, the idle-time draw of normal quests), and the request itself as a per-frame state
// machine EMPTY -> SEND_MAIL -> MAIL_OPEN -> WORK -> END -> EMPTY: the letter arrives, opens and is
// typed line by line, the requested potion waits on the counter, the delivery shrinks and bursts it,
// the coin and heart fly-ins leave, and the reward is paid once the coins have landed.
//
// Invariants it keeps:
// - The mirror into G_CommonData (state, customer, normal-quest customer) is what a save would
//   restore. It is written at the end of every frame and at once when a delivery is accepted or a
//   cancel confirmed; a quest whose potion was handed over is mirrored as END from that moment.
// - A cancel is only possible while the potion is awaited (WORK, nothing delivered): the popup
//   closes itself when END begins, so a delivered quest is always paid and never charged.
// - Restored values never index out of range: an impossible restored quest (unknown customer, a
//   story quest the catalogue or the dialogue does not hold, a state outside the five) starts
//   EMPTY; the saved progress and hearts are left as they are.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "game/core/G_Defines.h"
#include "game/core/LanguageFollower.h"

class QuestMgr : public eng::ComponentOf<QuestMgr>, public LanguageFollower {
  public:
    enum STATE : int32_t {
        EMPTY = 0,
        SEND_MAIL = 1,
        MAIL_OPEN = 2,
        WORK = 3,
        END = 4,
    };

    class TargetPotion {
      public:
        int32_t nType = 0;
        int32_t nLevel = 0;
        friend bool operator==(const TargetPotion&, const TargetPotion&) = default;
    };

    static constexpr int32_t kCustomerCount = G_Defines::MAX::QUEST_TYPE;
    static constexpr int32_t REWARD_COIN = 100;

    // Hearts: +5 on payment (capped at HART_POINT), -15 on cancel (no floor).
    static constexpr int32_t kHartReward = 5;
    static constexpr int32_t kHartPenalty = 15;
    // Idle waits of the choice.
    static constexpr int64_t kStoryQuest1IdleMs = 8000;
    static constexpr int64_t kNormalQuestIdleMs = 10000;
    // The letter.
    static constexpr int64_t kMailWaitMs = 1000;  // arrived letter until its tap target shows
    static constexpr int64_t kMailOpenMs = 1000;  // opening letter until the lines show
    static constexpr int64_t kTypeTickMs = 50;    // one UTF-16 code unit per tick
    static constexpr int64_t kLineRestMs = 5000;  // a finished line rests with the arrow
    // The customer's number (1 to 6) follows: "Images/book/customer_0001" for customer 0.
    static constexpr const char* kPortraitPath =
        "Images/book/customer_"
        "000";
    static constexpr const char* kAnimReceive = "01_receive";
    static constexpr const char* kAnimRotate = "02_rotate";
    static constexpr const char* kAnimOpen = "05_open";
    // The payment animation.
    static constexpr int64_t kShrinkMs = 300;
    static constexpr float kShrinkScale = 0.2f;
    static constexpr int64_t kRegrowMs = 200;
    static constexpr int64_t kBurstMs = 500;
    static constexpr float kBurstScale = 5.0f;
    static constexpr int64_t kRewardRiseMs = 700;
    static constexpr float kRewardRise = 100.0f;
    static constexpr int64_t kPaymentMinMs = 1000;
    // The fly-ins of the payment.
    static constexpr const char* kFlyInTemplate = "Pref/InputItemCtr";
    static constexpr eng::Vec3 kFlyInStart{355.0f, 810.0f, 0.0f};
    static constexpr double kFlyInCount = 10.0;
    static constexpr float kCoinFlyScale = 2.0f;
    static constexpr float kHartFlyScale = 1.0f;
    // The cancel popup's layout by language (KOREAN 0, ENGLISH 1).
    static constexpr eng::Vec3 kCancelPriceKorean{-250.0f, -30.0f, 0.0f};
    static constexpr eng::Vec3 kCancelPriceEnglish{-105.0f, -30.0f, 0.0f};
    static constexpr float kCancelTitleSizeKorean = 100.0f;
    static constexpr float kCancelTitleSizeEnglish = 70.0f;

    // Set in the scene.
    eng::Ref<eng::Object> goBackImg;
    eng::Ref<eng::Image> ImgCharacter;
    eng::Ref<eng::Image> ImgArrow;
    eng::Ref<eng::SkeletonAnimation> skaMail;
    eng::Ref<eng::Object> goPotion;
    eng::Ref<eng::Object> goClickPoint;
    eng::Ref<eng::TextLabel> txMsg;
    eng::Ref<eng::Object> goCancelPopup;
    eng::Ref<eng::TextLabel> txCancelValeu;
    eng::Ref<eng::Object> goRewardCoin;
    eng::Ref<eng::TextLabel> txCancelTitle;
    eng::Ref<eng::TextLabel> txCancelMsg;
    eng::Ref<eng::TextLabel> txCancelMsg2;
    eng::Ref<eng::Object> goCancelPriceGroup;

    // The quest choice.
    std::array<std::vector<TargetPotion>, kCustomerCount> listTargetPotion;
    std::array<bool, kCustomerCount> bQuestEnable{};
    int32_t nEnableQuest = -1;
    int32_t nQuestProgress = 0;
    std::optional<TargetPotion> cNowTargetPotion;  // empty while no quest is in hand
    int32_t nRewardCoin = 0;
    int32_t nNormalQuest = -1;
    int64_t nNormalTime = 0;

    // The flow.
    eng::Ref<eng::Image> ImgPotion;
    eng::Ref<eng::TextLabel> txPotionNum;
    eng::Ref<eng::Object> goPotion_Copy;
    std::vector<eng::Graphic*> listCopyGraphics;  // the copy's pictures and labels, fading with it
    std::vector<float> listCopyAlpha;             // their alphas when the copy was made
    int32_t nStep = 0;
    int64_t nTimeCtr = 0;
    eng::Ref<eng::Object> goInputCoin;
    eng::Ref<eng::Object> goInputHart;
    int32_t nMsgIndex = 0;
    bool bSkipMsg = false;
    int32_t nMsgA_NowWord = 0;
    int32_t nMsgA_TotalWord = 0;
    int64_t nMsgA_Time = 0;
    std::string strNowMsg;
    STATE eState = EMPTY;
    bool bQuestSuccess = false;

    // Engine hooks.
    void awake() override;   // creation: parts, hidden objects, cancel popup texts, catalogue, restore
    void update() override;  // the state machine, then the mirror
    // The cancel popup's texts and layout, and the open letter's line in the new language: the same
    // line, typed as far (in proportion) and resting or typing on as before.
    void OnLanguageChanged() override;

    // The quest choice.
    void Init_QuestData();
    void Load_Data();
    void Check_QuestEnable();
    void Check_Quest_00();
    void Check_Quest_01();
    void Check_Quest_02();
    void Check_Quest_03();
    void Check_Quest_04();
    void Check_Quest_05();
    void SetNormalQuest();

    // Called from outside.
    bool OnTriggerPotion(int32_t _nType, int32_t _nLevel);
    bool GetNowQuestPotion(int32_t& _rtType, int32_t& _rtLevel) const;
    int32_t GetState() const { return eState; }
    void OnClick_Event();
    void OnClick_SkipMsg();
    void OnClick_CancelPopup();
    void OnClick_Cancel();

    // 3^level x REWARD_COIN, computed in double precision as the rules say.
    static int32_t RewardOf(int32_t _nLevel);
    // The level a normal quest asks for at these heart points.
    static int32_t LevelOfHartPoint(int32_t _nHart);
    // True when the cancel popup can be opened or confirmed: the potion is still awaited.
    bool CancelAllowed() const { return eState == WORK && !bQuestSuccess; }
    // The cancel popup is showing.
    bool CancelPopupOpen() const;
    // The line the open letter shows so far; empty while the letter is not open.
    std::string ShownLine() const;
    // The state dump's "quest" section, as JSON text.
    std::string StateJson() const;

  private:
    void Process_Empty();
    void Process_SendMail();
    void Process_MailOpen();
    void Process_Work();
    void Process_End();
    bool ChooseQuest();
    void StartFlyIns();
    void Payment();
    void WriteMirror() const;
    void FillCancelPopup();
    // The line nMsgIndex of the letter in hand, in the current language ("" when there is none).
    std::string LetterLine() const;
    // The story line slot (customer, quest) in the current language; null when it holds no lines.
    const std::vector<std::string>* StoryLines(int32_t _nCustomer, int32_t _nQuest) const;
    bool StoryQuestExists(int32_t _nCustomer, int32_t _nQuest) const;
    // Makes an existing story quest the current one: its customer, progress, potion and reward.
    void TakeStoryQuest(int32_t _nCustomer, int32_t _nQuest);
    void ResetToEmpty();
    void ShowRequest();
    void HideCancelPopup();
    static void SetActive(const eng::Ref<eng::Object>& _go, bool _active);
    static void SetPotionScale(eng::Image* _img, float _s);
    eng::Object* MakeSpawner();
};
