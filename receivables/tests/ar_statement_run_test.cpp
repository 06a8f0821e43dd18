// The customer statements run: which customers and lines each choice of
// date, buckets, classes, number and group prints, the totals per
// statement and the invoice list, and that other companies stay out.
#include "receivables/ar_statement_run.h"

#include <functional>
#include <regex>
#include <set>

#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/testing/program_files.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The rows' ages are counted from this day, but several tests write today as 2024-06-30. Keep this
// date, and the date ten days after it, earlier than that, or those runs stop being runs for a
// past date.
const Date kAsOf = Date::fromYmd(2024, 5, 31);

// Seeds a small set of customers and lines whose sums the expected figures rest on. S-1000001 owes
// 300.00 - 100.00 = 200.00, plus 50.00 while 0000002 is unpaid; S-1000002 owes -30.00 + 10.00 =
// -20.00; V-1000001 owes 20.00. A row added here shifts the totals, lines and counts of nearly
// every test below.
class StatementRun : public ReceivableTest {
  protected:
    void SetUp() override {
        ReceivableTest::SetUp();
        // This customer has no cu101, so its lines are expected under the number itself. S-1000002
        // has one and is expected as VIN2.
        customer("S-1000001", "NORTHERN FLEET ASSOC LTD",
                 {{"cu102", Value::character("JANE")}, {"cu104", Value::character("DOE")}});
        customer("S-1000002", "NORTHERN FLEET ASSOC LTD", {{"cu101", Value::character("VIN2")}});
        customer("V-1000001", "", {});
        // S-1000001: an old invoice with a recent payment, one paid after
        // the as-of date, one settled within the month.
        item(false, "S-1000001", "0000001", 0, "INV", kAsOf.addDays(-120), "300.00");
        item(false, "S-1000001", "0000001", 1, "REC", kAsOf.addDays(-10), "-100.00");
        // Both rows of 0000002 sit in the history table. A run as of today does not pick them up,
        // while a run for a past date finds the 50.00 still owing because the payment is dated
        // five days later.
        item(true, "S-1000001", "0000002", 0, "INV", kAsOf.addDays(-5), "50.00");
        item(true, "S-1000001", "0000002", 1, "REC", kAsOf.addDays(5), "-50.00");
        // Nets to 0.00, so none of its lines print, yet the invoice list of a run as of today
        // still names it.
        item(false, "S-1000001", "0000006", 0, "INV", kAsOf.addDays(-2), "15.00");
        item(false, "S-1000001", "0000006", 1, "REC", kAsOf.addDays(-1), "-15.00");
        // S-1000002 owes less than nothing: an on-account credit.
        item(false, "S-1000002", "*000001", 0, "O/A", kAsOf.addDays(-40), "-30.00");
        item(false, "S-1000002", "0000005", 0, "INV", kAsOf.addDays(-1), "10.00");
        item(false, "V-1000001", "0000003", 0, "INV", kAsOf.addDays(-3), "20.00");
        // No customer row is made for this account, so its line is expected with an empty vin, as
        // ":0000004/INV".
        item(false, "[C.I.A.]", "0000004", 0, "INV", kAsOf.addDays(-2), "5.00");
        // Same account number under another company: if the run did not filter by company, 99.00
        // would show up in the totals of S-1000001.
        item(false, "S-1000001", "0000009", 0, "INV", kAsOf.addDays(-2), "99.00", kOtherCompany);
    }

    // Adds one customer row: the key fields and the group first, then whatever else the test
    // gives. Fields such as cu101 that are not passed stay unset, which some cases rely on.
    void customer(const char* number, const char* group, db::FieldValues more) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(kCompany)},
                                  {"cu1d9", Value::character(number)},
                                  {"cu1a0", Value::character(group)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        session_->close("fixture");
    }

    // Adds one line to the open items or to the history. Amounts carry their sign, so a payment
    // must be passed as a negative for an invoice to net out.
    void item(bool history, const char* account, const char* document, int line, const char* type,
              Date date, const char* amount, const char* company = kCompany) {
        db::Cursor& c = session_->use(lineTable(history), "fixture");
        // The two tables name their columns differently; lineField turns a column's position into
        // the right name, so one list of values serves both.
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(money(amount))},
                  {f(7), Value::character("CAN")}});
        session_->close("fixture");
    }
};

