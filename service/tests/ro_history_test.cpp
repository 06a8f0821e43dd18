// The repair-order history: the walk over the history tables and the
// archive sets, the look-up's grid, the journal listing with its summary
// (checked against hand-computed figures and in the printed PDF), the
// duplicate copy's layout choice and filter, and the reprint list.
#include "service/ro_history.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/invoice_reprint.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "SVC";
// Stands in for today's year in the calls below, so 2023 is the newest year that can have an
// archive set, whatever the clock says.
constexpr int kYear = 2024;
constexpr const char* kVin = "1FTFW1E50MFA00001";

Value text(const std::string& s) {
    return Value::character(s);
}
// Amounts are given as strings so that they reach the table as exact decimals and never pass
// through a binary floating-point value.
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}
// Only for years from 1991 to kYear - 1, since the optional is dereferenced without a check.
Generation archive(int year) {
    return Generation::archive(*ArchiveYear::of(year, kYear));
}

// Each test gets its own installation in a new temporary folder, with one location and one
// session, and fills it through header, labour, part and product. The walk, grid and print helpers
// then read those rows back through the same session.
class RoHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The string must stay writable, because mkdtemp replaces the six X characters in place
        // and so turns the pattern into the real folder name.
        std::string pattern = (fs::temp_directory_path() / "torq-rohist-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        // The tables are declared before the installation is built on the catalogue. A test that
        // touches a table of another module needs that module's declarations here.
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        parts::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
        declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    // Takes things down in the reverse order of SetUp: first the cursors that the listing and the
    // print left open, then the session, the location and the installation, and the folder last,
    // when nothing uses its files any more.
    void TearDown() override {
        closeHistoryListing(*session_);
        closeOe600(*session_);
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    // Appends one row and returns its record number, which must be read before the cursor is
    // closed. The alias "seed" is free again afterwards, so calls can follow one another on any
    // table.
    long long put(const std::string& table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "seed");
        c.append(values);
        const long long recno = c.recno();
        session_->close("seed");
        return recno;
    }
    // A header in `g`: closed unless told, of the test VIN.
    long long header(Generation g, const char* number, Date date, db::FieldValues more = {}) {
        db::FieldValues v = {{"oe100", text(kCompany)},    {"oe101", text(number)},
                             {"oe102", Value::date(date)}, {"oe103", text(kVin)},
                             {"oe146", text("RO")},        {"oe147", text("H")}};
        // A value in `more` replaces the default of the same field and is added when there is
        // none. So {"oe147", ""} turns the closed document into an open one, and {"oe150", 150.00}
        // adds an amount.
        for (auto& f : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](auto& e) { return e.first == f.first; });
            if (it != v.end())
                it->second = f.second;
            else
                v.push_back(f);
        }
        return put(g.table(RoTable::Header), v);
    }
    // Unlike header(), this adds `more` at the end without looking for a default of the same name,
    // as part() and product() do too. A field given twice therefore stands twice in the list.
    void labour(Generation g, const char* number, int line, const char* code,
                db::FieldValues more = {}) {
        db::FieldValues v = {{"oe200", text(kCompany)},
                             {"oe201", text(number)},
                             {"oe202", whole(line)},
                             {"oe203", text(code)},
                             {"oe204", text(std::string("LABOUR ") + code)}};
        v.insert(v.end(), more.begin(), more.end());
        put(g.table(RoTable::Labour), v);
    }
    // labourLine is the number of the labour line that the part belongs to (oe302 against oe202),
    // not a number of the part itself.
    void part(Generation g, const char* number, int labourLine, const char* partNo,
              db::FieldValues more = {}) {
        db::FieldValues v = {{"oe300", text(kCompany)},
                             {"oe301", text(number)},
                             {"oe302", whole(labourLine)},
                             {"oe304", text(partNo)},
                             {"oe305", text(std::string("PART ") + partNo)}};
        v.insert(v.end(), more.begin(), more.end());
        put(g.table(RoTable::Parts), v);
    }
    void product(Generation g, const char* number, int line, const char* code,
                 db::FieldValues more = {}) {
        db::FieldValues v = {{"oe400", text(kCompany)},
                             {"oe401", text(number)},
                             {"oe402", whole(line)},
                             {"oe404", text(code)},
                             {"oe405", text(std::string("ITEM ") + code)}};
        v.insert(v.end(), more.begin(), more.end());
        put(g.table(RoTable::Products), v);
    }
    // A closed document of the test VIN with one labour line.
    void document(Generation g, const char* number, Date date, db::FieldValues more = {}) {
        header(g, number, date, std::move(more));
        // The labour line gives the document something to show, since the grid leaves out a
        // document without lines.
        labour(g, number, 1, "OIL");
    }
    // Worked out anew on each call, so a test can make, lock or release a set between two calls
    // and see the effect.
    std::vector<HistorySource> sources() { return historySources(*session_, "", kYear); }
    std::vector<HistoryDocument> walk(const char* customer, const char* vin,
                                      const char* type = "VIN") {
        return historyWalk(*session_, kCompany, sources(), customer, vin, type);
    }
    static std::vector<std::string> numbers(const std::vector<HistoryDocument>& docs) {
        std::vector<std::string> out;
        for (const auto& d : docs) out.push_back(d.number);
        return out;
    }
    // Reads one field of the prepared listing from the first row to the last and leaves the cursor
    // at the end of the file. Numbers come back with the decimals they carry, so an empty amount
    // reads "0.00" and a line number "1".
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(kListingDetail);
        for (c.goTop(); !c.eof(); c.skip()) {
            const Value v = c.value(field);
            out.push_back(v.isNumber() ? v.asDecimal().toString() : c.text(field));
        }
        return out;
    }
    // Prints the rows of an open cursor through a layout into a PDF in the test folder and returns
    // the text of that file. The alias must still be open, so for a reprint this has to be called
    // from inside the callback.
    std::string pdfText(const char* layoutName, const char* alias) {
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (root_ / (std::string(layoutName) + ".pdf")).string();
        // Swallows the messages of the report run, so that none waits for an answer. The empty
        // hook set afterwards keeps this one from reaching later tests.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        {
            // The alias is selected before the report reads its rows. The block ends the life of
            // `rows` before the PDF is read back.
            session_->select(alias);
            report::SessionData rows(*session_, alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layoutName), rows, out));
        }
        report::setMessageHook({});
        return torq::testing::pdfText(out.fileName);
    }

    // Each member below is built on the one before it, so the order of declaration matters:
    // destruction runs backwards and ends the session before the location and the installation.
    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

