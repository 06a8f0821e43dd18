// The sales letter run recorder.
#include "marketing/torq10.h"

#include <optional>
#include <vector>

#include "marketing/letter_run.h"
#include "marketing/letter_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

constexpr const char* kSalesLetterType = "1 ";

}  // namespace

long long torq10(db::Session& session, const SalesLetterRecording& r) {
    if (!r.journal && !r.labels) return 0;
    const std::string company = trimmed(r.company);
    const std::string code = trimmed(r.code);
    const std::string user = trimmed(r.user);
    const Date today = r.today.isEmpty() ? Date::today() : r.today;
    const std::string description = salesLetterDescription(session, company, code);

    struct Letter {
        std::string vin, customer;
    };
    std::vector<Letter> letters;
    SalesSelection selection;
    selection.company = company;
    selection.from = r.from;
    selection.to = r.to;
    selection.salesperson = r.salesperson;
    selection.vin = r.vin;
    selection.today = today;
    forEachSalesLetterRecord(session, selection, [&](const db::Cursor& c) {
        letters.push_back({c.text("cu101"), c.text("cu1d9")});
    });
    if (letters.empty()) return 0;

    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    shell::FollowUpRows rows(session);
    for (const Letter& l : letters) {
        const shell::QueueEntry entry{company, kSalesLetterType, l.vin, user, l.customer, code};
        if (r.journal) rows.journal(entry);
        if (r.labels) rows.label(entry);
        rows.history({company,
                      l.vin,
                      l.customer,
                      shell::history_event::kLetter,
                      today,
                      today,
                      user,
                      {{"hi107", Value::character(code)},
                       {"hi132", Value::character(std::string(utf8::leftChars(description, 50)))}}});
    }
    if (unit) unit->commit();
    return static_cast<long long>(letters.size());
}

}  // namespace torq::marketing
