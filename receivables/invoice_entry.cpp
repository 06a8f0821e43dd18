// The invoice entry's lists, customer and distribution fill.
#include "receivables/invoice_entry.h"

#include <algorithm>

#include "customers/customer_tables.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Fills the invoice entry's pick lists, looks up one code or customer, rebuilds a picked document
// for display and works out distribution amounts and the dates taken. A list reader walks a table,
// or the company's part of it, while a choice function seeks one code by key; both must apply the
// same row filter and blank-row rule, or a code could be listed and then refused. Receivable
// accounts come from the integration record, except for dealer type "NV", where they come from the
// chart. Tables are opened for the length of a call, while exact matching is a setting of the
// shared session.
constexpr const char* kReceivableFields[] = {"gl505", "gl508", "gl528", "gl529", "gl549",
                                             "gl550", "gl575", "gl5b0", "gl5f5", "gl5f6"};

// Every live row of `table` whose first key part is the company, in `tag` order.
template <typename Each>
void companyRows(db::Session& session, const char* table, const char* tag, const char* companyField,
                 std::string_view company, Each&& each) {
    // `tag` has to start with the company, since the seek uses that part of the key alone. Padding
    // to full width lets the same key serve for the seek and for the comparison with the field.
    ScopedTable rows(session, table, tag);
    const std::string key = padded(company, kCompanyWidth);
    // A company without rows never reaches `each`, so the caller's vector stays as it was.
    if (!rows->seek(key)) return;
    rows->scan({{}, [&](const db::Cursor& c) { return c.padded(companyField) == key; }, true},
               [&](db::Cursor& c) { each(c); });
}

// Parts are trimmed first and blank ones skipped, so no double or leading space appears: "ANN ",
// "" and "LEE" give "ANN LEE".
std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        const std::string t = trimmed(p);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

}  // namespace

ReceivableAccounts receivableAccounts(db::Session& session, std::string_view company,
                                      std::string_view dealerType) {
    ReceivableAccounts out;
    // This branch returns before the integration record is read, which is why "NV" has no default
    // account.
    if (trimmed(dealerType) == "NV") {
        companyRows(session, "gl001", "GL001A", "gl100", company, [&](db::Cursor& c) {
            // A substring test: "CURRENT ASSETS" passes as well as "ASSETS". receivableChoice
            // repeats it and has to stay in step.
            const std::string type = c.text("gl103");
            if (type.find("ASSETS") != std::string::npos ||
                type.find("LIABILITIES") != std::string::npos)
                out.rows.push_back({trimmed(c.text("gl101")), trimmed(c.text("gl102"))});
        });
        return out;
    }
    const auto record = ledger::readIntegrationRecord(session, company);
    if (!record) return out;
    std::vector<std::string> seen;
    ScopedTable chart(session, "gl001", "GL001A");
    // Taken before setExact, so that the change to the session's setting ends with this scope.
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    const std::string companyKey = padded(company, kCompanyWidth);
    // The width comes from the table's own structure, so the padded key fits the column as it is
    // defined.
    const size_t width =
        size_t(chart->structure().fields[size_t(chart->fieldIndex("gl101"))].width);
    for (const char* field : kReceivableFields) {
        const std::string account = record->account(field);
        if (account.empty()) continue;
        // An account set in two fields is listed once, at the place of the first: 1200 in both
        // gl505 and gl528 gives one row.
        if (std::find(seen.begin(), seen.end(), account) != seen.end()) continue;
        seen.push_back(account);
        // Set ahead of the chart lookup, so an account the chart lacks can be the default without
        // having a row.
        if (out.defaultAccount.empty()) out.defaultAccount = account;
        // The first of the company's rows for the account, as a walk of the
        // chart would find it.
        if (account.size() > width) continue;
        // The seek's result is not tested; the end-of-file and company checks do that work. Both
        // paths through the body break, so at most one row is looked at.
        for (chart->seek(companyKey + padded(account, width));
             !chart->eof() && chart->padded("gl100") == companyKey; chart->skip()) {
            if (trimmed(chart->text("gl101")) != account) break;
            out.rows.push_back({account, trimmed(chart->text("gl102"))});
            break;
        }
    }
    return out;
}

