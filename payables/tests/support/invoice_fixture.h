// Test support for the saved payable invoices: the payable fixture with the
// ledger, customers, vehicles and receivables, two suppliers, a vehicle in
// stock, and invoices saved as the entry screen saves them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "payable_fixture.h"
#include "payables/invoice_save.h"

namespace torq::payables::testing {

inline constexpr const char* kStockVin = "1HGCM82633A004352";

// The payable catalogue with the ledger, customers, vehicles and receivables.
std::shared_ptr<db::Catalogue> invoiceCatalogue();

// What an invoice to save holds; amounts as typed (a credit note's positive).
struct TestInvoice {
    std::string supplier = kSupplier;
    std::string company = kCompany;
    bool creditNote = false;
    const char* amount = "100.00";
    const char* gst = "0.00";
    std::string reference;
    // The lines: account, amount, VIN.
    std::vector<std::tuple<std::string, const char*, std::string>> lines;
    std::string payment = "Invoice";
    const char* paid = "0.00";
    bool vehicleCost = false;
    std::string receivableCustomer;
};

class InvoiceTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return invoiceCatalogue(); }
    void SetUp() override;

    // Saves the invoice through save_invoice with a new control number;
    // returns the control number. Without lines, one line of the amount
    // plus GST on 6200.
    std::string save(const TestInvoice& invoice);
    // The live register row of the company's control number.
    std::map<std::string, Value> registerRow(const std::string& control);
    // The vehicle SEQ1's field.
    Decimal vehicleField(const char* field);
};

}  // namespace torq::payables::testing
