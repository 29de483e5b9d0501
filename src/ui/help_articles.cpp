/*
 * Holds the fixed tables of help articles and sections and looks up the articles' texts. Both
 * tables are built on first use and then shared by reference, while helpTexts asks the catalogue
 * anew on each call, so its result follows the shortcuts passed in. Its entries stand in the same
 * order as helpArticles(), which lets HelpArticleModel use one index for both.
 */
#include "ui/help_articles.h"

#include "ui/messages.h"

namespace qm {

const std::vector<HelpArticle>& helpArticles() {
    static const std::vector<HelpArticle> articles = [] {
        // Plain literal pointers let the table be constexpr; the QStrings are made once, in the
        // loop below.
        struct Row {
            const char* id;
            const char* section;
            const char* path;
            const char* screen;
        };
        // Row order matters: it is the order within a section and decides between equal search
        // scores. An id is also part of the catalogue keys, so renaming one means renaming its
        // texts. Path and screen are both empty for an article that leads nowhere.
        static constexpr Row rows[] = {
            {"what", "start", "/", "nav.today"},
            {"firstSession", "start", "/", "nav.today"},
            {"privacy", "start", "/settings", "nav.settings"},
            {"installMac", "start", "", ""},
            {"installWindows", "start", "", ""},
            {"sessionLength", "sessions", "/plan", "nav.plan"},
            {"plan", "sessions", "/plan", "nav.plan"},
            {"rotation", "sessions", "/plan", "nav.plan"},
            {"timer", "sessions", "/focus", "nav.focus"},
            {"pauseSkip", "sessions", "/focus", "nav.focus"},
            {"starter", "sessions", "/", "nav.today"},
            {"breadcrumb", "sessions", "/projects", "nav.projects"},
            {"miniTimer", "sessions", "/settings", "nav.settings"},
            {"focusSound", "sessions", "/settings", "nav.settings"},
            {"welcomeBack", "sessions", "", ""},
            {"projects", "organise", "/projects", "nav.projects"},
            {"tasks", "organise", "/tasks", "nav.tasks"},
            {"quickTasks", "organise", "/tasks", "nav.tasks"},
            {"parking", "organise", "/parking", "nav.parking"},
            {"habits", "habits", "/habits", "nav.habits"},
            {"tiny", "habits", "/habits", "nav.habits"},
            {"suggestedHabits", "habits", "/habits", "nav.habits"},
            {"wins", "review", "/summary", "nav.summary"},
            {"calendar", "review", "/calendar", "nav.calendar"},
            {"closeDay", "review", "/shutdown", "shutdown.title"},
            {"shortcuts", "settings", "", ""},
            {"settingsTimer", "settings", "/settings", "nav.settings"},
            {"looks", "settings", "/settings", "nav.settings"},
            {"export", "settings", "/settings", "nav.settings"},
            {"notifications", "trouble", "/settings", "nav.settings"},
            {"hotkeyConflict", "trouble", "/settings", "nav.settings"},
            {"tour", "trouble", "/settings", "nav.settings"},
        };
        std::vector<HelpArticle> list;
        for (const auto& row : rows) {
            list.push_back({QString::fromLatin1(row.id), QString::fromLatin1(row.section),
                            QString::fromLatin1(row.path), QString::fromLatin1(row.screen)});
        }
        return list;
    }();
    return articles;
}

// These ids must equal the section strings in the rows above. An article whose section is not
// listed here would not appear under any offered section, though a search could still find it.
const std::vector<QString>& helpSections() {
    static const std::vector<QString> sections = {
        QStringLiteral("start"),  QStringLiteral("sessions"), QStringLiteral("organise"),
        QStringLiteral("habits"), QStringLiteral("review"),   QStringLiteral("settings"),
        QStringLiteral("trouble")};
    return sections;
}

std::vector<HelpText> helpTexts(const QString& captureShortcut, const QString& startPauseShortcut) {
    const MessageParams params = {{"capture", captureShortcut.toStdString()},
                                  {"startPause", startPauseShortcut.toStdString()}};
    // The id and field make the key: "timer" and "title" give "help.topics.timer.title". Every
    // field gets both shortcuts as parameters, not just the body.
    const auto text = [&](const QString& id, const char* field) {
        const std::string key = "help.topics." + id.toStdString() + "." + field;
        return QString::fromStdString(tr(key, params));
    };
    std::vector<HelpText> texts;
    // Exactly one entry per article, with none skipped, or the shared index would point at another
    // article's texts.
    for (const auto& article : helpArticles()) {
        texts.push_back({article.id, text(article.id, "title"), text(article.id, "keywords"),
                         text(article.id, "summary"), text(article.id, "body")});
    }
    return texts;
}

} // namespace qm
