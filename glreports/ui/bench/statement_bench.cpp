// The company of the statements' benchmarks.
#include "glreports/ui/bench/statement_bench.h"

#include <string>

#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "shell/company_setup.h"

namespace torq::testing {

namespace {

using ledger::FiscalYear;

void fill(db::Session& session, int accounts) {
    const char* company = kStatementBenchCompany;
    shell::NewCompany settings;
    settings.code = company;
    settings.yearEndMonth = 12;
    settings.fiscalYear = 2024;
    shell::ensureCompanySettings(session, settings);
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
    rows.reserve(size_t(accounts));
    for (int n = 0; n < accounts; ++n) {
        std::vector<Value> row = blank;
        row[at("gl100")] = Value::character(company);
        row[at("gl101")] = Value::character(std::to_string(10000000 + n).substr(1));
        row[at("gl102")] = Value::character("ACCOUNT NUMBER " + std::to_string(n));
        const std::string& type = types[size_t(n) % types.size()];
        row[at("gl103")] = Value::character(type);
        if (type == "INCOME" || type == "EXPENSE") {
            const std::vector<std::string>& codes = ledger::profitLossCodes(type);
            row[at("gl157")] = Value::character(codes[size_t(n / types.size()) % codes.size()]);
        }
        const Decimal cents = Decimal::fromScaled((n % 5 == 0 ? -1 : 1) * (n + 1), 2);
        for (size_t a : amounts) row[a] = Value::numeric(cents);
        rows.push_back(std::move(row));
    }
    gl001.appendRows(rows);
    session.close("gl001");
    db::Cursor& gl005 = session.use("gl005");
    gl005.append({{"gl500", Value::character(company)},
                  {"gl501", Value::numeric(Decimal::fromInt(12))},
                  {"gl516", Value::character("0000000")}});
    session.close("gl005");
}

}  // namespace

StatementBenchLocations makeStatementLocations(BenchInstallation& bench, int accounts) {
    StatementBenchLocations out;
    db::Cursor& setup = bench.session.use("de_setup");
    setup.appendBlank();
    const char* paths[] = {"local_path", "net_path", "net_path2", "net_path3", "net_path4"};
    for (int n = 0; n < 5; ++n) {
        const std::string folder = "LOC" + std::to_string(n + 1);
        out.locations.push_back(
            std::make_unique<db::Location>(bench.installation, bench.root() / folder, true));
        out.sessions.push_back(std::make_unique<db::Session>(*out.locations.back()));
        fill(*out.sessions.back(), accounts);
        setup.replace(paths[n], Value::character(folder + "/"));
    }
    bench.session.close("de_setup");
    return out;
}

}  // namespace torq::testing
