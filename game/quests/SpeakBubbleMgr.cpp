/*
 * Runs a speech bubble as two request flags and two animation flags sharing one clock. SetView and
 * SetClose mainly record what is wanted; update then advances the clock and lets OpenPart and
 * ClosePart act on it. A request waits until no pop is running, so opening and closing never
 * overlap. LayOut places the pieces and the message for the stored request and starts the opening
 * pop.
 */
#include "game/quests/SpeakBubbleMgr.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

eng::Image* SpeakBubbleMgr::MakePiece(const char* name, const char* sprite) {
    eng::Object* o = eng::Object::create(name, &gameObject());
    auto* img = o->addComponent<eng::Image>();
    img->setRaycastTarget(false);  // the bubble only shows; presses go through it
    img->setSprite(eng::Engine::current().resources().sprite(sprite));
    img->setNativeSize();
    // With the pivot in the lower left corner, a local y names a piece's bottom edge, which the
    // stacking in LayOut relies on.
    o->setPivot({0.0f, 0.0f});
    o->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    return img;
}

void SpeakBubbleMgr::awake() {
    ImgTopBubble = MakePiece("Top", kSpriteTop);
    for (auto& mid : ImgMidBubble) mid = MakePiece("Middle", kSpriteMiddle);
    ImgBottomBubble = MakePiece("Bottom", kSpriteBottom);

    eng::Object* msg = eng::Object::create("Message", &gameObject());
    // MiddleWidth reads the first middle piece, so the pieces have to be made before the message.
    msg->setLocalPosition({MiddleWidth() * 0.5f, gameObject().size().y * 0.5f, 1.0f});
    auto* label = msg->addComponent<eng::TextLabel>();
    label->setRaycastTarget(false);
    label->setFont(kFont);
    label->setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    label->setFontSize(70.0f);
    label->setOverflow(true, true);
    label->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    txMsg = label;
    bDirection_Right = true;
}

void SpeakBubbleMgr::onEnable() {
    // Drops requests and animations left from before, so a SetView made before the object is
    // enabled has no effect.
    bOpenSig = bCloseSig = bOpening = bClosing = false;
    ShowPieces(false, 0, false);
}

float SpeakBubbleMgr::Height(const eng::Ref<eng::Image>& piece) {
    const eng::Image* img = piece.get();
    return img ? img->gameObject().size().y : 0.0f;
}

float SpeakBubbleMgr::MiddleWidth() const {
    const eng::Image* img = ImgMidBubble[0].get();
    return img ? img->gameObject().size().x : 0.0f;
}

// Switches on the first `middles` pieces and switches off the rest, so a two-line bubble shown
// after a five-line one keeps no stale pieces.
void SpeakBubbleMgr::ShowPieces(bool top, int middles, bool bottom) {
    auto show = [](const eng::Ref<eng::Image>& piece, bool on) {
        if (eng::Image* img = piece.get()) img->gameObject().setActive(on);
    };
    show(ImgTopBubble, top);
    for (int i = 0; i < kMaxLines; ++i) show(ImgMidBubble[static_cast<size_t>(i)], i < middles);
    show(ImgBottomBubble, bottom);
    if (eng::TextLabel* t = txMsg.get()) t->setEnabled(top || bottom);
}

// A call on a bubble that is already open lays it out again and repeats the pop from zero.
void SpeakBubbleMgr::SetView(eng::Vec3 _vPos, const std::string& _strMsg, int32_t _nLineCount, float _fScale,
                             int32_t _nFontSize, bool _bRight) {
    if (bCloseSig) return;
    fScale = _fScale;
    strMsg = _strMsg;
    // The layout has five middle pieces: at least one line, at most five.
    nLineCount = std::clamp(_nLineCount, 1, kMaxLines);
    nFontSize = _nFontSize;
    vPos = _vPos;
    const eng::Vec3 mirror{_bRight ? 1.0f : -1.0f, 1.0f, 1.0f};
    if (eng::Image* img = ImgTopBubble.get()) img->gameObject().setLocalScale(mirror);
    for (auto& mid : ImgMidBubble)
        if (eng::Image* img = mid.get()) img->gameObject().setLocalScale(mirror);
    if (eng::Image* img = ImgBottomBubble.get()) img->gameObject().setLocalScale(mirror);
    bOpenSig = true;
    bDirection_Right = _bRight;
}

