#include "state/main_window_boot.h"

namespace qm {

void MainWindowBoot::run() {
    if (ran_) {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return;
    }
    ran_ = true;
    try {
        // Both are needed before anything is registered: a failure of either
        // leaves the registry empty.
        Services services{steps_.createPlatform(), steps_.openRepositories()};
        registry_.registerServices(services);
        steps_.initStore(registry_.get());
    } catch (...) {
        failure_ = std::current_exception();
        throw;
    }
}

} // namespace qm
