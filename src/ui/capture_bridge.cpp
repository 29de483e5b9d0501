/*
 * Connects a capture window to host events, a project list model and the database. connectWindow()
 * must come first: it stores the platform and the opener and subscribes to the open and blur
 * events. An open event bumps the counter and refreshes the chips; submit() writes the text and
 * broadcasts the matching channel. Both get the repositories through ensureRepositories(), which
 * opens them on first need and shares them afterwards.
 */
#include "ui/capture_bridge.h"

#include "host/host_bridge.h"
#include "host/host_commands.h"
#include "host/timer_feed.h"
#include "model/unicode_text.h"
#include "native/desktop_platform.h"
#include "storage/database_file.h"
#include "ui/capture_writes.h"

#include <QDebug>
#include <exception>
#include <stdexcept>

namespace qm {

int CaptureProjects::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : static_cast<int>(projects_.size());
}

QVariant CaptureProjects::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Project& project = projects_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case ProjectIdRole:
        return QString::fromStdString(project.id);
    case NameRole:
        return QString::fromStdString(project.name);
    case IconRole:
        return QString::fromStdString(project.icon);
    default:
        return {};
    }
}

QHash<int, QByteArray> CaptureProjects::roleNames() const {
    return {{ProjectIdRole, "projectId"}, {NameRole, "projectName"}, {IconRole, "projectIcon"}};
}

void CaptureProjects::replace(std::vector<Project> projects) {
    // An unchanged list causes no reset, so views keep their delegates when the window opens
    // again.
    if (projects == projects_) {
        return;
    }
    // Compared before the move replaces the old list; a renamed project alone resets the model
    // without countChanged.
    const bool countChanges = projects.size() != projects_.size();
    beginResetModel();
    projects_ = std::move(projects);
    endResetModel();
    if (countChanges) {
        emit countChanged();
    }
}

CaptureBridge::CaptureBridge(QObject* parent) : QObject(parent) {}

CaptureBridge::~CaptureBridge() {
    // The callbacks capture this, so they must be gone before the bridge is.
    for (const Unsubscribe& unsubscribe : subscriptions_) {
        unsubscribe();
    }
}

void CaptureBridge::connectWindow(std::shared_ptr<PlatformServices> platform,
                                  OpenRepositories openRepos) {
    // Connecting again first cuts the old platform's callbacks and drops the repositories; a null
    // platform leaves the bridge disconnected.
    for (const Unsubscribe& unsubscribe : subscriptions_) {
        unsubscribe();
    }
    subscriptions_.clear();
    platform_ = std::move(platform);
    openRepos_ = std::move(openRepos);
    repos_.reset();
    if (!platform_) {
        return;
    }
    subscriptions_.push_back(
        platform_->listen(hostEvent::captureOpen, [this](const Json&) { open(); }));
    // The user has already clicked elsewhere: hide without moving the focus.
    subscriptions_.push_back(
        platform_->listen(hostEvent::captureBlur, [this](const Json&) { platform_->hideSelf(); }));
}

void CaptureBridge::connectToHost(const QString& databasePath) {
    connectWindow(createDesktopPlatformFor(hostBridge(), "capture"),
                  [path = databasePath.toStdString()] { return openRepositories(path, false); });
}

std::shared_ptr<Repositories> CaptureBridge::ensureRepositories() {
    if (!platform_) {
        throw std::runtime_error("not ready");
    }
    // A throw from the opener leaves repos_ empty, so the next call tries again.
    if (!repos_ && openRepos_) {
        repos_ = openRepos_();
    }
    if (!repos_) {
        throw std::runtime_error("not ready");
    }
    return repos_;
}

void CaptureBridge::open() {
    // Counted and announced before the database is touched, so the form resets even when listing
    // fails; the chips then stay as they were.
    ++openCount_;
    emit opened();
    try {
        projects_.replace(captureChips(ensureRepositories()->projects.list()));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[quillmoth] capture could not list projects:" << error.what();
    }
}

CaptureBridge::Outcome CaptureBridge::submit(const QString& text, const QString& projectId,
                                             bool asTask) {
    CaptureRequest request;
    request.text = text.toStdString();
    request.asTask = asTask;
    // Left unset for an empty id, which parks the text without a project.
    if (!asTask && !projectId.isEmpty()) {
        request.projectId = projectId.toStdString();
    }
    try {
        // Blank text needs no database at all.
        const CaptureOutcome outcome = trimBlanks(request.text).empty()
                                           ? CaptureOutcome::blank
                                           : writeCapture(*ensureRepositories(), request);
        switch (outcome) {
        case CaptureOutcome::blank:
            return Outcome::Blank;
        case CaptureOutcome::parked:
            // Sent after writeCapture has returned, thus after the commit, so a window that reads
            // on this message finds the new row.
            platform_->broadcast(parkingChangedChannel, nullptr);
            return Outcome::Saved;
        case CaptureOutcome::taskAdded:
            platform_->broadcast(tasksChangedChannel, nullptr);
            return Outcome::Saved;
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[quillmoth] capture was not saved:" << error.what();
    }
    return Outcome::Failed;
}

void CaptureBridge::done() {
    if (platform_) {
        platform_->hideCapture();
    }
}

} // namespace qm
