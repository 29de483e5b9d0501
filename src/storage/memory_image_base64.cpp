/*
 * Turns raw bytes into base64 text and back. Both directions treat three bytes as one 24-bit
 * number, cut into or built up from four 6-bit digits. The decoder looks digits up in a table
 * computed at compile time from the encoder's own alphabet string, so the two cannot drift apart.
 * It accepts a single spelling for each byte string, and empty text decodes to empty bytes, not to
 * a failure.
 */
#include "storage/memory_image_base64.h"

#include <array>
#include <cstdint>

namespace qm {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int notInAlphabet = -1;

constexpr std::array<int, 256> decodingTable() {
    std::array<int, 256> table{};
    table.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr auto sextets = decodingTable();

} // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Without the cast, a byte such as 0xFF would widen to a negative number where char is
        // signed and set bits above its own eight.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += left > 1 ? alphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? alphabet[group & 0x3F] : '=';
    }
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Counts two '=' at most; a third stays among the digits and is refused by the table lookup.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        const int value = sextets[static_cast<unsigned char>(text[i])];
        if (value == notInAlphabet) {
            return std::nullopt; // also a '=' before the end
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes += static_cast<char>((group >> 16) & 0xFF);
            bytes += static_cast<char>((group >> 8) & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    if (padding == 2) {
        // The bits the padding stands for must be zero, or the text is not one encoding.
        if ((group & 0x0F) != 0) {
            return std::nullopt;
        }
        // Two digits carry 12 bits, 8 of them data: "TQ==" gives 19 and 16, so group is 19 * 64 +
        // 16 = 1232, and 1232 >> 4 is 77, the letter M.
        bytes += static_cast<char>((group >> 4) & 0xFF);
    } else if (padding == 1) {
        if ((group & 0x03) != 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>((group >> 10) & 0xFF);
        bytes += static_cast<char>((group >> 2) & 0xFF);
    }
    return bytes;
}

} // namespace qm
