// The framework layer's metadata manager.
#include "framework/dictionary/qxmgr.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include "framework/dictionary/control_properties.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/tavkmgr.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::dictionary {

using namespace Qt::StringLiterals;

using detail::SelectGuard;
using detail::trimmedText;

namespace {

constexpr const char* kOpenFailed = "Unable to open Meta Data Table!";
constexpr const char* kControlClass = "TXTMDX";
constexpr const char* kControlLibrary = "libs/mdxobjs";

QString upperTrim(const Var& v) {
    return trimmedText(v).toUpper();
}

// The property name of row r, trimmed and upper case.
QString propertyKey(const RowArray& row, int r, const std::vector<QString>* keys) {
    // Keys prepared once for a row shape save reading and trimming the name for every new object.
    // They must be in the same order as the array's rows, because only the index links the two.
    if (keys && r < static_cast<int>(keys->size())) return (*keys)[r];
    return upperTrim(row.at(r, 1));
}

bool isEmptyValue(const Var& v) {
    return !v.hasValue() || v.value().isEmpty();
}

// Only a blank starts a new word, so "last name" becomes "Last Name" while "orders,customer"
// becomes "Orders,customer".
QString capitalised(QString text) {
    bool start = true;
    for (QChar& ch : text) {
        ch = start ? ch.toUpper() : ch.toLower();
        start = ch == ' ';
    }
    return text;
}

// "combobox", "textbox", "listbox" or empty: the control's BaseClass, else
// what its toolkit class is.
QString baseClassOf(const QObject* object) {
    // A BaseClass property takes precedence as soon as it exists, even when its text is empty or
    // names another kind of control.
    const QVariant base = controlProperty(object, "BaseClass");
    if (base.isValid()) return base.toString().trimmed().toLower();
    if (object->inherits("QComboBox")) return "combobox";
    if (object->inherits("QLineEdit")) return "textbox";
    if (object->inherits("QListWidget") || object->inherits("QListView")) return "listbox";
    return QString();
}

}  // namespace

qxmgr::qxmgr() : basemgr("qxmgr") {
    cprefix = "QX";
    cproductname = "Quorvex";
}

// Null when there is no parent or when its member of that name is missing or of another class, so
// callers test the result before use.
tavkmgr* qxmgr::core() const {
    return parent() ? dynamic_cast<tavkmgr*>(parent()->member("otavkmgr")) : nullptr;
}

// The name is lowered and trimmed for the catalogue search. A view that is not declared counts as
// one that sends no updates, which gives it the report cursor class.
bool qxmgr::viewSendsUpdates(const QString& view) const {
    const db::ViewDecl* decl = session().location().companyDatabase()->catalogue().findView(
        view.trimmed().toLower().toStdString());
    return decl && decl->sendUpdates;
}

// The field "customer.last_name" becomes "Last Name Field" and the relation "orders,customer"
// becomes "Orders into customer Relation". For types other than the five handled here the
// description is empty.
QString qxmgr::describe(const QString& object, const QString& type) {
    const QString t = type.trimmed().toUpper();
    QString text = object;
    QString suffix;
    if (t == "FIELD" || t == "INDEX") {
        text.replace('_', ' ');
        // For a field or index the part before the first dot, its table, is dropped. This must
        // happen before the remaining dots turn into blanks, or the table name could no longer be
        // told apart.
        if (text.contains('.')) text = text.section('.', 1);
        text.replace('.', ' ');
        suffix = t == "FIELD" ? "Field" : "Index";
    } else if (t == "TABLE" || t == "VIEW" || t == "RELATION") {
        text.replace('_', ' ').replace('.', ' ');
        suffix = t == "TABLE" ? "Table" : t == "VIEW" ? "View" : "Relation";
    } else {
        return QString();
    }
    text = capitalised(text).trimmed();
    // Done after the capitals are set, so that "into" stays in lower case.
    if (t == "RELATION") text.replace(",", " into ");
    // A text that already contains the word, as in "Order Table", does not get it a second time.
    // The test respects case and therefore relies on the capitals set above.
    if (!text.contains(suffix)) text += " " + suffix;
    return text.replace("  ", " ");
}

