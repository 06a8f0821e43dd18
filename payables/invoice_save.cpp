// The save of a new payable invoice.
#include "payables/invoice_save.h"

#include <charconv>
#include <vector>

#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/invoice_entry_checks.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payment_records.h"
#include "payables/supplier_rules.h"
#include "payables/vehicle_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Checks a new payable invoice and then writes it, in two separate steps. `check_invoice_save`
// runs first: it stops at the first failed check, naming the box to return to, and puts its
// questions and refusals through the caller's two callbacks. `save_invoice` does not repeat those
// checks, so it relies on the caller having passed them. Inside one unit it marks the purchase
// order, adds the register row, applies a credit note to a customer's account, posts the vehicle
// lines and last writes the payment. The writing helpers share `stored`, the register row as
// `storedRow` gives it, while choices such as the payment box come from the entry values.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kVinWidth = 17;
constexpr size_t kStockWidth = 15;
constexpr const char* kSure = "ARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?";

// Gives a seek key of exactly `width` characters: a longer entry is cut, a shorter one filled with
// blanks. An 8-character stock number becomes 15 characters with 7 trailing blanks, as an exact
// seek compares the whole key.
std::string keyOf(std::string_view entry, size_t width) {
    return utf8::padRight(utf8::leftChars(entry, width), width);
}

// Trailing blanks go before the cut, and the width counts characters, not bytes, so an accented
// name is not split in the middle of a letter.
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(detail::trimmedRight(text), width));
}

// Both sides are compared trimmed. A blank account is never an inventory account, even if the
// settings list holds a blank entry.
bool isInventoryAccount(const InvoiceSaveSettings& s, std::string_view account) {
    const std::string a = trimmed(account);
    if (a.empty()) return false;
    for (const std::string& inventory : s.inventoryAccounts)
        if (trimmed(inventory) == a) return true;
    return false;
}

// The box value "Invoice" means the same as an empty box: the invoice is entered without a
// payment.
bool paymentTicked(const InvoiceEntryValues& v) {
    const std::string p = trimmed(v.payment);
    return !p.empty() && p != "Invoice";
}

// The figure the G/L lines must add up to. With an amount of 100.00, PST of 7.00 and a restricted
// ITC of 2.00 it is 100.00 in QC; elsewhere it is 107.00, or 109.00 with `option138`.
// `unbalancedApplicationStop` words the same cases, so the two must change together.
Decimal baseOf(const RegisterRow& r, const InvoiceSaveSettings& s) {
    if (trimmed(s.province) == "QC") return r.amount;
    Decimal base = r.amount + r.pst;
    if (s.option138) base += r.itcRestricted;
    return base;
}

// Check 4: the payment box left empty, with why; passed when none is.
SaveCheck paymentBoxesFilled(const InvoiceEntryValues& v, const SaveTell& tell) {
    // A zero total needs no payment boxes, since `writePayment` writes nothing for it; an amount
    // typed against it is refused later, by check 8. The amount paid is not looked at here, so a
    // ticked box with no amount still needs its details.
    if (!paymentTicked(v) || v.document.row.total.isZero()) return {true, SaveFocus::None};
    const std::string p = trimmed(v.payment);
    SaveFocus missing = SaveFocus::None;
    if (p == "Check") {
        // The cheque number is tested before the bank, so when both are empty the clerk is sent to
        // the number first.
        if (trimmed(v.chequeNumber).empty())
            missing = SaveFocus::ChequeNumber;
        else if (trimmed(v.bank).empty())
            missing = SaveFocus::Bank;
    } else if (p != "Cash" && trimmed(v.cardAccount).empty()) {
        missing = SaveFocus::CardAccount;
    }
    // Cash arrives here with nothing missing, as it has no box of its own to fill.
    if (missing == SaveFocus::None) return {true, SaveFocus::None};
    if (tell) tell(paymentBoxStop(p, missing));
    return {false, missing};
}

