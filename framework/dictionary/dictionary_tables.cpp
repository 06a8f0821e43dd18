// The registry and the catalogue table, and the catalogue's filling from
// the declarations.
#include "framework/dictionary/dictionary_tables.h"

#include <map>
#include <set>
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/zr_tables.h"

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

namespace {

using db::FieldDecl;

// One object of a container as the declarations give it.
struct Wanted {
    QString type;
    QString owner;  // the owning table or view (lower case); empty for top-level objects
    QString name;   // lower case; a relation's is given when its row is made
    QString childTag, parentTable, parentTag;
    int occurrence = 0;  // a relation: how many equal ones come before it
};

QString lower(const std::string& s) {
    return QString::fromStdString(utf8::lowerAscii(s));
}

// Builds the key by which a declared object and a stored row recognise each other. A relation's
// key leaves out its name, since "relation N" is handed out only when the row is made, and uses
// its content plus a running number instead: "Relation|orders|cust|customer|id|#0". Other objects
// go by type, owner and name, as in "Field|orders|amount".
QString identity(const QString& type, const QString& owner, const QString& name,
                 const QString& childTag, const QString& parentTable, const QString& parentTag,
                 int occurrence) {
    if (type == "Relation")
        return type + "|" + owner + "|" + childTag + "|" + parentTable + "|" + parentTag + "|#" +
               QString::number(occurrence);
    return type + "|" + owner + "|" + name;
}

QString identity(const Wanted& w) {
    return identity(w.type, w.owner, w.name, w.childTag, w.parentTable, w.parentTag, w.occurrence);
}

// The fields of a view: those of its query run with empty parameters and
// no rows kept. A view that cannot be opened so is listed without fields.
std::vector<std::string> viewFields(const db::Location& location, const db::ViewDecl& view) {
    std::vector<std::string> out;
    try {
        db::Session session(location);
        std::vector<Value> parameters;
        // The query needs a value for each declared parameter; an empty one of the right type is
        // enough, as the structure is wanted and not the rows.
        for (const db::ViewParameter& p : view.parameters)
            parameters.push_back(Value::empty(p.type));
        db::Cursor& c = session.useView(view.name, parameters, "mdx_view_fields", false);
        for (const FieldDecl& f : c.structure().fields) out.push_back(f.name);
    } catch (const std::exception&) {
    }
    return out;
}

// The order of the list matters. syncContainer walks it once and looks up the owner's object id as
// it goes, so a table or view must stand before its own fields and tags, and relations come after
// the tables they hang under.
std::vector<Wanted> wantedObjects(const db::Location& location, db::DatabaseKind kind) {
    const db::Catalogue& catalogue = location.companyDatabase()->catalogue();
    std::vector<Wanted> out;
    out.push_back({"Database", {}, containerName(kind).toLower()});
    for (const db::TableDecl& t : catalogue.tables(kind)) {
        const QString table = lower(t.name);
        out.push_back({"Table", {}, table});
        for (const FieldDecl& f : t.fields) out.push_back({"Field", table, lower(f.name)});
        for (const db::TagDecl& tag : t.tags) out.push_back({"Index", table, lower(tag.name)});
    }
    for (const db::ViewDecl* v : catalogue.views()) {
        const db::TableDecl* base = catalogue.find(kind, v->baseTable);
        // A view belongs to the container that holds its base table. Where a table of the same
        // container bears the view's name, the table wins, since the fields of both would share
        // the same identities.
        if (!base || catalogue.find(kind, v->name)) continue;
        const QString view = lower(v->name);
        out.push_back({"View", {}, view});
        for (const std::string& f : viewFields(location, *v))
            out.push_back({"Field", view, lower(f)});
    }
    std::map<QString, int> seen;
    for (const db::RelationDecl& r : catalogue.relations(kind)) {
        const db::TableDecl* child = catalogue.find(kind, r.childTable);
        const db::TableDecl* parent = catalogue.find(kind, r.parentTable);
        // A relation is listed only when both of its ends are declared in this container.
        if (!child || !parent) continue;
        Wanted w{"Relation",        lower(r.childTable),  {},
                 lower(r.childTag), lower(r.parentTable), lower(r.parentTag)};
        // The key is built while the occurrence is still 0, so equal relations count up under one
        // entry: the first gets 0, the second 1.
        w.occurrence = seen[identity(w)]++;
        out.push_back(w);
    }
    return out;
}

// A catalogue row that is not marked deleted, with its texts trimmed of the field padding. The
// record number is kept so that the row can be found again for deletion without an index.
struct Row {
    long long recno = 0;
    long long objectId = 0;
    long long parentId = 0;
    QString type, name, childTag, parentTable, parentTag;
};

QString trimmed(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field)).trimmed();
}

