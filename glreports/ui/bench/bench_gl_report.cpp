// Speed of the general ledger report over 500,000 journal lines of the
// current year in 5,000 accounts (100 lines each, spread over the twelve
// periods; each batch posts one line to an account and its offset to
// another, with the same text). One account in five is an income account.
// Prints, on SQLite and then with TORQ_TEST_PG naming a server with the
// prefix "pg_": gl_report_csv_s, every account for periods 1 to 12 worked
// out and written as the CSV export (target 10); one_account_ms, one
// account's report of periods 1 to 12 written as a PDF (target 300);
// extended_s, Extended Print of the income accounts, 100,000 listed lines
// with their offsetting accounts, written as a PDF (target 10). The first
// two are the median of three runs, the last one run.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/gl_report.h"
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

const int kAccounts = testing::benchSize(5000, 100);
constexpr int kLinesPerAccount = 100;
const char* const kCompany = "BENCH";

std::string code(int n) {
    return std::to_string(10000000 + n).substr(1, 7);
}
bool income(int n) {
    return n % 5 == 4;
}

// The chart and the journal: account n's k-th line goes to period k % 12 + 1
// in a batch of its own whose other line is the next account's.
void fill(db::Session& session) {
    shell::NewCompany company;
    company.code = kCompany;
    company.yearEndMonth = 12;
    company.fiscalYear = 2024;
    shell::ensureCompanySettings(session, company);
    const auto blankRow = [](const db::Cursor& c) {
        std::vector<Value> blank;
        for (const db::FieldDecl& f : c.structure().fields) blank.push_back(Value::empty(f.type));
        return blank;
    };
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
            row[at(ledger::broughtForwardField(FiscalYear::Current))] =
                Value::numeric(Decimal::fromScaled(n + 1, 2));
            rows.push_back(std::move(row));
        }
        gl001.appendRows(rows);
        session.close("gl001");
    }
    db::Cursor& gl003 = session.use("gl003");
    const auto at = [&](int n) {
        return size_t(gl003.fieldIndex(ledger::journalField(FiscalYear::Current, n)));
    };
    const std::vector<Value> blank = blankRow(gl003);
    std::vector<std::vector<Value>> rows;
    rows.reserve(20000);
    long long batch = 0;
    for (int n = 0; n < kAccounts; ++n)
        for (int k = 0; k < kLinesPerAccount / 2; ++k) {
            ++batch;
            const int period = (2 * k) % 12 + 1;
            const std::string text = "SALE " + std::to_string(batch);
            for (int side = 0; side < 2; ++side) {
                const int account = side == 0 ? n : (n + 1) % kAccounts;
                std::vector<Value> row = blank;
                row[at(0)] = Value::character(kCompany);
                row[at(1)] = Value::character(code(account));
                row[at(2)] = Value::numeric(Decimal::fromInt(period + side));
                row[at(3)] = Value::numeric(Decimal::fromInt(k * 2 + side));
                row[at(4)] = Value::date(Date::fromYmd(2024, period + side, 1 + k % 28));
                row[at(5)] = Value::character("J/E");
                row[at(6)] = Value::character(text);
                row[at(7)] = Value::numeric(Decimal::fromScaled(side == 0 ? 12345 : -12345, 2));
                row[at(8)] = Value::character(std::to_string(1000000 + batch).substr(1));
                row[at(11)] = Value::character("C" + std::to_string(k));
                row[at(19)] = Value::character("BENCH");
                rows.push_back(std::move(row));
            }
            if (rows.size() >= 20000) {
                gl003.appendRows(rows);
                rows.clear();
            }
        }
    gl003.appendRows(rows);
    session.close("gl003");
}

glreports::GlReportRequest request() {
    glreports::GlReportRequest r;
    r.from = 1;
    r.to = 12;
    r.company = kCompany;
    r.dealerName = "BENCH MOTORS";
    return r;
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-gl-report", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);
    const shell::FiscalCalendar calendar(12, 2024);
    const report::LayoutStore layouts(framework::layoutFolders(nullptr));
    const fs::path csv = bench.root() / "ledger.csv";
    const fs::path pdf = bench.root() / "ledger.pdf";
    size_t listed = 0, extendedRows = 0;
    bool offsetting = true;

    const double all = testing::medianMs(3, [&](int) {
        const glreports::GlReport report = glreports::computeGlReport(session, calendar, request());
        listed = report.rows.size();
        glreports::fillGlExportCursor(session, report);
        {
            report::SessionData rows(session, glreports::kGlReportExport);
            report::writeCsv(rows, csv.string());
        }
        glreports::closeGlReportCursors(session);
    });

    const report::Layout gl300 = layouts.load("GL300");
    const double one = testing::medianMs(3, [&](int run) {
        glreports::GlReportRequest r = request();
        r.account = code(kAccounts / 2 + run);
        const glreports::GlReport report = glreports::computeGlReport(session, calendar, r);
        glreports::fillGlReportCursors(session, r, report);
        {
            report::SessionData rows(session, glreports::kGlReportRows);
            report::renderPdf(gl300, rows, pdf.string());
        }
        glreports::closeGlReportCursors(session);
    });

    const report::Layout extendedLayout = layouts.load("GL300XEX");
    const auto start = Clock::now();
    {
        glreports::GlReportRequest r = request();
        r.extended = true;
        r.balanceSheet = false;
        const glreports::GlReport report = glreports::computeGlReport(session, calendar, r);
        extendedRows = report.rows.size();
        offsetting = !report.rows.empty() && !report.rows.front().offsetting.empty();
        glreports::fillGlReportCursors(session, r, report);
        {
            report::SessionData rows(session, glreports::kGlReportRows);
            report::renderPdf(extendedLayout, rows, pdf.string());
        }
        glreports::closeGlReportCursors(session);
    }
    const double extended = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::printf("%sgl_report_csv_s: %.2f\n", p, all / 1000);
    std::printf("%sone_account_ms: %.1f\n", p, one);
    std::printf("%sextended_s: %.2f\n", p, extended / 1000);
    std::fprintf(stderr, "%slisted %zu rows, extended %zu rows\n", p, listed, extendedRows);
    return listed == size_t(kAccounts * kLinesPerAccount) &&
           extendedRows == size_t(kAccounts / 5 * kLinesPerAccount) && offsetting;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
