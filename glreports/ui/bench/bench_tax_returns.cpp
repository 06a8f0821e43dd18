// Speed of the tax report setup's returns and listings. Prints, on SQLite
// and then with TORQ_TEST_PG naming a server with the prefix "pg_":
// gst_return_ms, the GST/HST return of periods 1 to 12 over 20,000 accounts
// worked out and written as GL310A (target 1500, the median of three runs);
// sales_listing_s, the sales and other revenue listing of periods 1 to 12
// over 1,000,000 journal lines in 200 income accounts, 50 of them classed,
// worked out and written as GL312 (target 10, one run).
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/sales_listing.h"
#include "glreports/tax_returns.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"
#include "shell/company_setup.h"
#include "shell/fiscal_calendar.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using ledger::FiscalYear;
using Clock = std::chrono::steady_clock;

const int kAccounts = testing::benchSize(20000, 400);
const int kIncomeAccounts = testing::benchSize(200, 20);
const long long kLines = testing::benchSize(1000000, 4000);
const char* const kCompany = "BENCH";

std::string code(int n) {
    return std::to_string(10000000 + n).substr(1, 7);
}
// The income accounts are the last ones of the chart; one in four is classed.
bool income(int n) {
    return n >= kAccounts - kIncomeAccounts;
}
bool classed(int n) {
    return income(n) && n % 4 == 0;
}

std::vector<Value> blankRow(const db::Cursor& c) {
    std::vector<Value> blank;
    for (const db::FieldDecl& f : c.structure().fields) blank.push_back(Value::empty(f.type));
    return blank;
}

void fill(db::Session& session) {
    shell::NewCompany company;
    company.code = kCompany;
    company.yearEndMonth = 12;
    company.fiscalYear = 2024;
    shell::ensureCompanySettings(session, company);
    {
        db::Cursor& gl005 = session.use("gl005");
        gl005.append({{"gl500", Value::character(kCompany)},
                      {"gl501", Value::numeric(Decimal::fromInt(12))},
                      {"gl506", Value::character(code(1))},
                      {"gl510", Value::character(code(2))}});
        session.close("gl005");
    }
    {
        db::Cursor& gl001 = session.use("gl001");
        const auto at = [&](const std::string& name) { return size_t(gl001.fieldIndex(name)); };
        const std::vector<Value> blank = blankRow(gl001);
        std::vector<std::vector<Value>> rows;
        for (int n = 0; n < kAccounts; ++n) {
            std::vector<Value> row = blank;
            row[at("gl100")] = Value::character(kCompany);
            row[at("gl101")] = Value::character(code(n));
            row[at("gl102")] = Value::character("ACCOUNT NUMBER " + std::to_string(n));
            row[at("gl103")] = Value::character(income(n) ? "INCOME" : "CURRENT ASSETS");
            if (classed(n)) row[at("gl1e1")] = Value::character("NON-TAXABLE SALES ACCOUNT");
            row[at(ledger::broughtForwardField(FiscalYear::Current))] =
                Value::numeric(Decimal::fromScaled(n + 1, 2));
            for (int p = 1; p <= 12; ++p)
                row[at(ledger::periodTotalField(FiscalYear::Current, p))] =
                    Value::numeric(Decimal::fromScaled(income(n) ? -(n + p) : n + p, 2));
            rows.push_back(std::move(row));
        }
        gl001.appendRows(rows);
        session.close("gl001");
    }
    // The journal: the lines spread over the income accounts and the two tax
    // accounts, each line in a period of its own month.
    db::Cursor& gl003 = session.use("gl003");
    const auto at = [&](int n) {
        return size_t(gl003.fieldIndex(ledger::journalField(FiscalYear::Current, n)));
    };
    const std::vector<Value> blank = blankRow(gl003);
    std::vector<std::vector<Value>> rows;
    rows.reserve(20000);
    for (long long i = 0; i < kLines; ++i) {
        const int slot = int(i % (kIncomeAccounts + 2));
        const int account = slot < kIncomeAccounts ? kAccounts - kIncomeAccounts + slot
                                                   : slot - kIncomeAccounts + 1;
        const int period = int(i % 12) + 1;
        std::vector<Value> row = blank;
        row[at(0)] = Value::character(kCompany);
        row[at(1)] = Value::character(code(account));
        row[at(2)] = Value::numeric(Decimal::fromInt(period));
        row[at(3)] = Value::numeric(Decimal::fromInt(int(i / (kIncomeAccounts + 2))));
        row[at(4)] = Value::date(Date::fromYmd(2024, period, 1 + int(i % 28)));
        row[at(5)] = Value::character("J/E");
        row[at(6)] = Value::character("SALE " + std::to_string(i));
        row[at(7)] = Value::numeric(Decimal::fromScaled(-12345, 2));
        row[at(8)] = Value::character(std::to_string(1000000 + i % 999999).substr(1));
        rows.push_back(std::move(row));
        if (rows.size() >= 20000) {
            gl003.appendRows(rows);
            rows.clear();
        }
    }
    gl003.appendRows(rows);
    session.close("gl003");
}

