#pragma once
// The looking-back screens' data, one object per screen (WinsReport,
// HistoryReport, MonthReport). Each reads the records through the loaders
// of the reporting library when its screen is shown and again when the store
// fields it depends on are replaced; nothing is cached between visits.
// A failing read is logged and leaves the figures already shown.

#include "reporting/month_progress.h"
#include "ui/review_types.h"
#include "ui/store_follower.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <string>

namespace qm {

class App;
class ApplicationStore;
struct StoreState;

// Finds the window's App once the object is built and follows its store.
class ReviewSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit ReviewSource(QObject* parent = nullptr);

    bool loaded() const { return loaded_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadedChanged();

protected:
    ApplicationStore* store() const { return follower_.store(); }
    App* app() const { return follower_.app(); }
    // Reads again from the records.
    void reload();
    // True when the store fields this screen follows were replaced since the last read.
    virtual bool inputsChanged(const StoreState& state) = 0;
    // Reads the figures; throwing leaves the previous ones.
    virtual void read(ApplicationStore& store) = 0;

private:
    void storeChanged();

    bool complete_ = false;
    bool loaded_ = false;
    StoreFollower follower_;
};

// One day's wins: `date` empty or today's key shows today.
class WinsReport : public qm::ReviewSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QString day READ day NOTIFY figuresChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY figuresChanged)
    Q_PROPERTY(QString title READ title NOTIFY figuresChanged)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY figuresChanged)
    // The stored line, as the field starts with it.
    Q_PROPERTY(QString reflection READ reflection NOTIFY figuresChanged)
    Q_PROPERTY(bool quietDay READ quietDay NOTIFY figuresChanged)
    Q_PROPERTY(QList<qm::WinValue> wins READ wins NOTIFY figuresChanged)
    Q_PROPERTY(QList<qm::ProjectFocusValue> projects READ projects NOTIFY figuresChanged)
    Q_PROPERTY(QList<qm::KeptHabitValue> habitsKept READ habitsKept NOTIFY figuresChanged)
    Q_PROPERTY(int parkingToReview READ parkingToReview NOTIFY figuresChanged)

public:
    using ReviewSource::ReviewSource;

    QString date() const { return date_; }
    void setDate(const QString& date);
    QString day() const { return day_; }
    bool isToday() const { return isToday_; }
    QString title() const { return title_; }
    bool hasPlan() const { return !planId_.isEmpty(); }
    QString reflection() const { return reflection_; }
    bool quietDay() const { return wins_.isEmpty(); }
    QList<WinValue> wins() const { return wins_; }
    QList<ProjectFocusValue> projects() const { return projects_; }
    QList<KeptHabitValue> habitsKept() const { return habitsKept_; }
    int parkingToReview() const { return parkingToReview_; }

    // Stores the trimmed line for the day shown; false when nothing was stored.
    Q_INVOKABLE bool saveReflection(const QString& text);

signals:
    void dateChanged();
    void figuresChanged();

protected:
    bool inputsChanged(const StoreState& state) override;
    void read(ApplicationStore& store) override;

private:
    QString date_;
    QString day_;
    bool isToday_ = false;
    QString title_;
    QString planId_;
    QString reflection_;
    QList<WinValue> wins_;
    QList<ProjectFocusValue> projects_;
    QList<KeptHabitValue> habitsKept_;
    int parkingToReview_ = 0;
    // What the last read saw, by identity.
    std::string seenToday_;
    const void* seenBlocks_ = nullptr;
    const void* seenLogs_ = nullptr;
    std::int64_t seenParking_ = -1;
};

// The most recent planned days, read once per visit.
class HistoryReport : public qm::ReviewSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qm::HistoryDayValue> days READ days NOTIFY figuresChanged)

public:
    using ReviewSource::ReviewSource;

    QList<HistoryDayValue> days() const { return days_; }

signals:
    void figuresChanged();

protected:
    bool inputsChanged(const StoreState&) override { return false; }
    void read(ApplicationStore& store) override;

private:
    QList<HistoryDayValue> days_;
};

// One month of day squares. `requested` is the address's month query; anything
// that is not YYYY-MM shows the current month.
class MonthReport : public qm::ReviewSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requested READ requested WRITE setRequested NOTIFY monthChanged)
    Q_PROPERTY(QString month READ month NOTIFY monthChanged)
    Q_PROPERTY(QString currentMonth READ currentMonth NOTIFY monthChanged)
    Q_PROPERTY(QString previousMonth READ previousMonth NOTIFY monthChanged)
    Q_PROPERTY(QString nextMonth READ nextMonth NOTIFY monthChanged)
    Q_PROPERTY(QString title READ title NOTIFY monthChanged)
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    // The heat scale: how much colour each focus level's fill has, from level 0.
    Q_PROPERTY(QList<double> levelCoverages READ levelCoverages CONSTANT)
    Q_PROPERTY(QList<qm::CalendarDayValue> cells READ cells NOTIFY figuresChanged)
    Q_PROPERTY(qm::MonthTotalsValue totals READ totals NOTIFY figuresChanged)

public:
    using ReviewSource::ReviewSource;

    QString requested() const { return requested_; }
    void setRequested(const QString& requested);
    QString month() const { return month_; }
    QString currentMonth() const { return currentMonth_; }
    QString previousMonth() const;
    QString nextMonth() const;
    QString title() const;
    QStringList weekdays() const;
    QList<double> levelCoverages() const;
    QList<CalendarDayValue> cells() const { return cells_; }
    MonthTotalsValue totals() const { return totals_; }

signals:
    void monthChanged();
    void figuresChanged();

protected:
    bool inputsChanged(const StoreState& state) override;
    void read(ApplicationStore& store) override;

private:
    // The month and grid follow `today` even before anything is read.
    void placeMonth(const std::string& today);

    QString requested_;
    QString month_;
    QString currentMonth_;
    std::map<std::string, DayProgress> progress_;
    QList<CalendarDayValue> cells_;
    MonthTotalsValue totals_;
    std::string seenToday_;
    const void* seenBlocks_ = nullptr;
    const void* seenLogs_ = nullptr;
    const void* seenTasks_ = nullptr;
};

} // namespace qm
