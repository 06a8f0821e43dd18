// The core-layer metadata manager: the look-ups of the catalogue, the rows
// of new objects and of view parameters, and finding a row.
#include "framework/dictionary/tavkmgr.h"

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/tavkmgr_impl.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::dictionary {

using namespace Qt::StringLiterals;

using detail::SelectGuard;
using detail::trimmedText;

// Makes the look-ups use the container named by dbc for the life of this object. A value that is
// no text or names no known kind leaves the present container in force. The old value is saved
// first, so scopes can be nested, as AddRow, fillNewRow and setCritical do.
ContainerScope::ContainerScope(tavkmgr& manager, const Var& dbc)
    : manager_(manager), saved_(manager.container_) {
    if (dbc.isText())
        if (auto kind = containerKind(dbc.qtext())) manager_.container_ = kind;
}

// Restoring here covers the early returns and exceptions of the methods that hold a scope.
ContainerScope::~ContainerScope() {
    manager_.container_ = saved_;
}

namespace detail {

// Builds the condition that finds a catalogue row, trimming and ignoring case on both sides:
// {"crectype", "F"} becomes UPPER(ALLTRIM(crectype)) == "F", and several pairs are joined with
// AND. Field names go into the text unchanged, so they must be plain column names.
db::Condition matchingRow(const std::vector<std::pair<const char*, QString>>& wanted) {
    std::string expression;
    bool literal = true;
    for (const auto& [field, value] : wanted) {
        const std::string v = value.trimmed().toUpper().toStdString();
        std::string quoted;
        // The expression has three ways to delimit text, and the first whose closing mark does not
        // occur in the value is taken. A value with all three marks cannot be written as a
        // literal; the text built so far is then dropped in favour of the function below.
        if (v.find('"') == std::string::npos)
            quoted = '"' + v + '"';
        else if (v.find('\'') == std::string::npos)
            quoted = '\'' + v + '\'';
        else if (v.find(']') == std::string::npos)
            quoted = '[' + v + ']';
        else
            literal = false;
        if (!expression.empty()) expression += " AND ";
        expression += std::string("UPPER(ALLTRIM(") + field + ")) == " + quoted;
    }
    if (literal) return db::Condition(expression);
    // The function owns copies of the names and values, because the condition can be evaluated
    // after `wanted` is gone. It makes the same trimmed, caseless comparison as the text form.
    std::vector<std::pair<std::string, QString>> copy;
    for (const auto& [field, value] : wanted) copy.emplace_back(field, value.trimmed().toUpper());
    return db::Condition([copy](const db::Cursor& row) {
        for (const auto& [field, value] : copy)
            if (QString::fromStdString(row.text(field)).trimmed().toUpper() != value) return false;
        return true;
    });
}

// Reduces a container path to its bare name: "C:\data\Sales.dbc" gives "SALES". The name is cut at
// its first dot.
QString containerStem(const QString& dbc) {
    QString name = dbc.trimmed();
    name.replace('\\', '/');
    name = name.section('/', -1);
    return name.section('.', 0, 0).toUpper();
}

}  // namespace detail

namespace {

constexpr const char* kOpenFailed = "Unable to open Meta Data Table!";

QString upperTrim(const Var& v) {
    return trimmedText(v).toUpper();
}

// The property name of row r, trimmed and upper case.
QString propertyKey(const RowArray& row, int r, const std::vector<QString>* keys) {
    // Prepared keys are returned as they are, so the list must already be trimmed, in capitals and
    // in row order. Rows beyond its end fall back to the name in column 1.
    if (keys && r < static_cast<int>(keys->size())) return (*keys)[r];
    return upperTrim(row.at(r, 1));
}

// The type letter Corvanth records for a field.
QString fieldTypeLetter(const db::FieldDecl& f) {
    switch (f.type) {
        case Type::Character:
            return "C";
        case Type::Memo:
            return "M";
        case Type::Numeric:
            return "N";
        case Type::Integer:
            return "I";
        case Type::Date:
            return "D";
        case Type::DateTime:
            return "T";
        case Type::Logical:
            return "L";
    }
    return QString();
}

int fieldPosition(const db::TableDecl& structure, const QString& name) {
    return structure.fieldIndex(name.trimmed().toStdString());
}

bool isEmptyValue(const Var& v) {
    return !v.hasValue() || v.value().isEmpty();
}

}  // namespace

tavkmgr::tavkmgr() : basemgr("tavkmgr") {
    cprefix = "KW";
    cproductname = "Corvanth";
    cmdxalias = "Corvanth";
}

// The container set by a ContainerScope comes before the one the parent reports. With neither
// scope nor parent there is no kind, and OpenCursor then opens nothing.
std::optional<db::DatabaseKind> tavkmgr::currentKind() const {
    if (container_) return container_;
    if (!parent()) return std::nullopt;
    return containerKind(parent()->GetDBC());
}

QString tavkmgr::containerText() const {
    const auto kind = currentKind();
    return kind ? containerName(*kind) : QString();
}

// The list is a snapshot to be taken before a look-up opens tables and then given to closeOpened.
// With lclosetables off it is empty and closeOpened does nothing, so the tables stay open.
QStringList tavkmgr::openAliases() const {
    QStringList out;
    if (!lclosetables) return out;
    for (const std::string& a : session().aliases()) out << QString::fromStdString(a);
    return out;
}

// Hands the aliases from before and after the look-up to the parent's CloseTables. Pass the list
// taken before the first table was opened; a later one would already include it.
void tavkmgr::closeOpened(const QStringList& before) {
    if (!lclosetables) return;
    const QStringList now = openAliases();
    parent()->CloseTables(&before, &now);
}

// Opens a table or view of the current container under the alias. An alias that is open already is
// only selected, without a check that it holds the requested table.
void tavkmgr::OpenCursor(const Var& tcTableName, const Var& tcAlias) {
    if (!tcTableName.isFilledText() || !tcAlias.isFilledText()) return;
    const std::string alias = tcAlias.qtext().trimmed().toStdString();
    if (session().isOpen(alias)) {
        session().select(alias);
        return;
    }
    const auto kind = currentKind();
    if (!kind) return;
    const std::string name = tcTableName.qtext().trimmed().toLower().toStdString();
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    try {
        // A view is taken only if its base table belongs to the current container and the
        // container has no table of the same name; with such a clash the table wins.
        if (const db::ViewDecl* view = catalogue.findView(name);
            view && catalogue.find(*kind, view->baseTable) && !catalogue.find(*kind, name)) {
            // Each parameter gets the empty value of its type, so that the view can be opened
            // without asking for real ones.
            std::vector<Value> parameters;
            for (const db::ViewParameter& p : view->parameters)
                parameters.push_back(Value::empty(p.type));
            session().useView(name, parameters, alias, false);
        } else if (catalogue.find(*kind, name)) {
            session().use(name, alias);
        }
    } catch (const db::DbError&) {
    }
}

// Opens the table under its own name with blanks turned into underscores, so "order lines" gets
// the alias "order_lines". Returns null if the alias is not open afterwards. The cursor belongs to
// the session, so read what is needed from it before closeOpened runs.
db::Cursor* tavkmgr::openForLookUp(const QString& name) {
    QString alias = name.trimmed();
    alias.replace(' ', '_');
    OpenCursor(Var(name), Var(alias));
    const std::string a = alias.toStdString();
    return !a.empty() && session().isOpen(a) ? &session().cursor(a) : nullptr;
}

// --- look-ups ----------------------------------------------------------------------

Var tavkmgr::GetTagProp(const Var& tcProperty, const Var& tcTagName, const Var& tcTable,
                        const Var& tuDefault) {
    SelectGuard keep(session());
    const QStringList before = openAliases();
    // The default stands for an unknown table, an unknown tag and an unknown property alike.
    Var out = tuDefault;
    if (db::Cursor* c = tcTable.isText() ? openForLookUp(tcTable.qtext()) : nullptr) {
        const int at = c->structure().tagIndex(trimmedText(tcTagName).toStdString());
        if (at >= 0) {
            const db::TagDecl& tag = c->structure().tags[at];
            const QString p = upperTrim(tcProperty);
            // tagIndex counts from 0 and the stored order from 1, so the first tag is reported as
            // 1.
            if (p == "KWNCDXORDER") out = Var(at + 1);
            if (p == "KWMTAGFILTER") out = Var(tag.forCondition);
            if (p == "KWMTAGEXPR") out = Var(tag.key);
            if (p == "KWCTAGTYPE") out = Var(tag.unique ? "Candidate" : "Regular");
            if (p == "KWLASCENDING") out = Var(true);
        }
    }
    closeOpened(before);
    return out;
}

// Derives a caption from a field name: "cust_name" gives "Cust Name". With naming conventions the
// first character is taken as a prefix and removed, so "ccust_name" also gives "Cust Name". A name
// of one character then yields an empty caption, which fieldFacts replaces.
QString tavkmgr::captionFromName(const QString& field, bool namingConventions) {
    auto capitalise = [](QString text) {
        bool start = true;
        for (QChar& ch : text) {
            ch = start ? ch.toUpper() : ch.toLower();
            start = ch == ' ';
        }
        return text;
    };
    QString caption = capitalise(QString(field).replace('_', ' '));
    if (namingConventions) caption = capitalise(caption.mid(1));
    return caption;
}

// Collects a field's declaration and caption in one look-up, for factProp to answer from. It
// leaves the table it opened open, so the caller must enclose it with openAliases and closeOpened.
// If the table or the field is missing, found stays false.
tavkmgr::FieldFacts tavkmgr::fieldFacts(const QString& fieldName, const QString& table) {
    FieldFacts facts;
    // A table part in the name is removed but not used; the table to open is the one in `table`.
    const QString field = fieldName.contains('.') ? fieldName.section('.', 1) : fieldName;
    db::Cursor* c = openForLookUp(table);
    if (!c) return facts;
    const int at = fieldPosition(c->structure(), field);
    if (at < 0) return facts;
    facts.found = true;
    facts.field = c->structure().fields[at];
    // The declared caption comes first, then one made from the name, and last the name as it was
    // passed in, including any table part.
    QString caption = QString::fromStdString(facts.field.caption);
    if (caption.trimmed().isEmpty()) caption = captionFromName(field.trimmed(), lnamingconventions);
    if (caption.trimmed().isEmpty()) caption = fieldName;
    while (caption.endsWith(' ')) caption.chop(1);
    // Trailing blanks are gone by now. Otherwise factProp would split a one-word caption at such a
    // blank and report an empty second column heading.
    facts.caption = caption;
    return facts;
}

// Answers one property from facts already read, without opening anything. A field that was not
// found, or a property not listed here such as KWMINFORMAT, gives back `def`.
Var tavkmgr::factProp(const FieldFacts& facts, const QString& property, const Var& def) {
    if (!facts.found) return def;
    const db::FieldDecl& f = facts.field;
    const QString& caption = facts.caption;
    const int blank = caption.indexOf(' ');
    const QString p = property.trimmed().toUpper();
    if (p == "KWCFIELD"_L1) return Var(f.name);
    if (p == "KWCTYPE"_L1) return Var(fieldTypeLetter(f));
    if (p == "KWLBINARY"_L1 || p == "KWLNULL"_L1) return Var(false);
    if (p == "KWNSIZE"_L1) return Var(f.width);
    if (p == "KWNDECIMALS"_L1) return Var(f.decimals);
    if (p == "KWCSCXPROMPT"_L1 || p == "KWCDLGPROMPT"_L1 || p == "KWCLSTPROMPT"_L1)
        return Var(caption);
    // The two column headings split the caption at its first blank: "Customer Name" gives
    // "Customer" and "Name". A caption of one word fills the first and leaves the second at `def`.
    if (p == "KWCFRXCOL1"_L1) return Var(blank < 0 ? caption : caption.left(blank));
    if (p == "KWCFRXCOL2"_L1) return blank < 0 ? def : Var(caption.mid(blank + 1));
    if (p == "KWMMESSAGE"_L1 || p == "KWMTOOLTIP"_L1) return Var("Enter " + caption);
    return def;
}

Var tavkmgr::fieldProp(const QString& property, const QString& fieldName, const QString& table,
                       const Var& def) {
    return factProp(fieldFacts(fieldName, table), property, def);
}

Var tavkmgr::GetFieldProp(const Var& tcProperty, const Var& tcFieldName, const Var& tcTable,
                          const Var& tuDefault) {
    if (!tcProperty.isText() || !tcFieldName.isText() || !tcTable.isText()) return tuDefault;
    SelectGuard keep(session());
    const QStringList before = openAliases();
    // The value is complete before the tables are closed, as it is copied out of the cursor's
    // structure by fieldFacts.
    const Var out = fieldProp(tcProperty.qtext(), tcFieldName.qtext(), tcTable.qtext(), tuDefault);
    closeOpened(before);
    return out;
}

// tcObject is the child table and tcParentTable the parent; both must match, without regard to
// case. The first relation between the two in the current container answers, so a second one
// between the same tables is not reached.
Var tavkmgr::GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                         const Var& tuDefault) {
    SelectGuard keep(session());
    const auto kind = currentKind();
    if (!kind) return tuDefault;
    const QString child = upperTrim(tcObject), parentTable = upperTrim(tcParentTable);
    const db::Catalogue& catalogue = session().location().companyDatabase()->catalogue();
    for (const db::RelationDecl& r : catalogue.relations(*kind)) {
        if (QString::fromStdString(r.parentTable).trimmed().toUpper() != parentTable ||
            QString::fromStdString(r.childTable).trimmed().toUpper() != child)
            continue;
        const QString p = upperTrim(tcProperty);
        if (p == "KWCCHILDTBL") return Var(r.childTable);
        if (p == "KWCCURSOR") return Var(r.parentTable);
        // The relation only names its tags. The key expression behind a tag is fetched through
        // GetTagProp, which yields an empty text here if the tag cannot be found.
        if (p == "KWMPARNTEXPR")
            return GetTagProp(Var("KWMTAGEXPR"), Var(r.parentTag), Var(r.parentTable), Var(""));
        if (p == "KWMCHILDEXPR")
            return GetTagProp(Var("KWMTAGEXPR"), Var(r.childTag), Var(r.childTable), Var(""));
        return tuDefault;
    }
    return tuDefault;
}

