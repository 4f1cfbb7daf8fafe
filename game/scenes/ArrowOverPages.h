// Draws the tutorial's arrow over the pages only while it points at something on a page (the shop's
// buy button); pointing at the brew button it stays under them, so an open page covers it together
// with the button.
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
    eng::Vec3 vOverPagesAt{};  // the arrow's local position that lies on a page

    void onEnable() override { update(); }
    void update() override;
};
