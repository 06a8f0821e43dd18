// The service look-up search over a fixture of two companies in one
// database and a second company folder: the keyed steps and their match
// rule, the double-quote rule, the VIN keys with their further vehicles
// and trade-ins, the kind filter, the salesperson restriction, the row
// layout, "DISPLAY ALL" and the vehicle stock list.
#include <gtest/gtest.h>

#include <algorithm>

#include "customers/lookup_vehicles.h"
#include "customers/service_search.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "support/customer_company.h"

namespace torq::customers {
namespace {

using namespace testing;
using Numbers = std::vector<std::string>;

// Each test gets a new fixture, so it starts from its own company data and context. Inside a test
// the context is shared by the calls, and a change to the user, dealer type or salesperson switch
// stays in force for the searches after it.
class ServiceSearchTest : public ::testing::Test {
  protected:
    // CLERK has no sa001 records at the start. Until a test adds some, the salesperson restriction
    // holds nothing back, just as for the user NOBODY further down.
    ServiceSearchTest() {
        context.company = kCompany;
        context.dealerType = "NV";
        context.userId = "CLERK";
    }

    // The defaults run the main search in the first folder, so a test that wants the service
    // search must pass false for mainSearch. That argument also switches off the trade-in list and
    // the salesperson restriction.
    ServiceLists search(const std::string& typed, SearchKey key, KindBoxes kinds = {},
                        bool mainSearch = true, const std::string& prefix = "") {
        ServiceSearchRequest request;
        request.prefix = prefix;
        request.text = typed;
        request.key = key;
        request.kinds = kinds;
        request.mainSearch = mainSearch;
        return searchServiceCustomers(company.session(), context, request);
    }

    // Record numbers come back padded to 17 characters, so they are trimmed to compare with plain
    // literals. The order of the rows is kept, which makes the expected lists a check of the sort
    // order too.
    static Numbers numbers(const std::vector<ServiceRow>& rows) {
        Numbers out;
        for (const ServiceRow& r : rows) out.push_back(std::string(utf8::trim(r.cu1d9)));
        return out;
    }
    // Not trimmed, unlike the record numbers: the search itself has to deliver a VIN without
    // padding.
    static Numbers vins(const std::vector<ServiceRow>& rows) {
        Numbers out;
        for (const ServiceRow& r : rows) out.push_back(r.vin);
        return out;
    }

