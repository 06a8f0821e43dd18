// Receivable document numbers, sync ids and on-account numbers on the
// shell's counter rows, passing over numbers in use.
#include "receivables/receivable_numbers.h"

#include <functional>
#include <optional>

#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

constexpr const char* kDocumentCounter = "009";
constexpr const char* kOnAccountCounter = "013";
constexpr const char* kSyncCounter = "025";
// Six digits behind the "*" make seven characters, as long as the numbers of counter "009", so
// both kinds fit the same document field.
constexpr size_t kOnAccountDigits = 6;

// The number a draw hands out after `stored`, by the code's rule.
long long following(const shell::CounterRule& rule, std::optional<long long> stored) {
    if (!stored) return rule.first;
    // The wrap is tested before the plain increment, so a counter standing at its maximum does not
    // step past it; a maximum of 0 means no wrap at all. With a maximum of 9999999 and a restart
    // of 1000000 that is not handed out, 9999999 is followed by 1000001.
    if (rule.maximum != 0 && *stored == rule.maximum)
        return rule.restartHandedOut ? rule.restart : rule.restart + 1;
    return *stored + 1;
}

// Draws by the code's rule, passing over the numbers `inUse` names, under
// the counter row's lock.
long long drawFree(db::Session& session, const std::string& company, const char* code,
                   const std::function<bool(long long)>& inUse) {
    const shell::CounterRule rule = shell::counterRule(code);
    // Bounds the search below: once more candidates than the numbers from restart to maximum have
    // been passed over, the counter has gone round and the draw gives up.
    const long long span = rule.maximum - rule.restart + 1;
    // The callback returns a number on every path that does not throw, so the result can be
    // dereferenced. The in-use checks run inside it, and only the number finally accepted goes
    // back to the counter row.
    return *db::changeCounter(session, shell::counterRow(company, code),
                              [&](std::optional<long long> stored) -> std::optional<long long> {
                                  long long n = following(rule, stored);
                                  for (long long tried = 0; inUse(n); ++tried) {
                                      if (tried > span)
                                          throw ReceivableError(
                                              Refusal::NoFreeNumber,
                                              "Every number of counter \"" + std::string(code) +
                                                  "\" is in use in company " + company + ".");
                                      // The rejected candidate takes the place of the stored
                                      // value, so the search wraps by the same rule as a plain
                                      // draw.
                                      n = following(rule, n);
                                  }
                                  return n;
                              });
}

// True when a live row of the table carries the company + document key in
// the tag (company + document).
bool carries(db::Session& session, const char* table, const char* tag, const std::string& company,
             const std::string& document) {
    // Both parts are padded to their field widths because the tag's key is the two fields joined;
    // an unpadded company would shift the document within the key.
    ScopedTable t(session, table, tag);
    return t->seek(padded(company, kCompanyWidth) + padded(document, kDocumentWidth));
}

}  // namespace

std::string onAccountDocument(long long number) {
    return "*" + detail::zeroFilled(number, kOnAccountDigits);
}

std::string get_invoice_number(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    // Candidates are compared in the zero-filled form that is stored, not as numbers. The counter
    // goes up even if the caller never uses the result; voidinvoice is the way to hand such a
    // number back.
    const long long n = drawFree(session, c, kDocumentCounter, [&](long long candidate) {
        const std::string document = detail::zeroFilled(candidate, kDocumentWidth);
        return carries(session, "ar003", "AR003B", c, document) ||
               carries(session, "ar001", "AR001B", c, document) ||
               carries(session, "ar002", "AR002B", c, document);
    });
    return detail::zeroFilled(n, kDocumentWidth);
}

VoidOutcome voidinvoice(db::Session& session, std::string_view company, std::string_view customer,
                        std::string_view number) {
    const std::string c = detail::checkedCompany(company);
    const std::string account = detail::checkedAccount(customer);
    const std::string document = detail::trimmed(number);
    if (document.size() != kDocumentWidth ||
        document.find_first_not_of("0123456789") != std::string::npos)
        throw ReceivableError(Refusal::BadNumber, "\"" + std::string(number) +
                                                      "\" is not a receivable document number.");
    // The check above leaves exactly seven digits, so the conversion can neither fail nor
    // overflow. It also keeps out on-account numbers, whose "*" is not a digit.
    const long long abandoned = std::stoll(document);
    return detail::inUnit(session, [&] {
        // The callback can only return a new counter value or none, so these flags carry out which
        // of the three cases it met.
        bool exists = false, givenBack = false;
        db::changeCounter(session, shell::counterRow(c, kDocumentCounter),
                          [&](std::optional<long long> stored) -> std::optional<long long> {
                              if (!stored) return std::nullopt;
                              exists = true;
                              if (*stored != abandoned) return std::nullopt;
                              givenBack = true;
                              // Storing one less makes the next draw produce the same number: with
                              // 1000041 stored and abandoned, the row goes to 1000040 and the next
                              // draw tries 1000041 again.
                              return abandoned - 1;
                          });
        if (!exists) return VoidOutcome::NoCounter;
        if (givenBack) return VoidOutcome::GivenBack;
        ScopedTable ar003(session, "ar003");
        // The row makes get_invoice_number pass over this number, and its "*" in `ar323` makes
        // mark_register_posted refuse it.
        ar003->append({{"ar300", Value::character(c)},
                       {"ar301", Value::character(account)},
                       {"ar302", Value::character(document)},
                       {"ar322", Value::character(" ")},
                       {"ar323", Value::character("*")}});
        return VoidOutcome::Placeholder;
    });
}

long long getchq_sync_id(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    // No candidate is ever reported in use, so the search loop does not run and the draw is simply
    // the number following the stored one.
    return drawFree(session, c, kSyncCounter, [](long long) { return false; });
}

std::string get_onaccount_number(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    // Only open items and history are searched here, not the register as for document numbers. The
    // candidate is tested with its "*", the form in which a line carries it.
    const long long n = drawFree(session, c, kOnAccountCounter, [&](long long candidate) {
        const std::string document = onAccountDocument(candidate);
        return carries(session, "ar001", "AR001B", c, document) ||
               carries(session, "ar002", "AR002B", c, document);
    });
    return onAccountDocument(n);
}

}  // namespace torq::receivables