// --- view parameters -------------------------------------------------------------

QString tavkmgr::GetParams(const Var& tcViewName) {
    if (!tcViewName.isFilledText()) return QString();
    SelectGuard keep(session());
    const QStringList before = openAliases();
    QString out;
    // The list is copied before the cursor is closed. A view that cannot be opened gives an empty
    // text, from which Params2Array makes no entries.
    if (db::Cursor* c = openForLookUp(tcViewName.qtext()); c && c->kind() == 1)
        out = QString::fromStdString(c->parameterList());
    closeOpened(before);
    return out;
}

// Splits a list such as vp_id,'N';vp_name,'C' into the pairs (vp_id, N) and (vp_name, C). Entries
// are separated by semicolons, and the number of commas gives the number of entries, so each entry
// must hold exactly one comma.
std::vector<std::pair<QString, QString>> tavkmgr::Params2Array(const QString& tcParamString) {
    std::vector<std::pair<QString, QString>> out;
    QString rest = tcParamString;
    const int count = static_cast<int>(tcParamString.count(','));
    for (int n = 0; n < count; ++n) {
        QString entry = rest;
        const int semi = rest.indexOf(';');
        if (semi >= 0) {
            entry = rest.left(semi);
            rest = rest.mid(semi + 1);
        }
        const QString name = entry.section(',', 0, 0);
        // The type is the second character from the end, the letter just before the closing quote.
        // An entry shorter than two characters gets an empty type.
        const QString type = entry.size() >= 2 ? QString(entry[entry.size() - 2]) : QString();
        out.emplace_back(name, type);
    }
    return out;
}

