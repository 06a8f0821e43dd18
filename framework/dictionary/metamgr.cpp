// The meta manager: creation, the property list, routing and fan-out, and
// validation.
#include "framework/dictionary/metamgr.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/manager_factory.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/table_writes.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;
using detail::trimmedText;

namespace detail {

// Builds the meta manager from the registry table and then acts as a switchboard over the
// extension managers it made. Init reads the registered products, makes their managers and fills a
// property list cursor. A property call finds its owner through that list, while row calls go to
// one named manager or fan out to the members. Validate walks a container's catalogue, gives new
// objects ids and lets the managers keep their rows in step. These calls share one session with
// its registry and property cursors, so guards put the selected table back and units of work can
// nest.
SelectGuard::SelectGuard(db::Session& session) : session_(session) {
    if (session.hasSelected()) alias_ = session.selected().alias();
}

// The table may have been closed while the guard was alive; the open test keeps the destructor
// from selecting an alias that is gone.
SelectGuard::~SelectGuard() {
    if (!alias_.empty() && session_.isOpen(alias_)) session_.select(alias_);
}

// Joins a transaction that is already running and begins one only when there is none. Inside
// fillMetadata's transaction, for example, the unit of validatePass1 has `own_` false, so its
// commit does nothing and the outer commit decides.
Unit::Unit(db::Session& session) : session_(session), own_(!session.inTransaction()) {
    if (own_) session_.begin();
}

// A unit left without commit is rolled back, which covers early returns and exceptions alike.
// Errors of the rollback are swallowed because a destructor that throws while another exception is
// unwinding ends the program.
Unit::~Unit() {
    if (!own_) return;
    try {
        session_.rollback();
    } catch (...) {
    }
}

void Unit::commit() {
    if (!own_) return;
    // Cleared before the commit, so the destructor does not roll back after it, even when the
    // commit itself throws.
    own_ = false;
    session_.commit();
}

QString trimmedText(const Var& v) {
    return v.isText() ? v.qtext().trimmed() : QString();
}

// Brings a type name to the spelling isObjectType knows, since that list is compared with regard
// to case: " fIELD " becomes "Field". An empty text stays empty.
QString normalType(const QString& type) {
    const QString t = type.trimmed();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1).toLower();
}

bool isObjectType(const QString& type) {
    static const QStringList types = {"Connection", "Database", "Field",   "Table",
                                      "View",       "Index",    "Relation"};
    return types.contains(type);
}

QString fieldText(const db::Cursor& cursor, const char* field) {
    return QString::fromStdString(cursor.text(field));
}

}  // namespace detail

namespace {

constexpr const char* kProduct = "cprodname";

struct Product {
    QString name;
    QString className;
    QString member;
};

QString methodName(const char* method) {
    return QString("MetaMgr.") + method;
}

// The property list's structure.
db::TableDecl propertyListDecl() {
    using db::FieldDecl;
    // Each tag has the name of its field and is keyed on the upper-case text, so a seek in this
    // cursor must upper-case its key as well. FindProperty relies on the tag and the width of
    // cproperty.
    db::TableDecl t("mdxprops",
                    {FieldDecl::character("cproperty", 30), FieldDecl::character("cobject", 30),
                     FieldDecl::character("clongname", 128), FieldDecl::character("cprodname", 25),
                     FieldDecl::character("creference", 10)});
    for (const char* f : {"cproperty", "cobject", "clongname", "cprodname", "creference"})
        t.tags.push_back({f, std::string("UPPER(") + f + ")"});
    return t;
}

}  // namespace

// One shared set of hooks for the process, made at the first call. It has to be filled before a
// meta manager is constructed for its constructor to find the hooks there.
MetaMgrHooks& defaultMetaMgrHooks() {
    static MetaMgrHooks hooks;
    return hooks;
}

// Construction only prepares the session, with deleted rows hidden from the walks and seeks below.
// Nothing is open and there are no members until Init has succeeded, which is why callers go
// through `create`.
MetaMgr::MetaMgr(const db::Location& location, framework::MessageService* messages)
    : hooks(defaultMetaMgrHooks()), impl_(std::make_unique<Impl>(location)) {
    impl_->messages = messages;
    impl_->session->setDeleted(true);
}

MetaMgr::~MetaMgr() {
    try {
        Destroy();
    } catch (...) {
    }
    // The members go before the session their tables are open in.
    impl_->members.clear();
}

// Returns either a manager whose Init succeeded or null. After a refusal the half-built object is
// destroyed here, and its destructor closes what Init had opened.
std::unique_ptr<MetaMgr> MetaMgr::create(const db::Location& location,
                                         framework::MessageService* messages, const Var& debugMode,
                                         const Var& registryPath) {
    auto meta = std::make_unique<MetaMgr>(location, messages);
    if (!meta->Init(debugMode, registryPath)) return nullptr;
    return meta;
}

db::Session& MetaMgr::session() const {
    return *impl_->session;
}

// Adds up the write counts of the registry, the catalogue and the members' tables, so a write to
// one of them changes the number and cached reads can be told to be stale. Counts of 4, 7 and 2
// give 13; when the second becomes 8 the stamp is 14.
std::uint64_t MetaMgr::readsStamp() const {
    // The tables' databases are found once; a member's table is known once
    // it was opened.
    std::vector<std::string> names = {kRegistryTable, kCatalogueTable};
    for (const auto& [name, member] : impl_->members)
        if (!member->tableName().isEmpty()) names.push_back(member->tableName().toStdString());
    auto& tables = impl_->stampTables;
    bool same = tables.size() == names.size();
    // The names are compared in order, and the databases are resolved again only when the list
    // differs, as it does once another member's table becomes known.
    for (size_t i = 0; same && i < names.size(); ++i) same = tables[i].second == names[i];
    if (!same) {
        tables.clear();
        for (const std::string& name : names) {
            try {
                tables.emplace_back(impl_->location.resolve(name).database, name);
            } catch (const db::DbError&) {
                // A table that cannot be resolved keeps its place with a null database. Its name
                // still matches at the next call, so the failing look-up is not repeated each
                // time, and the sum below passes over it.
                tables.emplace_back(nullptr, name);
            }
        }
    }
    std::uint64_t stamp = 0;
    for (const auto& [database, name] : tables)
        if (database) stamp += db::writeCount(*database, name);
    return stamp;
}

