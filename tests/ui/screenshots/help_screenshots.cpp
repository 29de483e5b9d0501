// Screenshots of the help screen for people to look at: browsing, a search with its
// marks, nothing found, and an open article, in both themes, wide and narrow.

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

class HelpScreenshots : public DayFixture {
protected:
    void shoot(const QString& name, const QString& address) {
        const std::pair<const char*, QSize> sizes[] = {{"", {1100, 760}}, {"-narrow", {420, 760}}};
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            for (const auto& [suffix, size] : sizes) {
                ui->window()->resize(size);
                go(QStringLiteral("/"));
                go(address);
                QTest::qWait(150);
                ui->screenshot(name + QString::fromLatin1(suffix) + "-" +
                               QString::fromLatin1(theme));
            }
        }
    }
};

TEST_F(HelpScreenshots, States) {
    shoot(QStringLiteral("help-browse"), QStringLiteral("/help"));
    shoot(QStringLiteral("help-search"), QStringLiteral("/help?q=pause%20timer"));
    shoot(QStringLiteral("help-nothing"), QStringLiteral("/help?q=xylophone"));
    shoot(QStringLiteral("help-topic"), QStringLiteral("/help?topic=pauseSkip"));
}

} // namespace
