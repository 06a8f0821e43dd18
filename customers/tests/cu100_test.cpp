// The customer database analysis: the three buckets and their edges, the
// group keys of each report type and country, the blank keys, the shares,
// the pseudo-accounts, the header row and the stop asked for by the
// progress.
#include "customers/cu100.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "framework/run_progress.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

const Date kToday = Date::fromYmd(2026, 6, 15);

Date daysAgo(int n) {
    return Date::fromDayNumber(kToday.dayNumber() - n);
}

struct Group {
    std::string key;
    long long active, recent, old;
    std::string activeShare, databaseShare;
    friend bool operator==(const Group&, const Group&) = default;
};

std::ostream& operator<<(std::ostream& os, const Group& g) {
    return os << "{" << g.key << ", " << g.active << ", " << g.recent << ", " << g.old << ", "
              << g.activeShare << ", " << g.databaseShare << "}";
}

class DatabaseAnalysisTest : public ::testing::Test {
  protected:
    DatabaseAnalysisTest() {
        c.company = kCompany;
        c.dealerName = "MAPLE MOTORS";
        c.address = "1 MAIN ST";
        c.country = "CAN";
        c.today = kToday;
    }

    void record(const std::string& number, db::FieldValues more) {
        company.customer(number, "VIN" + number + std::to_string(++serial_), more);
    }

    std::vector<Group> groups(int type) {
        const DatabaseAnalysisResult r = cu100(company.session(), type, c);
        records = r.records;
        std::vector<Group> out;
        db::Cursor& rows = company.session().cursor(kAnalysisRows);
        for (rows.goTop(); !rows.eof(); rows.skip(1))
            out.push_back({std::string(utf8::trimRight(rows.text("tmp100"))),
                           rows.value("tmp101").asDecimal().scaled(0),
                           rows.value("tmp103").asDecimal().scaled(0),
                           rows.value("tmp104").asDecimal().scaled(0),
                           rows.value("tmp102").asDecimal().toString(1),
                           rows.value("tmp105").asDecimal().toString(1)});
        EXPECT_EQ(r.groups, static_cast<long long>(out.size()));
        return out;
    }

    CustomerCompany company;
    SalesReportCompany c;
    long long records = 0;
    int serial_ = 0;
};

TEST_F(DatabaseAnalysisTest, EachRecordFallsInOneBucketAtMost) {
    const struct {
        bool active;
        Date last;
        ServiceBucket bucket;
    } cases[] = {
        {false, daysAgo(0), ServiceBucket::Recent},    {false, daysAgo(1825), ServiceBucket::Recent},
        {false, daysAgo(1826), ServiceBucket::Old},    {false, daysAgo(3650), ServiceBucket::Old},
        {false, daysAgo(3651), ServiceBucket::None},   {false, daysAgo(-1), ServiceBucket::None},
        {false, Date(), ServiceBucket::None},          {true, daysAgo(7300), ServiceBucket::Active},
        {true, Date(), ServiceBucket::Active},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.bucket, serviceBucket(k.active, k.last, kToday))
            << k.active << " " << (k.last.isEmpty() ? 0 : kToday.dayNumber() - k.last.dayNumber());
}

TEST_F(DatabaseAnalysisTest, AGroupCountsItsBucketsAndItsShareOfTheWholeDatabase) {
    record("S-1", {{"cu146", text("HONDA")}, {"cu137", Value::logical(true)}});
    record("S-2", {{"cu146", text("HONDA")}, {"cu137", Value::logical(true)}});
    record("S-3", {{"cu146", text("HONDA")}, {"cu159", Value::date(daysAgo(100))}});
    // 597 more records that fall in no bucket of a group of their own.
    std::vector<db::FieldValues> rest;
    db::Cursor& cu = company.session().use("cu001", "more");
    for (int i = 0; i < 597; ++i)
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text("V-" + std::to_string(i))},
                   {"cu101", text("VINV" + std::to_string(i))},
                   {"cu146", text("ZETA")}});
    company.session().close("more");
    const std::vector<Group> g = groups(2);
    EXPECT_EQ(600, records);
    ASSERT_EQ(2u, g.size());
    EXPECT_EQ((Group{"HONDA", 2, 1, 0, "66.7", "0.5"}), g[0]);
    EXPECT_EQ((Group{"ZETA", 0, 0, 0, "0.0", "0.0"}), g[1]);
}

