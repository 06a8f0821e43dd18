// The general ledger report's rows, texts and cursors.
#include "glreports/gl_report.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "glreports/posting_override.h"
#include "ledger/batch_lines.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

namespace {

using ledger::FiscalYear;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kAccountWidth = 8;
constexpr size_t kDescriptionWidth = 100;
constexpr size_t kOffsettingWidth = 254;
// Lines read between two asks of the progress.
constexpr long long kRowsBetweenPolls = 4096;
// Up to this many batches of the offsetting accounts are sought one by one;
// more are found in one read of the company's lines.
constexpr size_t kBatchesBySeek = 200;

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void checkRange(const GlReportRequest& r) {
    if (r.from < 1 || r.from > 12 || r.to < 1 || r.to > 12)
        throw std::out_of_range("fiscal period outside 1..12");
    if (r.to < r.from) throw std::out_of_range("last period before the first");
}

bool isIncomeOrExpense(std::string_view type) {
    const std::string t = trimmed(type);
    return t == "INCOME" || t == "EXPENSE";
}

// The account's figures the starting balances come from: the B/F and the
// twelve period totals of the chosen year (the current year's for FY).
struct Account {
    std::string code;
    std::string name;
    std::string type;
    Decimal broughtForward;
    std::array<Decimal, 12> periods{};
    // Its report rows, first as read (GL_TMP), then as kept.
    std::vector<GlReportRow> rows;
};

FiscalYear amountsYear(FiscalYear year) {
    return year == FiscalYear::Future ? FiscalYear::Current : year;
}

std::vector<Account> readAccounts(db::Session& session, const GlReportRequest& request) {
    const FiscalYear year = amountsYear(request.year);
    db::Query query(session);
    query.from("gl001")
        .where("gl100", db::CompareOp::Equal,
               Value::character(utf8::padRight(request.company, kCompanyWidth)));
    if (!trimmed(request.account).empty())
        query.where("gl101", db::CompareOp::Equal, Value::character(trimmed(request.account)));
    query.select("gl101").select("gl102").select("gl103").select(
        ledger::broughtForwardField(year));
    for (int p = 1; p <= 12; ++p) query.select(ledger::periodTotalField(year, p));
    query.selectRecordNumber("recno").orderBy("gl101").orderBy("recno");
    std::vector<Account> accounts;
    query.each([&](const std::vector<Value>& v) {
        const std::string code = v[0].asString();
        const std::string type = v[2].asString();
        if (!glReportTakes(request, code, type)) return;
        Account a;
        a.code = code;
        a.name = v[1].asString();
        a.type = type;
        a.broughtForward = v[3].asDecimal();
        for (size_t p = 0; p < 12; ++p) a.periods[p] = v[4 + p].asDecimal();
        accounts.push_back(std::move(a));
    });
    return accounts;
}

// The journal lines of the taken accounts (GL_TMP), handed to their accounts.
void readLines(db::Session& session, const GlReportRequest& request,
               std::vector<Account>& accounts, const RunUnits& units) {
    const FiscalYear year = request.year;
    const bool future = year == FiscalYear::Future;
    const auto field = [&](int n) { return ledger::journalField(year, n); };
    std::unordered_map<std::string, size_t> byCode;
    for (size_t i = 0; i < accounts.size(); ++i)
        byCode.emplace(std::string(utf8::trimRight(accounts[i].code)), i);
    const PostingOverride* moved = future ? nullptr : request.postingOverride;
    const bool anyAdded = moved && moved->addList != "|";

    const std::vector<int> fields = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 19, 20};
    long long read = 0;
    const auto take = [&](const std::vector<Value>& v) {
        if (++read % kRowsBetweenPolls == 0) units.poll();
        const auto at = byCode.find(std::string(utf8::trimRight(v[0].asString())));
        if (at == byCode.end()) return;
        const std::string batch = v[7].asString();
        const int period = int(v[1].asDecimal().scaled(0));
        if (ledger::isYearEndLine(period, v[4].asString(), v[5].asString(), batch)) return;
        GlReportRow row;
        row.period = period;
        row.date = v[3].asDate();
        if (moved) {
            if (moved->onDeductList(batch)) return;
            if ((period < request.from || period > request.to) && !moved->onAddList(batch))
                return;
            const OverriddenLine shown = moved->line(batch, period, row.date);
            row.period = shown.period;
            row.date = shown.date;
        } else if (period < request.from || period > request.to) {
            return;
        }
        Account& account = accounts[at->second];
        row.code = account.code;
        row.name = account.name;
        row.line = int(v[2].asDecimal().scaled(0));
        row.type = v[4].asString();
        row.control = v[8].asString();
        row.cheque = v[9].asString();
        row.description = shownDescription(v[5].asString(), row.control, row.cheque);
        row.amount = v[6].asDecimal();
        row.batch = batch;
        const std::string changedBy = v[11].asString();
        row.user = trimmed(changedBy).empty() ? v[10].asString() : changedBy;
        account.rows.push_back(std::move(row));
    };
    if (accounts.size() == 1 && !future) {
        // One account: its lines found through the journal's account tag,
        // in the tag's order (period, then line number).
        db::ScopedTable journal(session, ledger::journalTable(year), "gl300_lines",
                                year == FiscalYear::Current ? "GL003A" : "GL004A");
        const std::string key = utf8::padRight(request.company, kCompanyWidth) +
                                utf8::padRight(utf8::trimRight(accounts[0].code), kAccountWidth);
        if (key.size() != kCompanyWidth + kAccountWidth || !journal->seek(key)) return;
        const std::string companyField = field(0), accountField = field(1);
        const db::Condition sameAccount([&](const db::Cursor& row) {
            return row.padded(companyField) + row.padded(accountField) == key;
        });
        std::vector<std::string> names;
        for (int n : fields) names.push_back(field(n));
        std::vector<Value> v(fields.size());
        journal->scan({{}, sameAccount, true}, [&](db::Cursor& row) {
            for (size_t i = 0; i < names.size(); ++i) v[i] = row.value(names[i]);
            take(v);
        });
        return;
    }
    db::Query query(session);
    query.from(ledger::journalTable(year))
        .where(field(0), db::CompareOp::Equal,
               Value::character(utf8::padRight(request.company, kCompanyWidth)));
    if (accounts.size() == 1)
        query.where(field(1), db::CompareOp::Equal,
                    Value::character(std::string(utf8::trimRight(accounts[0].code))));
    // A line of a batch the override adds is taken whatever its period.
    if (!anyAdded)
        query.whereBetween(field(2), Value::numeric(Decimal::fromInt(request.from)),
                           Value::numeric(Decimal::fromInt(request.to)));
    for (int n : fields) query.select(field(n));
    query.selectRecordNumber("recno");
    // The future year is read in its row order and sorted by date below;
    // the others in their tag's order.
    if (!future) query.orderBy(field(1)).orderBy(field(2)).orderBy(field(3));
    query.orderBy("recno");
    query.each(take);
}

