/*
 * Compares the cauldron type, its level and the equipped mark with last frame's values, and
 * springs the part that changed.
 */
#include "game/presentation/ShopMoments.h"

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/PotValues.h"
#include "game/presentation/Spring.h"

void ShopMoments::awake() {
    eng::Wiring::check(*this, "ShopMoments", {ENG_WIRE(scShop)});
}

void ShopMoments::onDisable() {
    if (const Page_Shop* shop = scShop.get()) {
        Spring::End(shop->goEnableMark.get());
        Spring::End(shop->goAvility.get());
    }
}

void ShopMoments::update() {
    const Page_Shop* shop = scShop.get();
    if (!shop) return;
    eng::Object* mark = shop->goEnableMark.get();
    eng::Object* avility = shop->goAvility.get();
    const int32_t type = shop->nPotType;
    const int32_t level = PotValues::Level(*G_CommonData::Instance(), type);
    const bool markShown = mark && mark->activeSelf();
    // The type is tested first because level and mark then belong to another cauldron: browsing
    // from one at level 1 to one at level 3 is not an upgrade.
    if (bSeen && type != nLastType) {
        Spring::End(mark);
        Spring::End(avility);
    } else if (bSeen) {
        if (markShown && !bMarkShown) Spring::IntoView(mark);
        if (level > nLastLevel && avility && avility->activeSelf()) Spring::IntoView(avility);
    }
    // The first frame after opening only records, so nothing is compared with values from before
    // the page closed.
    bSeen = true;
    nLastType = type;
    nLastLevel = level;
    bMarkShown = markShown;
}
