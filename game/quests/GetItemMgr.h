// The new-potion announcement: a panel that shows a newly reached potion level enlarged, popping
// in with a bounce (0 -> 1.2 -> 0.9 -> 1.0), with its level number, a sound, and an effect behind
// it once the pop is over. It rests for 300 ms, in which a skip tap is ignored, then up to
// 3000 ms more, ended early by a tap; then it hides its parts and deactivates its own object.
//
// The board decides to announce: it activates the panel's object, then calls SetItem. Whether
// that object is active is what others ask to learn whether the panel shows. The steps, each
// ending on the first frame its counter reaches its duration, the excess dropped:
//   0 pop up 300 ms   1 settle 100 ms   2 settle 30 ms, then the effect   3 rest 300 ms   4 rest 3000 ms
// ImgItem, ImgBack and goBackEffect live on objects below the panel's own, since hiding them
// hides their objects.
#pragma once
#include <cstdint>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"

class GetItemMgr : public eng::ComponentOf<GetItemMgr> {
  public:
    static constexpr int64_t kPopMs = 300;
    static constexpr int64_t kSettleMs = 100;
    static constexpr int64_t kSettleEndMs = 30;
    static constexpr int64_t kRestMs = 300;  // skip taps ignored
    static constexpr int64_t kShowMs = 3000;
    static constexpr float kPopPeak = 1.2f;
    static constexpr float kSettleLow = 0.9f;
    static constexpr float kItemSizeFactor = 2.0f;  // the potion at twice its picture's size
    static constexpr int32_t kLastStep = 4;

    // Set in the scene.
    eng::Ref<eng::Image> ImgItem;
    eng::Ref<eng::TextLabel> txItem;
    eng::Ref<eng::Object> goBackEffect;
    eng::Ref<eng::Image> ImgBack;
    eng::Ref<eng::AudioSource> Audio_NewPotion;

    int32_t nType = 0;
    int32_t nIndex = 0;
    int64_t nTimeCtr = 0;
    int32_t nStep = 0;
    bool bSkip = false;
    bool bProduction = false;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Starts the announcement of colour _nType, level _nIndex; count and scale change nothing.
    void SetItem(int32_t _nType, int32_t _nIndex, int32_t _nCount, float _fScale);
    // The skip control: honoured only in the last rest.
    void OnClick_Skip();

  private:
    void ShowParts(bool _bItem, bool _bBack, bool _bEffect);
    void ApplyScale(float _fScale);
    void NextStep(int32_t _nStep);
    void Close();
};
