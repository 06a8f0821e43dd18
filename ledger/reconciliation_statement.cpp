// The reconciliation statement's lines and its two cursors.
#include "ledger/reconciliation_statement.h"

#include <algorithm>

#include "ledger/bank_items.h"
#include "ledger/table_access.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::ledger {

using detail::padded;

namespace {

// Turns one bank account's outstanding items into the printed lines of a reconciliation statement,
// then copies a finished statement into two work cursors. `calc_reconciliation` takes the book
// balance from `get_balance` and the items from `statementItems`, picks them out by kind, and adds
// up each group while it prints it, so the sums under the rules and the reconciled balances come
// from the same amounts. A `Lines` object collects the output and stamps each line with its
// current page. `fillStatementCursors` works from the finished statement alone.
constexpr size_t kLineWidth = 58;
const std::string kLabelIndent(5, ' ');
const std::string kHeadingIndent(10, ' ');
constexpr const char* kSingleRule = "-------------";
constexpr const char* kDoubleRule = "=============";
constexpr const char* kStarRule = "*************";

struct Item {
    long long recno = 0;
    Date date;
    std::string kind;  // trimmed
    std::string reference;
    std::string description;
    std::string cheque;
    Decimal amount;
};

// The items the statement uses, in their order in gl006.
std::vector<Item> statementItems(db::Session& session, std::string_view company,
                                 const ReconciliationChoice& choice) {
    std::vector<Item> items;
    // Without an as-of date there are no items; the statement is still built, with its bank-side
    // sums at zero.
    if (choice.asOf.isEmpty()) return items;
    db::Session::SettingsGuard keep(session);
    // With exact off, a seek matches on the leading part of a key, which the shorter prefix
    // without a bank relies on.
    session.setExact(false);
    session.setDeleted(true);
    detail::ScopedCursor gl006(session, "gl006");
    gl006->setOrder("GL006B");
    // The key starts with the company, then one blank for the state of an outstanding item. The
    // bank follows only when one is chosen; a blank bank leaves the prefix short, so it covers the
    // items of every bank.
    std::string prefix = padded(detail::trimmedRight(company), detail::kCompanyWidth) + " ";
    const std::string bank = detail::trimmedRight(choice.bank);
    if (!bank.empty()) prefix += padded(bank, detail::kAccountWidth);
    gl006->seek(prefix);
    for (; !gl006->eof(); gl006->skip()) {
        const std::string head = gl006->padded("gl600") + gl006->padded("gl608") +
                                 (bank.empty() ? std::string() : gl006->padded("gl607"));
        // Rows with the same prefix lie together in this order, so the first different head ends
        // the run. The head is built from the same parts as the prefix and must change along with
        // it.
        if (head != prefix) break;
        // The date is not part of the compared head, so a later item is passed over and the loop
        // goes on: earlier ones may still follow.
        if (gl006->date("gl602") > choice.asOf) continue;
        items.push_back({gl006->recno(), gl006->date("gl602"),
                         detail::trimmed(gl006->text("gl601")), gl006->padded("gl603"),
                         gl006->text("gl604"), gl006->text("gl606"), gl006->decimal("gl605")});
    }
    // The rows were read in index order; this puts them back in record order. Record numbers
    // differ from row to row, so a plain sort is enough.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.recno < b.recno; });
    return items;
}

// `page` is stamped on a line when it is added, so changing it affects only the lines that come
// after.
class Lines {
  public:
    // The amount column comes before the cheque column in the parameters, though not in the line:
    // `add({}, kSingleRule)` puts the rule under the amounts. The text is cut by characters, not
    // bytes.
    void add(std::string col1, std::string col3 = {}, std::string col2 = {}) {
        lines.push_back({std::string(utf8::leftChars(col1, kLineWidth)), std::move(col2),
                         std::move(col3), page});
    }
    void empty(int n = 1) {
        for (int i = 0; i < n; ++i) add({});
    }
    // Ten blanks, an 11-place date, a blank, a reference of 6 and two blanks take 30 places, which
    // leaves 28 of the 58 for the description. `shown` is passed apart from the item because a
    // deducted transfer prints with its sign turned.
    void item(const Item& i, const Decimal& shown, bool withCheque) {
        add(kHeadingIndent + statementItemDate(i.date) + " " + padded(i.reference, 6) + "  " +
                i.description,
            statementAmount(shown), withCheque ? i.cheque : std::string());
    }
    std::vector<StatementLine> lines;
    int page = 1;
};

// Returns the name and fills `city` and `province` on the way. With no live row all three stay
// empty, and the address in the header is then just ", ".
std::string companyName(db::Session& session, std::string& city, std::string& province) {
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    detail::ScopedCursor de001(session, "de001");
    de001->goTop();
    if (de001->eof()) return {};
    city = de001->text("de104");
    province = de001->text("de105");
    return de001->text("de101");
}

}  // namespace