framework::MessageService& MetaMgr::messages() const {
    return impl_->messages ? *impl_->messages : framework::defaultMessageService();
}

// The trimming matters because the entries of `amanagers` are padded with blanks, while
// `impl_->members` holds the bare names. A blank name finds nothing.
basemgr* MetaMgr::member(const QString& name) const {
    const QString n = name.trimmed();
    if (n.isEmpty()) return nullptr;
    for (const auto& [member, manager] : impl_->members)
        if (member.compare(n, Qt::CaseInsensitive) == 0) return manager.get();
    return nullptr;
}

basemgr* MetaMgr::managerNamed(const Var& name) const {
    return name.isText() ? member(name.qtext()) : nullptr;
}

// The order is that of `amanagers`, not of the internal list. Entries without a manager, because
// the class is unknown or its Init refused, drop out here, so callers need no null test.
std::vector<basemgr*> MetaMgr::members() const {
    std::vector<basemgr*> out;
    for (const QString& entry : amanagers)
        if (basemgr* m = member(entry)) out.push_back(m);
    return out;
}

void MetaMgr::message(const QString& text, const QString& method) const {
    message(text, method, cclassname);
}

void MetaMgr::message(const QString& text, const QString& method, const QString& title) const {
    // Without debug mode refusals are silent, and a caller learns of them only from the returned
    // false or null.
    if (!ldebugmode) return;
    messages().messageBox(text + "\r" + "Program: " + method,
                          framework::mb::kOk + framework::mb::kExclamation, title);
}

// Only picks a free name: with props_1 open, the stem "props" gives "props_2". Nothing is
// reserved, so the caller must open the alias before asking for another of the same stem.
QString MetaMgr::uniqueAlias(const QString& stem) const {
    for (int n = 1;; ++n) {
        const QString alias = stem + "_" + QString::number(n);
        if (!session().isOpen(alias.toStdString())) return alias;
    }
}

// --- creation -------------------------------------------------------------------

namespace {

// The registered products in the order of their names, one per name, the
// system record and deleted rows left out.
std::vector<Product> registeredProducts(db::Cursor& reg, const QString& tag) {
    std::vector<Product> out;
    QStringList seen;
    reg.setOrder(tag.toStdString());
    // A registry without the cobjname field is accepted; the member names are then all derived
    // from the class names.
    const bool member = reg.fieldIndex("cobjname") >= 0;
    for (reg.goTop(); !reg.eof(); reg.skip()) {
        const QString name = detail::fieldText(reg, kProduct).trimmed();
        const QString upper = name.toUpper();
        // Names are compared in upper case, so of two rows that differ only in case the first in
        // tag order wins.
        if (upper == kSystemRecord || seen.contains(upper)) continue;
        seen << upper;
        Product p;
        p.name = name;
        p.className = detail::fieldText(reg, "cclassname").trimmed();
        p.member = member ? detail::fieldText(reg, "cobjname").trimmed() : QString();
        // An empty member name falls back to the class name with an "o" in front: class tavkmgr
        // gives otavkmgr.
        if (p.member.isEmpty()) p.member = "o" + p.className;
        out.push_back(p);
    }
    return out;
}

}  // namespace

// Null as long as the registry is not open, so callers first make sure of OpenMdxMeta.
db::Cursor* MetaMgr::registry() const {
    const std::string alias = cregistryname.toStdString();
    return session().isOpen(alias) ? &session().cursor(alias) : nullptr;
}

