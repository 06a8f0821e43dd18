// The balance sheet: its arguments, figures, sections and closing lines.
#include "glreports/balance_sheet.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "glreports/consolidation.h"
#include "glreports/exchange.h"
#include "glreports/posting_override.h"
#include "glreports/statement_accounts.h"
#include "ledger/account_rules.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

using ledger::FiscalYear;

// --- arguments ------------------------------------------------------------------

BalanceSheetRequest balanceSheetRequestOf(const QVariantList& values) {
    const StatementArguments a(values);
    BalanceSheetRequest r;
    r.period = a.number(1, 12);
    r.format = a.text(2, "D");
    r.yearCode = a.text(3, "CY");
    r.foreignExchange = a.text(4);
    r.inventory = a.text(5);
    r.department = a.text(6);
    r.locations = a.text(7);
    r.previousYear = a.number(8);
    r.yearToDate = a.number(9);
    r.pdf = a.logical(10);
    r.spreadsheet = a.logical(11);
    r.file = a.text(12);
    r.email = a.text(13);
    r.postingOverride = a.logical(14);
    return r;
}

QVariantList balanceSheetArguments(const BalanceSheetRequest& r) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {r.period,          q(r.format),     q(r.yearCode),  q(r.foreignExchange),
            q(r.inventory),    q(r.department), q(r.locations), r.previousYear,
            r.yearToDate,      r.pdf,           r.spreadsheet,  q(r.file),
            q(r.email),        r.postingOverride};
}

std::optional<std::string> balanceSheetRefusal(const BalanceSheetRequest& r) {
    if (r.postingOverride && r.yearCode == "FY")
        return overrideRefusal(FiscalYear::Future, r.period, r.period, kBalanceSheetTitle);
    return statementYearRefusal(r.yearCode, r.period);
}

// --- figures ------------------------------------------------------------------------

AccountFigures::AccountFigures(const std::vector<db::FieldDecl>& fields, std::string_view code,
                               int period, int yearToDate)
    : yearToDate_(yearToDate == 1), period_(std::clamp(period, 1, 12)) {
    const auto year = statementYear(code);
    if (!year) return;
    const auto index = [&](const std::string& name) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (utf8::equalsNoCase(fields[i].name, name)) return int(i);
        return -1;
    };
    const FiscalYear older = ledger::olderYear(*year);
    for (int k = 1; k <= 12; ++k) {
        thisRun_.push_back(index(ledger::periodTotalField(*year, k)));
        lastRun_.push_back(index(ledger::periodTotalField(older, k)));
    }
    thisForward_ = index(ledger::broughtForwardField(*year));
    lastForward_ = index(ledger::broughtForwardField(older));
    periodField_ = thisRun_[size_t(period_ - 1)];
    year_ = *year;
    known_ = true;
}

namespace {

Decimal at(const std::vector<Value>& row, int field) {
    return field >= 0 && size_t(field) < row.size() ? row[size_t(field)].asDecimal() : Decimal();
}

}  // namespace

FigurePair AccountFigures::figures(const std::vector<Value>& row) const {
    FigurePair f;
    if (!known_) return f;
    const int first = yearToDate_ ? 1 : period_;
    for (int k = first; k <= period_; ++k) {
        f.thisYear += at(row, thisRun_[size_t(k - 1)]);
        f.lastYear += at(row, lastRun_[size_t(k - 1)]);
    }
    return f;
}

FigurePair AccountFigures::periodDifferences(const std::vector<Value>& row,
                                             const CurrencyRates& rates) const {
    FigurePair d;
    if (!known_) return d;
    const FiscalYear older = ledger::olderYear(year_);
    for (int k = yearToDate_ ? 1 : period_; k <= period_; ++k) {
        d.thisYear += exchangeDifference(at(row, thisRun_[size_t(k - 1)]), rates.rate(year_, k));
        d.lastYear += exchangeDifference(at(row, lastRun_[size_t(k - 1)]), rates.rate(older, k));
    }
    return d;
}

FigurePair AccountFigures::lineDifferences(const std::vector<Value>& row,
                                           const CurrencyRates& rates) const {
    if (!known_) return {};
    const FigurePair f = lineFigures(row);
    return {exchangeDifference(f.thisYear, rates.rate(year_, period_)),
            exchangeDifference(f.lastYear, rates.rate(ledger::olderYear(year_), period_))};
}