// --- the walk -------------------------------------------------------------------

TEST_F(RoHistoryTest, TheWalkRunsNewestFirstOverTheHistoryAndEachEarlierYear) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kYear));
    ensureArchiveSet(*session_, *ArchiveYear::of(2022, kYear));
    const Generation history = Generation::history();
    // The rows are written out of order on purpose. 0000302 goes in before 0000301 with the same
    // date, yet the walk must give 0000301 first: newest date first, then the lower number.
    document(history, "0000300", day(2024, 2, 1));
    document(history, "0000302", day(2024, 3, 1));
    document(history, "0000301", day(2024, 3, 1));
    document(archive(2023), "0000200", day(2023, 5, 1));
    document(archive(2022), "0000100", day(2022, 5, 1));
    // Another VIN, another company, an open document of the VIN.
    document(history, "0000400", day(2024, 4, 1), {{"oe103", text("OTHERVIN")}});
    // "SVCX" begins with "SVC", so this row would slip in if the company were compared only by its
    // beginning.
    document(history, "0000401", day(2024, 4, 1), {{"oe100", text("SVCX")}});
    document(history, "0000402", day(2024, 4, 1), {{"oe147", text("")}});

    // The search type is VIN, so the customer number C1 does not narrow the result, though none of
    // these documents carries it.
    const auto found = walk("C1", kVin);
    EXPECT_EQ((std::vector<std::string>{"0000301", "0000302", "0000300", "0000200", "0000100"}),
              numbers(found));
    // Each document remembers the generation it was read from, which the reprint later needs to
    // find the row again. Index 3 is the first one after the three history rows.
    EXPECT_EQ(Generation::history(), found[0].source.generation);
    EXPECT_EQ(archive(2023), found[3].source.generation);
    EXPECT_EQ(archive(2022), found[4].source.generation);
}

TEST_F(RoHistoryTest, AYearThatCannotBeOpenedEndsTheWalkSilently) {
    // Last year missing while 2022 exists: only the history is read.
    ensureArchiveSet(*session_, *ArchiveYear::of(2022, kYear));
    document(Generation::history(), "0000300", day(2024, 2, 1));
    document(archive(2022), "0000100", day(2022, 5, 1));
    // 0000100 matches the VIN but lies in 2022, behind the missing 2023, so the walk does not get
    // to it.
    EXPECT_EQ((std::vector<std::string>{"0000300"}), numbers(walk("", kVin)));
    EXPECT_EQ(1u, sources().size());

    // A year whose header archive exists without its line archives counts
    // as missing too.
    {
        db::Cursor& twin = session_->use(Generation::history().table(RoTable::Header), "twin");
        // Makes only the header table of 2023, in the layout of the history header. The other
        // three tables of the set are still missing.
        session_->createTableLike(archive(2023).table(RoTable::Header), twin);
        session_->close("twin");
    }
    EXPECT_EQ(1u, sources().size());
    // Adds the three missing tables to the half-made set. That closes the gap, so the sources
    // become history, 2023 and 2022.
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kYear));
    EXPECT_EQ(3u, sources().size());
    // 2023 can now be opened but holds no rows. An empty year does not end the walk, and 2022 is
    // read after it.
    EXPECT_EQ((std::vector<std::string>{"0000300", "0000100"}), numbers(walk("", kVin)));
}

