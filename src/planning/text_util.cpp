/*
 * Trims blanks and changes letter case, returning new strings and leaving the input alone. Case
 * changes test explicit letter ranges, so the result does not depend on the locale.
 */
#include "planning/text_util.h"

namespace qm {

namespace {
constexpr std::string_view blanks = " \t\n\r\f\v";
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    // Text that is empty or all blanks stops here, before npos could enter the length arithmetic
    // below.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string upperFirst(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    return out;
}

} // namespace qm
