/*
 * Trims, strips and changes the case of UTF-8 text without the C locale or a Unicode library. The
 * public functions decode one code point at a time, test or map it, and copy or re-encode the
 * result. Bytes that do not decode count as non-blank and are copied unchanged, so malformed text
 * survives every operation. Case mapping rests on two constant tables, read in both directions,
 * and there is no mutable shared state.
 */
#include "model/unicode_text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qm {
namespace {

// One code point read from UTF-8; `size` bytes long. Invalid input reads as
// nothing, one byte at a time, so it is copied as it came.
struct Decoded {
    std::optional<char32_t> code;
    std::size_t size = 1;
};

// The lead byte fixes the length and the top bits, and each continuation byte adds six more: C3 89
// gives 3, then 3 * 64 + 9 = 0xC9, É. `at` must lie inside the text, as the lead byte is read
// unchecked.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t size = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Must precede the loop, which would otherwise read past the end of a sequence cut short.
    if (at + size > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // `least` rejects overlong forms: C0 80 would decode to 0, and re-encoding it would change the
    // bytes. Surrogates and values above 0x10FFFF are no valid code points either.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, size};
}

// The inverse of decodeAt: the same limits choose the length, so a decoded code point that was not
// mapped gets its original bytes back.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Upper-case letters first..last. With a step, each one's lower case lies
// `step` above it; without, upper and lower alternate in pairs from `first`.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t step;
};

// Ranges must not overlap, before or after the step is added, because the first hit wins in both
// directions. Gaps matter too: 0xD7 and, 32 above it, 0xF7 are × and ÷, not letters.
constexpr CaseRange caseRanges[] = {
    {U'A', U'Z', 32},    {0xC0, 0xD6, 32},    {0xD8, 0xDE, 32},     {0x100, 0x12F, 0},
    {0x132, 0x137, 0},   {0x139, 0x148, 0},   {0x14A, 0x177, 0},    {0x179, 0x17E, 0},
    {0x1CD, 0x1DC, 0},   {0x200, 0x21F, 0},   {0x222, 0x233, 0},    {0x386, 0x386, 38},
    {0x388, 0x38A, 37},  {0x38C, 0x38C, 64},  {0x38E, 0x38F, 63},   {0x391, 0x3A1, 32},
    {0x3A3, 0x3AB, 32},  {0x400, 0x40F, 80},  {0x410, 0x42F, 32},   {0x460, 0x481, 0},
    {0x48A, 0x4BF, 0},   {0x4C1, 0x4CE, 0},   {0x4D0, 0x52F, 0},    {0x531, 0x556, 48},
    {0x1E00, 0x1E95, 0}, {0x1EA0, 0x1EFF, 0}, {0xFF21, 0xFF3A, 32},
};

// Pairs outside the ranges, (upper, lower). Where the ranges already map the
// upper-case letter (I, Σ) only the way up is taken from here.
constexpr std::pair<char32_t, char32_t> casePairs[] = {
    {0x178, 0xFF},  // Ÿ ÿ
    {0x4C0, 0x4CF}, // Ӏ ӏ
    {0x3A3, 0x3C2}, // Σ and the final ς
    {U'I', 0x131},  // I and the dotless ı
};

// ẞ lowers to ß, but ß has no single upper-case letter and keeps its own.
constexpr char32_t capitalSharpS = 0x1E9E;
constexpr char32_t sharpS = 0xDF;

char32_t lowerOf(char32_t c) {
    for (const CaseRange& r : caseRanges) {
        if (c >= r.first && c <= r.last) {
            if (r.step != 0) {
                return c + r.step;
            }
            // Parity is counted from the range's start, since some ranges begin on an odd code:
            // 0x139 is upper case and 0x13A its lower case.
            return (c - r.first) % 2 == 0 ? c + 1 : c;
        }
    }
    for (const auto& [upper, lower] : casePairs) {
        if (c == upper) {
            return lower;
        }
    }
    return c == capitalSharpS ? sharpS : c;
}

// Searches the ranges shifted up by their step, so é (0xE9) is found in 0xE0..0xF6 and becomes
// 0xC9. The letters ς and ı fall outside and reach their capitals through casePairs.
char32_t upperOf(char32_t c) {
    for (const CaseRange& r : caseRanges) {
        if (r.step != 0 && c >= r.first + r.step && c <= r.last + r.step) {
            return c - r.step;
        }
        if (r.step == 0 && c >= r.first && c <= r.last) {
            return (c - r.first) % 2 == 1 ? c - 1 : c;
        }
    }
    for (const auto& [upper, lower] : casePairs) {
        if (c == lower) {
            return upper;
        }
    }
    return c;
}

// Passes each decoded result with its original bytes. A failed decode has size 1, so the loop
// moves forward on malformed input too.
template <typename Each> void forEachCode(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decodeAt(text, at);
        each(d, text.substr(at, d.size));
        at += d.size;
    }
}

} // namespace

// Includes the no-break space 0xA0 but not the zero-width space 0x200B, which therefore counts as
// content.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string trimBlanks(std::string_view text) {
    // These start values mean nothing was found: for blank or empty text `first` stays at or above
    // `end`, and the result is empty. For " a b " they end as 1 and 4, keeping the inner space.
    std::size_t first = text.size();
    std::size_t end = 0;
    std::size_t at = 0;
    forEachCode(text, [&](const Decoded& d, std::string_view) {
        if (!d.code || !isWhiteSpace(*d.code)) {
            first = std::min(first, at);
            end = at + d.size;
        }
        at += d.size;
    });
    return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

std::string withoutWhiteSpace(std::string_view text) {
    std::string out;
    forEachCode(text, [&](const Decoded& d, std::string_view bytes) {
        if (!d.code || !isWhiteSpace(*d.code)) {
            out += bytes;
        }
    });
    return out;
}

// Maps each letter without looking at its neighbours, so Σ becomes σ even at the end of a word.
std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCode(text, [&](const Decoded& d, std::string_view bytes) {
        if (!d.code) {
            out += bytes;
        } else if (*d.code == 0x130) {
            // İ lowers to two code points, i and a combining dot, which lowerOf cannot return, so
            // it is handled here.
            out += "i\u0307";
        } else {
            append(out, lowerOf(*d.code));
        }
    });
    return out;
}

// Changes only the first code point: "élan" becomes "Élan". The empty test must come first because
// decodeAt reads a byte at once, and text starting with a malformed byte is returned as it is.
std::string upperFirst(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const Decoded d = decodeAt(text, 0);
    if (!d.code) {
        return std::string(text);
    }
    std::string out;
    append(out, upperOf(*d.code));
    out += text.substr(d.size);
    return out;
}

} // namespace qm
