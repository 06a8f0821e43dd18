// The tax report setup offscreen: its opening state, the province and
// override rules, the box and period rules with the as-of dates, the OK
// order with its refusals, the returns previewed and the run to a PDF
// read back.
#include "glreports/ui/gl310.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/special_textboxes.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::glreports::testing {
namespace {

using framework::ui::boxDate;
using framework::ui::ccheckbox;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using ui::gl_frm310;

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// The fixture gives the sample company a small, balanced set of tax postings in period 3. Account
// 2300 takes 17.50 of tax collected as a credit, so it is negative, and 1300 takes 4.00 of tax on
// purchases as a debit. The cash in account 1000 carries the difference, 13.50, which is the net
// tax the GST tests expect.
class Gl310Test : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        const FiscalYear cy = FiscalYear::Current;
        setAmounts(kCompany, "1000", cy, "1000.00", {"200.00", "150.00", "233.50"});
        setAmounts(kCompany, "2300", cy, "0.00", {"0.00", "0.00", "-17.50"});
        setAmounts(kCompany, "1300", cy, "0.00", {"0.00", "0.00", "4.00"});
        setIntegrationAccount(kCompany, "gl506", "2300");
        setIntegrationAccount(kCompany, "gl5a5", "2300");
        setIntegrationAccount(kCompany, "gl510", "1300");
        setCurrentPeriod(kCompany, 3);
        app.appGlobals.gccountry = "CAN";
        // The province is a three-character field padded with a blank. The tests change these
        // globals before they call setup(), because the screen takes its enabled boxes from them
        // as it opens.
        app.appGlobals.gcprovince = "ON ";
        ui::registerGl310Forms(registry);
    }
    gl_frm310& setup() { return open<gl_frm310>("misc/gl310"); }
    // "column amount" of every TAXRPT column that is not 0, with header1's
    // rpt103|rpt105|rpt106 first; "no preview" when none opened.
    std::vector<std::string> previewed(gl_frm310& f, const std::function<void()>& act) {
        std::vector<std::string> out;
        // The callback runs while the preview is up, when header1 and TAXRPT are still open in the
        // screen's own session. Everything needed is copied to strings there, and nothing is read
        // from the cursors after act returns.
        const bool shown = whilePreviewed(act, [&] {
            db::Session& s = *f.session();
            db::Cursor& h = s.cursor("header1");
            out.push_back(utf8::trimmed(h.text("rpt103")) + "|" + h.text("rpt105") + "|" +
                          h.text("rpt106"));
            db::Cursor& t = s.cursor("TAXRPT");
            t.goTop();
            // The columns are visited in the order of the table's structure, so an expected list
            // must name them in that order. A column that turns from 0.00 to an amount adds an
            // entry and fails the comparison, so unexpected lines are caught as well as wrong
            // ones.
            for (const db::FieldDecl& field : t.structure().fields)
                if (!t.decimal(field.name).isZero())
                    out.push_back(field.name + " " + t.decimal(field.name).toString(2));
        });
        if (!shown) out.push_back("no preview");
        return out;
    }
};

TEST_F(Gl310Test, OpensWithTheCurrentRangeAndIsOnTheAccountingPage) {
    gl_frm310& f = setup();
    EXPECT_EQ(QString("LAKESIDE MOTORS"), f.windowTitle());
    EXPECT_TRUE(f.opt_cyr->isChecked());
    EXPECT_EQ(1, int(f.spn_period->value()));
    // The range runs from period 1 to the company's current period, set to 3 by the fixture. The
    // two dates below follow from it: the first day of period 1 and the last day of period 3.
    EXPECT_EQ(3, int(f.spn_period2->value()));
    EXPECT_EQ(day(2024, 1, 1), boxDate(f.txtASOFdate1));
    EXPECT_EQ(day(2024, 3, 31), boxDate(f.txtASOFdate2));
    EXPECT_TRUE(f.chkTaxReport->isChecked());
    for (ccheckbox* b :
         {f.chkGST, f.chkQST, f.chkPST, f.chkPayroll, f.chkWSIB, f.chkDetail, f.chkOVERRIDE})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // The three file boxes are checked for being disabled, not merely unticked, so this screen's
    // output goes through the preview.
    for (ccheckbox* b : {f.chkXLS, f.chkPDF, f.chkCSV})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    shell::ScreenRegistry screens;
    ui::addGl310Screen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Accounting");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(QString("Tax Reports"), entries[0].caption);
    EXPECT_EQ(QString("misc/gl310"), entries[0].formClass);
}

