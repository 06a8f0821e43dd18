// The report-writer dictionary managers.
#include "framework/dictionary/zrmgr.h"

#include <set>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;
using detail::trimmedText;

namespace {

constexpr const char* kOpenFailed = "Unable to open Meta Data Table!";

// The data-item properties the batch editor can change, in the order they
// are published.
constexpr const char* kPublished[] = {"IID",        "RDI_NAME",   "RDI_FLDTYP", "RDI_DESC",
                                      "RDI_COMMEN", "RDI_NULLOK", "RDI_EMPTY",  "RDI_SAMPLE",
                                      "RDI_FILTER", "RDI_VALID",  "RDI_OTPICT", "RDI_INPICT",
                                      "RDI_FILE1",  "RDI_ALIAS1", "RDI_RPTEXP", "RDI_RPTWID",
                                      "RDI_DEC",    "RDI_HDR1",   "RDI_HDR2"};

// Property, object and type names are compared in this form, so case and outer blanks don't
// matter; compare against upper-case literals only.
QString upperTrim(const Var& v) {
    return trimmedText(v).toUpper();
}

// These are the two field types for which MDXSetRowProp compares stored and new text; a value for
// a field of another type takes its mismatch branch.
bool isTextType(Type t) {
    return t == Type::Character || t == Type::Memo;
}

// Letters, digits, "_" and "." only: a name that may stand in a condition's text.
bool isPlainName(const QString& name) {
    // An empty name is refused here because the loop below would find nothing wrong with it.
    if (name.isEmpty()) return false;
    // The name ends up between double quotes in a condition, so a quote or blank in it would
    // change what the condition says. QXSYS passes, MY DB does not.
    for (QChar ch : name)
        if (!ch.isLetterOrNumber() && ch != '_' && ch != '.') return false;
    return true;
}

// The list is a copy, so it serves as a snapshot taken before tables are opened, and the loops
// that close cursors can run over it while the session's own list changes.
std::vector<std::string> aliasesOf(const db::Session& s) {
    return s.aliases();
}

}  // namespace

// --- zrmgr ----------------------------------------------------------------------------

zrmgr::zrmgr(QString className) : basemgr(std::move(className)) {
    // Property names such as ZRRDI_HDR1 start with this prefix, while the table's fields, such as
    // RDI_HDR1, do not; GetDataName and GetPropertyName translate between the two.
    cprefix = "ZR";
    cmdxtag = "IID";
}

zrmgr::~zrmgr() = default;

bool zrmgr::Init() {
    if (!basemgr::Init()) return false;
    // The batch editor is compiled in: it is always at hand.
    editor_ = std::make_unique<ZrddEdit>(session(), parent()->messages(),
                                         session().location().installation().root());
    // The lambda keeps the pointer, not the flag, so a later change of ldebugmode reaches the
    // editor. The parent must therefore outlive the editor, which Destroy releases.
    MetaMgr* meta = parent();
    editor_->debugMode = [meta] { return meta->ldebugmode; };
    if (!table()) {
        message(kOpenFailed, "Init");
        return false;
    }
    return true;
}

// The waiting adds go first because they end in CallZRDDEdit, which needs editor_; once the editor
// is reset they could no longer be carried out.
void zrmgr::Destroy() {
    flushAdds();
    basemgr::Destroy();
    editor_.reset();
}

// The upper-case name is what FilterOnDBC and removeOrphans compare with. Without a parent it is
// empty, and FilterOnDBC then lets no row through.
QString zrmgr::databaseName() const {
    QString name = parent() ? parent()->cdatabase.trimmed() : QString();
    name = ZrddEdit::stripext(ZrddEdit::strippath(name));
    return name.toUpper();
}

// Requests carry the new value in a memo field whatever its type, so logicals become T or F and
// numbers become text with four decimals.
QString zrmgr::valueText(const Var& value) {
    if (value.isLogical()) return value.isTrue() ? "T" : "F";
    if (value.isNumber()) return QString::fromStdString(str(value.value().asDecimal(), 12, 4));
    return value.qtext();
}

// Leaves an empty ZRDDEDIT cursor open, emptying one that exists already, so requests still in it
// are lost. Callers must test the result before they append.
bool zrmgr::CreateZRDDEditCursor() {
    // Waiting adds use the same cursor, so they are run before it is prepared for someone else's
    // requests. An edit of a row that still waits to be added thus comes after its add.
    flushAdds();
    try {
        if (session().isOpen("ZRDDEDIT")) {
            session().cursor("ZRDDEDIT").zap();
        } else {
            SelectGuard keep(session());
            session().createCursor("ZRDDEDIT", requestCursorDecl());
        }
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "CreateZRDDEditCursor");
        return false;
    }
    return true;
}

// Only stores the request. It is carried out by the next flushAdds, which Validate, Destroy,
// removeOrphans and CreateZRDDEditCursor each call first.
void zrmgr::deferAdd(const db::FieldValues& request) {
    pendingAdds_.push_back(request);
}