// A year that is locked counts like one that is missing: the walk ends there without an error and
// keeps what it found in newer years.
TEST_F(RoHistoryTest, ASetHeldExclusivelyByAnotherUserEndsTheWalkAtItsYear) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kYear));
    ensureArchiveSet(*session_, *ArchiveYear::of(2022, kYear));
    document(Generation::history(), "0000300", day(2024, 2, 1));
    document(archive(2023), "0000200", day(2023, 5, 1));
    document(archive(2022), "0000100", day(2022, 5, 1));
    db::Session other(*location_);
    // One of the four tables is enough to lose the year. Only the parts of 2022 are held, yet its
    // header 0000100 is not listed either.
    other.use(archive(2022).table(RoTable::Parts), "held", db::OpenMode::Exclusive);
    EXPECT_EQ((std::vector<std::string>{"0000300", "0000200"}), numbers(walk("", kVin)));
    other.close("held");
    // Once the table is released a new walk finds all three documents, so the earlier refusal
    // leaves nothing behind.
    EXPECT_EQ(3u, numbers(walk("", kVin)).size());
}

// A missing year ends the walk quietly, but a history folder that was named and holds no database
// throws, so that a wrong folder is not mistaken for an empty history.
TEST_F(RoHistoryTest, AHistoryFolderWithoutADatabaseIsRefused) {
    EXPECT_THROW(historySources(*session_, "NOSUCHFOLDER\\", kYear), HistoryFolderError);
}

TEST_F(RoHistoryTest, TheSearchTypeAndTheCustomerNumberChooseTheDocuments) {
    const Generation h = Generation::history();
    document(h, "0000001", day(2024, 1, 1), {{"oe154", text("C1")}});
    document(h, "0000002", day(2024, 1, 2), {{"oe154", text("C2")}});
    document(h, "0000003", day(2024, 1, 3), {{"oe154", text("[INTERNAL]")}});
    // A parts customer's documents in every status, also without the VIN.
    document(h, "0000010", day(2024, 1, 4),
             {{"oe154", text("P-77")}, {"oe146", text("PT")}, {"oe103", text("")}});
    // The blank oe147 makes this one open. It is found all the same, because a parts customer's
    // search does not ask for the closed status.
    document(
        h, "0000011", day(2024, 1, 5),
        {{"oe154", text("P-77")}, {"oe146", text("PT")}, {"oe147", text("")}, {"oe103", text("")}});

    struct Case {
        const char* customer;
        const char* vin;
        const char* type;
        std::vector<std::string> expected;
    };
    // A VIN search takes every closed document of the VIN, whatever its customer, and an empty VIN
    // finds nothing for C1. A CUSTOMER search narrows the same VIN to one customer number. For
    // P-77 the documents go by customer, and the VIN is compared as well: with an empty one both
    // parts documents match, with kVin neither does.
    const std::vector<Case> cases = {
        {"C1", kVin, "VIN", {"0000003", "0000002", "0000001"}},
        {"C1", kVin, "CUSTOMER", {"0000001"}},
        {"[INTERNAL]", kVin, "CUSTOMER", {"0000003"}},
        {"C1", "", "VIN", {}},
        {"P-77", "", "VIN", {"0000011", "0000010"}},
        {"P-77", kVin, "VIN", {}},  // the VIN still has to match
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, numbers(walk(c.customer, c.vin, c.type)))
            << c.customer << " / " << c.vin << " / " << c.type;

    // Newest first puts the open 0000011 in row 0, where `current` shows "*". The closed 0000010
    // follows with an empty mark.
    const auto grid = historyGrid(*session_, kCompany, walk("P-77", ""));
    ASSERT_EQ(2u, grid.size());
    EXPECT_EQ("*", grid[0].current);
    EXPECT_EQ("", grid[1].current);
}

// --- the grid --------------------------------------------------------------------

TEST_F(RoHistoryTest, TheGridShowsLabourByCodeWithItsPartsThenTheProducts) {
    const Generation h = Generation::history();
    header(h, "0000001", day(2024, 1, 1), {{"oe148", Value::memo("NOTE")}});
    labour(h, "0000001", 1, "ZETA", {{"oe205", num("80.00")}});
    labour(h, "0000001", 2, "ALPHA", {{"oe205", num("45.50")}});
    part(h, "0000001", 2, "P-2",
         {{"oe306", text("EA")}, {"oe307", num("2.5")}, {"oe308", num("4.00")}});
    part(h, "0000001", 1, "P-1",
         {{"oe306", text("")}, {"oe307", num("3")}, {"oe308", num("2.25")}});
    part(h, "0000001", 9, "ORPHAN", {{"oe306", text("EA")}, {"oe307", num("1")}});
    product(h, "0000001", 1, "WIPER",
            {{"oe406", text("PR")}, {"oe407", num("1.5")}, {"oe408", num("9.99")}});
    // A document without lines does not appear.
    header(h, "0000002", day(2024, 2, 1));

    const auto grid = historyGrid(*session_, kCompany, walk("", kVin));
    std::vector<std::string> codes, quantities, prices;
    for (const auto& r : grid) {
        codes.push_back(r.code);
        quantities.push_back(r.quantity);
        prices.push_back(r.price.toString(2));
        // Part and product rows repeat the number and the comments of their document, not only its
        // first row.
        EXPECT_EQ("0000001", r.roNumber);
        EXPECT_EQ("NOTE", r.comments);
        EXPECT_EQ("", r.current);
    }
    // Four leading spaces mark a part under its labour line; labour and products start at the
    // margin.
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "    P-2", "ZETA", "    P-1", "WIPER"}), codes);
    // Quantities are rounded to whole numbers, halves upwards, and right-aligned: 2.5 shows as 3
    // and 1.5 as 2. Labour has none, and neither has P-1, which has no unit. P-1 shows 3 x 2.25 =
    // 6.75 as its price instead, while P-2 with unit EA keeps its unit price of 4.00.
    EXPECT_EQ((std::vector<std::string>{"", "         3", "", "", "         2"}), quantities);
    // A part without a unit shows its extended amount.
    EXPECT_EQ((std::vector<std::string>{"45.50", "4.00", "80.00", "6.75", "9.99"}), prices);
}

