// The data behaviours' row operations and table maintenance.
#include "framework/data_behaviours.h"

#include <optional>

#include "framework/application.h"
#include "framework/cursor_procedures.h"
#include "framework/data_owner.h"
#include "framework/object_registry.h"
#include "framework/procedures.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/utility.h"
#include "framework/view_parameters.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace behavior {

namespace {
// One record serves the whole program, whatever the session, and is created on first use. A later
// failure overwrites it, so a caller that needs the details must copy them from lastError() in
// time.
EngineError& lastErrorRecord() {
    static EngineError record;
    return record;
}
void remember(const db::DbError& e) {
    lastErrorRecord() = {e.number(), QString::fromStdString(e.message()),
                         QString::fromStdString(e.parameter()), QString::fromStdString(e.alias()),
                         e.triggerKind()};
}
}  // namespace

const EngineError& lastError() {
    return lastErrorRecord();
}
void setLastError(const EngineError& error) {
    lastErrorRecord() = error;
}

int first(db::Session& session) {
    db::Cursor& c = session.selected();
    const long long before = c.recno();
    c.goTop();
    // An unchanged record number means the pointer already stood on the first row. Ending at the
    // end of file instead means that no row is visible, reported as kLastRow.
    if (c.recno() == before) return result::kNothingDone;
    return c.eof() ? result::kLastRow : result::kFirstRow;
}

// Moves back one row and looks one further to learn whether the new row is the first. With rows 1
// to 3 and the pointer on 3, it goes to 2, probes 1, returns to 2 and reports kDone. From 2 it
// goes to 1, and the probe hits the beginning, so it reports kFirstRow.
int prior(db::Session& session) {
    db::Cursor& c = session.selected();
    if (c.bof()) return result::kFirstRow;
    const long long before = c.recno();
    c.skip(-1);
    if (c.bof()) return result::kFirstRow;
    if (c.recno() == before) return result::kNothingDone;
    // One further back tells whether the new row is the first: then it
    // stays current with the before-first flag set.
    c.skip(-1);
    if (c.bof()) return result::kFirstRow;
    // Undoes the probe, which found another row.
    c.skip(1);
    return result::kDone;
}

int next(db::Session& session) {
    db::Cursor& c = session.selected();
    if (c.eof()) return result::kLastRow;
    const long long before = c.recno();
    c.skip(1);
    // The pointer was on the last row already. Stepping back keeps it on a row instead of past the
    // end.
    if (c.eof()) {
        c.skip(-1);
        return result::kLastRow;
    }
    if (c.recno() == before) return result::kNothingDone;
    // Probes one row ahead, so that arriving on the last row is reported at once and not only at
    // the next call. The step back below is needed in both cases, as the probe moved the pointer
    // either way.
    c.skip(1);
    const int code = c.eof() ? result::kLastRow : result::kDone;
    c.skip(-1);
    return code;
}

int last(db::Session& session) {
    db::Cursor& c = session.selected();
    const long long before = c.recno();
    c.goBottom();
    return c.recno() == before ? result::kNothingDone : result::kLastRow;
}

// Returns kDone or the number of the database error; the details of a failure are then in
// lastError().
int save(db::Session& session, bool allRows, bool force) {
    // Selects the same alias again on every way out, in case the commit changes the selection.
    const cselect keep(session);
    db::Cursor& c = session.selected();
    // Concerns new rows of views only; a table's row is committed as it stands.
    if (c.kind() != cursor_kind::kTable && IsAdding(session, QString::fromStdString(c.alias()))) {
        const std::string keys = c.keyFieldList();
        // With the key list "id,line" the comma is at 2, giving "id". Without a comma find()
        // returns npos and the whole list is taken. An empty list gives an empty name, and the
        // write is skipped.
        const std::string firstKey = keys.substr(0, keys.find(','));
        // Written with its own value: the field counts as changed in the
        // new row (state 4), so the commit sends it.
        if (!firstKey.empty()) c.replace(firstKey, c.value(firstKey));
    }
    try {
        c.commitBuffer(allRows ? db::BufferedRows::All : db::BufferedRows::Current, force);
    } catch (const db::DbError& e) {
        remember(e);
        return e.number();
    }
    return result::kDone;
}

