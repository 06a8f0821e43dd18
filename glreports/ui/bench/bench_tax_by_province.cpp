// Speed of the tax report by province or state and of the daily operating
// control sheet. Prints, on SQLite and then with TORQ_TEST_PG naming a
// server with the prefix "pg_":
// tax_report_s, the report in summary over 100,000 posted deals, 300,000
// closed documents in the history and two yearly archives and 50,000
// register rows, all in its range, worked out and written as GL310 (target
// 10, one run);
// control_sheet_s, yesterday's sheet over 1,000,000 receivable and 500,000
// payable lines, open items and history, worked out and written as GL302
// (target 10, one run).
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/control_sheet.h"
#include "glreports/tax_by_province.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"
#include "receivables/receivable_tables.h"
#include "service/ro_generations.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kDeals = testing::benchSize(100000, 500);
const int kDocumentsPerYear = testing::benchSize(100000, 500);
const int kRegisterRows = testing::benchSize(50000, 250);
const long long kReceivableLines = testing::benchSize(1000000, 4000);
const long long kPayableLines = testing::benchSize(500000, 2000);
const char* const kCompany = "BENCH";
const int kYear = Date::today().year();
const Date kYesterday = Date::today().addDays(-1);
constexpr size_t kChunk = 5000;

const char* const kProvinces[] = {"ON ", "QC ", "PEI", "AB ", "BC ", "NS "};

std::vector<Value> blankRow(const db::Cursor& c) {
    std::vector<Value> blank;
    for (const db::FieldDecl& f : c.structure().fields) blank.push_back(Value::empty(f.type));
    return blank;
}

Value money(long long cents) {
    return Value::numeric(Decimal::fromScaled(cents, 2));
}

// Appends `count` rows to `table`, each set by `set` over a blank row, in
// chunks.
void fillTable(db::Session& session, const std::string& table, long long count,
               const std::function<void(long long, std::vector<Value>&,
                                        const std::function<size_t(const char*)>&)>& set) {
    db::Cursor& c = session.use(table, "bench_fill");
    const std::vector<Value> blank = blankRow(c);
    const auto at = [&](const char* name) { return size_t(c.fieldIndex(name)); };
    std::vector<std::vector<Value>> rows;
    for (long long i = 0; i < count; ++i) {
        std::vector<Value> row = blank;
        set(i, row, at);
        rows.push_back(std::move(row));
        if (rows.size() >= kChunk) {
            c.appendRows(rows);
            rows.clear();
        }
    }
    c.appendRows(rows);
    session.close("bench_fill");
}

std::string number(const char* prefix, long long n) {
    return prefix + std::to_string(1000000 + n).substr(1);
}

// A day of the range: the years before back to two before the current one.
Date dayOf(long long i, int year) {
    return Date::fromYmd(year, int(i % 12) + 1, int(i % 28) + 1);
}

void fillTaxReport(db::Session& session) {
    fillTable(session, "cu001", kDeals, [](long long i, std::vector<Value>& r, const auto& at) {
        r[at("cu100")] = Value::character(kCompany);
        r[at("cu101")] = Value::character(number("VIN", i));
        r[at("cu1d9")] = Value::character(number("S-", i));
        r[at("cu160")] = Value::date(i % 50 == 0 ? kYesterday : dayOf(i, kYear - int(i % 3)));
        r[at("cu188")] = Value::logical(true);
        r[at("cu1k4")] = Value::logical(true);
        r[at("cu144")] = Value::logical(true);
        r[at("cu1e2")] = Value::logical(true);
        r[at("cu109")] = Value::character(kProvinces[i % 6]);
        r[at("cu191")] = Value::character(i % 2 ? "FINANCE" : "CASH");
        r[at("cu104")] = Value::character("CUSTOMER " + std::to_string(i));
        r[at("cu190")] = money(2000000 + i % 1000);
        r[at("cu1d0")] = money(300000);
        r[at("cu1d1")] = money(100000);
        r[at("cu1m3")] = money(50000);
    });
    fillTable(session, "cu002", kDeals, [](long long i, std::vector<Value>& r, const auto& at) {
        r[at("cu200")] = Value::character(kCompany);
        r[at("cu201")] = Value::character(number("S-", i));
        r[at("cu2n6")] = money(10000);
        r[at("cu2n7")] = Value::logical(i % 2 == 0);
    });
    fillTable(session, "cu003", kDeals, [](long long i, std::vector<Value>& r, const auto& at) {
        r[at("cu300")] = Value::character(kCompany);
        r[at("cu301")] = Value::character(number("S-", i));
        r[at("cu370")] = Value::character(i % 2 ? "4100" : "1100");
        r[at("cu371")] = money(1000);
    });
    // The history and the archives of the two years before.
    for (int back = 0; back < 3; ++back) {
        std::string table = "oe001h";
        if (back > 0) {
            const auto year = service::ArchiveYear::of(kYear - back, kYear);
            service::ensureArchiveSet(session, *year);
            table = service::Generation::archive(*year).table(service::RoTable::Header);
        }
        const char* const types[] = {"RO", "WR", "CR", "IN", "PT", "RT", "RO", "RO"};
        fillTable(session, table, kDocumentsPerYear,
                  [&](long long i, std::vector<Value>& r, const auto& at) {
                      r[at("oe100")] = Value::character(kCompany);
                      r[at("oe101")] = Value::character(number("", i + back * 1000000LL));
                      r[at("oe146")] = Value::character(types[i % 8]);
                      r[at("oe147")] = Value::character("H");
                      r[at("oe132")] = Value::date(
                          back == 0 && i % 100 == 0 ? kYesterday : dayOf(i, kYear - back));
                      r[at("oe111")] = Value::character(kProvinces[i % 6]);
                      r[at("oe154")] = Value::character(i % 40 ? "C-1" : "[INTERNAL]");
                      r[at("oe106")] = Value::character("OWNER " + std::to_string(i));
                      r[at("oe150")] = money(10000 + i % 500);
                      r[at("oe151")] = money(5000);
                      r[at("oe143")] = Value::numeric(Decimal::fromInt(5));
                      r[at("oe144")] = Value::numeric(Decimal::fromInt(8));
                      r[at("oe176")] = Value::logical(i % 3 == 0);
                  });
    }
    fillTable(session, "ar003", kRegisterRows,
              [](long long i, std::vector<Value>& r, const auto& at) {
                  r[at("ar300")] = Value::character(kCompany);
                  r[at("ar301")] = Value::character(number("S-", i % kDeals));
                  r[at("ar302")] = Value::character(number("", i));
                  r[at("ar303")] = Value::date(dayOf(i, kYear - int(i % 3)));
                  r[at("ar307")] = money(500);
                  r[at("ar309")] = money(10500);
                  r[at("ar311")] = Value::character(kProvinces[i % 6]);
              });
}

