// The run bench's company data.
#include "app/bench/run_bench_data.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/bench/kept_company.h"
#include "framework/errorlog.h"
#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "payroll/payroll_files.h"
#include "payroll/t4_amounts.h"
#include "platform/db/batch_delete.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::app::bench {

namespace {

// The vehicle types of the customers, each with its service schedule.
constexpr const char* kVehicleTypes[] = {"CAR", "TRUCK", "SUV"};

// The schedule of the vehicle inventory accounts.
constexpr const char* kVehicleSchedule = "VEHICLE INVENTORY";

// The employees a payroll run takes: a large dealership's payroll, whatever
// the size of the rest of the company.
constexpr long long kPayrollEmployees = 1000;

// The transfers whose notices the transfer notices' run sends: as many as
// the pay statements' messages.
constexpr long long kTransferNotices = 1000;

// The accounts of a large dealership's chart, each department's sales,
// cost and expense accounts of their own: the company keeps that many,
// whatever the large size (the fill gives the chart the large size, as a
// master, which no dealership's chart reaches: 200,000 accounts made the
// statements thousands of pages long).
constexpr long long kChartAccounts = 2000;

// True when `field` appears in a key or a condition of one of `t`'s tags.
bool inATag(const db::TableDecl& t, const std::string& field) {
    for (const db::TagDecl& tag : t.tags)
        if (tag.key.find(field) != std::string::npos ||
            tag.forCondition.find(field) != std::string::npos)
            return true;
    return false;
}

// True when `field` appears in the key of one of `t`'s unique tags.
bool inAUniqueTag(const db::TableDecl& t, const std::string& field) {
    for (const db::TagDecl& tag : t.tags)
        if (tag.unique && tag.key.find(field) != std::string::npos) return true;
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
            if (!flat.empty()) {
                db::FieldValues values;
                for (const std::string& f : flat) values.push_back({f, Value::numeric(*amounts)});
                c.replace(values);
            }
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

// The fields of `table` whose caption begins with `caption`, in their order.
std::vector<std::string> fieldsCaptioned(db::Session& session, const char* table,
                                         const std::string& caption) {
    std::vector<std::string> names;
    const db::TableDecl* t =
        session.location().companyDatabase()->catalogue().find(db::DatabaseKind::Company, table);
    if (t)
        for (const db::FieldDecl& f : t->fields)
            if (f.caption.rfind(caption, 0) == 0) names.push_back(f.name);
    return names;
}

// The kept account that an account code the fill wrote falls to, when it
// names an account past the chart: the fill writes row i's number in
// digits, in the chart's codes and in every account code of the other
// tables alike, so code n names the chart's row n + 1. None for a code of
// the chart and for any other text.
std::optional<std::string> keptAccount(const std::string& code) {
    const std::string digits = utf8::trimmed(code);
    if (digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long n = std::stoll(digits);
    if (n < kChartAccounts) return std::nullopt;
    return utf8::padLeft(std::to_string(n % kChartAccounts), 8, "0");
}

// The chart cut to a dealership's: the accounts after the first
// kChartAccounts removed, and every account code of the company's tables
// (`FieldDecl::asAccountCode`) that named one of them naming the kept
// account it falls to, a row of a table keyed uniquely on the code removed
// instead; so every line, default and distribution still names an account
// of the chart, each account taking its share of the lines.
void keepADealershipsChart(db::Session& session) {
    const db::Catalogue& catalogue = session.location().companyDatabase()->catalogue();
    if (!catalogue.find(db::DatabaseKind::Company, "gl001")) return;
    {
        db::Cursor& chart = session.use("gl001", "run_bench_chart", db::OpenMode::Exclusive);
        std::vector<long long> past;
        for (long long r = kChartAccounts + 1; r <= chart.recordCount(); ++r) past.push_back(r);
        db::markDeletedRows(chart, past);
        chart.pack();
        session.close("run_bench_chart");
        std::fprintf(stderr, "shape: gl001 %zu accounts past the chart removed\n", past.size());
    }
    for (const db::TableDecl& t : catalogue.tables(db::DatabaseKind::Company)) {
        std::vector<std::pair<std::string, bool>> codes;  // field, in a unique tag
        for (const db::FieldDecl& f : t.fields)
            if (f.accountCode && f.width >= 8) codes.emplace_back(f.name, inAUniqueTag(t, f.name));
        if (codes.empty()) continue;
        shape(session, t.name.c_str(), [&](db::Cursor& c) {
            db::FieldValues values;
            for (const auto& [field, unique] : codes) {
                const std::optional<std::string> kept = keptAccount(c.text(field));
                if (!kept) continue;
                if (unique) {
                    c.markDeleted();
                    return;
                }
                values.push_back({field, Value::character(*kept)});
            }
            if (!values.empty()) c.replace(values);
        });
    }
}

// What a dealership's document or account line of row `r` holds: from
// 10.00 to a little under `most` + 10.00, in cents, spread over the rows
// so that neighbours differ. Totals over the large size stay far inside
// the ledger's fields.
Decimal rowAmount(long long r, long long most = 2500) {
    return Decimal::fromScaled(1000 + (r * 7919) % (most * 100), 2);
}

// The amount of ledger line `r`: a line's amount, debits and credits in
// turn among the lines of each account (row r's account is the chart's row
// (r - 1) modulo its size, plus one), so that an account's lines of a year
// net to what a dealership's account moves.
Decimal ledgerLineAmount(long long r) {
    const Decimal amount = rowAmount(r);
    return ((r - 1) / kChartAccounts) % 2 == 0 ? amount : -amount;
}

// A day of last calendar year, the months in turn with `n`.
Date lastYearsDay(long long n) {
    return Date::fromYmd(Date::today().year() - 1, int(1 + n % 12), int(1 + (n / 12) % 28));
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
    // Employees with an e-mail address and a bank account, none left out
    // of the remittances; the numbers of the payroll's employees kept.
    std::vector<std::string> employees;
    shape(session, "py001", [&](db::Cursor& e) {
        e.replace({{"py1f4", Value::character("employee@example.com")},
                   {"py118", Value::character("003-12345-000001234567")},
                   {"py1g0", Value::logical(false)}});
        if (e.recno() <= kPayrollEmployees) employees.push_back(e.text("py101"));
    });
    // The company's originator and business number, and its address.
    shape(session, "py002", [](db::Cursor& o) {
        o.replace("py201", "1234567890");
        o.replace("py202", 1LL);
        o.replace("py208", "123456789RP0001");
    });
    // Open Monday to Friday, as the follow-up's due dates want.
    shape(session, "de001", [](db::Cursor& d) {
        d.replace({{"de102", Value::character("1 MAIN ST")},
                   {"de104", Value::character("TORONTO")},
                   {"de105", Value::character("ON")},
                   {"de107", Value::character("M5V 2T6")},
                   {"de143", Value::logical(true)},
                   {"de144", Value::logical(true)},
                   {"de145", Value::logical(true)},
                   {"de146", Value::logical(true)},
                   {"de147", Value::logical(true)}});
    });
    // The service schedule of each vehicle type: a visit every six months
    // or 8,000 km, for ten years, each with three of the company's service
    // operations.
    if (location.companyDatabase()->catalogue().find(db::DatabaseKind::Company, "in001")) {
        std::vector<std::string> operations;
        {
            db::Cursor& ops = session.use("sr001", "run_bench_operations", db::OpenMode::ReadOnly);
            for (ops.goTop(); !ops.eof() && operations.size() < 3; ops.skip())
                if (ops.text("sr100") == company && !ops.text("sr102").empty())
                    operations.push_back(ops.text("sr102"));
            session.close("run_bench_operations");
        }
        db::Session::Transaction unit(session);
        db::Cursor& steps = session.use("in001", "run_bench_steps");
        for (const char* type : kVehicleTypes)
            for (int step = 1; step <= 20; ++step) {
                db::FieldValues values = {{"in100", Value::character(company)},
                                          {"in101", Value::character(type)},
                                          {"in102", Value::character("EN")},
                                          {"in103", Value::numeric(Decimal::fromInt(6 * step))},
                                          {"in104", Value::numeric(Decimal::fromInt(8000 * step))}};
                for (size_t o = 0; o < operations.size(); ++o)
                    values.push_back(
                        {"in" + std::to_string(105 + o), Value::character(operations[o])});
                steps.append(values);
            }
        session.close("run_bench_steps");
        unit.commit();
    }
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
    // The payroll's history is its employees' pays of the fiscal year up
    // to today, every two weeks: a row a pay of each, none void or private.
    const std::optional<shell::FiscalCalendar> calendar = shell::FiscalCalendar::ofCompany(session);
    const Date yearBegan = calendar ? calendar->firstDay("CY", 1) : Date::today();
    shape(
        session, "py005",
        [&](db::Cursor& h) {
            if (employees.empty()) return;
            const long long pay = (h.recno() - 1) / static_cast<long long>(employees.size());
            if (pay >= 26) return;
            const Date paid = Date::today().addDays(-14 * pay);
            h.replace(
                {{"py502", Value::character(employees[size_t(h.recno() - 1) % employees.size()])},
                 {"py543", Value::date(paid < yearBegan ? yearBegan : paid)},
                 {"py548", Value::character("")},
                 {"py581", Value::logical(false)}});
        },
        &one);
    // The deals are the company's (their tables name no company field the
    // fill would give its code), the sold ones not yet exported. Their
    // customers are of the kinds a dealership keeps, told by the number's
    // first two letters: sales, service and parts customers and prospects in
    // turn, the rest of the number kept so that each stays its own, from
    // 1,000,000 on as a dealership numbers them.
    // The numbers (VIN and customer number) of each customer, by its row.
    std::vector<std::pair<std::string, std::string>> numbers;
    shape(session, "cu001", [&](db::Cursor& d) {
        static const char* const kinds[] = {"S-", "V-", "P-", "S-"};
        const long long turn = d.recno() % 4;
        const std::string number = d.text("cu1d9");
        std::string rest = number.size() > 2 ? number.substr(2) : number;
        if (!rest.empty() && rest.front() == '0') rest.front() = '1';
        db::FieldValues values = {{"cu100", Value::character(company)},
                                  {"cu1d9", Value::character(kinds[turn] + rest)}};
        if (turn == 3) values.push_back({"cu101", Value::character("S-" + rest)});
        // Half the prospects were last contacted this year, in the last
        // four weeks: the sales letters' year.
        if (turn == 3 && d.recno() % 8 == 3) {
            const Date newYear = Date::fromYmd(Date::today().year(), 1, 1);
            const Date contacted = lastFourWeeks(d.recno());
            values.push_back({"cu175", Value::date(contacted < newYear ? newYear : contacted)});
        }
        // Followed up, none retired, neither letter mark set; one in ten
        // has no next due date yet, as a customer just sold or serviced.
        // Each vehicle is of a type the service schedule knows, its owner
        // speaking English and driving 16,000 km a year, paid in one of
        // the ways a deal is paid, and a telephone of the city's.
        for (const char* f : {"cu1b7", "cu1b8", "cu1b9"})
            values.push_back({f, Value::character("")});
        values.push_back({"cu150", Value::character(kVehicleTypes[d.recno() % 3])});
        values.push_back({"cu118", Value::character("EN")});
        values.push_back({"cu110", Value::character("CAN")});
        values.push_back({"cu158", Value::numeric(Decimal::fromInt(16000))});
        values.push_back({"cu137", Value::logical(true)});
        static const char* const methods[] = {"CASH", "FINANCE", "LEASE", "DEALER TRADE",
                                              "WHOLESALE"};
        values.push_back({"cu191", Value::character(methods[d.recno() % 5])});
        char phone[16];
        std::snprintf(phone, sizeof phone, "%s-555-%04lld", d.recno() % 20 == 7 ? "900" : "416",
                      d.recno() % 10000);
        values.push_back({"cu112", Value::character(phone)});
        if (d.recno() % 10 == 0) values.push_back({"cu157", Value::date(Date())});
        // One sales customer in twenty wants a service booklet not printed
        // yet; one service customer in twenty was ended, its next due date
        // gone, as the follow-up leaves a customer it has no step for.
        values.push_back({"cu134", Value::logical(d.recno() % 20 == 4)});
        values.push_back({"cu135", Value::numeric(Decimal::fromInt(10))});
        values.push_back({"cu1b5", Value::character("")});
        if (d.recno() % 20 == 9) {
            values.push_back({"cu1b9", Value::character("END")});
            values.push_back({"cu157", Value::date(Date())});
        }
        d.replace(values);
        numbers.resize(static_cast<size_t>(d.recno()));
        numbers.back() = {d.text("cu101"), d.text("cu1d9")};
    });
    keepADealershipsChart(session);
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
    // The first thousand sent as transfers under the debit text 1001 in
    // CAN, to suppliers with an e-mail address and a bank account: the
    // transfer notices' run re-creates them.
    shape(session, "pa007", [](db::Cursor& q) {
        q.replace("pa710", "Y");
        q.replace("pa7xx", Value::logical(false));
        if (q.recno() <= kTransferNotices) {
            q.replace("pa702", "1001");
            q.replace("pa709", "CAN");
        }
    });
    shape(session, "su001", [](db::Cursor& s) {
        s.replace({{"su112", Value::character("supplier@example.com")},
                   {"su181", Value::character("003-12345-000007654321")}});
    });
    // The sales managers and salespeople are the company's.
    shape(session, "sp001", [&](db::Cursor& p) { p.replace("sp100", company); });
    shape(session, "sp002", [&](db::Cursor& p) { p.replace("sp200", company); });
    // Each deal record and its second page belong to the customer of the
    // same row; each history row to the customer of its row, one in four a
    // letter of the last four weeks (to the prospects, the fourth kind) and
    // one in four a service visit (of the service customers).
    const auto customerOf = [&](long long recno) {
        return recno <= static_cast<long long>(numbers.size())
                   ? numbers[size_t(recno - 1)]
                   : std::pair<std::string, std::string>();
    };
    // A quarter of the customers owe the receivables, each its share of
    // the open items and history, their invoices, receipts and discounts:
    // the row's customer among them.
    const auto receivableCustomer = [&](long long recno) {
        if (numbers.empty()) return std::string();
        const long long quarter =
            std::max<long long>(1, static_cast<long long>(numbers.size()) / 4);
        const size_t at = std::min(numbers.size() - 1, size_t(4 * ((recno - 1) % quarter)));
        return numbers[at].second;
    };
    shape(session, "cu002", [&](db::Cursor& d) {
        db::FieldValues values = {{"cu200", Value::character(company)},
                                  {"cu2g2", Value::logical(false)}};
        if (const auto who = customerOf(d.recno()); !who.second.empty())
            values.push_back({"cu201", Value::character(who.second)});
        d.replace(values);
    });
    shape(session, "cu003", [&](db::Cursor& d) {
        if (const auto who = customerOf(d.recno()); !who.second.empty())
            d.replace("cu301", who.second);
    });
    shape(session, "hi001", [&](db::Cursor& h) {
        const auto who = customerOf(h.recno());
        if (who.second.empty()) return;
        db::FieldValues values = {{"hi101", Value::character(who.first)},
                                  {"hi131", Value::character(who.second)}};
        if (h.recno() % 4 == 3) {
            values.push_back({"hi106", Value::character("LET")});
            values.push_back({"hi108", Value::date(lastFourWeeks(h.recno()))});
        } else if (h.recno() % 4 == 1) {
            // The service customers' rows are their visits.
            values.push_back({"hi106", Value::character("SRV")});
        }
        h.replace(values);
    });
    // One row in four of the marketing journal is a follow-up row of its
    // row's customer's vehicle, which the journal export writes out.
    shape(session, "jr001", [&](db::Cursor& j) {
        const auto who = customerOf(j.recno());
        if (who.first.empty() || j.recno() % 4 != 0) return;
        j.replace({{"jr100", Value::character(company)},
                   {"jr101", Value::character("5")},
                   {"jr102", Value::character(who.first)}});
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
    // and credits in turn, each period its own: 10.00 to 259.99 a period.
    const std::vector<std::string> accountAmounts = amountFields(session, "gl001");
    std::vector<std::string> vehicleAccounts;
    shape(session, "gl001", [&](db::Cursor& a) {
        const long long r = a.recno();
        db::FieldValues values;
        for (size_t k = 0; k < accountAmounts.size(); ++k) {
            const Decimal amount = rowAmount(r + 13 * static_cast<long long>(k), 250);
            values.push_back({accountAmounts[k], Value::numeric(r % 2 == 0 ? amount : -amount)});
        }
        // Each of a type, as a dealership's chart spreads them (the
        // retained earnings the equity's), its income or expense of a
        // profit and loss code.
        const std::vector<std::string>& types = ledger::accountTypes();
        static const int kTypeOfHundred[] = {30, 5, 2, 10, 3, 1, 2, 20, 27};
        size_t type = 0;
        for (int share = int(r % 100); share >= kTypeOfHundred[type]; ++type)
            share -= kTypeOfHundred[type];
        if (!accounts.empty() && a.text("gl101") == accounts.front()) type = 6;
        values.push_back({"gl103", Value::character(types[type])});
        const std::vector<std::string>& codes = ledger::profitLossCodes(types[type]);
        values.push_back(
            {"gl157", Value::character(codes.empty() ? std::string()
                                                     : codes[size_t(r / 100) % codes.size()])});
        // Five current assets are the vehicle inventory, scheduled by
        // stock number.
        if (r >= 11 && r <= 15) {
            values.push_back({"gl160", Value::character(kVehicleSchedule)});
            vehicleAccounts.push_back(a.text("gl101"));
        }
        // None inactive or locked to a period: the journals post to them.
        values.push_back({"gl1d8", Value::logical(false)});
        values.push_back({"gl1d9", Value::numeric(Decimal())});
        values.push_back({"gl1e0", Value::numeric(Decimal())});
        a.replace(values);
    });
    // The ledger's lines of this fiscal year are dated in it up to today,
    // last year's over its twelve months, each in its date's period, of a
    // line's amount. One line in ten is a vehicle inventory line of a stock
    // number, bought and, for two stock numbers in three, sold again (its
    // schedule's control number at nought).
    const auto journalLines = [&](const char* table, const std::string& year) {
        const auto f = [&](int n) {
            return ledger::letteredField(table == std::string("gl003") ? "gl3" : "gl4", n);
        };
        shape(session, table, [&](db::Cursor& l) {
            if (!calendar) return;
            const long long r = l.recno();
            Date date;
            if (year == "CY") {
                date = Date::today().addDays(-(r % 28));
                if (date < yearBegan) date = yearBegan;
            } else {
                date = calendar->firstDay(year, int(1 + r % 12)).addDays(r % 28);
            }
            const auto period = calendar->periodOf(date);
            db::FieldValues values = {
                {f(2), Value::numeric(Decimal::fromInt(period ? period->period : 1))},
                {f(4), Value::date(date)},
                {f(7), Value::numeric(ledgerLineAmount(r))},
                {f(13), Value::logical(false)}};
            if (r % 10 == 0 && !vehicleAccounts.empty()) {
                const long long stock = r / 20;
                char control[16];
                std::snprintf(control, sizeof control, "V%06lld", stock % 1000000);
                const Decimal amount = rowAmount(stock, 40000);
                const bool sale = r % 20 == 10 && stock % 3 != 0;
                values.push_back(
                    {f(1),
                     Value::character(vehicleAccounts[size_t(stock) % vehicleAccounts.size()])});
                values.push_back({f(11), Value::character(control)});
                values.push_back({f(7), Value::numeric(sale ? -amount : amount)});
            }
            l.replace(values);
        });
    };
    journalLines("gl003", "CY");
    journalLines("gl004", "LY");
    // So are the earlier years' lines: their sums, which the year end's
    // reversal recounts into the fourth year back, are a dealership's.
    for (int back = 2; back <= 9; ++back) {
        const std::string table = "gl004x" + std::to_string(back);
        shape(session, table.c_str(), [](db::Cursor& l) {
            l.replace(ledger::letteredField("gl4", 7), ledgerLineAmount(l.recno()));
        });
    }
    // So are the receivables' and payables' open items and history, which
    // the control sheet ages.
    for (const char* table : {"ar001", "ar002", "pa001", "pa002"}) {
        const std::vector<std::string> amounts = amountFields(session, table);
        shape(session, table, [&](db::Cursor& l) {
            db::FieldValues values;
            for (const std::string& f : amounts)
                values.push_back({f, Value::numeric(rowAmount(l.recno()))});
            // The line's customer: ar101, ar201.
            if (std::string(table, 2) == "ar")
                values.push_back({std::string("ar") + table[4] + "01",
                                  Value::character(receivableCustomer(l.recno()))});
            l.replace(values);
        });
    }
    // The company's follow-up filters retire the customers with a 900
    // telephone number (one in twenty), and nothing else: the fill's
    // postal, name, telephone and vehicle filters would retire nearly every
    // customer.
    for (const char* table : {"fi001", "fi002", "fi004"})
        shape(session, table, [](db::Cursor& f) { f.markDeleted(); });
    shape(session, "fi003", [](db::Cursor& f) {
        if (f.recno() == 1)
            f.replace("fi301", "900");
        else
            f.markDeleted();
    });
    // One part in fifty is sold below nothing on hand, and one in fifty
    // has no bin yet; one in ten is below its order point, nothing on
    // order.
    shape(session, "pt001", [](db::Cursor& p) {
        if (p.recno() % 10 == 3)
            p.replace({{"pt121", Value::numeric(Decimal::fromInt(2))},
                       {"pt163", Value::numeric(Decimal())},
                       {"pt167", Value::numeric(Decimal())},
                       {"pt171", Value::numeric(Decimal())},
                       {"pt128", Value::numeric(Decimal::fromInt(5))},
                       {"pt129", Value::numeric(Decimal::fromInt(20))},
                       {"pt130", Value::numeric(Decimal::fromInt(8))},
                       {"pt131", Value::numeric(Decimal())}});
        else if (p.recno() % 50 == 7)
            p.replace("pt121", -Decimal::fromInt(1 + p.recno() % 5));
        else if (p.recno() % 50 == 17)
            p.replace({{"pt125", Value::character("")},
                       {"pt126", Value::character("")},
                       {"pt127", Value::character("")}});
    });
    // One move in four of the parts journal is a receipt of last year, of
    // one to four parts at a part's cost: the receipts the recalculation
    // counts into last year's history, which the purchase analysis lists.
    shape(session, "pt007", [](db::Cursor& m) {
        const long long r = m.recno();
        if (r % 4 != 0) return;
        m.replace({{"pt702", Value::date(lastYearsDay(r / 4))},
                   {"pt703", Value::character("REC")},
                   {"pt705", Value::numeric(Decimal::fromInt(1 + (r / 4) % 4))},
                   {"pt706", Value::numeric(Decimal())},
                   {"pt710", Value::numeric(rowAmount(r, 100))}});
    });
    // The parts' purchase orders are received and closed but one in ten,
    // whose lines wait for their parts, one line in twenty of those with
    // no cost yet.
    shape(session, "po001",
          [](db::Cursor& o) { o.replace("po133", o.recno() % 10 == 0 ? " " : "H"); });
    shape(session, "po002", [](db::Cursor& l) {
        if (l.recno() % 10 != 0) return;
        db::FieldValues values = {{"po207", Value::numeric(Decimal())},
                                  {"po208", Value::numeric(Decimal())}};
        if (l.recno() % 200 == 0) values.push_back({"po209", Value::numeric(Decimal())});
        l.replace(values);
    });
    // The repair orders' history is of this calendar year's closed orders
    // (the month-end moves earlier years' posted ones to their year's
    // archive), posted but for one in twenty, closed in the last four
    // weeks (the repair-order journal takes one year at a time).
    const Date newYear = Date::fromYmd(Date::today().year(), 1, 1);
    const std::vector<std::string> orderAmounts = amountFields(session, "oe001h", 0);
    // One in twenty was closed last year and waits for its journal still
    // (the history keeps an unposted order), over last year's months: the
    // parts sales the recalculation counts into last year's history, which
    // the inventory ranking's twelve months read in January.
    shape(session, "oe001h", [&](db::Cursor& o) {
        const bool waiting = o.recno() % 20 == 0;
        const bool lastYear = o.recno() % 20 == 7;
        db::FieldValues values = {{"oe100", Value::character(company)},
                                  {"oe147", Value::character("H")},
                                  {"oe146", Value::character(o.recno() % 10 == 5 ? "WR" : "RO")},
                                  {"oe1i0", Value::character("")},
                                  {"oe185", Value::character(waiting || lastYear ? "" : "*")}};
        // Its amounts a repair order's, not as large as the fields hold.
        for (const std::string& f : orderAmounts)
            values.push_back({f, Value::numeric(rowAmount(o.recno() + long(f.back()), 400))});
        const Date closed =
            waiting ? lastFourWeeks(o.recno()) : Date::today().addDays(-(o.recno() % 365));
        values.push_back(
            {"oe132", Value::date(lastYear ? lastYearsDay(o.recno() / 20)
                                           : closed < newYear ? newYear : closed)});
        o.replace(values);
    });
    // Their lines are the company's too (their tables name no company
    // field the fill would give its code), of a line's amounts; a labour
    // line is half an hour to four hours of one of twenty technicians, a
    // parts line one to four parts.
    std::vector<std::string> technicians;
    if (location.companyDatabase()->catalogue().find(db::DatabaseKind::Company, "sp004")) {
        db::Cursor& t = session.use("sp004", "run_bench_technicians", db::OpenMode::ReadOnly);
        for (t.goTop(); !t.eof() && technicians.size() < 20; t.skip())
            if (t.text("sp400") == company) technicians.push_back(t.text("sp401"));
        session.close("run_bench_technicians");
    }
    for (const char* table : {"oe002h", "oe003h", "oe004h"}) {
        const char kind = table[4];
        const std::string field = std::string("oe") + kind + "00";
        const std::vector<std::string> amounts = amountFields(session, table, 0);
        shape(session, table, [&](db::Cursor& l) {
            const long long r = l.recno();
            db::FieldValues values = {{field, Value::character(company)}};
            for (const std::string& f : amounts)
                values.push_back({f, Value::numeric(rowAmount(r, 100))});
            if (kind == '2') {
                const Decimal hours = Decimal::fromScaled(50 * (1 + r % 8), 2);
                values.push_back({"oe206", Value::numeric(hours)});
                values.push_back({"oe218", Value::numeric(hours)});
                if (!technicians.empty()) {
                    values.push_back(
                        {"oe211", Value::character(technicians[size_t(r) % technicians.size()])});
                    values.push_back({"oe212", Value::character("")});
                }
            } else if (kind == '3') {
                values.push_back({"oe307", Value::numeric(Decimal::fromInt(1 + r % 4))});
            }
            l.replace(values);
        });
    }
    // The error log holds what a dealership's years of use left there.
    {
        db::Session::Transaction unit(session);
        db::Cursor& log = session.use(framework::kErrorLogTable, "run_bench_errors");
        for (long long r = 0; r < largeRows() / 20; ++r)
            log.append(
                {{"nerror", Value::integer(1 + r % 2000)},
                 {"cmessage", Value::character("Record is in use by another user.")},
                 {"tdatetime", Value::dateTime(DateTime(Date::today().addDays(-(r % 1000)), 0))},
                 {"cuserid", Value::character("CLERK")},
                 {"cmethod", Value::character("save")}});
        session.close("run_bench_errors");
        unit.commit();
    }
    // Nothing is posted yet to the fiscal year after the current one, so
    // that the ledger's year-end can be reversed once it has run.
    shape(session, "gl007", [](db::Cursor& l) { l.markDeleted(); });
    // A month's documents wait for their journals: every twentieth invoice
    // of each register, every tenth receipt and payment (the other payments
    // gone, as their journal removes the ones it posts) and every twentieth
    // discount, unmarked, of the last four weeks, one distribution line each
    // of the invoice's amount.
    for (const auto& [table, t] : {std::pair{"ar003", "ar3"}, std::pair{"pa003", "pa3"}}) {
        const std::vector<std::string> amounts = amountFields(session, table, 0);
        // Its first line's account kept, the other lines' emptied.
        std::vector<std::string> blank = fieldsCaptioned(session, table, "Distribution account ");
        if (!blank.empty()) blank.erase(blank.begin());
        const std::string p(t);
        for (const char* mark : {"22", "23"}) blank.push_back(p + mark);
        if (p == "pa3") blank.push_back("pa368");
        shape(session, table, [&](db::Cursor& i) {
            if (p == "ar3") i.replace("ar301", receivableCustomer(i.recno()));
            if (i.recno() % 20 != 0) return;
            waitForJournal(i, amounts, blank, p + "03", {p + "04", p + "09", p + "13"},
                           rowAmount(i.recno()));
            // The payables' invoices of the month are of this fiscal year,
            // one in five with a restricted input tax credit.
            if (p == "pa3") {
                db::FieldValues values;
                if (i.date("pa303") < yearBegan)
                    values.push_back({"pa303", Value::date(yearBegan)});
                if (i.recno() % 100 == 0)
                    values.push_back({"pa3b7", Value::numeric(Decimal::fromScaled(
                                                   rowAmount(i.recno()).scaled(2) / 10, 2))});
                if (!values.empty()) i.replace(values);
            }
        });
    }
    // A receipt and its application are the same row of their tables.
    shape(session, "ar004", [&](db::Cursor& r) {
        r.replace("ar401", receivableCustomer(r.recno()));
        if (r.recno() % 10 == 0)
            waitForJournal(r, {"ar403"}, {"ar407"}, "ar402", {"ar403"}, rowAmount(r.recno()));
    });
    shape(session, "ar005", [&](db::Cursor& a) {
        a.replace("ar501", receivableCustomer(a.recno()));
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
            if (t == "ar") d.replace("ar601", receivableCustomer(d.recno()));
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
