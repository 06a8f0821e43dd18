// The profit and loss statement: its arguments, modes, sections, figures,
// entries and printed lines.
#include "glreports/profit_loss.h"

#include <algorithm>
#include <stdexcept>

#include "glreports/exchange.h"
#include "glreports/posting_override.h"
#include "ledger/account_rules.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

using ledger::FiscalYear;

// --- arguments and mode -------------------------------------------------------------

ProfitLossRequest profitLossRequestOf(const QVariantList& values) {
    const StatementArguments a(values);
    ProfitLossRequest r;
    r.period = a.number(1, 12);
    r.format = a.text(2, "D");
    r.yearCode = a.text(3, "CY");
    r.foreignExchange = a.text(4, "NO");
    r.inventory = a.text(5, "NO");
    r.department = a.text(6);
    r.budget = a.text(7, "YES");
    r.locations = a.text(8);
    r.previousYear = a.number(9);
    r.multiplePeriods = a.number(10);
    r.pdf = a.logical(11);
    r.spreadsheet = a.logical(12);
    r.file = a.text(13);
    r.email = a.text(14);
    r.postingOverride = a.logical(15);
    return r;
}

QVariantList profitLossArguments(const ProfitLossRequest& r) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {r.period,         q(r.format),   q(r.yearCode),      q(r.foreignExchange),
            q(r.inventory),   q(r.department), q(r.budget),      q(r.locations),
            r.previousYear,   r.multiplePeriods, r.pdf,          r.spreadsheet,
            q(r.file),        q(r.email),    r.postingOverride};
}

std::optional<std::string> profitLossRefusal(const ProfitLossRequest& r) {
    if (r.postingOverride && r.yearCode == "FY")
        return overrideRefusal(FiscalYear::Future, r.period, r.period, kProfitLossTitle);
    return statementYearRefusal(r.yearCode, r.period);
}

ProfitLossMode profitLossMode(std::string_view budget, int previousYear) {
    ProfitLossMode m;
    m.budget = budget == "YES";
    m.lastYear = previousYear != 0;
    if (m.budget) {
        m.linesPerPage = m.lastYear ? 38 : 58;
        m.layout = m.lastYear ? "GL600B" : "GL600A";
    } else {
        m.linesPerPage = 55;
        m.layout = "GL600";
    }
    return m;
}

const std::vector<ProfitLossSection>& profitLossSections() {
    static const std::vector<ProfitLossSection> sections = [] {
        const std::vector<std::string>& in = ledger::profitLossCodes("INCOME");
        const std::vector<std::string>& ex = ledger::profitLossCodes("EXPENSE");
        const auto income = [&](size_t n, const char* subtotal = "") {
            return ProfitLossSection{in.at(n), "INCOME", true, subtotal};
        };
        const auto expense = [&](size_t n, const char* subtotal = "") {
            return ProfitLossSection{ex.at(n), "EXPENSE", false, subtotal};
        };
        return std::vector<ProfitLossSection>{
            income(0),                           // SALES OF GOODS
            income(1, "   TOTAL REVENUE"),       // SALES OF SERVICES
            expense(4),                          // COST OF SALES
            expense(5),                          // COST OF LABOR
            expense(6),                          // SALES RETURNS & ALLOWANCES
            expense(7),                          // SALES COMMISSIONS
            expense(3, "   GROSS PROFIT (LOSS)"),  // PURCHASES
            expense(0),                          // SELLING EXPENSE
            expense(1),                          // ADMINISTRATION EXPENSE
            expense(2, "   TOTAL EXPENSES"),     // FACTORY EXPENSE
            expense(8),                          // DEPRECIATION
            expense(9),                          // AMORTIZATION
            expense(10),                         // FINANCIAL EXPENSE
            income(2, "   NET PROFIT (LOSS) BEFORE TAXES"),  // OTHER INCOME
            expense(11),                         // INCOME TAXES
        };
    }();
    return sections;
}

// --- figures ---------------------------------------------------------------------------

