// The closing of one repair order or invoice: load, payment boxes, save.
#include "service/ro_closing.h"

#include <cctype>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"
#include "service/ro_generations.h"
#include "service/ro_totals.h"
#include "shell/counters.h"

namespace torq::service {
namespace {

using utf8::trimmed;

std::string trimmedRight(std::string_view s) {
    return std::string(utf8::trimRight(s));
}

// The flags of the first payment, in box order.
constexpr const char* kBoxFields[kPaymentBoxes] = {"oe176", "oe177", "oe178", "oe179",
                                                   "oe180", "oe181", "oe182", "oe183"};
// The second payment's Cash to Other flags, then its Invoice flag.
constexpr const char* kSecondBoxFields[kPaymentBoxes] = {"oe1a4", "oe1a5", "oe1a6", "oe1a7",
                                                         "oe1a8", "oe1a9", "oe1b0", "oe1b1"};

std::string joined(std::string_view a, std::string_view b) {
    return trimmedRight(a) + " " + trimmedRight(b);
}

// The header row the store stands on, read into a loaded document with the
// header totals of its stored lines.
ClosingDocument readDocument(db::Session& session, const ClosingContext& context,
                             RepairOrderStore& store) {
    db::Cursor& h = store.header();
    ClosingDocument d;
    d.recno = h.recno();
    d.number = h.text("oe101");
    d.type = trimmed(h.text("oe146"));
    d.status = trimmed(h.text("oe147"));
    for (int i = 0; i < h.fieldCount(); ++i) d.header[h.structure().fields[i].name] = h.value(i);

    d.amounts = readRoTaxHeader(h);
    const RoLines lines = readStoredLines(session, store, d.number);
    if (!lines.labour.empty() || !lines.parts.empty() || !lines.products.empty()) {
        // The stored discount holds the lines' discounts and the typed one.
        const RoHeaderTotals fromLines = headerTotals(lines, d.type, h.text("oe1i0"), Decimal());
        Decimal typed = d.amounts.discount - fromLines.lineDiscounts;
        if (typed.sign() < 0) typed = Decimal();
        const RoHeaderTotals t = headerTotals(lines, d.type, h.text("oe1i0"), typed);
        RoTaxHeader& a = d.amounts;
        a.labour = t.labour.total;
        a.warrantyLabour = t.labour.warranty;
        a.internalLabour = t.labour.internal;
        a.parts = t.parts.total;
        a.warrantyParts = t.parts.warranty;
        a.internalParts = t.parts.internal;
        a.lube = t.lube.total;
        a.warrantyLube = t.lube.warranty;
        a.internalLube = t.lube.internal;
        a.sublet = t.sublet.total;
        a.warrantySublet = t.sublet.warranty;
        a.internalSublet = t.sublet.internal;
        a.discount = t.discount;
    }
    const RoTaxHeader& a = d.amounts;
    d.customerLabour = a.labour - a.warrantyLabour - a.internalLabour;
    d.customerParts = a.parts - a.warrantyParts - a.internalParts;
    d.customerLube = a.lube - a.warrantyLube - a.internalLube;
    d.customerSublet = a.sublet - a.warrantySublet - a.internalSublet;
    d.taxes = recalc_payment(d.amounts, context.tax);

    for (int i = 0; i < kPaymentBoxes; ++i) d.payment.ticked[i] = h.logical(kBoxFields[i]);
    d.payment.chequeNumber = h.text("oe172");
    d.payment.card = maskedCard(h.text("oe173"));
    d.payment.expiry = h.text("oe174");
    d.payment.amount = h.decimal("oe175");

    d.customerName = trimmedRight(h.text("oe107"));
    if (d.customerName.empty()) {
        d.customerName = trimmedRight(h.text("oe104")) + " ";
        if (const std::string initial = trimmedRight(h.text("oe105")); !initial.empty())
            d.customerName += initial + " ";
        d.customerName += trimmedRight(h.text("oe106"));
    }
    d.address = joined(h.text("oe108"), h.text("oe109"));
    d.makeModel = joined(h.text("oe120"), h.text("oe121"));
    return d;
}

bool ownLiveRow(const db::Cursor& h, const std::string& company) {
    return !h.eof() && !h.isDeleted() && h.padded("oe100") == company;
}

std::string closedRefusal(std::string_view number) {
    return "R.O. #" + std::string(number) + " is already closed.";
}

// An open document is called up; a closed one is refused.
ClosingLookUp openOnly(std::optional<ClosingDocument> document) {
    ClosingLookUp out;
    if (document && document->status == "H")
        out.refusal = closedRefusal(document->number);
    else
        out.document = std::move(document);
    return out;
}

}  // namespace

std::string paymentKind(PaymentBox box) {
    static const char* const kinds[kPaymentBoxes] = {"CASH", "CHECK", "DEBIT", "VISA",
                                                     "M/C",  "AMEX",  "OTHER", "INVOICE"};
    return kinds[static_cast<int>(box)];
}

PaymentFields paymentFieldsOf(PaymentBox box) {
    switch (box) {
        case PaymentBox::Cash:
            return {false, false, true};
        case PaymentBox::Cheque:
            return {true, false, true};
        case PaymentBox::Invoice:
            return {false, false, false};
        default:
            return {false, true, true};
    }
}

std::optional<PaymentFields> clickPaymentBox(ClosingPayment& payment, PaymentBox box,
                                             const Decimal& total) {
    const int n = static_cast<int>(box);
    if (payment.ticked[n]) return std::nullopt;
    payment.ticked.fill(false);
    payment.ticked[n] = true;
    payment.kind = paymentKind(box);
    payment.chequeNumber.clear();
    payment.card.clear();
    payment.expiry.clear();
    if (box == PaymentBox::Invoice)
        payment.amount = Decimal::parse("0.00");
    else if (payment.amount.isZero())
        payment.amount = total;
    return paymentFieldsOf(box);
}

int tabsAfterEnter(PaymentBox box) {
    static const int tabs[kPaymentBoxes] = {6, 5, 4, 3, 2, 1, 0, 7};
    return tabs[static_cast<int>(box)];
}

std::string closingNumber(std::string_view typed) {
    const std::string t = trimmed(typed);
    long long n = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        if (n < 10000000) n = n * 10 + (c - '0');
    }
    if (n > 9999999) n = 0;  // eight digits or more fit no document number
    std::string s = std::to_string(n);
    return std::string(kDocumentWidth - s.size(), '0') + s;
}

