// The activity and productivity reports' cursors over a company of two
// salespeople, three customer types, five sources and a few dozen customer
// records with their contact history: which records each report selects,
// keeps and in which order; the date basis and the layouts; the contact
// history text; the summaries' counts, shares and label sets; the groups
// of the salesperson productivity; the report user's links; the runs that
// give no report; the stop asked for by the progress.
#include "customers/cu200b.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "framework/run_progress.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

// The period every test starts with. Both ends belong to it: the tests place records on 1 and 30
// April that must be listed, and on 31 March and 1 May that must not.
const Date kFrom = Date::fromYmd(2026, 4, 1);
const Date kTo = Date::fromYmd(2026, 4, 30);

// The year is fixed at 2026, the year of the period, so a month and a day are enough to place a
// date inside or outside it.
Value day(int month, int d) {
    return Value::date(Date::fromYmd(2026, month, d));
}
Value yes() {
    return Value::logical(true);
}

// The lines of a summary memo (each ends with a carriage return).
std::vector<std::string> lines(const std::string& memo) {
    // Text after the last carriage return stays in `line` and fails the check below, so
    // "A:\r\rB:\r" gives "A:", "" and "B:", while "A:\rB:" is reported. The contact history has no
    // closing carriage return, and so the tests compare it as a whole string instead of passing it
    // through here.
    std::vector<std::string> out;
    std::string line;
    for (char c : memo) {
        if (c == '\r') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(line.empty()) << "a line without its carriage return: " << line;
    return out;
}

// Each test gets a fresh company, built by the constructor, and then adds its own records. The
// leading `::` in `::testing::Test` is needed: inside this namespace a plain `testing` finds
// customers::testing, not googletest.
class ActivityReportTest : public ::testing::Test {
  protected:
    // The letter tables are declared while the company is being built, before the first row is
    // added; the le002 rows below need them. What is added here is the common ground of all tests,
    // so a further salesperson, customer type or source changes the expected lines and summaries
    // of many of them.
    ActivityReportTest()
        : company([](db::Catalogue& c) {
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::Letters});
          }) {
        company.add("de001", {{"de100", text(kCompany)}});
        for (const auto& [code, name] :
             {std::pair<const char*, const char*>{"AL", "ALICE ADAMS"}, {"BO", "BOB BROWN"}})
            company.add("sp002",
                        {{"sp200", text(kCompany)}, {"sp201", text(code)}, {"sp202", text(name)}});
        // A salesperson of another company. He must never get a summary: the salesperson
        // productivity expects the blank code, AL and BO only.
        company.add("sp002",
                    {{"sp200", text(kOtherCompany)}, {"sp201", text("OT")}, {"sp202", text("OTTO")}});
        // Added out of code order on purpose of the checks: the summaries must show them by key as
        // FL, NC, RT, which a report in order of entry would not.
        for (const auto& [code, name] : {std::pair<const char*, const char*>{"RT", "RETAIL"},
                                         {"NC", "NEW CUSTOMER"},
                                         {"FL", "FLEET"}})
            company.add("ct001",
                        {{"ct100", text(kCompany)}, {"ct101", text(code)}, {"ct102", text(name)}});
        // Also entered out of order; the summaries list them from INTERNET to WALK BY. These rows
        // carry no company code, unlike the customer types.
        for (const char* source : {"RADIO", "INTERNET", "WALK BY", "NEWSPAPER", "REFERRAL"})
            company.add("as001", {{"as101", text(source)}});
        company.add("le002", {{"le200", text(kCompany)},
                              {"le201", text("THX")},
                              {"le202", text("THANK YOU")}});
        company.add("le002",
                    {{"le200", text(kCompany)}, {"le201", text("L1")}, {"le202", text("FIRST OFFER")}});
        // The user id matters to the report user's test, whose sa001 link is made out to the same
        // "CLERK".
        c.company = kCompany;
        c.dealerName = "MAPLE MOTORS";
        c.address = "1 MAIN ST";
        c.userId = "CLERK";
        c.today = Date::fromYmd(2026, 5, 15);
        p.from = kFrom;
        p.to = kTo;
    }

    // A customer record on the as-of date `asOf` with its salesperson.
    void record(const std::string& number, const char* last, Value asOf, const char* salesperson,
                db::FieldValues more = {}) {
        // The fields in `more` follow the four common ones. The vehicle number is always "VIN"
        // plus the customer number, and history() builds the same one by default, which is what
        // ties a contact row to its record.
        db::FieldValues v = {{"cu104", text(last)},
                             {"cu102", text("PAT")},
                             {"cu175", asOf},
                             {"cu171", text(salesperson)}};
        v.insert(v.end(), more.begin(), more.end());
        company.customer(number, "VIN" + number, v);
    }
    // Pass `vin` only to put a contact row on the vehicle of one record under the customer number
    // of another; left empty, it becomes "VIN" plus `number`.
    void history(const std::string& number, const char* kind, const char* code, Value processed,
                 const std::string& vin = {}) {
        // The sequence grows with each call, so the order of the calls is the order recorded,
        // whatever the processed dates are. `testing::number` has to be qualified because the
        // parameter `number` hides the helper of that name.
        company.add("hi001", {{"hi100", text(kCompany)},
                              {"hi101", text(vin.empty() ? "VIN" + number : vin)},
                              {"hi131", text(number)},
                              {"hi106", text(kind)},
                              {"hi107", text(code)},
                              {"hi108", processed},
                              {"hi102", testing::number(++sequence_)}});
    }
    // Ups logged as a plain number for a salesperson and a day, with no customer record behind
    // them. An empty salesperson is allowed and belongs to the blank code's summary.
    void logged(const char* salesperson, Value date, int ups) {
        company.add("sp006", {{"sp600", text(kCompany)},
                              {"sp601", text(salesperson)},
                              {"sp602", date},
                              {"sp603", number(ups)}});
    }

    // Only the report type is set here. Every other parameter keeps what the test last put in `p`,
    // so a filter set for one run also holds for the next until it is cleared. The rows stay
    // behind in the session, under the alias that rows() is given.
    ActivityReportResult run(int type) {
        p.reportType = type;
        return cu200b(company.session(), p, c);
    }

    // The rows of the report cursor: each column by name.
    std::vector<std::map<std::string, Value>> rows(const std::string& alias) {
        // The keys are the column names exactly as the cursor spells them, upper and lower case
        // included ("SP202", "Period", "cu1d9"). Reading a name that is not there with `[]` adds a
        // default Value instead of failing the lookup.
        std::vector<std::map<std::string, Value>> out;
        db::Cursor& cursor = company.session().cursor(alias);
        const auto& fields = cursor.structure().fields;
        for (cursor.goTop(); !cursor.eof(); cursor.skip(1)) {
            std::map<std::string, Value> row;
            for (size_t i = 0; i < fields.size(); ++i)
                row.emplace(fields[i].name, cursor.value(int(i)));
            out.push_back(std::move(row));
        }
        return out;
    }
    // Runs a listing and gives its customer numbers in row order. A run with no report and a
    // listing without rows both come back as an empty vector, so a test that must tell them apart
    // looks at `none` itself.
    std::vector<std::string> customers(int type) {
        const ActivityReportResult r = run(type);
        std::vector<std::string> out;
        if (r.none != ActivityNoReport::None) return out;
        for (auto& row : rows(kActivityRows)) out.push_back(utf8::trimmed(row["cu1d9"].asString()));
        return out;
    }
    // Summary `n` (from 0) of the productivity reports.
    std::map<std::string, Value> summary(int type, size_t n = 0) {
        // Every call runs the report anew, so changes made to the tables between two calls show up
        // in the second. An index past the last summary fails the check and yields an empty map
        // rather than reading beyond the vector.
        const ActivityReportResult r = run(type);
        EXPECT_EQ(ActivityNoReport::None, r.none);
        auto all = rows(kProductivityRows);
        EXPECT_LT(n, all.size());
        return n < all.size() ? all[n] : std::map<std::string, Value>{};
    }
    // The trio line whose caption is `caption`: count and share.
    static std::pair<std::string, std::string> line(std::map<std::string, Value>& s,
                                                    const std::string& block,
                                                    const std::string& caption) {
        // A block is three memos whose lines run in parallel: the captions under the block's name,
        // the counts under the name plus "2", the shares under the name plus "3". For "sales"
        // these are "sales", "sales2" and "sales3". The whole caption must match, leading spaces
        // included, and the first match wins, which matters when a source is listed twice.
        const auto captions = lines(s[block].asString());
        const auto counts = lines(s[block + "2"].asString());
        const auto shares = lines(s[block + "3"].asString());
        EXPECT_EQ(captions.size(), counts.size());
        EXPECT_EQ(captions.size(), shares.size());
        for (size_t i = 0; i < captions.size(); ++i)
            if (captions[i] == caption) return {counts[i], shares[i]};
        ADD_FAILURE() << "no line " << caption << " in " << block;
        return {};
    }

    CustomerCompany company;
    SalesReportCompany c;
    SalesReportParameters p;
    int sequence_ = 0;
};

