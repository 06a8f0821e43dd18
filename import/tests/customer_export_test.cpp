// The customer range export: the range checks and the selection by leading
// characters as tables of cases; the mailing list read back by Python's csv
// module, the customer table opened by the table engine; only the
// connected company's customers; a cancelled export leaves no file and an
// earlier file as it was.
#include "import/customer_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/run_progress.h"
#include "import/tests/support/import_company.h"
#include "import/tests/support/python_csv.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::text;

constexpr const char* kDealer = "00001";

TEST(CustomerRangeChecks, EachRangeNeedsBothEndsAndOneRangeIsGiven) {
    // Zero stands for an end not given. A range with both ends zero is left out, but one with a
    // single end refuses the request even when the other range is complete, as in {1, 2, 3, 0}.
    const struct {
        CustomerRanges ranges;
        bool accepted;
    } cases[] = {{{1000000, 9999999, 0, 0}, true},
                 {{0, 0, 5, 6}, true},
                 {{1, 2, 3, 4}, true},
                 {{1000000, 0, 0, 0}, false},
                 {{0, 9, 0, 0}, false},
                 {{1, 2, 3, 0}, false},
                 {{0, 0, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, rangesAccepted(c.ranges))
            << c.ranges.salesStart << " " << c.ranges.salesEnd << " " << c.ranges.serviceStart
            << " " << c.ranges.serviceEnd;
}

TEST(CustomerRangeChecks, NumbersLieInRangeByTheirLeadingCharacters) {
    // The number is appended without leading zeros, so a short bound such as "S-42" is a shorter
    // text than a customer number, and inRange has to compare by the bound's length.
    EXPECT_EQ("S-42", rangeBound("S-", 42));
    EXPECT_EQ("S-1000000", rangeBound("S-", 1000000));
    // Against the end "S-11" only the first four characters count: "S-1199999" gives "S-11" and is
    // in, "S-1200000" gives "S-12" and is out. A plain comparison of the whole texts would put
    // "S-1199999" after "S-11". The prefix takes part too, so "V-" and "P-" numbers fall outside a
    // sales range.
    const struct {
        const char* number;
        const char* start;
        const char* end;
        bool in;
    } cases[] = {{"S-1000000", "S-1000000", "S-9999999", true},
                 {"S-9999999", "S-1000000", "S-9999999", true},
                 {"S-0999999", "S-1000000", "S-9999999", false},
                 {"S-1012345", "S-10", "S-11", true},
                 {"S-1199999", "S-10", "S-11", true},
                 {"S-1200000", "S-10", "S-11", false},
                 {"V-1500000", "S-1000000", "S-9999999", false},
                 {"P-1500000", "S-1000000", "S-9999999", false}};
    for (const auto& c : cases) EXPECT_EQ(c.in, inRange(c.number, c.start, c.end)) << c.number;
}

class CustomerExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The rows are added out of number order, so a list in order shows that the export sorts.
        // V-2000000 lies outside the service range used below, the "P-" number belongs to neither
        // range, and S-1000004 is in range but of another company.
        const struct {
            const char* company;
            const char* number;
            const char* first;
            const char* address2;
        } customers[] = {{kDealer, "S-1000002", "BOB \"BOBBY\"", ""},
                         {kDealer, "S-1000001", "ANN", "APT 4"},
                         {kDealer, "V-1000003", "VAL", ""},
                         {kDealer, "V-2000000", "OUT", ""},
                         {kDealer, "P-1000005", "PARTS", ""},
                         {"00002", "S-1000004", "OTHER", ""}};
        for (const auto& c : customers)
            company.add("cu001", {{"cu100", text(c.company)},
                                  {"cu1d9", text(c.number)},
                                  {"cu101", text(c.number)},
                                  {"cu102", text(c.first)},
                                  {"cu104", text("DOE")},
                                  {"cu106", text("1 MAIN ST")},
                                  {"cu107", text(c.address2)},
                                  {"cu110", text("CAN")},
                                  {"cu111", text("H3B 1A1")},
                                  {"cu1k1", text("123456789")}});
        // A deleted customer whose number lies inside the sales range: the exact counts below fail
        // if the export picks it up. It is marked through an alias of its own, which is closed
        // again so that no extra cursor stays open for the export.
        db::Cursor& c = company.session().use("cu001", "gone");
        c.append({{"cu100", text(kDealer)}, {"cu1d9", text("S-1000009")}});
        c.markDeleted();
        company.session().close("gone");
    }
    // The company is the connected one in each call, and the file is the full path to write.
    CustomerExportResult run(const std::string& action, const CustomerRanges& ranges,
                             const std::filesystem::path& file) {
        framework::RunProgress quiet;
        return processit(company.session(), action, ranges, kDealer, file, quiet);
    }
    ImportCompany company;
};

