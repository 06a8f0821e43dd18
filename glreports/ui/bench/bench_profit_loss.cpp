// Speed of the profit and loss statement over a company of 20,000 income and
// expense accounts spread over the fifteen sections, half of them in a
// foreign currency with rates for every period, amounts and budgets in every
// period of the current and the previous year. Prints, on SQLite and then
// with TORQ_TEST_PG naming a server with the prefix "pg_": pl_fx_s, the
// complete statement of period 12 with the budget, the last year and the
// foreign exchange restatement composed and written as a PDF on GL600B
// (target 5), the median of three runs.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/profit_loss.h"
#include "glreports/statement_lines.h"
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

namespace {

namespace fs = std::filesystem;
using namespace torq;
using ledger::FiscalYear;

const int kAccounts = testing::benchSize(20000, 200);
const char* const kCompany = "BENCH";

// Account n in section n % 15 with n cents in every amount and budget,
// every odd one in US dollars at 1.25 + period / 1000.
void fill(db::Session& session) {
    shell::NewCompany company;
    company.code = kCompany;
    company.yearEndMonth = 12;
    company.fiscalYear = 2024;
    shell::ensureCompanySettings(session, company);
    db::Cursor& gl001 = session.use("gl001");
    const db::TableDecl& decl = gl001.structure();
    const auto at = [&](const std::string& name) { return size_t(gl001.fieldIndex(name)); };
    std::vector<size_t> amounts;
    for (FiscalYear y : {FiscalYear::Current, FiscalYear::Previous})
        for (int p = 1; p <= 12; ++p) amounts.push_back(at(ledger::periodTotalField(y, p)));
    for (int p = 1; p <= 12; ++p) amounts.push_back(at(ledger::budgetField(FiscalYear::Current, p)));
    std::vector<Value> blank;
    for (const db::FieldDecl& f : decl.fields) blank.push_back(Value::empty(f.type));
    const std::vector<glreports::ProfitLossSection>& sections = glreports::profitLossSections();
    std::vector<std::vector<Value>> rows;
    rows.reserve(size_t(kAccounts));
    for (int n = 0; n < kAccounts; ++n) {
        const glreports::ProfitLossSection& section = sections[size_t(n) % sections.size()];
        std::vector<Value> row = blank;
        row[at("gl100")] = Value::character(kCompany);
        row[at("gl101")] = Value::character(std::to_string(10000000 + n).substr(1));
        row[at("gl102")] = Value::character("ACCOUNT NUMBER " + std::to_string(n));
        row[at("gl103")] = Value::character(section.type);
        row[at("gl157")] = Value::character(section.code);
        row[at("gl156")] = Value::character(n % 2 ? "USD" : "CA");
        const Decimal cents =
            Decimal::fromScaled((section.income ? -1 : 1) * (n % 7 == 0 ? -1 : 1) * (n + 1), 2);
        for (size_t a : amounts) row[a] = Value::numeric(cents);
        rows.push_back(std::move(row));
    }
    gl001.appendRows(rows);
    session.close("gl001");
    db::Cursor& cr001 = session.use("cr001");
    std::vector<std::pair<std::string, Value>> rates = {{"cr100", Value::character(kCompany)},
                                                        {"cr101", Value::character("USD")}};
    for (int n = 104; n <= 163; ++n)
        rates.push_back({"cr" + std::to_string(n),
                         Value::numeric(Decimal::fromScaled(1250 + (n - 104) % 12 + 1, 3))});
    cr001.append(rates);
    session.close("cr001");
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-profit-loss", backend,
                                     testing::benchCompanyCatalogue());
    fill(bench.session);
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(nullptr)).load("GL600B");
    glreports::ProfitLossRequest request;
    request.period = 12;
    request.budget = "YES";
    request.previousYear = 1;
    request.foreignExchange = "YES";
    request.dealerName = "BENCH MOTORS";
    const fs::path pdf = bench.root() / "profit.pdf";
    size_t lines = 0, exchangeLines = 0;
    const double seconds = testing::medianMs(3, [&](int) {
        const glreports::ProfitLoss pl = glreports::computeProfitLoss(bench.session, request);
        lines = pl.lines.size();
        exchangeLines = 0;
        for (const glreports::StatementLine& l : pl.lines)
            if (l.col1.find("on FOREIGN EXCHANGE") != std::string::npos) ++exchangeLines;
        glreports::fillStatementCursors(bench.session, pl.header, pl.lines,
                                        glreports::StatementWidth::ProfitLoss);
        {
            report::SessionData rows(bench.session, glreports::kStatementRows);
            report::renderPdf(layout, rows, pdf.string());
        }
        glreports::closeStatementCursors(bench.session);
    }) / 1000;
    std::printf("%spl_fx_s: %.2f\n", p, seconds);
    // Every account prints, and each of the fifteen sections is restated.
    return lines > size_t(kAccounts) && exchangeLines == 15;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's layouts of this build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