// --- the listings -----------------------------------------------------------

TEST_F(ActivityReportTest, TheActivityReportListsThePeriodsQuotationAndSalesRecordsInOrder) {
    // Each record tests one rule. The ones dated 31 March and 1 May miss the period by a day, V-
    // and P- numbers are not listed, and S-0000007 drops out because ZZ is not on file. S-0000002,
    // with no salesperson at all, stays in.
    record("Q-0000001", "ADAMS", day(4, 1), "AL", {{"cu178", text("NC")}});
    record("S-0000002", "BAKER", day(4, 30), "", {{"cu178", text("RT")}});
    record("S-0000003", "CRANE", day(3, 31), "AL");
    record("S-0000004", "DOYLE", day(5, 1), "AL");
    record("V-0000005", "EVANS", day(4, 10), "AL");
    record("P-0000006", "FOX", day(4, 10), "AL");
    record("S-0000007", "GRAY", day(4, 10), "ZZ");  // not a salesperson on file
    record("S-0000008", "HILL", day(4, 30), "BO", {{"cu178", text("NC")}, {"cu105", text("ACME")}});
    record("S-0000009", "IVES", day(4, 30), "BO", {{"cu178", text("NC")}});
    company.customer("S-0000010", "VINX", {{"cu175", day(4, 12)}, {"cu171", text("AL")}},
                     kOtherCompany);
    // The filters narrow the same four rows. Asking for AL leaves out S-0000002 as well: a blank
    // salesperson passes only when no salesperson is asked for.
    struct Case {
        const char* salesperson;
        const char* customerType;
        std::vector<std::string> listed;
    } cases[] = {
        // By date, customer type and name: ACME before IVES, both NC, before RT.
        {"", "", {"Q-0000001", "S-0000008", "S-0000009", "S-0000002"}},
        {"AL", "", {"Q-0000001"}},
        {"BO", "", {"S-0000008", "S-0000009"}},
        {"", "NC", {"Q-0000001", "S-0000008", "S-0000009"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.salesperson) + "/" + k.customerType);
        p.salesperson = k.salesperson;
        p.customerType = k.customerType;
        EXPECT_EQ(k.listed, customers(0));
    }
    // The listing is now the three NC records in order: row 0 is ADAMS and row 1 is S-0000008. The
    // latter has a company name in cu105, which replaces "HILL, PAT" as the customer name.
    p.salesperson.clear();
    p.customerType = "NC";
    ASSERT_EQ(ActivityNoReport::None, run(0).none);
    auto listed = rows(kActivityRows);
    EXPECT_EQ("From 04/01/2026 To 04/30/2026 , Customer Type: NC , Vehicle Type: All",
              utf8::trimmed(listed[0]["Period"].asString()));
    EXPECT_EQ("ADAMS, PAT", utf8::trimmed(listed[0]["CustName"].asString()));
    EXPECT_EQ("ALICE ADAMS", utf8::trimmed(listed[0]["SP202"].asString()));
    EXPECT_EQ("ACME", utf8::trimmed(listed[1]["CustName"].asString()));
    EXPECT_EQ("MAPLE MOTORS", utf8::trimmed(listed[1]["rpt101"].asString()));
}

