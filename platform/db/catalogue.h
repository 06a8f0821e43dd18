// The catalogue: every table of the system declared once, as data, by the
// subsystem that owns it. Creating, upgrading, column look-up, copying
// between twin tables and the structure of work cursors all derive from
// these declarations.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {

// The three kinds of database an installation has.
enum class DatabaseKind {
    Installation,  // the list of company locations
    System,        // the framework's system tables (users, rights, error log)
    Company,       // one per location: every company table
};

// One field. Widths follow the type letter: C 1..254 characters; N 1..20
// positions counting the point and the sign, decimals 0..18 and below the
// width; D, T, L, M and I have fixed widths (8, 8, 1, 10, 4) and take none.
// `since` is the schema step that added the field (1 = the first layout; a
// field of a table added later comes with its table).
struct FieldDecl {
    std::string name;
    Type type = Type::Character;
    int width = 1;
    int decimals = 0;
    std::string caption;
    int since = 1;
    // A secret (a password, kept encrypted by its owner): generic listings,
    // Browse and exports never show the field's column.
    bool secret = false;

    static FieldDecl character(std::string name, int width, std::string caption = {});
    static FieldDecl numeric(std::string name, int width, int decimals = 0,
                             std::string caption = {});
    static FieldDecl date(std::string name, std::string caption = {});
    static FieldDecl dateTime(std::string name, std::string caption = {});
    static FieldDecl logical(std::string name, std::string caption = {});
    static FieldDecl memo(std::string name, std::string caption = {});
    static FieldDecl integer(std::string name, std::string caption = {});
    // The same field, added by schema step `step` (fluent, for declarations).
    FieldDecl addedIn(int step) const;
    // The same field, marked secret (fluent, for declarations).
    FieldDecl asSecret() const;

    friend bool operator==(const FieldDecl&, const FieldDecl&) = default;
};

// An ordered index tag. `key` is an expression over the table's fields
// (`gl300+gl301`, `UPPER(cu103)`, `DTOS(gl304)+STR(gl303,5)`); rows for
// which `forCondition` (empty: every row) is false are not in the tag.
// A unique tag refuses a second row with the same key (error 1884), deleted
// rows included.
struct TagDecl {
    TagDecl() = default;
    TagDecl(std::string name, std::string key, std::string forCondition = {}, bool unique = false)
        : name(std::move(name)),
          key(std::move(key)),
          forCondition(std::move(forCondition)),
          unique(unique) {}

    std::string name;
    std::string key;
    std::string forCondition;
    bool unique = false;

    friend bool operator==(const TagDecl&, const TagDecl&) = default;
};

// A table: fields in their stored order, tags in their order (order 1 is
// the first tag). `since` is the schema step that added the table.
struct TableDecl {
    TableDecl() = default;
    TableDecl(std::string name, std::vector<FieldDecl> fields, std::vector<TagDecl> tags = {},
              int since = 1)
        : name(std::move(name)), fields(std::move(fields)), tags(std::move(tags)), since(since) {}

    std::string name;
    std::vector<FieldDecl> fields;
    std::vector<TagDecl> tags;
    std::string caption;
    int since = 1;

    // The field's position (0-based) or -1; names compare case-insensitively.
    int fieldIndex(std::string_view field) const;
    // The tag's position (0-based) or -1; names compare case-insensitively.
    int tagIndex(std::string_view tag) const;

    friend bool operator==(const TableDecl&, const TableDecl&) = default;
};

// Checks a declaration on its own: names are letters, digits and "_" and
// begin with a letter (tables and fields up to 30 characters, tags up to
// 30), no name twice, widths and decimals as above, every tag key and FOR
// condition parses and names only the table's fields. Throws DbError
// (10 syntax error, 12 unknown field, 39 bad width) naming the problem.
void validateDeclaration(const TableDecl& table);

// The registry of declarations, by database kind. Each subsystem calls its
// own declaring function with the catalogue at start-up; the catalogue is
// then shared read-only by every database of the installation. Table names
// are kept in lower case.
class Catalogue {
  public:
    Catalogue();
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Adds a table to a kind. Throws DbError when the declaration is invalid
    // (see validateDeclaration) or the name is already declared for the kind
    // (24); nothing is added then.
    void declare(DatabaseKind kind, TableDecl table);

    // The declaration of `name` for `kind`, or nullptr.
    const TableDecl* find(DatabaseKind kind, std::string_view name) const;
    // Every table of a kind, in declaration order.
    const std::vector<TableDecl>& tables(DatabaseKind kind) const;
    // The schema version of a kind: the highest step any of its tables or
    // fields was added in (1 for a catalogue without later steps), or a
    // higher number set with requireVersion (a step that only changed tags).
    int version(DatabaseKind kind) const;
    // Raises the kind's version to at least `step`.
    void requireVersion(DatabaseKind kind, int step);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::db
