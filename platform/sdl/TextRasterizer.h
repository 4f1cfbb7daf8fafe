// Lays a label's text out in lines and draws it into a surface. Lines break at "\r\n", "\n" and
// "\r"; with a wrap width they also break between words (a word longer than the width breaks
// between characters). Each character is drawn with the first font of the chain that has a glyph
// for it, so Hangul in a label set in the Latin display font comes out of the Hangul font; runs of
// one font are measured and drawn together, aligned on a common baseline.
#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace sdlbackend {

class FontCatalog;

class TextRasterizer {
  public:
    struct Request {
        std::string_view text;
        std::string_view font;  // resource path
        int pixelSize = 0;      // em size in pixels
        int wrapWidth = 0;      // pixels; 0: no wrapping
        eng::HAlign align = eng::HAlign::Center;
        SDL_Color color{255, 255, 255, 255};
    };
    struct Run {
        int font = 0;  // index in the chain
        std::string utf8;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Layout {
        std::vector<TTF_Font*> fonts;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int ascent = 0;
        int lineSkip = 0;
    };

    explicit TextRasterizer(FontCatalog& fonts) : fonts_(fonts) {}

    Layout layout(const Request& request);
    // A new ARGB surface holding the text, lines aligned within it; null when there is nothing
    // to draw (empty text, no font).
    SDL_Surface* render(const Request& request);

  private:
    FontCatalog& fonts_;
};

// UTF-8 to code points; malformed bytes become U+FFFD instead of being trusted.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace sdlbackend