TEST_F(ActivityReportTest, TheDateBasisFollowsTheFlagsThePurchaseDateFirst) {
    // Each record has exactly one date inside April: cu159 for the first, cu160 for the second,
    // cu175 for the third. The number listed therefore tells which date the run went by.
    record("S-0000001", "ADAMS", day(3, 1), "AL", {{"cu159", day(4, 5)}, {"cu160", day(5, 5)}});
    record("S-0000002", "BAKER", day(3, 1), "AL", {{"cu159", day(5, 5)}, {"cu160", day(4, 5)}});
    record("S-0000003", "CRANE", day(4, 5), "AL");
    struct Case {
        bool inService, purchase;
        const char* layout;
        std::vector<std::string> listed;
    } cases[] = {
        {false, false, "CU200a", {"S-0000003"}},
        {true, false, "CU200l", {"S-0000001"}},
        {false, true, "CU200l", {"S-0000002"}},
        {true, true, "CU200l", {"S-0000002"}},
    };
    // With both flags set the purchase date wins and S-0000002 is listed. The layout is asked for
    // before customers() sets the type, so the first case relies on the report type `p` was built
    // with.
    for (const Case& k : cases) {
        p.inServiceDate = k.inService;
        p.purchaseDate = k.purchase;
        EXPECT_EQ(k.layout, activityReportLayout(p));
        EXPECT_EQ(k.listed, customers(0));
    }
    // Both date flags are still set from the last case, so these checks also show that the layouts
    // of types 1, 2 and 3 depend on the type alone.
    p.reportType = 3;
    EXPECT_EQ("CU200g", activityReportLayout(p));
    p.reportType = 1;
    EXPECT_EQ("CU200b", activityReportLayout(p));
    p.reportType = 2;
    EXPECT_EQ("CU200c", activityReportLayout(p));
}

TEST_F(ActivityReportTest, TheContactHistoryShowsTheLetterRowsOfTheRecordInTheOrderRecorded) {
    // The kind decides what is shown, not the code: THK, BOK, LET, APP, REM and PLC rows appear,
    // while LAB is left out although it has the same THX code as the first row. The period plays
    // no part, so the rows of January, February and June appear too.
    record("S-0000001", "ADAMS", day(4, 10), "AL");
    history("S-0000001", "THK", "THX", day(4, 3));
    history("S-0000001", "LAB", "THX", day(4, 4));
    history("S-0000001", "BOK", "ZZ", day(1, 2));  // no template: an empty description
    history("S-0000001", "SRV", "", day(4, 5));
    history("S-0000001", "DEL", "", day(4, 6));
    history("S-0000001", "MOD", "", day(4, 6));
    history("S-0000001", "LET", "L1", day(6, 1));
    history("S-0000001", "APP", "APP", day(2, 1));
    history("S-0000001", "REM", "REM", day(2, 2));
    history("S-0000001", "PLC", "PLC", day(2, 3));
    // The vehicle number matches the listed record but the customer number does not, so a report
    // that looked up the history by vehicle alone would show one line too many.
    history("S-0000009", "LET", "L1", day(4, 3), "VINS-0000001");  // another customer number
    ASSERT_EQ(ActivityNoReport::None, run(0).none);
    auto listed = rows(kActivityRows);
    ASSERT_EQ(1u, listed.size());
    // The lines follow the calls above, not the dates: 3 April comes before 2 January. A carriage
    // return stands between two lines and not after the last. A code without a template keeps its
    // parentheses and the space after them.
    EXPECT_EQ(
        "04/03/2026 - (THX) THANK YOU\r01/02/2026 - (ZZ) \r06/01/2026 - (L1) FIRST OFFER\r"
        "02/01/2026 - (APP) \r02/02/2026 - (REM) \r02/03/2026 - (PLC) ",
        listed[0]["Mailing"].asString());
    // A record without contact rows gets an empty text and not the history of the row before it.
    // BAKER is row 1 because date and customer type equal those of ADAMS and the name decides.
    record("S-0000002", "BAKER", day(4, 10), "AL");
    ASSERT_EQ(ActivityNoReport::None, run(0).none);
    EXPECT_EQ("", rows(kActivityRows)[1]["Mailing"].asString());
}

