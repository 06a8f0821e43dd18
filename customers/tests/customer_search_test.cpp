// The look-up search over a fixture of two companies: the key walks and
// their match rule, the double-quote rule, the two families and their
// filters, the further vehicles and trade-ins, the period walk, the
// co-buyer names, the salesperson restriction, "DISPLAY ALL" and the row
// layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "customers/customer_search.h"
#include "platform/value/utf8.h"
#include "support/customer_company.h"

namespace torq::customers {
namespace {

using namespace testing;

const Date kToday = Date::fromYmd(2024, 6, 15);

class CustomerSearchTest : public ::testing::Test {
  protected:
    CustomerSearchTest() {
        context.company = kCompany;
        context.dealerType = "NV";
        context.userId = "CLERK";
        context.statusLetter = "A";
        context.today = kToday;
    }

    // A person with a vehicle, dated `daysOld` days before today.
    long long person(const std::string& number, const std::string& vin, const std::string& last,
                     int daysOld = 0, db::FieldValues more = {},
                     const std::string& companyCode = kCompany) {
        db::FieldValues values = {{"cu104", text(last)},
                                  {"cu175", Value::date(kToday.addDays(-daysOld))}};
        values.insert(values.end(), more.begin(), more.end());
        return company.customer(number, vin, values, companyCode);
    }

    SearchResult search(const std::string& mode, const std::string& typed, SearchKey key,
                        SearchRequest request = {}) {
        request.mode = mode;
        request.text = typed;
        request.key = key;
        return searchCustomers(company.session(), context, request);
    }

    static std::vector<std::string> numbers(const std::vector<LookupRow>& rows) {
        std::vector<std::string> out;
        for (const LookupRow& r : rows)
            out.push_back(r.cu1d9.substr(0, r.cu1d9.find_last_not_of(' ') + 1));
        return out;
    }
    static std::vector<std::string> vins(const std::vector<LookupRow>& rows) {
        std::vector<std::string> out;
        for (const LookupRow& r : rows) out.push_back(r.vin);
        return out;
    }

