// The business object protocol: the operations on the main cursor, the
// save as one unit of work and the handlers of the engine's commit errors.
#include "framework/cbizness.h"

#include <optional>

#include "framework/application.h"
#include "framework/cursor_procedures.h"
#include "framework/data_environment.h"
#include "framework/data_owner.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

namespace {

// The declaration of a table of the session's databases; false when none.
bool findTableDecl(db::Session& session, const std::string& table, db::TableDecl& out) {
    // A table name that cannot be resolved throws, and that counts as "no declaration" here, as
    // does a table outside any database, whose reference has no database pointer. Callers
    // therefore need no handler of their own and fall back to a general text or skip the default.
    try {
        const db::TableRef ref = session.location().resolve(table);
        return ref.database && ref.database->findTable(ref.table, out);
    } catch (const db::DbError&) {
        return false;
    }
}

// The base table and field a view field is written to ("name rl001.name");
// empty when the field is not updatable.
std::pair<std::string, std::string> baseNameOf(const db::Cursor& view, const QString& field) {
    const QString list = toQt(view.updateNameList());
    for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An entry is a pair, the view's field and its base field. One that does not split into
        // exactly two words is passed over rather than half read.
        if (parts.size() != 2 || parts[0].compare(field.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        QString base = parts[1];
        // With no "!" indexOf gives -1 and mid(0) keeps the whole text, so the database prefix is
        // optional: "name data!rl001.name" and "name rl001.name" both yield the pair rl001, name.
        base = base.mid(base.indexOf(QLatin1Char('!')) + 1);
        const int dot = base.indexOf(QLatin1Char('.'));
        if (dot < 0) continue;
        return {toStd(base.left(dot)), toStd(base.mid(dot + 1))};
    }
    return {};
}

// The base table of a view: the table of its first updatable field.
std::string baseTableOf(const db::Cursor& view) {
    const QString list = toQt(view.updateNameList());
    // The first entry, then its last word: "name data!rl001.name, city data!rl001.city" gives
    // "data!rl001.name" and in the end "rl001". An empty list gives an empty name, which the
    // callers test for before looking up the table.
    const QString first =
        list.section(QLatin1Char(','), 0, 0).trimmed().section(QLatin1Char(' '), -1);
    QString base = first.mid(first.indexOf(QLatin1Char('!')) + 1);
    return toStd(base.left(base.indexOf(QLatin1Char('.'))));
}

// The declared message of a rule: the one the error carries when the rule
// declares it, else the first one declared; empty when none is.
template <typename Rules, typename Pick>
QString declaredText(const Rules& rules, const QString& errorMessage, Pick pick) {
    QString first;
    for (const auto& rule : rules) {
        if (!pick(rule) || rule.message.empty()) continue;
        const QString text = toQt(rule.message);
        // The comparison ignores blanks at both ends, but the text is returned as declared. A rule
        // whose text matches the error wins over an earlier one, which is kept in `first` as the
        // fallback.
        if (text.trimmed() == errorMessage.trimmed()) return text;
        if (first.isEmpty()) first = text;
    }
    return first;
}

QString fieldRuleText(db::Session& session, const std::string& table, const std::string& field,
                      const QString& errorMessage) {
    db::TableDecl decl;
    // An empty result covers three cases alike: no declaration, a declaration without rules, and
    // no rule of this field with a message. The caller then shows its general text.
    if (!findTableDecl(session, table, decl) || !decl.rules) return QString();
    return declaredText(decl.rules->fieldRules, errorMessage, [&](const db::FieldRule& r) {
        return QString::fromStdString(r.field).compare(toQt(field), Qt::CaseInsensitive) == 0;
    });
}

QString recordRuleText(db::Session& session, const std::string& table,
                       const QString& errorMessage) {
    db::TableDecl decl;
    if (!findTableDecl(session, table, decl) || !decl.rules) return QString();
    return declaredText(decl.rules->recordRules, errorMessage,
                        [](const db::RecordRule&) { return true; });
}

// The form `object` is on, past the containers between; null when none is.
BizObjHost* formHostOf(const QObject* object) {
    // `at` holds the last host found. Each further search starts at that host's parent, so the
    // walk climbs strictly upwards and ends at the top of the object tree.
    QObject* at = nullptr;
    for (BizObjHost* host = nearestHost(object, &at); host; host = nearestHost(at, &at))
        if (host->isForm()) return host;
    return nullptr;
}

}  // namespace

// Climbs the parents of `object`, not counting the object itself. `hostObject` is written only
// when a host is found, so on null it keeps its earlier value.
BizObjHost* nearestHost(const QObject* object, QObject** hostObject) {
    for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (auto* host = dynamic_cast<BizObjHost*>(o)) {
            // A host whose hosted object is the very object asked about merely wraps it. It is
            // passed over so that the answer is the host the object sits on, not its own wrapper.
            if (host->hostedObject() == object) continue;
            if (hostObject) *hostObject = o;
            return host;
        }
    }
    return nullptr;
}