// Opens the registry, lists the products, makes and initialises their managers, then fills the
// property list. The order is fixed: members are reached through `amanagers`, and the property
// list asks the members. False comes back for a registry that is not found or not opened, for no
// registered product, and for a missing system record. A product whose class is unknown, or whose
// manager refuses, is only left out.
bool MetaMgr::Init(const Var& tlDebugMode, const Var& tcRegPath) {
    SelectGuard keep(session());
    const QString method = methodName("Init");
    ldebugmode = tlDebugMode.isTrue();
    cregistrypath = tcRegPath.isText() ? tcRegPath.qtext().trimmed() : QString();
    // Step 3: the registry's file. Only the installation holds one; a path
    // names it when it is the installation's own folder.
    QString table = cregistryname;
    // The lookup goes by table name, so a file ending is cut off: "MdxReg.dbf" is looked up as
    // "MdxReg".
    if (table.toUpper().endsWith(".DBF")) table.chop(4);
    bool exists = false;
    if (cregistrypath.isEmpty() ||
        std::filesystem::weakly_canonical(cregistrypath.toStdString()) ==
            std::filesystem::weakly_canonical(impl_->location.installation().root())) {
        db::TableDecl decl;
        exists = impl_->location.installation().installationDatabase()->findTable(
            table.toStdString(), decl);
    }
    if (!exists) {
        message("Unable to locate database extension registry table!", method);
        return false;
    }
    // Must be read before OpenMdxMeta opens the table. Destroy uses it to leave open a registry
    // that was open before this object came.
    lregistryopen = registry() != nullptr;
    if (!OpenMdxMeta()) {
        message("Unable to open database extension registry table!", method);
        return false;
    }
    GetManagers();
    db::Cursor& reg = *registry();
    // Left unset rather than 0, so that a missing system record can be told from a record whose
    // last id is 0. With several such records the highest ilastid counts.
    imaxid.reset();
    for (reg.goTop(); !reg.eof(); reg.skip())
        if (detail::fieldText(reg, kProduct).trimmed().toUpper() == kSystemRecord)
            imaxid = std::max(imaxid.value_or(0), reg.integer("ilastid"));
    const std::vector<Product> products = registeredProducts(reg, cregistrytag);
    for (const Product& p : products) {
        std::unique_ptr<basemgr> manager = makeManager(p.className);
        if (!manager) {
            message("Class definition " + p.className.toUpper() + " is not found.", method);
            continue;
        }
        // The manager has to know its owner and member name before its Init runs. It also enters
        // the list first, so that it can be found by name during Init, and is taken out again if
        // Init refuses.
        manager->attach(this, p.member);
        impl_->members.emplace_back(p.member, std::move(manager));
        // The set of members has just changed, so reads cached before this point no longer count
        // as filled.
        impl_->reads.filled = false;
        if (!impl_->members.back().second->Init()) impl_->members.pop_back();
    }
    // This tests the registered rows, not the managers that could be made from them.
    if (products.empty()) {
        message("There are no registered extensions.  Cannot create the extension manager object!",
                method);
        return false;
    }
    // Comes after the loop because the cursor is filled once, from the members that exist at that
    // moment.
    CreatePropCursor();
    if (!imaxid) {
        message(
            "The extension registry table is missing the system record.  Cannot create the "
            "extension manager object!",
            method);
        return false;
    }
    ccurrentdbc = "AUTO.DBC";
    return true;
}

void MetaMgr::Destroy() {
    // Destroy can be called by hand and runs again from the destructor; the flag makes the second
    // call do nothing.
    if (impl_->destroyed) return;
    impl_->destroyed = true;
    impl_->reads.filled = false;
    db::Session& s = session();
    // Class libraries: none is ever loaded (manager_factory.h).
    for (auto& [name, manager] : impl_->members) manager->Destroy();
    for (const QString& alias : {cregistryname, cpropcursorname}) {
        // Only tables this object opened are closed: a registry found open by Init stays open. The
        // members were shut down first, while the registry and the property list could still be
        // read.
        if (alias == cregistryname && lregistryopen) continue;
        try {
            if (s.isOpen(alias.toStdString())) s.close(alias.toStdString());
        } catch (const db::DbError&) {
        }
    }
}

// Rebuilds `amanagers` from the registry in tag order, padding each member name to 31 characters:
// "otavkmgr" gets 23 blanks. The registry's row pointer is put back, unless it stood at end of
// file.
void MetaMgr::GetManagers() {
    QStringList entries;
    if (OpenMdxMeta()) {
        SelectGuard keep(session());
        db::Cursor& reg = *registry();
        const long long recno = reg.eof() ? 0 : reg.recno();
        for (const Product& p : registeredProducts(reg, cregistrytag))
            entries << p.member.leftJustified(31, ' ');
        if (recno > 0) reg.go(recno);
    }
    // The list is never left empty: with no product it holds one blank entry, which `members` and
    // MDXNotify both pass over.
    if (entries.isEmpty()) entries << QString();
    amanagers = entries;
}

// Creates and fills the property list the first time and merely confirms it afterwards, so it is
// cheap to call before a search. A property list already open is not filled again.
bool MetaMgr::CreatePropCursor() {
    SelectGuard keep(session());
    const std::string alias = cpropcursorname.toStdString();
    if (!session().isOpen(alias)) {
        try {
            session().createCursor(alias, propertyListDecl());
        } catch (const db::DbError&) {
            return false;
        }
        for (basemgr* m : members()) m->MDXGetPropList(Var(cpropcursorname));
    }
    return session().isOpen(alias);
}

// On success the property cursor is left standing on the found row, and that position is part of
// the result: ownerOfFound reads the owner from it. Nothing may move the cursor between the two
// calls.
bool MetaMgr::FindProperty(const Var& name) {
    if (!name.isFilledText() || !CreatePropCursor()) return false;
    db::Cursor& props = session().cursor(cpropcursorname.toStdString());
    props.setOrder("cproperty");
    // The key has the form of the tag: upper case and padded to the 30 characters of cproperty, so
    // that a short name does not match a longer one that begins with it.
    const std::string key = utf8::padRight(name.qtext().trimmed().toUpper().toStdString(), 30);
    return props.seek(key);
}

// --- routing ----------------------------------------------------------------------

namespace {

// Valid only directly after a FindProperty that returned true, since it reads the row the cursor
// stands on.
QString ownerOfFound(db::Session& s, const QString& cursor) {
    return detail::fieldText(s.cursor(cursor.toStdString()), "cobject").trimmed();
}

}  // namespace

Var MetaMgr::MDXGetProp(const Var& name, const Var& id, const Var& returnExpr) {
    const QString method = methodName("MDXGetProp");
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", method);
        return Var::null();
    }
    // The reads are fetched for the current stamp. While they hold, the owner of a name seen
    // before is taken from them and the seek in the property list is skipped.
    Impl::Reads& reads = impl_->currentReads(readsStamp(), lkeepreads);
    const QString key = name.isText() ? name.qtext().trimmed().toUpper() : QString();
    basemgr* owner = key.isEmpty() ? nullptr : reads.owners.value(key);
    if (!owner) {
        if (!FindProperty(name)) {
            message(trimmedText(name) + " is not a valid property name.", method);
            return Var::null();
        }
        owner = member(ownerOfFound(session(), cpropcursorname));
        if (!owner) return Var::null();
        // Only owners that were found are remembered; a refused name is looked up afresh at each
        // call.
        reads.owners.insert(key, owner);
    }
    return owner->MDXGetProp(name, id, returnExpr);
}