TEST_F(ActivityReportTest, TheContactReportListsEachLetterOfThePeriodToAnUnsoldSalesCustomer) {
    // All records are dated 1 January, outside the period, since here the date of the letter
    // selects and not that of the record. ADAMS has letters on both edges of the period and is
    // listed twice; his THK row adds no third line.
    record("S-0000001", "ADAMS", day(1, 1), "BO");
    history("S-0000001", "LET", "L1", day(4, 1));
    history("S-0000001", "LET", "L1", day(4, 30));
    history("S-0000001", "THK", "THX", day(3, 2));
    record("S-0000002", "BAKER", day(1, 1), "AL");
    history("S-0000002", "LET", "L1", day(3, 31));  // outside: does not select
    history("S-0000002", "LET", "L1", day(4, 15));
    record("S-0000003", "CRANE", day(1, 1), "AL", {{kDealSoldMark, yes()}});
    history("S-0000003", "LET", "L1", day(4, 15));
    record("Q-0000004", "DOYLE", day(1, 1), "AL");
    history("Q-0000004", "LET", "L1", day(4, 15));
    record("S-0000005", "EVANS", day(1, 1), "AL");
    history("S-0000005", "THK", "THX", day(4, 15));  // no letter in the period
    // BAKER of salesperson AL comes before ADAMS of BO, so the salesperson goes before the
    // customer's name in this order. CRANE is marked sold, DOYLE is a quotation and EVANS has only
    // a THK row, so none of them is listed.
    EXPECT_EQ((std::vector<std::string>{"S-0000002", "S-0000001", "S-0000001"}), customers(3));
    auto listed = rows(kActivityRows);
    // Both rows of ADAMS carry his complete history. The text is not cut down to the letter that
    // gave the row, nor to the period, as the THK line of 2 March shows.
    EXPECT_EQ(listed[1]["Mailing"].asString(), listed[2]["Mailing"].asString());
    EXPECT_EQ("04/01/2026 - (L1) FIRST OFFER\r04/30/2026 - (L1) FIRST OFFER\r03/02/2026 - (THX) "
              "THANK YOU",
              listed[1]["Mailing"].asString());
    EXPECT_EQ("03/31/2026 - (L1) FIRST OFFER\r04/15/2026 - (L1) FIRST OFFER",
              listed[0]["Mailing"].asString());
    EXPECT_EQ("AL", utf8::trimmed(listed[0]["SP201"].asString()));
}

TEST_F(ActivityReportTest, AListingThatSelectsNothingGivesNoReport) {
    // A V- record in the period is enough for the run to count as a report, though the listing
    // then leaves it out and has 0 rows. In June there is not even such a record, and the answer
    // becomes NothingSelected.
    record("V-0000001", "ADAMS", day(4, 10), "AL");
    EXPECT_EQ(ActivityNoReport::None, run(0).none);  // selected, not kept: an empty listing
    EXPECT_EQ(0, run(0).rows);
    p.from = Date::fromYmd(2026, 6, 1);
    p.to = Date::fromYmd(2026, 6, 30);
    EXPECT_EQ(ActivityNoReport::NothingSelected, run(0).none);
    EXPECT_EQ(ActivityNoReport::NothingSelected, run(3).none);
    // The runs for April had opened this cursor. A run that gives no report must not leave the
    // earlier rows behind for a caller to print.
    EXPECT_FALSE(company.session().isOpen(kActivityRows));
}

// --- the summaries -----------------------------------------------------------

TEST_F(ActivityReportTest, SharesRoundHalvesAwayFromZeroAndAZeroDivisorGivesZero) {
    // 1 of 8 is 12.5 and becomes 13%, the case that tells rounding halves up from cutting off or
    // rounding to even. A share is not capped at 100: 2 of 1 gives 200%. With a divisor of zero
    // the answer is 0%, even for a count of 3.
    const struct {
        long long count, divisor;
        const char* share;
    } cases[] = {{1, 3, "33%"}, {2, 3, "67%"}, {1, 8, "13%"}, {2, 4, "50%"},
                 {0, 0, "0%"},  {3, 0, "0%"},  {2, 1, "200%"}, {0, 5, "0%"}};
    for (const auto& k : cases)
        EXPECT_EQ(k.share, activityPercent(k.count, k.divisor)) << k.count << "/" << k.divisor;
}