void zrmgr::flushAdds() {
    if (pendingAdds_.empty()) return;
    // The list must be empty before CreateZRDDEditCursor is called below, because that method
    // calls flushAdds again; the inner call then returns at once instead of recursing without end.
    const std::vector<db::FieldValues> adds = std::move(pendingAdds_);
    pendingAdds_.clear();
    SelectGuard keep(session());
    if (!CreateZRDDEditCursor()) return;
    db::Cursor& requests = session().cursor("ZRDDEDIT");
    // The requests go in together; the tables the adds name are open while
    // the batch runs.
    const std::vector<db::FieldDecl>& fields = requests.structure().fields;
    std::vector<std::vector<Value>> rows;
    std::vector<std::string> opened;
    for (const db::FieldValues& add : adds) {
        // Each row starts as one empty value per cursor field, in structure order, so fields the
        // add doesn't name are still filled and the positions from fieldIndex fit.
        std::vector<Value> row;
        for (const db::FieldDecl& f : fields) row.push_back(Value::empty(f.type));
        QString alias;
        for (const auto& [name, value] : add) {
            const int at = requests.fieldIndex(name);
            // A name the cursor lacks is thrown as a DbError to the caller, not reported through
            // message() as in CreateZRDDEditCursor.
            if (at < 0) throw db::DbError(db::err::kFieldNotFound, name);
            row[at] = value;
            if (utf8::equalsNoCase(name, "csrcalias"))
                alias = QString::fromStdString(value.asString()).trimmed();
        }
        rows.push_back(std::move(row));
        // Only tables opened here are noted for closing. Three adds for one closed table open it
        // once, the second and third find it open, and it is closed once; a table the caller had
        // open stays open.
        if (alias.isEmpty() || session().isOpen(alias.toStdString())) continue;
        if (OpenCursor(Var(alias), Var(alias))) opened.push_back(alias.toStdString());
    }
    requests.appendRows(rows);
    CallZRDDEdit();
    // The alias is tested again since the batch has run in between and the cursor may be gone.
    for (const std::string& a : opened)
        if (session().isOpen(a)) session().close(a);
}

// At this level validation means only that the waiting adds are written; the options are ignored
// and the answer is true. zrdimgr also drops its lookup map before calling this.
bool zrmgr::Validate(const Var&) {
    flushAdds();
    return true;
}

// Runs the requests gathered in ZRDDEDIT and returns the editor's own result. The cursor must have
// been made by CreateZRDDEditCursor and filled beforehand.
bool zrmgr::CallZRDDEdit() {
    if (!editor_ || !session().isOpen("ZRDDEDIT")) {
        parent()->messages().messageBox(
            "Can't find ZRDDEDIT (Zephrin! MDX Manager procedure library)",
            framework::mb::kOk + framework::mb::kExclamation, cproductname);
        return false;
    }
    // The filter cleared below is not put back, so code that reads this database's rows after a
    // batch has to call FilterOnDBC again, as the public methods do on entry.
    SelectGuard keep(session());
    // The editor reads the whole table, not this workstation's filter.
    if (db::Cursor* t = table()) t->clearFilter();
    const bool ok = editor_->ZRDDEDIT();
    // During a validation run the request cursor stays for the next batch
    // (emptied when it is made again) and goes with the run's tables.
    if (lclosetables && session().isOpen("ZRDDEDIT")) session().close("ZRDDEDIT");
    return ok;
}

