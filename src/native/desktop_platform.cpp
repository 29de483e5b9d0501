#include "native/desktop_platform.h"

namespace qm {
namespace {

class DesktopPlatform final : public PlatformServices {
public:
    std::string kind() const override { return "desktop"; }
    std::string os() const override { return detectOs(); }
};

} // namespace

std::shared_ptr<PlatformServices> createDesktopPlatform() {
    return std::make_shared<DesktopPlatform>();
}

} // namespace qm
