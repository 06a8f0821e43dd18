// The repair-order and appointment tables: a round trip of a document of
// every type with every field set, the tags' orders, the twins' layouts, the
// card fields' rules, and the store's rules (typed numbers, signs, labour
// classes, net sales).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/testing/test_database.h"
#include "service/appointment_book.h"
#include "service/repair_orders.h"
#include "service/service_tables.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::kOtherCompany;
using testing::writeDocument;

const char* const kTypes[] = {"RO", "WR", "WH", "CR", "DR", "IN", "PT", "RT"};

// A value for every field that differs by document (`seed`), fits the field
// and passes the table's rules.
Value sampleValue(const db::FieldDecl& f, int seed) {
    switch (f.type) {
        case Type::Character: {
            if (f.name == "oe173" || f.name == "oe1a1")
                return Value::character("4" + std::to_string(100 + seed));
            if (f.name == "oe174" || f.name == "oe1a2") return Value::character("");
            std::string text = f.name + "-" + std::to_string(seed) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            return Value::character(text.substr(0, static_cast<size_t>(f.width)));
        }
        case Type::Numeric: {
            const long long whole = 1 + seed % 9;
            return Value::numeric(Decimal::fromScaled(
                whole * (f.decimals ? 100 : 1) + (f.decimals ? 25 : 0), f.decimals ? 2 : 0));
        }
        case Type::Date:
            return Value::date(
                Date::fromYmd(2020 + seed % 4, 1 + seed % 12, 1 + (f.width + seed) % 28));
        case Type::Logical:
            return Value::logical(seed % 2 == 0);
        case Type::Memo:
            return Value::memo(std::string(300, static_cast<char>('a' + seed % 26)) + " end");
        default:
            break;
    }
    return Value::empty(f.type);
}

class RepairOrderTablesTest : public testing::ServiceTest {};

TEST_F(RepairOrderTablesTest, EveryFieldOfADocumentOfEachTypeSurvivesAReopen) {
    // What was written, by table and document, in field order.
    std::map<std::string, std::map<std::string, std::vector<Value>>> written;
    const char* tables[] = {"oe001", "oe002", "oe003", "oe004"};
    {
        db::Session::Transaction unit(*session_);
        for (int t = 0; t < 8; ++t) {
            const std::string number = documentNumber(std::to_string(t + 1));
            for (int table = 0; table < 4; ++table) {
                db::Cursor& c = session_->use(tables[table], "w");
                db::FieldValues values;
                for (const db::FieldDecl& f : c.structure().fields) {
                    Value v = sampleValue(f, t + table);
                    if (f.name.substr(3) == "00") v = Value::character(kCompany);
                    if (f.name.substr(3) == "01") v = Value::character(number);
                    if (f.name == "oe146") v = Value::character(kTypes[t]);
                    values.push_back({f.name, v});
                }
                c.append(values);
                for (const auto& [name, v] : values) written[tables[table]][number].push_back(v);
                session_->close("w");
            }
        }
        unit.commit();
    }
    reopen();
    for (int table = 0; table < 4; ++table) {
        db::Cursor& c = session_->use(tables[table]);
        c.setOrder(1);
        EXPECT_EQ(8, c.count()) << tables[table];
        c.scan([&](db::Cursor& row) {
            const std::string number = row.text(c.structure().fields[1].name);
            const std::vector<Value>& expected = written[tables[table]][number];
            ASSERT_EQ(expected.size(), row.rowValues().size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(expected[i], row.rowValues()[i])
                    << tables[table] << "." << c.structure().fields[i].name << " of " << number;
        });
    }
}

TEST_F(RepairOrderTablesTest, TheHistoryTwinsHaveTheLayoutAndTagsOfTheCurrentTables) {
    for (const char* name : {"oe001", "oe002", "oe003", "oe004"}) {
        const db::TableDecl* current = catalogue_->find(db::DatabaseKind::Company, name);
        const db::TableDecl* history =
            catalogue_->find(db::DatabaseKind::Company, std::string(name) + "h");
        ASSERT_TRUE(current && history) << name;
        EXPECT_EQ(current->fields, history->fields) << name;
        EXPECT_EQ(current->tags, history->tags) << name;
        EXPECT_EQ(3, current->since);
    }
}

TEST_F(RepairOrderTablesTest, TagsAreDeclaredInTheirOrderWithTheCompanyFirst) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"oe001",
         {"OE001A", "OE001B", "OE001C", "OE001G", "OE001H", "OE001I", "OE001J", "OE001K", "OE001L",
          "OE001M", "OE001V"}},
        {"oe002", {"OE002A", "OE002B"}},
        {"oe003", {"OE003A", "OE003B", "OE003C"}},
        {"oe004", {"OE004A", "OE004B"}},
        {"ap001", {"AP001A"}},
        {"ap002", {"AP002A", "AP002B", "AP002C", "AP002D"}},
        {"ap003", {"AP003A"}},
        {"ap004", {"AP004A"}},
        {"op001", {"OP001A"}}};
    for (const auto& [table, tags] : expected) {
        const db::TableDecl* decl = catalogue_->find(db::DatabaseKind::Company, table);
        ASSERT_NE(nullptr, decl) << table;
        std::vector<std::string> names;
        for (const db::TagDecl& tag : decl->tags) {
            names.push_back(tag.name);
            EXPECT_EQ(decl->fields[0].name, tag.key.substr(0, 5)) << tag.name;
        }
        EXPECT_EQ(tags, names) << table;
    }
    // The follow-up programs select the fourth tag of `ap002` by position.
    db::Cursor& ap = session_->use("ap002");
    ap.setOrder(4);
    EXPECT_EQ("AP002D", ap.order());
    EXPECT_TRUE(catalogue_->find(db::DatabaseKind::Company, "oe001")->tags[0].unique);
}

