// The closing of one repair order or invoice: the checks, then one unit of
// work that writes everything or nothing.
#include "service/ro_close.h"

#include <cstdio>

#include "customers/customer_master.h"
#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"
#include "service/ro_totals.h"
#include "vehicles/deal_rows.h"

namespace torq::service {
namespace {

// Width of the customer number in a `CU001E` key, and of the VIN when one is compared
// blank-padded.
constexpr int kCustomerWidth = 17;

using utf8::trimmed;

// Options are numbered from 1, one character each: option 29 is options[28]. A text too short to
// hold the option counts as off; `n` must be at least 1.
bool optionOn(const std::string& options, int n) {
    return static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

// The deleted mark and the company are tested here because the row is reached by record number,
// not by a seek on the company's key.
bool ownLiveRow(const db::Cursor& h, const std::string& company) {
    return !h.eof() && !h.isDeleted() && h.padded("oe100") == company;
}

// The header stands on the loaded document, reread; false when it was
// removed or is no longer that document.
bool onLoadedDocument(db::Cursor& h, const ClosingContext& context,
                      const ClosingDocument& document) {
    // The record number was remembered from an earlier load, so its range is checked before the
    // cursor is moved to it.
    if (document.recno <= 0 || document.recno > h.recordCount()) return false;
    h.go(document.recno);
    // Rereads the row, so that a change stored since the load is seen by the tests below and by
    // the caller's test of the status.
    h.refresh();
    return ownLiveRow(h, utf8::padRight(context.company, kCompanyWidth)) &&
           h.text("oe101") == document.number;
}

// The company settings of the first de001 row; false and blank without one.
struct ClosingSettings {
    bool updateInternal = false;    // de1o4
    std::string partsConfirmation;  // de1p3
    db::FieldValues followUp;       // de116..de125 as cu133..cu142
};

// `withFollowUp` is false for checkClosing, which needs only the de1o4 flag. With it, ten pairs
// are built for a new customer's row: n = 0 gives cu133 from de116, n = 9 gives cu142 from de125.
ClosingSettings readSettings(db::Session& session, bool withFollowUp) {
    ClosingSettings s;
    OpenedTable de001(session, "de001", "ro_close_de001");
    de001->goTop();
    if (de001->eof()) return s;
    s.updateInternal = de001->logical("de1o4");
    s.partsConfirmation = de001->text("de1p3");
    if (withFollowUp)
        for (int n = 0; n < 10; ++n)
            s.followUp.push_back(
                {"cu1" + std::to_string(33 + n), de001->value("de1" + std::to_string(16 + n))});
    return s;
}

// The accounts of a document of `type`: its receivable account by type.
ClosingAccounts readAccounts(db::Session& session, const std::string& type) {
    ClosingAccounts a;
    OpenedTable gl005(session, "gl005", "ro_close_gl005");
    gl005->goTop();
    if (gl005->eof()) return a;
    a.receivable = gl005->text(receivableAccountField(type));
    // The index is the payment box's position, so cash[0] is gl576 for Cash and cash[6] is gl582
    // for Other.
    for (int n = 0; n < 7; ++n) a.cash[n] = gl005->text("gl5" + std::to_string(76 + n));
    return a;
}

// A value made to fit the field it goes to: a text is cut to the width.
Value fitted(const db::Cursor& c, const std::string& field, const Value& value) {
    const int at = c.fieldIndex(field);
    // Dates, numbers and logicals pass through unchanged, and so does a value for a field the
    // table does not have.
    if (at < 0 || !value.isText()) return value;
    const db::FieldDecl& f = c.structure().fields[at];
    if (f.type != Type::Character) return value;
    return Value::character(std::string(utf8::leftChars(value.asString(), f.width)));
}

// The customer refresh: cu001 field, header field; and those only copied
// when the header's value is not empty.
constexpr std::pair<const char*, const char*> kRefresh[] = {
    {"cu102", "oe104"}, {"cu103", "oe105"}, {"cu104", "oe106"}, {"cu105", "oe107"},
    {"cu106", "oe108"}, {"cu107", "oe109"}, {"cu108", "oe110"}, {"cu109", "oe111"},
    {"cu110", "oe112"}, {"cu111", "oe113"}, {"cu112", "oe114"}, {"cu113", "oe115"},
    {"cu114", "oe116"}, {"cu117", "oe1d7"}, {"cu1i8", "oe153"}, {"cu173", "oe133"},
    {"cu174", "oe1d8"}, {"cu145", "oe119"}, {"cu146", "oe120"}, {"cu147", "oe121"},
    {"cu148", "oe122"}, {"cu149", "oe123"}, {"cu150", "oe124"}, {"cu151", "oe125"},
    {"cu152", "oe126"}, {"cu154", "oe128"}, {"cu1a2", "oe1d3"},
};
// An empty header value leaves the customer's stored value alone here, whereas a field in kRefresh
// is overwritten even with an empty one.
constexpr std::pair<const char*, const char*> kRefreshWhenGiven[] = {
    {"cu1h0", "oe192"}, {"cu159", "oe1b6"}, {"cu160", "oe1b7"}};
constexpr std::pair<const char*, const char*> kRefreshCu003[] = {{"cu3n4", "oe1d1"},
                                                                 {"cu3n5", "oe1d2"},
                                                                 {"cu3n6", "oe1d6"},
                                                                 {"cu3p0", "oe1d4"},
                                                                 {"cu3p1", "oe1d5"}};

// Writes to the row `cu001` stands on, so the caller must first have locked and reread an existing
// row, or just appended a new one.
void refreshCustomer(db::Cursor& cu001, const db::Cursor& h) {
    for (const auto& [to, from] : kRefresh) cu001.replace(to, fitted(cu001, to, h.value(from)));
    for (const auto& [to, from] : kRefreshWhenGiven)
        if (const Value v = h.value(from); !v.isEmpty()) cu001.replace(to, fitted(cu001, to, v));
}

// The cu003 row of the customer, made sure of; with `refresh` the three
// vehicle fields and the two marks of the header written into it.
void customerCompanion(db::Session& session, const std::string& company,
                       const std::string& customer, const db::Cursor& h, bool refresh) {
    const vehicles::DealRows rows =
        vehicles::ensureDealRecords(session, company, customer, vehicles::DealRecords::Cu003);
    if (!refresh) return;
    OpenedTable cu003(session, "cu003", "ro_close_cu003");
    cu003->go(rows.cu003);
    // Declared ahead of the lock so that every way out of the function, a throw included, releases
    // the row.
    db::UnlockOnExit release(*cu003);
    framework::marlock(*cu003);
    for (const auto& [to, from] : kRefreshCu003)
        cu003->replace(to, fitted(*cu003, to, h.value(from)));
}

// Step 8 inside the unit: the accepted row refreshed, or a new "V-"
// customer made from the header, which then takes its number.
void customerMaster(db::Session& session, const ClosingContext& context, db::Cursor& h,
                    const ClosingSettings& settings, const Date& today) {
    const std::string company = utf8::padRight(context.company, kCompanyWidth);
    const std::string customer = h.text("oe154");
    const std::string vin = h.padded("oe103");
    OpenedTable cu001(session, "cu001", "ro_close_cu001");
    cu001->setOrder("CU001E");
    // The key is the company padded to 5 characters and the customer number padded to 17, 22 in
    // all; unpadded parts would not line up with the index.
    const bool found = cu001->seek(company + utf8::padRight(customer, kCustomerWidth));
    // The same test as customerAccepts, which decides whether the user is told of a new customer.
    // The two must change together, or the notice and the closing will disagree.
    const bool accepted = found && (cu001->padded("cu101") == vin ||
                                    trimmed(cu001->text("cu1d9")) == kInternalCustomer);
    if (accepted) {
        // The "[INTERNAL]" row takes documents of any VIN, and the no-vehicle VIN names no
        // vehicle. Such a row is left as it is, and its cu003 row is only made sure of, not
        // written from this header.
        const bool refresh =
            trimmed(customer) != kInternalCustomer && trimmed(vin) != kNoVehicleVin;
        customerCompanion(session, company, customer, h, refresh);
        if (!refresh) return;
        db::UnlockOnExit release(*cu001);
        framework::marlock(*cu001);
        // Reread once the lock is held, so the refresh starts from the row as last stored.
        cu001->refresh();
        refreshCustomer(*cu001, h);
        return;
    }
    std::string digits;
    const std::string drawn = customers::get_customer_number(session, context.company);
    // Drops the first two characters of the drawn number and every blank after them: a drawn "AB
    // 1234" would give "V-1234".
    for (size_t i = 2; i < drawn.size(); ++i)
        if (drawn[i] != ' ') digits += drawn[i];
    const std::string number = "V-" + digits;
    db::FieldValues row = {{"cu100", Value::character(company)},
                           {"cu1d9", Value::character(number)},
                           {"cu101", Value::character(vin)},
                           {"cu162", Value::date(today)},
                           {"cu118", Value::character("EN")}};
    for (const auto& f : settings.followUp) row.push_back(f);
    // The key fields go in with the append; refreshCustomer then fills the rest of the same new
    // row from the header.
    cu001->append(row);
    refreshCustomer(*cu001, h);
    customerCompanion(session, company, number, h, true);
    // From here the header carries the new number. The receivable, the later steps and the outcome
    // all read oe154 again and so get it, not the number the document was loaded with.
    h.replace("oe154", number);
}

// Step 7: an empty ready date from the closed date, the opened date or
// today; an empty closed date from today (option 29) or the ready date.
void completeDates(db::Cursor& h, bool closedIsToday, const Date& today) {
    // The ready date is settled first because the closed date may be copied from it. With both
    // empty, a document opened on Monday and closed on Friday becomes ready on Monday; its closed
    // date is Friday with option 29 on, else Monday.
    if (h.date("oe131").isEmpty()) {
        Date ready = h.date("oe132");
        if (ready.isEmpty()) ready = h.date("oe102");
        if (ready.isEmpty()) ready = today;
        h.replace("oe131", ready);
    }
    if (h.date("oe132").isEmpty()) h.replace("oe132", closedIsToday ? today : h.date("oe131"));
}

// Takes the seconds since midnight: 45296 gives "12:34:56". The buffer holds exactly eight
// characters and the terminator, so the hours must stay within two digits.
std::string timeText(int seconds) {
    char text[9];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

}  // namespace

// Also the answer for a document that was removed or whose row now holds another number, not only
// for one that was closed.
std::string closedByAnotherUser(std::string_view number) {
    return "R.O. #" + std::string(number) + " HAS ALREADY BEEN CLOSED BY ANOTHER USER";
}

// Rests on documentSign, so the closing and the registers agree on which types count negative.
bool isCreditDocument(std::string_view type) {
    return documentSign(type) < 0;
}

bool isInternalDocument(std::string_view customer, std::string_view type) {
    return trimmed(customer) == kInternalCustomer || trimmed(type) == "IN";
}

// A credit document shares the account of the kind it reverses: "RT" goes with "PT", while "CR"
// falls to the default with the repair orders.
std::string receivableAccountField(std::string_view type) {
    const std::string t = trimmed(type);
    if (t == "PT" || t == "RT") return "gl529";
    if (t == "IN") return "gl550";
    return "gl528";
}

// The trailer test comes first and so wins over every type. A parts invoice with no stock number
// whose oe103 repeats its customer number in oe154 needs no mileage; with a real VIN there it
// does.
bool needsMileage(const db::Cursor& h) {
    if (trimmed(h.text("oe122")) == "TRAVEL TRAILER") return false;
    const std::string type = trimmed(h.text("oe146"));
    if (type != "PT" && type != "RT" && type != "IN") return true;
    if (!trimmed(h.text("oe184")).empty()) return true;
    const std::string vin = trimmed(h.text("oe103"));
    return !vin.empty() && vin != kNoVehicleVin && vin != trimmed(h.text("oe154"));
}

bool paysAtClosing(const ClosingPayment& payment) {
    for (int i = 0; i < 7; ++i)
        if (payment.ticked[i]) return true;
    return false;
}

// Reads only, and judges just the first row the seek finds: a later row of the same number with
// the right VIN is not looked for.
bool customerAccepts(db::Session& session, std::string_view company, std::string_view customer,
                     std::string_view vin) {
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    OpenedTable cu001(session, "cu001", "ro_close_customer");
    cu001->setOrder("CU001E");
    // Trailing blanks are cut before padding, so a trimmed number and one as stored give the same
    // key.
    if (!cu001->seek(utf8::padRight(company, kCompanyWidth) +
                     utf8::padRight(utf8::trimRight(customer), kCustomerWidth)))
        return false;
    return cu001->padded("cu101") == utf8::padRight(vin, kCustomerWidth) ||
           trimmed(cu001->text("cu1d9")) == kInternalCustomer;
}

// The verdict starts as Silent, so an early return without setting it means no message. The tests
// run from the document's identity to its content, and the first that fails decides.
ClosingChecks checkClosing(db::Session& session, const ClosingContext& context,
                           const ClosingDocument& document, const ClosingPayment& payment) {
    ClosingChecks out;
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    db::Cursor& h = store.header();
    if (!onLoadedDocument(h, context, document)) {
        out.verdict = ClosingVerdict::Refused;
        out.message = closedByAnotherUser(document.number);
        return out;
    }
    // The stored status is compared with the one loaded: "H" in both stays Silent, since the user
    // already saw a closed document; "H" only in the table means it was closed in the meantime.
    if (trimmed(h.text("oe147")) == "H") {
        if (document.status != "H") {
            out.verdict = ClosingVerdict::Refused;
            out.message = closedByAnotherUser(document.number);
        }
        return out;
    }
    const std::string customer = trimmed(h.text("oe154"));
    if (trimmed(h.text("oe101")).empty()) return out;
    // Set ahead for all the refusals below, which then only fill in the message; it is replaced by
    // Ask once they are passed.
    out.verdict = ClosingVerdict::Refused;
    if (customer.empty()) {
        out.message = kNoCustomerMessage;
        return out;
    }
    // One missing reading is enough to refuse: 45000 in oe127 with 0 in oe128 does not pass.
    if (needsMileage(h) && (h.decimal("oe127").isZero() || h.decimal("oe128").isZero())) {
        out.message = kMileageMessage;
        return out;
    }
    // All four conditions must hold. de001 is opened only for an internal document, and a ticked
    // kind with a zero amount passes, which autoCloseDocument relies on.
    if (isInternalDocument(customer, h.text("oe146")) &&
        !readSettings(session, false).updateInternal && paysAtClosing(payment) &&
        !payment.amount.isZero()) {
        out.message = kInternalPaymentMessage;
        return out;
    }
    out.verdict = ClosingVerdict::Ask;
    // The longer question appears only when both dates are empty; with either one entered the
    // short one is asked, and completeDates fills the other at closing.
    out.question = h.date("oe131").isEmpty() && h.date("oe132").isEmpty() ? kUncheckedDatesQuestion
                                                                          : kUpdateQuestion;
    out.newCustomer = !customerAccepts(session, context.company, customer, h.padded("oe103"));
    return out;
}

ClosingOutcome closeRepairOrder(db::Session& session, const ClosingContext& context,
                                const ClosingDocument& document, const ClosingPayment& payment,
                                const ClosingSteps& steps) {
    ClosingOutcome out;
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    db::Cursor& h = store.header();
    // Tested before the lock and the unit are begun, so there is nothing to undo or release on
    // this return.
    if (document.recno <= 0 || document.recno > h.recordCount()) {
        out.message = closedByAnotherUser(document.number);
        return out;
    }
    // Destruction runs in reverse order, so the unit commits or is undone before the row lock
    // goes. Declared after the unit, the header would be free to others while its changes were
    // still unsettled.
    db::UnlockOnExit release(h);  // after the unit has ended
    db::Session::Transaction unit(session);
    h.go(document.recno);
    // The lock comes before the reread and the status test. Of two users closing the same
    // document, the second gets the lock after the first is done, finds "H" and is turned away;
    // tested before the lock, both could pass.
    framework::marlock(h);
    if (!onLoadedDocument(h, context, document) || trimmed(h.text("oe147")) == "H") {
        out.message = closedByAnotherUser(document.number);
        return out;
    }
    // The clock is read once, so the dates filled in and the run stamp's date and time belong to
    // one moment even around midnight.
    const DateTime now = DateTime::now();
    const Date today = now.date();

    // The totals from the stored lines, as the entry screens store them;
    // the invoice total follows from them, never from the screen.
    const std::string type = trimmed(h.text("oe146"));
    const bool credit = isCreditDocument(type);
    const RoLines lines = readStoredLines(session, store, document.number);
    // A document with no stored lines keeps the totals already in its header; recomputing from
    // nothing would clear them.
    if (!lines.labour.empty() || !lines.parts.empty() || !lines.products.empty()) {
        // A first pass with no typed discount yields the discounts of the lines alone. oe167 holds
        // both kinds together, so the typed part is the difference: 50.00 stored less 30.00 from
        // lines leaves 20.00. A negative difference, as when the lines now give 60.00, counts as
        // zero.
        const RoHeaderTotals fromLines = headerTotals(lines, type, h.text("oe1i0"), Decimal());
        Decimal typed = h.decimal("oe167") - fromLines.lineDiscounts;
        if (typed.sign() < 0) typed = Decimal();
        applyHeaderTotals(h, headerTotals(lines, type, h.text("oe1i0"), typed));
    }
    // Read from the header after the recomputed totals are applied, so the taxes and the invoice
    // total rest on the stored lines.
    const RoTaxResult taxes = recalc_payment(readRoTaxHeader(h), context.tax);
    writeClosingPayment(h, payment);

    const ClosingSettings settings = readSettings(session, true);
    const ClosingAccounts accounts = readAccounts(session, type);
    // The dates and the customer are settled before the receivable is built, because it takes
    // oe132 and oe154 from the header; in the other order it could carry an empty date or the
    // replaced number.
    completeDates(h, optionOn(context.tax.options, 29), today);
    customerMaster(session, context, h, settings, today);
    h.replace("oe1c8", today);
    h.replace("oe1c9", timeText(now.secondsOfDay()));

    if (steps.receivable) {
        ClosingReceivable r;
        r.company = context.company;
        r.customer = h.text("oe154");
        r.number = h.text("oe101");
        r.type = type;
        r.credit = credit;
        // Judged on the customer number the header holds now, after customerMaster may have
        // changed it.
        r.internal = isInternalDocument(r.customer, type);
        r.currency = h.text("oe168");
        r.closed = h.date("oe132");
        // Left unsigned, with `credit` beside it for the step to apply, unlike
        // `signedInvoiceTotal` further down, which is already negated.
        r.invoiceTotal = taxes.invoiceTotal;
        r.internalShare =
            h.decimal("oe1b8") + h.decimal("oe1b9") + h.decimal("oe1c0") + h.decimal("oe1c1");
        r.updateInternal = settings.updateInternal;
        r.payment = payment;
        r.accounts = accounts;
        steps.receivable(session, r);
    }
    // Set only after the receivable step has returned; if that step throws, the unit ends without
    // a commit and the document stays open.
    h.replace("oe147", "H");

    ClosedDocument closed;
    closed.company = context.company;
    closed.number = h.text("oe101");
    closed.customer = h.text("oe154");
    closed.type = type;
    closed.credit = credit;
    closed.warrantyCredit = h.logical("oe1f7");
    closed.partsConfirmation = settings.partsConfirmation;
    // A credit memo of 100.00 is handed on as -100.00, a repair order of the same total as 100.00.
    closed.signedInvoiceTotal = credit ? -taxes.invoiceTotal : taxes.invoiceTotal;
    closed.vehicleInventory = context.vehicleInventory;
    closed.dealerName = context.dealerName;
    closed.user = context.user;
    // The parts and their cost layers, the vehicle cost, the print request
    // and the close-out run here, inside the unit, through this one hook.
    if (steps.afterStatus) steps.afterStatus(session, h, closed);

    // Only PendingLeft is caught, because the closing itself stands then and the outcome just
    // carries a warning. Any other error leaves the function as an exception, with `closed` never
    // set.
    try {
        unit.commit();
    } catch (const db::PendingLeft& e) {
        out.warning = steps.pendingLeft ? steps.pendingLeft(closed, e.what()) : e.what();
    }
    out.closed = true;
    out.customer = closed.customer;
    return out;
}

}  // namespace torq::service
