// The customer record's tags and the deal records: one row per customer
// number, created on demand by one find-or-create step (also when two
// running copies create it at once), read as blank when missing, and the
// follow-up retirement mark.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "customers/deal_records.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"
#include "support/customer_company.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {
namespace {

using namespace testing;

// The last character of a field name is a digit that carries into the character before it, and
// that one runs from 0 to 9 and then on from a. Starting at "cu2h7", two steps reach "cu2h9", the
// third gives "cu2i0" and the seventh "cu2i4". "cu299" plus 1 is the step from the digits to the
// letters, "cu2a0".
TEST(CustomerTables, FieldNamesRunThroughTheDigitsAndOnWithLetters) {
    struct Case {
        const char* first;
        int count;
        const char* expected;
    } cases[] = {{"cu2h7", 7, "cu2i4"}, {"cu299", 1, "cu2a0"},  {"cu370", 28, "cu398"},
                 {"cu3a0", 9, "cu3a9"}, {"cu3i0", 13, "cu3j3"}, {"cu3l1", 16, "cu3m7"}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, fieldAfter(c.first, c.count)) << c.first;
}

// Field names are plain strings, so the compiler cannot catch one that no table declares. The test
// passes on an index of 0 or more, which makes a dropped or renamed field fail here with its table
// and name printed.
TEST(CustomerTables, EveryFieldTheLookUpsAndDealFormsNameIsDeclared) {
    auto catalogue = customerCatalogue();
    struct Case {
        const char* table;
        std::vector<const char*> fields;
    } cases[] = {
        {"cu001",
         {"cu112", "cu117", "cu152", "cu1c1", "cu1e4", "cu171", "cu172", "cu175", "cu1i7", "cu144",
          "cu193", "cu194", "cu195", "cu196", "cu1m8", "cu1a0", "cu1d8", "cu199", "cu1g7"}},
        {"cu002",
         {"cu2h1", "cu241", "cu246", "cu274", "cu2d3", "cu2e3", "cu2g1", "cu2g6", "cu2g7", "cu2j2",
          "cu2k4", "cu2l1", "cu2m9", "cu2o5", "cu2p4"}},
        {"cu003",
         {"cu316", "cu352", "cu369", "cu370", "cu399", "cu3a9", "cu3b9", "cu3c3", "cu3e1", "cu3h3",
          "cu3j3", "cu3k1", "cu3m7", "cu3m9", "cu3n6", "cu3o9", "cu3p4"}},
        {"sp002", {"sp200", "sp201", "sp202"}},
        {"sa001", {"sa100", "sa101", "sa102"}}};
    for (const Case& c : cases) {
        const db::TableDecl* table = catalogue->find(db::DatabaseKind::Company, c.table);
        // This must be an ASSERT, because the pointer is dereferenced for the fields right after
        // it.
        ASSERT_NE(nullptr, table) << c.table;
        for (const char* field : c.fields)
            EXPECT_GE(table->fieldIndex(field), 0) << c.table << "." << field;
    }
    // The loop has already stopped the test if cu003 or sa001 was not found, so both tables are
    // used from here on without another null check.
    const db::TableDecl* cu003 = catalogue->find(db::DatabaseKind::Company, "cu003");
    EXPECT_EQ(Type::Character, cu003->fields[size_t(cu003->fieldIndex("cu384"))].type);
    EXPECT_EQ(Type::Numeric, cu003->fields[size_t(cu003->fieldIndex("cu385"))].type);
    const db::TableDecl* sa001 = catalogue->find(db::DatabaseKind::Company, "sa001");
    EXPECT_EQ(30, sa001->fields[size_t(sa001->fieldIndex("sa101"))].width);
}

// gtest builds a new fixture object for each TEST_F, so a test gets a CustomerCompany of its own.
// The tests lean on that: several expect their first row to be record 1 or count the rows of a
// whole table.
class DealRecordsTest : public ::testing::Test {
  protected:
    CustomerCompany company;
};

// The keys expected below are the company in five characters followed by one stretch of a value.
// Of "1FTEW1E58JFA00001" the last eight characters, "JFA00001", are found through CU001O and the
// last six, "A00001", through CU001P. Of the other two vehicle numbers the first five are looked
// up as well. The name is stored as "macdonald" but sought as "MACDO", and the date is sought as
// year, month and day, "20240305".
TEST_F(DealRecordsTest, TheTagsKeepEachStretchOfTheKeyTogether) {
    company.customer("S-0000001", "1FTEW1E58JFA00001",
                     {{"cu104", text("macdonald")},
                      {"cu1c1", text("2HGFC2F59KH500123")},
                      {"cu1e4", text("JTDKB20U587000042")},
                      {"cu175", Value::date(Date::fromYmd(2024, 3, 5))}});
    db::Cursor& c = company.session().use("cu001");
    struct Case {
        const char* tag;
        std::string key;
    } cases[] = {{"CU001B", "CUS  MACDO"},   {"CU001O", "CUS  JFA00001"}, {"CU001P", "CUS  A00001"},
                 {"CU001S", "CUS  2HGFC"},   {"CU001T", "CUS  KH500123"}, {"CU001U", "CUS  500123"},
                 {"CU001V", "CUS  JTDKB"},   {"CU001W", "CUS  87000042"}, {"CU001X", "CUS  000042"},
                 {"CU001J", "CUS  20240305"}};
    for (const Case& c2 : cases) {
        // One cursor serves all the tags, so the order has to be switched before the seek;
        // otherwise the key would be compared with the previous tag's.
        c.setOrder(c2.tag);
        EXPECT_TRUE(c.seek(c2.key)) << c2.tag;
    }
}

TEST_F(DealRecordsTest, AMissingRowReadsBlankAndTheFirstCreatorMakesItWithItsZeroedFields) {
    company.customer("S-0000007", "VIN7");
    // No cu003 row exists yet, and reading must not create one. The values come back in the order
    // the fields were asked for, which the index below relies on.
    const db::FieldValues missing = vehicles::readDealRecord(
        company.session(), "cu003", kCompany, "S-0000007", {"cu3a0", "cu355", "cu3e2", "cu3a9"});
    for (const auto& [field, value] : missing) EXPECT_TRUE(value.isEmpty()) << field;
    // Entry 1 is cu355. Even without a row the blank has the type of its field, so a caller can
    // treat it like a value read from a row.
    EXPECT_EQ(Type::Numeric, missing[1].second.type());

    const vehicles::DealRows created = vehicles::ensureDealRecords(
        company.session(), kCompany, "S-0000007", vehicles::DealRecords::Cu003, kFinanceFields);
    // Only cu003 was asked for. The 0 stands for the table left out, and the count two lines down
    // confirms that no cu002 row was made as a side effect.
    EXPECT_EQ(0, created.cu002);
    EXPECT_EQ(1, created.cu003);
    EXPECT_EQ(0, company.count("cu002", "cu201", "S-0000007"));
    // The second call asks for both tables. It must find cu003 again at record 1 and append only
    // cu002, whose first row is also record 1.
    const vehicles::DealRows again = vehicles::ensureDealRecords(
        company.session(), kCompany, "S-0000007", vehicles::DealRecords::Both, kTaxFields);
    EXPECT_EQ(1, again.cu003);
    EXPECT_EQ(1, again.cu002);
    EXPECT_EQ(1, company.count("cu003", "cu301", "S-0000007"));
    EXPECT_EQ(1, company.count("cu002", "cu201", "S-0000007"));
}

// Customers are told apart by company and number together. Two customer records share the number
// S-0000009 in one company and a third has it in another, so two pairs of deal rows are expected
// in the end, not three.
TEST_F(DealRecordsTest, TwoRecordsWithOneCustomerNumberShareOneRowOfEachCompanyAlone) {
    company.customer("S-0000009", "FIRSTVIN");
    company.customer("S-0000009", "SECONDVIN");
    company.customer("S-0000009", "OTHERVIN", {}, kOtherCompany);
    auto other = company.newSession();
    const vehicles::DealRows first = vehicles::ensureDealRecords(
        company.session(), kCompany, "S-0000009", vehicles::DealRecords::Both);
    // The second call runs in a session of its own, so equal record numbers show that it found the
    // rows the first session appended.
    const vehicles::DealRows second =
        vehicles::ensureDealRecords(*other, kCompany, "S-0000009", vehicles::DealRecords::Both);
    EXPECT_EQ(first.cu002, second.cu002);
    EXPECT_EQ(first.cu003, second.cu003);
    {
        db::Cursor& cu003 = other->use("cu003");
        // The value is written through one session and read through the other, which shows that
        // both work on the same stored row and not on copies of their own.
        cu003.go(second.cu003);
        cu003.replace("cu3a2", "COBUYER");
    }
    // Only the first seven characters are compared, the length of "COBUYER", so any blanks that
    // fill the field do not matter.
    EXPECT_EQ("COBUYER", vehicles::readDealRecord(company.session(), "cu003", kCompany, "S-0000009",
                                                  {"cu3a2"})[0]
                             .second.asString()
                             .substr(0, 7));
    // The other company has no row yet, so its read must be blank and must not fall back to the
    // row with the same customer number.
    EXPECT_TRUE(vehicles::readDealRecord(company.session(), "cu003", kOtherCompany, "S-0000009",
                                         {"cu3a2"})[0]
                    .second.isEmpty());
    const vehicles::DealRows others = vehicles::ensureDealRecords(
        company.session(), kOtherCompany, "S-0000009", vehicles::DealRecords::Both);
    EXPECT_NE(first.cu003, others.cu003);
}

// Many customers' deal rows written together: a row on file takes the
// values, a missing one is appended with its key and them, and no customer
// gets a second row; another company's row of the same number is left alone.
TEST_F(DealRecordsTest, DealRowsOfManyCustomersAreWrittenTogether) {
    // The two customers start from different states. S-0000011 has a cu002 row and no cu003 row;
    // S-0000012 has only a cu003 row, and that belongs to the other company. The call below
    // therefore updates one row and appends three.
    company.add("cu002", {{"cu200", text(kCompany)}, {"cu201", text("S-0000011")},
                          {"cu2g7", text("KEPT")}});
    company.add("cu003", {{"cu300", text(kOtherCompany)}, {"cu301", text("S-0000012")}});
    const Date day = Date::fromYmd(2024, 3, 14);
    // An entry holds the customer number, then the values for cu002, then those for cu003.
    vehicles::writeDealRecords(company.session(), kCompany,
                               {{"S-0000011", {{"cu258", Value::date(day)}}, {{"cu3a2", text("ONE")}}},
                                {"S-0000012", {{"cu258", Value::date(day)}}, {{"cu3a2", text("TWO")}}}});
    for (const char* customer : {"S-0000011", "S-0000012"}) {
        EXPECT_EQ(1, company.count("cu002", "cu201", customer)) << customer;
        EXPECT_EQ(day, vehicles::readDealRecord(company.session(), "cu002", kCompany, customer,
                                                {"cu258"})[0]
                           .second.asDate())
            << customer;
    }
    // cu2g7 was not among the values written, so an update must leave it as it was. Rewriting the
    // row from the given values alone would lose "KEPT".
    EXPECT_EQ("KEPT", utf8::trimmed(vehicles::readDealRecord(company.session(), "cu002", kCompany,
                                                             "S-0000011", {"cu2g7"})[0]
                                        .second.asString()));
    EXPECT_EQ("TWO", utf8::trimmed(vehicles::readDealRecord(company.session(), "cu003", kCompany,
                                                            "S-0000012", {"cu3a2"})[0]
                                       .second.asString()));
    EXPECT_EQ(2, company.count("cu003", "cu301", "S-0000012"));  // one per company
    EXPECT_TRUE(vehicles::readDealRecord(company.session(), "cu003", kOtherCompany, "S-0000012",
                                         {"cu3a2"})[0]
                    .second.isEmpty());
}

// The unique tags are what keeps a customer number to one row when two sessions append at the same
// moment, since a seek done beforehand cannot see the other's append. The refusal must carry the
// uniqueness error number, so that it can be told from other database errors.
TEST_F(DealRecordsTest, TheUniqueTagsRefuseASecondRowForOneCustomerNumber) {
    for (const auto& [table, prefix] : {std::pair{"cu002", "cu2"}, std::pair{"cu003", "cu3"}}) {
        const db::FieldValues key = {{std::string(prefix) + "00", text(kCompany)},
                                     {std::string(prefix) + "01", text("S-0000001")}};
        // The first add stands outside the try block, so an error from it fails the test and is
        // not mistaken for the expected refusal.
        company.add(table, key);
        try {
            company.add(table, key);
            ADD_FAILURE() << table << " took a second row";
        } catch (const db::DbError& e) {
            EXPECT_EQ(db::err::kUniquenessViolated, e.number()) << table;
        }
        company.session().close("fixture_add");
    }
}

TEST_F(DealRecordsTest, TheRetirementMarkIsSetKeptAndClearedWithTheFollowUpCode) {
    const long long recno = company.customer("V-0000003", "VIN3");
    const Date delivered = Date::fromYmd(2021, 6, 1);
    // The mark is spread over two tables: the code is in cu001, while its date and reason are in
    // cu002. The lambda reads both afresh on each call and closes its cu001 cursor before
    // returning, so the alias "check" is free for the next call.
    const auto mark = [&] {
        db::Cursor& c = company.session().use("cu001", "check");
        c.go(recno);
        const std::string code = c.text("cu1b9");
        company.session().close("check");
        const db::FieldValues deal = vehicles::readDealRecord(company.session(), "cu002", kCompany,
                                                              "V-0000003", {"cu2g6", "cu2g7"});
        std::string reason = deal[1].second.asString();
        // This also handles a reason made up of blanks alone. find_last_not_of then returns npos,
        // adding 1 wraps it to 0, and erase(0) empties the string.
        reason.erase(reason.find_last_not_of(' ') + 1);
        return std::tuple{code, deal[0].second.asDate(), reason};
    };
    ASSERT_TRUE(setRetirementMark(company.session(), recno, delivered, "POSTAL CODE", "CAN"));
    auto [code, date, reason] = mark();
    EXPECT_EQ("CAN", code);
    EXPECT_EQ(delivered, date);
    EXPECT_EQ("POSTAL CODE", reason);
    // An earlier owner's "SOL" mark keeps the reason.
    ASSERT_TRUE(setRetirementMark(company.session(), recno, Date::fromYmd(2024, 1, 2), std::nullopt,
                                  "SOL"));
    // The three names introduced above are assigned again here, so the checks that follow see the
    // new mark.
    std::tie(code, date, reason) = mark();
    EXPECT_EQ("SOL", code);
    EXPECT_EQ(Date::fromYmd(2024, 1, 2), date);
    EXPECT_EQ("POSTAL CODE", reason);
    // Clearing empties the code, the date and the reason but keeps the cu002 row; the count below
    // is still 1 after two marks and one clearing.
    ASSERT_TRUE(clearRetirementMark(company.session(), recno));
    std::tie(code, date, reason) = mark();
    EXPECT_EQ("", code);
    EXPECT_TRUE(date.isEmpty());
    EXPECT_EQ("", reason);
    EXPECT_EQ(1, company.count("cu002", "cu201", "V-0000003"));
    // The table holds a single customer, so there is no record 99. The call reports this by its
    // result and does not throw.
    EXPECT_FALSE(clearRetirementMark(company.session(), 99));
}

TEST_F(DealRecordsTest, SettingAHoldOrDeleteCodeRecordsItsDayAndTheFiltersWriteNone) {
    const long long recno = company.customer("V-0000004", "VIN4");
    RetirementMarkOptions by;
    by.user = "ANNE";
    by.today = Date::fromYmd(2025, 1, 15);
    // The three calls give a code that leaves a history record, then one that does not, then a
    // clearing. An empty Date is passed with both codes, so the day found in the history can only
    // come from the options.
    ASSERT_TRUE(setRetirementMark(company.session(), recno, Date(), std::nullopt, "MOV", by));
    ASSERT_TRUE(setRetirementMark(company.session(), recno, Date(), std::nullopt, "END", by));
    ASSERT_TRUE(clearRetirementMark(company.session(), recno));
    RetirementMarkOptions filters;
    // With both options off, a mark still sets the code in cu001 but appends neither a cu002 row
    // nor a history record. The first customer already has its cu002 row from "MOV"; the second
    // has none and must stay without.
    filters.createRow = false;
    filters.history = false;
    ASSERT_TRUE(setRetirementMark(company.session(), recno, Date(), "ADDRESS", "CAN", filters));
    const long long filtered = company.customer("V-0000014", "VIN14");
    ASSERT_TRUE(setRetirementMark(company.session(), filtered, Date(), "ADDRESS", "CAN", filters));
    db::Cursor& h = company.session().use("hi001", "history");
    EXPECT_EQ(1, h.count());  // "MOV" only: "END", blank and the filters' "CAN" are no record
    h.goTop();
    // The fields are joined into one string so that a failure shows them together. They are the
    // event "DEL", the vehicle, the customer number, the user from the options and the event's
    // number for that vehicle, which starts at 1.
    EXPECT_EQ("DEL|VIN4|V-0000004|ANNE|1", h.text("hi106") + "|" + h.text("hi101") + "|" +
                                               h.text("hi131") + "|" + h.text("hi118") + "|" +
                                               std::to_string(h.integer("hi102")));
    EXPECT_EQ(Date::fromYmd(2025, 1, 15), h.date("hi103"));
    EXPECT_EQ(Date::fromYmd(2025, 1, 15), h.date("hi108"));
    company.session().close("history");
    // The filters' mark made no cu002 row; the first mark did.
    EXPECT_EQ(0, company.count("cu002", "cu201", "V-0000014"));
    EXPECT_EQ(1, company.count("cu002", "cu201", "V-0000004"));
    db::Cursor& c = company.session().use("cu001", "check");
    c.go(filtered);
    // The code is stored even though this customer has no cu002 row to hold a date and a reason.
    EXPECT_EQ("CAN", c.text("cu1b9"));
    company.session().close("check");
}

TEST_F(DealRecordsTest, TheMarkJoinsAnOpenUnitAndGoesWithIt) {
    const long long recno = company.customer("V-0000005", "VIN5");
    // The caller opens the unit of work before the mark is set. The mark must neither commit it
    // nor end it, or the rollback below could not take back the code, the cu002 row and the
    // history record together.
    company.session().begin();
    ASSERT_TRUE(
        setRetirementMark(company.session(), recno, Date::fromYmd(2024, 2, 1), "YEAR", "CAN"));
    EXPECT_TRUE(company.session().inTransaction());
    company.session().rollback();
    EXPECT_EQ(0, company.count("cu002", "cu201", "V-0000005"));
    EXPECT_EQ(0, company.count("hi001", "hi101", "VIN5"));
    db::Cursor& c = company.session().use("cu001", "check");
    c.go(recno);
    EXPECT_EQ("", c.text("cu1b9"));
    company.session().close("check");
    // Another user's lock refuses the mark and changes nothing.
    auto other = company.newSession();
    db::Cursor& held = other->use("cu001");
    held.go(recno);
    // The lock has to be held for the next check to mean anything, so the test stops if it is not
    // granted.
    ASSERT_TRUE(held.lock());
    // A refused lock is reported as false, and it must come before anything is written; the count
    // of history records stays 0.
    EXPECT_FALSE(setRetirementMark(company.session(), recno, Date(), "YEAR", "CAN"));
    EXPECT_EQ(0, company.count("hi001", "hi101", "VIN5"));
}

TEST_F(DealRecordsTest, MarksOfManyRecordsGoTogetherEachWithItsCodeAndTheHistoryNumberedByVehicle) {
    // Three customers share two vehicles: the first and the third both have VIN21. That is what
    // shows whether history numbers follow the vehicle or the customer.
    const long long first = company.customer("V-0000021", "VIN21");
    const long long second = company.customer("V-0000022", "VIN22");
    const long long sameVehicle = company.customer("V-0000023", "VIN21");
    RetirementMarkOptions by;
    by.user = "ANNE";
    by.today = Date::fromYmd(2025, 3, 1);
    // One writer over two batches, as the month-end keeps it.
    shell::FollowUpRows rows(company.session());
    // The writer is handed to both batches through the options as a pointer, so it has to outlive
    // the second call. The second batch must continue VIN22 at number 2 and not begin again at 1.
    rows.keepSequences();
    by.historyRows = &rows;
    const auto mark = [&](long long recno, const char* number, const char* vin, const char* code) {
        return RetirementMark{recno, kCompany, number, vin, by.today, std::string("YEAR"), code};
    };
    // Unlike the single form, which returns a bool, the call for many marks returns a collection,
    // and it is empty when the marks went through.
    EXPECT_TRUE(setRetirementMarks(company.session(),
                                   {mark(first, "V-0000021", "VIN21", "CAN"),
                                    mark(second, "V-0000022", "VIN22", "MOV"),
                                    mark(sameVehicle, "V-0000023", "VIN21", "CAN")},
                                   by)
                    .empty());
    // A record listed twice keeps its last code.
    EXPECT_TRUE(setRetirementMarks(company.session(),
                                   {mark(second, "V-0000022", "VIN22", "CAN"),
                                    mark(second, "V-0000022", "VIN22", "END")},
                                   by)
                    .empty());
    db::Cursor& c = company.session().use("cu001", "check");
    std::string codes;
    // The codes are read in the order of the batch and not in table order, so the joined string
    // can be compared directly.
    for (long long recno : {first, second, sameVehicle}) {
        c.go(recno);
        codes += c.text("cu1b9") + "|";
    }
    company.session().close("check");
    EXPECT_EQ("CAN|END|CAN|", codes);
    // "END" is no record; each vehicle's events are numbered on from its last.
    db::Cursor& h = company.session().use("hi001", "history");
    // A set makes the comparison independent of the order in which the rows were appended. The
    // first batch gives VIN21 the numbers 1 and 2 and VIN22 the number 1 for "MOV"; the "CAN" of
    // the second batch makes VIN22's number 2.
    std::set<std::string> history;
    for (h.goTop(); !h.eof(); h.skip())
        history.insert(h.text("hi101") + "|" + h.text("hi131") + "|" +
                       std::to_string(h.integer("hi102")));
    company.session().close("history");
    EXPECT_EQ((std::set<std::string>{"VIN21|V-0000021|1", "VIN21|V-0000023|2", "VIN22|V-0000022|1",
                                     "VIN22|V-0000022|2"}),
              history);
}

// The reason text is compared letter for letter: 812 days give "0-SERVICES 812days", and without a
// last visit the days and the blank in front of them are left out.
TEST(RetirementReason, TheMonthEndWritesTheDaysSinceTheLastVisitWithoutABlankBeforeDays) {
    EXPECT_EQ("0-SERVICES 812days", noServiceReason(812));
    EXPECT_EQ("0-SERVICES", noServiceReason(std::nullopt));
}

// --- two running copies creating the rows of one new deal at once ---------

constexpr const char* kRootVariable = "TORQ_DEAL_ROOT";
// Only the presence of this variable is tested, not its value, so setting it to anything makes the
// helper hold its unit open.
constexpr const char* kHoldVariable = "TORQ_DEAL_HOLD";

// The helper's side: on "ensure" it finds or creates the rows of the deal
// S-0000042 and answers their record numbers; with TORQ_DEAL_HOLD set it
// does so inside a unit of work that it commits only on "commit".
TEST(DealRecordsHelper, DISABLED_CreatesTheRowsOfOneDeal) {
    // gtest leaves out tests whose names begin with DISABLED_ unless they are asked for. If this
    // one is run by hand without the root variable, it skips itself, since it would have no
    // database to open.
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as a helper of the deal-record tests";
    auto catalogue = customerCatalogue();
    // The helper opens the parent test's database directory through an installation and a session
    // of its own, so the two sides meet only in the database, as two running copies would.
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    const bool hold = std::getenv(kHoldVariable) != nullptr;
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream&) {
        if (command == "ensure") {
            // The unit must be open before the rows are appended; only then do they stay
            // uncommitted until "commit" arrives.
            if (hold) session.begin();
            const vehicles::DealRows rows = vehicles::ensureDealRecords(
                session, kCompany, "S-0000042", vehicles::DealRecords::Both);
            // Both record numbers go into one line, which lets the parent compare the answers of
            // the two helpers as strings.
            reply(std::to_string(rows.cu002) + " " + std::to_string(rows.cu003));
        } else if (command == "commit") {
            session.commit();
            reply("committed");
        }
    });
}

