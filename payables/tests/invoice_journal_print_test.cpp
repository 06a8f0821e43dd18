// The supplier's invoice journal print-out: which register rows it lists
// and in what order, the document line's reference and remarks, the
// company's country written into a row without currency, the selection
// text, and the page that pdftotext reads back.
#include "payables/invoice_journal_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "payables/payable_register.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Tests file register rows with entry(), adjust single fields through setField(), and compare what
// the journal lists or prints. The helpers all work on session_, but each opens its cursor under
// an alias of its own and closes it before returning, so a test may call one while it holds a
// cursor open under another alias.
class InvoiceJournalPrintTest : public PaJournalTest {
  protected:
    // The country "CAN" matters beyond the heading: it is the value expected in pa310 when a
    // listed row had no currency.
    InvoiceJournalPlace place() const {
        return {kCompany,
                "MAPLE MOTORS",
                "12 KING STREET EAST",
                "CAN",
                {torq::testing::programFiles() / "output"}};
    }
    // A register row of `supplier` with its document line, dated `date`.
    long long entry(const std::string& control, Date date, const std::string& currency = "CAN",
                    const std::string& supplier = kVendor, const std::string& company = kCompany,
                    const std::string& reference = "") {
        // An empty currency is filed as CAN first and blanked afterwards in the register row
        // alone. An empty reference becomes "REF-" plus the control number, so 1000001 gets
        // REF-1000001, which the expected texts below rely on.
        RegisterRow r = plain(control);
        r.company = company;
        r.supplier = supplier;
        r.date = date;
        r.currency = currency.empty() ? "CAN" : currency;
        const long long recno = invoice(r, reference.empty() ? "REF-" + control : reference);
        if (currency.empty()) setField("pa003", recno, "pa310", "");
        return recno;
    }
    void setField(const std::string& table, long long recno, const std::string& field,
                  const std::string& value) {
        // The value goes in as a character value, so this serves character fields only. The record
        // is reached by its number, without any search.
        db::Cursor& c = session_->use(table, "edit");
        c.go(recno);
        c.replace(field, Value::character(value));
        session_->close("edit");
    }
    // The document line of a control number: its record number in pa001.
    long long documentLine(const std::string& control) {
        // The scan compares only the control number and the "  0" in pa103, not company or
        // supplier, so a control number has to be unique within a test. It runs to the end of the
        // table, the last match wins, and 0 means that no line matched.
        db::Cursor& c = session_->use("pa001", "find");
        long long found = 0;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pa102") == control && c.text("pa103") == "  0") found = c.recno();
        session_->close("find");
        return found;
    }
    // "control:vin:currency:reference:remarks:name" of each row.
    std::string listed(Date start, Date end, const std::string& supplier = kVendor) {
        // Empty texts leave their colons standing, so a row without remarks shows two in a row, as
        // in "SETTLED-9::ACME SUPPLY". Because the rows are joined in the order they arrive,
        // comparing the string checks the order too.
        std::string out;
        for (const InvoiceJournalRow& r :
             invoice_journal_rows(*session_, place(), supplier, start, end)) {
            std::string control, currency;
            // The copied fields are found by name, not by position; one that is absent would show
            // as an empty part of the string.
            for (const auto& [n, v] : r.copied) {
                if (n == "pa302") control = textOf(v);
                if (n == "pa310") currency = textOf(v);
            }
            out += (out.empty() ? "" : " ") + control + ":" + r.vin + ":" + currency + ":" +
                   r.crefno + ":" + r.cremarks + ":" + r.cname;
        }
        return out;
    }
    static Date march(int d) { return day(2024, 3, d); }
};

