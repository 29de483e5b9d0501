#pragma once
// Help articles as QML lists them: one section's articles in order, or, while a search is
// typed, the matching articles best first, with the matches marked.

#include "ui/help_articles.h"

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qm {

class HelpArticleModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY inputsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY inputsChanged)
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY inputsChanged)
    Q_PROPERTY(QString startPause READ startPause WRITE setStartPause NOTIFY inputsChanged)
    Q_PROPERTY(QColor markColour READ markColour WRITE setMarkColour NOTIFY inputsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ArticleIdRole = Qt::UserRole + 1,
        TitleRole,
        PlainTitleRole,
        SummaryRole,
        BodyRole,
        TargetPathRole,
        TargetScreenRole,
        ShowsShortcutsRole,
    };
    Q_ENUM(Role)

    explicit HelpArticleModel(QObject* parent = nullptr);

    QString section() const { return section_; }
    void setSection(const QString& section);
    QString query() const { return query_; }
    void setQuery(const QString& query);
    QString capture() const { return capture_; }
    void setCapture(const QString& capture);
    QString startPause() const { return startPause_; }
    void setStartPause(const QString& startPause);
    QColor markColour() const { return QColor(markColour_); }
    void setMarkColour(const QColor& colour);
    int count() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void inputsChanged();
    void countChanged();

private:
    void setInput(QString& field, const QString& value);
    void refill();

    QString section_;
    QString query_;
    QString capture_;
    QString startPause_;
    QString markColour_ = QStringLiteral("#fde68a");
    std::vector<HelpText> texts_;
    std::vector<std::size_t> rows_; // indexes into texts_ and helpArticles()
};

// What the help screen needs besides the lists: the sections in order, the articles a
// fruitless search offers, and whether a topic id is known.
class HelpTopics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList sections READ sections CONSTANT)
    Q_PROPERTY(QStringList starters READ starters CONSTANT)

public:
    explicit HelpTopics(QObject* parent = nullptr) : QObject(parent) {}

    QStringList sections() const;
    QStringList starters() const;
    Q_INVOKABLE bool isTopic(const QString& id) const;
};

} // namespace qm