// The account's balance at the start of period q of the chosen year.
Decimal startOf(const Account& a, int q) {
    if (q < 1 || q > 12) return Decimal();
    Decimal balance = a.broughtForward;
    for (int p = 1; p < q; ++p) balance += a.periods[size_t(p - 1)];
    return balance;
}

// Steps 4, 6 and 7: the balance-only row, the starting balances and the
// rows dropped.
void keepRows(const GlReportRequest& request, Account& a) {
    if (a.rows.empty()) {
        GlReportRow only;
        only.code = a.code;
        only.name = a.name;
        only.period = request.to;
        a.rows.push_back(std::move(only));
    }
    std::vector<GlReportRow> kept;
    kept.reserve(a.rows.size());
    if (request.year == FiscalYear::Future) {
        std::stable_sort(a.rows.begin(), a.rows.end(),
                         [](const GlReportRow& x, const GlReportRow& y) {
                             if (x.period != y.period) return x.period < y.period;
                             if (x.date != y.date) return x.date < y.date;
                             return x.line < y.line;
                         });
        Decimal start;
        if (!isIncomeOrExpense(a.type)) {
            start = a.broughtForward;
            for (const Decimal& p : a.periods) start += p;
        }
        for (GlReportRow& row : a.rows) {
            if (row.date.isEmpty() && start.isZero()) continue;
            row.startingBalance = start;
            row.firstOfFutureYear = kept.empty();
            kept.push_back(std::move(row));
        }
    } else {
        for (GlReportRow& row : a.rows) {
            row.startingBalance = startOf(a, row.period);
            if (row.date.isEmpty() && row.startingBalance.isZero()) continue;
            if (request.postingOverride)
                row.startingBalance +=
                    request.postingOverride->adjustmentThrough(a.code, row.period - 1);
            kept.push_back(std::move(row));
        }
    }
    a.rows = std::move(kept);
}