TEST_F(Gl310Test, TheProvinceAndTheUserChooseTheBoxesShown) {
    struct Case {
        const char *country, *province, *user, *rights;
        bool gst, qst, pst, overrideBox;
    };
    // Access right 74 is the 74th character of the options string: 73 zeros come before the 1. The
    // string is a named local because the table below keeps a pointer into it through c_str().
    const std::string right74 = std::string(73, '0') + "1";
    // The first two rows show that the first two characters of the province decide, as "QCx" acts
    // like "QC ". A supervisor gets the override frame with no rights at all, a clerk needs right
    // 74, and outside Canada all three return boxes are enabled.
    const Case cases[] = {
        {"CAN", "QC ", "CLERK", "", false, true, false, false},
        {"CAN", "QCx", "CLERK", "", false, true, false, false},
        {"CAN", "ON ", "SUPERVISOR", "", true, false, true, true},
        {"USA", "NY ", "CLERK", right74.c_str(), true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.province + " " + c.user);
        app.appGlobals.gccountry = c.country;
        app.appGlobals.gcprovince = c.province;
        app.appGlobals.gcid = c.user;
        app.appGlobals.gcaccessoptions = c.rights;
        // A new screen is opened for each case after the globals are set, so nothing chosen under
        // the previous province carries over.
        gl_frm310& f = setup();
        EXPECT_EQ(c.gst, f.chkGST->isEnabled());
        EXPECT_EQ(c.qst, f.chkQST->isEnabled());
        EXPECT_EQ(c.qst, f.lblQST->isEnabled());
        EXPECT_EQ(c.pst, f.chkPST->isEnabled());
        // The override frame is hidden from users without the right, while the tax boxes stay in
        // view and are disabled. That is why this line asks for visibility and those above ask for
        // the enabled state.
        EXPECT_EQ(c.overrideBox, f.fraOverride->isVisible());
    }
}

TEST_F(Gl310Test, AtMostOneReportBoxAndTheDatesAndYearFollow) {
    gl_frm310& f = setup();
    // A return moves the future year to the current one and its dates.
    f.opt_fyr->click();
    EXPECT_EQ(day(2025, 3, 31), boxDate(f.txtASOFdate2));
    // Ticking a return does three things at once: it unticks the tax report, brings the year back
    // from 2025 to 2024 and locks the as-of dates. The ending date changes with the year while the
    // period stays at 3.
    f.chkGST->click();
    EXPECT_TRUE(f.opt_cyr->isChecked());
    EXPECT_EQ(day(2024, 3, 31), boxDate(f.txtASOFdate2));
    EXPECT_FALSE(f.chkTaxReport->isChecked());
    EXPECT_FALSE(f.txtASOFdate1->isEnabled());

    struct Case {
        ccheckbox* clicked;
        std::vector<ccheckbox*> ticked;
        bool datesEnabled;
    };
    // The order of the rows matters, as each click starts from the state the previous one left.
    // The first row begins with GST ticked, so ticking the details has to clear GST and bring back
    // the tax report they belong to. Only the tax report, its details and payroll leave the dates
    // open for typing.
    const Case cases[] = {
        {f.chkDetail, {f.chkTaxReport, f.chkDetail}, true},
        {f.chkPST, {f.chkPST}, false},
        {f.chkPayroll, {f.chkPayroll}, true},
        {f.chkWSIB, {f.chkWSIB}, false},
        {f.chkTaxReport, {f.chkTaxReport}, true},
    };
    ccheckbox* const all[] = {f.chkTaxReport, f.chkGST,  f.chkQST,   f.chkPST,
                              f.chkPayroll,   f.chkWSIB, f.chkDetail};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked->objectName().toStdString());
        c.clicked->click();
        // Every box is checked after every click, so a box that should have been cleared and was
        // not is reported by name. The count is 1 for a box on the row's list and 0 for the
        // others.
        for (ccheckbox* b : all)
            EXPECT_EQ(std::count(c.ticked.begin(), c.ticked.end(), b) == 1, b->isChecked())
                << b->objectName().toStdString();
        EXPECT_EQ(c.datesEnabled, f.txtASOFdate2->isEnabled());
    }
    // Unticking the tax report unticks its details.
    f.chkDetail->click();
    f.chkTaxReport->click();
    EXPECT_FALSE(f.chkDetail->isChecked());
}