// Looks for a parameter row by view, name and type together, so a parameter whose type has changed
// counts as absent. With tlReturnId the answer is the row's iid or 0, otherwise true or false.
Var tavkmgr::IsMDXParam(const Var& tcCursorName, const Var& tcFieldName, const Var& tcDataType,
                        const Var& tlReturnId) {
    const bool returnId = tlReturnId.isTrue();
    const Var none = returnId ? Var(0) : Var(false);
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) return none;
    // locate moves the record pointer, so the position is noted here and put back below. At the
    // end of the table 0 is noted and the pointer is not put back.
    const long long recno = t->eof() ? 0 : t->recno();
    const bool found = t->locate(detail::matchingRow({{"crectype", "P"},
                                                      {"ccursor", trimmedText(tcCursorName)},
                                                      {"cfield", trimmedText(tcFieldName)},
                                                      {"ctype", trimmedText(tcDataType)}}));
    const long long id = found ? t->integer("iid") : 0;
    if (recno > 0 && recno <= t->recordCount()) t->go(recno);
    if (returnId) return Var(id);
    return Var(found);
}

// Creates the row of one view parameter. Nothing happens if the metadata table is unavailable, the
// id is not a number of at least 1, or SetRow reports that the id already has a row.
void tavkmgr::InsertParameter(const Var& tnRowId, const Var& tcCursorName, const Var& tcParamName,
                              const Var& tcParamType) {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t || !tnRowId.isNumber() || tnRowId.integer() < 1) return;
    const QString view = trimmedText(tcCursorName), name = trimmedText(tcParamName);
    // A parameter named after a field borrows that field's description: "vp_custid" is looked up
    // as "custid" in the view. A name without the prefix is looked up unchanged.
    const QString source = name.startsWith("VP_", Qt::CaseInsensitive) ? name.mid(3) : name;
    if (SetRow(tnRowId)) return;
    try {
        // The row is first added with nothing but its id, so that it can be read back as a
        // property array, changed and stored.
        t->append({{"iid", Value::integer(tnRowId.integer())}});
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "InsertParameter");
        return;
    }
    RowArray row(1, 3);
    if (!basemgr::MDXGetRowProp(&row, tnRowId, Var(true))) return;
    for (int r = 0; r < row.rows(); ++r) {
        const QString p = upperTrim(row.at(r, 1));
        const Var current = row.at(r, 2);
        // Properties not named below are written back with the value they already have.
        Var value = current;
        if (p == "KWMPATH") value = Var("");
        if (p == "KWCDBCNAME") value = Var(containerText());
        if (p == "KWCRECTYPE") value = Var("P");
        if (p == "KWCCURSOR") value = tcCursorName;
        if (p == "KWCTYPE") value = tcParamType;
        if (p == "KWCFIELD") value = tcParamName;
        if (p == "KWTLASTMOD") value = Var(DateTime::now());
        // Size, prompt, messages and the like come from the matching field of the view. If the
        // view has no such field, GetFieldProp returns the current value and nothing changes.
        if (p == "KWNSIZE" || p == "KWNDECIMALS" || p == "KWCSCXPROMPT" || p == "KWMINFORMAT" ||
            p == "KWMMESSAGE" || p == "KWMTOOLTIP" || p == "KWMRANGELO" || p == "KWMRANGEHI")
            value = GetFieldProp(Var(p), Var(source), Var(view.toUpper()), current);
        row.set(r, 2, value);
    }
    parent()->MDXSetRowProp(&row, tnRowId, Var(Name()));
}

