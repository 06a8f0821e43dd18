// The receivables by customer as of a date: which open and history lines
// are selected, how each is aged by its own date, the customers' texts,
// groups, undeposited payments, the account and funding choices, and the
// summary and detail rows with their order and totals.
#include "receivables/ar_by_customer.h"

#include <map>

#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// A fixed as-of date, from which the fixture derives each line's date. The ages in the tests
// therefore do not depend on the day they are run.
const Date kAsOf = day(2024, 6, 30);

// One receivable line to be written to either table. The defaults give an ordinary CAN line on
// account 1200 of the tested company, so a case spells out the later members just when it needs to
// reach one of them.
struct Line {
    const char* customer;
    const char* invoice;
    int line;
    const char* type;
    int daysBack;  // before the as-of date; negative: after it
    const char* amount;
    const char* currency = "CAN";
    const char* account = "1200";
    const char* funding = "";
    const char* company = kCompany;
    bool interCompany = false;
};

// One directory entry. The members are plain pointers, so texts built at run time must outlive the
// list that refers to them.
struct Customer {
    const char* number;
    const char* first = "";
    const char* last = "";
    const char* companyName = "";
    const char* vin = "";
    const char* group = "";
    const char* payment = "";
};

class ByCustomer : public ReceivableTest {
  protected:
    // The cheque and reference texts are derived from the line and invoice numbers, so a report
    // row can be traced to its source: invoice 0000004 must show REF0000004.
    void write(bool history, const std::vector<Line>& lines) {
        db::Cursor& c = session_->use(lineTable(history), "fixture");
        const auto f = [&](int n) { return lineField(n, history); };
        for (const Line& l : lines)
            c.append({{f(0), Value::character(l.company)},
                      {f(1), Value::character(l.customer)},
                      {f(2), Value::character(l.invoice)},
                      {f(3), Value::character(lineNumberText(l.line))},
                      {f(4), Value::character(l.type)},
                      {f(5), Value::date(kAsOf.addDays(-l.daysBack))},
                      {f(6), Value::numeric(money(l.amount))},
                      {f(7), Value::character(l.currency)},
                      {f(8), Value::character("CHQ" + std::to_string(l.line))},
                      {f(9), Value::character("REF" + std::string(l.invoice))},
                      {f(12), Value::character(l.account)},
                      {f(14), Value::character(l.funding)},
                      {f(16), Value::logical(l.interCompany)}});
        session_->close("fixture");
    }
    // Writes to the given session, or to the fixture's own when there is none, which lets a test
    // fill the directory of a second company. The address and telephone are the same for everyone,
    // and the rows are all filed under kCompany.
    void customers(const std::vector<Customer>& list, db::Session* session = nullptr) {
        db::Session& s = session ? *session : *session_;
        db::Cursor& c = s.use("cu001", "fixture");
        for (const Customer& k : list)
            c.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(k.number)},
                      {"cu102", Value::character(k.first)},
                      {"cu104", Value::character(k.last)},
                      {"cu105", Value::character(k.companyName)},
                      {"cu101", Value::character(k.vin)},
                      {"cu1a0", Value::character(k.group)},
                      {"cu191", Value::character(k.payment)},
                      {"cu106", Value::character("12 KING ST")},
                      {"cu108", Value::character("HAMILTON")},
                      {"cu109", Value::character("ON")},
                      {"cu111", Value::character("L8P 1A1")},
                      {"cu112", Value::character("905-555-0101")}});
        s.close("fixture");
    }

    // Sets just the company and the date. The other choices keep their defaults, under which all
    // four ageing columns are shown and no account, group or funding choice applies.
    CustomerReportRequest request() const {
        CustomerReportRequest r;
        r.company = kCompany;
        r.asOf = kAsOf;
        return r;
    }

    // "number currency total current/30/60/90" of each summary row.
    std::vector<std::string> summary(const CustomerReportRequest& r) {
        std::vector<std::string> out;
        for (const CustomerSummaryRow& row : receivablesByCustomer(*session_, r))
            out.push_back(row.customerno + " " + row.ccurrency + " " + text(row.amounts));
        return out;
    }
    // "number invoice/line-type amount-text" of each detail row.
    std::vector<std::string> detail(const CustomerReportRequest& r) {
        std::vector<std::string> out;
        for (const CustomerDetailRow& row : receivablesByCustomerDetail(*session_, r).rows)
            out.push_back(row.customerno + " " + row.invoice + "/" + row.transtype + " " +
                          row.amounts.totaldue.toString(2));
        return out;
    }
    // Writes the total first and then the four columns from current to over 90 days, so one string
    // comparison also shows whether the total agrees with its columns.
    static std::string text(const AgedAmounts& a) {
        return a.totaldue.toString(2) + " " + a.current.toString(2) + "/" +
               a.over30days.toString(2) + "/" + a.over60days.toString(2) + "/" +
               a.over90days.toString(2);
    }
};

