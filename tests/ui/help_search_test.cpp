// Help search: normalising, stemming, scoring and ranking, and what gets highlighted.

#include "ui/help_search.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Checks help search from single words up to ranked results and highlighted text. A query is
// normalised, cut into words and stemmed into distinct terms; these score each article field by
// field, and the best total comes first. Small made-up articles pin down the exact scores, while
// the shipped ones are checked for order and complete texts. Results are reduced to their ids
// where only the order matters.
std::vector<QString> idsOf(const std::vector<HelpMatch>& matches) {
    std::vector<QString> ids;
    for (const auto& match : matches) {
        ids.push_back(match.id);
    }
    return ids;
}

// The shortcuts are fixed here because they become part of the searched text, and one test
// searches for their words.
std::vector<HelpMatch> searchShipped(const QString& query) {
    return searchHelp(
        query, helpTexts(QStringLiteral("Ctrl+Shift+Space"), QStringLiteral("Ctrl+Shift+P")));
}

} // namespace

TEST(HelpSearch, NormalisesAndStemsWords) {
    const std::pair<QString, QString> normalised[] = {
        {QStringLiteral("Pause, skip — or step away!"), QStringLiteral("pause skip or step away")},
        {QStringLiteral("  Café  crème "), QStringLiteral("cafe creme")},
        {QStringLiteral("ÉCRIRE"), QStringLiteral("ecrire")},
        {QStringLiteral("\uFB01le 2\u00A0h"),
         QStringLiteral("file 2 h")}, // ligature, no-break space
        {QStringLiteral("to-do/list"), QStringLiteral("to do list")},
        {QStringLiteral("…!?"), QString()},
    };
    for (const auto& [text, expected] : normalised) {
        EXPECT_EQ(normaliseHelpText(text), expected) << text.toStdString();
    }
    // The samples fit a rule that drops an ending only if three letters remain: "boxes" gives
    // "box", but "uses" loses just its s, as "us" would be too short, and "going" stays whole.
    // Doubled letters are kept, so "running" gives "runn".
    const std::pair<const char*, const char*> stems[] = {
        {"pause", "paus"},   {"timer", "timer"},  {"started", "start"}, {"boxes", "box"},
        {"habits", "habit"}, {"running", "runn"}, {"going", "going"},   {"uses", "use"},
        {"cat", "cat"},      {"ties", "tie"},     {"see", "see"},       {"breaks", "break"},
    };
    for (const auto& [word, stem] : stems) {
        EXPECT_EQ(helpStem(QString::fromUtf8(word)), QString::fromUtf8(stem)) << word;
    }
    // Three forms of one word collapse into a single term, and terms keep the order in which they
    // first appear.
    EXPECT_EQ(helpQueryTerms(QStringLiteral("Pauses pause PAUSE timer")),
              QStringList({QStringLiteral("paus"), QStringLiteral("timer")}));
}

TEST(HelpSearch, ScoresByFieldWeightAndGrade) {
    // The fields are id, title, keywords, summary and body. Article d contains no "walk" and is
    // left out, so four of the five come back.
    const std::vector<HelpText> articles = {
        {QStringLiteral("a"), QStringLiteral("Walking"), QString(), QString(), QString()},
        {QStringLiteral("b"), QString(), QStringLiteral("walkabout"), QString(), QString()},
        {QStringLiteral("c"), QString(), QString(), QStringLiteral("sidewalk"),
         QStringLiteral("walk walk")},
        {QStringLiteral("d"), QString(), QString(), QString(), QStringLiteral("nothing here")},
        {QStringLiteral("e"), QStringLiteral("Walk"), QString(), QString(), QString()},
    };
    // Title exact (3×5) beats keywords prefix (2×3); inside a word needs three letters.
    const auto matches = searchHelp(QStringLiteral("walk"), articles);
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_EQ(matches[0].id, QStringLiteral("a"));
    EXPECT_EQ(matches[0].score, 15); // "walking" stems to "walk"
    EXPECT_EQ(matches[1].id, QStringLiteral("e"));
    EXPECT_EQ(matches[1].score, 15); // equal score keeps the articles' order
    EXPECT_EQ(matches[2].id, QStringLiteral("b"));
    EXPECT_EQ(matches[2].score, 6);
    EXPECT_EQ(matches[3].id, QStringLiteral("c"));
    // "sidewalk" holds the term inside a word, grade 1 times the summary's weight 2. The body
    // matches exactly, grade 3 times weight 1, and the repeated word adds nothing, so the total is
    // 5.
    EXPECT_EQ(matches[3].score, 1 * 2 + 3 * 1);
    // Every term must be found somewhere; a two-letter term does not match inside a word.
    EXPECT_TRUE(searchHelp(QStringLiteral("walk zebra"), articles).empty());
    EXPECT_TRUE(searchHelp(QStringLiteral("al"), articles).empty());
    // Only punctuation leaves no terms, and that finds nothing rather than everything.
    EXPECT_TRUE(searchHelp(QStringLiteral(" ?! "), articles).empty());
}

