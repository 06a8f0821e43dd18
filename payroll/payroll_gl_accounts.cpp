// The payroll G/L integration record and its account lists.
#include "payroll/payroll_gl_accounts.h"

#include <optional>

#include "framework/marlock.h"
#include "ledger/open_item_access.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using K = AccountKind;

bool offers(AccountKind kind, const std::string& type) {
    const auto has = [&](const char* word) { return type.find(word) != std::string::npos; };
    switch (kind) {
        case K::Asset:
            return has("ASSET");
        case K::Liability:
            return has("LIABILITIES");
        case K::Expense:
            return has("EXPENSE");
        case K::AnyType:
            return has("INCOME") || has("EXPENSE") || has("ASSET") || has("LIABILITIES");
        case K::BalanceSheet:
            return has("ASSET") || has("LIABILITIES");
    }
    return false;
}

std::string companyKey(std::string_view company) {
    return utf8::padRightWhole(utf8::trimRight(company), size_t(kCompanyWidth));
}

// Positions `accounts` on the company's record; false at end of file.
bool seekRecord(db::Cursor& accounts, const std::string& key) {
    db::Session::SettingsGuard guard(accounts.session());
    accounts.session().setExact(true);
    return accounts.seek(key);
}

}  // namespace

const std::array<PayrollAccountField, kPayrollAccountCount>& payrollAccountFields() {
    static const std::array<PayrollAccountField, kPayrollAccountCount> fields = {{
        {"py601", "Union Fees", K::Expense},
        {"py602", "Insurance #1", K::AnyType},
        {"py603", "Insurance #2", K::AnyType},
        {"py604", "Federal Tax", K::Liability},
        {"py605", "Provincial Tax", K::Liability},
        {"py606", "RRSP", K::Liability},
        {"py607", "Donations", K::Liability},
        {"py608", "Savings Bonds", K::Liability},
        {"py609", "Health Fund", K::Liability},
        {"py610", "Federal Pension Plan", K::Liability},
        {"py611", "Provincial Pension Plan", K::Liability},
        {"py612", "Employment Insurance", K::Liability},
        {"py613", "Provincial Health Plan {Quebec}", K::Liability},
        {"py614", "Bank Account {Payroll}", K::Asset},
        {"py615", "Default", K::Liability},
        {"py616", "Garnisheed $", K::Liability},
        {"py617", "Other", K::AnyType},
        {"py618", "Parental Insurance Plan {Quebec}", K::Liability},
        {"py619", "Salary Advance", K::BalanceSheet},
        {"py620", "Department-A", K::Liability},
        {"py621", "Department-B", K::Liability},
        {"py622", "Department-C", K::Liability},
        {"py623", "Department-D", K::Liability},
        {"py624", "Department-E", K::Liability},
    }};
    return fields;
}

std::string payrollAccountPlace(std::string_view field) {
    for (const PayrollAccountField& f : payrollAccountFields()) {
        if (field != f.field) continue;
        const bool accrued = field == "py615" || (field >= "py620" && field <= "py624");
        return accrued ? std::string(f.caption) + ", under Accrued Payroll Account"
                       : std::string(f.caption);
    }
    return std::string(field);
}

const ledger::AccountsScreen& payrollAccountsScreen() {
    static const ledger::AccountsScreen screen{"G/L Integration Accounts", "Payroll"};
    return screen;
}

