// Speed of the payables reports over 5,000 suppliers with 500,000 open and
// 1,500,000 history lines (one supplier with 10,000 history lines of its
// own): prints ap_by_supplier_s, the summary by supplier as of a past date
// written to PDF (the merge of both tables, the ageing and the pages), and
// ap_by_invoice_s, the detail by invoice number aged against today with
// its pages drawn as the preview shows them (every open line listed), and
// ap_printout_ms, the busy supplier's history print-out with its complete
// list of lines (rendered to PDF), on SQLite; then, with TORQ_TEST_PG
// naming a server, the same with "pg_". Targets: 20 and 10 seconds, and
// 2,000 milliseconds.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/ap_by_invoice.h"
#include "payables/ap_by_supplier.h"
#include "payables/ap_printout.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/render.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSuppliers = testing::benchSize(5000, 50);
const int kOpenLines = testing::benchSize(500000, 2000);
const int kHistoryLines = testing::benchSize(1500000, 6000);
const int kBusyHistory = testing::benchSize(10000, 100);  // the one supplier's
constexpr int kLinesPerInvoice = 4;
const char* const kCompany = "BENCH";
const Date kToday = Date::fromYmd(2025, 6, 30);
const Date kAsOf = Date::fromYmd(2025, 3, 31);

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string supplierCode(int n) {
    return "S" + digits(n, 4);
}

// `count` lines in invoices of four (an invoice and three payments) for
// the suppliers in turn from `first`, control numbers from `control`; the
// one busy supplier S0000 takes `busy` lines first.
void fill(db::Cursor& table, int count, int busy, long long control, int spread) {
    const Value company = Value::character(kCompany);
    const Value currency = Value::character("CAN");
    long long i = 0;
    table.appendRows([&](std::vector<Value>& row) {
        if (i >= count) return false;
        const long long invoice = i / kLinesPerInvoice;
        const int line = int(i % kLinesPerInvoice);
        const int supplier = i < busy ? 0 : 1 + int(invoice % (kSuppliers - 1));
        const Date date = kToday.addDays(-int((invoice * 7) % spread) - line * 10);
        row = {company,
               Value::character(supplierCode(supplier)),
               Value::character(digits(control + invoice, 7)),
               Value::character(std::string(2, ' ') + std::to_string(line)),
               Value::character(line ? "PAY" : "INV"),
               Value::date(date),
               Value::numeric(Decimal::parse(line ? "-100.00" : "400.00")),
               currency,
               Value::character(line ? "CHQ" + digits(i, 6) : ""),
               Value::character("REF" + digits(invoice, 6)),
               Value::character("REMARK")};
        ++i;
        return true;
    });
}

bool measure(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-ap-reports", backend, catalogue);
    db::Session& session = bench.session;
    {
        db::Session::Transaction unit(session);
        db::Cursor& suppliers = session.use("su001");
        for (int i = 0; i < kSuppliers; ++i)
            suppliers.append({{"su100", Value::character(kCompany)},
                              {"su101", Value::character(supplierCode(i))},
                              {"su102", Value::character("SUPPLIER " + std::to_string(i))}});
        unit.commit();
    }
    // Open lines up to a year old, history up to three years.
    fill(session.use("pa001"), kOpenLines, 0, 1000000, 365);
    fill(session.use("pa002"), kHistoryLines, kBusyHistory, 3000000, 1095);
    session.close("pa001");
    session.close("pa002");
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});

    payables::SupplierReportRequest request;
    request.company = kCompany;
    request.country = "CANADA";
    request.asOf = kAsOf;
    request.today = kToday;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<payables::SupplierSummaryRow> rows =
        payables::payablesBySupplier(session, request);
    payables::SupplierReportHeader header;
    header.dealerName = "BENCH MOTORS";
    header.selection = payables::supplierReportSelection(false, kAsOf);
    payables::buildSupplierSummaryCursors(session, header, rows);
    {
        session.select("summary_rpt");
        report::SessionData data(session, "summary_rpt");
        report::OutputRequest pdf;
        pdf.destination = report::Destination::Pdf;
        pdf.fileName = (bench.root() / "summary.pdf").string();
        report::runReport(report::LayoutStore({fs::path(TORQ_LAYOUT_FOLDER)}).load("pa110"), data,
                          pdf);
    }
    const double bySupplier =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto detailStart = std::chrono::steady_clock::now();
    const std::vector<payables::PayableReportRow> lines =
        payables::payablesByInvoice(session, kCompany, {true, true, true, true}, kToday, false);
    payables::buildPayableReportCursors(session, "ACCOUNTS PAYABLE BY INVOICE NUMBER",
                                        "BENCH MOTORS", "", "", lines, false);
    size_t pages = 0;
    {
        session.select("INVOICE_RPT");
        report::SessionData data(session, "INVOICE_RPT");
        pages = report::renderDocument(
                    report::LayoutStore({fs::path(TORQ_LAYOUT_FOLDER)}).load("pa200"), data)
                    .pages.size();
    }
    const double byInvoice =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - detailStart).count();
    const auto printoutStart = std::chrono::steady_clock::now();
    payables::SupplierPrintoutHeader printoutHeader;
    printoutHeader.title = "SUPPLIER PAYABLES TRANSACTION PRINT-OUT";
    printoutHeader.dealerName = "BENCH MOTORS";
    printoutHeader.supplier = payables::printoutSupplier(session, kCompany, supplierCode(0));
    const std::vector<payables::PrintoutLine> history = payables::printoutRows(
        payables::supplierHistory(session, {kCompany, ""}, supplierCode(0), true), {}, false);
    payables::buildSupplierPrintoutCursors(session, printoutHeader, std::nullopt, history,
                                           "HISTORY_RPT");
    {
        session.select("HISTORY_RPT");
        report::SessionData data(session, "HISTORY_RPT");
        report::OutputRequest pdf;
        pdf.destination = report::Destination::Pdf;
        pdf.fileName = (bench.root() / "printout.pdf").string();
        report::runReport(report::LayoutStore({fs::path(TORQ_LAYOUT_FOLDER)}).load("pa100"), data,
                          pdf);
    }
    const double printout =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - printoutStart).count();
    std::printf("%ssuppliers: %d\n", p, kSuppliers);
    std::printf("%sopen_lines: %d\n", p, kOpenLines);
    std::printf("%shistory_lines: %d\n", p, kHistoryLines);
    std::printf("%ssummary_rows: %zu\n", p, rows.size());
    std::printf("%sap_by_supplier_s: %.2f\n", p, bySupplier);
    std::printf("%sby_invoice_rows: %zu\n", p, lines.size());
    std::printf("%sby_invoice_pages: %zu\n", p, pages);
    std::printf("%sap_by_invoice_s: %.2f\n", p, byInvoice);
    std::printf("%sprintout_rows: %zu\n", p, history.size());
    std::printf("%sap_printout_ms: %.0f\n", p, printout * 1000);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
