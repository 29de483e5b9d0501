#pragma once
// What the close-the-day screen asks of the store (QML singleton `CloseDay`): the project
// the ritual starts on and the close itself. The screen reads the candidates, their next
// steps and the parked thoughts from `Day`.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class CloseDayBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CloseDay)
    QML_SINGLETON

public:
    enum Outcome {
        Closed,
        // The day the screen was opened on is over; nothing was written.
        Stale,
        // The store refused; its message is in the banner and the screen keeps what was typed.
        Failed,
    };
    Q_ENUM(Outcome)

    explicit CloseDayBridge(App* app, QObject* parent = nullptr);

    static CloseDayBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // The project to preselect; "" without candidates.
    Q_INVOKABLE QString initialProject() const;
    // Closes `day` naming `projectId` ("" = none) and its first small step.
    Q_INVOKABLE qm::CloseDayBridge::Outcome close(const QString& day, const QString& projectId,
                                                  const QString& firstStep);

private:
    ApplicationStore* store() const;

    App* app_;
};

} // namespace qm
