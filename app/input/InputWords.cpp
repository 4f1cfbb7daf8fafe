/*
 * Translates between input events and the words that scripts and recordings use for them. One
 * table, `kNames`, serves both directions: `Find` goes from a word to its entry, whose `event`
 * builds the event, and `NameOf` goes from an event back to an entry. The order of the table
 * matters, because `NameOf` picks the first or the last match depending on the spelling asked for.
 * Points are written and read by a matching pair that keeps the exact float.
 */
#include "app/input/InputWords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/DecimalText.h"

namespace {

using T = eng::InputEvent::Type;

// The first spelling of each event is what a recording writes, the last what a script writes.
const InputWords::Name kNames[] = {
    {"down", nullptr, T::PointerDown, false}, {"move", nullptr, T::PointerMove, false},
    {"up", nullptr, T::PointerUp, false},     {"back", nullptr, T::BackKey, false},
    {"key", "back", T::BackKey, false},       {"pause", nullptr, T::AppPause, true},
    {"resume", nullptr, T::AppPause, false},  {"quit", nullptr, T::Quit, false},
};

// `paused` counts only for AppPause, where it is what tells "pause" from "resume".
bool Same(const InputWords::Name& name, const eng::InputEvent& e) {
    return name.type == e.type && (e.type != T::AppPause || name.paused == e.paused);
}

// Reads one coordinate. A leading '+' is taken off before ParseDecimal sees the text, and
// infinities and NaN are refused.
bool ReadNumber(std::string_view text, float& out) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    return eng::ParseDecimal(text, out) && std::isfinite(out);
}

}  // namespace

eng::InputEvent InputWords::Name::event() const {
    eng::InputEvent e;
    e.type = type;
    e.paused = paused;
    return e;
}

bool InputWords::Name::takesPoint() const {
    return event().pointer();
}

const InputWords::Name* InputWords::Find(std::string_view word) {
    for (const Name& name : kNames)
        if (word == name.word) return &name;
    return nullptr;
}

const InputWords::Name& InputWords::NameOf(const eng::InputEvent& event, Spelling spelling) {
    const Name* found = nullptr;
    // Recording keeps the first match, while Script lets later ones overwrite it: for BackKey that
    // gives "back" and "key back".
    for (const Name& name : kNames)
        if (Same(name, event) && (!found || spelling == Spelling::Script)) found = &name;
    return found ? *found : kNames[0];  // every event has a name
}

std::string InputWords::Form(const Name& name, const char* point) {
    std::string form = name.word;
    if (name.key) form += std::string(" ") + name.key;
    if (name.takesPoint()) form += std::string(" ") + point;
    return form;
}

void InputWords::Append(std::string& out, const eng::InputEvent& event) {
    // Writing `word` alone is enough: the first entry of each event, which Recording picks, has no
    // `key`.
    out += NameOf(event, Spelling::Recording).word;
    if (!event.pointer()) return;
    out += ' ';
    AppendPoint(out, event.world);
}

void InputWords::AppendPoint(std::string& out, eng::Vec2 point) {
    // The shortest text that reads back as the same float: the point is exact, and short. (Not
    // std::to_chars: the browser toolchain's library has no floating-point form of it.)
    const auto append = [&out](float v) {
        char buf[32];
        // Nine significant digits are enough for any float. 0.1f stops at six digits as "0.1"; one
        // third needs eight, "0.33333334".
        for (int digits = 6; digits <= 9; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
            if (std::strtof(buf, nullptr) == v) break;
        }
        out += buf;
    };
    append(point.x);
    out += ',';
    append(point.y);
}

bool InputWords::ReadPoint(std::string_view text, eng::Vec2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    eng::Vec2 p;
    // Both halves are read into a local, so `out` is unchanged when either fails.
    if (!ReadNumber(text.substr(0, comma), p.x) || !ReadNumber(text.substr(comma + 1), p.y)) return false;
    out = p;
    return true;
}
