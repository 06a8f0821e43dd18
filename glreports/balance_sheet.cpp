// The balance sheet: its arguments, figures, sections and closing lines.
#include "glreports/balance_sheet.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

#include "glreports/consolidation.h"
#include "glreports/exchange.h"
#include "glreports/posting_override.h"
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
    // The numbers are argument positions counted from 1, and the second value is the default for a
    // missing one. Dealer name and address are not among the arguments, so this function leaves
    // them as BalanceSheetRequest creates them.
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
    // Must keep the positions balanceSheetRequestOf reads. The count of fourteen matters too:
    // balanceComparisonArguments appends its own values from position 15.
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

namespace {

int fieldIndex(const std::vector<db::FieldDecl>& fields, const std::string& name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (utf8::equalsNoCase(fields[i].name, name)) return int(i);
    return -1;
}

// Together with fieldIndex's -1 this makes an absent field, or a row too short to hold it, count
// as zero instead of failing.
Decimal at(const std::vector<Value>& row, int field) {
    return field >= 0 && size_t(field) < row.size() ? row[size_t(field)].asDecimal() : Decimal();
}

}  // namespace

ColumnFigures::ColumnFigures(const std::vector<db::FieldDecl>& fields, const BalanceColumn& c)
    : year_(c.year) {
    // A future year leaves run_ empty, so figure() gives zero and lineDifference() returns early.
    if (c.year == FiscalYear::Future) return;
    const int first = std::clamp(c.first, 1, 12), last = std::clamp(c.last, 1, 12);
    first_ = first;
    // run_[i] belongs to period first_ + i, which the restatement relies on to pick its rates. A
    // field that is not found is therefore still pushed, as -1, so that the later periods do not
    // move up.
    for (int k = first; k <= last; ++k)
        run_.push_back(fieldIndex(fields, ledger::periodTotalField(c.year, k)));
    if (c.balance) forward_ = fieldIndex(fields, ledger::broughtForwardField(c.year));
}

// The movement over the column's periods, without the balance brought forward. The profit and the
// inventory use this one; the printed account lines use line().
Decimal ColumnFigures::figure(const std::vector<Value>& row) const {
    Decimal sum;
    for (int field : run_) sum += at(row, field);
    return sum;
}

Decimal ColumnFigures::line(const std::vector<Value>& row) const {
    return forward_ >= 0 ? figure(row) + at(row, forward_) : figure(row);
}

// Restates each period's amount at that period's own rate and puts `extra` on the last one.
// Periods 1 to 3 with 10, 20 and 30 and an extra of 5 restate 10, 20 and 35.
Decimal ColumnFigures::periodDifference(const std::vector<Value>& row,
                                        const CurrencyRates& rates, const Decimal& extra) const {
    Decimal d;
    for (size_t i = 0; i < run_.size(); ++i) {
        const Decimal amount = at(row, run_[i]) + (i + 1 == run_.size() ? extra : Decimal());
        d += exchangeDifference(amount, rates.rate(year_, first_ + int(i)));
    }
    return d;
}

Decimal ColumnFigures::lineDifference(const std::vector<Value>& row, const CurrencyRates& rates,
                                      const Decimal& extra) const {
    // The whole balance goes at one rate, that of the column's last period: first_ 1 with three
    // fields asks for period 3. Without this guard an empty run would ask for the period before
    // first_.
    if (run_.empty()) return {};
    return exchangeDifference(line(row) + extra,
                              rates.rate(year_, first_ + int(run_.size()) - 1));
}

namespace {

std::vector<BalanceColumn> columnsOf(FiscalYear year, int period, int yearToDate,
                                     bool postingOverride) {
    const int p = std::clamp(period, 1, 12);
    const bool ytd = yearToDate == 1;
    // Period 5 gives 1 to 5 of both years when year to date, else period 5 of each. The override
    // reaches this year's column alone.
    const BalanceColumn thisYear{year, ytd ? 1 : p, p, ytd, postingOverride ? p : 0};
    const BalanceColumn lastYear{ledger::olderYear(year), ytd ? 1 : p, p, ytd, 0};
    return {thisYear, lastYear};
}

}  // namespace

