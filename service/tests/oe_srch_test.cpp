// The repair-order search: the modes and what a choice returns, the keys
// with typed text compared only as a value, the date ranges on a fixed
// today, the warehouse, advisor and location filters, DISPLAY ALL, the
// sorts, and the filter handed on to the entry screens.
#include "service/oe_srch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/ro_entry.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "SVC";
// Begins with kCompany on purpose: a company test that compared only the length of "SVC" would let
// these rows in.
constexpr const char* kOther = "SVCX";
// A Sunday in a leap year's March.
const Date kSunday = Date::fromYmd(2024, 3, 17);

Value text(const std::string& s) {
    return Value::character(s);
}

// Gathers the tables of the modules the search touches, such as customers, vehicles and parts.
// SetUp() builds the installation on this catalogue, so a table the search starts to read must be
// declared here first. The unqualified call is the service's own.
std::shared_ptr<db::Catalogue> searchCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    declareTables(*catalogue);
    return catalogue;
}

// Mode names are matched exactly, including case: "open" gets the caption and the result of modes
// without a rule of their own, not those of OPEN.
TEST(OeSrchModes, EachModeHasItsCaptionAddAndResult) {
    struct Case {
        std::optional<std::string> argument;
        const char* caption;
        SearchRows rows;
        bool add, appointments, parts;
        const char* result;  // for record 42 and filter "F"
    };
    // A result is an optional letter, the record number right-aligned in eight places, a blank and
    // the filter: N, six blanks, 42, a blank, F. The trailing x takes away Add and changes nothing
    // else. Appointments are off in the warranty modes alone.
    const Case cases[] = {
        {"COUNTER_SALES_TABLE", "R.O. Inquiry Look-Up", SearchRows::Standard, true, true, false,
         "N      42 F"},
        {"COUNTER_SALES_TABLEx", "R.O. Inquiry Look-Up", SearchRows::Standard, false, true, false,
         "N      42 F"},
        {"WARRANTY_CREDIT_TABLE", "R.O. Inquiry Look-Up", SearchRows::WarrantyCredits, true, false,
         false, "N      42 F"},
        {"WARRANTY_CREDIT_TABLEx", "R.O. Inquiry Look-Up", SearchRows::WarrantyCredits, false,
         false, false, "N      42 F"},
        {"PARTS_SALES_TABLE", "Invoice Inquiry Look-Up", SearchRows::Parts, true, true, true,
         "N      42 F"},
        {"PARTS_SALES_TABLEx", "Invoice Inquiry Look-Up", SearchRows::Parts, false, true, true,
         "N      42 F"},
        {"HISTORY", "Counter Sales Search", SearchRows::Standard, false, true, false,
         "H      42 F"},
        {"HISTORY_FIND", "Counter Sales Search", SearchRows::Standard, false, true, false,
         "      42 F"},
        {"OPEN", "Open Invoice Inquiry Look-Up", SearchRows::Standard, false, true, false,
         "O      42 F"},
        {"OPEN_FIND", "Open Invoice Inquiry Look-Up", SearchRows::Standard, false, true, false,
         "      42 F"},
        {"BOTH", "Counter Sales Search", SearchRows::Standard, false, true, false, "      42 F"},
        {"VOID", "Counter Sales Search", SearchRows::Standard, false, true, false, "      42 F"},
        {"ADJUSTMENT", "Cash Receipt Adjustment Look-Up", SearchRows::Standard, false, true, false,
         "      42 F"},
        {"OE300", "Customer Look-Up", SearchRows::Standard, false, true, false, "      42"},
        {std::nullopt, "R.O. Inquiry Look-Up", SearchRows::Standard, false, true, false,
         "      42 F"},
        {"open", "Counter Sales Search", SearchRows::Standard, false, true, false, "      42 F"},
        {"Counter_Sales_Table", "Counter Sales Search", SearchRows::Standard, false, true, false,
         "      42 F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.value_or("(none)"));
        const SearchMode m = searchMode(c.argument);
        EXPECT_EQ(c.caption, m.caption);
        EXPECT_EQ(c.rows, m.rows);
        EXPECT_EQ(c.add, m.addShown);
        EXPECT_EQ(c.appointments, m.appointmentsEnabled);
        EXPECT_EQ(c.parts, m.partsModes);
        // One expected flag serves both checks: in the parts modes, and only there, the VIN key is
        // off. The last name key is on in every mode listed.
        EXPECT_EQ(c.parts, !keyEnabled(SearchKey::Vin8, m));
        EXPECT_TRUE(keyEnabled(SearchKey::LastName, m));
        EXPECT_EQ(c.result, resultString(m, 42, "F"));
    }
    // Without an argument the mode still has a name, OEFORM, which tells it from an unknown
    // argument.
    EXPECT_EQ("OEFORM", searchMode(std::nullopt).mode);
    // An eight-digit number fills the whole field, so no padding is left, and OE300 adds neither
    // the blank nor the filter.
    EXPECT_EQ(8u, resultString(searchMode("OE300"), 12345678, "F").size());
}

// A screen opens only if the mode is an opening one and the dealer type is known: OPEN with XX
// fails on the second, OPEN_FIND with NV on the first. value_or("") turns a missing screen into a
// failed comparison instead of a dereference of an empty optional.
TEST(OeSrchModes, OnlyTheFourOpeningModesOpenAnEntryScreenByDealerType) {
    EXPECT_EQ("OEFORM", choiceEntryScreen(searchMode("OPEN"), "NV").value_or(""));
    EXPECT_EQ("OEFORMRV", choiceEntryScreen(searchMode("VOID"), "MA").value_or(""));
    EXPECT_FALSE(choiceEntryScreen(searchMode("OPEN"), "XX"));
    EXPECT_FALSE(choiceEntryScreen(searchMode("OPEN_FIND"), "NV"));
    EXPECT_EQ("1", choiceLetter(searchMode("BOTH")));
    // The letter for the entry screen is separate from the one in the result string: VOID gives V
    // here, while its result string starts with blanks.
    EXPECT_EQ("V", choiceLetter(searchMode("VOID")));
}

// The mode decides first and the dealer type second. PARTS_SALES_TABLE gives OE_PART for an RV
// dealer, whose counter sales open OE_RV. An empty screen means there is nothing to open, as for a
// mode ending in x or for a warranty credit with NV.
TEST(OeSrchModes, AddOpensTheScreenOfTheModeAndDealerType) {
    struct Case {
        const char* mode;
        const char* dealer;
        const char* screen;
        const char* text;
    };
    const Case cases[] = {
        {"PARTS_SALES_TABLE", "RV", "OE_PART", "A0000000000"},
        {"COUNTER_SALES_TABLE", "CY", "OE_AUTO", "A0000000000"},
        {"COUNTER_SALES_TABLE", "RV", "OE_RV", "A0000000000"},
        {"COUNTER_SALES_TABLE", "MA", "OE_BOAT", "A0000000000"},
        {"WARRANTY_CREDIT_TABLE", "MA", "OE_BOAT", "A-WARRANTY-"},
        {"WARRANTY_CREDIT_TABLE", "NV", "", ""},
        {"COUNTER_SALES_TABLEx", "NV", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.dealer);
        const AddTarget t = addTarget(searchMode(c.mode), c.dealer);
        EXPECT_EQ(c.screen, t.screen);
        EXPECT_EQ(c.text, t.text);
    }
}

// Weeks start on Sunday. On Sunday the 17th This Week starts that same day and Last Week on the
// 10th; on Wednesday the 20th This Week goes back to the 17th.
TEST(OeSrchRanges, StartsOnTheRightDay) {
    const Date wednesday = Date::fromYmd(2024, 3, 20);
    const Date march15 = Date::fromYmd(2024, 3, 15);
    EXPECT_EQ(kSunday, rangeStart(DateRange::ThisWeek, kSunday));
    EXPECT_EQ(Date::fromYmd(2024, 3, 10), rangeStart(DateRange::LastWeek, kSunday));
    EXPECT_EQ(kSunday, rangeStart(DateRange::ThisWeek, wednesday));
    // Last Month starts on the first day of the month before, whatever today's day is, so 15 March
    // gives 1 February in a leap year and in a common one.
    EXPECT_EQ(Date::fromYmd(2024, 2, 1), rangeStart(DateRange::LastMonth, march15));
    EXPECT_EQ(Date::fromYmd(2023, 2, 1),
              rangeStart(DateRange::LastMonth, Date::fromYmd(2023, 3, 15)));
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), rangeStart(DateRange::ThisMonth, march15));
    EXPECT_EQ(Date::fromYmd(2024, 3, 14), rangeStart(DateRange::Yesterday, march15));
    // All has no start, shown by an empty date. Callers must test for it before they compare dates
    // with it.
    EXPECT_TRUE(rangeStart(DateRange::All, march15).isEmpty());
}

