// The file of sold vehicles: each line's 37 values read back by Python's
// csv module; the selection by flags, range and mark; the linked code; the
// deal records created with the file; the marks going to exactly the deals
// written; an existing file refused; a failed or killed export leaving no
// file and no created rows.
#include "import/sold_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "import/tests/support/import_company.h"
#include "import/tests/support/python_csv.h"
#include "platform/testing/child_process.h"

namespace torq::import {
namespace {

using testing::CsvRows;
using testing::ImportCompany;
using testing::kCompany;
using testing::money;
using testing::number;
using testing::pythonRows;
using testing::text;

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// A date wrapped as a field value, for the fixture rows. Ranges and comparisons take day()
// instead.
Value on(int y, int m, int d) {
    return Value::date(day(y, m, d));
}

// Opened in binary so that line ends and quotes can be checked byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `base` with the values of `more` put in (replacing a field named twice).
db::FieldValues merged(db::FieldValues base, const db::FieldValues& more) {
    // The defaults keep their place and unknown fields go to the end. A deal built with cu188
    // false among its extra values thus has it once, as false, in place of the default true. If
    // `more` names a field twice, the later value stands.
    for (const auto& [field, value] : more) {
        auto at =
            std::find_if(base.begin(), base.end(), [&](const auto& p) { return p.first == field; });
        if (at == base.end())
            base.emplace_back(field, value);
        else
            at->second = value;
    }
    return base;
}

// Column 3 (the VIN) of each line.
std::vector<std::string> vins(const CsvRows& rows) {
    std::vector<std::string> out;
    // A line with fewer than three columns gives "?", so a badly shaped file shows up as a failed
    // comparison and not as a read past the end of the row.
    for (const auto& row : rows) out.push_back(row.size() > 2 ? row[2] : "?");
    return out;
}

// Fixture in which a deal is up to three rows held together by the company and the customer
// number: cu1d9 in cu001, cu201 in cu002 and cu301 in cu003. The helpers add each row separately,
// so a test can leave one out or delete it. Exports run on the company's session, while marks are
// read back through another.
class SoldExportTest : public ::testing::Test {
  protected:
    // A sold and delivered deal of the company unless `more` says otherwise.
    long long deal(const std::string& vin, const std::string& customer,
                   const db::FieldValues& more = {}) {
        // Both flags are true by default, since without them a deal is not exported when no range
        // is given. The record number is returned so that a test can delete the row afterwards.
        return company.add("cu001", merged({{"cu100", text(kCompany)},
                                            {"cu101", text(vin)},
                                            {"cu1d9", text(customer)},
                                            {"cu188", Value::logical(true)},
                                            {"cu1k4", Value::logical(true)}},
                                           more));
    }
    long long record2(const std::string& customer, const db::FieldValues& more = {}) {
        return company.add("cu002",
                           merged({{"cu200", text(kCompany)}, {"cu201", text(customer)}}, more));
    }
    long long record3(const std::string& customer, const db::FieldValues& more = {}) {
        return company.add("cu003",
                           merged({{"cu300", text(kCompany)}, {"cu301", text(customer)}}, more));
    }
    SoldExportRequest request(const std::string& name, Date from = {}, Date to = {}) {
        SoldExportRequest r;
        // The file lies in the company's own folder. An export refuses a file that exists, so a
        // test that exports more than once needs a new name each time.
        r.file = company.root() / name;
        r.company = kCompany;
        r.from = from;
        r.to = to;
        return r;
    }
    // The VINs of the lines an export over the range writes.
    std::vector<std::string> exported(const std::string& name, Date from = {}, Date to = {}) {
        const SoldExportResult result =
            exportSoldVehicles(company.session(), request(name, from, to));
        // A refusal is reported with its text, but the helper goes on, as a function that returns
        // a value cannot use ASSERT_TRUE.
        EXPECT_TRUE(result.exported()) << result.refusal;
        return vins(pythonRows(company.root() / name, '\t'));
    }
    bool marked(const std::string& customer) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("cu002", "read_mark");
        c.setOrder("CU002A");
        // The key is the company code, two blanks and the customer number, in the order CU002A. A
        // missing row and a row without the mark both give false, so a false alone does not prove
        // that the row exists.
        return c.seek(std::string(kCompany) + "  " + customer) && c.logical("cu2g2");
    }
    void markDeleted(const std::string& table, long long recno) {
        // The table is opened under a name of its own and closed again, so the session the export
        // uses next is not left with this cursor and its position.
        db::Cursor& c = company.session().use(table, "fixture_delete");
        c.go(recno);
        c.markDeleted();
        company.session().close("fixture_delete");
    }

