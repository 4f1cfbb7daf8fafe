#include "game/core/Loading.h"

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"

std::function<void()> Loading::onSavesLoaded;

void Loading::awake() {
    eng::Wiring::check(*this, "Loading", {ENG_WIRE(goRoot)});
    // The device language is not consulted: the game always starts in English.
    G_CommonData::Instance()->eLanguage = G_Defines::LANGUAGE::ENGLISH;
    // A failed load leaves the first-start values in place; start-up goes on either way.
    G_SaveCtr::Instance()->Load();
    if (onSavesLoaded) onSavesLoaded();
    if (eng::Object* root = goRoot.get()) root->setActive(true);
    setEnabled(false);
}