FigurePair AccountFigures::lineFigures(const std::vector<Value>& row) const {
    FigurePair f = figures(row);
    if (known_ && yearToDate_) {
        f.thisYear += at(row, thisForward_);
        f.lastYear += at(row, lastForward_);
    }
    return f;
}

// --- lines ----------------------------------------------------------------------------

namespace {

struct Section {
    const std::string& type;
    bool asset;
    const char* exchange;
    const char* total;
};

std::vector<Section> sections() {
    const std::vector<std::string>& t = ledger::accountTypes();
    return {{t[0], true, "GAIN on FOREIGN EXCHANGE", "TOTAL CURRENT ASSETS"},
            {t[1], true, "GAIN on FOREIGN EXCHANGE", "TOTAL FIXED ASSETS"},
            {t[2], true, "GAIN on FOREIGN EXCHANGE", "TOTAL OTHER NON-CURRENT ASSETS"},
            {t[3], false, "LOSS on FOREIGN EXCHANGE", "TOTAL CURRENT LIABILITIES"},
            {t[4], false, "LOSS on FOREIGN EXCHANGE", "TOTAL LONG TERM LIABILITIES"},
            {t[5], false, "LOSS on FOREIGN EXCHANGE", "TOTAL OTHER NON-CURR LIABILITIES"},
            {t[6], false, "FOREIGN EXCHANGE", "TOTAL SHAREHOLDER'S EQUITY"}};
}

// The rows of one statement and how they print.
class Lines {
  public:
    Lines(StatementPages& pages, bool lastYear) : pages_(pages), last_(lastYear) {}

    void account(const std::string& code, const std::string& name, const FigurePair& a) {
        StatementLine line;
        line.rept(101) = utf8::padRight(code, 8);
        line.rept(102) = utf8::padRight(name, 30);
        line.rept(103) = "  " + statementAmount(a.thisYear, 13);
        line.amounts[0] = a.thisYear;
        if (last_) {
            line.rept(104) = "  " + statementAmount(a.lastYear, 13);
            line.amounts[1] = a.lastYear;
        }
        line.col1 = line.rept(101) + " " + line.rept(102) + line.rept(103) + line.rept(104);
        pages_.write(std::move(line));
    }

    void heading(const std::string& name, bool yearToDate) {
        const std::string title = yearToDate ? "THIS YEAR" : "PERIOD";
        std::string col1 = utf8::padRight(name, 54 - title.size()) + title;
        if (last_) col1 += "      LAST YEAR";
        StatementLine line;
        line.rept(102) = utf8::padRight(name, 30);
        line.rept(103) = col1.substr(39, 15);
        if (last_) line.rept(104) = col1.substr(54, 15);
        line.col1 = std::move(col1);
        pages_.write(std::move(line));
        StatementLine underline;
        underline.col1 = std::string(utf8::charCount(name), '-');
        pages_.write(std::move(underline));
    }

    // What a label line's rept102 holds.
    enum class Kind { Label, SectionTotal, SideTotal };
    void label(const std::string& text, int position, Kind kind, const FigurePair& a) {
        const std::string padded = utf8::padRight(std::string(size_t(position - 1), ' ') + text, 39);
        const std::string first = statementAmount(a.thisYear, 15);
        const std::string second = last_ ? statementAmount(a.lastYear, 15) : std::string();
        StatementLine line;
        line.col1 = padded + first + second;
        switch (kind) {
            case Kind::Label:
                line.rept(102) = text;
                break;
            case Kind::SectionTotal:
                line.rept(102) = padded.substr(3, 32);
                break;
            case Kind::SideTotal:
                line.rept(102) = padded.substr(0, 30);
                break;
        }
        if (kind != Kind::SectionTotal) {
            line.rept(103) = first;
            line.amounts[0] = a.thisYear;
            if (last_) {
                line.rept(104) = second;
                line.amounts[1] = a.lastYear;
            }
        }
        pages_.write(std::move(line));
    }

    void rule() {
        StatementLine line;
        line.col1 = std::string(41, ' ') + std::string(13, '-');
        if (last_) line.col1 += "  " + std::string(13, '-');
        pages_.write(std::move(line));
    }

