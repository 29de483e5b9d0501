/*
 * Keeps listeners by event name in a shared table and delivers each event in a task handed to
 * post_. Tasks and unsubscribe functions hold the table weakly, so they may outlive the bus and
 * then do nothing. The table has no lock: listen, unsubscribing and the posted tasks belong on one
 * thread, while publish only copies the pointer.
 */
#include "host/event_bus.h"

#include <vector>

namespace qm {

EventBus::EventBus(Post post) : post_(std::move(post)), table_(std::make_shared<Table>()) {}

void EventBus::publish(const std::string& name, Json payload, const std::string& targetWindow) {
    std::weak_ptr<Table> weak = table_;
    post_([weak, name, payload = std::move(payload), targetWindow] {
        const auto table = weak.lock();
        if (!table) {
            return;
        }
        // A snapshot, so listeners added during delivery wait for the next event.
        std::vector<std::shared_ptr<Entry>> receivers;
        const auto [first, last] = table->entries.equal_range(name);
        for (auto it = first; it != last; ++it) {
            if (targetWindow.empty() || it->second->window == targetWindow) {
                receivers.push_back(it->second);
            }
        }
        for (const auto& entry : receivers) {
            // An earlier listener in this delivery may have unsubscribed this one; the snapshot
            // still holds it, so the flag is what stops the call.
            if (entry->active) {
                entry->listener(payload);
            }
        }
    });
}

Unsubscribe EventBus::listen(const std::string& name, Listener listener,
                             const std::string& window) {
    auto entry = std::make_shared<Entry>(Entry{std::move(listener), window, true});
    table_->entries.emplace(name, entry);
    std::weak_ptr<Table> weakTable = table_;
    std::weak_ptr<Entry> weakEntry = entry;
    return [weakTable, weakEntry, name] {
        const auto entry = weakEntry.lock();
        const auto table = weakTable.lock();
        if (!entry || !table) {
            return;
        }
        entry->active = false;
        const auto [first, last] = table->entries.equal_range(name);
        for (auto it = first; it != last; ++it) {
            // Several listeners can share a name, so the entry is found by identity. A second call
            // finds it expired and returns early.
            if (it->second == entry) {
                table->entries.erase(it);
                break;
            }
        }
    };
}

} // namespace qm