TEST_F(ActivityReportTest, TheDealershipProductivityWithoutRecordsCountsTheLoggedUps) {
    // The total is 3 + 4 = 7: ups logged without a salesperson count for the dealership, and the 9
    // of 1 May do not. No customer record exists, yet type 1 still gives a summary where a listing
    // would give no report.
    logged("AL", day(4, 1), 3);
    logged("", day(4, 30), 4);
    logged("BO", day(5, 1), 9);  // outside the period
    auto s = summary(1);
    EXPECT_EQ((std::pair<std::string, std::string>{"7", " "}), line(s, "cust_type", "TOTAL UPS:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "sales", "TOTAL SOLD:"));
    // The steps divide by the counted ups, of which there are none here, so this also runs through
    // the zero divisor.
    for (const std::string& caption : activityCaptions(""))
        EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "activities", caption));
    EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "referred", "RADIO"));
    EXPECT_EQ("From 04/01/2026 To 04/30/2026", utf8::trimmed(s["period_a"].asString()));
    EXPECT_EQ("MAPLE MOTORS", utf8::trimmed(s["rpt101_a"].asString()));
    // The blocks' lines: the customer types in key order, an empty line, the
    // total, an empty line, the up types.
    EXPECT_EQ((std::vector<std::string>{"FLEET:", "NEW CUSTOMER:", "RETAIL:", "", "TOTAL UPS:", "",
                                        "  WALK IN:", "  OWNER UP:", "  BE BACK:", "  REFERRAL:",
                                        "  PHONE UP:"}),
              lines(s["cust_type"].asString()));
    EXPECT_EQ((std::vector<std::string>{"INTERNET", "NEWSPAPER", "RADIO", "REFERRAL", "WALK BY"}),
              lines(s["referred"].asString()));
}

// A customer type kept without a description is named by its code, never
// by a bare ":".
TEST_F(ActivityReportTest, ACustomerTypeWithoutADescriptionShowsItsCode) {
    // WH sorts after RT, so it takes the fourth place in both the ups and the sales block; the
    // index 3 below rests on that.
    company.add("ct001", {{"ct100", text(kCompany)}, {"ct101", text("WH")}, {"ct102", text("")}});
    auto s = summary(1);
    EXPECT_EQ((std::vector<std::string>{"FLEET:", "NEW CUSTOMER:", "RETAIL:", "WH:", "",
                                        "TOTAL UPS:", "", "  WALK IN:", "  OWNER UP:",
                                        "  BE BACK:", "  REFERRAL:", "  PHONE UP:"}),
              lines(s["cust_type"].asString()));
    EXPECT_EQ("WH:", lines(s["sales"].asString())[3]);
}

TEST_F(ActivityReportTest, TheSummaryCountsUpsSalesStepsAndSources) {
    // Builds a record marked as an up by cu1p4, dated 10 April. A filled cu160 is what makes it
    // sold in the sales block; the SOLD: step among the activities goes by kDealSoldMark instead.
    const auto up = [&](const char* n, const char* type, const char* upType, bool sold,
                        db::FieldValues more = {}) {
        db::FieldValues v = {{"cu1p4", yes()}, {"cu178", text(type)}, {"cu1p3", text(upType)}};
        if (sold) v.push_back({"cu160", day(4, 20)});
        v.insert(v.end(), more.begin(), more.end());
        record(n, "UP", day(4, 10), "AL", v);
    };
    up("S-0000001", "RT", "WALK IN", true, {{"cu174", text("RADIO")}, {"cu184", yes()}});
    up("S-0000002", "RT", "WALK IN", true, {{"cu174", text("RADIO")}});
    up("Q-0000003", "RT", "PHONE UP", false, {{"cu174", text("INTERNET")}});
    up("V-0000004", "NC", "BE BACK", false, {{"cu174", text("NOWHERE")}});  // any prefix counts
    // Of a type not in the list: the step alone counts.
    up("S-0000005", "XX", "WALK IN", true, {{"cu184", yes()}, {kDealSoldMark, yes()}});
    // Not an up: not counted, sold as it is.
    record("S-0000006", "NOUP", day(4, 10), "AL",
           {{"cu178", text("RT")}, {"cu160", day(4, 20)}, {"cu184", yes()}});
    logged("BO", day(4, 2), 1);
    p.customerType = "NC";  // does not narrow the summaries
    auto s = summary(1);
    // RETAIL has the first three ups and NEW CUSTOMER one, which makes 4 counted. With the one
    // logged up the total is 5. The record of type XX is in none of these.
    EXPECT_EQ((std::pair<std::string, std::string>{"3", " "}), line(s, "cust_type", "RETAIL:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"1", " "}), line(s, "cust_type", "NEW CUSTOMER:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"5", " "}), line(s, "cust_type", "TOTAL UPS:"));
    // The two totals divide differently: RETAIL is 2 sold of its 3 counted ups, 67%, while TOTAL
    // SOLD is 2 of 5 with the logged up included, 40%. The sale of the XX record is left out of
    // both.
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "67%"}), line(s, "sales", "RETAIL:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "40%"}), line(s, "sales", "TOTAL SOLD:"));
    // The up types do take in the XX record, so WALK IN has three ups, all sold. Its blank share
    // is two spaces wide, against one for the customer types.
    EXPECT_EQ((std::pair<std::string, std::string>{"3", "  "}), line(s, "cust_type", "  WALK IN:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"3", "100%"}), line(s, "sales", "  WALK IN:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "sales", "  PHONE UP:"));
    // 2 demo drives against 4 counted ups (the record of type XX among the drives).
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "50%"}), line(s, "activities", "DEMO DRIVE:"));
    // The one deal marked sold is the XX record's, set against the 4 counted ups. The two retail
    // sales have only the date in cu160 and do not count here.
    EXPECT_EQ((std::pair<std::string, std::string>{"1", "25%"}), line(s, "activities", "SOLD:"));
    // Sources divide by the ups that have a listed source: RADIO 2 and INTERNET 1 make 3. NOWHERE
    // is not on file and is missing from the divisor too, otherwise RADIO would show 50%.
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "67%"}), line(s, "referred", "RADIO"));
    EXPECT_EQ((std::pair<std::string, std::string>{"1", "33%"}), line(s, "referred", "INTERNET"));
}

