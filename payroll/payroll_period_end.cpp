// The payroll month-end and year-end.
#include "payroll/payroll_period_end.h"

#include <utility>

#include "framework/table_pack.h"
#include "ledger/open_item_access.h"
#include "ledger/period_end.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Each total of the employee and the history field it sums.
const std::vector<std::pair<std::string, std::string>>& yearToDateTotals() {
    static const std::vector<std::pair<std::string, std::string>> totals = {
        {"py163", "py536"}, {"py164", "py537"}, {"py165", "py535"}, {"py166", "py538"},
        {"py1e4", "py579"}, {"py1g5", "py585"}, {"py1g6", "py586"}};
    return totals;
}

}  // namespace

const std::vector<std::string>& monthEndTables() {
    static const std::vector<std::string> tables = {"py001", "py002", "py003", "py004",
                                                    "py005", "py006", "py007", "py008",
                                                    "py009", "py00a", "py00b", "py00c"};
    return tables;
}

MonthEndResult runPayrollMonthEnd(db::Session& session) {
    MonthEndResult result;
    const db::Catalogue& catalogue = session.location().companyDatabase()->catalogue();
    std::vector<std::pair<std::string, std::string>> held;  // table, alias
    const auto release = [&] {
        for (auto it = held.rbegin(); it != held.rend(); ++it) session.close(it->second);
        held.clear();
    };
    for (const std::string& table : monthEndTables()) {
        if (!catalogue.find(db::DatabaseKind::Company, table)) continue;
        const std::string alias = "payroll_month_end_" + table;
        try {
            if (!framework::openExclusive(session, table, alias)) {
                result.busy.push_back(table);
                result.messages.push_back(ledger::tableInUseMessage(table));
                continue;
            }
        } catch (...) {
            release();
            throw;
        }
        held.emplace_back(table, alias);
    }
    if (!result.busy.empty()) {
        release();
        return result;
    }
    for (const auto& [table, alias] : held) {
        // The pay history's tags are rebuilt before its pack, the others' after.
        framework::PackSteps steps;
        steps.reindexFirst = table == "py008";
        steps.reindex = table != "py008";
        result.removed += framework::packOpenTable(session.cursor(alias), steps);
        ++result.tables;
    }
    release();
    result.done = true;
    return result;
}

ledger::LedgerMessage yearEndRefusedMessage() {
    return {
        "THE CURRENT SYSTEM DATE DOES NOT MATCH THE CALENDAR YEAR-END DATE.\n"
        "USER-ID 'SUPERVISOR' MUST BE USED TO UPDATE AND RE-SET YEAR-TO-DATE FIGURES.\n"
        "YEAR-END UPDATE ON EMPLOYEE RECORDS WILL NOT BE PERFORMED.",
        16, "Warning", false};
}

YearEndResult runPayrollYearEnd(db::Session& session, const YearEndContext& context) {
    YearEndResult result;
    if (context.today.month() != 1 && utf8::trimmed(context.userId) != "SUPERVISOR") {
        result.messages.push_back(yearEndRefusedMessage());
        return result;
    }
    result.payrollYear = context.today.year() + (context.today.month() == 12 ? 1 : 0);
    HistoryRows which;
    which.depositYear = result.payrollYear;
    which.withPrivate = true;
    std::vector<std::string> sources;
    for (const auto& [total, source] : yearToDateTotals()) sources.push_back(source);

    const std::string company =
        utf8::padRightWhole(utf8::trimRight(context.company), size_t(kCompanyWidth));
    db::Session::Transaction unit(session);
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_year_end");
    std::vector<std::pair<long long, std::string>> staff;
    if (employees->seek(company))
        employees->scan(
            {{},
             db::Condition([&](const db::Cursor& e) { return e.padded("py100") == company; }),
             true},
            [&](db::Cursor& e) { staff.emplace_back(e.recno(), e.text("py101")); });
    for (const auto& [recno, number] : staff) {
        const std::vector<Decimal> sums = historySums(session, company, number, which, sources);
        db::FieldValues values;
        for (size_t i = 0; i < sources.size(); ++i)
            values.emplace_back(yearToDateTotals()[i].first, Value::numeric(sums[i]));
        employees->go(recno);
        employees->replace(values);
        ++result.employees;
    }
    unit.commit();
    result.done = true;
    return result;
}

}  // namespace torq::payroll
