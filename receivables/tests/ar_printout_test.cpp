// The transaction print-out's rules: the customer header and the group it
// covers, the open items with their ageing, the history with or without the
// complete list, the period texts, and the transaction rows with their
// range and order.
#include "receivables/ar_printout.h"

#include "platform/db/cursor.h"
#include "platform/value/convert.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The ages below are offsets from this fixed date, so the expected buckets do not depend on the
// day the tests run.
const Date kToday = Date::fromYmd(2024, 6, 30);

// The helpers write rows straight into the customer and receivable tables of the shared session,
// and each test then calls the print-out functions on that same session.
class Printout : public ReceivableTest {
  protected:
    // Fields not given in `more` are left unset, which is how the tests get a customer without a
    // group, a VIN or a first address line.
    void customer(const char* number, db::FieldValues more = {}, const char* company = kCompany) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(company)},
                                  {"cu1d9", Value::character(number)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        // Each helper closes the name "fixture" before returning, because the next call opens a
        // table under that same name.
        session_->close("fixture");
    }

    void item(bool history, const char* account, const char* document, int line, const char* type,
              Date date, const char* amount, const char* payment = "",
              const char* company = kCompany) {
        db::Cursor& c = session_->use(history ? "ar002" : "ar001", "fixture");
        // The two tables name their fields differently, so fields are addressed by position and
        // one list of values serves both.
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(money(amount))},
                  {f(7), Value::character("CAN")},
                  {f(8), Value::character(payment)},
                  {f(9), Value::character(std::string("REF") + document)}});
        session_->close("fixture");
    }

    // Reduces each row to invoice and type, so one list checks both selection and order. A row
    // that prints no invoice number comes out as "/REC".
    static std::vector<std::string> shown(const std::vector<PrintoutRow>& rows) {
        std::vector<std::string> out;
        for (const PrintoutRow& r : rows) out.push_back(r.invoice + "/" + r.transtype);
        return out;
    }
};

TEST_F(Printout, CurrentItemsAgeByTheLastDocumentLineBeforeThem) {
    // A line before any document line ages by its own date; a document line
    // sets the date for every line after it until the next one.
    item(false, kCustomer, "0000001", 1, "REC", kToday.addDays(-65), "-10.00");
    // This invoice is 45 days old and the receipt after it 1 day old. Both fall in the over-30
    // bucket, which makes 250.00 - 50.00 = 200.00.
    item(false, kCustomer, "0000002", 0, "INV", kToday.addDays(-45), "250.00");
    item(false, kCustomer, "0000002", 1, "REC", kToday.addDays(-1), "-50.00");
    item(false, kCustomer, "0000003", 0, "INV", kToday.addDays(-95), "100.00");
    item(false, kCustomer, "0000004", 1, "REC", kToday.addDays(-2), "-20.00");
    item(false, kCustomer, "0000005", 0, "INV", kToday, "7.00");
    // The next two items belong to another customer and another company. Both are old enough to
    // raise the over-90 total if either filter failed.
    item(false, kOtherCustomer, "0000009", 0, "INV", kToday.addDays(-200), "1.00");
    item(false, kCustomer, "0000006", 0, "INV", kToday.addDays(-100), "3.00", "", kOtherCompany);
    const CurrentItems items = currentItems(*session_, kCompany, {kCustomer}, kToday);
    // The invoice number prints on the first line found for a document, so the receipt of 0000002
    // is blank while 0000004 shows its number on a receipt.
    EXPECT_EQ((std::vector<std::string>{"0000001/REC", "0000002/INV", "/REC", "0000003/INV",
                                        "0000004/REC", "0000005/INV"}),
              shown(items.rows));
    EXPECT_EQ(money("7.00"), items.ageing.current);
    EXPECT_EQ(money("200.00"), items.ageing.over30days);
    EXPECT_EQ(money("-10.00"), items.ageing.over60days);
    EXPECT_EQ(money("80.00"), items.ageing.over90days);
    // 7.00 + 200.00 - 10.00 + 80.00 = 277.00, so the total is the sum of the four buckets.
    EXPECT_EQ(money("277.00"), items.ageing.owning);
    const PrintoutRow& receipt = items.rows[2];
    // A negative amount prints without its sign and with CR after it.
    EXPECT_EQ("     50.00CR", receipt.amount);
    EXPECT_EQ("CAN$", receipt.currencycd);
    EXPECT_EQ("REF0000002", receipt.transmemo);
}