// Step 8: for each row with a batch number, the other accounts of its batch
// whose lines carry the row's description.
void addOffsetting(db::Session& session, const GlReportRequest& request,
                   std::vector<GlReportRow>& rows, const RunUnits& units) {
    const FiscalYear year = request.year;
    const auto field = [&](int n) { return ledger::journalField(year, n); };
    std::unordered_set<std::string> wanted;
    for (const GlReportRow& r : rows)
        if (!trimmed(r.batch).empty()) wanted.insert(r.batch);
    struct Posting {
        std::string account;      // trailing blanks dropped
        std::string description;  // trailing blanks dropped
    };
    std::unordered_map<std::string, std::vector<Posting>> byBatch;
    const std::string accountField = field(1);
    const std::string descriptionField = field(6);
    if (wanted.size() <= kBatchesBySeek) {
        // Few batches: each found through the journal's batch tag.
        for (const std::string& batch : wanted) {
            units.poll();
            std::vector<Posting>& lines = byBatch[batch];
            ledger::batchLines(session, request.company, year, batch, [&](db::Cursor& line) {
                lines.push_back({std::string(utf8::trimRight(line.text(accountField))),
                                 std::string(utf8::trimRight(line.text(descriptionField)))});
            });
        }
    } else {
        // Many: the company's lines read once, in table order, which is the
        // order of each batch's lines in its tag.
        long long read = 0;
        db::Query query(session);
        query.from(ledger::journalTable(year))
            .where(field(0), db::CompareOp::Equal,
                   Value::character(utf8::padRight(request.company, kCompanyWidth)))
            .select(field(8))
            .select(field(1))
            .select(field(6))
            .selectRecordNumber("recno")
            .orderBy("recno");
        query.each([&](const std::vector<Value>& v) {
            if (++read % kRowsBetweenPolls == 0) units.poll();
            const std::string batch = v[0].asString();
            if (!wanted.count(batch)) return;
            byBatch[batch].push_back({std::string(utf8::trimRight(v[1].asString())),
                                      std::string(utf8::trimRight(v[2].asString()))});
        });
    }
    for (GlReportRow& r : rows) {
        if (trimmed(r.batch).empty()) continue;
        const auto found = byBatch.find(r.batch);
        if (found == byBatch.end()) continue;
        const std::string account(utf8::trimRight(r.code));
        const std::string description(utf8::trimRight(r.description));
        std::string joined;
        for (const Posting& p : found->second) {
            if (p.account == account || p.description != description) continue;
            if (!joined.empty()) joined += ", ";
            joined += p.account;
            if (joined.size() >= kOffsettingWidth) break;
        }
        r.offsetting = std::string(utf8::leftChars(joined, kOffsettingWidth));
    }
}

// Step 10, within each account (the accounts keep the chart's order).
void sortRows(const GlReportRequest& request, std::vector<GlReportRow>& rows) {
    if (!request.byDate && !request.byAmount) return;
    const auto byDate = [](const GlReportRow& x, const GlReportRow& y) {
        if (x.period != y.period) return x.period < y.period;
        if (x.date != y.date) return x.date < y.date;
        return x.line < y.line;
    };
    const auto byAmount = [](const GlReportRow& x, const GlReportRow& y) {
        if (x.period != y.period) return x.period < y.period;
        if (x.amount != y.amount) return x.amount < y.amount;
        if (x.date != y.date) return x.date < y.date;
        return x.line < y.line;
    };
    for (auto first = rows.begin(); first != rows.end();) {
        auto last = std::find_if(first, rows.end(),
                                 [&](const GlReportRow& r) { return r.code != first->code; });
        if (request.byDate)
            std::stable_sort(first, last, byDate);
        else
            std::stable_sort(first, last, byAmount);
        first = last;
    }
}

