#include "platform/sdl/FontCatalog.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <sstream>

namespace sdlbackend {

namespace {

// The file fontconfig picks for a pattern such as "NanumGothic:bold"; empty when none.
std::string matchFile(const std::string& pattern) {
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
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
        // `path pattern`; the pattern may hold spaces ("League Spartan:style=Bold").
        const size_t cut = line.find_first_of(" \t=");
        if (cut == std::string::npos) continue;
        std::string path = line.substr(0, cut);
        std::string pattern = trim(line.substr(cut + 1));
        if (!pattern.empty() && pattern[0] == '=') pattern = trim(pattern.substr(1));
        if (!pattern.empty()) patterns_[path] = pattern;
    }
    // TTF_Init counts its callers; the destructor's TTF_Quit gives this reference back.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
}

FontCatalog::~FontCatalog() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

const std::vector<std::string>& FontCatalog::files(const std::string& resourcePath) {
    auto it = files_.find(resourcePath);
    if (it != files_.end()) return it->second;
    std::vector<std::string> chain;
    auto add = [&](const std::string& f) {
        if (f.empty()) return;
        for (const auto& c : chain)
            if (c == f) return;
        chain.push_back(f);
    };
    if (auto p = patterns_.find(resourcePath); p != patterns_.end()) add(matchFile(p->second));
    if (auto p = patterns_.find(kHangulFontPath); p != patterns_.end()) add(matchFile(p->second));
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
    open_[key] = font;
    return font;
}

std::vector<TTF_Font*> FontCatalog::chain(const std::string& resourcePath, int pixelSize) {
    std::vector<TTF_Font*> out;
    const std::vector<std::string>& list = files(resourcePath);
    // Sizes come from a bounded set of buckets, but a long session may still collect many: start
    // over rather than grow without limit (no caller keeps a font between two chain() calls).
    if (open_.size() + list.size() > kMaxOpenFonts) {
        for (auto& [k, f] : open_)
            if (f) TTF_CloseFont(f);
        open_.clear();
    }
    for (const std::string& f : list)
        if (TTF_Font* font = open(f, pixelSize)) out.push_back(font);
    return out;
}

}  // namespace sdlbackend