TEST_F(Gl310Test, ThePeriodRuleAndTheAsOfDates) {
    gl_frm310& f = setup();
    // The range was 1 to 3. A start of 5 would pass the end, so the end becomes 5 as well and both
    // dates move to May.
    f.spn_period->setValue(5);  // above the ending period: pulls it up
    EXPECT_EQ(5, int(f.spn_period2->value()));
    EXPECT_EQ(day(2024, 5, 1), boxDate(f.txtASOFdate1));
    EXPECT_EQ(day(2024, 5, 31), boxDate(f.txtASOFdate2));
    // The two spinners are not treated alike: a start that is too high moves the end, but an end
    // that is too low is itself refused and returns to 5.
    f.spn_period2->setValue(2);  // below the starting period: put back
    EXPECT_EQ(5, int(f.spn_period2->value()));
    // The start has to go down first. With the start still at 5, an end of 2 would be put back to
    // 5 as above.
    f.spn_period->setValue(1);
    f.spn_period2->setValue(2);
    EXPECT_EQ(2, int(f.spn_period2->value()));
    // Period 2 ends on 29 February in 2024 and on 28 February in 2023, so the pair shows that the
    // day is worked out again for the chosen year and not carried over.
    EXPECT_EQ(day(2024, 2, 29), boxDate(f.txtASOFdate2));
    f.opt_lyr->click();
    EXPECT_EQ(day(2023, 2, 28), boxDate(f.txtASOFdate2));
    // A typed date is overwritten by the next change.
    f.txtASOFdate2->setValue(Value::date(day(2023, 2, 14)));
    f.spn_period2->setValue(3);
    EXPECT_EQ(day(2023, 3, 31), boxDate(f.txtASOFdate2));
}

TEST_F(Gl310Test, OkPreviewsTheGstReturnAndClosesTheScreen) {
    gl_frm310& f = setup();
    f.chkGST->setFocus();
    QTest::keyClick(f.chkGST, Qt::Key_Space);
    EXPECT_EQ((std::vector<std::string>{"Current Year From Period 1 To 3|01JAN'24|31MAR'24",
                                        "tax101 350.00", "tax103 17.50", "tax105 17.50",
                                        "tax106 4.00", "tax108 4.00", "tax109 13.50",
                                        "tax113a 13.50", "tax113c 13.50", "tax115 13.50"}),
              previewed(f, [&] {
                  f.cmd_OK->setFocus();
                  QTest::keyClick(f.cmd_OK, Qt::Key_Space);
              }));
    EXPECT_TRUE(f.isReleased());
    // The totals are read from the screen object after it was released, so they must outlast both
    // the preview and the closing of the screen.
    EXPECT_EQ("350.00", f.nline101.toString(2));
    EXPECT_EQ("17.50", f.nline103.toString(2));
    EXPECT_EQ("|", f.lcoverrideadd);
    // The listings that follow have nothing to list.
    ASSERT_LE(3u, statuses.size());
    EXPECT_EQ((std::vector<std::string>{"GST/HST Return: 1 page shown.",
                                        "Restricted Input Tax Credits: nothing to list.",
                                        "Sales and Other Revenue: nothing to list."}),
              std::vector<std::string>(statuses.end() - 3, statuses.end()));

    // The PST return of one period, in a province outside Quebec.
    gl_frm310& p = setup();
    // With the start raised to 3 the range is a single period. The heading changes from "From
    // Period 1 To 3" to "For Period 3", the first date becomes 1 March, and sales drop to the
    // 200.00 of period 3.
    p.spn_period->setValue(3);
    p.chkPST->click();
    const auto pst = previewed(p, [&] { p.cmd_OK->click(); });
    ASSERT_FALSE(pst.empty());
    EXPECT_EQ("Current Year For Period 3|01MAR'24|31MAR'24", pst[0]);
    EXPECT_EQ("tax101 200.00", pst[1]);
}