// Each test gets its own database in a fresh temporary directory, so record numbers start at 1 and
// totals count only what the test has seeded.
class OeSrchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-oesrch-XXXXXX").string();
        // mkdtemp() writes the real name over the XXXXXX in the buffer, so the pattern must be a
        // writable string, and root_ is taken from it afterwards.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        installation_.emplace(root_, searchCatalogue(),
                              torq::testing::databaseOptions(root_, true));
        // The location is built on the installation and the session on the location, so this order
        // is fixed.
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        context_.company = kCompany;
        context_.dealerType = "NV";
        // The search takes today from the context and not from the clock, which lets the tests
        // state exact days for each range.
        context_.today = kSunday;
    }
    void TearDown() override {
        // Closes in the reverse order of SetUp(), as each object was built on the one after it
        // here. The files go last, once nothing uses them.
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        fs::remove_all(root_, ec);
    }
    // Returns the new record's number, which the tests need to mark a record deleted later.
    // Closing the alias each time lets the next call open another table under it.
    long long put(const char* table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "seed");
        c.append(values);
        const long long recno = c.recno();
        session_->close("seed");
        return recno;
    }
    // An open repair order numbered `number`, dated `date`, with more fields.
    long long order(const char* number, Date date, db::FieldValues more = {},
                    const char* company = kCompany) {
        // oe147 is left out, and that is what makes the order open: a blank status is the
        // condition the search tests.
        db::FieldValues v = {{"oe100", text(company)},
                             {"oe101", text(number)},
                             {"oe146", text("RO")},
                             {"oe102", Value::date(date)}};
        // The extra fields are added behind the defaults and do not replace them. A test that
        // passes oe146, such as CR, has that name in the list twice and relies on the later value
        // being the one stored.
        v.insert(v.end(), more.begin(), more.end());
        return put("oe001", v);
    }
    // Keeps the order of the outcome, so each comparison with an expected list checks the sorting
    // as well as the selection. The default mode shows standard rows, which leaves out credits and
    // parts invoices.
    std::vector<std::string> numbers(const SearchRequest& request,
                                     const char* mode = "COUNTER_SALES_TABLE") {
        std::vector<std::string> out;
        for (const SearchRow& r : runSearch(*session_, context_, searchMode(mode), request).rows)
            out.push_back(r.ro);
        return out;
    }
    // Leaves warehouse, advisor, closedBasis and displayAll at their defaults, so only the key,
    // its text and the range restrict the rows.
    SearchRequest keyed(SearchKey key, const char* typed, DateRange range = DateRange::All) {
        SearchRequest r;
        r.key = key;
        r.text = typed;
        r.range = range;
        return r;
    }

    // The database objects are optionals and a pointer because they can be built only in SetUp(),
    // once the directory exists.
    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    SearchContext context_;
};