std::string maskedCard(std::string_view card) {
    std::string s = trimmedRight(card);
    const size_t chars = utf8::charCount(s);
    if (chars <= 4) return s;
    std::string out(chars - 4, '*');
    // The last four characters, whole.
    size_t at = s.size(), kept = 0;
    while (at > 0 && kept < 4) {
        --at;
        if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) ++kept;
    }
    return out + s.substr(at);
}

long long searchAnswerRecno(std::string_view answer) {
    // The look-up answers the record number right-aligned in eight, a blank
    // and its filter: the digits end at the first blank.
    const std::string first = trimmed(answer.substr(0, std::min<size_t>(10, answer.size())));
    long long n = 0;
    for (char c : first) {
        if (c == ' ') break;
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        if (n > 99999999999LL) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<ClosingDocument> loadClosingDocument(db::Session& session,
                                                   const ClosingContext& context,
                                                   std::string_view typed) {
    const std::string number = closingNumber(typed);
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    if (!store.find(number)) return std::nullopt;
    return readDocument(session, context, store);
}

std::optional<ClosingDocument> loadClosingDocumentAt(db::Session& session,
                                                     const ClosingContext& context,
                                                     long long recno) {
    if (recno <= 0) return std::nullopt;
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    db::Cursor& h = store.header();
    if (recno > h.recordCount()) return std::nullopt;
    h.go(recno);
    if (!ownLiveRow(h, utf8::padRight(context.company, kCompanyWidth))) return std::nullopt;
    return readDocument(session, context, store);
}

ClosingLookUp lookUpClosingDocument(db::Session& session, const ClosingContext& context,
                                    std::string_view typed) {
    if (auto document = loadClosingDocument(session, context, typed))
        return openOnly(std::move(document));
    // Closed documents move out of the current tables with their closing.
    const std::string number = closingNumber(typed);
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    ClosingLookUp out;
    for (const Generation& g : allHistoryGenerations(session, Date::today().year()))
        if (RepairOrderStore(session, context.company, g).find(number)) {
            out.refusal = closedRefusal(number);
            return out;
        }
    out.refusal = "R.O. #" + number + " is not on file.";
    return out;
}

ClosingLookUp lookUpClosingDocumentAt(db::Session& session, const ClosingContext& context,
                                      long long recno) {
    ClosingLookUp out = openOnly(loadClosingDocumentAt(session, context, recno));
    if (!out.document && out.refusal.empty()) out.refusal = "The R.O. picked is no longer on file.";
    return out;
}

ClosingSave saveClosingPayment(db::Session& session, const ClosingContext& context,
                               const ClosingDocument& document, const ClosingPayment& payment) {
    ClosingSave out;
    const std::string closedMessage =
        "R.O. #" + document.number + " HAS ALREADY BEEN CLOSED BY ANOTHER USER";
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    db::Cursor& h = store.header();
    if (document.recno <= 0 || document.recno > h.recordCount()) {
        out.message = closedMessage;
        return out;
    }
    db::UnlockOnExit release(h);  // after the unit has ended
    db::Session::Transaction unit(session);
    h.go(document.recno);
    framework::marlock(h);
    h.refresh();
    const std::string company = utf8::padRight(context.company, kCompanyWidth);
    if (!ownLiveRow(h, company) || h.text("oe101") != document.number ||
        (trimmed(h.text("oe147")) == "H" && document.status != "H")) {
        out.message = closedMessage;
        return out;
    }
    writeClosingPayment(h, payment);
    unit.commit();
    out.saved = true;
    return out;
}

void writeClosingPayment(db::Cursor& h, const ClosingPayment& payment) {
    h.replace("oe137", payment.kind);
    for (int i = 0; i < kPaymentBoxes; ++i) h.replace(kBoxFields[i], payment.ticked[i]);
    h.replace("oe172", payment.chequeNumber);
    h.replace("oe173", maskedCard(payment.card));
    h.replace("oe174", "");
    h.replace("oe175", payment.amount);
    for (int i = 0; i < kPaymentBoxes; ++i)
        h.replace(kSecondBoxFields[i], i == static_cast<int>(PaymentBox::Invoice));
    h.replace("oe1a0", "");
    h.replace("oe1a1", "");
    h.replace("oe1a2", "");
    h.replace("oe1a3", Decimal::parse("0.00"));
}

long long get_sync_id(db::Session& session, std::string_view company) {
    return shell::draw_counter(session, company, "025");
}

std::string documentWord(std::string_view type) {
    const std::string t = utf8::trimmed(type);
    if (t == "RO") return "Repair order";
    if (t == "PT") return "Parts invoice";
    if (t == "RT") return "Parts return";
    if (t == "IN") return "Internal sale";
    if (t == "WR") return "Warranty order";
    if (t == "WH") return "Wholesale order";
    if (t == "CR") return "Credit memo";
    if (t == "DR") return "Debit memo";
    return "Document";
}

}  // namespace torq::service
