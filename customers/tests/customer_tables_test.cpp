// The customer tables' later steps: a company of the step before the
// sold-vehicles fields opens upgraded, its records kept and the new fields
// empty until written, and what is written comes back after a restart; a
// company of the step before the quick quote's pick table gains it empty;
// one of the step before the further telephone gains cu115 blank; one of
// the step before the deal forms gains their cu001 fields (the S.I.N. a
// secret), the salesperson's sp223 and an empty sp001.
#include "customers/customer_tables.h"

#include "customers/quote_picks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QTemporaryDir>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::customers {
namespace {

// The customer tables as a company of step `step` holds them: the fields
// and tables of later steps left out.
std::shared_ptr<db::Catalogue> catalogueOfStep(int step) {
    db::Catalogue full;
    declareTables(full);
    auto c = std::make_shared<db::Catalogue>();
    for (db::TableDecl table : full.tables(db::DatabaseKind::Company)) {
        if (table.since > step) continue;
        std::vector<std::string> later;
        for (const db::FieldDecl& f : table.fields)
            if (f.since > step) later.push_back(f.name);
        std::erase_if(table.fields, [step](const db::FieldDecl& f) { return f.since > step; });
        // A tag over a later field came with that field.
        std::erase_if(table.tags, [&later](const db::TagDecl& t) {
            return std::any_of(later.begin(), later.end(), [&t](const std::string& f) {
                return t.key.find(f) != std::string::npos;
            });
        });
        c->declare(db::DatabaseKind::Company, table);
    }
    c->requireVersion(db::DatabaseKind::Company, step);
    return c;
}

std::shared_ptr<db::Catalogue> currentCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    declareTables(*c);
    return c;
}

TEST(CustomerSchema, ACompanyOfTheStepBeforeGainsTheSoldFileFieldsWithItsRecordsKept) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        db::Installation installation(root, catalogueOfStep(kSoldFileStep - 1),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("cu001").append({{"cu100", Value::character("CUS")},
                                     {"cu101", Value::character("VIN1")},
                                     {"cu1d9", Value::character("S-0000001")},
                                     {"cu104", Value::character("SMITH")},
                                     {"cu1k4", Value::logical(true)}});
    }
    const auto now = currentCatalogue();
    EXPECT_LE(kSoldFileStep, now->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        db::Session session(location);
        db::Cursor& cu001 = session.use("cu001");
        ASSERT_EQ(1, cu001.count());
        cu001.goTop();
        EXPECT_EQ("SMITH", cu001.text("cu104"));
        EXPECT_TRUE(cu001.logical("cu1k4"));
        EXPECT_FALSE(cu001.logical("cu188"));
        EXPECT_TRUE(cu001.decimal("cu1e0").isZero());
        EXPECT_TRUE(cu001.decimal("cu1c3").isZero());
        EXPECT_EQ("", cu001.text("cu119"));
        EXPECT_TRUE(cu001.date("cu161").isEmpty());
        cu001.replace({{"cu188", Value::logical(true)},
                       {"cu1e0", Value::numeric(Decimal::parse("123456.78"))},
                       {"cu1c3", Value::numeric(Decimal::parse("-0.01"))},
                       {"cu119", Value::character("M")},
                       {"cu161", Value::date(Date::fromYmd(1970, 2, 28))}});
    }
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    db::Cursor& cu001 = session.use("cu001");
    cu001.goTop();
    EXPECT_TRUE(cu001.logical("cu188"));
    EXPECT_EQ(Decimal::parse("123456.78"), cu001.decimal("cu1e0"));
    EXPECT_EQ(Decimal::parse("-0.01"), cu001.decimal("cu1c3"));
    EXPECT_EQ("M", cu001.text("cu119"));
    EXPECT_EQ(Date::fromYmd(1970, 2, 28), cu001.date("cu161"));
    // The date of birth is a secret: generic listings leave it out.
    const db::TableDecl* decl = now->find(db::DatabaseKind::Company, "cu001");
    ASSERT_NE(nullptr, decl);
    EXPECT_TRUE(decl->fields[size_t(decl->fieldIndex("cu161"))].secret);
}

