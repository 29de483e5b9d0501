#pragma once
// The windows' sizes for QML, from the shapes the native host applies, so
// both read one table.

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace qm {

class WindowSizes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QSize main READ main CONSTANT)
    Q_PROPERTY(QSize mainMinimum READ mainMinimum CONSTANT)
    Q_PROPERTY(QSize mini READ mini CONSTANT)
    Q_PROPERTY(QSize capture READ capture CONSTANT)

public:
    explicit WindowSizes(QObject* parent = nullptr) : QObject(parent) {}

    QSize main() const;
    QSize mainMinimum() const;
    QSize mini() const;
    QSize capture() const;
};

} // namespace qm