TEST_F(DealRecordsTest, TwoCopiesCreatingOneNewDealAtOnceLeaveOneRowOfEach) {
    company.customer("S-0000042", "VIN42");
    const std::vector<std::string> env = {std::string(kRootVariable) + "=" +
                                          company.root().string()};
    std::vector<std::string> holding = env;
    // The hold is added to a copy of the list, so the second helper does not get it and ends its
    // own work without being told to.
    holding.push_back(std::string(kHoldVariable) + "=1");
    torq::testing::ChildProcess first("DealRecordsHelper.DISABLED_*", holding);
    torq::testing::ChildProcess second("DealRecordsHelper.DISABLED_*", env);
    // The first appends both rows and keeps its unit open; the second seeks
    // before they are committed, finds nothing and appends too.
    const std::string firstRows = first.send("ensure");
    // post sends the command without waiting for a reply. Using send here would block the test,
    // because the second helper cannot answer before the first commits.
    second.post("ensure");
    // No answer within 300 ms shows that the second helper is waiting for the first one's open
    // unit. An answer at this point would mean that it had gone ahead with rows of its own.
    EXPECT_EQ("timeout", second.answer(std::chrono::milliseconds(300)));
    EXPECT_EQ("committed", first.send("commit"));
    // Once the first has committed, the second must answer with the same two record numbers, so it
    // has taken over the rows on file.
    EXPECT_EQ(firstRows, second.answer());
    EXPECT_EQ(1, company.count("cu002", "cu201", "S-0000042"));
    EXPECT_EQ(1, company.count("cu003", "cu301", "S-0000042"));
}

}  // namespace
}  // namespace torq::customers
