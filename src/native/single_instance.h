#pragma once
// One Quillmoth per user: the first launch listens on a per-user local socket
// (user-only access); a later launch asks it to show its main window and ends.
// The answer names the data folder the running one uses, so a launch meant for
// another folder can say so.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { Primary, Secondary, Failed };

    // socketPath: a full path; see defaultSingleInstanceSocket(). dataFolder is
    // what this process answers a later launch once it is the primary.
    explicit SingleInstance(QString socketPath, QString dataFolder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Connects first and only then listens: with user-only access, listen()
    // would silently take over a live server's socket. A lock file next to the
    // socket closes the race between two launches at the same moment.
    // Secondary means a running instance was asked to show its main window.
    Role claim();

    QString socketPath() const { return socketPath_; }
    QString errorText() const { return error_; }
    // After Secondary: the running instance's data folder (empty from one that
    // does not tell).
    QString runningDataFolder() const { return runningDataFolder_; }

    // The one message the first instance understands; it answers "ok", a
    // newline, its data folder and a newline.
    static constexpr const char* showMessage = "show\n";

signals:
    void showRequested();

private:
    bool askRunningInstance();
    void onNewConnection();

    QString socketPath_;
    QString dataFolder_;
    QString runningDataFolder_;
    QString error_;
    std::unique_ptr<QLocalServer> server_;
};

// A folder as two launches compare it: resolved through links when it exists,
// else absolute and cleaned.
QString folderIdentity(const QString& folder);

// $XDG_RUNTIME_DIR (else Qt's runtime location) / "quillmoth.sock".
QString defaultSingleInstanceSocket();

} // namespace qm
