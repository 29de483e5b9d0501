#pragma once
// The one-time start of the main window: platform and database, registry,
// then the store. Runs at most once per loaded user interface; asking again
// gets the same outcome, failure included, without touching the database.

#include "storage/service_registry.h"

#include <exception>
#include <functional>
#include <memory>

namespace qm {

struct BootSteps {
    std::function<std::shared_ptr<PlatformServices>()> createPlatform;
    std::function<std::shared_ptr<Repositories>()> openRepositories;
    std::function<void(const Services&)> initStore;
};

class MainWindowBoot {
public:
    MainWindowBoot(BootSteps steps, ServiceRegistry& registry)
        : steps_(std::move(steps)), registry_(registry) {}

    // Throws the first error met, now and on every later call.
    void run();
    bool hasRun() const { return ran_; }

private:
    BootSteps steps_;
    ServiceRegistry& registry_;
    bool ran_ = false;
    std::exception_ptr failure_;
};

} // namespace qm
