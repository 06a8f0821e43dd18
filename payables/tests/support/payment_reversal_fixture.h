// Test support for taking payments back: the payment journal's company
// with a second supplier DECOR and the card account "****1", the audit
// trail, and payments written as the payment entry saves them (waiting or
// posted, by cheque, transfer or card, with a discount), over which the
// lists are read and payments taken back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "payables/payment_reversal.h"
#include "payment_journal_fixture.h"

namespace torq::payables::testing {

inline constexpr const char* kDecor = "DECOR";
inline constexpr const char* kCardAccount = "****1";
inline const Date kReversalToday = Date::fromYmd(2024, 6, 30);
inline const Date kMarch12 = Date::fromYmd(2024, 3, 12);

// The fixture's catalogue: the payment journal's with the audit trail.
std::shared_ptr<db::Catalogue> reversalCatalogue();

// One payment as the payment entry saves it.
struct Paid {
    std::string supplier = kVendor;
    std::string cheque;
    Date date = kMarch12;
    std::vector<std::pair<std::string, const char*>> documents;  // document, amount applied
    const char* discount = "0.00";                               // on the first document
    bool posted = false;  // the payment journal has taken its pa004 row
    std::string card;     // paid by card on this account
};

// Writes the payment's rows in one unit; returns its sync id.
long long writePaid(db::Session& session, const Paid& p);

class PaymentReversalTest : public PaymentJournalTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return reversalCatalogue(); }
    void SetUp() override;

    // An invoice of `amount` with its "  0" line.
    void invoice(const std::string& supplier, const std::string& document, const char* amount);
    long long pay(const Paid& p) { return writePaid(*session_, p); }
    std::vector<ListedPayment> list(ReversalMode mode, bool nonCheques = false);
    // The listed cheque numbers, parted by commas.
    static std::string cheques(const std::vector<ListedPayment>& listed);
    // A listed payment as the screen ticks it.
    static PaymentToTakeBack ticked(const ListedPayment& p);
    // Takes back the listed payments of `mode` with those numbers.
    TakeBackResult takeBack(ReversalMode mode, const std::vector<std::string>& numbers,
                            bool voidCheques = false, bool nonCheques = false);
    // "document:type=amount" of the supplier's lines in a table, in record order.
    std::string linesOf(const std::string& table, const std::string& supplier);
    Decimal paidThisYear(const std::string& supplier);
    // The state of the bank items of a cheque number.
    void setBankState(const std::string& cheque, const char* state);
};

}  // namespace torq::payables::testing
