#include "ui/save_dialog.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>
#include <optional>

namespace qm {
namespace {

constexpr char dialogQml[] = R"(import QtQuick
import QtQuick.Dialogs
FileDialog { fileMode: FileDialog.SaveFile }
)";

QUrl startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(documents).exists() ? documents : QDir::homePath());
}

// Qt Quick's own dialog answers with a bare path where a file URL is meant.
// A location that is not a local file cannot be written here: empty.
std::string localPath(const QUrl& url) {
    if (url.isLocalFile())
        return url.toLocalFile().toStdString();
    if (url.scheme().isEmpty() && QDir::isAbsolutePath(url.path()))
        return url.path().toStdString();
    return {};
}

// Gives the dialog's outcome to the ask, once, whichever way it closes; the
// dialog goes with it.
class SaveDialogAnswer final : public QObject {
    Q_OBJECT

public:
    SaveDialogAnswer(QObject* dialog, PathAnswer answer)
        : QObject(dialog), dialog_(dialog), answer_(std::move(answer)) {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accepted()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(rejected()));
    }
    // The dialog went without an answer (its window closed first).
    ~SaveDialogAnswer() override {
        if (answer_)
            answer_(std::nullopt);
    }

private slots:
    void accepted() {
        const QUrl url = dialog_->property("selectedFile").toUrl();
        give(localPath(url));
    }
    void rejected() { give(std::nullopt); }

private:
    void give(std::optional<std::string> path) {
        if (!answer_)
            return;
        const PathAnswer once = std::move(answer_);
        answer_ = nullptr;
        once(std::move(path));
        dialog_->deleteLater();
    }

    QObject* dialog_;
    PathAnswer answer_;
};

} // namespace

ChooseSavePath quickSaveDialog(std::function<QWindow*()> over) {
    return [over = std::move(over)](const std::string& defaultName, PathAnswer answer) {
        QWindow* window = over ? over() : nullptr;
        QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
        if (!engine) {
            answer(std::nullopt);
            return;
        }
        QQmlComponent component(engine);
        component.setData(dialogQml, QUrl(QStringLiteral("qrc:/quillmoth/SaveDialog.qml")));
        QObject* dialog = component.create();
        if (!dialog) {
            qWarning("[quillmoth] the save dialog could not be made: %s",
                     qPrintable(component.errorString()));
            answer(std::nullopt);
            return;
        }
        QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
        dialog->setParent(window);
        const QUrl folder = startFolder();
        dialog->setProperty("parentWindow", QVariant::fromValue(window));
        dialog->setProperty("currentFolder", folder);
        dialog->setProperty(
            "selectedFile",
            QUrl::fromLocalFile(
                QDir(folder.toLocalFile()).filePath(QString::fromStdString(defaultName))));
        new SaveDialogAnswer(dialog, std::move(answer)); // owned by the dialog
        QMetaObject::invokeMethod(dialog, "open");
    };
}

} // namespace qm

#include "save_dialog.moc"
