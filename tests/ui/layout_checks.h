#pragma once
// Reads what a window shows the way a person would and lists what is wrong
// with it: text that does not fit its box, controls lying on one another,
// and keyboard stops a screen reader cannot name.

#include "state/application_store.h"

#include <QQuickWindow>
#include <QtTest/QtTest>
#include <string>
#include <vector>

namespace qm::testing {

// Each entry names the item (object name, accessible name or text) and the
// object names of the items around it.
std::vector<std::string> cutTexts(QQuickWindow* window);
std::vector<std::string> overlappingControls(QQuickWindow* window);
std::vector<std::string> unnamedControls(QQuickWindow* window);

// All three lists in one.
std::vector<std::string> layoutFaults(QQuickWindow* window);

// Every screen is checked in each theme, at the usual size and at the narrowest window.
struct Look {
    const char* theme;
    QSize size;
};
inline constexpr Look looks[] = {
    {"light", {1100, 760}}, {"dark", {1100, 760}}, {"light", {380, 700}}, {"dark", {380, 700}}};

// Puts the window in a look through the stored theme and lets it settle.
inline void showLook(ApplicationStore& store, QQuickWindow* window, const Look& look) {
    store.updateSettings({{"theme", look.theme}});
    window->resize(look.size);
    QTest::qWait(60);
}

inline std::string lookName(const Look& look) {
    return std::string(look.theme) + (look.size.width() < 768 ? " narrow" : " wide");
}

} // namespace qm::testing
