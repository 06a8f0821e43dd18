// The meta manager's registry, row ids and catalogue operations.
#include <algorithm>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/metamgr_impl.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;
using detail::trimmedText;

namespace {

QString methodName(const char* method) {
    return QString("MetaMgr.") + method;
}

// The system record, found through the registry's tag; false when missing.
bool seekSystemRecord(db::Cursor& reg, const QString& tag) {
    reg.setOrder(tag.toStdString());
    // The key is padded with blanks to the declared width of cprodname, so that it is as long as
    // the stored field.
    const int width = reg.structure().fields[reg.fieldIndex("cprodname")].width;
    return reg.seek(utf8::padRight(kSystemRecord, width));
}

// Appends one entry of the block that GetRelDetail walks: total length in four bytes, low byte
// first, the id's length in two, the id, then the trimmed value with a closing NUL. The length
// counts itself: id 13 with the value "id" takes 4 + 2 + 1 + 3 = 10 bytes, 0A 00 00 00 01 00 0D 69
// 64 00. A new layout must also go into GetRelDetail and into the needle of DBGetDBCKey.
void appendEntry(std::string& block, unsigned char id, const QString& value) {
    const std::string text = value.trimmed().toStdString() + '\0';
    const uint32_t length = static_cast<uint32_t>(4 + 2 + 1 + text.size());
    for (int i = 0; i < 4; ++i) block += static_cast<char>((length >> (8 * i)) & 0xFF);
    block += static_cast<char>(1);
    block += static_cast<char>(0);
    block += static_cast<char>(id);
    block += text;
}

}  // namespace

// Does nothing when the registry is already open, so methods can call it before each use. It fails
// without a message; NewID and raiseCounter word their own.
bool MetaMgr::OpenMdxMeta() {
    if (registry()) return true;
    QString table = cregistryname;
    // The table is looked up without its extension ("reg.dbf" becomes "reg"), while the alias
    // below keeps cregistryname unchanged.
    if (table.toUpper().endsWith(".DBF")) table.chop(4);
    try {
        SelectGuard keep(session());
        db::TableDecl decl;
        if (!impl_->location.installation().installationDatabase()->findTable(table.toStdString(),
                                                                              decl))
            return false;
        session().use(table.toStdString(), cregistryname.toStdString());
    } catch (const db::DbError&) {
        return false;
    }
    return registry() != nullptr;
}

// Takes the next row id from ilastid in the system record: 41 there gives 42, which is written
// back and returned. 0 means that no id was given, and DBGetDBCKey tests for it before it tags
// anything.
long long MetaMgr::NewID() {
    SelectGuard keep(session());
    const QString method = methodName("NewID");
    if (!OpenMdxMeta()) {
        message("Unable to locate registry table. Cannot generate a new row id.", method);
        return 0;
    }
    db::Cursor& reg = *registry();
    try {
        if (!seekSystemRecord(reg, cregistrytag)) {
            message("Unable to locate the System Record.  Cannot generate a new row id.", method);
            return 0;
        }
        // The lock comes before ilastid is read: two sessions that both read 41 would both hand
        // out 42.
        db::UnlockOnExit release(reg);
        if (!reg.lock()) {
            message("Unable to update the last used row id.", method);
            return 0;
        }
        const long long id = reg.integer("ilastid") + 1;
        reg.replace(
            {{"ilastid", Value::integer(id)}, {"tlastupdt", Value::dateTime(DateTime::now())}});
        // Set after the write, so a failed update leaves the upper bound of IsGoodID where it was.
        imaxid = id;
        return id;
    } catch (const db::DbError& e) {
        message("Unable to update the last used row id.", method);
        return 0;
    }
}