int cancel(db::Session& session, bool allRows) {
    db::Cursor& c = session.selected();
    c.revertBuffer(allRows ? db::BufferedRows::All : db::BufferedRows::Current);
    // Past the end while visible rows remain (a new last row went): back
    // onto the last row. Without rows the pointer stays past the end.
    if (c.eof()) c.goBottom();
    return result::kDone;
}

int deleteRow(db::Session& session) {
    const cselect keep(session);
    db::Cursor& c = session.selected();
    // Copied before the commit, because the failure path below needs the alias to select the
    // cursor again.
    const std::string alias = c.alias();
    c.markDeleted();
    const int mode = c.buffering();
    // Under row buffering the deletion is sent at once. In the other modes nothing is committed
    // here, so under table buffering the mark waits in the buffer for a save.
    if (mode == db::buffering::kRowPessimistic || mode == db::buffering::kRowOptimistic) {
        try {
            c.commitBuffer(db::BufferedRows::Current);
        } catch (const db::DbError& e) {
            // The error is recorded first, then the cursor is selected again and its row reverted,
            // which takes back the deletion mark. The pointer does not move in this case.
            remember(e);
            session.select(alias);
            c.revertBuffer(db::BufferedRows::Current);
            return e.number();
        }
    }
    // Leaves the deleted row for the next one. If there is none, it steps back to the row before;
    // if that reaches the beginning as well, no row is left and kNoRow is returned.
    if (!c.eof()) {
        c.skip(1);
        if (c.eof()) c.skip(-1);
    }
    return c.bof() ? result::kNoRow : result::kDone;
}

int newRow(db::Session& session) {
    try {
        db::Cursor& c = session.selected();
        const long long before = c.recordCount();
        c.appendBlank();
        // Success is judged by the row count having grown, not by the call having returned.
        return c.recordCount() > before ? result::kDone : result::kNothingDone;
    } catch (const db::DbError&) {
        // A database error becomes a plain result code, and unlike in save() it is not recorded
        // for lastError().
        return result::kNothingDone;
    }
}

int requery(db::Session& session) {
    db::Cursor& c = session.selected();
    // A table has no query to run, so the request counts as done.
    if (c.kind() == cursor_kind::kTable) return result::kRequeryDone;
    // The engine runs the query into a scratch cursor of the session, which
    // leaves no alias selected: the view is selected again.
    const cselect keep(session);
    // Parameters a screen bound by name for this requery replace the last
    // values of the view's parameters of those names.
    if (const auto bound = boundViewParameters(session, c))
        return c.requery(*bound) ? result::kRequeryDone : result::kRequeryFailed;
    return c.requery() ? result::kRequeryDone : result::kRequeryFailed;
}

namespace {

// Shared frame of the three maintenance calls: it puts up a notice, runs the work on the selected
// cursor and takes the notice down on return. It works without an application too; then no notice
// is shown.
template <typename Work>
void maintain(db::Session& session, capplication* app, const char* key, Work work) {
    db::Cursor& c = session.selected();
    const QString text =
        getstring(QString::fromLatin1(key)) + QString::fromStdString(c.tableName());
    const QString messageClass = GetMessageClass(app ? app->cmessageclass : QString());
    StatusText* status = app ? app->statusText() : nullptr;
    WaitWindow* wait = app ? app->waitWindow() : nullptr;
    // The optionals are declared at function level so that the chosen message object lives until
    // the work has returned or thrown. Declared inside the branches below, it would be gone before
    // the work began.
    std::optional<cmessage> statusMessage;
    std::optional<cwaitmessage> waitMessage;
    // At most one message object is made. If the class asks for a wait message but there is no
    // wait window, the status text is not used in its place.
    if (messageClass.compare(QLatin1String("cwaitmessage"), Qt::CaseInsensitive) == 0) {
        if (wait) waitMessage.emplace(*wait, text);
    } else if (status) {
        statusMessage.emplace(*status, text);
    }
    // The empty notice, without waiting: no wait window stands over the
    // status text while the work runs.
    if (messageClass.compare(QLatin1String("cmessage"), Qt::CaseInsensitive) == 0 && wait)
        wait->clear();
    // Must stay last, after the notice is up and any old wait window is cleared.
    work(c);
}

}  // namespace

