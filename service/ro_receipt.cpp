// The payment receipt's print cursor.
#include "service/ro_receipt.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/amount_words.h"
#include "shell/counters.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

Value text(std::string s) {
    return Value::character(std::move(s));
}

// Pads with zeros on the left, so 42 at width 7 gives "0000042". A number that already fills the
// width comes back whole and is never cut.
std::string zeroFilled(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

}  // namespace

// Works on the text of the rounded amount, whose last two characters are the cents: 125.5 becomes
// "125.50" and gives "50", while 125.00 gives "XX".
std::string receiptCents(const Decimal& amount) {
    const std::string shown = amount.rounded(2).toString(2);
    const std::string cents = shown.substr(shown.size() - 2);
    return cents == "00" ? "XX" : cents;
}

void writeReceiptCursor(db::Session& session, const ReceiptRow& r) {
    // The words reach 96 characters at the routine's limit: the column is
    // wider than that so that they are never cut.
    db::TableDecl decl{kReceiptCursor,
                       {F::character("rpt100", 45), F::character("rpt101", 120),
                        F::character("rpt102", 60), F::character("rpt103", 7),
                        F::character("rpt104", 1),  F::character("rpt105", 1),
                        F::character("rpt106", 1),  F::character("rpt107", 1),
                        F::character("rpt108", 1),  F::character("rpt109", 1),
                        F::character("rpt110", 1),  F::character("rpt111", 60),
                        F::date("rpt112"),          F::character("rpt113", 100),
                        F::character("rpt114", 2),  F::character("rpt115", 12),
                        F::character("rpt116", 254), F::character("rpt117", 7),
                        F::character("rpt118", 30), F::character("rpt119", 1)}};
    db::FieldValues row = {
        {"rpt100", text(r.rpt100)}, {"rpt101", text(r.rpt101)}, {"rpt102", text(r.rpt102)},
        {"rpt103", text(r.rpt103)}, {"rpt111", text(r.rpt111)}, {"rpt112", Value::date(r.rpt112)},
        {"rpt113", text(r.rpt113)}, {"rpt114", text(r.rpt114)}, {"rpt115", text(r.rpt115)},
        {"rpt116", text(r.rpt116)}, {"rpt117", text(r.rpt117)}, {"rpt118", text(r.rpt118)},
        {"rpt119", text(r.rpt119)},
    };
    // The marks go in by position: `marks[0]` fills rpt104 and `marks[6]` fills rpt110.
    for (int i = 0; i < 7; ++i) row.push_back({"rpt" + std::to_string(104 + i), text(r.marks[i])});
    // The name must be free before the cursor is created again, so a receipt left from an earlier
    // print goes first.
    closeReceipt(session);
    session.createCursor(kReceiptCursor, decl).append(row);
    session.select(kReceiptCursor);
}

void fillReceipt(db::Session& session, const ReceiptFacts& f, long long number) {
    // The amount is put into words before `header1` is touched, so an amount that throws here
    // leaves an earlier receipt cursor as it was.
    const shell::AmountWords words = shell::amountInWords(f.amount, "ENGLISH");
    ReceiptRow r;
    r.rpt100 = f.dealerName;
    r.rpt101 = f.address;
    r.rpt102 = "Tel: " + std::string(utf8::trimRight(f.telephone)) +
               "  Fax: " + std::string(utf8::trimRight(f.fax));
    r.rpt103 = f.document;
    // `paidBy` and `marks` share one order, so a new way of paying has to keep its place in both
    // arrays and in the columns rpt104 to rpt110.
    for (int i = 0; i < 7; ++i) r.marks[i] = f.paidBy[i] ? "*" : "";
    r.rpt111 = f.customerName;
    r.rpt112 = f.printed;
    r.rpt113 = words.words;
    r.rpt114 = receiptCents(f.amount);
    // The model year is padded to 4 characters so that the make starts at the same place when the
    // year is short or blank. The CR starts the second printed line.
    r.rpt115 = f.amount.rounded(2).toString(2);
    r.rpt116 = "VEHICLE:  " + utf8::padRight(f.modelYear, 4) + " " + f.makeModel +
               "\rV.I.N.:  " + f.vin;
    r.rpt117 = zeroFilled(number, 7);
    r.rpt118 = f.userId;
    writeReceiptCursor(session, r);
}

// Puts the amount into words twice: here only for the check, with the result dropped, and again in
// `fillReceipt` for the text that prints.
long long prepareReceipt(db::Session& session, const ReceiptFacts& facts) {
    // The words first: a refused amount takes no number.
    (void)shell::amountInWords(facts.amount, "ENGLISH");
    const long long number = shell::draw_counter(session, facts.company, "010");
    fillReceipt(session, facts, number);
    return number;
}

// Does nothing when the cursor is not open, so it may be called at any time and more than once.
void closeReceipt(db::Session& session) {
    if (session.isOpen(kReceiptCursor)) session.close(kReceiptCursor);
}

}  // namespace torq::service