TEST_F(ActivityReportTest, AStepOnARecordOfAnUnlistedTypeCanExceedAHundredPercent) {
    // Two drives stand against one counted up, since ZZ is no listed type, and the share is 2 / 1
    // = 200%. The steps count every up, the divisor only those of listed types; the sale of the ZZ
    // record stays out of TOTAL SOLD for the same reason.
    record("S-0000001", "A", day(4, 10), "AL",
           {{"cu1p4", yes()}, {"cu178", text("RT")}, {"cu184", yes()}});
    record("S-0000002", "B", day(4, 10), "AL",
           {{"cu1p4", yes()}, {"cu178", text("ZZ")}, {"cu184", yes()}, {"cu160", day(4, 11)}});
    auto s = summary(1);
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "200%"}), line(s, "activities", "DEMO DRIVE:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"1", " "}), line(s, "cust_type", "TOTAL UPS:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "sales", "TOTAL SOLD:"));
}

TEST_F(ActivityReportTest, ClosingSharesOfCountedAndLoggedUps) {
    for (const char* n : {"S-0000001", "S-0000002", "S-0000003"})
        record(n, "A", day(4, 10), "AL", {{"cu1p4", yes()}, {"cu178", text("RT")}});
    // An empty row among the customers. It must not be counted, and the loop below has to pass
    // over it, which is why that loop looks at the number's prefix.
    company.add("cu001", {});  // a record of no company
    logged("AL", day(4, 10), 1);
    auto s = summary(1);
    EXPECT_EQ((std::pair<std::string, std::string>{"0", "0%"}), line(s, "sales", "TOTAL SOLD:"));
    // Sold 2 of the 3 counted and 1 logged: 50%.
    {
        // Sells two of the records in place by filling cu160 through a cursor of its own alias.
        // The alias is closed before the report runs again on the same session.
        db::Cursor& cu = company.session().use("cu001", "sell");
        int sold = 0;
        for (cu.goTop(); !cu.eof() && sold < 2; cu.skip(1))
            if (utf8::trimmed(cu.text("cu1d9")).starts_with("S-")) {
                cu.replace("cu160", Value::date(Date::fromYmd(2026, 4, 12)));
                ++sold;
            }
        company.session().close("sell");
    }
    s = summary(1);
    // Sold 2 against 3 counted plus 1 logged gives 50%, but RETAIL divides by its 3 counted ups
    // alone and gives 67%. Logged ups have no customer type and weigh only on the total.
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "50%"}), line(s, "sales", "TOTAL SOLD:"));
    EXPECT_EQ((std::pair<std::string, std::string>{"2", "67%"}), line(s, "sales", "RETAIL:"));
}

TEST_F(ActivityReportTest, LabelSetBRenamesTheFifthAndEighthSteps) {
    EXPECT_EQ("FOLLOW-UP:", activityCaptions("")[4]);
    EXPECT_EQ("OFFER:", activityCaptions("A")[7]);
    {
        // The label set is read from the company's own de001 row and is no report parameter. The
        // fixture adds a single such row, so the first one is the right one.
        db::Cursor& de = company.session().use("de001", "de");
        de.goTop();
        de.replace("de1h0", text("B"));
        company.session().close("de");
    }
    auto s = summary(1);
    const auto captions = lines(s["activities"].asString());
    // ASSERT, as the lines below index up to 9 and would read past the end of a shorter list. The
    // first and last captions show that set B leaves the other steps in their places.
    ASSERT_EQ(10u, captions.size());
    EXPECT_EQ("PREFERRED CUSTOMER CARD:", captions[4]);
    EXPECT_EQ("--:", captions[7]);
    EXPECT_EQ("MEET & GREET:", captions[0]);
    EXPECT_EQ("DELIVERY:", captions[9]);
}