using Numbers = std::vector<std::string>;

// Most keys compare the start of a field without regard to case. The exceptions are the number,
// which must be complete, the vendor reference, which must be equal, and texts found inside a
// field, such as the telephone number.
TEST_F(OeSrchTest, KeysMatchTheirFieldsAndTypedTextOnlyAsAValue) {
    const Date d = kSunday;
    order("0000123", d.addDays(-40),
          {{"oe106", text("SMITH")}, {"oe103", text("1FTFW1E50KFA12345")}});
    order("0000124", d, {{"oe106", text("O'BRIEN")}, {"oe107", text("ACME SMITHY")}});
    order("0000125", d,
          {{"oe106", text("OBRIEN")}, {"oe120", text("Ford")}, {"oe121", text("F'150")}});
    // Holds the characters that have a meaning in patterns and in quoted literals, both in the
    // name and in the company. The next order is its counterpart: as a pattern, A_B would fit
    // AXBYCZD.
    order("0000126", d, {{"oe106", text("A\"B%C_D")}, {"oe107", text("X' OR '1'='1")}});
    order("0000127", d, {{"oe106", text("AXBYCZD")}, {"oe126", text("ABC123")}});
    order("0000128", d,
          {{"oe134", text("PO-77")}, {"oe184", text("ST100")}, {"oe114", text("555-1234")}});
    // Vendor references lie in the line tables, here oe224 and below oe420. The search must come
    // back from a line to its header through company and number.
    put("oe002", {{"oe200", text(kCompany)},
                  {"oe201", text("0000127")},
                  {"oe202", Value::numeric(Decimal::fromInt(1))},
                  {"oe224", text("INV-900")}});
    put("oe004", {{"oe400", text(kCompany)},
                  {"oe401", text("0000128")},
                  {"oe402", Value::numeric(Decimal::fromInt(1))},
                  {"oe420", text(" inv-901 ")}});
    struct Case {
        SearchKey key;
        const char* typed;
        Numbers expected;
    };
    // "123" is filled up to 0000123, whereas "12" becomes 0000012 and finds nothing. For Vin8 the
    // last eight characters are KFA12345, so KFA1 fits and the nine characters KFA123456 do not.
    // "FORD F1" runs across make and model, and the stored apostrophe in F'150 does not stop it.
    // INV-901 fits the stored " inv-901 " because blanks and case are ignored.
    const Case cases[] = {
        {SearchKey::RoNumber, "123", {"0000123"}},
        {SearchKey::RoNumber, "12", {}},
        {SearchKey::LastName, "smi", {"0000124", "0000123"}},  // company name contains it
        {SearchKey::LastName, "O'BRIEN", {"0000125"}},         // searched without the apostrophe
        {SearchKey::Make, "F'150", {"0000125"}},
        {SearchKey::Make, "FORD F1", {"0000125"}},
        {SearchKey::LastName, "A\"B%C_D", {"0000126"}},
        {SearchKey::LastName, "A%", {}},
        {SearchKey::LastName, "A_B", {}},
        {SearchKey::LastName, "X' OR '1'='1", {}},
        {SearchKey::CompanyName, "X' OR '1'='1", {}},
        {SearchKey::CompanyName, "acme", {"0000124"}},
        {SearchKey::Vin, "1ftf", {"0000123"}},
        {SearchKey::Vin8, "KFA1", {"0000123"}},
        {SearchKey::Vin8, "KFA12345", {"0000123"}},
        {SearchKey::Vin8, "KFA123456", {}},
        {SearchKey::Vin6, "A12", {"0000123"}},
        {SearchKey::License, "ABC", {"0000127"}},
        {SearchKey::Telephone, "1234", {"0000128"}},
        {SearchKey::CustomerPo, "po-", {"0000128"}},
        {SearchKey::StockNo, "ST1", {"0000128"}},
        {SearchKey::VendorRef, "inv-900", {"0000127"}},
        {SearchKey::VendorRef, "INV-901", {"0000128"}},
        {SearchKey::VendorRef, "INV-9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.expected, numbers(keyed(c.key, c.typed)));
    }
    const SearchOutcome o =
        runSearch(*session_, context_, searchMode("OPEN"), keyed(SearchKey::LastName, "O'BRIEN"));
    // The outcome carries the text as searched, without the apostrophe, not as typed.
    EXPECT_EQ("OBRIEN", o.text);
    // Blanks count as no text, so the key sets no condition and all six orders come back.
    EXPECT_EQ(6u, numbers(keyed(SearchKey::LastName, "   ")).size());
}

// The order is 400 days old and outside every range but All. A number overrides the range, and the
// outcome says so by reporting All.
TEST_F(OeSrchTest, RoNumberFindsItsOrderInAnyRange) {
    order("0000123", kSunday.addDays(-400));
    for (DateRange r : {DateRange::Today, DateRange::ThisWeek, DateRange::All}) {
        const SearchOutcome o = runSearch(*session_, context_, searchMode("OPEN"),
                                          keyed(SearchKey::RoNumber, "123", r));
        ASSERT_EQ(1u, o.rows.size());
        EXPECT_EQ(DateRange::All, o.range);
    }
}

// Apart from Today, a range has a start and no end, so 0000008, dated three days ahead, is in all
// of them but Today. Of two orders of one day the later entry comes first, as 0000007 before
// 0000006.
TEST_F(OeSrchTest, RangesScanLatestFirstAndStopBeforeTheStart) {
    order("0000001", Date());
    order("0000002", kSunday.addDays(-40));
    // Exactly the first day of Last Month, so it shows that the start belongs to the range.
    // 0000002, 40 days back, is 6 February and therefore comes before it.
    order("0000003", Date::fromYmd(2024, 2, 1));
    order("0000004", kSunday.addDays(-7));
    order("0000005", kSunday.addDays(-1));
    order("0000006", kSunday);
    order("0000007", kSunday);
    order("0000008", kSunday.addDays(3));
    const auto ranged = [&](DateRange r) { return numbers(keyed(SearchKey::LastName, "", r)); };
    EXPECT_EQ((Numbers{"0000007", "0000006"}), ranged(DateRange::Today));
    EXPECT_EQ((Numbers{"0000008", "0000007", "0000006", "0000005"}), ranged(DateRange::Yesterday));
    // Today is a Sunday and so the start of the week; 0000005 of the day before already belongs to
    // the last one.
    EXPECT_EQ((Numbers{"0000008", "0000007", "0000006"}), ranged(DateRange::ThisWeek));
    EXPECT_EQ((Numbers{"0000008", "0000007", "0000006", "0000005", "0000004"}),
              ranged(DateRange::LastWeek));
    EXPECT_EQ(
        (Numbers{"0000008", "0000007", "0000006", "0000005", "0000004", "0000002", "0000003"}),
        ranged(DateRange::LastMonth));
    // The undated order has no place in a range, but All sets no date condition, and there it
    // comes behind the dated ones.
    EXPECT_EQ((Numbers{"0000008", "0000007", "0000006", "0000005", "0000004", "0000002", "0000003",
                       "0000001"}),
              ranged(DateRange::All));
}

// The closed basis puts oe132 in the place of oe102 for both the range and the order. 0000002 has
// an opening date in the month but no closed date, so This Month drops it and All puts it last.
TEST_F(OeSrchTest, OnTheClosedBasisUndatedOrdersComeOnlyUnderAllAndLast) {
    order("0000001", kSunday, {{"oe132", Value::date(kSunday)}});
    order("0000002", kSunday);
    order("0000003", kSunday, {{"oe132", Value::date(kSunday.addDays(-2))}});
    SearchRequest r = keyed(SearchKey::LastName, "", DateRange::ThisMonth);
    r.closedBasis = true;
    EXPECT_EQ((Numbers{"0000001", "0000003"}), numbers(r));
    r.range = DateRange::All;
    EXPECT_EQ((Numbers{"0000001", "0000003", "0000002"}), numbers(r));
}

// Under "All" the VIN keys and the last name look their documents up in
// tags; the rows and their order must stay those of the walk by the date
// tag backwards, with every other condition applied.
TEST_F(OeSrchTest, KeysLookedUpInTagsKeepTheRowsAndOrderOfTheWalk) {
    // Gives 17 characters whose last eight are KF11111 and the one passed in, and whose last six
    // are 11111 and that one. The orders thus share long prefixes and differ in the final
    // character.
    const auto vin = [](const char* last) {
        return db::FieldValues::value_type{"oe103", text(std::string("1FTFW1E50KF11111") + last)};
    };
    const auto last = [](const char* name) {
        return db::FieldValues::value_type{"oe106", text(name)};
    };
    // Fits "smith" in the name and in the company, so a lookup that joins both must not list it
    // twice. It is also the only order with a closed date.
    order("0000001", kSunday.addDays(-2),
          {last("SMITH"),
           {"oe107", text("SMITH & SONS")},
           vin("1"),
           {"oe132", Value::date(kSunday.addDays(5))}});
    order("0000002", kSunday, {{"oe107", text("SMITH FLEET")}, vin("2")});
    order("0000003", kSunday, {last("SMITHSON"), vin("3")});
    order("0000004", Date(), {last("smith"), {"oe103", text("1ftfw1e50kf111114")}});
    order("0000005", kSunday, {last("SMITH"), {"oe147", text("H")}, vin("5")});
    order("0000006", kSunday, {last("SMITH"), vin("6")}, kOther);
    // The record number is kept so that the order can be marked deleted below. Until then it fits
    // like the others.
    const long long deleted = order("0000007", kSunday, {last("SMITH"), vin("7")});
    order("0000008", kSunday.addDays(-1),
          {last("JONES"), {"oe107", text("JONES & SMITH LLC")}, vin("8")});
    order("0000009", kSunday.addDays(1), {last("SMITH"), vin("9"), {"oe184", text("STK2")}});
    order("0000010", kSunday.addDays(-1), {last("SMITH"), {"oe1d9", text("ALT-1")}});
    // Fits the name and the VIN but is a credit, so only the warranty mode at the end may return
    // it.
    order("0000011", kSunday,
          {last("SMITH"), {"oe146", text("CR")}, {"oe1f7", Value::logical(true)}, vin("0")});
    // "smith" is inside the name but not at its start, so this order must not come for it; inside
    // a company name, as in 0000008, it counts.
    order("0000012", kSunday, {last("BLACKSMITH"), {"oe103", text("1FTFW1E50AB111112")}});
    order("0000013", kSunday.addDays(2), {vin("Z")});
    // Places the vehicle of 0000009 at LOT2. With LOT1 in the context that order is dropped from
    // each list below, although its name and VIN fit.
    put("ve001", {{"ve111", text("STK2")}, {"ve121", text("LOT2")}});
    {
        db::Cursor& c = session_->use("oe001", "del");
        c.go(deleted);
        c.markDeleted();
        session_->close("del");
    }
    context_.location = "LOT1";

    struct Case {
        SearchKey key;
        const char* typed;
        Numbers expected;
        bool closedBasis = false;
        const char* warehouse = "";
        DateRange range = DateRange::All;
    };
    using K = SearchKey;
    // Each list is what a walk by date would give. For "smith" that is 0000003 and 0000002 of
    // today, 0000010 and 0000008 of yesterday, 0000001 of the day before and the undated 0000004.
    // "F11111" finds nothing because it stands inside the last eight characters and not at their
    // start.
    const Case cases[] = {
        // latest first, equal dates newest entry first, undated last, each once
        {K::LastName, "smith", {"0000003", "0000002", "0000010", "0000008", "0000001", "0000004"}},
        {K::LastName,
         "smith",
         {"0000003", "0000002", "0000008", "0000001", "0000004"},
         false,
         "Main"},
        // on the closed basis the one closed date leads and the undated follow
        {K::LastName,
         "smith",
         {"0000001", "0000010", "0000008", "0000004", "0000003", "0000002"},
         true},
        {K::LastName, "SMITHS", {"0000003"}},
        {K::LastName, "FLEET", {"0000002"}},
        {K::Vin8, "kf11111", {"0000013", "0000003", "0000002", "0000008", "0000001", "0000004"}},
        {K::Vin8, "KF111114", {"0000004"}},
        {K::Vin8, "F11111", {}},
        {K::Vin6,
         "11111",
         {"0000001", "0000013", "0000012", "0000008", "0000004", "0000003", "0000002"},
         true},
        {K::Vin6, "111112X", {}},
        {K::Vin6, "111112", {"0000012", "0000002"}},
        // in a range, from its start on; "Today" leaves the later order out
        {K::Vin8, "KF1111", {"0000003", "0000002"}, false, "", DateRange::Today},
        {K::Vin8,
         "KF1111",
         {"0000013", "0000003", "0000002", "0000008"},
         false,
         "",
         DateRange::Yesterday},
        {K::Vin6, "1111", {"0000001"}, true, "", DateRange::ThisWeek},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.closedBasis ? " closed" : "") + " " + c.warehouse);
        SearchRequest r = keyed(c.key, c.typed, c.range);
        r.closedBasis = c.closedBasis;
        r.warehouse = c.warehouse;
        EXPECT_EQ(c.expected, numbers(r));
    }
    // The same key under the warranty mode turns the selection round: the credit is the only row
    // and the ordinary orders are gone.
    EXPECT_EQ((Numbers{"0000011"}),
              numbers(keyed(SearchKey::LastName, "SMITH"), "WARRANTY_CREDIT_TABLE"));
}

