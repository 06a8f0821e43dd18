// The dealer-system sales import over small companies: the field rules as
// tables of cases; a sales file of four deals becoming customers, counted
// and marked, and its rerun; earlier owners marked sold and the make test;
// the model-year types, salespeople and company filters; bad lines refusing
// the file; the range test; a cancelled run completed by a rerun; the work
// table held by one user; the last customer number.
#include "import/sales_pipeline.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "framework/run_progress.h"
#include "import/dealer_import_runs.h"
#include "import/import_tables.h"
#include "import/tests/support/import_company.h"
#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::number;
using testing::text;

constexpr const char* kDealer = "00001";
// A fixed day keeps the results repeatable. The century rules depend on its year, and the tests
// expect rows without a date to be counted on 1 April 2024, the first of its month.
const Date kToday = Date::fromYmd(2024, 4, 15);

// --- the field rules ---------------------------------------------------------

TEST(SalesFieldRules, InitialRuleSplitsATrailingInitial) {
    // A last word of one letter becomes the initial and gains a period; one of two letters is
    // taken as it stands, so MARY JO gives JO. A B is too short to split and stays whole. Outer
    // blanks go and the text is put in capitals.
    const struct {
        const char* text;
        const char* first;
        const char* initial;
    } cases[] = {{"JOHN A", "JOHN", "A."}, {"MARY JO", "MARY", "JO"}, {"ANN", "ANN", ""},
                 {"JO B", "JO", "B."},     {"  john a  ", "JOHN", "A."}, {"", "", ""},
                 {"A B", "A B", ""},       {"AL", "AL", ""}};
    for (const auto& c : cases) {
        const FirstName n = initialRule(c.text);
        EXPECT_EQ(c.first, n.first) << c.text;
        EXPECT_EQ(c.initial, n.initial) << c.text;
    }
}

// The second word is a middle name only when a third follows, and everything after it belongs to
// the last name: JANE A B SMITH ends in B SMITH. Unlike the initial rule, this one keeps the case
// of the letters.
TEST(SalesFieldRules, CoBuyerSplitsIntoThreeNames) {
    const struct {
        const char* text;
        const char* first;
        const char* middle;
        const char* last;
    } cases[] = {{"JANE SMITH", "JANE", "", "SMITH"},
                 {"JANE A SMITH", "JANE", "A", "SMITH"},
                 {"JANE A B SMITH", "JANE", "A", "B SMITH"},
                 {"  Jane  ", "Jane", "", ""},
                 {"", "", "", ""}};
    for (const auto& c : cases) {
        const CoBuyerName n = coBuyerSplit(c.text);
        EXPECT_EQ(c.first, n.first) << c.text;
        EXPECT_EQ(c.middle, n.middle) << c.text;
        EXPECT_EQ(c.last, n.last) << c.text;
    }
}

// Only the digits count. Seven of them take the area code of the second argument, so 555-1234
// becomes 514-555-1234, and digits past the tenth are dropped. Text without a digit gives the
// empty mask. Three digits are padded to the full mask, while 12345 ends at its last digit as
// 123-45.
TEST(SalesFieldRules, TelephoneFormatGivesTwelveCharacters) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {{"(514) 555-1234", "514-555-1234"}, {"555-1234", "514-555-1234"},
                 {"n/a", kEmptyTelephone},           {"", kEmptyTelephone},
                 {"--()", kEmptyTelephone},          {"514", "514-   -    "},
                 {"51455512", "514-555-12"},         {"5145551234567", "514-555-1234"},
                 {"12345", "123-45"}};
    for (const auto& c : cases) EXPECT_EQ(c.written, telephoneFormat(c.text, "514-555-0000")) << c.text;
}

// The first character is compared as it stands: a lower-case u or a leading blank gives no type.
TEST(SalesFieldRules, VehicleTypeFollowsTheFirstCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"New", "NEW"}, {"Used", "USED"}, {"used", ""}, {"DEMO", "DEMO"}, {"", ""}, {" N", ""}};
    for (const auto& [t, type] : cases) EXPECT_EQ(type, vehicleTypeOf(t)) << t;
}

// The limit is the end of the year after today's. With today in 2024, a birth date in 2025 stays
// and one in 2026 becomes 1926. An empty date stays empty.
TEST(SalesFieldRules, BirthDatesTooLateGoBackACentury) {
    EXPECT_EQ(Date::fromYmd(1926, 5, 1), birthDateCentury(Date::fromYmd(2026, 5, 1), kToday));
    EXPECT_EQ(Date::fromYmd(2025, 5, 1), birthDateCentury(Date::fromYmd(2025, 5, 1), kToday));
    EXPECT_EQ(Date::fromYmd(1960, 5, 1), birthDateCentury(Date::fromYmd(1960, 5, 1), kToday));
    EXPECT_TRUE(birthDateCentury(Date(), kToday).isEmpty());
}

// The two readers treat stray letters differently. leadingNumber skips blanks and stops at the
// first character that is not a digit, so 5001X is 5001 and AB5001 is 0. modelYearOf wants the
// whole trimmed text to be a number, so 20X0 is 0 and not 20.
TEST(SalesFieldRules, NumbersOfTextsAndModelYears) {
    EXPECT_EQ(5001, leadingNumber("  5001X"));
    EXPECT_EQ(0, leadingNumber("AB5001"));
    EXPECT_EQ(0, leadingNumber(""));
    EXPECT_EQ(2020, modelYearOf(" 2020 "));
    EXPECT_EQ(0, modelYearOf("20X0"));
    EXPECT_EQ(0, modelYearOf(""));
}

