// The opening of the HISTORY take-back list over many posted payments
// (`reversal_open_ms`): a bench program fills a company and prints the
// figures; the list's first screenful is read as the screen reads it.
#pragma once

#include <cstddef>
#include <string>

namespace torq::db {
class Session;
}

namespace torq::payables::bench {

struct ReversalOpenFigures {
    int payments = 0;      // posted payments written
    size_t firstRows = 0;  // rows of the first screenful
    double openMs = 0;     // median milliseconds to read it
};

// Writes `payments` posted payments of company `company` into `pa005`
// (one to three applications each, 500 suppliers, in date order over two
// years ending on `today`, so that the recent ones come last in stored
// order) and times reading the HISTORY list's first screenful.
ReversalOpenFigures reversalOpen(db::Session& session, const std::string& company, int payments);

// Prints the figures under `prefix` ("" or "pg_"): reversal_payments,
// reversal_first_rows and reversal_open_ms.
void printReversalOpen(const char* prefix, const ReversalOpenFigures& figures);

}  // namespace torq::payables::bench
