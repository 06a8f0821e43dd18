// The payer's receipt: marks, detail text, the copy in ar007 and the print.
#include "receivables/receipt_print.h"

#include <algorithm>
#include <exception>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"
#include "service/ro_receipt.h"
#include "shell/amount_words.h"
#include "shell/counters.h"

namespace torq::receivables {
namespace {

using F = db::FieldDecl;
using detail::trimmed;

// Issues a payer's receipt: it draws a number, keeps a copy in ar007 and prints from a one-row
// cursor. Values are cut to their print widths in a ReceiptRow first, and both the copy and the
// print are fed from that row, so they agree. The number and the copy are committed before
// printing begins, so a failed print loses neither. paymentMarks and receiptDetailText touch no
// table and prepare values for the receipt.
constexpr const char* kCopyTable = "ar007";

// Counts characters and not bytes, so a multi-byte letter at the limit is not split.
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// The first row of de001: the company's sales telephone and fax.
std::string telephoneLine(db::Session& session) {
    std::string phone, fax;
    detail::ScopedTable de001(session, "de001");
    // An empty table leaves both numbers blank, and the labels are still printed.
    de001->goTop();
    if (!de001->eof()) {
        phone = de001->text("de108");
        fax = de001->text("de111");
    }
    return "Tel: " + phone + "  Fax: " + fax;
}

}  // namespace

db::TableDecl receiptCopyTable() {
    const int s = kReceiptPrintStep;
    std::vector<F> fields = {F::character("ar700", kCompanyWidth, "Company").addedIn(s),
                             F::character("ar701", 7, "Payment text").addedIn(s)};
    const char* marks[] = {"Cash", "Cheque", "Debit", "Visa", "M/C", "AMEX", "Other"};
    // Builds ar702 to ar708 for seven marks. The order must follow the first seven places of
    // paymentMarks. An eighth would collide with ar709, which is why the e-mail mark has its own
    // field, ar717.
    for (int i = 0; i < 7; ++i)
        fields.push_back(
            F::character("ar70" + std::to_string(2 + i), 1, std::string(marks[i]) + " mark")
                .addedIn(s));
    const std::vector<F> rest = {
        F::character("ar709", 60, "Received from").addedIn(s),
        F::date("ar710", "Receipt date").addedIn(s),
        F::character("ar711", kReceiptWordsWidth, "Amount in words").addedIn(s),
        F::character("ar712", 2, "Cents").addedIn(s),
        F::character("ar713", 12, "Amount").addedIn(s),
        F::character("ar714", 254, "Detail").addedIn(s),
        F::character("ar715", 7, "Receipt number").addedIn(s),
        F::character("ar716", 3, "Currency").addedIn(s),
        F::character("ar717", 1, "E-mail transfer mark").addedIn(s)};
    fields.insert(fields.end(), rest.begin(), rest.end());
    // AR007A finds a copy by its number and AR007D lists copies by date. DTOS turns the date into
    // year-month-day text, so that text order is date order, with the number deciding within a
    // day.
    db::TableDecl table{kCopyTable, std::move(fields), {{"AR007A", "ar700+ar715"}, {"AR007D", "ar700+DTOS(ar710)+ar715"}}, s};
    table.caption = "Receipt copies";
    table.companyField = "ar700";
    return table;
}

// Exactly one mark is set. The comparison is case-sensitive, so "VISA" sets the fourth mark while
// "Visa" or "00123" counts as a cheque, as does an empty payment.
std::array<bool, 8> paymentMarks(std::string_view payment) {
    const std::string p = trimmed(payment);
    std::array<bool, 8> marks{};
    // The first matching case wins; anything else is a cheque.
    if (p == "CASH")
        marks[0] = true;
    else if (p.empty())
        marks[1] = true;
    else if (p == "DEBIT")
        marks[2] = true;
    else if (p == "VISA")
        marks[3] = true;
    else if (p == "M/C")
        marks[4] = true;
    else if (p == "AMEX")
        marks[5] = true;
    else if (p == "OTHER")
        marks[6] = true;
    else if (p == "E-MAIL")
        marks[7] = true;
    else
        marks[1] = true;
    return marks;
}

std::string receiptDetailText(const ReceiptVehicle& v, const std::vector<std::string>& invoices) {
    const std::string box = trimmed(v.vinBox);
    std::string text = "V.I.N.:  " + box + "\r";
    // A box that starts with "S-" or "V-" holds a number and no V.I.N., so the pending deal's
    // V.I.N. replaces it when there is one.
    const bool customerNumber = box.rfind("S-", 0) == 0 || box.rfind("V-", 0) == 0;
    if (customerNumber && !trimmed(v.pendingDealVin).empty())
        text = "V.I.N.:  " + trimmed(v.pendingDealVin) + "\r";
    // A model year replaces the text built so far, including a pending deal's V.I.N. The year 2019
    // with FORD and F150 gives "VEHICLE:  2019 FORD F150", followed by the box as it stands.
    if (v.modelYear != 0) {
        std::string makeModel = trimmed(v.make);
        const std::string model = trimmed(v.model);
        if (!model.empty()) makeModel += (makeModel.empty() ? "" : " ") + model;
        text = "VEHICLE:  " + detail::zeroFilled(v.modelYear, 4) + " " + makeModel + "\r" +
               "V.I.N.:  " + box + "\r";
    }
    for (size_t i = 0; i < invoices.size(); ++i) {
        // Trimmed before each addition so that the invoices follow on directly. Invoices 1001 and
        // 1002 add "INVOICE:  #1001 #1002".
        text = std::string(utf8::trimRight(text));
        if (i == 0) text += "INVOICE: ";
        text += " #" + trimmed(invoices[i]);
    }
    // 254 characters is the width of ar714, so a long list of invoices loses its end.
    return cut(text, 254);
}

PrintedReceipt print_receipt(db::Session& session, const ReceiptPrintInput& in,
                             const ReceiptOutput& output) {
    // The company is checked before anything is read or drawn, so a bad one uses up no number.
    const std::string company = detail::checkedCompany(in.company);
    // The words first: an amount they refuse takes no number.
    const shell::AmountWords words = shell::amountInWords(in.amount, "ENGLISH");
    const std::array<bool, 8> marks = paymentMarks(in.payment);
    const std::string currency = cut(trimmed(in.currency), 3);

    service::ReceiptRow row;
    row.rpt100 = cut(in.dealerName, 45);
    row.rpt101 = cut(in.address, 120);
    row.rpt102 = cut(telephoneLine(session), 60);
    row.rpt103 = cut(trimmed(in.payment), 7);
    // The marks come from the full payment text, while the printed text is cut to seven
    // characters, the width of ar701.
    for (int i = 0; i < 7; ++i) row.marks[i] = marks[i] ? "*" : "";
    row.rpt119 = marks[7] ? "*" : "";
    row.rpt111 = cut(in.payer, 60);
    row.rpt112 = in.date;
    row.rpt113 = words.words;
    row.rpt114 = service::receiptCents(in.amount);
    row.rpt115 = in.amount.rounded(2).toString(2);
    row.rpt116 = cut(in.detail, 254);
    row.rpt118 = cut(in.userId, 30);

    // The number and its copy are one unit: a number is never handed out
    // without its copy, nor a copy kept under a number given back.
    PrintedReceipt printed;
    {
        db::Session::Transaction unit(session);
        printed.number = shell::draw_counter(session, company, "010");
        // Filled up to seven digits, the width of ar715: number 42 becomes 0000042. This also
        // keeps the numbers in order as text in both tags.
        row.rpt117 = detail::zeroFilled(printed.number, 7);
        detail::ScopedTable ar007(session, kCopyTable);
        db::FieldValues copy = {
            {"ar700", Value::character(company)},    {"ar701", Value::character(row.rpt103)},
            {"ar709", Value::character(row.rpt111)}, {"ar710", Value::date(row.rpt112)},
            {"ar711", Value::character(row.rpt113)}, {"ar712", Value::character(row.rpt114)},
            {"ar713", Value::character(row.rpt115)}, {"ar714", Value::character(row.rpt116)},
            {"ar715", Value::character(row.rpt117)}, {"ar716", Value::character(currency)},
            {"ar717", Value::character(row.rpt119)}};
        // Writes the seven marks to the same field names that receiptCopyTable builds, so the two
        // loops must stay in step.
        for (int i = 0; i < 7; ++i)
            copy.push_back({"ar70" + std::to_string(2 + i), Value::character(row.marks[i])});
        ar007->append(copy);
        unit.commit();
    }
    printed.receiptNumber = "REC#" + row.rpt117;

    service::writeReceiptCursor(session, row);
    // Closes the receipt cursor on every way out from here, also when the output throws something
    // the handler below does not catch.
    struct CloseAfter {
        db::Session& s;
        ~CloseAfter() { service::closeReceipt(s); }
    } closeAfter{session};
    // A count of zero or less still prints one copy.
    const int copies = std::max(1, in.copies);
    if (output) {
        // A print error is reported in the result and not thrown, because the receipt already
        // exists and the caller needs its number. Remaining copies are not tried after a failure.
        try {
            for (int i = 0; i < (copies == 1 ? 1 : copies); ++i) {
                // Back to the first row before each copy, since the previous output may have moved
                // the cursor.
                session.cursor(service::kReceiptCursor).goTop();
                output(session, service::kReceiptLayout, service::kReceiptCursor, copies == 1);
            }
        } catch (const std::exception& e) {
            printed.printError = e.what();
        }
    }
    return printed;
}

}  // namespace torq::receivables
