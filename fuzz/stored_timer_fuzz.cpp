// The timer column: any stored text reads as a timer or as none; a timer that
// reads writes back to the same timer, and reading it at any moment is defined.

#include "fuzz_check.h"
#include "planning/block_timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = qm::fuzz::asText(data, size);
    const auto timer = qm::timerFromJsonText(text);
    const auto json = qm::fuzz::asJson(data, size);
    if (!json.is_discarded()) {
        QM_FUZZ_CHECK(qm::readStoredTimer(json) == timer, text);
    }
    if (!timer) {
        return 0;
    }
    const auto again = qm::timerFromJsonText(qm::timerToJsonText(*timer));
    QM_FUZZ_CHECK(again == timer, text + " -> " + qm::timerToJsonText(*timer));

    const qm::TimerConfig config = qm::timerConfig(qm::settingsDefaults());
    const qm::Instant moments[] = {0, timer->startedAt.value_or(0), 1'750'000'000'000,
                                   timer->pausedAt.value_or(-1)};
    for (const qm::Instant now : moments) {
        const qm::TimerView view = qm::readTimer(*timer, now, config);
        QM_FUZZ_CHECK(view.progress >= 0 && view.progress <= 1, text);
        static_cast<void>(qm::timerElapsedMinutes(*timer, now));
        static_cast<void>(qm::togglePauseTimer(*timer, now));
        static_cast<void>(qm::endTimer(*timer, now, "completed"));
    }
    static_cast<void>(qm::extendTimer(*timer, config));
    return 0;
}
