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

std::string zeroFilled(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

}  // namespace

std::string receiptCents(const Decimal& amount) {
    const std::string shown = amount.rounded(2).toString(2);
    const std::string cents = shown.substr(shown.size() - 2);
    return cents == "00" ? "XX" : cents;
}

void fillReceipt(db::Session& session, const ReceiptFacts& f, long long number) {
    const shell::AmountWords words = shell::amountInWords(f.amount, "ENGLISH");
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
        {"rpt100", text(f.dealerName)},
        {"rpt101", text(f.address)},
        {"rpt102", text("Tel: " + std::string(utf8::trimRight(f.telephone)) +
                        "  Fax: " + std::string(utf8::trimRight(f.fax)))},
        {"rpt103", text(f.document)},
        {"rpt111", text(f.customerName)},
        {"rpt112", Value::date(f.printed)},
        {"rpt113", text(words.words)},
        {"rpt114", text(receiptCents(f.amount))},
        {"rpt115", text(f.amount.rounded(2).toString(2))},
        {"rpt116", text("VEHICLE:  " + utf8::padRight(f.modelYear, 4) + " " + f.makeModel +
                        "\rV.I.N.:  " + f.vin)},
        {"rpt117", text(zeroFilled(number, 7))},
        {"rpt118", text(f.userId)},
        {"rpt119", text("")},
    };
    for (int i = 0; i < 7; ++i)
        row.push_back({"rpt" + std::to_string(104 + i), text(f.paidBy[i] ? "*" : "")});
    closeReceipt(session);
    session.createCursor(kReceiptCursor, decl).append(row);
    session.select(kReceiptCursor);
}

long long prepareReceipt(db::Session& session, const ReceiptFacts& facts) {
    // The words first: a refused amount takes no number.
    (void)shell::amountInWords(facts.amount, "ENGLISH");
    const long long number = shell::draw_counter(session, facts.company, "010");
    fillReceipt(session, facts, number);
    return number;
}

void closeReceipt(db::Session& session) {
    if (session.isOpen(kReceiptCursor)) session.close(kReceiptCursor);
}

}  // namespace torq::service
