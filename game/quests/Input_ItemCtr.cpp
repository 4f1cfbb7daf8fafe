#include "game/quests/Input_ItemCtr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/quests/Input_Item_Action.h"

namespace {

// Every image under `o` gets the sprite, its rectangle sized to it.
void ApplySprite(eng::Object& o, const eng::Sprite* sprite) {
    if (eng::Image* img = o.getComponent<eng::Image>()) {
        img->setSprite(sprite);
        img->setNativeSize();
    }
    for (size_t i = 0; i < o.childCount(); ++i) ApplySprite(*o.child(i), sprite);
}

// An icon still flying: an image on a child not yet removed.
bool AnyIconLeft(const eng::Object& spawner) {
    for (size_t i = 0; i < spawner.childCount(); ++i) {
        const eng::Object* c = spawner.child(i);
        if (!c->isDestroyed() && c->getComponentInChildren<eng::Image>()) return true;
    }
    return false;
}

}  // namespace

int32_t Input_ItemCtr::IconCount(double _dCount) {
    const double lifted = _dCount + kCountLift;
    const double capped = std::min(lifted, static_cast<double>(kMaxIcons));
    // A count below 1 gives 0 or less; the step still releases one icon before it compares. NaN
    // and counts beyond the integer range would make the conversion undefined: they give 0.
    if (!(capped > -2147483648.0)) return 0;
    return static_cast<int32_t>(std::trunc(capped));
}

void Input_ItemCtr::SetInput(int32_t _nType, int32_t /*_nSub*/, double _dCount, eng::Vec3 _vStart,
                             float _fScale, int32_t _nActionType) {
    nTimeCtr = kReleaseMs;  // the first icon is due at once
    nActionType = _nActionType;
    nType = _nType;
    vStartPos = _vStart;
    fStartScale = _fScale;
    nMoveActionIndex = 0;
    nStep = 0;
    dCount = _dCount + kCountLift;
    nInputCount = IconCount(_dCount);
    Process_Step();
}

void Input_ItemCtr::update() {
    Process_Step();
}

void Input_ItemCtr::Process_Step() {
    if (nStep == 0) {
        nTimeCtr += G_CommonData::Instance()->nElipsedTime;
        if (nTimeCtr < kReleaseMs) return;
        ReleaseIcon();
    } else if (!AnyIconLeft(gameObject())) {
        eng::Object::destroy(&gameObject());
    }
}

void Input_ItemCtr::ReleaseIcon() {
    eng::Object& self = gameObject();
    eng::Object* icon = eng::Object::create("Item" + std::to_string(nMoveActionIndex), &self);
    icon->setLocalPosition(vStartPos);
    icon->setLocalScale({fStartScale, fStartScale, 1.0f});
    auto* img = icon->addComponent<eng::Image>();
    img->setRaycastTarget(false);  // decoration: presses go through to what lies below

    const char* path = nType == TYPE_COIN ? kCoinSprite : nType == TYPE_HEART ? kHeartSprite : nullptr;
    ApplySprite(self, path ? eng::Engine::current().resources().sprite(path) : nullptr);

    const eng::Vec3 target = nType == TYPE_COIN ? kCoinTarget : nType == TYPE_HEART ? vStartPos : eng::Vec3{};
    icon->addComponent<Input_Item_Action>()->Init(target, nInputCount != 1, fStartScale, nActionType);

    nTimeCtr = 0;
    nMoveActionIndex += 1;
    if (nMoveActionIndex >= nInputCount) nStep = 1;
}
