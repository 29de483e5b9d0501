#pragma once
// Sets TZ for the lifetime of the object and puts the previous value back.

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace qm {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) {
            saved_ = tz;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// Calendar rules must hold on daylight-saving days: Berlin springs forward on
// 2025-03-30 (01:00 UTC) and falls back on 2025-10-26 (01:00 UTC).
class BerlinTime : public ::testing::Test {
private:
    ScopedTimeZone zone_{"Europe/Berlin"};
};

} // namespace qm