    ImportCompany company;
};

TEST_F(SoldExportTest, EachLineHoldsItsVehicleAndTheDealsValuesInThirtySevenColumns) {
    // Not delivered, so it gets no line itself. It is here because the next deal names S-0000009
    // in cu1a0, which puts .FLEET in that deal's first column.
    deal(".FLEET", "S-0000009", {{"cu188", Value::logical(false)}});
    deal("1FULLVIN000000001", "S-0000001",
         {{"cu1a7", text("STK1")},
          {"cu145", number(2024)},
          {"cu146", text("TOYOTA")},
          {"cu147", text("COROLLA")},
          {"cu148", text("LE")},
          {"cu159", on(2025, 1, 5)},
          {"cu160", on(2025, 2, 10)},
          {"cu102", text("ANNE")},
          {"cu103", text("Q")},
          {"cu104", text("O\"BRIEN")},
          {"cu105", text("NORTH, LTD")},
          {"cu106", text("1 MAIN ST")},
          {"cu107", text("UNIT 2")},
          {"cu108", text("OTTAWA")},
          {"cu109", text("ON")},
          {"cu110", text("CAN")},
          {"cu111", text("K1A 0B1")},
          {"cu191", text("FINANCE")},
          {"cu1a1", text("CREDIT")},
          {"cu150", text("TC1")},
          {"cu189", money("25000.00")},
          {"cu1e0", money("1200.50")},
          {"cu1c3", money("-300.00")},
          {"cu190", money("23999.99")},
          {"cu117", text("anne@example.com")},
          {"cu119", text("F")},
          {"cu161", on(1980, 7, 4)},
          {"cu169", text("SM1")},
          {"cu171", text("SP1")},
          {"cu172", text("SP2")},
          {"cu1a0", text("S-0000009")}});
    record2("S-0000001", {{"cu258", on(2025, 2, 1)},
                          {"cu241", text("2ND")},
                          {"cu226", number(2020)},
                          {"cu227", text("XLT")},
                          {"cu228", text("FORD")},
                          {"cu229", text("F150")},
                          {"cu230", text("TRUCK")},
                          {"cu243", text("1FULLVIN000000001")},  // the deal's own: no line
                          {"cu245", text("4TH")},
                          {"cu236", number(2019)},
                          {"cu238", text("HONDA")},
                          {"cu239", text("CIVIC")},
                          {"cu240", text("CAR")}});
    record3("S-0000001",
            {{"cu3n4", text("TOYOTA MOTOR")}, {"cu3n5", text("E170")}, {"cu3n6", text("SEDAN")}});
    // Three further vehicles: four lines, all with the deal's stock number
    // and customer.
    deal("2FOURVIN", "S-0000002", {{"cu1a7", text("STK2")}});
    // Three vehicles with nothing but a VIN: each still gets a line, so this deal gives four.
    record2("S-0000002", {{"cu241", text("A")}, {"cu243", text("B")}, {"cu245", text("C")}});

    const SoldExportRequest r = request("sold.txt");
    const SoldExportResult result = exportSoldVehicles(company.session(), r);
    ASSERT_TRUE(result.exported());
    // Three lines for the first deal, itself and two of its three further vehicles, as the one in
    // cu243 repeats its own VIN, plus four for the second deal. Lines and deals are counted apart,
    // hence 7 and 2.
    EXPECT_EQ(7, result.lines);
    EXPECT_EQ(2, result.deals);
    const std::vector<std::string> own = {".FLEET",
                                          "S-0000001",
                                          "1FULLVIN000000001",
                                          "STK1",
                                          "2024",
                                          "TOYOTA",
                                          "COROLLA",
                                          "LE",
                                          "TOYOTA MOTOR",
                                          "E170",
                                          "SEDAN",
                                          "20250105",
                                          "20250210",
                                          "20250201",
                                          "ANNE",
                                          "Q",
                                          "O\"BRIEN",
                                          "NORTH, LTD",
                                          "1 MAIN ST",
                                          "UNIT 2",
                                          "OTTAWA",
                                          "ON",
                                          "CAN",
                                          "K1A 0B1",
                                          "FINANCE",
                                          "CREDIT",
                                          "TC1",
                                          "25000.00",
                                          "1200.50",
                                          "-300.00",
                                          "23999.99",
                                          "anne@example.com",
                                          "F",
                                          "19800704",
                                          "SM1",
                                          "SP1",
                                          "SP2"};
    // Builds the expected line of a further vehicle from the deal's own line by replacing the
    // eight vehicle columns. Index 3, the stock number, is left out of the list because it stays
    // that of the deal. For 2ND the list puts FORD at index 5 and TRUCK at 10; its blanks at 8 and
    // 9 make sure that TOYOTA MOTOR and E170 are not carried over. It takes at most eight values.
    const auto further = [&own](std::vector<std::string> changed) {
        std::vector<std::string> row = own;
        const size_t at[] = {2, 4, 5, 6, 7, 8, 9, 10};
        for (size_t i = 0; i < changed.size(); ++i) row[at[i]] = changed[i];
        return row;
    };
    const CsvRows rows = pythonRows(r.file, '\t');
    ASSERT_EQ(7u, rows.size());
    for (const auto& row : rows) EXPECT_EQ(size_t(kSoldColumns), row.size());
    EXPECT_EQ(own, rows[0]);
    EXPECT_EQ(further({"2ND", "2020", "FORD", "F150", "XLT", "", "", "TRUCK"}), rows[1]);
    EXPECT_EQ(further({"4TH", "2019", "HONDA", "CIVIC", "", "", "", "CAR"}), rows[2]);
    const std::vector<std::string> all = vins(rows);
    EXPECT_EQ((std::vector<std::string>{"2FOURVIN", "A", "B", "C"}),
              std::vector<std::string>(all.begin() + 3, all.end()));
    for (size_t i = 3; i < 7; ++i) {
        EXPECT_EQ("S-0000002", rows[i][1]);
        EXPECT_EQ("STK2", rows[i][3]);
    }
    // The csv reader strips the quoting, so the raw bytes are checked as well: texts in quotes,
    // the number 2024 without them, tabs between the columns and a quote inside a text doubled.
    const std::string bytes = contents(r.file);
    EXPECT_EQ(0u, bytes.find("\".FLEET\"\t\"S-0000001\"\t\"1FULLVIN000000001\"\t\"STK1\"\t2024\t"));
    EXPECT_NE(std::string::npos, bytes.find("\"O\"\"BRIEN\""));
    // Five characters back from the first line end is the start of "SP2" with its quotes, and
    // seven characters take in the line end. The last column is thus followed directly by CR and
    // LF, with no tab in between.
    EXPECT_EQ("\"SP2\"\r\n", bytes.substr(bytes.find("\r\n") - 5, 7));
}

TEST_F(SoldExportTest, TheLinkedCodeIsTheDottedVinOfTheFirstRecordOfTheGroupsCustomer) {
    deal(".GROUPA", "S-0000101", {{"cu188", Value::logical(false)}});
    deal("PLAINVIN", "S-0000102", {{"cu188", Value::logical(false)}});
    deal(".LATER", "S-0000102", {{"cu188", Value::logical(false)}});  // not the first of its number
    deal(".GONE", "S-0000103", {{"cu188", Value::logical(false)}});
    // Record 4 is .GONE, counted in the order of the deal() calls above. A row added before it
    // would shift the number and delete a different one.
    markDeleted("cu001", 4);
    // A dotted record whose customer number is blank. It is the trap for case V6: a deal without a
    // group must not be linked to it.
    deal(".BLANK", "", {{"cu188", Value::logical(false)}});
    struct Case {
        const char* vin;
        const char* group;
        const char* linked;
    } cases[] = {
        {"V1", "S-0000101", ".GROUPA"},
        {"V2", "S-0000101        TAIL", ".GROUPA"},  // the first 17 characters
        {"V3", "S-0000102", ""},                     // its first record has no dot
        {"V4", "S-0000103", ""},                     // deleted
        {"V5", "S-0000199", ""},
        {"V6", "", ""},
    };
    // Customer numbers such as S-1V1 match none of the groups, so the cases cannot become the
    // linked record of one another.
    for (const Case& c : cases) deal(c.vin, std::string("S-1") + c.vin, {{"cu1a0", text(c.group)}});
    const SoldExportRequest r = request("linked.txt");
    ASSERT_TRUE(exportSoldVehicles(company.session(), r).exported());
    const CsvRows rows = pythonRows(r.file, '\t');
    ASSERT_EQ(std::size(cases), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(cases[i].vin, rows[i][2]);
        EXPECT_EQ(cases[i].linked, rows[i][0]) << cases[i].vin;
    }
}

TEST_F(SoldExportTest, TheSelectionFollowsTheFlagsTheRangeAndTheMark) {
    deal("A-SOLD", "S-1", {{"cu160", on(2025, 3, 10)}});
    deal("B-NOTCOUNTED", "S-2", {{"cu1k4", Value::logical(false)}, {"cu160", on(2025, 4, 10)}});
    deal("C-NOTDELIVERED", "S-3", {{"cu188", Value::logical(false)}, {"cu160", on(2025, 3, 15)}});
    deal("D-NODATE", "S-4");
    deal("E-MARKED", "S-5", {{"cu160", on(2025, 5, 1)}});
    record2("S-5", {{"cu2g2", Value::logical(true)}});
    // Dated inside March and with both flags set, so nothing but the deletion can keep it out. The
    // row of the other company below is built the same way, to test the company alone.
    markDeleted("cu001", deal("F-DELETED", "S-6", {{"cu160", on(2025, 3, 12)}}));
    company.add("cu001", {{"cu100", text("OTHER")},
                          {"cu101", text("G-OTHERCO")},
                          {"cu1d9", text("S-7")},
                          {"cu188", Value::logical(true)},
                          {"cu1k4", Value::logical(true)},
                          {"cu160", on(2025, 3, 11)}});
    struct Case {
        const char* name;
        Date from, to;
        std::vector<std::string> vins;
    } cases[] = {
        {"no range", {}, {}, {"A-SOLD", "D-NODATE"}},
        {"March", day(2025, 3, 1), day(2025, 3, 31), {"A-SOLD"}},
        {"only To", {}, day(2025, 4, 30), {"A-SOLD", "B-NOTCOUNTED", "D-NODATE"}},
        {"only From", day(2025, 4, 1), {}, {"B-NOTCOUNTED", "E-MARKED"}},
        {"one day, both ends in", day(2025, 5, 1), day(2025, 5, 1), {"E-MARKED"}},
    };
    int n = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.vins, exported("range" + std::to_string(++n) + ".txt", c.from, c.to)) << c.name;
    // No range: the deals written are the ones to mark; a range marks none.
    EXPECT_EQ(2u, exportSoldVehicles(company.session(), request("again.txt")).written.size());
    EXPECT_TRUE(
        exportSoldVehicles(company.session(), request("r.txt", day(2025, 1, 1))).written.empty());
}

