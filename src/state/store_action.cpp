// How one store action is made all-or-nothing: memory is snapshotted when
// the outermost action starts, and listeners and the desktop hear about the
// action only once the database committed it.

#include "state/application_store.h"
#include "storage/repositories.h"
#include "storage/transaction.h"

namespace qm {

struct ApplicationStore::ActionFrame {
    // Every field is an immutable value behind a pointer, so this copy is cheap.
    StoreState state;
    std::int64_t momentsShown = 0;
    bool dayLoading = false;
    std::optional<Transaction> transaction;
    bool notify = false;
    std::vector<std::function<void()>> sideEffects;
};

ApplicationStore::ApplicationStore(Clock now, std::shared_ptr<StorePorts> ports)
    : now_(std::move(now)), ports_(std::move(ports)) {
    if (!ports_) {
        ports_ = std::make_shared<StorePorts>();
    }
    state_.today = toDateKey(now_());
}

ApplicationStore::~ApplicationStore() = default;

ApplicationStore::ActionScope::ActionScope(ApplicationStore& store, Reach reach) : store_(store) {
    store_.action_ = std::make_unique<ActionFrame>();
    store_.action_->state = store_.state_;
    store_.action_->momentsShown = store_.momentsShown_;
    store_.action_->dayLoading = store_.dayLoading_;
    if (reach == Reach::database) {
        try {
            store_.joinDatabase();
        } catch (...) {
            store_.action_.reset();
            throw;
        }
    }
}

ApplicationStore::ActionScope::~ActionScope() {
    if (committed_) {
        return;
    }
    // The transaction's own destructor rolls the file back.
    const auto frame = std::move(store_.action_);
    store_.state_ = frame->state;
    store_.momentsShown_ = frame->momentsShown;
    store_.dayLoading_ = frame->dayLoading;
}

void ApplicationStore::ActionScope::commit() {
    ActionFrame& frame = *store_.action_;
    if (frame.transaction) {
        frame.transaction->commit();
    }
    committed_ = true;
    // Listeners may start actions of their own: they must find none open.
    const auto done = std::move(store_.action_);
    if (done->notify) {
        store_.tellListeners();
    }
    for (const auto& sideEffect : done->sideEffects) {
        sideEffect();
    }
}

void ApplicationStore::joinDatabase() {
    if (action_ && !action_->transaction && repos_) {
        action_->transaction.emplace(repos_->connection());
    }
}

void ApplicationStore::defer(std::function<void()> sideEffect) {
    if (action_) {
        action_->sideEffects.push_back(std::move(sideEffect));
    } else {
        sideEffect();
    }
}

void ApplicationStore::notifyListeners() {
    if (action_) {
        action_->notify = true;
    } else {
        tellListeners();
    }
}

void ApplicationStore::tellListeners() {
    // A listener may remove itself while we walk the list.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        listener();
    }
}

} // namespace qm
