// Fonts by resource path. assets/fonts.txt maps each font resource path the game names to
// fontconfig patterns, one line each: `resource/path | Family:style=Bold | fallback pattern ...`
// (a pattern starting with "/" is a font file); fontconfig finds the files. Every path gets a chain
// of fonts, best first: its own patterns, then the Hangul-capable font (the one mapped for the
// Korean label font, else whatever fontconfig offers for Korean), so a glyph the display font lacks
// is still drawn and a path missing from the map still shows text. Opened fonts are kept per
// (file, pixel size).
#pragma once
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdlbackend {

class FontCatalog {
  public:
    // The resource path whose font also serves as the fallback for glyphs other fonts lack.
    static constexpr const char* kHangulFontPath = "Font/ADOBEGOTHICSTD-BOLD";

    // `fontsTxt`: the contents of fonts.txt (may be empty: then every path uses the fallback).
    explicit FontCatalog(const std::string& fontsTxt);
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // Font files for a resource path, best first; empty when fontconfig knows no font at all.
    const std::vector<std::string>& files(const std::string& resourcePath);
    // The opened fonts of that chain at `pixelSize` (em size in pixels); fonts that fail to open are
    // left out. The pointers stay valid until the next chain() call.
    std::vector<TTF_Font*> chain(const std::string& resourcePath, int pixelSize);

  private:
    static constexpr size_t kMaxOpenFonts = 96;
    TTF_Font* open(const std::string& file, int pixelSize);
    std::map<std::string, std::vector<std::string>> patterns_;  // resource path -> patterns
    std::map<std::string, std::vector<std::string>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::string hangulFallback_;  // resolved lazily
    bool hangulResolved_ = false;
    bool ttfReady_ = false;
    std::future<void> resolving_;  // fontconfig answering this map's patterns beforehand
};

}  // namespace sdlbackend
