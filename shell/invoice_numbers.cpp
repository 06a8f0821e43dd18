// The invoice and purchase-order number rules over the counter rows.
#include "shell/invoice_numbers.h"

#include <optional>

#include "platform/db/counter.h"
#include "shell/counters.h"

namespace torq::shell {

long long openStartingNumber(db::Session& session, std::string_view company,
                             std::string_view code) {
    const std::optional<long long> stored =
        db::changeCounter(session, counterRow(company, code),
                          [](std::optional<long long> current) -> std::optional<long long> {
                              if (current) return std::nullopt;
                              return 1;
                          });
    return *stored + 1;
}

long long checkedStartingNumber(db::Session& session, std::string_view company,
                                std::string_view code, long long typed) {
    const long long next = nextCounterNumber(session, company, code);
    return typed < next ? next : typed;
}

bool storeStartingNumber(db::Session& session, std::string_view company, std::string_view code,
                         long long typed) {
    bool changed = false;
    db::changeCounter(session, counterRow(company, code),
                      [&](std::optional<long long> current) -> std::optional<long long> {
                          const long long wanted = typed - 1;
                          if (wanted < 0 || (current && *current >= wanted)) return std::nullopt;
                          changed = true;
                          return wanted;
                      });
    return changed;
}

}  // namespace torq::shell