// Makes a table available under an alias and tells whether that worked, without a message. It can
// change the selected work area, so callers hold a SelectGuard.
bool zrmgr::OpenCursor(const Var& tcTableName, const Var& tcAlias) {
    if (!tcTableName.isFilledText() || !tcAlias.isFilledText()) return false;
    const std::string alias = tcAlias.qtext().trimmed().toStdString();
    // An alias that is open already counts as success. Callers that want to close only what they
    // opened must look at the open aliases before this call.
    if (session().isOpen(alias)) {
        session().select(alias);
        return true;
    }
    const auto kind = containerKind(parent()->cdatabase);
    if (!kind) return false;
    const std::string table = tcTableName.qtext().trimmed().toLower().toStdString();
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    // The table has to be declared in the catalogue for the parent's kind of container; other
    // names are refused before an open is tried.
    if (!catalogue.find(*kind, table)) return false;
    try {
        session().use(table, alias);
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

// Closes the cursors that are open now but missing from the snapshot: with ZRDI before and ZRDI
// and CUSTOMER now, CUSTOMER goes. When lclosetables is false nothing is closed, so that a
// validation run can use its tables again.
void zrmgr::closeOpened(const std::vector<std::string>& before) {
    if (!lclosetables) return;
    for (const std::string& a : aliasesOf(session()))
        if (std::find_if(before.begin(), before.end(), [&](const std::string& b) {
                return utf8::equalsNoCase(a, b);
            }) == before.end())
            session().close(a);
}

// Limits the table to rows whose file field starts with the current database's name. Methods call
// it before SetRow or a scan, so that rows of other databases are not found, changed or deleted.
void zrmgr::FilterOnDBC() {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) return;
    // The exclamation mark belongs to the compared text: AUTO gives a LEFT of 5 characters equal
    // to "AUTO!", which a file in AUTO2 does not match. If the name without the mark isn't plain,
    // the filter refuses every row instead of building a condition.
    const QString prefix = databaseName() + "!";
    // The database's name comes from the container's name (AUTO, QXSYS),
    // so the condition is the database's to apply.
    if (isPlainName(prefix.chopped(1))) {
        const std::string condition = "LEFT(UPPER(" + std::string(fileField()) + ")," +
                                      std::to_string(prefix.size()) + ") == \"" +
                                      prefix.toStdString() + "\"";
        // The filter in force already is kept (a validation run asks for it
        // for every object).
        const db::Condition& now = t->filter();
        if (now.text() == condition && !now.predicate() && !now.parsed()) return;
        t->setFilter(db::Condition(condition));
    } else
        t->setFilter(db::Condition([](const db::Cursor&) { return false; }));
}

// The short form runs the batch straight away.
bool zrmgr::MDXSetProp(const Var& tcPropName, const Var& tuValue, const Var& tiKeyId) {
    return MDXSetProp(tcPropName, tuValue, tiKeyId, false);
}

// Checks the property, the value's type and the row, then adds one edit request. With
// tlNoCallZRDDEdit true the request is only queued and the caller must run CallZRDDEdit, as
// MDXNotify does for a whole array.
bool zrmgr::MDXSetProp(const Var& tcPropName, const Var& tuValue, const Var& tiKeyId,
                       bool tlNoCallZRDDEdit) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXSetProp");
        return false;
    }
    if (!tcPropName.isText()) {
        message("The property name must be a character expression.", "MDXSetProp");
        return false;
    }
    if (!tiKeyId.isNumber()) {
        message("The row id must be a numeric expression.", "MDXSetProp");
        return false;
    }
    const QString field = GetDataName(Var(tcPropName.qtext().trimmed().toUpper())).toUpper();
    const int f = t->fieldIndex(field.toStdString());
    if (f < 0) {
        message("Property \"" + tcPropName.qtext() + "\" not found.", "MDXSetProp");
        return false;
    }
    // Checked before the request is made, since valueText turns the value into text and its type
    // can no longer be seen afterwards.
    if (!tuValue.hasValue() || !suits(t->structure().fields[f], tuValue.value())) {
        message("The data type of the property does not match the new value.", "MDXSetProp");
        return false;
    }
    // The filter must be in force before SetRow, so that the id is looked up among this database's
    // rows.
    FilterOnDBC();
    if (!SetRow(tiKeyId)) {
        message("Not a valid row id!", "MDXSetProp");
        return false;
    }
    // A caller that collects several requests already has the cursor open, and making it again
    // would empty it and lose the earlier ones. In the other cases it is prepared afresh.
    if (!tlNoCallZRDDEdit || !session().isOpen("ZRDDEDIT"))
        if (!CreateZRDDEditCursor()) return false;
    // In crectype, D marks a data item and J a join; in caction, E is an edit and A an add. The
    // field is given here with its alias in cfproperty, whereas MDXSetRowProp puts the bare name
    // in cproperty.
    session()
        .cursor("ZRDDEDIT")
        .append({{"crectype", Value::character("D")},
                 {"caction", Value::character("E")},
                 {"nmdxid", Value::numeric(Decimal::fromInt(tiKeyId.integer()))},
                 {"cfproperty", Value::memo((cmdxalias + "." + field).toStdString())},
                 {"cvalue", Value::memo(valueText(tuValue).toStdString())}});
    // The batch's result isn't passed on: true from this method means that the request was
    // accepted and handed over or queued.
    if (!tlNoCallZRDDEdit) CallZRDDEdit();
    return true;
}

// Appends to a cursor that the caller has already opened under the given name, one row per
// published field, with the manager's and the product's name beside it.
bool zrmgr::MDXGetPropList(const Var& tcCursorName) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXGetPropList");
        return false;
    }
    if (!tcCursorName.isFilledText() || !session().isOpen(tcCursorName.text())) {
        message("Invalid Property Cursor Name.", "MDXGetPropList");
        return false;
    }
    db::Cursor& props = session().cursor(tcCursorName.text());
    for (const char* field : kPublished) {
        // A published field that the table lacks is left out without an error, so the list can be
        // shorter than kPublished or empty while the answer is still true.
        if (t->fieldIndex(field) < 0) continue;
        props.append({{"cproperty", Value::character(GetPropertyName(Var(field)).toStdString())},
                      {"cobject", Value::character(Name().toStdString())},
                      {"cprodname", Value::character(cproductname.toStdString())}});
    }
    return true;
}