QString qxmgr::GetObjectInfo(const Var&, const Var& tnReturnType) {
    return tnReturnType.isNumber() && tnReturnType.integer() == 1 ? kControlClass : kControlLibrary;
}

QString qxmgr::SetCursorName(const QString& tcCursorName) {
    if (tcCursorName.startsWith("LV_", Qt::CaseInsensitive) ||
        tcCursorName.startsWith("RV_", Qt::CaseInsensitive))
        return tcCursorName.mid(1);
    return tcCursorName;
}

long long qxmgr::GetFieldNumber(const Var& tcFieldName) {
    if (!tcFieldName.isText()) return -1;
    SelectGuard keep(session());
    const QString name = tcFieldName.qtext();
    const QString cursor = name.section('.', 0, 0).trimmed();
    const QString field = name.contains('.') ? name.section('.', 1).trimmed().toUpper() : QString();
    if (cursor.isEmpty()) return -1;
    const std::string alias = cursor.toStdString();
    // An open cursor is asked first and its answer is final: a field it lacks gives -1 without a
    // look at the catalogue. Positions are counted from 0 in the structure, hence the + 1.
    if (session().isOpen(alias)) {
        const int at = session().cursor(alias).structure().fieldIndex(field.toStdString());
        return at < 0 ? -1 : at + 1;
    }
    // Not open: the declaration of a table or view of that name, never a
    // file of it.
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    const std::string table = cursor.toLower().toStdString();
    // The company declarations are searched before the system ones, and the first table of that
    // name decides, even if it lacks the field.
    for (db::DatabaseKind kind : {db::DatabaseKind::Company, db::DatabaseKind::System})
        if (const db::TableDecl* decl = catalogue.find(kind, table)) {
            const int at = decl->fieldIndex(field.toStdString());
            return at < 0 ? -1 : at + 1;
        }
    if (catalogue.findView(table)) {
        // A view's fields are read from its cursor, so it is opened for a moment under an alias of
        // its own that does not collide with one in use.
        const QString probe = parent()->uniqueAlias("qx_fieldnumber");
        long long out = -1;
        try {
            const db::ViewDecl* view = catalogue.findView(table);
            std::vector<Value> parameters;
            // Each declared parameter gets an empty value of its type, as only the structure of
            // the result is needed, not its rows.
            for (const db::ViewParameter& p : view->parameters)
                parameters.push_back(Value::empty(p.type));
            db::Cursor& c = session().useView(table, parameters, probe.toStdString(), false);
            const int at = c.structure().fieldIndex(field.toStdString());
            out = at < 0 ? -1 : at + 1;
            // The position is stored before the close, so an error while closing does not lose it;
            // an error while opening leaves -1.
            session().close(probe.toStdString());
        } catch (const db::DbError&) {
        }
        return out;
    }
    return -1;
}

Var qxmgr::GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                       const Var& tuDefault) {
    // Without a known container kind there are no relations to search, and the caller's default is
    // returned.
    const auto kind = containerKind(parent()->GetDBC());
    if (!kind) return tuDefault;
    const QString child = upperTrim(tcObject), parentTable = upperTrim(tcParentTable);
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    // Parent and child must both match, ignoring case. The first such relation decides, so a
    // property other than the two tags gives the default without looking further.
    for (const db::RelationDecl& r : catalogue.relations(*kind)) {
        if (QString::fromStdString(r.parentTable).toUpper() != parentTable ||
            QString::fromStdString(r.childTable).toUpper() != child)
            continue;
        const QString p = upperTrim(tcProperty);
        if (p == "QXCPARENTTAG") return Var(r.parentTag);
        if (p == "QXCCHILDTAG") return Var(r.childTag);
        return tuDefault;
    }
    return tuDefault;
}