// Hands the value to the owning manager and, only when that one reports success, tells the other
// managers. The owner's name goes along as the source, and MDXNotify uses it to leave the owner
// out.
bool MetaMgr::MDXSetProp(const Var& name, const Var& value, const Var& id) {
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", methodName("MDXSetProp"));
        return false;
    }
    if (!FindProperty(name)) return false;
    basemgr* owner = member(ownerOfFound(session(), cpropcursorname));
    if (!owner) return false;
    const bool done = owner->MDXSetProp(name, value, id);
    if (done) MDXNotify(Var("MdxSetProp"), Var(owner->Name().toUpper()), Change(name), value, id);
    return done;
}

Var MetaMgr::GetDataType(const Var& name) {
    if (!FindProperty(name)) {
        message(trimmedText(name) + " is not a valid property name.", methodName("GetDataType"));
        return Var::null();
    }
    basemgr* owner = member(ownerOfFound(session(), cpropcursorname));
    if (!owner) return Var::null();
    return Var(owner->GetDataType(name));
}

// The name must be new among all managers, not just in the one named, because the property list is
// searched by name alone and one name can lead to only one owner.
bool MetaMgr::MDXCreateProp(const Var& name, const Var& manager, const Var& type, const Var& length,
                            const Var& decimals) {
    const QString method = methodName("MDXCreateProp");
    if (!manager.passed()) {
        message("Too few arguments!", method);
        return false;
    }
    if (!name.isFilledText()) {
        message("Not a valid property name.", method);
        return false;
    }
    basemgr* m = managerNamed(manager);
    if (!m) {
        message("Not a valid Database Extension Manager.", method);
        return false;
    }
    if (!CreatePropCursor()) {
        if (ldebugmode)
            messages().messageBox(
                "Unable to create properties cursor. Cannot create a new property!" + method,
                framework::mb::kOk + framework::mb::kExclamation, cclassname);
        return false;
    }
    if (FindProperty(name)) {
        message("Property name " + name.qtext() + " already exists." + " It cannot be created.",
                method);
        return false;
    }
    return m->MDXCreateProp(name, type, length, decimals);
}

bool MetaMgr::MDXDeleteProp(const Var& name, const Var& manager) {
    const QString method = methodName("MDXDeleteProp");
    if (!manager.passed()) {
        message("Too few arguments!", method);
        return false;
    }
    if (!name.isFilledText()) {
        message("Not a valid property name.", method);
        return false;
    }
    basemgr* m = managerNamed(manager);
    if (!m) {
        message("Not a valid Database Extension Manager.", method);
        return false;
    }
    if (!FindProperty(name)) {
        message("Property name " + name.qtext() + " does not exist." + " Cannot delete.", method);
        return false;
    }
    return m->MDXDeleteProp(name);
}

bool MetaMgr::MDXGetRowProp(RowArray* array, const Var& id, const Var& returnExpr,
                            const Var& manager) {
    const QString method = methodName("MDXGetRowProp");
    if (!array) {
        message("Invalid array Type!", method);
        return false;
    }
    // A row of the array holds manager, property and value, so three columns are needed before a
    // manager fills it.
    array->widen(3);
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", method);
        return false;
    }
    // A name that fits no member is treated like no name: the call then goes to all members, their
    // single results are ignored and the answer is true.
    if (basemgr* m = managerNamed(manager)) return m->MDXGetRowProp(array, id, returnExpr);
    for (basemgr* m : members()) m->MDXGetRowProp(array, id, returnExpr);
    return true;
}

bool MetaMgr::MDXSetRowProp(RowArray* array, const Var& id, const Var& manager) {
    const QString method = methodName("MDXSetRowProp");
    if (!array || array->columns() < 3) {
        message("Invalid array Type or Size!", method);
        return false;
    }
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", method);
        return false;
    }
    bool changed = false;
    basemgr* named = managerNamed(manager);
    if (named) {
        changed = named->MDXSetRowProp(array, id);
    } else {
        // The manager's call stands on the left of ||, so it runs even after an earlier manager
        // has reported a change. The other way round, the first true would keep the remaining
        // managers from writing their part.
        for (basemgr* m : members()) changed = m->MDXSetRowProp(array, id) || changed;
    }
    // With a named manager the notice leaves that one out; after a fan-out the source is empty and
    // the notice goes to all members.
    if (changed)
        MDXNotify(Var("MdxSetRowProp"), Var(named ? named->Name() : QString()), Change(array),
                  Var(""), id);
    return changed;
}

bool MetaMgr::MDXDeleteRow(const Var& id) {
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", methodName("MDXDeleteRow"));
        return false;
    }
    for (basemgr* m : members()) m->MDXDeleteRow(id);
    return true;
}

// Passes a change on to the managers other than its source. A row notice without its array is
// dropped at once, since there would be nothing to read the change from. The source name is
// upper-cased before it is handed on, but compared without regard to case.
void MetaMgr::MDXNotify(const Var& fromWhere, const Var& defaultMgr, const Change& what2Change,
                        const Var& value, const Var& id) {
    if (fromWhere.isText() &&
        fromWhere.qtext().compare("MdxSetRowProp", Qt::CaseInsensitive) == 0 &&
        !what2Change.array())
        return;
    Var source = defaultMgr;
    if (defaultMgr.isFilledText()) source = Var(defaultMgr.qtext().toUpper());
    const QString skip = source.isText() ? source.qtext().trimmed() : QString();
    for (const QString& entry : amanagers) {
        if (entry.trimmed().isEmpty()) continue;
        if (!skip.isEmpty() && entry.trimmed().compare(skip, Qt::CaseInsensitive) == 0) continue;
        basemgr* m = member(entry);
        if (!m) continue;
        m->MDXNotify(fromWhere, source, what2Change, value, id);
    }
}