// Compares an array of owner, property and value (columns 0, 1 and 2) with the stored row and
// sends the differences as one batch. True means that something differed; false covers both a
// failure and a row that already matched.
bool zrmgr::MDXSetRowProp(RowArray* taArrayName, const Var& tiKey) {
    SelectGuard keep(session());
    if (!tiKey.isNumber()) {
        message("The row id must be a numeric expression.", "MDXSetRowProp");
        return false;
    }
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXSetRowProp");
        return false;
    }
    FilterOnDBC();
    if (!SetRow(tiKey)) {
        message("Not a valid row id!", "MDXSetRowProp");
        return false;
    }
    // The array is tested first, so a null one returns without emptying a request cursor that is
    // in use.
    if (!taArrayName || !CreateZRDDEditCursor()) return false;
    db::Cursor& requests = session().cursor("ZRDDEDIT");
    bool changed = false;
    bool failed = false;
    for (int r = 0; r < taArrayName->rows() && !failed; ++r) {
        const Var& owner = taArrayName->at(r, 0);
        // The array can hold properties of several managers; rows whose owner isn't this manager's
        // Name() are passed over and are no error.
        if (!owner.isText() || owner.qtext().trimmed().compare(Name(), Qt::CaseInsensitive) != 0)
            continue;
        const Var& property = taArrayName->at(r, 1);
        const Var& value = taArrayName->at(r, 2);
        const QString field = property.isText()
                                  ? GetDataName(Var(property.qtext().trimmed().toUpper())).toUpper()
                                  : QString();
        // A property name that isn't text or has no field gives -1 and ends in the mismatch branch
        // below, just like a value of the wrong type.
        const int f = field.isEmpty() ? -1 : t->fieldIndex(field.toStdString());
        if (f >= 0 && value.isText() && isTextType(t->structure().fields[f].type)) {
            // Trailing blanks are cut for the comparison only: "Total  " against a stored "Total"
            // makes no request. When a request is made, it carries the value as it was given.
            QString wanted = value.qtext();
            while (wanted.endsWith(' ')) wanted.chop(1);
            if (QString::fromStdString(t->text(field.toStdString())) != wanted) {
                requests.append({{"crectype", Value::character("D")},
                                 {"caction", Value::character("E")},
                                 {"nmdxid", Value::numeric(Decimal::fromInt(tiKey.integer()))},
                                 {"cproperty", Value::character(field.toStdString())},
                                 {"cvalue", Value::memo(value.text())},
                                 {"lsetrowprp", Value::logical(true)}});
                changed = true;
            }
            continue;
        }
        // In debug mode the user can press OK to skip this property and go on with the rest;
        // outside debug mode the first mismatch fails the whole array.
        if (parent()->ldebugmode) {
            const int answer = parent()->messages().messageBox(
                "The data type of the property " + property.qtext() +
                    " does not match the new value." + "\r" + "Program: " + className() +
                    ".MDXSetRowProp",
                framework::mb::kOkCancel + framework::mb::kQuestion, cproductname);
            if (answer == framework::mb::kAnswerCancel) failed = true;
        } else {
            failed = true;
        }
    }
    // Closing the cursor discards the requests gathered so far, so a failed array changes none of
    // its properties.
    if (failed) {
        session().close("ZRDDEDIT");
        return false;
    }
    // This is called with no requests as well, because CallZRDDEdit also closes the cursor when
    // lclosetables is set.
    CallZRDDEdit();
    return changed;
}

// Carries a change made elsewhere over to the matching report-writer property. A single property
// is set in a batch of its own, an array of them in one shared batch; if this table has no row
// with the id, nothing happens.
void zrmgr::MDXNotify(const Var& tcWhereFrom, const Var&, const Change& tuWhat2Change,
                      const Var& tuValue, const Var& tiRowId) {
    SelectGuard keep(session());
    if (!table() || !tiRowId.isNumber()) return;
    FilterOnDBC();
    if (!SetRow(tiRowId)) return;
    const QString from = upperTrim(tcWhereFrom);
    if (from == "MDXSETPROP") {
        MDXSetOnNotify(upperTrim(tuWhat2Change.name()), tuValue, tiRowId, false);
        return;
    }
    const RowArray* array = tuWhat2Change.array();
    if (from != "MDXSETROWPROP" || !array) return;
    // The cursor has to be open and empty before the loop: MDXSetProp, called with true, then
    // appends to it instead of making it anew for each property.
    if (!CreateZRDDEditCursor()) return;
    for (int r = 0; r < array->rows(); ++r)
        MDXSetOnNotify(upperTrim(array->at(r, 1)), array->at(r, 2), tiRowId, true);
    // Properties without a counterpart add nothing, so the cursor may still be empty here; it is
    // then closed without running the editor.
    if (session().isOpen("ZRDDEDIT") && session().cursor("ZRDDEDIT").recordCount() > 0)
        CallZRDDEdit();
    else if (session().isOpen("ZRDDEDIT"))
        session().close("ZRDDEDIT");
}

// Maps a changed property to its report-writer counterpart and sets that through MDXSetProp.
// KWCFRXCOL1, for instance, goes to ZRRDI_HDR1; a name that isn't in the list returns false and
// changes nothing.
bool zrmgr::MDXSetOnNotify(const QString& tcProperty, const Var& tuValue, const Var& tiRowId,
                           bool tlNoCallZRDDEdit) {
    const QString p = tcProperty.trimmed();
    QString target, progress;
    if (p == "KWCFRXCOL1") {
        target = "ZRRDI_HDR1", progress = "Updating Zephrin! Column Heading 1";
    } else if (p == "KWCFRXCOL2") {
        target = "ZRRDI_HDR2", progress = "Updating Zephrin! Column Heading 2";
    } else if (p == "KWNSIZE") {
        target = "ZRRDI_RPTWID", progress = "Updating Zephrin! Field Length";
    } else if (p == "KWCTYPE") {
        // The type is carried over only when the changed row's record type is F; for others the
        // method stops before any request is made.
        if (upperTrim(parent()->MDXGetProp(Var("KWCRECTYPE"), tiRowId)) != "F") return false;
        target = "ZRRDI_FLDTYP", progress = "Updating Zephrin! Field Length";
    } else {
        return false;
    }
    if (parent()->ldebugmode) parent()->messages().notice(progress, 1000);
    return MDXSetProp(Var(target), tuValue, tiRowId, tlNoCallZRDDEdit);
}