// Makes ilastid at least id and never lowers it: 50 stays 50 for id 42 and becomes 60 for id 60.
// The result is false only when the registry cannot be opened; a missing system record, a failed
// lock or a failed write gives a message and still returns true.
bool MetaMgr::raiseCounter(long long id) {
    SelectGuard keep(session());
    const QString method = methodName("AddRow");
    if (!OpenMdxMeta()) {
        message("Unable to open registry table. Cannot generate update the row id.", method);
        return false;
    }
    imaxid = id;
    db::Cursor& reg = *registry();
    try {
        if (!seekSystemRecord(reg, cregistrytag)) {
            message("Unable to locate the System Record.  Cannot generate a new row id.", method);
            return true;
        }
        db::UnlockOnExit release(reg);
        if (!reg.lock()) {
            message("Unable to update the last used row id.", method);
            return true;
        }
        reg.replace({{"ilastid", Value::integer(std::max(reg.integer("ilastid"), id))},
                     {"tlastupdt", Value::dateTime(DateTime::now())}});
    } catch (const db::DbError&) {
        message("Unable to update the last used row id.", method);
    }
    return true;
}

// A test of range alone, 1 to imaxid with both ends included; the row itself is not looked up.
// While imaxid is unset, no id is good.
bool MetaMgr::IsGoodID(const Var& id) const {
    if (!id.isNumber()) return false;
    const Decimal v = id.value().asDecimal();
    return v >= Decimal::fromInt(1) && imaxid && v <= Decimal::fromInt(*imaxid);
}

// Settles which container is meant: the argument first, then cdatabase, then ccurrentdbc, else
// empty text. The argument and ccurrentdbc get the extension when they lack it ("sales" becomes
// "sales.DBC", "sales.dbc" stays); cdatabase is returned as it is.
QString MetaMgr::GetDBC(const Var& dbc) const {
    auto withExtension = [](QString name) {
        if (!name.trimmed().toUpper().endsWith(".DBC")) name += ".DBC";
        return name;
    };
    if (dbc.isFilledText()) return withExtension(dbc.qtext());
    // The company database is the current one of the meta manager's session.
    if (!cdatabase.isEmpty()) return cdatabase;
    if (!ccurrentdbc.trimmed().isEmpty()) return withExtension(ccurrentdbc);
    return QString();
}

db::Cursor* MetaMgr::catalogueCursor(const QString& alias) const {
    const std::string a = alias.trimmed().toStdString();
    if (a.empty() || !session().isOpen(a)) return nullptr;
    return &session().cursor(a);
}

// Opens the catalogue filtered to one container and returns the alias, or empty text after a
// message. The alias stays open: the caller closes it and drops its entry in catalogues, as
// DBGetDBCKey does at its end.
QString MetaMgr::OpenDBC(const Var& dbc, const Var& alias) {
    const QString method = methodName("OpenDBC");
    const QString file = GetDBC(dbc);
    if (file.isEmpty()) {
        message("Invalid Database Container.", method);
        return QString();
    }
    const QString as = alias.isFilledText() ? alias.qtext().trimmed() : uniqueAlias("mdxdbc");
    const auto kind = containerKind(file);
    // Failures in this block give no message. The test after it asks for both the cursor and the
    // container, since use() can succeed and the filter then fail.
    if (kind) {
        try {
            const QString container = containerName(*kind);
            db::Cursor& c = session().use(kCatalogueTable, as.toStdString());
            c.setFilter(db::Condition("cdbc == \"" + container.toStdString() + "\""));
            c.goTop();
            impl_->catalogues.insert(as.toUpper(), container);
        } catch (const db::DbError&) {
        }
    }
    if (!catalogueCursor(as) || containerOf(as).isEmpty()) {
        message("Unable to open Database Container.", method);
        return QString();
    }
    return as;
}