// Adds a row for each parameter of the view that has none yet, so calling it again for an
// unchanged view adds nothing for those already recorded. An id of 0 from NewID skips that
// parameter and the loop goes on.
void tavkmgr::AddViewParam(const Var& tcCursorName) {
    const QString params = GetParams(tcCursorName);
    for (const auto& [name, type] : Params2Array(params)) {
        if (IsMDXParam(tcCursorName, Var(name), Var(type)).isTrue()) continue;
        const long long id = parent()->NewID();
        if (id != 0) InsertParameter(Var(id), tcCursorName, Var(name), Var(type));
    }
}

// --- finding rows ------------------------------------------------------------------

QString tavkmgr::GetCursorName(const Var& tcCursor) {
    // Resolves an alias to the name of its table. An alias open in this manager's session is
    // preferred to one in the active session; a name open in neither is taken to be the table name
    // itself.
    QString name = upperTrim(tcCursor);
    const std::string alias = name.toStdString();
    db::Session* where = nullptr;
    if (!alias.empty() && session().isOpen(alias)) {
        where = &session();
    } else if (parent()->hooks.activeSession) {
        db::Session* active = parent()->hooks.activeSession();
        if (active && !alias.empty() && active->isOpen(alias)) where = active;
    }
    if (where) name = QString::fromStdString(where->cursor(alias).tableName());
    // Extension and path are cut off, so "data/cust.dbf" gives "CUST".
    name = name.section('.', 0, 0);
    name.replace('/', '\\');
    name = name.section('\\', -1);
    return name.toUpper();
}

