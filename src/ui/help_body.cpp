/*
 * Builds the HTML of a help body, one paragraph at a time. The text goes through highlightedHtml,
 * which escapes it and marks matches, so tags are added only around finished pieces.
 */
#include "ui/help_body.h"

#include "ui/help_search.h"

#include <QRegularExpression>
#include <QStringList>

namespace qm {

QString helpBodyHtml(const QString& body, const QString& query, const QString& markColour) {
    static const QRegularExpression emptyLine(QStringLiteral("\\n[ \\t]*\\n"));
    QString html;
    for (const auto& paragraph : body.split(emptyLine, Qt::SkipEmptyParts)) {
        // Three newlines in a row leave one at the start of the next paragraph; trimming drops it,
        // so no blank first line appears.
        const QStringList lines = paragraph.trimmed().split(QLatin1Char('\n'));
        // A single line without the marker makes the whole paragraph plain, its lines joined by
        // breaks.
        const bool bulleted = std::all_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.trimmed().startsWith(QStringLiteral("- "));
        });
        if (bulleted) {
            html += QStringLiteral("<ul>");
            for (const auto& line : lines) {
                html += QStringLiteral("<li>") +
                        highlightedHtml(line.trimmed().mid(2), query, markColour) +
                        QStringLiteral("</li>");
            }
            html += QStringLiteral("</ul>");
        } else {
            QStringList shown;
            for (const auto& line : lines) {
                shown.append(highlightedHtml(line, query, markColour));
            }
            html +=
                QStringLiteral("<p>") + shown.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
        }
    }
    return html;
}

} // namespace qm
