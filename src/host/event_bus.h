#pragma once
// Host events and cross-window channels inside one process. Delivery is
// queued through the given poster (the event loop), so a listener never runs
// inside publish and may freely emit or unsubscribe itself.

#include "host/platform_services.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qm {

class EventBus {
public:
    using Task = std::function<void()>;
    using Post = std::function<void(Task)>; // must be callable from any thread
    using Listener = std::function<void(const Json& payload)>;

    explicit EventBus(Post post);

    // To every listening window, or only to the listeners of targetWindow.
    // Safe from any thread: it only posts.
    void publish(const std::string& name, Json payload, const std::string& targetWindow = {});
    // window is the label of the listener's window ("main", "mini", "capture").
    Unsubscribe listen(const std::string& name, Listener listener, const std::string& window = {});

private:
    struct Entry {
        Listener listener;
        std::string window;
        bool active = true;
    };
    struct Table {
        std::multimap<std::string, std::shared_ptr<Entry>> entries;
    };

    Post post_;
    std::shared_ptr<Table> table_;
};

} // namespace qm