// Returns the iid of a catalogue row, or 0 if the arguments do not fit or no row matches. It does
// not open the catalogue: with nothing open under cmdxalias the answer is 0.
long long tavkmgr::FindID(const Var& tcType, const Var& tcItem) {
    if (!tcType.isText() || !tcItem.isText()) return 0;
    if (cmdxalias.isEmpty() || !session().isOpen(cmdxalias.toStdString())) return 0;
    SelectGuard keep(session());
    db::Cursor& t = session().cursor(cmdxalias.toStdString());
    const QString type = upperTrim(tcType), item = tcItem.qtext();
    db::Condition wanted;
    if (type == "CURSOR" && !item.trimmed().isEmpty()) {
        wanted = detail::matchingRow({{"crectype", "C"}, {"ccursor", item}});
    } else if (type == "FIELD" && item.contains('.')) {
        // The part before the dot may be an alias. GetCursorName turns it into the table name
        // under which the field row is stored, so a control bound to an alias still finds its
        // field.
        const QString cursor = GetCursorName(Var(item.section('.', 0, 0)));
        wanted = detail::matchingRow(
            {{"crectype", "F"}, {"cfield", item.section('.', 1).trimmed()}, {"ccursor", cursor}});
    } else {
        return 0;
    }
    // The record pointer stays where locate left it; unlike IsMDXParam, this method does not
    // restore it.
    return t.locate(wanted) ? t.integer("iid") : 0;
}