// Each order departs from the plain one in one group of conditions, so a number missing from or
// added to a list points at the condition concerned.
TEST_F(OeSrchTest, RowGroupsCompanyStatusWarehouseAdvisorAndLocation) {
    order("0000001", kSunday, {{"oe1d9", text("")}, {"oe133", text("")}});
    order("0000002", kSunday, {{"oe1d9", text("Main")}, {"oe133", text("A1")}});
    order("0000003", kSunday, {{"oe1d9", text("ALT-1")}, {"oe133", text("A2")}});
    // The credit is seeded with both its type CR and the flag oe1f7 set.
    order("0000004", kSunday, {{"oe146", text("CR")}, {"oe1f7", Value::logical(true)}});
    order("0000005", kSunday, {{"oe146", text("PT")}, {"oe154", text("C77")}});
    order("0000006", kSunday, {{"oe147", text("H")}});
    order("0000007", kSunday, {}, kOther);
    order("0000008", kSunday, {{"oe184", text("STK1")}});
    order("0000009", kSunday, {{"oe184", text("STK2")}});
    // The location is that of the vehicle, found through the stock number. 0000008 leads to LOT2
    // and is dropped, 0000009 leads to LOT1 and stays, and an order without a stock number is not
    // tested.
    put("ve001", {{"ve111", text("STK1")}, {"ve121", text("LOT2")}});
    put("ve001", {{"ve111", text("STK2")}, {"ve121", text("LOT1")}});
    const long long deleted = order("0000010", kSunday);
    {
        db::Cursor& c = session_->use("oe001", "del");
        // Marking leaves the record in the table, so it still counts in the total of 10 below
        // while no search returns it.
        c.go(deleted);
        c.markDeleted();
        session_->close("del");
    }
    context_.location = "LOT1";
    SearchRequest all = keyed(SearchKey::LastName, "");
    EXPECT_EQ((Numbers{"0000009", "0000003", "0000002", "0000001"}), numbers(all));
    EXPECT_EQ((Numbers{"0000004"}), numbers(all, "WARRANTY_CREDIT_TABLE"));
    const SearchOutcome parts =
        runSearch(*session_, context_, searchMode("PARTS_SALES_TABLE"), all);
    ASSERT_EQ(1u, parts.rows.size());
    // A parts invoice shows oe154 in the VIN column.
    EXPECT_EQ("C77", parts.rows[0].vin);
    EXPECT_EQ(10, parts.total);  // the count's "of 10": every header row

    SearchRequest main = all;
    // A blank warehouse counts as Main, so 0000001 and 0000009 are in. It does not count for any
    // other: ALT-1 finds 0000003 alone.
    main.warehouse = "Main";
    EXPECT_EQ((Numbers{"0000009", "0000002", "0000001"}), numbers(main));
    SearchRequest alt = all;
    alt.warehouse = "ALT-1";
    EXPECT_EQ((Numbers{"0000003"}), numbers(alt));
    SearchRequest advisor = all;
    // Orders without an advisor are shown to each advisor; only 0000003, which names A2, is
    // dropped.
    advisor.advisor = "A1";
    EXPECT_EQ((Numbers{"0000009", "0000002", "0000001"}), numbers(advisor));

    SearchRequest everything = all;
    // DISPLAY ALL ignores the text, the credit test and the vehicle's location. Company, open
    // status, deletion and the parts type still apply, which leaves 0000001 to 0000004, 0000008
    // and 0000009.
    everything.displayAll = true;
    everything.text = "nobody";
    const SearchOutcome o = runSearch(*session_, context_, searchMode("OPEN"), everything);
    EXPECT_EQ(6u, o.rows.size());  // the credit and the vehicle at LOT2 too
    EXPECT_EQ("EMPTY(oe147)", o.filter);
}

