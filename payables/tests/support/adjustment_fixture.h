// Test support for the payment adjustments, the invoice transfer and the
// adjustments journal: the payables journal's company (gl521 4900, gl523
// 2000, gl502 3900, period 3 is MAR'24) with two suppliers, ACME1 "ACME
// SUPPLY" and DECOR "DECOR SUPPLY", and the card account "****1"; ACME1's
// invoice of 500.00, its invoice of three open lines, an invoice paid with a
// discount (its -12.50 discount row left unposted, as the payment entry
// writes it), a discount on a whole payment, and readers of what the ledger
// received.
#pragma once

#include <string>
#include <vector>

#include "pa_journal_fixture.h"
#include "payables/adjustments.h"

namespace torq::payables::testing {

inline constexpr const char* kSecondVendor = "DECOR";
inline constexpr const char* kCardAccount = "****1";
// ACME1: 1000001 INV 500.00 (discount 2% by 2024-03-25, due 2024-04-09);
// 1000002 INV 300.00, PAY -100.00, ADJ -10.00. DECOR: 2000001 INV 80.00.
inline constexpr const char* kInvoice = "1000001";
inline constexpr const char* kThreeLines = "1000002";
inline constexpr const char* kDecorInvoice = "2000001";
// Paid with a discount of 12.50 on 2024-03-15: in history, its discount in pa006.
inline constexpr const char* kPaidInvoice = "1000003";

class AdjustmentTest : public PaJournalTest {
  protected:
    void SetUp() override;

    AdjustmentCompany adjustmentCompany(const std::string& user = "CLERK") const;
    // An entry of `amount` on ACME1's invoice `invoice`, dated today, into
    // period 3 of the current year.
    AdjustmentEntry entry(const char* amount, const std::string& invoice = kInvoice) const;
    AdjustmentSaveResult save(const AdjustmentEntry& e, const std::string& user = "CLERK");
    // The day the tests run on.
    static Date today() { return day(2024, 3, 20); }
    // A discount row as the payment entry writes it: both accounts blank.
    void discount(const std::string& supplier, const std::string& document, const char* amount,
                  Date date, const std::string& company = kCompany);
    // The journal lines of a year's table as "account amount" in order.
    std::vector<std::string> ledgerLines(const std::string& table = "gl003");
    // pa607/pa608 of every pa006 row, in order.
    std::vector<std::string> rowAccounts();
    void setAccountField(const std::string& account, const std::string& field, const Value& v);
    void closePeriod(bool previousYear, int period);
};

}  // namespace torq::payables::testing
