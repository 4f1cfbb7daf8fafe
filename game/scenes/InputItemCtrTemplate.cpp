/*
 * Supplies the resource registry with a builder that fills in the root object it is given, so
 * registration must come before the first request for this template.
 */
#include "game/scenes/InputItemCtrTemplate.h"

#include "engine/Object.h"
#include "engine/Resources.h"
#include "game/quests/Input_ItemCtr.h"

namespace {

void BuildInputItemCtr(eng::Object& root) {
    root.setLocalPosition({0.0f, 0.0f, 0.0f});
    root.setLocalScale({1.0f, 1.0f, 1.0f});
    root.setSize({0.0f, 0.0f});
    root.addComponent<Input_ItemCtr>();
}

}  // namespace

void RegisterInputItemCtrTemplate(eng::Resources& resources) {
    resources.registerTemplate(Input_ItemCtr::kTemplate, BuildInputItemCtr);
}
