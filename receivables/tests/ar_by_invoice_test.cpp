// The receivables by invoice number and by transaction: which lines each
// bucket choice lists, the summary rows, the account filter with the
// invoice balance over all its lines, and the ranges and sorts of the
// report by transaction.
#include "receivables/ar_by_invoice.h"

#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The ages in the fixture and the day passed to the report both come from this constant, so no
// line drifts into another bucket as the clock moves on.
const Date kToday = Date::fromYmd(2024, 6, 30);

// Both tests read this one set of records and compare whole lists, so a line added here can change
// the expected rows of either.
class ByInvoice : public ReceivableTest {
  protected:
    // The helpers below write through session_, which this class doesn't open itself, so the base
    // SetUp has to run first.
    void SetUp() override {
        ReceivableTest::SetUp();
        customer("S-1", {{"cu105", Value::character("ZED MOTORS")}});
        customer("S-2", {{"cu102", Value::character("ANN")}, {"cu104", Value::character("ROE")}});
        // S-1: an invoice 40 days old paid in part 5 days ago; one settled;
        // one dated tomorrow.
        item(false, "S-1", "0000001", 0, "INV", kToday.addDays(-40), "100.00", "1200");
        // The payment ages by its own date: at 5 days it is current, while its invoice at 40 days
        // sits in the 30 day bucket. Choosing current alone therefore lists -30.00 under 0000001.
        item(false, "S-1", "0000001", 1, "REC", kToday.addDays(-5), "-30.00", "1200");
        // 20.00 - 20.00 leaves nothing owing, so no bucket choice lists 0000002, but the report by
        // transaction still shows both of its lines.
        item(false, "S-1", "0000002", 0, "INV", kToday.addDays(-70), "20.00", "1200");
        item(false, "S-1", "0000002", 1, "REC", kToday.addDays(-65), "-20.00", "1200");
        item(false, "S-1", "0000003", 0, "INV", kToday.addDays(1), "5.00", "1200");
        // S-2: an on-account payment; an invoice whose second line, on
        // another account, cancels it.
        item(false, "S-2", "*000001", 0, "O/A", kToday.addDays(-3), "-50.00", "1200");
        item(false, "S-2", "0000004", 0, "INV", kToday.addDays(-2), "8.00", "1200");
        // Seen through account 1300 alone, this invoice would stand at -8.00. The case filtered on
        // 1300 expects it left out, because the balance is 8.00 - 8.00 = 0 over both accounts.
        item(false, "S-2", "0000004", 1, "C/N", kToday.addDays(-1), "-8.00", "1300");
        // A customer not on file, history and another company.
        item(false, "X-9", "0000005", 0, "INV", kToday.addDays(-1), "1.00", "1300");
        // The by-invoice report leaves history out, so 0000006 appears only in the report by
        // transaction.
        item(true, "S-2", "0000006", 0, "INV", kToday.addDays(-9), "4.00", "1200");
        item(false, "S-1", "0000007", 0, "INV", kToday.addDays(-1), "9.00", "1200", kOtherCompany);
    }

    // The extra fields are appended behind the company and number. Closing the alias at the end
    // leaves "fixture" free for the next helper call.
    void customer(const char* number, db::FieldValues more) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(kCompany)},
                                  {"cu1d9", Value::character(number)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        session_->close("fixture");
    }

    void item(bool history, const char* account, const char* document, int line, const char* type,
              Date date, const char* amount, const char* gl, const char* company = kCompany) {
        db::Cursor& c = session_->use(lineTable(history), "fixture");
        // The flag that chose the table must also choose its field names, so one list of column
        // numbers serves both open items and history.
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(money(amount))},
                  {f(7), Value::character("CAN")},
                  {f(12), Value::character(gl)}});
        session_->close("fixture");
    }

    // Joining the rows in list order lets one string comparison check order, count, types and
    // amounts together. A type can hold a slash itself: the on-account row reads
    // *000001/O/A/-50.00.
    static std::string keys(const std::vector<ReceivableReportRow>& rows) {
        std::string out;
        for (const ReceivableReportRow& r : rows)
            out += (out.empty() ? "" : " ") + r.invoice + "/" + r.transtype + "/" +
                   r.s_amount.toString(2);
        return out;
    }
};

TEST_F(ByInvoice, BucketsAndTheInvoiceBalanceChooseTheLines) {
    const struct {
        const char* name;
        std::array<bool, 4> buckets;
        std::string account;
        bool summary;
        const char* rows;
    } cases[] = {
        {"every bucket, detail",
         {true, true, true, true},
         "",
         false,
         "*000001/O/A/-50.00 0000001/INV/100.00 0000001/REC/-30.00 0000003/INV/5.00 "
         "0000005/INV/1.00"},
        {"every bucket, summary",
         {true, true, true, true},
         "",
         true,
         "*000001/O/A/-50.00 0000001/INV/70.00 0000003/INV/5.00 0000005/INV/1.00"},
        {"current only: the payment line alone",
         {true, false, false, false},
         "",
         true,
         "*000001/O/A/-50.00 0000001/REC/-30.00 0000003/INV/5.00 0000005/INV/1.00"},
        {"30 days only", {false, true, false, false}, "", false, "0000001/INV/100.00"},
        {"one account: the balance still over every line",
         {true, true, true, true},
         "1300",
         false,
         "0000005/INV/1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivableReportScope scope{kCompany, "", c.account};
        EXPECT_EQ(c.rows,
                  keys(receivablesByInvoice(*session_, scope, c.buckets, kToday, c.summary)));
    }
    const auto rows =
        receivablesByInvoice(*session_, {kCompany, "", ""}, {true, true, true, true}, kToday, true);
    EXPECT_EQ("", rows[0].amount);  // a summary row has no amount text
    const auto detail = receivablesByInvoice(*session_, {kCompany, "", ""},
                                             {true, true, true, true}, kToday, false);
    // Row 0 is the on-account payment: a credit shows as a positive figure with CR behind it.
    EXPECT_EQ("     50.00CR", detail[0].amount);
    EXPECT_EQ("ANN ROE", detail[0].custname);
    // Row 4 is 0000005 on X-9: a line without a customer record is still listed, with an empty
    // vin.
    EXPECT_EQ("", detail[4].vin);
}

// An empty Date leaves that side open, and both bounds are inclusive: the end 9 days back takes in
// 0000006 of that very day, and the start 5 days back takes in the receipt on 0000001. By
// customer, the blank name of X-9 sorts before ANN ROE and ZED MOTORS.
TEST_F(ByInvoice, TransactionsComeFromBothTablesInTheRangeAndOrder) {
    const struct {
        const char* name;
        Date start, end;
        TransactionOrder order;
        const char* rows;
    } cases[] = {
        {"ending only, by date", Date(), kToday.addDays(-9), TransactionOrder::Date,
         "0000002/INV/20.00 0000002/REC/-20.00 0000001/INV/100.00 0000006/INV/4.00"},
        {"starting only: no upper bound", kToday, Date(), TransactionOrder::InvoiceNo,
         "0000003/INV/5.00"},
        {"by printed name: not found first", kToday.addDays(-5), kToday, TransactionOrder::Customer,
         "0000005/INV/1.00 *000001/O/A/-50.00 0000004/INV/8.00 0000004/C/N/-8.00 "
         "0000001/REC/-30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows, keys(receivablesByTransaction(*session_, {kCompany, "", ""}, c.start,
                                                        c.end, c.order)));
    }
}

}  // namespace
}  // namespace torq::receivables
