// Test support for the payment entry: the payables installation with the
// ledger, customer and receivable tables, and one small company to pay:
// ACME (a cheque name and a mailing address) with three invoices (the
// first offering a discount of 2.00), a credit note and an on-account
// item; DECOR with one invoice; the card account "****1"; a customer; the
// banks of the integration record; and the other company's invoice of the
// same number, so that a reader missing the company key shows.
#pragma once

#include <string>
#include <vector>

#include "payable_fixture.h"
#include "payables/payment_entry.h"
#include "payables/payment_save.h"

namespace torq::payables::testing {

inline constexpr const char* kCard = "****1";
inline constexpr const char* kCustomer = "S-000010";
inline constexpr const char* kPayee = "ACME PAYMENTS DEPT";

// The catalogue with the ledger, customer and receivable tables.
std::shared_ptr<db::Catalogue> paymentCatalogue();

class PaymentTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return paymentCatalogue(); }
    void SetUp() override;

    // A document of a supplier of the company: its "  0" line and later
    // lines, with the supplier's reference and an offered discount.
    void addDocument(const std::string& supplier, const std::string& document,
                     const std::string& type, const char* amount, const std::string& reference,
                     const char* offered = "0.00", const std::string& cheque = "");
    void addSupplier(const std::string& company, const std::string& code, const std::string& name);

    // The supplier's open items as the screen loads them (no memory).
    std::vector<PaymentItem> items(const std::string& supplier = kSupplier);
    // Ticks the row of `document` as the grid's box does (and types
    // `amount` into it when given).
    static void tick(std::vector<PaymentItem>& items, const std::string& document,
                     const char* amount = nullptr);
    // The screen's values for a payment to `supplier` dated in June 2024.
    PaymentEntryValues values(std::vector<PaymentItem> items,
                              const std::string& supplier = kSupplier) const;
    PaymentSaveResult save(const PaymentEntryValues& v, bool yes = true);

    // The live rows of `table` of the company.
    std::vector<std::map<std::string, Value>> live(const std::string& table);
    Decimal paidThisYear(const std::string& supplier = kSupplier);

    std::vector<ledger::LedgerMessage> asked, told;
};

}  // namespace torq::payables::testing
