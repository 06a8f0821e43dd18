// The balance sheet: its arguments, figures, sections and closing lines.
#include "glreports/balance_sheet.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

#include "glreports/consolidation.h"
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

namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}
bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

}  // namespace

BalanceSheetRequest balanceSheetRequestOf(const QVariantList& a) {
    const auto at = [&](int n) { return n <= a.size() ? a[n - 1] : QVariant(); };
    const auto text = [&](int n) { return isText(at(n)) ? at(n).toString().toStdString() : ""; };
    const auto number = [&](int n) { return isNumber(at(n)) ? at(n).toInt() : 0; };
    const auto logical = [&](int n) {
        return at(n).typeId() == QMetaType::Bool ? at(n).toBool() : false;
    };
    BalanceSheetRequest r;
    r.period = isNumber(at(1)) ? at(1).toInt() : 12;
    r.format = isText(at(2)) ? text(2) : "D";
    r.yearCode = isText(at(3)) ? text(3) : "CY";
    r.foreignExchange = text(4);
    r.inventory = text(5);
    r.department = text(6);
    r.locations = text(7);
    r.previousYear = number(8);
    r.yearToDate = number(9);
    r.pdf = logical(10);
    r.spreadsheet = logical(11);
    r.file = text(12);
    r.email = text(13);
    r.postingOverride = logical(14);
    return r;
}

QVariantList balanceSheetArguments(const BalanceSheetRequest& r) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {r.period,          q(r.format),     q(r.yearCode),  q(r.foreignExchange),
            q(r.inventory),    q(r.department), q(r.locations), r.previousYear,
            r.yearToDate,      r.pdf,           r.spreadsheet,  q(r.file),
            q(r.email),        r.postingOverride};
}

namespace {

// The four years the account master keeps figures for beside the year
// before each.
std::optional<FiscalYear> statementYear(std::string_view code) {
    const auto year = ledger::fiscalYearFromCode(code);
    if (!year || *year == FiscalYear::FourthBack || *year == FiscalYear::Future)
        return std::nullopt;
    return year;
}

}  // namespace

std::optional<std::string> balanceSheetRefusal(const BalanceSheetRequest& r) {
    if (r.postingOverride && r.yearCode == "FY")
        return overrideRefusal(FiscalYear::Future, r.period, r.period, kBalanceSheetTitle);
    if (!statementYear(r.yearCode))
        return "YEAR CODE " + r.yearCode + " IS NOT ONE OF CY, LY, 2X, 3X";
    if (r.period < 1 || r.period > 12)
        return "PERIOD " + std::to_string(r.period) + " IS NOT ONE OF 1 TO 12";
    return std::nullopt;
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

FigurePair AccountFigures::lineFigures(const std::vector<Value>& row) const {
    FigurePair f = figures(row);
    if (known_ && yearToDate_) {
        f.thisYear += at(row, thisForward_);
        f.lastYear += at(row, lastForward_);
    }
    return f;
}

int summaryLength(std::string_view code) {
    const std::string c = utf8::trimmed(code);
    if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'E') return 2 + (c[0] - 'A');
    return 4;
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

std::string firstRowText(db::Session& session, const char* table, const char* field) {
    const std::string alias = std::string("bs_") + table;
    db::Cursor& c = session.use(table, alias);
    c.goTop();
    std::string text = c.eof() ? std::string() : c.text(field);
    session.close(alias);
    return text;
}

std::string trimmedField(const std::vector<Value>& row, int field) {
    return field >= 0 ? utf8::trimmed(row[size_t(field)].asString()) : std::string();
}

}  // namespace