    CustomerCompany company;
    ServiceSearchContext context;
};

TEST_F(ServiceSearchTest, KeysFindTheTrimmedUpperCasedStartOfTheirFieldInTheCompanyOnly) {
    // One record fills the field behind each key. Its VIN ends in JFA00001, so the last six
    // characters are A00001 and the last eight are JFA00001, the two stretches the short VIN keys
    // compare with.
    company.customer("V-0000001", "1FTEW1E58JFA00001",
                     {{"cu104", text("MacDonald  ")},
                      {"cu102", text("anne")},
                      {"cu152", text("abc123")},
                      {"cu112", text("(555) 123-4567")},
                      {"cu105", text("Acme Ltd")},
                      {"cu146", text("Ford")},
                      {"cu147", text("F-150")},
                      {"cu1a7", text("ST100")}});
    company.customer("V-0000002", "2HGFC2F59KH500123",
                     {{"cu104", text("MACKAY")}, {"cu146", text("HONDA")}});
    company.customer("V-0000003", "3VWFE21C04M000999", {{"cu104", text("Smith")}});
    // Also starts with "mac" and "1ftew", but belongs to the other company. It would turn up in
    // those cases if the company code were not part of the match.
    company.customer("V-0000004", "1FTEW1E58JFA00002", {{"cu104", text("MACDONALD")}},
                     kOtherCompany);
    // The typed text is trimmed and upper-cased, then compared with the start of the field: "
    // macd  " finds MacDonald, while "don" from the middle of the name finds nothing. For Vin6,
    // "00" finds only the VIN ending in 000999, since A00001 has its zeros after the first
    // character.
    struct Case {
        const char* typed;
        SearchKey key;
        Numbers expected;
    } cases[] = {
        {"mac", SearchKey::Last, {"V-0000001", "V-0000002"}},
        {"  macd  ", SearchKey::Last, {"V-0000001"}},
        {"don", SearchKey::Last, {}},
        {"ANN", SearchKey::First, {"V-0000001"}},
        {"1ftew", SearchKey::Vin, {"V-0000001"}},
        {"abc", SearchKey::Licence, {"V-0000001"}},
        {"acme", SearchKey::Company, {"V-0000001"}},
        {"(555) 1", SearchKey::Phone, {"V-0000001"}},
        {"555", SearchKey::Phone, {}},  // compared as typed, punctuation included
        {"st1", SearchKey::StockNo, {"V-0000001"}},
        {"hon", SearchKey::Make, {"V-0000002"}},
        {"f-1", SearchKey::Model, {"V-0000001"}},
        // a key value longer than the stretch never matches
        {"A000010", SearchKey::Vin6, {}},
        {"JFA000010", SearchKey::Vin8, {}},
        {"00", SearchKey::Vin6, {"V-0000003"}},
        {"50", SearchKey::Vin6, {"V-0000002"}},
        {"a00001", SearchKey::Vin6, {"V-0000001"}},
        {"kh5", SearchKey::Vin8, {"V-0000002"}},
        {"xyz", SearchKey::Last, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, numbers(search(c.typed, c.key).rows)) << c.typed;
}

TEST_F(ServiceSearchTest, AKeyOfDoubleQuotesOnlyListsTheCompanyInVinOrder) {
    // The record with the higher VIN is added first, so VIN order differs from the order of
    // adding. It names its own VIN as a trade-in, which gives the empty trade-in list below
    // something it could wrongly contain.
    company.customer("V-0000001", "9LAST", {{"cu104", text("A B")}, {"cu1c1", text("9LAST")}});
    company.customer("V-0000002", "1FIRST", {{"cu171", text("JO")}});
    company.customer("S-0000003", "S-0000003");  // a sales customer without a vehicle
    company.customer("V-0000004", "5MIDDLE", {}, kOtherCompany);
    // Quotes count as blanks, so this key is empty once trimmed and selects the walk over the
    // company. 1FIRST comes before 9LAST; S-0000003 carries its own number in place of a VIN and
    // is left out as a customer without a vehicle.
    EXPECT_EQ((Numbers{"V-0000002", "V-0000001"}), numbers(search("\" \"", SearchKey::Vin).rows));
    EXPECT_TRUE(search("\"", SearchKey::Vin).trade.empty());
    // the quotes of a key are blanks
    EXPECT_EQ(Numbers{"V-0000001"}, numbers(search("a\"b", SearchKey::Last).rows));
    // the restriction holds for this walk too
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("JO")}});
    EXPECT_EQ(Numbers{"V-0000002"}, numbers(search("\"", SearchKey::Last).rows));
}

