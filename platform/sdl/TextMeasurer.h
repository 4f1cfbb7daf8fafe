// Labels measured with the very layout TextRasterizer draws them with, for the damage to hold each
// label's real box. Each text, font, size and wrap width is laid out once and remembered, so a
// frame that shows the same labels lays nothing out and allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/TextMeasure.h"

namespace sdlbackend {

class TextRasterizer;

class TextMeasurer : public eng::TextMeasure {
  public:
    explicit TextMeasurer(TextRasterizer& text) : text_(text) {}

    bool measure(const std::string& text, const std::string& font, int pixelSize, int wrapWidth, int& width,
                 int& height) override;

    size_t remembered() const { return known_.size(); }
    long long layouts() const { return layouts_; }

  private:
    struct Known {
        std::string text, font;
        int pixelSize = 0, wrapWidth = 0;
        int width = 0, height = 0;
    };
    // Labels that change (a counter) leave their old texts behind: past this many, forget them all.
    static constexpr size_t kMaxKnown = 4096;

    TextRasterizer& text_;
    std::unordered_map<uint64_t, Known> known_;
    long long layouts_ = 0;
};

}  // namespace sdlbackend
