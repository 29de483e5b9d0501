#pragma once
// Qt's own warnings while a test acts, so a complaint from QML fails it: heard from
// construction to destruction.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

namespace qm::testing {

class HeardWarnings {
public:
    HeardWarnings() : previous_(qInstallMessageHandler(hear)) { heard().clear(); }
    ~HeardWarnings() { qInstallMessageHandler(previous_); }
    HeardWarnings(const HeardWarnings&) = delete;
    HeardWarnings& operator=(const HeardWarnings&) = delete;

    bool none() const { return heard().isEmpty(); }
    std::string text() const { return heard().join('\n').toStdString(); }

private:
    static QStringList& heard() {
        static QStringList warnings;
        return warnings;
    }
    static void hear(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) {
            heard().append(text);
        }
    }

    QtMessageHandler previous_;
};

} // namespace qm::testing
