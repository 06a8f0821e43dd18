// The filled company the payables benches share: 1,000 suppliers' open
// and paid-off lines, two a document (the invoice and its payment, every
// cheque paying three invoices on one date), the first lines of each
// table the big supplier's, and payment applications spread over all.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables::bench {

inline constexpr int kFillSuppliers = 1000;
// The big supplier ("S0000"); the others are "S0001" to "S0999".
std::string fillSupplier(int n);

// `n` lines of `table` ("pa001" or "pa002", fields with prefix `p`) of
// `company`, dated back from `today`, the first `big` of them the big
// supplier's; in units of 50,000 rows.
void fillLines(db::Session& session, const std::string& company, const char* table,
               const std::string& p, int n, int big, Date today);
// `n` applications `pa005` of `company`.
void fillApplications(db::Session& session, const std::string& company, int n, Date today);

}  // namespace torq::payables::bench
