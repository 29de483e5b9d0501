/*
 * Keeps a stack of resolved locations and answers the address, screen and parameters from its top
 * entry. Text given to navigate, replace or reset is parsed and resolved against the onboarding
 * flag before it is stored, so the stack holds what is shown, not what was asked for. The stack
 * never becomes empty, which the reads of its last entry depend on.
 */
#include "ui/router.h"

namespace qm {

Router::Router(QObject* parent) : QObject(parent) {
    history_.push_back(resolveLocation(Location{}, onboardingDone_));
}

QString Router::address() const {
    return QString::fromStdString(formatLocation(current()));
}

QString Router::path() const {
    return QString::fromStdString(current().path);
}

QVariantMap Router::query() const {
    QVariantMap map;
    for (const auto& [key, value] : current().query) {
        map.insert(QString::fromStdString(key), QString::fromStdString(value));
    }
    return map;
}

QString Router::screen() const {
    // Matched again at each read, since the history holds only locations, not screens.
    const auto match = matchRoute(current().path);
    return match ? QString::fromStdString(match->screen) : QString();
}

QVariantMap Router::params() const {
    QVariantMap map;
    if (const auto match = matchRoute(current().path)) {
        for (const auto& [key, value] : match->params) {
            map.insert(QString::fromStdString(key), QString::fromStdString(value));
        }
    }
    return map;
}

bool Router::inShell() const {
    const auto match = matchRoute(current().path);
    return match && match->inShell;
}

void Router::setOnboardingDone(bool done) {
    if (done == onboardingDone_) {
        return;
    }
    onboardingDone_ = done;
    // The index only decides when it is visited; an open screen stays put.
    emit changed();
}

void Router::navigate(const QString& target) {
    // Pushes even when the address equals the current one, so back() then returns to the same
    // place.
    history_.push_back(resolveLocation(parseLocation(target.toStdString()), onboardingDone_));
    emit changed();
}

void Router::replace(const QString& target) {
    history_.back() = resolveLocation(parseLocation(target.toStdString()), onboardingDone_);
    emit changed();
}

void Router::back() {
    // The first entry stays, or current() would read from an empty vector.
    if (history_.size() < 2) {
        return;
    }
    history_.pop_back();
    emit changed();
}

void Router::reset(const QString& target) {
    history_.assign(1, resolveLocation(parseLocation(target.toStdString()), onboardingDone_));
    emit changed();
}

} // namespace qm
