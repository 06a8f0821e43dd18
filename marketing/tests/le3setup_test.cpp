// The journal preview: the kinds' rules in the current and the re-print
// mode, the windows, the header lines, the spreadsheet and the CSV read back
// by real readers, and the web pages by kind and salesperson.
#include "marketing/le3setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include "marketing/journal_page.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

namespace fs = std::filesystem;
using testing::kCompany;
using testing::kToday;  // Wednesday 15 January 2025
using testing::number;
using testing::text;
using testing::ymd;

Value yes() {
    return Value::logical(true);
}
Value on(int y, int m, int d) {
    return Value::date(ymd(y, m, d));
}

// Read as bytes for the golden comparison. A file that is not there reads as an empty text.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each customer stands for one rule of the preview: most either just meet it or miss it by a
// single field. Changing one of them can alter the expected rows of several tests.
class Le3setupTest : public ::testing::Test {
  protected:
    Le3setupTest() {
        // The names are made from the VIN, so a page can be checked for the right customer, such
        // as "First V7 Last V7". The field list is taken by value because the names are added to
        // it.
        const auto add = [&](const char* vin, db::FieldValues more) {
            more.push_back({"cu102", text(std::string("First ") + vin)});
            more.push_back({"cu104", text(std::string("Last ") + vin)});
            company.customer(std::string("N") + vin, vin, more);
        };
        // Thank-you and appointment (due in the appointment window, 3 to 9 February).
        add("V1", {{"cu136", yes()}, {"cu137", yes()}, {"cu157", on(2025, 2, 5)},
                   {"cu155", number(6)}, {"cu156", number(8000)}, {"cu145", number(2020)},
                   {"cu146", text("FORD")}, {"cu147", text("FOCUS")}, {"cu148", text("CAR")},
                   {"cu106", text("1 Main St")}, {"cu108", text("Ottawa")}, {"cu109", text("ON")},
                   {"cu111", text("K1A 0B1")}, {"cu117", text("v1@example.com")}});
        add("S-2", {{"cu136", yes()}});                                    // stock, never listed
        // The same flags and due date as V1, and delivered in March as well, but the code DEL
        // keeps this customer out of the active and the inactive lists alike.
        add("V3", {{"cu136", yes()}, {"cu137", yes()}, {"cu157", on(2025, 2, 5)},
                   {"cu1b9", text("DEL")}, {"cu160", on(2024, 3, 1)}});     // a code
        // Delivered in March like V8, but END makes this customer inactive, so it is listed when
        // the inactive ones are asked for.
        add("V4", {{"cu1b9", text("END")}, {"cu160", on(2024, 3, 2)}});     // inactive
        // The due date is inside the reminder window of 30 December to 5 January, so the missing
        // "*" in cu1b7 is what keeps V5 out. V6 has it and is listed.
        add("V5", {{"cu139", yes()}, {"cu157", on(2025, 1, 1)}});           // no "*"
        add("V6", {{"cu139", yes()}, {"cu1b7", text("*")}, {"cu157", on(2025, 1, 2)}});
        // Serves two kinds: the due date falls in the potential-lost window of 23 to 29 December,
        // and the March date in cu161 gives the birthday.
        add("V7", {{"cu141", yes()}, {"cu157", on(2024, 12, 25)}, {"cu161", on(1980, 3, 9)}});
        add("V8", {{"cu160", on(2024, 3, 10)}, {"cu171", text("A")}});
        company.repairOrder("NV1", ymd(2024, 11, 2));
        // The repair order the CSV must show for V1. The one before it is older, and the one after
        // it is later but of type CS, which is passed over.
        company.repairOrder("NV1", ymd(2024, 12, 20));
        company.repairOrder("NV1", ymd(2024, 12, 28), "CS");
    }
    // "VIN:type" of each results row.
    std::vector<std::string> listed(JournalPreview p) {
        framework::RunProgress progress;
        // The count returned must agree with the rows in the cursor, which is checked below on
        // each call. The cursors stay open afterwards, and the next build takes their place.
        const long long n = buildPreviewCursors(company.session(), p, progress);
        std::vector<std::string> out;
        db::Cursor& r = company.session().cursor("results");
        for (r.goTop(); !r.eof(); r.skip()) out.push_back(r.text("xvin") + ":" + r.text("jr101"));
        EXPECT_EQ(static_cast<long long>(out.size()), n);
        return out;
    }
    // The settings the preview opens with: the thank-you and appointment kinds are ticked. A test
    // that wants other kinds has to clear these two first.
    JournalPreview opening() const {
        JournalPreview p = openingPreview(kToday);
        p.company = kCompany;
        p.companyName = "Best Motors";
        return p;
    }
    testing::FollowUpCompany company;
};

