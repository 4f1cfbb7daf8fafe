// The tutorial manager: owns the bouncing arrow that points at a button and the gliding hand that
// shows a drag. The board and the shop reach it through G_CommonData::scHelpMgr; it decides nothing
// itself and does nothing per frame (the hand moves by itself, the arrow's animator loops).
//
// The arrow's places are local to the arrow's parent: the scene puts the brew button and the shop's
// buy button at them. A hand hint asked for while another hand is still moving is ignored.
#pragma once
#include <array>
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GuideCtr;

class HelpMgr : public eng::ComponentOf<HelpMgr> {
  public:
    enum class ARROW_POS : int32_t { MAKE_POTION = 0, SHOP_BUY_BT = 1, MAX = 2 };
    static constexpr const char* kArrowAnimation = "Ani_Helper_Arrow";
    static constexpr eng::Vec3 kMakePotionPos{0.0f, -580.0f, 0.0f};
    static constexpr eng::Vec3 kShopBuyPos{0.0f, -530.0f, 0.0f};

    // Set in the scene.
    eng::Ref<eng::Object> goArrow;
    eng::Ref<GuideCtr> scGuide;

    // Found or made at initialisation.
    eng::Ref<eng::Animator> aniArrow;  // the first animator on goArrow or below it
    ARROW_POS eIndex = ARROW_POS::MAKE_POTION;
    std::array<eng::Vec3, static_cast<size_t>(ARROW_POS::MAX)> vPos{};
    bool bInit = false;

    void awake() override;
    bool wantsUpdate() const override { return false; }

    // Shows the arrow at that place and restarts its animation; a place outside the table is
    // ignored (the arrow stays as it is).
    void OnArrow(ARROW_POS _eIndex);
    void OffArrow();
    // Starts the hand from _vStart to _vEnd, unless a hand motion is running already.
    void InitGuide(eng::Vec3 _vStart, eng::Vec3 _vEnd, int64_t _nSpeedTime);
    // True while the hand's object is active (a hand motion runs).
    bool GetGuildeActive() const;

    // Whether the arrow shows now (its place is eIndex then).
    bool ArrowShown() const;

  private:
    void Init();
};