TEST_F(ServiceSearchTest, AFullVinListsTheDealFurtherVehiclesAndTradeIns) {
    // Seventeen characters, the full length at which the Vin key also looks through the further
    // vehicles. The last six are 000777 and the last eight 00000777, used for the short keys
    // below.
    const std::string vin = "5FULLVIN000000777";
    company.customer("V-0000001", vin, {{"cu104", text("OWNER")}});
    company.customer("V-0000002", "1OTHER00000000002", {{"cu104", text("SECOND")}});
    company.customer("V-0000003", "1OTHER00000000003", {{"cu104", text("FOURTH")}});
    // The two trade-in customers name the VIN in different fields, cu1c1 and cu1e4, and both
    // fields must be searched.
    company.customer("V-0000004", "1TRADER0000000004", {{"cu1c1", text(vin)}});
    company.customer("V-0000005", "1TRADER0000000005", {{"cu1e4", text(vin)}});
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("V-0000002")}, {"cu241", text(vin)}});
    // Added before the cu243 record, yet expected after it: the further vehicles are listed field
    // by field, cu241, cu243, cu245, not in the order their records were added.
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("V-0000003")}, {"cu245", text(vin)}});
    // the owner again through a further vehicle: listed twice
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("V-0000001")}, {"cu243", text(vin)}});
    // a deal record without its customer, and another company's
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("V-0000404")}, {"cu241", text(vin)}});
    company.add(
        "cu002",
        {{"cu200", text(kOtherCompany)}, {"cu201", text("V-0000002")}, {"cu241", text(vin)}});
    const ServiceLists main = search(vin, SearchKey::Vin);
    // The customer's own vehicle comes first, then the cu241, cu243 and cu245 matches. V-0000404
    // has no customer record to show and gives no row.
    EXPECT_EQ((Numbers{"V-0000001", "V-0000002", "V-0000001", "V-0000003"}), numbers(main.rows));
    // A row reached through a further vehicle shows the VIN that was searched for, not the 1OTHER
    // VIN in the customer's own record.
    EXPECT_EQ((Numbers{vin, vin, vin, vin}), vins(main.rows));
    EXPECT_EQ((Numbers{"V-0000004", "V-0000005"}), numbers(main.trade));
    // Trade-in rows work the other way round: they show the customer's own vehicle, not the traded
    // VIN that was typed.
    EXPECT_EQ((Numbers{"1TRADER0000000004", "1TRADER0000000005"}), vins(main.trade));
    // the service search: the further vehicles, no trade-ins
    const ServiceLists service = search(vin, SearchKey::Vin, {}, false);
    EXPECT_EQ(numbers(main.rows), numbers(service.rows));
    EXPECT_TRUE(service.trade.empty());
    // the short VIN keys: trade-ins of the main search only, no further vehicles
    for (auto [key, typed] :
         {std::pair{SearchKey::Vin6, "000777"}, std::pair{SearchKey::Vin8, "00000777"}}) {
        // Only the owner remains in the rows, since the cu002 records are not searched for a short
        // key. The trade-in fields are still compared by their last six or eight characters.
        const ServiceLists shortKey = search(typed, key);
        EXPECT_EQ(Numbers{"V-0000001"}, numbers(shortKey.rows)) << typed;
        EXPECT_EQ((Numbers{"V-0000004", "V-0000005"}), numbers(shortKey.trade)) << typed;
        EXPECT_TRUE(search(typed, key, {}, false).trade.empty()) << typed;
    }
    // the other keys fill no trade-in list
    EXPECT_TRUE(search("1TRADER", SearchKey::Last).trade.empty());
}

