// Receipts by date: the print of the company's applications in a range
// with the two filters, the customer of an application (the other
// company's table for an inter-company one), the combo lists, the
// selection text, and the delete: bounded, filtered, only the company's
// and only applications whose receipt has left the waiting receipts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "receivables/receipts_by_date.h"
#include "service/service_tables.h"
#include "shell/lookup_tables.h"
#include "support/journal_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// S-1 and S-9 carry both codes and S-3 only the department, so adding the advisor filter to the
// department filter gives a smaller set.
constexpr const char* kCar = "CAR";
constexpr const char* kAdvisor = "JB";

// Each test fills ar005 through application(), prints through print(), and reads what ui recorded
// or what is left in the table. The value print() returns is the bound that clear_receipts_by_date
// needs, so a delete always follows a print of the same selection. The customers are written
// afresh in SetUp.
class ReceiptsByDateTest : public JournalTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = JournalTest::makeCatalogue();
        shell::declareLookupTables(*catalogue);
        service::declareTables(*catalogue);
        // The second customer table is copied from cu001, so cu001 must already be declared when
        // this runs; find() gives a pointer that customerTableFor dereferences at once.
        catalogue->declare(
            db::DatabaseKind::Company,
            customerTableFor("XYZcu001", catalogue->find(db::DatabaseKind::Company, "cu001")));
        return catalogue;
    }
    // Only the name changes. The copy keeps the fields of cu001, so customer() can write to either
    // table with the same field list.
    static db::TableDecl customerTableFor(const std::string& name, const db::TableDecl* like) {
        db::TableDecl t = *like;
        t.name = name;
        return t;
    }

    void SetUp() override {
        JournalTest::SetUp();
        // The three customers take the name rule through its cases: S-1 has a VIN and a person,
        // S-2 a firm alone, S-3 a person and a firm. S-2 and S-3 have no VIN, so the print falls
        // back to their number.
        customer("cu001", kCompany, "S-1", "1HGCM1", "ANNA", "BERG", "", kCar, kAdvisor);
        customer("cu001", kCompany, "S-2", "", "", "", "FLEET INC", "TRK", "");
        customer("cu001", kCompany, "S-3", "", "OLE", "DAHL", "DAHL AS", kCar, "");
        // The other company's customer of the same number.
        customer("cu001", kOtherCompany, "S-1", "ZZZ", "WRONG", "ONE", "", "TRK", "");
        // S-9 is in this table alone. An application of S-9 finds its name, VIN and department
        // only if the lookup goes to the prefixed table.
        customer("XYZcu001", kCompany, "S-9", "9VIN", "IVAR", "AAS", "", kCar, kAdvisor);
    }

    void customer(const char* table, const char* company, const char* number, const char* vin,
                  const char* first, const char* last, const char* firm, const char* dept,
                  const char* advisor) {
        // The alias is opened and closed within the call, so later helpers can use "setup" again
        // for another table.
        db::Cursor& c = session_->use(table, "setup");
        c.append({{"cu100", Value::character(company)},
                  {"cu1d9", Value::character(number)},
                  {"cu101", Value::character(vin)},
                  {"cu102", Value::character(first)},
                  {"cu104", Value::character(last)},
                  {"cu105", Value::character(firm)},
                  {"cu150", Value::character(dept)},
                  {"cu173", Value::character(advisor)}});
        session_->close("setup");
    }

    // An application of receipt `sync` (0: none recorded).
    long long application(const char* customerNumber, const char* invoice, Date date,
                          const char* amount, long long sync = 0, bool inter = false,
                          const std::string& company = kCompany) {
        // Two of the values steer the code under test: ar507 ties the application to a receipt,
        // which decides whether the delete may take it, and ar516 marks it inter-company, which
        // decides the customer table.
        db::Cursor& a = session_->use("ar005", "setup");
        a.append({{"ar500", Value::character(company)},
                  {"ar501", Value::character(customerNumber)},
                  {"ar502", Value::character(invoice)},
                  {"ar503", Value::date(date)},
                  {"ar504", Value::numeric(money(amount))},
                  {"ar505", Value::character("CAN")},
                  {"ar506", Value::character("4567")},
                  {"ar507", Value::numeric(Decimal::fromInt(sync))},
                  {"ar513", Value::character("1010")},
                  {"ar516", Value::logical(inter)}});
        // The record number is read while the alias is still open; the cursor is not touched after
        // the close.
        const long long recno = a.recno();
        session_->close("setup");
        return recno;
    }

    ArJournalCompany company() const {
        ArJournalCompany c = journalCompany();
        c.name = "NORTH MOTORS";
        // Must match the start of the table name declared in makeCatalogue: "XYZ" and "cu001" give
        // "XYZcu001".
        c.interCompanyPrefix = "XYZ";
        return c;
    }

    // Both ends of the range count: applications of 1 March and 31 March are printed, one of 1
    // April is not. An empty code means no filter.
    ReceiptsByDateSelection march(const char* dept = "", const char* advisor = "") const {
        return {day(2024, 3, 1), day(2024, 3, 31), {dept, advisor}};
    }

    // Empty when the range holds no application. Otherwise it holds the bound, even if the filters
    // leave no row to print.
    std::optional<long long> print(const ReceiptsByDateSelection& s) {
        return print_receipts_by_date(*session_, company(), s, ui.listingPreview());
    }

    // The invoices of the live applications, in row order.
    std::vector<std::string> remaining() {
        std::vector<std::string> out;
        for (const auto& r : rows("ar005")) out.push_back(textOf(r.at("ar502")));
        return out;
    }
    // Takes the latest ar400 report, so a test that prints twice reads the second result here.
    std::vector<std::string> printedInvoices() {
        std::vector<std::string> out;
        for (const auto& r : ui.last("ar400").rows) out.push_back(r.at("ar502"));
        return out;
    }
};