TEST_F(ByCustomer, OpenItemsAndHistoryStillUnpaidAtTheDateAgedByEachLinesOwnDate) {
    customers({{"S-1", "ANN", "ALLEN"}, {"S-2", "BOB", "BROWN"}, {"S-3", "CY", "COLE"}});
    // Each line is aged by its own date, so one invoice can fall into two columns: S-1 has 100.00
    // over 90 days and -40.00 current, together 60.00. S-3's 30.00 and -30.00 come to nothing and
    // the summary drops the customer.
    write(false, {
                     // 95 and 10 days: the invoice over 90, the payment current.
                     {"S-1", "0000001", 0, "INV", 95, "100.00"},
                     {"S-1", "0000001", 1, "REC", 10, "-40.00"},
                     // After the as-of date: not yet there.
                     {"S-1", "0000002", 0, "INV", -1, "500.00"},
                     // 45 days, 30 to 59.
                     {"S-2", "0000003", 0, "INV", 45, "20.00"},
                     // Two lines cancelling at the date: the customer is gone.
                     {"S-3", "0000004", 0, "INV", 70, "30.00"},
                     {"S-3", "0000004", 1, "REC", 5, "-30.00"},
                     // Another company whose code starts with ours.
                     {"S-2", "0000005", 0, "INV", 1, "9.00", "CAN", "1200", "", kOtherCompany},
                 });
    // An invoice in history counts if something on it is dated after the as-of date. 0000010 was
    // paid three days later, so its 50.00 is still owing at 65 days; 0000011 was paid on the date
    // itself and is left out.
    write(true, {
                    // Paid after the as-of date: listed with the lines up to it.
                    {"S-2", "0000010", 0, "INV", 65, "50.00"},
                    {"S-2", "0000010", 1, "REC", -3, "-50.00"},
                    // Paid on the as-of date: not listed.
                    {"S-2", "0000011", 0, "INV", 65, "70.00"},
                    {"S-2", "0000011", 1, "REC", 0, "-70.00"},
                    {"S-1", "0000012", 0, "INV", 65, "5.00", "CAN", "1200", "", kOtherCompany},
                });
    EXPECT_EQ((std::vector<std::string>{"S-1 CAN 60.00 -40.00/0.00/0.00/100.00",
                                        "S-2 CAN 70.00 0.00/20.00/50.00/0.00"}),
              summary(request()));
    // The detail keeps lines that cancel; each customer's rows by invoice and line.
    EXPECT_EQ((std::vector<std::string>{"S-1 0000001/INV 100.00", "S-1 0000001/REC -40.00",
                                        "S-2 0000003/INV 20.00", "S-2 0000010/INV 50.00",
                                        "S-3 0000004/INV 30.00", "S-3 0000004/REC -30.00"}),
              detail(request()));

    // A clear column leaves the totals too; a customer owing only such
    // amounts is not listed.
    CustomerReportRequest no90 = request();
    // The switches run from current to over 90 days. Without the last one S-1 loses its 100.00 and
    // is left with a total of -40.00, so the total is the sum of the shown columns and not the
    // balance owed.
    no90.buckets = {true, true, true, false};
    EXPECT_EQ((std::vector<std::string>{"S-1 CAN -40.00 -40.00/0.00/0.00/0.00",
                                        "S-2 CAN 70.00 0.00/20.00/50.00/0.00"}),
              summary(no90));
    CustomerReportRequest only90 = request();
    only90.buckets = {false, false, false, true};
    EXPECT_EQ((std::vector<std::string>{"S-1 CAN 100.00 0.00/0.00/0.00/100.00"}), summary(only90));
    // The choice of columns also filters the detail: S-1's payment is current, so it disappears
    // although it belongs to the invoice that is listed.
    EXPECT_EQ((std::vector<std::string>{"S-1 0000001/INV 100.00"}), detail(only90));

    // A blank as-of date selects nothing.
    CustomerReportRequest blank = request();
    blank.asOf = Date();
    EXPECT_TRUE(summary(blank).empty());
    EXPECT_TRUE(detail(blank).empty());
}