std::vector<BalanceColumn> balanceSheetColumns(const BalanceSheetRequest& r) {
    return columnsOf(statementYear(r.yearCode).value_or(FiscalYear::Current), r.period,
                     r.yearToDate, r.postingOverride);
}

BalanceFigures::BalanceFigures(const std::vector<db::FieldDecl>& fields, std::string_view code,
                               int period, int yearToDate) {
    const auto year = statementYear(code);
    if (!year) return;
    const std::vector<BalanceColumn> columns = columnsOf(*year, period, yearToDate, false);
    thisYear_ = ColumnFigures(fields, columns[0]);
    lastYear_ = ColumnFigures(fields, columns[1]);
}

FigurePair BalanceFigures::figures(const std::vector<Value>& row) const {
    return {thisYear_.figure(row), lastYear_.figure(row)};
}

FigurePair BalanceFigures::lineFigures(const std::vector<Value>& row) const {
    return {thisYear_.line(row), lastYear_.line(row)};
}

// --- lines ----------------------------------------------------------------------------

namespace {

struct Section {
    // Refers into the list ledger::accountTypes() hands out rather than holding a copy, so that
    // list must outlive the sections.
    const std::string& type;
    bool asset;
    const char* exchange;
    const char* total;
};

std::vector<Section> sections() {
    const std::vector<std::string>& t = ledger::accountTypes();
    // The order carries meaning: composeBalanceSheet closes the asset side after index 2, so the
    // three asset types have to come first.
    return {{t[0], true, "GAIN on FOREIGN EXCHANGE", "TOTAL CURRENT ASSETS"},
            {t[1], true, "GAIN on FOREIGN EXCHANGE", "TOTAL FIXED ASSETS"},
            {t[2], true, "GAIN on FOREIGN EXCHANGE", "TOTAL OTHER NON-CURRENT ASSETS"},
            {t[3], false, "LOSS on FOREIGN EXCHANGE", "TOTAL CURRENT LIABILITIES"},
            {t[4], false, "LOSS on FOREIGN EXCHANGE", "TOTAL LONG TERM LIABILITIES"},
            {t[5], false, "LOSS on FOREIGN EXCHANGE", "TOTAL OTHER NON-CURR LIABILITIES"},
            {t[6], false, "FOREIGN EXCHANGE", "TOTAL SHAREHOLDER'S EQUITY"}};
}

// The one-period statement's lines: the this-year column, and the last-year
// column when it is printed.
class OnePeriodForm : public BalanceLineForm {
  public:
    OnePeriodForm(bool lastYear, bool yearToDate) : last_(lastYear), yearToDate_(yearToDate) {}

    void account(StatementPages& pages, const std::string& code, const std::string& name,
                 const std::vector<Decimal>& a) override {
        StatementLine line;
        line.rept(101) = utf8::padRight(code, 8);
        line.rept(102) = utf8::padRight(name, 30);
        line.rept(103) = "  " + statementAmount(a[0], 13);
        line.amounts[0] = a[0];
        if (last_) {
            line.rept(104) = "  " + statementAmount(a[1], 13);
            line.amounts[1] = a[1];
        }
        // Code, space and name take 8 + 1 + 30 = 39 characters, and each amount takes two spaces
        // and 13 more. The amounts therefore start at 39 and 54, where heading() cuts its titles.
        line.col1 = line.rept(101) + " " + line.rept(102) + line.rept(103) + line.rept(104);
        pages.write(std::move(line));
    }

    void heading(StatementPages& pages, const std::string& name) override {
        const std::string title = yearToDate_ ? "THIS YEAR" : "PERIOD";
        // Ends the title at character 54 whatever its length: the name is padded to 45 before THIS
        // YEAR and to 48 before PERIOD. The six spaces and LAST YEAR add 15 more, so both cuts
        // below take a full 15-character column.
        std::string col1 = utf8::padRight(name, 54 - title.size()) + title;
        if (last_) col1 += "      LAST YEAR";
        StatementLine line;
        line.rept(102) = utf8::padRight(name, 30);
        line.rept(103) = col1.substr(39, 15);
        if (last_) line.rept(104) = col1.substr(54, 15);
        line.col1 = std::move(col1);
        pages.write(std::move(line));
        StatementLine underline;
        underline.col1 = std::string(utf8::charCount(name), '-');
        pages.write(std::move(underline));
    }

