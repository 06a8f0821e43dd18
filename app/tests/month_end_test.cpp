// The system month-end over a company folder of two companies: who is
// retired and why, the repair orders, the cheques of earlier years of every
// company, the dated messages, the packing, Cancel and a copy killed midway.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>

#include "app/all_tables.h"
#include "app/subsystems.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/period_end_fixture.h"

namespace torq::app::testing {
namespace {

// The run's date, which fixes the year the tests below measure against: closed orders and cheques
// dated in 2025 belong to an earlier year, those dated from 1 January 2026 do not.
const Date kToday = Date::fromYmd(2026, 6, 15);
// The as-of date for retirement. Cases sit on it and one day before it, because a visit or
// delivery on this very day keeps the customer and one on 28 February does not.
const Date kAsOf = Date::fromYmd(2026, 3, 1);

// Strips trailing blanks only, so a value can be compared with a plain literal. A value of blanks
// alone becomes "", which is what an uncoded customer is compared with.
std::string trimmed(const Value& v) {
    std::string s = v.asString();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Builds linked rows for a customer, runs the month-end as of kToday with the fixture's passes,
// and reads back the two columns that show a retirement: the code in cu001 and the reason in
// cu002.
class MonthEndTest : public PeriodEndTest {
  protected:
    // A customer of `company` with its deal record (unless `withDeals` is
    // false), its repair orders closed on `orders` (type "RO" unless the
    // pair says otherwise) and its follow-up events, oldest first.
    void customer(const std::string& number, const std::vector<std::string>& events = {"APP", "APP"},
                  const std::vector<std::pair<Date, std::string>>& orders = {},
                  bool withDeals = true, const std::string& code = "", Date delivered = Date(),
                  const std::string& company = kCompany) {
        // Derived from the number alone, so S-1 of both companies has the same "VINS-1". Only the
        // company column tells the two apart, which the test of the other company's customer
        // relies on.
        const std::string vin = "VIN" + number;
        // Company and customer number tie the rows together: the number goes to cu1d9 here and to
        // cu201, hi131 and oe154 in the rows below. Changing one of them alone would detach that
        // row from the customer.
        add("cu001", {{"cu100", text(company)},
                      {"cu101", text(vin)},
                      {"cu1d9", text(number)},
                      {"cu1b9", text(code)},
                      {"cu160", Value::date(delivered)}});
        if (withDeals) add("cu002", {{"cu200", text(company)}, {"cu201", text(number)}});
        // Starts over for each customer, so the first event of the vector gets 1, the next 2, and
        // the list order is kept in hi102. The letter rule depends on that order.
        long long sequence = 0;
        for (const std::string& e : events)
            add("hi001", {{"hi100", text(company)},
                          {"hi131", text(number)},
                          {"hi101", text(vin)},
                          {"hi102", whole(++sequence)},
                          {"hi106", text(e)}});
        // The order number goes up before use and outlives the call, so the first order of a test
        // is 101 and two customers never share one. The rows go straight into the history table,
        // as already closed.
        for (const auto& [closed, type] : orders)
            add("oe001h", {{"oe100", text(company)},
                           {"oe101", text(std::to_string(++orderNumber_))},
                           {"oe146", text(type)},
                           {"oe147", text("H")},
                           {"oe132", Value::date(closed)},
                           {"oe154", text(number)}});
    }
    // The lookup goes by number and then by company, since both companies may use the same number.
    // "?" means no such customer, which keeps it distinct from "", a customer without a code.
    std::string code(const std::string& number, const std::string& company = kCompany) {
        for (const auto& r : rows("cu001", "cu1d9", number))
            if (trimmed(r.at("cu100")) == company) return trimmed(r.at("cu1b9"));
        return "?";
    }
    // Works as code() does, on the deal record. The fallback text lets a case expect that there is
    // no cu002 row, as S-10 does, rather than a row with a blank reason.
    std::string reason(const std::string& number, const std::string& company = kCompany) {
        for (const auto& r : rows("cu002", "cu201", number))
            if (trimmed(r.at("cu200")) == company) return trimmed(r.at("cu2g7"));
        return "(no cu002)";
    }
    // The first flag and date govern the S- customers and the second pair the V- customers, both
    // with the same date here. The last value is how many unanswered letters are needed, and 0
    // turns that condition off.
    shell::RetirementChoices both(int appointments) {
        return {true, kAsOf, true, kAsOf, appointments};
    }
    framework::RunResult monthEnd(const shell::RetirementChoices& choices,
                                  framework::RunProgress& progress) {
        shell::PeriodEndRun r = run(kToday, progress);
        r.retirement = choices;
        return shell::runMonthEnd(r, passes);
    }

  private:
    // Incremented before use, so 100 itself is never given out.
    int orderNumber_ = 100;
};

// All the cases go into one database and one run settles them together, so the total in the note
// also proves that no case was retired beyond those expected.
TEST_F(MonthEndTest, RetiresTheInactiveSalesAndServiceCustomersOnly) {
    // One customer and its expected outcome; `what` is printed when a check fails. A blank
    // expectedCode means the customer is kept.
    struct Case {
        const char* what;
        std::string number;
        std::vector<std::string> events;
        std::vector<std::pair<Date, std::string>> orders;
        bool withDeals;
        std::string code;
        Date delivered;
        const char* expectedCode;
        const char* expectedReason;
    };
    const std::vector<std::pair<Date, std::string>> none;
    // The day count in V-2's reason runs from its latest order, not the one of 2025: from 28
    // February to 15 June is 31 + 30 + 31 + 15 = 107 days. Customers with no order that counts as
    // a visit get the reason without a day count.
    const Case cases[] = {
        {"a sales customer without a repair order", "S-1", {"APP", "APP"}, none, true, "", Date(),
         "CAN", "0-SERVICES"},
        {"last order closed the day before the as-of date", "V-2", {"APP", "APP"},
         {{Date::fromYmd(2025, 5, 1), "RO"}, {Date::fromYmd(2026, 2, 28), "RO"}}, true, "", Date(),
         "CAN", "0-SERVICES 107days"},
        {"last order closed on the as-of date", "V-3", {"APP", "APP"},
         {{Date::fromYmd(2026, 3, 1), "RO"}}, true, "", Date(), "", ""},
        {"a credit memo is no visit", "S-4", {"APP", "APP"}, {{Date::fromYmd(2026, 4, 1), "CR"}},
         true, "", Date(), "CAN", "0-SERVICES"},
        {"P- customer", "P-5", {"APP", "APP"}, none, true, "", Date(), "", ""},
        {"Q- customer", "Q-6", {"APP", "APP"}, none, true, "", Date(), "", ""},
        {"bracket number", "(7", {"APP", "APP"}, none, true, "", Date(), "", ""},
        {"already coded", "S-8", {"APP", "APP"}, none, true, "END", Date(), "END", ""},
        {"held", "S-9", {"APP", "APP"}, none, true, "AFT", Date(), "AFT", ""},
        {"no deal record", "S-10", {"APP", "APP"}, none, false, "", Date(), "", "(no cu002)"},
        {"SRV, APP, APP: two letters missed", "S-11", {"SRV", "APP", "APP"}, none, true, "",
         Date(), "CAN", "0-SERVICES"},
        {"APP, APP, SRV, APP: one letter missed", "S-12", {"APP", "APP", "SRV", "APP"}, none, true,
         "", Date(), "", ""},
        {"delivered on the as-of date", "S-13", {"APP", "APP"}, none, true, "", kAsOf, "", ""},
        {"delivered the day before", "S-14", {"APP", "APP"}, none, true, "",
         Date::fromYmd(2026, 2, 28), "CAN", "0-SERVICES"},
    };
    for (const Case& c : cases)
        customer(c.number, c.events, c.orders, c.withDeals, c.code, c.delivered);
    // The other company's customer of the same number stays.
    customer("S-1", {"APP", "APP"}, none, true, "", Date(), kOtherCompany);

    framework::RunProgress progress;
    // Two letters are needed, counted after the last service visit: SRV, APP, APP leaves 2 and
    // retires S-11, while APP, APP, SRV, APP leaves 1 and keeps S-12, though it had three letters
    // in all.
    const framework::RunResult result = monthEnd(both(2), progress);
    EXPECT_FALSE(result.cancelled);
    // The five are S-1, V-2, S-4, S-11 and S-14. S-8 already carried its code and is not counted.
    EXPECT_NE(-1, result.note.indexOf("5 customers retired")) << result.note.toStdString();
    reopen();
    for (const Case& c : cases) {
        EXPECT_EQ(c.expectedCode, code(c.number)) << c.what;
        EXPECT_EQ(c.expectedReason, reason(c.number)) << c.what;
    }
    EXPECT_EQ("", code("S-1", kOtherCompany));
    // The retirement date is stamped beside the reason. The reason check above has already proved
    // that this company's S-1 has a deal record, so the loop does find its row.
    for (const auto& r : rows("cu002", "cu201", "S-1"))
        if (trimmed(r.at("cu200")) == kCompany) {
            EXPECT_EQ(kToday, r.at("cu2g6").asDate());
        }
}

TEST_F(MonthEndTest, OnlyTheChosenKindIsRetiredAndNoLetterThresholdRetiresRegardless) {
    customer("S-1", {"APP", "SRV"});
    customer("V-1", {"APP", "SRV"});
    framework::RunProgress progress;
    // Only the second pair is switched on, so S-1 stays although its history is the same as V-1's.
    // With the threshold at 0 even a service visit as the last event does not hold V-1 back.
    monthEnd({false, Date(), true, kAsOf, 0}, progress);
    EXPECT_EQ("", code("S-1"));
    EXPECT_EQ("CAN", code("V-1"));
    // With a threshold the service visit after the letter keeps the customer.
    customer("V-2", {"APP", "SRV"});
    // The same events as V-1 but a threshold of 1: no letter follows the SRV, so the count is 0
    // and falls short of it.
    monthEnd({false, Date(), true, kAsOf, 1}, progress);
    EXPECT_EQ("", code("V-2"));
}

TEST_F(MonthEndTest, MovesEarlierYearsChequesOfEveryCompanyAndPacksTheRegister) {
    // Each company gets one cheque on the last day of 2025 and one on the first day of 2026, the
    // two sides of the year boundary. The number carries the company, so a moved row can be
    // checked against its own company column.
    for (const char* company : {kCompany, kOtherCompany}) {
        add("pa008", {{"pa800", text(company)},
                      {"pa802", text(std::string("A") + company)},
                      {"pa803", Value::date(Date::fromYmd(2025, 12, 31))},
                      {"pa808", number("10.00")}});
        add("pa008", {{"pa800", text(company)},
                      {"pa802", text(std::string("B") + company)},
                      {"pa803", Value::date(Date::fromYmd(2026, 1, 1))}});
    }
    framework::RunProgress progress;
    const framework::RunResult result = monthEnd({}, progress);
    // One cheque from each company, so the count shows that the step is not limited to a single
    // company.
    EXPECT_NE(-1, result.note.indexOf("2 cheques moved")) << result.note.toStdString();
    reopen();
    // An empty column name and value ask for the whole table, which is needed here because the
    // rows belong to two companies.
    const auto moved = rows("pa009", "", "");
    ASSERT_EQ(2u, moved.size());
    for (const auto& r : moved) {
        EXPECT_EQ(Date::fromYmd(2025, 12, 31), r.at("pa903").asDate());
        // Number and company must still belong together after the move from the pa8 columns to the
        // pa9 columns; the count alone would not show rows mixed up between companies.
        EXPECT_EQ("A" + trimmed(r.at("pa900")), trimmed(r.at("pa902")));
        EXPECT_EQ(Decimal::parse("10.00"), r.at("pa908").asDecimal());
    }
    const auto kept = rows("pa008", "", "");
    ASSERT_EQ(2u, kept.size());
    for (const auto& r : kept) EXPECT_EQ(Date::fromYmd(2026, 1, 1), r.at("pa803").asDate());
    EXPECT_EQ(2, stored("pa008"));  // the moved rows are packed away
}

TEST_F(MonthEndTest, ClosedRepairOrdersMoveToHistoryAndPostedEarlierYearsToTheirArchive) {
    // Writes a document header straight into the given table, so a test can start from the current
    // orders or from the history. A "*" in oe185 marks it as posted.
    const auto header = [&](const char* table, const char* number, Date closed, bool posted,
                            const char* status = "H") {
        add(table, {{"oe100", text(kCompany)},
                    {"oe101", text(number)},
                    {"oe146", text("RO")},
                    {"oe147", text(status)},
                    {"oe185", text(posted ? "*" : "")},
                    {"oe132", Value::date(closed)}});
    };
    header("oe001", "0000001", Date::fromYmd(2026, 5, 1), false);  // closed, unposted
    header("oe001", "0000002", Date::fromYmd(2025, 5, 1), true);   // closed, posted, last year
    header("oe001", "0000003", Date(), false, "O");                // open
    // Three history documents that must stay where they are: one posted but closed at the end of
    // 1990, one posted without a closing date and so without a year to be filed under, and one
    // closed in 2024 but not posted.
    header("oe001h", "0000004", Date::fromYmd(1990, 12, 31), true);
    header("oe001h", "0000005", Date(), true);
    header("oe001h", "0000006", Date::fromYmd(2024, 3, 3), false);
    framework::RunProgress progress;
    const framework::RunResult result = monthEnd({}, progress);
    // Only two documents change tables, yet the count is 3: 0000001 and 0000002 go into the
    // history, and 0000002 then goes on from there to its year's archive and is counted again.
    EXPECT_NE(-1, result.note.indexOf("3 documents closed out")) << result.note.toStdString();
    reopen();
    const auto in = [&](const std::string& table) {
        std::vector<std::string> numbers;
        for (const auto& r : rows(table, "oe100", kCompany)) numbers.push_back(trimmed(r.at("oe101")));
        return numbers;
    };
    EXPECT_EQ(std::vector<std::string>({"0000003"}), in("oe001"));
    // The expected order matters: the three documents already in the history come first and
    // 0000001, moved in by the run, stands after them.
    EXPECT_EQ(std::vector<std::string>({"0000004", "0000005", "0000006", "0000001"}),
              in("oe001h"));
    // The archive is named after the year of the closing date, 2025 here.
    EXPECT_EQ(std::vector<std::string>({"0000002"}), in("oe1h2025"));
}

TEST_F(MonthEndTest, RenewsOrDropsTheDatedMessages) {
    // `renewal` is a number of days, and movedBy is how far both dates of the message are expected
    // to shift; 0 means the message is left as it was.
    struct Case {
        const char* what;
        int renewal;
        Date expiry;
        int movedBy;  // -1: removed
    };
    // A renewal is repeated until the expiry is no longer due, and expiring today already counts
    // as due. Ten days ago plus 7 is still three days past, so a second 7 is added: 14 in all,
    // ending four days ahead.
    const Case cases[] = {
        {"renewal 0, expiring today", 0, kToday, -1},
        {"renewal 7, expiring today", 7, kToday, 7},
        {"renewal 7, expired yesterday", 7, kToday.addDays(-1), 7},
        {"renewal 7, expired 10 days ago", 7, kToday.addDays(-10), 14},
        {"expiring later", 7, kToday.addDays(5), 0},
    };
    // The start date must shift by the same days as the expiry, so that a renewed message keeps
    // its length.
    const Date effective = kToday.addDays(-20);
    int n = 0;
    // The companies alternate, so messages of both are covered, and the running number in ms101
    // identifies each case when the rows are read back.
    for (const Case& c : cases)
        add("ms001", {{"ms100", text(n % 2 ? kOtherCompany : kCompany)},
                      {"ms101", text(std::to_string(n++))},
                      {"ms102", Value::date(effective)},
                      {"ms103", Value::date(c.expiry)},
                      {"ms104", whole(c.renewal)}});
    framework::RunProgress progress;
    monthEnd({}, progress);
    reopen();
    const auto left = rows("ms001", "", "");
    n = 0;
    // Index of the next surviving row. It advances only for cases that survive, so cases and rows
    // are walked in step, which relies on the rows coming back in the order they were added.
    size_t at = 0;
    for (const Case& c : cases) {
        const std::string language = std::to_string(n++);
        if (c.movedBy < 0) {
            // For a removed message the next survivor must be a later case's row: with case 0
            // gone, the first row left carries "1".
            EXPECT_TRUE(at >= left.size() || trimmed(left[at].at("ms101")) != language) << c.what;
            continue;
        }
        ASSERT_LT(at, left.size()) << c.what;
        EXPECT_EQ(language, trimmed(left[at].at("ms101"))) << c.what;
        EXPECT_EQ(effective.addDays(c.movedBy), left[at].at("ms102").asDate()) << c.what;
        EXPECT_EQ(c.expiry.addDays(c.movedBy), left[at].at("ms103").asDate()) << c.what;
        ++at;
    }
    // Every surviving row was matched to a case, so nothing is left over.
    EXPECT_EQ(left.size(), at);
    EXPECT_EQ(4, stored("ms001"));  // the removed one packed away
}

TEST_F(MonthEndTest, PacksEachTableNobodyHoldsAndSkipsTheRestSilently) {
    for (const char* table : {"dt001", "ct001"}) {
        add(table, {});
        // Marking leaves the row in the file, where stored() still counts it until the table is
        // packed. The cursor is closed again so that this session does not itself hold the table
        // when the run wants to pack it.
        db::Cursor& c = session->use(table, "mark");
        c.goTop();
        c.markDeleted();
        session->close("mark");
    }
    // Another session holds ct001, as another form or copy would.
    db::Session other(*location);
    // `other` lives to the end of the test, so ct001 stays held during the whole run and its
    // marked row must still be there afterwards.
    other.use("ct001", "held");
    framework::RunProgress progress;
    const framework::RunResult result = monthEnd({}, progress);
    EXPECT_EQ(0, stored("dt001"));
    EXPECT_EQ(1, stored("ct001"));
    // Counts the names on the pack list that this company has no table for. The run skips those as
    // well, so the expected total is this count plus 1 for the held ct001.
    long long missing = 0;
    db::TableDecl decl;
    for (const std::string& t : shell::packList())
        if (!location->companyDatabase()->findTable(t, decl)) ++missing;
    EXPECT_GT(missing, 0);  // APPCHANGES and the like are in no company
    EXPECT_NE(-1, result.note.indexOf(QString::number(missing + 1) + " skipped"))
        << result.note.toStdString();
    // A table that cannot be packed appears only in the skipped count and is not reported as a
    // problem.
    EXPECT_TRUE(result.problems.isEmpty());
}

TEST_F(MonthEndTest, CancelStopsBetweenCustomersLeavingEachWholeAndTheRestUndone) {
    for (int i = 1; i <= 5; ++i) customer("S-" + std::to_string(i));
    add("pa008", {{"pa800", text(kCompany)}, {"pa803", Value::date(Date::fromYmd(2025, 1, 1))}});
    StoppingProgress progress;
    // Asks for the stop once two of the five customers are completed, which places the Cancel
    // between customers and not inside one.
    progress.stopWhen = [](const StoppingProgress& p) {
        return p.units() == "Customers" && p.completed() == 2;
    };
    const framework::RunResult result = monthEnd(both(0), progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(
        "Month-end cancelled while retiring inactive customers, 2 customers retired before the "
        "Cancel. Steps finished: none. Not begun: closing out repair orders, moving earlier "
        "years' cheques, packing tables, renewing dated messages.",
        result.note.toStdString());
    reopen();
    int retired = 0;
    // A retirement writes to two tables, the code to cu001 and the reason to cu002. Each customer
    // must have both or neither, whichever two were reached first.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = "S-" + std::to_string(i);
        if (code(n) == "CAN") {
            ++retired;
            EXPECT_EQ("0-SERVICES", reason(n));
        } else {
            EXPECT_EQ("", reason(n));
        }
    }
    EXPECT_EQ(2, retired);
    // The cheque of 2025 would be due to move, but its step comes after the one that was
    // cancelled.
    EXPECT_EQ(1u, rows("pa008", "", "").size());
    EXPECT_TRUE(rows("pa009", "", "").empty());
}

// Cancel in a later step: the note names each step finished with what it
// did, the step stopped in with what it did of it, and the steps not begun;
// a second month-end goes on where the first stopped.
TEST_F(MonthEndTest, ACancelledMonthEndSaysWhatEachStepDidAndWhichWereNotBegun) {
    customer("S-1");
    add("pa008", {{"pa800", text(kCompany)}, {"pa803", Value::date(Date::fromYmd(2025, 1, 1))}});
    struct Case {
        long long stopAtTable;  // the tables handled when Cancel comes
        const char* finished;
        const char* notBegun;
    };
    // The count runs on over both rounds of packing, with the messages renewed between them.
    // Stopping at table 10 falls in the first round, so the messages are not begun; three tables
    // past kPackedBeforeMessages falls in the second, so they are finished.
    const Case cases[] = {
        {10,
         "retiring inactive customers (1 customer retired), closing out repair orders (0 "
         "documents closed out), moving earlier years' cheques (1 cheque moved)",
         "renewing dated messages"},
        {shell::kPackedBeforeMessages + 3,
         "retiring inactive customers (0 customers retired), closing out repair orders (0 "
         "documents closed out), moving earlier years' cheques (0 cheques moved), renewing dated "
         "messages (0 dated messages renewed)",
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAtTable);
        // The tables the company holds are packed, the others skipped.
        long long packed = 0;
        db::TableDecl decl;
        // Splits the tables handled into those the company has and those it lacks, in pack list
        // order. The two numbers in the note must add up to stopAtTable.
        for (long long i = 0; i < c.stopAtTable; ++i)
            if (location->companyDatabase()->findTable(shell::packList()[size_t(i)], decl))
                ++packed;
        StoppingProgress progress;
        const long long stopAt = c.stopAtTable;
        progress.stopWhen = [stopAt](const StoppingProgress& p) {
            return p.units() == "Tables" && p.completed() == stopAt;
        };
        // Both cases run on the same database. The first run retires the customer and moves the
        // cheque before its Cancel, so the second reports 0 for each of those steps.
        const framework::RunResult result = monthEnd(both(0), progress);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ("Month-end cancelled while packing tables, " + std::to_string(packed) +
                      " tables packed, " + std::to_string(stopAt - packed) +
                      " skipped before the Cancel. Steps finished: " + c.finished +
                      ". Not begun: " + c.notBegun + ".",
                  result.note.toStdString());
    }
}

TEST_F(MonthEndTest, NamesEachStepAndItsBarFollowsThePercentOfTheWalkedTable) {
    // P- customers are not retired, but they are walked and counted all the same, so four of them
    // give steps of exactly 25%.
    for (int i = 1; i <= 4; ++i) customer("P-" + std::to_string(i));
    StoppingProgress progress;
    monthEnd(both(0), progress);
    const std::vector<QString> expected = {"Percent complete: 25%", "Percent complete: 50%",
                                           "Percent complete: 75%", "Percent complete: 100%"};
    // Must stop the test when there are too few, because the comparison below takes the first four
    // entries by iterator.
    ASSERT_GE(progress.statuses.size(), expected.size());
    EXPECT_EQ(expected, std::vector<QString>(progress.statuses.begin(),
                                             progress.statuses.begin() + expected.size()));
    EXPECT_EQ((std::vector<double>{0.25, 0.5, 0.75, 1.0}),
              std::vector<double>(progress.shares.begin(), progress.shares.begin() + 4));
    // "Packing tables" is announced twice because the dated messages are renewed between the two
    // rounds.
    EXPECT_EQ((std::vector<QString>{"Retiring inactive customers", "Closing out repair orders",
                                    "Moving earlier years' cheques", "Packing tables",
                                    "Renewing dated messages", "Packing tables"}),
              progress.steps);
}

// A copy of the program running the month-end, killed at the parent's word
// partway through the step its command names: "customers" once it has
// retired two customers, "orders" once it has archived half the history's
// documents, "cheques" once it has moved one cheque (inside the pass's unit).
TORQ_CHILD(MonthEndHelper) {
    // The child opens the company folder the parent handed over, with its own installation,
    // location and session. Each is built on the one before it, so their order of declaration also
    // gives the right order of destruction.
    db::Installation installation(folder, declareAllTables(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    shell::PeriodEndPasses passes;
    registerPeriodEndPasses(passes);
    torq::testing::serveCommands([&](const std::string& step, std::istringstream&) {
        StoppingProgress progress;
        // It never asks for a Cancel: at the chosen point it holds the run inside this call, so
        // the month-end is frozen in mid-step when the kill comes.
        progress.stopWhen = [&step](const StoppingProgress& p) {
            // "orders" goes by the percentage text, as 50% of the four documents the test stores
            // is two. A step word other than "customers" or "orders" is taken as the cheques.
            const bool partway =
                step == "customers" ? p.units() == "Customers" && p.completed() == 2
                : step == "orders"
                    ? p.units() == "Repair orders" && p.text() == "Percent complete: 50%"
                    : p.units() == "Cheques" && p.completed() == 1;
            if (partway) {
                torq::testing::reply("partway");
                // The loop is needed because pause() returns after a handled signal, and the run
                // must not go on from here.
                for (;;) ::pause();
            }
            return false;
        };
        shell::PeriodEndRun run{session, kCompany, kToday, "HELPER", progress, {}};
        run.retirement = {true, kAsOf, true, kAsOf, 0};
        shell::runMonthEnd(run, passes);
        // Reached only if the chosen point never came up; the parent then gets "done" where it
        // expects "partway" and fails at once, without waiting for its time limit.
        torq::testing::reply("done");
    });
}

// Starts the helper, lets it run the month-end to `step` and kills it there.
void killMonthEndAt(const std::filesystem::path& root, const std::string& step) {
    torq::testing::ChildProcess helper = torq::testing::startChild("MonthEndHelper", root.string());
    helper.post(step);
    // The kill may come only after this answer, otherwise it could hit the child before the step
    // had begun. A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ("partway", helper.answer(std::chrono::seconds(120)));
    helper.killHard();
}

TEST_F(MonthEndTest, AMonthEndKilledMidwayLeavesWholeCustomersAndALaterRunFinishes) {
    for (int i = 1; i <= 4; ++i) customer("V-" + std::to_string(i));
    add("pa008", {{"pa800", text(kCompany)}, {"pa803", Value::date(Date::fromYmd(2025, 1, 1))}});
    // Gives up the parent's session so that it holds no tables while the child works; reopen()
    // provides a new one once the child has been killed.
    session.reset();
    killMonthEndAt(root, "customers");
    reopen();
    int retired = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = "V-" + std::to_string(i);
        const bool marked = code(n) == "CAN";
        // Code and reason must agree in both directions: a code without its reason, or a reason
        // without its code, would be a customer left half done.
        EXPECT_EQ(marked, reason(n) == "0-SERVICES") << n;
        retired += marked;
    }
    EXPECT_EQ(2, retired);
    EXPECT_EQ(1u, rows("pa008", "", "").size());

    framework::RunProgress progress;
    const framework::RunResult again = monthEnd(both(0), progress);
    // The later run retires only the remaining two; those the killed run completed keep their code
    // and are not counted again.
    EXPECT_NE(-1, again.note.indexOf("2 customers retired, ")) << again.note.toStdString();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ("CAN", code("V-" + std::to_string(i)));
    EXPECT_EQ(1u, rows("pa009", "", "").size());
}

TEST_F(MonthEndTest, AMonthEndKilledWhileArchivingLeavesWholeDocumentsAndALaterRunFinishes) {
    // Four closed and posted documents of last year in the history, each
    // with two parts lines.
    for (int d = 1; d <= 4; ++d) {
        // Also serves to spread the closing dates, 10 January to 10 April 2025: all in one year,
        // so all four documents are bound for the same archive.
        const std::string number = "000000" + std::to_string(d);
        add("oe001h", {{"oe100", text(kCompany)},
                       {"oe101", text(number)},
                       {"oe146", text("RO")},
                       {"oe147", text("H")},
                       {"oe185", text("*")},
                       {"oe132", Value::date(Date::fromYmd(2025, d, 10))}});
        for (int line = 1; line <= 2; ++line)
            add("oe003h", {{"oe300", text(kCompany)},
                           {"oe301", text(number)},
                           {"oe302", whole(line)},
                           {"oe304", text("PART" + std::to_string(line))}});
    }
    session.reset();
    killMonthEndAt(root, "orders");
    reopen();
    // Each document with both its lines in exactly one generation.
    const auto where = [&] {
        // Lists for each document the tables its header is in, with the number of its lines in the
        // matching lines table. A finished one gives the single entry "oe1h2025 2"; one found in
        // both generations would give two entries.
        std::map<std::string, std::vector<std::string>> found;  // number -> "table lines"
        for (const auto& [headers, lines] :
             {std::pair{"oe001h", "oe003h"}, std::pair{"oe1h2025", "oe3h2025"}})
            for (const auto& h : rows(headers, "oe100", kCompany)) {
                const std::string number = trimmed(h.at("oe101"));
                found[number].push_back(std::string(headers) + " " +
                                        std::to_string(rows(lines, "oe301", number).size()));
            }
        return found;
    };
    int archived = 0;
    for (const auto& [number, places] : where()) {
        // More than one place would mean that the header was copied to the archive but not taken
        // out of the history.
        ASSERT_EQ(1u, places.size()) << number;
        // Compares the last two characters, the space and the count, so that 12 lines would not
        // pass for 2.
        EXPECT_EQ(" 2", places.front().substr(places.front().size() - 2)) << number;
        // Finding the name at position 0 means the entry begins with it; the comparison adds 1 for
        // an archived document and 0 for one still in the history.
        archived += places.front().rfind("oe1h2025", 0) == 0;
    }
    EXPECT_EQ(2, archived);
    // Four numbers found in the two generations together, so the kill lost no document.
    EXPECT_EQ(4u, where().size());

    framework::RunProgress progress;
    const framework::RunResult again = monthEnd({}, progress);
    EXPECT_NE(-1, again.note.indexOf("2 documents closed out")) << again.note.toStdString();
    reopen();
    const auto after = where();
    ASSERT_EQ(4u, after.size());
    for (const auto& [number, places] : after)
        EXPECT_EQ(std::vector<std::string>{"oe1h2025 2"}, places) << number;
}

TEST_F(MonthEndTest, AMonthEndKilledWhileMovingChequesMovesNoneAndALaterRunMovesEachOnce) {
    for (const char* company : {kCompany, kOtherCompany})
        for (const char* cheque : {"A", "B"})
            add("pa008", {{"pa800", text(company)},
                          {"pa802", text(std::string(cheque) + company)},
                          {"pa803", Value::date(Date::fromYmd(2025, 12, 31))}});
    add("pa008", {{"pa800", text(kCompany)},
                  {"pa802", text("C")},
                  {"pa803", Value::date(Date::fromYmd(2026, 1, 1))}});
    session.reset();
    killMonthEndAt(root, "cheques");
    reopen();
    // Four cheques of 2025 and one of 2026, all still in place. One had been moved when the child
    // was killed, but the cheques move as one unit, so that move does not survive either.
    EXPECT_EQ(5u, rows("pa008", "", "").size());
    EXPECT_TRUE(rows("pa009", "", "").empty());

    framework::RunProgress progress;
    const framework::RunResult again = monthEnd({}, progress);
    // Two cheques of each of the two companies; the one the killed run had handled is moved now
    // with the others.
    EXPECT_NE(-1, again.note.indexOf("4 cheques moved")) << again.note.toStdString();
    reopen();
    std::vector<std::string> moved;
    for (const auto& r : rows("pa009", "", "")) moved.push_back(trimmed(r.at("pa902")));
    // Sorted so that the order of moving does not matter; a cheque moved twice would show up as a
    // duplicate. The expected list relies on kCompany sorting before kOtherCompany.
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(
        (std::vector<std::string>{std::string("A") + kCompany, std::string("A") + kOtherCompany,
                                  std::string("B") + kCompany, std::string("B") + kOtherCompany}),
        moved);
    const auto kept = rows("pa008", "", "");
    // Only "C" remains, the cheque dated in the current year.
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("C", trimmed(kept.front().at("pa802")));
}

}  // namespace
}  // namespace torq::app::testing