// Marks as deleted the rows whose iid no longer occurs in the catalogue for this database. It
// works in three steps: collect the valid ids, collect the orphans' record numbers, then mark
// them.
void zrmgr::removeOrphans() {
    flushAdds();
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXRemoveOrphan");
        return;
    }
    // Without this filter the rows of other databases would count as orphans too, because only
    // this database's ids are collected below.
    FilterOnDBC();
    const QString container = databaseName();
    std::set<long long> ids;
    {
        // Deleted catalogue rows must not keep an id alive, so they are hidden while the ids are
        // read. The guard limits the changed setting to this block.
        db::Session::SettingsGuard settings(session());
        session().setDeleted(true);
        db::Cursor& dbc = session().use(kCatalogueTable, "the_dbc");
        dbc.scan([&](db::Cursor& row) {
            if (QString::fromStdString(row.text("cdbc")).trimmed().toUpper() == container)
                ids.insert(row.integer("mdxid"));
        });
        session().close("the_dbc");
    }
    // The record numbers are gathered first and the rows marked afterwards, so that marking
    // doesn't disturb the running scan.
    std::vector<long long> orphans;
    t->clearOrder();
    t->scan([&](db::Cursor& row) {
        if (!ids.count(row.integer("iid"))) orphans.push_back(row.recno());
    });
    for (long long recno : orphans) {
        t->go(recno);
        // A record number can lead past the end if the row is gone by now, and then there is
        // nothing to mark.
        if (!t->eof()) t->markDeleted();
    }
}

// --- zrjnmgr ---------------------------------------------------------------------------------

zrjnmgr::zrjnmgr() : zrmgr("zrjnmgr") {
    cproductname = "Zephrin! Joins v3.0";
}

// Gives the key expression of a tag, qualified with the cursor's alias, for use in a join
// condition. The alias must be open already; if it isn't, or the tag is unknown, the answer is an
// empty string.
QString zrjnmgr::ZRTagExp(const QString& tcTagName, const QString& tcAlias) {
    SelectGuard keep(session());
    const std::string alias = tcAlias.trimmed().toStdString();
    if (!session().isOpen(alias)) return QString();
    const db::Cursor& c = session().cursor(alias);
    const QString tag = tcTagName.trimmed().toUpper();
    QString key;
    for (const db::TagDecl& t : c.structure().tags)
        if (QString::fromStdString(t.name).toUpper() == tag) {
            key = QString::fromStdString(t.key);
            break;
        }
    if (key.isEmpty()) return QString();
    QStringList names;
    for (const db::FieldDecl& f : c.structure().fields)
        names << QString::fromStdString(f.name).toUpper();
    return zrQualifyKey(key, QString::fromStdString(c.alias()), names);
}

// Looks up the catalogue relation between the two tables and answers the key expression of its
// parent or child side. The direction counts: with parent and child swapped, the default comes
// back. The first matching relation decides.
Var zrjnmgr::GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                         const Var& tuDefault) {
    SelectGuard keep(session());
    const auto kind = containerKind(parent()->cdatabase);
    if (!kind) return tuDefault;
    const QString child = upperTrim(tcObject), parentTable = upperTrim(tcParentTable);
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    for (const db::RelationDecl& r : catalogue.relations(*kind)) {
        if (QString::fromStdString(r.parentTable).toUpper() != parentTable ||
            QString::fromStdString(r.childTable).toUpper() != child)
            continue;
        const QString p = upperTrim(tcProperty);
        if (p == "ZRPARENTEXPR")
            return GetTagProp(Var("ZRTAGEXPR"), Var(r.parentTag), Var(r.parentTable), tuDefault);
        if (p == "ZRCHILDEXPR")
            return GetTagProp(Var("ZRTAGEXPR"), Var(r.childTag), Var(r.childTable), tuDefault);
        return tuDefault;
    }
    return tuDefault;
}

Var zrjnmgr::GetTagProp(const Var& tcProperty, const Var& tcTagName, const Var& tcTable,
                        const Var& tuDefault) {
    SelectGuard keep(session());
    // An alias can't hold blanks, so a table named ORDER LINES is opened as ORDER_LINES.
    const QString alias = trimmedText(tcTable).replace(' ', '_');
    // The snapshot must be taken before OpenCursor, or closeOpened could not tell the table opened
    // here from the caller's.
    const std::vector<std::string> before = aliasesOf(session());
    if (!OpenCursor(tcTable, Var(alias))) return tuDefault;
    Var answer = tuDefault;
    const db::Cursor& c = session().cursor(alias.toStdString());
    if (c.structure().tagIndex(trimmedText(tcTagName).toStdString()) >= 0 &&
        upperTrim(tcProperty) == "ZRTAGEXPR")
        answer = Var(ZRTagExp(trimmedText(tcTagName), alias));
    // The cursor reference must not be used after this, since the table may be closed; the answer
    // has already been copied out.
    closeOpened(before);
    return answer;
}

