#pragma once
// The catalogue as QML sees it: Messages.t("nav.today"), with params as a map.

#include "ui/catalogue.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

// The process-wide catalogue, read once from the program's resources.
const Catalogue& appCatalogue();
std::string tr(const std::string& key, const MessageParams& params = {});

class Messages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Messages(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QString t(const QString& key, const QVariantMap& params = {}) const;
};

} // namespace qm
