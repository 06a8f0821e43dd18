// The tax report by province or state from the tax report setup's first
// box, and the daily operating control sheet from the general ledger report
// setup's third kind: each previewed with its cursors, the status line, the
// screen closed, and the registered runs' PDFs read back.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/special_textboxes.h"
#include "glreports/ui/gl300.h"
#include "glreports/ui/gl310.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::testing {
namespace {

using torq::testing::hasPhrase;
using torq::testing::pdfText;

// Presses OK on two report setup screens and starts their registered runs over a small seeded day,
// then checks the figures in the cursors and in the PDFs. theDay() writes two service documents
// and one deal dated D; the expected totals are worked out from those amounts, so a change there
// changes the expectations in the three tests. The screen tests copy rows out of the cursors while
// the preview is up and compare them after it has closed. The last test goes without screens: it
// reads back the PDFs of the runs and of the detail layout, and ends with a cancelled run.
Decimal dec(const char* text) {
    return Decimal::parse(text);
}

class TaxScreensTest : public ReportScreenTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return taxReportCatalogue(); }
    void SetUp() override {
        ReportScreenTest::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it is asked for again here
        // before the registry and the session are used.
        if (HasFatalFailure()) return;
        // The calendar is made for the year of D, not of today: on 1 January the two differ.
        setCalendar(12, D.year());
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "PEI";
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        // open() creates screens by name from this registry, so both sets of forms are registered
        // before a test asks for "misc/gl310" or "misc/gl300".
        ui::registerGl310Forms(registry);
        ui::registerGl300Forms(registry);
        append("cp002", {{"cp200", Value::character("PEI")},
                         {"cp201", Value::character("PRINCE EDWARD ISLAND")}});
    }
    void append(const std::string& table, const db::FieldValues& values) {
        // The alias is closed again after the row, so the next call can use the same name for
        // another table.
        session_->use(table, "t_append").append(values);
        session_->close("t_append");
    }
    // The day's repair order (labour 100.00) and credit memo (parts 50.00)
    // at 5 % and 10 % in "PEI", and the day's deal.
    void theDay() {
        // Both documents share the day, the province, the customer LEE and the two rates; just the
        // number, the type and the amounts differ. That sameness lets the summary put them on one
        // line.
        const auto closed = [&](const char* number, const char* type, const char* labour,
                                const char* parts) {
            append("oe001h", {{"oe100", Value::character(kCompany)},
                              {"oe101", Value::character(number)},
                              {"oe146", Value::character(type)},
                              {"oe147", Value::character("H")},
                              {"oe132", Value::date(D)},
                              {"oe111", Value::character("PEI")},
                              {"oe106", Value::character("LEE")},
                              {"oe150", Value::numeric(dec(labour))},
                              {"oe151", Value::numeric(dec(parts))},
                              {"oe143", Value::numeric(dec("5"))},
                              {"oe144", Value::numeric(dec("10"))}});
        };
        // The 10 % is taken on the amount with the 5 % already added: 100.00 gives 5.00 and 10.50,
        // in all 115.50. The credit memo below is stored as a positive 50.00 and gives 2.50 and
        // 5.25, in all 57.75.
        closed("0000123", "RO", "100.00", "0.00");
        closed("0000124", "CR", "0.00", "50.00");
        // The deal's two amounts, 20000.00 and 1000.00, make the 21000.00 that the control sheet
        // shows under "sfinance".
        append("cu001", {{"cu100", Value::character(kCompany)},
                         {"cu101", Value::character("VIN1")},
                         {"cu1d9", Value::character("S-1000010")},
                         {"cu160", Value::date(D)},
                         {"cu188", Value::logical(true)},
                         {"cu1k4", Value::logical(true)},
                         {"cu191", Value::character("FINANCE")},
                         {"cu104", Value::character("KING")},
                         {"cu190", Value::numeric(dec("20000.00"))},
                         {"cu1d1", Value::numeric(dec("1000.00"))}});
    }

    // D: yesterday, so that the sheet's run (yesterday's) finds it too.
    const Date D = Date::today().addDays(-1);
};