TEST_F(SoldExportTest, TheMarksGoToExactlyTheDealsWrittenAndKeepThemOutOfLaterFiles) {
    deal("V1", "S-1", {{"cu160", on(2025, 3, 10)}});
    deal("V2", "S-2", {{"cu160", on(2025, 3, 11)}});
    std::vector<std::string> progress;
    SoldExportRequest r = request("first.txt");
    r.progress = [&](const std::string& p) { progress.push_back(p); };
    const SoldExportResult first = exportSoldVehicles(company.session(), r);
    // One message per deal: the first of two is 50%, the second 100%.
    EXPECT_EQ((std::vector<std::string>{"Percent complete: 50%", "Percent complete: 100%"}),
              progress);
    // A deal completed while the question is on screen is not marked.
    deal("V3", "S-3", {{"cu160", on(2025, 3, 12)}});
    // The marking works from the list the export returned and does not select again. V3 meets the
    // same conditions by now, and a second selection would mark it although it is in no file.
    EXPECT_EQ(2, markExportedDeals(company.session(), first.written));
    EXPECT_TRUE(marked("S-1"));
    EXPECT_TRUE(marked("S-2"));
    EXPECT_FALSE(marked("S-3"));
    EXPECT_EQ(std::vector<std::string>{"V3"}, exported("second.txt"));
    // A range takes marked deals too, so a period can be exported again after its deals were
    // marked.
    EXPECT_EQ((std::vector<std::string>{"V1", "V2", "V3"}),
              exported("range.txt", day(2025, 3, 1), day(2025, 3, 31)));
    EXPECT_EQ(0, markExportedDeals(company.session(), {}));
}