// The dates limit the list only when both are given. The void placeholder, the other supplier's
// row and the other company's row are missing from every expected list, even those without a date
// limit.
TEST_F(InvoiceJournalPrintTest, BothDatesListTheRangeAndEitherDateEmptyListsEveryInvoice) {
    entry("1000001", march(1));
    entry("1000002", march(31));
    entry("1000003", day(2024, 2, 29));
    entry("1000004", day(2024, 4, 1));
    add_void_placeholder(*session_, kCompany, kVendor, "1000005");
    entry("1000006", march(10), "CAN", kOtherSupplier);
    entry("1000007", march(10), "CAN", kVendor, kOtherCompany);
    // Both ends of the range count: 1 to 31 March finds the rows dated on those very days, while 2
    // to 30 March finds none. With only a start of 1 March, 1000003 of 29 February is still
    // listed, and first, since the order is by date.
    const struct {
        Date start, end;
        const char* expected;
    } cases[] = {
        {march(1), march(31), "1000001 1000002"},
        {march(2), march(30), ""},
        {march(1), Date(), "1000003 1000001 1000002 1000004"},
        {Date(), march(31), "1000003 1000001 1000002 1000004"},
        {Date(), Date(), "1000003 1000001 1000002 1000004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toDtos() + "-" + c.end.toDtos());
        std::string controls;
        for (const InvoiceJournalRow& r :
             invoice_journal_rows(*session_, place(), kVendor, c.start, c.end))
            for (const auto& [n, v] : r.copied)
                if (n == "pa302") controls += (controls.empty() ? "" : " ") + textOf(v);
        EXPECT_EQ(c.expected, controls);
    }
}

// Currency ranks above date. The CAN rows of 5 and 15 March come first, and 1000004 follows them
// although its 1 March is the earliest date of all, because it is in USD.
TEST_F(InvoiceJournalPrintTest, RowsComeByCurrencySupplierAndDateWithTheDocumentLinesTexts) {
    entry("1000001", march(20), "USD");
    entry("1000002", march(15));
    entry("1000003", march(5), "CAN", kVendor, kCompany, "SETTLED-9");
    entry("1000004", march(1), "USD");
    setField("pa001", documentLine("1000002"), "pa110", "BRAKE PADS");
    // The document line of 1000003 now only in the settled items.
    {
        // Both cursors stay open together, since the settled line is built straight from the
        // values at the open line's current record.
        db::Cursor& open = session_->use("pa001", "open");
        open.go(documentLine("1000003"));
        db::Cursor& settled = session_->use("pa002", "settled");
        db::FieldValues values;
        // Positions 0 to 21 make 22 fields; for each, lineField() gives the pa002 name with true
        // and the pa001 name with false.
        for (int i = 0; i <= 21; ++i)
            values.push_back({lineField(i, true), open.value(lineField(i, false))});
        settled.append(values);
        // This has to follow the copying, or the emptied pa100 would be carried into the settled
        // line as well.
        open.replace("pa100", Value::character(""));
        open.markDeleted();
        session_->close("open");
        session_->close("settled");
    }
    // 1000004's document line is gone altogether.
    {
        // No settled copy is made this time, so neither table has a document line for the row. It
        // must still be listed, with reference and remarks empty: "1000004:ACME1:USD:::ACME
        // SUPPLY".
        db::Cursor& open = session_->use("pa001", "open");
        open.go(documentLine("1000004"));
        open.markDeleted();
        session_->close("open");
    }
    EXPECT_EQ(
        "1000003:ACME1:CAN:SETTLED-9::ACME SUPPLY 1000002:ACME1:CAN:REF-1000002:BRAKE PADS:ACME "
        "SUPPLY 1000004:ACME1:USD:::ACME SUPPLY 1000001:ACME1:USD:REF-1000001::ACME SUPPLY",
        listed(Date(), Date()));
}

// The supplier code GHOST comes through in the row's vin member, and the two closing colons stand
// for empty remarks and an empty name.
TEST_F(InvoiceJournalPrintTest, ASupplierNotOnFileIsListedByItsCodeWithoutName) {
    entry("1000001", march(1), "CAN", "GHOST");
    EXPECT_EQ("1000001:GHOST:CAN:REF-1000001::", listed(Date(), Date(), "GHOST"));
}

// Listing is not read-only: a row it lists without a currency gets the country written into its
// register record. A currency already there stays, and a blank row outside the dates is left
// blank.
TEST_F(InvoiceJournalPrintTest, ARowWithoutCurrencyGetsTheCompanysCountryStored) {
    const long long blank = entry("1000001", march(1), "");
    const long long usd = entry("1000002", march(2), "USD");
    const long long outside = entry("1000003", day(2024, 5, 1), "");
    // Record numbers count from 1 and the vector from 0, hence the minus one. Checking for the
    // blank before listing proves that the later CAN was written by the listing and not by
    // entry().
    EXPECT_EQ("", textOf(rows("pa003")[size_t(blank - 1)].at("pa310")));
    EXPECT_EQ(
        "1000001:ACME1:CAN:REF-1000001::ACME SUPPLY "
        "1000002:ACME1:USD:REF-1000002::ACME SUPPLY",
        listed(march(1), march(31)));
    // The register is read afresh here because the write under test happens during the listing
    // above.
    const auto stored = rows("pa003");
    EXPECT_EQ("CAN", textOf(stored[size_t(blank - 1)].at("pa310")));
    EXPECT_EQ("USD", textOf(stored[size_t(usd - 1)].at("pa310")));
    EXPECT_EQ("", textOf(stored[size_t(outside - 1)].at("pa310"))) << "not listed, not written";
}

// With one date missing the whole date part drops out, but the "  -  " before the supplier stays,
// so the text then starts with spaces. An empty supplier drops both the separator and its own
// part.
TEST_F(InvoiceJournalPrintTest, TheSelectionTextNamesTheDatesOnlyWhenBothAreSet) {
    const ValueSettings dates{false, false, DateFormat::American};
    const struct {
        Date start, end;
        const char* supplier;
        const char* expected;
    } cases[] = {
        {march(1), march(31), "ACME1", "Between 03/01/24 AND 03/31/24  -  For SUPPLIER: ACME1"},
        {march(1), Date(), "ACME1", "  -  For SUPPLIER: ACME1"},
        {Date(), march(31), "ACME1", "  -  For SUPPLIER: ACME1"},
        {march(1), march(31), "", "Between 03/01/24 AND 03/31/24"},
        {Date(), Date(), "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, invoiceJournalSelection(c.start, c.end, c.supplier, dates));
}

TEST_F(InvoiceJournalPrintTest, ThePrintShowsTheTitleTheSelectionAndTheRows) {
    entry("1000001", march(1), "CAN", kVendor, kCompany, "INV-41");
    entry("1000002", march(9), "CAN", kVendor, kCompany, "INV-42");
    entry("1000003", day(2024, 4, 9), "CAN", kVendor, kCompany, "INV-43");
    setField("pa001", documentLine("1000002"), "pa110", "WINTER TIRES");
    const std::string pdf = (root_ / "pa520.pdf").string();
    // The empty hook swallows messages raised while printing. It is set outside the fixture's own
    // state, so it is taken off again right after the print and does not reach later tests.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = pdf;
    EXPECT_EQ(report::OutputResult::Done,
              print_invoice_journal(*session_, place(), kVendor, march(1), march(31), request));
    report::setMessageHook(nullptr);
    // The print must close the cursors it works with under these two aliases, in the session
    // shared with its caller.
    EXPECT_FALSE(session_->isOpen("header1"));
    EXPECT_FALSE(session_->isOpen("detail1"));
    const std::string text = torq::testing::pdfText(pdf);
    EXPECT_TRUE(torq::testing::hasPhrase(text, "INVOICE JOURNAL")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "MAPLE MOTORS")) << text;
    // The phrase has one space on each side of the dash, where invoiceJournalSelection() itself
    // gives two.
    EXPECT_TRUE(
        torq::testing::hasPhrase(text, "Between 03/01/24 AND 03/31/24 - For SUPPLIER: ACME1"))
        << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "1000001")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "INV-41")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "INV-42")) << text;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "WINTER TIRES")) << text;
    // INV-43 is dated 9 April, outside the printed range, so its absence shows that the dates
    // reach the printed page and not just the selection line.
    EXPECT_EQ(std::string::npos, text.find("INV-43")) << text;
}