TEST(SalesFieldRules, WorkDatesReadMonthDayYear) {
    const struct {
        const char* text;
        Date date;
    } cases[] = {{"03/14/2024", Date::fromYmd(2024, 3, 14)},
                 {"3/4/2024", Date::fromYmd(2024, 3, 4)},
                 {"03-14-2024", Date::fromYmd(2024, 3, 14)},
                 {"03/14/25", Date::fromYmd(2025, 3, 14)},   // the year after this one
                 {"03/14/26", Date::fromYmd(1926, 3, 14)},   // past it: the century before
                 {"02/30/2024", Date()},
                 {"14.03.2024", Date()},
                 {"2024/03/14", Date()},
                 {"", Date()}};
    // 2025 is the latest year a two-digit year may mean: 25 is read as 2025, but 26 falls back to
    // 1926. A text that gives no date is turned into an empty one here, so the table does not tell
    // the two apart.
    for (const auto& c : cases)
        EXPECT_EQ(c.date, monthDayYear(c.text, 2025).value_or(Date())) << c.text;
}

TEST(DealerWorkTables, EachFileHasItsColumnsInOrder) {
    const auto catalogue = testing::importCatalogue();
    const struct {
        const char* table;
        size_t fields;
        const char* first;
        const char* second;
        const char* last;
    } cases[] = {{"trans01", 44, "tran101", "tran102", "tran144"},
                 {"trans02", 41, "tran201", "tran202", "tran241"},
                 {"trans03", 39, "tran301", "tran302", "tran339"},
                 {"trans04", 28, "tran401", "tran402", "tran428"},
                 {"trans05", 12, "tran501", "tran502", "tran512"},
                 {"trans06", 15, "tran101", "tran102", "tran115"},
                 {"trans07", 19, "tran101", "tran102a", "tran118"},
                 {"trans08", 39, "tran101", "tran102", "tran139"},
                 {"trans09", 43, "tran100a", "tran100b", "tran139"}};
    for (const auto& c : cases) {
        const db::TableDecl* t = catalogue->find(db::DatabaseKind::Company, c.table);
        ASSERT_NE(nullptr, t) << c.table;
        // This stops the test on a wrong count, because the lines below index into the field list.
        // The count cannot be worked out from the names: trans07 has 19 fields but ends at
        // tran118, since its numbering includes tran102a.
        ASSERT_EQ(c.fields, t->fields.size()) << c.table;
        EXPECT_EQ(c.first, t->fields[0].name) << c.table;
        EXPECT_EQ(c.second, t->fields[1].name) << c.table;
        EXPECT_EQ(c.last, t->fields.back().name) << c.table;
    }
    const db::TableDecl* trans01 = catalogue->find(db::DatabaseKind::Company, "trans01");
    // Indexes are one less than the file's columns: fields[30] is column 31, the one the bad
    // number tests fill with 12,000.
    EXPECT_EQ(Type::Date, trans01->fields[16].type);     // the birth date
    EXPECT_EQ(Type::Character, trans01->fields[23].type);  // the model year, read as text
    EXPECT_EQ(Type::Numeric, trans01->fields[30].type);  // the odometer
}

// --- the sales file ------------------------------------------------------------

// A line of the sales file: column -> value, the others empty.
std::string line(const std::map<int, std::string>& values) {
    // Every line carries 44 columns, because a value is known only by its place between the
    // commas. An absent column is written as nothing at all, without quotes. Values are quoted, so
    // 12,000 stays in one column, but a quote inside a value is not doubled. Keys outside 1 to 44
    // are dropped.
    std::string out;
    for (int n = 1; n <= 44; ++n) {
        if (n > 1) out += ",";
        const auto it = values.find(n);
        if (it == values.end()) continue;
        out += "\"" + it->second + "\"";
    }
    return out + "\r\n";
}

std::string header() {
    std::map<int, std::string> names;
    for (int n = 1; n <= 44; ++n) names[n] = "COLUMN " + std::to_string(n);
    // Text in a numeric column: the import has to pass over the heading row when it checks
    // numbers.
    names[31] = "ODOMETER";
    return line(names);
}

// The base deal that most tests copy and alter. Its texts mix cases and telephone forms on
// purpose, so that the stored customer shows the field rules at work. Column 1 is the deal number
// and column 39 the VIN; together they decide whether a row is a duplicate. Column 30, a further
// date, is left empty.
std::map<int, std::string> johnSmith() {
    return {{1, "5001"},       {3, "JOHN A"},         {4, "smith"},       {8, "123 MAIN ST"},
            {10, "montreal"},  {11, "qc"},            {12, "h3b 1a1"},    {13, "(514) 555-1234"},
            {14, "555-9876"},  {18, "New"},           {24, "2020"},       {25, "HONDA"},
            {26, "CIVIC"},     {29, "03/14/2024"},    {31, "12"},         {32, "PAT LEE"},
            {39, "1HGCM82633A004352"}, {40, "03/15/2024"}};
}

class SalesImportTest : public ::testing::Test {
  protected:
    // The telephone supplies the area code for seven-digit numbers: 555-9876 is stored as
    // 514-555-9876. EN becomes the new customers' cu118.
    void SetUp() override {
        company.add("de001", {{"de100", text(kDealer)},
                              {"de108", text("514-555-0000")},
                              {"de115", text("EN")},
                              {"de1o2", number(1)},
                              {"de1g3", text("NV")}});
    }