TEST_F(ServiceSearchTest, TheKindBoxesChooseServicePartsAndSalesRecords) {
    // All share one last name, so a single key reaches every record and only the boxes decide what
    // is listed. Rows with equal names come out in the order they were added.
    company.customer("V-0000001", "SAM1", {{"cu104", text("SAM")}});
    company.customer("P-0000002", "P-0000002", {{"cu104", text("SAM")}});
    company.customer("S-0000003", "S-0000003", {{"cu104", text("SAM")}});
    company.customer("Q-0000004", "Q-0000004", {{"cu104", text("SAM")}});
    company.customer("[OTHER]", "SAM5", {{"cu104", text("SAM")}});
    company.customer("[C.O.D.]", "SAM6", {{"cu104", text("SAM")}});
    // Starts with V but holds S-0000007 where the VIN belongs. It counts as a record without a
    // vehicle, so the letter of the record number alone does not make a service customer.
    company.customer("V-0000007", "S-0000007", {{"cu104", text("SAM")}});
    // Left out, and counted: without a vehicle, parts customers, the
    // others (Parts alone ticked); never the two special accounts.
    struct Case {
        bool service, parts, includeAll;
        Numbers expected;
        // In each case the listed rows and the three counts add up to five, the seven records less
        // the two special accounts. Service alone gives 1 row, 3 without a vehicle and 1 parts
        // customer.
        size_t withoutVehicle, partsLeft, notParts;
    } cases[] = {
        {false, true, false, {"P-0000002"}, 0, 0, 4},
        {false, true, true, {"P-0000002"}, 0, 0, 4},
        {true, false, false, {"V-0000001"}, 3, 1, 0},
        {true, true, false, {"V-0000001", "P-0000002"}, 3, 0, 0},
        {true, false, true, {"V-0000001", "S-0000003", "Q-0000004", "V-0000007"}, 0, 1, 0},
        {true,
         true,
         true,
         {"V-0000001", "P-0000002", "S-0000003", "Q-0000004", "V-0000007"},
         0,
         0,
         0},
        {false, false, false, {"V-0000001", "P-0000002"}, 3, 0, 0},  // both clear count as both
    };
    for (const Case& c : cases) {
        // Names the three boxes as digits in a failure message, for example 101 for Service with
        // the include-all box.
        SCOPED_TRACE(::testing::Message() << c.service << c.parts << c.includeAll);
        const KindBoxes boxes{c.service, c.parts, c.includeAll};
        const ServiceLists found = search("sam", SearchKey::Last, boxes);
        EXPECT_EQ(c.expected, numbers(found.rows));
        EXPECT_EQ(c.withoutVehicle, found.leftOut.withoutVehicle);
        EXPECT_EQ(c.partsLeft, found.leftOut.parts);
        EXPECT_EQ(c.notParts, found.leftOut.notParts);
        // DISPLAY ALL leaves out the same
        EXPECT_EQ(found.leftOut,
                  displayAllServiceCustomers(company.session(), context, "", boxes).leftOut);
    }
}

// A record the boxes leave out is counted once however many steps reach it,
// and the salesperson restriction's are not counted: the user would not see
// them with any box ticked.
TEST_F(ServiceSearchTest, ARecordLeftOutIsCountedOnceAndNeverOneOfAnotherSalesperson) {
    const std::string vin = "5FULLVIN000000777";
    company.customer("V-0000001", vin, {{"cu104", text("OWNER")}, {"cu171", text("AL")}});
    // Reached twice by the search, through its own VIN and through the cu002 record added below,
    // but to be counted once.
    company.customer("P-0000002", vin,
                     {{"cu102", text("ANN")}, {"cu104", text("PARTS")}, {"cu171", text("AL")}});
    // Reached only through the trade-in field. Its salesperson code stands in cu172, which
    // satisfies the restriction as well as cu171 does.
    company.customer("P-0000003", "1TRADER0000000003",
                     {{"cu1c1", text(vin)}, {"cu172", text("AL")}});
    // Matches the VIN, but its salesperson is ZZ while CLERK is limited to AL. The restriction
    // removes it before the boxes are counted.
    company.customer("P-0000004", vin, {{"cu171", text("ZZ")}});
    company.add("cu002",
                {{"cu200", text(kCompany)}, {"cu201", text("P-0000002")}, {"cu241", text(vin)}});
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("AL")}});
    const ServiceLists found = search(vin, SearchKey::Vin, {true, false, false});
    EXPECT_EQ(Numbers{"V-0000001"}, numbers(found.rows));
    EXPECT_TRUE(found.trade.empty());
    // P-0000002 once and P-0000003 once. A count of three would mean that a repeated step or the
    // ZZ record had been added.
    EXPECT_EQ(2u, found.leftOut.parts);
    EXPECT_EQ(2u, found.leftOut.total());
    // The name comes from the first record left out, P-0000002, joined from its first and last
    // name.
    EXPECT_EQ("ANN PARTS", found.leftOut.firstName);
    // nothing left out: nothing counted, no name
    EXPECT_EQ(KindLeftOut{}, search(vin, SearchKey::Vin, {true, true, false}).leftOut);
}