TEST_F(RoHistoryTest, TheTitleNameComesByCustomerNumberOverVin) {
    // The two customers are set apart so that each key finds a different one: this one owns kVin
    // under number C9, the next has number C1 and another VIN.
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu101", text(kVin)},
                  {"cu1d9", text("C9")},
                  {"cu102", text("JOHN")},
                  {"cu103", text("Q")},
                  {"cu104", text("PUBLIC")}});
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu101", text("OTHER")},
                  {"cu1d9", text("C1")},
                  {"cu105", text("ACME FLEET")}});
    // Without a customer number the VIN decides, and the three parts of the name are joined by
    // single spaces.
    EXPECT_EQ("JOHN Q PUBLIC", historyCustomerName(*session_, kCompany, "", kVin));
    // The VIN belongs to JOHN, but the customer number is looked up first and wins.
    EXPECT_EQ("ACME FLEET", historyCustomerName(*session_, kCompany, "C1", kVin));
    // When neither key finds a customer the title name is empty, not an error.
    EXPECT_EQ("", historyCustomerName(*session_, kCompany, "C77", "NOVIN"));
}

// --- the listing -------------------------------------------------------------------

TEST_F(RoHistoryTest, TheGrossProfitPercentKeepsItsLimits) {
    struct Case {
        const char *price, *cost, *expected;
    };
    // The figure is (price - cost) / price x 100 to one decimal: 100 and 80 give 20.0, 3 and 1
    // give 66.7. Price 10 and cost 105 still show -950.0, but cost 150 would give -1400 and shows
    // 0.0 instead. A zero price cannot be divided by, and a negative one is not worked out either;
    // both give 0.0.
    for (const Case& c : std::vector<Case>{{"100", "80", "20.0"},
                                           {"10", "105", "-950.0"},
                                           {"10", "150", "0.0"},
                                           {"0", "5", "0.0"},
                                           {"-10", "5", "0.0"},
                                           {"3", "1", "66.7"}})
        EXPECT_EQ(c.expected,
                  grossProfitPercent(Decimal::parse(c.price), Decimal::parse(c.cost)).toString(1))
            << c.price << " " << c.cost;
}

