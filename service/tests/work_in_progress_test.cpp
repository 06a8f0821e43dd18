// The appointment book's work in progress: the pending sales with their
// lines, own entries before the shared folder's, the location test, the
// pending stock and approval lists, the "NEW" and aged stock by the
// 365-day and repair-order rules, the technicians, and the mark writes.
#include "service/work_in_progress.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "service/ro_generations.h"
#include "support/company_fixture.h"

namespace torq::service {
namespace {

using namespace testing;

// The text of the line that closes each entry in the pending lists. Such a line carries row 0,
// which is how the tests find where one entry ends and the next begins.
const std::string kSep(50, '-');

// The helpers below write one row each and return its row number, which the expected lines repeat.
// Optional fields are appended after the key fields. The session comes from the base fixture,
// while ctx_ is set up anew for each test.
class WorkInProgressTest : public CompanyTest {
  protected:
    // Only the company and the date format are set here. A test that needs a user location or the
    // shared folder's prefix sets it on ctx_ itself, often halfway, to compare the lists before
    // and after.
    void SetUp() override {
        CompanyTest::SetUp();
        ctx_.company = kCompany;
        ctx_.dateFormat = DateFormat::American;
    }
    // The table is passed by its full name, so the same helper fills the company's own table and
    // the one with the kShared prefix. The number in cu1d9 is what ties the customer to the cu401
    // of a deal.
    long long customer(const std::string& table, const std::string& number, db::FieldValues more) {
        db::FieldValues v = {{"cu100", text(kCompany)}, {"cu1d9", text(number)}};
        v.insert(v.end(), more.begin(), more.end());
        return put(table, v);
    }
    // The mark goes into cu414, and only "+" puts a deal on the pending list. The company is
    // always kCompany, so a deal of another company has to be written with put directly.
    long long deal(const std::string& table, const std::string& number, const char* mark,
                   db::FieldValues more = {}) {
        db::FieldValues v = {
            {"cu400", text(kCompany)}, {"cu401", text(number)}, {"cu414", text(mark)}};
        v.insert(v.end(), more.begin(), more.end());
        return put(table, v);
    }
    // No company is written for a vehicle. A customer's cu1a7 finds it through the stock number in
    // ve111.
    long long vehicle(const std::string& id, const std::string& stock, db::FieldValues more = {}) {
        db::FieldValues v = {{"ve100", text(id)}, {"ve111", text(stock)}};
        v.insert(v.end(), more.begin(), more.end());
        return put("ve001", v);
    }
    WipContext ctx_;
};

// Each customer varies one part of the entry: C1 has all of it, C2 has no customer record, C3 has
// a company name, and C4 has little more than a delivery date. The expected list further down
// fixes both the order and the exact blanks.
TEST_F(WorkInProgressTest, PendingSalesShowTheirLinesOwnEntriesFirst) {
    // The year 2015 is expected as "15", and the blank after "LEE " must not reach the line.
    customer("cu001", "C1",
             {{"cu1a7", text("S1")},
              {"cu102", text("ANN")},
              {"cu103", text("B.")},
              {"cu104", text("LEE ")},
              {"cu145", whole(2015)},
              {"cu146", text("FORD")},
              {"cu147", text("FOCUS")},
              {"cu148", text("SE")},
              {"cu160", day(2025, 4, 2)}});
    // Found through the stock number S1, this vehicle supplies the "LOT NO.: [MAIN]" line.
    vehicle("V1", "S1", {{"ve121", text("MAIN")}});
    // The note is expected without its outer blanks, and "A" in cu413 becomes "(Morning)".
    const long long c1 =
        deal("cu004", "C1", "+", {{"cu403", text("  RATTLE ")}, {"cu413", text("A")}});
    // No customer C2 exists. The deal is still listed, with an empty name and a year of 0, and
    // without a delivery line.
    const long long missing = deal("cu004", "C2", "+");
    // With a company name in cu105 the person's name is left out, so "IGNORED" must not appear.
    customer("cu001", "C3",
             {{"cu105", text("ACME LTD")},
              {"cu102", text("IGNORED")},
              {"cu146", text("GMC")},
              {"cu160", day(2025, 5, 6)}});
    // "Z" stands for no known part of the day: the delivery date is shown with nothing in brackets
    // after it.
    const long long c3 = deal("cu004", "C3", "+", {{"cu413", text("Z")}});
    customer("cu001", "C4", {{"cu160", day(2025, 5, 7)}});
    // "C" becomes "(Evening)".
    const long long c4 = deal("cu004", "C4", "+", {{"cu413", text("C")}});
    // Neither "*" nor a blank counts as pending, and the "+" of company OTHER belongs to someone
    // else, so C5, C6 and C7 are all expected to be absent.
    deal("cu004", "C5", "*");
    deal("cu004", "C6", " ");
    put("cu004", {{"cu400", text("OTHER")}, {"cu401", text("C7")}, {"cu414", text("+")}});
    customer(std::string(kShared) + "cu001", "C9", {{"cu104", text("SHARED")}});
    // This deal must stay out of the first list, because ctx_ has no stock prefix yet.
    const long long c9 = deal(std::string(kShared) + "cu004", "C9", "+");

    // Every line of an entry carries the row of its deal, not that of the customer. The second
    // value is a blank for own entries and "X" for those of the shared folder.
    const std::vector<PendingLine> own = {
        {"S1 : ANN B. LEE", " ", c1},
        {"15 FORD FOCUS SE", " ", c1},
        {"LOT NO.: [MAIN]", " ", c1},
        {"RATTLE", " ", c1},
        {"   Delivery ON: 04/02/2025 (Morning)", " ", c1},
        {kSep, " ", 0},
        {" :  ", " ", missing},
        {" 0   ", " ", missing},
        {kSep, " ", 0},
        {" : ACME LTD", " ", c3},
        {" 0 GMC  ", " ", c3},
        {"   Delivery ON: 05/06/2025", " ", c3},
        {kSep, " ", 0},
        {" :  ", " ", c4},
        {" 0   ", " ", c4},
        {"   Delivery ON: 05/07/2025 (Evening)", " ", c4},
        {kSep, " ", 0},
    };
    EXPECT_EQ(own, pendingSales(*session_, ctx_));

    // The prefix adds the shared deals and also moves the vehicle look-up to the shared folder.
    ctx_.stockPrefix = kShared;
    std::vector<PendingLine> both = own;
    both.push_back({" :  SHARED", "X", c9});
    both.push_back({" 0   ", "X", c9});
    both.push_back({kSep, "X", 0});
    // The shared folder holds no vehicle S1: its list has no location line.
    const std::vector<PendingLine> listed = pendingSales(*session_, ctx_);
    // The 17 own lines and 3 shared ones make 20, less the lost location line of S1: 19. As
    // everything after that line has moved up by one, only the last three lines are compared one
    // by one.
    ASSERT_EQ(both.size() - 1, listed.size());
    EXPECT_EQ((std::vector<PendingLine>(listed.end() - 3, listed.end())),
              (std::vector<PendingLine>(both.end() - 3, both.end())));
}

// A request is hidden only if its vehicle is found and stands at another location. A missing
// vehicle or a missing stock number hides nothing.
TEST_F(WorkInProgressTest, ALocationHidesOnlyRequestsWhoseStockVehicleStandsElsewhere) {
    // The one request to disappear for user location SUD, since its vehicle S1 stands at NORD.
    customer("cu001", "C1", {{"cu1a7", text("S1")}, {"cu104", text("ELSEWHERE")}});
    vehicle("V1", "S1", {{"ve121", text("NORD")}});
    customer("cu001", "C2", {{"cu1a7", text("S2")}, {"cu104", text("NOT IN STOCK")}});
    customer("cu001", "C3", {{"cu104", text("NO STOCK NUMBER")}});
    customer("cu001", "C4", {{"cu1a7", text("S4")}, {"cu104", text("HERE")}});
    vehicle("V4", "S4", {{"ve121", text("SUD")}});
    for (const char* c : {"C1", "C2", "C3", "C4"}) deal("cu004", c, "+");
    // Two pending vehicles for the stock list: S5 at NORD, and S6 with no location at all, which
    // is therefore expected at every location.
    vehicle("V5", "S5", {{"ve1g7", text("+")}, {"ve121", text("NORD")}});
    vehicle("V6", "S6", {{"ve1g7", text("+")}});

    const auto firstLines = [&](const std::vector<PendingLine>& lines) {
        std::vector<std::string> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (i == 0 || lines[i - 1].row == 0) out.push_back(lines[i].text);
        return out;
    };
    // Without a user location nothing is filtered, so even the vehicle at NORD leaves its request
    // in the list.
    EXPECT_EQ((std::vector<std::string>{"S1 :  ELSEWHERE", "S2 :  NOT IN STOCK",
                                        " :  NO STOCK NUMBER", "S4 :  HERE"}),
              firstLines(pendingSales(*session_, ctx_)));
    EXPECT_EQ(2u, firstLines(pendingStock(*session_, ctx_)).size());

    // From here the same rows are read as a user at SUD would see them.
    ctx_.userLocation = "SUD";
    EXPECT_EQ((std::vector<std::string>{"S2 :  NOT IN STOCK", " :  NO STOCK NUMBER", "S4 :  HERE"}),
              firstLines(pendingSales(*session_, ctx_)));
    EXPECT_EQ((std::vector<std::string>{"[INTERNAL] - S6             "}),
              firstLines(pendingStock(*session_, ctx_)));
}

TEST_F(WorkInProgressTest, PendingStockAndApprovalLines) {
    const long long v = vehicle("V1", "S1",
                                {{"ve1g7", text("+")},
                                 {"ve101", whole(2019)},
                                 {"ve102", text("RAM")},
                                 {"ve103", text("1500")},
                                 {"ve104", text("4X4")},
                                 {"ve121", text("LOT2")},
                                 {"ve1f7", text(" DETAIL ")}});
    // Marked "*" rather than "+", so S2 must not be listed.
    vehicle("V2", "S2", {{"ve1g7", text("*")}});
    EXPECT_EQ((std::vector<PendingLine>{{"[INTERNAL] - S1             ", " ", v},
                                        {"19 RAM 1500 4X4", " ", v},
                                        {"LOT NO.: [LOT2]", " ", v},
                                        {"DETAIL", " ", v},
                                        {kSep, " ", 0}}),
              pendingStock(*session_, ctx_));

    // A line awaits approval while oe228 is true. The two technician codes may be blank, and each
    // code that is filled gets its own brackets.
    const auto line = [&](const char* company, const char* ro, int n, const char* code,
                          const char* t1, const char* t2, bool pending) {
        return put("oe002", {{"oe200", text(company)},
                             {"oe201", text(ro)},
                             {"oe202", whole(n)},
                             {"oe203", text(code)},
                             {"oe211", text(t1)},
                             {"oe212", text(t2)},
                             {"oe228", Value::logical(pending)}});
    };
    const long long both = line(kCompany, "0000012", 2, "BRAKES", "T1", "T2", true);
    // The blank before OIL is trimmed, and with no technicians there are no brackets at all.
    const long long none = line(kCompany, "0000012", 1, " OIL", "", "", true);
    line(kCompany, "0000012", 3, "ROTATE", "T1", "", false);
    line("OTHER", "0000001", 1, "OIL", "", "", true);
    // Only the second technician is filled: the line shows [T9] without empty brackets before it.
    const long long second = line(kCompany, "0000013", 1, "ALIGN", "", "T9", true);
    EXPECT_EQ((std::vector<PendingLine>{{"RO# 0000012 OIL", " ", none},
                                        {"RO# 0000012 BRAKES [T1] [T2]", " ", both},
                                        {"RO# 0000013 ALIGN [T9]", " ", second}}),
              approvalList(*session_, ctx_));
}

// A vehicle is recent if its date is at most 365 days old and no repair order of the company,
// current or history, carries its stock number. The others go to the second list. The fixed day
// keeps the limits the same whenever the test runs.
TEST_F(WorkInProgressTest, StockListsFollowThe365DayAndRepairOrderRules) {
    const Date today = Date::fromYmd(2026, 6, 30);
    // Fills just one of the two dates, ve114 for a purchase or ve1i0 otherwise, so that V3 shows a
    // purchase date alone to be enough.
    const auto inStock = [&](const char* id, const char* stock, Date date, bool purchase = false) {
        return vehicle(id, stock,
                       {{purchase ? "ve114" : "ve1i0", Value::date(date)},
                        {"ve101", whole(2024)},
                        {"ve102", text("KIA")},
                        {"ve103", text("SOUL")}});
    };
    // The two sides of the limit: 365 days before 2026-06-30 is 2025-06-30 and still recent, while
    // 2025-06-29 is one day too old.
    const long long at365 = inStock("V1", "A365", today.addDays(-365));
    const long long at366 = inStock("V2", "B366", today.addDays(-366));
    const long long bought = inStock("V3", "C-PURCHASED", today.addDays(-10), true);
    const long long current = inStock("V4", "D-CURRENT-RO", today.addDays(-5));
    const long long history = inStock("V5", "E-HISTORY-RO", today.addDays(-5));
    const long long archived = inStock("V6", "F-ARCHIVED-RO", today.addDays(-5));
    // With neither date there is nothing to count from, and the vehicle goes to the other list.
    const long long undated = vehicle("V7", "G-NO-DATES");
    // A blank stock number meets any repair order that carries none.
    const long long blank = inStock("V8", "", today.addDays(-1));
    // This order leaves oe184 empty. It is the one that sends V8, only a day old, to the other
    // list.
    put("oe001", {{"oe100", text(kCompany)}, {"oe101", text("0000006")}});
    put("oe001",
        {{"oe100", text(kCompany)}, {"oe101", text("0000001")}, {"oe184", text("D-CURRENT-RO")}});
    put("oe001h",
        {{"oe100", text(kCompany)}, {"oe101", text("0000002")}, {"oe184", text("E-HISTORY-RO")}});
    // A repair order of another company does not count, so A365 stays recent.
    put("oe001", {{"oe100", text("OTHER")}, {"oe101", text("0000003")}, {"oe184", text("A365")}});
    // A longer stock number that only begins with the vehicle's does not count.
    put("oe001", {{"oe100", text(kCompany)}, {"oe101", text("0000004")}, {"oe184", text("A3650")}});
    // A vehicle whose only repair order moved to a yearly archive counts as having none.
    const std::optional<ArchiveYear> year = ArchiveYear::of(2025, 2026);
    ASSERT_TRUE(year);
    // The yearly tables have to exist before the header row below can be written to one of them.
    ensureArchiveSet(*session_, *year);
    put(Generation::archive(*year).table(RoTable::Header),
        {{"oe100", text(kCompany)}, {"oe101", text("0000005")}, {"oe184", text("F-ARCHIVED-RO")}});

    const StockLists lists = stockVehicleLists(*session_, ctx_, today);
    // The lists give the row number as text, so rows are compared in that form.
    const auto rows = [](const std::vector<StockVehicleLine>& lines) {
        std::vector<std::string> out;
        for (const StockVehicleLine& l : lines) out.push_back(l.recno);
        return out;
    };
    // Right-aligns a row number in ten characters, as the lists do: 7 becomes nine blanks and "7".
    const auto r = [](long long n) {
        std::string s = std::to_string(n);
        return std::string(10 - s.size(), ' ') + s;
    };
    // Descending stock-number order in both lists.
    EXPECT_EQ((std::vector<std::string>{r(archived), r(bought), r(at365)}), rows(lists.recent));
    EXPECT_EQ((std::vector<std::string>{r(undated), r(history), r(current), r(at366), r(blank)}),
              rows(lists.other));
    // Stops the test here if the list is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(lists.recent.empty());
    // This list shows the year with four digits, where the pending lists show two.
    EXPECT_EQ("2024 KIA SOUL ", lists.recent.back().name);
    EXPECT_EQ("A365           ", lists.recent.back().stockNo);
}

TEST_F(WorkInProgressTest, TechniciansAreTheActiveOnesByCodeWithABlankRowLast) {
    // The codes are entered as T2, T1, T0 and expected by code. T1 is inactive and T3 belongs to
    // another company, which leaves two technicians and the blank row.
    put("sp004", {{"sp400", text(kCompany)}, {"sp401", text("T2")}, {"sp402", text("BEA")}});
    put("sp004", {{"sp400", text(kCompany)},
                  {"sp401", text("T1")},
                  {"sp402", text("AL")},
                  {"sp407", Value::logical(true)}});
    put("sp004", {{"sp400", text(kCompany)}, {"sp401", text("T0")}, {"sp402", text("CY")}});
    put("sp004", {{"sp400", text("OTHER")}, {"sp401", text("T3")}, {"sp402", text("DEE")}});
    const auto list = technicianList(*session_, kCompany);
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("T0   ", list[0].first);
    EXPECT_EQ("T2   ", list[1].first);
    // The blank row is not empty text: its code and name are filled with blanks to the full width.
    EXPECT_EQ(std::string(5, ' '), list[2].first);
    EXPECT_EQ(std::string(45, ' '), list[2].second);
}

TEST_F(WorkInProgressTest, ATechnicianFoundByCodeIsItsRowOfTheWholeList) {
    // T5 is there twice, the inactive row first, so a search that stopped at the first match would
    // miss the active one.
    const struct {
        const char *company, *code, *name;
        bool inactive;
    } rows[] = {{kCompany, "T2", "BEA", false}, {kCompany, "T1", "AL", true},
                {kCompany, "T5", "OLD", true},  {kCompany, "T5", "NEW", false},
                {kCompany, "T0", "CY", false},  {"OTHER", "T3", "DEE", false},
                {"IDLE", "T4", "EVE", true}};
    for (const auto& r : rows)
        put("sp004", {{"sp400", text(r.company)},
                      {"sp401", text(r.code)},
                      {"sp402", text(r.name)},
                      {"sp407", Value::logical(r.inactive)}});
    const auto list = technicianList(*session_, kCompany);
    // T0, T2, the active T5 and the blank row.
    ASSERT_EQ(4u, list.size());
    for (const auto& row : list) {
        SCOPED_TRACE(row.first);
        // The code may come trimmed or padded. The loop includes the blank row, so a blank code
        // must find that row and not fail.
        EXPECT_EQ(row, findTechnician(*session_, kCompany, utf8::trimmed(row.first)));
        EXPECT_EQ(row, findTechnician(*session_, kCompany, row.first));
    }
    // Inactive, another company's, a prefix of codes, a longer code.
    for (const char* code : {"T1", "T3", "T", "T00"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(std::nullopt, findTechnician(*session_, kCompany, code));
    }
    EXPECT_TRUE(hasTechnicians(*session_, kCompany));
    // IDLE has a technician, but an inactive one, and NONE has no rows. Both count as having no
    // technicians.
    EXPECT_FALSE(hasTechnicians(*session_, "IDLE"));
    EXPECT_FALSE(hasTechnicians(*session_, "NONE"));
}

// C1 exists in the own and in the shared table, so a mark written to the wrong folder would show
// up in the checks that follow.
TEST_F(WorkInProgressTest, MarksAreWrittenToTheirRowOnly) {
    const std::string sharedDeals = std::string(kShared) + "cu004";
    const std::string sharedStock = std::string(kShared) + "ve001";
    const long long own = deal("cu004", "C1", "+");
    const long long other = deal("cu004", "C2", "+");
    const long long shared = deal(sharedDeals, "C1", "+");
    const long long v = put(sharedStock, {{"ve100", text("V1")}, {"ve1g7", text("+")}});
    const long long line =
        put("oe002", {{"oe200", text(kCompany)}, {"oe228", Value::logical(true)}});
    // Set before the writes, as the shared deals and the stock vehicle lie in the shared folder.
    ctx_.stockPrefix = kShared;

    EXPECT_TRUE(setPendingMark(*session_, ctx_, PendingKind::Sale, own, " "));
    EXPECT_EQ(" ", field("cu004", own, "cu414").asString());
    EXPECT_EQ("+", field("cu004", other, "cu414").asString());
    EXPECT_EQ("+", field(sharedDeals, shared, "cu414").asString());
    // The same number C1 as the own deal, but this kind leads to the shared table.
    EXPECT_TRUE(setPendingMarkByKey(*session_, ctx_, PendingKind::SaleOtherCompany, "C1", "*"));
    EXPECT_EQ("*", field(sharedDeals, shared, "cu414").asString());
    // A vehicle is addressed by its ve100, not by its stock number.
    EXPECT_TRUE(setPendingMarkByKey(*session_, ctx_, PendingKind::Stock, "V1", "*"));
    EXPECT_EQ("*", field(sharedStock, v, "ve1g7").asString());
    // Approving clears the flag that approvalList selects by, which takes the line off that list.
    EXPECT_TRUE(approveLine(*session_, line));
    EXPECT_FALSE(field("oe002", line, "oe228").asBool());
    // A separator's row 0, or a row that does not exist, writes nothing.
    EXPECT_FALSE(setPendingMark(*session_, ctx_, PendingKind::Stock, 0, " "));
    EXPECT_FALSE(approveLine(*session_, 99));
    EXPECT_FALSE(setPendingMarkByKey(*session_, ctx_, PendingKind::Sale, "NOBODY", "*"));
}

// These rules work on plain values, so the test needs neither the fixture nor a session.
TEST(WorkInProgressRules, RequestDescriptionAndVehicleForms) {
    RequestItems items;
    items.note = " CHECK TYRES ";
    // The carriage return comes before the note even when no item is ticked.
    EXPECT_EQ("\rCHECK TYRES", requestDescription(items));
    // Ticked items are joined by commas, and the free item appears as its own trimmed text.
    items.safety = items.gps = items.free2 = true;
    items.free2Text = " WAX ";
    EXPECT_EQ("SAFETY, GPS, WAX\rCHECK TYRES", requestDescription(items));

    const struct {
        const char* type;
        const char* form;
    } forms[] = {{"NV", "VE_AUTO"}, {"UV", "VE_AUTO"}, {"CY", "VE_AUTO"}, {"RV", "VE_RV"},
                 {"MA", "VE_BOAT"}, {"XX", ""},        {"", ""}};
    // An unknown or empty type gives an empty form name, not a default form.
    for (const auto& f : forms) EXPECT_EQ(f.form, vehicleFormFor(f.type)) << f.type;
    // The row number is right-aligned behind the letter C.
    EXPECT_EQ("C        42", vehicleFormArgument(42));
}

}  // namespace
}  // namespace torq::service
