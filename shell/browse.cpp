// The Browse utility's rules: table names, visible fields, the field list,
// the filter and the table-file export.
#include "shell/browse.h"

#include <QString>
#include <system_error>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"

namespace torq::shell {

// Turns what the user typed into checked values before a table is browsed, and copies a cursor's
// rows into a file. findBrowseTable settles the table and its database; visibleFields,
// checkFieldList and checkFilter then work on a cursor and treat a secret field as if it did not
// exist. writeTableFile tests the secret flag again for the fields it is handed, so it does not
// rely on checkFieldList having run. The checks report a refusal in their result, while the export
// reports failure by throwing.
const char* const kBrowseFolderRefused =
    "Please enter the table's name only, without a folder or drive.";

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Both names are read as UTF-8 and compared as Unicode text, so letters outside ASCII match in
    // either case too.
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The open table's structure carries the catalogue's secret flag, for a
// table made at run time from a declared one too.
bool isSecret(const db::Cursor& cursor, int index) {
    return cursor.structure().fields[size_t(index)].secret;
}

// The cursor's fields as a row source that knows no secret field.
class VisibleRow : public expr::RowSource {
  public:
    explicit VisibleRow(const db::Cursor& cursor) : cursor_(cursor), row_(cursor) {}
    int resolve(std::string_view alias, std::string_view field) const override {
        const int slot = row_.resolve(alias, field);
        // The range test must come before isSecret, which indexes the field vector with the slot.
        // A secret field gives -1, the answer for an unknown name, so binding a filter that uses
        // it fails.
        return slot >= 0 && slot < cursor_.fieldCount() && isSecret(cursor_, slot) ? -1 : slot;
    }
    Type slotType(int slot) const override { return row_.slotType(slot); }
    Value value(int slot) const override { return row_.value(slot); }
    const ValueSettings& settings() const override { return row_.settings(); }

  private:
    // Both members refer to the same cursor, which must outlive this object.
    const db::Cursor& cursor_;
    const expr::RowSource& row_;
};

}  // namespace

BrowseTable findBrowseTable(const db::Location& location, std::string_view typed) {
    BrowseTable result;
    const std::string name = trimmed(typed);
    // The test for ".." also refuses a name such as "a..b", which holds no slash.
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
        result.refusal = kBrowseFolderRefused;
        return result;
    }
    if (name.empty()) return result;
    // `found` is set only after findTable has succeeded, so a DbError from either lookup gives the
    // same result as an unknown name.
    try {
        db::TableRef ref = location.resolve(name);
        if (!ref.database || ref.database->kind() == db::DatabaseKind::Installation) return result;
        db::TableDecl decl;
        if (!ref.database->findTable(ref.table, decl)) return result;
        result.found = true;
        result.table = ref.table;
        result.database = ref.database;
    } catch (const db::DbError&) {
    }
    return result;
}

const db::TableDecl* declaredTable(const BrowseTable& table) {
    if (!table.database) return nullptr;
    return table.database->catalogue().find(table.database->kind(), table.table);
}

std::vector<std::string> visibleFields(const db::Cursor& cursor) {
    std::vector<std::string> out;
    for (int i = 0; i < cursor.fieldCount(); ++i)
        if (!isSecret(cursor, i)) out.push_back(cursor.structure().fields[size_t(i)].name);
    return out;
}

