/*
 * Puts up and takes down the moment held in the state, and queues sounds, all inside transact
 * without touching storage. The mascot and sound settings silence their own part.
 */
#include "state/application_store.h"

namespace qm {

void ApplicationStore::celebrate(const std::string& pose, const std::string& text, Json params,
                                 std::optional<bool> confetti) {
    transact(Reach::memory, [&] {
        if (!state_.settings->mascotEnabled) {
            return;
        }
        // The running number tells two moments apart even when pose and text are equal.
        state_.moment = share(Moment{pose, text, std::move(params), confetti, ++momentsShown_});
    });
}

void ApplicationStore::dismissMoment() {
    transact(Reach::memory, [&] { state_.moment = nullptr; });
}

void ApplicationStore::sound(const std::string& name) {
    transact(Reach::memory, [&] {
        if (!state_.settings->soundsEnabled) {
            return;
        }
        // Captured by value, so the deferred call keeps the volume set now.
        defer([ports = ports_, name, volume = state_.settings->soundVolume] {
            try {
                ports->playSound(name, volume);
            } catch (...) {
                // No audio output is no reason to undo what the user just did.
            }
        });
    });
}

} // namespace qm