// Looks for a join row that already links the two tables and returns its iid, or 0 if there is
// none or the object isn't a relation.
long long zrjnmgr::MDXIsDetached(const Var&, const Var& tcObject, const Var& tcObjType) {
    if (trimmedText(tcObjType) != "Relation") return 0;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXIsDetached");
        return 0;
    }
    const QString parentTable = GetParentName(tcObject).toUpper();
    const QString child = GetObjectName(tcObject).toUpper();
    FilterOnDBC();
    t->setOrder("JOIN");
    // Each name is padded to the full alias width, so the second one starts at a fixed place.
    // Unpadded, AB with C and A with BC would give the same key.
    auto key = [](const QString& a, const QString& b) {
        return utf8::padRight(a.toStdString(), kJoinAliasWidth) +
               utf8::padRight(b.toStdString(), kJoinAliasWidth);
    };
    // A join may be stored with its tables in either order, so both are tried. The iid is read
    // from the row on which the successful seek stopped.
    if (t->seek(key(parentTable, child)) || t->seek(key(child, parentTable)))
        return t->integer("iid");
    return 0;
}

// Tells whether the stored join still agrees with the catalogue: the row must exist, name both
// tables in either order, and begin its condition with the relation's two key expressions. Objects
// other than relations pass.
bool zrjnmgr::MDXCheckCritical(const Var& tnId, const Var&, const Var& tcObject,
                               const Var& tcObjType) {
    if (trimmedText(tcObjType) != "Relation") return true;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXCheckCritical");
        return false;
    }
    FilterOnDBC();
    if (!SetRow(tnId)) return false;
    // The report writer's users change rows too: the check reads the row as stored.
    t->refresh();
    const QString parentTable = GetParentName(tcObject).toUpper();
    const QString child = GetObjectName(tcObject).toUpper();
    const QString a1 = QString::fromStdString(t->text("alias1")).trimmed().toUpper();
    const QString a2 = QString::fromStdString(t->text("alias2")).trimmed().toUpper();
    if (!((a1 == parentTable && a2 == child) || (a1 == child && a2 == parentTable))) return false;
    // Blanks and case are removed on both sides, so "a.id = b.id" matches A.ID=B.ID.
    const QString condition = QString::fromStdString(t->text("join_cond")).remove(' ').toUpper();
    const QString p =
        upperTrim(GetJoinProp(Var("ZRPARENTEXPR"), Var(child), Var(parentTable), Var("")))
            .remove(' ');
    const QString c =
        upperTrim(GetJoinProp(Var("ZRCHILDEXPR"), Var(child), Var(parentTable), Var("")))
            .remove(' ');
    // With an empty expression the comparison below would look for little more than an equals
    // sign, so an unresolved relation fails here.
    if (p.isEmpty() || c.isEmpty()) return false;
    // Only the start has to match, in either order, which leaves room for further terms that a
    // user has added behind the relation.
    return condition.startsWith(p + "=" + c) || condition.startsWith(c + "=" + p);
}

// Adds a join row for a new relation unless its id has one already. Each path returns true, so the
// result doesn't tell whether a row was added.
bool zrjnmgr::AddRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                     const Var& tcObjType) {
    if (upperTrim(tcObjType) != "RELATION") return true;
    if (!tnRowId.passed() || !tcDbc.passed() || !tcObject.passed() || !tcObjType.passed()) {
        if (parent()->ldebugmode)
            parent()->messages().messageBox("Invalid # of parameters passed to the AddRow method.",
                                            framework::mb::kOk + framework::mb::kExclamation,
                                            QString());
        return true;
    }
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return true;
    }
    t->setOrder("IID");
    FilterOnDBC();
    if (SetRow(tnRowId)) return true;
    const QString object = tcObject.qtext();
    // The object holds parent and child with a comma between them: "customer,orders" gives
    // customer as parent and orders as child.
    const QString parentTable = object.section(',', 0, 0).trimmed();
    const QString child = object.section(',', 1).trimmed();
    const std::vector<std::string> before = aliasesOf(session());
    const auto kind = containerKind(parent()->cdatabase);
    // Both tables must be open before the condition is built, because ZRTagExp reads the tags from
    // the open cursors.
    const bool opened = kind && OpenCursor(Var(parentTable), Var(parentTable)) &&
                        OpenCursor(Var(child), Var(child));
    if (opened) {
        const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
        for (const db::RelationDecl& r : catalogue.relations(*kind)) {
            if (QString::fromStdString(r.parentTable).toUpper() != parentTable.toUpper() ||
                QString::fromStdString(r.childTable).toUpper() != child.toUpper())
                continue;
            // The child's expression stands on the left here; MDXCheckCritical accepts both
            // orders, so the new row passes its test.
            const QString condition = ZRTagExp(QString::fromStdString(r.childTag), child) + " = " +
                                      ZRTagExp(QString::fromStdString(r.parentTag), parentTable);
            // The file names get the database name and an exclamation mark in front, the form
            // whose prefix FilterOnDBC looks for.
            const QString db = databaseName();
            if (CreateZRDDEditCursor()) {
                session()
                    .cursor("ZRDDEDIT")
                    .append({{"crectype", Value::character("J")},
                             {"caction", Value::character("A")},
                             {"calias1", Value::memo(parentTable.toStdString())},
                             {"calias2", Value::memo(child.toStdString())},
                             {"nmdxid", Value::numeric(Decimal::fromInt(tnRowId.integer()))},
                             {"cfile1", Value::memo((db + "!" + parentTable).toStdString())},
                             {"cfile2", Value::memo((db + "!" + child).toStdString())},
                             {"cjoin_cond", Value::memo(condition.toStdString())},
                             {"cjoinnotes", Value::memo("Added via MDX")}});
                CallZRDDEdit();
            }
            break;
        }
    }
    // Unlike closeOpened, this doesn't look at lclosetables: whatever was opened since the
    // snapshot is closed during a validation run too.
    for (const std::string& a : aliasesOf(session()))
        if (std::find_if(before.begin(), before.end(), [&](const std::string& b) {
                return utf8::equalsNoCase(a, b);
            }) == before.end())
            session().close(a);
    return true;
}

