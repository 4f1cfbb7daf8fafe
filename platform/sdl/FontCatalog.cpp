#include "platform/sdl/FontCatalog.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>
#include <sstream>
#include <system_error>

namespace sdlbackend {

namespace {

// fontconfig's answers for the whole process: its configuration is loaded once (it reads the font
// caches), patterns are resolved once, and everything is given back at exit.
class FontMatcher {
  public:
    static FontMatcher& instance() {
        static FontMatcher matcher;
        return matcher;
    }
    // The file fontconfig picks for a pattern such as "NanumGothic:style=Bold"; empty when none.
    // Any thread may ask.
    std::string file(const std::string& pattern) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(pattern);
        if (it == files_.end()) it = files_.emplace(pattern, match(pattern)).first;
        return it->second;
    }

  private:
    FontMatcher() : config_(FcInitLoadConfigAndFonts()) {}
    ~FontMatcher() {
        if (config_) FcConfigDestroy(config_);
        FcFini();
    }
    std::string match(const std::string& pattern) const {
        if (!config_) return {};
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (!pat) return {};
        FcConfigSubstitute(config_, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config_, pat, &result);
        std::string path;
        if (found) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(found);
        }
        FcPatternDestroy(pat);
        return path;
    }
    FcConfig* config_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
};

std::string matchFile(const std::string& pattern) {
    return FontMatcher::instance().file(pattern);
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    // Blank input leaves here because npos cannot serve as a start position. For " ab\r", a is 1
    // and b is 2, so substr(1, 2) gives "ab".
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

FontCatalog::FontCatalog(const std::string& fontsTxt) {
    std::istringstream in(fontsTxt);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // `path | pattern | fallback pattern ...`; a pattern may hold spaces ("League Spartan").
        std::vector<std::string> fields;
        if (line.find('|') != std::string::npos) {
            std::istringstream ls(line);
            std::string field;
            while (std::getline(ls, field, '|')) fields.push_back(trim(field));
        } else {
            const size_t cut = line.find_first_of(" \t");
            if (cut == std::string::npos) continue;
            fields = {line.substr(0, cut), trim(line.substr(cut + 1))};
        }
        if (fields.size() < 2 || fields[0].empty()) continue;
        std::vector<std::string>& patterns = patterns_[fields[0]];
        for (size_t i = 1; i < fields.size(); ++i)
            if (!fields[i].empty()) patterns.push_back(fields[i]);
    }
    // Loading fontconfig's configuration and caches and matching the patterns takes milliseconds:
    // done beside the first frame's art, which is rasterised before any label is set.
    std::vector<std::string> wanted{":lang=ko"};
    for (const auto& [path, patterns] : patterns_)
        for (const std::string& pattern : patterns)
            if (pattern[0] != '/') wanted.push_back(pattern);
    try {
        resolving_ = std::async(std::launch::async, [wanted = std::move(wanted)] {
            for (const std::string& pattern : wanted) matchFile(pattern);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the patterns are matched when first needed, as they would be.
    }
    // TTF_Init counts its callers; the destructor's TTF_Quit gives this reference back.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
}

FontCatalog::~FontCatalog() {
    // Fonts have to be closed before TTF_Quit; a null entry stands for a file that did not open.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

const std::vector<std::string>& FontCatalog::files(const std::string& resourcePath) {
    auto it = files_.find(resourcePath);
    if (it != files_.end()) return it->second;
    if (resolving_.valid()) resolving_.get();
    std::vector<std::string> chain;
    auto add = [&](const std::string& f) {
        if (f.empty()) return;
        for (const auto& c : chain)
            if (c == f) return;
        chain.push_back(f);
    };
    auto addPatterns = [&](const std::string& path) {
        if (auto p = patterns_.find(path); p != patterns_.end())
            for (const std::string& pattern : p->second)
                add(pattern[0] == '/' ? pattern : matchFile(pattern));
    };
    addPatterns(resourcePath);
    addPatterns(kHangulFontPath);
    if (!hangulResolved_) {
        hangulResolved_ = true;
        hangulFallback_ = matchFile(":lang=ko");
    }
    add(hangulFallback_);
    if (chain.empty()) std::fprintf(stderr, "no font found for %s\n", resourcePath.c_str());
    return files_.emplace(resourcePath, std::move(chain)).first->second;
}

TTF_Font* FontCatalog::open(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = ttfReady_ ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    if (!font) std::fprintf(stderr, "cannot open font %s: %s\n", file.c_str(), TTF_GetError());
    // Null is remembered too: a font that cannot be opened is reported once, until chain() clears
    // the cache.
    open_[key] = font;
    return font;
}

std::vector<TTF_Font*> FontCatalog::chain(const std::string& resourcePath, int pixelSize) {
    std::vector<TTF_Font*> out;
    const std::vector<std::string>& list = files(resourcePath);
    // Sizes come from a bounded set of buckets, but a long session may still collect many: start
    // over rather than grow without limit (no caller keeps a font between two chain() calls).
    if (open_.size() + list.size() > kMaxOpenFonts) {
        // The test counts the whole list as new, even fonts already open: with 90 entries a list
        // of 6 keeps them, a list of 7 clears them. It runs before the loop below, so no font
        // gathered for this call is closed by it.
        for (auto& [k, f] : open_)
            if (f) TTF_CloseFont(f);
        open_.clear();
    }
    for (const std::string& f : list)
        if (TTF_Font* font = open(f, pixelSize)) out.push_back(font);
    return out;
}

}  // namespace sdlbackend