// One vehicle line's judgement; false ends the save.
bool vehicleLinePasses(db::Session& session, const InvoiceEntryValues& v,
                       const InvoiceSaveSettings& s, const DistributionEntry& line,
                       const SaveAsk& ask, const SaveTell& tell) {
    const std::string account = trimmed(line.account);
    const bool inventory = isInventoryAccount(s, account);
    // The same finding is a question for a supervisor, who may carry on, and a flat refusal for
    // anyone else. A supervisor with no `ask` callback is refused too.
    const auto judge = [&](const std::string& question, const std::string& stop) {
        if (s.supervisor) return ask && ask("Warning", question);
        if (tell) tell(stop);
        return false;
    };
    // With this option the account alone decides: an inventory account is challenged, another
    // passes, and the vehicle is not looked up.
    if (s.option79) {
        if (!inventory) return true;
        return judge(vehicleAccountQuestion(account, true), vehicleAccountStop(account, true));
    }
    // For codes A, B and C the account must be an inventory account. For X the test is reversed:
    // an inventory account is challenged because the vehicle is missing. Any other combination
    // passes.
    const char code = checkvin(session, v.document.row.company, s.vehicleInventory, line.vin);
    if (code == 'A' || code == 'B' || code == 'C') {
        if (inventory) return true;
        return judge(vehicleAccountQuestion(account, false), vehicleAccountStop(account, false));
    }
    if (code == 'X' && inventory)
        return judge(missingVehicleQuestion(line.vin), missingVehicleStop(line.vin));
    return true;
}

// The company's gl599 (blank without an integration record).
std::string roCostAccount(db::Session& session, const std::string& company) {
    ScopedTable integration(session, "gl005", "GL005A");
    session.setExact(true);
    // A missing record gives a blank account, which `save_invoice` takes as having no account to
    // leave out.
    if (!integration->seek(padded(company, kCompanyWidth))) return {};
    return trimmed(integration->text("gl599"));
}

// The row found is locked and `field` raised on the value it holds now.
void raise(db::Cursor& cursor, const char* field, const Decimal& amount) {
    framework::marlock(cursor);
    // A negative amount lowers the field: 250.00 raised by -40.00 leaves 210.00. The sum is
    // rounded to cents on each write, so fractions do not build up in the total.
    cursor.replace(field, (cursor.decimal(field) + amount).rounded(2));
}

// The values of one cost line, gathered by `applyLine` before it knows which table will take them.
// `vehicleId` is filled last, from the vehicle or deal row found.
struct CostLine {
    std::string vehicleId, reference, supplier, description, control, account, mark;
    Date date;
    Decimal amount;
};

// Vehicle, reference and description are cut to their widths here; supplier, control number,
// account and mark are written as given, so the caller must pass them in their stored form.
void appendCostLine(db::Session& session, const std::string& table, const CostLine& c) {
    const std::string p = table == "ve002" ? "ve2" : "ve3";
    const auto f = [&p](const char* n) { return p + n; };
    ScopedTable lines(session, table);
    lines->append({{f("00"), Value::character(cut(c.vehicleId, 15))},
                   {f("01"), Value::character(cut(c.reference, 7))},
                   {f("02"), Value::date(c.date)},
                   {f("03"), Value::character("RO")},
                   {f("04"), Value::character(c.supplier)},
                   {f("05"), Value::numeric(c.amount.rounded(2))},
                   {f("06"), Value::character(cut(c.description, 60))},
                   {f("08"), Value::character(c.control)},
                   {f("11"), Value::character(c.account)},
                   {f("12"), Value::character(c.mark)}});
}