TEST_F(Le3setupTest, EachKindListsItsCustomersInRecordOrder) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(JournalPreview&)> set;
        V rows;
    };
    // The order is that of the customer records, not of the kinds: V7's 4F comes before V8's 4E.
    // One customer can give several rows, as V1 does with 4A and 4B.
    const Case cases[] = {
        {"opening: thank-you and appointments", [](JournalPreview&) {}, V{"V1:4A", "V1:4B"}},
        {"reminders and potential lost",
         [](JournalPreview& p) {
             p.thankYou = p.appointments = false;
             p.reminders = p.potentialLost = true;
         },
         V{"V6:4C", "V7:4D"}},
        {"birthday and anniversary, active",
         [](JournalPreview& p) {
             p.thankYou = p.appointments = false;
             p.special = p.active = true;
             p.month = 3;
         },
         V{"V7:4F", "V8:4E"}},
        {"birthday and anniversary, inactive",
         [](JournalPreview& p) {
             p.thankYou = p.appointments = false;
             p.special = p.inactive = true;
             p.month = 3;
         },
         V{"V4:4E"}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh settings, so no ticks carry over from the case before.
        JournalPreview p = opening();
        c.set(p);
        EXPECT_EQ(c.rows, listed(p)) << c.name;
    }
}

// The re-print goes by the history events and not by the customers' flags: V1 has no cu139 and is
// not among the current reminders, yet its REM event is listed as 4C.
TEST_F(Le3setupTest, RePrintListsEachEventInItsWindowWithItsCustomer) {
    company.history("V1", "NV1", "APP", ymd(2025, 2, 4));
    company.history("V1", "NV1", "REM", ymd(2025, 1, 2));
    company.history("V6", "NV6", "APP", ymd(2025, 3, 1));  // outside
    // The event is in the window, so it is listed although its customer is missing. The VIN is
    // then empty, which gives ":4B".
    company.history("V9", "NV9", "APP", ymd(2025, 2, 5));  // customer not on file
    JournalPreview p = opening();
    p.reprint = true;
    p.thankYou = false;
    p.reminders = true;
    EXPECT_EQ((std::vector<std::string>{"V1:4B", "V1:4C", ":4B"}), listed(p));
    EXPECT_FALSE(company.session().isOpen("export_table"));
}

TEST_F(Le3setupTest, WindowsAndHeaderLines) {
    JournalPreview p = opening();
    EXPECT_TRUE(windowsInOrder(p));
    // A window that ends a day before it begins is refused even when its kind is not ticked.
    p.from[2] = p.to[2].addDays(1);  // the potential-lost box is clear
    EXPECT_FALSE(windowsInOrder(p));

    p = opening();
    // The windows are whole weeks from Monday to Sunday, counted from the week of today, which
    // begins on 13 January. Appointments begin 21 days after that Monday, reminders 14 days before
    // it and potential lost 21 days before it.
    EXPECT_EQ(ymd(2025, 2, 3), p.from[0]);
    EXPECT_EQ(ymd(2025, 2, 9), p.to[0]);
    p.thankYou = p.appointments = false;
    p.reminders = p.potentialLost = true;
    // There are four lines whatever is ticked. The ticked kinds fill them from the top, and the
    // rest are empty.
    EXPECT_EQ((std::vector<std::string>{"Reminders:  From: 12/30/2024 To: 01/05/2025",
                                        "Potential Lost:  From: 12/23/2024 To: 12/29/2024", "",
                                        ""}),
              previewHeaderLines(p));
}

