#pragma once
// The text form of a saved database image: base64 with the standard alphabet,
// padded with '=' to a multiple of four characters.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

std::string encodeBase64(std::string_view bytes);

// Nothing when the text is not exactly that form: a wrong length, a character
// outside the alphabet, or padding anywhere but at the end.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace qm
