#pragma once
// One Quillmoth per user: the first launch listens on a per-user local socket
// (user-only access); a later launch asks it to show its main window and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { Primary, Secondary, Failed };

    // socketPath: a full path; see defaultSingleInstanceSocket().
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Connects first and only then listens: with user-only access, listen()
    // would silently take over a live server's socket. A lock file next to the
    // socket closes the race between two launches at the same moment.
    // Secondary means a running instance was asked to show its main window.
    Role claim();

    QString socketPath() const { return socketPath_; }
    QString errorText() const { return error_; }

    // The one message the first instance understands.
    static constexpr const char* showMessage = "show\n";

signals:
    void showRequested();

private:
    bool askRunningInstance();
    void onNewConnection();

    QString socketPath_;
    QString error_;
    std::unique_ptr<QLocalServer> server_;
};

// $XDG_RUNTIME_DIR (else Qt's runtime location) / "quillmoth.sock".
QString defaultSingleInstanceSocket();

} // namespace qm