TEST_F(ServiceSearchTest, TheSalespersonRestrictionHoldsInTheMainSearchOnly) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("ALPHA")}, {"cu171", text("AL")}});
    company.customer("V-0000002", "VIN2", {{"cu104", text("ABLE")}, {"cu172", text("BO")}});
    company.customer("V-0000003", "VIN3", {{"cu104", text("ACE")}, {"cu171", text("CY")}});
    // ALX begins with the permitted code AL. Its absence from the restricted list shows that the
    // whole code is compared, not just its start.
    company.customer("V-0000004", "VIN4", {{"cu104", text("AMY")}, {"cu171", text("ALX")}});
    for (const char* code : {"AL", "BO"})
        company.add("sa001",
                    {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text(code)}});
    // Gives CLERK the code CY in the other company only. V-0000003 must stay hidden, so the
    // permitted codes are read for the connected company.
    company.add("sa001",
                {{"sa100", text(kOtherCompany)}, {"sa101", text("CLERK")}, {"sa102", text("CY")}});
    // The key "a" matches all four names, and rows follow the last name: ABLE, ACE, ALPHA, AMY.
    // The restricted case keeps ABLE through cu172 and ALPHA through cu171. The switch, the
    // service search, or a user without sa001 records each lift the restriction.
    struct Case {
        const char* user;
        bool position72;
        bool mainSearch;
        Numbers expected;
    } cases[] = {
        {"CLERK", false, true, {"V-0000002", "V-0000001"}},
        {"CLERK", true, true, {"V-0000002", "V-0000003", "V-0000001", "V-0000004"}},
        {"CLERK", false, false, {"V-0000002", "V-0000003", "V-0000001", "V-0000004"}},
        {"NOBODY", false, true, {"V-0000002", "V-0000003", "V-0000001", "V-0000004"}},
    };
    for (const Case& c : cases) {
        // Both fields are set anew in each pass, because the context would otherwise carry the
        // previous case's values along.
        context.userId = c.user;
        context.allSalespeople = c.position72;
        EXPECT_EQ(c.expected, numbers(search("a", SearchKey::Last, {}, c.mainSearch).rows))
            << c.user << c.position72 << c.mainSearch;
    }
}

TEST_F(ServiceSearchTest, ASecondFolderIsSearchedUnderTheConnectedCompanysCode) {
    // All three names start with "o", so the folder and the company code alone decide which is
    // found. The last argument of the two records that follow puts them in the second folder.
    company.customer("V-0000001", "VIN1", {{"cu104", text("OWN")}});
    company.customer("V-0000002", "VIN2", {{"cu104", text("OTHER FOLDER")}}, kCompany, true);
    company.customer("V-0000003", "VIN3", {{"cu104", text("OTHER CODE")}}, kOtherCompany, true);
    EXPECT_EQ(Numbers{"V-0000002"},
              numbers(search("o", SearchKey::Last, {}, true, kSecondFolder).rows));
    EXPECT_EQ(Numbers{"V-0000001"}, numbers(search("o", SearchKey::Last).rows));
    EXPECT_EQ(
        Numbers{"V-0000002"},
        numbers(displayAllServiceCustomers(company.session(), context, kSecondFolder, {}).rows));
}