TEST_F(ActivityReportTest, TheSalespersonProductivityGivesOneSummaryPerSalesperson) {
    // A different number of ups for each code, so that a summary which took another salesperson's
    // ups would be noticed.
    logged("", day(4, 1), 2);
    logged("AL", day(4, 1), 3);
    logged("BO", day(4, 1), 4);
    // Nothing selected: the blank salesperson, then each of the company's.
    p.reportType = 2;
    ASSERT_EQ(ActivityNoReport::None, run(2).none);
    auto all = rows(kProductivityRows);
    ASSERT_EQ(3u, all.size());
    // The blank code comes first and the ids run from 1 in the same order. The salesperson of the
    // other company is absent.
    const char* codes[] = {"", "AL", "BO"};
    const char* ups[] = {"2", "3", "4"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(codes[i], utf8::trimmed(all[i]["scode"].asString()));
        EXPECT_EQ(static_cast<long long>(i + 1), all[i]["rptid"].asDecimal().scaled(0));
        EXPECT_EQ(ups[i], line(all[i], "cust_type", "TOTAL UPS:").first);
        for (const std::string& caption : activityCaptions(""))
            EXPECT_EQ("0%", line(all[i], "activities", caption).second);
    }
    EXPECT_EQ("BOB BROWN", utf8::trimmed(all[2]["sname"].asString()));
    // Asking for one salesperson also removes the blank code's summary.
    p.salesperson = "BO";
    ASSERT_EQ(ActivityNoReport::None, run(2).none);
    all = rows(kProductivityRows);
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ("BO", utf8::trimmed(all[0]["scode"].asString()));
    // Records: only the salespeople with one get a summary, in code order.
    p.salesperson.clear();
    // Once records are selected, the list of summaries comes from them. AL has 3 logged ups but no
    // record and gets no summary. The blank code has 1 counted and 2 logged ups, which gives the 3
    // expected below.
    record("S-0000001", "A", day(4, 10), "BO", {{"cu1p4", yes()}, {"cu178", text("RT")}});
    record("S-0000002", "B", day(4, 10), "", {{"cu1p4", yes()}, {"cu178", text("RT")}});
    record("S-0000003", "C", day(4, 10), "BO", {{"cu1p4", yes()}, {"cu178", text("FL")}});
    ASSERT_EQ(ActivityNoReport::None, run(2).none);
    all = rows(kProductivityRows);
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("", utf8::trimmed(all[0]["scode"].asString()));
    EXPECT_EQ("BO", utf8::trimmed(all[1]["scode"].asString()));
    EXPECT_EQ("6", line(all[1], "cust_type", "TOTAL UPS:").first);  // 2 counted, 4 logged
    EXPECT_EQ("3", line(all[0], "cust_type", "TOTAL UPS:").first);
}

TEST_F(ActivityReportTest, ARepeatedSourceOrTypeCountsOnceAtItsFirstPlaceWithinThePeriodsEdges) {
    // RADIO and the code RT now exist twice, the second RT under another description. Counting at
    // both places would double the ups; the tests below want everything on the first and 0 on the
    // second.
    company.add("as001", {{"as101", text("RADIO")}});
    company.add("as001", {{"as101", text("TV")}});
    company.add(
        "ct001",
        {{"ct100", text(kCompany)}, {"ct101", text("RT")}, {"ct102", text("RETAIL AGAIN")}});
    const auto up = [&](const char* n, Value asOf, const char* salesperson, const char* type,
                        const char* source, bool sold = false) {
        db::FieldValues v = {{"cu1p4", yes()}, {"cu178", text(type)}, {"cu174", text(source)}};
        if (sold) v.push_back({"cu160", asOf});
        record(n, "UP", asOf, salesperson, v);
    };
    // The first two records lie exactly on the edges of the period and the next two one day beyond
    // them. Four ups remain, two for AL and two for BO.
    up("S-0000001", Value::date(kFrom), "AL", "RT", "RADIO");
    up("S-0000002", Value::date(kTo), "AL", "NC", "TV", true);
    up("S-0000003", day(3, 31), "AL", "RT", "RADIO");  // the day before the period
    up("S-0000004", day(5, 1), "BO", "RT", "RADIO");   // the day after it
    up("S-0000005", day(4, 15), "BO", "RT", "RADIO");
    up("S-0000006", day(4, 15), "BO", "FL", "INTERNET", true);
    // The sources in the order of their key, the repeated one at both places.
    const std::vector<std::string> sources = {"INTERNET", "NEWSPAPER", "RADIO",  "RADIO",
                                              "REFERRAL", "TV",        "WALK BY"};
    // The columns `bySource` and `shares` run parallel to `sources`, with RADIO at places 2 and 3.
    // For the dealership RADIO has 2 of 4 ups, 50% at place 2 and 0% at place 3. For AL it is 1 of
    // 2, beside 1 for TV; for BO 1 of 2, beside 1 for INTERNET.
    struct Case {
        int type;
        size_t summary;
        std::vector<std::string> bySource, shares;
        const char *retail, *total, *sold;
    } cases[] = {
        {1,
         0,
         {"1", "0", "2", "0", "0", "1", "0"},
         {"25%", "0%", "50%", "0%", "0%", "25%", "0%"},
         "2",
         "4",
         "2"},
        {2,
         0,
         {"0", "0", "1", "0", "0", "1", "0"},
         {"0%", "0%", "50%", "0%", "0%", "50%", "0%"},
         "1",
         "2",
         "1"},
        {2,
         1,
         {"1", "0", "1", "0", "0", "0", "0"},
         {"50%", "0%", "50%", "0%", "0%", "0%", "0%"},
         "1",
         "2",
         "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << k.type << ", summary " << k.summary);
        auto s = summary(k.type, k.summary);
        if (k.type == 2) {
            EXPECT_EQ(k.summary == 0 ? "AL" : "BO", utf8::trimmed(s["scode"].asString()));
        }
        EXPECT_EQ(sources, lines(s["referred"].asString()));
        EXPECT_EQ(k.bySource, lines(s["referred2"].asString()));
        EXPECT_EQ(k.shares, lines(s["referred3"].asString()));
        EXPECT_EQ(k.retail, line(s, "cust_type", "RETAIL:").first);
        // The second description still has a line of its own, with a count of 0. line() compares
        // whole captions, so "RETAIL:" cannot pick it up by mistake.
        EXPECT_EQ("0", line(s, "cust_type", "RETAIL AGAIN:").first);
        EXPECT_EQ(k.total, line(s, "cust_type", "TOTAL UPS:").first);
        EXPECT_EQ(k.sold, line(s, "sales", "TOTAL SOLD:").first);
    }
}

TEST_F(ActivityReportTest, TheReportUserSeesOnlyTheRecordsOfHisLinkedSalespeople) {
    // AL appears once as the salesperson in cu171 and once in cu172 of a record whose cu171 is BO.
    // A link to AL must open both.
    record("S-0000001", "A", day(4, 10), "AL");
    record("S-0000002", "B", day(4, 10), "BO", {{"cu172", text("AL")}});
    record("S-0000003", "C", day(4, 10), "BO");
    record("S-0000004", "D", day(4, 10), "");
    p.reportUser = 1;
    // No link: only the records without a salesperson.
    EXPECT_EQ((std::vector<std::string>{"S-0000004"}), customers(0));
    company.add("sa001", {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("AL")}});
    // With a link in place the record without a salesperson disappears again: it is shown only to
    // a user who has no links.
    EXPECT_EQ((std::vector<std::string>{"S-0000001", "S-0000002"}), customers(0));
    auto listed = rows(kActivityRows);
    // The salesperson column is blank in this user's listing, although the record itself has AL.
    EXPECT_EQ("", utf8::trimmed(listed[0]["SP201"].asString()));
    // The contact report keeps its letters.
    history("S-0000001", "THK", "THX", day(4, 11));
    history("S-0000002", "LET", "L1", day(4, 11));
    EXPECT_EQ((std::vector<std::string>{"S-0000002"}), customers(3));
    // Each record counts once in the dealership productivity.
    for (const char* n : {"S-0000005", "S-0000006"})
        record(n, "E", day(4, 10), "AL", {{"cu1p4", yes()}, {"cu178", text("RT")}});
    // Only the two records just added are marked as ups, so the total is 2; the four older ones
    // are in the period but do not count.
    auto s = summary(1);
    EXPECT_EQ("2", line(s, "cust_type", "TOTAL UPS:").first);
}