namespace {

// The table, tag, company field and code field of a large list.
struct ListTable {
    const char* table;
    const char* tag;
    const char* companyField;  // null: the list is not the company's
    const char* codeField;
    const char* nameField;
};

ListTable listTable(InvoiceEntryList list) {
    switch (list) {
        case InvoiceEntryList::Accounts:
            return {"gl001", "GL001A", "gl100", "gl101", "gl102"};
        case InvoiceEntryList::Salespeople:
            return {"sp002", "SP002A", "sp200", "sp201", "sp202"};
        case InvoiceEntryList::Currencies:
            return {"cr001", "CR001A", "cr100", "cr101", "cr103"};
        case InvoiceEntryList::Provinces:
            break;
    }
    // Provinces leave the switch to arrive here. The null company field tells callers to build the
    // key from the code alone and to walk the whole table.
    return {"cp002", "CP002A", nullptr, "cp200", "cp201"};
}

// Whether the row the cursor stands on belongs to the list.
bool listed(InvoiceEntryList list, const db::Cursor& c) {
    // Shared by invoiceEntryList and invoiceEntryChoice, so a row kept out of a list is also
    // refused when its code is typed.
    switch (list) {
        case InvoiceEntryList::Accounts:
            // Here the whole trimmed type is compared, unlike the substring test for receivable
            // accounts.
            return trimmed(c.text("gl103")) != "SHAREHOLDER'S EQUITY" && !c.logical("gl1d8");
        case InvoiceEntryList::Currencies:
            return c.decimal("cr102").sign() > 0;
        default:
            return true;
    }
}

bool hasBlankRow(InvoiceEntryList list) {
    // Without a blank row, an empty currency code finds nothing in invoiceEntryChoice, where the
    // other lists answer with the blank row.
    return list != InvoiceEntryList::Currencies;
}

CodeName listRow(const ListTable& t, const db::Cursor& c) {
    return {trimmed(c.text(t.codeField)), trimmed(c.text(t.nameField))};
}

int fieldWidth(const db::Cursor& c, const char* field) {
    // The field has to exist in the cursor's table, as its index is used unchecked.
    return c.structure().fields[size_t(c.fieldIndex(field))].width;
}

}  // namespace

std::vector<CodeName> invoiceEntryList(db::Session& session, std::string_view company,
                                       InvoiceEntryList list) {
    const ListTable t = listTable(list);
    std::vector<CodeName> rows;
    const auto each = [&](db::Cursor& c) {
        if (listed(list, c)) rows.push_back(listRow(t, c));
    };
    if (t.companyField) {
        companyRows(session, t.table, t.tag, t.companyField, company, each);
    } else {
        ScopedTable table(session, t.table, t.tag);
        table->goTop();
        table->scan(each);
    }
    // Added even when no row passed the filter, so such a list is never empty.
    if (hasBlankRow(list)) rows.push_back({});
    return rows;
}

std::optional<CodeName> invoiceEntryChoice(db::Session& session, std::string_view company,
                                           InvoiceEntryList list, std::string_view code) {
    // Leading blanks stay, as they are part of the key.
    const std::string wanted = detail::trimmedRight(code);
    // Answered without opening a table.
    if (wanted.empty())
        return hasBlankRow(list) ? std::optional<CodeName>(CodeName{}) : std::nullopt;
    const ListTable t = listTable(list);
    ScopedTable table(session, t.table, t.tag);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    std::string key;
    if (t.companyField) key = padded(company, size_t(fieldWidth(*table, t.companyField)));
    const size_t width = size_t(fieldWidth(*table, t.codeField));
    // A code longer than its column cannot be stored there, so the search ends before a key is
    // built.
    if (wanted.size() > width) return std::nullopt;
    key += padded(wanted, width);
    // Several rows may share a code. The walk goes on past those the list rejects: if the first
    // row of an account is inactive and the second is not, the second is returned.
    for (table->seek(key); !table->eof(); table->skip()) {
        // Cutting the code's width off the key leaves the company part: with a company of 2 and a
        // code of 8 characters, the first 2 of 10.
        if ((t.companyField &&
             table->padded(t.companyField) != key.substr(0, key.size() - width)) ||
            detail::trimmedRight(table->text(t.codeField)) != wanted)
            break;
        if (listed(list, *table)) return listRow(t, *table);
    }
    return std::nullopt;
}