// Adds an object's row to all managers under an id the caller supplies. The arguments are checked
// first, so a refused call writes nothing.
bool MetaMgr::AddRow(const Var& id, const Var& dbc, const Var& object, const Var& type) {
    SelectGuard keep(session());
    if (!addRowArguments(id, dbc, object, type)) return false;
    // The id counter has to cover a supplied id before rows use it. With a last id of 40, a call
    // with id 45 raises the counter first, or a later new id could be 45 again. If raising fails,
    // no manager is asked.
    if (id.integer() > imaxid.value_or(0) && !raiseCounter(id.integer())) return false;
    bool all = true;
    // The call comes before && so that a refusal by one manager does not keep the next from adding
    // its row; the result still turns false.
    for (basemgr* m : members()) all = m->AddRow(id, dbc, object, type) && all;
    return all;
}

// The shared gate of AddRow and addNewObjects. Type names must be spelled exactly as isObjectType
// lists them. A field or index is named "owner.name" and a relation needs a comma; only "Database"
// may come without an object name. An empty container name skips the container test.
bool MetaMgr::addRowArguments(const Var& id, const Var& dbc, const Var& object, const Var& type) {
    const QString method = methodName("AddRow");
    if (dbc.isFilledText()) {
        QString file = dbc.qtext();
        if (!file.trimmed().toUpper().endsWith(".DBC")) file += ".DBC";
        if (!containerKind(file)) {
            message("Unable to open database " + file + ".", method);
            return false;
        }
    }
    const QString typeText = type.isText() ? type.qtext() : QString();
    if (typeText != "Database" && !object.isFilledText()) {
        message("The object name must be a character expression.", method);
        return false;
    }
    if (!type.isText()) {
        message("The type of object must be a character expression.", method);
        return false;
    }
    if (!detail::isObjectType(typeText)) {
        message("Not a valid object type.", method);
        return false;
    }
    const QString objectText = object.qtext();
    if ((typeText == "Field" || typeText == "Index") && !objectText.contains('.')) {
        message("Invalid field object.", method);
        return false;
    }
    if (typeText == "Relation" && !objectText.contains(',')) {
        message("Invalid relation object.", method);
        return false;
    }
    if (!id.isNumber() || id.integer() < 1) {
        message("Not a valid Row Id!", method);
        return false;
    }
    return true;
}

// Gives a whole batch of new objects their ids, catalogue tags and manager rows in one go, under
// the catalogue's table lock. False means that nothing was written and the caller may go object by
// object; true means the batch needs no second try, also when there was nothing left to tag.
bool MetaMgr::addNewObjects(db::Cursor& dbc, const QString& alias,
                            std::vector<std::pair<long long, NewObject>>& batch) {
    SelectGuard keep(session());
    if (!OpenMdxMeta()) return false;
    db::Cursor& reg = *registry();
    bool written = false;
    try {
        detail::Unit unit(session());
        db::UnlockOnExit releaseCatalogue(dbc);
        if (!dbc.lockTable()) return false;
        // The ids as they are now, under the lock: one walk of the table.
        std::map<long long, long long> ids;
        dbc.clearOrder();
        for (dbc.goTop(); !dbc.eof(); dbc.skip()) ids[dbc.recno()] = GetMDXID(Var(alias));
        std::vector<std::pair<long long, NewObject>*> open;
        for (auto& entry : batch)
            if (ids.count(entry.first) && ids[entry.first] == 0) open.push_back(&entry);
        // Rows that vanished or got an id from another copy since they were gathered have dropped
        // out above. With none left, the batch counts as done.
        if (open.empty()) return true;
        reg.setOrder(cregistrytag.toStdString());
        const int width = reg.structure().fields[reg.fieldIndex("cprodname")].width;
        if (!reg.seek(utf8::padRight(kSystemRecord, width))) return false;
        db::UnlockOnExit releaseRegistry(reg);
        if (!reg.lock()) return false;
        // Reserves one unbroken run of ids with a single write: a last id of 40 and three open
        // rows give 41 to 43, and ilastid becomes 43.
        const long long first = reg.integer("ilastid") + 1;
        // A manager that already holds ids from this point on means that the counter lags behind
        // its table, so the batch is given up before it writes anything.
        for (basemgr* m : members())
            if (m->holdsIdsFrom(first)) return false;
        const long long last = first + static_cast<long long>(open.size()) - 1;
        // Set just before the first write. A database error earlier than this returns false and
        // leads to the slower path; a later one returns true, so that path is not taken.
        written = true;
        reg.replace(
            {{"ilastid", Value::integer(last)}, {"tlastupdt", Value::dateTime(DateTime::now())}});
        imaxid = last;
        std::vector<NewObject> objects;
        std::vector<std::pair<long long, db::FieldValues>> tagged;
        long long next = first;
        for (auto* entry : open) {
            NewObject& o = entry->second;
            o.id = next++;
            tagged.push_back({entry->first, {{"mdxid", Value::integer(o.id)}}});
            // An object whose arguments are refused still gets its catalogue id, but no manager
            // rows. The object-by-object path does the same, as it ignores the result of AddRow.
            if (addRowArguments(Var(o.id), o.dbc, o.object, o.type)) objects.push_back(o);
        }
        // The catalogue rows get their ids in one write; the cursor stands
        // on the last of them, as a row-by-row tagging leaves it.
        dbc.replaceEach(tagged);
        dbc.go(open.back()->first);
        for (basemgr* m : members()) m->AddRows(objects);
        unit.commit();
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), methodName("Validate"));
        return written;
    }
    return true;
}

