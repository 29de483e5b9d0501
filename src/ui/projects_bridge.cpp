#include "ui/projects_bridge.h"

#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/palette.h"

#include <algorithm>

namespace qm {

ProjectLook newProjectLook(std::size_t existing) {
    return {std::string(projectPalette[existing % projectPalette.size()]),
            std::string(projectEmoji[existing % projectEmoji.size()])};
}

ProjectsBridge::ProjectsBridge(App* app, QObject* parent) : QObject(parent), app_(app) {}

ProjectsBridge* ProjectsBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new ProjectsBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* ProjectsBridge::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

QString ProjectsBridge::createProject(const QString& name) {
    const QString trimmed = name.trimmed();
    ApplicationStore* s = store();
    if (trimmed.isEmpty() || !s) {
        return {};
    }
    QString id;
    runStoreAction(app_, *s, [&](ApplicationStore& st) {
        const auto& projects = *st.state().projects;
        const auto existing = static_cast<std::size_t>(std::count_if(
            projects.begin(), projects.end(), [](const Project& p) { return !p.deletedAt; }));
        const ProjectLook look = newProjectLook(existing);
        NewProject input;
        input.name = trimmed.toStdString();
        input.colour = look.colour;
        input.icon = look.icon;
        id = QString::fromStdString(st.createProject(input).id);
    });
    return id;
}

} // namespace qm