TEST_F(ByCustomer, CustomersAreDescribedAndOrderedByPrintedName) {
    // The three forms of a name: a person with a company gives "ZED YOUNG [ACME LTD]", a company
    // alone gives its own name, and a person alone just first and last. Where no VIN is on file
    // the customer number takes its place.
    customers({{"S-1", "ZED", "YOUNG", "ACME LTD", "1FTVIN0000000001"},
               {"S-2", "", "", "BETA CORP"},
               {"S-3", "AL", "ADAMS"}});
    // S-9 has a line but no directory entry. It must still be listed, since leaving it out would
    // make the totals too small.
    write(false, {{"S-1", "0000001", 0, "INV", 1, "10.00"},
                  {"S-1", "0000002", 0, "INV", 1, "1.00", "USA"},
                  {"S-2", "0000003", 0, "INV", 1, "10.00"},
                  {"S-3", "0000004", 0, "INV", 1, "10.00"},
                  {"S-9", "0000005", 0, "INV", 1, "10.00"}});
    const std::vector<CustomerSummaryRow> rows = receivablesByCustomer(*session_, request());
    std::vector<std::string> names;
    for (const CustomerSummaryRow& r : rows)
        names.push_back(r.cname + "|" + r.customerno + "|" + r.ccurrency + "|" + r.vin);
    // A customer not on file has no name and sorts first; two currencies
    // give two rows.
    EXPECT_EQ(
        (std::vector<std::string>{"|S-9|CAN|", "AL ADAMS|S-3|CAN|S-3", "BETA CORP|S-2|CAN|S-2",
                                  "ZED YOUNG [ACME LTD]|S-1|CAN|1FTVIN0000000001",
                                  "ZED YOUNG [ACME LTD]|S-1|USA|1FTVIN0000000001"}),
        names);
    // rows[1] is S-3, the first customer with a name, and rows[0] is the unknown S-9, whose
    // address stays empty instead of showing bare commas.
    EXPECT_EQ("12 KING ST , HAMILTON, ON   L8P 1A1", rows[1].ccustaddress);
    EXPECT_EQ("", rows[0].ccustaddress);

    const CustomerDetailReport d = receivablesByCustomerDetail(*session_, request());
    ASSERT_EQ(5u, d.rows.size());
    // The detail follows the same name order as the summary, so index 1 is again S-3, whose single
    // line is invoice 0000004.
    EXPECT_EQ("905-555-0101", d.rows[1].restel);
    EXPECT_EQ("     10.00  ", d.rows[1].amount);
    EXPECT_EQ("CAN$", d.rows[1].currencycd);
    EXPECT_EQ("REF0000004", d.rows[1].transmemo);
    // Four lines of 10.00 and one of 1.00. The USA line is added at its face value, without
    // conversion, although the summary keeps the currencies in separate rows.
    EXPECT_EQ("41.00 41.00/0.00/0.00/0.00", text(d.totals));
}