void zrjnmgr::MDXRemoveOrphan() {
    removeOrphans();
}

// --- zrdimgr ---------------------------------------------------------------------------------

zrdimgr::zrdimgr() : zrmgr("zrdimgr") {
    cproductname = "Zephrin! Data Items v3.0";
}

// Fills an empty second column heading in the property array with the field's caption from the
// catalogue. It changes the array only; storing the result is left to the caller, and a heading
// with text in it is kept.
void zrdimgr::SetCritical(const Var&, const Var&, const Var& tcObject, const Var&,
                          RowArray* taProps) {
    if (!taProps) return;
    const auto kind = containerKind(parent()->cdatabase);
    if (!kind) return;
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    const db::TableDecl* t = catalogue.find(*kind, GetParentName(tcObject).toStdString());
    if (!t) return;
    const int f = t->fieldIndex(GetObjectName(tcObject).toStdString());
    if (f < 0) return;
    const QString caption = QString::fromStdString(t->fields[f].caption).trimmed();
    if (caption.isEmpty()) return;
    for (int r = 0; r < taProps->rows(); ++r)
        if (upperTrim(taProps->at(r, 1)) == "ZRRDI_HDR2" &&
            trimmedText(taProps->at(r, 2)).isEmpty())
            taProps->set(r, 2, Var(caption));
}

// Finds a row whose report expression is exactly this object, such as CUSTOMER.NAME, and returns
// its iid, or 0 if there is none. A single call searches the table; within a validation run a map
// built once answers all calls.
long long zrdimgr::MDXIsDetached(const Var&, const Var& tcObject, const Var& tcObjType) {
    if (trimmedText(tcObjType) != "Field") return 0;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXIsDetached");
        return 0;
    }
    FilterOnDBC();
    const QString object = upperTrim(tcObject);
    if (lclosetables) {
        detached_.reset();
        // The object is placed in the text of the condition below, so a name with other characters
        // is answered with 0 rather than searched for.
        if (!isPlainName(object)) return 0;
        t->clearOrder();
        if (!t->locate(db::Condition("UPPER(ALLTRIM(rdi_rptexp)) == \"" + object.toStdString() +
                                     "\" AND iid <> 0")))
            return 0;
        return t->integer("iid");
    }
    // The first call of a run scans the table once and maps expressions to record numbers.
    // Validate drops the map, so that a new run doesn't start from old positions.
    if (!detached_) {
        detached_.emplace();
        t->clearOrder();
        t->scan([&](db::Cursor& row) {
            if (row.integer("iid") == 0) return;
            const QString key = QString::fromStdString(row.text("rdi_rptexp")).trimmed().toUpper();
            // For duplicate expressions the first row in record order is kept, the same one that
            // locate finds in the other branch.
            if (!detached_->contains(key)) detached_->insert(key, row.recno());
        });
    }
    const auto at = detached_->constFind(object);
    if (at == detached_->constEnd()) return 0;
    // The candidate is read again before it is answered.
    t->go(*at);
    // The map can be older than the table: the row may have been deleted or given another
    // expression since the scan, and must then not be answered.
    if (t->eof() || t->isDeleted() ||
        QString::fromStdString(t->text("rdi_rptexp")).trimmed().toUpper() != object)
        return 0;
    return t->integer("iid");
}

bool zrdimgr::Validate(const Var& tnOptions) {
    detached_.reset();
    return zrmgr::Validate(tnOptions);
}

bool zrdimgr::AddRow(const Var& tnRowId, const Var&, const Var& tcObject, const Var& tcObjType) {
    if (upperTrim(tcObjType) != "FIELD") return true;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return true;
    }
    t->setOrder("IID");
    FilterOnDBC();
    // A row that exists already is left alone, and an id that isn't a number is ignored; both
    // count as success.
    if (!tnRowId.isNumber() || SetRow(tnRowId)) return true;
    addItem(tnRowId, tcObject);
    return true;
}