    CustomerCompany company;
    SearchContext context;
};

using Numbers = std::vector<std::string>;

TEST_F(CustomerSearchTest, KeysMatchTheTrimmedUpperCasedStartOfTheirFieldAndStopAtTheFirstMiss) {
    person("V-0000001", "1FTEW1E58JFA00001", "MacDonald", 0,
           {{"cu102", text("Anne")},
            {"cu152", text("abc123")},
            {"cu112", text("555-1234")},
            {"cu146", text("Ford")},
            {"cu147", text("F-150")},
            {"cu105", text("Acme Ltd")},
            {"cu1a7", text("st100")}});
    person("V-0000002", "2HGFC2F59KH500123", "MACKAY", 0,
           {{"cu1a7", text("ST100")}, {"cu146", text("HONDA")}});
    person("V-0000003", "3VWFE21C04M000999", "Smith", 0, {{"cu102", text("Macy")}});
    person("V-0000004", "1FTEW1E58JFA00002", "MACDONALD", 0, {}, kOtherCompany);
    struct Case {
        const char* typed;
        SearchKey key;
        Numbers expected;
    } cases[] = {
        {"mac", SearchKey::Last, {"V-0000001", "V-0000002"}},
        {"  MACD ", SearchKey::Last, {"V-0000001"}},
        {"don", SearchKey::Last, {}},
        {"mac", SearchKey::First, {"V-0000003"}},
        {"1ftew", SearchKey::Vin, {"V-0000001"}},
        {"ABC", SearchKey::Licence, {"V-0000001"}},
        {"acme", SearchKey::Company, {"V-0000001"}},
        {"555", SearchKey::Phone, {"V-0000001"}},
        {"JFA0", SearchKey::Vin8, {"V-0000001"}},
        {"500123", SearchKey::Vin6, {"V-0000002"}},
        {"hon", SearchKey::Make, {"V-0000002"}},
        {"f-1", SearchKey::Model, {"V-0000001"}},
        // the stock number is compared as stored
        {"st1", SearchKey::StockNo, {"V-0000002"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, numbers(search("AR-RECEIPT", c.typed, c.key).main)) << c.typed;
}

TEST_F(CustomerSearchTest, DoubleQuotesAreSearchedAsBlanks) {
    person("V-0000001", "VIN1", "O BRIEN");
    person("V-0000002", "VIN2", "OBRIEN");
    company.customer("S-0000003", "", {{"cu104", text("O BRIEN")}});  // no vehicle
    person("V-0000004", "VIN4", "ZED", 0, {{"cu171", text("JOE")}});
    EXPECT_EQ(Numbers{"V-0000001"}, numbers(search("AR-RECEIPT", "o\"bri", SearchKey::Last).main));
    EXPECT_EQ("O BRI", withoutDoubleQuotes("O\"BRI"));
    // Only double quotes: no key is active and every record but the sales
    // customer without a vehicle is listed, the salesperson box applied.
    EXPECT_EQ((Numbers{"V-0000001", "V-0000002", "V-0000004"}),
              numbers(search("AR-RECEIPT", "\"\"", SearchKey::Last).main));
    SearchRequest joe;
    joe.salesperson = "JOE";
    EXPECT_EQ(Numbers{"V-0000004"}, numbers(search("", "\"", SearchKey::Last, joe).main));
}

TEST_F(CustomerSearchTest, PartsCustomersAndSpecialAccountsAreLeftOutOfTheShortVinKeysOnly) {
    person("P-0000001", "1FTEW1E58JFA00001", "PARTS");
    person("[C.O.D.]", "1FTEW1E58JFA00003", "");
    person("V-0000002", "1FTEW1E58JFA00002", "SERVICE", 0, {{"cu1c1", text("9XXXXXXXXJFA00009")}});
    person("P-0000003", "4XXXXXXXXZZZ00000", "PARTS TRADE", 0,
           {{"cu1c1", text("8XXXXXXXXJFA00008")}});
    EXPECT_EQ((Numbers{"P-0000001", "V-0000002", "[C.O.D.]"}),
              numbers(search("AR INQUIRE", "1FTEW", SearchKey::Vin).main));
    for (SearchKey key : {SearchKey::Vin8, SearchKey::Vin6}) {
        const SearchResult r = search("AR INQUIRE", key == SearchKey::Vin8 ? "JFA" : "A0000", key);
        EXPECT_EQ(Numbers{"V-0000002"}, numbers(r.main));
        EXPECT_EQ(Numbers{"V-0000002"}, numbers(r.trade));
    }
}

TEST_F(CustomerSearchTest, FurtherVehiclesListTheirOwnVinAndTradeInsGoToTheTradeInList) {
    person("S-0000001", "1MAINVIN000000001", "OWNER");
    company.add("cu002", {{"cu200", text(kCompany)},
                          {"cu201", text("S-0000001")},
                          {"cu243", text("5THIRDVIN00000003")},
                          {"cu2h1", Value::logical(true)}});
    company.add("cu002", {{"cu200", text(kOtherCompany)},
                          {"cu201", text("S-0000001")},
                          {"cu241", text("5SECONDVIN0000002")}});
    // a further vehicle whose customer record is gone is skipped
    company.add("cu002", {{"cu200", text(kCompany)},
                          {"cu201", text("S-0000099")},
                          {"cu245", text("5FOURTHVIN0000004")}});
    person("S-0000002", "1DEALVIN000000002", "TRADER", 0, {{"cu1e4", text("5TRADEVIN00000005")}});
    for (const char* mode : {"AR-INVOICE", "SALESEDIT"}) {
        const SearchResult r = search(mode, "5", SearchKey::Vin);
        EXPECT_EQ(std::vector<std::string>{"5THIRDVIN00000003"}, vins(r.main)) << mode;
        ASSERT_EQ(1u, r.main.size());
        EXPECT_EQ("S-0000001", numbers(r.main)[0]);
        EXPECT_EQ("A", r.main[0].status1);
        EXPECT_EQ(std::vector<std::string>{"1DEALVIN000000002"}, vins(r.trade)) << mode;
        EXPECT_EQ(" ", r.trade[0].status1);
    }
}

TEST_F(CustomerSearchTest, ThePeriodWalkStopsAtTheFirstRecordOutsideItButTradeInsIgnoreIt) {
    person("S-0000001", "1XXXXXXXXJFA00001", "NEW", 0);
    person("S-0000002", "1XXXXXXXXJFA00002", "WEEK OLD", 6);
    person("S-0000003", "1XXXXXXXXJFA00003", "SEVEN DAYS", 7);
    person("S-0000004", "1XXXXXXXXAAA00004", "TRADER", 7, {{"cu1c1", text("2XXXXXXXXJFA00005")}});
    person("S-0000005", "1XXXXXXXXJFA00006", "OTHER", 0, {}, kOtherCompany);
    SearchRequest week;
    week.period = Period::LastWeek;
    const SearchResult r = search("SALESEDIT", "JFA", SearchKey::Vin8, week);
    EXPECT_EQ((Numbers{"S-0000001", "S-0000002"}), numbers(r.main));
    EXPECT_EQ(Numbers{"S-0000004"}, numbers(r.trade));
    struct Case {
        Period period;
        Numbers expected;
    } cases[] = {{Period::Today, {"S-0000001"}},
                 {Period::Yesterday, {"S-0000001"}},
                 // equal dates: newest appended first
                 {Period::LastMonth, {"S-0000001", "S-0000002", "S-0000004", "S-0000003"}},
                 // no period: descending VIN order
                 {Period::All, {"S-0000003", "S-0000002", "S-0000001", "S-0000004"}}};
    for (const Case& c : cases) {
        SearchRequest request;
        request.period = c.period;
        EXPECT_EQ(c.expected, numbers(search("SALESEDIT", "", SearchKey::Last, request).main))
            << int(c.period);
    }
    // The last-change basis reads cu1i7, empty here: nothing within a week.
    week.lastUpdated = true;
    EXPECT_EQ(Numbers{}, numbers(search("SALESEDIT", "", SearchKey::Last, week).main));
}

TEST_F(CustomerSearchTest, TheSalesSearchRestrictsUsersWithSalespersonCodes) {
    person("S-0000001", "VIN1", "ALPHA", 0, {{"cu171", text("AL")}});
    person("S-0000002", "VIN2", "BETA", 0, {{"cu172", text("BO")}});
    person("S-0000003", "VIN3", "GAMMA", 0, {{"cu171", text("CY")}});
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("AL")}});
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("BO")}});
    company.add("sa001",
                {{"sa100", text(kOtherCompany)}, {"sa101", text("CLERK")}, {"sa102", text("CY")}});
    struct Case {
        const char* user;
        bool position72;
        const char* box;
        Numbers expected;
    } cases[] = {{"CLERK", false, "", {"S-0000002", "S-0000001"}},
                 {"CLERK", false, "BO", {"S-0000002"}},
                 {"CLERK", false, "CY", {}},
                 {"CLERK", true, "CY", {"S-0000003", "S-0000002", "S-0000001"}},
                 {"NOBODY", false, "", {"S-0000003", "S-0000002", "S-0000001"}},
                 {"NOBODY", false, "CY", {"S-0000003"}}};
    for (const Case& c : cases) {
        context.userId = c.user;
        context.allSalespeople = c.position72;
        SearchRequest request;
        request.salesperson = c.box;
        EXPECT_EQ(c.expected, numbers(search("SALESEDIT", "", SearchKey::Last, request).main))
            << c.user << " " << c.box;
    }
}