// Seeds one repair order, one credit memo and one parts invoice whose figures can be added up by
// hand. The expected values in the tests below depend on these rows, so a changed amount here
// changes several of them.
class RoHistoryListingTest : public RoHistoryTest {
  protected:
    void SetUp() override {
        RoHistoryTest::SetUp();
        ensureArchiveSet(*session_, *ArchiveYear::of(2023, kYear));
        const Generation h = Generation::history();
        // 0000001 (RO, 2024-03-01): labour LUBE-A (sublet flag on file) with
        // two parts, labour BRAKE, then a product.
        header(h, "0000001", day(2024, 3, 1),
               {{"oe104", text("JOHN")},
                {"oe105", text("Q")},
                {"oe106", text("PUBLIC")},
                {"oe150", num("150.00")},
                {"oe151", num("45.00")},
                {"oe189", num("7.50")},
                {"oe167", num("2.50")}});
        // The price is 100.00, the cost 80.00 and the discount 10.00. The row's percentage is
        // taken before the discount (20.0), the summary's net and profit after it (90.00 and
        // 10.00).
        labour(h, "0000001", 1, "LUBE-A",
               {{"oe205", num("100.00")},
                {"oe214", num("80.00")},
                {"oe216", num("10.00")},
                {"oe206", num("1.50")},
                {"oe207", num("66.67")},
                {"oe211", text("T1")},
                {"oe212", text("T2")},
                {"oe217", text("CP")}});
        part(h, "0000001", 1, "FILTER",
             {{"oe307", num("3")},
              {"oe308", num("10.00")},
              {"oe314", num("6.00")},
              {"oe306", text("EA")}});
        // The cost of 105.00 against a price of 10.00 is meant: it gives the strongly negative
        // -950.0 and the loss of 95.00 in the parts profit.
        part(h, "0000001", 1, "GASKET",
             {{"oe307", num("1")},
              {"oe308", num("10.00")},
              {"oe314", num("105.00")},
              {"oe306", text("EA")}});
        // This code has no row in op001, so its 50.00 counts as plain labour.
        labour(h, "0000001", 2, "TUNE",
               {{"oe205", num("50.00")}, {"oe214", num("20.00")}, {"oe206", num("0.75")}});
        product(h, "0000001", 1, "WIPER",
                {{"oe407", num("1")}, {"oe408", num("5.00")}, {"oe415", num("2.00")}});
        // With both flags set, the summary counts the line as sublet and leaves rolube at 0.00.
        put("op001", {{"op100", text(kCompany)},
                      {"op101", text("LUBE-A")},
                      {"op103", Value::logical(true)},
                      {"op104", Value::logical(true)}});
        // 0000002 (CR, last year's archive, 2023-06-01): a credit memo whose
        // labour is subtracted in the "all" columns.
        header(archive(2023), "0000002", day(2023, 6, 1),
               {{"oe146", text("CR")}, {"oe107", text("ACME FLEET")}, {"oe150", num("40.00")}});
        labour(archive(2023), "0000002", 1, "DIAG",
               {{"oe205", num("40.00")}, {"oe214", num("10.00")}, {"oe206", num("0.50")}});
        // 0000003 (PT, 2024-01-10): a parts invoice with products only.
        header(h, "0000003", day(2024, 1, 10), {{"oe146", text("PT")}, {"oe151", num("12.00")}});
        product(h, "0000003", 1, "BULB",
                {{"oe407", num("2")}, {"oe408", num("3.00")}, {"oe415", num("1.00")}});
        product(h, "0000003", 2, "FUSE",
                {{"oe407", num("3")}, {"oe408", num("2.00")}, {"oe415", num("0.50")}});
        request_.company = kCompany;
        request_.customerName = "JOHN Q PUBLIC";
        request_.customerVin = std::string("{VIN: ") + kVin + "}";
        request_.dealerName = "TORQ MOTORS";
        request_.address = "1 MAIN ST";
        request_.tax = {"CAN", "ON", std::string(200, '0')};
        // Must come after the seeding, because the grid is a copy of the rows found at this
        // moment. The empty customer and kVin bring in all three documents.
        grid_ = historyGrid(*session_, kCompany, walk("", kVin));
    }
    // Reads the row on which the summary cursor stands, so prepareHistoryListing must have
    // succeeded first.
    Decimal total(const char* column) { return session_->cursor(kListingSummary).decimal(column); }
    HistoryListingRequest request_;
    std::vector<HistoryGridRow> grid_;
};

TEST_F(RoHistoryListingTest, RowsAreNumberedPerDocumentOldestFirst) {
    ASSERT_TRUE(prepareHistoryListing(*session_, sources(), grid_, request_));
    // The grid runs newest first, while the listing runs by date upwards: 2023-06-01, 2024-01-10,
    // 2024-03-01.
    EXPECT_EQ((std::vector<std::string>{"0000002", "0000003", "0000003", "0000001", "0000001",
                                        "0000001", "0000001", "0000001"}),
              column("oe101"));
    // The number counts the rows of a document and starts again with the next one. Part rows show
    // 0 but still use up a number: LUBE-A is 1, its two parts would be 2 and 3, so TUNE is 4 and
    // WIPER 5.
    EXPECT_EQ((std::vector<std::string>{"1", "1", "2", "1", "0", "0", "4", "5"}), column("l1line"));
    // The type and amounts stand on a document's first row only.
    EXPECT_EQ((std::vector<std::string>{"CR", "PT", "", "RO", "", "", "", ""}), column("oe146"));
    // The amount is oe150 plus oe151, for 0000001 150.00 + 45.00 = 195.00. Standing once per
    // document, it can be summed over the rows without counting a document twice. The credit memo
    // keeps its positive 40.00 here; only the summary subtracts it.
    EXPECT_EQ((std::vector<std::string>{"40.00", "12.00", "0.00", "195.00", "0.00", "0.00", "0.00",
                                        "0.00"}),
              column("amount"));
    // Other charges: shop supplies 7.50 less the discount 2.50.
    EXPECT_EQ("5.00", column("otheramt")[3]);
    // The credit memo has only oe107 filled and shows that name. 0000001 has no oe107 and shows
    // its three name parts joined.
    EXPECT_EQ("ACME FLEET", column("cname")[0]);
    EXPECT_EQ("JOHN Q PUBLIC", column("cname")[3]);
    EXPECT_EQ("T1,T2", column("l1tech")[3]);
    EXPECT_EQ("    FILTER", column("l1opcode")[4]);
    // Quantity 3 at 10.00 costing 6.00: 30, 18 and 40.0; price 10 cost 105:
    // -950.0; labour 100 cost 80: 20.0.
    EXPECT_EQ("30.00", column("l1total")[4]);
    EXPECT_EQ("18.00", column("l1cost")[4]);
    EXPECT_EQ("40.0", column("l1gp")[4]);
    EXPECT_EQ("-950.0", column("l1gp")[5]);
    EXPECT_EQ("20.0", column("l1gp")[3]);
    // Each row names the header table it came from, so a row of last year's set can be told from
    // one of the history.
    EXPECT_EQ(archive(2023).table(RoTable::Header), column("cfile1")[0]);
    EXPECT_EQ("HISTORY RECORDS for  JOHN Q PUBLIC",
              session_->cursor(kListingHeader).text("rpt100"));
}