TEST_F(Printout, AGroupListsEveryMemberUnderTheCustomerPassedAsMultiple) {
    customer("A1", {{"cu1a0", Value::character("FLEET")},
                    {"cu101", Value::character("VIN-A1")},
                    {"cu102", Value::character("JANE")},
                    {"cu104", Value::character("DOE")},
                    {"cu107", Value::character("PO BOX 7")},
                    {"cu108", Value::character("OTTAWA")},
                    {"cu109", Value::character("ON")},
                    {"cu111", Value::character("K1A 0B1")}});
    customer("A2", {{"cu1a0", Value::character("FLEET")}});
    // A3 is in another group and A4, below, in another company, so neither may join the FLEET
    // list.
    customer("A3", {{"cu1a0", Value::character("OTHER")}});
    customer("A4", {{"cu1a0", Value::character("FLEET")}}, kOtherCompany);
    for (const char* n : {"A1", "A2", "A3"}) item(false, n, n, 0, "INV", kToday, "1.00");
    const std::vector<std::string> members = printoutCustomers(*session_, kCompany, "A1", "FLEET");
    EXPECT_EQ((std::vector<std::string>{"A1", "A2"}), members);
    // With a blank group the result is the customer alone, even though A1 has FLEET on file.
    EXPECT_EQ((std::vector<std::string>{"A1"}), printoutCustomers(*session_, kCompany, "A1", ""));
    EXPECT_EQ((std::vector<std::string>{"A1/INV", "A2/INV"}),
              shown(currentItems(*session_, kCompany, members, kToday).rows));

    PrintoutCustomer group = printoutCustomer(*session_, kCompany, "A1", "FLEET");
    // Passing a group replaces the code, while the name and address still come from the customer
    // passed in.
    EXPECT_EQ("*MULTIPLE*", group.code);
    EXPECT_EQ("JANE DOE", group.name);
    // A blank first address line moves the others up.
    EXPECT_EQ("PO BOX 7", group.address1);
    EXPECT_EQ("OTTAWA, ON, K1A 0B1", group.address2);
    EXPECT_EQ("", group.address3);
    // The code is the VIN when there is one. A2 has none and falls back to its customer number.
    EXPECT_EQ("VIN-A1", printoutCustomer(*session_, kCompany, "A1", "").code);
    EXPECT_EQ("A2", printoutCustomer(*session_, kCompany, "A2", "").code);
    // An unknown number gives a default-constructed header rather than an error.
    EXPECT_EQ(PrintoutCustomer{}, printoutCustomer(*session_, kCompany, "NONE", ""));
}