// One line's amount on its vehicle, counted in `result`.
void applyLine(db::Session& session, const InvoiceEntryValues& v, const InvoiceSaveSettings& s,
               const RegisterRow& stored, int number, InvoiceSaveResult& result) {
    const DistributionEntry& line = stored.line(number);
    const std::string entry = detail::trimmedRight(line.vin);
    // A line without a vehicle entry is an ordinary G/L line: it stays in the register and touches
    // no vehicle.
    if (trimmed(entry).empty()) return;
    const Decimal amount = line.amount;
    CostLine c;
    c.amount = amount;
    c.reference = v.document.reference;
    c.date = stored.date;
    // The delete of unposted invoices finds cost lines by supplier and control number, so both are
    // taken from the stored row and must match what the register holds.
    c.supplier = stored.supplier;
    c.description = trimmed(stored.description).empty() ? v.supplierName : stored.description;
    c.control = stored.control;
    c.account = trimmed(line.account);
    c.mark = marksCostLine(v.codes[size_t(number - 1)]) ? "*" : "";
    {
        ScopedTable stock(session, s.vehicleInventory + "ve001", "VE001F");
        session.setExact(true);
        session.setDeleted(true);
        // The clerk may type either a VIN or a stock number, so the entry is tried first as a
        // 17-character VIN and then, under the other order, as a 15-character stock number.
        bool found = stock->seek(keyOf(entry, kVinWidth));
        if (!found) {
            stock->setOrder("VE001C");
            found = stock->seek(keyOf(entry, kStockWidth));
        }
        if (found) {
            c.vehicleId = stock->text("ve100");
            // With `vehicleCost` the amount goes into `ve115` and no cost line is written.
            // Otherwise it goes into `ve126` together with a cost line, and it is that pair the
            // delete later takes back.
            raise(*stock, v.vehicleCost ? "ve115" : "ve126", amount);
            ++result.vehiclesRaised;
            if (!v.vehicleCost) {
                appendCostLine(session, s.vehicleInventory + "ve002", c);
                ++result.vehicleCostLines;
            }
            // A vehicle found in stock ends the search, so the same amount is not also applied to
            // a deal in `cu001`.
            return;
        }
    }
    // Reached only when the stock table has no such vehicle. The deals are searched the same way,
    // VIN before stock number, but their keys begin with the company padded to 5 characters.
    ScopedTable deals(session, "cu001");
    session.setExact(true);
    session.setDeleted(true);
    const std::string company = padded(trimmed(stored.company), kCompanyWidth);
    deals->setOrder("CU001A", true);
    bool found = deals->seek(company + keyOf(entry, kVinWidth));
    if (!found) {
        deals->setOrder("CU001N", true);
        found = deals->seek(company + keyOf(entry, kStockWidth));
    }
    // An entry found in neither table is not an error here: the invoice is still saved, with no
    // vehicle raised and no cost line.
    if (!found) return;
    c.vehicleId = deals->text("cu1k3");
    if (v.vehicleCost) {
        raise(*deals, "cu1a4", amount);
        // A deal gets either its `cu1a4` raised or a `ve003` cost line, not both; no total is
        // raised with the cost line. A deal with a blank `cu1k3` gets no line, as there would be
        // no vehicle to attach it to.
        ++result.vehiclesRaised;
    } else if (!trimmed(c.vehicleId).empty()) {
        appendCostLine(session, s.vehicleInventory + "ve003", c);
        ++result.vehicleCostLines;
    }
}

// The row at `recno` of `table`, locked; false when there is none, it is
// deleted or it is another company's.
bool lockedRow(db::Cursor& cursor, long long recno, const char* companyField,
               const std::string& company) {
    // Record numbers start at 1, so 0, the value for no row, is refused before the cursor moves.
    if (recno < 1 || recno > cursor.recordCount()) return false;
    cursor.go(recno);
    // The field is trimmed before it is compared, so `company` must be passed without padding.
    if (cursor.isDeleted() || trimmed(cursor.text(companyField)) != company) return false;
    framework::marlock(cursor);
    return true;
}

// The purchase order's number for a message: po101 of the row taken, or
// the parts journal row's own pt708.
std::string orderNumberOf(db::Session& session, long long order, const std::string& company,
                          const db::Cursor& journal) {
    ScopedTable orders(session, "po001");
    // The row is read without a lock, since its number goes only into the text of a refusal.
    if (order >= 1 && order <= orders->recordCount()) {
        orders->go(order);
        if (trimmed(orders->text("po100")) == company) return trimmed(orders->text("po101"));
    }
    return journal.decimal("pt708").toString(0);
}

