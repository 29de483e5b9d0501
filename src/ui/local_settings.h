#pragma once
// The window's small key/value store for view state such as
// "qm.nav.organiseOpen". A value that cannot be read reads as absent; a
// write that fails is dropped.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

class LocalSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LocalSettings(QObject* parent = nullptr) : QObject(parent) {}

    // Keeps the file in `folder` (the data folder the user chose) from now
    // on; an empty folder goes back to the user's configuration folder.
    static void keepIn(const QString& folder);
    // Where the values are kept.
    static QString fileName();

    // Null (undefined in QML) when the key has no readable value.
    Q_INVOKABLE QVariant value(const QString& key) const;
    Q_INVOKABLE void setValue(const QString& key, const QString& value);
};

} // namespace qm