    void label(StatementPages& pages, const std::string& text, int position, Label kind,
               const std::vector<Decimal>& a) override {
        const std::string padded = utf8::padRight(std::string(size_t(position - 1), ' ') + text, 39);
        const std::string first = statementAmount(a[0], 15);
        const std::string second = last_ ? statementAmount(a[1], 15) : std::string();
        StatementLine line;
        line.col1 = padded + first + second;
        line.rept(102) = balanceLabelText(padded, text, kind);
        // A section total shows its amounts in col1 alone; for the other kinds the separate fields
        // and the numeric amounts are filled as well.
        if (kind != Label::SectionTotal) {
            line.rept(103) = first;
            line.amounts[0] = a[0];
            if (last_) {
                line.rept(104) = second;
                line.amounts[1] = a[1];
            }
        }
        pages.write(std::move(line));
    }

    void rule(StatementPages& pages) override {
        StatementLine line;
        line.col1 = std::string(41, ' ') + std::string(13, '-');
        if (last_) line.col1 += "  " + std::string(13, '-');
        pages.write(std::move(line));
    }

  private:
    bool last_;
    bool yearToDate_;
};

// Figures of every column of one line.
using Figures = std::vector<Decimal>;

// The length of `a` decides, so `b` must have at least as many columns. An empty vector, the mark
// for a row without an adjustment, must not be passed as `b`.
void add(Figures& a, const Figures& b) {
    for (size_t k = 0; k < a.size(); ++k) a[k] += b[k];
}
Figures negated(Figures a) {
    for (Decimal& d : a) d = -d;
    return a;
}
Figures sum(Figures a, const Figures& b) {
    add(a, b);
    return a;
}
bool isZero(const Figures& a) {
    return std::all_of(a.begin(), a.end(), [](const Decimal& d) { return d.isZero(); });
}

}  // namespace

std::string balanceLabelText(const std::string& padded, const std::string& text,
                             BalanceLineForm::Label kind) {
    switch (kind) {
        case BalanceLineForm::Label::SectionTotal:
            // Section totals are written at position 7, with six leading spaces. Dropping three
            // characters leaves a three-space indent in a field of 32. `padded` has to be at least
            // three characters long, which the forms' padding to 39 ensures.
            return padded.substr(3, 32);
        case BalanceLineForm::Label::SideTotal:
            return padded.substr(0, 30);
        case BalanceLineForm::Label::Plain:
            break;
    }
    return text;
}