// The rows are entered out of order. 0000101 and 0000105 share 20 March and 0000105 is entered
// first, so their printed order comes from the invoice number and not from the row order. 0000103
// and 0000102 sit on the first and last day of the range.
TEST_F(ReceiptsByDateTest, ThePrintListsTheCompanysRangeByDateThenInvoice) {
    application("S-1", "0000105", day(2024, 3, 20), "10.00");
    application("S-2", "0000104", day(2024, 3, 5), "20.00");
    application("S-3", "0000101", day(2024, 3, 20), "30.00");
    application("S-404", "0000102", day(2024, 3, 31), "40.00");
    application("[OTHER]", "0000103", day(2024, 3, 1), "50.00");
    application("S-9", "0000106", day(2024, 3, 6), "60.00", 0, true);
    application("S-1", "0000107", day(2024, 4, 1), "70.00");
    application("S-1", "0000108", day(2024, 3, 10), "80.00", 0, false, kOtherCompany);

    ASSERT_TRUE(print(march()));
    const Shown shown = ui.last("ar400");
    EXPECT_EQ("RECEIPTS BY DATE", shown.header.at("rpt100"));
    EXPECT_EQ("NORTH MOTORS", shown.header.at("rpt101"));
    // With both filters empty the selection text ends at the second date.
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024", shown.header.at("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"0000103", "0000104", "0000106", "0000101", "0000105",
                                        "0000102"}),
              printedInvoices());
    // Keyed by invoice, so the name and VIN checks hold whatever the order of the rows.
    std::map<std::string, std::pair<std::string, std::string>> seen;
    for (const auto& r : shown.rows) seen[r.at("ar502")] = {r.at("vin"), r.at("cname")};
    // VIN, else the customer number; the name rule; a missing customer.
    EXPECT_EQ(std::make_pair(std::string("1HGCM1"), std::string("ANNA BERG")), seen["0000105"]);
    EXPECT_EQ(std::make_pair(std::string("S-2"), std::string("FLEET INC")), seen["0000104"]);
    // With a person and a firm, the firm follows in brackets; S-2 above has no person, so its firm
    // stands alone.
    EXPECT_EQ(std::make_pair(std::string("S-3"), std::string("OLE DAHL [DAHL AS]")),
              seen["0000101"]);
    EXPECT_EQ(std::make_pair(std::string("S-404"), std::string()), seen["0000102"]);
    EXPECT_EQ(std::make_pair(std::string("[OTHER]"), std::string()), seen["0000103"]);
    // The inter-company application's customer is the other company's table's.
    EXPECT_EQ(std::make_pair(std::string("9VIN"), std::string("IVAR AAS")), seen["0000106"]);
}

// Applications of many customers the table does not hold are all printed,
// each once, beside those of customers it holds.
TEST_F(ReceiptsByDateTest, ManyMissingCustomersArePrintedEachOnce) {
    // The numbers run from M-0 to M-2499 and none is in the customer table. The invoices run from
    // 1000000 to 1002499, all different.
    constexpr int kMissing = 2500;
    {
        // One cursor stays open for the whole loop, where application() would open and close the
        // table for each row.
        db::Cursor& a = session_->use("ar005", "many");
        for (int n = 0; n < kMissing; ++n)
            a.append({{"ar500", Value::character(kCompany)},
                      {"ar501", Value::character("M-" + std::to_string(n))},
                      {"ar502", Value::character(std::to_string(1000000 + n))},
                      {"ar503", Value::date(day(2024, 3, 15))},
                      {"ar504", Value::numeric(money("1.00"))}});
        session_->close("many");
    }
    application("S-1", "0000105", day(2024, 3, 20), "10.00");
    ASSERT_TRUE(print(march()));
    const Shown shown = ui.last("ar400");
    ASSERT_EQ(size_t(kMissing + 1), shown.rows.size());
    // The row count alone would miss one invoice printed twice and another left out. The set has
    // to reach 2501 as well, so each invoice is there once.
    std::set<std::string> invoices;
    for (const auto& r : shown.rows) invoices.insert(r.at("ar502"));
    EXPECT_EQ(size_t(kMissing + 1), invoices.size());
    // 20 March sorts after the 2500 rows of 15 March, so the one customer the table holds is last,
    // and its VIN is still found.
    EXPECT_EQ("1HGCM1", shown.rows.back().at("vin"));
}