// Each case starts from the same request and changes only what its name says. The lines are
// compared as one string, so their order is checked along with the choice.
TEST_F(StatementRun, DateBucketsClassesNumberAndGroupChooseTheStatements) {
    using Change = std::function<void(StatementRunRequest&)>;
    const struct {
        const char* name;
        Change change;
        // An empty string means that the run must give no lines at all; owning and list are then
        // not compared.
        const char* lines;   // "vin:invoice/type" joined by " "
        const char* owning;  // of the first line
        const char* list;    // of the first line
    } cases[] = {
        {"a past date", [](StatementRunRequest&) {},
         "S-1000001:0000001/INV S-1000001:0000001/REC S-1000001:0000002/INV "
         "V-1000001:0000003/INV :0000004/INV",
         "250.00", ""},
        {"as of today: open items and the list", [](StatementRunRequest& r) { r.today = kAsOf; },
         "S-1000001:0000001/INV S-1000001:0000001/REC V-1000001:0000003/INV :0000004/INV", "200.00",
         "[ ]0000001  [ ]0000006  "},
        {"a later date: the paid invoice nets to nothing",
         [](StatementRunRequest& r) { r.asOf = kAsOf.addDays(10); },
         "S-1000001:0000001/INV S-1000001:0000001/REC V-1000001:0000003/INV :0000004/INV", "200.00",
         ""},
        {"an empty date", [](StatementRunRequest& r) { r.asOf = Date(); }, "", "", ""},
        {"90+ only: the invoice without its recent payment",
         [](StatementRunRequest& r) {
             // Lines are chosen by their own age: the invoice is 120 days old and its payment 10,
             // so only the invoice prints. The total still takes the payment off, 300.00 - 100.00
             // = 200.00.
             r.buckets = {false, false, false, true};
         },
         "S-1000001:0000001/INV", "200.00", ""},
        {"sales customers",
         [](StatementRunRequest& r) {
             // The request starts with all classes on, so this must be switched off before a
             // single class can narrow the run. S-1000002 is a sales number too, but stays out
             // because it owes -20.00 and was not asked for by number.
             r.all = false;
             r.sales = true;
         },
         "S-1000001:0000001/INV S-1000001:0000001/REC S-1000001:0000002/INV", "250.00", ""},
        {"no class at all", [](StatementRunRequest& r) { r.all = false; }, "", "", ""},
        {"a service number with sales only",
         [](StatementRunRequest& r) {
             r.all = false;
             r.sales = true;
             // Class and number must both fit: V-1000001 owes 20.00 and exists, but the sales
             // class alone does not admit it.
             r.customer = "V-1000001";
         },
         "", "", ""},
        {"a typed number owing less than nothing",
         [](StatementRunRequest& r) { r.customer = "S-1000002"; },
         "VIN2:*000001/O/A VIN2:0000005/INV", "-20.00", ""},
        {"a number typed in part", [](StatementRunRequest& r) { r.customer = "S"; }, "", "", ""},
        {"a group on one statement, its name cut at 17",
         [](StatementRunRequest& r) { r.group = "NORTHERN FLEET ASSOC LTD"; },
         "NORTHERN FLEET AS:0000001/INV NORTHERN FLEET AS:0000001/REC "
         "NORTHERN FLEET AS:0000002/INV NORTHERN FLEET AS:*000001/O/A "
         "NORTHERN FLEET AS:0000005/INV",
         "230.00", ""},
        {"a group with a number: its lines, the group's totals",
         [](StatementRunRequest& r) {
             r.group = "NORTHERN FLEET ASSOC LTD";
             // The number narrows the lines to the two of S-1000002, while the total stays that of
             // the whole group: 200.00 + 50.00 - 30.00 + 10.00 = 230.00.
             r.customer = "S-1000002";
         },
         "NORTHERN FLEET AS:*000001/O/A NORTHERN FLEET AS:0000005/INV", "230.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatementRunRequest r;
        r.company = kCompany;
        r.asOf = kAsOf;
        // Later than the as-of date, so a case is a run for a past date, with history and without
        // an invoice list, unless it moves today itself.
        r.today = Date::fromYmd(2024, 6, 30);
        // Runs after the defaults are set, so that a case can override any of them.
        c.change(r);
        const Statement s = statementRun(*session_, r);
        std::string lines;
        for (const StatementLine& l : s.lines)
            lines += (lines.empty() ? "" : " ") + l.vin + ":" + l.invoice + "/" + l.transtype;
        EXPECT_EQ(c.lines, lines);
        // There is no first line to look at when nothing was chosen.
        if (s.lines.empty()) continue;
        EXPECT_EQ(c.owning, s.lines[0].owning.toString(2));
        EXPECT_EQ(c.list, s.lines[0].invoicelist);
    }
}

TEST_F(StatementRun, ARunOverManyCustomersDescribesEachAsAShortOneDoes) {
    // Past a few dozen customers the directory is read whole instead of one
    // customer at a time; groups, keys and names must not change with it.
    for (int n = 1; n <= 120; ++n) {
        const std::string number = "S-20" + std::to_string(10000 + n);
        const std::string vin = "VIN" + std::to_string(n);
        // Odd numbers join the group and even ones have none, which puts exactly 60 of the 120 in
        // ODD FLEET.
        customer(number.c_str(), n % 2 ? "ODD FLEET" : "",
                 {{"cu101", Value::character(vin)}, {"cu104", Value::character("LAST")}});
        // All 120 customers share the document number, so rows must be told apart by account. The
        // line number n keeps each row distinct within the document.
        item(false, number.c_str(), "0000100", n, "INV", kAsOf.addDays(-1), "10.00");
    }
    StatementRunRequest r;
    r.company = kCompany;
    r.asOf = kAsOf;
    r.today = Date::fromYmd(2024, 6, 30);
    const Statement all = statementRun(*session_, r);
    std::set<std::string> vins;
    for (const StatementLine& l : all.lines)
        if (l.invoice == "0000100") {
            // A set, so a name given to two customers by mistake would leave fewer than 120
            // entries.
            vins.insert(l.vin);
            EXPECT_NE(std::string::npos, l.name[0].find("LAST")) << l.vin;
        }
    EXPECT_EQ(120u, vins.size());
    // 77 is odd, so this customer belongs to ODD FLEET; with no group asked for, its line must
    // still carry its own vin.
    EXPECT_EQ(1u, vins.count("VIN77"));

    r.group = "ODD FLEET";
    const Statement group = statementRun(*session_, r);
    // One line for each odd customer. The group's name replaces each vin, and at nine characters
    // it is short enough not to be cut.
    EXPECT_EQ(60u, group.lines.size());
    for (const StatementLine& l : group.lines) EXPECT_EQ("ODD FLEET", l.vin);
}

// The group joins both S- customers on one statement, so a single first line shows totals from
// several buckets. With today equal to the as-of date, history stays out and 0000002 adds nothing.
TEST_F(StatementRun, TotalsAgeEachInvoiceByItsEarliestDateAndOnAccountCreditsLowerTheirBucket) {
    StatementRunRequest r;
    r.company = kCompany;
    r.asOf = kAsOf;
    r.today = kAsOf;
    r.group = "NORTHERN FLEET ASSOC LTD";
    const Statement s = statementRun(*session_, r);
    ASSERT_FALSE(s.lines.empty());
    const StatementLine& l = s.lines[0];
    EXPECT_EQ("JANE DOE", l.name[0]);
    EXPECT_EQ(money("10.00"), l.current);  // 0000005; 0000006 nets to 0.00
    // The on-account credit is 40 days old and has no invoice to reduce, so it stands as a
    // negative in its own bucket.
    EXPECT_EQ(money("-30.00"), l.over30days);
    // The payment is only 10 days old but follows its invoice of 120 days: 300.00 - 100.00. Aged
    // by itself it would have made current -90.00.
    EXPECT_EQ(money("200.00"), l.over90days);
    // 10.00 - 30.00 + 200.00.
    EXPECT_EQ(money("180.00"), l.owning);
    // The list goes customer by customer, S-1000001 first, so *000001 comes after 0000006.
    EXPECT_EQ("[ ]0000001  [ ]0000006  [ ]*000001  [ ]0000005  ", l.invoicelist);
    EXPECT_EQ("     30.00CR", s.lines[2].amount);
}

// The run printed: forty customers owing one invoice each, one statement
// apiece. Cancelled part way it keeps the statements finished by then,
// whole and in order, and says how many of how many it printed; run to the
// end it prints them all.
class StatementRunPrint : public StatementRun {
  protected:
    // The note expected from a full run spells out 41, this count plus S-1000001; change both
    // together.
    static constexpr int kCustomers = 40;
    static std::string number(int n) { return "S-20" + std::to_string(10000 + n); }

    // The base rows stay in place. Of them only S-1000001 prints: S-1000002 owes less than nothing
    // and V-1000001 is not a sales number.
    void SetUp() override {
        StatementRun::SetUp();
        for (int n = 0; n < kCustomers; ++n) {
            const std::string account = number(n);
            customer(account.c_str(), "",
                     {{"cu104", Value::character("OWNER" + std::to_string(n))}});
            // Customer n owes invoice A(100000 + n) and is named OWNERn, so a test can tell from
            // the printed text whose statement it is reading. For n = 39 that is A100039 and
            // OWNER39.
            item(false, account.c_str(), ("A" + std::to_string(100000 + n)).c_str(), 0, "INV",
                 kAsOf.addDays(-n), "10.00");
        }
        request.company = kCompany;
        request.dealerName = "NORTH MOTORS";
        request.asOf = kAsOf;
        request.today = kAsOf.addDays(30);
        request.all = false;
        request.sales = true;
    }

    // Runs the whole print against the program's own ar700 layout. The progress passed in is the
    // way a test watches the run or stops it.
    PrintedStatements print(framework::RunProgress& progress) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        return renderStatementRun(*session_, request, store.load("ar700"), {}, progress);
    }

    StatementRunRequest request;
};