TEST_F(DatabaseAnalysisTest, TheGroupKeysOfEachTypeAndCountry) {
    const Value active = Value::logical(true);
    record("S-1", {{"cu145", number(2020)}, {"cu146", text("FORD")}, {"cu147", text("F150")},
                   {"cu111", text("A1A 1A1")}, {"cu137", active}});
    record("S-2", {{"cu145", number(0)}, {"cu146", text("Ford")}, {"cu147", text("F150")},
                   {"cu111", text("A1A 2B2")}, {"cu137", active}});
    record("S-3", {{"cu145", number(2019)}, {"cu146", text("FORD")}, {"cu147", text("ESCAPE")},
                   {"cu111", text("90210-1234")}, {"cu137", active}});
    record("S-4", {{"cu145", number(2020)}, {"cu146", text("")}, {"cu147", text("")},
                   {"cu111", text("")}, {"cu137", active}});
    // The pseudo-accounts are nowhere, not even in N.
    for (const char* pseudo : {"[C.I.A.]", " [C.O.D.]", "[INTERNAL]", "[OTHER]"})
        record(pseudo, {{"cu145", number(2020)}, {"cu146", text("FORD")}, {"cu147", text("F150")},
                        {"cu111", text("A1A 1A1")}, {"cu137", active}});
    struct Case {
        int type;
        const char* country;
        std::vector<std::pair<std::string, long long>> keys;  // key, active
    } cases[] = {
        {1, "CAN", {{"   0", 1}, {"2019", 1}, {"2020", 2}}},
        // A blank make ends in no row; FORD and Ford apart.
        {2, "CAN", {{"FORD", 2}, {"Ford", 1}}},
        {3, "CAN", {{"ESCAPE", 1}, {"F150", 2}}},
        {4, "CAN", {{"902", 1}, {"A1A", 2}}},
        {0, "USA", {{"90210", 1}, {"A1A 1", 1}, {"A1A 2", 1}}},
        {9, "MEX", {{"90210-1234", 1}, {"A1A 1A1", 1}, {"A1A 2B2", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + k.country);
        c.country = k.country;
        std::vector<std::pair<std::string, long long>> got;
        for (const Group& g : groups(k.type)) got.emplace_back(g.key, g.active);
        EXPECT_EQ(k.keys, got);
        EXPECT_EQ(4, records);
    }
    const struct {
        int type;
        const char* country;
        const char* title;
        const char* caption;
    } shapes[] = {{1, "CAN", "DATABASE BY VEHICLE YEAR", "VEHICLE YEAR"},
                  {2, "USA", "DATABASE BY VEHICLE MAKE", "VEHICLE MAKE"},
                  {3, "CAN", "DATABASE BY VEHICLE MODEL", "VEHICLE MODEL"},
                  {4, "CAN", "DATABASE BY POSTAL CODE", "POSTAL CODE"},
                  {-1, "USA", "DATABASE BY ZIP CODE", "ZIP CODE"},
                  {5, "MEX", "", ""}};
    for (const auto& s : shapes) {
        c.country = s.country;
        ASSERT_FALSE(cu100(company.session(), s.type, c).stopped);
        db::Cursor& header = company.session().cursor(kAnalysisHeader);
        EXPECT_EQ(s.title, utf8::trimmed(header.text("rpt100")));
        EXPECT_EQ(s.caption, utf8::trimmed(header.text("rpt103")));
        EXPECT_EQ("MAPLE MOTORS", utf8::trimmed(header.text("rpt101")));
        EXPECT_EQ("UserID", utf8::trimmed(header.text("rpt104")));
    }
}

TEST_F(DatabaseAnalysisTest, BlankKeysClearTheCountsWithoutARow) {
    const Value active = Value::logical(true);
    // Sorted: the blank make first, then AUDI, BMW; a last blank key gives
    // no row; nothing at all gives no row.
    EXPECT_TRUE(groups(2).empty());
    record("S-1", {{"cu146", text("")}, {"cu137", active}});
    record("S-2", {{"cu146", text("AUDI")}, {"cu137", active}});
    record("S-3", {{"cu146", text("BMW")}, {"cu159", Value::date(daysAgo(2000))}});
    record("S-4", {{"cu146", text("AUDI")}, {"cu137", active}});
    EXPECT_EQ((std::vector<Group>{{"AUDI", 2, 0, 0, "100.0", "50.0"},
                                  {"BMW", 0, 0, 1, "0.0", "25.0"}}),
              groups(2));
}

class CancelWhileCounting : public framework::RunProgress {
  protected:
    void changed() override {
        if (units() == "Customer records counted") requestStop();
    }
};

TEST_F(DatabaseAnalysisTest, ACancelLeavesNoCursorOpen) {
    record("S-1", {{"cu146", text("AUDI")}});
    CancelWhileCounting progress;
    EXPECT_TRUE(cu100(company.session(), 2, c, &progress).stopped);
    EXPECT_FALSE(company.session().isOpen(kAnalysisRows));
    EXPECT_FALSE(company.session().isOpen(kAnalysisHeader));
}

}  // namespace
}  // namespace torq::customers
