// A data session: the cursors a form has open by alias, the selected alias,
// the settings that change how cursors behave, its transactions and its
// work cursors. Each session holds its own connection to every database it
// uses, so one form's unit of work commits or rolls back alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/pending_work.h"
#include "platform/expr/expr.h"
#include "platform/value/value.h"

namespace torq::db {

// The settings of one session (SET EXACT, DELETED, NEAR, CENTURY, DATE,
// MULTILOCKS) with the values a new session starts with.
struct SessionSettings {
    bool exact = false;
    bool deleted = true;
    bool nearSeek = false;
    bool century = false;
    DateFormat dateFormat = DateFormat::American;
    bool multiLocks = true;
};

class Session {
  public:
    explicit Session(const Location& location);
    // Closes every cursor (releasing its locks), drops the work cursors and
    // rolls back a transaction left open.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Location& location() const;

    // --- cursors by alias (names compare case-insensitively) -------------
    // Opens a table (a name as Location::resolve takes it) under `alias`
    // (empty: the table's name without folder) and selects it. Opening the
    // same table again under another alias gives a second, independent
    // cursor. Throws DbError 1 unknown table, 24 alias in use, 3 exclusive
    // use refused.
    Cursor& use(std::string_view table, std::string_view alias = {},
                OpenMode mode = OpenMode::Shared);
    // Creates a work cursor with the given structure (its name is ignored)
    // under `alias` and selects it. It is writable, can have tags, and is
    // private to this session; closing it or the session drops it.
    Cursor& createCursor(std::string_view alias, const TableDecl& structure);
    // Opens a view of the catalogue under `alias` (empty: its name) with its
    // parameters' values in declared order, and selects it: a cursor of
    // kind 1, table-buffered (mode 5), with the query's rows or, without
    // `withRows`, none until requery. Unknown view DbError 1, a missing or
    // mistyped parameter 9, 24 alias in use.
    Cursor& useView(std::string_view view, const std::vector<Value>& parameters,
                    std::string_view alias = {}, bool withRows = true);
    // A work cursor with the fields and tags of an open cursor, empty.
    Cursor& createCursorLike(std::string_view alias, const Cursor& source);
    // Creates a table with the fields and tags of `source` under `table` (a
    // name with or without folder, as for use) in that database, and records
    // its declaration there so that later sessions open it by name. Throws
    // DbError 24 when a table of that name exists.
    void createTableLike(std::string_view table, const Cursor& source);

    // --- fields added at run time --------------------------------------------
    // Adds a field to a table of the database (a name as `use` takes it),
    // holding its empty value in every row, and records it in the file, so
    // that later sessions, other copies of the program, reopening and every
    // upgrade keep it. Needs exclusive use: no cursor of any session (this
    // one's included) may have the table open, DbError 3 otherwise. The
    // name is a letter, then letters, digits or "_", 30 at most (DbError 10
    // otherwise); a name the table has is DbError 24; a width the type does
    // not take is DbError 39 (FieldDecl). Runs as a unit of work of its own:
    // inside an open unit it is refused with DbError 2052. Nothing changes
    // when it is refused.
    void addField(std::string_view table, const FieldDecl& field);
    // Drops a field added at run time, with the same exclusive use. A field
    // the catalogue declares is never dropped (DbError 11), an unknown one
    // is DbError 12.
    void dropField(std::string_view table, std::string_view field);

    bool isOpen(std::string_view alias) const;
    // Throws DbError 13 when no cursor has the alias.
    Cursor& cursor(std::string_view alias) const;
    Cursor& operator[](std::string_view alias) const { return cursor(alias); }
    // Closes one cursor (its locks go when no other alias of the table is
    // open; a work cursor is dropped). References to it become invalid.
    // A cursor with pending buffered changes is not closed: DbError 1545
    // (detail the alias) until they are committed or reverted. closeAll
    // refuses the same way before it closes anything; only the end of the
    // session drops pending changes.
    void close(std::string_view alias);
    void closeAll();
    // The open aliases, in opening order.
    std::vector<std::string> aliases() const;

    // Selects a cursor (DbError 13 when unknown); the selected one is what
    // unqualified field names in session expressions refer to.
    void select(std::string_view alias);
    // The selected cursor; DbError 52 when none is open.
    Cursor& selected() const;
    bool hasSelected() const;

    // --- settings ----------------------------------------------------------
    const SessionSettings& settings() const;
    void setSettings(const SessionSettings& settings);
    void setExact(bool on);
    void setDeleted(bool on);
    void setNear(bool on);
    void setCentury(bool on);
    void setDateFormat(DateFormat format);
    void setMultiLocks(bool on);
    // The settings as expression evaluation sees them.
    const ValueSettings& valueSettings() const;

