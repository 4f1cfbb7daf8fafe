// A self-building speech bubble: a top piece, up to five middle pieces (one per line) and a bottom
// piece with the tail, stacked upwards from the bubble object's origin, and a message label over
// them. SetView pops it open (scale 0 to fScale in 100 ms), SetClose shrinks it away again.
// Pointing left mirrors the pieces about their left edges; the message itself is never mirrored.
//
// The pieces are placed relative to the bubble's object origin (their anchor, the bottom centre of
// its rectangle): give the object pivot (0.5, 0) so the two coincide.
// The message is hidden with the pieces: enabled again after being shown, the bubble would otherwise
// leave its old text floating without the bubble behind it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/TextLabel.h"

class SpeakBubbleMgr : public eng::ComponentOf<SpeakBubbleMgr> {
  public:
    static constexpr int kMaxLines = 5;

    eng::Ref<eng::Image> ImgTopBubble;
    std::array<eng::Ref<eng::Image>, kMaxLines> ImgMidBubble;
    eng::Ref<eng::Image> ImgBottomBubble;
    eng::Ref<eng::TextLabel> txMsg;
    int64_t nTimeCtr = 0;
    bool bOpenSig = false;
    bool bCloseSig = false;
    bool bOpening = false;
    bool bClosing = false;
    eng::Vec3 vPos{};
    float fScale = 1.0f;
    std::string strMsg;
    int32_t nLineCount = 1;
    int32_t nFontSize = 70;
    bool bDirection_Right = true;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Asks for the bubble at world position _vPos with _nLineCount lines (kept within 1 to 5).
    // Ignored while a close is asked for and not yet started.
    void SetView(eng::Vec3 _vPos, const std::string& _strMsg, int32_t _nLineCount, float _fScale,
                 int32_t _nFontSize, bool _bRight);
    // Asks for the close; cancels an open that has not started.
    void SetClose();
    // True when neither the open nor the close animation runs.
    bool GetState() const { return !bOpening && !bClosing; }

    static constexpr const char* kSpriteTop = "1_main/msg_bubble_0001";
    static constexpr const char* kSpriteMiddle = "1_main/msg_bubble_0002";
    static constexpr const char* kSpriteBottom = "1_main/msg_bubble_0003";
    static constexpr const char* kFont = "Font/ADOBEGOTHICSTD-BOLD";
    static constexpr int64_t kPopMs = 100;
    static constexpr float kMessageLift = 30.0f;

  private:
    eng::Image* MakePiece(const char* name, const char* sprite);
    void ShowPieces(bool top, int middles, bool bottom);
    void OpenPart();
    void ClosePart();
    void LayOut();
    void SetScale(float s);
    static float Height(const eng::Ref<eng::Image>& piece);
    float MiddleWidth() const;
};
