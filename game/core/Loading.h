// Start-up, in the first scene: English, the save files into G_CommonData, then the game's root
// object is woken so everything under it is set up on the loaded state.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Loading : public eng::ComponentOf<Loading> {
public:
    eng::Ref<eng::Object> goRoot;  // the game's root, inactive in the scene until start-up

    void awake() override;
    bool wantsUpdate() const override { return false; }
};
