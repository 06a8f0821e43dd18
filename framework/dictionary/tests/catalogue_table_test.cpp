// The catalogue as a table (MdxDbc): filled from the declarations at the
// installation's creation, brought in line when they change, and the
// registry's system record made with it.
#include <gtest/gtest.h>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"

namespace torq::dictionary::testing {
namespace {

struct Object {
    std::string container, type, name, owner, parentTable;
    bool operator<(const Object& o) const {
        return std::tie(container, type, owner, name, parentTable) <
               std::tie(o.container, o.type, o.owner, o.name, o.parentTable);
    }
    bool operator==(const Object& o) const = default;
};

// Every live row, with its owner's name in place of its parent id.
std::vector<Object> objects(const db::Location& location) {
    db::Session s(location);
    db::Cursor& c = s.use(kCatalogueTable);
    std::map<std::pair<std::string, long long>, std::string> names;
    c.scan([&](db::Cursor& r) {
        names[{r.text("cdbc"), r.integer("objectid")}] = r.text("objectname");
    });
    std::vector<Object> out;
    c.scan([&](db::Cursor& r) {
        const long long parent = r.integer("parentid");
        const std::string owner = parent == 1 ? std::string() : names[{r.text("cdbc"), parent}];
        out.push_back({r.text("cdbc"), r.text("objecttype"), r.text("objectname"), owner,
                       r.text("parenttable")});
    });
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CatalogueTable, ContainersAreAutoAndQxsysWithOrWithoutTheirExtension) {
    const struct {
        const char* name;
        std::optional<db::DatabaseKind> kind;
    } cases[] = {{"AUTO", db::DatabaseKind::Company},
                 {"auto.dbc", db::DatabaseKind::Company},
                 {" Auto.DBC ", db::DatabaseKind::Company},
                 {"QXSYS", db::DatabaseKind::System},
                 {"qxsys.DbC", db::DatabaseKind::System},
                 {"AUTO2", std::nullopt},
                 {"", std::nullopt},
                 {"C:\\DATA\\AUTO.DBC", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(c.kind, containerKind(c.name)) << c.name;
}

TEST(CatalogueTable, EveryDeclaredObjectHasOneRow) {
    DictionaryFixture f;
    std::vector<Object> want = {
        {"AUTO", "Database", "auto", "", ""},
        {"AUTO", "Table", "t1", "", ""},
        {"AUTO", "Field", "f1", "t1", ""},
        {"AUTO", "Field", "f2", "t1", ""},
        {"AUTO", "Index", "t1a", "t1", ""},
        {"AUTO", "Table", "t2", "", ""},
        {"AUTO", "Field", "g1", "t2", ""},
        {"AUTO", "Field", "g2", "t2", ""},
        {"AUTO", "Index", "t2a", "t2", ""},
        {"AUTO", "Relation", "relation 1", "t2", "t1"},
        {"AUTO", "Relation", "relation 2", "t2", "t1"},
        {"AUTO", "View", "v1", "", ""},
        {"AUTO", "Field", "vf1", "v1", ""},
        {"AUTO", "Field", "f2", "v1", ""},
        {"QXSYS", "Database", "qxsys", "", ""},
        {"QXSYS", "Table", "s1", "", ""},
        {"QXSYS", "Field", "h1", "s1", ""},
    };
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, objects(f.location()));
    // The database's own row is object 1; nothing is tagged yet.
    db::Session s(f.location());
    db::Cursor& c = s.use(kCatalogueTable);
    c.setOrder("OBJECTNAME");
    ASSERT_TRUE(c.seek(objectKey("AUTO", 1, "Database", "auto")));
    EXPECT_EQ(1, c.integer("objectid"));
    EXPECT_EQ(0, c.count(db::Condition("mdxid <> 0")));
    // A second start finds nothing to do.
    const CatalogueSync again = syncCatalogue(f.location());
    EXPECT_TRUE(again.ran);
    EXPECT_EQ(0, again.added);
    EXPECT_EQ(0, again.removed);
    // The registry got its one system record.
    EXPECT_EQ(0, f.lastId());
}

TEST(CatalogueTable, AChangedCatalogueGetsNewRowsAndItsUndeclaredObjectsAreMarkedDeleted) {
    DictionaryFixture f;
    // A tag on the old rows, as the dictionary would have written it.
    {
        db::Session s(f.location());
        db::Cursor& c = s.use(kCatalogueTable);
        c.scan([](db::Cursor& r) {
            if (r.text("objectname") == "t1") r.replace("mdxid", Value::integer(7));
        });
    }
    // The next program declares t1.f3, and neither the view nor the second
    // relation.
    auto catalogue = dictionaryCatalogue(true, true);
    auto changed = std::make_shared<db::Catalogue>();
    for (auto kind :
         {db::DatabaseKind::Installation, db::DatabaseKind::Company, db::DatabaseKind::System})
        for (const db::TableDecl& t : catalogue->tables(kind)) changed->declare(kind, t);
    changed->declareRelation(db::DatabaseKind::Company, {"t2", "T2A", "t1", "T1A"});
    db::Installation third(f.root(), changed, torq::testing::databaseOptions(f.root(), false));
    const CatalogueSync sync = syncCatalogue(third.location(f.root() / "COMPANY"));
    EXPECT_EQ(1, sync.added);    // f3
    EXPECT_EQ(4, sync.removed);  // v1, its two fields, the second relation
    const std::vector<Object> now = objects(f.location());
    EXPECT_NE(now.end(),
              std::find(now.begin(), now.end(), Object{"AUTO", "Field", "f3", "t1", ""}));
    EXPECT_EQ(now.end(), std::find(now.begin(), now.end(), Object{"AUTO", "View", "v1", "", ""}));
    // The kept table keeps its row and its id.
    EXPECT_EQ(7, f.catalogueId("AUTO", "Table", "t1"));
    db::Session s(f.location());
    s.setDeleted(false);
    db::Cursor& c = s.use(kCatalogueTable);
    EXPECT_EQ(4, c.count(db::Condition([](const db::Cursor& r) { return r.isDeleted(); })));
}

}  // namespace
}  // namespace torq::dictionary::testing
