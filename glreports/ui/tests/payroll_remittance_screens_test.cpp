// The payroll remittance boxes of the tax report setup offscreen: OK
// previews the payroll deduction remittance form, or the workplace-insurance
// form followed by its journal, and closes the screen; a range without
// history says so; the registered runs write the three layouts as PDFs read
// back, the Quebec journal's layout included, without a full social
// insurance number.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/special_textboxes.h"
#include "glreports/payroll_remittance.h"
#include "glreports/tests/support/payroll_remittance_fixture.h"
#include "glreports/ui/gl310.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

using torq::testing::hasPhrase;
using torq::testing::pdfText;
using ui::gl_frm310;

// Drives the payroll boxes of the tax report setup in two ways against one prepared company. The
// screen tests click OK and read the work cursors while each preview is up; the run test goes
// through the run registry and reads the PDFs back from root_. Both depend on the globals set
// here, since the country and province are in place before a form opens or a run starts.
class PayrollRemittanceScreenTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // lines below would go on to use a session_ that may not be there.
        if (HasFatalFailure()) return;
        addRemittanceCompany(*session_);
        setCurrentPeriod(kCompany, 12);
        app.appGlobals.gccountry = "CAN";
        // The code carries a trailing blank, as "QC " does in the last test; with Ontario set the
        // journal run writes PY602WSIB.
        app.appGlobals.gcprovince = "ON ";
        ui::registerGl310Forms(registry);
    }
    // The screen with periods 11 to 12 of the current year.
    gl_frm310& setup() {
        gl_frm310& f = open<gl_frm310>("misc/gl310");
        // Periods 11 and 12 lie within the current year, whose current period SetUp puts at 12.
        f.spn_period->setValue(11);
        f.spn_period2->setValue(12);
        return f;
    }
    // The run `name` over periods 1 to 12, its note.
    std::string runToPdf(const char* name) {
        framework::RunRegistry runs;
        ui::registerTaxReportRuns(runs);
        const framework::RunEntry* run = runs.find(name);
        // ASSERT cannot be used in a function that returns a value, so a missing run is reported
        // here and the empty note then fails the caller's phrase check.
        EXPECT_TRUE(run) << name;
        if (!run) return {};
        framework::RunProgress progress;
        // RunStart takes the globals as they stand at this call, so a test changes the province
        // before calling and gets the other layout under the same run name.
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = run->start(start);
        EXPECT_FALSE(result.cancelled);
        return result.note.toStdString();
    }
};

// Runs the deduction form twice, over a range with history and over one without. The figures are
// read inside the preview callback because the screen is released by the time previews returns.
TEST_F(PayrollRemittanceScreenTest, OkPreviewsTheDeductionFormAndCloses) {
    gl_frm310& f = setup();
    f.chkPayroll->click();
    EXPECT_TRUE(f.txtASOFdate1->isEnabled());
    std::vector<std::string> read;
    const auto titles =
        previews([&] { f.cmd_OK->click(); },
                 [&](const std::string&) {
                     db::Session& s = *f.session();
                     read.push_back(utf8::trimmed(s.cursor("header1").text("rpt107")));
                     db::Cursor& t = s.cursor("TAXRPT");
                     t.goTop();
                     read.push_back(t.decimal("tax112").toString(2));
                 });
    ASSERT_EQ(1u, titles.size());
    // One preview pushes two entries, the account list and the total, so a second preview would
    // break this comparison as well as the title count.
    EXPECT_EQ((std::vector<std::string>{"100001,100003,100004,100002", "1306.25"}), read);
    EXPECT_TRUE(f.isReleased());
    // Looked for anywhere in the list, because the page count message follows it and is the last
    // status.
    EXPECT_TRUE(std::find(statuses.begin(), statuses.end(),
                          "Payroll Deduction Remittance Form: shown.") != statuses.end());
    EXPECT_EQ("Payroll Deduction Remittance Form: 1 page shown.", statuses.back());

    // March has no payroll history: zeros, and the status line says so.
    gl_frm310& march = setup();
    // Both ends move to 3, which overrides the 11 to 12 from setup and leaves a range of one
    // period.
    march.spn_period->setValue(3);
    march.spn_period2->setValue(3);
    march.chkPayroll->click();
    // Starts empty, so the comparison with "0.00" also proves that a preview was shown; an empty
    // range still prints the form.
    std::string total;
    previews([&] { march.cmd_OK->click(); },
             [&](const std::string&) {
                 db::Cursor& t = march.session()->cursor("TAXRPT");
                 t.goTop();
                 total = t.decimal("tax112").toString(2);
             });
    EXPECT_EQ("0.00", total);
    EXPECT_EQ(
        "Payroll Deduction Remittance Form: no payroll history was found for the range; the "
        "form shows zeros.",
        statuses.back());
}