TEST_F(ReceiptsByDateTest, FiltersNarrowThePrintAndNothingInRangePrintsNothing) {
    application("S-1", "0000101", day(2024, 3, 20), "10.00");
    application("S-3", "0000102", day(2024, 3, 21), "10.00");
    application("S-404", "0000103", day(2024, 3, 22), "10.00");
    application("S-9", "0000104", day(2024, 3, 23), "10.00", 0, true);

    ASSERT_TRUE(print(march(kCar)));
    // S-404 has no customer row, hence no department, and a filter drops it. S-9 stays because its
    // department is read from XYZcu001.
    EXPECT_EQ((std::vector<std::string>{"0000101", "0000102", "0000104"}), printedInvoices());
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024   Sales Department: CAR",
              ui.last("ar400").header.at("rpt103"));
    ASSERT_TRUE(print(march(kCar, kAdvisor)));
    // Both filters must match: S-3 is in CAR but has no advisor, so 0000102 falls out.
    EXPECT_EQ((std::vector<std::string>{"0000101", "0000104"}), printedInvoices());
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024   Sales Department: CAR   Service Advisor: JB",
              ui.last("ar400").header.at("rpt103"));
    // In range, all filtered out: an empty report and still a bound.
    ui.previews.clear();
    // All four applications are in March, so the bound is 4 although no customer has the
    // department VAN.
    EXPECT_EQ(4, print(march("VAN")).value_or(0));
    ASSERT_EQ(1u, ui.previews.size());
    EXPECT_TRUE(ui.previews[0].rows.empty());
    // Nothing in range: no report.
    ui.previews.clear();
    // The result is empty here, unlike the filtered case above, so a caller can tell an empty
    // range from an empty selection.
    EXPECT_FALSE(print({day(2023, 1, 1), day(2023, 1, 31), {}}));
    EXPECT_TRUE(ui.previews.empty());
}

TEST_F(ReceiptsByDateTest, TheDeleteTakesOnlyPrintedRowsWhoseReceiptHasLeft) {
    receipt("25.00");  // sync 501 still waits in ar004
    application("S-1", "0000101", day(2024, 3, 20), "10.00", 501);
    application("S-1", "0000102", day(2024, 3, 20), "10.00", 777);  // posted: gone from ar004
    application("S-2", "0000103", day(2024, 3, 20), "10.00", 0);
    application("S-1", "0000104", day(2024, 4, 2), "10.00", 777);
    application("S-1", "0000105", day(2024, 3, 20), "10.00", 777, false, kOtherCompany);
    // The bound is taken before 0000106 is written, and that alone keeps 0000106 from the delete:
    // its date, company and receipt would all let it go.
    const auto bound = print(march());
    ASSERT_TRUE(bound);
    // Another user's application after the preview survives.
    application("S-1", "0000106", day(2024, 3, 20), "10.00", 777);

    // The two deleted are 0000102, whose receipt 777 is not in ar004, and 0000103, which has no
    // receipt. 0000101 stays while receipt 501 waits, 0000104 is out of the range, and 0000105 is
    // the other company's.
    EXPECT_EQ(2, clear_receipts_by_date(*session_, company(), march(), *bound));
    EXPECT_EQ((std::vector<std::string>{"0000101", "0000104", "0000105", "0000106"}), remaining());
}

TEST_F(ReceiptsByDateTest, TheFilteredDeleteLeavesOtherCustomersAndMissingOnes) {
    application("S-1", "0000101", day(2024, 3, 20), "10.00");
    application("S-2", "0000102", day(2024, 3, 20), "10.00");
    application("S-404", "0000103", day(2024, 3, 20), "10.00");
    application("S-9", "0000104", day(2024, 3, 20), "10.00", 0, true);
    const auto bound = print(march(kCar));
    ASSERT_TRUE(bound);
    // 0000101 and 0000104 go, the second through the department in XYZcu001. S-2 is in TRK, and
    // S-404 has no customer row to match the filter. No application here names a receipt, so the
    // filter alone decides.
    EXPECT_EQ(2, clear_receipts_by_date(*session_, company(), march(kCar), *bound));
    EXPECT_EQ((std::vector<std::string>{"0000102", "0000103"}), remaining());
    EXPECT_EQ(0, clear_receipts_by_date(*session_, company(), march("VAN"), *bound));
}