TEST_F(Le3setupTest, TheSpreadsheetAndTheCsvHoldTheListsRows) {
    QTemporaryDir folder;
    const fs::path dir = folder.path().toStdString();
    // NV1X begins with NV1 and has a later repair order. A search that stops at the beginning of
    // the number would put 3 January 2025 in V1's row.
    company.repairOrder("NV1X", ymd(2025, 1, 3));  // another customer's number beginning alike
    framework::RunProgress progress;
    ASSERT_EQ(2, buildPreviewCursors(company.session(), opening(), progress));
    {
        // The spreadsheet is written from "resultsx", not from the "results" cursor the other
        // tests count.
        report::SessionData sheet(company.session(), "resultsx");
        report::writeXlsx(sheet, (dir / "list.xlsx").string());
    }
    const auto cells = torq::testing::xlsxCells((dir / "list.xlsx").string());
    // A row of field names comes first, then the two rows of the list. Both are V1, and the type
    // in column 19 tells them apart.
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ("cu101", cells[0][0]);
    EXPECT_EQ("xtype", cells[0][19]);
    EXPECT_EQ("V1", cells[1][0]);
    EXPECT_EQ("THK", cells[1][19]);
    EXPECT_EQ("APP", cells[2][19]);

    const fs::path csv = previewCsvPath(company.session(), opening(), dir / "internet");
    // The name is the page number 006, then month, year and day. The company has no prefix in this
    // fixture, so the name starts with the number.
    EXPECT_EQ("006JAN202515.CSV", csv.filename().string());  // no prefix: no bare hyphen
    writePreviewCsv(company.session(), csv);
    const auto rows = torq::testing::csvRows(csv.string());
    // Unlike the spreadsheet, the CSV has no row of field names, so its two rows are the list
    // itself.
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"First V1", "", "Last V1", "", "1 Main St", "", "Ottawa",
                                        "ON", "", "K1A 0B1", "", "v1@example.com", "2020", "FORD",
                                        "FOCUS", "CAR", "20241220", "NV1"}),
              rows[0]);
    closePreviewCursors(company.session());

    // No repair order: an empty field.
    JournalPreview p = opening();
    // This leaves V6, who has neither a repair order nor a model year. The same path is used
    // again, so the new file must replace the old one for row 0 to be V6.
    p.thankYou = p.appointments = false;
    p.reminders = true;
    ASSERT_EQ(1, buildPreviewCursors(company.session(), p, progress));
    writePreviewCsv(company.session(), csv);
    EXPECT_EQ("", torq::testing::csvRows(csv.string())[0][16]);
    // A year that is not set is written as 0 in four places, not as an empty field.
    EXPECT_EQ("   0", torq::testing::csvRows(csv.string())[0][12]);
}

TEST_F(Le3setupTest, CancelClosesTheCursors) {
    testing::CancelAfter cancel(2);
    // A cancelled build gives -1, which cannot be mistaken for an empty list, and leaves no
    // half-filled cursor open.
    EXPECT_EQ(-1, buildPreviewCursors(company.session(), opening(), cancel));
    EXPECT_FALSE(company.session().isOpen("results"));
}

// Adds salespeople and the page prefix XY. They are kept out of the base fixture, whose CSV test
// depends on there being no prefix.
class PreviewPagesTest : public Le3setupTest {
  protected:
    PreviewPagesTest() {
        for (const char* code : {"A", "B"})
            company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text(code)},
                                  {"sp202", text(std::string("Sales ") + code)}});
        db::Cursor& de = company.session().use("de001", "fixture_de");
        de.goTop();
        de.replace("de1g2", "XY");
        company.session().close("fixture_de");
        internet = fs::path(folder.path().toStdString()) / "internet";
    }
    // Gives the names without the folder, in the order the pages are reported, so a test can
    // compare them as plain text.
    std::vector<std::string> written(const JournalPreview& p) {
        framework::RunProgress progress;
        std::vector<std::string> out;
        for (const fs::path& f : writePreviewPages(company.session(), p, internet, progress).pages)
            out.push_back(f.filename().string());
        return out;
    }
    QTemporaryDir folder;
    fs::path internet;
};

