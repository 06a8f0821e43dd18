// Saved payable invoices for the tests.
#include "invoice_fixture.h"

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "payables/invoice_entry_checks.h"
#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::testing {

// Sets up suppliers and a stock vehicle, and saves invoices on them through the real save routine.
// The catalogue declares the ledger, customer, vehicle and receivable tables on top of the payable
// ones, and SetUp fills its rows after the base set-up. A test describes an invoice in a
// TestInvoice, save turns it into entry values and returns the control number, and registerRow
// takes that number to fetch what was stored.
std::shared_ptr<db::Catalogue> invoiceCatalogue() {
    auto catalogue = payableCatalogue();
    ledger::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    receivables::declareTables(*catalogue);
    return catalogue;
}

void InvoiceTest::SetUp() {
    PayableTest::SetUp();
    db::Cursor& suppliers = session_->use("su001", "setup");
    // Both suppliers belong to kCompany only and share the same terms, so a test that saves for
    // another company has no supplier row from here.
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {kSupplier, "ACME SUPPLY"}, {kOtherSupplier, "DECOR HOUSE"}})
        suppliers.append({{"su100", Value::character(kCompany)},
                          {"su101", Value::character(code)},
                          {"su102", Value::character(name)},
                          {"su107", Value::character("CAN")},
                          {"su115", Value::numeric(Decimal::fromInt(30))},
                          {"su120", Value::numeric(money("5.00"))},
                          {"su122", Value::numeric(money("8.00"))}});
    session_->close("setup");
    session_->use("ve001", "setup")
        .append({{"ve100", Value::character("SEQ1")},
                 {"ve107", Value::character(kStockVin)},
                 {"ve115", Value::numeric(money("20000.00"))},
                 {"ve126", Value::numeric(money("100.00"))}});
    session_->close("setup");
}

std::string InvoiceTest::save(const TestInvoice& t) {
    InvoiceEntryValues v;
    // A reference into v, so what is set on r below is part of what save_invoice receives.
    RegisterRow& r = v.document.row;
    r.company = t.company;
    r.supplier = t.supplier;
    // Each call draws a fresh control number, so a test can save several invoices without choosing
    // numbers.
    r.control = get_invoice_number(*session_, t.company);
    r.date = day(2024, 5, 10);
    r.amount = money(t.amount);
    r.gst = money(t.gst);
    r.total = r.amount + r.gst;
    r.currency = "CAN";
    r.province = "ON";
    // The default line carries the amount without GST: for 100.00 and 5.00 the line is 100.00 and
    // the total 105.00. Lines given by the test are taken as they are and not compared with the
    // amount.
    if (t.lines.empty()) {
        r.line(1) = {"6200", r.amount, ""};
    } else {
        int n = 1;
        // Register lines count from 1, in the order given.
        for (const auto& [account, amount, vin] : t.lines)
            r.line(n++) = {account, money(amount), vin};
    }
    v.document.kind = t.creditNote ? DocumentKind::CreditNote : DocumentKind::Invoice;
    // An empty reference becomes "R" and the control number, so invoices saved without one still
    // differ in it.
    v.document.reference = t.reference.empty() ? "R" + r.control : t.reference;
    v.supplierName = "SUPPLIER";
    v.payment = t.payment;
    v.amountPaid = money(t.paid);
    v.vehicleCost = t.vehicleCost;
    v.receivableCustomer = t.receivableCustomer;
    save_invoice(*session_, v, InvoiceSaveSettings());
    return r.control;
}

std::map<std::string, Value> InvoiceTest::registerRow(const std::string& control) {
    // Looks up by control number alone and takes the first match; at(0) throws when there is none.
    return rowsWhere("pa003", "pa302", control).at(0);
}

Decimal InvoiceTest::vehicleField(const char* field) {
    // SEQ1 is the ve100 value written by SetUp; the two have to stay the same.
    return rowsWhere("ve001", "ve100", "SEQ1").at(0).at(field).asDecimal();
}

}  // namespace torq::payables::testing