    SalesImportRequest request() const {
        SalesImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:30:00";
        return r;
    }

    // The heading row goes in front, so the nth deal stands on line n + 1 of the file; tests that
    // check line numbers count on this. Without a watcher the run gets a progress object that
    // never asks it to stop.
    SalesFileResult run(const std::string& lines, SalesImportRequest r,
                        framework::RunProgress* watcher = nullptr) {
        framework::RunProgress quiet;
        const auto path = company.file("sales.csv", header() + lines);
        return importSalesFile(company.session(), importfile01Member(), path, r,
                               watcher ? *watcher : quiet);
    }
    SalesFileResult run(const std::string& lines) { return run(lines, request()); }

    // The live cu001 row of a customer number, its texts without trailing
    // blanks; empty when there is none.
    std::map<std::string, Value> customer(const std::string& number) {
        // A session of its own reads the data as another user of the company would. An unknown
        // number gives an empty map, whose subscript makes a default Value without failing, so an
        // expected empty text proves something only where another check shows that the customer
        // exists.
        db::Session reader(company.location());
        db::Cursor& c = reader.use("cu001", "read_cu");
        std::map<std::string, Value> row;
        c.scan([&](db::Cursor& r) {
            if (r.text("cu1d9") != number) return;
            for (const db::FieldDecl& f : r.structure().fields)
                row[f.name] = f.type == Type::Character ? Value::character(r.text(f.name))
                                                        : r.value(f.name);
        });
        return row;
    }
    Value deal(const std::string& table, const std::string& number, const std::string& field) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use(table, "read_deal");
        Value out;
        // Any table but cu002 is searched by cu301, so a further table needs its own key here.
        // Without a match the result is a default Value.
        const std::string key = table == "cu002" ? "cu201" : "cu301";
        c.scan([&](db::Cursor& r) {
            if (r.text(key) != number) return;
            out = r.value(field);
            if (out.type() == Type::Character) out = Value::character(r.text(field));
        });
        return out;
    }
    // The last customer number handed out (counter "001").
    long long counterNumber() {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("bc001", "read_counter");
        // Stays 0 when there is no such counter row.
        long long n = 0;
        c.scan([&](db::Cursor& row) {
            if (row.text("bc101") == "001") n = row.integer("bc102");
        });
        return n;
    }
    long long statistic(Date day, const std::string& counter) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use(kStatisticsTable, "read_fix");
        long long n = 0, rows = 0;
        c.scan([&](db::Cursor& r) {
            if (r.date("fix01") != day || r.text("fix00") != kDealer) return;
            ++rows;
            n += r.integer(counter);
        });
        // The sum alone would hide a split count: two rows holding 1 each add up to the same 2 as
        // one row raised twice.
        EXPECT_LE(rows, 1) << "one FIXXX row per date";
        return n;
    }
    std::map<std::string, std::string> salespeople() {
        db::Session reader(company.location());
        std::map<std::string, std::string> out;
        reader.use("sp002", "read_sp").scan(
            [&](db::Cursor& r) { out[r.text("sp201")] = r.text("sp202"); });
        return out;
    }

    ImportCompany company;
};

std::string str(const Value& v) { return v.asString(); }