// Reads the accounts, works out the profit, then writes the seven sections and the closing lines.
// Amounts keep their ledger sign until printed, and liabilities, equity and profit are negated for
// print. With assets of 100, liabilities of -70, income of -50 and expense of 20, the sides print
// 100 and 70 plus a profit of 30. Forms only write lines; the counting for page breaks is done
// here.
BalanceSheet composeBalanceSheet(db::Session& connected, const BalanceSheetBasis& basis,
                                 const std::vector<BalanceColumn>& columns,
                                 BalanceLineForm& form, const StatementPeriodRows& periodRows,
                                 framework::RunProgress* progress) {
    return db::inSnapshot(connected, [&] {
        const bool summary = basis.format == "S";
        const size_t n = columns.size();
        // The field positions found from this list are applied both to the merged account rows and
        // to the inventory rows, so both must carry the fields in this order.
        const std::vector<db::FieldDecl> fields = accountFields(connected);
        std::vector<ColumnFigures> figures;
        for (const BalanceColumn& c : columns) figures.emplace_back(fields, c);

        Figures inventory(n);  // r7, r8 ...
        StatementSource source;
        source.summary = summary;
        source.department = basis.department;
        source.locations = basis.locations;
        if (basis.inventory != "NO")
            source.perLocation = [&](const LocationRead& location) {
                db::Session& s = *location.session;
                const auto record = ledger::readIntegrationRecord(s, location.company);
                // A location without an integration record, or with no account under gl516, adds
                // nothing to the inventory.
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
                // Selecting the same fields in the same order keeps the positions in `figures`
                // valid for this row. The record number goes last so that it shifts none of them;
                // ordering by it with a limit of 1 takes the lowest matching record.
                for (const db::FieldDecl& f : fields) query.select(f.name);
                query.selectRecordNumber("recno_").orderBy("recno_").limit(1);
                query.each([&](const std::vector<Value>& row) {
                    for (size_t k = 0; k < n; ++k) inventory[k] += figures[k].figure(row);
                });
            };
        // `inventory` gets its amounts through the callback handed over in `source`, so it must
        // not be read before this call.
        const StatementAccounts accounts = readStatementAccounts(connected, source, progress);
        const shell::FiscalCalendar* calendar = &accounts.calendar;
        const std::string& company = accounts.company;
        const int d = accounts.summaryLength;
        const StatementRows& merged = accounts.merged;
        const std::vector<size_t>& order = accounts.order;
        const int nameField = accounts.nameField;
        const auto key = [&](size_t row) { return accounts.type(merged.rows[row]); };
        const auto codeOf = [&](const std::vector<Value>& row) { return accounts.code(row); };

        // One preparation of the override per year and reference period.
        std::vector<std::pair<BalanceColumn, PostingOverride>> prepared;
        std::vector<int> overrideOf(n, -1);  // the column's preparation
        for (size_t k = 0; k < n; ++k) {
            const BalanceColumn& c = columns[k];
            if (c.overridePeriod < 1) continue;
            auto it = std::find_if(prepared.begin(), prepared.end(), [&](const auto& p) {
                return p.first.year == c.year && p.first.overridePeriod == c.overridePeriod;
            });
            // Taken before the insertion: when nothing matches, the distance equals the current
            // size, which is the index the new entry will get. Afterwards `it` may no longer be
            // valid, as the vector can reallocate.
            overrideOf[k] = int(it - prepared.begin());
            if (it == prepared.end())
                prepared.emplace_back(c, prepareOverride(connected, *calendar, c.year,
                                                         c.overridePeriod, company));
        }

        // The override's adjustments reach each account once, in the first
        // merged row that carries it (the row its first read made), however
        // many locations hold it.
        std::vector<Figures> adjustment(merged.rows.size());
        if (!prepared.empty()) {
            std::unordered_set<std::string> adjusted;
            for (size_t row = 0; row < merged.rows.size(); ++row) {
                const std::string account = codeOf(merged.rows[row]);
                if (!adjusted.insert(account).second) continue;
                Figures extra(n);
                // A column takes the adjustment only if its override period lies within its own
                // periods; otherwise its entry stays zero.
                for (size_t k = 0; k < n; ++k)
                    if (overrideOf[k] >= 0 && columns[k].first <= columns[k].overridePeriod &&
                        columns[k].overridePeriod <= columns[k].last)
                        extra[k] = prepared[size_t(overrideOf[k])].second.adjustmentThrough(
                            account, columns[k].overridePeriod);
                // Rows without an adjustment keep an empty vector, and figuresOf and extraOf test
                // for exactly that.
                if (!isZero(extra)) adjustment[row] = std::move(extra);
            }
        }
        const auto figuresOf = [&](size_t row, bool line) {
            Figures f(n);
            for (size_t k = 0; k < n; ++k)
                f[k] = line ? figures[k].line(merged.rows[row]) : figures[k].figure(merged.rows[row]);
            if (!adjustment[row].empty()) add(f, adjustment[row]);
            return f;
        };

        // The restatement's selection: the currency's live rates.
        std::optional<CurrencyTable> currencies;
        if (basis.foreignExchange == "YES") currencies = CurrencyTable::read(connected, company);
        const int currencyField = merged.field("gl156");
        // A null result means the row is not restated, and the callers skip it. The pointer leads
        // into `currencies`, which stays alive until the statement is finished.
        const auto ratesOf = [&](const std::vector<Value>& row) -> const CurrencyRates* {
            if (!currencies || currencyField < 0) return nullptr;
            return currencies->find(row[size_t(currencyField)].asString());
        };
        const auto extraOf = [&](size_t row, size_t k) {
            return adjustment[row].empty() ? Decimal() : adjustment[row][k];
        };
        // Adds to `to` instead of setting it, so the rows of a summary group can be restated one
        // by one, each at the rates of its own currency.
        const auto lineDifferences = [&](size_t row, Figures& to) {
            if (const CurrencyRates* rates = ratesOf(merged.rows[row]))
                for (size_t k = 0; k < n; ++k)
                    to[k] += figures[k].lineDifference(merged.rows[row], *rates, extraOf(row, k));
        };
        Figures profitExchange(n);  // r5, r6 ...

        // The profit: income and expense of every merged row, restated.
        Figures profit(n);  // s1, s2 ...
        // Runs ahead of the sections because the closing lines need the result. Income of -500 and
        // expense of 300 give -(-500) - 300 = 200. The differences are subtracted for the same
        // reason, so that they carry the profit's sign.
        for (size_t row : order) {
            const std::string_view type = key(row);
            if (type != "INCOME" && type != "EXPENSE") continue;
            add(profit, negated(figuresOf(row, false)));
            if (const CurrencyRates* rates = ratesOf(merged.rows[row]))
                for (size_t k = 0; k < n; ++k)
                    profitExchange[k] -= figures[k].periodDifference(
                        merged.rows[row], *rates, extraOf(row, k));
        }
        add(profit, profitExchange);
        add(profit, inventory);
        Figures exchange(n);  // r3, r4 ...

        BalanceSheet sheet;
        sheet.header = {kBalanceSheetTitle, basis.dealerName, basis.address,
                        statementMark(basis.locations)};
        auto [periodRow, periodLabel] = periodRows(*calendar);
        StatementPages pages(std::move(periodRow), std::move(periodLabel),
                             kBalanceSheetLinesPerPage);
        Figures side(n);  // t3, t4 ...
        bool assetsOpen = false, liabilitiesOpen = false;
        const std::vector<Section> all = sections();
        for (size_t s = 0; s < all.size(); ++s) {
            const Section& section = all[s];
            Figures total(n);            // t1, t2 ...
            Figures sectionExchange(n);  // r1, r2 ...
            bool written = false, onPage = false;
            // No increment in the loop head: a row of another type advances by one, and a printed
            // or skipped line advances past its whole group.
            for (size_t i = 0; i < order.size();) {
                const std::vector<Value>& first = merged.rows[order[i]];
                if (key(order[i]) != section.type) {
                    ++i;
                    continue;
                }
                // The check precedes the heading so that a page change makes the heading appear
                // again above the next line. `written` survives it, since it tells whether the
                // section needs a total.
                if (pages.check()) onPage = false;
                if (!onPage) {
                    form.heading(pages, section.type);
                    pages.count(2);
                    onPage = written = true;
                    (section.asset ? assetsOpen : liabilitiesOpen) = true;
                }
                Figures amount = figuresOf(order[i], true);
                Figures differences(n);
                lineDifferences(order[i], differences);
                size_t next = i + 1;
                const std::string code = codeOf(first);
                const std::string group(utf8::leftChars(code, size_t(d)));
                // Joins only neighbouring rows, so it depends on `order` keeping a group together.
                // With d = 4, the codes 11000001 and 11000002 both belong to 1100 and share one
                // line, under the name of the first row.
                if (summary)
                    while (next < order.size() && key(order[next]) == section.type &&
                           std::string(utf8::leftChars(codeOf(merged.rows[order[next]]),
                                                       size_t(d))) == group) {
                        add(amount, figuresOf(order[next], true));
                        lineDifferences(order[next], differences);
                        ++next;
                    }
                // Must come before the zero test, whose `continue` would otherwise meet the same
                // row forever.
                i = next;
                // Looks at all columns, including a last-year column that is not printed. A
                // skipped line takes its exchange differences with it, but the heading is already
                // out, so a section of zero lines still gets its total.
                if (isZero(amount)) continue;
                const Figures printed = section.asset ? amount : negated(amount);
                const std::string name =
                    nameField >= 0 ? first[size_t(nameField)].asString() : std::string();
                form.account(pages, summary ? group : code, utf8::padRight(name, 30), printed);
                pages.count(1);
                add(total, printed);
                add(sectionExchange, section.asset ? differences : negated(differences));
            }
            if (written && !isZero(sectionExchange)) {
                form.label(pages, section.exchange, 10, BalanceLineForm::Label::Plain,
                           sectionExchange);
                pages.count(1);
                add(total, sectionExchange);
                // Turns the liability sections back to ledger sign, so that `exchange` sums the
                // differences of both sides on one footing.
                add(exchange, section.asset ? sectionExchange : negated(sectionExchange));
            }
            if (written) {
                form.rule(pages);
                form.label(pages, section.total, 7, BalanceLineForm::Label::SectionTotal, total);
                pages.blank();
                pages.blank();
                // The rule, the total and the two blank lines.
                pages.count(4);
                add(side, total);
            }
            pages.endSection();
            if (s == 2 && assetsOpen) {
                form.rule(pages);
                form.label(pages, "TOTAL ASSETS", 1, BalanceLineForm::Label::SideTotal, side);
                // Starts the liability side from zero; otherwise its total would include the
                // assets. With no asset section opened nothing has been added yet, so skipping the
                // reset does no harm.
                side = Figures(n);
                pages.fill();
            }
        }
        // What the restatement of the accounts and of the profit leave
        // unrealized: r3 - r5, r4 - r6 ...
        const Figures unrealized = sum(exchange, negated(profitExchange));
        // Without a liability or equity section the statement ends after the assets, and the
        // profit is not shown.
        if (liabilitiesOpen) {
            if (!isZero(unrealized)) {
                form.label(pages, "FOREIGN EXCHANGE (UNREALIZED)", 4,
                           BalanceLineForm::Label::Plain, unrealized);
                pages.blank();
            }
            if (!isZero(inventory)) {
                form.label(pages, "INVENTORY (UNREALIZED)", 4, BalanceLineForm::Label::Plain,
                           negated(inventory));
                pages.blank();
            }
            form.label(pages, "TOTAL PROFIT/LOSS", 4, BalanceLineForm::Label::Plain, profit);
            pages.blank();
            form.rule(pages);
            // Inventory is already inside the profit, so subtracting it here cancels it out. Take
            // the figures 100, 70 and 30 with differences of 10 on assets, -4 on liabilities and
            // -1 on income and expense: the side is 74, the profit 31 and the unrealized part 10 -
            // 4 - 1 = 5, in all 110, equal to the restated assets.
            form.label(pages, "TOTAL LIABILITIES", 1, BalanceLineForm::Label::SideTotal,
                       sum(sum(sum(side, profit), unrealized), negated(inventory)));
            pages.fill();
        }
        sheet.lines = pages.take();
        // Nothing of the seven types: nothing to show, write or send.
        if (!assetsOpen && !liabilitiesOpen) sheet.lines.clear();
        return sheet;
    });
}

BalanceSheet computeBalanceSheet(db::Session& connected, const BalanceSheetRequest& request,
                                 framework::RunProgress* progress) {
    // Has to precede the next line, which dereferences the year without a test of its own.
    if (auto refusal = balanceSheetRefusal(request)) throw std::invalid_argument(*refusal);
    const FiscalYear year = *statementYear(request.yearCode);
    const int p = request.period;
    BalanceSheetBasis basis{request.format,    request.inventory,  request.department,
                            request.locations, request.dealerName, request.address,
                            request.foreignExchange};
    // Decides only whether last year is printed; balanceSheetColumns supplies both columns either
    // way.
    OnePeriodForm form(request.previousYear == 1, request.yearToDate == 1);
    return composeBalanceSheet(
        connected, basis, balanceSheetColumns(request), form,
        [&](const shell::FiscalCalendar& calendar) {
            return std::pair{statementPeriodRow(calendar, year, p), statementPeriodLabel(p)};
        },
        progress);
}

}  // namespace torq::glreports