// The lines of one open-item table (`prefix` "ar1", "ar2", "pa1", "pa2"):
// invoices of ten lines, a document line and nine payments, dated over the
// last two years.
void fillLines(db::Session& session, const std::string& table, const std::string& prefix,
               long long count, long long offset) {
    const bool paidOff = prefix.back() == '2';
    std::vector<std::string> names;
    for (int n = 0; n <= 6; ++n) names.push_back(prefix + "0" + std::to_string(n));
    fillTable(session, table, count, [&](long long i, std::vector<Value>& row, const auto& at) {
        const long long invoice = (i + offset) / 10;
        const int line = int((i + offset) % 10);
        row[at(names[0].c_str())] = Value::character(kCompany);
        row[at(names[1].c_str())] = Value::character(
            prefix[0] == 'p' ? "S" + std::to_string(invoice % 999) : number("S-", invoice % 20000));
        row[at(names[2].c_str())] = Value::character(number("", invoice));
        row[at(names[3].c_str())] = Value::character("  " + std::to_string(line));
        row[at(names[4].c_str())] = Value::character(line == 0 ? "INV" : "PMT");
        row[at(names[5].c_str())] = Value::date(Date::today().addDays(-(invoice % 700) + line * 3));
        // Open invoices are half paid, history ones whole.
        row[at(names[6].c_str())] = money(line == 0 ? 90000 : paidOff ? -10000 : -5000);
    });
}

void fillControlSheet(db::Session& session) {
    // Half of each ledger's lines open, half paid off into its history.
    fillLines(session, "ar001", "ar1", kReceivableLines / 2, 0);
    fillLines(session, "ar002", "ar2", kReceivableLines / 2, kReceivableLines / 2);
    fillLines(session, "pa001", "pa1", kPayableLines / 2, 0);
    fillLines(session, "pa002", "pa2", kPayableLines / 2, kPayableLines / 2);
}

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-tax-by-province", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fillTaxReport(session);
    fillControlSheet(session);
    const report::LayoutStore layouts(framework::layoutFolders(nullptr));
    const fs::path pdf = bench.root() / "report.pdf";

    glreports::TaxByProvinceRequest r;
    r.company = kCompany;
    r.country = "CAN";
    r.province = "ON ";
    r.options = std::string(200, '0');
    r.asOf1 = Date::fromYmd(kYear - 2, 1, 1);
    r.asOf2 = Date::fromYmd(kYear, 12, 31);
    r.currentYear = kYear;
    r.dealerName = "BENCH MOTORS";
    r.range = "Current Year From Period 1 To 12";
    const report::Layout gl310 = layouts.load("GL310");
    auto start = Clock::now();
    glreports::TaxByProvinceReport report = glreports::calc_taxreport(session, r);
    glreports::fillTaxByProvinceCursors(session, r, report);
    {
        report::SessionData rows(session, glreports::kTaxByProvinceRows);
        report::renderPdf(gl310, rows, pdf.string());
    }
    glreports::closeTaxByProvinceCursors(session);
    const double tax = seconds(start);

    glreports::ControlSheetRequest s;
    s.company = kCompany;
    s.country = "CAN";
    s.province = "ON ";
    s.options = r.options;
    s.asOf = kYesterday;
    s.today = Date::today();
    s.dealerName = "BENCH MOTORS";
    const report::Layout gl302 = layouts.load("GL302");
    start = Clock::now();
    const glreports::ControlSheet sheet = glreports::calc_docsheet(session, s);
    glreports::fillControlSheetCursors(session, s, sheet);
    {
        report::SessionData rows(session, glreports::kControlSheetRows);
        report::renderPdf(gl302, rows, pdf.string());
    }
    glreports::closeControlSheetCursors(session);
    const double control = seconds(start);

    std::printf("%stax_report_s: %.2f\n", p, tax);
    std::printf("%scontrol_sheet_s: %.2f\n", p, control);
    Decimal sales;
    for (const auto& l : report.lines) sales += l.sales;
    std::fprintf(stderr, "%s%zu tax lines, sales %s; %zu sheet rows, receivables current %s\n", p,
                 report.lines.size(), sales.toString(2).c_str(), sheet.rows.size(),
                 sheet.figure("ar00days").toString(2).c_str());
    // Every kind and province has its line; the sheet lists the day's deals
    // and documents and ages both ledgers.
    return report.lines.size() == 18 && sheet.rows.size() > 2 &&
           !sheet.figure("ar00days").isZero() && !sheet.figure("ap00days").isZero();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