TEST_F(SoldExportTest, MissingDealRecordsAreCreatedWithOnlyTheirKeys) {
    deal("NONE", "S-1");
    deal("ONLY2", "S-2");
    record2("S-2", {{"cu258", on(2025, 1, 1)}});
    deal("MARKED", "S-3");
    // Already marked, so it gets no line without a range. Its cu003 row is missing though, and is
    // created all the same.
    record2("S-3", {{"cu2g2", Value::logical(true)}});
    deal("NOTDELIVERED", "S-4", {{"cu188", Value::logical(false)}});
    const SoldExportResult result = exportSoldVehicles(company.session(), request("sold.txt"));
    // In cu002 a row is missing for S-1 alone. In cu003 they are missing for S-1, S-2 and S-3, and
    // S-4 gets none because it is not delivered. With the two rows added above, both tables end at
    // three.
    EXPECT_EQ(1, result.createdCu002);
    EXPECT_EQ(3, result.createdCu003);
    EXPECT_EQ(3, company.count("cu002"));
    EXPECT_EQ(3, company.count("cu003"));
    db::Session reader(company.location());
    db::Cursor& cu002 = reader.use("cu002", "check2");
    cu002.setOrder("CU002A");
    ASSERT_TRUE(cu002.seek(std::string(kCompany) + "  S-1"));
    EXPECT_FALSE(cu002.logical("cu2g2"));
    EXPECT_TRUE(cu002.date("cu258").isEmpty());
    EXPECT_TRUE(cu002.text("cu241").empty());
    db::Cursor& cu003 = reader.use("cu003", "check3");
    cu003.setOrder("CU003A");
    EXPECT_FALSE(cu003.seek(std::string(kCompany) + "  S-4"));
    ASSERT_TRUE(cu003.seek(std::string(kCompany) + "  S-3"));
    EXPECT_TRUE(cu003.text("cu3n4").empty());
    // A second export finds them and creates nothing.
    const SoldExportResult again = exportSoldVehicles(company.session(), request("again.txt"));
    EXPECT_EQ(0, again.createdCu002 + again.createdCu003);
}

