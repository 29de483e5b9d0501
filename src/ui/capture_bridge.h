#pragma once
// The quick-capture window: its own repositories on its own connection to the
// database file (opened on the first opening, without migrations), the
// project chips, and saving a thought or a task for today. After a save it
// tells the main window on parking-changed or tasks-changed; a failed write
// tells nobody and leaves the window as it was.

#include "host/platform_services.h"
#include "storage/repositories.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

// The chips: projectId, projectName and projectIcon of each offered project.
class CaptureProjects : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ProjectIdRole = Qt::UserRole + 1, NameRole, IconRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void replace(std::vector<Project> projects);

signals:
    void countChanged();

private:
    std::vector<Project> projects_;
};

class CaptureBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Grows with every opening; each change resets the form.
    Q_PROPERTY(int openCount READ openCount NOTIFY opened)
    Q_PROPERTY(qm::CaptureProjects* projects READ projects CONSTANT)

public:
    enum class Outcome { Blank, Saved, Failed };
    Q_ENUM(Outcome)

    using OpenRepositories = std::function<std::shared_ptr<Repositories>()>;

    explicit CaptureBridge(QObject* parent = nullptr);
    ~CaptureBridge() override;

    // openRepos runs on the first opening and is kept once it succeeds.
    void connectWindow(std::shared_ptr<PlatformServices> platform, OpenRepositories openRepos);
    // The running program's capture window over the database at that path.
    Q_INVOKABLE void connectToHost(const QString& databasePath);

    int openCount() const { return openCount_; }
    CaptureProjects* projects() { return &projects_; }

    // Trims the text; blank writes nothing. The project is ignored for a task.
    Q_INVOKABLE qm::CaptureBridge::Outcome submit(const QString& text, const QString& projectId,
                                                  bool asTask);
    // Closes the window and hands the focus back.
    Q_INVOKABLE void done();

signals:
    void opened();

private:
    void open();
    std::shared_ptr<Repositories> ensureRepositories();

    std::shared_ptr<PlatformServices> platform_;
    OpenRepositories openRepos_;
    std::shared_ptr<Repositories> repos_;
    std::vector<Unsubscribe> subscriptions_;
    CaptureProjects projects_;
    int openCount_ = 0;
};

} // namespace qm
