// Sorting of what is drawn: an object with a canvas that overrides sorting (or a root canvas) draws
// its subtree on its sorting layer and order; inside one (layer, order) the hierarchy order holds.
#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {

class Canvas : public ComponentOf<Canvas> {
  public:
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    const std::string& sortingLayerName() const { return layer_; }
    void setSortingLayerName(std::string layer) { layer_ = std::move(layer); }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }
    bool wantsUpdate() const override { return false; }

  private:
    bool overrideSorting_ = false;
    std::string layer_ = "Default";
    int order_ = 0;
};

}  // namespace eng