// Warehouse and advisor restrict the rows of the search but are not part of the filter, so the
// entry screen may step through more orders than the list showed.
TEST_F(OeSrchTest, TheFilterHandedOnHoldsStatusDateAndKeyOnly) {
    SearchRequest r = keyed(SearchKey::LastName, "o'ne\"il", DateRange::ThisWeek);
    r.warehouse = "ALT-1";
    r.advisor = "A1";
    const SearchOutcome o = runSearch(*session_, context_, searchMode("OPEN"), r);
    // The typed text becomes ONE"IL: upper case, without its apostrophe. The literal is enclosed
    // in apostrophes, so none may be left inside it, while the double quote can stay. The 6 in
    // LEFT() is the length of that text. DOW() is 1 on a Sunday, so the date expression gives the
    // week's first day.
    EXPECT_EQ(
        "EMPTY(oe147) AND oe102 >= DATE() - DOW(DATE()) + 1 AND (UPPER(LEFT(oe106, 6)) == "
        "'ONE\"IL' OR 'ONE\"IL' $ UPPER(oe107))",
        o.filter);
    // The vendor reference lies in the line tables and cannot be expressed on the header, so that
    // key adds nothing to the filter.
    EXPECT_EQ("EMPTY(oe147)", handedOnFilter(keyed(SearchKey::VendorRef, "INV"), "INV"));
    SearchRequest closed = keyed(SearchKey::Vin, "", DateRange::Today);
    closed.closedBasis = true;
    // With no text there is no key condition. The closed basis puts oe132 in the date condition,
    // and Today is an equality where This Week above had only a start.
    EXPECT_EQ("EMPTY(oe147) AND oe132 == DATE()", handedOnFilter(closed, ""));
}