// Adds many fields with one setup of order and filter. Unlike AddRow it doesn't look for existing
// rows, so the caller must pass only objects whose ids have none yet.
void zrdimgr::AddRows(const std::vector<NewObject>& objects) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return;
    }
    t->setOrder("IID");
    FilterOnDBC();
    for (const NewObject& o : objects)
        if (upperTrim(o.type) == "FIELD") addItem(Var(o.id), o.object);
}

// Splits an object such as customer.name into alias customer and field NAME and requests a new
// data item for it. If the table can't be opened, no request is made.
void zrdimgr::addItem(const Var& tnRowId, const Var& tcObject) {
    const QString object = trimmedText(tcObject);
    const QString alias = object.section('.', 0, 0).trimmed();
    const QString field = object.section('.', 1).trimmed().toUpper();
    const bool wasOpen = session().isOpen(alias.toStdString());
    if (!wasOpen && !OpenCursor(Var(alias), Var(alias))) return;
    const db::FieldValues add = {{"crectype", Value::character("D")},
                                 {"caction", Value::character("A")},
                                 {"csrcalias", Value::memo(alias.toStdString())},
                                 {"csrcfldnam", Value::memo(field.toStdString())},
                                 {"nmdxid", Value::numeric(Decimal::fromInt(tnRowId.integer()))}};
    // During a validation run the add only joins the waiting list. The table can be closed again
    // here because flushAdds opens it by its csrcalias when the batch runs.
    if (!lclosetables) {
        deferAdd(add);
        if (!wasOpen && session().isOpen(alias.toStdString())) session().close(alias.toStdString());
        return;
    }
    if (CreateZRDDEditCursor()) {
        session().cursor("ZRDDEDIT").append(add);
        CallZRDDEdit();
    }
    if (!wasOpen && session().isOpen(alias.toStdString())) session().close(alias.toStdString());
}

// Tells whether the stored data item still fits its field in table, expression, type, decimals and
// null setting. When it does, an empty heading may also be filled in, so this check can write to
// the row.
bool zrdimgr::MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                               const Var& tcObjType) {
    if (trimmedText(tcObjType) != "Field") return true;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXCheckCritical");
        return false;
    }
    FilterOnDBC();
    if (!SetRow(tnId)) return false;
    // The report writer's users change rows too: the check reads the row as stored.
    t->refresh();
    const QString tableName = GetParentName(tcObject).toUpper();
    const QString object = upperTrim(tcObject);
    const QString file1 = QString::fromStdString(t->text("rdi_file1")).trimmed().toUpper();
    // The stored file may carry its database: AUTO!CUSTOMER is compared as CUSTOMER, a name
    // without the mark as it is.
    const QString own = file1.contains('!') ? file1.section('!', 1) : file1;
    if (own != tableName) return false;
    // The object may be part of a longer expression, so a function around CUSTOMER.NAME still
    // passes.
    if (!QString::fromStdString(t->text("rdi_rptexp")).toUpper().contains(object)) return false;
    const QString type = QString::fromStdString(t->text("rdi_fldtyp")).trimmed();
    const long long dec = t->value("rdi_dec").asDecimal().scaled(0);
    const bool nullOk = t->logical("rdi_nullok");
    const std::vector<std::string> before = aliasesOf(session());
    const QString alias = GetParentName(tcObject).replace(' ', '_');
    if (!OpenCursor(Var(GetParentName(tcObject)), Var(alias))) return false;
    bool right = true;
    const db::TableDecl& decl = session().cursor(alias.toStdString()).structure();
    const int f = decl.fieldIndex(GetObjectName(tcObject).toStdString());
    if (f >= 0) {
        const db::FieldDecl& field = decl.fields[f];
        // The catalogue's fields never accept nulls.
        const bool fieldNull = false;
        // How much is compared depends on the type: a memo needs only the letter M, an integer
        // only the null setting, and other types the letter, decimals and null setting. A field
        // with 2 decimals thus fails if rdi_dec holds 0.
        if (field.type == Type::Memo)
            right = type == "M";
        else if (field.type == Type::Integer)
            right = nullOk == fieldNull;
        else
            right = type == QString(QChar(typeLetter(field))) && dec == field.decimals &&
                    nullOk == fieldNull;
    }
    // The field declaration belongs to the open cursor, so the comparison has to be finished
    // before the table is closed.
    closeOpened(before);
    if (!right) return false;
    RowArray row(1, 3);
    if (basemgr::MDXGetRowProp(&row, tnId, Var(true))) {
        // SetCritical changes the array in place, so a copy is kept to see whether a value in
        // column 2 became different.
        const RowArray was = row;
        SetCritical(tnId, tcDbc, tcObject, tcObjType, &row);
        bool changed = false;
        for (int r = 0; r < row.rows() && !changed; ++r) changed = !(row.at(r, 2) == was.at(r, 2));
        // A row SetCritical left as it was needs no batch.
        if (changed) parent()->MDXSetRowProp(&row, tnId, Var(Name()));
    }
    return true;
}

void zrdimgr::MDXRemoveOrphan() {
    removeOrphans();
}

}  // namespace torq::dictionary
