#pragma once
// What the welcome tour asks of the store (QML singleton `Tour`): the library habits it
// offers, the emoji each name field will give its project, and the tour's two ways out.

#include "model/time.h"
#include "storage/sample_data.h"
#include "ui/store_follower.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstddef>
#include <string>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

// One library habit as the tour's toggle shows it.
struct TourHabitValue {
    Q_GADGET
    QML_VALUE_TYPE(tourHabit)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString tiny MEMBER tiny)

public:
    QString key;
    QString name;
    QString icon;
    QString tiny;
    bool operator==(const TourHabitValue&) const = default;
};

struct TourHabitValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::TourHabitValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::TourHabitValue)
};

// The projects the name fields become, in field order: blank names make none, the others
// are trimmed, and the k-th made takes palette colour and emoji number `existing` + k.
std::vector<NewProject> tourProjects(const std::vector<std::string>& names, std::size_t existing);

// The habits of the chosen library keys, in the order given; unknown keys are passed over.
std::vector<NewHabit> tourHabits(const std::vector<std::string>& keys, const MessageLookup& t);

// The example content with its texts from the catalogue.
SampleData sampleContent(const MessageLookup& t);

class OnboardingBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tour)
    QML_SINGLETON
    Q_PROPERTY(QList<qm::TourHabitValue> habits READ habits CONSTANT)
    // Projects there are, archived included, deleted not: the first name field's place in
    // the palette.
    Q_PROPERTY(int projectCount READ projectCount NOTIFY projectCountChanged)

public:
    explicit OnboardingBridge(App* app, QObject* parent = nullptr);

    static OnboardingBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // All thirteen library habits, in library order.
    QList<TourHabitValue> habits() const;

    int projectCount() const;

    // The project emoji at `position` in the palette's turn.
    Q_INVOKABLE QString emojiAt(int position) const;
    // The text when it is a whole clock time HH:MM, else "".
    Q_INVOKABLE QString wholeTime(const QString& text) const;
    // Creates the named projects and chosen habits and stores the hours with the tour marked
    // done, all or nothing; false when the store refused (the banner says why).
    Q_INVOKABLE bool finish(const QStringList& names, const QStringList& habitKeys,
                            const QString& workStart, const QString& workEnd, bool lunch);
    // Loads the example content and marks the tour done; false when the store refused.
    Q_INVOKABLE bool loadSample();

signals:
    void projectCountChanged();

private:
    ApplicationStore* store() const { return follower_.store(); }
    App* app() const { return follower_.app(); }
    std::size_t existingProjects() const;
    // After a new store the screen is told even when the count is the same.
    void countProjects(bool announce);

    int projectCount_ = 0;
    StoreFollower follower_;
};

} // namespace qm
