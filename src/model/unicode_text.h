#pragma once
// Case and white space for text people type, by Unicode rather than ASCII and
// without the process locale: a table of the cased letters of the Latin,
// Greek, Cyrillic and Armenian scripts (and full-width Latin). Text is UTF-8;
// bytes that are not valid UTF-8 pass through untouched.

#include <string>
#include <string_view>

namespace qm {

// Unicode's White_Space: blanks, tabs and line breaks, the no-break spaces
// (U+00A0, U+202F), the typographic spaces and the ideographic space U+3000.
bool isWhiteSpace(char32_t c);

// Without leading and trailing white space.
std::string trimBlanks(std::string_view text);
// Every white-space character removed, wherever it stands.
std::string withoutWhiteSpace(std::string_view text);

// Every letter in lower case. "İ" (U+0130) becomes "i̇" (i and a combining
// dot above), its full lower case, so it stays apart from a plain "I".
std::string lowerCase(std::string_view text);
// The first character in upper case when it has a single upper-case letter;
// "ß" has none and stays as it is.
std::string upperFirst(std::string_view text);

} // namespace qm