// --- critical properties and new rows ---------------------------------------------------

void tavkmgr::SetCritical(const Var&, const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                          RowArray* taProps) {
    if (!taProps) return;
    // Starts empty for each call, so no declaration from an earlier object is reused.
    std::optional<FieldFacts> facts;
    setCritical(tcDbc, tcObject, tcObjType, *taProps, facts);
}

// Overwrites the properties that follow from the database itself, even if they hold a value, and
// stamps KWTLASTMOD. The other properties are left alone. `facts` is passed by reference so that
// fillNewRow can go on using a declaration read here.
void tavkmgr::setCritical(const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                          RowArray& props, std::optional<FieldFacts>& facts,
                          const std::vector<QString>* keys) {
    RowArray* taProps = &props;
    // The tag, field and relation look-ups below take their container from the manager, so the
    // scope must be in place before the first of them.
    ContainerScope scope(*this, tcDbc);
    const QString type = detail::normalType(trimmedText(tcObjType));
    const Var object(GetObjectName(tcObject)), parentName(GetParentName(tcObject));
    // These lists decide which properties are derived for each type of object. A property not
    // listed keeps its value, whatever a look-up could say about it.
    static const QStringList tagProps = {"KWNCDXORDER", "KWMTAGFILTER", "KWMTAGEXPR", "KWCTAGTYPE",
                                         "KWLASCENDING"};
    static const QStringList fieldProps = {"KWCFIELD", "KWCTYPE",     "KWLBINARY",
                                           "KWNSIZE",  "KWNDECIMALS", "KWLNULL"};
    static const QStringList joinProps = {"KWCCHILDTBL", "KWMPARNTEXPR", "KWMCHILDEXPR",
                                          "KWCCURSOR"};
    // A field's declaration is looked up once for all its properties, as
    // GetFieldProp would for each.
    for (int r = 0; r < taProps->rows(); ++r) {
        const QString p = propertyKey(*taProps, r, keys);
        const Var current = taProps->at(r, 2);
        if (type == "Index"_L1 && tagProps.contains(p))
            taProps->set(r, 2, GetTagProp(Var(p), object, parentName, current));
        else if ((type == "Table"_L1 || type == "View"_L1) && p == "KWCTYPE"_L1)
            taProps->set(r, 2, Var(type.left(1).toUpper()));
        else if (type == "Field"_L1 && fieldProps.contains(p)) {
            // An empty optional means not looked up yet. A field that was not found is stored too,
            // with found false, so the table is not opened again for the next property.
            if (!facts) {
                SelectGuard lookUp(session());
                const QStringList before = openAliases();
                facts = fieldFacts(object.qtext(), parentName.qtext());
                closeOpened(before);
            }
            taProps->set(r, 2, factProp(*facts, p, current));
        }
        else if (type == "Relation"_L1 && joinProps.contains(p))
            taProps->set(r, 2, GetJoinProp(Var(p), object, parentName, current));
        else if (p == "KWTLASTMOD"_L1)
            taProps->set(r, 2, Var(DateTime::now()));
    }
}

