#include "ui/local_settings.h"

#include <QSettings>

namespace qm {
namespace {

const QString organisation = QStringLiteral("Quillmoth");
const QString file = QStringLiteral("quillmoth-view");

} // namespace

QVariant LocalSettings::value(const QString& key) const {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, file);
    if (settings.status() != QSettings::NoError || !settings.contains(key)) {
        return {};
    }
    return settings.value(key).toString();
}

void LocalSettings::setValue(const QString& key, const QString& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, file);
    if (settings.isWritable()) {
        settings.setValue(key, value);
        settings.sync();
    }
}

} // namespace qm
