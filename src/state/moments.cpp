#include "state/application_store.h"

namespace qm {

void ApplicationStore::celebrate(const std::string& pose, const std::string& text, Json params,
                                 std::optional<bool> confetti) {
    if (!state_.settings->mascotEnabled) {
        return;
    }
    state_.moment = share(Moment{pose, text, std::move(params), confetti, ++momentsShown_});
}

void ApplicationStore::dismissMoment() {
    state_.moment = nullptr;
}

void ApplicationStore::sound(const std::string& name) {
    if (!state_.settings->soundsEnabled) {
        return;
    }
    try {
        ports_->playSound(name, state_.settings->soundVolume);
    } catch (...) {
        // No audio output is no reason to undo what the user just did.
    }
}

} // namespace qm