void qxmgr::SetCritical(const Var& tnRowId, const Var&, const Var& tcObject, const Var& tcObjType,
                        RowArray* taProps) {
    if (taProps) setCritical(tnRowId, tcObject, tcObjType, *taProps, nullptr);
}

// Fills properties that must not stay empty and leaves other values alone, except that rule and
// error text are always brought in line with the catalogue. It changes only the array; the callers
// write it to the table.
void qxmgr::setCritical(const Var& tnRowId, const Var& tcObject, const Var& tcObjType,
                        RowArray& props, const std::vector<QString>* keys) {
    RowArray* taProps = &props;
    const QString type = upperTrim(tcObjType);
    // The catalogue declares no rules: the rule and its text are empty.
    const QString rule, ruleText;
    for (int r = 0; r < taProps->rows(); ++r) {
        const QString p = propertyKey(*taProps, r, keys);
        const Var current = taProps->at(r, 2);
        if (p == "QXCOBJTYPE"_L1 && type == "TABLE"_L1 && isEmptyValue(current)) {
            taProps->set(r, 2, Var("cTableCursor"));
        } else if (p == "QXCOBJTYPE"_L1 && type == "VIEW"_L1 && isEmptyValue(current)) {
            taProps->set(
                r, 2,
                Var(viewSendsUpdates(GetObjectName(tcObject)) ? "cDynamicViewCursor"
                                                              : "cReportDynamicViewCursor"));
        } else if (p == "QXCOBJTYPE"_L1 && type == "FIELD"_L1 &&
                   (isEmptyValue(current) || isEmptyValue(taProps->at(r + 1, 2)))) {
            // The control class goes into this row and the class library into the one after it, so
            // the pair depends on the order of the property rows.
            taProps->set(r, 2, Var(GetObjectInfo(tnRowId, Var(1))));
            if (r + 1 < taProps->rows())
                taProps->set(r + 1, 2, Var(GetObjectInfo(tnRowId, Var(4))));
        } else if (p == "QXNBUFFER"_L1 && (type == "TABLE"_L1 || type == "VIEW"_L1) &&
                   isEmptyValue(current)) {
            taProps->set(r, 2, Var(3));
        } else if ((p == "QXMVALID"_L1 || p == "QXMERROR"_L1) &&
                   (type == "TABLE"_L1 || type == "VIEW"_L1 || type == "FIELD"_L1)) {
            // As rule and text are empty here, a stored text that is not blank is cleared, while a
            // blank one is left untouched and so does not count as a change in MDXCheckCritical.
            const QString live = (p == "QXMVALID"_L1 ? rule : ruleText).trimmed().toUpper();
            if (live != trimmedText(current).toUpper()) taProps->set(r, 2, Var(live));
        }
    }
}

bool qxmgr::AddRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                   const Var& tcObjType) {
    const QString type = upperTrim(tcObjType);
    static const QStringList types = {"DATABASE", "FIELD", "RELATION",  "VIEW",
                                      "INDEX",    "TABLE", "CONNECTION"};
    // Object types without a row here are no error: true is returned and nothing is written.
    if (!types.contains(type)) return true;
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
    // An id below 1 or one that already has a row ends the call, which keeps the table at one row
    // per id and makes a repeated call harmless.
    if (!tnRowId.isNumber() || tnRowId.integer() < 1 || SetRow(tnRowId)) return true;
    try {
        // The row is first added with nothing but its id, because the property read and write
        // below work on an existing row.
        t->append({{"iid", Value::integer(tnRowId.integer())}});
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "AddRow");
        return true;
    }
    RowArray row(1, 3);
    if (!basemgr::MDXGetRowProp(&row, tnRowId, Var(true))) return true;
    // The critical properties come first, then fillNewRow replaces those it has its own starting
    // value for. What it does not touch, such as a buffer mode of 3 for a table or view, is kept
    // from this step.
    SetCritical(tnRowId, tcDbc, tcObject, tcObjType, &row);
    fillNewRow(tnRowId, tcObject, tcObjType,
               upperTrim(parent()->MDXGetProp(Var("KWCTYPE"), tnRowId)), row);
    parent()->MDXSetRowProp(&row, tnRowId, Var(Name()));
    return true;
}