// A tax account left blank in the G/L Integration File makes its lines 0.00;
// the return says so while it is shown and once the run is over.
TEST_F(Gl310Test, ABlankTaxAccountIsNamedWithTheReturn) {
    using V = std::vector<std::string>;
    EXPECT_EQ(V{}, unsetTaxAccounts(*session_, TaxReturn::Gst, kCompany));
    EXPECT_EQ((V{"gl507", "gl511"}), unsetTaxAccounts(*session_, TaxReturn::Pst, kCompany));
    // The QST return reads four accounts, as the company "ZZ" with nothing set shows below. Here
    // two of them are filled by the fixture, so just the other two are named, in the same order.
    EXPECT_EQ((V{"gl507", "gl511"}), unsetTaxAccounts(*session_, TaxReturn::Qst, kCompany));
    EXPECT_EQ((V{"gl506", "gl510", "gl507", "gl511"}),
              unsetTaxAccounts(*session_, TaxReturn::Qst, "ZZ"));
    EXPECT_EQ("", unsetTaxAccountsNote(TaxReturn::Gst, {}));
    // Two accounts are joined with "and" and take the plural "the lines they feed print". The
    // single account further down takes "the lines it feeds print", so both wordings are covered.
    EXPECT_EQ(
        "PST Return: no account is set for PST and PST on purchases on the page Taxes of "
        "the G/L Integration File; the lines they feed print 0.00.",
        unsetTaxAccountsNote(TaxReturn::Pst, {"gl507", "gl511"}));

    setIntegrationAccount(kCompany, "gl510", "");
    const std::string note =
        "GST/HST Return: no account is set for GST on purchases on the page Taxes of the G/L "
        "Integration File; the lines it feeds print 0.00.";
    gl_frm310& f = setup();
    f.chkGST->click();
    std::string whileShown;
    previews([&] { f.cmd_OK->click(); },
             [&](const std::string& title) {
                 // The title is tested because the listings that follow the return open previews
                 // too and add status texts of their own. The last status is copied at the moment
                 // the return itself is on view.
                 if (title == "GST/HST Return" && !statuses.empty()) whileShown = statuses.back();
             });
    EXPECT_EQ(note, whileShown);
    ASSERT_FALSE(statuses.empty());
    // The listings have reported in the meantime, so the note must be given a second time to be
    // the last text the user is left with.
    EXPECT_EQ(note, statuses.back());
}

