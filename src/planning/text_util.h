#pragma once
// Small text helpers for names typed by the user. ASCII letters only change
// case; other bytes (UTF-8) pass through untouched.

#include <string>
#include <string_view>

namespace qm {

// Without leading and trailing blanks (space, tab, line breaks).
std::string trimBlanks(std::string_view text);
std::string asciiLower(std::string_view text);
// The first character upper-cased when it is an ASCII letter.
std::string upperFirst(std::string_view text);

} // namespace qm