cbizobj::cbizobj(QObject* parent) : ccontainer(parent) {}

cbizobj::~cbizobj() {
    // The behaviour goes before the environment. Either pointer may still be null when init
    // stopped halfway; deleting null does nothing.
    delete oBehavior_.data();
    delete oDataEnvironment_.data();
}

bool cbizobj::createEnvironment() {
    cdeloader loader(this);
    loader.cdataenvironment = cdataenvironmentclass;
    if (!loader.init()) return false;
    // The environment is taken over before the loader drops it, and from then on this object's
    // destructor deletes it. A created object of another class casts to null, which makes the
    // function return false.
    oDataEnvironment_ = qobject_cast<cdataenvironment*>(loader.oDataEnvironment());
    loader.dropEnvironment();
    return oDataEnvironment_ != nullptr;
}

bool cbizobj::createBehaviour() {
    oBehavior_ = objectRegistry().create(cBehavior, QStringLiteral("oBehavior"), this);
    return oBehavior_ != nullptr;
}

// The order matters: the user's preferences are read into the session first, then the environment
// and the behaviour are created, and the object is announced to its parent or form last. A failed
// creation returns before that, so nobody is handed a half-built object.
bool cbizobj::init() {
    if (!controls_) controls_ = dynamic_cast<BizObjControls*>(parent());
    if (db::Session* s = dataSession()) {
        if (capplication* app = application()) app->getuserenvironmentpreferences(*s);
    }
    if (!createEnvironment() || !createBehaviour()) return false;
    // A child of a one-to-many object registers with that parent and not with the form, so the
    // form's current object is not replaced by the child.
    if (auto* parentObject = qobject_cast<conetomanybizobj*>(parent())) {
        parentObject->setChildBizObj(this);
    } else if (BizObjHost* host = nearestHost(this); host && host->isForm()) {
        host->setCurrentBizObj(this);
    }
    return true;
}

db::Session* cbizobj::dataSession() const {
    DataSessionOwner* owner = dataOwnerOf(this);
    return owner ? owner->dataSession() : nullptr;
}

capplication* cbizobj::application() const {
    DataSessionOwner* owner = dataOwnerOf(this);
    return owner ? owner->application() : nullptr;
}

MessageService& cbizobj::messages() const {
    capplication* app = application();
    return app ? app->messages() : defaultMessageService();
}

cdataenvironment* cbizobj::getdataenvironment() const {
    return oDataEnvironment_.data();
}

QString cbizobj::getalias() const {
    return oDataEnvironment_ ? oDataEnvironment_->InitialSelectedAlias.trimmed() : QString();
}

// Looked up afresh at each call and null without a session, without an alias or while the alias is
// not open. Every caller has to test it, and a pointer kept across a close would be stale.
db::Cursor* cbizobj::mainCursor() const {
    db::Session* s = dataSession();
    const QString alias = getalias();
    if (!s || alias.isEmpty() || !s->isOpen(toStd(alias))) return nullptr;
    return &s->cursor(toStd(alias));
}

