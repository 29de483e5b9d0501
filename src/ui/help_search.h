#pragma once
// The help screen's small ranked search and its highlighting.

#include "ui/help_articles.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qm {

// Compatibility-decomposed, accents dropped, lower-cased, every run of anything but
// letters and digits one space, trimmed.
QString normaliseHelpText(const QString& text);
// One common English ending off a word longer than three letters, keeping at least three.
QString helpStem(const QString& word);
// The distinct stems of the query's words, in the order they first appear.
QStringList helpQueryTerms(const QString& query);

struct HelpMatch {
    QString id;
    int score = 0;
};

// Articles holding every term, best score first; equal scores keep the articles' order.
std::vector<HelpMatch> searchHelp(const QString& query, const std::vector<HelpText>& articles);

struct MarkedRun {
    int start = 0;
    int length = 0;
    friend bool operator==(const MarkedRun&, const MarkedRun&) = default;
};

// Where the query's terms (two letters or more, longest first) start a word of the shown
// text, each run reaching to the end of that word.
std::vector<MarkedRun> highlightMatches(const QString& text, const QString& query);
// The shown text as escaped rich text with the marked runs on `background`.
QString highlightedHtml(const QString& text, const QString& query, const QString& background);

} // namespace qm