// Returns the objectid of the row with this parent, type and name, or null. On a hit the cursor
// stays on that row, and DBGetDBCKey relies on it, because GetMDXID and PutMDXID work on the
// current row.
Var MetaMgr::MDXFindInDBC(const Var& alias, const Var& parentId, const Var& type, const Var& name) {
    const QString method = methodName("MDXFindInDBC");
    if (!alias.isText()) {
        message("Invalid alias for database container!", method);
        return Var::null();
    }
    db::Cursor* c = catalogueCursor(alias.qtext());
    if (!c) {
        message(alias.qtext() + " Alias not found!", method);
        return Var::null();
    }
    if (!parentId.isNumber() || parentId.value().asDecimal().isZero()) {
        message("Invalid Parent Id!", method);
        return Var::null();
    }
    if (!type.isFilledText()) {
        message("Invalid Object Type!", method);
        return Var::null();
    }
    if (!name.isText()) {
        message("Invalid Object Name!", method);
        return Var::null();
    }
    const QString container = containerOf(alias.qtext());
    if (container.isEmpty()) return Var::null();
    // The order is set on each call because DBGetDBCKey and keepFieldsOf also walk this cursor by
    // OBJECTTYPE. The name is trimmed and lower-cased, so "Customer " and "customer" make the same
    // key.
    c->setOrder("OBJECTNAME");
    if (c->seek(objectKey(container, parentId.integer(), detail::normalType(type.qtext()),
                          name.qtext().trimmed().toLower())))
        return Var(c->integer("objectid"));
    return Var::null();
}

// Reads the tag of the current row. 0 stands for an untagged row, but also for no cursor, end of
// file, a table without mdxid or a negative value.
long long MetaMgr::GetMDXID(const Var& alias) {
    db::Cursor* c = catalogueCursor(trimmedText(alias));
    if (!c || c->eof() || c->fieldIndex("mdxid") < 0) return 0;
    return std::max(0LL, c->integer("mdxid"));
}

// Tags the current row if its mdxid is still 0, which is tested under the lock. Bad input, a
// failed lock and database errors are passed over silently, so a caller cannot tell from here
// whether the tag was written.
void MetaMgr::PutMDXID(const Var& id, const Var& alias) {
    db::Cursor* c = catalogueCursor(trimmedText(alias));
    if (!c || c->eof() || !id.isNumber() || id.integer() < 1) return;
    try {
        db::UnlockOnExit release(*c);
        if (!c->lock()) return;
        // One tag per row: an existing tag stays the first (and only) one.
        if (c->integer("mdxid") == 0) c->replace("mdxid", Value::integer(id.integer()));
    } catch (const db::DbError&) {
    }
}

