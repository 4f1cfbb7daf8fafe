// A UI text label: UTF-8 text, font resource path, size, alignment in both directions, overflow,
// colour. "\r\n" breaks a line. Its rectangle is its object's size and pivot.
#pragma once
#include <string>
#include <string_view>

#include "engine/DrawList.h"
#include "engine/Graphic.h"

namespace eng {

class TextLabel : public ComponentOf<TextLabel, Graphic> {
  public:
    const std::string& text() const { return text_; }
    // Copied into the label's own buffer, which keeps its capacity: a text that grows a character at
    // a time, or changes to one no longer than before, needs no new allocation.
    void setText(std::string_view t);
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlignment(HAlign h, VAlign v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    // Overflow: true lets the text run past the rectangle; horizontal false wraps at its width.
    bool horizontalOverflow() const { return hOverflow_; }
    bool verticalOverflow() const { return vOverflow_; }
    void setOverflow(bool horizontal, bool vertical) {
        hOverflow_ = horizontal;
        vOverflow_ = vertical;
    }

  private:
    std::string text_;
    std::string font_ = "Font/ADOBEGOTHICSTD-BOLD";
    float fontSize_ = 40.0f;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool hOverflow_ = false;
    bool vOverflow_ = false;
};

}  // namespace eng