// --- validation ----------------------------------------------------------------------

std::vector<int> MetaMgr::validationPasses(const Var& options, bool optionsPassed) {
    // Options left out, or a plain 0, stand for all three passes.
    if (!optionsPassed || (options.isNumber() && options.integer() == 0)) return {1, 2, 3};
    // Each pass is switched on by a digit 1, counted from the right. For 101 the positions are 2,
    // 1 and 0, the digits 1, 0 and 1, so passes 1 and 3 run. A digit other than 1 leaves its pass
    // out, and so does a missing one; the sign is ignored.
    const std::string digits = std::to_string(std::llabs(options.integer()));
    std::vector<int> out;
    for (int pass = 1; pass <= 3; ++pass) {
        const int at = static_cast<int>(digits.size()) - pass;
        if (at >= 0 && digits[at] == '1') out.push_back(pass);
    }
    return out;
}

// Runs the chosen passes over one named manager or all members, then the managers' own validation,
// which no option switches off. An unknown manager name or options of the wrong type end it before
// anything is touched. After that the result is true: database errors caught in the passes are
// reported only as debug messages.
bool MetaMgr::Validate(const Var& manager, const Var& options) {
    const QString method = methodName("Validate");
    basemgr* named = managerNamed(manager);
    if (!named && manager.isFilledText()) {
        message("Not a valid Database Extension Manager.", method);
        return false;
    }
    if (options.passed() && !options.isNumber()) {
        message("Invalid data type for parameter tnOptions.", method);
        return false;
    }
    const std::vector<int> passes = validationPasses(options, options.passed());
    auto runs = [&](int pass) {
        return std::find(passes.begin(), passes.end(), pass) != passes.end();
    };
    std::vector<basemgr*> managers = named ? std::vector<basemgr*>{named} : members();
    // Remembers which tables were open, so that CloseTables can close at the end just those that
    // the run opened.
    const QStringList before = [&] {
        QStringList out;
        for (const std::string& a : session().aliases()) out << QString::fromStdString(a);
        return out;
    }();
    // Lowered for the whole run and raised again only after CloseTables has done the clearing up
    // in one place.
    for (basemgr* m : managers) m->lclosetables = false;
    const int count = static_cast<int>(managers.size());
    auto clear = [&] {
        if (lshowstatus && hooks.waitWindow) hooks.waitWindow(QString());
    };
    if (runs(1)) validatePass1(managers);
    if (runs(2)) {
        clear();
        // The orphans of all the managers are removed as one unit, so their tables change together
        // or not at all.
        detail::Unit unit(session());
        for (int n = 0; n < count; ++n) {
            if (lshowstatus)
                ShowStatus(Var("Removing Orphaned Extension Meta Data. Extension"), Var(n + 1),
                           Var(count));
            managers[n]->MDXRemoveOrphan();
        }
        try {
            unit.commit();
        } catch (const db::DbError& e) {
            message(QString::fromUtf8(e.what()), method);
        }
    }
    if (runs(3)) {
        clear();
        for (int n = 0; n < count; ++n) {
            if (lshowstatus)
                ShowStatus(Var("Packing Extension Tables. Extension"), Var(n + 1), Var(count));
            managers[n]->MDXPackMeta();
        }
    }
    clear();
    for (int n = 0; n < count; ++n) {
        if (lshowstatus)
            ShowStatus(Var("Performing Custom Extension Validation. Extension"), Var(n + 1),
                       Var(count));
        // The options are handed on only if the caller gave some, so a manager can apply its own
        // default.
        if (options.passed())
            managers[n]->Validate(options);
        else
            managers[n]->Validate();
    }
    QStringList now;
    for (const std::string& a : session().aliases()) now << QString::fromStdString(a);
    CloseTables(&before, &now);
    for (basemgr* m : managers) m->lclosetables = true;
    if (hooks.waitWindow) hooks.waitWindow(QString());
    return true;
}

