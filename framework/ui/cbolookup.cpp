/*
 * Fills combo boxes from look-up tables and finds or picks a value in them. At start a combo opens
 * its look-up cursor, checks the fields, tag and filter named in its properties, and sets up its
 * list; a failure shows a message and disables it. The cursor is shared through its alias in the
 * session, so it is found by name for each use. cbomdxlookup copies a query's result into the list
 * at once, while cbotbllookup reads the table itself, late, and afresh when it gets the focus.
 * Lookup and InteractiveChange then run the hook and refresh the form.
 */
#include "framework/ui/cbolookup.h"

#include <QDebug>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <algorithm>

#include "framework/application.h"
#include "framework/dictionary/lookup_search.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
#include "framework/procedures.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/unique_name.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"

namespace torq::framework::ui {

namespace {

std::string text(const QString& s) {
    return s.toStdString();
}

// Puts the session's selected alias back.
class KeepSelected {
  public:
    // Remembers the alias rather than the cursor, so a work area closed in the meantime is simply
    // not selected again. With nothing selected at the start, nothing is put back.
    explicit KeepSelected(db::Session* s) : session_(s) {
        if (s && s->hasSelected()) alias_ = s->selected().alias();
    }
    ~KeepSelected() {
        if (session_ && !alias_.empty() && session_->isOpen(alias_)) session_->select(alias_);
    }