// Brings one container's rows in line; `cur` is the locked catalogue.
void syncContainer(db::DatabaseKind kind, const std::vector<Wanted>& wantedList, db::Cursor& cur,
                   CatalogueSync& result) {
    const QString container = containerName(kind);
    // The container field has a fixed width, so the name is padded to 10 characters before the
    // comparison: "AUTO" and six blanks.
    const std::string padded = utf8::padRight(container.toStdString(), kContainerWidth);
    std::vector<Row> rows;
    // Id 1 is reserved for the database itself, so the first other object of an empty container
    // gets 2.
    long long maxId = 1;
    // Rows marked deleted must be visible to this scan, because their object ids still count
    // towards the highest one. If they were hidden, a new object could be given the id of a
    // removed one. The ids are therefore read before the deleted rows are passed over.
    cur.session().setDeleted(false);
    cur.clearOrder();
    for (cur.goTop(); !cur.eof(); cur.skip()) {
        if (cur.padded("cdbc") != padded) continue;
        maxId = std::max(maxId, cur.integer("objectid"));
        if (cur.isDeleted()) continue;
        rows.push_back({cur.recno(), cur.integer("objectid"), cur.integer("parentid"),
                        trimmed(cur, "objecttype"), trimmed(cur, "objectname"),
                        trimmed(cur, "childtag"), trimmed(cur, "parenttable").toLower(),
                        trimmed(cur, "parenttag")});
    }
    cur.session().setDeleted(true);
    std::map<long long, const Row*> byId;
    // This map and the one of existing rows point into `rows`, so nothing may be added to `rows`
    // from here on.
    for (const Row& r : rows) byId[r.objectId] = &r;
    // Existing rows by identity, relations counted per equal content.
    std::map<QString, const Row*> existing;
    std::map<QString, int> relationSeen;
    std::map<QString, int> relationNumber;  // per child: the highest "relation N"
    for (const Row& r : rows) {
        QString owner;
        if (r.type == "Field" || r.type == "Index" || r.type == "Relation") {
            auto p = byId.find(r.parentId);
            if (p == byId.end()) continue;  // an orphan: goes below
            owner = p->second->name;
        }
        int occurrence = 0;
        if (r.type == "Relation") {
            // Counts equal relations the same way wantedObjects does, so the second equal row
            // pairs with the second equal declaration. With two equal rows and one declaration
            // left, the row numbered 1 finds no partner and is marked deleted at the end.
            const QString content =
                identity(r.type, owner, {}, r.childTag, r.parentTable, r.parentTag, 0);
            occurrence = relationSeen[content]++;
            // The number is the last word of the name: "relation 12" gives 12. A name that does
            // not end in a number gives 0 and leaves the maximum unchanged.
            const QString digits = r.name.section(' ', -1);
            relationNumber[owner] = std::max(relationNumber[owner], digits.toInt());
        }
        // The first row with an identity stays; emplace ignores a later duplicate, which is then
        // never marked as kept and so is deleted below.
        existing.emplace(
            identity(r.type, owner, r.name, r.childTag, r.parentTable, r.parentTag, occurrence),
            &r);
    }
    std::set<long long> kept;
    std::map<QString, long long> ownerIds;  // top-level objects by name
    // Takes the owners' ids from the stored rows, so that a new field of a table already listed
    // finds its parent. Tables and views added below enter themselves in the same map.
    for (const auto& [key, row] : existing)
        if (row->parentId == 1 && row->type != "Field")
            ownerIds[row->type + "|" + row->name] = row->objectId;
    for (const Wanted& w : wantedList) {
        const QString key = identity(w);
        auto it = existing.find(key);
        // A stored row that matches is left untouched, which is why a run over unchanged
        // declarations adds no rows.
        if (it != existing.end()) {
            kept.insert(it->second->recno);
            continue;
        }
        // Top-level objects hang under the database, object id 1; the database's own row carries 1
        // as its parent too.
        long long parentId = 1;
        if (!w.owner.isEmpty()) {
            auto owner = ownerIds.find("Table|" + w.owner);
            if (owner == ownerIds.end()) owner = ownerIds.find("View|" + w.owner);
            // Without an owner's id there is no parent to write, so the object is left out.
            if (owner == ownerIds.end()) continue;
            parentId = owner->second;
        }
        QString name = w.name;
        // Numbering goes on from the highest number in use under the child table: after "relation
        // 3" comes "relation 4", even if "relation 1" is about to be removed. A table without
        // relations starts at 1.
        if (w.type == "Relation") name = "relation " + QString::number(++relationNumber[w.owner]);
        // The database row takes id 1 unless a live row already holds it. Everything else draws
        // the next id above the highest one seen, deleted rows included.
        const bool databaseRow = w.type == "Database" && !byId.count(1);
        const long long objectId = databaseRow ? 1 : ++maxId;
        // The row id `mdxid` is not given here; catalogueLacksIds looks for the rows that still
        // have 0 in it.
        cur.append({{"cdbc", Value::character(container.toStdString())},
                    {"objectid", Value::integer(objectId)},
                    {"parentid", Value::integer(parentId)},
                    {"objecttype", Value::character(w.type.toStdString())},
                    {"objectname", Value::character(name.toStdString())},
                    {"childtag", Value::character(w.childTag.toStdString())},
                    {"parenttable", Value::character(w.parentTable.toStdString())},
                    {"parenttag", Value::character(w.parentTag.toStdString())}});
        kept.insert(cur.recno());
        ++result.added;
        if (w.owner.isEmpty() && w.type != "Database") ownerIds[w.type + "|" + name] = objectId;
    }
    // Deletion waits until every declared object has been matched. The fields and tags of a
    // dropped table are undeclared as well, so they go in the same pass: a table of 30 fields and
    // 2 tags takes 33 rows with it.
    for (const Row& r : rows) {
        if (kept.count(r.recno)) continue;
        cur.go(r.recno);
        cur.markDeleted();
        ++result.removed;
    }
}