BalanceSheet computeBalanceSheet(db::Session& connected, const BalanceSheetRequest& request,
                                 framework::RunProgress* progress) {
    if (auto refusal = balanceSheetRefusal(request)) throw std::invalid_argument(*refusal);
    return db::inSnapshot(connected, [&] {
        const auto calendar = shell::FiscalCalendar::ofCompany(connected);
        if (!calendar)
            throw std::invalid_argument(
                "The company's fiscal year-end month and current fiscal year are not set: set "
                "them in the company settings first.");
        const FiscalYear year = *statementYear(request.yearCode);
        const int p = request.period;
        const std::string company = utf8::trimmed(firstRowText(connected, "de001", "de100"));
        const int d = summaryLength(firstRowText(connected, "de002", "de2i0"));
        const bool summary = request.format == "S";
        const bool lastYear = request.previousYear == 1;
        const bool yearToDate = request.yearToDate == 1;

        std::optional<PostingOverride> prepared;
        if (request.postingOverride)
            prepared = prepareOverride(connected, *calendar, year, p, company);

        db::TableDecl decl;
        if (!connected.location().companyDatabase()->findTable("gl001", decl))
            throw db::DbError(db::err::kFileNotFound, "gl001");
        const AccountFigures figures(decl.fields, request.yearCode, p, request.yearToDate);
        const auto field = [&](const char* name) {
            for (size_t i = 0; i < decl.fields.size(); ++i)
                if (utf8::equalsNoCase(decl.fields[i].name, name)) return int(i);
            return -1;
        };
        const int codeField = field("gl101"), nameField = field("gl102"),
                  typeField = field("gl103"), departmentField = field("gl158");

        // The override's adjustments reach each account once, into the
        // first merged row that carries it, however many locations hold it.
        std::unordered_set<std::string> adjusted;
        FigurePair inventory;  // r7, r8
        StatementMergeSteps steps;
        if (prepared)
            steps.perRow = [&](const LocationRead&, const std::vector<Value>& read,
                               std::vector<Value>& merged) {
                const std::string account = trimmedField(read, codeField);
                if (!adjusted.insert(account).second) return;
                const Decimal add = prepared->adjustmentThrough(account, p);
                if (add.isZero() || figures.periodField() < 0) return;
                Value& target = merged[size_t(figures.periodField())];
                target = Value::numeric(target.asDecimal() + add);
            };
        if (request.inventory != "NO")
            steps.perLocation = [&](const LocationRead& location) {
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
                for (const db::FieldDecl& f : decl.fields) query.select(f.name);
                query.selectRecordNumber("recno_").orderBy("recno_").limit(1);
                query.each([&](const std::vector<Value>& row) {
                    inventory = inventory + figures.figures(row);
                });
            };
        StatementRows merged = statementMerge(connected, request.locations, company,
                                              request.department, steps, progress);

        // The printing order: type, then (complete) department, then account.
        std::vector<size_t> order(merged.rows.size());
        std::iota(order.begin(), order.end(), size_t(0));
        // Types compare without surrounding blanks, as every ledger report
        // compares them.
        const auto key = [&](size_t row, int f) {
            const std::string_view text = merged.rows[row][size_t(f)].asString();
            return f == typeField ? utf8::trim(text) : utf8::trimRight(text);
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (key(a, typeField) != key(b, typeField)) return key(a, typeField) < key(b, typeField);
            if (!summary && key(a, departmentField) != key(b, departmentField))
                return key(a, departmentField) < key(b, departmentField);
            return key(a, codeField) < key(b, codeField);
        });

        // The profit: income and expense of every merged row.
        FigurePair profit;  // s1, s2
        for (size_t row : order) {
            const std::string_view type = key(row, typeField);
            if (type == "INCOME" || type == "EXPENSE")
                profit = profit + -figures.figures(merged.rows[row]);
        }
        profit = profit + inventory;

        BalanceSheet sheet;
        sheet.header = {kBalanceSheetTitle, request.dealerName, request.address,
                        statementMark(request.locations)};
        StatementPages pages(statementPeriodRow(*calendar, year, p), statementPeriodLabel(p),
                             kBalanceSheetLinesPerPage);
        Lines lines(pages, lastYear);
        FigurePair side;  // t3, t4
        bool assetsOpen = false, liabilitiesOpen = false;
        const std::vector<Section> all = sections();
        for (size_t s = 0; s < all.size(); ++s) {
            const Section& section = all[s];
            FigurePair total;  // t1, t2
            bool written = false, onPage = false;
            for (size_t i = 0; i < order.size();) {
                const std::vector<Value>& first = merged.rows[order[i]];
                if (key(order[i], typeField) != section.type) {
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
                size_t next = i + 1;
                const std::string code = trimmedField(first, codeField);
                const std::string group(utf8::leftChars(code, size_t(d)));
                if (summary)
                    while (next < order.size() && key(order[next], typeField) == section.type &&
                           std::string(utf8::leftChars(trimmedField(merged.rows[order[next]],
                                                                    codeField),
                                                       size_t(d))) == group) {
                        amount = amount + figures.lineFigures(merged.rows[order[next]]);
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
            if (!isZero(inventory)) {
                lines.label("INVENTORY (UNREALIZED)", 4, Lines::Kind::Label, -inventory);
                lines.blank();
            }
            lines.label("TOTAL PROFIT/LOSS", 4, Lines::Kind::Label, profit);
            lines.blank();
            lines.rule();
            lines.label("TOTAL LIABILITIES", 1, Lines::Kind::SideTotal,
                        side + profit + -inventory);
            pages.fill();
        }
        sheet.lines = pages.take();
        // Nothing of the seven types: nothing to show, write or send.
        if (!assetsOpen && !liabilitiesOpen) sheet.lines.clear();
        return sheet;
    });
}

}  // namespace torq::glreports
