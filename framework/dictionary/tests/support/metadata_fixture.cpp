// The field-metadata managers' test installation.
#include "metadata_fixture.h"

#include <gtest/gtest.h>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::dictionary::testing {

using db::FieldDecl;

// Builds a catalogue of company tables, a system table and two views, and runs an installation
// over it in a temporary directory. The constructor creates the installation, syncs the catalogue
// table and adds the products; restart() opens the same directory again with an altered catalogue
// and syncs once more. Everything else works through location_, which is taken from installation_
// and so has to be released before it. catalogueId() and rows() each open a session of their own
// for reading.
std::shared_ptr<db::Catalogue> metadataCatalogue(const CatalogueChanges& changes) {
    auto c = std::make_shared<db::Catalogue>();
    declareDictionaryTables(*c);
    // cu_name, first_name and notes carry no caption, and amount's ends in two blanks, so code
    // reading captions meets both forms. CUDELETED has a condition of its own, amount > 0.
    c->declare(
        db::DatabaseKind::Company,
        db::TableDecl(
            "cu001",
            {FieldDecl::character("cu_no", 6, "Customer No"), FieldDecl::character("cu_name", 30),
             FieldDecl::character("first_name", 20), FieldDecl::character("city", 20, "City"),
             FieldDecl::numeric("amount", 10, 2, "Amount  "), FieldDecl::memo("notes")},
            {{"CU_NO", "cu_no", "", true},
             {"CUNAME", "UPPER(cu_name)"},
             {"CUDELETED", "cu_no", "amount > 0"}}));
    // The relation sits in the same branch because it names ve001 and its tag VECU; declared
    // without the table it would point at nothing.
    if (!changes.dropVehicles) {
        c->declare(db::DatabaseKind::Company,
                   db::TableDecl("ve001",
                                 {FieldDecl::character("ve_no", changes.widenVehicleNo ? 10 : 8),
                                  FieldDecl::character("cu_no", 6)},
                                 {{"VE_NO", "ve_no"}, {"VECU", "cu_no"}}));
        c->declareRelation(db::DatabaseKind::Company, {"ve001", "VECU", "cu001", "CU_NO"});
    }
    std::vector<FieldDecl> settings = {FieldDecl::character("h1", 5, "Setting")};
    if (changes.longCaption)
        settings.push_back(FieldDecl::character(
            "h2", 5, "Second setting, the one whose caption runs on past any report heading"));
    c->declare(db::DatabaseKind::System, db::TableDecl("s1", settings));
    db::ViewDecl customers;
    customers.name = "lv_customers";
    // Order matters: build receives the values by position, so VP_city has to stay first to arrive
    // as p[0].
    customers.parameters = {{"VP_city", Type::Character},
                            {"dfrom", changes.retypeDateFrom ? Type::Character : Type::Date}};
    // Added at the end, so p[0] is still the city.
    if (changes.addViewParameter) customers.parameters.push_back({"VP_cu_name", Type::Character});
    // Only p[0] narrows the rows; dfrom and VP_cu_name are declared but do not affect the query.
    customers.build = [](db::Session& s, const std::vector<Value>& p) {
        db::Query q(s);
        q.from("cu001")
            .where("city", db::CompareOp::Equal, p[0])
            .select("cu_no")
            .select("cu_name")
            .select("city");
        return q;
    };
    customers.baseTable = "cu001";
    customers.keyFields = {"cu_no"};
    c->declareView(customers);
    db::ViewDecl report;
    report.name = "rv_report";
    report.build = [](db::Session& s, const std::vector<Value>&) {
        db::Query q(s);
        q.from("cu001").select("cu_no");
        return q;
    };
    report.baseTable = "cu001";
    report.sendUpdates = false;
    c->declareView(report);
    return c;
}

MetadataFixture::MetadataFixture() {
    // dir_ is declared before the installation and location, so it is destroyed after them and the
    // directory outlasts both.
    root_ = dir_.path().toStdString();
    installation_.emplace(root_, metadataCatalogue(), torq::testing::databaseOptions(root_, true));
    location_.emplace(installation_->location(root_ / "COMPANY", true));
    syncCatalogue(*location_);
    // An EXPECT because gtest's ASSERT macros cannot be used in a constructor; a wrong count is
    // recorded and the test carries on.
    EXPECT_EQ(2, addMetadataProducts(*location_));
}

void MetadataFixture::restart(const CatalogueChanges& changes) {
    // The location goes first, as it came from the installation; both are released before the
    // directory is opened again.
    location_.reset();
    installation_.reset();
    installation_.emplace(root_, metadataCatalogue(changes),
                          torq::testing::databaseOptions(root_, false));
    location_.emplace(installation_->location(root_ / "COMPANY"));
    // Brings the catalogue table into line with the new catalogue. The products are not added a
    // second time.
    syncCatalogue(*location_);
}

std::unique_ptr<MetaMgr> MetadataFixture::meta(bool debug) {
    return MetaMgr::create(*location_, &messages, Var(debug));
}

void MetadataFixture::fill() {
    // A failed ASSERT leaves only fill(), not the test that called it.
    ASSERT_TRUE(fillMetadata(*location_, &messages));
}

tavkmgr& MetadataFixture::core(MetaMgr& meta) {
    return *dynamic_cast<tavkmgr*>(meta.member("otavkmgr"));
}

qxmgr& MetadataFixture::framework(MetaMgr& meta) {
    return *dynamic_cast<qxmgr*>(meta.member("oQXMgr"));
}

long long MetadataFixture::catalogueId(const QString& container, const QString& type,
                                       const QString& name) const {
    db::Session s(*location_);
    db::Cursor& dbc = s.use(kCatalogueTable);
    // "cu001.cu_name" gives owner "cu001" and own "cu_name"; a name without a dot has no owner and
    // is looked up whole.
    const QString owner = name.contains('.') ? name.section('.', 0, 0) : QString();
    const QString own = name.contains('.') ? name.section('.', 1) : name;
    // 1 is the parentid of tables and views themselves. It also stays in force when the owner is
    // not found, so the second scan then looks among those top-level objects.
    long long parentId = 1;
    if (!owner.isEmpty())
        dbc.scan([&](db::Cursor& row) {
            if (row.text("cdbc") == container.toStdString() && row.integer("parentid") == 1 &&
                (row.text("objecttype") == "Table" || row.text("objecttype") == "View") &&
                row.text("objectname") == owner.toStdString())
                parentId = row.integer("objectid");
        });
    long long id = 0;
    // Children link to their parent through objectid, but the id handed back is mdxid. If several
    // rows match, the last one scanned wins.
    dbc.scan([&](db::Cursor& row) {
        if (row.text("cdbc") == container.toStdString() && row.integer("parentid") == parentId &&
            row.text("objecttype") == type.toStdString() &&
            row.text("objectname") == own.toStdString())
            id = row.integer("mdxid");
    });
    return id;
}

long long MetadataFixture::rows(const char* table, bool withDeleted) const {
    db::Session s(*location_);
    // The flag is inverted because setDeleted(true) hides deleted rows. With three rows, one of
    // them deleted, the result is 3 with withDeleted and 2 without.
    s.setDeleted(!withDeleted);
    db::Cursor& t = s.use(table);
    return withDeleted ? t.recordCount() : t.count();
}

}  // namespace torq::dictionary::testing