// `pricingResult` has a head of up to 13 characters, then the parts journal record numbers in 10
// characters each. The head's first character decides whether the order row is touched as well.
void markPurchaseOrder(db::Session& session, const std::string& company,
                       const InvoiceEntryValues& v) {
    const std::string& result = v.pricingResult;
    // Besides skipping invoices without an order, the test for an empty result keeps `result[0]`
    // further down within the string.
    if (v.purchaseOrder == 0 || result.empty()) return;
    // The rows priced, each read again under its lock: one that another
    // invoice matched since the pricing refuses the whole save.
    std::vector<long long> rows;
    ScopedTable journal(session, "pt007");
    // The numbers are taken from the end backwards until only the head is left. A result of 33
    // characters gives two: characters 24 to 33, then 14 to 23, and the loop stops at 13.
    for (std::string rest = result; rest.size() > 13; rest.resize(rest.size() - 10)) {
        const std::string number = trimmed(rest.substr(rest.size() - 10));
        long long recno = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), recno);
        // A blank or partly numeric piece is passed over, not read as 0 or as its leading digits.
        if (error != std::errc() || end != number.data() + number.size()) continue;
        if (!lockedRow(*journal, recno, "pt700", company)) continue;
        // Tested only after `lockedRow` holds the row, so another save cannot match it between
        // this test and the mark below.
        if (!trimmed(journal->text("pt716")).empty())
            throw PayableError(Refusal::AlreadyMatched,
                               "PARTS RECEIVED ON PURCHASE ORDER {" +
                                   orderNumberOf(session, v.purchaseOrder, company, *journal) +
                                   "} ARE ALREADY MATCHED TO ANOTHER INVOICE\n  ( TAKE THE "
                                   "PURCHASE ORDER AGAIN )");
        rows.push_back(recno);
    }
    // Marking waits until the whole list has been tested, so a refusal comes before the first
    // mark. It also means a record number listed twice is not mistaken for one already matched.
    for (long long recno : rows) {
        journal->go(recno);
        journal->replace("pt716", "*");
    }
    ScopedTable orders(session, "po001");
    // The order is flagged only if the result begins with "*" and its `po133` is "H"; otherwise
    // the journal rows are marked and the order is left as it is.
    if (result[0] == '*' && lockedRow(*orders, v.purchaseOrder, "po100", company) &&
        trimmed(orders->text("po133")) == "H")
        orders->replace("po160", Value::logical(true));
}

bool isCash(const InvoiceEntryValues& v) {
    return trimmed(v.payment) == "Cash";
}
bool isCheque(const InvoiceEntryValues& v) {
    return trimmed(v.payment) == "Check";
}

// Keeps the month and day of the memo's date two characters wide: 7 gives "07", 12 gives "12".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The cheque register's address lines of a supplier.
std::array<std::string, 3> chequeAddress(const Supplier& s) {
    std::string place;
    if (!s.city.empty()) place += s.city + ", ";
    if (!s.province.empty()) place += s.province + "   ";
    if (!s.postal.empty()) place += s.postal + "   ";
    // Without a second address line the place moves up to the second row, leaving the blank row at
    // the end and not in the middle of the address.
    if (!s.address2.empty()) return {s.address1, s.address2, place};
    return {s.address1, place, ""};
}

// A credit note on a customer's receivable account: its "O/A" item of the
// stored (negative) total.
void applyToReceivables(db::Session& session, const InvoiceEntryValues& v,
                        const RegisterRow& stored) {
    receivables::ReceivableLine l;
    l.company = stored.company;
    l.account = trimmed(v.receivableCustomer);
    l.syncId = getrec_sync_id(session, stored.company);
    l.document = receivables::get_onaccount_number(session, stored.company);
    l.line = "  0";
    l.type = "O/A";
    l.date = stored.date;
    // The total is negative for a credit note and is passed with its sign, so the item lowers what
    // the customer owes.
    l.amount = stored.total;
    l.currency = stored.currency;
    l.payment = "*TSFR-CR";
    receivables::add_document_line(session, l);
}

