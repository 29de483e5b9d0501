// Screenshots of the help screen for people to look at: browsing, a search with its
// marks, nothing found, and an open article, in both themes, wide and narrow.

#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::ScreenshotFixture;

namespace {

class HelpScreenshots : public ScreenshotFixture {};

TEST_F(HelpScreenshots, States) {
    shoot(QStringLiteral("help-browse"), QStringLiteral("/help"));
    shoot(QStringLiteral("help-search"), QStringLiteral("/help?q=pause%20timer"));
    shoot(QStringLiteral("help-nothing"), QStringLiteral("/help?q=xylophone"));
    shoot(QStringLiteral("help-topic"), QStringLiteral("/help?topic=pauseSkip"));
}

} // namespace
