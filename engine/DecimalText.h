// Reads decimal numbers the way std::from_chars does, for toolchains whose standard library has no
// floating-point from_chars (the browser build's). The whole text must be one number: an optional
// '-', digits with an optional '.' and fraction, and (when allowed) an exponent. No leading '+',
// spaces, "inf", "nan" or hex. The result is correctly rounded for its type; a finite text whose
// value overflows the type is refused, as from_chars reports result_out_of_range; "inf" and "nan",
// which from_chars reads, are refused too: every caller wants a finite number in digits.
#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

enum class DecimalForm { Fixed, General };  // Fixed: no exponent

bool ParseDecimal(std::string_view text, double& out, DecimalForm form = DecimalForm::General);
bool ParseDecimal(std::string_view text, float& out, DecimalForm form = DecimalForm::General);

// A whole token of decimal digits within [lo, hi] (lo >= 0): no sign, no spaces, no trailing text.
// `out` is set only on success.
bool ParseWhole(std::string_view text, int64_t lo, int64_t hi, int64_t& out);

}  // namespace eng