void SpeakBubbleMgr::SetClose() {
    // Together with the early return in SetView, this keeps an open and a close request from being
    // pending at once.
    bOpenSig = false;
    bCloseSig = true;
}

void SpeakBubbleMgr::SetScale(float s) {
    gameObject().setLocalScale({s, s, 1.0f});
}

void SpeakBubbleMgr::update() {
    // The clock also runs while the bubble is idle; LayOut and ClosePart zero it when they start a
    // pop.
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    // In this order a waiting close starts in the same update that ends the opening, while an open
    // waiting for a close starts one update later.
    OpenPart();
    ClosePart();
}

void SpeakBubbleMgr::OpenPart() {
    if (bOpening) {
        const float s = G_Function::Instance()->ScaleObj(nTimeCtr, 0.0f, fScale, kPopMs, 0);
        gameObject().setMovingScale({s, s, 1.0f}, {fScale, fScale});
        if (nTimeCtr >= kPopMs) {
            bOpening = false;
            nTimeCtr = 0;
        }
    }
    if (bOpenSig && !bOpening && !bClosing) LayOut();
}

void SpeakBubbleMgr::LayOut() {
    eng::Object& o = gameObject();
    // Zero scale before the pieces are switched on, so they don't appear at full size ahead of the
    // pop.
    o.setLocalScale({0.0f, 0.0f, 0.0f});
    o.setWorldPosition(vPos);
    ShowPieces(true, nLineCount, true);

    // Stacked upwards from the bottom piece, depth 1.
    const float bottomH = Height(ImgBottomBubble), midH = Height(ImgMidBubble[0]),
                topH = Height(ImgTopBubble);
    if (eng::Image* img = ImgBottomBubble.get()) img->gameObject().setLocalPosition({0.0f, 0.0f, 1.0f});
    float y = bottomH;
    float lastMiddleY = 0.0f;
    float sum = bottomH + topH;
    // For example, with a bottom of 40, middles of 60 and a top of 40, three lines put the middles
    // at 40, 100 and 160, and sum ends at 260.
    for (int i = 0; i < nLineCount; ++i) {
        if (eng::Image* img = ImgMidBubble[static_cast<size_t>(i)].get())
            img->gameObject().setLocalPosition({0.0f, y, 1.0f});
        lastMiddleY = y;
        sum += Height(ImgMidBubble[static_cast<size_t>(i)]);
        y += midH;
    }
    if (eng::Image* img = ImgTopBubble.get())
        img->gameObject().setLocalPosition({0.0f, lastMiddleY + topH, 1.0f});

    if (eng::TextLabel* t = txMsg.get()) {
        t->setFontSize(static_cast<float>(nFontSize));
        t->setText(strMsg);
        const float half = 0.5f * MiddleWidth();
        // Mirrored pieces extend to the left of the origin, so the centre moves to minus half the
        // width. A sum of 260 gives a height of 30 + 130 = 160.
        t->gameObject().setLocalPosition({bDirection_Right ? half : -half, kMessageLift + 0.5f * sum, 1.0f});
    }
    nTimeCtr = 0;
    bOpenSig = false;
    bOpening = true;
}

void SpeakBubbleMgr::ClosePart() {
    if (bClosing) {
        // Shrinking away: drawn from the size it was open at.
        const float s = G_Function::Instance()->ScaleObj(nTimeCtr, fScale, 0.0f, kPopMs, 0);
        gameObject().setMovingScale({s, s, 1.0f}, {fScale, fScale});
        if (nTimeCtr >= kPopMs) {
            // A frame can overshoot the 100 ms, so the end scale is set outright.
            gameObject().setLocalScale({0.0f, 0.0f, 1.0f});
            ShowPieces(false, 0, false);
            bClosing = false;
            nTimeCtr = 0;
        }
    }
    if (bCloseSig && !bOpening && !bClosing) {
        // The shrink starts from the scale the object has now; the next SetView stores a new
        // fScale.
        fScale = gameObject().localScale().x;
        nTimeCtr = 0;
        bCloseSig = false;
        bClosing = true;
    }
}