void reindex(db::Session& session, capplication* app) {
    maintain(session, app, "REINDEXMSG_LOC", [](db::Cursor& c) { c.reindex(); });
}

void pack(db::Session& session, capplication* app) {
    maintain(session, app, "PACKMSG_LOC", [](db::Cursor& c) { c.pack(); });
}

void packmemo(db::Session& session, capplication* app) {
    maintain(session, app, "PACKMEMOMSG_LOC", [](db::Cursor& c) { c.packMemo(); });
}

}  // namespace behavior

cdatabehavior::cdatabehavior(QObject* parent) : ccustom(parent) {}

// Throws when there is no owner or the owner has no session, so the methods that call it need no
// null test of their own.
db::Session& cdatabehavior::session() const {
    DataSessionOwner* owner = dataOwnerOf(this);
    db::Session* session = owner ? owner->dataSession() : nullptr;
    if (!session) throw db::DbError(db::err::kNoTableSelected, "no data session");
    return *session;
}

// Unlike session(), this returns null without an owner; maintain() copes with that.
capplication* cdatabehavior::application() const {
    DataSessionOwner* owner = dataOwnerOf(this);
    return owner ? owner->application() : nullptr;
}

int cdatabehavior::first() {
    return behavior::first(session());
}
int cdatabehavior::prior() {
    return behavior::prior(session());
}
int cdatabehavior::next() {
    return behavior::next(session());
}
int cdatabehavior::last() {
    return behavior::last(session());
}
int cdatabehavior::save(bool tlAllRows, bool tlForce) {
    return behavior::save(session(), tlAllRows, tlForce);
}
int cdatabehavior::cancel(bool tlAllRows) {
    return behavior::cancel(session(), tlAllRows);
}
int cdatabehavior::Delete() {
    return behavior::deleteRow(session());
}
// Looks the session up itself because session() would throw: here a missing session is answered
// with kNothingDone.
int cdatabehavior::New() {
    DataSessionOwner* owner = dataOwnerOf(this);
    db::Session* session = owner ? owner->dataSession() : nullptr;
    return session ? behavior::newRow(*session) : result::kNothingDone;
}
int cdatabehavior::requery() {
    return behavior::requery(session());
}

ctablebehavior::ctablebehavior(QObject* parent) : cdatabehavior(parent) {}

void ctablebehavior::reindex() {
    behavior::reindex(session(), application());
}
void ctablebehavior::pack() {
    behavior::pack(session(), application());
}
void ctablebehavior::packmemo() {
    behavior::packmemo(session(), application());
}

cviewbehavior::cviewbehavior(QObject* parent) : cdatabehavior(parent) {}
clocalviewbehavior::clocalviewbehavior(QObject* parent) : cviewbehavior(parent) {}
cremoteviewbehavior::cremoteviewbehavior(QObject* parent) : cviewbehavior(parent) {}

// Makes the behaviours available for creation by name. Each factory passes the parent to the
// constructor, so the object belongs to its container from the start; init() is not called here,
// being the second step of creation.
void addDataBehaviourClasses(ObjectRegistry& registry) {
    registry.add(QStringLiteral("cdatabehavior"),
                 [](QObject* parent) { return new cdatabehavior(parent); });
    registry.add(QStringLiteral("ctablebehavior"),
                 [](QObject* parent) { return new ctablebehavior(parent); });
    registry.add(QStringLiteral("cviewbehavior"),
                 [](QObject* parent) { return new cviewbehavior(parent); });
    registry.add(QStringLiteral("clocalviewbehavior"),
                 [](QObject* parent) { return new clocalviewbehavior(parent); });
    registry.add(QStringLiteral("cremoteviewbehavior"),
                 [](QObject* parent) { return new cremoteviewbehavior(parent); });
}

}  // namespace torq::framework