// Runs an operation of the behaviour object by its name, with the main cursor selected meanwhile.
// The argument list must fit the invokable method exactly: "save" takes two flags, "cancel" one,
// the others none. A call that finds no match leaves `r` at kNothingDone.
int cbizobj::behave(const char* operation, bool a, bool b) {
    db::Session* s = dataSession();
    if (!s || !oBehavior_ || !mainCursor()) return result::kNothingDone;
    const cselect keep(*s, getalias());
    int r = result::kNothingDone;
    const QByteArray name(operation);
    if (name == "save") {
        QMetaObject::invokeMethod(oBehavior_, operation, Qt::DirectConnection, Q_RETURN_ARG(int, r),
                                  Q_ARG(bool, a), Q_ARG(bool, b));
    } else if (name == "cancel") {
        QMetaObject::invokeMethod(oBehavior_, operation, Qt::DirectConnection, Q_RETURN_ARG(int, r),
                                  Q_ARG(bool, a));
    } else {
        QMetaObject::invokeMethod(oBehavior_, operation, Qt::DirectConnection,
                                  Q_RETURN_ARG(int, r));
    }
    return r;
}

int cbizobj::first() {
    return behave("first");
}
int cbizobj::prior() {
    return behave("prior");
}
int cbizobj::next() {
    return behave("next");
}
int cbizobj::last() {
    return behave("last");
}
int cbizobj::cancel(bool tlAllRows) {
    // The recorded start values belong to the new row that is being given up; kept on, they could
    // be compared with a later row of the same record number.
    newRowDefaults_.clear();
    return behave("cancel", tlAllRows);
}
int cbizobj::requery() {
    return behave("requery");
}

int cbizobj::commitRows(bool allRows, bool force, Failure& failure) {
    const int r = behave("save", allRows, force);
    // The error is copied at once, together with the object it happened on, since later operations
    // may replace the shared last error before save gets to report it.
    if (r != result::kDone) failure = {this, behavior::lastError()};
    return r;
}

// Passes the same failure record on to another object, so that after a unit over several objects
// it names the one that really failed.
int cbizobj::commitRowsOf(cbizobj* object, bool allRows, bool force, Failure& failure) {
    return object->commitRows(allRows, force, failure);
}

void cbizobj::afterSave(bool wasNew) {
    if (wasNew && lOnSaveNew) onsavenew();
}

// Commits the rows in one unit, then either does the follow-up work or lets the failing object
// report. Without a transaction open it starts its own; within one it leaves commit and rollback
// to the caller.
int cbizobj::save(bool tlAllRows, bool tlForce) {
    db::Session* s = dataSession();
    if (!s || !mainCursor()) return result::kNothingDone;
    const cselect keep(*s, getalias());
    // Read before the commit, because a stored row no longer counts as being added and afterSave
    // needs to know.
    const bool wasNew = IsAdding(*s, getalias());
    Failure failure;
    int r;
    if (s->inTransaction()) {
        // The caller's unit: it commits or rolls back.
        r = commitRows(tlAllRows, tlForce, failure);
    } else {
        // Only kDone commits. On any other result the unit ends uncommitted with this block, so no
        // transaction of its own stays open while a message waits for the user.
        db::Session::Transaction unit(*s);
        r = commitRows(tlAllRows, tlForce, failure);
        if (r == result::kDone) unit.commit();
    }
    if (r == result::kDone) {
        newRowDefaults_.clear();
        afterSave(wasNew);
        return r;
    }
    // The unit is over: the failing object reports with its own cursor
    // selected, and a save again by force runs a unit of its own.
    cbizobj* failed = failure.object ? failure.object : this;
    // The handlers read the shared last error and not the failure record, so the saved copy is put
    // back before they run.
    behavior::setLastError(failure.object ? failure.error : behavior::lastError());
    // Valid only while the handler runs. A forced save after a conflict in a child must start
    // again at the object whose save was called, with its row flag, or the parent's rows would be
    // left out.
    failed->unitOwner_ = this;
    failed->unitAllRows_ = tlAllRows;
    bool known = false;
    {
        std::optional<cselect> select;
        if (failed->mainCursor()) select.emplace(*s, failed->getalias());
        known = failed->handleerror(r);
    }
    failed->unitOwner_ = nullptr;
    // True from the handler means that the code was one it knows, not that the trouble is solved.
    // Such codes are returned as kEngineError, others unchanged.
    return known ? result::kEngineError : r;
}

