/*
 * Writes the program's records as one indented JSON document, appended piece by piece to a single
 * string. The writer tracks where commas and line breaks belong, while the export functions supply
 * the content in a fixed order. Events are read in pages, so the whole log is not held as records
 * at once.
 */
#include "reporting/export_document.h"

#include "reporting/export_records.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

constexpr std::int64_t allPlans = 100'000;
constexpr std::int64_t eventsPerPage = 4'000;

// Appends the members of the top-level object; values nested one or two
// levels deep are re-indented from their own two-space dump.
class DocumentWriter {
public:
    // Keeps a reference to the caller's string, which must outlive the writer. The text is
    // complete JSON only after finish, with each array ended before the next member starts.
    explicit DocumentWriter(std::string& out) : out_(out) { out_ += "{"; }

    void member(const std::string& name, const Json& value) {
        startMember(name);
        appendIndented(out_, value, "\n  ");
    }

    // One flag tracks whether the open array is empty, so arrays written this way cannot be
    // nested.
    void beginArray(const std::string& name) {
        startMember(name);
        out_ += "[";
        emptyArray_ = true;
    }
    template <class Record> void element(const Record& record) {
        out_ += emptyArray_ ? "\n    " : ",\n    ";
        emptyArray_ = false;
        appendExportRecord(out_, record);
    }
    void endArray() { out_ += emptyArray_ ? "]" : "\n  ]"; }

    template <class Record>
    void array(const std::string& name, const std::vector<Record>& records) {
        beginArray(name);
        for (const auto& r : records) {
            element(r);
        }
        endArray();
    }

    void finish() { out_ += "\n}"; }

private:
    // The name is written as it stands, so it must need no JSON escaping.
    void startMember(const std::string& name) {
        out_ += firstMember_ ? "\n  \"" : ",\n  \"";
        firstMember_ = false;
        out_ += name;
        out_ += "\": ";
    }

    std::string& out_;
    bool firstMember_ = true;
    bool emptyArray_ = true;
};

// Every live event, oldest first, a page at a time. A page ends before the
// last instant it reaches, so events sharing an instant are never split.
void writeEvents(const Repositories& repos, DocumentWriter& doc) {
    doc.beginArray("events");
    Instant from = std::numeric_limits<Instant>::min();
    while (true) {
        const auto page = repos.events.listFrom(from, eventsPerPage);
        // A page that is not full is the last one, so its final instant is complete and everything
        // can be written.
        if (static_cast<std::int64_t>(page.size()) < eventsPerPage) {
            for (const auto& e : page) {
                doc.element(e);
            }
            break;
        }
        const Instant last = page.back().timestamp;
        // The whole page shares one instant, so stopping before it would write nothing and repeat
        // forever. That instant is read in full instead, and paging resumes just after it.
        if (page.front().timestamp == last) {
            for (const auto& e : repos.events.listBetween(last, last + 1)) {
                doc.element(e);
            }
            if (last == std::numeric_limits<Instant>::max()) {
                break;
            }
            from = last + 1;
            continue;
        }
        for (const auto& e : page) {
            if (e.timestamp == last) {
                break;
            }
            doc.element(e);
        }
        // Starts again at the instant held back, whose events were not written yet. The page began
        // earlier than this, so each round moves forward.
        from = last;
    }
    doc.endArray();
}

} // namespace

std::string buildExport(const Repositories& repos, Instant now) {
    std::string out;
    DocumentWriter doc(out);
    doc.member("app", "quillmoth");
    doc.member("formatVersion", 1);
    doc.member("exportedAt", isoUtc(now));
    doc.array("projects", repos.projects.list(true));
    doc.array("tasks", repos.tasks.listAll());
    doc.array("habits", repos.habits.list(true));
    doc.array("habitLogs", repos.habitLogs.listRange("0000-01-01", "9999-12-31"));
    {
        // The inner scope frees the plans and their ids before the events are read.
        const auto plans = repos.dayPlans.list(allPlans);
        doc.array("dayPlans", plans);
        std::vector<std::string> ids;
        ids.reserve(plans.size());
        for (const auto& p : plans) {
            ids.push_back(p.id);
        }
        // Blocks are fetched through the ids of the plans just written, so each belongs to an
        // exported plan.
        doc.array("blocks", repos.blocks.listByPlans(ids));
    }
    doc.array("parkingItems", repos.parking.list());
    writeEvents(repos, doc);
    doc.member("settings", plainNumbers(repos.settings.getAll()));
    doc.finish();
    return out;
}

} // namespace qm
