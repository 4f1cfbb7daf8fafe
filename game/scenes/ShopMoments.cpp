/*
 * Each update compares the shown type, level and mark with the last ones stored, and springs only
 * on a rise within one type.
 */
#include "game/scenes/ShopMoments.h"

#include "game/core/G_CommonData.h"
#include "game/core/PotValues.h"
#include "game/scenes/SceneMotion.h"

void ShopMoments::onDisable() {
    if (const Page_Shop* shop = scShop.get()) {
        SceneMotion::EndSpring(shop->goEnableMark.get());
        SceneMotion::EndSpring(shop->goAvility.get());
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
    // Levels of different types aren't comparable: browsing from level 2 to level 5 is no upgrade,
    // so this case comes first.
    if (bSeen && type != nLastType) {
        SceneMotion::EndSpring(mark);
        SceneMotion::EndSpring(avility);
    } else if (bSeen) {
        if (markShown && !bMarkShown) SceneMotion::SpringIntoView(mark);
        if (level > nLastLevel && avility && avility->activeSelf()) SceneMotion::SpringIntoView(avility);
    }
    // The first pass after enabling only stores, giving the next one a baseline.
    bSeen = true;
    nLastType = type;
    nLastLevel = level;
    bMarkShown = markShown;
}