// The kind a card box writes in the "PAY" line's `pa108`.
std::string cardKind(const std::string& box) {
    if (box == "Debit") return "DEBIT";
    if (box == "Visa") return "VISA";
    if (box == "M/C") return "M/C";
    if (box == "AMEX") return "AMEX";
    // A box with none of these names is still recorded, as "OTHER", and does not stop the payment.
    return "OTHER";
}

// A card payment: the supplier's "PAY" line, and the card account's own
// document of the amount paid under a new control number ("D/N" for an
// invoice, "C/N" for a credit note), with the document's taxes only when
// the whole total is paid.
void writeCardPayment(db::Session& session, const InvoiceEntryValues& v, const RegisterRow& stored,
                      const Decimal& paid) {
    const std::string card = trimmed(v.cardAccount);
    // The earlier check only made sure the box was not blank. An account of the wrong form is
    // refused here, by an exception that leaves the unit.
    if (!isCardAccount(card))
        throw PayableError(Refusal::BadPayment, "The card account must be one of ****1 to ****9");
    EntryPayment line;
    line.company = stored.company;
    line.supplier = stored.supplier;
    line.document = stored.control;
    line.date = stored.date;
    line.paid = paid;
    line.currency = stored.currency;
    line.kind = cardKind(trimmed(v.payment));
    line.cardNumber = v.document.row.card;
    add_entry_payment_line(session, line);
    PayableLine note;
    note.company = stored.company;
    note.supplier = card;
    // The note takes a number of its own because it is a separate document, owed to the card
    // account and not to the supplier.
    note.document = get_invoice_number(session, stored.company);
    note.line = lineNumberText(0);
    note.type = v.document.kind == DocumentKind::CreditNote ? "C/N" : "D/N";
    note.date = stored.date;
    note.amount = paid;
    note.currency = stored.currency;
    note.reference = detail::trimmedRight(v.document.reference);
    note.remark = cut(v.supplierName, 45);
    // Both figures carry the document's sign, so credit notes compare correctly: -50.00 paid on
    // -50.00 is in full. With a total of 113.00, paying 113.00 copies the taxes and paying 60.00
    // leaves them unset.
    if (paid == stored.total) {
        // For a US company the tax held in the row's `gst` is written as sales tax, and `pst` is
        // not carried over.
        if (v.document.usCompany) {
            note.salesTax = stored.gst;
        } else {
            note.gst = stored.gst;
            note.pst = stored.pst;
        }
    }
    add_document_line(session, note);
}

