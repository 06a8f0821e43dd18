// Reads the connected company's integration record by its key.
#include "ledger/integration_record.h"

#include "ledger/fiscal_year.h"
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
    for (int n = kFirstDefaultAccount; n <= kLastDefaultAccount; ++n) {
        if (n == kPercentageField) continue;
        const std::string name = letteredField("gl5", n);
        record.accounts.emplace(name, integration->text(name));
    }
    return record;
}

}  // namespace torq::ledger
