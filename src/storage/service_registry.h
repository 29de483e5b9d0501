#pragma once
// The main window's holder of its platform services and repositories. One per
// loaded user interface: a reload discards it with everything else.

#include <memory>
#include <optional>

namespace qm {

class PlatformServices;
struct Repositories;

struct Services {
    std::shared_ptr<PlatformServices> platform;
    std::shared_ptr<Repositories> repos;
};

class ServiceRegistry {
public:
    void registerServices(Services services) { services_ = std::move(services); }
    // Fails with "Services not initialised" before anything was registered.
    const Services& get() const;
    bool isRegistered() const { return services_.has_value(); }

private:
    std::optional<Services> services_;
};

} // namespace qm
