#pragma once
// The help articles: their ids, sections and the screen each one leads to. The texts
// themselves live in the catalogue under help.topics.<id>.

#include <QString>
#include <vector>

namespace qm {

struct HelpArticle {
    QString id;
    QString section;
    QString targetPath;      // empty when the article leads nowhere
    QString targetScreenKey; // catalogue key of the target screen's name
};

// In display order, which is also the tie-break of search results.
const std::vector<HelpArticle>& helpArticles();
const std::vector<QString>& helpSections();

// One article's four searchable texts, the body already formatted with its shortcuts.
struct HelpText {
    QString id;
    QString title;
    QString keywords;
    QString summary;
    QString body;
};

// The articles' texts from the catalogue, with the two global shortcuts in display form.
std::vector<HelpText> helpTexts(const QString& captureShortcut, const QString& startPauseShortcut);

} // namespace qm