TEST_F(ReceiptsByDateTest, ThePanelPrintsThenDeletesAtOkWithThePrintedFilters) {
    application("S-1", "0000101", day(2024, 3, 20), "10.00");
    application("S-2", "0000102", day(2024, 3, 20), "10.00");
    ReceiptsByDateHost host(company(), ui.listingPreview());
    ReceiptsByDateFilters filters{kCar, ""};
    // The lambda refers to the local variable, so the later assignment to filters is what the host
    // would get if it asked again.
    host.setFilterSource([&] { return filters; });
    ledger::GlUpdatePanel panel(*session_, ledger::journalHost("misc/ar400"), host, ui,
                                panelCompany());
    panel.setStart(day(2024, 3, 1));
    panel.setEnd(day(2024, 3, 31));
    panel.setDeleteJournal(true);
    // The first click prints and leaves the panel open; nothing is deleted until the second click.
    panel.firstClick(0);
    ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, panel.stage());
    EXPECT_EQ("N/A", panel.periodLabel());
    filters = {};  // a change after the preview does not widen the delete
    panel.setUpdateJournal(true);
    panel.secondClick();
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Closed, panel.stage());
    // With the emptied filters the delete would also take 0000102 of S-2 and the count would be 2.
    // One shows that the CAR of the print was kept.
    EXPECT_EQ(1, host.lastDeleted());
    EXPECT_EQ((std::vector<std::string>{"0000102"}), remaining());
}

TEST_F(ReceiptsByDateTest, ThePdfShowsTheTitleTheSelectionAndTheLines) {
    namespace fs = std::filesystem;
    application("S-1", "0000101", day(2024, 3, 20), "12.34");
    application("S-1", "0000102", day(2024, 3, 21), "99.99", 0, false, kOtherCompany);
    const fs::path pdf = root_ / "ar400.pdf";
    ASSERT_TRUE(print_receipts_by_date(
        *session_, company(), march(kCar),
        [&](db::Session& s, const std::string& layout, const std::string& alias) {
            // The callback stands where the preview does in other tests. It renders while the
            // report's alias is in use, taking the layout from the program's own output folder.
            const report::LayoutStore store({torq::testing::programFiles() / "output"});
            report::SessionData rows(s, alias);
            report::renderPdf(store.load(layout), rows, pdf.string());
        }));
    const std::string text = torq::testing::pdfText(pdf.string());
    for (const char* phrase :
         {"RECEIPTS BY DATE", "NORTH MOTORS", "Between 03/01/2024 AND 03/31/2024",
          "Sales Department: CAR", "0000101", "ANNA BERG", "1HGCM1", "12.34"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    // 0000102 is in the range and has the same customer number, so only its company keeps it off
    // the page.
    EXPECT_EQ(std::string::npos, text.find("0000102")) << text;
}

TEST_F(ReceiptsByDateTest, TheComboListsAreTheCompanysCodesThenABlank) {
    const auto add = [&](const char* table, db::FieldValues values) {
        db::Cursor& c = session_->use(table, "setup");
        c.append(values);
        session_->close("setup");
    };
    const auto t = [](const char* s) { return Value::character(s); };
    add("mt001", {{"mt100", t(kCompany)}, {"mt101", t("TRK")}, {"mt102", t("Trucks")}});
    add("mt001", {{"mt100", t(kCompany)}, {"mt101", t("CAR")}, {"mt102", t("Cars")}});
    // A row with a blank code is not listed. The blank entry at the end has an empty description
    // too, so it is not this row.
    add("mt001", {{"mt100", t(kCompany)}, {"mt101", t("")}, {"mt102", t("No code")}});
    add("mt001", {{"mt100", t(kOtherCompany)}, {"mt101", t("BUS")}, {"mt102", t("Buses")}});
    add("sp003", {{"sp300", t(kCompany)}, {"sp301", t("JB")}, {"sp302", t("Jon Berg")}});
    add("sp003", {{"sp300", t(kOtherCompany)}, {"sp301", t("XX")}, {"sp302", t("Other")}});
    // TRK is entered before CAR, so the list is in code order and not in row order.
    EXPECT_EQ((CodeList{{"CAR", "Cars"}, {"TRK", "Trucks"}, {"", ""}}),
              salesDepartmentList(*session_, kCompany));
    EXPECT_EQ((CodeList{{"JB", "Jon Berg"}, {"", ""}}), serviceAdvisorList(*session_, kCompany));
}

}  // namespace
}  // namespace torq::receivables