TEST_F(RepairOrderTablesTest, HeaderTagsFindADocumentByTheirStatedKeys) {
    const auto header = [](const char* number, const char* status, Date opened, Date closed,
                           const char* vin, const char* customer, const char* last,
                           const char* stock, const char* company) {
        return testing::TestDocument{number,
                                     {{"oe147", Value::character(status)},
                                      {"oe107", Value::character(company)},
                                      {"oe102", Value::date(opened)},
                                      {"oe132", Value::date(closed)},
                                      {"oe103", Value::character(vin)},
                                      {"oe154", Value::character(customer)},
                                      {"oe106", Value::character(last)},
                                      {"oe184", Value::character(stock)}},
                                     {},
                                     {},
                                     {}};
    };
    writeDocument(*session_, header("1", "", Date::fromYmd(2024, 3, 4), Date(), "1ftfw1e50kf123456",
                                    "C-1", "smith", "S100", ""));
    writeDocument(*session_, header("2", "H", Date::fromYmd(2024, 1, 2), Date::fromYmd(2024, 2, 9),
                                    "VINBBB", "C-2", "Jones", "S200", "Acme Fleet"));
    reopen();
    const std::string co = "SRV  ";
    struct Case {
        const char* tag;
        std::string key;
        const char* number;
    };
    const Case cases[] = {
        {"OE001A", co + "0000002", "0000002"},   {"OE001B", co + "C-1", "0000001"},
        {"OE001C", co + "SMITH", "0000001"},     {"OE001G", co + " 20240304", "0000001"},
        {"OE001H", co + "H20240209", "0000002"}, {"OE001I", co + "HVINBBB", "0000002"},
        {"OE001J", co + "S100", "0000001"},      {"OE001K", co + " KF123456", "0000001"},
        {"OE001L", co + " 123456", "0000001"},   {"OE001M", co + "HACME FLEET", "0000002"}};
    db::Cursor& c = session_->use("oe001");
    for (const Case& k : cases) {
        c.setOrder(k.tag);
        EXPECT_TRUE(c.seek(k.key)) << k.tag;
        EXPECT_EQ(k.number, c.text("oe101")) << k.tag;
    }
    // A document without a company name is not in the company-name tag.
    c.setOrder("OE001M");
    EXPECT_EQ(1, c.count());
}