TEST_F(RoHistoryListingTest, TheSummaryTotalsByTypeWithCreditsSubtracted) {
    ASSERT_TRUE(prepareHistoryListing(*session_, sources(), grid_, request_));
    // Guards the width of the summary row: adding or dropping a total must be a deliberate change
    // here as well.
    EXPECT_EQ(72, session_->cursor(kListingSummary).structure().fields.size());
    // LUBE-A has the sublet flag on file, so its net 90.00 is sublet.
    EXPECT_EQ("90.00", total("rosublet").toString(2));
    // The code starts with LUBE, but the sublet flag comes first, so nothing is counted as lube
    // and the line is not totalled twice.
    EXPECT_EQ("0.00", total("rolube").toString(2));
    // Only TUNE. The 90.00 of LUBE-A stands under sublet and is not in this total.
    EXPECT_EQ("50.00", total("rolabor").toString(2));
    EXPECT_EQ("40.00", total("crlabor").toString(2));
    EXPECT_EQ("10.00", total("alllabor").toString(2));  // 50 - 40
    EXPECT_EQ("90.00", total("allsublet").toString(2));
    // Parts: 30 + 10 + 5 on the RO, 6 + 6 on the PT.
    EXPECT_EQ("45.00", total("roparts").toString(2));
    EXPECT_EQ("12.00", total("ptparts").toString(2));
    EXPECT_EQ("57.00", total("allparts").toString(2));
    // Parts profit: 12 - 95 + 3 on the RO; 4 + 4.5 on the PT.
    EXPECT_EQ("-80.00", total("ropartsprofit").toString(2));
    EXPECT_EQ("8.50", total("ptpartsprofit").toString(2));
    // Hours 1.50 + 0.75 on the RO, 0.50 on the CR subtracted.
    EXPECT_EQ("2.25", total("rohours").toString(2));
    // 2.25 less the 0.50 of the credit memo.
    EXPECT_EQ("1.75", total("allhours").toString(2));
    // Labour profit: (90 - 80) + (50 - 20) on the RO; 40 - 10 on the CR.
    EXPECT_EQ("40.00", total("rolaborprofit").toString(2));
    EXPECT_EQ("30.00", total("crlaborprofit").toString(2));
    EXPECT_EQ("10.00", total("alllaborprofit").toString(2));
    // The summary shows the shop supplies before the discount, while the detail's other charges
    // are 7.50 - 2.50 = 5.00.
    EXPECT_EQ("7.50", total("roshop").toString(2));

    // Printed from the cursors that prepareHistoryListing left open, so it has to come before
    // anything closes them.
    const std::string printed = pdfText(kListingLayout, kListingDetail);
    for (const char* expected : {"HISTORY RECORDS for", "JOHN Q PUBLIC", kVin, "0000001", "0000002",
                                 "FILTER", "-950.0", "40.0", "57.00", "10.00"})
        EXPECT_NE(std::string::npos, printed.find(expected)) << expected << "\n" << printed;
}

TEST_F(RoHistoryListingTest, TheRangeChoosesTheDocumentsAndBadInputListsNothing) {
    // With no upper date the range is open at that end. The credit memo of 2023-06-01 drops out
    // and the parts invoice comes first.
    request_.from = day(2024, 1, 1);
    ASSERT_TRUE(prepareHistoryListing(*session_, sources(), grid_, request_));
    EXPECT_EQ("0000003", column("oe101")[0]);
    // Now 2024-03-01 lies outside as well, leaving the two rows of 0000003. Preparing again
    // replaces the earlier listing rather than adding to it.
    request_.to = day(2024, 2, 1);
    ASSERT_TRUE(prepareHistoryListing(*session_, sources(), grid_, request_));
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000003"}), column("oe101"));

    // The range is turned round, its start one day after its end.
    request_.from = day(2024, 3, 2);
    request_.to = day(2024, 3, 1);
    EXPECT_FALSE(prepareHistoryListing(*session_, sources(), grid_, request_));
    // The detail cursor was open from the successful call above, so a refusal also takes the old
    // listing away and no stale rows can be printed.
    EXPECT_FALSE(session_->isOpen(kListingDetail));
    // A valid range that holds no document is refused in the same way as a reversed one.
    request_.from = day(2025, 1, 1);
    request_.to.reset();
    EXPECT_FALSE(prepareHistoryListing(*session_, sources(), grid_, request_));
    // Both dates are clear now, so the empty grid is the only reason left for the refusal.
    request_.from.reset();
    EXPECT_FALSE(prepareHistoryListing(*session_, sources(), {}, request_));
}

