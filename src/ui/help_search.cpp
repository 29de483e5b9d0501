/*
 * Ranks help articles against a typed query and marks the matches in shown text. Query and
 * articles are normalised into plain words, the query's words are cut to stems, and each stem is
 * graded in four weighted fields. Highlighting uses the same stems but looks for them in the
 * original text, so that its positions fit what is displayed.
 */
#include "ui/help_search.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

bool isCombiningMark(QChar c) {
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

QStringList wordsOf(const QString& text) {
    return normaliseHelpText(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// 3: the word or its stem is the term; 2: the word starts with it; 1: a term of three
// letters or more sits inside the word.
int gradeInField(const QString& term, const QStringList& words) {
    int best = 0;
    for (const auto& word : words) {
        // Terms arrive already stemmed, so the word is stemmed as well: "timers" meets the term
        // "timer". Nothing beats 3, so the search stops there; lower grades go on, since a later
        // word may do better.
        if (word == term || helpStem(word) == term) {
            return 3;
        }
        if (word.startsWith(term)) {
            best = std::max(best, 2);
        } else if (term.size() >= 3 && word.contains(term)) {
            best = std::max(best, 1);
        }
    }
    return best;
}

} // namespace

QString normaliseHelpText(const QString& text) {
    // Decomposition splits an accented letter into its base and a combining mark, which the loop
    // then drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    // A space is written only once another letter or digit follows, so "Café - au lait!" becomes
    // "cafe au lait" with nothing trailing.
    bool pendingSpace = false;
    for (const QChar c : decomposed) {
        if (isCombiningMark(c)) {
            continue;
        }
        if (c.isLetterOrNumber()) {
            if (pendingSpace && !out.isEmpty()) {
                out += QLatin1Char(' ');
            }
            pendingSpace = false;
            out += c;
        } else {
            pendingSpace = true;
        }
    }
    return out.toLower();
}

QString helpStem(const QString& word) {
    if (word.size() <= 3) {
        return word;
    }
    // Order matters: "es" is tried before "s", so "boxes" gives "box". In "uses" it would leave
    // just two letters, so "s" goes instead and gives "use". Only one ending comes off: "settings"
    // becomes "setting".
    static const std::array<QString, 5> endings = {QStringLiteral("ing"), QStringLiteral("ed"),
                                                   QStringLiteral("es"), QStringLiteral("s"),
                                                   QStringLiteral("e")};
    for (const auto& ending : endings) {
        if (word.endsWith(ending) && word.size() - ending.size() >= 3) {
            return word.chopped(ending.size());
        }
    }
    return word;
}

QStringList helpQueryTerms(const QString& query) {
    QStringList terms;
    for (const auto& word : wordsOf(query)) {
        const QString stem = helpStem(word);
        // A repeated word, or two forms with one stem, counts once and can't raise the score
        // twice.
        if (!terms.contains(stem)) {
            terms.append(stem);
        }
    }
    return terms;
}

std::vector<HelpMatch> searchHelp(const QString& query, const std::vector<HelpText>& articles) {
    const QStringList terms = helpQueryTerms(query);
    std::vector<HelpMatch> matches;
    // Without this, a query with no words would match every article with a score of 0.
    if (terms.isEmpty()) {
        return matches;
    }
    for (const auto& article : articles) {
        // The number beside each field is its weight. A term that equals a title word and starts a
        // summary word scores 3 * 5 + 2 * 2 = 19.
        const std::array<std::pair<QStringList, int>, 4> fields = {
            std::pair{wordsOf(article.title), 5}, std::pair{wordsOf(article.keywords), 3},
            std::pair{wordsOf(article.summary), 2}, std::pair{wordsOf(article.body), 1}};
        int total = 0;
        bool everyTerm = true;
        for (const auto& term : terms) {
            int termScore = 0;
            for (const auto& [words, weight] : fields) {
                termScore += gradeInField(term, words) * weight;
            }
            // One term found in no field rules the article out, however well the others score.
            if (termScore == 0) {
                everyTerm = false;
                break;
            }
            total += termScore;
        }
        if (everyTerm) {
            matches.push_back({article.id, total});
        }
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const HelpMatch& a, const HelpMatch& b) { return a.score > b.score; });
    return matches;
}

std::vector<MarkedRun> highlightMatches(const QString& text, const QString& query) {
    QStringList terms;
    for (const auto& term : helpQueryTerms(query)) {
        // A one-letter term would mark every word that begins with it.
        if (term.size() >= 2) {
            terms.append(term);
        }
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    std::vector<bool> marked(static_cast<std::size_t>(text.size()), false);
    for (const auto& term : terms) {
        qsizetype from = 0;
        while (true) {
            const qsizetype at = text.indexOf(term, from, Qt::CaseInsensitive);
            if (at < 0) {
                break;
            }
            from = at + 1;
            // A hit inside a word is passed over, and the search resumes one character further on.
            if ((at > 0 && text.at(at - 1).isLetterOrNumber()) || marked[std::size_t(at)]) {
                continue;
            }
            // The mark covers the whole word, not just the stem: "timing" is searched as "tim" and
            // marks all of "Timer".
            qsizetype end = at + term.size();
            while (end < text.size() && text.at(end).isLetterOrNumber()) {
                ++end;
            }
            std::fill(marked.begin() + at, marked.begin() + end, true);
            from = end;
        }
    }
    std::vector<MarkedRun> runs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!marked[std::size_t(i)]) {
            continue;
        }
        // Neighbouring marked characters merge into one run; the unmarked gap between two words
        // keeps their runs apart.
        if (!runs.empty() && runs.back().start + runs.back().length == i) {
            ++runs.back().length;
        } else {
            runs.push_back({int(i), 1});
        }
    }
    return runs;
}

QString highlightedHtml(const QString& text, const QString& query, const QString& background) {
    QString html;
    int at = 0;
    for (const auto& run : highlightMatches(text, query)) {
        // Pieces are cut first and escaped afterwards, because escaping lengthens the text and
        // would shift the runs' positions.
        html += text.mid(at, run.start - at).toHtmlEscaped();
        html +=
            QStringLiteral("<span style=\"background-color:%1\">%2</span>")
                .arg(background.toHtmlEscaped(), text.mid(run.start, run.length).toHtmlEscaped());
        at = run.start + run.length;
    }
    // The rest after the last run, or the whole text when nothing matched.
    html += text.mid(at).toHtmlEscaped();
    return html;
}

} // namespace qm