void ensureSystemRecord(db::Session& session) {
    db::Cursor& reg = session.use(kRegistryTable, "mdx_sync_registry");
    reg.setOrder("cProdName");
    // The key is padded to the full 25 characters of the tag, here 13 characters and 12 blanks,
    // and has to be upper case because the tag is built on UPPER(cprodname). syncCatalogue holds
    // the registry's lock during this call, so two starts cannot both find the record missing and
    // add it.
    if (!reg.seek(utf8::padRight(kSystemRecord, kProductWidth)))
        reg.append({{"cprodname", Value::character(kSystemRecord)},
                    {"ilastid", Value::integer(0)},
                    {"tlastupdt", Value::dateTime(DateTime::now())}});
}

}  // namespace

void declareDictionaryTables(db::Catalogue& catalogue) {
    db::TableDecl reg("mdxreg",
                      {FieldDecl::character("cprodname", kProductWidth, "Product"),
                       FieldDecl::character("cclassname", 30, "Class"),
                       FieldDecl::character("cobjname", 30, "Member name"),
                       FieldDecl::memo("mlibpath", "Class file folder"),
                       FieldDecl::character("clibname", 60, "Class file"),
                       FieldDecl::memo("mmdxpath", "Extension table folder"),
                       FieldDecl::character("cmdxname", 60, "Extension table"),
                       FieldDecl::character("cmdxalias", 30, "Extension table alias"),
                       FieldDecl::memo("mdbcpath", "Database container folder"),
                       FieldDecl::character("cdbcname", 60, "Database container"),
                       FieldDecl::integer("ilastid", "Last row id"),
                       FieldDecl::dateTime("tlastupdt", "Last row id drawn")},
                      {{"cProdName", "UPPER(cprodname)"}}, kDictionaryStep);
    reg.caption = "Data dictionary registry";
    catalogue.declare(db::DatabaseKind::Installation, reg);
    // The tags OBJECTNAME and OBJECTTYPE are built from the same pieces, in the same order and
    // widths, as objectKey and objectTypeKey below. A change to one side needs the same change to
    // the other, or seeks stop finding rows; a changed field width also has to reach the constants
    // in the header.
    db::TableDecl dbc(
        "mdxdbc",
        {FieldDecl::character("cdbc", kContainerWidth, "Container"),
         FieldDecl::integer("objectid", "Object id"), FieldDecl::integer("parentid", "Parent id"),
         FieldDecl::character("objecttype", kTypeWidth, "Object type"),
         FieldDecl::character("objectname", kNameWidth, "Object name"),
         FieldDecl::character("childtag", 30, "Child tag"),
         FieldDecl::character("parenttable", kNameWidth, "Parent table"),
         FieldDecl::character("parenttag", 30, "Parent tag"),
         FieldDecl::integer("mdxid", "Row id")},
        {{"OBJECTNAME", "cdbc+STR(parentid,10)+objecttype+objectname"},
         {"OBJECTTYPE", "cdbc+STR(parentid,10)+objecttype"},
         {"MDXID", "mdxid"}},
        kDictionaryStep);
    dbc.caption = "Database catalogue";
    catalogue.declare(db::DatabaseKind::Installation, dbc);
    declareMetadataTables(catalogue);
    declareReportWriterTables(catalogue);
}