TEST(CustomerSchema, ACompanyOfTheStepBeforeGainsTheQuotePickTableWithItsRecordsKept) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        db::Installation installation(root, catalogueOfStep(kQuotePicksStep - 1),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::TableDecl absent;
        EXPECT_FALSE(location.companyDatabase()->findTable("tb009", absent));
        db::Session session(location);
        session.use("tb002").append(
            {{"tb200", Value::character("CUS")}, {"tb201", Value::character("NORTH BANK")}});
    }
    const auto now = currentCatalogue();
    EXPECT_LE(kQuotePicksStep, now->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(now->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        EXPECT_EQ(1, session.use("tb002").count());
        db::Cursor& picks = session.use("tb009");
        EXPECT_EQ(0, picks.count());
        picks.append({{"tb900", Value::character("CUS")},
                      {"tb901", Value::character(kWarrantyPick)},
                      {"tb902", Value::character("GOLD PLAN")},
                      {"tb903", Value::numeric(Decimal::parse("995.50"))}});
    }
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    db::Cursor& picks = session.use("tb009");
    picks.setOrder("TB009A");
    ASSERT_TRUE(picks.seek(std::string("CUS  WARRANTY  GOLD PLAN")));
    EXPECT_EQ(Decimal::parse("995.50"), picks.decimal("tb903"));
}

TEST(CustomerSchema, ACompanyOfTheStepBeforeGainsTheFurtherTelephoneWithItsRecordsKept) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        db::Installation installation(root, catalogueOfStep(kFurtherTelephoneStep - 1),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& cu001 = session.use("cu001");
        EXPECT_EQ(-1, cu001.fieldIndex("cu115"));
        cu001.append({{"cu100", Value::character("CUS")},
                      {"cu101", Value::character("VIN1")},
                      {"cu114", Value::character("905-555-0114")},
                      {"cu116", Value::character("905-555-0116")}});
    }
    const auto now = currentCatalogue();
    EXPECT_LE(kFurtherTelephoneStep, now->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(now->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& cu001 = session.use("cu001");
        ASSERT_EQ(1, cu001.count());
        cu001.goTop();
        EXPECT_EQ("", cu001.text("cu115"));
        EXPECT_EQ("905-555-0114", cu001.text("cu114"));
        EXPECT_EQ("905-555-0116", cu001.text("cu116"));
        cu001.replace("cu115", Value::character("905-555-0115"));
    }
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    db::Cursor& cu001 = session.use("cu001");
    cu001.goTop();
    EXPECT_EQ("905-555-0115", cu001.text("cu115"));
}