// Goes through the property rows and replaces the values that depend on the object type; a
// property no branch names keeps its current value. It works on the array alone, so AddRow and
// AddRows can share it.
void qxmgr::fillNewRow(const Var& tnRowId, const Var& tcObject, const Var& tcObjType,
                       const QString& fieldType, RowArray& row, const std::vector<QString>* keys) {
    const QString type = upperTrim(tcObjType);
    const QString object = trimmedText(tcObject);
    const QString own = GetObjectName(tcObject), parentName = GetParentName(tcObject);
    const bool memo = fieldType == "M" || fieldType == "G";
    for (int r = 0; r < row.rows(); ++r) {
        const QString p = propertyKey(row, r, keys);
        const Var current = row.at(r, 2);
        Var value = current;
        if (p == "QXCDESCRIPT"_L1) {
            value = Var(describe(object, type));
        } else if (type == "FIELD"_L1) {
            if (p == "QXNORDER"_L1) value = Var(GetFieldNumber(tcObject));
            // Fields of type "M" or "G" are left out of searching, filtering and quick find. An
            // empty type letter counts as neither, so it leaves all three switched on.
            if (p == "QXLSEARCH"_L1 || p == "QXLFILTER"_L1 || p == "QXLQUICKFIND"_L1) value = Var(!memo);
            // The catalogue keeps no defaults, comments or rules.
            if (p == "QXMINITEXPR"_L1 || p == "QXMNOTES"_L1 || p == "QXMVALID"_L1 || p == "QXMERROR"_L1)
                value = Var("");
            if (p == "QXNINITTYPE"_L1) value = Var(1);
            if (p == "QXLEMPTY"_L1) value = Var(true);
            if (p == "QXLREADONLY"_L1) value = Var(false);
            if (p == "QXCOBJTYPE"_L1) value = Var(GetObjectInfo(tnRowId, Var(1)));
            if (p == "QXMOBJINFO"_L1) value = Var(GetObjectInfo(tnRowId, Var(2)));
        } else if (type == "TABLE"_L1 || type == "VIEW"_L1) {
            if (p == "QXMVALID"_L1 || p == "QXMERROR"_L1) value = Var("");
            if (type == "TABLE"_L1 && p == "QXLAUDIT"_L1) value = Var(false);
            if (type == "TABLE"_L1 && p == "QXCOBJTYPE"_L1) value = Var("cTableCursor");
            if (type == "VIEW"_L1 && p == "QXCOBJTYPE"_L1)
                value =
                    Var(viewSendsUpdates(own) ? "cDynamicViewCursor" : "cReportDynamicViewCursor");
        } else if (type == "INDEX"_L1) {
            // An index whose name contains "DELETED", such as "customer.deleted", is not offered
            // for display.
            if (p == "QXLDISPLAY"_L1) value = Var(!object.contains("DELETED", Qt::CaseInsensitive));
        } else if (type == "RELATION"_L1) {
            if (p == "QXCPARENTTAG"_L1 || p == "QXCCHILDTAG"_L1)
                value = GetJoinProp(Var(p), Var(own), Var(parentName), current);
        }
        if (p == "QXLFREE"_L1) value = Var(false);
        row.set(r, 2, value);
    }
}