// The payment taken with the invoice, on the register row just written:
// the "  1" line, and for cash or a cheque the payment and application
// rows, the supplier's paid to date, the cheque register row and the bank
// item.
void writePayment(db::Session& session, const InvoiceEntryValues& v, const RegisterRow& stored) {
    // A ticked box alone writes nothing: there must also be a total and an amount paid.
    if (!paymentTicked(v) || stored.total.isZero() || v.amountPaid.isZero()) return;
    const bool credit = v.document.kind == DocumentKind::CreditNote;
    const Decimal typed = v.amountPaid.rounded(2);
    // The clerk types a plain amount, while a credit note's total is stored negative. 50.00 typed
    // on a credit note becomes -50.00 in the payable lines, the payment and application rows and
    // the supplier's total; the cheque and bank rows use the amount as typed.
    const Decimal paid = credit ? -typed : typed;
    const std::string cheque = isCheque(v) ? trimmed(v.chequeNumber) : "CASH";
    // Cards leave here, before the payment and application rows, which are written only for cash
    // and cheques.
    if (!isCash(v) && !isCheque(v)) {
        writeCardPayment(session, v, stored, paid);
        return;
    }
    EntryPayment line;
    line.company = stored.company;
    line.supplier = stored.supplier;
    line.document = stored.control;
    line.date = stored.date;
    line.paid = paid;
    line.currency = stored.currency;
    line.kind = cheque;
    add_entry_payment_line(session, line);
    write_payment_row(session, {stored.company, stored.supplier, stored.date, paid, stored.currency,
                                cheque, 0, trimmed(v.bank)});
    write_application(session, {stored.company, stored.supplier, stored.control, stored.date, paid,
                                stored.currency, cheque, 0, trimmed(v.document.reference),
                                trimmed(v.bank)});
    Supplier supplier;
    // A supplier not on file does not stop the payment: no paid-to-date is raised, and the cheque
    // row gets a blank name and address.
    if (const auto found = find_supplier(session, stored.company, stored.supplier)) {
        supplier = *found;
        ScopedTable suppliers(session, "su001");
        suppliers->go(found->recno);
        raise(*suppliers, "su167", paid);
    }
    // Cash is finished at this point; the cheque register and the bank item are for cheques alone.
    if (!isCheque(v)) return;
    const auto address = chequeAddress(supplier);
    {
        ScopedTable register_(session, "pa008");
        register_->append({{"pa800", Value::character(stored.company)},
                           {"pa801", Value::character(stored.supplier)},
                           {"pa802", Value::character(cheque)},
                           {"pa803", Value::date(stored.date)},
                           {"pa804", Value::character(cut(supplier.name, 50))},
                           {"pa805", Value::character(cut(address[0], 50))},
                           {"pa806", Value::character(cut(address[1], 50))},
                           {"pa807", Value::character(cut(address[2], 50))},
                           {"pa808", Value::numeric(typed)},
                           {"pa809", Value::character(stored.currency)},
                           {"pa810", Value::character(" ")},
                           {"pa811", Value::memo(documentMemo(v.document))},
                           {"pa813", Value::character(trimmed(v.bank))}});
    }
    // Only a positive amount makes a bank item; the cheque register row above is written whatever
    // the sign.
    if (typed.sign() > 0) {
        ScopedTable bank(session, "gl006");
        bank->append({{"gl600", Value::character(stored.company)}});
        // The new row is added with its company only, then locked, and the remaining fields are
        // filled in under that lock.
        framework::marlock(*bank);
        bank->replace("gl601", Value::character("OUTSTANDING CHECK"));
        bank->replace("gl602", Value::date(stored.date));
        bank->replace("gl603", Value::character(" "));
        bank->replace("gl604", Value::character(cut(supplier.name, 50)));
        bank->replace("gl605", Value::numeric(typed));
        bank->replace("gl606", Value::character(cut(cheque, 8)));
        bank->replace("gl607", Value::character(trimmed(v.bank)));
    }
}

}  // namespace

// Builds the one-line description stored with a cheque: control number, INV or C/N, date, total,
// currency and, if there is one, the reference in brackets. An empty date becomes ten blanks and
// the total is set in 11 characters, so 113.00 gets 5 leading blanks and the columns line up.
std::string documentMemo(const RegisterDocument& document) {
    const RegisterRow& r = document.row;
    const Date& d = r.date;
    const std::string date =
        d.isEmpty() ? std::string(10, ' ')
                    : twoDigits(d.month()) + "/" + twoDigits(d.day()) + "/" + std::to_string(d.year());
    Decimal total = r.total.rounded(2);
    // The sign is dropped because "C/N" already tells it: -50.00 is shown as 50.00.
    if (total.sign() < 0) total = -total;
    std::string memo = trimmed(r.control) + "   " +
                       (document.kind == DocumentKind::CreditNote ? "C/N" : "INV") + "    " + date +
                       " $" + detail::rightAligned(total.toString(2), 11) + " " +
                       trimmed(r.currency);
    const std::string reference = trimmed(document.reference);
    if (!reference.empty()) memo += " (" + reference + ")";
    return memo;
}