    // Restores the session's settings when it goes out of scope.
    class SettingsGuard {
      public:
        explicit SettingsGuard(Session& session) : session_(session), saved_(session.settings()) {}
        ~SettingsGuard() { session_.setSettings(saved_); }
        SettingsGuard(const SettingsGuard&) = delete;
        SettingsGuard& operator=(const SettingsGuard&) = delete;

      private:
        Session& session_;
        SessionSettings saved_;
    };

    // --- relations -----------------------------------------------------------
    // After each move of `parent` (top, bottom, go, skip, seek, locate) the
    // child stands on its first row in `childOrder` whose key begins with
    // the value of `keyExpression` over the parent's row (EXACT and NEAR
    // do not apply), past the end when there is none or the parent is past
    // its end. The child's order is set now and again when it changed. A
    // child may be the parent of another; a relation back to a cursor
    // already above it is refused (DbError 11). Unknown alias DbError 13,
    // a bad expression 10 or 12, an unknown tag 12; nothing is related then.
    // A relation goes when either cursor closes.
    void setRelation(std::string_view parent, std::string_view child,
                     std::string_view keyExpression, std::string_view childOrder);
    struct RelationInfo {
        std::string child;
        std::string keyExpression;
        std::string childOrder;
    };
    // The relations of a parent, in the order they were set.
    std::vector<RelationInfo> relations(std::string_view parent) const;
    void clearRelations(std::string_view parent);

    // --- transactions ------------------------------------------------------
    // One unit of work over every database the session uses: begin, then
    // commit or roll back. Nested begins are not allowed (DbError 2052).
    // A committed unit survives a crash of the process and of the machine;
    // a unit open when the process dies leaves nothing. Each database file
    // joins the unit at its first write (other users' writes to that file
    // wait, boundedly, until the unit ends: DbError 108 past the wait). A
    // unit that owes another file a share gives it with addPending, so that
    // the share lands with the unit or, after a crash between the two
    // files' commits, at the next open of the company; never lost, never
    // twice. (A unit that writes two files directly commits them in turn.)
    // Work cursors take part too; one created inside a unit that is rolled
    // back is closed with it. Rows written in a unit stay locked against
    // other users until it ends (see Cursor::lock). commit throws
    // PendingLeft when the unit landed but a share is left pending.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The share of the open unit that the file of `work.target` owes (see
    // pending_work.h). When one transaction holds that file and the company
    // database (it is the company database, or both are on a server), the
    // kind's routine runs now, inside the unit. Otherwise the work is
    // recorded in the company database inside the unit and done in its
    // file right after commit, in a unit of its own. DbError 2052 outside a
    // unit; 1 for a kind the catalogue does not declare or a target whose
    // file is missing (the unit is then best rolled back: nothing is
    // recorded).
    void addPending(PendingWork work);

    // --- read snapshots ------------------------------------------------------
    // A run of reads that sees each database as it stood at one moment (a
    // report over tables others post to meanwhile: a posting is then wholly
    // in it or wholly out). From beginSnapshot until endSnapshot every
    // database the session reads (those opened meanwhile too) is read in a
    // read transaction: on SQLite from its first read on, on a server at
    // repeatable read. No lock is taken and no writer waits for it. Only
    // work cursors may be written meanwhile (their rows stay after the
    // end); a stored table must not be, and a unit of work cannot begin
    // (DbError 2052). beginSnapshot inside a unit or a snapshot, and
    // endSnapshot outside one, are DbError 2052.
    void beginSnapshot();
    void endSnapshot();
    bool inSnapshot() const;

    // Begins a unit of work and rolls it back when it goes out of scope
    // without commit() (an exception, an early return).
    class Transaction {
      public:
        explicit Transaction(Session& session) : session_(session) { session_.begin(); }
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Session& session_;
        bool done_ = false;
    };

    // A run of many small units that need not each wait for the disk (a
    // recount writing each row in a unit of its own): while it lives, a
    // unit the session commits is whole and survives a crash of the
    // program, but a crash of the machine may undo the latest ones, each
    // wholly and never one without those after it, as if the run had
    // stopped there; end() makes every one of them as lasting as any other
    // commit (the destructor does it too, quietly). Made outside a unit of
    // work (DbError 2052 inside one).
    class DeferredSync {
      public:
        explicit DeferredSync(Session& session);
        ~DeferredSync();
        void end();
        DeferredSync(const DeferredSync&) = delete;
        DeferredSync& operator=(const DeferredSync&) = delete;

      private:
        Session& session_;
        bool done_ = false;
    };

    // A row source over every open alias, for `alias.field` references in
    // report fields and conditions; unqualified names go to the selected
    // alias. Slots stay valid while the cursors they name are open.
    const expr::RowSource& rowSource() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::db