// Clears the tag only when the row carries this very id. With 7 in the row, id 7 writes 0, while
// id 9 changes nothing and still returns true. False means no current row, an id that is not a
// number, or a failed lock or write.
bool MetaMgr::StripMDXID(const Var& id, const Var& alias) {
    db::Cursor* c = catalogueCursor(trimmedText(alias));
    if (!c || c->eof() || !id.isNumber()) return false;
    if (c->integer("mdxid") != id.integer() || id.integer() == 0) return true;
    try {
        db::UnlockOnExit release(*c);
        if (!c->lock()) return false;
        c->replace("mdxid", Value::integer(0));
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

// Turns a container, type and object name into the row id held in the catalogue's mdxid. After the
// argument checks it tries the kept answers, then opens the catalogue under an alias of its own,
// finds the row, and reads the tag or makes one. 0 means failure, or an untagged object when
// noAddRow is true.
long long MetaMgr::DBGetDBCKey(const Var& dbc, const Var& type, const Var& object,
                               const Var& noAddRow) {
    SelectGuard keep(session());
    const QString method = methodName("DBGetDBCKey");
    const Var obj = object.isText() ? Var(object.qtext().toLower()) : object;
    const Var typ = type.isText() ? Var(detail::normalType(type.qtext())) : type;
    // Counts up to the last argument passed, so a passed noAddRow makes four whatever came before
    // it. Two are enough only for a Database, which may go without a name.
    const int arguments = noAddRow.passed() ? 4
                          : object.passed() ? 3
                          : type.passed()   ? 2
                          : dbc.passed()    ? 1
                                            : 0;
    const QString typeText = typ.isText() ? typ.qtext() : QString();
    if (arguments < 2 || (arguments == 2 && typeText != "Database")) {
        message("Too few arguments.", method);
        return 0;
    }
    const QString file = GetDBC(dbc);
    if (file.isEmpty()) {
        message("The database container name must be a character expression and contain a value.",
                method);
        return 0;
    }
    if (!containerKind(file)) {
        message("Unable to open database " + file + ".", method);
        return 0;
    }
    if (typeText != "Database" && !obj.isFilledText()) {
        message("The object name must be a character expression and cannot be empty.", method);
        return 0;
    }
    if (!typ.isText()) {
        message("The type of object must be a character expression.", method);
        return 0;
    }
    if (!detail::isObjectType(typeText)) {
        message("Not a valid object type.", method);
        return 0;
    }
    const QString objectText = obj.isText() ? obj.qtext() : QString();
    if ((typeText == "Field" || typeText == "Index") && !objectText.contains('.')) {
        message("Invalid field object.", method);
        return 0;
    }
    if (typeText == "Relation" && !objectText.contains(',')) {
        message("Invalid relation object.", method);
        return 0;
    }
    // An answer read before stands while nothing was written since; one
    // that would tag the object is never kept.
    const QString readKey = file.trimmed().toUpper() + '|' + typeText + '|' + objectText;
    Impl::Reads& reads = impl_->currentReads(readsStamp(), lkeepreads);
    if (const auto kept = reads.dbcKeys.constFind(readKey); kept != reads.dbcKeys.constEnd()) {
        if (kept->missing) {
            message(
                "Unable to locate " + typeText + ", " + objectText + " in the database container.",
                method);
            return 0;
        }
        // A kept 0 is an untagged object: it answers a caller whose noAddRow is true, while others
        // go on and tag it.
        if (kept->id != 0 || noAddRow.isTrue()) return kept->id;
    }
    const QString alias = OpenDBC(Var(file));
    if (alias.isEmpty()) {
        message("Unable to open Database Container.", method);
        return 0;
    }
    const Var as(alias);
    db::Cursor& c = session().cursor(alias.toStdString());
    Var found = Var::null();
    if (typeText == "Field" || typeText == "Index") {
        // The cut is at the first dot: "customer.name" gives table "customer" and name "name".
        // Tables and views are looked up under parent 1, and a view is tried only when no table
        // has the name.
        const QString table = objectText.section('.', 0, 0).trimmed();
        const QString name = objectText.section('.', 1).trimmed();
        Var owner = MDXFindInDBC(as, Var(1), Var("Table"), Var(table));
        if (owner.isNull()) owner = MDXFindInDBC(as, Var(1), Var("View"), Var(table));
        // This walk moves the cursor and changes its order, so it has to come before the look-up
        // that leaves the cursor on the wanted row.
        if (!owner.isNull() && typeText == "Field" && lkeepreads)
            keepFieldsOf(c, file, table, owner.integer());
        if (!owner.isNull()) found = MDXFindInDBC(as, owner, typ, Var(name));
    } else if (typeText == "Relation") {
        // The object is named "parent,child", but its row hangs under the child table. So the
        // child is found first, and its relations are searched for the parent's name.
        const std::string parent = objectText.section(',', 0, 0).trimmed().toUpper().toStdString();
        const QString child = objectText.section(',', 1).trimmed();
        const Var childId = MDXFindInDBC(as, Var(1), Var("Table"), Var(child));
        if (!childId.isNull()) {
            const std::string key =
                objectTypeKey(containerOf(alias), childId.integer(), "Relation");
            c.setOrder("OBJECTTYPE");
            // Byte 12 hex is 18, the id of the ParentTable entry. With the id in front and the NUL
            // behind, the whole value has to match, so ORDER does not find ORDERS. Name and block
            // are both upper-cased.
            const std::string needle = std::string("\x12") + parent + '\0';
            // The walk ends at the first row of another parent or type. A match breaks out before
            // skip(), which leaves the cursor on the relation for GetMDXID.
            for (bool more = c.seek(key); more && !c.eof(); c.skip()) {
                if (c.integer("parentid") != childId.integer() ||
                    detail::fieldText(c, "objecttype").trimmed() != "Relation")
                    break;
                std::string block = PropertyBlock(alias);
                utf8::toUpper(block);
                if (block.find(needle) != std::string::npos) {
                    found = Var(c.integer("objectid"));
                    break;
                }
            }
        }
    } else if (objectText.trimmed().isEmpty()) {
        // The database with no name: its own row.
        found = MDXFindInDBC(as, Var(1), typ, Var(containerOf(alias).toLower()));
    } else {
        found = MDXFindInDBC(as, Var(1), typ, obj);
    }
    long long id = 0;
    bool keepAnswer = true;
    if (found.isNull()) {
        message("Unable to locate " + typeText + ", " + objectText + " in the database container.",
                method);
    } else {
        id = GetMDXID(as);
        if (id == 0 && !noAddRow.isTrue()) {
            keepAnswer = false;
            // Tagging is one unit: the row's lock, the tag read again, the
            // new id, the tag, every manager's row.
            try {
                detail::Unit unit(session());
                if (c.lock()) {
                    // Another session may have tagged the row between the first read and the lock.
                    // Its id is then used, and no new one is taken.
                    id = GetMDXID(as);
                    if (id == 0) {
                        id = NewID();
                        if (id != 0) {
                            PutMDXID(Var(id), as);
                            AddRow(Var(id), Var(file), obj, typ);
                        }
                    }
                    c.unlock();
                }
                unit.commit();
            } catch (const db::DbError& e) {
                message(QString::fromUtf8(e.what()), method);
                id = 0;
            }
        }
    }
    // The alias was opened for this call alone, so it is closed and its entry removed. An error in
    // closing does not change the id already found.
    try {
        session().close(alias.toStdString());
    } catch (const db::DbError&) {
    }
    impl_->catalogues.remove(alias.toUpper());
    // The stamp is read again: if it has moved, the older answers are emptied before this one goes
    // in. A missing object is kept too, so later calls repeat the message without opening the
    // catalogue.
    if (keepAnswer)
        impl_->currentReads(readsStamp(), lkeepreads).dbcKeys.insert(readKey, {id, found.isNull()});
    return id;
}

// Keeps the answers for the fields of one table or view in a single walk, so that later
// DBGetDBCKey calls for its other fields need not open the catalogue. Untagged fields are kept
// with 0, but only ids above 0 go to the managers.
void MetaMgr::keepFieldsOf(db::Cursor& c, const QString& file, const QString& table,
                           long long ownerId) {
    Impl::Reads& reads = impl_->currentReads(readsStamp(), lkeepreads);
    const QString stem = file.trimmed().toUpper() + QStringLiteral("|Field|") + table + '.';
    std::vector<long long> ids;
    c.setOrder("OBJECTTYPE");
    for (bool more = c.seek(
             objectTypeKey(containerOf(QString::fromStdString(c.alias())), ownerId, "Field"));
         more && !c.eof(); c.skip()) {
        if (c.integer("parentid") != ownerId ||
            detail::fieldText(c, "objecttype").trimmed() != QLatin1String("Field"))
            break;
        const QString key = stem + detail::fieldText(c, "objectname").trimmed();
        // Of two rows of one name the look-up finds the first.
        if (reads.dbcKeys.contains(key)) continue;
        const long long id = c.integer("mdxid");
        reads.dbcKeys.insert(key, {id, false});
        if (id > 0) ids.push_back(id);
    }
    for (basemgr* m : members()) m->keepRows(ids);
}

// Builds the block from the current row, which must be a Relation; otherwise it is empty. Ids 13,
// 18 and 19 are those GetRelDetail seeks for ChildTag, ParentTable and ParentTag.
std::string MetaMgr::PropertyBlock(const QString& alias) const {
    db::Cursor* c = catalogueCursor(alias);
    if (!c || c->eof() || detail::fieldText(*c, "objecttype").trimmed() != "Relation") return {};
    std::string block;
    appendEntry(block, 13, detail::fieldText(*c, "childtag"));
    appendEntry(block, 18, detail::fieldText(*c, "parenttable"));
    appendEntry(block, 19, detail::fieldText(*c, "parenttag"));
    return block;
}

// Names an object of the selected cursor through its owner: "customer.name", or "parent, child"
// for a relation. The text is empty when no cursor is selected or no table, view or connection has
// parentId as its objectid. The cursor returns to its row with no order set.
QString MetaMgr::GetObject(const Var& name, const Var& parentId, const Var& type) {
    if (!session().hasSelected()) return QString();
    db::Cursor& c = session().selected();
    const long long recno = c.eof() ? 0 : c.recno();
    const QString typeText = trimmedText(type);
    // The block is taken before locate() moves the cursor, since PropertyBlock reads the current
    // row.
    std::string block;
    if (typeText.compare("Relation", Qt::CaseInsensitive) == 0)
        block = PropertyBlock(QString::fromStdString(c.alias()));
    const long long parent = parentId.integer();
    QString owner;
    c.clearOrder();
    // An expression the database applies: the walk reads only the owner's row.
    if (c.locate(db::Condition("objectid == " + std::to_string(parent) +
                               " AND (objecttype == \"Table\" OR objecttype == \"View\" OR "
                               "objecttype == \"Connection\")")))
        owner = detail::fieldText(c, "objectname").trimmed();
    // A recno of 0 stands for end of file, where there is no record to go back to; stepping past
    // the last row restores that state.
    if (recno > 0) {
        c.go(recno);
    } else {
        c.goBottom();
        if (!c.eof()) c.skip();
    }
    if (owner.isEmpty()) return QString();
    if (typeText.compare("Relation", Qt::CaseInsensitive) == 0)
        return GetRelation(Var(GetDBC()), Var(owner), Var(Value::character(block)));
    return owner + "." + trimmedText(name);
}

// The result, such as "orders, items", has the parent first, the form DBGetDBCKey splits at the
// comma.
QString MetaMgr::GetRelation(const Var& dbcFile, const Var& childTable, const Var& property) {
    if (!property.isText() || property.text().empty()) return QString();
    return GetRelDetail(Var("ParentTable"), property) + ", " + trimmedText(childTable);
}

// Returns the first value whose entry has the wanted id, or empty text for an unknown name or no
// match. In 0A 00 00 00 01 00 0D 69 64 00 the length is 10 and the id 13, so ChildTag gets the
// three bytes from offset 7, less the NUL: "id".
QString MetaMgr::GetRelDetail(const Var& what, const Var& property) {
    const QString w = trimmedText(what);
    unsigned wanted = 0;
    if (w.compare("ChildTag", Qt::CaseInsensitive) == 0) wanted = 13;
    if (w.compare("ParentTable", Qt::CaseInsensitive) == 0) wanted = 18;
    if (w.compare("ParentTag", Qt::CaseInsensitive) == 0) wanted = 19;
    if (wanted == 0 || !property.isText()) return QString();
    const std::string block = property.text();
    auto byte = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(block[at]));
    };
    size_t at = 0;
    // The six bytes of both lengths must be there before they are read.
    while (at + 6 <= block.size()) {
        const size_t length =
            byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
        const size_t idLength = byte(at + 4) | byte(at + 5) << 8;
        // An entry of no length, or one running past the block, ends the walk.
        if (length < 6 + idLength || at + length > block.size()) break;
        unsigned id = 0;
        for (size_t i = 0; i < idLength && i < 4; ++i) id |= byte(at + 6 + i) << (8 * i);
        if (id == wanted) {
            std::string value = block.substr(at + 6 + idLength, length - 6 - idLength);
            if (value.size() > 1 && value.back() == '\0') value.pop_back();
            return QString::fromStdString(value);
        }
        at += length;
    }
    return QString();
}

}  // namespace torq::dictionary
