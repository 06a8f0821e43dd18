// The payable invoice entry's lists.
#include "payables/invoice_entry_lists.h"

#include <functional>

#include "ledger/integration_record.h"
#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::trimmed;

// Every live row of the company in the tag's order.
void companyRows(db::Session& session, const char* table, const char* tag, const char* field,
                 const std::string& company, const std::function<void(db::Cursor&)>& each) {
    detail::ScopedTable t(session, table, tag);
    const std::string key = detail::padded(company, kCompanyWidth);
    for (t->seek(key); !t->eof() && t->padded(field) == key; t->skip()) each(*t);
}

}  // namespace

PayableEntryLists payableEntryLists(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    PayableEntryLists lists;
    std::vector<EntryChoice> chart;
    companyRows(session, "gl001", "GL001A", "gl100", c, [&](db::Cursor& r) {
        const EntryChoice account{trimmed(r.text("gl101")), trimmed(r.text("gl102"))};
        chart.push_back(account);
        if (r.logical("gl1d8")) return;
        lists.accountsWithEquity.push_back(account);
        if (trimmed(r.text("gl103")) != "SHAREHOLDER'S EQUITY") lists.accounts.push_back(account);
    });
    lists.accounts.push_back({});
    lists.accountsWithEquity.push_back({});
    {
        detail::ScopedTable cp002(session, "cp002", "CP002A");
        for (cp002->goTop(); !cp002->eof(); cp002->skip())
            lists.provinces.push_back(
                {trimmed(cp002->text("cp200")), trimmed(cp002->text("cp201"))});
    }
    lists.provinces.push_back({});
    companyRows(session, "cr001", "CR001A", "cr100", c, [&](db::Cursor& r) {
        if (r.decimal("cr102").sign() > 0)
            lists.currencies.push_back({trimmed(r.text("cr101")), trimmed(r.text("cr103"))});
    });
    lists.types = {{"INV", "INVOICE"}, {"C/N", "CREDIT NOTE"}};
    companyRows(session, "su001", "SU001A", "su100", c, [&](db::Cursor& r) {
        const EntryChoice supplier{trimmed(r.text("su101")), trimmed(r.text("su102"))};
        lists.suppliers.push_back(supplier);
        if (isCardAccount(supplier.code)) lists.cards.push_back(supplier);
    });
    lists.cards.push_back({"", "DEFAULT"});
    if (const auto record = ledger::readIntegrationRecord(session, c)) {
        for (const char* field :
             {"gl503", "gl524", "gl525", "gl504", "gl526", "gl527", "gl544", "gl545", "gl546"}) {
            const std::string account = record->account(field);
            if (account.empty()) continue;
            for (const EntryChoice& a : chart)
                if (a.code == account) {
                    lists.banks.push_back(a);
                    break;
                }
        }
        const char* const inventory[] = {"gl530", "gl531", "gl532", "gl570", "gl5b4"};
        for (size_t i = 0; i < lists.inventoryAccounts.size(); ++i)
            lists.inventoryAccounts[i] = record->account(inventory[i]);
    }
    lists.banks.push_back({"", "DEFAULT"});
    companyRows(session, "mt001", "MT001A", "mt100", c, [&](db::Cursor& r) {
        lists.projects.push_back({trimmed(r.text("mt101")), trimmed(r.text("mt102"))});
    });
    return lists;
}

}  // namespace torq::payables