// Adds the catalogue row of one new object. Every path returns true, so the result does not tell
// whether a row was added; failures to open or append are reported through message.
bool tavkmgr::AddRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                     const Var& tcObjType) {
    const QString type = detail::normalType(trimmedText(tcObjType));
    if (!detail::isObjectType(type)) return true;
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return true;
    }
    if (!tnRowId.passed() || !tcDbc.passed() || !tcObject.passed() || !tcObjType.passed()) {
        if (parent()->ldebugmode)
            parent()->messages().messageBox("Invalid # of parameters passed to the AddRow method.",
                                            framework::mb::kOk + framework::mb::kExclamation,
                                            QString());
        return true;
    }
    // An object whose id already has a row is left as it is, so repeated calls neither duplicate
    // nor reset it.
    if (!tnRowId.isNumber() || tnRowId.integer() < 1 || SetRow(tnRowId)) return true;
    ContainerScope scope(*this, tcDbc);
    try {
        // The bare row has to exist before its properties can be read into the array; fillNewRow
        // then completes the array and the parent stores it.
        t->append({{"iid", Value::integer(tnRowId.integer())}});
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), "AddRow");
        return true;
    }
    RowArray row(1, 3);
    if (!basemgr::MDXGetRowProp(&row, tnRowId, Var(true))) return true;
    fillNewRow(tnRowId, tcDbc, tcObject, tcObjType, row);
    parent()->MDXSetRowProp(&row, tnRowId, Var(Name()));
    // The parameters come after the view's own row. They get rows and ids of their own through
    // AddViewParam.
    if (type == "View") AddViewParam(Var(GetObjectName(tcObject)));
    return true;
}

