#pragma once
// Reads what a window shows the way a person would and lists what is wrong
// with it: text that does not fit its box, controls lying on one another,
// and keyboard stops a screen reader cannot name.

#include <QQuickWindow>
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

} // namespace qm::testing