// --- the duplicate copy --------------------------------------------------------------

TEST_F(RoHistoryTest, TheFilterNamesTheRowAndItsYear) {
    // The filter has fixed positions: "H", the record number right-aligned in eight places, then
    // six places with the year right-aligned, or blank for history. Record 37 of 2023 gives "H
    // 37  2023", and 12345678 fills its eight places with no space after "H".
    EXPECT_EQ("H      37      ", reprintFilter(37, Generation::history()));
    EXPECT_EQ("H      37  2023", reprintFilter(37, archive(2023)));
    EXPECT_EQ("H12345678      ", reprintFilter(12345678, Generation::history()));
}

TEST_F(RoHistoryTest, TheCopyPicksItsLayoutByDealerTypeAndSettings) {
    const Generation h = Generation::history();
    document(h, "0000001", day(2024, 1, 1));
    document(h, "0000002", day(2024, 1, 1), {{"oe146", text("RT")}});
    document(h, "0000003", day(2024, 1, 1), {{"oe100", text("SVCX")}});
    put("de001", {{"de100", text(kCompany)}});
    struct Case {
        const char* dealerType;
        bool draft, option61;
        const char* number;
        const char* layout;
    };
    // For the RO document the dealer type picks the layout, and the two settings vary it: CY gives
    // OE200D with draft forms, even with option 61 on, and OE200Bx with option 61 alone. An
    // unknown dealer type such as ZZ gives none. The RT document takes OE200 whatever the dealer
    // type and settings. A document of another company or an unknown number gives an empty name.
    const std::vector<Case> cases = {
        {"NV", false, false, "0000001", "OE200B"}, {"UV", false, true, "0000001", "OE200Bx"},
        {"CY", true, true, "0000001", "OE200D"},   {"CY", false, true, "0000001", "OE200Bx"},
        {"RV", true, false, "0000001", "OE200F"},  {"MA", false, true, "0000001", "OE200H"},
        {"ZZ", false, false, "0000001", ""},       {"MA", false, false, "0000002", "OE200"},
        {"ZZ", true, true, "0000002", "OE200"},    {"NV", false, false, "0000003", ""},
        {"NV", false, false, "0000009", ""},
    };
    for (const Case& c : cases) {
        {
            db::Cursor& de001 = session_->use("de001", "de");
            de001.goTop();
            // Draft forms come from the dealer's row and not from an argument, so the row is
            // rewritten and closed before reprintSettings reads it.
            de001.replace("de1l4", c.draft);
            session_->close("de");
        }
        std::string options(200, '0');
        // Options are counted from 1 and the string from 0, so option 61 is the character at index
        // 60.
        if (c.option61) options[60] = '1';
        const ReprintSettings settings =
            reprintSettings(*session_, kCompany, c.dealerType, options, {"CAN", "ON", options});
        EXPECT_EQ(c.draft, settings.draftForms);
        std::vector<std::string> shown;
        // The callback runs while the print cursors are open and is the only place where their
        // rows can be read. After reprint() returns they are closed.
        const std::string layout = reprint(*session_, settings, c.number, {},
                                           [&](const std::string& l, const std::string& a) {
                                               EXPECT_EQ(kPrintDetail, a);
                                               EXPECT_FALSE(session_->cursor(a).eof());
                                               shown.push_back(l);
                                           });
        EXPECT_EQ(c.layout, layout) << c.dealerType << " " << c.number;
        // The callback comes exactly once when a layout was chosen and not at all when the name is
        // empty.
        EXPECT_EQ(layout.empty() ? 0u : 1u, shown.size());
        // The print cursors are closed whether or not a layout was shown.
        for (const char* alias : {"companypicture", "header1", "header1x", kPrintDetail})
            EXPECT_FALSE(session_->isOpen(alias)) << alias;
    }
}

TEST_F(RoHistoryTest, AnArchiveRowIsPrintedFromItsYear) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kYear));
    // Thirty-six rows of another company push the next history row to record 37. The archive row
    // is record 1, so the two numbers cannot be confused.
    for (int i = 0; i < 36; ++i)
        header(Generation::history(), std::to_string(1000 + i).c_str(), day(2024, 1, 1),
               {{"oe100", text("SVCX")}});
    document(Generation::history(), "0000777", day(2024, 1, 2));
    document(archive(2023), "0000778", day(2023, 1, 2), {{"oe146", text("PT")}});
    product(archive(2023), "0000778", 1, "BULB", {{"oe407", num("2")}, {"oe408", num("3.00")}});
    const auto found = walk("", kVin);
    ASSERT_EQ(2u, found.size());
    // 2024-01-02 is newer than 2023-01-02, so found[0] is the history row and found[1] the archive
    // row.
    EXPECT_EQ(37, found[0].recno);
    EXPECT_EQ("H      37      ", reprintFilter(found[0].recno, found[0].source.generation));
    EXPECT_EQ("H       1  2023", reprintFilter(found[1].recno, found[1].source.generation));

    const ReprintSettings settings =
        reprintSettings(*session_, kCompany, "NV", std::string(200, '0'), {"CAN", "ON", ""});
    std::string number;
    // Carries the source that the walk found together with the matching filter. 0000778 exists
    // only in the 2023 set, so printing it proves that the archive was read.
    const ReprintSource where{found[1].source, reprintFilter(1, found[1].source.generation), true};
    const std::string layout = parts_invoice_reprint(
        *session_, settings, "0000778", where, [&](const std::string&, const std::string&) {
            // Copied out here because header1x is closed by the time the call returns.
            number = session_->cursor("header1x").text("number");
            EXPECT_EQ("DUPLICATE COPY", session_->cursor("header1x").text("title"));
        });
    EXPECT_EQ("OE200", layout);
    EXPECT_EQ("0000778", number);
    // The history look-up's copy of a repair order: through oe600a.
    EXPECT_EQ("OE200B",
              invoice_reprint(*session_, settings, "0000777", {found[0].source, "", true}, {}));
}