TEST_F(Gl310Test, TheListingsFollowTheGstAndQstReturns) {
    setAccountField(kCompany, ledger::testing::kSales, "gl1e1",
                    Value::character("NON-TAXABLE SALES ACCOUNT"));
    sampleLines();
    session_->use("su001", "t_su001")
        .append({{"su100", Value::character(kCompany)},
                 {"su101", Value::character("S1")},
                 {"su102", Value::character("FIRST SUPPLY")}});
    session_->close("t_su001");
    // The register row restricts 32.50, half of its 65.00 of tax. Its currency is left unset,
    // because the listing is expected to fill it with CAN and to save that in the register.
    payables::RegisterDocument d;
    d.row.company = kCompany;
    d.row.supplier = "S1";
    d.row.control = "0000001";
    d.row.date = day(2024, 2, 2);
    d.row.amount = Decimal::parse("500.00");
    d.row.gst = Decimal::parse("65.00");
    d.row.total = Decimal::parse("565.00");
    d.row.itcRestricted = Decimal::parse("32.50");
    d.reference = "INV-1";
    const long long recno = payables::add_register_document(*session_, d);

    gl_frm310& f = setup();
    f.chkGST->click();
    std::vector<std::string> read;
    // previews() returns the titles in the order shown and calls the second function during each
    // one. The amounts are taken there, as each listing has its own cursors in the screen's
    // session.
    const auto titles =
        previews([&] { f.cmd_OK->click(); },
                 [&](const std::string& title) {
                     db::Session& s = *f.session();
                     if (title == "Restricted Input Tax Credits") {
                         db::Cursor& c = s.cursor("detail1");
                         c.goTop();
                         read.push_back(utf8::trimmed(c.text("cname")) + " " +
                                        c.decimal("pa3b7").toString(2) + " " + c.text("pa310"));
                     } else if (title == "Sales and Other Revenue") {
                         db::Cursor& h = s.cursor("header1x");
                         read.push_back(h.decimal("xline101").toString(2) + " " +
                                        h.decimal("xline103").toString(2) + " " +
                                        std::to_string(s.cursor("detail2x").recordCount()));
                     }
                 });
    EXPECT_EQ((std::vector<std::string>{"GST/HST Return", "Restricted Input Tax Credits",
                                        "Sales and Other Revenue"}),
              titles);
    EXPECT_EQ((std::vector<std::string>{"FIRST SUPPLY 32.50 CAN", "350.00 17.50 1"}), read);
    EXPECT_TRUE(f.isReleased());
    // The currency is read back from the register itself by the record number kept above, not from
    // the listing's cursor, so this proves that the row was changed in the table.
    EXPECT_EQ("CAN", payables::register_row_at(*session_, recno)->currency);
    EXPECT_NE(statuses.end(),
              std::find(statuses.begin(), statuses.end(),
                        "Restricted Input Tax Credits: 1 row listed; 1 register row given the "
                        "currency CAN."));

    // After a QST return the listing's header carries that return's lines;
    // the register row has its currency now and nothing is filled again.
    app.appGlobals.gcprovince = "QC ";
    setIntegrationAccount(kCompany, "gl5a5", "4000");  // read by the GST/HST return alone
    gl_frm310& q = setup();
    q.chkQST->click();
    read.clear();
    EXPECT_EQ(3u, previews([&] { q.cmd_OK->click(); },
                           [&](const std::string& title) {
                               if (title != "Sales and Other Revenue") return;
                               db::Cursor& h = q.session()->cursor("header1x");
                               read.push_back(h.decimal("xline103").toString(2));
                           })
                      .size());
    EXPECT_EQ((std::vector<std::string>{"17.50"}), read);
    // The text ends after "1 row listed." this time. The first run already stored the currency, so
    // the part about register rows given one must be gone.
    EXPECT_NE(statuses.end(), std::find(statuses.begin(), statuses.end(),
                                        "Restricted Input Tax Credits: 1 row listed."));

    // The PST return has no listings.
    app.appGlobals.gcprovince = "ON ";
    gl_frm310& p = setup();
    p.chkPST->click();
    EXPECT_EQ((std::vector<std::string>{"PST Return"}),
              previews([&] { p.cmd_OK->click(); }, [](const std::string&) {}));
}

