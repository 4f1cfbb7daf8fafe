// The book's bars with their numbers: each time the book opens, each customer's heart points are
// written beside the bar as "45/100", read when the bars are filled, so the two always agree (the
// bars stand still while the page is open; so do the numbers).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/TextLabel.h"
#include "game/pages/Page_Book.h"

class BookHeartNumbers : public eng::ComponentOf<BookHeartNumbers> {
  public:
    std::array<eng::Ref<eng::TextLabel>, Page_Book::kCustomerCount> txHeart;

    void onEnable() override;
    bool wantsUpdate() const override { return false; }

    static std::string HeartText(int32_t _nHartPoint);
};
