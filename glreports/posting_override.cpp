// The override of deal posting dates: the refusals, the preparation over
// the deal records and the year's journal, and the rules the reports apply.
#include "glreports/posting_override.h"

#include <stdexcept>
#include <unordered_set>

#include "ledger/batch_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

namespace {

using ledger::FiscalYear;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kBatchWidth = 6;

// The deal fields the preparation reads of one customer number.
struct Deal {
    std::string customer;
    Date overrideDate;       // cu429
    int overridePeriod = 0;  // cu430
    Date posted;             // cu258
    std::string batch;       // cu280, as stored
};

std::string batchKey(std::string_view batch) {
    return utf8::padRight(batch, kBatchWidth).substr(0, kBatchWidth);
}

void addEntry(std::string& list, const std::string& batch) {
    list += batchKey(batch) + "|";
}

}  // namespace

std::optional<std::string> overrideRefusal(FiscalYear year, int from, int to,
                                           std::string_view reportName) {
    if (year == FiscalYear::Future)
        return "Future Year {ie Fiscal Year} may not be produced in conjunction with Accounting "
               "'OVERRIDE' Posting Date, Reports ONLY option";
    if (from != to)
        return "'FROM: Period' and 'TO: Period' must be the same in conjunction with Accounting "
               "'OVERRIDE' Posting Date, Reports ONLY option, for " +
               std::string(reportName) + " to be produced";
    return std::nullopt;
}

bool PostingOverride::listHolds(const std::string& list, std::string_view batch) {
    return list.find(batchKey(batch)) != std::string::npos;
}

const OverrideShown* PostingOverride::firstShown(std::string_view batch) const {
    const std::string key = batchKey(batch);
    for (const OverrideShown& s : shown)
        if (s.batch == key) return &s;
    return nullptr;
}

OverriddenLine PostingOverride::line(std::string_view batch, int period, Date date) const {
    if (onDeductList(batch)) return {false, period, date};
    if (onAddList(batch)) {
        if (const OverrideShown* s = firstShown(batch)) return {true, s->period, s->date};
    } else if (onDateList(batch)) {
        if (const OverrideShown* s = firstShown(batch)) return {true, period, s->date};
    }
    return {true, period, date};
}

Decimal PostingOverride::adjustment(std::string_view account, int period) const {
    const auto found = adjustments.find({utf8::trimmed(account), period});
    return found == adjustments.end() ? Decimal() : found->second;
}

Decimal PostingOverride::adjustmentThrough(std::string_view account, int period) const {
    Decimal sum;
    for (int k = 1; k <= period && k <= 12; ++k) sum += adjustment(account, k);
    return sum;
}