TEST_F(SalesImportTest, FourDealsBecomeCustomersCountsAndMarks) {
    std::map<int, std::string> dateless = johnSmith();
    dateless[1] = "5003";
    dateless[39] = "2T1BR32E04C000003";
    // The base deal leaves column 30 empty, so with 29 and 40 gone this row has no deal date left.
    // Its own VIN keeps it from being taken for a copy of the first deal.
    dateless.erase(29);
    dateless.erase(40);
    std::map<int, std::string> rural = {
        {1, "5004"},  {3, "MARY"},  {4, "LEE"},   {8, "RURAL ROUTE"},   {24, "2019"},
        {32, "JANE DOE"}, {33, "JD"}, {39, "3FAHP0HA7AR000004"}, {40, "04/01/2024"}};
    const std::string file = line(johnSmith()) + line(johnSmith()) + line(dateless) + line(rural);

    const SalesFileResult first = run(file);
    ASSERT_TRUE(first.staged.ok());
    // The heading row is staged too, which makes five. The four deals split into two added, one
    // duplicate, which is the repeated first line, and one without a date.
    EXPECT_EQ(5, first.staged.rows);
    EXPECT_EQ(4, first.imported.rows);
    EXPECT_EQ(2, first.imported.added);
    EXPECT_EQ(1, first.imported.duplicates);
    EXPECT_EQ(1, first.imported.withoutDate);

    auto john = customer("S-1000000");
    ASSERT_FALSE(john.empty());
    EXPECT_EQ("JOHN", str(john["cu102"]));
    EXPECT_EQ("A.", str(john["cu103"]));
    EXPECT_EQ("SMITH", str(john["cu104"]));
    EXPECT_EQ("123 MAIN ST", str(john["cu106"]));
    EXPECT_EQ("MONTREAL", str(john["cu108"]));
    EXPECT_EQ("QC", str(john["cu109"]));
    EXPECT_EQ("H3B 1A1", str(john["cu111"]));
    EXPECT_EQ("CAN", str(john["cu110"]));
    EXPECT_EQ("514-555-1234", str(john["cu112"]));
    EXPECT_EQ("514-555-9876", str(john["cu113"]));
    EXPECT_EQ("   -   -", str(john["cu114"]));  // the mask without its trailing blanks
    EXPECT_EQ("NEW", str(john["cu179"]));
    EXPECT_EQ("1HGCM82633A004352", str(john["cu101"]));
    EXPECT_EQ("5001", str(john["cu1a0"]));
    EXPECT_EQ(20000, john["cu158"].asDecimal().scaled(0));
    EXPECT_EQ(2020, john["cu145"].asDecimal().scaled(0));
    EXPECT_EQ(12, john["cu1c0"].asDecimal().scaled(0));
    // The deal names PAT LEE without a code, so the import makes one up, and *0000 is the first of
    // these.
    EXPECT_EQ("*0000", str(john["cu171"]));
    EXPECT_EQ("EN", str(john["cu118"]));
    EXPECT_TRUE(john["cu143"].asBool());
    EXPECT_TRUE(john["cu182"].asBool());
    EXPECT_EQ("WALK IN", str(john["cu1p3"]));
    EXPECT_EQ("LOCATION", str(john["cu174"]));
    EXPECT_EQ("NC", str(john["cu178"]));
    EXPECT_EQ("CASH", str(john["cu191"]));
    EXPECT_EQ(kToday, john["cu162"].asDate());
    // The two dates of the deal go to different places: column 40 to cu160 here, column 29 to
    // cu258 of the cu002 row.
    EXPECT_EQ(Date::fromYmd(2024, 3, 15), john["cu160"].asDate());
    EXPECT_EQ("", str(john["cu1b9"]));
    EXPECT_EQ(Date::fromYmd(2024, 3, 14), deal("cu002", "S-1000000", "cu258").asDate());

    auto mary = customer("S-1000001");
    ASSERT_FALSE(mary.empty());
    EXPECT_EQ("CAN", str(mary["cu1b9"]));
    EXPECT_EQ("ADDRESS", str(deal("cu002", "S-1000001", "cu2g7")));
    EXPECT_EQ(Date::fromYmd(2024, 4, 1), deal("cu002", "S-1000001", "cu2g6").asDate());
    EXPECT_EQ("JD", str(mary["cu171"]));
    EXPECT_EQ((std::map<std::string, std::string>{{"*0000", "PAT LEE"}, {"JD", "JANE DOE"}}),
              salespeople());
    // The dateless deal 5003 of VIN 2T1BR32E04C000003 made no customer.
    EXPECT_EQ(2, company.count("cu001"));

    // fix04 counts duplicates under the deal's own date. fix02 counts rows without a date, which
    // have no day of their own and go to the first of the current month.
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 3, 15), "fix04"));
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ(0, statistic(Date::fromYmd(2024, 4, 1), "fix03"));
    {
        db::Session reader(company.location());
        db::Cursor& bc = reader.use("bc001", "read_bc");
        bc.goTop();
        // The counter holds the last number used, not the next one. No counter row existed before
        // the run, and numbering began at 1000000, so two customers leave it at 1000001.
        EXPECT_EQ(1000001, bc.integer("bc102"));
    }

    const SalesFileResult again = run(file);
    EXPECT_EQ(0, again.imported.added);
    EXPECT_EQ(2, company.count("cu001"));
    // A rerun adds no customers, but the statistics go on counting. Both copies of the first deal
    // are now duplicates, which raises 1 to 3; Mary's deal is one on 1 April, and the dateless row
    // is counted a second time.
    EXPECT_EQ(3, statistic(Date::fromYmd(2024, 3, 15), "fix04"));
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix04"));
    EXPECT_EQ(2, statistic(Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ(2, salespeople().size());
}

TEST_F(SalesImportTest, RowsWithoutDateOrVinAreCountedNotImported) {
    std::map<int, std::string> neither = {{1, "7001"}, {3, "ANN"}};
    std::map<int, std::string> noVin = {{1, "7002"}, {3, "ANN"}, {30, "02/10/2024"}};
    std::map<int, std::string> secondOnly = johnSmith();
    // Column 29 still holds 14 March, yet the customer's dates come from column 30: that is the
    // column that stands in when 40 is empty.
    secondOnly.erase(40);
    secondOnly[30] = "02/20/2024";
    const SalesFileResult r = run(line(neither) + line(noVin) + line(secondOnly));
    EXPECT_EQ(1, r.imported.added);
    // The first row lacks both date and VIN and is counted under both fix02 and fix03, on the
    // first of the month. The second has a date, so its missing VIN is counted on 10 February.
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix03"));
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 2, 10), "fix03"));
    auto c = customer("S-1000000");
    EXPECT_EQ(Date::fromYmd(2024, 2, 20), c["cu160"].asDate());
    EXPECT_EQ(Date::fromYmd(2024, 2, 20), c["cu159"].asDate());
}

TEST_F(SalesImportTest, TheSameDealWithAnotherVinIsANewDealAndTheSecondModelStandsIn) {
    auto other = johnSmith();
    // The deal number stays 5001. The VIN alone makes this a new deal, so a duplicate needs both
    // to match.
    other[39] = "2T1BR32E04C000009";
    // With column 26 empty, the model is taken from column 27.
    other[26] = "";
    other[27] = "ACCORD";
    const SalesFileResult r = run(line(johnSmith()) + line(other));
    EXPECT_EQ(2, r.imported.added);
    EXPECT_EQ(0, r.imported.duplicates);
    EXPECT_EQ("CIVIC", str(customer("S-1000000")["cu147"]));
    EXPECT_EQ("ACCORD", str(customer("S-1000001")["cu147"]));
}

