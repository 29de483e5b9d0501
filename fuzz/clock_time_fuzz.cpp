// Clock times: a text is either refused with ParseError or a real time of day
// that reads back the same from its two-digit form.

#include "fuzz_check.h"
#include "model/time.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = qm::fuzz::asText(data, size);
    qm::ClockParts parts;
    try {
        parts = qm::parseClockTime(text);
    } catch (const qm::ParseError&) {
        return 0;
    }
    QM_FUZZ_CHECK(parts.h >= 0 && parts.h <= 23 && parts.m >= 0 && parts.m <= 59, text);
    char canonical[8];
    std::snprintf(canonical, sizeof canonical, "%02d:%02d", parts.h, parts.m);
    const qm::ClockParts again = qm::parseClockTime(canonical);
    QM_FUZZ_CHECK(again.h == parts.h && again.m == parts.m, text);
    // On an ordinary day every valid clock time is an instant of that day.
    const qm::Instant at = qm::clockTimeOn("2025-06-10", text);
    QM_FUZZ_CHECK(qm::toDateKey(at) == "2025-06-10", text);
    return 0;
}
