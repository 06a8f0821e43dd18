// The run bench's company data.
#include "app/bench/run_bench_data.h"

#include <cstdio>
#include <functional>

#include "payroll/payroll_files.h"
#include "payroll/t4_amounts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::app::bench {

namespace {

// The employees a payroll run takes: a large dealership's payroll, whatever
// the size of the rest of the company.
constexpr long long kPayrollEmployees = 1000;

// True when `field` appears in a key or a condition of one of `t`'s tags.
bool inATag(const db::TableDecl& t, const std::string& field) {
    for (const db::TagDecl& tag : t.tags)
        if (tag.key.find(field) != std::string::npos ||
            tag.forCondition.find(field) != std::string::npos)
            return true;
    return false;
}

// Calls `change` on every row of `table`, when the company declares it, in
// one unit of work; with `amounts`, first sets every numeric field that no
// tag reads to that amount.
void shape(db::Session& session, const char* table, const std::function<void(db::Cursor&)>& change,
           const Decimal* amounts = nullptr) {
    const db::TableDecl* t =
        session.location().companyDatabase()->catalogue().find(db::DatabaseKind::Company, table);
    if (!t) return;
    std::vector<std::string> flat;
    if (amounts)
        for (const db::FieldDecl& f : t->fields)
            if (f.type == Type::Numeric && !inATag(*t, f.name)) flat.push_back(f.name);
    long long rows = 0;
    try {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use(table, "run_bench_shape");
        for (c.goTop(); !c.eof(); c.skip(), ++rows) {
            for (const std::string& f : flat) c.replace(f, *amounts);
            if (change) change(c);
        }
        session.close("run_bench_shape");
        unit.commit();
    } catch (const db::DbError& e) {
        if (session.isOpen("run_bench_shape")) session.close("run_bench_shape");
        std::fprintf(stderr, "shape: %s left as filled: %s\n", table, e.what());
        return;
    }
    std::fprintf(stderr, "shape: %s %lld rows\n", table, rows);
}

}  // namespace

void shapeForRuns(const db::Location& location, const std::string& company) {
    db::Session session(location);
    const Decimal one = Decimal::fromInt(1);
    // Vehicles cost 10,000.00, with cost lines of 100.00 and nothing else
    // in their total cost.
    shape(session, "ve001", [](db::Cursor& v) {
        v.replace("ve115", Decimal::fromInt(10000));
        for (const char* f : {"ve117", "ve144", "ve162", "ve163", "ve164", "ve165", "ve166",
                              "ve167", "ve193", "ve1e5", "ve1e6"})
            v.replace(f, Decimal());
    });
    shape(session, "ve002", [](db::Cursor& l) { l.replace("ve205", Decimal::fromInt(100)); });
    // Employees with an e-mail address and a bank account.
    shape(session, "py001", [](db::Cursor& e) {
        e.replace("py1f4", "employee@example.com");
        e.replace("py118", "003-12345-000001234567");
    });
    // The company's originator and business number, and its address.
    shape(session, "py002", [](db::Cursor& o) {
        o.replace("py201", "1234567890");
        o.replace("py202", 1LL);
        o.replace("py208", "123456789RP0001");
    });
    shape(session, "de001", [](db::Cursor& d) {
        d.replace("de102", "1 MAIN ST");
        d.replace("de104", "TORONTO");
        d.replace("de105", "ON");
        d.replace("de107", "M5V 2T6");
    });
    // Payroll lines and history of 1.00 an amount, the first
    // kPayrollEmployees lines in the file the payroll's runs take (the
    // newest registered one); every other line posted without a cheque
    // number, the rest open.
    const std::vector<payroll::PayrollFileRow> newest = payroll::payrollFilesAfter(
        session, {company, true, payroll::FileSelection::AnyRegistered}, std::string(), 1);
    shape(
        session, "py004",
        [&](db::Cursor& l) {
            const bool posted = l.recno() % 2 == 0;
            if (!newest.empty() && l.recno() <= kPayrollEmployees)
                l.replace("py401", newest.front().number);
            l.replace("py409", posted ? "*" : " ");
            l.replace("py436", "");
        },
        &one);
    shape(session, "py005", {}, &one);
    // The deals are the company's (their tables name no company field the
    // fill would give its code), the sold ones not yet exported. Their
    // customers are of the kinds a dealership keeps, told by the number's
    // first two letters: sales, service and parts customers and prospects in
    // turn, the rest of the number kept so that each stays its own.
    shape(session, "cu001", [&](db::Cursor& d) {
        d.replace("cu100", company);
        static const char* const kinds[] = {"S-", "V-", "P-", "S-"};
        const long long turn = d.recno() % 4;
        const std::string number = d.text("cu1d9");
        const std::string rest = number.size() > 2 ? number.substr(2) : number;
        d.replace("cu1d9", kinds[turn] + rest);
        if (turn == 3) d.replace("cu101", "S-" + rest);
    });
    // The company's first account of the chart is its retained earnings,
    // as the ledger's year-end wants.
    std::string firstAccount;
    {
        db::Cursor& chart = session.use("gl001", "run_bench_chart", db::OpenMode::ReadOnly);
        for (chart.goTop(); !chart.eof() && firstAccount.empty(); chart.skip())
            if (chart.text("gl100") == company) firstAccount = chart.text("gl101");
        session.close("run_bench_chart");
    }
    if (!firstAccount.empty())
        shape(session, "gl005", [&](db::Cursor& r) {
            if (r.text("gl500") == company) r.replace("gl502", firstAccount);
        });
    // Every cheque of the payables' queue printed, none held back, as the
    // year-end wants before it runs.
    shape(session, "pa007", [](db::Cursor& q) {
        q.replace("pa710", "Y");
        q.replace("pa7xx", Value::logical(false));
    });
    shape(session, "cu002", [&](db::Cursor& d) {
        d.replace("cu200", company);
        d.replace("cu2g2", Value::logical(false));
    });
    // The T4 amounts of the year the T4 screen opens at for the first
    // kPayrollEmployees rows, 1.00 a box.
    const std::string year = std::to_string(payroll::defaultT4Year(Date::today()));
    shape(
        session, "py00a",
        [&](db::Cursor& t) {
            if (t.recno() <= kPayrollEmployees) t.replace("pya01", year);
        },
        &one);
}

}  // namespace torq::app::bench