// `consistent` is true when an inventory account was used where `option79` challenges it, and
// false when a known vehicle was given some other account. The stop below follows the same
// meaning.
std::string vehicleAccountQuestion(std::string_view account, bool consistent) {
    return "G/L ACCOUNT {" + trimmed(account) +
           (consistent ? "} IS CONSISTENT WITH THE VEHICLE INVENTORY"
                       : "} DOES NOT CORRESPOND TO VEHICLE INVENTORY") +
           "\n" + kSure;
}

std::string vehicleAccountStop(std::string_view account, bool consistent) {
    return "G/L ACCOUNT {" + trimmed(account) +
           (consistent ? "} IS CONSISTENT WITH THE VEHICLE INVENTORY\n  ( CHANGE G/L ACCOUNT FROM "
                         "VEHICLE INVENTORY )"
                       : "} DOES NOT CORRESPOND TO VEHICLE INVENTORY\n  ( CHANGE G/L ACCOUNT TO "
                         "VEHICLE INVENTORY )");
}

std::string missingVehicleQuestion(std::string_view entry) {
    return "VEHICLE {" + trimmed(entry) + "} DOES NOT EXIST IN CURRENT INVENTORY\n" + kSure;
}

std::string missingVehicleStop(std::string_view entry) {
    return "VEHICLE {" + trimmed(entry) +
           "} DOES NOT EXIST IN CURRENT INVENTORY\n  ( CHANGE G/L ACCOUNT FROM VEHICLE INVENTORY )";
}

std::string updateQuestion(std::string_view reason) {
    return "DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( " + std::string(reason) + " )";
}

// Names only the parts that `baseOf` adds and that are not zero, so the clerk can rebuild the
// figure. With 100.00, PST of 7.00 and no restricted ITC it says "plus its PST" and 107.00; in QC
// it names the amount alone.
std::string unbalancedApplicationStop(const RegisterRow& r, const InvoiceSaveSettings& s) {
    std::string what = "the invoice's amount";
    if (trimmed(s.province) != "QC") {
        if (s.option138 && !r.itcRestricted.isZero())
            what += r.pst.isZero() ? " plus its ITC-restricted amount"
                                   : " plus its PST and ITC-restricted amount";
        else if (!r.pst.isZero())
            what += " plus its PST";
    }
    return "The G/L application totals " + r.distributed().rounded(2).toString(2) +
           " but must equal " + what + ", " + baseOf(r, s).rounded(2).toString(2) +
           ". Correct the G/L application lines; the invoice was not saved.";
}

// `payment` appears only in the card wording, where it is the box's own name, such as "Visa". A
// value of `missing` other than the cheque number or the bank ends up there.
std::string paymentBoxStop(std::string_view payment, SaveFocus missing) {
    if (missing == SaveFocus::ChequeNumber)
        return "A payment by cheque needs its cheque number: type it in Cheque #; the invoice "
               "was not saved.";
    if (missing == SaveFocus::Bank)
        return "A payment by cheque needs the bank it is drawn on: choose it in Bank; the "
               "invoice was not saved.";
    return "A payment by " + std::string(payment) +
           " needs its card account: choose it in Card; the invoice was not saved.";
}

std::string paymentOnNothingStop(const Decimal& amountPaid) {
    return "A payment of " + amountPaid.rounded(2).toString(2) +
           " cannot be taken on an invoice whose payable total is 0.00: clear the payment's "
           "Amount; the invoice was not saved.";
}