InvoiceEntrySetUp invoiceEntrySetUp(db::Session& session, std::string_view company,
                                    std::string_view dealerType) {
    InvoiceEntrySetUp setUp;
    const ReceivableAccounts receivables = receivableAccounts(session, company, dealerType);
    setUp.receivables.push_back({});
    setUp.receivables.insert(setUp.receivables.end(), receivables.rows.begin(),
                             receivables.rows.end());
    setUp.defaultReceivable = receivables.defaultAccount;
    // A period outside 1 to 12, such as 0 or 13, or a missing record leaves the default of 1.
    if (const auto record = ledger::readIntegrationRecord(session, company))
        if (record->currentPeriod >= 1 && record->currentPeriod <= 12)
            setUp.period = record->currentPeriod;
    return setUp;
}

// Finds the default without opening the chart: the first filled field in the order
// receivableAccounts uses, so both functions name the same account. A single read of the
// integration record serves the default and the period.
InvoiceEntrySetUp invoiceEntryStart(db::Session& session, std::string_view company,
                                    std::string_view dealerType) {
    InvoiceEntrySetUp setUp;
    const auto record = ledger::readIntegrationRecord(session, company);
    if (!record) return setUp;
    if (trimmed(dealerType) != "NV")
        for (const char* field : kReceivableFields)
            if (const std::string account = record->account(field); !account.empty()) {
                setUp.defaultReceivable = account;
                break;
            }
    if (record->currentPeriod >= 1 && record->currentPeriod <= 12)
        setUp.period = record->currentPeriod;
    return setUp;
}

std::optional<CodeName> receivableChoice(db::Session& session, std::string_view company,
                                         std::string_view dealerType, std::string_view code) {
    const std::string wanted = detail::trimmedRight(code);
    if (wanted.empty()) return CodeName{};
    if (trimmed(dealerType) != "NV") {
        // Building the whole list is cheap here, as it holds at most one row for each entry of
        // kReceivableFields. Its accounts are unique, so the first match is the only one.
        for (const CodeName& row : receivableAccounts(session, company, dealerType).rows)
            if (row.code == wanted) return row;
        return std::nullopt;
    }
    // The chart's rows of the account in GL001A order, as the list's walk
    // meets them: the first whose type the list takes.
    ScopedTable chart(session, "gl001", "GL001A");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    const std::string companyKey = padded(company, kCompanyWidth);
    const size_t width = size_t(fieldWidth(*chart, "gl101"));
    if (wanted.size() > width) return std::nullopt;
    // Rows of the same account with another type are passed over, and the walk ends once the
    // account or company changes. This gives the row that the full list would show first for the
    // code.
    for (chart->seek(companyKey + padded(wanted, width));
         !chart->eof() && chart->padded("gl100") == companyKey; chart->skip()) {
        if (trimmed(chart->text("gl101")) != wanted) break;
        const std::string type = chart->text("gl103");
        if (type.find("ASSETS") != std::string::npos ||
            type.find("LIABILITIES") != std::string::npos)
            return CodeName{wanted, trimmed(chart->text("gl102"))};
    }
    return std::nullopt;
}

InvoiceEntryLists invoiceEntryLists(db::Session& session, std::string_view company,
                                    std::string_view dealerType) {
    InvoiceEntryLists lists;
    lists.accounts = invoiceEntryList(session, company, InvoiceEntryList::Accounts);
    lists.salespeople = invoiceEntryList(session, company, InvoiceEntryList::Salespeople);
    lists.currencies = invoiceEntryList(session, company, InvoiceEntryList::Currencies);
    lists.provinces = invoiceEntryList(session, company, InvoiceEntryList::Provinces);
    // Not const, so that the receivables, which for "NV" can be a large part of the chart, are
    // moved out and not copied.
    InvoiceEntrySetUp setUp = invoiceEntrySetUp(session, company, dealerType);
    lists.receivables = std::move(setUp.receivables);
    lists.defaultReceivable = setUp.defaultReceivable;
    lists.period = setUp.period;
    return lists;
}

