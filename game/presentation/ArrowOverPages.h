// Draws the tutorial's arrow over the pages only while it points at something on a page (the shop's
// buy button); pointing at the brew button it stays under them, so an open page covers it together
// with the button. On the page its picture rests lower, its tip on the button's upper edge, so that
// it stays clear of the equip button above.
#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class ArrowOverPages : public eng::ComponentOf<ArrowOverPages> {
  public:
    static constexpr int kUnderPages = 5;  // the pages' canvas is at 10 on the same layer
    static constexpr int kOverPages = 20;

    eng::Ref<eng::Canvas> cvsArrow;
    eng::Vec3 vOverPagesAt{};      // the arrow's local position that lies on a page
    eng::Ref<eng::Object> goRest;  // holds the picture; lowered by fDropOverPages on a page
    float fDropOverPages = 0.0f;

    void awake() override;
    void onEnable() override { update(); }
    void update() override;
};