TEST_F(RepairOrderTablesTest, ACompanyOfTheStepBeforeGainsTheSearchTagsOverItsDocuments) {
    const std::filesystem::path root = root_ / "earlier";
    std::filesystem::create_directories(root);
    // The company database as the program before the search tags knew it.
    auto earlier = std::make_shared<db::Catalogue>();
    for (db::TableDecl table : catalogue_->tables(db::DatabaseKind::Company)) {
        // Nor the tables later steps added.
        if (table.since >= kRoSearchTagsStep) continue;
        if (table.name.rfind("oe001", 0) == 0)
            std::erase_if(table.tags, [](const db::TagDecl& t) {
                return t.name == "OE001K" || t.name == "OE001L" || t.name == "OE001M";
            });
        // Nor the fields that step added elsewhere.
        std::erase_if(table.fields,
                      [](const db::FieldDecl& f) { return f.since >= kRoSearchTagsStep; });
        earlier->declare(db::DatabaseKind::Company, std::move(table));
    }
    earlier->requireVersion(db::DatabaseKind::Company, kRoSearchTagsStep - 1);
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("oe001").append({{"oe100", Value::character(kCompany)},
                                     {"oe101", Value::character("0000042")},
                                     {"oe103", Value::character("1ftfw1e50kf654321")},
                                     {"oe107", Value::character("Acme")}});
    }
    db::Installation installation(root, catalogue_, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    db::Cursor& c = session.use("oe001");
    const std::string co = "SRV   ";
    for (const auto& [tag, key] : {std::pair<const char*, std::string>{"OE001K", co + "KF654321"},
                                   {"OE001L", co + "654321"},
                                   {"OE001M", co + "ACME"}}) {
        c.setOrder(tag);
        EXPECT_TRUE(c.seek(key)) << tag;
        EXPECT_EQ("0000042", c.text("oe101")) << tag;
    }
    // The earlier program, which would leave the new tags' keys behind on
    // its writes, no longer opens the company.
    session.close("oe001");
    EXPECT_THROW(
        {
            db::Installation old(root, earlier, torq::testing::databaseOptions(root, false));
            db::Location company(old, "LOC1");
            db::Session s(company);
            s.use("oe001");
        },
        db::DbError);
}

TEST_F(RepairOrderTablesTest, ACompanyOfTheStepBeforeFindsItsAdvisorsByUserIdAfterTheUpgrade) {
    const std::filesystem::path root = root_ / "before-advisor-tag";
    std::filesystem::create_directories(root);
    auto earlier = std::make_shared<db::Catalogue>();
    for (db::TableDecl table : catalogue_->tables(db::DatabaseKind::Company)) {
        if (table.name == "sp003")
            std::erase_if(table.tags, [](const db::TagDecl& t) { return t.name == "SP003B"; });
        std::erase_if(table.fields,
                      [](const db::FieldDecl& f) { return f.since >= kAdvisorUserTagStep; });
        earlier->declare(db::DatabaseKind::Company, std::move(table));
    }
    earlier->requireVersion(db::DatabaseKind::Company, kAdvisorUserTagStep - 1);
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& sp003 = session.use("sp003");
        const struct {
            const char *code, *name, *user;
        } advisors[] = {{"08", "LATER", "CLERK"}, {"02", "FIRST", "CLERK"}, {"01", "ELSE", "ANN"}};
        for (const auto& [code, name, user] : advisors)
            sp003.append({{"sp300", Value::character(kCompany)},
                          {"sp301", Value::character(code)},
                          {"sp302", Value::character(name)},
                          {"sp304", Value::character(user)}});
    }
    db::Installation installation(root, catalogue_, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    EXPECT_EQ("(02) FIRST", advisorCaption(session, kCompany, "CLERK"));
    EXPECT_EQ("(01) ELSE", advisorCaption(session, kCompany, "ANN"));
    EXPECT_EQ("", advisorCaption(session, kCompany, "BOB"));
}

