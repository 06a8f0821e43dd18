// The extension manager base.
#include "framework/dictionary/basemgr.h"

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/storage.h"
#include "platform/expr/expr.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;

namespace detail {
// Reads and writes the rows of one extension table, whose fields are the properties that a manager
// adds to dictionary objects. A MetaMgr attaches the manager and Init opens the table; later calls
// reach it through table(), which reopens it from the registry entry when needed. SetRow places
// the one shared cursor on the row with a given iid, so a call that moves it affects the next.
// MDXGetProp and keepRows share a cache of rows that lasts as long as the parent's stamp stays the
// same. New rows can also be worked out in memory, with newRowShape, blankRow and storedRow,
// before they reach the table.
QString newShowCursor(MetaMgr& meta);
}

namespace {

// The name of an extension table as the registry names it: ".DBF" and
// folders dropped.
QString tableNameOf(QString name) {
    name = name.trimmed();
    // Backslashes become slashes first, so that one split finds the last part: "data\Ext.dbf"
    // turns into "data/Ext.dbf", then "Ext.dbf", then "Ext". The case of the name is kept.
    name.replace('\\', '/');
    name = name.section('/', -1);
    if (name.toUpper().endsWith(".DBF")) name.chop(4);
    return name;
}

}  // namespace

// The class name prefixes the messages, and Init compares it to refuse the base class.
basemgr::basemgr(QString className) : className_(std::move(className)) {}

// Does not call Destroy(), which is where the table opened under cmdxalias is closed.
basemgr::~basemgr() = default;

// Must run before Init, which refuses to work without a parent. The name given here is the owner
// written into property rows and matched again when a row array is written back.
void basemgr::attach(MetaMgr* parent, QString name) {
    parent_ = parent;
    name_ = std::move(name);
}

// Without a parent the text is dropped, which is why Init shows its first error through the
// default message service instead.
void basemgr::message(const QString& text, const char* method) const {
    if (parent_) parent_->message(text, className_ + "." + method, cproductname);
}

// Needs an attached parent; Destroy and OpenMdxMeta test parent_ before they come here.
db::Session& basemgr::session() const {
    return parent_->session();
}

// --- creation and end -----------------------------------------------------------

bool basemgr::Init() {
    if (!parent_) {
        // Outside a meta manager there is no debug mode to ask: the
        // programming error is always shown.
        framework::defaultMessageService().messageBox(
            QString("The extension manager must be instantiated from the meta manager!") + "\r" +
                "Program: " + className_ + ".Init",
            framework::mb::kOk + framework::mb::kExclamation, cproductname);
        return false;
    }
    // A derived manager has to pass its own class name to the constructor, or it is refused here
    // as the base.
    if (className_.compare("basemgr", Qt::CaseInsensitive) == 0) {
        message("Cannot instantiate the base manager directly!", "Init");
        return false;
    }
    // A manager whose table cannot be opened is refused at once rather than at its first property
    // call.
    return OpenMdxMeta();
}

// The cached rows go even when no parent was attached. A failing close is swallowed, so ending a
// manager does not throw a database error. cmdxalias keeps its value; a later table() would find
// the alias closed and go through the registry again.
void basemgr::Destroy() {
    reads_.filled = false;
    reads_.rows.clear();
    if (!parent_) return;
    try {
        if (!cmdxalias.isEmpty() && session().isOpen(cmdxalias.toStdString()))
            session().close(cmdxalias.toStdString());
    } catch (const db::DbError&) {
    }
}

// Cheap to call repeatedly: an alias that is already open answers at once. Otherwise the registry
// row for cproductname supplies the table, alias and container, and the manager's fields change
// only after the table has opened.
bool basemgr::OpenMdxMeta() {
    if (!parent_) return false;
    if (!cmdxalias.isEmpty() && session().isOpen(cmdxalias.toStdString())) return true;
    SelectGuard keep(session());
    if (!parent_->OpenMdxMeta()) {
        message("Unable to open registry table!", "OpenMdxMeta");
        return false;
    }
    db::Cursor& reg = session().cursor(parent_->cregistryname.toStdString());
    // The order has to be set before the seek, whose key is the upper-cased product name padded to
    // the field width. In a field 10 wide, "abc" is sought as "ABC" and seven blanks. A product
    // that is not registered gives false without a message.
    reg.setOrder(parent_->cregistrytag.toStdString());
    const int width = reg.structure().fields[reg.fieldIndex("cprodname")].width;
    if (!reg.seek(utf8::padRight(cproductname.toUpper().toStdString(), width))) return false;
    const QString table = tableNameOf(detail::fieldText(reg, "cmdxname"));
    const QString alias = detail::fieldText(reg, "cmdxalias").trimmed();
    const QString dbcName = detail::fieldText(reg, "cdbcname").trimmed();
    // The extension table must be a table the installation declares.
    const db::Catalogue& catalogue =
        parent_->session().location().installation().installationDatabase()->catalogue();
    if (table.isEmpty() || alias.isEmpty() ||
        !catalogue.find(db::DatabaseKind::Installation, table.toStdString())) {
        message("The extension file does not exist!  Cannot instantiate the manager!",
                "OpenMdxMeta");
        return false;
    }
    // An alias that is open already is taken as it is; opening it a second time is avoided.
    try {
        if (!session().isOpen(alias.toStdString()))
            session().use(table.toStdString(), alias.toStdString());
    } catch (const db::DbError&) {
        return false;
    }
    // Stored only now, so that a failed attempt leaves the earlier values and the next call reads
    // the registry afresh.
    cmdxalias = alias;
    tableName_ = table;
    // A registry name that containerKind does not accept leaves the present cdbc in place.
    if (containerKind(dbcName)) cdbc = dbcName;
    return session().isOpen(alias.toStdString());
}