TEST_F(Printout, HistoryShowsEachInvoicesFirstLineAndCreditNotesOrEveryLine) {
    item(true, kCustomer, "0000001", 0, "INV", kToday.addDays(-9), "100.00");
    item(true, kCustomer, "0000001", 1, "REC", kToday.addDays(-8), "-60.00");
    item(true, kCustomer, "0000001", 2, "C/N", kToday.addDays(-7), "-40.00");
    item(true, kCustomer, "0000002", 1, "REC", kToday.addDays(-5), "-5.00");
    item(true, kCustomer, "0000002", 2, "REC", kToday.addDays(-4), "-5.00");
    const struct {
        bool complete;
        std::vector<std::string> rows;
    } cases[] = {
        {false, {"0000001/INV", "/C/N", "0000002/REC"}},
        {true, {"0000001/INV", "/REC", "/C/N", "0000002/REC", "/REC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete);
        EXPECT_EQ(c.rows, shown(historyItems(*session_, kCompany, {kCustomer}, c.complete)));
    }
    // Between two dates a credit note is kept without its document line.
    const ValueSettings dates{false, true, DateFormat::American};
    const HistoryPeriod period =
        historyPeriod(dtoc(kToday.addDays(-7), dates), dtoc(kToday.addDays(-6), dates), dates);
    // The period runs from June 23 to June 24 and the credit note falls on its first day, so the
    // start is inclusive. Its invoice number stays blank because rows are numbered before the
    // period is applied.
    EXPECT_EQ((std::vector<std::string>{"/C/N"}),
              shown(withinPeriod(historyItems(*session_, kCompany, {kCustomer}, false), period)));
}

TEST_F(Printout, HistoryPeriodShowsTheDatesAsTypedAndIgnoresNonDates) {
    const ValueSettings dates{false, true, DateFormat::American};
    const struct {
        const char *start, *end, *text;
        Date from, to;
    } cases[] = {
        {"06/01/2024", "6/30/24", "From 06/01/2024 To 6/30/24", Date::fromYmd(2024, 6, 1),
         Date::fromYmd(2024, 6, 30)},
        {"06/01/2024", "", "From 06/01/2024", Date::fromYmd(2024, 6, 1), Date()},
        {"", "06/30/2024", "Up To 06/30/2024", Date(), Date::fromYmd(2024, 6, 30)},
        {"13/45/2024", "JUNE", "", Date(), Date()},
        {"", "", "", Date(), Date()},
    };
    // The text repeats what was typed, so 6/30/24 is not rewritten even though it is read as 2024.
    // An entry that is no date, such as month 13, leaves its bound empty and adds nothing to the
    // text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "|" + c.end);
        const HistoryPeriod p = historyPeriod(c.start, c.end, dates);
        EXPECT_EQ(c.text, p.text);
        EXPECT_EQ(c.from, p.start);
        EXPECT_EQ(c.to, p.end);
    }
}

TEST_F(Printout, TransactionRowsTakeTheOneCustomersLinesInTheRangeAndOrder) {
    customer(kCustomer, {{"cu102", Value::character("JANE")},
                         {"cu103", Value::character("Q")},
                         {"cu104", Value::character("DOE")}});
    // The customer's lines are split over the current and history tables, and the expected lists
    // interleave them, so both tables must be read before sorting.
    item(false, kCustomer, "0000002", 0, "INV", Date::fromYmd(2024, 5, 1), "50.00");
    item(false, kCustomer, "0000002", 1, "REC", Date::fromYmd(2024, 5, 20), "-10.00", "CHQ44");
    item(true, kCustomer, "0000001", 0, "INV", Date::fromYmd(2024, 5, 10), "30.00");
    item(true, kCustomer, "0000001", 1, "REC", Date::fromYmd(2024, 6, 15), "-30.00");
    item(false, kOtherCustomer, "0000003", 0, "INV", Date::fromYmd(2024, 5, 2), "1.00");
    item(false, kCustomer, "0000004", 0, "INV", Date::fromYmd(2024, 5, 3), "1.00", "",
         kOtherCompany);
    const auto keys = [](const std::vector<TransactionRow>& rows) {
        std::vector<std::string> out;
        for (const TransactionRow& r : rows)
            out.push_back(r.invoice + "/" + std::to_string(r.seqno));
        return out;
    };
    const struct {
        const char* name;
        Date start, end;
        bool byDate;
        std::vector<std::string> rows;
    } cases[] = {
        {"by date",
         Date::fromYmd(2024, 5, 1),
         Date::fromYmd(2024, 5, 31),
         true,
         {"0000002/0", "0000001/0", "0000002/1"}},
        {"by invoice",
         Date::fromYmd(2024, 5, 1),
         Date::fromYmd(2024, 6, 30),
         false,
         {"0000001/0", "0000001/1", "0000002/0", "0000002/1"}},
        {"ending only", Date(), Date::fromYmd(2024, 5, 15), true, {"0000002/0", "0000001/0"}},
        {"starting only", Date::fromYmd(2024, 5, 1), Date(), true, {}},
    };
    // By date, the May 10 history line falls between the May 1 and May 20 current lines. By
    // invoice, 0000001 comes first despite its later dates. An empty start leaves the range open
    // below, but an empty end matches no rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows,
                  keys(transactionRows(*session_, kCompany, kCustomer, c.start, c.end, c.byDate)));
    }
    const std::vector<TransactionRow> rows =
        transactionRows(*session_, kCompany, kCustomer, Date(), Date::fromYmd(2024, 5, 31), false);
    // Stops the test here if the count is wrong, since the checks below index into the rows. The
    // June 15 receipt is past the end date, which leaves three.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(kCustomer, rows[2].vin);
    EXPECT_EQ("JANE Q DOE", rows[2].custname);
    // The memo is the payment text when there is one, and otherwise the reference, as the invoice
    // row below shows.
    EXPECT_EQ("CHQ44", rows[2].transmemo);
    EXPECT_EQ("REF0000002", rows[1].transmemo);
    // A number not on file keeps its lines, with a blank VIN and name.
    const std::vector<TransactionRow> unknown = transactionRows(
        *session_, kCompany, kOtherCustomer, Date(), Date::fromYmd(2024, 5, 31), true);
    ASSERT_EQ(1u, unknown.size());
    EXPECT_EQ("", unknown[0].vin);
    EXPECT_EQ("", unknown[0].custname);
    EXPECT_EQ(
        "From: 05/01/2024  To: 05/31/2024",
        transactionPeriod(Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 5, 31), ValueSettings{}));
}

TEST_F(Printout, TheCurrentPrintHasOneAgeingRowAndTheHistoryNone) {
    PrintoutHeader header;
    header.title = "T";
    header.customer.name = "JANE DOE";
    std::vector<PrintoutRow> rows(2);
    rows[0].remarks = std::string(60, 'R');
    buildPrintoutCursors(*session_, header, PrintoutAgeing{money("5.00")}, rows, "CURRENT_RPT");
    EXPECT_EQ(1, session_->cursor("ageing").recordCount());
    EXPECT_EQ(2, session_->cursor("CURRENT_RPT").recordCount());
    EXPECT_EQ("JANE DOE", session_->cursor("header1").text("rpt200"));
    // Building again in the same session without ageing must leave that cursor empty, so the row
    // from the first call may not remain.
    buildPrintoutCursors(*session_, header, std::nullopt, rows, "HISTORY_RPT");
    EXPECT_EQ(0, session_->cursor("ageing").recordCount());
    // The 60 characters are cut to the 40 the field holds. Only the first row has remarks, so this
    // also needs the cursor left on its first record.
    EXPECT_EQ(std::string(40, 'R'), session_->cursor("HISTORY_RPT").text("remarks"));
}

}  // namespace
}  // namespace torq::receivables
