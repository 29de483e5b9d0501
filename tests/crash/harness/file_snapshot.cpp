/*
 * Turns the data tables into one text that does not depend on the random record ids, and hashes
 * that text so that two files can be compared by a short string. Ids are first collected from the
 * tables in a fixed order and given names by row position; then every value is written out with
 * the ids in its text replaced. Equal dumps thus need the same rows in the same insertion order,
 * not just the same contents.
 */
#include "crash/harness/file_snapshot.h"

#include <cctype>
#include <cstdio>

namespace qm::crash {

namespace {

// The cast is needed because isxdigit() is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// 8-4-4-4-12 hex digits, the shape of a record id.
bool looksLikeId(const std::string& text, std::size_t at) {
    // The dashes fall at offsets 8, 13, 18 and 23 from the start; none follows the last group.
    static constexpr int groups[] = {8, 4, 4, 4, 12};
    std::size_t i = at;
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < groups[g]; ++k, ++i) {
            if (i >= text.size() || !isHex(text[i])) {
                return false;
            }
        }
        if (g < 4) {
            if (i >= text.size() || text[i] != '-') {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// 32 digits and 4 dashes; it has to agree with the groups in looksLikeId().
constexpr std::size_t idLength = 36;

// Scans the text at every position, so ids inside JSON are found too. A match is replaced and
// skipped whole; otherwise one character is copied.
std::string renamed(const std::string& text,
                    const std::unordered_map<std::string, std::string>& names) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.size() - i >= idLength && looksLikeId(text, i)) {
            const auto found = names.find(text.substr(i, idLength));
            // A fixed marker stands in for an id without a row, because the raw id would make the
            // dumps of two equal runs differ.
            out += found != names.end() ? found->second : std::string("<unknown id>");
            i += idLength;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Strings are quoted so that the text "NULL" or "5" cannot be mistaken for a real NULL or the
// number 5.
std::string valueText(const SqlValue& value,
                      const std::unordered_map<std::string, std::string>& names) {
    if (std::holds_alternative<std::nullptr_t>(value)) {
        return "NULL";
    }
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*n);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        // 17 significant digits tell any two different doubles apart, and the longest such text,
        // about 24 characters, fits the buffer.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", *d);
        return buffer;
    }
    return '"' + renamed(std::get<std::string>(value), names) + '"';
}

} // namespace

const std::vector<std::string>& dataTables() {
    static const std::vector<std::string> tables = {"projects",      "tasks",     "habits",
                                                    "habit_logs",    "day_plans", "blocks",
                                                    "parking_items", "events",    "settings"};
    return tables;
}

std::unordered_map<std::string, std::string> canonicalNames(SqlConnection& conn) {
    std::unordered_map<std::string, std::string> names;
    for (const auto& table : dataTables()) {
        const auto rows = conn.select("SELECT id FROM " + table + " ORDER BY rowid");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A row whose id is not text gets no name but still uses up its position, so later
            // rows keep their numbers. Positions start at 0.
            if (const auto* id = std::get_if<std::string>(&rows[i].at("id"))) {
                names.emplace(*id, table + "#" + std::to_string(i));
            }
        }
    }
    return names;
}

std::string canonicalDump(SqlConnection& conn) {
    std::vector<std::pair<std::string, std::vector<SqlRow>>> contents;
    std::unordered_map<std::string, std::string> names;
    // All tables are read before any value is written, since a row can mention an id from a table
    // that comes later.
    for (const auto& table : dataTables()) {
        auto rows = conn.select("SELECT * FROM " + table + " ORDER BY rowid");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (const auto* id = std::get_if<std::string>(&rows[i]["id"])) {
                names.emplace(*id, table + "#" + std::to_string(i));
            }
        }
        contents.emplace_back(table, std::move(rows));
    }
    std::string dump;
    for (const auto& [table, rows] : contents) {
        dump += "[" + table + "]\n";
        for (const auto& row : rows) {
            for (const auto& [column, value] : row) {
                dump += column + "=" + valueText(value, names) + " ";
            }
            dump += "\n";
        }
    }
    return dump;
}

std::string digestOf(const std::string& dump) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : dump) {
        // Without the cast, bytes above 127 could be sign-extended and change the high bits of the
        // hash. The multiplication is meant to wrap at 64 bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; zero padding keeps every digest the same length.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string fileDigest(SqlConnection& conn) {
    return digestOf(canonicalDump(conn));
}

std::map<std::string, std::int64_t> rowCounts(SqlConnection& conn) {
    std::map<std::string, std::int64_t> counts;
    for (const auto& table : dataTables()) {
        const auto rows = conn.select("SELECT count(*) AS n FROM " + table);
        counts[table] = std::get<std::int64_t>(rows.at(0).at("n"));
    }
    return counts;
}

} // namespace qm::crash
