/*
 * Serves help articles to QML as a flat list whose rows are indexes into the article table. Each
 * setter hands its member to setInput, which stores a changed value, rebuilds texts and rows
 * through refill, and then signals. data() only reads that result and adds the highlighting when a
 * role is asked for. HelpTopics answers the few questions that don't depend on these inputs.
 */
#include "ui/help_model.h"

#include "ui/help_body.h"
#include "ui/help_search.h"
#include "ui/messages.h"

namespace qm {

// Loads the texts at once; the section is still empty and matches no article, so the model starts
// without rows.
HelpArticleModel::HelpArticleModel(QObject* parent) : QAbstractListModel(parent) {
    refill();
}

// `field` is one of the model's own members, so it must be assigned before refill reads it. An
// equal value returns early and spares the views a reset.
void HelpArticleModel::setInput(QString& field, const QString& value) {
    if (field == value) {
        return;
    }
    field = value;
    refill();
    emit inputsChanged();
}

void HelpArticleModel::setSection(const QString& section) {
    setInput(section_, section);
}

void HelpArticleModel::setQuery(const QString& query) {
    setInput(query_, query);
}

void HelpArticleModel::setCapture(const QString& capture) {
    setInput(capture_, capture);
}

void HelpArticleModel::setStartPause(const QString& startPause) {
    setInput(startPause_, startPause);
}

void HelpArticleModel::setMarkColour(const QColor& colour) {
    // name() gives "#rrggbb" without alpha, which goes into the highlight's style as it is.
    setInput(markColour_, colour.name());
}

void HelpArticleModel::refill() {
    const int before = count();
    // A full reset, because one input can change both which rows exist and what each of them
    // shows.
    beginResetModel();
    texts_ = helpTexts(capture_, startPause_);
    rows_.clear();
    const auto& articles = helpArticles();
    // A query of blanks shows the section. One of punctuation alone, such as "?", counts as a
    // search and finds nothing.
    if (!query_.trimmed().isEmpty()) {
        // Walking the matches on the outside keeps the ranking, and the section plays no part
        // here.
        for (const auto& match : searchHelp(query_, texts_)) {
            for (std::size_t i = 0; i < articles.size(); ++i) {
                if (articles[i].id == match.id) {
                    rows_.push_back(i);
                }
            }
        }
    } else {
        for (std::size_t i = 0; i < articles.size(); ++i) {
            if (articles[i].section == section_) {
                rows_.push_back(i);
            }
        }
    }
    endResetModel();
    // Signalled after the reset has ended, so listeners read the finished rows.
    if (count() != before) {
        emit countChanged();
    }
}

// A valid parent is a row of this flat list, and rows have no children.
int HelpArticleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HelpArticleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const std::size_t at = rows_[std::size_t(index.row())];
    const HelpArticle& article = helpArticles()[at];
    const HelpText& text = texts_[at];
    switch (role) {
    case ArticleIdRole:
        return article.id;
    case TitleRole:
        return highlightedHtml(text.title, query_, markColour_);
    case PlainTitleRole:
        return text.title;
    case SummaryRole:
        return highlightedHtml(text.summary, query_, markColour_);
    case BodyRole:
        return helpBodyHtml(text.body, query_, markColour_);
    case TargetPathRole:
        return article.targetPath;
    case TargetScreenRole:
        // qm::tr is spelled out because plain tr inside this class would find QObject::tr.
        return article.targetScreenKey.isEmpty()
                   ? QString()
                   : QString::fromStdString(qm::tr(article.targetScreenKey.toStdString()));
    case ShowsShortcutsRole:
        return article.id == QStringLiteral("shortcuts");
    default:
        return {};
    }
}

QHash<int, QByteArray> HelpArticleModel::roleNames() const {
    return {{ArticleIdRole, "articleId"},
            {TitleRole, "title"},
            {PlainTitleRole, "plainTitle"},
            {SummaryRole, "summary"},
            {BodyRole, "body"},
            {TargetPathRole, "targetPath"},
            {TargetScreenRole, "targetScreen"},
            {ShowsShortcutsRole, "showsShortcuts"}};
}

QStringList HelpTopics::sections() const {
    return QStringList(helpSections().begin(), helpSections().end());
}

// Each id here must exist in helpArticles().
QStringList HelpTopics::starters() const {
    return {QStringLiteral("firstSession"), QStringLiteral("sessionLength"),
            QStringLiteral("timer"), QStringLiteral("parking"), QStringLiteral("habits")};
}

bool HelpTopics::isTopic(const QString& id) const {
    const auto& articles = helpArticles();
    return std::any_of(articles.begin(), articles.end(),
                       [&](const HelpArticle& article) { return article.id == id; });
}

} // namespace qm