std::optional<db::DatabaseKind> containerKind(const QString& name) {
    QString n = name.trimmed().toUpper();
    // Trimming and upper-casing come first, so " auto.dbc" becomes "AUTO.DBC" and, without its
    // last four characters, "AUTO".
    if (n.endsWith(".DBC")) n.chop(4);
    if (n == "AUTO") return db::DatabaseKind::Company;
    if (n == "QXSYS") return db::DatabaseKind::System;
    return std::nullopt;
}

QString containerName(db::DatabaseKind kind) {
    return kind == db::DatabaseKind::System ? "QXSYS" : "AUTO";
}

// For "auto", 1 and "Table" this gives "AUTO" and six blanks, nine blanks and "1", then "Table"
// and five blanks: 30 characters. The container is upper-cased here, but the type is taken as
// given and must be spelt as the rows store it.
std::string objectTypeKey(const QString& container, long long parentId, const QString& type) {
    return utf8::padRight(container.toUpper().toStdString(), kContainerWidth) +
           str(Decimal::fromInt(parentId), 10) + utf8::padRight(type.toStdString(), kTypeWidth);
}

// The name is not lower-cased here, while syncCatalogue stores names in lower case, so the caller
// has to pass it that way. The key is 158 characters long.
std::string objectKey(const QString& container, long long parentId, const QString& type,
                      const QString& name) {
    return objectTypeKey(container, parentId, type) +
           utf8::padRight(name.toStdString(), kNameWidth);
}

CatalogueSync syncCatalogue(const db::Location& location) {
    CatalogueSync result;
    db::TableDecl decl;
    const auto installation = location.installation().installationDatabase();
    // `decl` only receives the answer; what counts is whether the installation declares both
    // tables.
    if (!installation->findTable(kCatalogueTable, decl) ||
        !installation->findTable(kRegistryTable, decl))
        return result;
    // The declarations are read first, outside the unit (a view's fields
    // come from its query).
    std::vector<std::pair<db::DatabaseKind, std::vector<Wanted>>> wanted;
    for (db::DatabaseKind kind : {db::DatabaseKind::Company, db::DatabaseKind::System})
        wanted.emplace_back(kind, wantedObjects(location, kind));
    try {
        db::Session session(location);
        db::Session::Transaction unit(session);
        db::Cursor& cur = session.use(kCatalogueTable, "mdx_sync_catalogue");
        if (!cur.lockTable()) return result;
        db::Cursor& reg = session.use(kRegistryTable, "mdx_sync_lock");
        // Both locks are taken before the first write, so a return here leaves the tables as they
        // were.
        if (!reg.lockTable()) return result;
        ensureSystemRecord(session);
        // Object ids are counted per container, so "AUTO" and "QXSYS" each have their own object
        // 1, while the added and removed counts run on over both.
        for (const auto& [kind, objects] : wanted)
            syncContainer(kind, objects, session.cursor("mdx_sync_catalogue"), result);
        unit.commit();
        // Set after the commit, so that true means the changes are stored.
        result.ran = true;
    } catch (const db::DbError&) {
        // The counts may already hold rows of the failed unit, so they are reset along with `ran`.
        // Errors of other kinds pass on to the caller.
        result = CatalogueSync{};
    }
    return result;
}

bool catalogueLacksIds(const db::Location& location) {
    db::TableDecl decl;
    if (!location.installation().installationDatabase()->findTable(kCatalogueTable, decl))
        return false;
    try {
        db::Session session(location);
        return session.use(kCatalogueTable, "mdx_untagged").count(db::Condition("mdxid = 0")) > 0;
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace torq::dictionary
