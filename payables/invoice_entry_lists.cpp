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

// Where a list's rows come from: the table in the tag's order (the
// company's rows only where `companyField` is set; the tag's key is the
// company's code, then the code), the code and name of each row, which rows
// it takes, and whether a blank row ends it.
struct ListSource {
    const char* table;
    const char* tag;
    const char* companyField;  // null: the rows of every company
    const char* codeField;
    const char* nameField;
    std::function<bool(db::Cursor&)> takes;
    bool blankRow;
};

bool everyRow(db::Cursor&) {
    return true;
}

// Whether an account of the chart is in gl_table (gl_tableX `withEquity`).
bool listed(db::Cursor& r, bool withEquity) {
    return !r.logical("gl1d8") &&
           (withEquity || trimmed(r.text("gl103")) != "SHAREHOLDER'S EQUITY");
}

ListSource sourceOf(EntryList list) {
    switch (list) {
        case EntryList::Accounts:
            return {"gl001", "GL001A", "gl100",
                    "gl101", "gl102",  [](db::Cursor& r) { return listed(r, false); },
                    true};
        case EntryList::AccountsWithEquity:
            return {"gl001", "GL001A", "gl100",
                    "gl101", "gl102",  [](db::Cursor& r) { return listed(r, true); },
                    true};
        case EntryList::Provinces:
            return {"cp002", "CP002A", nullptr, "cp200", "cp201", everyRow, true};
        case EntryList::Currencies:
            return {"cr001", "CR001A", "cr100",
                    "cr101", "cr103",  [](db::Cursor& r) { return r.decimal("cr102").sign() > 0; },
                    false};
        case EntryList::Projects:
            return {"mt001", "MT001A", "mt100", "mt101", "mt102", everyRow, false};
    }
    return {};
}

// The live rows of the source in the tag's order, from the first whose key
// goes on with `from` after the company's code, while `each` says so.
void sourceRows(db::Session& session, const ListSource& source, const std::string& company,
                const std::function<bool(db::Cursor&)>& each, const std::string& from = {}) {
    detail::ScopedTable t(session, source.table, source.tag);
    const std::string key =
        source.companyField ? detail::padded(company, kCompanyWidth) : std::string();
    for (t->seek(key + from);
         !t->eof() && (!source.companyField || t->padded(source.companyField) == key) && each(*t);
         t->skip()) {
    }
}

EntryChoice choiceOf(db::Cursor& r, const ListSource& source) {
    return {trimmed(r.text(source.codeField)), trimmed(r.text(source.nameField))};
}

// The first row of the source whose code is `code` and that it takes. The
// rows of one code come first among those whose codes begin with it.
std::optional<EntryChoice> firstOfCode(db::Session& session, const ListSource& source,
                                       const std::string& company, const std::string& code) {
    std::optional<EntryChoice> found;
    sourceRows(
        session, source, company,
        [&](db::Cursor& r) {
            if (trimmed(r.text(source.codeField)) != code) return false;
            if (source.takes(r)) found = choiceOf(r, source);
            return !found;
        },
        code);
    return found;
}

}  // namespace

std::vector<EntryChoice> payableEntryList(db::Session& session, std::string_view company,
                                          EntryList list) {
    const std::string c = detail::checkedCompany(company);
    const ListSource source = sourceOf(list);
    std::vector<EntryChoice> rows;
    sourceRows(session, source, c, [&](db::Cursor& r) {
        if (source.takes(r)) rows.push_back(choiceOf(r, source));
        return true;
    });
    if (source.blankRow) rows.push_back({});
    return rows;
}

std::optional<EntryChoice> payableEntryChoice(db::Session& session, std::string_view company,
                                              EntryList list, std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    const ListSource source = sourceOf(list);
    if (const auto row = firstOfCode(session, source, c, std::string(code))) return row;
    if (source.blankRow && code.empty()) return EntryChoice{};
    return std::nullopt;
}

PayableEntryLists payableEntryLists(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    PayableEntryLists lists;
    lists.types = {{"INV", "INVOICE"}, {"C/N", "CREDIT NOTE"}};
    // The card accounts' codes begin "****": they sort together.
    const ListSource suppliers{"su001", "SU001A", "su100", "su101", "su102", everyRow, false};
    sourceRows(
        session, suppliers, c,
        [&](db::Cursor& r) {
            const EntryChoice supplier = choiceOf(r, suppliers);
            if (supplier.code.compare(0, 4, "****") != 0) return false;
            if (isCardAccount(supplier.code)) lists.cards.push_back(supplier);
            return true;
        },
        "****");
    lists.cards.push_back({"", "DEFAULT"});
    if (const auto record = ledger::readIntegrationRecord(session, c)) {
        const ListSource chart{"gl001", "GL001A", "gl100", "gl101", "gl102", everyRow, false};
        for (const char* field :
             {"gl503", "gl524", "gl525", "gl504", "gl526", "gl527", "gl544", "gl545", "gl546"}) {
            const std::string account = record->account(field);
            if (account.empty()) continue;
            if (const auto a = firstOfCode(session, chart, c, account)) lists.banks.push_back(*a);
        }
        const char* const inventory[] = {"gl530", "gl531", "gl532", "gl570", "gl5b4"};
        for (size_t i = 0; i < lists.inventoryAccounts.size(); ++i)
            lists.inventoryAccounts[i] = record->account(inventory[i]);
    }
    lists.banks.push_back({"", "DEFAULT"});
    return lists;
}

}  // namespace torq::payables
