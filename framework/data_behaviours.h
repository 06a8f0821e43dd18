// Data behaviours: the small objects that do the row operations of the
// framework on one cursor (move to the first, previous, next or last row,
// commit or revert buffered edits, delete the current row, append a row,
// re-run a view) and, for tables, reindex and pack. A behaviour holds no
// state: every operation acts on the cursor selected in its owner's data
// session (data_owner.h) at the moment of the call, and answers one of the
// shared result codes (result_codes.h). Every business object creates one
// by class name (default "cdatabehavior") and lets it do all cursor work.
//
// The row pointer: a step back from the first visible row sets the
// before-first flag (bof) and leaves the first row current; a step forward
// from the last sets the past-end flag (eof), with no row current.
#pragma once

#include <QString>

#include "framework/container.h"

namespace torq::db {
class Session;
}

namespace torq::framework {

class capplication;

// The error record of the last commit that failed in a save or delete
// below: what the business objects' error handlers read. One thread runs
// the data layer, so the program keeps one record.
struct EngineError {
    int number = 0;
    QString message;
    QString parameter;    // a field, a tag, or the message itself
    QString alias;        // the cursor concerned
    int triggerKind = 0;  // 1539: 1 insert, 2 update, 3 delete
};

// The operations on the selected cursor of a session; the classes below
// run them on their owner's session.
namespace behavior {
const EngineError& lastError();
void setLastError(const EngineError& error);
// kNothingDone when the row did not change; else kLastRow when no visible
// row exists, kFirstRow otherwise.
int first(db::Session& session);
// kFirstRow when the new row is the first (bof set on it) or the cursor
// already stood before the first row; kNothingDone when the row did not
// change; kDone otherwise.
int prior(db::Session& session);
// kLastRow when the new row is the last or the cursor already stood on or
// after the last row (the last row stays current); kNothingDone when the
// row did not change; kDone otherwise.
int next(db::Session& session);
// kNothingDone when the row did not change, else kLastRow.
int last(db::Session& session);
// Commits the current row's (or every row's) buffered edits, forcing over
// other users' changes with `force`; a new row of a view first has its
// first key field marked changed (state 4). kDone, or the engine's error
// number of a failed commit (nothing is reported here). The selected alias
// stays selected.
int save(db::Session& session, bool allRows = false, bool force = false);
// Reverts the current row (or every row); a cursor left past the end
// while rows remain steps back onto the last row. Always kDone.
int cancel(db::Session& session, bool allRows = false);
// Marks the current row deleted; under row buffering (modes 2 and 3) the
// deletion is committed at once, and a commit that fails is reverted (the
// row stays) and answers the engine's error number. Then the next row, or
// the new last row, is current: kDone; kNoRow when no visible row is left.
// Under table buffering the deletion waits for the next save of all rows.
int deleteRow(db::Session& session);
// Appends a blank row (defaults applied) and makes it current: kDone;
// kNothingDone when no row was appended (a read-only cursor). Never raises.
int newRow(db::Session& session);
// kRequeryDone for a table; for a view kRequeryDone when it was re-run with
// its current parameters (those bound by name for the requery replacing
// theirs, view_parameters.h), kRequeryFailed when not.
int requery(db::Session& session);

// Table maintenance on the selected table, which must be open for
// exclusive use (db::DbError 110 otherwise). While it works the status
// message of goApp's message class (GetMessageClass: cmessage in the
// status bar, cwaitmessage in the wait window) shows the text of
// REINDEXMSG_LOC, PACKMSG_LOC or PACKMEMOMSG_LOC followed directly by the
// table's name, and the earlier text comes back at the end; with cmessage
// the wait window is cleared first (the empty notice). `app` may be null:
// then nothing shows.
void reindex(db::Session& session, capplication* app);
void pack(db::Session& session, capplication* app);
void packmemo(db::Session& session, capplication* app);
}  // namespace behavior

// The behaviour of every cursor. Each operation acts on the selected cursor
// of the owner's data session; without an owner that has a session it
// throws db::DbError 52 (no table selected). `delete` and `new` are C++
// words: the operations are Delete() and New().
class cdatabehavior : public ccustom {
    Q_OBJECT
  public:
    explicit cdatabehavior(QObject* parent = nullptr);

    Q_INVOKABLE int first();
    Q_INVOKABLE int prior();
    Q_INVOKABLE int next();
    Q_INVOKABLE int last();
    Q_INVOKABLE int save(bool tlAllRows = false, bool tlForce = false);
    Q_INVOKABLE int cancel(bool tlAllRows = false);
    Q_INVOKABLE int Delete();
    Q_INVOKABLE int New();
    Q_INVOKABLE int requery();

  protected:
    db::Session& session() const;
    capplication* application() const;
};

// The behaviour of tables: also reindex, pack and packmemo.
class ctablebehavior : public cdatabehavior {
    Q_OBJECT
  public:
    explicit ctablebehavior(QObject* parent = nullptr);

    Q_INVOKABLE void reindex();
    Q_INVOKABLE void pack();
    Q_INVOKABLE void packmemo();
};

class cviewbehavior : public cdatabehavior {
    Q_OBJECT
  public:
    explicit cviewbehavior(QObject* parent = nullptr);
};

class clocalviewbehavior : public cviewbehavior {
    Q_OBJECT
  public:
    explicit clocalviewbehavior(QObject* parent = nullptr);
};

class cremoteviewbehavior : public cviewbehavior {
    Q_OBJECT
  public:
    explicit cremoteviewbehavior(QObject* parent = nullptr);
};

class ObjectRegistry;
// Registers the five behaviour classes.
void addDataBehaviourClasses(ObjectRegistry& registry);

}  // namespace torq::framework