  private:
    db::Session* session_;
    std::string alias_;
};

// Accepts one plain identifier: a letter or underscore, then letters, digits or underscores. "cid"
// passes; "t.cid", "c id" and an empty text do not.
bool isName(const QString& s) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(s).hasMatch();
}

// An expression over the look-up table: parsed and bound against it, so a
// text that is no expression of its fields is refused. nullopt when refused.
std::optional<Type> typeOver(const db::Cursor& cursor, const QString& expression) {
    // The two kinds of error give the same answer, so callers need only compare the type they
    // want. A refused text never equals a type.
    try {
        return expr::Expression::parse(text(expression)).bind(cursor).resultType();
    } catch (const expr::ExprError&) {
        return std::nullopt;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// A value as the list shows it: text trimmed, anything else as
// ConvertToChar writes it, trimmed.
QString cellText(const Value& v) {
    if (v.isText()) return QString::fromStdString(v.asString()).trimmed();
    return ConvertToChar(v, ValueSettings{}).trimmed();
}

}  // namespace

// --- cbolookup -----------------------------------------------------------------------

cbolookup::cbolookup(QWidget* parent) : cbomdx(parent) {
    // Qt sends activated only for a choice made by the user, so setting the value from code does
    // not run the handler.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { InteractiveChange(); });
}

void cbolookup::start() {
    cbomdx::start();
    SetLUProperties();
}

void cbolookup::SetLUProperties() {
    // The asterisk stands for all fields of the look-up table; displayFieldList expands it.
    if (nLookupType > 0 && cLookupFields.trimmed().isEmpty()) cLookupFields = QStringLiteral("*");
}

// Asks the session each time instead of keeping a pointer, because others may close the cursor.
// Null means no session, a blank alias or a cursor that is not open, and callers have to test for
// it.
db::Cursor* cbolookup::lookupCursor() const {
    db::Session* s = session();
    const std::string alias = text(cLookupCursor.trimmed());
    return s && !alias.empty() && s->isOpen(alias) ? &s->cursor(alias) : nullptr;
}

bool cbolookup::OpenLUCursor() {
    db::Session* s = session();
    if (!s) return false;
    QString database = cLookupDBC.trimmed().toUpper();
    QString name = cLookupCursor.trimmed();
    // "QXSYS!v_items" is split into the database "QXSYS" and the name "v_items". The property is
    // rewritten to the bare name, since it serves as the alias from here on.
    if (name.contains('!')) {
        database = name.section('!', 0, 0).trimmed().toUpper();
        name = name.section('!', 1).trimmed();
        cLookupCursor = name;
    }
    // Only the program's own databases hold look-up tables, and only under
    // a plain name: a blank or empty one names no table of the catalogue.
    if (!database.isEmpty() && database != "AUTO" && database != "QXSYS") return false;
    if (!isName(name)) return false;
    lLUDBCOpen = true;
    // A cursor that is open already is shared. openedAlias_ is not set for it, so CloseLUCursor
    // leaves it to whoever opened it.
    lLUCursorOpen = s->isOpen(text(name));
    if (lLUCursorOpen) return true;
    QString source = name;
    // A view name gets a prefix for local or remote data: "v_items" becomes "Lv_items" or
    // "Rv_items". Without a form or an application the local one is taken. The alias stays the
    // name without the prefix.
    if (source.startsWith(QLatin1String("V_"), Qt::CaseInsensitive)) {
        const cbaseform* f = form();
        const bool local = !f || !f->app() || f->app()->luselocaldata;
        source = (local ? QLatin1String("L") : QLatin1String("R")) + source;
    }
    // Opening a table or view can change the selected work area, and the rest of the form depends
    // on that selection.
    KeepSelected keep(s);
    try {
        const std::shared_ptr<db::Database> company = s->location().companyDatabase();
        const db::ViewDecl* view =
            company ? company->catalogue().findView(text(source.toLower())) : nullptr;
        if (view) {
            // A view with parameters needs a value for each of them, so it is opened with empty
            // values of the declared types.
            std::vector<Value> parameters;
            for (const db::ViewParameter& p : view->parameters)
                parameters.push_back(Value::empty(p.type));
            s->useView(text(source.toLower()), parameters, text(name));
        } else {
            s->use(text(source), text(name));
        }
    } catch (const db::DbError& e) {
        qDebug() << "The look-up table" << source << "does not open:" << e.what();
        return false;
    }
    openedAlias_ = true;
    return s->isOpen(text(name));
}

// Closes the cursor only if this combo opened it. The flag is cleared in any case, so a second
// call does nothing.
void cbolookup::CloseLUCursor() {
    db::Session* s = session();
    if (s && openedAlias_ && s->isOpen(text(cLookupCursor.trimmed())))
        s->close(text(cLookupCursor.trimmed()));
    openedAlias_ = false;
}

bool cbolookup::Lookup(bool tlForce) {
    // Type 0 means that no look-up is wanted, and any value passes without picker, hook or
    // refresh.
    if (nLookupType == 0) return true;
    db::Session* s = session();
    const Value v = *mdxValue();
    // Without a session the value counts as not found, which leads to the picker.
    const bool found = s && dictionary::qvxlookupitem(*s, v, nLookupType, cLookupDBC, cLookupCursor,
                                                      cLookupTagExpr, cLookupFilter, lLUUseSelect);
    // A value found passes without the picker unless tlForce is set. A value not found, or a
    // forced look-up, depends on the picker: true when a row was picked and taken over, false
    // otherwise.
    const bool result = found && !tlForce ? true : LUPicker();
    // Hook and refresh run after the picker whatever its outcome, so a hook cannot assume that a
    // value was chosen.
    if (!cLookupPost.trimmed().isEmpty()) LookupHooks::global().run(cLookupPost, this);
    if (lPostLURefresh)
        if (cbaseform* f = form()) f->refreshform();
    return result;
}

bool cbolookup::LUPicker() {
    const QString picker =
        cPickerForm.trimmed().isEmpty() ? QStringLiteral("frmLUPicker") : cPickerForm.trimmed();
    cbaseform* f = form();
    // The name is tested against the registry first; an unknown picker is logged and counts as
    // nothing picked.
    if (!f || !f->context().registry().contains(picker)) {
        qDebug() << "The picker form" << picker << "is not registered";
        return false;
    }
    // The combo passes itself to the picker as the argument, as a plain QObject.
    QVariant argument = QVariant::fromValue<QObject*>(this);
    const std::optional<Value> picked = pickedValue(DoForm(f->context(), picker, argument));
    return picked && takeValue(*picked);
}

void cbolookup::InteractiveChange() {
    if (!lRefreshOnChange) return;
    // The value is written to its source before the hook and the refresh. In the other order the
    // refresh would bring back the old value from the source.
    if (!controlSource().isEmpty()) writebuffer();
    if (!cLookupPost.trimmed().isEmpty()) LookupHooks::global().run(cLookupPost, this);
    if (lPostLURefresh)
        if (cbaseform* f = form()) f->refreshform();
}

// Used by the start methods as their last step after a failure. The combo stays on the form,
// disabled and without a list.
void cbolookup::refuse(const QString& message) {
    cbaseform* f = form();
    MessageService& messages = f ? f->messages() : FormContext{}.messageService();
    messages.messageBox(message, mb::kExclamation | mb::kOk, getstring("APPNAME_LOC"));
    setEnabled(false);
}

int cbolookup::characterWidth() const {
    const QFontMetrics metrics(font());
    const int average = metrics.averageCharWidth();
    // In a proportional font the average is too narrow for many texts, so 2 pixels are added: an
    // average of 6 with a maximum of 14 gives 8. In a fixed-pitch font, where both are equal, the
    // width is used as it is.
    return average < metrics.maxWidth() ? average + 2 : average;
}

// One bad name refuses the whole list, so ok is true only when every field exists and there is at
// least one. "cid, cname" gives two fields; "cid,,cname" is refused because the middle piece is
// blank.
QStringList cbolookup::displayFieldList(bool& ok) const {
    ok = false;
    const db::Cursor* c = lookupCursor();
    if (!c) return {};
    QStringList fields;
    if (cLookupFields.trimmed() == "*") {
        for (const db::FieldDecl& f : c->structure().fields)
            fields << QString::fromStdString(f.name);
    } else {
        for (const QString& piece : cLookupFields.split(',')) {
            const QString field = piece.trimmed();
            if (!isName(field) || c->fieldIndex(text(field)) < 0) return {};
            fields << field;
        }
    }
    ok = !fields.isEmpty();
    return fields;
}

// --- cbomdxlookup --------------------------------------------------------------------

cbomdxlookup::cbomdxlookup(QWidget* parent) : cbolookup(parent) {}

cbomdxlookup::~cbomdxlookup() {
    Destroy();
}

void cbomdxlookup::Destroy() {
    // A screen's private work areas keep the result cursor until they close
    // with the form; only a combo that works in shared ones closes it.
    if (cLookupResult.isEmpty() || !lSharedWorkAreas) return;
    db::Session* s = session();
    if (s && s->isOpen(text(cLookupResult))) s->close(text(cLookupResult));
}

void cbomdxlookup::SetLUProperties() {
    cbolookup::SetLUProperties();
    if (nLookupType <= 0) return;
    db::Session* s = session();
    // The alias must not be in use, as the query result is stored under it. A combo with an
    // invalid type returns before this and keeps an empty alias, by which Destroy knows that there
    // is nothing to close.
    do {
        cLookupResult = QStringLiteral("cLU") + uniqueName();
    } while (s && s->isOpen(text(cLookupResult)));
}

void cbomdxlookup::start() {
    cbolookup::start();
    const QString name = objectName();
    // The steps depend on each other: the select needs the open look-up cursor, and the widths
    // need the result cursor and the column numbers that the select sets. The first failure ends
    // the chain with its own message.
    if (nLookupType <= 0) {
        refuse(getstring("INVALIDLOOKUP1_LOC") + name + getstring("INVALIDLOOKUP2_LOC"));
    } else if (!OpenLUCursor()) {
        refuse(getstring("CANTOPENLOOKUPCURSOR_LOC") + name + getstring("OBJECTDISABLED_LOC"));
    } else if (!GetLUSelect()) {
        refuse(getstring("INVALIDLOOKUPROWSOURCE_LOC") + name + getstring("INVALIDLOOKUP2_LOC"));
    } else {
        SetColumnWidths();
        BindColumn();
    }
}

// For type 1 cLookupTagExpr names an index tag, and the tag's key becomes the sort expression. For
// types 2 and 3 it is the expression itself. An unknown tag leaves the sort empty and the list
// unsorted.
void cbomdxlookup::GetSortOrder() {
    cSortExpr.clear();
    const db::Cursor* c = lookupCursor();
    if (!c) return;
    if (nLookupType == 1) {
        for (const db::TagDecl& t : c->structure().tags)
            if (QString::fromStdString(t.name).compare(cLookupTagExpr.trimmed(),
                                                       Qt::CaseInsensitive) == 0)
                cSortExpr = QString::fromStdString(t.key);
    } else if (nLookupType == 2 || nLookupType == 3) {
        cSortExpr = cLookupTagExpr.trimmed();
    }
}

QStringList cbomdxlookup::GetDisplayFields(bool& ok) {
    QStringList fields = displayFieldList(ok);
    if (!ok) return {};
    const int n = int(fields.size());
    // Column numbers count from 1: the shown fields, then the update expression, then the sort
    // expression. With two fields and both extras the update column is 3 and the sort column 4.
    // Without an update expression the sort column moves up to 3.
    nUpdateColumn = n + 1;
    nSortColumn = 0;
    if (!cLookupUpdate.trimmed().isEmpty()) fields << cLookupUpdate.trimmed().toUpper();
    if (!cSortExpr.isEmpty()) {
        fields << cSortExpr.toUpper();
        nSortColumn = cLookupUpdate.trimmed().isEmpty() ? n + 1 : n + 2;
    }
    return fields;
}

bool cbomdxlookup::GetLUSelect() {
    db::Session* s = session();
    GetSortOrder();
    bool ok = false;
    const QStringList fields = GetDisplayFields(ok);
    db::Cursor* c = lookupCursor();
    if (!s || !c || !ok || c->isWorkCursor()) return false;
    // Fields up to this count were checked against the structure by displayFieldList; those after
    // it are free expressions and are tested below.
    const int shown = nUpdateColumn - 1;
    // The added expressions and the filter must be expressions of the
    // look-up table's fields; the filter a condition.
    for (int i = shown; i < fields.size(); ++i)
        if (!typeOver(*c, fields[i])) return false;
    const QString filter = cLookupFilter.trimmed();
    // A filter that does not parse has no type and so differs from logical too; both cases refuse
    // the list.
    if (!filter.isEmpty() && typeOver(*c, filter) != Type::Logical) return false;
    KeepSelected keep(s);
    try {
        db::Query q(*s);
        q.from(c->tableName(), c->alias());
        for (int i = 0; i < fields.size(); ++i) {
            // The added expressions get fixed column names, because the sort below refers to its
            // column by name.
            if (i < shown)
                q.select(text(fields[i]));
            else if (i + 1 == nSortColumn)
                q.select(text(fields[i]), "qvx_sort");
            else
                q.select(text(fields[i]), "qvx_bound");
        }
        if (!filter.isEmpty()) q.where(text(filter));
        if (nSortColumn != 0) q.orderBy("qvx_sort");
        // The result stays open after the rows were copied, as SetColumnWidths reads the field
        // widths from it.
        db::Cursor& result = q.into(text(cLookupResult));
        QList<QStringList> rows;
        for (result.goTop(); !result.eof(); result.skip(1)) {
            QStringList row;
            for (int i = 0; i < result.fieldCount(); ++i) row << cellText(result.value(i));
            rows << row;
        }
        // The count includes the update and sort columns; SetColumnWidths hides them with a width
        // of 0.
        setColumnCount(result.fieldCount());
        setRows(rows);
    } catch (const db::DbError& e) {
        qDebug() << "The look-up list of" << objectName() << "failed:" << e.what();
        return false;
    }
    return true;
}

void cbomdxlookup::SetColumnWidths() {
    // Widths set beforehand win over the computed ones.
    if (!ColumnWidths.trimmed().isEmpty()) return;
    db::Session* s = session();
    if (!s || !s->isOpen(text(cLookupResult))) return;
    const db::Cursor& result = s->cursor(text(cLookupResult));
    const int character = characterWidth();
    QStringList widths;
    for (int i = 0; i < result.fieldCount(); ++i) {
        const int column = i + 1;
        // One character is added to the field's width: a field of 10 characters at 8 pixels each
        // gets 88.
        const int width = column == nSortColumn || column == nUpdateColumn
                              ? 0
                              : (result.structure().fields[size_t(i)].width + 1) * character;
        widths << QString::number(width);
    }
    ColumnWidths = widths.join(", ");
}

// --- cbotbllookup --------------------------------------------------------------------

cbotbllookup::cbotbllookup(QWidget* parent) : cbolookup(parent) {}

void cbotbllookup::start() {
    cbolookup::start();
    const QString name = objectName();
    bool ok = false;
    if (nLookupType <= 0) {
        refuse(getstring("INVALIDLOOKUP1_LOC") + name + getstring("INVALIDLOOKUP2_LOC"));
    } else if (SelfLookup()) {
        refuse(getstring("NOSELFLOOKUP_LOC"));
    } else if (!OpenLUCursor()) {
        refuse(getstring("CANTOPENLOOKUPCURSOR_LOC") + name + getstring("OBJECTDISABLED_LOC"));
    } else if (fields_ = GetDisplayFields(ok); !ok) {
        refuse(getstring("INVALIDLOOKUPROWSOURCE_LOC") + name + getstring("INVALIDLOOKUP2_LOC"));
    } else {
        // The fields must be known before the widths are computed. Sort order and filter are only
        // noted here; focusInEvent applies them to the cursor when the list is read.
        setColumnCount(int(fields_.size()));
        SetColumnWidths();
        BindColumn();
        GetSortOrder();
        GetFilterExpr();
        loadRowsWhenWanted();
    }
}

// Reading the list moves the look-up cursor, and the focus changes its order and filter. Over the
// selected cursor that would disturb the records the form is working on, so start refuses it.
bool cbotbllookup::SelfLookup() const {
    db::Session* s = session();
    if (!s || !s->hasSelected()) return false;
    return cLookupCursor.trimmed().toUpper() ==
           QString::fromStdString(s->selected().alias()).toUpper();
}

QStringList cbotbllookup::GetDisplayFields(bool& ok) const {
    QStringList fields = displayFieldList(ok);
    if (!ok) return {};
    QString update = cLookupUpdate.trimmed();
    // Only the field name is kept from a qualified one: "items.cid" becomes "cid". Unlike in
    // cbomdxlookup the result must be a field of the table, not an expression.
    if (update.contains('.')) update = update.section('.', 1).trimmed();
    const db::Cursor* c = lookupCursor();
    ok = isName(update) && c->fieldIndex(text(update)) >= 0;
    if (!ok) return {};
    // The update field comes last, and findRow and readRow depend on that place to compare the
    // bound value.
    fields << update;
    return fields;
}

void cbotbllookup::SetColumnWidths() {
    if (!ColumnWidths.trimmed().isEmpty()) return;
    const db::Cursor* c = lookupCursor();
    const int character = characterWidth();
    QStringList widths;
    // Stops before the last entry, the update field, which gets the width 0 after the loop and
    // stays hidden. Two shown fields of 5 and 10 characters at 8 pixels give "48, 88, 0".
    for (int i = 0; i + 1 < fields_.size(); ++i) {
        const int index = c ? c->fieldIndex(text(fields_[i])) : -1;
        widths << QString::number(
            index < 0 ? 0 : (c->structure().fields[size_t(index)].width + 1) * character);
    }
    widths << QStringLiteral("0");
    ColumnWidths = widths.join(", ");
}

void cbotbllookup::GetSortOrder() {
    cIndexTag.clear();
    const db::Cursor* c = lookupCursor();
    if (nLookupType != 1 || !c) return;
    // Keeps the tag's name as the table spells it. If no tag fits, cIndexTag stays empty and the
    // list is read in the order the cursor has.
    for (const db::TagDecl& t : c->structure().tags)
        if (QString::fromStdString(t.name).compare(cLookupTagExpr.trimmed(), Qt::CaseInsensitive) ==
            0)
            cIndexTag = QString::fromStdString(t.name);
}

void cbotbllookup::GetFilterExpr() {
    const db::Cursor* c = lookupCursor();
    const QString filter = cLookupFilter.trimmed();
    // A filter that is no condition over the table is passed over, and the combo still starts,
    // whereas cbomdxlookup refuses it.
    if (c && !filter.isEmpty() && typeOver(*c, filter) == Type::Logical) cFilterExpr = filter;
}

// Walks the cursor in whatever order and filter it has at the moment, so these must be set before
// the call.
QList<QStringList> cbotbllookup::readRows() {
    db::Cursor* c = lookupCursor();
    if (!c) return {};
    // The cursor is shared, so its position is put back after the walk. If it stood at its end
    // there is no record to return to, and the walk leaves it at the end anyway.
    const long long recno = c->eof() ? 0 : c->recno();
    QList<QStringList> rows;
    for (c->goTop(); !c->eof(); c->skip(1)) {
        QStringList row;
        for (const QString& f : fields_) row << cellText(c->value(text(f)));
        rows << row;
    }
    if (recno > 0) c->go(recno);
    return rows;
}

// Misses are remembered as well as hits, so a value that is not in the table is searched for once.
// loadRowsWhenWanted empties the memory.
std::optional<QStringList> cbotbllookup::findRow(const QString& bound) {
    const auto known = found_.constFind(bound);
    if (known != found_.constEnd()) return *known;
    const std::optional<QStringList> row = readRow(bound);
    found_.insert(bound, row);
    return row;
}

// Finds the row the full list would show first for a bound value. A query does it when the
// cursor's state allows; otherwise, or when the query cannot decide, the table is walked.
std::optional<QStringList> cbotbllookup::readRow(const QString& bound) {
    db::Cursor* c = lookupCursor();
    db::Session* s = session();
    if (!c || !s || fields_.isEmpty()) return std::nullopt;
    const QString boundField = fields_.last();
    const int index = c->fieldIndex(text(boundField));
    // The shortcut is taken only under these conditions, because the query does not go through the
    // cursor. A filter set on the cursor, for example, would hide rows that the query still
    // returns.
    const bool plain = index >= 0 && c->kind() == 3 && !c->isWorkCursor() && c->filter().empty() &&
                       s->settings().deleted &&
                       c->structure().fields[size_t(index)].type == Type::Character;
    if (plain) {
        // The rows whose bound field reads as `bound` once trimmed: the
        // text itself after any leading blanks the field has room for.
        const std::string wanted = text(bound);
        const int width = c->structure().fields[size_t(index)].width;
        std::vector<Value> candidates;
        // The list compares trimmed texts, so leading blanks have to be tried. For "ABC" in a
        // field of width 5 the candidates have 0, 1 and 2 blanks. The test for 0 keeps one
        // candidate even when the text is wider than the field.
        for (int blanks = 0; blanks == 0 || blanks + int(wanted.size()) <= width; ++blanks)
            candidates.push_back(Value::character(std::string(size_t(blanks), ' ') + wanted));
        KeepSelected keep(s);
        // Taken before the setting is changed, so that the change to exact comparison does not
        // outlast this search.
        const db::Session::SettingsGuard guard(*s);
        s->setExact(true);
        // A fresh alias keeps the result apart from open cursors. It is closed after reading and
        // also when the query fails.
        const std::string alias = "luf" + text(uniqueName());
        // Each row found with its record number, the last column.
        std::vector<std::pair<long long, QStringList>> found;
        try {
            db::Query q(*s);
            q.from(c->tableName(), "t");
            for (int i = 0; i < fields_.size(); ++i)
                q.select(text(fields_[i]), "c" + std::to_string(i));
            q.selectRecordNumber("rn");
            q.whereIn(text(boundField), candidates);
            db::Cursor& rows = q.into(alias);
            const int shown = int(fields_.size());
            for (rows.goTop(); !rows.eof(); rows.skip(1)) {
                QStringList row;
                for (int i = 0; i < shown; ++i) row << cellText(rows.value(i));
                // Compares once more as the list does, on the trimmed cell. The record number is
                // kept beside the row and is not one of its cells.
                if (row.last() == bound) found.emplace_back(rows.integer("rn"), row);
            }
            s->close(alias);
        } catch (const db::DbError& e) {
            if (s->isOpen(alias)) s->close(alias);
            qDebug() << "The look-up row of" << objectName() << "failed:" << e.what();
            return std::nullopt;
        }
        if (found.empty()) return std::nullopt;
        // One row, or rows that read alike: whichever comes first in the
        // table's order reads the same.
        if (std::all_of(found.begin(), found.end(),
                        [&](const auto& r) { return r.second == found.front().second; }))
            return found.front().second;
        // In record order the first of them is the one of the lowest number.
        if (c->order().empty())
            return std::min_element(found.begin(), found.end(),
                                    [](const auto& a, const auto& b) { return a.first < b.first; })
                ->second;
    }
    // Reached when the shortcut does not apply, or when several differing rows match and the
    // cursor has an order. Only a walk in that order tells which of them comes first.
    for (const QStringList& row : readRows())
        if (row.last() == bound) return row;
    return std::nullopt;
}

void cbotbllookup::loadRows() {
    setRows(readRows());
}

void cbotbllookup::loadRowsWhenWanted() {
    // Remembered rows belong to the earlier reader and go with it. The new one has two parts: one
    // reads the whole list, the other a single row by its bound value, so showing a value need not
    // read the table.
    found_.clear();
    setRowReader(
        {[this] { return readRows(); }, [this](const QString& bound) { return findRow(bound); }});
}

void cbotbllookup::focusInEvent(QFocusEvent* event) {
    // The focus coming back from the box's own open list: the row picked
    // there is chosen after this, from the list as it stands, so the list
    // is not read again under it.
    if (event->reason() == Qt::PopupFocusReason) {
        cbolookup::focusInEvent(event);
        return;
    }
    db::Cursor* c = lookupCursor();
    // The whole list is read below in the order and filter set there; the
    // rows read when wanted would be read for nothing.
    const bool chosen = currentIndex() >= 0;
    // The value has to be taken before the rows are emptied, since it comes from the chosen row.
    const QString shown = value();
    if (c) setRows({});
    cbolookup::focusInEvent(event);
    if (!c) return;
    try {
        if (!cIndexTag.isEmpty()) {
            // The order and filter found on the cursor are kept in cHoldTag and cHoldFilter before
            // they are replaced.
            cHoldTag = QString::fromStdString(c->order());
            c->setOrder(text(cIndexTag));
        }
        if (!cFilterExpr.isEmpty()) {
            cHoldFilter = QString::fromStdString(c->filter().text());
            c->setFilter(db::Condition(expr::Expression::parse(text(cFilterExpr))));
        }
    } catch (const std::exception& e) {
        // A failure here is only logged. The list is then read with the order and filter the
        // cursor has at that point.
        qDebug() << "The look-up order or filter of" << objectName() << "failed:" << e.what();
    }
    // The row chosen before stays chosen, with no change signalled.
    const QSignalBlocker quiet(this);
    loadRows();
    if (chosen) setValue(shown);
}

}  // namespace torq::framework::ui
