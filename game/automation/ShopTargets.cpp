/*
 * Ties the shop's target names to wired objects for as long as the component lives, and builds the
 * dump's shop section from the page's live labels and object visibility, read afresh on each call.
 */
#include "game/automation/ShopTargets.h"

#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/TextLabel.h"
#include "engine/Wiring.h"
#include "game/pages/Page_Shop.h"

namespace {
// An unset handle counts as hidden, as does an object under an inactive parent.
bool Shown(const eng::Ref<eng::Object>& o) {
    return o && o->activeInHierarchy();
}
std::string Flag(bool b) {
    return b ? "true" : "false";
}
// Hidden or unset labels still go through quote as empty text, so the key keeps a string value.
std::string TextOf(const eng::Ref<eng::TextLabel>& label, bool shown) {
    return eng::StateSections::quote(shown && label ? label->text() : std::string());
}
}  // namespace

void ShopTargets::awake() {
    eng::Wiring::check(*this, "ShopTargets",
                       {ENG_WIRE(scShop), ENG_WIRE(goLeft), ENG_WIRE(goRight), ENG_WIRE(goBuy),
                        ENG_WIRE(goUpgrade), ENG_WIRE(goEquip)});
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    // Must follow kTargets entry by entry: index 2 pairs "shop_buy" with goBuy.
    const eng::Ref<eng::Object>* objects[] = {&goLeft, &goRight, &goBuy, &goUpgrade, &goEquip};
    for (size_t i = 0; i < std::size(kTargets); ++i) targets.add(kTargets[i], *objects[i]);
    eng::StateSections::add("shop", [shop = scShop] { return ShopJson(shop.get()); });
}

void ShopTargets::onDestroy() {
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    for (const char* name : kTargets) targets.remove(name);
    eng::StateSections::remove("shop");
}

std::string ShopTargets::ShopJson(const Page_Shop* shop) {
    if (!shop) return {};
    const bool open = shop->gameObject().activeInHierarchy();
    // The pot type is written even while the page is closed; name and level then become empty.
    // Price follows its icon's visibility, not the label's own.
    return "{\"open\":" + Flag(open) + ",\"nPotType\":" + std::to_string(shop->nPotType) +
           ",\"name\":" + TextOf(shop->txPotName, open) + ",\"level\":" + TextOf(shop->txPotLevel, open) +
           ",\"buy\":" + Flag(Shown(shop->goBT_Buy)) + ",\"upgrade\":" + Flag(Shown(shop->goBT_Upgrade)) +
           ",\"equipped\":" + Flag(Shown(shop->goEnableMark)) +
           ",\"price\":" + TextOf(shop->txPriceValue, Shown(shop->goPriceIcon)) +
           ",\"ability\":" + TextOf(shop->txAvilityRate, Shown(shop->goAvility)) + "}";
}
