#pragma once
// What the export buttons hand to the save dialog: the text and the name to suggest.

#include "model/records.h"
#include "storage/repositories.h"

#include <string>

namespace qm {

enum class ExportKind { everything, history };

struct ExportFile {
    std::string fileName;
    std::string text;
};

// quillmoth-export-<day>.json or quillmoth-history-<day>.csv
std::string exportFileName(ExportKind kind, const std::string& dayKey);

// Named by the local day of `now`, so two exports on one day suggest one name.
ExportFile buildExportFile(const Repositories& repos, ExportKind kind, Instant now);

} // namespace qm