int cbizobj::Delete() {
    db::Session* s = dataSession();
    if (!s || !mainCursor()) return result::kNothingDone;
    const cselect keep(*s, getalias());
    int r = behave("Delete");
    // kNoRow is no failure here: it skips the error handlers, and ondeletelastrecord then decides
    // the result.
    if (r != result::kDone && r != result::kNoRow) {
        if (handleerror(r)) r = result::kEngineError;
    }
    if (r == result::kNoRow) r = ondeletelastrecord();
    return r;
}

int cbizobj::New() {
    int r = result::kNothingDone;
    if (!allownew()) return r;
    r = behave("New");
    if (r == result::kDone) {
        // Must run before the values are recorded below, so that a key filled in by onnew counts
        // as a start value too.
        onnew();
        // What the new row starts with is no edit of the user's.
        newRowDefaults_.clear();
        if (db::Cursor* c = mainCursor(); c && !c->eof() && c->isAdding()) {
            newRowRecno_ = c->recno();
            // Only fields in state 4 are recorded, the state that ischanged would otherwise take
            // for an edit. Fields in state 3 pass as untouched without a record.
            for (const db::FieldDecl& f : c->structure().fields)
                if (c->fieldState(f.name) == 4) newRowDefaults_[f.name] = c->value(f.name);
        }
        if (lSetFocusOnNew) setfocustofirst();
    }
    return r;
}

// Gives the key of a new view row the default declared for its base field. Rows of a plain table
// are left alone, as are views without key fields or whose base table has no declared rules.
void cbizobj::onnew() {
    newRowDefaults_.clear();
    db::Session* s = dataSession();
    db::Cursor* c = mainCursor();
    if (!s || !c || c->kind() == cursor_kind::kTable) return;
    const QString keys = toQt(c->keyFieldList());
    // Only the first key field is served: "id,line" gives "id". Without a comma left(-1) returns
    // the whole text.
    const QString keyField = keys.left(keys.indexOf(QLatin1Char(','))).trimmed();
    if (keyField.isEmpty()) return;
    // Every view is local: its base table is the table its updatable
    // fields are written to; the key keeps its name there unless the view
    // names its base field.
    std::string table = baseTableOf(*c);
    std::string baseField = toStd(keyField);
    // The default is looked up under the base name but written under the view's name. With "custid
    // data!orders.id" the rule searched is that of field id in orders, and the value goes into
    // custid.
    if (auto [t, f] = baseNameOf(*c, keyField); !t.empty()) {
        table = t;
        baseField = f;
    }
    db::TableDecl decl;
    if (table.empty() || !findTableDecl(*s, table, decl) || !decl.rules) return;
    std::optional<Value> value;
    for (const db::FieldDefault& d : decl.rules->defaults) {
        if (QString::fromStdString(d.field).compare(toQt(baseField), Qt::CaseInsensitive) != 0)
            continue;
        if (d.expression.empty()) {
            value = d.constant;
        } else {
            // A default that cannot be parsed or evaluated leaves the key empty; the new row
            // stands all the same.
            try {
                value = expr::Expression::parse(d.expression, c->settings())
                            .evaluateConstant(c->settings());
            } catch (const std::exception&) {
                value.reset();
            }
        }
    }
    // A key that already holds something is not overwritten.
    if (!value || !c->value(toStd(keyField)).isEmpty()) return;
    c->replace(toStd(keyField), *value);
}

// Looks at the current row first, field by field and then its deletion state, and with buffering
// of 4 or more also at the cursor's pending changes. At end of file there is no current row to
// examine, so only the last test applies.
bool cbizobj::ischanged() {
    db::Session* s = dataSession();
    db::Cursor* c = mainCursor();
    if (!s || !c) return false;
    const cselect keep(*s, getalias());
    if (!c->eof()) {
        for (const db::FieldDecl& f : c->structure().fields) {
            const int state = c->fieldState(f.name);
            if (state == 2 || state == 4) {
                if (holdsNewRowDefault(*c, f.name)) continue;
                return true;
            }
        }
        const int deleted = c->deletionState();
        if (deleted == 2 || deleted == 4) return true;
    }
    return c->buffering() >= 4 && c->hasPendingChanges();
}

