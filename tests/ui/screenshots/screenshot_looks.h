#pragma once
// Every picture is taken in both themes, at the usual width and narrow; the file name
// says which: <name><size suffix>-<theme>.

#include "day_fixture.h"
#include "state/application_store.h"

#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QtTest/QtTest>
#include <functional>
#include <span>

namespace qm::testing {

struct ShotSize {
    const char* suffix;
    QSize size;
};
inline constexpr ShotSize wideAndNarrow[] = {{"", {1100, 760}}, {"-narrow", {420, 760}}};

// Puts the window in each theme and size in turn and hands `take` the picture's name.
inline void inEachLook(ApplicationStore& store, QQuickWindow* window, const QString& name,
                       const std::function<void(const QString&)>& take,
                       std::span<const ShotSize> sizes = wideAndNarrow) {
    for (const char* theme : {"light", "dark"}) {
        store.updateSettings({{"theme", theme}});
        for (const ShotSize& size : sizes) {
            window->resize(size.size);
            take(name + QString::fromLatin1(size.suffix) + "-" + QString::fromLatin1(theme));
        }
    }
}

// A screen opened fresh at `address` for each look, after a stop at Today so it is
// built again; `then` puts it in the state to show.
class ScreenshotFixture : public DayFixture {
protected:
    void shoot(const QString& name, const QString& address,
               const std::function<void()>& then = {}) {
        inEachLook(store(), ui->window(), name, [&](const QString& file) {
            go(QStringLiteral("/"));
            go(address);
            if (then) {
                then();
            }
            QTest::qWait(150);
            ui->screenshot(file);
        });
    }
};

} // namespace qm::testing