TEST_F(SalesImportTest, ASecondSaleMarksEarlierOwnersSoldAndTheMakeTestKeepsItOut) {
    const std::string vin = "1HGCM82633A004352";
    company.add("cu001",
                {{"cu100", text(kDealer)}, {"cu101", text(vin)}, {"cu1d9", text("S-0000001")}});
    // The reason already in cu2g7 has to survive the sold mark, which sets just the status and the
    // date.
    company.add("cu002", {{"cu200", text(kDealer)}, {"cu201", text("S-0000001")},
                          {"cu2g7", text("KEPT")}});
    // This owner of the same vehicle already has a status, so the new sale leaves it alone; that
    // is why one owner is marked sold and not two.
    company.add("cu001", {{"cu100", text(kDealer)},
                          {"cu101", text(vin)},
                          {"cu1d9", text("S-0000002")},
                          {"cu1b9", text("AFT")}});
    company.add("fi004", {{"fi400", text(kDealer)}, {"fi404", text("TOYOTA")}});
    SalesImportRequest r = request();
    // Options are read by position, so 63 zeros put the 1 at option 64. With it on, a make missing
    // from fi004, here HONDA against TOYOTA, is not imported.
    r.companyOptions = std::string(63, '0') + "1";
    const SalesFileResult result = run(line(johnSmith()), r);  // a HONDA
    EXPECT_EQ(0, result.imported.added);
    // The earlier owner is marked although the deal itself is kept out: the vehicle has changed
    // hands either way.
    EXPECT_EQ(1, result.imported.markedSold);
    EXPECT_EQ("SOL", str(customer("S-0000001")["cu1b9"]));
    EXPECT_EQ(kToday, deal("cu002", "S-0000001", "cu2g6").asDate());
    EXPECT_EQ("KEPT", str(deal("cu002", "S-0000001", "cu2g7")));
    EXPECT_EQ("AFT", str(customer("S-0000002")["cu1b9"]));
    EXPECT_EQ(2, company.count("cu001"));

    // Without option 64 the deal is imported, and its make filter marks it.
    const SalesFileResult open = run(line(johnSmith()));
    EXPECT_EQ(1, open.imported.added);
    EXPECT_EQ("MAKE", str(deal("cu002", "S-1000000", "cu2g7")));
}

TEST_F(SalesImportTest, ModelYearTakesTheFirstMatchingType) {
    company.add("mt001", {{"mt100", text(kDealer)}, {"mt101", text("PR-00")}, {"mt103", text("A00")}});
    company.add("mt001", {{"mt100", text(kDealer)}, {"mt101", text("PR-05")}, {"mt103", text("A05")}});
    // The two digits act as the latest year a type covers: 1995 falls under PR-00 and 2003 under
    // PR-05. PR-99 has to be read as 1999, or it would catch 2011, which gets no type. 1995 would
    // fit PR-99 as well, so the case also shows that the first match wins.
    company.add("mt001", {{"mt100", text(kDealer)}, {"mt101", text("PR-99")}, {"mt103", text("A99")}});
    const struct {
        const char* year;
        const char* type;
        const char* habit;
    } cases[] = {{"1995", "PR-00", "A00"}, {"2003", "PR-05", "A05"}, {"2011", "", ""}};
    std::string lines;
    int n = 0;
    for (const auto& c : cases) {
        auto row = johnSmith();
        row[1] = std::to_string(6000 + n);
        row[24] = c.year;
        lines += line(row);
        ++n;
    }
    run(lines);
    for (int i = 0; i < 3; ++i) {
        // The number is built by adding one digit, so this works for at most ten rows. Customers
        // are numbered in file order, which ties row i to case i.
        auto c = customer("S-100000" + std::to_string(i));
        EXPECT_EQ(cases[i].type, str(c["cu150"])) << cases[i].year;
        EXPECT_EQ(cases[i].habit, str(c["cu133"])) << cases[i].year;
    }
}

TEST_F(SalesImportTest, SalespeopleAreFoundOrAddedWithStarCodes) {
    company.add("sp002", {{"sp200", text(kDealer)}, {"sp201", text("K1")}, {"sp202", text("KIM")}});
    // A known code wins over the name beside it, so K1 with SOMEONE stays K1. Without a code the
    // name is looked up, which finds KIM, and only an unknown name gets the next star code. A code
    // not on file, such as ZZ, is added as given.
    const struct {
        const char* code;
        const char* name;
        const char* taken;
    } cases[] = {{"", "NEW ONE", "*0000"}, {"", "NEW ONE", "*0000"}, {"", "ANOTHER", "*0001"},
                 {"K1", "SOMEONE", "K1"},  {"", "KIM", "K1"},        {"ZZ", "ZED", "ZZ"}};
    std::string lines;
    int n = 0;
    for (const auto& c : cases) {
        auto row = johnSmith();
        row[1] = std::to_string(8000 + n++);
        row[32] = c.name;
        row[33] = c.code;
        lines += line(row);
    }
    run(lines);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cases[i].taken, str(customer("S-100000" + std::to_string(i))["cu171"])) << i;
    // K1 was there before; *0000, *0001 and ZZ are new. The second NEW ONE must find the first and
    // not add another.
    EXPECT_EQ(4, salespeople().size());
}

