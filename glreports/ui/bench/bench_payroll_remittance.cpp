// Speed of the tax report setup's payroll remittance forms and the
// workplace-insurance journal over 500 employees with five years of weekly
// history (130,000 rows). Prints, on SQLite and then with TORQ_TEST_PG naming
// a server with the prefix "pg_": remittance_ms, the payroll deduction
// remittance and the workplace-insurance remittance of periods 1 to 12
// worked out and written as GL310D and GL310E (target 2000, the median of
// three runs); wsib_journal_ms, the workplace-insurance payroll journal of
// those periods built and written as PY602WSIB (target 3000, the median of
// three runs).
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/payroll_remittance.h"
#include "glreports/tax_returns.h"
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

const int kEmployees = testing::benchSize(500, 20);
constexpr int kWeeks = 5 * 52;
const char* const kCompany = "BENCH";
const char* const kClasses[] = {"6311-000", "6312-000", "6351-000", ""};

std::string number(int n) {
    return std::to_string(1000000 + n).substr(1);
}

std::vector<Value> blankRow(const db::Cursor& c) {
    std::vector<Value> blank;
    for (const db::FieldDecl& f : c.structure().fields) blank.push_back(Value::empty(f.type));
    return blank;
}

Value money(long long cents) {
    return Value::numeric(Decimal::fromScaled(cents, 2));
}

void fill(db::Session& session) {
    shell::NewCompany company;
    company.code = kCompany;
    company.yearEndMonth = 12;
    company.fiscalYear = 2024;
    shell::ensureCompanySettings(session, company);
    session.use("py007").append({{"py700", Value::character(kCompany)},
                                 {"py703", Value::character("6311-000")},
                                 {"py704", Value::numeric(Decimal::parse("2.250"))},
                                 {"py705", Value::character("6351-000")},
                                 {"py706", Value::numeric(Decimal::parse("3.100"))},
                                 {"py709", Value::character("WSIB-1")}});
    session.close("py007");
    {
        db::Cursor& py001 = session.use("py001");
        const auto at = [&](const char* name) { return size_t(py001.fieldIndex(name)); };
        const std::vector<Value> blank = blankRow(py001);
        std::vector<std::vector<Value>> rows;
        for (int e = 0; e < kEmployees; ++e) {
            std::vector<Value> row = blank;
            row[at("py100")] = Value::character(kCompany);
            row[at("py101")] = Value::character(number(e));
            row[at("py102")] = Value::character("FIRST" + std::to_string(e));
            row[at("py104")] = Value::character("LAST" + std::to_string(e));
            row[at("py112")] = Value::character("046-454-" + number(e).substr(3));
            row[at("py123")] = Value::character(e % 10 == 9 ? "N" : "Y");
            row[at("py1a6")] = Value::character(kClasses[e % 4]);
            row[at("py1g4")] = Value::logical(e % 7 == 0);
            rows.push_back(std::move(row));
        }
        py001.appendRows(rows);
        session.close("py001");
    }
    db::Cursor& py005 = session.use("py005");
    const auto at = [&](const char* name) { return size_t(py005.fieldIndex(name)); };
    const std::vector<Value> blank = blankRow(py005);
    std::vector<std::vector<Value>> rows;
    rows.reserve(20000);
    const Date first = Date::fromYmd(2020, 1, 10);
    for (int e = 0; e < kEmployees; ++e) {
        for (int w = 0; w < kWeeks; ++w) {
            std::vector<Value> row = blank;
            row[at("py500")] = Value::character(kCompany);
            row[at("py501")] = Value::character(number(100000 + w));
            row[at("py502")] = Value::character(number(e));
            row[at("py503")] =
                Value::character(std::to_string(1000000 + (e * kWeeks + w) % 999999));
            row[at("py543")] = Value::date(first.addDays(7 * w));
            row[at("py504")] = money(100000 + e);
            row[at("py505")] = money(72000);
            row[at("py507")] = money(e % 7 == 0 ? 5000 : 0);
            row[at("py529")] = money(500);
            row[at("py530")] = money(250);
            row[at("py535")] = money(1660);
            row[at("py536")] = money(5950);
            row[at("py538")] = money(300);
            row[at("py539")] = money(12000);
            row[at("py540")] = money(6000);
            row[at("py579")] = money(e % 4 == 1 ? 494 : 0);
            row[at("py584")] = money(w % 13 == 0 ? 10000 : 0);
            row[at("py585")] = money(w >= 4 * 52 ? 400 : 0);
            rows.push_back(std::move(row));
            if (rows.size() >= 20000) {
                py005.appendRows(rows);
                rows.clear();
            }
        }
    }
    py005.appendRows(rows);
    session.close("py005");
}

glreports::TaxReportValues values(db::Session& session, const shell::FiscalCalendar& calendar) {
    glreports::TaxReportValues v;
    v.from = 1;
    v.to = 12;
    std::tie(v.asOf1, v.asOf2) = glreports::taxAsOfDates(calendar, v.year, v.from, v.to);
    v.company = kCompany;
    v.dealerName = "BENCH MOTORS";
    glreports::fillTaxReportValues(session, calendar, v);
    return v;
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-payroll-remittance", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);
    const shell::FiscalCalendar calendar(12, 2024);
    const report::LayoutStore layouts(framework::layoutFolders(nullptr));
    const report::Layout gl310d = layouts.load("GL310D");
    const report::Layout gl310e = layouts.load("GL310E");
    const report::Layout py602 = layouts.load("PY602WSIB");
    const fs::path pdf = bench.root() / "remittance.pdf";

    glreports::DeductionRemittance deduction;
    glreports::WsibRemittance wsib;
    const double forms = testing::medianMs(3, [&](int) {
        const glreports::TaxReportValues v = values(session, calendar);
        deduction = glreports::computeDeductionRemittance(session, v);
        glreports::fillDeductionRemittanceCursors(session, v, deduction);
        {
            report::SessionData rows(session, glreports::kTaxReturnRows);
            report::renderPdf(gl310d, rows, pdf.string());
        }
        wsib = glreports::computeWsibRemittance(session, v);
        glreports::fillWsibRemittanceCursors(session, v, wsib);
        {
            report::SessionData rows(session, glreports::kTaxReturnRows);
            report::renderPdf(gl310e, rows, pdf.string());
        }
        glreports::closePayrollRemittanceCursors(session);
    });

    payroll::JournalRun run;
    const double journal = testing::medianMs(3, [&](int) {
        const glreports::TaxReportValues v = values(session, calendar);
        run = glreports::buildWsibJournal(session, v, false, true);
        {
            report::SessionData rows(session, run.cursor);
            report::renderPdf(py602, rows, pdf.string());
        }
        payroll::closePayrollJournal(session);
    });

    std::printf("%sremittance_ms: %.1f\n", p, forms);
    std::printf("%swsib_journal_ms: %.1f\n", p, journal);
    std::fprintf(stderr, "%s%lld rows counted, %zu classes, %d employees in the journal\n", p,
                 deduction.rows, wsib.classes.size(), run.employees);
    // 2024's 52 weeks of every employee; three employees in four carry a class.
    const int classified = kEmployees - kEmployees / 4;
    return deduction.rows == 52LL * kEmployees && wsib.classes.size() == 3 &&
           run.employees == classified && !deduction.tax112.isZero();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
