// The data dictionary's own tables in the installation database: the
// registry MdxReg, and MdxDbc, the database catalogue as a
// table: one row per object of the containers "AUTO" (the company tables)
// and "QXSYS" (the system tables), built from the declarations.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/db/catalogue.h"

namespace torq::db {
class Location;
}

namespace torq::dictionary {

inline constexpr const char* kRegistryTable = "mdxreg";
inline constexpr const char* kCatalogueTable = "mdxdbc";
inline constexpr const char* kSystemRecord = "SYSTEM RECORD";
// The schema step of the installation database that added the tables.
inline constexpr int kDictionaryStep = 3;

// Widths of the catalogue's character fields.
inline constexpr int kContainerWidth = 10;
inline constexpr int kTypeWidth = 10;
inline constexpr int kNameWidth = 128;
inline constexpr int kProductWidth = 25;

// MdxReg: cprodname C(25), cclassname C(30), cobjname C(30), mlibpath M,
// clibname C(60), mmdxpath M, cmdxname C(60), cmdxalias C(30), mdbcpath M,
// cdbcname C(60), ilastid I, tlastupdt T; tag cProdName on UPPER(cprodname).
// MdxDbc: cdbc C(10) (the container), objectid I, parentid I, objecttype
// C(10), objectname C(128) (lower case), childtag C(30), parenttable
// C(128), parenttag C(30) (a relation's, in place of the property block's
// ids 13, 18 and 19), mdxid I (the row id, in place of the User memo's
// tag); tags OBJECTNAME (container, parent id as 10 characters, type,
// name), OBJECTTYPE (container, parent id, type) and MDXID.
void declareDictionaryTables(db::Catalogue& catalogue);

// The catalogue's containers: "AUTO" is the company database, "QXSYS" the
// system database. A name may carry ".DBC" and any letter case; any other
// name is no container (a missing file).
std::optional<db::DatabaseKind> containerKind(const QString& name);
// "AUTO" or "QXSYS".
QString containerName(db::DatabaseKind kind);

// The catalogue key of OBJECTNAME for a row: container padded to 10, the
// parent id right-aligned in 10, the type padded to 10, the name padded to
// 128; the first three alone are the key of OBJECTTYPE.
std::string objectKey(const QString& container, long long parentId, const QString& type,
                      const QString& name);
std::string objectTypeKey(const QString& container, long long parentId, const QString& type);

struct CatalogueSync {
    // false: nothing was written (the installation declares no catalogue,
    // another copy held the tables, or the write failed)
    bool ran = false;
    int added = 0;    // catalogue rows added
    int removed = 0;  // rows of undeclared objects marked deleted
};

// Brings MdxDbc in line with the declarations, in one unit of work under
// the table's lock, and gives the registry its system record when it has
// none. New objects get rows (new object ids, no row id); rows of objects no
// longer declared are marked deleted, which orphans their metadata. Every
// object of a container is listed: the database itself (object id 1), its
// tables with their fields and tags, the views whose base table it holds
// with their fields, and its relations ("relation 1", "relation 2" ... under
// the child table). Runs at the installation's creation and at each start;
// a catalogue that did not change writes nothing.
CatalogueSync syncCatalogue(const db::Location& location);

// Whether an object of the catalogue has no row id yet: the field metadata
// still owes it its rows (a start that ended between the catalogue's sync
// and the fill leaves such objects). False when the installation declares
// no catalogue or it cannot be read.
bool catalogueLacksIds(const db::Location& location);

}  // namespace torq::dictionary
