// The payer's receipt: the amounts as printed and kept (words, cents,
// figure), the numbers and their wrap, the payment marks, the detail text,
// copies and the copy row, a failing print, and the receipt memory's put
// aside and take back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_memory.h"
#include "receivables/receipt_print.h"
#include "support/journal_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class ReceiptPrintTest : public JournalTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it provides the session and the company row changed
        // here.
        JournalTest::SetUp();
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        // The two telephone fields reach the receipt joined in one header line, rpt102, which the
        // amount test checks.
        de001.replace("de108", std::string_view("555-0100  "));
        de001.replace("de111", std::string_view("555-0199"));
        session_->close("setup");
    }

    ReceiptPrintInput input(const char* amount, const std::string& payment = "4567") {
        ReceiptPrintInput in;
        in.company = kCompany;
        in.dealerName = "NORTH MOTORS";
        in.address = "1 MAIN ST, TOWN";
        in.userId = "CLERK";
        // The default payment is a cheque number rather than a payment word, so it marks the
        // cheque column, rpt105.
        in.payment = payment;
        in.payer = "ANNA BERG";
        in.date = day(2024, 3, 12);
        in.amount = money(amount);
        // A carriage return separates the detail lines, the same form that receiptDetailText
        // builds.
        in.detail = "V.I.N.:  1HGCM\rINVOICE:  #0000101";
        in.currency = "CAN";
        return in;
    }

    // Prints and records each output: the header row and whether it previewed.
    PrintedReceipt print(const ReceiptPrintInput& in) {
        // The header is read inside the callback, while the alias is still open. The copies test
        // below expects header1 to be closed once print_receipt has returned, so reading it
        // afterwards would be too late.
        return print_receipt(*session_, in,
                             [this](db::Session& s, const std::string& layout,
                                    const std::string& alias, bool preview) {
                                 EXPECT_EQ("OE500", layout);
                                 shown.push_back(readPrint(s, layout, alias).header);
                                 previews.push_back(preview);
                             });
    }

    // Both lists gain one entry per output, not per receipt, and keep growing over several prints
    // in one test. Tests therefore look at the last entry or clear a list first.
    std::vector<std::map<std::string, std::string>> shown;
    std::vector<bool> previews;
};

struct AmountCase {
    const char* amount;
    const char* words;
    const char* cents;
    const char* figure;
};

