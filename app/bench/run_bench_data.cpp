// The run bench's company data.
#include "app/bench/run_bench_data.h"

#include <algorithm>
#include <chrono>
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
    const auto began = std::chrono::steady_clock::now();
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
    std::fprintf(stderr, "shape: %s %lld rows %.1f s\n", table, rows,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

// The amount fields of `table` (numeric, two decimals, read by no tag), at
// least `width` wide.
std::vector<std::string> amountFields(db::Session& session, const char* table, int width = 10) {
    std::vector<std::string> names;
    const db::TableDecl* t =
        session.location().companyDatabase()->catalogue().find(db::DatabaseKind::Company, table);
    if (!t) return names;
    for (const db::FieldDecl& f : t->fields)
        if (f.type == Type::Numeric && f.decimals == 2 && f.width >= width && !inATag(*t, f.name))
            names.push_back(f.name);
    return names;
}

// What a dealership's document or account line of row `r` holds: from
// 10.00 to a little under `most` + 10.00, in cents, spread over the rows
// so that neighbours differ. Totals over the large size stay far inside
// the ledger's fields.
Decimal rowAmount(long long r, long long most = 2500) {
    return Decimal::fromScaled(1000 + (r * 7919) % (most * 100), 2);
}

// A date of the last four weeks: what a month's journal takes.
Date lastFourWeeks(long long r) {
    return Date::today().addDays(-(r % 28));
}

// Makes the current row of a document register wait for its journal:
// `blank` emptied (its posted and void marks), dated in the last four weeks
// in `dateField`, every amount of `allAmounts` nought but `amounts`, which
// take `amount`.
void waitForJournal(db::Cursor& c, const std::vector<std::string>& allAmounts,
                    const std::vector<std::string>& blank, const std::string& dateField,
                    const std::vector<std::string>& amounts, const Decimal& amount) {
    db::FieldValues values;
    for (const std::string& f : blank) values.push_back({f, Value::character("")});
    values.push_back({dateField, Value::date(lastFourWeeks(c.recno()))});
    for (const std::string& f : allAmounts) {
        const bool taken = std::find(amounts.begin(), amounts.end(), f) != amounts.end();
        values.push_back({f, Value::numeric(taken ? amount : Decimal())});
    }
    for (const std::string& f : amounts)
        if (std::find(allAmounts.begin(), allAmounts.end(), f) == allAmounts.end())
            values.push_back({f, Value::numeric(amount)});
    c.replace(values);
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
        static const char* const kinds[] = {"S-", "V-", "P-", "S-"};
        const long long turn = d.recno() % 4;
        const std::string number = d.text("cu1d9");
        const std::string rest = number.size() > 2 ? number.substr(2) : number;
        db::FieldValues values = {{"cu100", Value::character(company)},
                                  {"cu1d9", Value::character(kinds[turn] + rest)}};
        if (turn == 3) values.push_back({"cu101", Value::character("S-" + rest)});
        // Followed up, none retired, neither letter mark set; one in ten
        // has no next due date yet, as a customer just sold or serviced.
        for (const char* f : {"cu1b7", "cu1b8", "cu1b9"}) values.push_back({f, Value::character("")});
        if (d.recno() % 10 == 0) values.push_back({"cu157", Value::date(Date())});
        d.replace(values);
    });
    // The company's first account of the chart is its retained earnings,
    // as the ledger's year-end wants, and the integration names an account
    // of its own of the chart for every default it holds, so that the
    // journals post.
    std::vector<std::string> accounts;
    const db::TableDecl* integration =
        location.companyDatabase()->catalogue().find(db::DatabaseKind::Company, "gl005");
    const size_t defaults = integration ? integration->fields.size() : 0;
    {
        db::Cursor& chart = session.use("gl001", "run_bench_chart", db::OpenMode::ReadOnly);
        for (chart.goTop(); !chart.eof() && accounts.size() < defaults; chart.skip())
            if (chart.text("gl100") == company) accounts.push_back(chart.text("gl101"));
        session.close("run_bench_chart");
    }
    if (!accounts.empty())
        shape(session, "gl005", [&](db::Cursor& r) {
            if (r.text("gl500") != company) return;
            r.replace("gl502", accounts.front());
            size_t next = 1;
            for (const db::FieldDecl& f : integration->fields)
                if (f.name > "gl502" && f.type == Type::Character && next < accounts.size())
                    r.replace(f.name, accounts[next++]);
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
    // The ledger's amounts are what a dealership's accounts hold, debits
    // and credits in turn, each period its own: the trial balance's totals
    // fit their fields at the large size.
    const std::vector<std::string> accountAmounts = amountFields(session, "gl001");
    shape(session, "gl001", [&](db::Cursor& a) {
        const long long r = a.recno();
        db::FieldValues values;
        for (size_t k = 0; k < accountAmounts.size(); ++k) {
            const Decimal amount = rowAmount(r + 13 * static_cast<long long>(k));
            values.push_back({accountAmounts[k], Value::numeric(r % 2 == 0 ? amount : -amount)});
        }
        // None inactive or locked to a period: the journals post to them.
        values.push_back({"gl1d8", Value::logical(false)});
        values.push_back({"gl1d9", Value::numeric(Decimal())});
        values.push_back({"gl1e0", Value::numeric(Decimal())});
        a.replace(values);
    });
    // So are the receivables' and payables' open items and history, which
    // the control sheet ages.
    for (const char* table : {"ar001", "ar002", "pa001", "pa002"}) {
        const std::vector<std::string> amounts = amountFields(session, table);
        shape(session, table, [&](db::Cursor& l) {
            db::FieldValues values;
            for (const std::string& f : amounts)
                values.push_back({f, Value::numeric(rowAmount(l.recno()))});
            l.replace(values);
        });
    }
    // Nothing is posted yet to the fiscal year after the current one, so
    // that the ledger's year-end can be reversed once it has run.
    shape(session, "gl007", [](db::Cursor& l) { l.markDeleted(); });
    // A month's documents wait for their journals: every twentieth invoice
    // of each register, every tenth receipt and payment (the other payments
    // gone, as their journal removes the ones it posts) and every twentieth
    // discount, unmarked, of the last four weeks, one distribution line each
    // of the invoice's amount.
    const std::vector<std::string> arInvoice = amountFields(session, "ar003", 0);
    shape(session, "ar003", [&](db::Cursor& i) {
        if (i.recno() % 20 == 0)
            waitForJournal(i, arInvoice, {"ar322", "ar323"}, "ar303", {"ar304", "ar309", "ar313"},
                           rowAmount(i.recno()));
    });
    const std::vector<std::string> apInvoice = amountFields(session, "pa003", 0);
    shape(session, "pa003", [&](db::Cursor& i) {
        if (i.recno() % 20 == 0)
            waitForJournal(i, apInvoice, {"pa322", "pa323", "pa368"}, "pa303",
                           {"pa304", "pa309", "pa313"}, rowAmount(i.recno()));
    });
    // A receipt and its application are the same row of their tables.
    shape(session, "ar004", [&](db::Cursor& r) {
        if (r.recno() % 10 == 0)
            waitForJournal(r, {"ar403"}, {"ar407"}, "ar402", {"ar403"}, rowAmount(r.recno()));
    });
    shape(session, "ar005", [&](db::Cursor& a) {
        if (a.recno() % 10 == 0)
            a.replace({{"ar503", Value::date(lastFourWeeks(a.recno()))},
                       {"ar504", Value::numeric(rowAmount(a.recno()))}});
    });
    shape(session, "pa004", [&](db::Cursor& p) {
        if (p.recno() % 10 == 0)
            waitForJournal(p, {"pa403"}, {}, "pa402", {"pa403"}, rowAmount(p.recno()));
        else
            p.markDeleted();
    });
    for (const char* table : {"ar006", "pa006"}) {
        const std::string t(table, 2);
        shape(session, table, [&](db::Cursor& d) {
            if (d.recno() % 20 != 0) return;
            db::FieldValues values = {{t + "605", Value::character("CAN")}};
            if (t == "ar") values.push_back({"ar609", Value::logical(false)});
            d.replace(values);
            waitForJournal(d, {t + "604"}, {t + "607", t + "608"}, t + "603", {t + "604"},
                           -Decimal::fromInt(1 + d.recno() % 20));
        });
    }
}

}  // namespace torq::app::bench