std::optional<EntryCustomer> findEntryCustomer(db::Session& session, std::string_view company,
                                               std::string_view number) {
    const std::string who = detail::trimmedRight(number);
    // A blank number would otherwise be sought as a key with an empty account part.
    if (who.empty()) return std::nullopt;
    ScopedTable cu001(session, "cu001", "CU001E");
    session.setExact(true);
    // Both parts are padded to full width, so "A1" cannot stop at the customer "A10".
    if (!cu001->seek(padded(company, kCompanyWidth) + padded(who, kAccountWidth)))
        return std::nullopt;
    EntryCustomer c;
    c.number = detail::trimmedRight(cu001->text("cu1d9"));
    const std::string vin = trimmed(cu001->text("cu101"));
    // The fallback puts the customer's own number where a VIN would stand; boxHoldsVin later tells
    // the two apart.
    c.box = vin.empty() ? c.number : vin;
    const std::string first = cu001->text("cu102"), initial = cu001->text("cu103"),
                      last = trimmed(cu001->text("cu104")), firm = trimmed(cu001->text("cu105"));
    c.captionName = firm.empty() ? joined({first, initial, last}) : firm;
    // For ANN B LEE with the firm FLEET, displayName becomes "ANN B LEE [FLEET]" while captionName
    // is just "FLEET". With no last name, the firm takes its place without brackets.
    const std::string lastPart =
        last.empty() ? firm : (firm.empty() ? last : last + " [" + firm + "]");
    c.displayName = joined({first, initial, lastPart});
    c.province = trimmed(cu001->text("cu109"));
    c.currency = trimmed(cu001->text("cu110"));
    return c;
}

bool boxHoldsVin(std::string_view box, std::string_view number) {
    return !trimmed(box).empty() && !customers::vinIsOwnNumber(box, number);
}

std::optional<ShownDocument> shownDocument(db::Session& session, std::string_view pickResult) {
    // Reads ten characters from a zero-based offset. Text that is too short, blank or not a number
    // gives 0, which the callers treat as no record; leading blanks are skipped by stoll.
    const auto number = [&](size_t from) -> long long {
        if (pickResult.size() < from + 10) return 0;
        try {
            return std::stoll(std::string(pickResult.substr(from, 10)));
        } catch (const std::exception&) {
            return 0;
        }
    };
    const long long recno = number(0);
    if (recno <= 0) return std::nullopt;
    const std::optional<RegisterRow> row = register_row_at(session, recno);
    if (!row) return std::nullopt;
    ShownDocument shown;
    shown.row = *row;
    // The length checks keep substr from throwing on a short result; the customer or name then
    // stays empty.
    if (pickResult.size() > 30) shown.customer = detail::trimmedRight(pickResult.substr(30, 17));
    if (pickResult.size() > 47) shown.name = trimmed(pickResult.substr(47));
    // History is read first, so when both line numbers are given, the open line overwrites its
    // type and reference. With neither, the type remains "INV".
    for (const bool history : {true, false}) {
        const long long line = number(history ? 10 : 20);
        if (line <= 0) continue;
        ScopedTable lines(session, history ? "ar002" : "ar001");
        // A number beyond the end of the table is skipped before the cursor is moved to it.
        if (line > lines->recordCount()) continue;
        lines->go(line);
        shown.type = trimmed(lines->text(lineField(4, history)));
        shown.reference = detail::trimmedRight(lines->text(lineField(9, history)));
    }
    // Has to follow the loop, which supplies the type. A stored total of -150.00 is shown as
    // 150.00, and the distribution amounts change sign too, so that they still add up to the same
    // figure.
    if (shown.type == "C/N") {
        RegisterRow& r = shown.row;
        for (Decimal* figure :
             {&r.amount, &r.discount, &r.freight, &r.gst, &r.pst, &r.total, &r.commission})
            *figure = -*figure;
        for (Decimal& a : r.distributionAmounts) a = -a;
    }
    return shown;
}

Decimal fillDistributionLine(std::array<Decimal, 5>& amounts, const Decimal& amount, int line) {
    const auto sum = [&] {
        Decimal total;
        for (const Decimal& a : amounts) total = total + a;
        return total;
    };
    if (line == 0 &&
        std::all_of(amounts.begin(), amounts.end(), [](const Decimal& a) { return a.isZero(); }))
        amounts[0] = amount;
    const Decimal rest = amount - sum();
    // When the lines already exceed the amount, the remainder is negative and the line stays at
    // zero; an amount already present is never changed.
    if (amounts[line].isZero() && rest.sign() > 0) amounts[line] = rest;
    return amounts[line];
}

bool dateInEntryWindow(Date date, Date today, bool supervisor) {
    // The limit is inclusive and holds for supervisors too: today + 60 is taken, today + 61 is
    // not.
    if (date.isEmpty() || date > today.addDays(60)) return false;
    if (supervisor) return date.year() >= 1980;
    return date >= today.addDays(-60);
}

}  // namespace torq::receivables