ProfitLossFigures::ProfitLossFigures(const std::vector<db::FieldDecl>& fields,
                                     std::string_view code, int period)
    : period_(period) {
    const auto year = statementYear(code);
    if (!year || period < 1 || period > 12) return;
    year_ = *year;
    const auto index = [&](const std::string& name) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (utf8::equalsNoCase(fields[i].name, name)) return int(i);
        return -1;
    };
    const FiscalYear older = ledger::olderYear(*year);
    for (int k = 1; k <= 12; ++k) {
        actual_.push_back(index(ledger::periodTotalField(*year, k)));
        last_.push_back(index(ledger::periodTotalField(older, k)));
        budget_.push_back(index(ledger::budgetField(*year, k)));
    }
    known_ = true;
}

Decimal ProfitLossFigures::sum(const std::vector<int>& run, const std::vector<Value>& row,
                               int from, int to) const {
    Decimal s;
    if (!known_) return s;
    for (int k = std::max(from, 1); k <= std::min(to, 12); ++k) {
        const int f = run[size_t(k - 1)];
        if (f >= 0 && size_t(f) < row.size()) s += row[size_t(f)].asDecimal();
    }
    return s;
}

Decimal ProfitLossFigures::actual(const std::vector<Value>& row, int from, int to) const {
    return sum(actual_, row, from, to);
}
Decimal ProfitLossFigures::lastYear(const std::vector<Value>& row, int from, int to) const {
    return sum(last_, row, from, to);
}
Decimal ProfitLossFigures::budget(const std::vector<Value>& row, int from, int to) const {
    return sum(budget_, row, from, to);
}

int ProfitLossFigures::actualField(int k) const {
    return known_ && k >= 1 && k <= 12 ? actual_[size_t(k - 1)] : -1;
}

std::array<Decimal, 6> ProfitLossFigures::figures(const std::vector<Value>& row) const {
    const int p = period_;
    return {actual(row, p, p),   actual(row, 1, p), lastYear(row, p, p),
            lastYear(row, 1, p), budget(row, p, p), budget(row, 1, p)};
}

void addExchangeDifferences(const ProfitLossFigures& f, const CurrencyRates& rates,
                            const std::vector<Value>& row, StatementFigures& d) {
    if (!f.known() || d.size() < 6) return;
    const int p = f.period();
    const FiscalYear year = f.year(), older = ledger::olderYear(f.year());
    for (int k = 1; k <= p; ++k) {
        const Decimal r = rates.rate(year, k), r0 = rates.rate(older, k);
        const Decimal a = exchangeDifference(f.actual(row, k, k), r);
        const Decimal l = exchangeDifference(f.lastYear(row, k, k), r0);
        const Decimal b = exchangeDifference(f.budget(row, k, k), r);
        d[1] += a;
        d[3] += l;
        d[5] += b;
        if (k == p) {
            d[0] += a;
            d[2] += l;
            d[4] += b;
        }
    }
}

ProfitLossColumns profitLossColumns(const ProfitLossFigures& figures, const CurrencyTable* rates,
                                    int currencyField) {
    ProfitLossColumns c;
    c.turned = {true, true, true, true, false, false};
    c.figures = [&figures](const std::vector<Value>& row) {
        const auto six = figures.figures(row);
        return StatementFigures(six.begin(), six.end());
    };
    if (rates && currencyField >= 0)
        c.exchange = [&figures, rates, currencyField](const std::vector<Value>& row,
                                                      StatementFigures& d) {
            if (const CurrencyRates* r = rates->find(row[size_t(currencyField)].asString()))
                addExchangeDifferences(figures, *r, row, d);
        };
    return c;
}

// --- entries --------------------------------------------------------------------------------

namespace {

bool allZero(const StatementFigures& f) {
    return std::all_of(f.begin(), f.end(), [](const Decimal& d) { return d.isZero(); });
}

void add(StatementFigures& to, const StatementFigures& f, int sign = 1) {
    for (size_t i = 0; i < to.size() && i < f.size(); ++i) to[i] += sign < 0 ? -f[i] : f[i];
}

// The figures as an income or expense section prints them.
StatementFigures printed(const StatementFigures& f, const ProfitLossColumns& c, bool income) {
    StatementFigures out = f;
    if (income)
        for (size_t i = 0; i < out.size() && i < c.turned.size(); ++i)
            if (c.turned[i]) out[i] = -out[i];
    return out;
}

}  // namespace

