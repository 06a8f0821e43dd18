// Every layout of the gross reports printed over a small company to a PDF
// file and read back: its title, the company and selection texts of its
// page header, its deals and its totals; the summary of the gross by
// payment method with its two groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "customers/cu200a.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/sales_report_programs.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"

namespace torq::customers::ui {
namespace {

namespace fs = std::filesystem;
using namespace customers::testing;

const Date kDay = Date::fromYmd(2026, 4, 10);

class GrossLayoutsTest : public ::testing::Test {
  protected:
    GrossLayoutsTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        company.add("de001", {{"de100", text(kCompany)}});
        company.add(
            "sp001",
            {{"sp100", text(kCompany)}, {"sp101", text("MG")}, {"sp102", text("MARY GRANT")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE ADAMS")}});
        const auto deal = [&](const char* customer, const char* name, const char* method,
                              const char* price, db::FieldValues more) {
            db::FieldValues v = {{"cu104", text(name)},
                                 {"cu191", text(method)},
                                 {"cu160", Value::date(kDay)},
                                 {"cu1k4", Value::logical(true)},
                                 {"cu171", text("AL")},
                                 {"cu169", text("MG")},
                                 {"cu190", money(price)},
                                 {"cu1a4", money("20000.00")},
                                 {"cu145", number(2025)},
                                 {"cu146", text("HONDA")},
                                 {"cu147", text("ACCORD")},
                                 {"cu150", text("NEW")},
                                 {"cu1i5", text("PENDINGVIN0000001")},
                                 {"cu117", text("buyer@example.com")},
                                 {"cu112", text("555-0100")},
                                 {"cu106", text("12 ELM ST")}};
            v.insert(v.end(), more.begin(), more.end());
            company.customer(customer, std::string("VIN") + customer, v);
        };
        deal("S-0000001", "ADAMS", "FINANCE", "30000.00", {});
        deal("S-0000002", "BAKER", "WHOLESALE", "21000.00", {});
        deal("S-0000003", "CRANE", "CASH", "25000.00", {{"cu188", Value::logical(true)}});
    }
    ~GrossLayoutsTest() override { report::setMessageHook(nullptr); }

    // The report of `change` as a PDF's text.
    std::string printed(const std::function<void(SalesReportParameters&)>& change) {
        SalesReportCall call;
        call.values.from = Date::fromYmd(2026, 4, 1);
        call.values.to = Date::fromYmd(2026, 4, 30);
        call.values.sort = " ";
        call.values.preview = false;
        change(call.values);
        const fs::path pdf = company.root() / "layout.pdf";
        fs::remove(pdf);
        call.values.outputFile = pdf.string();
        call.values.pdf = true;
        framework::RunProgress progress;
        cu200a_program(app.appGlobals, company.session(), call, progress);
        return fs::exists(pdf) ? torq::testing::pdfText(pdf.string()) : std::string();
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
};

TEST_F(GrossLayoutsTest, EveryLayoutPrintsItsTitleDealsAndTotals) {
    struct Case {
        const char* layout;
        std::function<void(SalesReportParameters&)> change;
        const char* title;
        const char* shows;  // a text of its own columns or groups
    };
    const std::vector<Case> cases = {
        {"CU200f", [](auto& p) { p.reportType = 0; }, "SALESPERSON SUMMARY", "ALICE ADAMS"},
        {"CU200f_1", [](auto& p) { p.reportType = kSummaryWithContactsType; },
         "SALESPERSON SUMMARY WITH TELEPHONE AND E-MAIL", "buyer@example.com"},
        {"CU200i", [](auto& p) { p.reportType = 1; }, "F&I MANAGER'S GROSS", "Front Gross"},
        {"CU200i sorted",
         [](auto& p) {
             p.reportType = 1;
             p.sort = "SALES MANAGER";
         },
         "F&I MANAGER'S GROSS", "MARY GRANT"},
        {"CU200d", [](auto& p) { p.reportType = 2; }, "SALES JOURNAL", "Allowance"},
        {"CU200e", [](auto& p) { p.reportType = 3; }, "SALES MANAGER SUMMARY", "MARY GRANT"},
        {"CU200eX",
         [](auto& p) {
             p.reportType = 3;
             p.extended = true;
         },
         "SALES MANAGER SUMMARY (EXTENDED)", "F&I Sales"},
        {"CU200h",
         [](auto& p) {
             p.reportType = 4;
             p.sort = "MAKE";
         },
         "SALES ANALYSIS BY VEHICLE MAKE AND MODEL", "Sorted by: MAKE"},
        {"CU200i_1", [](auto& p) { p.reportType = 7; }, "F&I MANAGER'S PRODUCT GROSS", "Packages"},
        {"CU200i_2", [](auto& p) { p.reportType = 8; }, "F&I MANAGER'S FINANCE REPORT",
         "Amt Financed"},
        {"CU200q", [](auto& p) { p.reportType = 9; }, "F&I MANAGER'S DEPARTMENT SALES", "Dept."},
        {"CU200i_3", [](auto& p) { p.reportType = 10; }, "F&I MANAGER'S COST REPORT", "Carrying"},
        {"CU200t", [](auto& p) { p.reportType = 11; }, "F&I MANAGER'S SALESPERSON SUMMARY",
         "Commission"},
        {"CU200l", [](auto& p) { p.addressListing = true; }, "CUSTOMER ADDRESS LISTING",
         "12 ELM ST"},
        {"CU200l_1", [](auto& p) { p.emailListing = true; }, "CUSTOMER E-MAIL LISTING",
         "buyer@example.com"},
        {"CU200j", [](auto& p) { p.byPaymentMethod = true; }, "GROSS BY PAYMENT METHOD",
         "Wholesale (DEALER TRADE, WHOLESALE)"},
        {"CU200m", [](auto& p) { p.byVehicleMake = true; }, "SALES BY VEHICLE MAKE", "MAKE: HONDA"},
        {"CU200k", [](auto& p) { p.glUpdatedListing = true; }, "G/L UPDATED LISTING",
         "PENDINGVIN0000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::string pdf = printed(c.change);
        for (const char* says :
             {c.title, c.shows, "MAPLE MOTORS", "1 MAIN ST", "Page 1 of 1",
              "From 04/01/2026 To 04/30/2026", "ADAMS", "BAKER", "CRANE", "Report total, deals: 3"})
            EXPECT_NE(std::string::npos, pdf.find(says)) << says << "\n" << pdf;
    }
}

// Cancel pressed as the rows begin to print.
class CancelWhilePrinting : public framework::RunProgress {
  protected:
    void changed() override {
        if (units() == "Rows printed" && completed() > 0) requestStop();
    }
};

// A run that finds no deal prints and writes nothing and says why on its
// status line: the states the report takes and its period.
TEST_F(GrossLayoutsTest, ARunWithoutDealsSaysWhyNothingWasPrinted) {
    struct Case {
        int type;
        bool pending;
        const char* note;
    } cases[] = {
        {5, false,
         "F&I Manager's Gross (Delivered): no delivered deal with a delivery date from "
         "05/01/2026 to 05/31/2026 matches the choices; nothing was printed."},
        {1, false,
         "F&I Manager's Gross (Sold): no sold deal with a delivery date from 05/01/2026 to "
         "05/31/2026 matches the choices; nothing was printed."},
        {0, true,
         "Salesperson Summary: no sold or pending deal with a delivery date from 05/01/2026 to "
         "05/31/2026 matches the choices; nothing was printed."},
        {9, false,
         "F&I Manager's Department Sales: no sold, delivered, updated or pending deal with a "
         "delivery date from 05/01/2026 to 05/31/2026 matches the choices; nothing was printed."},
    };
    for (const Case& c : cases) {
        SalesReportCall call;
        call.values.from = Date::fromYmd(2026, 5, 1);
        call.values.to = Date::fromYmd(2026, 5, 31);
        call.values.reportType = c.type;
        call.values.includePending = c.pending;
        call.values.preview = false;
        const fs::path file = company.root() / "none.pdf";
        call.values.outputFile = file.string();
        call.values.pdf = true;
        call.title = salesReportForm(kGrossReportsProgram, c.type).title;
        call.name = grossReportName(c.type);
        framework::RunProgress progress;
        const framework::RunResult r =
            cu200a_program(app.appGlobals, company.session(), call, progress);
        EXPECT_EQ(QString(c.note), r.note);
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(GrossLayoutsTest, ACancelWhilePrintingWritesNoFileAndSendsNothing) {
    int announced = 0;
    report::setMessageHook(
        [&](report::MessageIcon, const std::string&, const std::string&) { ++announced; });
    SalesReportCall call;
    call.values.from = Date::fromYmd(2026, 4, 1);
    call.values.to = Date::fromYmd(2026, 4, 30);
    call.values.reportType = 1;
    call.values.preview = false;
    call.title = "F&I Manager's Gross";
    for (const std::string kind : {"pdf", "xlsx", "csv"}) {
        SCOPED_TRACE(kind);
        const fs::path file = company.root() / ("cancelled." + kind);
        call.values.outputFile = file.string();
        call.values.pdf = kind == "pdf";
        call.values.spreadsheet = kind == "xlsx";
        call.values.csv = kind == "csv";
        CancelWhilePrinting cancel;
        const framework::RunResult r =
            cu200a_program(app.appGlobals, company.session(), call, cancel);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(QString("Cancelled: nothing was written."), r.note);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(0, announced);

    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    app.appGlobals.gcusertempfiles =
        QString::fromStdString((company.root() / "temp").string() + "/");
    fs::create_directories(company.root() / "temp");
    call.values.pdf = call.values.spreadsheet = call.values.csv = false;
    call.values.outputFile = " ";
    call.mailTo = "ann@buyer.example";
    CancelWhilePrinting cancel;
    EXPECT_TRUE(cu200a_program(app.appGlobals, company.session(), call, cancel).cancelled);
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(fs::is_empty(company.root() / "temp"));
}

}  // namespace
}  // namespace torq::customers::ui
