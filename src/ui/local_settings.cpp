/*
 * Reads and writes string settings in one INI file. A fresh QSettings is opened for each call, so
 * a change of folder holds from the next call on and there is no open object to replace.
 */
#include "ui/local_settings.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace qm {
namespace {

const QString organisation = QStringLiteral("Quillmoth");
const QString file = QStringLiteral("quillmoth-view");

// A static inside a function, so one folder is shared by the whole process and is built on first
// use.
QString& chosenFolder() {
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> openSettings() {
    if (chosenFolder().isEmpty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation,
                                           file);
    }
    return std::make_unique<QSettings>(QDir(chosenFolder()).filePath(file + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

} // namespace

void LocalSettings::keepIn(const QString& folder) {
    chosenFolder() = folder;
}

QString LocalSettings::fileName() {
    return openSettings()->fileName();
}

QVariant LocalSettings::value(const QString& key) const {
    const auto settings = openSettings();
    if (settings->status() != QSettings::NoError || !settings->contains(key)) {
        return {};
    }
    // Handed out as text, so a stored "true" reaches QML as a string and not as a bool.
    return settings->value(key).toString();
}

void LocalSettings::setValue(const QString& key, const QString& value) {
    const auto settings = openSettings();
    if (settings->isWritable()) {
        settings->setValue(key, value);
        settings->sync();
    }
}

} // namespace qm