PostingOverride prepareOverride(db::Session& session, const shell::FiscalCalendar& calendar,
                                FiscalYear year, int period, std::string_view company) {
    if (year == FiscalYear::Future || year == FiscalYear::FourthBack)
        throw std::invalid_argument("the override reads the current year and the three before it");
    const std::string code(ledger::fiscalYearCode(year));
    const auto month = calendar.monthOf(code, period);
    if (!month) throw std::invalid_argument("a period is 1 to 12");
    const auto inReferenceMonth = [&](Date d) {
        return !d.isEmpty() && d.month() == month->month && d.year() == month->year;
    };
    const auto inFiscalYear = [&](Date d) {
        if (d.isEmpty()) return false;
        const auto p = calendar.periodOf(d);
        return p && p->yearCode.toStdString() == code;
    };
    const std::string companyKey = utf8::padRight(company, kCompanyWidth);
    const Value companyValue = Value::character(companyKey);

    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    // The overrides of the company's customer numbers: only those with one
    // can change anything.
    std::map<std::string, Deal> overrides;
    db::Query(session)
        .from("cu004")
        .where("cu400", db::CompareOp::Equal, companyValue)
        .select("cu401")
        .select("cu429")
        .select("cu430")
        .each([&](const std::vector<Value>& row) {
            Deal d;
            d.customer = utf8::padRight(row[0].asString(), kCustomerWidth);
            d.overrideDate = row[1].asDate();
            d.overridePeriod = int(row[2].asDecimal().scaled(0));
            if (d.overrideDate.isEmpty() && d.overridePeriod == 0) return;
            overrides.emplace(d.customer, d);  // the first row of a number holds
        });

    PostingOverride result;
    if (overrides.empty()) return result;
    // The deals in cu001's order, each customer number once.
    std::vector<Deal> deals;
    std::unordered_set<std::string> seen;
    db::Query(session)
        .from("cu001")
        .where("cu100", db::CompareOp::Equal, companyValue)
        .select("cu1d9")
        .selectRecordNumber("recno_")
        .orderBy("cu101")
        .orderBy("recno_")
        .each([&](const std::vector<Value>& row) {
            const std::string customer = utf8::padRight(row[0].asString(), kCustomerWidth);
            const auto found = overrides.find(customer);
            if (found == overrides.end() || !seen.insert(customer).second) return;
            deals.push_back(found->second);
        });
    {
        db::ScopedTable posted(session, "cu002", "override_cu002", "CU002A");
        for (Deal& d : deals) {
            if (!posted->seek(companyKey + d.customer)) continue;
            d.posted = posted->date("cu258");
            d.batch = posted->text("cu280");
        }
    }

    const std::string accountField = ledger::journalField(year, 1);
    const std::string periodField = ledger::journalField(year, 2);
    const std::string amountField = ledger::journalField(year, 7);
    for (const Deal& d : deals) {
        const bool hasDate = !d.overrideDate.isEmpty();
        const bool hasPeriod = d.overridePeriod != 0;
        const bool postedHere = inReferenceMonth(d.posted);
        const bool listable = !utf8::trimmed(d.batch).empty();
        const std::string batch = batchKey(d.batch);
        if (hasDate && hasPeriod) {
            const bool overrideHere = inReferenceMonth(d.overrideDate);
            if (postedHere && !overrideHere) {  // A2
                if (listable) addEntry(result.deductList, batch);
            } else if (!postedHere && overrideHere && listable) {  // A3
                addEntry(result.addList, batch);
                result.shown.push_back({batch, d.overrideDate, d.overridePeriod});
            }
        } else if (hasPeriod) {
            if (postedHere && d.overridePeriod == period) {  // B1
                if (listable) {
                    addEntry(result.addList, batch);
                    result.shown.push_back({batch, d.posted, d.overridePeriod});
                }
            } else if (postedHere) {  // B2
                if (listable) addEntry(result.deductList, batch);
            } else if (d.overridePeriod == period && inFiscalYear(d.posted) && listable) {
                // B3 with the override period asked for: the batch's
                // amounts move here (below), so its lines are listed here
                // too, with the deal's posting date.
                addEntry(result.addList, batch);
                result.shown.push_back({batch, d.posted, d.overridePeriod});
            }
        } else if (listable) {  // C: the override date alone
            addEntry(result.dateList, batch);
            result.shown.push_back({batch, d.overrideDate, 0});
        }
        // Cases A and B: the batch's lines move to the override period.
        if (!hasPeriod || !inFiscalYear(d.posted) || !listable) continue;
        ledger::batchLines(session, company, year, d.batch, [&](db::Cursor& line) {
            const std::string account = utf8::trimmed(line.text(accountField));
            const int from = int(line.integer(periodField));
            const Decimal amount = line.decimal(amountField);
            result.adjustments[{account, from}] -= amount;
            result.adjustments[{account, d.overridePeriod}] += amount;
        });
    }
    return result;
}

void writeOverrideCursors(db::Session& session, const PostingOverride& prepared) {
    closeOverrideCursors(session);
    using F = db::FieldDecl;
    db::TableDecl shown{"GL_OVERRIDE",
                        {F::character("xcu280", 6), F::date("xcu429"), F::numeric("xcu430", 2, 0)}};
    std::vector<std::vector<Value>> rows;
    for (const OverrideShown& s : prepared.shown)
        rows.push_back({Value::character(s.batch), Value::date(s.date),
                        Value::numeric(Decimal::fromInt(s.period))});
    db::Cursor& a = session.createCursor("GL_OVERRIDE", shown);
    a.appendRows(rows);
    a.goTop();
    db::TableDecl moved{"GL_OVERRIDE_X",
                        {F::character("xgl_account", 8), F::numeric("xgl_period", 2, 0),
                         F::numeric("xgl_adjustment", 12, 2)}};
    rows.clear();
    for (const auto& [key, amount] : prepared.adjustments)
        rows.push_back({Value::character(key.first), Value::numeric(Decimal::fromInt(key.second)),
                        Value::numeric(amount)});
    db::Cursor& x = session.createCursor("GL_OVERRIDE_X", moved);
    x.appendRows(rows);
    x.goTop();
}

void closeOverrideCursors(db::Session& session) {
    for (const char* alias : {"GL_OVERRIDE", "GL_OVERRIDE_X"})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