// Fills the property array of a new row in two passes: setCritical first writes what the database
// dictates, then the loop supplies defaults for properties that are still empty. The array is only
// changed in memory; storing it is up to the caller.
void tavkmgr::fillNewRow(const Var&, const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                         RowArray& row, const std::vector<QString>* keys) {
    ContainerScope scope(*this, tcDbc);
    const QString type = detail::normalType(trimmedText(tcObjType));
    std::optional<FieldFacts> facts;  // read at the first field property
    setCritical(tcDbc, tcObject, tcObjType, row, facts, keys);
    const QString object = GetObjectName(tcObject), parentName = GetParentName(tcObject);
    static const QStringList fieldTexts = {
        "KWCFIELD",    "KWCSCXPROMPT", "KWCDLGPROMPT", "KWCLSTPROMPT", "KWCFRXCOL1", "KWCFRXCOL2",
        "KWMINFORMAT", "KWMOUTFORMAT", "KWMMESSAGE",   "KWMTOOLTIP",   "KWMRANGELO", "KWMRANGEHI"};
    for (int r = 0; r < row.rows(); ++r) {
        const Var current = row.at(r, 2);
        // A value set by setCritical or already present in the row is kept; only empty ones get a
        // default.
        if (!isEmptyValue(current)) continue;
        const QString p = propertyKey(row, r, keys);
        Var value = current;
        if (p == "KWCDBCNAME"_L1) {
            // A container given by the caller is recorded by its bare name in capitals; without
            // one the name of the current container is used.
            value =
                Var(tcDbc.isFilledText() ? detail::containerStem(tcDbc.qtext()) : containerText());
        } else if (p == "KWCRECTYPE"_L1) {
            // Tables and views share the letter "C", which FindID relies on for "CURSOR", as it
            // does on "F" for "FIELD". A type without a letter of its own, such as a connection,
            // gets "O".
            value = Var(type == "Field"_L1                     ? "F"
                        : type == "Table"_L1 || type == "View"_L1 ? "C"
                        : type == "Relation"_L1                ? "J"
                        : type == "Index"_L1                   ? "I"
                        : type == "Database"_L1                ? "D"
                                                            : "O");
        } else if (p == "KWCCURSOR"_L1) {
            // For tables and views the cursor is the object itself; for fields, indexes and
            // connections it is the parent.
            if (type == "Table"_L1 || type == "View"_L1) value = Var(object);
            if (type == "Field"_L1 || type == "Index"_L1 || type == "Connection"_L1) value = Var(parentName);
        } else if (p == "KWCTAGNAME"_L1 && type == "Index"_L1) {
            value = Var(object);
        } else if (p == "KWCTYPE"_L1 && (type == "Table"_L1 || type == "View"_L1)) {
            value = Var(type.left(1));
        } else if (type == "Field"_L1 && fieldTexts.contains(p)) {
            // Usually setCritical has read the declaration already. The look-up happens here only
            // if the row held none of the properties that made setCritical need it.
            if (!facts) {
                SelectGuard lookUp(session());
                const QStringList before = openAliases();
                facts = fieldFacts(object, parentName);
                closeOpened(before);
            }
            value = factProp(*facts, p, current);
        } else if (p == "KWTLASTMOD"_L1) {
            value = Var(DateTime::now());
        }
        row.set(r, 2, value);
    }
}

// Adds the rows of many objects, collecting them so that the table is appended to once. The ids
// collected must be new, since only the AddRow path asks SetRow whether a row exists.
void tavkmgr::AddRows(const std::vector<NewObject>& objects) {
    // The types kept for batchType describe the latest call only.
    batchTypes_.clear();
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "AddRow");
        return;
    }
    const int typeField = t->fieldIndex("ctype");
    const NewRowShape shape = newRowShape();
    std::vector<std::vector<Value>> rows;
    for (const NewObject& o : objects) {
        const QString type = detail::normalType(trimmedText(o.type));
        // Views need their parameter rows as well, so they take the single path through AddRow,
        // which also deals with unknown types and ids below 1. These rows are written at once and
        // therefore precede the collected ones in the table.
        if (!detail::isObjectType(type) || type == "View" || o.id < 1) {
            AddRow(Var(o.id), o.dbc, o.object, o.type);
            continue;
        }
        // The array is built in memory from the shape, so no bare row has to be appended and read
        // back. The shape's keys spare fillNewRow from normalising the property names again for
        // each object.
        RowArray row = blankRow(shape, o.id);
        fillNewRow(Var(o.id), o.dbc, o.object, o.type, row, &shape.keys);
        rows.push_back(storedRow(shape, row, o.id, true));
        // The type is taken from the stored form of the row, so batchType answers with what goes
        // into the table. A table without ctype or an empty row records nothing.
        if (typeField >= 0 && !rows.back().empty())
            batchTypes_[o.id] = QString::fromStdString(rows.back()[typeField].asString());
    }
    try {
        t->appendRows(rows);
    } catch (const db::DbError& e) {
        // The types were noted before the append. They are dropped when it fails, so that
        // batchType does not answer for rows whose append failed.
        batchTypes_.clear();
        message(QString::fromUtf8(e.what()), "AddRow");
    }
}

// Gives the type for an id from the latest batch. No value means the id was not collected there,
// for instance because it belongs to a view, and its type has to be found another way.
std::optional<QString> tavkmgr::batchType(long long id) const {
    const auto at = batchTypes_.find(id);
    if (at == batchTypes_.end()) return std::nullopt;
    return at->second;
}

}  // namespace torq::dictionary