// Null when the table cannot be opened. The cursor belongs to the session and goes when the alias
// is closed, so a caller that closes and reopens the table must ask for it again.
db::Cursor* basemgr::table() {
    if (!OpenMdxMeta()) return nullptr;
    return &session().cursor(cmdxalias.toStdString());
}

// --- names ---------------------------------------------------------------------------

QString basemgr::GetObjectName(const Var& tcObjectName) {
    // Takes what follows the first dot, or the first comma when there is no dot: "Orders.Cust_ID"
    // gives "cust_id". A name without either is returned whole; a value that is not text gives an
    // empty string.
    if (!tcObjectName.isText()) return QString();
    const QString name = tcObjectName.qtext();
    int at = name.indexOf('.');
    if (at < 0) at = name.indexOf(',');
    return (at < 0 ? name : name.mid(at + 1)).trimmed().toLower();
}

QString basemgr::GetParentName(const Var& tcObjectName) {
    // The counterpart of GetObjectName: "Orders.Cust_ID" gives "orders". Without a separator both
    // return the same whole name, so a table's own name is its parent name too.
    if (!tcObjectName.isText()) return QString();
    const QString name = tcObjectName.qtext();
    int at = name.indexOf('.');
    if (at < 0) at = name.indexOf(',');
    return (at < 0 ? name : name.left(at)).trimmed().toLower();
}

// The prefix keeps its case while the field name is raised: with prefix "cb", "caption" becomes
// "cbCAPTION".
QString basemgr::GetPropertyName(const Var& tcDataName) {
    if (!tcDataName.isText()) {
        message("The data item name must be a character expression.", "GetPropertyName");
        return QString();
    }
    return cprefix.trimmed() + tcDataName.qtext().trimmed().toUpper();
}

QString basemgr::GetDataName(const Var& tcProperty) {
    if (!tcProperty.isText()) {
        message("The property name must be a character expression.", "GetDataName");
        return QString();
    }
    // The prefix is cut off by length and not compared, so the caller must pass a prefixed name.
    // With prefix "cb", "cbCAPTION" gives "CAPTION", but a bare "CAPTION" would give "PTION".
    const QString property = tcProperty.qtext().trimmed();
    const QString prefix = cprefix.trimmed();
    return prefix.isEmpty() ? property : property.mid(prefix.size());
}

// --- types -------------------------------------------------------------------------

char basemgr::typeLetter(const db::FieldDecl& field) {
    // Integer and Numeric share the letter N, so the letter alone cannot tell a caller which of
    // them the field is. U stands for a type outside the list.
    switch (field.type) {
        case Type::Character:
            return 'C';
        case Type::Memo:
            return 'M';
        case Type::Numeric:
        case Type::Integer:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::DateTime:
            return 'T';
        case Type::Logical:
            return 'L';
    }
    return 'U';
}

// Stands in for a property whose row does not exist. An integer field gives a numeric zero here,
// not a value of type Integer.
Value basemgr::emptyValue(const db::FieldDecl& field) {
    switch (field.type) {
        case Type::Character:
        case Type::Memo:
            return Value::character("");
        case Type::Integer:
        case Type::Numeric:
            return Value::numeric(Decimal());
        default:
            return Value::empty(field.type);
    }
}

// Character and memo are interchangeable, and so are integer and numeric; other types must match
// exactly, so a date is refused for a date-time field. A value accepted here still has to go
// through forField before it is stored.
bool basemgr::suits(const db::FieldDecl& field, const Value& value) {
    switch (field.type) {
        case Type::Character:
        case Type::Memo:
            return value.isText();
        case Type::Numeric:
        case Type::Integer:
            return value.isNumber();
        default:
            return value.type() == field.type;
    }
}

namespace {

// The value as the field stores it.
Value forField(const db::FieldDecl& field, const Value& value) {
    // The four conversions cover the mixed pairs that suits() accepts. A numeric value meant for
    // an integer field is brought to zero decimals first; a value already of the field's type
    // passes through unchanged.
    if (field.type == Type::Integer && value.type() == Type::Numeric)
        return Value::integer(value.asDecimal().scaled(0));
    if (field.type == Type::Numeric && value.type() == Type::Integer)
        return Value::numeric(Decimal::fromInt(value.asInteger()));
    if (field.type == Type::Memo && value.type() == Type::Character)
        return Value::memo(value.asString());
    if (field.type == Type::Character && value.type() == Type::Memo)
        return Value::character(value.asString());
    return value;
}

// Whether the stored value differs from the new one; texts exactly, so a
// padded stored text differs from the same text without its blanks.
bool differs(const db::Cursor& c, const db::FieldDecl& field, const Value& value) {
    // In a field 10 wide, a stored "abc" is compared with its seven blanks, so a new "abc" counts
    // as a change and is written again. MDXGetRowProp returns texts trimmed, so values merely read
    // and handed back can count as changes.
    if (field.type == Type::Character) return c.padded(field.name) != value.asString();
    if (field.type == Type::Memo)
        return c.text(field.name) != value.asString() ||
               c.value(field.name).asString() != value.asString();
    // Two values that cannot be compared are treated as different, which leaves the decision to
    // the write.
    try {
        return !valuesEqual(c.value(field.name), forField(field, value), true);
    } catch (const ValueError&) {
        return true;
    }
}

}  // namespace