TEST_F(TaxScreensTest, TheFirstBoxPreviewsTheTaxReportAndCloses) {
    theDay();
    auto& f = open<ui::gl_frm310>("misc/gl310");
    // The test does not tick this box itself; it relies on the screen opening with it ticked, and
    // stops here if that changes.
    ASSERT_TRUE(f.chkTaxReport->isChecked());
    f.txtASOFdate1->setValue(Value::date(D));
    f.txtASOFdate2->setValue(Value::date(D));
    std::vector<std::string> rows;
    std::string layout;
    // The click does not return until the preview is closed, and the reading function runs inside
    // it, so `rows` is complete when the next statement looks at it.
    EXPECT_TRUE(whilePreviewed([&] { f.cmd_OK->click(); },
                               [&] {
                                   db::Cursor& d = f.session()->cursor(kTaxByProvinceRows);
                                   // One row is expected: 100.00 less 50.00 leaves 50.00 in
                                   // rpt203, 10.50 less 5.25 leaves 5.25 in rpt204, and 5.00 less
                                   // 2.50 leaves 2.50 in rpt206.
                                   for (d.goTop(); !d.eof(); d.skip())
                                       rows.push_back(d.text("rpt200") + " " + d.text("rpt201") +
                                                      " " + d.text("rpt202") + " " +
                                                      d.decimal("rpt203").toString(2) + " " +
                                                      d.decimal("rpt204").toString(2) + " " +
                                                      d.decimal("rpt206").toString(2));
                               }));
    // The credit memo negated on the one line of the kind and province.
    EXPECT_EQ((std::vector<std::string>{"SERVICE PEI PRINCE EDWARD ISLAND 50.00 5.25 2.50"}), rows);
    // The fixture owns the form until TearDown, so it can still be asked after it has closed.
    EXPECT_TRUE(f.isReleased());
    // back() on an empty vector is undefined, so the test stops here when no status line came.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Tax Report by State and/or Province: 1 page shown.", statuses.back());

    // Details by invoice: one line per document, the customer named.
    auto& g = open<ui::gl_frm310>("misc/gl310");
    // click() toggles the box, so this counts on it starting unticked.
    g.chkDetail->click();
    g.txtASOFdate1->setValue(Value::date(D));
    g.txtASOFdate2->setValue(Value::date(D));
    // The vector is used again; without this the summary line would stand before the detail rows.
    rows.clear();
    EXPECT_TRUE(whilePreviewed([&] { g.cmd_OK->click(); },
                               [&] {
                                   db::Cursor& d = g.session()->cursor(kTaxByProvinceRows);
                                   for (d.goTop(); !d.eof(); d.skip())
                                       rows.push_back(d.text("rpt202"));
                               }));
    // With details, rpt202 holds the customer's name, where the summary had the province's name.
    // LEE comes twice because both documents are his.
    EXPECT_EQ((std::vector<std::string>{"LEE", "LEE"}), rows);

    // Both dates empty: nothing, said so, and the screen closes.
    auto& e = open<ui::gl_frm310>("misc/gl310");
    e.txtASOFdate1->setValue(Value::date(Date()));
    e.txtASOFdate2->setValue(Value::date(Date()));
    // The reading function is empty since no preview may open; the false result is the check.
    EXPECT_FALSE(whilePreviewed([&] { e.cmd_OK->click(); }, [] {}));
    EXPECT_EQ("Tax Report by State and/or Province: nothing to list.", statuses.back());
    EXPECT_TRUE(e.isReleased());
}

TEST_F(TaxScreensTest, TheThirdKindPreviewsTheControlSheetAndCloses) {
    theDay();
    auto& f = open<ui::gl_frm300>("misc/gl300");
    f.Optiongroup2->button(3)->click();
    // Choosing the third kind has to enable the date box. Setting the value from code would not
    // show whether a user could type there.
    ASSERT_TRUE(f.txtDOCdate->isEnabled());
    f.txtDOCdate->setValue(Value::date(D));
    // A file box ticked changes nothing: the sheet is only previewed.
    f.chkPDF->setChecked(true);
    std::vector<std::string> rows;
    std::string figures;
    EXPECT_TRUE(whilePreviewed(
        [&] { f.cmd_OK->click(); },
        [&] {
            db::Session& s = *f.session();
            db::Cursor& d1 = s.cursor("detail1");
            d1.goTop();
            // The figures are turned into text here because "detail1" is read while the preview is
            // up and compared later.
            figures = d1.decimal("sfinance").toString(2) + " " + d1.decimal("vro").toString(2) +
                      " " + d1.decimal("vcr").toString(2);
            db::Cursor& d2 = s.cursor(kControlSheetRows);
            for (d2.goTop(); !d2.eof(); d2.skip())
                rows.push_back(d2.text("cdepartment") + " " + d2.text("cinvoice"));
        }));
    // 20000.00 + 1000.00 = 21000.00; 100.00 x 1.05 x 1.10 = 115.50; 50.00 x 1.05 x 1.10 = 57.75.
    // The credit memo total stands as a positive figure here, unlike in the tax report, where it
    // is subtracted.
    EXPECT_EQ("21000.00 115.50 57.75", figures);
    EXPECT_EQ((std::vector<std::string>{"SALES S-1000010", "SERVICE 0000123", "SERVICE 0000124"}),
              rows);
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("Daily Operating Control Sheet: 1 page shown.", statuses.back());

    // A day with nothing: the one "EMPTY" row.
    auto& g = open<ui::gl_frm300>("misc/gl300");
    g.Optiongroup2->button(3)->click();
    // theDay() dates its records D, so three days earlier has none.
    g.txtDOCdate->setValue(Value::date(D.addDays(-3)));
    rows.clear();
    EXPECT_TRUE(whilePreviewed([&] { g.cmd_OK->click(); },
                               [&] {
                                   db::Cursor& d2 = g.session()->cursor(kControlSheetRows);
                                   for (d2.goTop(); !d2.eof(); d2.skip())
                                       rows.push_back(d2.text("cdepartment"));
                               }));
    // An empty day still opens a preview, whereas the tax report without dates opens none.
    EXPECT_EQ((std::vector<std::string>{"EMPTY"}), rows);

    // Without its day the sheet is not run; the screen stays for the date.
    auto& h = open<ui::gl_frm300>("misc/gl300");
    h.Optiongroup2->button(3)->click();
    h.txtDOCdate->setValue(Value::date(Date()));
    EXPECT_FALSE(whilePreviewed([&] { h.cmd_OK->click(); }, [] {}));
    // This is the opposite of the tax report, which closes when its dates are empty: here the user
    // can still fill in the day and press OK again.
    EXPECT_FALSE(h.isReleased());
    EXPECT_EQ("Daily Operating Control Sheet: type the day of the sheet in AsOf Date.",
              statuses.back());
}