std::string statementItemDate(Date d) {
    if (d.isEmpty()) return std::string(11, ' ');
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string day = std::to_string(d.day());
    if (day.size() < 2) day = " " + day;
    std::string year = std::to_string(d.year());
    while (year.size() < 4) year = "0" + year;
    // Months count from 1 and the array from 0, hence the minus one: month 3 reads entry 2, "Mar".
    return day + " " + months[d.month() - 1] + " " + year;
}

std::string statementAmount(const Decimal& amount) {
    // 1234.5 becomes "1234.50", 7 characters, and gets 6 blanks in front. A text of 13 or more is
    // returned whole, not cut.
    const std::string t = amount.rounded(2).toString(2);
    return t.size() >= 13 ? t : std::string(13 - t.size(), ' ') + t;
}

ReconciliationStatement calc_reconciliation(db::Session& session, std::string_view company,
                                            const ReconciliationChoice& choice,
                                            const Decimal& bankBalance) {
    ReconciliationStatement s;
    std::string city, province;
    // This call must come before the address is put together, as it fills `city` and `province`.
    s.header.rpt101 = std::string(utf8::leftChars(companyName(session, city, province), 45));
    s.header.rpt102 = std::string(utf8::leftChars(city + ", " + province, 25));
    // A copy of the settings: the four-digit year applies to this text and not to the session.
    ValueSettings dates = session.valueSettings();
    dates.century = true;
    s.header.rpt103 = "AsOf Date: " + dtoc(choice.asOf, dates);
    s.header.rpt104 = detail::trimmedRight(choice.bank);

    const Decimal book = get_balance(session, company, choice);
    const std::vector<Item> items = statementItems(session, company, choice);
    // The result points into `items`, which must therefore stay unchanged while the lists are in
    // use.
    const auto ofKind = [&](const char* kind) {
        std::vector<const Item*> out;
        for (const Item& i : items)
            if (i.kind == kind) out.push_back(&i);
        return out;
    };

    Lines out;
    out.empty();
    out.add("BALANCE PER GENERAL LEDGER", statementAmount(book));
    out.empty();

    // One item that is neither deposit nor cheque is enough to print the adjustments. Without any,
    // the book balance is already the reconciled one and the whole statement stays on page 1.
    const bool adjusted = std::any_of(items.begin(), items.end(), [](const Item& i) {
        return i.kind != kDepositKind && i.kind != kChequeKind;
    });
    Decimal reconciledBook = book;
    if (adjusted) {
        // Each group prints only with items; `keep` picks them, `sign`
        // turns the amount into the one printed.
        const auto group = [&](const char* heading, const char* kind, int keepSign, Decimal& sum) {
            std::vector<const Item*> kept;
            // 0 keeps every item, +1 the amounts from zero up, -1 those below zero. A transfer of
            // 0.00 thus falls in the added group only, and none is counted twice.
            for (const Item* i : ofKind(kind))
                if (keepSign == 0 || (keepSign > 0) == (i->amount.sign() >= 0)) kept.push_back(i);
            if (kept.empty()) return;
            out.add(kHeadingIndent + heading);
            for (const Item* i : kept) {
                // A transfer of -250.00 prints as 250.00 and raises `deducted` by 250.00, which is
                // later subtracted from the book balance.
                const Decimal shown = keepSign < 0 ? -i->amount : i->amount;
                sum += shown;
                out.item(*i, shown, false);
            }
            out.empty();
        };
        Decimal added, deducted;
        out.add(kLabelIndent + "ADD:");
        group("PROCEEDS OF NOTES", "PROCEEDS FROM NOTES", 0, added);
        group("EARNED INTEREST", "EARNED INTEREST", 0, added);
        group("TRANSFERS", kTransferKind, +1, added);
        out.add({}, kSingleRule);
        out.add({}, statementAmount(added));
        out.empty(2);
        out.add(kLabelIndent + "DEDUCT:");
        group("NSF CHECKS", "NSF CHECKS", 0, deducted);
        group("LOAN PAYAMENTS", "LOAN PAYMENTS", 0, deducted);
        group("INTEREST CHARGES", "INTEREST CHARGES", 0, deducted);
        group("SERVICE CHARGES", "SERVICE CHARGES", 0, deducted);
        group("VISA CHARGES", "VISA CHARGES", 0, deducted);
        group("TRANSFERS", kTransferKind, -1, deducted);
        out.add({}, kSingleRule);
        out.add({}, statementAmount(deducted));
        out.empty(2);
        reconciledBook = book + added - deducted;
        out.add({}, kDoubleRule);
        out.add("RECONCILED BALANCE", statementAmount(reconciledBook));
        out.add({}, kDoubleRule);
        out.empty();
        // Set after the closing blank line of the book side, so the next blank line is the first
        // of page 2.
        out.page = 2;
        out.empty();
    }

    Decimal deposits, cheques;
    out.add("BALANCE PER BANK STATEMENT", statementAmount(bankBalance));
    out.empty(2);
    out.add(kLabelIndent + "ADD:");
    if (const auto list = ofKind(kDepositKind); !list.empty()) {
        out.add(kHeadingIndent + "DEPOSITS RECEIVED BY BANK");
        for (const Item* i : list) {
            deposits += i->amount;
            out.item(*i, i->amount, false);
        }
        out.empty();
    }
    // The rule and the sum stand outside the test, so a statement without deposits still shows
    // 0.00 here.
    out.add({}, kSingleRule);
    out.add({}, statementAmount(deposits));
    out.empty(3);
    out.add(kLabelIndent + "DEDUCT:");
    out.empty();
    if (const auto list = ofKind(kChequeKind); !list.empty()) {
        out.add(kHeadingIndent + "OUTSTANDING CHECKS");
        for (const Item* i : list) {
            cheques += i->amount;
            out.item(*i, i->amount, true);
        }
        out.empty();
    }
    out.add({}, kSingleRule);
    out.add({}, statementAmount(cheques));
    out.empty(2);
    const Decimal reconciledBank = bankBalance + deposits - cheques;
    out.add({}, kDoubleRule);
    out.add("RECONCILED BALANCE", statementAmount(reconciledBank));
    out.add({}, kDoubleRule);
    // Both sides are rounded before they are compared: 100.001 and 100.004 both give 100.00 and
    // count as equal.
    if (reconciledBook.rounded(2) != reconciledBank.rounded(2)) {
        out.empty();
        out.add({}, kStarRule);
        out.add("DIFFERENCE", statementAmount((reconciledBook - reconciledBank).abs()));
        out.add({}, kStarRule);
    }
    out.empty();

    s.lines = std::move(out.lines);
    s.bookReconciled = reconciledBook;
    s.bankReconciled = reconciledBank;
    return s;
}