TEST(CustomerSchema, ACompanyOfTheStepBeforeGainsTheDealFormFieldsAndTheSalesManagers) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        db::Installation installation(root, catalogueOfStep(kDealFormsStep - 1),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::TableDecl absent;
        EXPECT_FALSE(location.companyDatabase()->findTable("sp001", absent));
        db::Session session(location);
        db::Cursor& cu001 = session.use("cu001");
        EXPECT_EQ(-1, cu001.fieldIndex("cu1k1"));
        cu001.append({{"cu100", Value::character("CUS")},
                      {"cu101", Value::character("VIN1")},
                      {"cu104", Value::character("SMITH")}});
        db::Cursor& sp002 = session.use("sp002");
        EXPECT_EQ(-1, sp002.fieldIndex("sp223"));
        sp002.append({{"sp200", Value::character("CUS")},
                      {"sp201", Value::character("S1")},
                      {"sp202", Value::character("PAT LEE")}});
    }
    const auto now = currentCatalogue();
    EXPECT_LE(kDealFormsStep, now->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(now->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& cu001 = session.use("cu001");
        cu001.goTop();
        EXPECT_EQ("SMITH", cu001.text("cu104"));
        EXPECT_EQ("", cu001.text("cu1k1"));
        EXPECT_TRUE(cu001.decimal("cu1i3").isZero());
        EXPECT_FALSE(cu001.logical("cu1e2"));
        cu001.replace({{"cu1k1", Value::character("046 454 286")},
                       {"cu1b3", Value::character("LIMITED LX 4")},
                       {"cu1i3", Value::numeric(Decimal::parse("1.234567"))},
                       {"cu1n7", Value::numeric(Decimal::parse("12.5"))}});
        db::Cursor& sp002 = session.use("sp002");
        sp002.goTop();
        EXPECT_EQ("PAT LEE", sp002.text("sp202"));
        EXPECT_EQ("", sp002.text("sp223"));
        sp002.replace("sp223", Value::character("SP-7"));
        db::Cursor& sp001 = session.use("sp001");
        EXPECT_EQ(0, sp001.count());
        sp001.append({{"sp100", Value::character("CUS")},
                      {"sp101", Value::character("M1")},
                      {"sp102", Value::character("DANA SHAW")},
                      {"sp105", Value::character("MGR-12")}});
    }
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    db::Cursor& cu001 = session.use("cu001");
    cu001.goTop();
    EXPECT_EQ("046 454 286", cu001.text("cu1k1"));
    EXPECT_EQ("LIMITED LX 4", cu001.text("cu1b3"));
    EXPECT_EQ(Decimal::parse("1.234567"), cu001.decimal("cu1i3"));
    EXPECT_EQ(Decimal::parse("12.5"), cu001.decimal("cu1n7"));
    EXPECT_EQ("SP-7", session.use("sp002").text("sp223"));
    db::Cursor& sp001 = session.use("sp001");
    sp001.setOrder("SP001A");
    ASSERT_TRUE(sp001.seek(std::string("CUS  M1")));
    EXPECT_EQ("DANA SHAW", sp001.text("sp102"));
    EXPECT_EQ("MGR-12", sp001.text("sp105"));
    // The buyer's S.I.N. is a secret, as the co-buyer's and co-signer's are.
    const db::TableDecl* decl = now->find(db::DatabaseKind::Company, "cu001");
    ASSERT_NE(nullptr, decl);
    EXPECT_TRUE(decl->fields[size_t(decl->fieldIndex("cu1k1"))].secret);
}

TEST(CustomerSchema, ACompanyOfTheStepBeforeGainsTheCommissionFieldsAndTheDealTag) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        db::Installation installation(root, catalogueOfStep(kCommissionStep - 1),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& cm001 = session.use("cm001");
        EXPECT_EQ(-1, cm001.fieldIndex("cm121"));
        cm001.append({{"cm100", Value::character("CUS")},
                      {"cm101", Value::character("AL")},
                      {"cm102", Value::character("1001")},
                      {"cm103", Value::character("  1")},
                      {"cm104", Value::character("S-0000001")},
                      {"cm110", Value::numeric(Decimal::parse("12.50"))},
                      {"cm116", Value::character("*")}});
        session.use("sa001").append({{"sa100", Value::character("CUS")},
                                     {"sa101", Value::character("CLERK")},
                                     {"sa102", Value::character("AL")}});
    }
    const auto now = currentCatalogue();
    EXPECT_LE(kCommissionStep, now->version(db::DatabaseKind::Company));
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    EXPECT_EQ(now->version(db::DatabaseKind::Company), location.companyDatabase()->schemaVersion());
    db::Session session(location);
    db::Cursor& cm001 = session.use("cm001");
    cm001.setOrder("CM001B");
    ASSERT_TRUE(cm001.seek(std::string("CUS  S-0000001        AL")));
    EXPECT_EQ(Decimal::parse("12.50"), cm001.decimal("cm110"));
    for (const char* mark : {"cm117", "cm118", "cm119", "cm120", "cm121", "cm125", "cm126"})
        EXPECT_EQ("", cm001.text(mark)) << mark;
    db::Cursor& sa001 = session.use("sa001");
    sa001.goTop();
    EXPECT_EQ("AL", sa001.text("sa102"));
    EXPECT_EQ("", sa001.text("sa103"));
    EXPECT_TRUE(sa001.decimal("sa104").isZero());
    for (const auto& [table, field] : std::vector<std::pair<const char*, const char*>>{
             {"cu001", "cu1a8"}, {"sp001", "sp113"}, {"sp001", "sp114"}, {"sp002", "sp203"},
             {"sp002", "sp218"}, {"sp002", "sp224"}})
        EXPECT_LE(0, session.use(table, field).fieldIndex(field)) << field;
}

}  // namespace
}  // namespace torq::customers