TEST_F(ServiceSearchTest, RowsShowNameCompanyVehicleStockAndRecordNumber) {
    // The stray blanks around the VIN, first name and make are there to be trimmed: the expected
    // row has single blanks between the parts.
    const long long full = company.customer("V-0000001", "1VIN  ",
                                            {{"cu102", text(" Ann ")},
                                             {"cu104", text("Lastname")},
                                             {"cu105", text("Acme")},
                                             {"cu145", number(2015)},
                                             {"cu146", text("FORD ")},
                                             {"cu147", text("F-150")},
                                             {"cu171", text("JOE")},
                                             {"cu1a7", text("STK9")},
                                             {"cu106", text("1 MAIN ST")}});
    // Has neither a personal name nor a model year. The company then stands alone without
    // brackets, and the vehicle text starts at the make with no gap for the year.
    company.customer("S-1234567", "S-1234567",
                     {{"cu105", text("Acme Ltd")}, {"cu146", text("KIA")}, {"cu147", text("RIO")}});
    const std::vector<ServiceRow> rows =
        displayAllServiceCustomers(company.session(), context, "", {true, true, true}).rows;
    ASSERT_EQ(2u, rows.size());
    const ServiceRow& a = rows[0];
    EXPECT_EQ("1VIN", a.vin);
    EXPECT_EQ("Ann Lastname [Acme]", a.first);
    EXPECT_EQ("1 MAIN ST", a.address);
    EXPECT_EQ("2015 FORD F-150", a.vehicle);
    EXPECT_EQ("JOE", a.salesperson);
    EXPECT_EQ("STK9", a.stocknum);
    // The two record columns are padded to a fixed width, the customer number on the right to 17
    // characters and the database record number on the left to 10.
    EXPECT_EQ(utf8::padRight("V-0000001", 17), a.cu1d9);
    EXPECT_EQ(utf8::padLeft(std::to_string(full), 10), a.srecno);
    const ServiceRow& b = rows[1];
    EXPECT_EQ("S-1234567", b.vin);
    EXPECT_EQ("Acme Ltd", b.first);
    EXPECT_EQ("KIA RIO", b.vehicle);
    // For this dealer type the stock column shows the customer number without its two leading
    // characters: S-1234567 gives 1234567. It replaces a stock number that exists, as V-0000001
    // shows 0000001 and not STK9.
    context.dealerType = "MA";
    EXPECT_EQ("1234567",
              displayAllServiceCustomers(company.session(), context, "", {true, true, true})
                  .rows[1]
                  .stocknum);
    EXPECT_EQ("0000001", search("1vin", SearchKey::Vin).rows[0].stocknum);
}

TEST_F(ServiceSearchTest, DisplayAllListsTheConnectedCompanyOnlyWithTheKindFilter) {
    company.customer("V-0000001", "B", {{"cu171", text("XX")}});
    company.customer("V-0000002", "A", {}, kOtherCompany);
    company.customer("P-0000003", "C");
    company.customer("[INTERNAL]", "D");
    // CLERK now has only the code ZZ, which no customer carries. V-0000001 with salesperson XX is
    // still expected, so DISPLAY ALL does not apply the restriction that the keyed search does.
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("ZZ")}});
    EXPECT_EQ((Numbers{"V-0000001", "P-0000003"}),
              numbers(displayAllServiceCustomers(company.session(), context, "", {}).rows));
    EXPECT_EQ(
        Numbers{"P-0000003"},
        numbers(
            displayAllServiceCustomers(company.session(), context, "", {false, true, false}).rows));
}

class LookupVehiclesTest : public ::testing::Test {
  protected:
    // Returns the number of the new record, which tests use to move a cursor to it or to compare
    // it with a row. Further field values are appended to the three standard ones.
    long long vehicle(const std::string& id, const std::string& vin, const std::string& stock,
                      db::FieldValues more = {}) {
        db::FieldValues values = {
            {"ve100", text(id)}, {"ve107", text(vin)}, {"ve111", text(stock)}};
        values.insert(values.end(), more.begin(), more.end());
        return company.add("ve001", values);
    }
    // The lookup works on a cursor the caller has opened and ordered. The cursor is closed again
    // before returning, so each call opens the name "stock" afresh.
    std::vector<std::string> listed(SearchKey key, const std::string& typed) {
        db::Cursor& stock = company.session().use("ve001", "stock");
        stock.setOrder("VE001F");
        std::vector<std::string> ids;
        for (const StockRow& r : lookupVehicles(stock, key, typed))
            ids.push_back(std::string(utf8::trim(r.stock)));
        company.session().close("stock");
        return ids;
    }
    CustomerCompany company;
};

