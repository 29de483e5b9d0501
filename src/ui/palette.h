#pragma once
// The colours and emoji a new project can take, in the order they are offered.

#include <array>
#include <string_view>

namespace qm {

inline constexpr std::array<std::string_view, 8> projectPalette = {
    "#FF6B61", "#2A9D8F", "#F4B740", "#7C6FE0", "#4A90D9", "#E07BB5", "#6BAF5B", "#B08257"};

inline constexpr std::array<std::string_view, 12> projectEmoji = {
    "🚀", "📚", "💻", "🎨", "🎵", "✍️", "🧪", "🏡", "💼", "🌱", "🎮", "📈"};

} // namespace qm