// True while the row is still the one New recorded, is still being added, and the field still
// equals its start value. If New put 17 into a key, typing 18 makes it an edit, and typing 17
// again makes it a start value once more.
bool cbizobj::holdsNewRowDefault(const db::Cursor& c, const std::string& field) const {
    if (c.recno() != newRowRecno_ || !c.isAdding()) return false;
    const auto it = newRowDefaults_.find(field);
    return it != newRowDefaults_.end() && c.value(field) == it->second;
}

bool cbizobj::isnewandempty() {
    return isnewandemptybut(QString());
}

bool cbizobj::isnewandemptybut(const QString& field) {
    db::Session* s = dataSession();
    db::Cursor* c = mainCursor();
    if (!s || !c || c->eof()) return false;
    const cselect keep(*s, getalias());
    // The name is lowered and then compared exactly with the structure's names. An empty name
    // skips nothing, which is how isnewandempty uses this method.
    const std::string skipped = toStd(field.toLower());
    for (const db::FieldDecl& f : c->structure().fields) {
        if (!skipped.empty() && f.name == skipped) continue;
        const int state = c->fieldState(f.name);
        // One field that is neither untouched (state 3) nor still at its recorded start value is
        // enough to say no.
        if (state != 3 && !(state == 4 && holdsNewRowDefault(*c, f.name))) return false;
    }
    return c->deletionState() == 3;
}

bool cbizobj::isfield(const QVariant& tcField) const {
    if (tcField.typeId() != QMetaType::QString) return false;
    const QString field = tcField.toString().trimmed();
    if (field.isEmpty()) return false;
    db::Cursor* c = mainCursor();
    return c && c->fieldIndex(toStd(field)) >= 0;
}

bool cbizobj::setfocustofirst() {
    return controls_ && controls_->focusFirst();
}

// Passes on the alias of the cursor selected at the moment, so the caller must have the right one
// selected; save sees to that before it calls the error handlers. `toContainer`, when given,
// replaces the object's own controls.
bool cbizobj::setchildfocus(const QString& tcField, BizObjControls* toContainer) {
    BizObjControls* container = toContainer ? toContainer : controls_;
    if (!container) return false;
    db::Session* s = dataSession();
    const QString alias = s && s->hasSelected() ? toQt(s->selected().alias()) : QString();
    return container->focusField(tcField.trimmed(), alias);
}

// --- the error handlers ------------------------------------------------------

bool cbizobj::handleerror(int tnError) {
    switch (tnError) {
        case db::err::kFieldRule:
            errorfieldrule();
            return true;
        case db::err::kRecordRule:
            errorrecordrule();
            return true;
        case db::err::kTriggerFailed:
            errortrigger();
            return true;
        case db::err::kUpdateConflict:
            errorupdateconflict();
            return true;
        case db::err::kUniquenessViolated:
            erroruniqueindexviolated();
            return true;
        default:
            return false;
    }
}

// The error's parameter comes in three forms: a field's position, the rule's message itself, or a
// field's name. A field found this way gets its declared message and the focus; otherwise the
// error's text or the general one is shown.
void cbizobj::errorfieldrule() {
    const EngineError e = behavior::lastError();
    db::Session* s = dataSession();
    const QString failText =
        getstring(QStringLiteral("FIELDRULEFAIL_LOC")) + QLatin1Char(' ') + getalias();
    QString field;
    QString text;
    const QString parameter = e.parameter.trimmed();
    bool number = false;
    const int position = parameter.toInt(&number);
    // A position counts from 1 in the selected cursor, so "3" means fields[2]. One out of range
    // leaves the field empty and leads to the general text.
    if (number && s && s->hasSelected()) {
        const db::Cursor& c = s->selected();
        if (position >= 1 && position <= c.fieldCount())
            field = toQt(c.structure().fields[position - 1].name);
    } else if (parameter.compare(e.message.trimmed(), Qt::CaseInsensitive) == 0) {
        text = e.message;
    } else if (isfield(parameter)) {
        field = parameter;
    }
    if (!field.isEmpty()) {
        db::Cursor* c = mainCursor();
        QString rule;
        if (c && s && c->kind() == cursor_kind::kTable) {
            rule = fieldRuleText(*s, c->tableName(), toStd(field), e.message);
        } else if (c && s) {
            // Rules are declared for the base table, so a view's field is translated first. A
            // field that is not updatable has no base name and ends with the general text.
            const auto [table, base] = baseNameOf(*c, field);
            if (!table.empty()) rule = fieldRuleText(*s, table, base, e.message);
        }
        text = rule.trimmed().isEmpty() ? failText : rule;
    } else if (text.isEmpty()) {
        text = failText;
    }
    if (!text.isEmpty()) ErrorMsg(messages(), text);
    if (!field.isEmpty()) setchildfocus(field);
}

