#pragma once
// What the user interface asks of the desktop: the one door to the host.

#include <string>

namespace qm {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // "desktop" inside the native host, "web" for the in-window fallback.
    virtual std::string kind() const = 0;
    virtual std::string os() const = 0;
};

// Decided when the program is compiled: the binary only ever runs on one system.
constexpr const char* detectOs() {
#if defined(__APPLE__)
    return "macos";
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

} // namespace qm
