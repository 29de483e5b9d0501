// Stored settings: whatever the rows hold, the record is well-typed, and
// normalising what normalising gave changes nothing.

#include "fuzz_check.h"
#include "planning/block_timer.h"
#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto stored = qm::fuzz::asJson(data, size);
    if (stored.is_discarded()) {
        return 0;
    }
    const qm::Settings settings = qm::normaliseSettings(stored);
    const qm::Json written = qm::settingsToJson(settings);
    QM_FUZZ_CHECK(qm::normaliseSettings(written) == settings,
                  stored.dump() + " -> " + written.dump());
    QM_FUZZ_CHECK(qm::mergeSettings(settings, written) == settings, stored.dump());
    static_cast<void>(qm::mergeSettings(qm::settingsDefaults(), stored));
    static_cast<void>(qm::resolveFeatureFlags(settings.featureFlags));
    static_cast<void>(qm::timerConfig(settings));
    return 0;
}