void cbizobj::errorrecordrule() {
    // Silences the message only: handleerror still reports the code as known, so save returns
    // kEngineError and the row remains unsaved.
    if (lIgnoreRecordRuleViolations) return;
    const EngineError e = behavior::lastError();
    const QString alias = e.alias.trimmed();
    if (alias.isEmpty()) return;
    db::Session* s = dataSession();
    QString rule;
    // The alias is taken from the error, not from getalias. If it is no longer open no rule can be
    // looked up, and the general text names the alias instead.
    if (s && s->isOpen(toStd(alias))) {
        const db::Cursor& c = s->cursor(toStd(alias));
        const std::string table = c.kind() == cursor_kind::kTable ? c.tableName() : baseTableOf(c);
        if (!table.empty()) rule = recordRuleText(*s, table, e.message);
    }
    const QString text =
        rule.trimmed().isEmpty()
            ? getstring(QStringLiteral("RECORDRULEFAIL_LOC")) + QLatin1Char(' ') + alias
            : rule;
    ErrorMsg(messages(), text);
}

void cbizobj::errortrigger() {
    const int kind = behavior::lastError().triggerKind;
    const QString text = kind == 1   ? cInsertTriggerMsg
                         : kind == 2 ? cUpdateTriggerMsg
                         : kind == 3 ? cDeleteTriggerMsg
                                     : QString();
    if (!text.isEmpty()) ErrorMsg(messages(), text);
}

