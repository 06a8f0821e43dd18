// Reads the connected company's integration record by its key.
#include "ledger/integration_record.h"

#include <stdexcept>

#include "framework/marlock.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_accounts.h"
#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {

namespace {

// gl503 .. gl5g1 by the lettered field-name rule; gl5f8 is a percentage.
constexpr int kFirstDefaultAccount = 3;
constexpr int kLastDefaultAccount = 161;
constexpr int kPercentageField = 158;

}  // namespace

std::vector<std::string> missingIntegrationAccounts(const std::optional<IntegrationRecord>& record,
                                                    const std::vector<std::string>& fields) {
    std::vector<std::string> missing;
    for (const std::string& field : fields) {
        const std::string account = !record            ? std::string()
                                    : field == "gl502" ? record->retainedEarnings
                                                       : record->account(field);
        if (detail::trimmedRight(account).empty()) missing.push_back(field);
    }
    return missing;
}

LedgerMessage unnamedAccountsMessage(const std::vector<std::string>& places,
                                     const AccountsScreen& screen) {
    std::string text =
        "General-ledger integration is on, but these accounts of the posting are not named:";
    for (const std::string& place : places) text += "\n" + place;
    text += "\nName them in the " + screen.caption + " on the " + screen.menuPage +
            " page of the main menu, then post again.\nNothing was posted.";
    return {text, 16, "Warning", false};
}

LedgerMessage unnamedAccountsOffer(const std::vector<std::string>& places,
                                   const AccountsScreen& screen) {
    LedgerMessage m = unnamedAccountsMessage(places, screen);
    m.text += "\n\nOpen the " + screen.caption + " at the first of them now?";
    m.icon = 48;
    return m;
}

namespace {

std::vector<std::string> integrationPlaces(const std::vector<std::string>& fields) {
    std::vector<std::string> places;
    for (const std::string& field : fields) places.push_back(integrationPlace(field));
    return places;
}

const AccountsScreen& integrationScreen() {
    static const AccountsScreen screen{kIntegrationScreen, "Accounting"};
    return screen;
}

}  // namespace

LedgerMessage savedUnpostedMessage(const std::vector<std::string>& fields,
                                   const std::string& saved) {
    const AccountsScreen& screen = integrationScreen();
    std::string text =
        "General-ledger integration is on, but these accounts of the posting are not named:";
    for (const std::string& place : integrationPlaces(fields)) text += "\n" + place;
    text += "\n" + saved + " is saved and waits for its journal, which posts it once they are " +
            "named in the " + screen.caption + " on the " + screen.menuPage +
            " page of the main menu.\nNothing was posted to the general ledger yet.";
    return {text, 48, "Warning", false};
}

LedgerMessage integrationAccountsMissingMessage(const std::vector<std::string>& fields) {
    return unnamedAccountsMessage(integrationPlaces(fields), integrationScreen());
}

LedgerMessage integrationAccountsOffer(const std::vector<std::string>& fields) {
    return unnamedAccountsOffer(integrationPlaces(fields), integrationScreen());
}

std::string IntegrationRecord::account(std::string_view field) const {
    const auto found = accounts.find(field);
    return found == accounts.end() ? std::string() : found->second;
}

std::optional<IntegrationRecord> readIntegrationRecord(db::Session& session,
                                                       std::string_view company) {
    const std::string key = detail::padded(company, detail::kCompanyWidth);
    if (key.size() != detail::kCompanyWidth) return std::nullopt;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    detail::ScopedCursor integration(session, "gl005");
    integration->setOrder("GL005A");
    if (!integration->seek(key)) return std::nullopt;
    IntegrationRecord record;
    record.recno = integration->recno();
    record.currentPeriod = static_cast<int>(integration->integer("gl501"));
    record.retainedEarnings = detail::trimmedRight(integration->text("gl502"));
    record.percentage = integration->decimal("gl5f8");
    for (int n = kFirstDefaultAccount; n <= kLastDefaultAccount; ++n) {
        if (n == kPercentageField) continue;
        const std::string name = letteredField("gl5", n);
        record.accounts.emplace(name, integration->text(name));
    }
    return record;
}

IntegrationSave saveIntegrationRecord(db::Session& session, std::string_view company,
                                      std::string_view userId, const IntegrationChanges& changes) {
    IntegrationSave result;
    if (!detail::isSupervisor(userId)) {
        result.messages.push_back(
            {"ACCESS DENIED: ONLY THE SUPERVISOR MAY CHANGE THE G/L INTEGRATION FILE", 16,
             "Warning", false});
        return result;
    }
    const std::string key = detail::padded(company, detail::kCompanyWidth);
    if (key.size() != detail::kCompanyWidth) throw std::invalid_argument("company code");
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);

    // Every account named must be the company's.
    {
        detail::ScopedCursor chart(session, "gl001");
        chart->setOrder("GL001A");
        for (const auto& [field, account] : changes.accounts) {
            const bool known = field == "gl502" || [&] {
                for (int n = kFirstDefaultAccount; n <= kLastDefaultAccount; ++n)
                    if (n != kPercentageField && letteredField("gl5", n) == field) return true;
                return false;
            }();
            if (!known) throw std::invalid_argument("not an account field of gl005: " + field);
            const std::string code = detail::trimmedRight(account);
            if (code.empty()) continue;
            if (code.size() > detail::kAccountWidth ||
                !chart->seek(key + detail::padded(code, detail::kAccountWidth)))
                result.messages.push_back(accountNotFoundMessage(code));
        }
    }
    detail::ScopedCursor flags(session, "gl008");
    flags->goTop();
    for (const auto& [number, closed] : changes.closedPeriods) {
        if (number < 1 || number > 24) throw std::out_of_range("period flag");
        const std::string field = "gl8" + detail::zeroFilled(number, 2);
        if (!closed && !flags->eof() && flags->logical(field))
            result.messages.push_back(periodClosedMessage(number > 12 ? number - 12 : number));
    }
    if (!result.messages.empty()) return result;

    detail::ScopedCursor integration(session, "gl005");
    integration->setOrder("GL005A");
    if (!integration->seek(key)) integration->append({{"gl500", Value::character(key)}});
    framework::marlock(*integration);
    for (const auto& [field, account] : changes.accounts)
        integration->replace(field, Value::character(detail::trimmedRight(account)));
    if (changes.percentage) integration->replace("gl5f8", Value::numeric(*changes.percentage));
    if (!changes.closedPeriods.empty()) {
        if (flags->eof()) flags->appendBlank();
        framework::marlock(*flags);
        for (const auto& [number, closed] : changes.closedPeriods)
            if (closed) flags->replace("gl8" + detail::zeroFilled(number, 2), Value::logical(true));
    }
    if (unit) unit->commit();
    result.saved = true;
    return result;
}

}  // namespace torq::ledger