TEST_F(InvoiceJournalPrintTest, EachHeadingStandsApartAboveItsColumn) {
    entry("1000001", march(1), "CAN", kVendor, kCompany, "INV-41");
    const std::string pdf = (root_ / "columns.pdf").string();
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = pdf;
    // A failed print ends the test here, as there would be no page to measure.
    ASSERT_EQ(report::OutputResult::Done,
              print_invoice_journal(*session_, place(), kVendor, march(1), march(31), request));
    report::setMessageHook(nullptr);
    const std::string text = torq::testing::pdfText(pdf);
    // The lines holding the headings and the invoice's first row.
    std::string headings, row;
    // Taking the smaller of the newline position and the text size lets a last line without a
    // newline be read too; the next start then lies past the end and stops the loop. If several
    // lines match, the last one is kept.
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        if (line.find("Control") != std::string::npos) headings = line;
        if (line.find("1000001") != std::string::npos) row = line;
        at = end + 1;
    }
    // The expected text begins with a space, so one is put in front of the trimmed headings to
    // match.
    EXPECT_EQ(" Control Date Supplier Name Invoice No. Amount Discount Freight GST PST Total Posted",
              " " + std::string(utf8::trimmed(torq::testing::singleSpaced(headings))))
        << text;
    // A left-aligned value begins under its heading (pdftotext may move it a
    // character either way).
    const auto under = [&](const std::string& heading, const std::string& value) {
        // A text that is not found gives npos, which turns into -1 as a signed number and fails
        // the check below. The signed type also keeps the difference right when the value starts
        // left of its heading: 10 against 11 passes, 10 against 12 does not.
        const long long h = static_cast<long long>(headings.find(heading));
        const long long v = static_cast<long long>(row.find(value));
        return h >= 0 && v >= 0 && std::llabs(h - v) <= 1;
    };
    EXPECT_TRUE(under("Control", "1000001")) << text;
    EXPECT_TRUE(under("Supplier", kVendor)) << text;
    EXPECT_TRUE(under("Name", "ACME SUPPLY")) << text;
    EXPECT_TRUE(under("Invoice No.", "INV-41")) << text;
}

// The only invoice is dated 1 March and the range starts on the 2nd. The result must be Empty,
// with no PDF left behind and the detail cursor closed on this early way out as well.
TEST_F(InvoiceJournalPrintTest, WithoutRowsNothingIsPrinted) {
    entry("1000001", march(1));
    const std::string pdf = (root_ / "none.pdf").string();
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = pdf;
    EXPECT_EQ(report::OutputResult::Empty,
              print_invoice_journal(*session_, place(), kVendor, march(2), march(31), request));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(session_->isOpen("detail1"));
}

}  // namespace
}  // namespace torq::payables
