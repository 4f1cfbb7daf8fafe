// Start-up, in the first scene: English, the save files into G_CommonData, then the game's root
// object is woken so everything under it is set up on the loaded state.
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Loading : public eng::ComponentOf<Loading> {
  public:
    eng::Ref<eng::Object> goRoot;  // the game's root, inactive in the scene until start-up

    // Automation hook, empty in the app: runs after the save files are read and just before the game
    // root wakes. The headless runner applies its --language here, since start-up itself always
    // selects English and the behaviours under the root set their texts up as they wake.
    static std::function<void()> onSavesLoaded;

    void awake() override;
    bool wantsUpdate() const override { return false; }
};
