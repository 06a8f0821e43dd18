// The customer inquiry's history integrity check and its repair: closed
// receivable lines (`ar002`) of one customer with no currency, or whose
// receivable G/L accounts do not agree within an invoice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::receivables {

// True when any history line of the customer, in key order, has an empty
// currency `ar207`; or is a later line (not "  0") with an empty account
// `ar212`; or belongs to an invoice whose document line is in history and
// carries another account than that document line (an empty account on the
// document line differs from any filled one). One pass; reads only.
bool historyIntegrityFails(db::Session& session, std::string_view company,
                           std::string_view customer);

// One field the repair changed, as the audit trail records it.
struct IntegrityChange {
    long long recno = 0;  // of the `ar002` row
    std::string field;    // "ar207" or "ar212"
    std::string before, after;
    friend bool operator==(const IntegrityChange&, const IntegrityChange&) = default;
};

// The repair, for `user` "SUPERVISOR" alone (any other user: nothing read
// or written, an empty list). In one unit of work, each changed row locked
// first:
// - an empty currency takes `country`;
// - an invoice whose document line is in history: every line takes the
//   document line's account, or, when that is empty, the first account of a
//   later line (none: nothing changes);
// - an invoice without its document line in history: a line with an empty
//   account takes the account of the line before it in the same invoice;
//   one with no account before it keeps its blank (an account is never
//   taken from another invoice).
// Every changed field writes one `appaudit` row (table, user, time, key,
// field with its new and old value). A row another user holds rolls the
// whole repair back (DbError 109). Returns the changes in walk order.
std::vector<IntegrityChange> repairHistoryIntegrity(db::Session& session, std::string_view company,
                                                    std::string_view customer,
                                                    std::string_view country,
                                                    std::string_view user);

}  // namespace torq::receivables