TEST_F(Gl310Test, OkRefusesOrDoesNothingAsTheChoiceSays) {
    // No box: nothing happens.
    gl_frm310& f = setup();
    // The tax report is ticked when the screen opens, so one click leaves no box ticked at all.
    f.chkTaxReport->click();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(f, [&] { f.cmd_OK->click(); }));
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(messages.shown.empty());

    // The future year with a return, ticked after the return's box.
    f.chkGST->click();
    // The order is the reverse of the earlier test. Ticking a return moves the future year back,
    // but choosing the future year afterwards leaves the return ticked, so the check has to be
    // made again at OK.
    f.opt_fyr->click();
    // The answer is queued before the click, because the message is shown and answered while
    // cmd_OK's click is still running.
    messages.expect("", framework::mb::kAnswerOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(f, [&] { f.cmd_OK->click(); }));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(ui::kFutureYearReturnRefused, messages.shown.back().text.toStdString());
    EXPECT_FALSE(f.isReleased());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Tax Reports: nothing printed.", statuses.back());

    // The override over unequal periods, for the supervisor.
    app.appGlobals.gcid = "SUPERVISOR";
    gl_frm310& s = setup();
    s.chkGST->click();
    s.chkOVERRIDE->click();
    messages.expect("", framework::mb::kAnswerOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(s, [&] { s.cmd_OK->click(); }));
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ(
        "'FROM: Period' and 'TO: Period' must be the same in conjunction with Accounting "
        "'OVERRIDE' Posting Date, Reports ONLY option, for Tax Report to be produced",
        messages.shown.back().text.toStdString());
    EXPECT_FALSE(s.isReleased());

    // A company outside Canada is told so and the screen closes.
    app.appGlobals.gccountry = "USA";
    gl_frm310& u = setup();
    u.chkGST->click();
    messages.expect("", framework::mb::kAnswerOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(u, [&] { u.cmd_OK->click(); }));
    // The list of messages grows over the whole test, so the count goes 1, 2, 3 from one screen to
    // the next. Unlike the two refusals before it, this one releases the screen, since no other
    // choice on it could help.
    ASSERT_EQ(3u, messages.shown.size());
    EXPECT_EQ(ui::kCanadianCompaniesOnly, messages.shown.back().text.toStdString());
    EXPECT_TRUE(u.isReleased());
}

TEST_F(Gl310Test, TheRunWritesEachReturnAsAPdf) {
    framework::RunRegistry runs;
    ui::registerTaxReportRuns(runs);
    const framework::RunEntry* run = runs.find("gst_return");
    ASSERT_TRUE(run);
    EXPECT_EQ(QString("GST/HST Return"), run->caption);
    {
        framework::RunProgress progress;
        // The run works without a screen: it gets the session, the globals, a progress object and
        // the folder for its file. Each start has its own RunProgress, so a stop asked of one run
        // does not reach another.
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        EXPECT_FALSE(run->start(start).cancelled);
    }
    const std::string text = pdfText((root_ / "GL310A.pdf").string());
    // The run takes periods 1 to 12 instead of the current range. The amounts are the same as in
    // the preview because nothing is posted after period 3.
    for (const char* phrase :
         {"LAKESIDE MOTORS", "Tax Report - GST/HST Return", "Current Year From Period 1 To 12",
          "101", "Sales and other revenue", "350.00", "103", "GST/HST collected", "17.50", "106",
          "Input tax credits", "4.00", "109", "Line 105 - line 108", "13.50", "Page 1 of 1"})
        EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
    for (const char* name : {"qst_return", "pst_return", "itc_listing", "sales_listing"}) {
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        ASSERT_TRUE(runs.find(name));
        runs.find(name)->start(start);
    }
    EXPECT_TRUE(hasPhrase(pdfText((root_ / "GL310B.pdf").string()), "QST collected"));
    EXPECT_TRUE(hasPhrase(pdfText((root_ / "GL310C.pdf").string()), "Tax collected"));

    // Cancelled before it starts: no file.
    std::filesystem::remove(root_ / "GL310A.pdf");
    framework::RunProgress progress;
    progress.requestStop();
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    EXPECT_TRUE(run->start(start).cancelled);
    EXPECT_FALSE(std::filesystem::exists(root_ / "GL310A.pdf"));
}

}  // namespace
}  // namespace torq::glreports::testing