// Ties handedOnFilter() to checkBrowseFilter(): whatever the first builds, the second must accept
// and return unchanged. A new form of condition in one needs support in the other.
TEST_F(OeSrchTest, EveryFilterHandedOnIsOneTheEntryScreenTakes) {
    db::Cursor& oe001 = session_->use("oe001", "handed_on");
    for (DateRange range :
         {DateRange::Today, DateRange::Yesterday, DateRange::ThisWeek, DateRange::LastWeek,
          DateRange::ThisMonth, DateRange::LastMonth, DateRange::All})
        for (int key = int(SearchKey::LastName); key <= int(SearchKey::StockNo); ++key)
            for (bool closedBasis : {false, true}) {
                // The cast walks the enum by value, so it relies on the keys from LastName to
                // StockNo being consecutive; a key outside them is not covered. The text holds
                // both kinds of quote.
                SearchRequest r = keyed(SearchKey(key), "ab\"c'd", range);
                r.closedBasis = closedBasis;
                // The second argument is the cleaned text, as the search would pass it: upper case
                // and without the apostrophe.
                const std::string filter = handedOnFilter(r, "AB\"CD");
                SCOPED_TRACE(filter);
                const BrowseFilter checked = checkBrowseFilter(filter, oe001);
                EXPECT_EQ("", checked.error);
                EXPECT_EQ(filter, checked.text);
            }
    session_->close("handed_on");
}