TEST_F(CustomerSearchTest, EachModeListsItsKindOfCustomer) {
    person("S-0000001", "VIN1", "SAM");
    person("Q-0000002", "VIN2", "SAM");
    person("V-0000003", "VIN3", "SAM");
    company.customer("Q-0000004", "", {{"cu104", text("SAM")}});
    struct Case {
        const char* mode;
        bool salesCustomers;
        Numbers expected;
    } cases[] = {{"ORDER INQUIRY", true, {"S-0000001"}},
                 {"AR INQUIRE", true, {"S-0000001", "Q-0000002", "Q-0000004"}},
                 {"AR INQUIRE", false, {"S-0000001", "Q-0000002", "V-0000003"}},
                 {"", false, {"S-0000001", "Q-0000002", "V-0000003"}},
                 {"SHOWROOMQUOTE", false, {"Q-0000002", "Q-0000004"}},
                 {"SALESINQUIRY", false, {"S-0000001"}},
                 {"MAIN-REMINDERS", false, {"S-0000001"}}};
    for (const Case& c : cases) {
        SearchRequest request;
        request.salesCustomers = c.salesCustomers;
        Numbers got = numbers(search(c.mode, "sam", SearchKey::Last, request).main);
        Numbers expected = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, got) << c.mode;
    }
}