// Takes the prefixed property name. U is the answer for an unknown property as well as for a table
// that will not open or a name that is not text.
QString basemgr::GetDataType(const Var& tcPropName) {
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "GetDataType");
        return "U";
    }
    if (!tcPropName.isText()) {
        message("The property name must be a character expression.", "GetDataType");
        return "U";
    }
    const int f =
        t->fieldIndex(GetDataName(Var(tcPropName.qtext().trimmed().toUpper())).toStdString());
    return f < 0 ? "U" : QString(QChar(typeLetter(t->structure().fields[f])));
}

// --- reading ---------------------------------------------------------------------------

Value basemgr::evaluate(const std::string& expression, const QString& property) {
    // With an active session from the parent's hook, the expression can read that session's rows.
    // Without one it is evaluated as a constant under the settings of the manager's own session.
    db::Session* active = parent_->hooks.activeSession ? parent_->hooks.activeSession() : nullptr;
    try {
        if (active) {
            const expr::Expression e = expr::Expression::parse(expression, active->valueSettings());
            return e.bind(active->rowSource()).evaluate();
        }
        return expr::Expression::parse(expression, session().valueSettings())
            .evaluateConstant(session().valueSettings());
    } catch (const std::exception& e) {
        // A faulty expression is reported and read as an empty text, so that one bad property does
        // not stop the reading of a whole row.
        message("The expression of property " + property +
                    " cannot be evaluated: " + QString::fromUtf8(e.what()),
                "MDXGetProp");
        return Value::character("");
    }
}

Value basemgr::readValue(const db::Cursor& cursor, int field, bool returnExpr,
                         const QString& property) {
    return readValue(cursor.structure().fields[field], cursor.value(field), returnExpr, property);
}

Value basemgr::readValue(const db::FieldDecl& decl, const Value& v, bool returnExpr,
                         const QString& property) {
    // Values other than text are returned untouched. A text is trimmed, and a leading "=" marks an
    // expression: " =2+3 " yields the number 5, or the text "=2+3" when returnExpr is set. The
    // result of an expression may therefore have another type than the field.
    if (!v.isText()) return v;
    const std::string text(utf8::trim(v.asString()));
    if (!text.empty() && text[0] == '=' && !returnExpr) return evaluate(text.substr(1), property);
    return decl.type == Type::Memo ? Value::memo(text) : Value::character(text);
}

// Leaves the cursor on the row whose iid is tiRow and returns false when there is none. Callers
// read or write through the same cursor straight afterwards, so nothing may move it in between.
bool basemgr::SetRow(const Var& tiRow) {
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "SetRow");
        return false;
    }
    if (!tiRow.isNumber()) return false;
    const Decimal id = tiRow.value().asDecimal();
    // Skips the seek when the cursor already stands on the row. The end of file and deletion are
    // tested first, because neither position counts as the row being found.
    if (!t->eof() && !t->isDeleted() && t->decimal("iid") == id) return true;
    // The seek depends on the id order, which stays set afterwards; it is changed only when
    // another order is active.
    if (!utf8::equalsNoCase(t->order(), cmdxtag.toStdString())) t->setOrder(cmdxtag.toStdString());
    return t->seek(Value::numeric(id));
}

// Appends one row per field to a cursor the caller has opened, which must have the fields
// cproperty, cobject and cprodname. Rows already there are kept, so several managers can fill the
// same cursor, and a second call adds the rows again.
bool basemgr::MDXGetPropList(const Var& tcCursorName) {
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "MDXGetPropList");
        return false;
    }
    if (!tcCursorName.isFilledText() || !session().isOpen(tcCursorName.text())) {
        message("Invalid Property Cursor Name.", "MDXGetPropList");
        return false;
    }
    db::Cursor& props = session().cursor(tcCursorName.text());
    for (const db::FieldDecl& f : t->structure().fields)
        props.append({{"cproperty", Value::character(GetPropertyName(Var(f.name)).toStdString())},
                      {"cobject", Value::character(name_.toStdString())},
                      {"cprodname", Value::character(cproductname.toStdString())}});
    return true;
}

// The result shows which check failed: wrong arguments and unknown properties give an empty text,
// while a missing row gives the empty value of the field's type, such as zero for a number. A true
// tlReturnExpr returns expressions as written.
Var basemgr::MDXGetProp(const Var& tcPropName, const Var& tiKeyId, const Var& tlReturnExpr) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "MDXGetProp");
        return Var("");
    }
    if (!tcPropName.isText()) {
        message("The property name must be a character expression.", "MDXGetProp");
        return Var("");
    }
    const QString field = GetDataName(Var(tcPropName.qtext().trimmed().toUpper()));
    if (!tiKeyId.isNumber()) {
        message("The row id must be a numeric expression.", "MDXGetProp");
        return Var("");
    }
    const int f = t->fieldIndex(field.toStdString());
    if (f < 0) {
        message("Property \"" + tcPropName.qtext() + "\" not found.", "MDXGetProp");
        return Var("");
    }
    const db::FieldDecl& decl = t->structure().fields[f];
    // The pointer leads into reads_ or scratch_; it has to be used before another call to
    // storedValues or keepRows.
    const std::vector<Value>* row = storedValues(*t, tiKeyId);
    if (!row) {
        message("Not a valid row id!", "MDXGetProp");
        return Var(emptyValue(decl));
    }
    return Var(readValue(decl, (*row)[f], tlReturnExpr.isTrue(), tcPropName.qtext()));
}