void qxmgr::AddRows(const std::vector<NewObject>& objects) {
    static const QStringList types = {"DATABASE", "FIELD", "INDEX", "TABLE"};
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return;
    }
    tavkmgr* coreManager = core();
    const NewRowShape shape = newRowShape();
    std::vector<std::vector<Value>> rows;
    for (const NewObject& o : objects) {
        const QString type = upperTrim(o.type);
        // Views, relations, connections and ids below 1 take the single-row path, which writes or
        // rejects them at once. Their rows therefore reach the table before the batch collected
        // here.
        if (!types.contains(type) || o.id < 1) {
            AddRow(Var(o.id), o.dbc, o.object, o.type);
            continue;
        }
        RowArray row = blankRow(shape, o.id);
        setCritical(Var(o.id), o.object, o.type, row, &shape.keys);
        // The core manager's type letter as AddRow reads it back from its
        // row, which that manager's AddRows wrote just before.
        std::optional<QString> fieldType = coreManager ? coreManager->batchType(o.id) : std::nullopt;
        // If the batch has no letter for this id, it is read through the parent as AddRow does.
        // Without a core manager the letter stays empty.
        if (!fieldType && coreManager)
            fieldType = upperTrim(parent()->MDXGetProp(Var("KWCTYPE"), Var(o.id)));
        fillNewRow(Var(o.id), o.object, o.type, fieldType.value_or(QString()).trimmed().toUpper(),
                   row, &shape.keys);
        rows.push_back(storedRow(shape, row, o.id, true));
    }
    try {
        // One write for the whole batch, after the loop, so a database error is reported once and
        // not per object.
        t->appendRows(rows);
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "AddRow");
    }
}

bool qxmgr::MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                             const Var& tcObjType) {
    SelectGuard keep(session());
    const QString type = upperTrim(tcObjType);
    if (!table()) {
        message(kOpenFailed, "MDXCheckCritical");
        return false;
    }
    static const QStringList types = {"DATABASE", "TABLE", "VIEW", "FIELD", "INDEX", "RELATION"};
    // Only an existing row is refreshed. A missing one is not created here, and the result is true
    // all the same; false is returned only when the table cannot be opened.
    if (types.contains(type) && SetRow(tnId)) {
        RowArray row(1, 3);
        if (basemgr::MDXGetRowProp(&row, tnId, Var(true))) {
            // A copy from before the refresh, so that the values can be compared afterwards. The
            // comparison stops at the first difference.
            RowArray before = row;
            SetCritical(tnId, tcDbc, tcObject, tcObjType, &row);
            bool changed = false;
            for (int r = 0; r < row.rows() && !changed; ++r)
                changed = !(row.at(r, 2) == before.at(r, 2));
            // A row SetCritical left as it was needs no write.
            if (changed) parent()->MDXSetRowProp(&row, tnId, Var(Name()));
        }
    }
    return true;
}

long long qxmgr::MDXIsDetached(const Var&, const Var&, const Var&) {
    const tavkmgr* c = core();
    // The value is that of the core manager's latest search, so the arguments are not used and
    // that search must have been made for the same object. Without a core manager it is 0.
    return c ? c->ndetachedid : 0;
}

void qxmgr::MDXRemoveOrphan() {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXRemoveOrphan");
        return;
    }
    tavkmgr* c = core();
    // Without the core manager no id could be confirmed and every row would look like an orphan,
    // so nothing is deleted.
    if (!c) return;
    // The ids are gathered first and deleted afterwards, so that the scan does not run over a
    // table that is losing rows.
    std::vector<long long> ids;
    t->clearOrder();
    t->scan([&](db::Cursor& row) { ids.push_back(row.integer("iid")); });
    for (long long id : ids)
        if (!c->SetRow(Var(id))) MDXDeleteRow(Var(id));
}

void qxmgr::MDXNotify(const Var& tcWhereFrom, const Var& tcMdx, const Change& tuWhat2Change,
                      const Var&, const Var& tiRowId) {
    // Other notices pass without effect: only a whole row written by the core manager can announce
    // a new view parameter.
    if (upperTrim(tcWhereFrom) == "MDXSETROWPROP" && upperTrim(tcMdx).contains("TAVKMGR"))
        tavkrownotify(tuWhat2Change.array(), tiRowId);
}

