#pragma once
// What every fuzz target shares: turning the input into text or JSON, and a
// property check that stops at once with the failing input's story.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace qm::fuzz {

inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Discarded when the bytes are not JSON.
inline nlohmann::ordered_json asJson(const std::uint8_t* data, std::size_t size) {
    return nlohmann::ordered_json::parse(asText(data, size), nullptr, false);
}

[[noreturn]] inline void broken(const char* property, const std::string& detail) {
    std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.c_str());
    std::abort();
}

} // namespace qm::fuzz

#define QM_FUZZ_CHECK(condition, detail)                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::qm::fuzz::broken(#condition, (detail));                                              \
        }                                                                                          \
    } while (false)