// The order of the checks matters: plain refusals about the entry come before the questions, so
// the clerk is not asked to confirm an invoice that would then be turned away for its boxes. A
// missing `tell` only silences the messages; the refusals stand.
SaveCheck check_invoice_save(db::Session& session, const InvoiceEntryValues& v,
                             const InvoiceSaveSettings& s, const SaveAsk& ask,
                             const SaveTell& tell) {
    const RegisterRow& r = v.document.row;
    // 1. and 2.
    if (r.amount.sign() < 0) return {false, SaveFocus::Amount};
    if (v.duplicateReference) return {false, SaveFocus::Reference};
    // 3. The lines add up to the base, or to 0.00 or less.
    const Decimal distributed = r.distributed();
    // With a base of 107.00, lines adding up to 107.00 pass and lines adding up to 100.00 are
    // refused. A sum of 0.00 goes on to the question of check 6, and a negative sum is not
    // compared at all.
    if (distributed.sign() > 0 && distributed != baseOf(r, s)) {
        // A refusal the clerk cannot see the reason of looks like a dead
        // Save button: say which figures differ.
        if (tell) tell(unbalancedApplicationStop(r, s));
        return {false, SaveFocus::FirstAccount};
    }
    // 4. Said, as the other stops are: a Save that shows nothing reads as broken.
    if (const SaveCheck boxes = paymentBoxesFilled(v, tell); !boxes.passed) return boxes;
    // 5. Vehicle lines 1 to 14.
    for (int n = 1; n < kVehicleLines; ++n) {
        const DistributionEntry& line = r.line(n);
        // A line is judged only when it has both an account and a vehicle, since the rules are
        // about how the two agree.
        if (trimmed(line.account).empty() || trimmed(line.vin).empty()) continue;
        if (!vehicleLinePasses(session, v, s, line, ask, tell)) return {false, SaveFocus::None};
    }
    const auto yes = [&](const char* reason) {
        // Without an `ask` callback the answer counts as no, so a save that needs confirming is
        // refused.
        return ask && ask("Update Warning", updateQuestion(reason));
    };
    // 6. and 7.
    bool anyAccount = false;
    for (int n = 1; n <= kVehicleLines; ++n)
        anyAccount = anyAccount || !trimmed(r.line(n).account).empty();
    // The sum can be zero because no line was entered or because the lines cancel out. Only with
    // at least one account filled in is the clerk asked about it.
    if (anyAccount && distributed.isZero() && !yes("G/L APPLICATION = $0.00"))
        return {false, SaveFocus::FirstAccount};
    if (r.total.isZero() && !yes("PAYABLE TOTAL = $0.00")) return {false, SaveFocus::FirstAccount};
    // 8. and 9.
    if (r.total.isZero() && !v.amountPaid.isZero()) {
        if (tell) tell(paymentOnNothingStop(v.amountPaid));
        return {false, SaveFocus::AmountPaid};
    }
    // The conditions are those under which `writePayment` does its work, so the clerk is asked
    // only when a payment will really be written.
    if (paymentTicked(v) && !r.total.isZero() && !v.amountPaid.isZero() &&
        !yes("INVOICE, INCLUDES PAYMENT"))
        return {false, SaveFocus::None};
    return {true, SaveFocus::None};
}

InvoiceSaveResult save_invoice(db::Session& session, const InvoiceEntryValues& v,
                               const InvoiceSaveSettings& s) {
    const RegisterRow stored = storedRow(v.document);
    const std::string company = detail::checkedCompany(stored.company);
    InvoiceSaveResult result;
    // The helpers switch the session's exact and deleted settings as they search and do not put
    // them back themselves, so the guard spans the whole unit.
    db::Session::SettingsGuard keep(session);
    return detail::inUnit(session, [&] {
        // Done first because it can refuse the save: parts already matched to another invoice are
        // found before a register row has been added.
        markPurchaseOrder(session, company, v);
        result.registerRecno = add_register_document(session, v.document);
        if (v.document.kind == DocumentKind::CreditNote && !trimmed(v.receivableCustomer).empty())
            applyToReceivables(session, v, stored);
        const std::string gl599 = roCostAccount(session, company);
        for (int n = 1; n <= kVehicleLines; ++n) {
            // With `access6`, a line on the company's `gl599` account stays in the register but
            // raises no vehicle and writes no cost line. A blank `gl599` leaves no line out;
            // without that test, lines with a blank account would match it.
            if (s.access6 && !gl599.empty() && trimmed(stored.line(n).account) == gl599)
                continue;
            applyLine(session, v, s, stored, n, result);
        }
        // Comes after the register row because the payment lines refer to the document by the
        // control number in `stored`.
        writePayment(session, v, stored);
        return result;
    });
}

}  // namespace torq::payables
