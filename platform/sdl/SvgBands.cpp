/*
 * Cuts a picture by rewriting only the text of its root tag; what stands before and after that tag
 * is copied unchanged. band() reads the size and view with attribute() and number(), works out
 * which part of the view the rows cover, and builds a new tag from that and the remaining
 * attributes. Anything it cannot read ends in nullopt. stretched() is a single band over all rows.
 */
#include "platform/sdl/SvgBands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sdlbackend {

namespace {

constexpr const char* kStretch = " preserveAspectRatio=\"none\"";

// The value of attribute `name` in the tag `tag` (without quotes), if it is there.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // A hit inside a longer name, such as "width" in "stroke-width", is skipped and the search
    // resumes one character on.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: after white space, followed by '='.
        if (at == 0 ||
            (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r'))
            continue;
        size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        // The result points into the caller's text, not a copy; drop() below depends on that to
        // get the value's position.
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A plain number (optionally "px"), nothing else.
std::optional<double> number(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise.
    std::string s(text);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "px") == 0) s.resize(s.size() - 2);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "100px" gives 100, while "50%" and "10em" give nothing.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::string> SvgBands::band(const std::string& svg, int width, int height, int top, int bottom,
                                          bool stretch) {
    if (width <= 0 || height <= 0 || top < 0 || bottom > height || top >= bottom) return std::nullopt;
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    // The attributes alone: what lies between the four characters of "<svg" and the first '>'.
    const std::string_view tag(svg.data() + open + 4, close - open - 4);
    if (!tag.empty() && tag.back() == '/') return std::nullopt;  // an empty picture
    if (attribute(tag, "preserveAspectRatio")) return std::nullopt;
    const auto w = attribute(tag, "width"), h = attribute(tag, "height"), box = attribute(tag, "viewBox");
    if (!w || !h || !box) return std::nullopt;
    const auto pw = number(*w), ph = number(*h);
    if (!pw || !ph || *pw <= 0 || *ph <= 0) return std::nullopt;
    double vx = 0, vy = 0, vw = 0, vh = 0;
    std::string boxText(*box);
    // A viewBox may separate its numbers with commas, but the sscanf format below skips only white
    // space.
    for (char& c : boxText)
        if (c == ',') c = ' ';
    // Catches anything after the fourth number: sscanf then returns 5, and the box is refused.
    char extra = 0;
    if (std::sscanf(boxText.c_str(), "%lf %lf %lf %lf %c", &vx, &vy, &vw, &vh, &extra) != 4 || vw <= 0 ||
        vh <= 0)
        return std::nullopt;
    // A raster of another aspect than the picture's own is the picture stretched to it.
    const bool ownAspect =
        std::fabs(vw / vh * height - width) <= 0.5 && std::fabs(*pw / *ph * height - width) <= 0.5;
    // Half a pixel of width is allowed for rounding. A 300 × 200 picture at 100 rows should be 150
    // wide: a raster of 150 passes, one of 151 counts as another aspect.
    if (!ownAspect && !stretch) return std::nullopt;
    // View units per raster row. With a view 200 high on 100 rows this is 2, so rows 25 to 50
    // start 50 units down and span 50.
    const double perRow = vh / height;
    // Four numbers of at most 24 characters with their spaces need 100 bytes; 17 digits keep each
    // double exact.
    char view[160];
    std::snprintf(view, sizeof view, "%.17g %.17g %.17g %.17g", vx, vy + top * perRow, vw,
                  (bottom - top) * perRow);
    // The root tag again, its size and view replaced.
    std::string rebuilt = "<svg";
    std::string rest(tag);
    // Removes one attribute, from its name to its closing quote. Each call searches `rest` afresh
    // because the erase before it moved the text.
    auto drop = [&rest](std::string_view name) {
        const auto value = attribute(rest, name);
        if (!value) return;
        const size_t valueAt = static_cast<size_t>(value->data() - rest.data());
        const size_t start = rest.rfind(std::string(name), valueAt);
        const size_t end = valueAt + value->size() + 1;  // past the closing quote
        rest.erase(start, end - start);
    };
    drop("width");
    drop("height");
    drop("viewBox");
    // The new attributes replace the dropped ones, so none appears twice; others, such as xmlns,
    // follow in `rest`.
    rebuilt += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(bottom - top) +
               "\" viewBox=\"" + view + "\"" + (ownAspect ? "" : kStretch) + rest + ">";
    return svg.substr(0, open) + rebuilt + svg.substr(close + 1);
}

std::optional<std::string> SvgBands::stretched(const std::string& svg, int width, int height) {
    std::optional<std::string> whole = band(svg, width, height, 0, height, true);
    if (whole && whole->find(kStretch) == std::string::npos) return std::nullopt;  // its own aspect already
    return whole;
}

}  // namespace sdlbackend