// One click gives two previews in a fixed order, and the vector compared at the end holds that
// order as well as the figures.
TEST_F(PayrollRemittanceScreenTest, OkPreviewsTheWsibFormThenItsJournal) {
    gl_frm310& f = setup();
    f.chkWSIB->click();
    EXPECT_FALSE(f.txtASOFdate1->isEnabled());
    std::vector<std::string> read;
    const auto titles =
        previews([&] { f.cmd_OK->click(); },
                 [&](const std::string&) {
                     db::Session& s = *f.session();
                     // An open emplist marks the journal. The form comes first, while emplist is
                     // not yet open, so its total is taken from TAXRPT instead.
                     if (s.isOpen("emplist")) {
                         db::Cursor& e = s.cursor("emplist");
                         read.push_back("journal " + std::to_string(e.count()));
                     } else {
                         db::Cursor& t = s.cursor("TAXRPT");
                         t.goTop();
                         read.push_back("form " + t.decimal("tax200").toString(2));
                     }
                 });
    EXPECT_EQ(2u, titles.size());
    EXPECT_EQ((std::vector<std::string>{"form 102.44", "journal 3"}), read);
    EXPECT_TRUE(f.isReleased());
    // The session may already be gone once the screen is released, so either no session or a
    // session without emplist passes.
    EXPECT_FALSE(f.session() && f.session()->isOpen("emplist"));
}

TEST_F(PayrollRemittanceScreenTest, TheRunsWriteTheThreeLayoutsWithoutAFullSin) {
    // Three employees get classifications of their own before the first run, so the premium form
    // has several to list; 6311-000 is not assigned here yet is expected in both the form and the
    // journal.
    setEmployeeField(*session_, kCompany, kNoel, {{"py1a6", Value::character("6322-099")}});
    setEmployeeField(*session_, kCompany, kIris, {{"py1a6", Value::character("6321-000")}});
    setEmployeeField(*session_, kCompany, kPaul, {{"py1a6", Value::character("6312-000")}});
    const std::string note = runToPdf("payroll_remittance");
    EXPECT_TRUE(hasPhrase(note, "GL310D written to")) << note;
    const std::string d = pdfText((root_ / "GL310D.pdf").string());
    for (const char* phrase : {"LAKESIDE MOTORS", "Tax Report - Payroll Deduction Remittance Form",
                               "Current Year From Period 1 To 12", "123456789RP0001",
                               "Federal income tax deducted", "TOTAL REMITTANCE", "Page 1 of 1"})
        EXPECT_TRUE(hasPhrase(d, phrase)) << phrase << "\n" << d;

    runToPdf("wsib_remittance");
    const std::string e = pdfText((root_ / "GL310E.pdf").string());
    for (const char* phrase :
         {"Board Premium Remittance Form", "WSIB-778899", "JAN-2024 To DEC-2024", "6311-000",
          "AUTO/TRUCK (NEW), SALES", "6312-000", "6321-000", "OTHER CLASSIFICATIONS", "6322-099",
          "MARINE EQUIPMENT, SALES", "TOTAL PREMIUM"})
        EXPECT_TRUE(hasPhrase(e, phrase)) << phrase << "\n" << e;

    const std::string j = runToPdf("wsib_journal");
    EXPECT_TRUE(hasPhrase(j, "PY602WSIB written to")) << j;
    const std::string journal = pdfText((root_ / "PY602WSIB.pdf").string());
    for (const char* phrase :
         {"PAYROLL JOURNAL {WORKPLACE SAFETY & INSURANCE BOARD}", "Classification: 6311-000",
          "ANNE B ROY", "***-***-286", "Total 6311-000", "FEDERAL REMITTANCE",
          "PROVINCIAL REMITTANCE", "Page 1 of"})
        EXPECT_TRUE(hasPhrase(journal, phrase)) << phrase << "\n" << journal;
    // The second phrase catches a number masked in part: "***-454-286" would pass the check for
    // the full number but still contains "454-286". The journal is expected to show "***-***-286".
    for (const std::string& text : {d, e, journal}) {
        EXPECT_FALSE(hasPhrase(text, kAnneSin));
        EXPECT_FALSE(hasPhrase(text, "454-286"));
    }

    // The same run name now gives the Quebec layout, written under a file name of its own.
    app.appGlobals.gcprovince = "QC ";
    EXPECT_TRUE(hasPhrase(runToPdf("wsib_journal"), "PY602QCWSIB written to"));
    EXPECT_TRUE(hasPhrase(pdfText((root_ / "PY602QCWSIB.pdf").string()), "QPIP"));
}

}  // namespace
}  // namespace torq::glreports::testing