TEST_F(SoldExportTest, ADealWhoseDeletedRecordHoldsItsKeyIsPassedOverAndTheRestWritten) {
    deal("V1", "S-1");
    // The deal's only cu002 row is a deleted one that still holds the key, so the export can
    // neither use it nor add another beside it.
    markDeleted("cu002", record2("S-1"));
    deal("V2", "S-2");
    deal("V3", "S-3");
    record2("S-3");
    markDeleted("cu003", record3("S-3"));
    const SoldExportResult result = exportSoldVehicles(company.session(), request("sold.txt"));
    ASSERT_TRUE(result.exported()) << result.refusal;
    // One deal that cannot be written does not stop the export: V1 and V3 are left out and
    // reported with the reason, one for each of the two tables, and V2 between them is written as
    // usual.
    EXPECT_EQ((std::vector<std::string>{"V2"}),
              vins(pythonRows(company.root() / "sold.txt", '\t')));
    EXPECT_EQ(1, result.lines);
    EXPECT_EQ(
        (std::vector<PassedOverDeal>{{"V1", "S-1", "ITS DEAL RECORD IS DELETED"},
                                     {"V3", "S-3", "ITS DEAL RECORD (SECOND PART) IS DELETED"}}),
        result.passedOver);
    // Only the deal written got its rows; the deleted ones stay as they are.
    EXPECT_EQ(1, result.createdCu002);
    EXPECT_EQ(1, result.createdCu003);
    EXPECT_EQ(1u, result.written.size());
    EXPECT_EQ(1, markExportedDeals(company.session(), result.written));
    EXPECT_TRUE(marked("S-2"));
}

TEST_F(SoldExportTest, AnExistingFileIsRefusedByNameAndNothingChanges) {
    deal("V1", "S-1");
    const auto file = company.file("sold.txt", "OLD");
    const SoldExportResult result = exportSoldVehicles(company.session(), request("sold.txt"));
    EXPECT_FALSE(result.exported());
    // The message has to contain the full path, so that the user can see which file is in the way.
    EXPECT_NE(std::string::npos, result.refusal.find(file.string()));
    EXPECT_EQ("OLD", contents(file));
    // The deal has no cu002 row, so a normal export would have created one. None here shows that
    // the refusal comes before the tables are touched.
    EXPECT_EQ(0, company.count("cu002"));
}

