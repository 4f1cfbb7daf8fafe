/*
 * Keeps a process-wide map of named state providers, created on first use. Registration only
 * stores a provider; whoever walks all() calls it.
 */
#include "engine/StateSections.h"

#include <cstdio>

namespace eng {

std::map<std::string, StateSections::Provider>& StateSections::providers() {
    static std::map<std::string, Provider> map;
    return map;
}

void StateSections::add(const std::string& name, Provider provider) {
    // An empty function would throw when called, so registering one removes the name instead.
    if (!provider) {
        remove(name);
        return;
    }
    providers()[name] = std::move(provider);
}

void StateSections::remove(const std::string& name) {
    providers().erase(name);
}

void StateSections::clear() {
    providers().clear();
}

// This is the live map, not a snapshot: a provider that removes its own entry during a walk
// invalidates the iterator.
const std::map<std::string, StateSections::Provider>& StateSections::all() {
    return providers();
}

std::string StateSections::quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly pass the
        // control-byte test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace eng