TEST_F(RoHistoryTest, ThePartsInvoiceLayoutPrintsItsLines) {
    document(Generation::history(), "0000778", day(2024, 1, 2), {{"oe146", text("PT")}});
    // product() puts its own oe405 "ITEM BULB" first and this one after it. The printed text is
    // expected to be "HEADLAMP BULB", so the later value has to win.
    product(Generation::history(), "0000778", 1, "BULB",
            {{"oe407", num("2")}, {"oe408", num("3.00")}, {"oe405", text("HEADLAMP BULB")}});
    const ReprintSettings settings =
        reprintSettings(*session_, kCompany, "MA", std::string(200, '0'), {"CAN", "ON", ""});
    std::string printed;
    parts_invoice_reprint(*session_, settings, "0000778", {},
                          [&](const std::string& layout, const std::string& alias) {
                              // The PDF is made inside the callback, while the cursor named by
                              // `alias` still has its rows.
                              printed = pdfText(layout.c_str(), alias.c_str());
                          });
    // 6.00 is stored nowhere; it is the extended amount 2 x 3.00 worked out for the print.
    for (const char* expected : {"DUPLICATE COPY", "0000778", "HEADLAMP BULB", "BULB", "6.00"})
        EXPECT_NE(std::string::npos, printed.find(expected)) << expected << "\n" << printed;
}

}  // namespace
}  // namespace torq::service

namespace torq::service {
namespace {

TEST_F(RoHistoryTest, TheReprintListTakesANumberBoundOrANamePrefix) {
    const Generation h = Generation::history();
    header(h, "0000044", day(2024, 1, 1), {{"oe106", text("MACDONALD")}});
    header(h, "0000045", day(2024, 1, 2), {{"oe106", text("MacAllister")}});
    // Matches the prefix but is open, so it stays out of every list.
    header(h, "0000046", day(2024, 1, 3), {{"oe106", text("MAC")}, {"oe147", text("")}});
    header(h, "0000047", day(2024, 1, 4), {{"oe106", text("DOMAC")}});
    // Matches the prefix "mac" and has the highest number, but belongs to another company. It
    // would head the lists if the company were not checked.
    header(h, "0000050", day(2024, 1, 5), {{"oe106", text("mack")}, {"oe100", text("SVCX")}});
    // Hides the fixture's function of the same name within this test.
    auto numbers = [&](ReprintListKey key, const char* typed) {
        std::vector<std::string> out;
        for (const auto& r : reprintList(*session_, kCompany, key, typed)) out.push_back(r.number);
        return out;
    };
    const std::vector<std::string> all = {"0000047", "0000045", "0000044"};
    EXPECT_EQ(all, numbers(ReprintListKey::Number, ""));
    // The number typed is a lower bound that counts itself, compared as a number with the blanks
    // around it ignored: 44 finds 0000044 and everything above it.
    EXPECT_EQ(all, numbers(ReprintListKey::Number, " 44 "));
    EXPECT_EQ((std::vector<std::string>{"0000047", "0000045"}),
              numbers(ReprintListKey::Number, "45"));
    // The only number above 48 is 0000050 of the other company, so the list is empty.
    EXPECT_EQ((std::vector<std::string>{}), numbers(ReprintListKey::Number, "48"));
    // Upper and lower case are treated alike, and the name has to begin with the text: DOMAC
    // contains it but is not listed.
    EXPECT_EQ((std::vector<std::string>{"0000045", "0000044"}),
              numbers(ReprintListKey::LastName, "mac"));
    EXPECT_EQ((std::vector<std::string>{"0000047", "0000045", "0000044"}),
              numbers(ReprintListKey::LastName, ""));
    // Quotes in the typed text are compared as plain characters, so the condition has no effect
    // and no name matches.
    EXPECT_EQ((std::vector<std::string>{}), numbers(ReprintListKey::LastName, "' OR '1'='1"));
}

}  // namespace
}  // namespace torq::service