void fillStatementCursors(db::Session& session, const ReconciliationStatement& statement,
                          const StatementHeaderWidths& widths) {
    using F = db::FieldDecl;
    db::Cursor& head = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                             F::character("rpt102", int(widths.address)),
                                             F::character("rpt103", int(widths.asOf)),
                                             F::character("rpt104", 8)}));
    const StatementHeader& h = statement.header;
    // The address and as-of texts are cut to the widths the caller chose, the same ones the
    // columns were declared with.
    head.append(
        {{"rpt100", Value::character(h.rpt100)},
         {"rpt101", Value::character(h.rpt101)},
         {"rpt102", Value::character(std::string(utf8::leftChars(h.rpt102, widths.address)))},
         {"rpt103", Value::character(std::string(utf8::leftChars(h.rpt103, widths.asOf)))},
         {"rpt104", Value::character(h.rpt104)}});
    db::Cursor& rept = session.createCursor(
        "rept", db::TableDecl("rept", {F::character("col1", 58), F::character("col2", 8),
                                       F::character("col3", 13), F::numeric("pg", 3, 0)}));
    // The values go in by position, so their order must follow the declared columns: col1, col2,
    // col3, pg.
    std::vector<std::vector<Value>> rows;
    rows.reserve(statement.lines.size());
    for (const StatementLine& l : statement.lines)
        rows.push_back({Value::character(l.col1),
                        Value::character(std::string(utf8::leftChars(l.col2, 8))),
                        Value::character(l.col3), Value::numeric(Decimal::fromInt(l.pg))});
    rept.appendRows(rows);
    // The cursor is left on its first line and selected, ready for a report that runs over the
    // current work area.
    rept.goTop();
    session.select("rept");
}

}  // namespace torq::ledger
