// The field-metadata tables of the installation database: Corvanth, the
// core layer's description of every catalogue object (kept by tavkmgr), and
// QXMeta, the framework's settings of the same objects under the same row
// ids (kept by qxmgr); their registry rows; and the filling of both from the
// catalogue.
#pragma once

#include <QString>
#include <functional>

namespace torq::db {
class Catalogue;
class Location;
}  // namespace torq::db

namespace torq::framework {
class MessageService;
}

namespace torq::dictionary {

inline constexpr const char* kCoreMetaTable = "corvanth";
inline constexpr const char* kFrameworkMetaTable = "qxmeta";
// The schema step that added both tables.
inline constexpr int kMetadataStep = 4;

// Corvanth and QXMeta, each with the tag iID on iid. Declared with the
// dictionary's own tables (declareDictionaryTables).
void declareMetadataTables(db::Catalogue& catalogue);

// The installation's upgrade step of the registry: the rows of the products
// "Corvanth" (class tavkmgr, member otavkmgr) and "Quorvex" (qxmgr, oQXMgr)
// when the registry has none of that name, deleted ones included (a product
// an administrator removed stays removed). The rows added, or -1 when the
// registry or the tables are not declared, or another copy held the registry.
int addMetadataProducts(const db::Location& location);

// Fills the metadata of both containers, AUTO then QXSYS: for each, the
// meta manager's first validation pass (new objects get their ids and rows,
// changed ones their critical properties) and the managers' own last step
// (view parameters), as one unit of work per container, so that another
// copy sees all of a container's rows or none. The status texts go to
// `status`, else to the meta manager's wait window hook; an empty text
// ends them. False when no
// meta manager could be made (no registry, no products) or a unit failed.
bool fillMetadata(const db::Location& location, framework::MessageService* messages = nullptr,
                  const std::function<void(const QString&)>& status = {});

}  // namespace torq::dictionary