void qxmgr::tavkrownotify(const RowArray* taChanged, const Var& tiId) {
    if (!taChanged) return;
    long long id = 0;
    QString rectype;
    for (int r = 0; r < taChanged->rows(); ++r) {
        const QString p = upperTrim(taChanged->at(r, 1));
        // The changed rows may come in any sequence, so id and record type are both collected
        // before either is judged.
        if (p == "KWIID") id = taChanged->at(r, 2).integer();
        if (p == "KWCRECTYPE") rectype = upperTrim(taChanged->at(r, 2));
    }
    // Only a view parameter's row makes one here; the others come from
    // AddRow, so their notices need no look into the table.
    if (id <= 0 || rectype != "P") return;
    SelectGuard keep(session());
    // Parameter rows are also written again later, and the notice then finds a row already present
    // and stops.
    if (!table() || SetRow(tiId)) return;
    AddParameter(Var(id));
}

// Adds a row holding just the id. It checks for an existing row itself, so it can also be called
// directly, and the other properties are not filled as AddRow does.
void qxmgr::AddParameter(const Var& tnRowId) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t || !tnRowId.isNumber() || tnRowId.integer() < 1 || SetRow(tnRowId)) return;
    try {
        t->append({{"iid", Value::integer(tnRowId.integer())}});
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "AddParameter");
    }
}

long long qxmgr::GetObjectMDXID(const QObject* toObject, const Var& tcDbc) {
    if (!toObject) return 0;
    long long id = 0;
    const QVariant own = controlProperty(toObject, "iMDXId");
    bool numeric = false;
    if (own.isValid()) id = own.toLongLong(&numeric);
    // An iMDXId that is absent, not a number or 0 means the control has no id of its own, and its
    // field is looked up instead. A control with neither source property gives 0.
    if (!numeric || id == 0) {
        id = 0;
        QVariant source = controlProperty(toObject, "ControlSource");
        if (!source.isValid()) source = controlProperty(toObject, "cControlSource");
        if (!source.isValid()) return 0;
        const QString field = source.toString().trimmed();
        if (!field.isEmpty())
            id = parent()->DBGetDBCKey(tcDbc, Var("Field"), Var(field), Var(true));
    }
    if (id <= 0) return id;
    const Var inherit = parent()->MDXGetProp(Var("QXMINHERIT"), Var(id));
    const QString other = trimmedText(inherit);
    // An empty entry or "[ NONE ]", in any case, means that the field inherits nothing and its own
    // id stands.
    if (other.isEmpty() || other.toUpper() == "[ NONE ]") return id;
    const Var container = parent()->MDXGetProp(Var("KWCDBCNAME"), Var(id));
    // The inherited field is searched in the container of the field itself, not in tcDbc. Its own
    // QXMINHERIT is not followed, so two fields naming each other cannot cause a loop; if it is
    // not found, the first id is kept.
    const long long inherited =
        parent()->DBGetDBCKey(Var(trimmedText(container)), Var("Field"), Var(other));
    return inherited != 0 ? inherited : id;
}

bool qxmgr::HasLookup(const Var& tnMdxId, const QObject* toObject, const Var& tlActive,
                      const Var& tlSensitive) {
    if (!tnMdxId.passed() || !toObject || !tlActive.passed() || !tlSensitive.passed()) return false;
    const QString base = baseClassOf(toObject);
    if (base != "combobox" && base != "textbox" && base != "listbox") return false;
    // The property only has to exist at this point; its text may be empty. A control without it
    // has no place for a look-up cursor.
    const QVariant cursor = controlProperty(toObject, "cLookupCursor");
    if (!cursor.isValid()) return false;
    QString lookup;
    // For an active control the metadata alone decides. A sensitive one keeps a cursor name of its
    // own and turns to the metadata only when that is blank. With neither flag true, the name
    // stays empty and the result is false.
    if (tlActive.isTrue()) {
        lookup = trimmedText(parent()->MDXGetProp(Var("QXCLUTABLE"), tnMdxId));
    } else if (tlSensitive.isTrue()) {
        lookup = cursor.toString().trimmed();
        if (lookup.isEmpty())
            lookup = trimmedText(parent()->MDXGetProp(Var("QXCLUTABLE"), tnMdxId));
    }
    return !lookup.isEmpty();
}

}  // namespace torq::dictionary