TEST_F(RepairOrderTablesTest, LineTagsReadTheLinesOfADocumentInLineOrder) {
    testing::TestDocument doc;
    doc.number = "77";
    doc.header = {{"oe146", Value::character("RO")}};
    const auto part = [](int line, int partLine, const char* number) {
        return db::FieldValues{{"oe302", Value::numeric(Decimal::fromInt(line))},
                               {"oe303", Value::numeric(Decimal::fromInt(partLine))},
                               {"oe304", Value::character(number)}};
    };
    // Appended out of order, and with line numbers whose texts sort otherwise.
    doc.parts = {part(10, 2, "P-A"), part(2, 11, "P-B"), part(2, 3, "P-C"), part(10, 1, "P-D")};
    for (int line : {12, 3, 1})
        doc.products.push_back({{"oe402", Value::numeric(Decimal::fromInt(line))}});
    for (int line : {20, 5})
        doc.labour.push_back({{"oe202", Value::numeric(Decimal::fromInt(line))}});
    writeDocument(*session_, doc);
    // A neighbour whose number is a longer prefix match stays out.
    testing::TestDocument other = doc;
    other.number = "770";
    writeDocument(*session_, other);
    writeDocument(*session_, doc, Generation::current(), kOtherCompany);

    RepairOrderStore store(*session_, kCompany, Generation::current());
    std::vector<std::string> parts;
    store.eachPartsLine("77", [&](db::Cursor& c) { parts.push_back(c.text("oe304")); });
    EXPECT_EQ((std::vector<std::string>{"P-A", "P-B", "P-C", "P-D"}), parts);  // OE003B: by part
    std::vector<std::string> ofLine;
    store.eachPartOfLabourLine("77", 10, [&](db::Cursor& c) { ofLine.push_back(c.text("oe304")); });
    EXPECT_EQ((std::vector<std::string>{"P-D", "P-A"}), ofLine);
    std::vector<long long> order;
    store.parts().setOrder("OE003A");
    store.parts().scan([&](db::Cursor& c) {
        if (c.text("oe300") == kCompany && c.text("oe301") == "0000077")
            order.push_back(c.integer("oe302") * 100 + c.integer("oe303"));
    });
    EXPECT_EQ((std::vector<long long>{203, 211, 1001, 1002}), order);
    std::vector<long long> products, labour;
    store.eachProductLine("77", [&](db::Cursor& c) { products.push_back(c.integer("oe402")); });
    store.eachLabourLine("77", [&](db::Cursor& c) { labour.push_back(c.integer("oe202")); });
    EXPECT_EQ((std::vector<long long>{1, 3, 12}), products);
    EXPECT_EQ((std::vector<long long>{5, 20}), labour);
}

TEST_F(RepairOrderTablesTest, ATypedNumberIsZeroFilledToSevenCharacters) {
    const std::pair<const char*, const char*> cases[] = {{"123", "0000123"},
                                                         {" 123 ", "0000123"},
                                                         {"0000123", "0000123"},
                                                         {"1", "0000001"},
                                                         {"12345678", "12345678"}};
    for (const auto& [typed, number] : cases) EXPECT_EQ(number, documentNumber(typed)) << typed;
    writeDocument(*session_, {"123", {{"oe146", Value::character("RO")}}, {}, {}, {}});
    reopen();
    RepairOrderStore store(*session_, kCompany, Generation::current());
    ASSERT_TRUE(store.find("123"));
    EXPECT_EQ("0000123", store.header().text("oe101"));
    EXPECT_FALSE(store.find("12"));
    RepairOrderStore other(*session_, kOtherCompany, Generation::current());
    EXPECT_FALSE(other.find("123"));
}

TEST_F(RepairOrderTablesTest, CreditMemosAndReturnsCountNegative) {
    const std::pair<const char*, const char*> cases[] = {
        {"CR", "-100.00"}, {"RT", "-100.00"}, {"RO", "100.00"}, {"DR", "100.00"},
        {"PT", "100.00"},  {"IN", "100.00"},  {"WR", "100.00"}, {"WH", "100.00"}};
    for (const auto& [type, counted] : cases)
        EXPECT_EQ(Decimal::parse(counted), countedAmount(type, Decimal::parse("100.00"))) << type;
}

