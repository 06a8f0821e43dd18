// The catalogue: every table of the system declared once, as data, by the
// subsystem that owns it. Creating, upgrading, column look-up, copying
// between twin tables and the structure of work cursors all derive from
// these declarations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/pending_work.h"
#include "platform/value/value.h"

namespace torq::db {

class Query;
class Session;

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
    // The field holds a G/L account code: renaming or merging an account
    // rewrites it in the rows of the table's company (TableDecl::companyField).
    bool accountCode = false;
    // The lowest and highest number a user may type for a numeric field
    // (either may be open): screens refuse a value outside them where it is
    // typed. Program metadata, not part of the stored layout; writes from
    // programs are not checked against them.
    std::optional<Decimal> lowest;
    std::optional<Decimal> highest;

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
    // The same field, marked as holding an account code (fluent).
    FieldDecl asAccountCode() const;
    // The same field with the bounds a user may type (fluent).
    FieldDecl within(std::optional<Decimal> low, std::optional<Decimal> high) const;
    // Shorthands: 0 and up (odometers, mileages), 0 to 100 (rates in
    // percent), 1 to 12 (a fiscal month).
    FieldDecl notNegative() const;
    FieldDecl asPercent() const;
    FieldDecl asFiscalMonth() const;

    friend bool operator==(const FieldDecl&, const FieldDecl&) = default;
};

// An ordered index tag. `key` is an expression over the table's fields
// (`gl300+gl301`, `UPPER(cu103)`, `DTOS(gl304)+STR(gl303,5)`); rows for
// which `forCondition` (empty: every row) is false are not in the tag.
// A unique tag refuses a second row with the same key (error 1884), deleted
// rows included. A `searched` tag's keys are looked through for a text
// anywhere in them (Cursor::keysHolding): where the database can, the tag
// gains a second index that finds such keys without reading them all.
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
    bool searched = false;

    // The same tag, searched for texts inside its keys (fluent, for declarations).
    TagDecl asSearched() const;

    friend bool operator==(const TagDecl&, const TagDecl&) = default;
};

// A row as a rule or trigger sees it: the values it has as it would be
// written, and those stored before (empty values for a new row). An
// unknown field is DbError 12.
class RowValues {
  public:
    virtual ~RowValues() = default;
    virtual Value value(std::string_view field) const = 0;
    virtual Value oldValue(std::string_view field) const = 0;
};

// What a table checks before any write of a row, unbuffered or at a
// commit, in this order: field rules (DbError 1582, parameter the field),
// record rules (1583), triggers (1539, with the trigger's kind). The
// message text of a rule is what the error says. Rules are predicates of
// the program; nothing stored in a database runs as code.
struct FieldRule {
    std::string field;
    std::function<bool(const Value&)> holds;
    std::string message;
};
struct RecordRule {
    std::function<bool(const RowValues&)> holds;
    std::string message;
};
enum class TriggerKind { Insert = 1, Update = 2, Delete = 3 };
// Insert runs for appended rows, update for changed rows (recall
// included), delete for rows marked deleted.
struct Trigger {
    TriggerKind kind;
    std::function<bool(const RowValues&)> allows;
};
// A field's value in an appended row when the append gives it none: a
// constant, or (when `expression` is not empty) an expression of the
// language over the new row, evaluated in field order.
struct FieldDefault {
    std::string field;
    Value constant;
    std::string expression;
};
struct TableRules {
    std::vector<FieldRule> fieldRules;
    std::vector<RecordRule> recordRules;
    std::vector<Trigger> triggers;
    std::vector<FieldDefault> defaults;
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
    // The field that holds the owning company's code, empty when the table
    // is not kept per company. Program metadata, not part of the stored layout.
    std::string companyField;
    // Rules, triggers and defaults (none when null); not part of the
    // stored layout, so two declarations differing only here are equal.
    std::shared_ptr<const TableRules> rules;
    // The share of each page, in percent (0 to 90), that the database
    // leaves free as rows are appended, for a table whose rows are changed
    // after they are written: a change of fields no tag reads then goes
    // beside the old row, without new index entries. Nothing where the
    // database has no such setting.
    int roomForUpdates = 0;
    // When an upgrade makes a tag unique (a new unique tag, or a tag now
    // declared unique) over rows that share its key, those rows are merged
    // first: the first of them not marked deleted (else the first) stays,
    // each of its fields that holds its empty value taking the value of the
    // first later row not marked deleted that holds another, and the later
    // rows go, the table renumbered in its order as a pack does. Without it
    // such an upgrade fails (DbError 1884) and changes nothing. Program
    // metadata, not part of the stored layout.
    bool mergeTwinsOnUpgrade = false;

    // The field's position (0-based) or -1; names compare case-insensitively.
    int fieldIndex(std::string_view field) const;
    // The tag's position (0-based) or -1; names compare case-insensitively.
    int tagIndex(std::string_view tag) const;

    friend bool operator==(const TableDecl& a, const TableDecl& b) {
        return a.name == b.name && a.fields == b.fields && a.tags == b.tags &&
               a.caption == b.caption && a.since == b.since &&
               a.roomForUpdates == b.roomForUpdates;
    }
};

// Checks a declaration on its own: names are letters, digits and "_" and
// begin with a letter (tables and fields up to 30 characters, tags up to
// 30), no name twice, widths and decimals as above, every tag key and FOR
// condition parses and names only the table's fields. Throws DbError
// (10 syntax error, 12 unknown field, 39 bad width) naming the problem.
void validateDeclaration(const TableDecl& table);

// A local view: typed named parameters, the function that builds its query
// from their values (through the builder's Value overloads: nothing is
// spliced into SQL), the base table its updates go to, the key fields that
// find a view row's base row and the updatable fields with their base
// names. Views run through the query builder on every backend.
struct ViewParameter {
    std::string name;
    Type type = Type::Character;
};
struct ViewField {
    std::string view;  // the view's field
    std::string base;  // the base table's field
};
struct ViewDecl {
    std::string name;
    std::vector<ViewParameter> parameters;
    std::function<Query(Session&, const std::vector<Value>&)> build;
    std::string baseTable;
    std::vector<std::string> keyFields;
    std::vector<ViewField> updatable;
    bool sendUpdates = true;
};

// A persistent relation between two tables of one kind, as the data
// dictionary lists it: the child table and its tag, the parent table and
// its tag. Only described, never enforced.
struct RelationDecl {
    std::string childTable;
    std::string childTag;
    std::string parentTable;
    std::string parentTag;
};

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

    // Adds a view (DbError 24 when the name is taken, 10 without a build
    // function or base table).
    void declareView(ViewDecl view);
    // The view of that name, or nullptr.
    const ViewDecl* findView(std::string_view name) const;
    // Every view, in declaration order.
    std::vector<const ViewDecl*> views() const;

    // Adds a relation between two tables of a kind (names kept in lower
    // case). DbError 10 when a name is empty; the tables and tags are
    // checked where the relation is listed, so declaring order is free.
    void declareRelation(DatabaseKind kind, RelationDecl relation);
    // The relations of a kind, in declaration order.
    const std::vector<RelationDecl>& relations(DatabaseKind kind) const;

    // Adds the routine of one kind of pending work (see pending_work.h).
    // DbError 24 when the kind is declared, 10 when it or the routine is
    // empty.
    void declarePendingWork(std::string kind, PendingApplier applier);
    // The routine of a kind, or nullptr.
    const PendingApplier* pendingApplier(std::string_view kind) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::db
