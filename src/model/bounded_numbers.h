#pragma once
// Stored numbers may be damaged. They are checked against these ranges where
// they are read, and the sums, differences and products of milliseconds stop at
// the ends of the 64-bit range instead of overflowing, so no input turns into
// undefined behaviour.

#include <cstdint>
#include <limits>

namespace qm {

inline constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// Instants outside 1970 to the end of 9999 are damage, not dates.
inline constexpr std::int64_t minStoredInstant = 0;
inline constexpr std::int64_t maxStoredInstant = 253'402'300'799'999;
// A block longer than a day, or a sort position beyond a billion, is damage too.
inline constexpr std::int64_t maxStoredBlockMinutes = 24 * 60;
inline constexpr std::int64_t maxStoredSortOrder = 1'000'000'000;

constexpr std::int64_t satAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? int64Max : int64Min;
    }
    return r;
}

constexpr std::int64_t satSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? int64Max : int64Min;
    }
    return r;
}

constexpr std::int64_t satMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) == (b < 0) ? int64Max : int64Min;
    }
    return r;
}

constexpr std::int64_t clampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace qm