// Reads the container's catalogue once into memory, then handles each row: a tagged object is
// checked with the managers, a new one gets an id, and one with detached rows gets its old
// properties back under the new id. Rows are addressed by record number because the handling
// itself moves the catalogue cursor.
void MetaMgr::validatePass1(const std::vector<basemgr*>& managers) {
    SelectGuard keep(session());
    const QString alias = OpenDBC();
    if (alias.isEmpty()) return;
    // The container's pass is one unit of work: another copy sees all of
    // its rows or none.
    detail::Unit unit(session());
    db::Cursor& dbc = session().cursor(alias.toStdString());
    const QString file = GetDBC();
    std::vector<long long> rows;
    // The owners fields and tags are named after (GetObject's look-up, read
    // in the same walk): the first table, view or connection of each id.
    std::map<long long, QString> owners;
    // What the walk read of each row: new objects are told from it without
    // reading the row again, until a relation's row is tagged, which may
    // tag another row than its own (the first of equal ones).
    struct Seen {
        long long id = 0;
        long long parentId = 0;
        QString type, name;
    };
    std::vector<Seen> seen;
    bool seenHolds = true;
    dbc.clearOrder();
    for (dbc.goTop(); !dbc.eof(); dbc.skip()) {
        rows.push_back(dbc.recno());
        const QString type = detail::fieldText(dbc, "objecttype").trimmed();
        // emplace keeps the first entry for an id, so a later row with the same object id does not
        // replace the owner's name.
        if (type == "Table" || type == "View" || type == "Connection")
            owners.emplace(dbc.integer("objectid"), detail::fieldText(dbc, "objectname").trimmed());
        seen.push_back({GetMDXID(Var(alias)), dbc.integer("parentid"), type,
                        detail::fieldText(dbc, "objectname").trimmed()});
    }
    // New objects that no manager holds a detached row for are gathered
    // and given their ids and rows together (addNew), in catalogue order:
    // the ids, the rows and their order are those the object-by-object
    // path below gives. Any other row first lands the ones gathered.
    std::vector<std::pair<long long, NewObject>> gathered;
    auto addNew = [&] {
        if (gathered.empty()) return;
        std::vector<std::pair<long long, NewObject>> batch;
        // The list is emptied before the work starts, so the next call begins with new objects
        // only and a failed batch is not taken up twice.
        batch.swap(gathered);
        if (addNewObjects(dbc, alias, batch)) return;
        // Not at once (a lock another copy holds, an id already in use):
        // object by object.
        for (auto& [recno, o] : batch) {
            try {
                detail::Unit unit(session());
                dbc.go(recno);
                if (dbc.lock()) {
                    // Read again under the row lock: another copy may have tagged the row since
                    // the walk, and a second id would leave the rows of the first without an
                    // object.
                    if (GetMDXID(Var(alias)) == 0) {
                        const long long fresh = NewID();
                        if (fresh != 0) {
                            PutMDXID(Var(fresh), Var(alias));
                            AddRow(Var(fresh), o.dbc, o.object, o.type);
                        }
                    }
                    dbc.unlock();
                }
                unit.commit();
            } catch (const db::DbError& e) {
                message(QString::fromUtf8(e.what()), methodName("Validate"));
            }
        }
    };
    const int count = static_cast<int>(rows.size());
    for (int n = 0; n < count; ++n) {
        if (lshowstatus)
            ShowStatus(Var("Checking critical information for " + file + "\r" + "Item"), Var(n + 1),
                       Var(count));
        // A row that had no id during the walk can be handled from memory. Tagged rows and
        // relations are read again from the table.
        const bool fromWalk = seenHolds && seen[n].id == 0 && seen[n].type != "Relation";
        if (!fromWalk) {
            dbc.go(rows[n]);
            session().select(alias.toStdString());
        }
        const long long id = fromWalk ? 0 : GetMDXID(Var(alias));
        const QString type = fromWalk ? seen[n].type : detail::fieldText(dbc, "objecttype").trimmed();
        const QString name = fromWalk ? seen[n].name : detail::fieldText(dbc, "objectname").trimmed();
        const long long parentId = fromWalk ? seen[n].parentId : dbc.integer("parentid");
        // Tagging a relation may put the id on another, equal row, so from here on the ids
        // remembered by the walk are no longer relied on.
        if (type == "Relation" && id == 0) seenHolds = false;
        QString object = name;
        if (type == "Relation") {
            object = GetObject(Var(name), Var(parentId), Var(type));
        } else if (type != "Database" && type != "Table" && type != "Connection" &&
                   type != "View") {
            const auto owner = owners.find(parentId);
            // A field "name" whose parent id belongs to table "customer" becomes "customer.name".
            // Without a known owner the object name stays empty.
            object = owner == owners.end() || owner->second.isEmpty() ? QString()
                                                                      : owner->second + "." + name;
        }
        // The managers' detached rows are asked in order; the first that
        // has one ends the asking, and the walk below goes on from it.
        size_t asked = 0;
        long long firstDetached = 0;
        if (id == 0 && !ldebugmode && lnewrowsatonce &&
            (type == "Database" || type == "Table" || type == "Field" || type == "Index")) {
            // If no manager claims a detached row, the object joins the batch. Otherwise `asked`
            // stays on the first manager that does, and its answer is reused below instead of
            // being asked for twice.
            for (; asked < managers.size(); ++asked) {
                firstDetached = managers[asked]->MDXIsDetached(Var(file), Var(object), Var(type));
                if (firstDetached > 0) break;
            }
            if (asked == managers.size()) {
                gathered.push_back({rows[n], NewObject{0, Var(file), Var(object), Var(type)}});
                continue;
            }
        }
        // Objects gathered so far get their ids before this row is handled, which keeps the ids in
        // catalogue order. It may move the cursor, hence the go and the select that follow.
        addNew();
        dbc.go(rows[n]);
        session().select(alias.toStdString());
        if (id > 0) {
            bool agreed = true;
            // The managers must all confirm the object's critical properties; the first that does
            // not ends the asking, and the object is given a fresh id.
            for (basemgr* m : managers)
                if (!m->MDXCheckCritical(Var(id), Var(file), Var(object), Var(type))) {
                    agreed = false;
                    break;
                }
            if (agreed) continue;
            // The object gets a new id, under one lock of its catalogue row.
            try {
                detail::Unit unit(session());
                dbc.go(rows[n]);
                if (dbc.lock()) {
                    // The old id has to be taken off the row first; only if that succeeds is a new
                    // one drawn and written.
                    if (StripMDXID(Var(id), Var(alias))) {
                        const long long fresh = NewID();
                        if (fresh != 0) {
                            PutMDXID(Var(fresh), Var(alias));
                            AddRow(Var(fresh), Var(file), Var(object), Var(type));
                        }
                    }
                    dbc.unlock();
                }
                unit.commit();
            } catch (const db::DbError& e) {
                message(QString::fromUtf8(e.what()), methodName("Validate"));
            }
            continue;
        }
        // Starts as one blank row, which Add2MasterArray fills first instead of adding another
        // below it.
        RowArray master(1, 3);
        bool kept = false;
        // Managers before `asked` have already answered that they hold no detached row, so the
        // walk starts at the first that does.
        for (size_t i = asked; i < managers.size(); ++i) {
            basemgr* m = managers[i];
            const long long detached = i == asked && firstDetached > 0
                                           ? firstDetached
                                           : m->MDXIsDetached(Var(file), Var(object), Var(type));
            if (detached <= 0) continue;
            RowArray row(1, 3);
            if (MDXGetRowProp(&row, Var(detached), Var(true), Var(m->Name())) && !row.isBlank()) {
                // The order matters: the properties are read, the row with the old id is taken out
                // so that it cannot overwrite the new id, and only then is the detached row
                // deleted.
                RemoveIDRow(&row, Var(detached));
                Add2MasterArray(&row, &master);
                kept = true;
            }
            m->MDXDeleteRow(Var(detached));
        }
        // The object's row gets its id under its lock, as DBGetDBCKey tags
        // the row it finds. By name that is the row the catalogue cursor
        // stands on, tagged here without opening the catalogue again; a
        // relation is found by its tables and tags (the first of equal ones).
        long long fresh = 0;
        if (type == "Relation") {
            fresh = DBGetDBCKey(Var(file), Var(type), Var(object));
        } else {
            try {
                detail::Unit unit(session());
                dbc.go(rows[n]);
                if (dbc.lock()) {
                    fresh = GetMDXID(Var(alias));
                    if (fresh == 0) {
                        fresh = NewID();
                        if (fresh != 0) {
                            PutMDXID(Var(fresh), Var(alias));
                            AddRow(Var(fresh), Var(file), Var(object), Var(type));
                        }
                    }
                    dbc.unlock();
                }
                unit.commit();
            } catch (const db::DbError& e) {
                message(QString::fromUtf8(e.what()), methodName("Validate"));
                fresh = 0;
            }
        }
        // Written back only when some properties were saved and the object really got an id; a
        // fresh id of 0 means that tagging failed.
        if (kept && fresh > 0) MDXSetRowProp(&master, Var(fresh));
    }
    // Lands the objects gathered after the last row that needed handling of its own. It must come
    // before the commit, or they would not be part of this unit.
    addNew();
    try {
        unit.commit();
    } catch (const db::DbError& e) {
        message(QString::fromUtf8(e.what()), methodName("Validate"));
    }
    try {
        session().close(alias.toStdString());
    } catch (const db::DbError&) {
    }
    // The alias is closed, so its entry is removed as well; otherwise containerOf would go on
    // naming a container for it.
    impl_->catalogues.remove(alias.toUpper());
}