// The account search counts the customers without a vehicle it reaches and
// leaves out, each once however many steps reach it, but not those the
// salesperson box hides; the sales search, which lists them, and DISPLAY
// ALL, which leaves none out, count nothing.
TEST_F(CustomerSearchTest, TheAccountSearchCountsTheCustomersWithoutAVehicleItLeavesOut) {
    company.customer("S-0000001", "", {{"cu102", text("CLARA")}, {"cu104", text("DUNN")}});
    company.customer("Q-0000002", "", {{"cu104", text("DUNBAR")}, {"cu171", text("JOE")}});
    person("V-0000003", "1FTVIN00000000003", "DUNLOP");
    company.customer("S-0000004", "", {{"cu104", text("DUNCAN")}}, kOtherCompany);
    // No vehicle of its own, reached by its second vehicle and its trade-in.
    company.customer("S-0000005", "", {{"cu104", text("KERR")}, {"cu1c1", text("5TRADE")}});
    company.add(
        "cu002",
        {{"cu200", text(kCompany)}, {"cu201", text("S-0000005")}, {"cu241", text("5SECOND")}});
    SearchRequest joe;
    joe.salesperson = "JOE";
    SearchRequest sales;
    sales.salesCustomers = true;
    const struct {
        const char* typed;
        SearchKey key;
        SearchRequest request;
        Numbers listed;
        KindLeftOut leftOut;
    } cases[] = {
        {"dun", SearchKey::Last, {}, {"V-0000003"}, {2, 0, 0, "DUNBAR"}},
        {"dunn", SearchKey::Last, {}, {}, {1, 0, 0, "CLARA DUNN"}},
        {"dun", SearchKey::Last, joe, {}, {1, 0, 0, "DUNBAR"}},
        {"5", SearchKey::Vin, {}, {}, {1, 0, 0, "KERR"}},
        {"dunn", SearchKey::Last, sales, {"S-0000001"}, {}},
    };
    for (const auto& c : cases) {
        const SearchResult r = search("AR-INVOICE", c.typed, c.key, c.request);
        EXPECT_EQ(c.listed, numbers(r.main)) << c.typed;
        EXPECT_TRUE(r.trade.empty()) << c.typed;
        EXPECT_EQ(c.leftOut, r.leftOut) << c.typed;
    }
    SearchRequest invoice;
    invoice.mode = "AR-INVOICE";
    const SearchResult all = displayAllCustomers(company.session(), context, invoice);
    EXPECT_EQ(4u, all.main.size());
    EXPECT_EQ(KindLeftOut{}, all.leftOut);
}