TEST_F(SalesImportTest, CompanyFiltersMarkTheNewRecordCancelled) {
    // The postal filter lists accepted beginnings: H3B 1A1 passes through H3, while J4B 1A1
    // matches neither row and is marked.
    company.add("fi001", {{"fi100", text(kDealer)}, {"fi101", text("H3")}});
    company.add("fi001", {{"fi100", text(kDealer)}, {"fi101", text("H4")}});
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("ACME")}, {"fi202", text("*")}});
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("JOHN")}, {"fi202", text("F")}});
    auto outside = johnSmith();
    outside[1] = "9001";
    outside[12] = "J4B 1A1";
    auto business = johnSmith();
    business[1] = "9002";
    // A capital B makes the buyer a business: column 7 is trimmed, put in capitals and stored as
    // cu105, and the personal names of the base deal are left out. The lower-case b below leaves
    // the buyer a person.
    business[5] = "B";
    business[7] = " acme motors ltd ";
    auto lowerB = johnSmith();
    lowerB[1] = "9003";
    lowerB[5] = "b";
    run(line(outside) + line(business) + line(lowerB));
    EXPECT_EQ("POSTAL CODE", str(deal("cu002", "S-1000000", "cu2g7")));
    EXPECT_EQ("CAN", str(customer("S-1000000")["cu1b9"]));
    auto acme = customer("S-1000001");
    EXPECT_EQ("ACME MOTORS LTD", str(acme["cu105"]));
    EXPECT_EQ("", str(acme["cu102"]));
    EXPECT_EQ("", str(acme["cu104"]));
    EXPECT_EQ("COMPANY", str(deal("cu002", "S-1000001", "cu2g7")));
    // A person: the first-name word "JOHN" is not tried.
    EXPECT_EQ("JOHN", str(customer("S-1000002")["cu102"]));
    EXPECT_EQ("", str(deal("cu002", "S-1000002", "cu2g7")));
    EXPECT_EQ("", str(customer("S-1000002")["cu1b9"]));
}

TEST_F(SalesImportTest, TheRangeTestReadsTheDealNumbersValue) {
    auto letters = johnSmith();
    letters[1] = "AB77";
    auto low = johnSmith();
    low[1] = "4999";
    auto high = johnSmith();
    high[1] = "5101";
    SalesImportRequest r = request();
    // The limits are compared with the number at the start of the deal text. AB77 has none and
    // counts as 0, below 5000, while 4999 and 5101 lie just outside.
    r.fromDeal = 5000;
    r.toDeal = 5100;
    std::vector<std::string> shown;
    r.record = [&](const std::string& s) { shown.push_back(s); };
    const SalesFileResult result = run(line(letters) + line(low) + line(johnSmith()) + line(high), r);
    EXPECT_EQ(1, result.imported.added);
    // The callback hears of the one row in range. The 4 is that row's line in the file with the
    // heading counted, not its place among the imported rows.
    EXPECT_EQ((std::vector<std::string>{"RECORD: 4:5001"}), shown);
    EXPECT_EQ("5001", str(customer("S-1000000")["cu1a0"]));
}

TEST_F(SalesImportTest, ABadNumberRefusesTheFileNamingItsLine) {
    // Header rows are not checked; NULL and empty numbers are 0.
    auto nullOdometer = johnSmith();
    nullOdometer[31] = "NULL";
    auto bad = johnSmith();
    bad[1] = "5002";
    // The quotes keep this in one column, so the comma inside the number is what gets it refused,
    // and no later column shifts.
    bad[31] = "12,000";
    const SalesFileResult r = run(line(nullOdometer) + line(bad));
    ASSERT_FALSE(r.staged.ok());
    ASSERT_EQ(1u, r.staged.badLines.size());
    EXPECT_EQ(3, r.staged.badLines[0].line);
    EXPECT_EQ(31, r.staged.badLines[0].column);
    // One bad line refuses the whole file: the good deal before it is not imported, and the work
    // table keeps no rows.
    EXPECT_EQ(0, company.count("cu001"));
    EXPECT_EQ(0, company.count("trans01"));

    const SalesFileResult good = run(line(nullOdometer));
    EXPECT_EQ(1, good.imported.added);
    EXPECT_EQ(0, customer("S-1000000")["cu1c0"].asDecimal().scaled(0));
}

TEST_F(SalesImportTest, AnUnclosedQuoteRefusesTheFile) {
    // The first deal is well formed, so finding no customer shows that the file was refused as a
    // whole.
    const SalesFileResult r = run(line(johnSmith()) + "\"5002,\"JOHN\r\n");
    ASSERT_FALSE(r.staged.ok());
    EXPECT_EQ(0, company.count("cu001"));
}

TEST_F(SalesImportTest, AHeaderOnlyFileImportsNothing) {
    const SalesFileResult r = run("");
    ASSERT_TRUE(r.staged.ok());
    EXPECT_EQ(1, r.staged.rows);
    EXPECT_EQ(0, r.imported.rows);
    EXPECT_EQ(0, company.count("cu001"));
}

// Stops once `after` rows are done.
class StopAfter : public framework::RunProgress {
  public:
    explicit StopAfter(long long after) : after_(after) {}