// Fetches the rows of many ids in one go, so that later MDXGetProp calls find them in the cache.
// Does nothing when the parent has lkeepreads off, because storedValues would empty the cache at
// its next call anyway.
void basemgr::keepRows(const std::vector<long long>& ids) {
    if (!parent_->lkeepreads || ids.empty()) return;
    db::Cursor* t = table();
    if (!t) return;
    const std::uint64_t stamp = parent_->readsStamp();
    // One stamp covers the whole cache: as soon as the parent's stamp differs, the kept rows are
    // dropped together.
    if (!reads_.filled || reads_.stamp != stamp) {
        reads_.rows.clear();
        reads_.stamp = stamp;
        reads_.filled = true;
    }
    // The two lists run in parallel, and the result is read by the same index: rows[i] belongs to
    // wanted[i]. Ids already in the cache are left out.
    std::vector<long long> wanted;
    std::vector<Value> keys;
    for (long long id : ids)
        if (!reads_.rows.count(id)) {
            wanted.push_back(id);
            keys.push_back(Value::numeric(Decimal::fromInt(id)));
        }
    if (wanted.empty()) return;
    std::vector<std::string> fields;
    // The fields are asked for in table order, because MDXGetProp picks a value by its field
    // number.
    for (const db::FieldDecl& f : t->structure().fields) fields.push_back(f.name);
    SelectGuard keep(session());
    try {
        if (!utf8::equalsNoCase(t->order(), cmdxtag.toStdString()))
            t->setOrder(cmdxtag.toStdString());
        std::vector<db::Cursor::KeyedRow> rows = t->seekEach(keys, fields);
        for (size_t i = 0; i < wanted.size(); ++i) {
            // The entry is created even when the row was not found. If 6 is missing,
            // reads_.rows[6] stays without values, and storedValues later answers null for 6
            // without another seek.
            auto& kept = reads_.rows[wanted[i]];
            if (rows[i].recno > 0) kept = std::move(rows[i].values);
        }
    } catch (const db::DbError&) {
        // Read one by one as asked.
    }
}

// Returns the row's values in field order, or null when there is no such row. MDXSetProp and
// MDXSetRowProp do not clear reads_, so how fresh a kept row is rests on the parent's stamp.
const std::vector<Value>* basemgr::storedValues(db::Cursor& t, const Var& tiKeyId) {
    const std::uint64_t stamp = parent_->readsStamp();
    // With lkeepreads off the cache is emptied on each call, and it then holds no more than the
    // row asked for last.
    if (!parent_->lkeepreads || !reads_.filled || reads_.stamp != stamp) {
        reads_.rows.clear();
        reads_.stamp = stamp;
        reads_.filled = true;
    }
    const Decimal id = tiKeyId.value().asDecimal();
    // The cache is keyed by whole numbers. An id such as 12.5 must not be cut to 12 and find that
    // row, so it bypasses the cache and ends in scratch_.
    const bool whole = id.rounded(0) == id;
    const long long key = whole ? tiKeyId.integer() : 0;
    // An entry without values is a hit as well: the row was sought before and not found.
    if (whole)
        if (const auto at = reads_.rows.find(key); at != reads_.rows.end())
            return at->second ? &*at->second : nullptr;
    std::optional<std::vector<Value>> values;
    // The cursor may hold the row as it read it before another session
    // changed it: read it again.
    try {
        if (!t.eof() && !t.isDeleted() && t.decimal("iid") == id) t.refresh();
    } catch (const db::DbError&) {
        // The seek below finds it, or not.
    }
    if (SetRow(tiKeyId)) {
        // The values are copied out of the cursor, so the result no longer depends on where the
        // cursor moves.
        values.emplace();
        values->reserve(t.fieldCount());
        for (int f = 0; f < t.fieldCount(); ++f) values->push_back(t.value(f));
    }
    if (!whole) {
        scratch_ = std::move(values);
        return scratch_ ? &*scratch_ : nullptr;
    }
    // A failed search is kept too, as an entry without values, until the cache is next emptied.
    auto& kept = reads_.rows[key];
    kept = std::move(values);
    return kept ? &*kept : nullptr;
}

// Adds one array row per field with the owner's name, the property and its value. It reads the
// cursor directly and not through the cache of MDXGetProp. The array is made three columns wide
// before the row id is checked, so a failed call can still leave it widened.
bool basemgr::MDXGetRowProp(RowArray* taArrayName, const Var& tiKey, const Var& tlReturnExpr) {
    SelectGuard keep(session());
    if (!taArrayName) {
        message("Invalid array Type!", "MDXGetRowProp");
        return false;
    }
    taArrayName->widen(3);
    if (!tiKey.isNumber()) {
        message("The row id must be a numeric expression.", "MDXGetRowProp");
        return false;
    }
    if (!SetRow(tiKey)) {
        message("Not a valid row id!", "MDXGetRowProp");
        return false;
    }
    // table() cannot be null here, since SetRow has just succeeded through it.
    db::Cursor& t = *table();
    // A blank array's first row is used instead of being left empty in front. Three fields fill
    // rows 0 to 2 of a blank array, but rows 4 to 6 of one that already has four.
    bool fillFirst = taArrayName->isBlank();
    const std::vector<QString>& names = propertyNames(t);
    const PropertyNames& cells = propertyNames_;
    // The ready-made owner cell serves as long as the name is the one it was made for; after a new
    // attach() it is built from name_.
    const Var owner = cells.ownerName == name_ ? cells.owner : Var(name_);
    taArrayName->reserve(taArrayName->rows() + t.fieldCount());
    for (int f = 0; f < t.fieldCount(); ++f) {
        const QString& property = names[f];
        const int row = fillFirst ? 0 : taArrayName->addRow();
        fillFirst = false;
        taArrayName->set(row, 0, owner);
        taArrayName->set(row, 1, cells.cells[f]);
        taArrayName->set(row, 2, Var(readValue(t, f, tlReturnExpr.isTrue(), property)));
    }
    return true;
}