std::vector<ProfitLossEntry> profitLossEntries(const StatementAccounts& accounts, bool summary,
                                               const ProfitLossColumns& columns) {
    using Kind = ProfitLossEntry::Kind;
    const size_t n = columns.turned.size();
    const int codeField = accounts.merged.field("gl157");
    const auto plCode = [&](const std::vector<Value>& row) {
        return utf8::trim(StatementAccounts::text(row, codeField));
    };
    const size_t length = size_t(accounts.summaryLength);
    std::vector<ProfitLossEntry> entries;
    bool anyPrinted = false;
    StatementFigures net(n), group(n);
    const std::vector<ProfitLossSection>& all = profitLossSections();
    for (size_t j = 0; j < all.size(); ++j) {
        const ProfitLossSection& section = all[j];
        const auto inSection = [&](const std::vector<Value>& row) {
            return accounts.type(row) == section.type && plCode(row) == section.code;
        };
        StatementFigures differences(n), sums(n);
        bool sectionPrinted = false;
        for (size_t i = 0; i < accounts.order.size();) {
            const std::vector<Value>& first = accounts.row(i);
            if (!inSection(first)) {
                ++i;
                continue;
            }
            const std::string code = accounts.code(first);
            const std::string prefix(utf8::leftChars(code, length));
            size_t next = i + 1;
            if (summary)
                while (next < accounts.order.size() &&
                       accounts.type(accounts.row(next)) == section.type &&
                       std::string(utf8::leftChars(accounts.code(accounts.row(next)), length)) ==
                           prefix)
                    ++next;
            StatementFigures line(n);
            for (size_t k = i; k < next; ++k) {
                const std::vector<Value>& row = accounts.row(k);
                if (!inSection(row)) continue;  // counted in its own section
                const StatementFigures f = columns.figures(row);
                if (allZero(f)) continue;
                if (columns.exchange) columns.exchange(row, differences);
                add(line, f);
            }
            i = next;
            if (allZero(line)) continue;
            ProfitLossEntry e;
            e.kind = Kind::Account;
            e.section = j;
            e.account = utf8::padRight(
                summary ? prefix : std::string(StatementAccounts::text(first, accounts.codeField)),
                8);
            e.text = accounts.nameField >= 0 ? first[size_t(accounts.nameField)].asString()
                                             : std::string();
            e.figures = printed(line, columns, section.income);
            add(sums, e.figures);
            add(group, e.figures, section.income ? 1 : -1);
            entries.push_back(std::move(e));
            sectionPrinted = anyPrinted = true;
        }
        if (!anyPrinted) continue;
        bool exchanged = false;
        if (!allZero(differences)) {
            ProfitLossEntry e;
            e.kind = Kind::Exchange;
            e.section = j;
            e.text = section.income ? "         GAIN on FOREIGN EXCHANGE   "
                                    : "         LOSS on FOREIGN EXCHANGE   ";
            e.figures = printed(differences, columns, section.income);
            add(sums, e.figures);
            entries.push_back(std::move(e));
            exchanged = true;
        }
        if (sectionPrinted || exchanged)
            entries.push_back({Kind::Total, j, {}, "   TOTAL " + section.code, sums});
        add(net, sums, section.income ? 1 : -1);
        if (!section.subtotal.empty()) {
            StatementFigures figures;
            switch (j) {
                case 1:  // the revenue
                    figures = group;
                    break;
                case 6:  // revenue less the cost of sales: the group starts again
                    figures = group;
                    group.assign(n, Decimal());
                    break;
                case 9:  // the expenses, as positive expense
                    for (Decimal& d : group) d = -d;
                    figures = group;
                    break;
                default:  // before taxes
                    figures = net;
                    break;
            }
            entries.push_back({Kind::Subtotal, j, {}, section.subtotal, figures});
        }
        entries.push_back({Kind::SectionEnd, j, {}, {}, {}});
    }
    if (!anyPrinted) return {};
    entries.push_back({Kind::Final, all.size() - 1, {}, "TOTAL PROFIT/LOSS", net});
    return entries;
}

