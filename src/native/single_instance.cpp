/*
 * Decides whether this process is the first of its kind or should hand over to one already
 * listening. claim() tries to reach a running instance, takes the lock, tries again and only then
 * listens. From there on the primary answers later launches from its event loop, sending its data
 * folder and emitting showRequested for each valid message.
 */
#include "native/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace qm {
namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int lockTimeoutMs = 5000;
constexpr int idleClientMs = 2000;
constexpr qint64 maxMessageBytes = 64;
constexpr qint64 maxAnswerBytes = 8192;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QString dataFolder, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)), dataFolder_(std::move(dataFolder)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    // No connection within a second counts as nobody running; claim() relies on that before it
    // removes the socket file.
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    socket.write(showMessage);
    socket.waitForBytesWritten(connectTimeoutMs);
    // The server closes after its answer; a live server counts even if none comes.
    QByteArray answer;
    // Ends when the server closes, when a second passes without data, or once the answer exceeds
    // the size limit, so a peer that keeps sending cannot hold the launch forever.
    while (answer.size() <= maxAnswerBytes && socket.waitForReadyRead(connectTimeoutMs)) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    socket.disconnectFromServer();
    const QList<QByteArray> lines = answer.split('\n');
    // "ok\n/home/a\n" splits into "ok", "/home/a" and an empty piece. Without a newline after "ok"
    // there is one piece, and the folder stays empty.
    if (lines.size() >= 2 && lines[0] == "ok") {
        runningDataFolder_ = QString::fromUtf8(lines[1]);
    }
    return true;
}

SingleInstance::Role SingleInstance::claim() {
    if (askRunningInstance()) {
        return Role::Secondary;
    }
    // Both the lock file and the socket need the folder to exist.
    QDir().mkpath(QFileInfo(socketPath_).absolutePath());
    // Held until claim() returns, so a rival launch gets the lock only after this one is listening
    // or has failed.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        error_ = QStringLiteral("could not lock %1").arg(lock.fileName());
        return Role::Failed;
    }
    // Someone may have started listening while we waited for the lock.
    if (askRunningInstance()) {
        return Role::Secondary;
    }
    // Nobody answers: any socket file left is from a process that died.
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        error_ = server_->errorString();
        // Leaves no half-made server behind; error_ already has its text.
        server_.reset();
        return Role::Failed;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return Role::Primary;
}

void SingleInstance::onNewConnection() {
    // One signal can stand for several waiting clients, so the queue is drained.
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // A client that says nothing useful is dropped after a short while.
        QTimer::singleShot(idleClientMs, client, [client] { client->abort(); });
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            const QByteArray expected(showMessage);
            // Peeking leaves the bytes in place, so a message arriving in pieces is judged whole:
            // "sh" is a prefix of the expected text and waits for more, while "sx" is cut off.
            const QByteArray received = client->peek(maxMessageBytes);
            if (received == expected) {
                client->readAll();
                client->write("ok\n" + dataFolder_.toUtf8() + "\n");
                client->flush();
                // Closes only after pending bytes are written, so the answer still gets out, and
                // the close ends the other side's wait.
                client->disconnectFromServer();
                emit showRequested();
            } else if (!expected.startsWith(received) ||
                       client->bytesAvailable() > maxMessageBytes) {
                client->abort(); // nothing else is understood
            }
        });
    }
}

QString folderIdentity(const QString& folder) {
    const QFileInfo info(folder);
    // Empty when the folder does not exist, which is why there is a second form.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString defaultSingleInstanceSocket() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    return QDir(dir).filePath(QStringLiteral("quillmoth.sock"));
}

} // namespace qm
