/*
 * Turns one export request into a suggested name and a text: the instant becomes a local day key
 * for the name, and the kind picks the JSON or CSV builder together with the matching extension.
 */
#include "reporting/export_files.h"

#include "model/time.h"
#include "reporting/export_document.h"
#include "reporting/history_csv.h"

namespace qm {

std::string exportFileName(ExportKind kind, const std::string& dayKey) {
    return kind == ExportKind::everything ? "quillmoth-export-" + dayKey + ".json"
                                          : "quillmoth-history-" + dayKey + ".csv";
}

ExportFile buildExportFile(const Repositories& repos, ExportKind kind, Instant now) {
    const std::string day = toDateKey(now);
    return {exportFileName(kind, day),
            kind == ExportKind::everything ? buildExport(repos, now) : buildHistoryCsv(repos)};
}

} // namespace qm