// --- printing -------------------------------------------------------------------------------

std::string budgetPercentage(const Decimal& actual, const Decimal& budget) {
    if (budget.isZero()) return "   0.0%";
    const Decimal one = Decimal::fromInt(1), hundred = Decimal::fromInt(100);
    return statementPercent(hundred * (one - (budget - actual) / budget));
}

std::string profitLossLabel(const ProfitLossEntry& e) {
    return utf8::padRight(e.text, 36);
}

std::string profitLossDescription(const ProfitLossEntry& e) {
    using Kind = ProfitLossEntry::Kind;
    switch (e.kind) {
        case Kind::Account:
            return utf8::padRight(e.text, 30);
        case Kind::Exchange:
        case Kind::Final:
            return utf8::trimmed(e.text);
        case Kind::Total:
        case Kind::Subtotal:
            return std::string(utf8::trimRight(utf8::midChars(profitLossLabel(e), 3, 32)));
        case Kind::SectionEnd:
            break;
    }
    return {};
}

std::array<StatementLine, 2> ProfitLossColumnsFormat::heading(
    const ProfitLossSection& section) const {
    std::array<StatementLine, 2> rows;
    StatementLine& h = rows[0];
    h.rept(102) = section.code;
    h.rept(103) = "ACTUAL";
    h.rept(104) = "YTD ACTUAL";
    std::string captions = "ACTUAL     YTD ACTUAL";
    if (mode_.lastYear) {
        captions += "      LAST YEAR  YTD LAST YEAR      BUDGET         YTD BUDGET";
        h.rept(105) = "LAST YEAR";
        h.rept(106) = "YTD LAST YEAR";
        h.rept(107) = "BUDGET";
        h.rept(109) = "YTD BUDGET";
    } else if (mode_.budget) {
        captions += "      BUDGET         YTD BUDGET";
        h.rept(105) = "BUDGET";
        h.rept(107) = "YTD BUDGET";
    }
    h.col1 = utf8::padRight(section.code, 45) + captions;
    rows[1].col1 = std::string(utf8::charCount(section.code), '-');
    return rows;
}

StatementLine ProfitLossColumnsFormat::line(const ProfitLossEntry& e) const {
    StatementLine l;
    const StatementFigures& f = e.figures;
    const auto at = [&](size_t i) { return i < f.size() ? f[i] : Decimal(); };
    std::string head;
    if (e.kind == ProfitLossEntry::Kind::Account) {
        l.rept(101) = utf8::padRight(e.account, 8);
        head = l.rept(101) + " " + utf8::padRight(e.text, 27);
    } else {
        head = profitLossLabel(e);
    }
    l.rept(102) = profitLossDescription(e);
    l.rept(103) = statementAmount(at(0), 15);
    l.rept(104) = statementAmount(at(1), 15);
    l.amounts[0] = at(0);
    l.amounts[1] = at(1);
    if (mode_.lastYear) {
        l.rept(105) = statementAmount(at(2), 15);
        l.rept(106) = statementAmount(at(3), 15);
        l.amounts[2] = at(2);
        l.amounts[3] = at(3);
    } else if (!mode_.budget) {
        l.rept(105) = std::string(15, ' ');
        l.rept(106) = std::string(15, ' ');
    }
    l.rept(107) = statementAmount(at(4), 12, 0);
    l.rept(108) = budgetPercentage(at(0), at(4));
    l.rept(109) = statementAmount(at(5), 12, 0);
    l.rept(110) = budgetPercentage(at(1), at(5));
    l.amounts[4] = at(4);
    l.amounts[6] = at(5);
    l.col1 = head;
    for (int n = 103; n <= 110; ++n) l.col1 += l.rept(n);
    return l;
}

StatementLine ProfitLossColumnsFormat::rule(char c) const {
    StatementLine l;
    const std::string run(13, c);
    l.col1 = std::string(38, ' ') + run + "  " + run;
    if (mode_.lastYear) l.col1 += "  " + run + "  " + run;
    if (mode_.budget || mode_.lastYear)
        for (int i = 0; i < 2; ++i)
            l.col1 += "  " + std::string(10, c) + " " + std::string(6, c);
    return l;
}

