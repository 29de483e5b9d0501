/*
 * Loads the English message catalogue from a Qt resource on first use and looks texts up in it,
 * for C++ callers through tr and for QML through Messages::t, which converts the parameters first.
 */
#include "ui/messages.h"

#include <QFile>

namespace qm {

const Catalogue& appCatalogue() {
    static const Catalogue catalogue = [] {
        QFile file(QStringLiteral(":/qt/qml/Quillmoth/catalogue/en.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            // qFatal ends the program, so a file that fails to open never leads to an empty
            // catalogue.
            qFatal("[quillmoth] message catalogue missing from the program's resources");
        }
        return Catalogue::fromJsonText(file.readAll().toStdString());
    }();
    return catalogue;
}

std::string tr(const std::string& key, const MessageParams& params) {
    return appCatalogue().translate(key, params);
}

QString Messages::t(const QString& key, const QVariantMap& params) const {
    MessageParams converted;
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QVariant& value = it.value();
        const auto type = value.typeId();
        // Numbers go in as double, so an int 3 becomes 3.0; other types, bools included, go in as
        // their string form.
        if (type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong ||
            type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float) {
            converted[it.key().toStdString()] = value.toDouble();
        } else {
            converted[it.key().toStdString()] = value.toString().toStdString();
        }
    }
    return QString::fromStdString(appCatalogue().translate(key.toStdString(), converted));
}

} // namespace qm