// The dealer type selects the vehicle text. MA takes the make from oe1d1 and puts oe122 in the
// brackets, where NV puts the colour oe125. An unknown type gives an empty text.
TEST_F(OeSrchTest, CustomerAndVehicleTexts) {
    struct Case {
        db::FieldValues fields;
        const char* dealer;
        const char* customer;
        const char* vehicle;
    };
    // Blanks and brackets are part of the expected text: CY keeps them around empty fields, as in
    // "FORD    ()", while NV with nothing filled gives an empty text. A company stands in brackets
    // only behind a name.
    const Case cases[] = {
        {{{"oe104", text("ANN")},
          {"oe106", text("LEE")},
          {"oe107", text("ACME")},
          {"oe134", text("P9")},
          {"oe119", Value::numeric(Decimal::fromInt(2020))},
          {"oe120", text("FORD")},
          {"oe121", text("F150")},
          {"oe122", text("XLT")},
          {"oe125", text("RED")}},
         "NV",
         "ANN LEE [ACME] [P9]",
         "2020 FORD F150 XLT  (RED)"},
        {{{"oe107", text("ACME")}, {"oe125", text("RED")}}, "UV", "ACME", "(RED)"},
        {{}, "NV", "", ""},
        {{{"oe120", text("FORD")}}, "CY", "", "FORD    ()"},
        {{{"oe1d1", text("BAYLINER")}, {"oe121", text("175")}, {"oe122", text("BOWRIDER")}},
         "MA",
         "",
         "BAYLINER 175  (BOWRIDER)"},
        {{{"oe120", text("FORD")}}, "XX", "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Six zeros and one digit make the seven places of a number, which holds for up to nine
        // cases.
        const std::string number = "000000" + std::to_string(++n);
        order(number.c_str(), kSunday, c.fields);
    }
    db::Cursor& oe001 = session_->use("oe001", "look");
    n = 0;
    for (const Case& c : cases) {
        // Case n is record n because the table was empty and the orders were appended in the order
        // of the cases.
        oe001.go(++n);
        SCOPED_TRACE(n);
        EXPECT_EQ(c.customer, customerText(oe001));
        EXPECT_EQ(c.vehicle, vehicleText(oe001, c.dealer));
    }
    session_->close("look");
}

// Column 0 puts the highest number first and column 3 the lowest name.
TEST_F(OeSrchTest, SortsAndActiveAdvisors) {
    std::vector<SearchRow> rows(3);
    rows[0].ro = "0000002";
    rows[0].first = "B";
    rows[1].ro = "0000003";
    rows[1].first = "C";
    rows[2].ro = "0000001";
    rows[2].first = "A";
    sortRows(rows, 0);
    EXPECT_EQ("0000003", rows[0].ro);
    sortRows(rows, 3);
    EXPECT_EQ("A", rows[0].first);

    // B2 is entered before A1, so the order of the result shows sorting by code. C3 is inactive by
    // oe308's counterpart here, sp308, and D4 belongs to the other company.
    put("sp003", {{"sp300", text(kCompany)}, {"sp301", text("B2")}, {"sp302", text("BOB")}});
    put("sp003", {{"sp300", text(kCompany)}, {"sp301", text("A1")}, {"sp302", text("AL")}});
    put("sp003",
        {{"sp300", text(kCompany)}, {"sp301", text("C3")}, {"sp308", Value::logical(true)}});
    put("sp003", {{"sp300", text(kOther)}, {"sp301", text("D4")}});
    const auto advisors = activeAdvisors(*session_, kCompany);
    ASSERT_EQ(2u, advisors.size());
    EXPECT_EQ("A1", advisors[0].first);
    EXPECT_EQ("BOB", advisors[1].second);
}

// The lookup of one code must agree with the whole list, so it has to apply the same company and
// inactive tests and return the same pair of code and name.
TEST_F(OeSrchTest, AnAdvisorFoundByCodeIsItsRowOfTheWholeList) {
    const struct {
        const char *company, *code, *name;
        // E5 exists twice, the inactive record first. A lookup that stopped at the first E5 would
        // find nothing, so it must go on to the active one, NEW.
        bool inactive;
    } rows[] = {{kCompany, "B2", "BOB", false}, {kCompany, "C3", "CY", true},
                {kCompany, "E5", "OLD", true},  {kCompany, "E5", "NEW", false},
                {kCompany, "A1", "AL", false},  {kOther, "D4", "DEE", false}};
    for (const auto& r : rows)
        put("sp003", {{"sp300", text(r.company)},
                      {"sp301", text(r.code)},
                      {"sp302", text(r.name)},
                      {"sp308", Value::logical(r.inactive)}});
    const auto advisors = activeAdvisors(*session_, kCompany);
    ASSERT_EQ(3u, advisors.size());
    for (const auto& row : advisors) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(row, findActiveAdvisor(*session_, kCompany, row.first));
        // Trailing blanks in the code are ignored, so a value padded to a field's width is found
        // as well.
        EXPECT_EQ(row, findActiveAdvisor(*session_, kCompany, row.first + "   "));
    }
    // Inactive, another company's, a prefix of a code, a longer code.
    for (const char* code : {"C3", "D4", "A", "A11"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(std::nullopt, findActiveAdvisor(*session_, kCompany, code));
    }
    EXPECT_TRUE(hasActiveAdvisors(*session_, kCompany));
    // The other company's only advisor is active and counts for it, although the same D4 was not
    // found under kCompany.
    EXPECT_TRUE(hasActiveAdvisors(*session_, kOther));
    EXPECT_FALSE(hasActiveAdvisors(*session_, "NONE"));
}

}  // namespace
}  // namespace torq::service