TEST_F(SoldExportTest, AFailureMidwayLeavesNoFileAndNoCreatedRows) {
    deal("V1", "S-1");
    deal("V2", "S-2");
    SoldExportRequest r = request("sold.txt");
    r.afterDeal = [](long long recno) {
        // Record 2 is the second deal, so by then the first one has been handled in full and there
        // is something to undo, in the file as well as in the tables.
        if (recno == 2) throw std::runtime_error("stopped");
    };
    EXPECT_THROW(exportSoldVehicles(company.session(), r), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(r.file));
    EXPECT_EQ(0, company.count("cu002"));
    EXPECT_EQ(0, company.count("cu003"));
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(company.root()))
        left += e.path().filename().string().find("sold.txt") != std::string::npos;
    EXPECT_EQ(0, left);
}

TEST_F(SoldExportTest, ADealRecordAnotherUserMakesMeanwhileIsTakenAndMarked) {
    deal("V1", "S-1");
    deal("V2", "S-2");
    long long theirs = 0;
    SoldExportRequest r = request("sold.txt");
    r.afterDeal = [&](long long recno) {
        if (recno != 1) return;
        db::Session other(company.location());
        db::Cursor& cu002 = other.use("cu002", "other_cu002");
        // Runs after the first deal and before the second, so the export meets a row for S-2 that
        // did not exist when it began. It has to take that row and not add another with the same
        // key.
        cu002.append({{"cu200", text(kCompany)}, {"cu201", text("S-2")}});
        theirs = cu002.recno();
    };
    const SoldExportResult result = exportSoldVehicles(company.session(), r);
    ASSERT_TRUE(result.exported());
    // Only S-1 needed a new cu002 row, while both deals needed one in cu003. The list of written
    // deals holds record numbers of cu002, which is why the other user's row is looked for there
    // by its own number.
    EXPECT_EQ(1, result.createdCu002);
    EXPECT_EQ(2, result.createdCu003);
    EXPECT_EQ(2, company.count("cu002"));
    ASSERT_EQ(2u, result.written.size());
    EXPECT_NE(result.written.end(),
              std::find(result.written.begin(), result.written.end(), theirs));
    EXPECT_EQ(2, markExportedDeals(company.session(), result.written));
    EXPECT_TRUE(marked("S-1"));
    EXPECT_TRUE(marked("S-2"));
}

// Exports the sold vehicles of the installation in its folder to the file of
// "export <file>" and stops once the file is complete and the missing deal
// records are made, before either lands, answering "stopped" and waiting
// there to be killed.
TORQ_CHILD(SoldExportHelper) {
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string file;
        words >> file;
        auto session = ImportCompany::reopen(folder);
        SoldExportRequest r;
        r.file = file;
        r.company = kCompany;
        r.beforeCommit = [&] {
            reply("stopped");
            // Never returns, so the export stays just short of its commit until the process is
            // killed. A reply of "finished" could come only if this callback had not been called.
            for (;;) pause();
        };
        exportSoldVehicles(*session, r);
        reply("finished");
    });
}

TEST_F(SoldExportTest, AKilledExportLeavesNoFileAndNoCreatedRows) {
    for (const char* vin : {"V1", "V2", "V3"}) deal(vin, std::string("S-") + vin);
    const auto file = company.root() / "sold.txt";
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("SoldExportHelper", company.root().string());
        helper.post("export " + file.string());
        // Waits until the helper has reached the point before the commit. Killed any earlier, it
        // might not have made anything yet, and the checks below would pass without proving
        // anything.
        ASSERT_EQ("stopped", helper.answer(std::chrono::seconds(60)));
        helper.killHard();
    }
    // Neither the file under its final name nor the rows made in the open unit of work may outlive
    // the process. The rows must be gone in both tables, since a file without rows or rows without
    // a file would be half an export.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(0, company.count("cu002"));
    EXPECT_EQ(0, company.count("cu003"));
    // The tables are free again: the export goes through.
    const SoldExportResult result = exportSoldVehicles(company.session(), request("sold.txt"));
    ASSERT_TRUE(result.exported());
    EXPECT_EQ(3, result.lines);
    EXPECT_EQ(3, company.count("cu002"));
}

}  // namespace
}  // namespace torq::import