void printProfitLoss(const std::vector<ProfitLossEntry>& entries, const ProfitLossFormat& format,
                     StatementPages& pages) {
    using Kind = ProfitLossEntry::Kind;
    const std::vector<ProfitLossSection>& sections = profitLossSections();
    bool sectionPrinted = false;
    for (const ProfitLossEntry& e : entries) {
        switch (e.kind) {
            case Kind::Account: {
                const bool started = pages.checkContinuing(sectionPrinted);
                if (started || !sectionPrinted) {
                    for (StatementLine& row : format.heading(sections.at(e.section)))
                        pages.write(std::move(row));
                    pages.count(2);
                }
                pages.write(format.line(e));
                pages.count(1);
                sectionPrinted = true;
                break;
            }
            case Kind::Exchange:
                pages.write(format.line(e));
                pages.count(1);
                break;
            case Kind::Total:
                pages.write(format.rule('-'));
                pages.write(format.line(e));
                pages.blank();
                pages.blank();
                pages.count(4);
                break;
            case Kind::Subtotal:
                pages.write(format.line(e));
                pages.blank();
                pages.blank();
                pages.count(3);
                break;
            case Kind::SectionEnd:
                sectionPrinted = false;
                pages.endSection();
                break;
            case Kind::Final:
                pages.write(format.rule('='));
                pages.write(format.line(e));
                pages.write(format.rule('='));
                pages.fill();
                break;
        }
    }
}

// --- the statement ---------------------------------------------------------------------------

StatementAccounts readProfitLossAccounts(db::Session& connected,
                                         const ProfitLossRequest& request,
                                         framework::RunProgress* progress) {
    const std::vector<db::FieldDecl> fields = accountFields(connected);
    const ProfitLossFigures figures(fields, request.yearCode, request.period);
    StatementSource source;
    source.period = request.period;
    source.year = figures.year();
    source.summary = request.format == "S";
    source.department = request.department;
    source.locations = request.locations;
    source.postingOverride = request.postingOverride && figures.known();
    // Each period k of 1 to p gains its own adjustment; later periods none.
    source.applyOverride = [&](const PostingOverride& prepared, const std::string& account,
                               std::vector<Value>& merged) {
        for (int k = request.period; k >= 1; --k) {
            const Decimal add = prepared.adjustment(account, k);
            const int f = figures.actualField(k);
            if (add.isZero() || f < 0) continue;
            merged[size_t(f)] = Value::numeric(merged[size_t(f)].asDecimal() + add);
        }
    };
    return readStatementAccounts(connected, source, progress);
}

ProfitLoss computeProfitLoss(db::Session& connected, const ProfitLossRequest& request,
                             framework::RunProgress* progress) {
    if (auto refusal = profitLossRefusal(request)) throw std::invalid_argument(*refusal);
    return db::inSnapshot(connected, [&] {
        const std::vector<db::FieldDecl> fields = accountFields(connected);
        const ProfitLossFigures figures(fields, request.yearCode, request.period);
        const StatementAccounts accounts = readProfitLossAccounts(connected, request, progress);
        std::optional<CurrencyTable> rates;
        if (request.foreignExchange == "YES")
            rates = CurrencyTable::read(connected, accounts.company);
        const ProfitLossColumns columns =
            profitLossColumns(figures, rates ? &*rates : nullptr, accounts.merged.field("gl156"));
        const std::vector<ProfitLossEntry> entries =
            profitLossEntries(accounts, request.format == "S", columns);

        ProfitLoss statement;
        statement.header = {kProfitLossTitle, request.dealerName, request.address,
                            statementMark(request.locations)};
        statement.mode = profitLossMode(request.budget, request.previousYear);
        const ProfitLossColumnsFormat format(statement.mode);
        StatementPages pages(statementPeriodRow(accounts.calendar, figures.year(), request.period),
                             statementPeriodLabel(request.period), format.linesPerPage());
        printProfitLoss(entries, format, pages);
        statement.lines = pages.take();
        return statement;
    });
}

}  // namespace torq::glreports