TEST_F(CustomerExportTest, TheMailingListHoldsElevenQuotedValuesInNumberOrder) {
    const auto file = company.root() / kMailingFile;
    // The two ranges select together: S-1000001 and S-1000002 by the sales range and V-1000003 by
    // the service range, three in all.
    const CustomerExportResult r = run(kMailingExport, {1000000, 9999999, 1000000, 1999999}, file);
    EXPECT_EQ(3, r.written);
    const testing::CsvRows rows = testing::pythonRows(file, ',');
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"S-1000001", "ANN", "", "DOE", "", "1 MAIN ST", "APT 4",
                                        "", "", "CAN", "H3B 1A1"}),
              rows[0]);
    EXPECT_EQ("S-1000002", rows[1][0]);
    // The quotes inside the name must be escaped in the file, or the csv module would not give
    // back the same text.
    EXPECT_EQ("BOB \"BOBBY\"", rows[1][1]);
    EXPECT_EQ("", rows[1][6]);  // an empty address line 2, quoted
    EXPECT_EQ("V-1000003", rows[2][0]);
    // Opened in binary so that the carriage return is kept on every platform. getline removes the
    // line feed alone, and the "\r" at the end of the expected text shows that lines end in both.
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ("\"S-1000001\",\"ANN\",\"\",\"DOE\",\"\",\"1 MAIN ST\",\"APT 4\",\"\",\"\",\"CAN\","
              "\"H3B 1A1\"\r",
              first);
}

TEST_F(CustomerExportTest, TheCustomerTableOpensInTheTableEngine) {
    const auto file = company.root() / kExportTableFile;
    // The service range is zero at both ends and so selects nothing; the two "S-" customers
    // remain.
    const CustomerExportResult r = run(kInternetExport, {1000000, 9999999, 0, 0}, file);
    EXPECT_EQ(2, r.written);

    // The file opened as the table engine's own database.
    const db::TableDecl& cu001 = *company.location().companyDatabase()->catalogue().find(
        db::DatabaseKind::Company, "cu001");
    // The exported file is read with a declaration made here: the fields of cu001 under the
    // export's table name, less the secret ones. Each field is copied by value before it is
    // changed, so the catalogue's own cu001 stays as declared.
    db::TableDecl table;
    table.name = kExportTable;
    for (db::FieldDecl f : cu001.fields)
        if (!f.secret) {
            f.since = 1;
            f.accountCode = false;
            table.fields.push_back(f);
        }
    auto catalogue = std::make_shared<db::Catalogue>();
    catalogue->declare(db::DatabaseKind::Company, table);
    const auto scratch = company.root() / "readback";
    std::filesystem::path path;
    {
        // The first opening creates an empty database merely to learn the path the engine uses.
        // The block ends before the copy so that the location and the installation are destroyed
        // and no longer hold the file about to be replaced.
        db::DatabaseOptions options;
        options.create = true;
        db::Installation installation(scratch, catalogue, options);
        db::Location location(installation, scratch / "data", true);
        path = location.companyDatabase()->path();
    }
    // The file created above already stands at this path, and without overwrite_existing the copy
    // would fail.
    std::filesystem::copy_file(file, path, std::filesystem::copy_options::overwrite_existing);
    db::DatabaseOptions options;
    db::Installation installation(scratch, catalogue, options);
    db::Location location(installation, scratch / "data");
    db::Session reader(location);
    db::Cursor& c = reader.use(kExportTable);
    // The list also proves the selection: the deleted S-1000009 and the other company's S-1000004
    // must both be missing.
    std::vector<std::string> numbers;
    for (c.goTop(); !c.eof(); c.skip()) numbers.push_back(c.text("cu1d9") + " " + c.text("cu102"));
    EXPECT_EQ((std::vector<std::string>{"S-1000001 ANN", "S-1000002 BOB \"BOBBY\""}), numbers);
    EXPECT_EQ(-1, c.fieldIndex("cu1k1"));  // the S.I.N. is never exported
}

class StopAtOnce : public framework::RunProgress {
  protected:
    void changed() override {
        // Stops after the first completed step, with two customers in range, so the export is
        // interrupted while it has work left.
        if (completed() >= 1) requestStop();
    }
};

TEST_F(CustomerExportTest, ACancelledExportKeepsTheEarlierFile) {
    for (const char* action : {kMailingExport, kInternetExport}) {
        const auto file = company.root() / (std::string(action) + ".out");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the export starts.
        std::ofstream(file) << "EARLIER";
        // A new object for each action, because a stop once requested would otherwise carry over
        // to the second export.
        StopAtOnce stop;
        const CustomerExportResult r = processit(company.session(), action,
                                                 {1000000, 9999999, 0, 0}, kDealer, file, stop);
        EXPECT_TRUE(r.cancelled) << action;
        std::ifstream in(file);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ("EARLIER", kept.str()) << action;
        int left = 0;
        // rfind with position 0 tests whether the name starts with the target's name, and each
        // match adds 1. The target itself is one, so any further file named after it raises the
        // count above 1.
        for (const auto& e : std::filesystem::directory_iterator(company.root()))
            left += e.path().filename().string().rfind(std::string(action) + ".out", 0) == 0;
        EXPECT_EQ(1, left) << action << ": a temporary file was left";
    }
}

TEST_F(CustomerExportTest, AnEmptySelectionWritesAnEmptyListAndOtherActionsNothing) {
    const auto file = company.root() / kMailingFile;
    // No customer lies between 3000000 and 3999999. The list is still written, with no bytes,
    // whereas an unknown action creates no file even with ranges that select customers.
    EXPECT_EQ(0, run(kMailingExport, {3000000, 3999999, 0, 0}, file).written);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(0u, std::filesystem::file_size(file));
    const auto none = company.root() / "none.txt";
    run("", {1000000, 9999999, 0, 0}, none);
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace torq::import
