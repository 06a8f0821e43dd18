// The payment entry's test company.
#include "payment_fixture.h"

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_tables.h"
#include "shell/grid_cells.h"

namespace torq::payables::testing {

// Prepares suppliers with open documents and drives a payment from ticking to saving. SetUp writes
// the rows; items then lists a supplier's open documents, tick marks one as the entry grid would,
// values wraps them in a payment and save stores it. Questions and notices from the save collect
// in `asked` and `told`. live and paidThisYear read the result for kCompany alone, because SetUp
// also gives the other company a supplier and document with the same codes.
std::shared_ptr<db::Catalogue> paymentCatalogue() {
    auto catalogue = payableCatalogue();
    ledger::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    receivables::declareTables(*catalogue);
    return catalogue;
}

namespace {
Value text(const std::string& t) {
    return Value::character(t);
}
}  // namespace

// Opens and closes su001 itself, so it must not be called while the alias "setup" is still in use.
void PaymentTest::addSupplier(const std::string& company, const std::string& code,
                              const std::string& name) {
    session_->use("su001", "setup")
        .append({{"su100", text(company)},
                 {"su101", text(code)},
                 {"su102", text(name)},
                 {"su103", text("1 MAIN STREET")},
                 {"su105", text("OTTAWA")},
                 {"su106", text("ON")},
                 {"su108", text("K1A 0B1")},
                 {"su109", text("613-555-0101")}});
    session_->close("setup");
}

void PaymentTest::SetUp() {
    PayableTest::SetUp();
    addSupplier(kCompany, kSupplier, "ACME PARTS LTD");
    {
        db::Cursor& su = session_->use("su001", "setup");
        // goTop finds the right supplier only because ACME is the first one added; another
        // addSupplier call must not be moved above this block. The payee address set here is the
        // one that values() fills in.
        su.goTop();
        su.replace({{"su114", text(kPayee)},
                    {"su170", text("PO BOX 77")},
                    {"su172", text("KANATA")},
                    {"su173", text("ON")},
                    {"su175", text("K2K 1X1")}});
        session_->close("setup");
    }
    addSupplier(kCompany, kOtherSupplier, "DECOR SUPPLY");
    addSupplier(kCompany, kCard, "VISA CORPORATE");
    addSupplier(kOtherCompany, kSupplier, "ACME ELSEWHERE");
    // ACME's open documents add up to 100.00 + 200.00 + 100.00 - 150.00 - 50.00 = 200.00. Two of
    // them are for the same 100.00, so a mix-up of rows cannot be found by amount alone; only
    // 1000001 offers a discount.
    addDocument(kSupplier, "1000001", "INV", "100.00", "A-101", "2.00");
    addDocument(kSupplier, "1000002", "INV", "200.00", "A-102");
    addDocument(kSupplier, "1000003", "INV", "100.00", "A-103");
    addDocument(kSupplier, "1000004", "C/N", "-150.00", "CR-1");
    addDocument(kSupplier, "*100007", "O/A", "-50.00", "", "0.00", "CHQ-5");
    addDocument(kOtherSupplier, "1000005", "INV", "90.00", "D-90");
    // Same supplier code and document number in the other company: a reader that misses the
    // company would take in another 500.00. addDocument writes for kCompany only, hence the direct
    // write.
    writeDocument(kOtherCompany, kSupplier, "1000001", {{"INV", "500.00"}});
    session_->use("cu001", "setup")
        .append({{"cu100", text(kCompany)},
                 {"cu1d9", text(kCustomer)},
                 {"cu102", text("ANNA")},
                 {"cu104", text("BERG")}});
    session_->close("setup");
    db::Cursor& chart = session_->use("gl001", "setup");
    for (const auto& [account, name] :
         {std::pair{"1010", "BANK ONE"}, std::pair{"1020", "BANK TWO"}})
        chart.append({{"gl100", text(kCompany)}, {"gl101", text(account)}, {"gl102", text(name)}});
    session_->close("setup");
    // DirectChequeTest::SetUp amends this row as the first in gl005, so it has to stay the first.
    session_->use("gl005", "setup")
        .append({{"gl500", text(kCompany)},
                 {"gl503", text("1010")},
                 {"gl524", text("1020")},
                 {"gl525", text("1010")},
                 {"gl504", text("1999")}});
    session_->close("setup");
    session_->use("de000", "setup")
        .append({{"dedealer", text(kCompany)}, {"dekey", text("013")}, {"dedata", text("1010")}});
    session_->close("setup");
}

void PaymentTest::addDocument(const std::string& supplier, const std::string& document,
                              const std::string& type, const char* amount,
                              const std::string& reference, const char* offered,
                              const std::string& cheque) {
    // The amount is stored with the sign given, so credits are passed as negative.
    PayableLine l = line(kCompany, supplier, document, type, amount);
    l.reference = reference;
    l.discountAmount = money(offered);
    l.cheque = cheque;
    add_document_line(*session_, l);
}

std::vector<PaymentItem> PaymentTest::items(const std::string& supplier) {
    // Uses the same date, 3 June 2024, as values(), so the list and the payment agree on the day.
    return payment_open_items(*session_, kCompany, supplier, day(2024, 6, 3), false).rows;
}

void PaymentTest::tick(std::vector<PaymentItem>& items, const std::string& document,
                       const char* amount) {
    for (PaymentItem& i : items) {
        if (i.document != document) continue;
        // Copies the item into a grid row already marked as ticked, so that the grid's own rules
        // work out the amount and discount.
        shell::PaymentRow r{true, i.amount, i.balance, i.discount, i.offered, i.dirty};
        shell::pa5SelectChanged(r);
        // Runs after the selection, as a user types over the amount that ticking has filled in. A
        // null amount leaves that one in place.
        if (amount) shell::pa5AmountLeft(r, money(amount));
        // Only the selection, amount, discount and dirty flag go back to the item; its balance and
        // offered discount stay as they were listed.
        i.selected = true;
        i.amount = r.c8;
        i.discount = r.c11;
        i.dirty = r.dirty;
        return;
    }
    // A document that is not in the list fails the test here but does not stop it, and the items
    // stay unchanged.
    ADD_FAILURE() << "no row " << document;
}

// Takes the items by value and moves them in, so a caller that still needs its own list can pass a
// copy.
PaymentEntryValues PaymentTest::values(std::vector<PaymentItem> items,
                                       const std::string& supplier) const {
    PaymentEntryValues v;
    v.company = kCompany;
    v.supplier = supplier;
    v.date = day(2024, 6, 3);
    v.currency = "CAN";
    v.bank = "1010";
    v.payee.name = kPayee;
    v.payee.address = {"PO BOX 77", "KANATA, ON   K2K 1X1   ", ""};
    v.items = std::move(items);
    return v;
}

PaymentSaveResult PaymentTest::save(const PaymentEntryValues& v, bool yes) {
    // The first callback answers questions with `yes`, the second only takes notices. Neither list
    // is emptied here, so a second save in one test adds to the first one's messages.
    return save_payment(
        *session_, v,
        [this, yes](const ledger::LedgerMessage& m) {
            asked.push_back(m);
            return yes;
        },
        [this](const ledger::LedgerMessage& m) { told.push_back(m); });
}

// Suits tables with five-character names whose company field follows the pattern below; de000,
// keyed by dedealer, does not.
std::vector<std::map<std::string, Value>> PaymentTest::live(const std::string& table) {
    std::vector<std::map<std::string, Value>> out;
    // pa004 has pa400, gl006 gl600 ...: the company field.
    const std::string company = table.substr(0, 2) + table.substr(4, 1) + "00";
    for (auto& r : rows(table))
        if (textOf(r.at(company)) == kCompany) out.push_back(std::move(r));
    return out;
}

// The supplier code exists in both companies, so the company is checked as well. A supplier that
// is not found gives a default Decimal, not a test failure.
Decimal PaymentTest::paidThisYear(const std::string& supplier) {
    for (const auto& r : rowsWhere("su001", "su101", supplier))
        if (textOf(r.at("su100")) == kCompany) return r.at("su167").asDecimal();
    return Decimal();
}

}  // namespace torq::payables::testing