// Without forced updates the user may drop the edit and see the stored rows; with them the user
// may write over the stored rows. Declining either question leaves the edits as they are.
void cbizobj::errorupdateconflict() {
    db::Cursor* c = mainCursor();
    if (!c) return;
    const bool allRows = c->buffering() >= 4;
    if (!lAllowForcedUpdates) {
        messages().beep();
        const int answer = messages().messageBox(getstring(QStringLiteral("UPDATECONFLICTNO_LOC")),
                                                 mb::kYesNo + mb::kQuestion, applicationName());
        if (answer != mb::kAnswerYes) return;
        // The form shows the rows as stored once they are put back, or its
        // boxes would still hold the dropped edit and write it again.
        BizObjHost* form = formHostOf(this);
        if (c->kind() == cursor_kind::kTable) {
            c->refresh();
            cancel(allRows);
            if (form) form->rowsReloaded();
            return;
        }
        // A view holds its rows apart from the table: after the revert it
        // is re-run, and the row of the same key is current again.
        const QStringList keys =
            toQt(c->keyFieldList()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Copied before the cancel, because the revert and the re-run move or replace the current
        // row. The search below holds its own copy of the values and compares every key field, so
        // a two-part key must match in both parts.
        std::vector<std::pair<std::string, Value>> keyValues;
        for (const QString& k : keys)
            keyValues.emplace_back(toStd(k.trimmed()), c->value(toStd(k.trimmed())));
        cancel(allRows);
        // When the re-run fails there is no search for the row, but the form is still told to
        // reload, since the edits have been reverted by then.
        if (c->requery()) {
            c->locate(db::Condition([keyValues](const db::Cursor& row) {
                for (const auto& [field, value] : keyValues)
                    if (!(row.value(field) == value)) return false;
                return true;
            }));
        }
        if (form) form->rowsReloaded();
        return;
    }
    if (!YesNo(messages(), getstring(QStringLiteral("UPDATECONFLICTYES_LOC")))) return;
    // If a child failed within its parent's save, the parent is the owner and saves again by
    // force, writing its own and the child's rows in one unit. An object that saved alone is its
    // own owner.
    cbizobj* owner = unitOwner_ ? unitOwner_.data() : this;
    owner->save(owner == this ? allRows : unitAllRows_, true);
}

// The error's parameter is used as the field name for the focus, which is set even when the
// message is skipped.
void cbizobj::erroruniqueindexviolated(bool tlSkipMessage) {
    const QString name = behavior::lastError().parameter.trimmed();
    if (!tlSkipMessage) ErrorMsg(messages(), getstring(QStringLiteral("RECORDALREADYEXISTS_LOC")));
    setchildfocus(name);
}

// --- one-to-many ---------------------------------------------------------------

conetomanybizobj::conetomanybizobj(QObject* parent) : cbizobj(parent) {
    // This class does not consult the flag: its own afterSave calls onsavenew for every row that
    // was new.
    lOnSaveNew = false;
}

conetomanybizobj::~conetomanybizobj() {
    // This body runs before the base destructor, so the child is gone before the parent's
    // behaviour and environment are deleted.
    delete child_.data();
}

int conetomanybizobj::first() {
    const int r = cbizobj::first();
    // The child's rows are re-run only after a result that means the parent has reached a row; for
    // this move that is kFirstRow, while prior and next also accept kDone.
    if (child_ && r == result::kFirstRow) child_->requery();
    return r;
}
int conetomanybizobj::prior() {
    const int r = cbizobj::prior();
    if (child_ && (r == result::kDone || r == result::kFirstRow)) child_->requery();
    return r;
}
int conetomanybizobj::next() {
    const int r = cbizobj::next();
    if (child_ && (r == result::kDone || r == result::kLastRow)) child_->requery();
    return r;
}
int conetomanybizobj::last() {
    const int r = cbizobj::last();
    if (child_ && r == result::kLastRow) child_->requery();
    return r;
}
int conetomanybizobj::New() {
    const int r = cbizobj::New();
    // The re-run comes before the child's own New, so that the child's new row is added to the
    // rows of the new parent.
    if (child_ && r == result::kDone) child_->requery();
    if (child_ && lNewChildOnNew) child_->New();
    return r;
}
int conetomanybizobj::cancel(bool tlAllRows) {
    const int r = cbizobj::cancel(tlAllRows);
    if (child_ && r == result::kDone) {
        // The child gives up all its rows, whatever was asked for the parent, and is re-run only
        // after the parent has been reverted.
        child_->cancel(true);
        child_->requery();
    }
    return r;
}
int conetomanybizobj::Delete() {
    const int r = cbizobj::Delete();
    if (child_ && (r == result::kDone || r == result::kNoRow)) {
        child_->cancel(true);
        child_->requery();
    }
    return r;
}
int conetomanybizobj::requery() {
    int r = cbizobj::requery();
    // beforechildrequery can hold the child back. When the child is re-run, its result replaces
    // the parent's.
    if (child_ && r == result::kRequeryDone && beforechildrequery()) r = child_->requery();
    return r;
}
bool conetomanybizobj::ischanged() {
    return cbizobj::ischanged() || (child_ && child_->ischanged());
}
bool conetomanybizobj::isnewandempty() {
    return cbizobj::isnewandempty() && (!child_ || child_->isnewandempty());
}

int conetomanybizobj::commitRows(bool allRows, bool force, Failure& failure) {
    int r = cbizobj::commitRows(allRows, force, failure);
    // The parent's rows go first and the child follows only if they succeeded, always with all its
    // rows. As save puts both in one unit, a failure in the child keeps the parent's rows from
    // being committed too.
    if (r == result::kDone && child_) r = commitRowsOf(child_, true, force, failure);
    return r;
}

void conetomanybizobj::afterSave(bool wasNew) {
    if (wasNew) onsavenew();
    // Comes after onsavenew, so the child is re-run once the follow-up of a new parent row is
    // done.
    if (child_ && lRequeryChildOnSave) child_->requery();
}

void addBusinessObjectClasses(ObjectRegistry& registry) {
    // The registered name is the text by which ObjectRegistry::create finds the class. The created
    // object is handed to the given parent, as usual in Qt.
    registry.add(QStringLiteral("cbizobj"), [](QObject* parent) { return new cbizobj(parent); });
    registry.add(QStringLiteral("conetomanybizobj"),
                 [](QObject* parent) { return new conetomanybizobj(parent); });
}

}  // namespace torq::framework