TEST_F(ActivityReportTest, NoCustomerTypeOrNoSourceGivesNoReportOfAnyType) {
    record("S-0000001", "A", day(4, 10), "AL");
    {
        // Marks every source as deleted. The customer types are still there, so the answer can
        // only come from the missing sources, and it must be the same for listings and summaries.
        db::Cursor& sources = company.session().use("as001", "src");
        for (sources.goTop(); !sources.eof(); sources.skip(1)) sources.markDeleted();
        company.session().close("src");
    }
    for (int type : {0, 1, 2, 3}) EXPECT_EQ(ActivityNoReport::NoSources, run(type).none) << type;
    // One source is put back first, so that the next answer is due to the customer types alone.
    company.add("as001", {{"as101", text("RADIO")}});
    {
        db::Cursor& types = company.session().use("ct001", "types");
        for (types.goTop(); !types.eof(); types.skip(1)) types.markDeleted();
        company.session().close("types");
    }
    for (int type : {0, 1, 2, 3})
        EXPECT_EQ(ActivityNoReport::NoCustomerTypes, run(type).none) << type;
    // The customer types are still gone at this point, yet the answer names the type, so an
    // unknown report type is noticed before the tables are looked at.
    EXPECT_EQ(ActivityNoReport::UnknownType, run(7).none);
    EXPECT_FALSE(company.session().isOpen(kActivityRows));
    EXPECT_FALSE(company.session().isOpen(kProductivityRows));
}

// Cancel pressed as the customer records are read.
class CancelWhileReading : public framework::RunProgress {
  protected:
    void changed() override {
        // The text has to equal the units the report announces, letter for letter. If it differs,
        // no stop is asked for and the check on `stopped` fails.
        if (units() == "Customer records read") requestStop();
    }
};

TEST_F(ActivityReportTest, ACancelLeavesNoCursorOpen) {
    record("S-0000001", "A", day(4, 10), "AL", {{"cu1p4", yes()}});
    for (int type : {0, 1}) {
        // A new progress for each run, so that the stop asked for in the first does not carry
        // over. cu200b is called directly because run() passes no progress, and the report type
        // must then be set by hand.
        CancelWhileReading progress;
        p.reportType = type;
        const ActivityReportResult r = cu200b(company.session(), p, c, &progress);
        EXPECT_TRUE(r.stopped);
        EXPECT_FALSE(company.session().isOpen(kActivityRows));
        EXPECT_FALSE(company.session().isOpen(kProductivityRows));
    }
}

}  // namespace
}  // namespace torq::customers
