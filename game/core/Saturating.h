// Sums that meet values from the save files. The files carry no checksum, so a field can come back
// with any value of its type, and a plain sum near the type's limit is undefined behaviour. These
// stop at the limit instead, so the game plays on with the value pinned there.
#pragma once
#include <limits>
#include <type_traits>

class Saturating {
  public:
    // _a + _b, or the type's largest or smallest value when the sum lies beyond it.
    template <class T>
    static constexpr T Add(T _a, std::type_identity_t<T> _b) {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
        T sum{};
        if (!__builtin_add_overflow(_a, _b, &sum)) return sum;
        return _b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }

    // _a - _b, or the type's largest or smallest value when the difference lies beyond it.
    template <class T>
    static constexpr T Sub(T _a, std::type_identity_t<T> _b) {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
        T diff{};
        if (!__builtin_sub_overflow(_a, _b, &diff)) return diff;
        return _b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
};