// The running balances, account by account in the order printed.
void runBalances(std::vector<GlReportRow>& rows) {
    Decimal balance;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].code != rows[i - 1].code) balance = rows[i].startingBalance;
        balance += rows[i].amount;
        rows[i].runningBalance = balance;
    }
}

std::string yearText(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return "Current Year";
        case FiscalYear::Future:
            return "Future Year";
        default:
            return "Previous Year";
    }
}

}  // namespace

bool glReportTakes(const GlReportRequest& request, std::string_view code, std::string_view type) {
    const std::string chosen = trimmed(request.account);
    if (!chosen.empty() && trimmed(code) != chosen) return false;
    if (request.multiple) {
        const std::string key = utf8::padRight(utf8::trimRight(code), kAccountWidth);
        bool listed = request.multipleList.find(key) != std::string::npos;
        if (!listed && key.size() >= 5 && key[4] >= 'A' && key[4] <= 'F')
            listed = request.multipleList.find(key.substr(0, 4) + " ") != std::string::npos;
        if (!listed) return false;
    }
    const std::string t = trimmed(type);
    const bool income = t == "INCOME" || t == "EXPENSE";
    if (!request.balanceSheet) return income && request.incomeExpense;
    if (!request.assets &&
        (t == "CURRENT ASSETS" || t == "FIXED ASSETS" || t == "OTHER NON-CURRENT ASSETS"))
        return false;
    if (!request.liabilities && (t == "CURRENT LIABILITIES" || t == "LONG TERM LIABILITIES" ||
                                 t == "OTHER NON-CURRENT LIABILITIES"))
        return false;
    if (!request.equity && t == "SHAREHOLDER'S EQUITY") return false;
    if (!request.incomeExpense && income) return false;
    return true;
}

std::string shownDescription(std::string_view description, std::string_view control,
                             std::string_view cheque) {
    std::string text = std::string(description) + " ";
    for (std::string_view number : {control, cheque}) {
        const std::string n = trimmed(number);
        if (n.empty()) continue;
        const std::string cut = " - " + n + " ";
        for (size_t at = text.find(cut); at != std::string::npos; at = text.find(cut, at))
            text.erase(at, cut.size());
    }
    return std::string(utf8::leftChars(text, kDescriptionWidth));
}

std::string glReportRangeText(const shell::FiscalCalendar& calendar,
                              const GlReportRequest& request) {
    checkRange(request);
    const std::string code(ledger::fiscalYearCode(request.year));
    const std::string first = calendar.firstDayText(code, request.from).toStdString();
    const std::string last = calendar.lastDayText(code, request.to).toStdString();
    if (request.from == request.to) {
        std::string account;
        if (request.multiple)
            account = " G/L Code: Multiple...";
        else if (!trimmed(request.account).empty())
            account = " G/L Code: " + utf8::padRight(trimmed(request.account), kAccountWidth);
        return yearText(request.year) + " For Period " + twoDigits(request.from) + " [AsOf " +
               last + "] " + account;
    }
    return yearText(request.year) + " From Period " + std::to_string(request.from) + " [" + first +
           "] " + " To Period" + std::to_string(request.to) + " [" + last + "] ";
}

std::string glReportLayout(const GlReportRequest& request) {
    if (request.landscape) return "GL300XLS";
    if (request.extended) return "GL300XEX";
    return "GL300";
}

GlReport computeGlReport(db::Session& session, const shell::FiscalCalendar& calendar,
                         const GlReportRequest& request, framework::RunProgress* progress) {
    checkRange(request);
    GlReport report;
    report.rangeText = glReportRangeText(calendar, request);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::inSnapshot(session, [&] {
        std::vector<Account> accounts = readAccounts(session, request);
        RunUnits units(progress, "Accounts listed", static_cast<long long>(accounts.size()));
        if (accounts.empty()) return;
        units.poll();  // nothing read after a Cancel
        readLines(session, request, accounts, units);
        size_t count = 0;
        for (Account& a : accounts) {
            keepRows(request, a);
            count += a.rows.size();
        }
        report.rows.reserve(count);
        for (Account& a : accounts) {
            for (GlReportRow& row : a.rows) report.rows.push_back(std::move(row));
            a.rows.clear();
            a.rows.shrink_to_fit();
            units.done();
        }
        if (request.extended) addOffsetting(session, request, report.rows, units);
    });
    sortRows(request, report.rows);
    runBalances(report.rows);
    return report;
}

