// The book page: one progress bar per customer, filled by the customer's heart points (0..100)
// each time the page opens. The bars stay as they are while the page is open.
#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"

class Page_Book : public eng::ComponentOf<Page_Book> {
  public:
    static constexpr int kCustomerCount = 6;
    std::array<eng::Ref<eng::Image>, kCustomerCount> ImgProgress;

    void awake() override;
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};