FieldListCheck checkFieldList(const db::Cursor& cursor, std::string_view typed) {
    FieldListCheck check;
    const std::string list = trimmed(typed);
    if (list.empty()) {
        check.fields = visibleFields(cursor);
        return check;
    }
    const std::vector<std::string> visible = visibleFields(cursor);
    size_t start = 0;
    for (;;) {
        // With "a, b" the first comma is at 1, so the first name is "a" and the next search starts
        // at 2; the second name is " b", trimmed to "b", and with no comma left the loop ends. A
        // comma at the end leaves an empty name, which is looked up like the others.
        const size_t comma = list.find(',', start);
        const std::string name = trimmed(std::string_view(list).substr(
            start, comma == std::string::npos ? comma : comma - start));
        const std::string* match = nullptr;
        for (const std::string& field : visible)
            if (sameName(field, name)) match = &field;
        if (!match) {
            // The names matched so far are dropped, so an error never comes with half a list.
            check.fields.clear();
            check.error = "Unknown field in the field list: " + name;
            return check;
        }
        check.fields.push_back(*match);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return check;
}

std::string checkFilter(const db::Cursor& cursor, std::string_view filter) {
    try {
        const VisibleRow row(cursor);
        const expr::Expression parsed =
            expr::Expression::parse(filter, static_cast<const expr::RowSource&>(cursor).settings());
        // The filter is bound only to learn its type; its value is not asked for here.
        if (parsed.bind(row).resultType() != Type::Logical)
            return "Filter must be a logical expression";
    } catch (const expr::ExprError& e) {
        return e.what();
    }
    return {};
}

std::filesystem::path exportPath(const std::filesystem::path& folder, const std::string& table,
                                 std::string_view extension) {
    // The dot is added here, so `extension` comes without one: "customer" and "csv" give
    // "exp_customer.csv".
    return folder / ("exp_" + table + "." + std::string(extension));
}

void writeReplacing(const std::filesystem::path& path,
                    const std::function<void(const std::filesystem::path&)>& write) {
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. For "exp_a.db" it is ".exp_a.db.part".
    const std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().string() + ".part");
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    try {
        write(temporary);
        std::error_code failed;
        // A failed rename is thrown inside the try block, so it passes through the same removal as
        // an error from `write`.
        std::filesystem::rename(temporary, path, failed);
        if (failed)
            throw std::runtime_error("Cannot replace " + path.string() + ": " + failed.message());
    } catch (...) {
        // The error code is ignored so that a failed removal cannot take the place of the error
        // being passed on.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

namespace {

// Removes a folder on every way out.
class RemoveOnExit {
  public:
    explicit RemoveOnExit(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~RemoveOnExit() {
        std::error_code ignored;
        // The form with an error code does not report a failed removal by throwing, which would
        // end the program if it happened in a destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

  private:
    std::filesystem::path folder_;
};

}  // namespace

void writeTableFile(db::Cursor& cursor, const std::vector<std::string>& fields,
                    const std::filesystem::path& path, const std::string& tableName) {
    db::TableDecl table;
    table.name = tableName.empty() ? cursor.tableName() : tableName;
    std::vector<int> positions;
    for (const std::string& name : fields) {
        const int index = cursor.fieldIndex(name);
        if (index < 0 || isSecret(cursor, index)) throw db::DbError(db::err::kFieldNotFound, name);
        db::FieldDecl field = cursor.structure().fields[size_t(index)];
        // The field is a copy, so these changes leave the cursor's own structure as it is.
        field.since = 1;
        field.accountCode = false;
        table.fields.push_back(field);
        // Kept in step with table.fields: positions[i] is the source index of the new table's
        // column i.
        positions.push_back(index);
    }
    auto catalogue = std::make_shared<db::Catalogue>();
    catalogue->declare(db::DatabaseKind::Company, table);
    writeReplacing(path, [&](const std::filesystem::path& temporary) {
        // The one-table database is made as the only location of a scratch
        // installation beside the file, then taken out of it.
        const std::filesystem::path scratch = temporary.string() + ".d";
        // Declared before the inner block, so the folder is removed only after the session and
        // installation in it are gone, also when a row throws.
        RemoveOnExit cleanup(scratch);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        // Declared outside the block because the path is still needed once the database objects
        // are destroyed.
        std::filesystem::path file;
        {
            db::DatabaseOptions options;
            options.backend = "sqlite";
            options.create = true;
            db::Installation installation(scratch, catalogue, options);
            db::Location location(installation, scratch / "data", true);
            file = location.companyDatabase()->path();
            db::Session session(location);
            db::Cursor& out = session.use(table.name);
            // One transaction holds all the rows, which spares SQLite a commit for each of them.
            db::Session::Transaction unit(session);
            std::vector<Value> row(positions.size());
            for (cursor.goTop(); !cursor.eof(); cursor.skip(1)) {
                for (size_t i = 0; i < positions.size(); ++i) row[i] = cursor.value(positions[i]);
                out.appendValues(row);
                // The mark goes on the current row of `out`, so it must follow the append of that
                // same row.
                if (cursor.isDeleted()) out.markDeleted();
            }
            unit.commit();
        }
        // Moves the finished database out of the scratch folder before `cleanup` removes it;
        // writeReplacing then renames it to `path`.
        std::filesystem::rename(file, temporary);
    });
}

}  // namespace torq::shell