// The names are built once and reused until the prefix or the field names change, for example
// after MDXCreateProp. The lists fields, names and cells run in parallel, and their index is the
// field number.
const std::vector<QString>& basemgr::propertyNames(const db::Cursor& t) {
    const std::vector<db::FieldDecl>& fields = t.structure().fields;
    PropertyNames& cached = propertyNames_;
    bool same = cached.prefix == cprefix && cached.fields.size() == fields.size();
    for (size_t f = 0; same && f < fields.size(); ++f) same = cached.fields[f] == fields[f].name;
    if (same) return cached.names;
    cached.prefix = cprefix;
    cached.fields.clear();
    cached.names.clear();
    cached.cells.clear();
    for (const db::FieldDecl& f : fields) {
        cached.fields.push_back(f.name);
        cached.names.push_back(GetPropertyName(Var(f.name)));
        cached.cells.emplace_back(cached.names.back());
    }
    cached.ownerName = name_;
    cached.owner = Var(name_);
    return cached.names;
}

// --- writing ----------------------------------------------------------------------------

bool basemgr::MDXSetProp(const Var& tcPropName, const Var& tuValue, const Var& tiKeyId) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "MDXSetProp");
        return false;
    }
    if (!tcPropName.isText()) {
        message("The property name must be a character expression.", "MDXSetProp");
        return false;
    }
    const QString field = GetDataName(Var(tcPropName.qtext().trimmed().toUpper()));
    if (!tiKeyId.isNumber()) {
        message("The row id must be a numeric expression.", "MDXSetProp");
        return false;
    }
    const int f = t->fieldIndex(field.toStdString());
    if (f < 0) {
        message("Property \"" + tcPropName.qtext() + "\" not found.", "MDXSetProp");
        return false;
    }
    const db::FieldDecl& decl = t->structure().fields[f];
    // Refused here rather than converted: a text holding "12" does not go into a numeric field.
    if (!tuValue.hasValue() || !suits(decl, tuValue.value())) {
        message("The data type of the property does not match the new value.", "MDXSetProp");
        return false;
    }
    if (!SetRow(tiKeyId)) {
        message("Not a valid row id!", "MDXSetProp");
        return false;
    }
    try {
        // The table may still refuse a value of the right type; its own error text is then shown
        // and the result is false.
        t->replace(decl.name, forField(decl, tuValue.value()));
    } catch (const std::exception& e) {
        message(QString::fromUtf8(e.what()), "MDXSetProp");
        return false;
    }
    return true;
}

// Takes an array laid out as MDXGetRowProp fills it and writes the values that differ. True means
// that a write took place.
bool basemgr::MDXSetRowProp(RowArray* taArrayName, const Var& tiKey) {
    SelectGuard keep(session());
    if (!tiKey.isNumber()) {
        message("The row id must be a numeric expression.", "MDXSetRowProp");
        return false;
    }
    if (!SetRow(tiKey)) {
        message("Not a valid row id!", "MDXSetRowProp");
        return false;
    }
    if (!taArrayName) return false;
    db::Cursor& t = *table();
    // Every change is checked first and written as one replace: a refusal
    // leaves the row exactly as it was.
    db::FieldValues changes;
    bool failed = false;
    for (int r = 0; r < taArrayName->rows() && !failed; ++r) {
        const Var& owner = taArrayName->at(r, 0);
        // Rows of other owners are passed over, so one array can go through several managers in
        // turn, each taking its own part.
        if (!owner.isText() || owner.qtext().trimmed().compare(name_, Qt::CaseInsensitive) != 0)
            continue;
        const Var& property = taArrayName->at(r, 1);
        const Var& value = taArrayName->at(r, 2);
        // A name that is not text gets -1 and goes the same way as an unknown property or a value
        // of the wrong type.
        const int f = property.isText() ? t.fieldIndex(GetDataName(property).toStdString()) : -1;
        if (f >= 0 && value.hasValue() && suits(t.structure().fields[f], value.value())) {
            const db::FieldDecl& decl = t.structure().fields[f];
            if (differs(t, decl, value.value()))
                changes.emplace_back(decl.name, forField(decl, value.value()));
            continue;
        }
        // In debug mode the user decides: OK leaves this property out and goes on with the rest,
        // Cancel gives up the whole row. Outside debug mode the first mismatch gives up the row
        // without a message.
        if (parent_->ldebugmode) {
            const int answer = parent_->messages().messageBox(
                "The data type of the property " + property.qtext() +
                    " does not match the new value." + "\r" + "Program: " + className_ +
                    ".MDXSetRowProp",
                framework::mb::kOkCancel + framework::mb::kQuestion, cproductname);
            if (answer == framework::mb::kAnswerCancel) failed = true;
        } else {
            failed = true;
        }
    }
    if (failed) return false;
    // False here also stands for "nothing to change", with no message to set it apart.
    if (changes.empty()) return false;
    try {
        t.replace(changes);
    } catch (const std::exception& e) {
        message(QString::fromUtf8(e.what()), "MDXSetRowProp");
        return false;
    }
    return true;
}

// Prepares once what is the same for the new rows of this manager, so that blankRow only has to
// copy it and set the id. Row r of the blank array belongs to field r, an order that storedRow
// relies on. Without a table the shape comes back with no properties.
basemgr::NewRowShape basemgr::newRowShape() {
    NewRowShape shape;
    db::Cursor* t = table();
    if (!t) return shape;
    bool first = true;
    for (const db::FieldDecl& f : t->structure().fields) {
        const QString property = GetPropertyName(Var(f.name));
        const int r = first ? 0 : shape.blank.addRow();
        first = false;
        Value v = Value::empty(f.type);
        // Texts begin at zero length instead of with the empty value of their type.
        if (f.type == Type::Character) v = Value::character("");
        if (f.type == Type::Memo) v = Value::memo("");
        // Remembers where the id goes, because that is the one cell in which blank rows differ.
        if (utf8::equalsNoCase(f.name, "iid")) shape.idRow = r;
        shape.blank.set(r, 0, Var(name_));
        shape.blank.set(r, 1, Var(property));
        shape.blank.set(r, 2, Var(v));
        shape.properties.push_back(property);
        shape.propertyTexts.push_back(property.toStdString());
        shape.keys.push_back(property.trimmed().toUpper());
    }
    shape.owner = name_.toStdString();
    return shape;
}