std::array<std::vector<AccountChoice>, 5> payrollAccountLists(db::Session& session,
                                                              std::string_view company) {
    std::array<std::vector<AccountChoice>, 5> lists;
    const std::string key = companyKey(company);
    {
        ledger::items::ScopedTable chart(session, "gl001", "GL001A", "payroll_chart");
        // The database passes over the accounts no list offers; the rows
        // it gives are tested again below.
        chart->setFilter(db::Condition(
            ".NOT. gl1d8 .AND. (\"ASSET\" $ gl103 .OR. \"LIABILITIES\" $ gl103 .OR. "
            "\"INCOME\" $ gl103 .OR. \"EXPENSE\" $ gl103)"));
        if (chart->seek(key))
            chart->scan(
                {db::Condition([](const db::Cursor& row) {
                     return !row.logical("gl1d8") &&
                            utf8::trimRight(row.text("gl101")).size() <= size_t(kAccountWidth);
                 }),
                 db::Condition([&](const db::Cursor& row) { return row.padded("gl100") == key; }),
                 true},
                [&](db::Cursor& row) {
                    const std::string type = row.text("gl103");
                    const AccountChoice choice{
                        utf8::padRightWhole(utf8::trimRight(row.text("gl101")),
                                            size_t(kAccountWidth)),
                        utf8::padRightWhole(utf8::leftChars(row.text("gl102"), 30), 30)};
                    for (int k = 0; k < 5; ++k)
                        if (offers(static_cast<AccountKind>(k), type)) lists[k].push_back(choice);
                });
    }
    for (auto& list : lists)
        list.push_back({std::string(size_t(kAccountWidth), ' '), std::string(30, ' ')});
    return lists;
}

std::optional<AccountChoice> payrollAccountChoice(db::Session& session, std::string_view company,
                                                 AccountKind kind, std::string_view code) {
    const std::string wanted(utf8::trimRight(code));
    if (wanted.empty()) return AccountChoice{std::string(size_t(kAccountWidth), ' '),
                                             std::string(30, ' ')};
    if (wanted.size() > size_t(kAccountWidth)) return std::nullopt;
    const std::string key = companyKey(company);
    ledger::items::ScopedTable chart(session, "gl001", "GL001A", "payroll_chart_one");
    for (bool found = chart->seek(key + wanted); found && !chart->eof(); chart->skip()) {
        const db::Cursor& row = *chart;
        if (row.padded("gl100") != key) break;
        const std::string text = row.text("gl101");
        const std::string account(utf8::trimRight(text));
        if (account != wanted) {
            if (account.compare(0, wanted.size(), wanted) != 0) break;
            continue;
        }
        if (row.logical("gl1d8") || !offers(kind, row.text("gl103"))) continue;
        return AccountChoice{utf8::padRightWhole(account, size_t(kAccountWidth)),
                             utf8::padRightWhole(utf8::leftChars(row.text("gl102"), 30), 30)};
    }
    return std::nullopt;
}

const std::vector<AccountChoice>& listOf(const std::array<std::vector<AccountChoice>, 5>& lists,
                                         AccountKind kind) {
    return lists[static_cast<size_t>(kind)];
}

std::array<std::string, kPayrollAccountCount> openPayrollAccounts(db::Session& session,
                                                                  std::string_view company) {
    const std::string key = companyKey(company);
    std::array<std::string, kPayrollAccountCount> codes;
    ledger::items::ScopedTable accounts(session, "py006", "PY006A", "payroll_accounts");
    if (!seekRecord(*accounts, key)) {
        try {
            std::optional<db::Session::Transaction> unit;
            if (!session.inTransaction()) unit.emplace(session);
            accounts->append({{"py600", Value::character(key)}});
            if (unit) unit->commit();
        } catch (const db::DbError& e) {
            // Another workstation's first opening made the record meanwhile.
            if (e.number() != db::err::kUniquenessViolated) throw;
        }
        if (!seekRecord(*accounts, key)) return codes;
    }
    const auto& fields = payrollAccountFields();
    for (size_t i = 0; i < fields.size(); ++i)
        codes[i] = utf8::trimRight(accounts->text(fields[i].field));
    return codes;
}

void savePayrollAccounts(db::Session& session, std::string_view company,
                         const std::array<std::string, kPayrollAccountCount>& codes) {
    const std::string key = companyKey(company);
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    ledger::items::ScopedTable accounts(session, "py006", "PY006A", "payroll_accounts");
    if (!seekRecord(*accounts, key)) accounts->append({{"py600", Value::character(key)}});
    framework::marlock(*accounts);
    const auto& fields = payrollAccountFields();
    for (size_t i = 0; i < fields.size(); ++i)
        accounts->replace(fields[i].field,
                          Value::character(std::string(utf8::trimRight(codes[i]))));
    if (unit) unit->commit();
}

}  // namespace torq::payroll