TEST_F(StatementRunPrint, CancelledPartWayItKeepsTheFinishedStatementsWholeAndSaysSo) {
    struct CancelAt : framework::RunProgress {
        long long at = 0;
        void changed() override {
            // The earlier stretches count their own units and can pass 15 as well, so the unit's
            // name is checked to make sure the stop falls among the statements.
            if (units() == "Statements" && completed() >= at) requestStop();
        }
    } cancel;
    cancel.at = 15;
    const PrintedStatements part = print(cancel);
    ASSERT_TRUE(part.result.cancelled);
    EXPECT_EQ(kCustomers + 1, part.statements);  // S-1000001 too
    // Only the range is fixed, not the exact count, so the run may finish a statement or more
    // after the stop is asked for.
    EXPECT_GE(part.printed, 15);
    EXPECT_LT(part.printed, part.statements);
    EXPECT_EQ(
        framework::RunProgress::cancelledNote(part.printed, part.statements, "statements printed"),
        part.result.note);
    // The statements are looked up by invoice number in the text of the whole document.
    const std::string text = report::documentText(part.document);
    // The last statement printed is there; the next is not.
    const long long last = part.printed - 2;  // S-1000001 prints first
    EXPECT_EQ(std::string::npos, text.find("A" + std::to_string(100000 + last + 1))) << text;
    EXPECT_NE(std::string::npos, text.find("A" + std::to_string(100000 + last))) << text;

    framework::RunProgress whole;
    // Prints again in the same session, so a cancelled run must not get in the way of the next
    // one.
    const PrintedStatements all = print(whole);
    EXPECT_FALSE(all.result.cancelled);
    EXPECT_EQ(all.statements, all.printed);
    EXPECT_EQ("41 statements printed.", all.result.note);
    EXPECT_NE(
        std::string::npos,
        report::documentText(all.document).find("A" + std::to_string(100000 + kCustomers - 1)));
    // A finished run leaves this cursor open, and the caller has to close it with
    // closeStatementCursors.
    EXPECT_TRUE(session_->isOpen("detail_rpt"));
    closeStatementCursors(*session_);
}