  protected:
    void changed() override {
        // At or past the limit, so the stop is still asked for if the count moves by more than
        // one. requestStop only asks; the test below checks that the run ends between rows.
        if (completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

TEST_F(SalesImportTest, ACancelledRunLeavesWholeRowsAndARerunCompletesIt) {
    std::string lines;
    for (int n = 0; n < 6; ++n) {
        auto row = johnSmith();
        row[1] = std::to_string(5100 + n);
        // The last digit completes a VIN of 17 characters and differs per row, so no row counts as
        // a second sale of another's vehicle.
        row[39] = "1HGCM82633A00435" + std::to_string(n);
        lines += line(row);
    }
    StopAfter stop(2);
    const SalesFileResult first = run(lines, request(), &stop);
    EXPECT_TRUE(first.imported.cancelled);
    EXPECT_EQ(2, first.imported.added);
    // Equal counts in the three tables show that each added customer has its cu002 and cu003 rows
    // and that the third row left nothing behind.
    EXPECT_EQ(2, company.count("cu001"));
    EXPECT_EQ(2, company.count("cu002"));
    EXPECT_EQ(2, company.count("cu003"));
    const SalesFileResult rest = run(lines);
    EXPECT_EQ(4, rest.imported.added);
    EXPECT_EQ(2, rest.imported.duplicates);
    EXPECT_EQ(6, company.count("cu001"));
}

// Imports the file of "import <file>" and, once two rows are done, answers
// "stopped" and waits there to be killed.
// Rows share a unit of work that commits once a tenth of a second has
// passed: the wait after the first row has the second commit both, and the
// third, in a unit of its own, is in hand when the run is killed.
class StopAndWait : public framework::RunProgress {
  protected:
    void changed() override {
        if (completed() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (completed() != 3) return;
        torq::testing::reply("stopped");
        // pause returns once a signal has been handled, so the loop is what keeps the process here
        // until it is killed.
        for (;;) ::pause();
    }
};

TORQ_CHILD(SalesImportHelper) {
    // The command word itself is not needed, and the words after it begin with the file. The test
    // waits for stopped, so an answer of finished, from a run that never had a third row in hand,
    // fails it.
    torq::testing::serveCommands([&](const std::string&, std::istringstream& words) {
        std::string file;
        words >> file;
        auto session = ImportCompany::reopen(folder);
        SalesImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        StopAndWait progress;
        importSalesFile(*session, importfile01Member(), file, r, progress);
        torq::testing::reply("finished");
    });
}

TEST_F(SalesImportTest, AKilledImportLeavesWholeRowsAndARerunCompletesIt) {
    std::string lines;
    for (int n = 0; n < 5; ++n) {
        auto row = johnSmith();
        row[1] = std::to_string(5200 + n);
        row[39] = "1HGCM82633A00436" + std::to_string(n);
        lines += line(row);
    }
    const auto file = company.file("killed.csv", header() + lines);
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("SalesImportHelper", company.root().string());
        helper.post("import " + file.string());
        ASSERT_EQ("stopped", helper.answer(std::chrono::seconds(60)));
        // The kill comes after the answer, when the third row is in hand. The scope then closes
        // before the rerun, so the helper object is gone by that time.
        helper.killHard();
    }
    EXPECT_EQ(2, company.count("cu001"));
    EXPECT_EQ(2, company.count("cu002"));
    EXPECT_EQ(2, company.count("cu003"));
    const SalesFileResult rest = run(lines);
    EXPECT_EQ(3, rest.imported.added);
    EXPECT_EQ(2, rest.imported.duplicates);
    // Five customers end at S-1000004, without a gap: the number the killed row may have taken was
    // not used up.
    EXPECT_FALSE(customer("S-1000004").empty());
}

TEST_F(SalesImportTest, ABadLineDeepInALargeFileIsNamedAndNothingWritten) {
    const auto path = company.root() / "large.csv";
    writeReferenceSalesFile(path, 100000, 100000, 57312);
    framework::RunProgress quiet;
    const SalesFileResult r = importSalesFile(company.session(), importfile01Member(), path,
                                              request(), quiet);
    // Checked before the first bad line is read, since an empty list has no element 0.
    ASSERT_EQ(1, r.staged.badLineCount);
    EXPECT_EQ(57312, r.staged.badLines[0].line);
    EXPECT_EQ("line 57312, column 31 (Odometer): \"12,000\" is not a number",
              describe(r.staged.badLines[0]));
    // More than 57,000 lines come before the bad one, and none of them may stay in the work table
    // after the refusal.
    EXPECT_EQ(0, company.count("trans01"));
    EXPECT_EQ(0, company.count("cu001"));
}

TEST_F(SalesImportTest, TheWorkTableIsHeldByOneUser) {
    // The table is held while this object lives, so it has to outlast the second attempt. A second
    // session on the same folder plays the other user.
    StagingTable held(company.session(), "trans01");
    auto other = ImportCompany::reopen(company.root());
    try {
        StagingTable second(*other, "trans01");
        FAIL() << "a second user took the work table";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.number() == db::err::kFileInUse || e.number() == db::err::kFileInUseByAnother)
            << e.what();
    }
}

TEST_F(SalesImportTest, TwoUsersRaiseOneStatisticsRowPerDate) {
    auto other = ImportCompany::reopen(company.root());
    const Date day = Date::fromYmd(2024, 3, 15);
    {
        // The first raise is committed before the other session starts, which must then find that
        // row and raise it instead of adding its own. Without the commit the two would not be
        // working on the same stored row.
        db::Session::Transaction mine(company.session());
        raiseStatistic(company.session(), kDealer, day, "fix04");
        mine.commit();
    }
    raiseStatistic(*other, kDealer, day, "fix04");
    raiseStatistic(*other, kDealer, day, "fix03");
    raiseStatistic(company.session(), "00002", day, "fix04");
    EXPECT_EQ(2, statistic(day, "fix04"));  // 00002's row counts its own
    EXPECT_EQ(1, statistic(day, "fix03"));
    // One row for each company on that date: fix03 went into the row that already held fix04.
    EXPECT_EQ(2, company.count(kStatisticsTable));
}

TEST_F(SalesImportTest, CustomerNumbersPastSevenDigitsStopTheImport) {
    // The next number, 9999999, is the last with seven digits, so the first deal still gets one
    // and the second does not.
    company.add("bc001", {{"bc100", text(kDealer)}, {"bc101", text("001")}, {"bc102", number(9999998)}});
    auto second = johnSmith();  // the same vehicle sold again: it would mark row 1 sold
    second[1] = "5002";
    const SalesFileResult r = run(line(johnSmith()) + line(second));
    EXPECT_EQ(1, r.imported.added);
    EXPECT_FALSE(r.imported.stoppedBecause.empty());
    EXPECT_FALSE(customer("S-9999999").empty());
    // The second deal would mark this customer sold. The mark is missing, so running out of
    // numbers has to be noticed before earlier owners are touched.
    EXPECT_EQ("", str(customer("S-9999999")["cu1b9"]));  // the stopped row wrote nothing
    EXPECT_EQ(0, r.imported.markedSold);
    EXPECT_EQ(1, company.count("cu001"));
    EXPECT_EQ(1, company.count("cu002"));  // the row before it is whole
    EXPECT_EQ(1, company.count("cu003"));
    EXPECT_EQ(9999999, counterNumber());
}

// An earlier owner's record held by another user stops the run before that
// row writes anything; the rows before it in the same unit stay whole, and
// the counter holds the numbers they took.
TEST_F(SalesImportTest, AnEarlierOwnerHeldByAnotherUserStopsTheRunWithTheRowsBeforeItWhole) {
    const std::string vin = "1HGCM82633A004352";
    company.add("cu001",
                {{"cu100", text(kDealer)}, {"cu101", text(vin)}, {"cu1d9", text("S-0000001")}});
    auto other = ImportCompany::reopen(company.root());
    db::Cursor& held = other->use("cu001", "held");
    // The table has one row at this point, so the top row is the earlier owner that the second
    // deal has to mark.
    held.goTop();
    ASSERT_TRUE(held.lock());
    auto first = johnSmith();
    first[1] = "5100";
    // Another vehicle, so this row does not need the locked record and goes through before the run
    // stops.
    first[39] = "2T1BR32E04C000003";
    const SalesFileResult r = run(line(first) + line(johnSmith()));
    EXPECT_EQ(1, r.imported.added);
    EXPECT_NE(std::string::npos, r.imported.stoppedBecause.find("in use")) << r.imported.stoppedBecause;
    EXPECT_EQ(2, company.count("cu001"));
    EXPECT_EQ(1, company.count("cu002"));
    EXPECT_EQ(1, company.count("cu003"));
    // The counter stands at the first row's number. The stopped row used none up, and the rerun
    // gives it S-1000001.
    EXPECT_EQ(1000000, counterNumber());
    EXPECT_EQ("", str(customer("S-0000001")["cu1b9"]));
    held.unlock();
    const SalesFileResult rerun = run(line(first) + line(johnSmith()));
    EXPECT_EQ(1, rerun.imported.added);
    EXPECT_EQ(1, rerun.imported.duplicates);
    EXPECT_EQ("SOL", str(customer("S-0000001")["cu1b9"]));
    EXPECT_FALSE(customer("S-1000001").empty());
}

// The run reads which keys are on file for hundreds of rows at a time: a
// second sale finds the record added earlier in the same window (row 2) and
// in the window before (row 300), and a copy of row 1 is a duplicate.
TEST_F(SalesImportTest, SecondSalesAndCopiesFindRowsAddedEarlierInTheRun) {
    std::string lines = line(johnSmith());
    std::map<int, std::string> resold = johnSmith();
    resold[1] = "5002";
    lines += line(resold);
    for (int n = 3; n < 300; ++n) {
        std::map<int, std::string> other = johnSmith();
        other[1] = std::to_string(6000 + n);
        // Eight characters and nine digits make a VIN of 17. Adding n keeps the vehicles apart and
        // lets row 3's VIN be built again below.
        other[39] = "2T1BR32E" + std::to_string(100000000 + n);
        lines += line(other);
    }
    std::map<int, std::string> third = johnSmith();  // row 3's vehicle sold again
    third[1] = "5003";
    third[39] = "2T1BR32E" + std::to_string(100000000 + 3);
    lines += line(third);
    lines += line(johnSmith());
    const SalesFileResult result = run(lines);
    // Two sales of the first vehicle, 297 other vehicles, the resale of row 3 and the copy of row
    // 1 make 301 rows. The copy is the one not added.
    EXPECT_EQ(301, result.imported.rows);
    EXPECT_EQ(300, result.imported.added);
    EXPECT_EQ(1, result.imported.duplicates);
    EXPECT_EQ(2, result.imported.markedSold);
    EXPECT_EQ("SOL", str(customer("S-1000000")["cu1b9"]));
    // The copy of row 1 at the end names this customer's vehicle too, but a duplicate marks nobody
    // sold, so row 2 remains the current owner.
    EXPECT_EQ("", str(customer("S-1000001")["cu1b9"]));
    EXPECT_EQ("SOL", str(customer("S-1000002")["cu1b9"]));
    // Row n becomes customer 1000000 + n - 1, so row 300, the resale of row 3, is S-1000299 and
    // row 3 itself is S-1000002.
    EXPECT_EQ("", str(customer("S-1000299")["cu1b9"]));
    EXPECT_EQ("5003", str(customer("S-1000299")["cu1a0"]));
}

}  // namespace
}  // namespace torq::import
