#include "engine/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar from_chars accepts (chars_format::fixed or general); the C library's strtod would
// also take spaces, '+', "inf", "nan" and hex floats.
bool WellFormed(std::string_view s, DecimalForm form) {
    size_t p = 0;
    if (p < s.size() && s[p] == '-') ++p;
    size_t digits = 0;
    while (p < s.size() && IsDigit(s[p])) ++p, ++digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && IsDigit(s[p])) ++p, ++digits;
    }
    if (digits == 0) return false;
    if (form == DecimalForm::General && p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
        size_t exp = 0;
        while (p < s.size() && IsDigit(s[p])) ++p, ++exp;
        if (exp == 0) return false;
    }
    return p == s.size();
}

// strtod and strtof read '.' as the decimal point in the "C" locale, which this program never
// leaves (it calls no setlocale).
template <class T, class Convert>
bool Parse(std::string_view text, T& out, DecimalForm form, Convert convert) {
    if (!WellFormed(text, form)) return false;
    const std::string copy(text);  // the C functions need the terminating NUL
    char* end = nullptr;
    errno = 0;
    const T v = convert(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && std::isinf(v)) return false;  // too large; underflow keeps the nearest value
    out = v;
    return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out, DecimalForm form) {
    return Parse(text, out, form, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool ParseDecimal(std::string_view text, float& out, DecimalForm form) {
    return Parse(text, out, form, [](const char* s, char** end) { return std::strtof(s, end); });
}

bool ParseWhole(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
    if (text.empty() || !IsDigit(text[0])) return false;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace eng