// Each customer's statement starts a page of its own with that customer's
// name, lines and amount due, and no other customer's; its header counts
// its own pages ("Page 1 of 1"), not the run's.
TEST_F(StatementRunPrint, EachStatementIsAPageOfItsOwnCustomerOnly) {
    framework::RunProgress whole;
    const PrintedStatements all = print(whole);
    ASSERT_EQ(kCustomers + 1, all.statements);
    ASSERT_EQ(size_t(all.statements), all.document.pages.size());
    // Both patterns capture the customer's n: A100007 gives 00007 and OWNER7 gives 7, and both
    // read as 7, so the two sets can be compared directly.
    const std::regex invoice("A1(\\d{5})"), owner("OWNER(\\d+)");
    std::set<int> owners;
    for (const report::Page& page : all.document.pages) {
        // documentText takes a document, so each page is put alone into a copy to get its text
        // without the others.
        report::Document one = all.document;
        one.pages = {page};
        const std::string text = report::documentText(one);
        const auto numbers = [&text](const std::regex& pattern) {
            std::set<int> found;
            for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern);
                 m != std::sregex_iterator(); ++m)
                found.insert(std::stoi((*m)[1].str()));
            return found;
        };
        const std::set<int> invoices = numbers(invoice), names = numbers(owner);
        EXPECT_NE(std::string::npos, text.find("Page 1 of 1")) << text;
        // A header that counted the pages of the whole run would say "of 41".
        EXPECT_EQ(std::string::npos, text.find("of " + std::to_string(all.statements))) << text;
        EXPECT_LE(invoices.size(), 1u) << text;
        // The page of S-1000001 has neither an A1 invoice nor an OWNER name, so both sets are
        // empty there and still equal.
        EXPECT_EQ(invoices, names) << text;
        if (invoices.size() == 1) {
            owners.insert(*invoices.begin());
            EXPECT_NE(std::string::npos, text.find("10.00")) << text;
        }
    }
    // Together with at most one invoice to a page, this shows that none of the forty customers was
    // dropped.
    EXPECT_EQ(size_t(kCustomers), owners.size());
    closeStatementCursors(*session_);
}