TEST_F(ReceiptPrintTest, TheAmountPrintsAndIsKeptInWordsCentsAndFigures) {
    // The words leave out both the cents and the sign: -40.10 gives FORTY and 10, and the minus
    // shows in the figure alone. Zero cents become XX, and an amount below one starts with ZERO.
    // Within a group of three digits "and" stands between the hundreds and the rest, so 1234 ends
    // in TWO HUNDRED and THIRTY FOUR.
    const std::vector<AmountCase> cases = {
        {"1234.50", "ONE THOUSAND TWO HUNDRED and THIRTY FOUR", "50", "1234.50"},
        {"250.00", "TWO HUNDRED and FIFTY", "XX", "250.00"},
        {"0.75", "ZERO", "75", "0.75"},
        {"-40.10", "FORTY", "10", "-40.10"},
        {"7777777.77",
         "SEVEN MILLION SEVEN HUNDRED and SEVENTY SEVEN THOUSAND SEVEN HUNDRED and SEVENTY SEVEN",
         "77", "7777777.77"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const AmountCase& c = cases[i];
        SCOPED_TRACE(c.amount);
        print(input(c.amount));
        // An assertion that stops the test, since back() on an empty list is undefined. It also
        // shows that one print gave one output.
        ASSERT_EQ(i + 1, shown.size());
        const auto& h = shown.back();
        // Blanks around the words do not count, here or in the kept copy, so both are trimmed
        // before comparing.
        EXPECT_EQ(c.words, std::string(utf8::trim(h.at("rpt113"))));
        EXPECT_EQ(c.cents, h.at("rpt114"));
        EXPECT_EQ(c.figure, h.at("rpt115"));
        // The copy row is appended, so the last row of ar007 belongs to the receipt just printed.
        const auto copy = rows("ar007").back();
        EXPECT_EQ(c.words, std::string(utf8::trim(textOf(copy.at("ar711")))));
        EXPECT_EQ(c.cents, textOf(copy.at("ar712")));
        EXPECT_EQ(c.figure, textOf(copy.at("ar713")));
    }
    // The company lines are printed, not kept.
    EXPECT_EQ("NORTH MOTORS", shown[0].at("rpt100"));
    EXPECT_EQ("Tel: 555-0100  Fax: 555-0199", shown[0].at("rpt102"));
    EXPECT_EQ("CLERK", shown[0].at("rpt118"));
}

TEST_F(ReceiptPrintTest, NumbersStartAtAMillionAndWrapToTheSecond) {
    EXPECT_EQ("REC#1000000", print(input("10.00")).receiptNumber);
    EXPECT_EQ("REC#1000001", print(input("10.00")).receiptNumber);
    EXPECT_EQ("1000001", shown.back().at("rpt117"));
    // The counter holds the last number given out, so 9999999 means the seven digits are used up.
    // The next receipt gets 1000001, not 1000000: the wrap skips the very first number.
    setCounter(kCompany, "010", 9999999);
    EXPECT_EQ("REC#1000001", print(input("10.00")).receiptNumber);
    // Another company keeps its own counter.
    ReceiptPrintInput other = input("10.00");
    other.company = kOtherCompany;
    EXPECT_EQ("REC#1000000", print(other).receiptNumber);
    const auto copies = rowsWhere("ar007", "ar700", kCompany);
    // The wrap makes 1000001 appear twice among this company's copies, so a copy row cannot be
    // looked up by its number alone. The third row is the one printed after the wrap; the other
    // company's row is filtered out.
    ASSERT_EQ(3u, copies.size());
    EXPECT_EQ("1000001", textOf(copies[2].at("ar715")));
    EXPECT_EQ("CAN", textOf(copies[2].at("ar716")));
}

TEST_F(ReceiptPrintTest, ThePaymentTextMarksExactlyOneKind) {
    // rpt104 .. rpt110, then rpt119.
    const char* columns[] = {"rpt104", "rpt105", "rpt106", "rpt107",
                             "rpt108", "rpt109", "rpt110", "rpt119"};
    // The number is the index of the one mark expected. Anything that is not a known word counts
    // as a cheque (index 1), including an empty payment, a cheque number and lower-case "cash":
    // the words are matched with their case. Blanks around a word are ignored, so " VISA " still
    // gives index 3.
    const std::vector<std::pair<std::string, int>> cases = {
        {"CASH", 0}, {"", 1},       {"4567", 1}, {"CHEQUE", 1}, {"cash", 1},  {"DEBIT", 2},
        {"VISA", 3}, {" VISA ", 3}, {"M/C", 4},  {"AMEX", 5},   {"OTHER", 6}, {"E-MAIL", 7}};
    for (const auto& [payment, marked] : cases) {
        SCOPED_TRACE("payment '" + payment + "'");
        const auto marks = paymentMarks(payment);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(i == marked, marks[i]) << i;
    }
    print(input("5.00", "E-MAIL"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(i == 7 ? "*" : "", shown.back().at(columns[i]));
    // The copy keeps the marks in two places: the first seven in ar702 to ar708 and the E-MAIL
    // mark apart in ar717. A new kind of payment would need a place in both the print columns and
    // the copy.
    const auto copy = rows("ar007").back();
    EXPECT_EQ("*", textOf(copy.at("ar717")));
    for (int i = 2; i <= 8; ++i) EXPECT_EQ("", textOf(copy.at("ar70" + std::to_string(i))));
}

TEST_F(ReceiptPrintTest, ATenCharacterChequeIsPrintedAndKeptWithItsFirstSeven) {
    // The cut to seven characters affects what is printed and kept, not the mark: the payment
    // still counts as a cheque.
    print(input("5.00", "1234567890"));
    EXPECT_EQ("1234567", shown.back().at("rpt103"));
    EXPECT_EQ("*", shown.back().at("rpt105"));
    EXPECT_EQ("1234567", textOf(rows("ar007").back().at("ar701")));
}

TEST_F(ReceiptPrintTest, TheDetailTextCarriesTheVehicleAndTheInvoices) {
    struct Case {
        const char* name;
        ReceiptVehicle vehicle;
        std::vector<std::string> invoices;
        std::string text;
    };
    // Without a model year the V.I.N. line shows the second field if it is filled, otherwise the
    // first. With a model year there is a VEHICLE line and the V.I.N. line keeps the first field
    // even when the second is filled. Blanks around the parts are dropped, and without invoices
    // the text ends in a carriage return.
    const std::vector<Case> cases = {
        {"vin box", {"1HGCM82633A", "", 0, "", ""}, {}, "V.I.N.:  1HGCM82633A\r"},
        {"customer number with a pending deal's VIN",
         {"S-000010", "2T1BU4EE", 0, "", ""},
         {},
         "V.I.N.:  2T1BU4EE\r"},
        {"customer number without one", {"V-000010", "", 0, "", ""}, {}, "V.I.N.:  V-000010\r"},
        {"a model year keeps the box, not the pending VIN",
         {"S-000010", "2T1BU4EE", 2019, "TOYOTA ", " COROLLA"},
         {"0000101 "},
         "VEHICLE:  2019 TOYOTA COROLLA\rV.I.N.:  S-000010\rINVOICE:  #0000101"},
        {"three invoices in grid order",
         {"1HG", "", 0, "", ""},
         {"0000103", "0000101", "0000102"},
         "V.I.N.:  1HG\rINVOICE:  #0000103 #0000101 #0000102"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, receiptDetailText(c.vehicle, c.invoices)) << c.name;
    // Uncut, the text would have 382 characters: 13 for the V.I.N. line with its carriage return,
    // 10 for the INVOICE label, and 359 for 40 numbers of 8 characters with 39 blanks between
    // them. It is cut at 254, even if that falls inside an invoice number.
    const std::vector<std::string> many(40, "0000101");
    EXPECT_EQ(254u, receiptDetailText({"1HG", "", 0, "", ""}, many).size());
}

TEST_F(ReceiptPrintTest, CopiesPreviewOnceOrPrintThatManyUnderOneNumber) {
    ReceiptPrintInput in = input("20.00");
    // One copy means a single preview; three copies mean three outputs sent without preview.
    in.copies = 1;
    print(in);
    EXPECT_EQ(std::vector<bool>({true}), previews);
    in.copies = 3;
    previews.clear();
    const PrintedReceipt three = print(in);
    EXPECT_EQ(std::vector<bool>({false, false, false}), previews);
    EXPECT_EQ("REC#1000001", three.receiptNumber);
    // shown was not cleared, so entry 0 is still the preview with number 1000000. The check starts
    // at the three copies of the second receipt.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ("1000001", shown[i].at("rpt117"));
    // Four outputs came from two calls, and the copy row is written per call.
    EXPECT_EQ(2u, rows("ar007").size());
    EXPECT_FALSE(session_->isOpen("header1"));
}

TEST_F(ReceiptPrintTest, APrintThatFailsKeepsItsNumberAndCopy) {
    ReceiptPrintInput in = input("20.00");
    in.copies = 2;
    int tries = 0;
    // The exception from the output does not leave print_receipt but comes back as text in
    // printError. The second copy is not tried after the first fails, hence one try for two
    // copies.
    const PrintedReceipt failed = print_receipt(
        *session_, in, [&](db::Session&, const std::string&, const std::string&, bool) {
            ++tries;
            throw std::runtime_error("printer offline");
        });
    EXPECT_EQ("REC#1000000", failed.receiptNumber);
    EXPECT_EQ("printer offline", failed.printError);
    EXPECT_EQ(1, tries);
    // The number stays used and the copy row stays in place after the failure, so the following
    // receipt gets 1000001 and no number is given twice.
    EXPECT_EQ(1000000, counter(kCompany, "010").value_or(0));
    EXPECT_EQ(1u, rows("ar007").size());
    EXPECT_FALSE(session_->isOpen("header1"));
    EXPECT_EQ("REC#1000001", print(input("20.00")).receiptNumber);
}

TEST_F(ReceiptPrintTest, AnAmountTooLargeForWordsTakesNoNumber) {
    // The refusal leaves neither a counter nor a copy row behind, so an amount that cannot be
    // written in words makes no gap in the numbers.
    EXPECT_THROW(print(input("100000000.00")), ValueError);
    EXPECT_FALSE(counter(kCompany, "010").has_value());
    EXPECT_TRUE(rows("ar007").empty());
}

TEST_F(ReceiptPrintTest, TheReceiptPdfShowsCompanyNumberPayerAndAmount) {
    const fs::path pdf = root_ / "receipt.pdf";
    // Rendering happens in the callback because the data is read through the alias that
    // print_receipt passes in.
    print_receipt(
        *session_, input("1234.50"),
        [&](db::Session& s, const std::string& layout, const std::string& alias, bool) {
            // The layout comes from the program's own output directory, so a change to that layout
            // file can break this test.
            const report::LayoutStore store({torq::testing::programFiles() / "output"});
            report::SessionData data(s, alias);
            report::renderPdf(store.load(layout), data, pdf.string());
        });
    const std::string text = torq::testing::pdfText(pdf.string());
    // The detail text has two blanks after INVOICE: but the text read back from the PDF is
    // searched with one. The payment 4567 ticks CHECK, and the cents print as 50/100.
    for (const char* phrase : {"NORTH MOTORS", "Tel: 555-0100", "1000000", "ANNA BERG", "1234.50",
                               "ONE THOUSAND TWO HUNDRED and THIRTY FOUR", "50/100",
                               "INVOICE: #0000101", "[*] CHECK", "[ ] E-MAIL"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
}

// The receipt memory.

MemoryReceipt visaReceipt() {
    MemoryReceipt r;
    r.date = day(2024, 3, 12);
    r.amount = money("250.00");
    r.currency = "CAN";
    r.cheque = "VISA";
    r.bank = kChequeBank;
    r.visa = true;
    r.authorisation = "A1B2";
    return r;
}

TEST_F(ReceiptPrintTest, APutAsideReceiptComesBackOncePerInvoice) {
    // One row is written per invoice. The receipt's full 250.00 goes with both rows, while the
    // applied parts are 150.00 and 100.00, so adding up the receipt amounts of the rows would
    // count the receipt twice.
    put_aside_receipt(*session_, kCompany, visaReceipt(),
                      {{kInvoiceCustomer, "0000101", money("150.00"), money("0")},
                       {kInvoiceCustomer, "0000102", money("100.00"), money("5.00")}});
    ASSERT_EQ(2u, rowsWhere("ar001h", "ar100", kCompany).size());
    // Another company's list never finds it.
    EXPECT_FALSE(take_back_receipt(*session_, kOtherCompany, kInvoiceCustomer, "0000101"));
    // A search that finds nothing must also leave the rows alone, since both are still to be taken
    // below.
    EXPECT_FALSE(take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000103"));

    const auto first = take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000101");
    ASSERT_TRUE(first);
    EXPECT_EQ("150.00", first->item.applied.toString(2));
    EXPECT_EQ("250.00", first->receipt.amount.toString(2));
    EXPECT_EQ(day(2024, 3, 12), first->receipt.date);
    EXPECT_TRUE(first->receipt.visa);
    EXPECT_FALSE(first->receipt.cash);
    EXPECT_EQ("VISA", first->receipt.cheque);
    EXPECT_EQ(kChequeBank, first->receipt.bank);
    EXPECT_EQ("A1B2", first->receipt.authorisation);
    // Taking a receipt back uses up its row, so the same invoice finds nothing the second time,
    // while the row of the other invoice stays available.
    EXPECT_FALSE(take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000101"));

    const auto second = take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000102");
    ASSERT_TRUE(second);
    EXPECT_EQ("5.00", second->item.discount.toString(2));
    EXPECT_TRUE(rowsWhere("ar001h", "ar101", kInvoiceCustomer).empty());
}

TEST_F(ReceiptPrintTest, NoItemWritesNothingAndABadValueWritesNoRow) {
    // The rows hang on the items: a good receipt without an item leaves nothing to take back.
    put_aside_receipt(*session_, kCompany, visaReceipt(), {});
    EXPECT_TRUE(rows("ar001h").empty());
    MemoryReceipt wide = visaReceipt();
    // Eleven characters, one more than the longest cheque number printed above. The value is
    // refused instead of being cut, and no half-filled row remains.
    wide.cheque = "12345678901";
    EXPECT_ANY_THROW(put_aside_receipt(*session_, kCompany, wide,
                                       {{kInvoiceCustomer, "0000101", money("1"), money("0")}}));
    EXPECT_TRUE(rows("ar001h").empty());
}

TEST_F(ReceiptPrintTest, OfTwoSessionsTakingOneRowOnlyOneGetsIt) {
    put_aside_receipt(*session_, kCompany, visaReceipt(),
                      {{kInvoiceCustomer, "0000101", money("150.00"), money("0")}});
    // A second session on the same tables, so that its row lock stands against the first session.
    auto other = newSession();
    // The other session holds the row: this one does not get it meanwhile.
    other->begin();
    {
        db::Cursor& c = other->use("ar001h", "held");
        c.goTop();
        ASSERT_TRUE(c.lock());
        // While the row is locked elsewhere the call returns empty instead of throwing, so a
        // caller cannot tell a held row from a missing one.
        EXPECT_FALSE(take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000101"));
        // Emptying the company and marking the row deleted plays the part of a take by the other
        // session. After its commit the row is gone for this session as well.
        c.replace("ar100", std::string_view(""));
        c.markDeleted();
    }
    other->commit();
    other->close("held");
    EXPECT_FALSE(take_back_receipt(*session_, kCompany, kInvoiceCustomer, "0000101"));
}

}  // namespace
}  // namespace torq::receivables
