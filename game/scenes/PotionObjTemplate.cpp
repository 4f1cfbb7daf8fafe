/*
 * Builds a shelf slot in code and registers it under the key the board uses. The root takes the
 * presses and passes them to its slot component, while the picture and both labels ignore raycasts
 * so that nothing drawn on top intercepts them. The labels hang under the picture and therefore
 * follow it when it moves or scales.
 */
#include "game/scenes/PotionObjTemplate.h"

#include "engine/Collider2D.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "engine/Resources.h"
#include "engine/TextLabel.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

namespace {

constexpr eng::Color kLevelColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kLevelOutline{0.23f, 0.09f, 0.32f, 1.0f};  // deep violet, reads on every bottle
constexpr eng::Color kCoinColour{1.0f, 0.82f, 0.2f, 1.0f};      // gold
constexpr eng::Color kCoinOutline{0.42f, 0.24f, 0.04f, 1.0f};   // dark amber
// The label rectangle (120 x 80) sits in the bottom right corner of the 169 x 196 bottle.
constexpr eng::Vec3 kLevelPos{10.0f, -55.0f, 0.0f};
constexpr float kCoinFontSize = 54.0f;

// Both labels share this set-up; position, font size and alignment are left to the caller, as is
// hiding the label.
eng::TextLabel* AddLabel(eng::Object& parent, const char* name, eng::Color colour, eng::Color outline,
                         eng::Vec2 outlineDistance) {
    eng::Object* o = eng::Object::create(name, &parent);
    o->setSize({120.0f, 80.0f});
    auto* label = o->addComponent<eng::TextLabel>();
    label->setFont(Potion_Merge::kFont);
    label->setColor(colour);
    label->setRaycastTarget(false);  // presses belong to the slot's touch area
    // Text may run past the 120 x 80 rectangle, so a long number is not cut off at its edge.
    label->setOverflow(true, true);
    auto* effect = o->addComponent<eng::Outline>();
    effect->setEffectColor(outline);
    effect->setEffectDistance(outlineDistance);
    return label;
}

void BuildPotionObj(eng::Object& root) {
    // The root's rectangle and its collider use the same size, so the press area and the physics
    // contact area match; change them together.
    root.setSize(InvenObjCtr::kTouchSize);
    root.addComponent<InvenObjCtr>();
    root.addComponent<eng::Image>()->setColor({1.0f, 1.0f, 1.0f, InvenObjCtr::kTouchAlpha});
    root.addComponent<eng::BoxCollider2D>()->setSize(InvenObjCtr::kTouchSize);
    auto* trigger = root.addComponent<eng::EventTrigger>();
    // The handler captures nothing and finds the slot through the object passed in; a captured
    // pointer would tie every copy to the template's own slot.
    trigger->onDown([](eng::Object& self) {
        if (auto* slot = self.getComponent<InvenObjCtr>()) slot->DoMouseDown();
    });
    trigger->onUp([](eng::Object& self) {
        if (auto* slot = self.getComponent<InvenObjCtr>()) slot->DoMouseUp();
    });

    eng::Object* picture = eng::Object::create("Potion", &root);
    picture->setSize(InvenObjCtr::kPictureSize);
    picture->addComponent<eng::Image>()->setRaycastTarget(false);

    eng::TextLabel* level = AddLabel(*picture, "Level", kLevelColour, kLevelOutline, {3.5f, -3.5f});
    // Measured from the picture's centre, the label's right edge is at 10 + 60 = 70 and its bottom
    // at -55 - 40 = -95, just inside the bottle's 84.5 and -98.
    level->gameObject().setLocalPosition(kLevelPos);
    level->setFontSize(InvenObjCtr::kLevelFontSize);
    level->setAlignment(eng::HAlign::Right, eng::VAlign::Bottom);

    eng::TextLabel* coin = AddLabel(*picture, "Coin", kCoinColour, kCoinOutline, {3.0f, -3.0f});
    coin->gameObject().setLocalPosition(InvenObjCtr::kCoinLabelStart);
    coin->setFontSize(kCoinFontSize);
    coin->setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    coin->gameObject().setActive(false);
}

}  // namespace

void RegisterPotionObjTemplate(eng::Resources& resources) {
    resources.registerTemplate(Potion_Merge::kSlotTemplate, BuildPotionObj);
}
