// The activity and productivity reports run from the report selection
// screen offscreen to PDF and CSV files, read back: the activity report on
// either date basis, the salesperson contact report, the two summaries
// with their trios; the sales reports' address listing through the same
// layout; the runs that give no report; and the customer database
// analysis of the main menu written through CU100.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "customers/cu100.h"
#include "customers/cu200b.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/database_analysis.h"
#include "customers/ui/rptsetup.h"
#include "customers/ui/sales_report_programs.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"
#include "shell/fmt_date.h"

namespace torq::customers::ui {
namespace {

namespace fs = std::filesystem;
using namespace customers::testing;

// Drives the report screen, cu200a_program and databaseAnalysis against a small test company and
// checks the text of the files they write. The constructor stores three customers, ADAMS, BAKER
// and CRANE, whose differences produce the expected counts. The helper pdf opens the screen, lets
// the caller change it, clicks the PDF box and reads the file back, while prompts supplies the
// file name. The prompts and the message hook are set through free functions outside the fixture,
// so the destructor has to take them away again.
class ActivityReportsScreenTest : public ::testing::Test {
  protected:
    ActivityReportsScreenTest()
        : company([](db::Catalogue& c) {
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::Letters});
          }) {
        app.appGlobals.gcdealercode = kCompany;
        // This name and the address below are the header texts that the tests look for in the
        // printed files.
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        // The slash is added because the path is handed over as a plain string, to which a file
        // name can be appended directly.
        app.appGlobals.gcusertempfiles = QString::fromStdString(temp.string() + "/");
        fs::create_directories(temp);
        registerSalesReportForms(forms);
        // context holds pointers to sibling members, so forms opened with it have to be gone
        // before the fixture's members are destroyed.
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        // Shared with the report code; the fixture keeps its own pointer so that a test can set
        // the answers later.
        prompts = std::make_shared<framework::testing::ScriptedOutputPrompts>();
        report::setOutputPrompts(prompts);
        // The hook captures this and would dangle after the test if the destructor did not clear
        // it.
        report::setMessageHook([this](report::MessageIcon, const std::string&,
                                      const std::string& text) { shown.push_back(text); });
        company.add("de001", {{"de100", text(kCompany)}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE ADAMS")}});
        company.add("ct001",
                    {{"ct100", text(kCompany)}, {"ct101", text("RT")}, {"ct102", text("RETAIL")}});
        company.add("ct001",
                    {{"ct100", text(kCompany)}, {"ct101", text("NC")}, {"ct102", text("NEW ONE")}});
        for (const char* source : {"RADIO", "INTERNET"}) company.add("as001", {{"as101", text(source)}});
        company.add("le002",
                    {{"le200", text(kCompany)}, {"le201", text("L1")}, {"le202", text("FIRST OFFER")}});
        // Four days after fmt_date(0), the start date that the address listing test passes as its
        // period.
        day = shell::fmt_date(0).addDays(4);
        // Stores one customer with common values. The extra ones go to the end of the list, so for
        // CRANE it holds cu178 twice, first RT and then NC.
        const auto up = [&](const char* number, const char* name, bool sold, db::FieldValues more) {
            db::FieldValues v = {{"cu104", text(name)},
                                 {"cu102", text("PAT")},
                                 {"cu171", text("AL")},
                                 {"cu175", Value::date(day)},
                                 {"cu159", Value::date(day.addDays(1))},
                                 {"cu1p4", Value::logical(true)},
                                 {"cu1p3", text("WALK IN")},
                                 {"cu178", text("RT")},
                                 {"cu174", text("RADIO")},
                                 {"cu106", text("12 ELM ST")},
                                 {"cu1a7", text("STK9")},
                                 {"cu184", Value::logical(true)}};
            // ADAMS alone gets this date here: one customer of three, in line with the 33%
            // expected of the productivity report.
            if (sold) v.push_back({"cu160", Value::date(day)});
            v.insert(v.end(), more.begin(), more.end());
            company.customer(number, std::string("VIN") + number, v);
        };
        up("S-0000001", "ADAMS", true, {});
        up("Q-0000002", "BAKER", false, {});
        up("S-0000003", "CRANE", false, {{"cu178", text("NC")}});
        // The one contact entry belongs to CRANE: "VIN" + "S-0000003" gives the VINS-0000003
        // stored in hi101. This is why the contact report must show CRANE and neither of the
        // others; code L1 leads to FIRST OFFER in le002.
        company.add("hi001", {{"hi100", text(kCompany)},
                              {"hi101", text("VINS-0000003")},
                              {"hi131", text("S-0000003")},
                              {"hi102", number(1)},
                              {"hi106", text("LET")},
                              {"hi107", text("L1")},
                              {"hi108", Value::date(day)}});
    }
    ~ActivityReportsScreenTest() override {
        // A QPointer turns null once its form is destroyed, so forms that are already gone are
        // skipped.
        for (QPointer<frmRpt>& f : opened)
            if (f && !f->isReleased()) f->release();
        // Runs the deletions that deleteLater has queued, while the members the forms point to
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deletes what is left; for a form that the line above destroyed the pointer is null and
        // delete does nothing.
        for (QPointer<frmRpt>& f : opened) delete f.data();
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
    }

    frmRpt& open(const QString& argument) {
        QVariant a(argument);
        auto* f = new frmRpt(context, &a);
        // Recorded before start, so the destructor also disposes of a form whose start fails.
        opened.push_back(f);
        f->setFormClass("misc/rptsetup");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(f->start());
        f->show();
        return *f;
    }
    std::string file(const std::string& name) const { return (temp / name).string(); }
    // The report of `argument` as a PDF's text; `choose` sets the screen.
    std::string pdf(const QString& argument, const std::function<void(frmRpt&)>& choose = {}) {
        const std::string name = file("report.pdf");
        // The cases reuse one file name; removing the old file ensures that a file found after the
        // click comes from this run.
        fs::remove(name);
        prompts->answers = {name};
        frmRpt& f = open(argument);
        if (choose) choose(f);
        // The click runs the report to its end, so the file can be read on the next line.
        f.chkPDF->click();
        // No file gives an empty text, which the test without customer types relies on.
        return fs::exists(name) ? torq::testing::pdfText(name) : std::string();
    }

    // Declared first and so destroyed last, after the members that point into it or take their
    // path from it.
    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts;
    std::vector<std::string> shown;
    std::vector<QPointer<frmRpt>> opened;
    // Initialised from company.root(), so it has to stay below company.
    fs::path temp = company.root() / "temp";
    Date day;
};

TEST_F(ActivityReportsScreenTest, EachReportPrintsThroughItsLayout) {
    // shows lists texts that the PDF must contain, hides those it must not; an empty choose leaves
    // the screen as it opened.
    struct Case {
        const char* argument;
        std::function<void(frmRpt&)> choose;
        std::vector<const char*> shows;
        std::vector<const char*> hides;
    };
    // The first number of the argument picks the report, as the expected titles show: 0 activity,
    // 1 dealership, 2 salesperson, 3 contact.
    const std::vector<Case> cases = {
        {"progs/cu200b,0,0",
         {},
         {"ACTIVITY REPORT", "ADAMS, PAT", "BAKER, PAT", "CRANE, PAT", "Customer Type: All",
          "(L1) FIRST OFFER", "DEMO", "Report total, records: 3"},
         {}},
        // On the in-service date basis: the shared listing with the
        // activity report's own band.
        {"progs/cu200b,0,0",
         [](frmRpt& f) { f.chkDate2->click(); },
         {"ACTIVITY REPORT", "ADAMS, PAT", "12 ELM ST", "STK9", "Salesperson: ALICE ADAMS",
          "Source: RADIO", "(L1) FIRST OFFER", "Report total, records: 3"},
         {"CUSTOMER ADDRESS LISTING", "deals"}},
        {"progs/cu200b,3,0",
         {},
         {"SALESPERSON CONTACT REPORT", "CRANE, PAT", "Salesperson: AL ALICE ADAMS",
          "(L1) FIRST OFFER"},
         {"ADAMS, PAT", "BAKER, PAT"}},
        {"progs/cu200b,1,0",
         {},
         {"DEALERSHIP PRODUCTIVITY", "CUSTOMER UPS", "RETAIL:", "TOTAL UPS:", "TOTAL SOLD:",
          "33%", "DEMO DRIVE:", "100%", "RADIO", "WALK IN:"},
         {}},
        {"progs/cu200b,2,0",
         {},
         {"SALESPERSON PRODUCTIVITY", "SALESPERSON: AL ALICE ADAMS", "TOTAL UPS:", "MEET & GREET:",
          "INTERNET"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::string text = pdf(c.argument, c.choose);
        for (const char* says : c.shows)
            EXPECT_NE(std::string::npos, text.find(says)) << says << "\n" << text;
        for (const char* not_ : c.hides)
            EXPECT_EQ(std::string::npos, text.find(not_)) << not_ << "\n" << text;
        // "Page 1 of 1" also requires that the report fits on a single page.
        for (const char* header : {"MAPLE MOTORS", "1 MAIN ST", "Page 1 of 1"})
            EXPECT_NE(std::string::npos, text.find(header)) << header;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Calls the program directly, without the screen, to show that the layout it shares with the
// activity report keeps the listing's own title and total line.
TEST_F(ActivityReportsScreenTest, TheAddressListingOfTheSalesReportsKeepsItsOwnLines) {
    SalesReportCall call;
    call.values.from = shell::fmt_date(0);
    call.values.to = shell::fmt_date(1);
    call.values.addressListing = true;
    // With no preview and a fixed file name the program writes straight to the file.
    call.values.preview = false;
    call.values.outputFile = file("address.pdf");
    call.values.pdf = true;
    framework::RunProgress progress;
    {
        db::Cursor& cu = company.session().use("cu001", "sold");
        // The three customers get the same changes, yet the total expected below is 2: ADAMS and
        // CRANE have S- numbers, BAKER has a Q- number.
        for (cu.goTop(); !cu.eof(); cu.skip(1)) {
            cu.replace("cu1k4", Value::logical(true));
            cu.replace("cu191", text("CASH"));
            cu.replace("cu160", Value::date(day));
        }
        // Closes the alias so that the program starts without this work area open.
        company.session().close("sold");
    }
    cu200a_program(app.appGlobals, company.session(), call, progress);
    const std::string text = torq::testing::pdfText(file("address.pdf"));
    for (const char* says :
         {"CUSTOMER ADDRESS LISTING", "ADAMS, PAT", "12 ELM ST", "STK9", "Report total, deals: 2"})
        EXPECT_NE(std::string::npos, text.find(says)) << says << "\n" << text;
    // These texts belong to the activity report's band and would show that it had leaked into the
    // listing.
    for (const char* not_ : {"ACTIVITY REPORT", "Salesperson:", "Source:", "FIRST OFFER"})
        EXPECT_EQ(std::string::npos, text.find(not_)) << not_ << "\n" << text;
}

TEST_F(ActivityReportsScreenTest, TheProductivityCsvHoldsItsHeadingColumnsOnly) {
    const struct {
        const char* argument;
        const char* heading;
        // Counts the heading line and one data row; the salesperson report has one row because AL
        // is the only salesperson stored.
        size_t lines;
    } cases[] = {
        {"progs/cu200b,1,0", "rpt101_a,rpt102_a,period_a", 2},
        {"progs/cu200b,2,0", "rptid,rpt101_a,rpt102_a,period_a,scode,sname", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::string name = file("summary.csv");
        fs::remove(name);
        prompts->answers = {name};
        open(c.argument).chkCSV->click();
        std::ifstream in(name);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            // getline splits at the line feed, so a file with CR LF line ends leaves a carriage
            // return that would spoil the comparison with the heading.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        // ASSERT, because lines[0] and lines[1] are read below and would not exist in a shorter
        // file.
        ASSERT_EQ(c.lines, lines.size());
        EXPECT_EQ(c.heading, lines[0]);
        EXPECT_NE(std::string::npos, lines[1].find("MAPLE MOTORS")) << lines[1];
        EXPECT_NE(std::string::npos, lines[1].find("1 MAIN ST")) << lines[1];
        // The captions of the printed body, such as TOTAL UPS:, must not get into the data row.
        EXPECT_EQ(std::string::npos, lines[1].find("TOTAL")) << lines[1];
    }
    ASSERT_FALSE(shown.empty());
    // find returning 0 means that the last message begins with this text; whatever follows it is
    // left open.
    EXPECT_EQ(0u, shown.back().find("MESSAGE: CREATION OF .CSV FILE HAS BEEN COMPLETED"));
}

TEST_F(ActivityReportsScreenTest, NoCustomerTypesPrintsNothingAndAsksNothing) {
    db::Cursor& types = company.session().use("ct001", "types");
    // Marks both types, RT and NC, as deleted, while the customers that use them stay.
    for (types.goTop(); !types.eof(); types.skip(1)) types.markDeleted();
    company.session().close("types");
    for (const char* argument : {"progs/cu200b,0,0", "progs/cu200b,1,0"}) {
        EXPECT_EQ("", pdf(argument)) << argument;
        EXPECT_FALSE(fs::exists(file("report.pdf")));
    }
    // Neither the report's message hook nor the message service may have been called: the run ends
    // silently.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ActivityReportsScreenTest, TheDatabaseAnalysisPrintsItsGroupsThroughCu100) {
    framework::RunProgress progress;
    // No make on the records: no group, nothing written.
    framework::RunResult r =
        databaseAnalysis(app.appGlobals, company.session(), 2, progress, file("cu100.pdf"));
    EXPECT_EQ("Customer database analysis: no customer record falls in a group; nothing was shown.",
              r.note.toStdString());
    EXPECT_FALSE(fs::exists(file("cu100.pdf")));
    {
        db::Cursor& cu = company.session().use("cu001", "makes");
        for (cu.goTop(); !cu.eof(); cu.skip(1)) {
            // BAKER's Q- number gives ACURA, the two S- numbers give HONDA. Two of three is the
            // 66.7 expected in the print.
            cu.replace("cu146", text(cu.text("cu1d9").starts_with("Q-") ? "ACURA" : "HONDA"));
            cu.replace("cu137", Value::logical(true));
        }
        company.session().close("makes");
    }
    r = databaseAnalysis(app.appGlobals, company.session(), 2, progress, file("cu100.pdf"));
    EXPECT_FALSE(r.cancelled);
    EXPECT_TRUE(r.problems.isEmpty());
    const std::string printed = torq::testing::pdfText(file("cu100.pdf"));
    for (const char* says : {"DATABASE BY VEHICLE MAKE", "VEHICLE MAKE", "MAPLE MOTORS",
                             "1 MAIN ST", "Page 1 of 1", "ACTIVE %", "% OF DATABASE", "ACURA",
                             "HONDA", "66.7"})
        EXPECT_NE(std::string::npos, printed.find(says)) << says << "\n" << printed;
    // The work area for the analysis rows must be closed again after the run.
    EXPECT_FALSE(company.session().isOpen(kAnalysisRows));
}

}  // namespace
}  // namespace torq::customers::ui