// For id 17 the copy holds the integer 17 in the value column of the iid row; a shape without an
// iid field is copied as it is.
RowArray basemgr::blankRow(const NewRowShape& shape, long long id) const {
    RowArray row = shape.blank;
    if (shape.idRow >= 0) row.set(shape.idRow, 2, Var(Value::integer(id)));
    return row;
}

// Works out the field values a new row would have once its array was written, without touching the
// table. If one entry is refused, the result falls back to a row with nothing but its id, as a
// refused MDXSetRowProp would leave it. Without a table the result is empty.
std::vector<Value> basemgr::storedRow(const NewRowShape& shape, const RowArray& row, long long id,
                                      bool fromShape) {
    db::Cursor* t = table();
    if (!t) return {};
    const std::vector<db::FieldDecl>& fields = t->structure().fields;
    const auto blank = [&] {
        std::vector<Value> out;
        for (const db::FieldDecl& f : fields)
            out.push_back(utf8::equalsNoCase(f.name, "iid") ? forField(f, Value::integer(id))
                                                            : Value::empty(f.type));
        return out;
    };
    std::vector<Value> out = blank();
    // Position alone identifies a field only when array, table and shape have the same number of
    // entries; otherwise the slower matching by owner and name is used.
    fromShape = fromShape && static_cast<size_t>(row.rows()) == fields.size() &&
                shape.propertyTexts.size() == fields.size();
    // Row r is field r here, so owner and property name are not looked at.
    for (int r = 0; fromShape && r < row.rows(); ++r) {
        const Var& value = row.at(r, 2);
        if (!value.hasValue() || !suits(fields[r], value.value())) return blank();
        out[r] = forField(fields[r], value.value());
    }
    for (int r = 0; !fromShape && r < row.rows(); ++r) {
        const Var& owner = row.at(r, 0);
        if (!owner.isText()) continue;
        // The shape's own entries match as stored; anything else is
        // compared as QString compares.
        const bool mine = utf8::equalsNoCase(utf8::trim(owner.value().asString()), shape.owner) ||
                          owner.qtext().trimmed().compare(name_, Qt::CaseInsensitive) == 0;
        if (!mine) continue;
        const Var& property = row.at(r, 1);
        const Var& value = row.at(r, 2);
        int f = -1;
        if (property.isText()) {
            // The shape's own entries name their fields in order.
            const size_t at = static_cast<size_t>(r);
            // If the third entry still carries the third property's text, it is field 2 and needs
            // no search. Another name, or a changed order, is looked up in the table.
            f = at < shape.propertyTexts.size() && at < fields.size() &&
                        property.value().asString() == shape.propertyTexts[at]
                    ? r
                    : t->fieldIndex(GetDataName(property).toStdString());
        }
        // Unlike MDXSetRowProp in debug mode, this asks no question: an unknown property or an
        // unsuitable value gives up the entries at once.
        if (f < 0 || !value.hasValue() || !suits(fields[f], value.value())) return blank();
        out[f] = forField(fields[f], value.value());
    }
    // A value the table refuses (a text too long, a number too wide) makes
    // MDXSetRowProp's one replace fail as a whole.
    try {
        // The cell is thrown away; the conversion is run for the error it raises when a value does
        // not fit its field.
        db::storage::Cell cell;
        for (size_t f = 0; f < fields.size(); ++f) db::storage::toCell(fields[f], out[f], cell);
    } catch (const db::DbError&) {
        return blank();
    }
    return out;
}

// Marks the row as deleted but leaves it in the table until MDXPackMeta packs it. A lock that
// cannot be had is reported with the same message as a missing row.
bool basemgr::MDXDeleteRow(const Var& tiRowId) {
    SelectGuard keep(session());
    if (!tiRowId.isNumber()) {
        message("The row id must be a numeric expression.", "MDXDeleteRow");
        return false;
    }
    if (!SetRow(tiRowId)) {
        message("Not a valid row id!", "MDXDeleteRow");
        return false;
    }
    db::Cursor& t = *table();
    try {
        // Set up before the lock is tried, so that the early return and an error also pass through
        // its release.
        db::UnlockOnExit release(t);
        if (!t.lock()) {
            message("Not a valid row id!", "MDXDeleteRow");
            return false;
        }
        t.markDeleted();
    } catch (const db::DbError&) {
        message("Not a valid row id!", "MDXDeleteRow");
        return false;
    }
    return true;
}

// --- properties added and dropped ----------------------------------------------------