glreports::TaxReportValues values(const shell::FiscalCalendar& calendar) {
    glreports::TaxReportValues v;
    v.from = 1;
    v.to = 12;
    std::tie(v.asOf1, v.asOf2) = glreports::taxAsOfDates(calendar, v.year, v.from, v.to);
    v.company = kCompany;
    v.dealerName = "BENCH MOTORS";
    return v;
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-tax-returns", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);
    const shell::FiscalCalendar calendar(12, 2024);
    const report::LayoutStore layouts(framework::layoutFolders(nullptr));
    const fs::path pdf = bench.root() / "return.pdf";
    glreports::TaxReturnFigures figures;

    const report::Layout gl310a = layouts.load("GL310A");
    const double gst = testing::medianMs(3, [&](int) {
        glreports::TaxReportValues v = values(calendar);
        glreports::fillTaxReportValues(session, calendar, v);
        figures = glreports::computeTaxReturn(session, glreports::TaxReturn::Gst, v);
        glreports::fillTaxReturnCursors(session, glreports::TaxReturn::Gst, v, figures);
        {
            report::SessionData rows(session, glreports::kTaxReturnRows);
            report::renderPdf(gl310a, rows, pdf.string());
        }
        glreports::closeTaxReturnCursors(session);
    });

    const report::Layout gl312 = layouts.load("GL312");
    size_t listed = 0;
    const auto start = Clock::now();
    {
        const glreports::TaxReportValues v = values(calendar);
        glreports::SalesRequest r;
        r.from = v.from;
        r.to = v.to;
        r.asOf1 = v.asOf1;
        r.asOf2 = v.asOf2;
        r.nline101 = figures.line("tax101");
        r.nline103 = figures.line("tax103");
        r.company = kCompany;
        r.dealerName = v.dealerName;
        const glreports::SalesListing listing = glreports::computeSalesListing(session, r);
        listed = listing.lines.size();
        glreports::fillSalesCursors(session, r, listing);
        {
            report::SessionData rows(session, glreports::kSalesRows);
            report::renderPdf(gl312, rows, pdf.string());
        }
        glreports::closeSalesCursors(session);
    }
    const double sales = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::printf("%sgst_return_ms: %.1f\n", p, gst);
    std::printf("%ssales_listing_s: %.2f\n", p, sales / 1000);
    std::fprintf(stderr, "%slisted %zu lines\n", p, listed);
    // A quarter of the income accounts' lines are classed.
    const long long incomeLines = kLines * kIncomeAccounts / (kIncomeAccounts + 2);
    return listed > 0 && std::abs(double(listed) - double(incomeLines) / 4) < double(kLines) / 50 &&
           !figures.line("tax101").isZero();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