TEST_F(ByCustomer, ManyCustomersAreDescribedAsAFewAre) {
    // Past a few dozen customers the directory is read whole instead of one
    // customer at a time; the texts must not change with it.
    std::vector<std::string> numbers;
    for (int n = 1; n <= 150; ++n) numbers.push_back("S-" + std::to_string(1000 + n));
    std::vector<std::string> firsts;
    // Both string vectors are completed before the next loop takes c_str() pointers into them.
    // Adding to either one afterwards could move the strings and leave those pointers dangling.
    for (int n = 1; n <= 150; ++n) firsts.push_back("F" + std::to_string(n));
    std::vector<Customer> list;
    std::vector<Line> lines;
    for (size_t i = 0; i < numbers.size(); ++i) {
        list.push_back({numbers[i].c_str(), firsts[i].c_str(), "SMITH"});
        lines.push_back({numbers[i].c_str(), "0000001", int(i), "INV", 1, "10.00"});
    }
    customers(list);
    // S-9999 is on file in another company only; S-0001 nowhere.
    db::Cursor& other = session_->use("cu001", "other");
    other.append({{"cu100", Value::character("OTHER")},
                  {"cu1d9", Value::character("S-9999")},
                  {"cu102", Value::character("ELSEWHERE")}});
    session_->close("other");
    // Two lines without a usable directory entry. S-9999 exists in company OTHER only, so reading
    // the whole directory must still filter by company or ELSEWHERE would appear as its name.
    lines.push_back({"S-9999", "0000002", 0, "INV", 1, "5.00"});
    lines.push_back({"S-0001", "0000003", 0, "INV", 1, "5.00"});
    write(false, lines);

    std::map<std::string, std::string> names;
    for (const CustomerSummaryRow& r : receivablesByCustomer(*session_, request()))
        names[r.customerno] = r.cname;
    // 150 customers and the two without an entry. This must come before the lookups below, because
    // operator[] creates an empty name for a missing number and the last two checks would then
    // pass even if those rows were not reported.
    ASSERT_EQ(152u, names.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(firsts[i] + " SMITH", names[numbers[i]]) << numbers[i];
    EXPECT_EQ("", names["S-9999"]);
    EXPECT_EQ("", names["S-0001"]);
}

TEST_F(ByCustomer, AGroupsLinesGoUnderItsFirstCustomer) {
    // S-1 is the first of ROTARY and S-4 the first of LIONS, yet neither has a line of its own.
    // The first customer is therefore taken from the directory and not from the customers that owe
    // something.
    customers({{"S-1", "ANN", "ALLEN", "", "", "ROTARY"},
               {"S-2", "BOB", "BROWN", "", "1FTVIN0000000002", "ROTARY"},
               {"S-3", "CY", "COLE", "", "", "ROTARY"},
               {"S-4", "DEE", "DUNN", "", "1FTVIN0000000004", "LIONS"},
               {"S-5", "EVE", "EVANS", "", "1FTVIN0000000005", "LIONS"},
               {"S-6", "FAY", "FOX"}});
    // Under ROTARY the 10.00 of S-2 and the 5.00 of S-3 make 15.00 for S-1, and the 7.00 of S-5
    // goes to S-4. S-6 has no group and keeps its own row.
    write(false, {{"S-2", "0000001", 0, "INV", 1, "10.00"},
                  {"S-3", "0000002", 0, "INV", 1, "5.00"},
                  {"S-5", "0000003", 0, "INV", 1, "7.00"},
                  {"S-6", "0000004", 0, "INV", 1, "3.00"}});
    CustomerReportRequest r = request();
    r.groupName = true;
    std::vector<std::string> rows;
    for (const CustomerSummaryRow& row : receivablesByCustomer(*session_, r))
        rows.push_back(row.customerno + "|" + row.cname + "|" + row.vin + "|" +
                       row.amounts.totaldue.toString(2));
    // The first customer without a vehicle keeps its number as the VIN; a
    // real VIN is shown blank.
    EXPECT_EQ((std::vector<std::string>{"S-1|ANN ALLEN|S-1|15.00", "S-4|DEE DUNN||7.00",
                                        "S-6|FAY FOX|S-6|3.00"}),
              rows);
    EXPECT_EQ((std::vector<std::string>{"S-1 0000001/INV 10.00", "S-1 0000002/INV 5.00",
                                        "S-4 0000003/INV 7.00", "S-6 0000004/INV 3.00"}),
              detail(r));
    // Without the option every customer stands alone.
    EXPECT_EQ(4u, summary(request()).size());
}

TEST_F(ByCustomer, AccountFundingAndUndepositedPayments) {
    // S-1 has FINANCE as its payment text and S-2 has none. Both have a "**" line below, so the
    // funding choice has to test the customer as well as the line.
    customers({{"S-1", "ANN", "ALLEN", "", "", "", "FINANCE"}, {"S-2", "BOB", "BROWN"}});
    write(false, {{"S-1", "0000001", 0, "INV", 40, "100.00", "CAN", "1200"},
                  {"S-1", "0000001", 1, "REC", 2, "-60.00", "CAN", "1200", "**"},
                  {"S-2", "0000002", 0, "INV", 3, "25.00", "CAN", "1300"},
                  {"S-2", "0000002", 1, "REC", 2, "-5.00", "CAN", "1300", "**"}});
    CustomerReportRequest account = request();
    // Both lines of S-2 are on account 1300: 25.00 less 5.00 gives 20.00. S-1's lines on 1200 are
    // left out.
    account.account = "1300";
    EXPECT_EQ((std::vector<std::string>{"S-2 CAN 20.00 20.00/0.00/0.00/0.00"}), summary(account));
    // Funding in transit: the "**" lines of FINANCE customers only.
    CustomerReportRequest funding = request();
    funding.funding = true;
    EXPECT_EQ((std::vector<std::string>{"S-1 CAN -60.00 -60.00/0.00/0.00/0.00"}), summary(funding));

    // Payments not yet taken by the receipts journal are added back, today
    // as the as-of date; a journalled one and another company's are not.
    const Date today = Date::today();
    db::Cursor& p = session_->use("ar004", "fixture");
    // flag goes to ar407: empty for a payment the receipts journal has not taken yet, "J" for one
    // it has.
    const auto payment = [&](const char* company, const char* customer, const char* amount,
                             const char* flag, const char* currency) {
        p.append({{"ar400", Value::character(company)},
                  {"ar401", Value::character(customer)},
                  {"ar402", Value::date(today)},
                  {"ar403", Value::numeric(money(amount))},
                  {"ar404", Value::character(currency)},
                  {"ar407", Value::character(flag)}});
    };
    // Of the four payments two count. S-1 gets its 60.00 back; S-7 has no receivable line at all
    // and still gets a row of its own from its 8.00.
    payment(kCompany, "S-1", "60.00", "", "CAN");
    payment(kCompany, "S-1", "1.00", "J", "CAN");
    payment(kOtherCompany, "S-1", "2.00", "", "CAN");
    payment(kCompany, "S-7", "8.00", "", "USA");
    session_->close("fixture");
    CustomerReportRequest cheques = request();
    // The payments are dated today, so the report must be as well. The receivable lines, dated
    // around kAsOf, are then older than they are in the other tests.
    cheques.asOf = today;
    cheques.undeposited = true;
    const std::vector<std::string> withCheques = summary(cheques);
    ASSERT_EQ(3u, withCheques.size());
    // S-7 comes first because it has no directory entry, and so an empty name that sorts before
    // the others.
    EXPECT_EQ("S-7 USA 8.00 8.00/0.00/0.00/0.00", withCheques[0]);
    // 100.00 less 60.00 plus the undeposited 60.00 is 100.00. Just the start of the row is
    // compared, since the columns after the total depend on how many days have passed since kAsOf.
    EXPECT_EQ(0u, withCheques[1].find("S-1 CAN 100.00 "));
    cheques.undeposited = false;
    // Without the undeposited payments S-7 has no row, so S-1 moves up to index 0 with 100.00 less
    // 60.00, which is 40.00.
    EXPECT_EQ(0u, summary(cheques)[0].find("S-1 CAN 40.00 "));
}

TEST_F(ByCustomer, InterCompanyLinesAreDescribedFromTheSecondCompany) {
    db::Location second(*installation_, "LOC2", true);
    {
        // The block ends this session once the second directory is written, before the report
        // opens that directory itself.
        db::Session s(second);
        customers({{"S-1", "OTTO", "OTHER"}}, &s);
    }
    // The same number S-1 stands for different people in the two directories, so the name in the
    // report shows which one was read.
    customers({{"S-1", "HOME", "HOLMES"}});
    write(false, {{"S-1", "0000001", 0, "INV", 1, "10.00", "CAN", "1200", "", kCompany, true}});
    CustomerReportRequest r = request();
    // A line marked as inter-company is still described from the company's own directory as long
    // as no prefix is given; the prefix then switches the source for the same line.
    EXPECT_EQ("HOME HOLMES", receivablesByCustomer(*session_, r).at(0).cname);
    r.interCompanyPrefix = "LOC2/";
    EXPECT_EQ("OTTO OTHER", receivablesByCustomer(*session_, r).at(0).cname);
}

TEST_F(ByCustomer, TheSelectionLineNamesTheDateAndTheAccount) {
    EXPECT_EQ("Summary Listing  AsOf: 06/30/2024", customerReportSelection(false, kAsOf, ""));
    // The blanks around the account are trimmed, and an empty account leaves out the whole "for
    // G/L Account" part, as the first check shows.
    EXPECT_EQ("Detail Listing  AsOf: 06/30/2024  for G/L Account: 1200",
              customerReportSelection(true, kAsOf, " 1200 "));
}

}  // namespace
}  // namespace torq::receivables
