// The invoice entry's lists, customer and distribution fill.
#include "receivables/invoice_entry.h"

#include <algorithm>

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

constexpr const char* kReceivableFields[] = {"gl505", "gl508", "gl528", "gl529", "gl549",
                                             "gl550", "gl575", "gl5b0", "gl5f5", "gl5f6"};

// Every live row of `table` whose first key part is the company, in `tag` order.
template <typename Each>
void companyRows(db::Session& session, const char* table, const char* tag, const char* companyField,
                 std::string_view company, Each&& each) {
    ScopedTable rows(session, table, tag);
    const std::string key = padded(company, kCompanyWidth);
    if (!rows->seek(key)) return;
    rows->scan({{}, [&](const db::Cursor& c) { return c.padded(companyField) == key; }, true},
               [&](db::Cursor& c) { each(c); });
}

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
    std::vector<CodeName> chart;
    companyRows(session, "gl001", "GL001A", "gl100", company, [&](db::Cursor& c) {
        chart.push_back({trimmed(c.text("gl101")), trimmed(c.text("gl102"))});
        if (trimmed(dealerType) != "NV") return;
        const std::string type = c.text("gl103");
        if (type.find("ASSETS") != std::string::npos ||
            type.find("LIABILITIES") != std::string::npos)
            out.rows.push_back(chart.back());
    });
    if (trimmed(dealerType) == "NV") return out;
    const auto record = ledger::readIntegrationRecord(session, company);
    if (!record) return out;
    for (const char* field : kReceivableFields) {
        const std::string account = record->account(field);
        if (account.empty()) continue;
        if (std::any_of(out.rows.begin(), out.rows.end(),
                        [&](const CodeName& r) { return r.code == account; }))
            continue;
        if (out.defaultAccount.empty()) out.defaultAccount = account;
        const auto named = std::find_if(chart.begin(), chart.end(),
                                        [&](const CodeName& r) { return r.code == account; });
        if (named != chart.end()) out.rows.push_back(*named);
    }
    return out;
}

InvoiceEntryLists invoiceEntryLists(db::Session& session, std::string_view company,
                                    std::string_view dealerType) {
    InvoiceEntryLists lists;
    companyRows(session, "gl001", "GL001A", "gl100", company, [&](db::Cursor& c) {
        if (trimmed(c.text("gl103")) == "SHAREHOLDER'S EQUITY" || c.logical("gl1d8")) return;
        lists.accounts.push_back({trimmed(c.text("gl101")), trimmed(c.text("gl102"))});
    });
    lists.accounts.push_back({});
    companyRows(session, "sp002", "SP002A", "sp200", company, [&](db::Cursor& c) {
        lists.salespeople.push_back({trimmed(c.text("sp201")), trimmed(c.text("sp202"))});
    });
    lists.salespeople.push_back({});
    companyRows(session, "cr001", "CR001A", "cr100", company, [&](db::Cursor& c) {
        if (c.decimal("cr102").sign() > 0)
            lists.currencies.push_back({trimmed(c.text("cr101")), trimmed(c.text("cr103"))});
    });
    {
        ScopedTable cp002(session, "cp002", "CP002A");
        cp002->goTop();
        cp002->scan([&](db::Cursor& c) {
            lists.provinces.push_back({trimmed(c.text("cp200")), trimmed(c.text("cp201"))});
        });
    }
    lists.provinces.push_back({});
    const ReceivableAccounts receivables = receivableAccounts(session, company, dealerType);
    lists.receivables.push_back({});
    lists.receivables.insert(lists.receivables.end(), receivables.rows.begin(),
                             receivables.rows.end());
    lists.defaultReceivable = receivables.defaultAccount;
    if (const auto record = ledger::readIntegrationRecord(session, company))
        if (record->currentPeriod >= 1 && record->currentPeriod <= 12)
            lists.period = record->currentPeriod;
    return lists;
}

std::optional<EntryCustomer> findEntryCustomer(db::Session& session, std::string_view company,
                                               std::string_view number) {
    const std::string who = detail::trimmedRight(number);
    if (who.empty()) return std::nullopt;
    ScopedTable cu001(session, "cu001", "CU001E");
    session.setExact(true);
    if (!cu001->seek(padded(company, kCompanyWidth) + padded(who, kAccountWidth)))
        return std::nullopt;
    EntryCustomer c;
    c.number = detail::trimmedRight(cu001->text("cu1d9"));
    const std::string vin = trimmed(cu001->text("cu101"));
    c.box = vin.empty() ? c.number : vin;
    const std::string first = cu001->text("cu102"), initial = cu001->text("cu103"),
                      last = trimmed(cu001->text("cu104")), firm = trimmed(cu001->text("cu105"));
    c.captionName = firm.empty() ? joined({first, initial, last}) : firm;
    const std::string lastPart =
        last.empty() ? firm : (firm.empty() ? last : last + " [" + firm + "]");
    c.displayName = joined({first, initial, lastPart});
    c.province = trimmed(cu001->text("cu109"));
    c.currency = trimmed(cu001->text("cu110"));
    return c;
}

std::optional<ShownDocument> shownDocument(db::Session& session, std::string_view pickResult) {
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
    if (pickResult.size() > 30) shown.customer = detail::trimmedRight(pickResult.substr(30, 17));
    if (pickResult.size() > 47) shown.name = trimmed(pickResult.substr(47));
    for (const bool history : {true, false}) {
        const long long line = number(history ? 10 : 20);
        if (line <= 0) continue;
        ScopedTable lines(session, history ? "ar002" : "ar001");
        if (line > lines->recordCount()) continue;
        lines->go(line);
        shown.type = trimmed(lines->text(lineField(4, history)));
        shown.reference = detail::trimmedRight(lines->text(lineField(9, history)));
    }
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
    if (amounts[line].isZero() && rest.sign() > 0) amounts[line] = rest;
    return amounts[line];
}

bool dateInEntryWindow(Date date, Date today, bool supervisor) {
    if (date.isEmpty() || date > today.addDays(60)) return false;
    if (supervisor) return date.year() >= 1980;
    return date >= today.addDays(-60);
}

}  // namespace torq::receivables
