// The rules of the Browse utility misc/brw_frm: which typed table names it
// opens, which fields it shows (never a secret one), how the typed filter
// and field list are checked against the table, and the table-file export.
// The screen gathers the texts; nothing typed here becomes SQL or a path.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::db {
class Cursor;
}

namespace torq::shell {

// The longest texts the entry boxes take.
inline constexpr int kBrowseNameLength = 45;
inline constexpr int kBrowseFilterLength = 120;
inline constexpr int kBrowseFieldsLength = 100;

// "Please enter the table's name only, without a folder or drive."
extern const char* const kBrowseFolderRefused;

// A typed table name after the checks: the table it names (lower case) and
// its database. `refusal` is set (and nothing else) for a name that holds a
// folder, a drive, "/", "\" or ".."; `found` is false for a bare name that
// is no table of the company or system database (declared, or made at run
// time).
struct BrowseTable {
    std::string refusal;
    bool found = false;
    std::string table;
    std::shared_ptr<db::Database> database;
};
BrowseTable findBrowseTable(const db::Location& location, std::string_view typed);

// The catalogue's declaration of the table, or null for a table made at run
// time; the fields it declares are the ones the structure editor keeps.
const db::TableDecl* declaredTable(const BrowseTable& table);

// The fields Browse shows of an open cursor, in stored order: every field
// but the secret ones.
std::vector<std::string> visibleFields(const db::Cursor& cursor);

// The typed field list: names separated by commas, blanks around them
// ignored, each a visible field of the cursor (any case). An empty list is
// every visible field. Returns the fields as declared, or the message that
// names the first unknown one.
struct FieldListCheck {
    std::vector<std::string> fields;
    std::string error;
};
FieldListCheck checkFieldList(const db::Cursor& cursor, std::string_view typed);

// The typed filter, parsed and bound by the expression language against
// the cursor's visible fields (a secret field is an unknown one): empty
// when it is a logical expression, else the parser's or binder's text, or
// "Filter must be a logical expression" for another type.
std::string checkFilter(const db::Cursor& cursor, std::string_view filter);

// The file an export of `table` is written to in `folder`:
// "exp_<table>.<extension>".
std::filesystem::path exportPath(const std::filesystem::path& folder, const std::string& table,
                                 std::string_view extension);

// Writes `path` through `write`, which fills the temporary file beside it
// that it is handed; the temporary file then replaces `path`. When `write`
// throws or the rename fails, the temporary file is removed, `path` stays
// as it was and the error goes on (std::runtime_error for a failed rename).
void writeReplacing(const std::filesystem::path& path,
                    const std::function<void(const std::filesystem::path&)>& write);

// Copies the cursor's visible rows (its filter and order in force, deleted
// rows included when the session shows them, with their marks) and `fields`
// into a one-table SQLite database at `path` in the table engine's format,
// the table named `tableName`, or like the cursor's when it is empty.
// Written under a temporary name and renamed; throws DbError or
// std::runtime_error (or what the cursor's filter throws) with nothing left
// behind. The cursor is left at end of file.
void writeTableFile(db::Cursor& cursor, const std::vector<std::string>& fields,
                    const std::filesystem::path& path, const std::string& tableName = {});

}  // namespace torq::shell