TEST_F(TaxScreensTest, TheRunsWriteTheirPdfs) {
    theDay();
    framework::RunRegistry runs;
    ui::registerTaxReportRuns(runs);
    ui::registerControlSheetRun(runs);
    const struct {
        const char* run;
        const char* file;
        std::vector<const char*> phrases;
    } cases[] = {
        {"control_sheet",
         "GL302.pdf",
         {"LAKESIDE MOTORS", "Daily Operating Control Sheet", "21,000.00", "115.50", "57.75",
          "S-1000010", "0000123", "0000124", "FINANCE", "SALES", "SERVICE"}},
        {"tax_by_province",
         "GL310.pdf",
         {"LAKESIDE MOTORS", "Tax Report by State and/or Province", "SERVICE", "PEI",
          "PRINCE EDWARD ISLAND", "50.00", "5.25", "2.50"}},
    };
    for (const auto& c : cases) {
        const framework::RunEntry* run = runs.find(c.run);
        // A name that is not registered gives a null pointer, which the start below would
        // dereference.
        ASSERT_TRUE(run) << c.run;
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        EXPECT_FALSE(run->start(start).cancelled) << c.run;
        const std::string text = pdfText((root_ / c.file).string());
        // The whole text of the PDF is printed with a missing phrase, so a failure shows what the
        // page did hold.
        for (const char* phrase : c.phrases)
            EXPECT_TRUE(hasPhrase(text, phrase)) << c.run << ": " << phrase << "\n" << text;
    }
    // The detail layout, as the screen previews it with details by invoice.
    TaxByProvinceRequest r;
    r.company = kCompany;
    r.country = "CAN";
    r.province = "PEI";
    r.asOf1 = r.asOf2 = D;
    r.detail = true;
    r.currentYear = Date::today().year();
    r.dealerName = "LAKESIDE MOTORS";
    // The range is passed as finished text and looked for again in the PDF; it selects no dates
    // here, those are asOf1 and asOf2.
    r.range = "Current Year For Period 1";
    fillTaxByProvinceCursors(*session_, r, calc_taxreport(*session_, r));
    {
        // The block ends the life of `rows` before the cursors it reads are closed below.
        report::SessionData rows(*session_, kTaxByProvinceRows);
        report::renderPdf(shell::ui::reportLayout(&session_->location(), "GL311"), rows,
                          (root_ / "GL311.pdf").string());
    }
    closeTaxByProvinceCursors(*session_);
    const std::string detail = pdfText((root_ / "GL311.pdf").string());
    // The amounts are those of the repair order: 100.00, its 5 % of 5.00, and 10 % of 105.00,
    // which is 10.50.
    for (const char* phrase :
         {"Current Year For Period 1", "Customer", "LEE", "SERVICE", "100.00", "10.50", "5.00"})
        EXPECT_TRUE(hasPhrase(detail, phrase)) << phrase << "\n" << detail;

    // Cancelled before it starts: no file.
    std::filesystem::remove(root_ / "GL302.pdf");
    framework::RunProgress progress;
    // The stop is requested before the start, so the run meets it at once and has to report itself
    // cancelled.
    progress.requestStop();
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    EXPECT_TRUE(runs.find("control_sheet")->start(start).cancelled);
    EXPECT_FALSE(std::filesystem::exists(root_ / "GL302.pdf"));
}

}  // namespace
}  // namespace torq::glreports::testing
