/*
 * Guards access to the registered services: reading them before registration throws.
 */
#include "storage/service_registry.h"

#include <stdexcept>

namespace qm {

const Services& ServiceRegistry::get() const {
    if (!services_) {
        throw std::runtime_error("Services not initialised");
    }
    return *services_;
}

} // namespace qm
