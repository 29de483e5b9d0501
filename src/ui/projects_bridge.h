#pragma once
// What the Projects screens ask of the store (QML singleton `Projects`). The screens read
// the projects themselves from `Day`.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstddef>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

struct ProjectLook {
    std::string colour;
    std::string icon;
};

// The colour and icon a new project takes when `existing` projects (archived included,
// deleted not) are already there: each list is walked in turn, so neighbours differ.
ProjectLook newProjectLook(std::size_t existing);

class ProjectsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Projects)
    QML_SINGLETON

public:
    explicit ProjectsBridge(App* app, QObject* parent = nullptr);

    static ProjectsBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Creates a project named `name` trimmed and returns its id; "" when the name is blank
    // (nothing written) or the store refused (its message is in the banner).
    Q_INVOKABLE QString createProject(const QString& name);

private:
    ApplicationStore* store() const;

    App* app_;
};

} // namespace qm
