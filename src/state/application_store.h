#pragma once
// The one owner of the main window's in-memory state. Every change writes
// through the repositories first and replaces memory only after the write
// succeeded.

#include "planning/time.h"
#include "state/store_state.h"

#include <functional>
#include <memory>
#include <vector>

namespace qm {

struct Repositories;

class ApplicationStore {
public:
    using Listener = std::function<void()>;

    explicit ApplicationStore(Clock now = systemNow);

    const StoreState& state() const { return state_; }

    // Loads everything, marks the store ready and notifies.
    void init(std::shared_ptr<Repositories> repos);
    void reload();
    void loadDay();
    // Writes the given keys, then merges them into memory and notifies once.
    void updateSettings(const Json& patch);

    // Returns the function that removes the listener again.
    std::function<void()> addListener(Listener listener);
    void notifyListeners();

private:
    Repositories& repos() const;
    void reloadBlocks();
    void reloadHabitLogs();
    void reloadTasks();

    Clock now_;
    std::shared_ptr<Repositories> repos_;
    StoreState state_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 0;
};

} // namespace qm
