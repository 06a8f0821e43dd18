// The opening of the HISTORY take-back list over many posted payments
// (`reversal_open_ms`), and of the card lists and the adjustment list: a bench program fills a company and prints the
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

// The card lists and the adjustment list over many card payments.
struct CardListsFigures {
    int payments = 0;          // card payments written
    size_t cardRows = 0;       // first screenful of the CREDIT CARD take-back list
    double cardOpenMs = 0;     // median milliseconds to read it
    size_t accountRows = 0;    // first screenful of one card account's reconciliation
    double accountOpenMs = 0;  // median milliseconds to read it
    size_t supplierRows = 0;   // first screenful of the adjustment list of a busy supplier
    double supplierOpenMs = 0;  // median milliseconds to read it with the supplier's ageing
};

// Writes `payments` card payments of company `company` into `pa001` (a debit
// note on one of the nine card accounts and a payment line on one of 50
// suppliers each, one supplier taking every fifth) and times the first
// screenful of the CREDIT CARD take-back list, of the reconciliation of
// "****1", and of the adjustment list of the busiest supplier with its
// ageing.
CardListsFigures cardListsOpen(db::Session& session, const std::string& company, int payments);

// Prints card_payments, card_first_rows, card_open_ms, gl210pa_first_rows,
// gl210pa_open_ms, pa4_first_rows and pa4_open_ms under `prefix`.
void printCardListsOpen(const char* prefix, const CardListsFigures& figures);

}  // namespace torq::payables::bench