    void blank() { pages_.blank(); }

  private:
    StatementPages& pages_;
    bool last_;
};

FigurePair operator+(FigurePair a, const FigurePair& b) {
    a.thisYear += b.thisYear;
    a.lastYear += b.lastYear;
    return a;
}
FigurePair operator-(const FigurePair& a) {
    return {-a.thisYear, -a.lastYear};
}
bool isZero(const FigurePair& a) {
    return a.thisYear.isZero() && a.lastYear.isZero();
}

}  // namespace

BalanceSheet computeBalanceSheet(db::Session& connected, const BalanceSheetRequest& request,
                                 framework::RunProgress* progress) {
    if (auto refusal = balanceSheetRefusal(request)) throw std::invalid_argument(*refusal);
    return db::inSnapshot(connected, [&] {
        const FiscalYear year = *statementYear(request.yearCode);
        const int p = request.period;
        const bool summary = request.format == "S";
        const bool lastYear = request.previousYear == 1;
        const bool yearToDate = request.yearToDate == 1;

        const std::vector<db::FieldDecl> fields = accountFields(connected);
        const AccountFigures figures(fields, request.yearCode, p, request.yearToDate);

        FigurePair inventory;  // r7, r8
        StatementSource source;
        source.period = p;
        source.year = year;
        source.summary = summary;
        source.department = request.department;
        source.locations = request.locations;
        source.postingOverride = request.postingOverride;
        // Periods 1 to p reach the period-p field.
        source.applyOverride = [&](const PostingOverride& prepared, const std::string& account,
                                   std::vector<Value>& merged) {
            const Decimal add = prepared.adjustmentThrough(account, p);
            if (add.isZero() || figures.periodField() < 0) return;
            Value& target = merged[size_t(figures.periodField())];
            target = Value::numeric(target.asDecimal() + add);
        };
        if (request.inventory != "NO")
            source.perLocation = [&](const LocationRead& location) {
                db::Session& s = *location.session;
                const auto record = ledger::readIntegrationRecord(s, location.company);
                if (!record) return;
                const std::string account = record->account("gl516");
                if (account.empty()) return;
                // Sought under the location's own company code.
                db::Query query(s);
                query.from("gl001")
                    .where("gl100", db::CompareOp::Equal,
                           Value::character(utf8::padRight(location.company, 5)))
                    .where("gl101", db::CompareOp::Equal,
                           Value::character(utf8::padRight(account, 8)));
                for (const db::FieldDecl& f : fields) query.select(f.name);
                query.selectRecordNumber("recno_").orderBy("recno_").limit(1);
                query.each([&](const std::vector<Value>& row) {
                    inventory = inventory + figures.figures(row);
                });
            };
        const StatementAccounts accounts = readStatementAccounts(connected, source, progress);
        const auto& calendar = accounts.calendar;
        const int d = accounts.summaryLength;
        const std::vector<size_t>& order = accounts.order;
        const StatementRows& merged = accounts.merged;
        const int nameField = accounts.nameField;
        const auto key = [&](size_t row) { return accounts.type(merged.rows[row]); };
        const auto codeOf = [&](const std::vector<Value>& row) { return accounts.code(row); };

        // The restatement's selection: the currency's live rates.
        std::optional<CurrencyTable> currencies;
        if (request.foreignExchange == "YES")
            currencies = CurrencyTable::read(connected, accounts.company);
        const int currencyField = merged.field("gl156");
        const auto ratesOf = [&](const std::vector<Value>& row) -> const CurrencyRates* {
            if (!currencies || currencyField < 0) return nullptr;
            return currencies->find(row[size_t(currencyField)].asString());
        };

        // The profit: income and expense of every merged row, and its
        // restatement (r5, r6).
        FigurePair profit;  // s1, s2
        FigurePair profitExchange;
        for (size_t row : order) {
            const std::string_view type = key(row);
            if (type != "INCOME" && type != "EXPENSE") continue;
            profit = profit + -figures.figures(merged.rows[row]);
            if (const CurrencyRates* rates = ratesOf(merged.rows[row]))
                profitExchange = profitExchange + -figures.periodDifferences(merged.rows[row], *rates);
        }
        profit = profit + profitExchange + inventory;
        FigurePair exchange;  // r3, r4

        BalanceSheet sheet;
        sheet.header = {kBalanceSheetTitle, request.dealerName, request.address,
                        statementMark(request.locations)};
        StatementPages pages(statementPeriodRow(calendar, year, p), statementPeriodLabel(p),
                             kBalanceSheetLinesPerPage);
        Lines lines(pages, lastYear);
        FigurePair side;  // t3, t4
        bool assetsOpen = false, liabilitiesOpen = false;
        const std::vector<Section> all = sections();
        for (size_t s = 0; s < all.size(); ++s) {
            const Section& section = all[s];
            FigurePair total;          // t1, t2
            FigurePair sectionExchange;  // r1, r2
            bool written = false, onPage = false;
            for (size_t i = 0; i < order.size();) {
                const std::vector<Value>& first = merged.rows[order[i]];
                if (key(order[i]) != section.type) {
                    ++i;
                    continue;
                }
                if (pages.check()) onPage = false;
                if (!onPage) {
                    lines.heading(section.type, yearToDate);
                    pages.count(2);
                    onPage = written = true;
                    (section.asset ? assetsOpen : liabilitiesOpen) = true;
                }
                FigurePair amount = figures.lineFigures(first);
                FigurePair differences;
                const auto restate = [&](const std::vector<Value>& row) {
                    if (const CurrencyRates* rates = ratesOf(row))
                        differences = differences + figures.lineDifferences(row, *rates);
                };
                restate(first);
                size_t next = i + 1;
                const std::string code = codeOf(first);
                const std::string group(utf8::leftChars(code, size_t(d)));
                if (summary)
                    while (next < order.size() && key(order[next]) == section.type &&
                           std::string(utf8::leftChars(codeOf(merged.rows[order[next]]),
                                                       size_t(d))) == group) {
                        amount = amount + figures.lineFigures(merged.rows[order[next]]);
                        restate(merged.rows[order[next]]);
                        ++next;
                    }
                i = next;
                if (isZero(amount)) continue;
                const FigurePair printed = section.asset ? amount : -amount;
                const std::string name =
                    nameField >= 0 ? first[size_t(nameField)].asString() : std::string();
                lines.account(summary ? group : code, utf8::padRight(name, 30), printed);
                pages.count(1);
                total = total + printed;
                sectionExchange =
                    sectionExchange + (section.asset ? differences : -differences);
            }
            if (written && !isZero(sectionExchange)) {
                lines.label(section.exchange, 10, Lines::Kind::Label, sectionExchange);
                pages.count(1);
                total = total + sectionExchange;
                exchange = exchange + (section.asset ? sectionExchange : -sectionExchange);
            }
            if (written) {
                lines.rule();
                lines.label(section.total, 7, Lines::Kind::SectionTotal, total);
                lines.blank();
                lines.blank();
                pages.count(4);
                side = side + total;
            }
            pages.endSection();
            if (s == 2 && assetsOpen) {
                lines.rule();
                lines.label("TOTAL ASSETS", 1, Lines::Kind::SideTotal, side);
                side = {};
                pages.fill();
            }
        }
        if (liabilitiesOpen) {
            // What the restatement of the accounts and of the profit leave
            // unrealized: r3 - r5, r4 - r6.
            const FigurePair unrealized = exchange + -profitExchange;
            if (!isZero(unrealized)) {
                lines.label("FOREIGN EXCHANGE (UNREALIZED)", 4, Lines::Kind::Label, unrealized);
                lines.blank();
            }
            if (!isZero(inventory)) {
                lines.label("INVENTORY (UNREALIZED)", 4, Lines::Kind::Label, -inventory);
                lines.blank();
            }
            lines.label("TOTAL PROFIT/LOSS", 4, Lines::Kind::Label, profit);
            lines.blank();
            lines.rule();
            lines.label("TOTAL LIABILITIES", 1, Lines::Kind::SideTotal,
                        side + profit + unrealized + -inventory);
            pages.fill();
        }
        sheet.lines = pages.take();
        // Nothing of the seven types: nothing to show, write or send.
        if (!assetsOpen && !liabilitiesOpen) sheet.lines.clear();
        return sheet;
    });
}

}  // namespace torq::glreports