TEST_F(RepairOrderTablesTest, ALabourLineCountsByItsCodeAndTheFlagsOfItsOperationCode) {
    db::Cursor& op = session_->use("op001");
    const auto code = [&](const char* company, const char* name, bool lube, bool sublet) {
        op.append({{"op100", Value::character(company)},
                   {"op101", Value::character(name)},
                   {"op103", Value::logical(lube)},
                   {"op104", Value::logical(sublet)}});
    };
    code(kCompany, "OILCHG", true, false);
    code(kCompany, "TOW", false, true);
    code(kCompany, "BOTH", true, true);
    code(kCompany, "XLUBEX", false, false);
    code(kCompany, "GONE", true, false);
    op.markDeleted();
    code(kOtherCompany, "ALIGN", false, true);  // another company's flag
    session_->close("op001");
    const std::pair<const char*, LabourClass> cases[] = {
        {"XLUBEX", LabourClass::Lube},      // the name without a flag
        {"quick lube", LabourClass::Lube},  // not on file, any case
        {"SUBLET-GLASS", LabourClass::Sublet}, {"LUBE SUBLET", LabourClass::Lube},
        {"OILCHG", LabourClass::Lube},         {"TOW", LabourClass::Sublet},
        {"BOTH", LabourClass::Sublet},         {"GONE", LabourClass::Labour},
        {"ALIGN", LabourClass::Labour},        {"BRAKES", LabourClass::Labour}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(expected, labourClass(*session_, kCompany, name)) << name;
}

TEST_F(RepairOrderTablesTest, NetSalesTakeTheDiscountsOff) {
    testing::TestDocument doc;
    doc.number = "5";
    doc.header = {{"oe146", Value::character("RO")}};
    doc.labour = {{{"oe202", Value::numeric(Decimal::fromInt(1))},
                   {"oe205", Value::numeric(Decimal::parse("80.00"))},
                   {"oe216", Value::numeric(Decimal::parse("5.00"))}}};
    doc.parts = {{{"oe302", Value::numeric(Decimal::fromInt(1))},
                  {"oe307", Value::numeric(Decimal::fromInt(3))},
                  {"oe308", Value::numeric(Decimal::parse("10.00"))},
                  {"oe316", Value::numeric(Decimal::parse("1.50"))}}};
    doc.products = {{{"oe407", Value::numeric(Decimal::fromInt(3))},
                     {"oe408", Value::numeric(Decimal::parse("10.00"))},
                     {"oe417", Value::numeric(Decimal::parse("1.50"))}}};
    writeDocument(*session_, doc);
    RepairOrderStore store(*session_, kCompany, Generation::current());
    Decimal labour, parts, products;
    store.eachLabourLine("5", [&](db::Cursor& c) { labour = labourNetSale(c); });
    store.eachPartsLine("5", [&](db::Cursor& c) { parts = partsNetSale(c); });
    store.eachProductLine("5", [&](db::Cursor& c) { products = productNetSale(c); });
    EXPECT_EQ(Decimal::parse("75.00"), labour);
    EXPECT_EQ(Decimal::parse("25.50"), parts);
    EXPECT_EQ(Decimal::parse("25.50"), products);
}

TEST_F(RepairOrderTablesTest, NoCardNumberOrExpiryIsStoredInAnyGeneration) {
    struct Case {
        const char* field;
        const char* value;
        bool stored;
    };
    const Case cases[] = {{"oe173", "1234", true},
                          {"oe173", "************1234", true},
                          {"oe173", "4111111111111111", false},
                          {"oe1a1", "41111", false},
                          {"oe1a1", "9876", true},
                          {"oe174", "12/27", false},
                          {"oe1a2", "01/30", false},
                          {"oe174", "", true}};
    int n = 0;
    for (const char* table : {"oe001", "oe001h"}) {
        db::Cursor& c = session_->use(table);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(table) + "." + k.field + " = " + k.value);
            const db::FieldValues row = {{"oe100", Value::character(kCompany)},
                                         {"oe101", Value::character(std::to_string(++n))},
                                         {k.field, Value::character(k.value)}};
            if (k.stored) {
                EXPECT_NO_THROW(c.append(row));
            } else {
                try {
                    c.append(row);
                    ADD_FAILURE() << "stored";
                } catch (const db::DbError& e) {
                    EXPECT_EQ(db::err::kFieldRule, e.number());
                }
            }
        }
        session_->close(table);
    }
}

}  // namespace
}  // namespace torq::service
