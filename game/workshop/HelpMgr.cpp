/*
 * Switches the tutorial's two hints on and off for its callers. The arrow takes its place from a
 * table that Init fills once; the hand is started here and then runs alone, its object's active
 * state being the sign that it is busy.
 */
#include "game/workshop/HelpMgr.h"

#include "engine/Wiring.h"
#include "game/workshop/GuideCtr.h"

void HelpMgr::awake() {
    eng::Wiring::check(*this, "HelpMgr", {ENG_WIRE(goArrow), ENG_WIRE(scGuide)});
    Init();
}

void HelpMgr::Init() {
    // OnArrow may run before awake. Without this check a later awake would hide the arrow just
    // shown, since Init ends in OffArrow.
    if (bInit) return;
    vPos[static_cast<size_t>(ARROW_POS::MAKE_POTION)] = kMakePotionPos;
    vPos[static_cast<size_t>(ARROW_POS::SHOP_BUY_BT)] = kShopBuyPos;
    aniArrow = nullptr;
    if (eng::Object* arrow = goArrow.get()) aniArrow = arrow->getComponentInChildren<eng::Animator>(true);
    OffArrow();
    bInit = true;
}

void HelpMgr::OnArrow(ARROW_POS _eIndex) {
    Init();
    const auto index = static_cast<int32_t>(_eIndex);
    if (index < 0 || index >= static_cast<int32_t>(ARROW_POS::MAX)) return;
    eIndex = _eIndex;
    eng::Object* arrow = goArrow.get();
    if (!arrow) return;
    arrow->setActive(true);
    arrow->setLocalPosition(vPos[static_cast<size_t>(index)]);
    if (eng::Animator* animation = aniArrow.get()) animation->play(kArrowAnimation);
}

void HelpMgr::OffArrow() {
    if (eng::Object* arrow = goArrow.get()) arrow->setActive(false);
}

void HelpMgr::InitGuide(eng::Vec3 _vStart, eng::Vec3 _vEnd, int64_t _nSpeedTime) {
    GuideCtr* guide = scGuide.get();
    if (!guide || GetGuildeActive()) return;
    // Activated before Init: GuideCtr::awake clears bAction and hides the picture, so it must not
    // run after the hand was started.
    guide->gameObject().setActive(true);
    guide->Init(_vStart, _vEnd, _nSpeedTime);
}

bool HelpMgr::GetGuildeActive() const {
    const GuideCtr* guide = scGuide.get();
    return guide && guide->gameObject().activeInHierarchy();
}

bool HelpMgr::ArrowShown() const {
    const eng::Object* arrow = goArrow.get();
    return arrow && arrow->activeInHierarchy();
}