TEST_F(CustomerSearchTest, TheCoBuyerSearchReadsTheDealRecordsNames) {
    person("S-0000001", "VIN1", "BUYER");
    person("S-0000002", "VIN2", "BUYER TWO");
    company.add("cu003", {{"cu300", text(kCompany)},
                          {"cu301", text("S-0000001")},
                          {"cu3a2", text("Cobb")},
                          {"cu3a0", text("Zoe")}});
    company.add(
        "cu003",
        {{"cu300", text(kCompany)}, {"cu301", text("S-0000002")}, {"cu3b2", text("COBURN")}});
    company.add(
        "cu003",
        {{"cu300", text(kCompany)}, {"cu301", text("S-0000404")}, {"cu3a2", text("COBALT")}});
    SearchRequest coBuyer;
    coBuyer.coBuyer = true;
    EXPECT_EQ((Numbers{"S-0000001", "S-0000002"}),
              numbers(search("SALESEDIT", "cob", SearchKey::Last, coBuyer).main));
    EXPECT_EQ(Numbers{"S-0000001"},
              numbers(search("AR-RECEIPT", "zo", SearchKey::First, coBuyer).main));
    EXPECT_EQ(Numbers{}, numbers(search("AR-RECEIPT", "cob", SearchKey::Last).main));
}

TEST_F(CustomerSearchTest, DisplayAllListsEveryRecordButTheSpecialAccounts) {
    person("S-0000001", "", "A");
    person("[OTHER]", "", "B");
    person("0-000000", "", "C");
    person("P-0000002", "VIN2", "D", 0, {{"cu171", text("XX")}});
    person("S-0000003", "VIN3", "E", 0, {}, kOtherCompany);
    SearchRequest box;
    box.salesperson = "ZZ";
    box.mode = "AR-INVOICE";
    EXPECT_EQ((Numbers{"P-0000002", "S-0000001", "0-000000"}),
              numbers(displayAllCustomers(company.session(), context, box).main));
    box.mode = "SALESEDIT";
    EXPECT_EQ(Numbers{"S-0000001"},
              numbers(displayAllCustomers(company.session(), context, box).main));
}

TEST_F(CustomerSearchTest, RowsShowNameCompanyVehicleAndRecordNumber) {
    const long long full = person("S-0000001", "1VIN", "Lastname", 0,
                                  {{"cu102", text(" Ann ")},
                                   {"cu105", text("Acme")},
                                   {"cu145", number(2015)},
                                   {"cu146", text("FORD ")},
                                   {"cu147", text("F-150")},
                                   {"cu171", text("JOE")},
                                   {"cu144", Value::logical(true)},
                                   {"cu106", text("1 MAIN ST")}});
    person("S-0000002", "", "", 0,
           {{"cu105", text("Acme Ltd")}, {"cu146", text("FORD")}, {"cu147", text("F-150")}});
    const SearchResult r = displayAllCustomers(company.session(), context, SearchRequest{});
    ASSERT_EQ(2u, r.main.size());
    const LookupRow& a = r.main[1];
    EXPECT_EQ("1VIN", a.vin);
    EXPECT_EQ("Ann Lastname [Acme]", a.first);
    EXPECT_EQ("2015 FORD F-150", a.vehicle);
    EXPECT_EQ("JOE", a.salesperson);
    EXPECT_EQ("*", a.glupdate);
    EXPECT_EQ("1 MAIN ST", a.address);
    EXPECT_EQ(utf8::padLeft(std::to_string(full), 10), a.srecno);
    const LookupRow& b = r.main[0];
    EXPECT_EQ("S-0000002", b.vin);
    EXPECT_EQ("Acme Ltd", b.first);
    EXPECT_EQ("FORD F-150", b.vehicle);
    EXPECT_EQ(" ", b.glupdate);
    context.dealerType = "MA";
    EXPECT_EQ("0000002", customerRow(company.session(), context, 2).stocknum);
}

}  // namespace
}  // namespace torq::customers
