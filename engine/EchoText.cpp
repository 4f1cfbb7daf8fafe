#include "engine/EchoText.h"

#include <cstdint>

namespace eng {
namespace {

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when it is not one; `code`
// receives its code point.
size_t Utf8Length(std::string_view s, size_t at, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b = byte(at);
    if (b < 0x80) {
        code = b;
        return 1;
    }
    size_t n = 0;
    uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2, code = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, code = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, code = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not text.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

void AppendHex(std::string& out, uint8_t b) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

}  // namespace

std::string EchoText(std::string_view text, size_t maxChars) {
    std::string out;
    out.reserve(text.size() < maxChars ? text.size() : maxChars);
    size_t chars = 0;
    for (size_t at = 0; at < text.size(); ++chars) {
        if (chars == maxChars) {
            out += "...";
            break;
        }
        uint32_t code = 0;
        const size_t n = Utf8Length(text, at, code);
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) || code == '\\';
        if (n == 0 || control) {
            // A control character's bytes, or one byte that starts no sequence.
            const size_t len = n == 0 ? 1 : n;
            for (size_t i = 0; i < len; ++i) AppendHex(out, static_cast<uint8_t>(text[at + i]));
            at += len;
        } else {
            out.append(text.substr(at, n));
            at += n;
        }
    }
    return out;
}

}  // namespace eng
