#pragma once
// Deciding whether a file may be used as Quillmoth's database, before anything
// writes to it: only a new file or one of ours at a schema this program knows.

#include <string>
#include <vector>

namespace qm {

struct DatabaseCheck {
    bool fresh = false;        // missing, empty or without tables: the schema is created
    std::vector<int> versions; // the schema versions recorded in a file of ours
};

// The schema versions this program can migrate to, ascending.
std::vector<int> knownSchemaVersions();

// Reads the file over a read-only handle that leaves no journal files behind,
// and checks that the folder and the file can be written. Throws StorageError
// naming the path and what was found for anything else: a folder or file
// without permission, a file that is not a database, one that holds other
// tables, or one written by a newer Quillmoth. The file is never changed.
DatabaseCheck checkDatabaseFile(const std::string& path);

} // namespace qm
