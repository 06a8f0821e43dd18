// Speed of the balance sheet over company locations of 20,000 accounts each
// (the same codes in every location, spread over the seven balance-sheet
// types, income and expense, amounts in the brought-forward value and every
// period of the current and the previous year). Prints, on SQLite and then
// with TORQ_TEST_PG naming a server with the prefix "pg_": bs_s, the
// complete year-to-date statement of one location with the last year and
// the inventory movement composed and written as a PDF (target 3), and
// bs_consolidated_s, the same merged over five locations (target 10); each
// the median of three runs.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "glreports/balance_sheet.h"
#include "glreports/statement_lines.h"
#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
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
constexpr int kLocations = 5;
const char* const kCompany = "BENCH";

// The location's company and its chart: account n of type n % 9 with n
// cents in every amount, every fifth one a credit; its parts inventory
// account is the first.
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
    for (FiscalYear y : {FiscalYear::Current, FiscalYear::Previous}) {
        amounts.push_back(at(ledger::broughtForwardField(y)));
        for (int p = 1; p <= 12; ++p) amounts.push_back(at(ledger::periodTotalField(y, p)));
    }
    std::vector<Value> blank;
    for (const db::FieldDecl& f : decl.fields) blank.push_back(Value::empty(f.type));
    const std::vector<std::string>& types = ledger::accountTypes();
    std::vector<std::vector<Value>> rows;
    rows.reserve(size_t(kAccounts));
    for (int n = 0; n < kAccounts; ++n) {
        std::vector<Value> row = blank;
        row[at("gl100")] = Value::character(kCompany);
        row[at("gl101")] = Value::character(std::to_string(10000000 + n).substr(1));
        row[at("gl102")] = Value::character("ACCOUNT NUMBER " + std::to_string(n));
        row[at("gl103")] = Value::character(types[size_t(n) % types.size()]);
        const Decimal cents = Decimal::fromScaled((n % 5 == 0 ? -1 : 1) * (n + 1), 2);
        for (size_t a : amounts) row[a] = Value::numeric(cents);
        rows.push_back(std::move(row));
    }
    gl001.appendRows(rows);
    session.close("gl001");
    db::Cursor& gl005 = session.use("gl005");
    gl005.append({{"gl500", Value::character(kCompany)},
                  {"gl501", Value::numeric(Decimal::fromInt(12))},
                  {"gl516", Value::character("0000000")}});
    session.close("gl005");
}

// The statement of the request, composed and written as a PDF.
size_t toPdf(db::Session& session, const glreports::BalanceSheetRequest& request,
             const report::Layout& layout, const fs::path& file) {
    const glreports::BalanceSheet sheet = glreports::computeBalanceSheet(session, request);
    glreports::fillStatementCursors(session, sheet.header, sheet.lines,
                                    glreports::StatementWidth::BalanceSheet);
    {
        report::SessionData rows(session, glreports::kStatementRows);
        report::renderPdf(layout, rows, file.string());
    }
    glreports::closeStatementCursors(session);
    return sheet.lines.size();
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-balance-sheet", backend,
                                     testing::benchCompanyCatalogue());
    std::vector<std::unique_ptr<db::Location>> locations;
    std::vector<std::unique_ptr<db::Session>> sessions;
    {
        db::Cursor& setup = bench.session.use("de_setup");
        setup.appendBlank();
        const char* paths[] = {"local_path", "net_path", "net_path2", "net_path3", "net_path4"};
        for (int n = 0; n < kLocations; ++n) {
            const std::string folder = "LOC" + std::to_string(n + 1);
            locations.push_back(
                std::make_unique<db::Location>(bench.installation, bench.root() / folder, true));
            sessions.push_back(std::make_unique<db::Session>(*locations.back()));
            fill(*sessions.back());
            setup.replace(paths[n], Value::character(folder + "/"));
        }
        bench.session.close("de_setup");
    }
    db::Session& connected = *sessions.front();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(nullptr)).load("GL500");
    glreports::BalanceSheetRequest request;
    request.period = 6;
    request.foreignExchange = "NO";
    request.inventory = "YES";
    request.previousYear = 1;
    request.yearToDate = 1;
    request.dealerName = "BENCH MOTORS";
    const fs::path pdf = bench.root() / "balance.pdf";
    size_t lines = 0, mergedLines = 0;
    const double single =
        testing::medianMs(3, [&](int) { lines = toPdf(connected, request, layout, pdf); });
    glreports::BalanceSheetRequest merged = request;
    merged.locations = "*****";
    const double consolidated =
        testing::medianMs(3, [&](int) { mergedLines = toPdf(connected, merged, layout, pdf); });
    std::printf("%sbs_s: %.2f\n", p, single / 1000);
    std::printf("%sbs_consolidated_s: %.2f\n", p, consolidated / 1000);
    sessions.clear();
    locations.clear();
    // The same codes merge: the consolidated statement has the lines of one.
    return lines > size_t(kAccounts / 2) && mergedLines == lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's layouts of this build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