namespace {

// The field of a new property; nullopt for a type the table engine has no
// column for (general and picture).
std::optional<db::FieldDecl> newField(const QString& name, const QString& type, int length,
                                      int decimals) {
    const std::string n = name.toStdString();
    // The letter may come in either case and with blanks around it. Character uses the length
    // alone; numeric uses length and decimals.
    const QString t = type.trimmed().toUpper();
    if (t == "C") return db::FieldDecl::character(n, length);
    if (t == "M") return db::FieldDecl::memo(n);
    if (t == "L") return db::FieldDecl::logical(n);
    if (t == "D") return db::FieldDecl::date(n);
    if (t == "T") return db::FieldDecl::dateTime(n);
    if (t == "I") return db::FieldDecl::integer(n);
    if (t == "N" || t == "F") return db::FieldDecl::numeric(n, length, decimals);
    // Double takes only its decimals, currency has four: both as wide numbers.
    if (t == "B") return db::FieldDecl::numeric(n, 20, decimals);
    if (t == "Y") return db::FieldDecl::numeric(n, 20, 4);
    // MDXCreateProp then adds no field, and its final check reports the failure.
    return std::nullopt;
}

// Used when a type is passed without a length: "N" alone becomes a numeric field 10 wide with no
// decimals. G has a length here although newField has no column for it.
int defaultLength(const QString& type) {
    const QString t = type.trimmed().toUpper();
    if (t == "Y" || t == "D" || t == "T" || t == "B") return 8;
    if (t == "I" || t == "M" || t == "G") return 4;
    if (t == "L") return 1;
    return 10;
}

}  // namespace

// Adds a field to the extension table and lists it in the parent's property cursor. The name is
// expected with its prefix, which is cut off to get the field name.
bool basemgr::MDXCreateProp(const Var& tcName, const Var& tcDataType, const Var& tnLen,
                            const Var& tnDecimals) {
    SelectGuard keep(session());
    if (!table()) {
        message("Unable to open Meta Data Table!", "MDXCreateProp");
        return false;
    }
    if (!tcName.passed()) {
        message("Invalid # of parameters passed", "MDXCreateProp");
        return false;
    }
    // A name without a type makes a memo. A type that is not text becomes an empty letter, for
    // which newField returns nothing.
    QString type = "M";
    int length = 4, decimals = 0;
    if (tcDataType.passed()) {
        type = tcDataType.isText() ? tcDataType.qtext().trimmed() : QString();
        length = tnLen.passed() ? static_cast<int>(tnLen.integer()) : defaultLength(type);
        decimals = tnDecimals.passed() ? static_cast<int>(tnDecimals.integer()) : 0;
    }
    const QString field = GetDataName(tcName);
    const QString property = tcName.isText() ? tcName.qtext().trimmed() : QString();
    const std::optional<db::FieldDecl> decl = newField(field, type, length, decimals);
    // Alias and table name are copied before the close, because afterwards there is no cursor to
    // ask.
    const std::string alias = cmdxalias.toStdString();
    const std::string tableName = table()->tableName();
    // Exclusive use: the manager's own open goes, the field is added, and
    // the table is opened shared again.
    try {
        session().close(alias);
    } catch (const db::DbError&) {
    }
    if (decl) {
        try {
            session().addField(tableName, *decl);
        } catch (const db::DbError&) {
        }
    }
    // Reopened even when the field was not added, so that the manager keeps its table after a
    // refusal.
    try {
        session().use(tableName, alias);
    } catch (const db::DbError&) {
    }
    // The cursor is asked for again after the reopening. Errors above were swallowed because the
    // outcome is judged here by whether the field exists, so a property that was there before also
    // counts as created.
    db::Cursor* t = table();
    if (!t || field.isEmpty() || t->fieldIndex(field.toStdString()) < 0) {
        message("Unable to add property: " + property, "MDXCreateProp");
        return false;
    }
    // Brings the parent's list of properties up to date; if that cursor cannot be made, the new
    // field stays and the result is still true.
    if (parent_->CreatePropCursor()) {
        db::Cursor& props = session().cursor(parent_->cpropcursorname.toStdString());
        props.append({{"cproperty", Value::character(GetPropertyName(Var(field)).toStdString())},
                      {"cobject", Value::character(name_.toStdString())},
                      {"cprodname", Value::character(cproductname.toStdString())}});
    }
    return true;
}

// Mirrors MDXCreateProp: close, change the structure, reopen, then look at the result. Dropping
// the field removes the property and its values from all rows of the table.
bool basemgr::MDXDeleteProp(const Var& tcName) {
    SelectGuard keep(session());
    if (!table()) {
        message("Unable to open Meta Data Table!", "MDXDeleteProp");
        return false;
    }
    if (!tcName.passed()) {
        message("Invalid # of parameters passed", "MDXDeleteProp");
        return false;
    }
    const QString field = GetDataName(tcName);
    const QString property = tcName.isText() ? tcName.qtext().trimmed() : QString();
    const std::string alias = cmdxalias.toStdString();
    const std::string tableName = table()->tableName();
    try {
        session().close(alias);
    } catch (const db::DbError&) {
    }
    try {
        // An empty name, as GetDataName returns for a value that is not text, must not reach
        // dropField; the check after the reopening reports it.
        if (!field.isEmpty()) session().dropField(tableName, field.toStdString());
    } catch (const db::DbError&) {
    }
    try {
        session().use(tableName, alias);
    } catch (const db::DbError&) {
    }
    db::Cursor* t = table();
    // Success means that the field is absent, so the name of a property that did not exist is also
    // answered with true.
    if (!t || field.isEmpty() || t->fieldIndex(field.toStdString()) >= 0) {
        message("Unable to delete property: " + property, "MDXDeleteProp");
        return false;
    }
    if (parent_->CreatePropCursor()) {
        db::Cursor& props = session().cursor(parent_->cpropcursorname.toStdString());
        props.setOrder("cproperty");
        // The key is padded to 30 characters, so that "cbCAPTION" is sought as "CBCAPTION" and 21
        // blanks, not as the start of a longer name.
        const std::string key =
            utf8::padRight(GetPropertyName(Var(field)).toUpper().toStdString(), 30);
        db::UnlockOnExit release(props);
        if (props.seek(key) && props.lock()) {
            props.markDeleted();
            // Moves off the row just deleted, and back to the last row if that passed the end, so
            // that the cursor is not left at the end of file.
            props.skip();
            if (props.eof()) props.goBottom();
        }
    }
    return true;
}

