#pragma once
// A help article's body as shown: paragraphs split by an empty line, a paragraph whose
// every line starts with "- " a bulleted list, the search's matches marked.

#include <QString>

namespace qm {

QString helpBodyHtml(const QString& body, const QString& query, const QString& markColour);

} // namespace qm