TEST(HelpSearch, RanksTheShippedArticles) {
    const auto pause = idsOf(searchShipped(QStringLiteral("pause")));
    ASSERT_FALSE(pause.empty());
    EXPECT_EQ(pause.front(), QStringLiteral("pauseSkip"));
    // As pauseSkip is in front, finding timer anywhere else in the list means it ranks lower.
    const auto timerAt = std::find(pause.begin(), pause.end(), QStringLiteral("timer"));
    ASSERT_NE(timerAt, pause.end());

    EXPECT_EQ(idsOf(searchShipped(QStringLiteral("pomodoro timer"))),
              std::vector<QString>{QStringLiteral("timer")});
    EXPECT_TRUE(searchShipped(QStringLiteral("xylophone")).empty());
    // Accents in the query are dropped before matching.
    EXPECT_EQ(idsOf(searchShipped(QStringLiteral("páuse"))), pause);
    // The body is searched as shown, with the shortcuts filled in.
    EXPECT_FALSE(searchShipped(QStringLiteral("ctrl shift space")).empty());
}

TEST(HelpSearch, EveryArticleHasItsTextsAndSection) {
    const auto texts = helpTexts(QStringLiteral("A"), QStringLiteral("B"));
    // Adding or removing an article means changing this count.
    ASSERT_EQ(texts.size(), 32u);
    for (const auto& text : texts) {
        for (const QString& field : {text.title, text.keywords, text.summary, text.body}) {
            EXPECT_FALSE(field.isEmpty()) << text.id.toStdString();
            // A text that starts with its own key was not looked up, and a leftover "{{" is a
            // placeholder that was not filled in.
            EXPECT_FALSE(field.startsWith(QStringLiteral("help.topics."))) << text.id.toStdString();
            EXPECT_FALSE(field.contains(QStringLiteral("{{"))) << text.id.toStdString();
        }
    }
    for (const auto& article : helpArticles()) {
        EXPECT_NE(std::find(helpSections().begin(), helpSections().end(), article.section),
                  helpSections().end())
            << article.id.toStdString();
        // An article has both a target path and a screen key, or neither.
        EXPECT_EQ(article.targetPath.isEmpty(), article.targetScreenKey.isEmpty());
    }
}

TEST(HelpSearch, HighlightsWordsThatStartWithATerm) {
    struct Case {
        QString text;
        QString query;
        // Each run is a start and a length in the text, so {4, 6} covers "TIMERS" in "The TIMERS
        // run".
        std::vector<MarkedRun> runs;
    };
    const Case cases[] = {
        // The stem "paus" marks the whole word, in any case.
        {QStringLiteral("Pause, skip or step away"), QStringLiteral("pause"), {{0, 5}}},
        {QStringLiteral("The TIMERS run"), QStringLiteral("timer"), {{4, 6}}},
        // Only at the start of a word.
        {QStringLiteral("autopause"), QStringLiteral("pause"), {}},
        // Terms shorter than two letters mark nothing.
        {QStringLiteral("a walk"), QStringLiteral("a"), {}},
        // Longest term first; the shorter one still marks its own words.
        {QStringLiteral("step stepping st"), QStringLiteral("st step"), {{0, 4}, {5, 8}, {14, 2}}},
        {QStringLiteral("walk, walk"), QStringLiteral("walk"), {{0, 4}, {6, 4}}},
        {QStringLiteral("anything"), QString(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(highlightMatches(c.text, c.query), c.runs)
            << c.text.toStdString() << " / " << c.query.toStdString();
    }
    // Markup in the text must come out escaped, with only the added span left as real HTML.
    // Matches have to be placed by the unescaped text: "Pause" starts at 3 there, but at 9 once
    // "<b>" is escaped.
    EXPECT_EQ(
        highlightedHtml(QStringLiteral("<b>Pause</b> & go"), QStringLiteral("pause"),
                        QStringLiteral("#fde68a")),
        QStringLiteral("&lt;b&gt;<span style=\"background-color:#fde68a\">Pause</span>&lt;/b&gt; "
                       "&amp; go"));
}