// Cancel while the lines are still read prints nothing.
TEST_F(StatementRunPrint, CancelledWhileReadingItPrintsNothing) {
    framework::RunProgress cancel;
    // The stop is asked for before the run starts, so the run must honour a stop already set on
    // the progress it is given.
    cancel.requestStop();
    const PrintedStatements none = print(cancel);
    EXPECT_TRUE(none.result.cancelled);
    EXPECT_EQ(0, none.printed);
    EXPECT_TRUE(none.document.pages.empty());
    EXPECT_EQ("Cancelled: 0 statements printed; nothing of the rest was written.",
              none.result.note.toStdString());
}

// Before the first statement is laid out the run reads the lines, picks
// those of the statements and makes the statements' lines, and tells its
// progress all along, so that its window paints and takes Cancel from the
// start. A Cancel in any of these stretches prints nothing and says so.
TEST_F(StatementRunPrint, ItsReadingStretchesTellTheirProgressAndStopOnCancel) {
    const QStringList stretches = {"Lines", "Lines selected", "Statement lines"};
    struct Watch : framework::RunProgress {
        QString cancelIn;
        QStringList told;  // the stretches before the statements told a unit done
        void changed() override {
            // A stretch counts only once it has finished a unit. The plural "Statements" leaves
            // out the printing itself but not "Statement lines", which does not begin with that
            // word.
            if (completed() == 0 || units().startsWith("Statements")) return;
            if (told.isEmpty() || told.back() != units()) told.push_back(units());
            if (units() == cancelIn) requestStop();
        }
    };
    {
        Watch whole;
        const PrintedStatements all = print(whole);
        EXPECT_FALSE(all.result.cancelled);
        EXPECT_EQ(stretches, whole.told);
        // Without this the cursor left by the full run would still be open, and the isOpen check
        // in the loop below would fail.
        closeStatementCursors(*session_);
    }
    for (const QString& in : stretches) {
        SCOPED_TRACE(in.toStdString());
        Watch cancel;
        cancel.cancelIn = in;
        const PrintedStatements none = print(cancel);
        // No later stretch may report a finished unit once the stop has been asked for.
        EXPECT_EQ(in, cancel.told.back());
        EXPECT_TRUE(none.result.cancelled);
        EXPECT_EQ(0, none.printed);
        EXPECT_TRUE(none.document.pages.empty());
        // Unlike a finished run, one stopped this early leaves no report cursor for the caller to
        // close.
        EXPECT_FALSE(session_->isOpen("detail_rpt"));
        EXPECT_EQ("Cancelled: 0 statements printed; nothing of the rest was written.",
                  none.result.note.toStdString());
        // The run without printing obeys the same progress: it gives back no lines, not the part
        // gathered so far.
        const Statement cut = statementRun(*session_, request, &cancel);
        EXPECT_TRUE(cut.lines.empty());
    }
}

}  // namespace
}  // namespace torq::receivables
