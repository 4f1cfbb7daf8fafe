#include "platform/sdl/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/FontCatalog.h"

namespace sdlbackend {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            len = 1;
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1Fu;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0Fu;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07u;
        }
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// More code points than any line of a label holds: a run this long is broken without measuring it.
constexpr size_t kLongestFittingRun = 256;

struct Shaper {
    const std::vector<TTF_Font*>& fonts;
    std::u32string cps;
    std::vector<int> fontOf;  // chain index per code point

    void assignFonts() {
        fontOf.assign(cps.size(), 0);
        int previous = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            const char32_t cp = cps[i];
            // Spaces join the run they stand in, so a line is not cut into needless runs.
            if (cp == U' ' || cp == U'\t') {
                fontOf[i] = previous;
                continue;
            }
            int chosen = 0;
            for (size_t f = 0; f < fonts.size(); ++f) {
                if (TTF_GlyphIsProvided32(fonts[f], static_cast<Uint32>(cp))) {
                    chosen = static_cast<int>(f);
                    break;
                }
            }
            fontOf[i] = previous = chosen;
        }
    }

    // Runs of one font for code points [a, b).
    std::vector<TextRasterizer::Run> runs(size_t a, size_t b) const {
        std::vector<TextRasterizer::Run> out;
        for (size_t i = a; i < b;) {
            TextRasterizer::Run r;
            r.font = fontOf[i];
            size_t j = i;
            while (j < b && fontOf[j] == r.font) appendUtf8(r.utf8, cps[j++]);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(fonts[static_cast<size_t>(r.font)], r.utf8.c_str(), &w, &h) == 0) r.width = w;
            out.push_back(std::move(r));
            i = j;
        }
        return out;
    }

    TextRasterizer::Line line(size_t a, size_t b) const {
        TextRasterizer::Line l;
        l.runs = runs(a, b);
        for (const auto& r : l.runs) l.width += r.width;
        return l;
    }

    int width(size_t a, size_t b) const { return line(a, b).width; }

    // Greedy word wrap of the paragraph [a, b) at `wrap` pixels.
    void wrapParagraph(size_t a, size_t b, int wrap, std::vector<TextRasterizer::Line>& out) const {
        auto isSpace = [&](size_t i) { return cps[i] == U' ' || cps[i] == U'\t'; };
        size_t start = a;
        while (start < b) {
            // Longest prefix from `start` that fits, ending at a word boundary.
            size_t end = start;
            size_t i = start;
            while (i < b) {
                size_t wordStart = i;
                while (wordStart < b && isSpace(wordStart)) ++wordStart;
                size_t wordEnd = wordStart;
                while (wordEnd < b && !isSpace(wordEnd)) ++wordEnd;
                // A word far longer than any line cannot fit: measuring all of it for every line
                // it is cut into would cost the square of its length.
                const bool hopeless = wordEnd - wordStart > kLongestFittingRun;
                const bool tooWide = hopeless || width(start, wordEnd) > wrap;
                if (tooWide && end > start) break;
                if (tooWide) {
                    // One word wider than the line: as many characters as fit (at least one).
                    size_t k = start + 1;
                    while (k < wordEnd && width(start, k + 1) <= wrap) ++k;
                    end = k;
                    break;
                }
                end = wordEnd;
                i = wordEnd;
            }
            size_t trimmed = end;
            while (trimmed > start && isSpace(trimmed - 1)) --trimmed;
            out.push_back(line(start, trimmed));
            start = end;
            while (start < b && isSpace(start)) ++start;  // the break eats the spaces
        }
    }
};

}  // namespace

TextRasterizer::Layout TextRasterizer::layout(const Request& request) {
    Layout out;
    if (request.text.empty() || request.pixelSize <= 0) return out;
    out.fonts = fonts_.chain(std::string(request.font), request.pixelSize);
    if (out.fonts.empty()) return out;
    Shaper shaper{out.fonts, decodeUtf8(request.text), {}};
    shaper.assignFonts();
    const std::u32string& cps = shaper.cps;
    size_t start = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
        const bool atEnd = i == cps.size();
        if (!atEnd && cps[i] != U'\n' && cps[i] != U'\r') continue;
        if (request.wrapWidth > 0 && i > start) {
            shaper.wrapParagraph(start, i, request.wrapWidth, out.lines);
        } else {
            out.lines.push_back(shaper.line(start, i));
        }
        if (!atEnd && cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    // Line metrics from the fonts the text really uses, so a fallback glyph is not cut off.
    int ascent = 0, descent = 0, skip = 0;
    std::vector<bool> used(out.fonts.size(), false);
    used[0] = true;
    for (const auto& l : out.lines)
        for (const auto& r : l.runs) used[static_cast<size_t>(r.font)] = true;
    for (size_t f = 0; f < out.fonts.size(); ++f) {
        if (!used[f]) continue;
        ascent = std::max(ascent, TTF_FontAscent(out.fonts[f]));
        descent = std::max(descent, -TTF_FontDescent(out.fonts[f]));
        skip = std::max(skip, TTF_FontLineSkip(out.fonts[f]));
    }
    out.ascent = ascent;
    out.lineSkip = std::max(skip, ascent + descent);
    for (const auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = static_cast<int>(out.lines.size() - 1) * out.lineSkip + ascent + descent;
    return out;
}

SDL_Surface* TextRasterizer::render(const Request& request) {
    const Layout lay = layout(request);
    if (lay.width <= 0 || lay.height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, lay.width, lay.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Transparent pixels already in the text colour: blending a glyph's edge onto them keeps the
    // colour and only adds coverage, so edges do not darken.
    const SDL_Color c = request.color;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 0));
    int y = 0;
    for (const Line& line : lay.lines) {
        int x = 0;
        if (request.align == eng::HAlign::Center) x = (lay.width - line.width) / 2;
        if (request.align == eng::HAlign::Right) x = lay.width - line.width;
        for (const Run& run : line.runs) {
            TTF_Font* font = lay.fonts[static_cast<size_t>(run.font)];
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), c)) {
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, y + lay.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
                SDL_FreeSurface(glyphs);
            }
            x += run.width;
        }
        y += lay.lineSkip;
    }
    return surface;
}

}  // namespace sdlbackend