TEST_F(LookupVehiclesTest, EveryVehicleButTheInactiveIsListedAndFourKeysNarrowIt) {
    // Makes cursors pass over records marked as deleted. ID4 drops out of the list because of this
    // setting, not because of a field value.
    company.session().setDeleted(true);
    vehicle("ID1", "1AAAAAAAAJFA12345", "ST-1", {{"ve110", text("S-0000001")}});  // sold
    vehicle("ID2", "2BBBBBBBBKHB67890", "st-2");
    // The mark is recognised in spite of the blank before it. ID5 has another text in the same
    // field and stays listed.
    vehicle("ID3", "3CCCCCCCCJFA12399", "ST-3", {{"ve119", text(" {INACTIVE}")}});
    const long long gone = vehicle("ID4", "4DDDDDDDDJFA12345", "ST-4");
    {
        // A cursor of its own marks the record and is closed at once, so the lookups below start
        // with a fresh one.
        db::Cursor& c = company.session().use("ve001", "gone");
        c.go(gone);
        c.markDeleted();
        company.session().close("gone");
    }
    vehicle("ID5", "5EEEEEEEEZZZ12345", "ST-5", {{"ve119", text("IN SERVICE")}});
    // Vin finds the text anywhere in the VIN, whereas Vin6 and Vin8 compare from the start of the
    // last six or eight characters: "12" finds nothing in A12345. A text longer than the stretch
    // finds nothing, an empty one finds all, and keys such as Last and Phone do not narrow the
    // list.
    struct Case {
        SearchKey key;
        const char* typed;
        std::vector<std::string> expected;
    } cases[] = {
        {SearchKey::Last, "anything", {"ST-1", "st-2", "ST-5"}},
        {SearchKey::Vin, "  jfa ", {"ST-1"}},
        {SearchKey::Vin, "12345", {"ST-1", "ST-5"}},
        {SearchKey::StockNo, "ST-", {"ST-1", "ST-5"}},  // as stored: "st-2" not
        {SearchKey::Vin6, "a1", {"ST-1"}},
        {SearchKey::Vin6, "Z12345", {"ST-5"}},
        {SearchKey::Vin6, "12", {}},
        {SearchKey::Vin6, "A123456", {}},
        {SearchKey::Vin8, "JFA1", {"ST-1"}},
        {SearchKey::Vin8, "", {"ST-1", "st-2", "ST-5"}},
        {SearchKey::Phone, "555", {"ST-1", "st-2", "ST-5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, listed(c.key, c.typed)) << c.typed;
}

TEST_F(LookupVehiclesTest, ARowCarriesTheTwelveColumns) {
    const long long recno = vehicle("ID1", "1AAAAAAAAJFA12345", "ST-1",
                                    {{"ve124", text("USED")},
                                     {"ve101", number(2019)},
                                     {"ve102", text("FORD")},
                                     {"ve108", text("pic.jpg")},
                                     {"ve121", text("LOT2")},
                                     {"ve128", Value::logical(true)}});
    // The three further vehicles cover the type column: DEMO becomes D, while NEW and the unknown
    // XX both give a blank. Their empty fields also supply the blank picture and pending columns.
    vehicle("ID2", "2AAAAAAAAJFA12345", "ST-2", {{"ve124", text("DEMO")}});
    vehicle("ID3", "3AAAAAAAAJFA12345", "ST-3", {{"ve124", text("NEW")}});
    vehicle("ID4", "4AAAAAAAAJFA12345", "ST-4", {{"ve124", text("XX")}});
    db::Cursor& stock = company.session().use("ve001", "stock");
    stock.setOrder("VE001F");
    const std::vector<StockRow> rows = lookupVehicles(stock, SearchKey::Last, "");
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ("U", rows[0].type);
    EXPECT_EQ("D", rows[1].type);
    EXPECT_EQ(" ", rows[2].type);
    EXPECT_EQ(" ", rows[3].type);
    EXPECT_EQ(2019, rows[0].year);
    EXPECT_EQ(utf8::padRight("FORD", 20), rows[0].make);
    EXPECT_EQ("YES", rows[0].picture);
    // Three blanks, as wide as "YES", so the column keeps its width without a picture.
    EXPECT_EQ("   ", rows[1].picture);
    EXPECT_EQ("LOT2", rows[0].lot);
    EXPECT_EQ("*", rows[0].pending);
    EXPECT_EQ(" ", rows[1].pending);
    EXPECT_EQ(recno, rows[0].recnum);
}

TEST_F(LookupVehiclesTest, TheWindowedListKeepsTheWholeListsRowsInItsOrder) {
    company.session().setDeleted(true);
    // Added out of VIN order, with an inactive and a deleted vehicle between.
    vehicle("ID1", "5AAAAAAAAJFA12345", "ST-1");
    vehicle("ID2", "2BBBBBBBBKHB67890", "ST-2");
    const long long inactive =
        vehicle("ID3", "3CCCCCCCCJFA12399", "ST-3", {{"ve119", text("{INACTIVE}")}});
    const long long gone = vehicle("ID4", "1DDDDDDDDJFA12345", "ST-4");
    {
        db::Cursor& c = company.session().use("ve001", "gone");
        c.go(gone);
        c.markDeleted();
        company.session().close("gone");
    }
    vehicle("ID5", "4EEEEEEEEZZZ12345", "ST-5");
    vehicle("ID6", "6FFFFFFFFJFA00000", "ST-6");
    vehicle("ID7", "0GGGGGGGGJFA12345", "ST-7");
    db::Cursor& stock = company.session().use("ve001", "stock");
    stock.setOrder("VE001F");
    // Puts the pointer on the third visible record in VE001F order, a place that is neither end,
    // so that a window that failed to restore it would show.
    stock.goTop();
    stock.skip(2);
    const long long at = stock.recno();
    struct Case {
        SearchKey key;
        const char* typed;
    } cases[] = {{SearchKey::Last, ""}, {SearchKey::Vin, "jfa"}, {SearchKey::Vin6, "z"}};
    for (const Case& c : cases) {
        const std::vector<StockRow> whole = lookupVehicles(stock, c.key, c.typed);
        // Sets the known position again after the whole list has been read, since the windows
        // below are checked for leaving the pointer there.
        stock.go(at);
        // The unfiltered list has five rows: size 1 restarts at every row, 2 and 3 leave a partly
        // filled last window, and 10 takes all at once. The three "jfa" rows fill a window of 3
        // exactly, so the next one must be empty.
        for (int n : {1, 2, 3, 10}) {
            VehicleWindow window(stock, c.key, c.typed);
            std::vector<StockRow> forward, backward;
            // Zero starts at the top; later calls continue behind the record number of the last
            // row received. The rows are appended before the next call, so back() always has a row
            // to read.
            for (std::vector<StockRow> w = window.after(0, n); !w.empty();
                 w = window.after(forward.back().recnum, n))
                forward.insert(forward.end(), w.begin(), w.end());
            // Zero starts at the end here, and each window runs from the nearest row backwards.
            // The collected rows are therefore in reverse and are turned round before the
            // comparison.
            for (std::vector<StockRow> w = window.before(0, n); !w.empty();
                 w = window.before(backward.back().recnum, n))
                backward.insert(backward.end(), w.begin(), w.end());
            std::reverse(backward.begin(), backward.end());
            EXPECT_EQ(whole, forward) << c.typed << " " << n;
            EXPECT_EQ(whole, backward) << c.typed << " " << n;
            EXPECT_EQ(at, stock.recno()) << "the pointer is put back";
        }
        VehicleWindow window(stock, c.key, c.typed);
        // Asking for a single record obeys the same rules as the list: an inactive or deleted
        // vehicle gives no row even though its record number exists.
        EXPECT_FALSE(window.listed(inactive));
        EXPECT_FALSE(window.listed(gone));
        // Calling back() on an empty vector is undefined, so the positive check needs at least one
        // row.
        if (!whole.empty()) {
            EXPECT_EQ(whole.back(), window.listed(whole.back().recnum));
        }
    }
    company.session().close("stock");
}

}  // namespace
}  // namespace torq::customers