// Removes the rows that MDXDeleteRow has marked. Packing needs the table exclusively, so the
// manager's own open has to be closed first; if that close fails, nothing further is tried.
void basemgr::MDXPackMeta() {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message("Unable to open Meta Data Table!", "MDXPackMeta");
        return;
    }
    const std::string alias = cmdxalias.toStdString();
    const std::string tableName = t->tableName();
    try {
        session().close(alias);
    } catch (const db::DbError&) {
        return;
    }
    try {
        db::Cursor& exclusive = session().use(tableName, alias, db::OpenMode::Exclusive);
        exclusive.pack();
        session().close(alias);
    } catch (const db::DbError&) {
        // Another user has it open: nothing is removed.
        if (session().isOpen(alias)) session().close(alias);
    }
    // Opens the table again for normal use whether or not it was packed. Should this fail, the
    // next call to table() tries once more through the registry.
    try {
        session().use(tableName, alias);
    } catch (const db::DbError&) {
    }
}

// --- showing and printing ------------------------------------------------------------

QString basemgr::GetPrintOrShowInfo(const Var& tiRowId) {
    SelectGuard keep(session());
    if (!parent_->CreatePropCursor()) return QString();
    db::Cursor& props = session().cursor(parent_->cpropcursorname.toStdString());
    // The properties are gathered in a list first, so the loop that reads their values does not
    // depend on the position of the parent's cursor.
    std::vector<std::pair<QString, QString>> mine;
    // The rows are read without an order, in the sequence of the table, and the earlier order is
    // put back afterwards.
    const std::string order = props.order();
    props.clearOrder();
    for (props.goTop(); !props.eof(); props.skip())
        if (detail::fieldText(props, "cobject").trimmed().compare(name_, Qt::CaseInsensitive) == 0)
            mine.emplace_back(detail::fieldText(props, "cproperty").trimmed(),
                              detail::fieldText(props, "clongname").trimmed());
    if (!order.empty()) props.setOrder(order);
    if (mine.empty()) return QString();
    const QString name = detail::newShowCursor(*parent_);
    for (const auto& [property, longName] : mine) {
        // Expressions are asked for as written, so the display shows "=2+3" and not 5.
        const QString value = parent_->ConvertToChar(MDXGetProp(Var(property), tiRowId, Var(true)));
        session()
            .cursor(name.toStdString())
            .append({{"cproperty", Value::character(property.toStdString())},
                     {"clongname", Value::character(longName.toStdString())},
                     {"mvalue", Value::memo(value.toStdString())},
                     {"cdatatype", Value::character(GetDataType(Var(property)).toStdString())}});
    }
    // Appending leaves the cursor at the end; the display is to begin with the first property.
    session().cursor(name.toStdString()).goTop();
    return name;
}

bool basemgr::Show(const Var& tiRowId, const Var& tcCaption) {
    const QString name = GetPrintOrShowInfo(tiRowId);
    if (name.isEmpty()) return false;
    SelectGuard keep(session());
    // ShowForm receives no cursor name, so the new cursor is made the selected one before the
    // call.
    session().select(name.toStdString());
    // A caption that was not passed is left out of the call altogether, which lets ShowForm apply
    // its own default.
    if (tcCaption.passed())
        parent_->ShowForm(tiRowId, tcCaption);
    else
        parent_->ShowForm(tiRowId);
    try {
        session().close(name.toStdString());
    } catch (const db::DbError&) {
    }
    return true;
}

// Works like Show, with the same temporary cursor, but hands it to PrintForm. False means that the
// manager has no properties to print.
bool basemgr::Print(const Var& tiRowId) {
    const QString name = GetPrintOrShowInfo(tiRowId);
    if (name.isEmpty()) return false;
    SelectGuard keep(session());
    session().select(name.toStdString());
    parent_->PrintForm();
    try {
        session().close(name.toStdString());
    } catch (const db::DbError&) {
    }
    return true;
}

// --- hooks ----------------------------------------------------------------------------

bool basemgr::AddRow(const Var&, const Var&, const Var&, const Var&) {
    // The hooks below give neutral answers, so a manager without special rules need not supply
    // them: a new row is accepted, a notice is ignored and validation passes.
    return true;
}

void basemgr::MDXNotify(const Var&, const Var&, const Change&, const Var&, const Var&) {}

bool basemgr::Validate(const Var&) {
    return true;
}

void basemgr::MDXRemoveOrphan() {}

bool basemgr::MDXCheckCritical(const Var&, const Var&, const Var&, const Var&) {
    return true;
}

long long basemgr::MDXIsDetached(const Var&, const Var&, const Var&) {
    return 0;
}

// Adds the objects one after the other and ignores the answers of AddRow, so a refused object does
// not hold back those after it.
void basemgr::AddRows(const std::vector<NewObject>& objects) {
    for (const NewObject& o : objects) AddRow(Var(o.id), o.dbc, o.object, o.type);
}

// Tells whether an iid of at least `first` is in use. A table that cannot be opened or searched
// gives true, so a caller about to hand out ids from there must assume they are taken.
bool basemgr::holdsIdsFrom(long long first) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) return true;
    try {
        // The position is remembered as a record number, with 0 for the end of file. From 0 there
        // is nothing to return to, and the cursor stays where the search left it.
        const long long at = t->eof() ? 0 : t->recno();
        const bool found = t->locate(db::Condition("iid >= " + std::to_string(first)));
        if (at > 0) t->go(at);
        return found;
    } catch (const db::DbError&) {
        return true;
    }
}

}  // namespace torq::dictionary