void fillGlReportCursors(db::Session& session, const GlReportRequest& request,
                         const GlReport& report) {
    closeGlReportCursors(session);
    using F = db::FieldDecl;
    db::TableDecl header{"header1",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 80)}};
    db::Cursor& head = session.createCursor("header1", header);
    head.appendValues({Value::character(kGlReportTitle), Value::character(request.dealerName),
                       Value::character(request.address), Value::character(report.rangeText)});
    head.goTop();

    db::TableDecl rows{kGlReportRows,
                       {F::character("gl101", 8), F::character("gl102", 50),
                        F::numeric("gl302", 2, 0), F::numeric("gl303", 5, 0), F::date("gl304"),
                        F::character("gl305", 3), F::character("gl306", 100),
                        F::numeric("gl307", 13, 2), F::character("gl308", 6),
                        F::character("gl311", 15), F::character("gl312", 8),
                        F::numeric("starting_bal", 13, 2), F::character("starting_flag", 1),
                        F::character("gl319", 30), F::character("offsettingacct", 254),
                        F::numeric("running_bal", 13, 2)}};
    std::vector<std::vector<Value>> lines;
    lines.reserve(report.rows.size());
    for (const GlReportRow& r : report.rows)
        lines.push_back({Value::character(r.code), Value::character(r.name),
                         Value::numeric(Decimal::fromInt(r.period)),
                         Value::numeric(Decimal::fromInt(r.line)), Value::date(r.date),
                         Value::character(r.type), Value::character(r.description),
                         Value::numeric(r.amount), Value::character(r.batch),
                         Value::character(r.control), Value::character(r.cheque),
                         Value::numeric(r.startingBalance),
                         Value::character(r.firstOfFutureYear ? "*" : " "),
                         Value::character(r.user), Value::character(r.offsetting),
                         Value::numeric(r.runningBalance)});
    db::Cursor& results = session.createCursor(kGlReportRows, rows);
    results.appendRows(lines);
    results.goTop();
    session.select(kGlReportRows);
}

void fillGlExportCursor(db::Session& session, const GlReport& report) {
    if (session.isOpen(kGlReportExport)) session.close(kGlReportExport);
    using F = db::FieldDecl;
    db::TableDecl decl{kGlReportExport,
                       {F::character("gl_acct", 8), F::character("gl_name", 50),
                        F::numeric("gl_period", 2, 0), F::date("trans_date"),
                        F::character("trans_type", 3), F::character("trans_desc", 100),
                        F::numeric("trans_amt", 13, 2), F::character("batch_no", 6),
                        F::character("control_no", 15), F::character("cheque_no", 8),
                        F::numeric("running_bal", 13, 2), F::character("user_id", 30),
                        F::character("offsetting_accts", 254)}};
    std::vector<std::vector<Value>> lines;
    lines.reserve(report.rows.size() + report.rows.size() / 8 + 1);
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const GlReportRow& r = report.rows[i];
        if (i == 0 || r.code != report.rows[i - 1].code)
            lines.push_back({Value::character(r.code), Value::character(r.name),
                             Value::numeric(Decimal::fromInt(r.period)), Value::date(Date()),
                             Value::character(""), Value::character("OPENING BALANCE"),
                             Value::numeric(Decimal()), Value::character(""),
                             Value::character(""), Value::character(""),
                             Value::numeric(r.startingBalance), Value::character(""),
                             Value::character("")});
        lines.push_back({Value::character(r.code), Value::character(r.name),
                         Value::numeric(Decimal::fromInt(r.period)), Value::date(r.date),
                         Value::character(r.type), Value::character(r.description),
                         Value::numeric(r.amount), Value::character(r.batch),
                         Value::character(r.control), Value::character(r.cheque),
                         Value::numeric(r.runningBalance), Value::character(r.user),
                         Value::character(r.offsetting)});
    }
    db::Cursor& out = session.createCursor(kGlReportExport, decl);
    out.appendRows(lines);
    out.goTop();
}

void closeGlReportCursors(db::Session& session) {
    for (const char* alias : {"header1", kGlReportRows, kGlReportExport})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