// Takes the id property out of one manager's rows, provided its value equals `id`. The manager is
// read from the first row only, so the array must hold the rows of a single manager.
void MetaMgr::RemoveIDRow(RowArray* array, const Var& id) {
    if (!array || array->rows() == 0) return;
    basemgr* m = managerNamed(array->at(0, 0));
    if (!m) return;
    const QString idName = m->GetPropertyName(Var("iId"));
    for (int r = 0; r < array->rows(); ++r) {
        const Var& property = array->at(r, 1);
        const Var& value = array->at(r, 2);
        if (property.isText() &&
            property.qtext().trimmed().compare(idName, Qt::CaseInsensitive) == 0 &&
            value.isNumber() && id.isNumber() &&
            value.value().asDecimal() == id.value().asDecimal()) {
            // Returns at once, since removing a row shifts those after it; at most one row is
            // taken out.
            array->removeRow(r);
            return;
        }
    }
}

// Appends rows to the collecting array, and does nothing if they are wider than it. A narrower row
// fills the leading columns.
void MetaMgr::Add2MasterArray(RowArray* newArray, RowArray* masterArray) {
    if (!newArray || !masterArray || newArray->columns() > masterArray->columns()) return;
    for (int r = 0; r < newArray->rows(); ++r) {
        const int last = masterArray->rows() - 1;
        const Var& first = masterArray->at(last, 0);
        // A last row with a blank first cell is reused: three rows copied into the blank starting
        // array give three rows, not four.
        if (last < 0 || (first.hasValue() && !first.value().isEmpty())) masterArray->addRow();
        const int into = masterArray->rows() - 1;
        for (int c = 0; c < newArray->columns(); ++c) masterArray->set(into, c, newArray->at(r, c));
    }
}

// Closes the aliases in `now` that are not in `before`, compared without blanks or case. If either
// list is missing nothing is closed, because the tables opened meanwhile cannot then be told
// apart.
void MetaMgr::CloseTables(const QStringList* before, const QStringList* now) {
    if (!before || !now) return;
    SelectGuard keep(session());
    for (const QString& alias : *now) {
        bool had = false;
        for (const QString& b : *before)
            if (b.trimmed().compare(alias.trimmed(), Qt::CaseInsensitive) == 0) had = true;
        if (had) continue;
        try {
            if (session().isOpen(alias.trimmed().toStdString()))
                session().close(alias.trimmed().toStdString());
        } catch (const db::DbError&) {
        }
        // Done even if closing failed or the table was already closed, so the alias no longer
        // counts as an open catalogue.
        impl_->catalogues.remove(alias.trimmed().toUpper());
    }
}

// Entries are kept under the trimmed, upper-case alias; an alias that is not an open catalogue
// gives an empty name.
QString MetaMgr::containerOf(const QString& alias) const {
    return impl_->catalogues.value(alias.trimmed().toUpper());
}

}  // namespace torq::dictionary