TEST_F(PreviewPagesTest, Option39SplitsAnniversariesBySalespersonOnly) {
    JournalPreview p = opening();
    p.thankYou = p.appointments = false;
    p.special = p.active = true;
    p.month = 3;
    // 38 zeros put the 1 at place 39, which is the option the test is about.
    p.options = std::string(38, '0') + "10";
    // V8's anniversary goes on page 007 with the salesperson's code A at the end of the name. V7's
    // birthday on page 009 has no code, so the option does not split that kind.
    EXPECT_EQ((std::vector<std::string>{"XY007JAN202515A.htm", "XY009JAN202515.htm"}), written(p));
    const fs::path page = internet / "XY007JAN202515A.htm";
    const std::string golden = std::string(TORQ_MARKETING_GOLDEN) + "/anniversaries_salesperson_a.htm";
    // With the variable set, the golden file is replaced before it is compared, so such a run
    // accepts the page as written.
    if (std::getenv("TORQ_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << fileText(page);
    EXPECT_EQ(fileText(golden), fileText(page));
    // The calendar years since delivery (March 2024, in January 2025).
    EXPECT_NE(std::string::npos, fileText(page).find("<td align=\"center\" width=\"60\">   1</td>"));

    // V4, inactive, has no salesperson: on no page of its own with option 39.
    p.active = false;
    p.inactive = true;
    EXPECT_EQ((std::vector<std::string>{}), written(p));
    // Without the option the same customer is listed, on the single page 008.
    p.options.clear();
    EXPECT_EQ((std::vector<std::string>{"XY008JAN202515.htm"}), written(p));
}

TEST_F(PreviewPagesTest, RePrintWritesTheAppointmentPageWithPresentValues) {
    company.history("V1", "NV1", "APP", ymd(2025, 2, 4));
    JournalPreview p = opening();
    p.reprint = true;
    p.thankYou = false;
    EXPECT_EQ((std::vector<std::string>{"XY014JAN202515.htm"}), written(p));
    const std::string t = fileText(internet / "XY014JAN202515.htm");
    EXPECT_NE(std::string::npos, t.find("width=760>"));
    // The event is dated 4 February, but the page shows 5 February, V1's present due date. The
    // re-print takes the event to choose the row and the customer record to fill it.
    EXPECT_NE(std::string::npos, t.find("<td align=\"center\" width=\"70\">02/05/2025</td>"));
    EXPECT_EQ(std::string::npos, t.find("width=\"30\""));  // no number column
}

TEST_F(PreviewPagesTest, RePrintPagesShowEachEventsOwnCustomer) {
    // Events of the first and the seventh record and one whose customer is
    // not on file, in VIN order: each row keeps its own customer.
    company.history("V7", "NV7", "APP", ymd(2025, 2, 3));
    company.history("V1", "NV1", "APP", ymd(2025, 2, 4));
    company.history("V9", "NV9", "APP", ymd(2025, 2, 5));
    JournalPreview p = opening();
    p.reprint = true;
    p.thankYou = false;
    ASSERT_EQ((std::vector<std::string>{"XY014JAN202515.htm"}), written(p));
    const std::string t = fileText(internet / "XY014JAN202515.htm");
    const size_t v7 = t.find("<td width=\"100\">V7</td>");
    const size_t v1 = t.find("<td width=\"100\">V1</td>");
    ASSERT_NE(std::string::npos, v7);
    ASSERT_NE(std::string::npos, v1);
    // The rows come in VIN order, not in the order of the events' dates, where V7 would be first.
    EXPECT_LT(v1, v7);
    EXPECT_NE(std::string::npos, t.find("First V7 Last V7"));
    // V7's own due date. The event itself is dated 3 February 2025, so this text can come only
    // from the customer's record.
    EXPECT_NE(std::string::npos, t.find("<td align=\"center\" width=\"70\">12/25/2024</td>"));
    EXPECT_NE(std::string::npos, t.find("<td width=\"100\"></td>"));  // not on file
}

}  // namespace
}  // namespace torq::marketing
