// The company filters: each filter in its order with its edge cases, blank
// filter rows left out, and apply_company_filters on the company's records
// (who is examined, the code, the reason and date through the retirement
// mark, no cu002 row created, no history written, a stop and a rerun).
#include "marketing/company_filters.h"

#include <gtest/gtest.h>

#include "customers/deal_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/followup_company.h"
#include "vehicles/deal_rows.h"

namespace torq::marketing {
namespace {

using namespace testing;

// Checks the company filters at two levels. The first test calls reasonFor directly on records
// that start from the one built here, which passes when there are no filter rows, and are then
// changed case by case. The fixture tests store filter rows and customers first, run
// apply_company_filters over them, and then read back the codes in cu001 and the reasons and dates
// in cu002. Record numbers returned on storing tie a customer to its expected code, while customer
// numbers find its cu002 row. The run's counts are compared too, so a record added to a test
// changes the expected numbers.
FilteredCustomer customer(const char* number = "V-0000001") {
    FilteredCustomer c;
    c.customer = number;
    c.firstName = "JANE";
    c.lastName = "DOE";
    c.address1 = "12 MAIN ST";
    c.postalCode = "L4B 1A1";
    c.telephones = {"905-555-0101", "", ""};
    c.modelYear = 2020;
    c.make = "HONDA";
    c.odometer = 10;
    return c;
}

// reasonFor gives one reason or an empty string. The cases that use the combined set break several
// rules at once, and between them they fix the order: postal code, name, telephone, vehicle,
// address.
TEST(CompanyFilters, EachFilterCatchesByItsRuleAndTheFirstGivesTheReason) {
    CompanyFilters none;
    CompanyFilters postal;
    postal.postalPrefixes = {"K1A"};
    CompanyFilters leasing;
    leasing.names = {{"LEASING", kWholeWord}};
    CompanyFilters year;
    // The first number is the oldest model year kept: 2005 passes, while 0 lies below it and is
    // caught as YEAR. An empty make list catches no make, since the HONDA record passes here.
    year.vehicle = CompanyFilters::VehicleLimits{2005, 0, 0, {}};
    CompanyFilters mileage;
    mileage.vehicle = CompanyFilters::VehicleLimits{0, 50000, 0, {}};
    CompanyFilters honda;
    honda.vehicle = CompanyFilters::VehicleLimits{0, 0, 0, {"HONDA"}};
    CompanyFilters names;
    names.names = {{"AB", kCompanyBegins}, {"JO", kFirstNameBegins}, {"SMI", kLastNameBegins}};
    CompanyFilters anyCompany;
    anyCompany.names = {{"", kAnyCompanyName}};
    CompanyFilters phones;
    phones.telephonePrefixes = {"416"};
    // Copies the postal rule and takes over the name, telephone and model year rules, so that one
    // record can break all of them together. The address rule needs no row and applies as well.
    CompanyFilters all = postal;
    all.names = leasing.names;
    all.telephonePrefixes = phones.telephonePrefixes;
    all.vehicle = year.vehicle;

    struct Case {
        const char* name;
        const CompanyFilters* filters;
        std::function<void(FilteredCustomer&)> change;
        const char* expected;
    } cases[] = {
        {"no filter rows", &none, {}, ""},
        {"a kept prefix", &postal, [](FilteredCustomer& c) { c.postalCode = "K1A 0B1"; }, ""},
        {"another prefix", &postal, [](FilteredCustomer& c) { c.postalCode = "K2B 3C4"; },
         "POSTAL CODE"},
        {"prefix compared as stored", &postal,
         [](FilteredCustomer& c) { c.postalCode = "k1a 0b1"; }, "POSTAL CODE"},
        {"a whole word", &leasing, [](FilteredCustomer& c) { c.company = "ABC LEASING LTD"; },
         "COMPANY"},
        {"part of a word", &leasing, [](FilteredCustomer& c) { c.company = "ABCLEASING LTD"; }, ""},
        {"the last word", &leasing, [](FilteredCustomer& c) { c.company = "CITY LEASING"; },
         "COMPANY"},
        {"company begins", &names, [](FilteredCustomer& c) { c.company = "ABBOTT INC"; },
         "COMPANY"},
        {"first name begins", &names, [](FilteredCustomer& c) { c.firstName = "JOHN"; }, "COMPANY"},
        {"last name begins", &names, [](FilteredCustomer& c) { c.lastName = "SMITH"; }, "COMPANY"},
        {"no name begins", &names, {}, ""},
        {"any company name", &anyCompany, [](FilteredCustomer& c) { c.company = "X"; }, "COMPANY"},
        {"no company name", &anyCompany, {}, ""},
        {"a telephone", &phones, [](FilteredCustomer& c) { c.telephones[2] = "416-555-0199"; },
         "TELEPHONE"},
        {"no telephone", &phones, {}, ""},
        {"model year 0", &year, [](FilteredCustomer& c) { c.modelYear = 0; }, "YEAR"},
        {"model year kept", &year, [](FilteredCustomer& c) { c.modelYear = 2005; }, ""},
        {"a sales customer over", &mileage,
         [](FilteredCustomer& c) {
             // The S- number decides this case: the same 60000 against the limit of 50000 passes
             // in the next case, where the number begins with V-.
             c.customer = "S-0000001";
             c.odometer = 60000;
         },
         "MILEAGE"},
        {"a service customer over", &mileage, [](FilteredCustomer& c) { c.odometer = 60000; }, ""},
        {"a make not kept", &honda, [](FilteredCustomer& c) { c.make = "TOYOTA"; }, "MAKE"},
        {"a blank make", &honda, [](FilteredCustomer& c) { c.make = ""; }, ""},
        {"the make kept", &honda, {}, ""},
        {"no street number", &none,
         [](FilteredCustomer& c) {
             // With no digit in either address line the record is caught even though there are no
             // filter rows. RR 2 passes by its 2, and a digit on the second line alone is enough.
             c.address1 = "RURAL ROUTE";
             c.address2 = "";
         },
         "ADDRESS"},
        {"a route number", &none, [](FilteredCustomer& c) { c.address1 = "RR 2"; }, ""},
        {"the number on the second line", &none,
         [](FilteredCustomer& c) {
             c.address1 = "MAIN ST";
             c.address2 = "UNIT 4";
         },
         ""},
        {"postal code first", &all,
         [](FilteredCustomer& c) {
             // M5V does not begin with K1A, so POSTAL CODE is the answer although the word LEASING
             // and the model year 0 would each be caught too.
             c.postalCode = "M5V";
             c.company = "ABC LEASING LTD";
             c.modelYear = 0;
         },
         "POSTAL CODE"},
        {"name before telephone", &all,
         [](FilteredCustomer& c) {
             // A bare K1A gets past the postal rule, which leaves the company name and the 416
             // number to compete.
             c.postalCode = "K1A";
             c.company = "ABC LEASING LTD";
             c.telephones[0] = "416";
         },
         "COMPANY"},
        {"telephone before vehicle", &all,
         [](FilteredCustomer& c) {
             c.postalCode = "K1A";
             c.telephones[0] = "416";
             c.modelYear = 0;
         },
         "TELEPHONE"},
        {"vehicle before address", &all,
         [](FilteredCustomer& c) {
             c.postalCode = "K1A";
             // The blank address would give ADDRESS, but the model year 0 against the limit of
             // 2005 is met first.
             c.modelYear = 0;
             c.address1 = "";
         },
         "YEAR"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so a change made by one case cannot reach the next.
        FilteredCustomer record = customer();
        // Cases written with {} hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.change) c.change(record);
        EXPECT_EQ(c.expected, c.filters->reasonFor(record)) << c.name;
    }
}

// googletest makes a new fixture for each test. The second test relies on this: its blank postal
// codes would be caught by the prefixes the first one stores.
class CompanyFiltersRun : public ::testing::Test {
  protected:
    FollowUpCompany company;

    // Stores a customer whose defaults pass the address rule and the 2010 model year limit, and
    // gives back its record number. The fields in more come after the defaults, so a field named
    // in both is listed twice: the old record below carries cu145 as 2020 and then as 2008, and
    // the test counts on the later value.
    long long record(const char* customer, const char* vin, const char* postal,
                     db::FieldValues more = {}) {
        db::FieldValues values = {{"cu111", text(postal)},
                                  {"cu106", text("12 MAIN ST")},
                                  {"cu145", number(2020)},
                                  {"cu160", Value::date(ymd(2024, 10, 19))}};
        values.insert(values.end(), more.begin(), more.end());
        return company.customer(customer, vin, values);
    }
    FollowUpRunResult run() { return apply_company_filters(company.session(), kCompany); }
    // Reads one cu002 field by customer number. Only one field is asked for, so index 0 is the one
    // wanted.
    Value deal(const char* number, const char* field) {
        return vehicles::readDealRecord(company.session(), "cu002", kCompany, number, {field})[0]
            .second;
    }
};

TEST_F(CompanyFiltersRun, TheFiltersRecodeTheCaughtRecordsThroughTheRetirementMark) {
    // These are the prefixes to keep. The M5V records below therefore fail on the postal code,
    // unless their number or their code keeps them from being examined.
    for (const char* prefix : {"L4", "L6"})
        company.add("fi001", {{"fi100", text(kCompany)}, {"fi101", text(prefix)}});
    company.add("fi002", {{"fi200", text(kCompany)}, {"fi201", text("LEASING")}});
    company.add("fi004", {{"fi400", text(kCompany)}, {"fi401", number(2010)}});
    // Blank rows would let every postal code pass or catch every telephone.
    company.add("fi001", {{"fi100", text(kCompany)}, {"fi101", text("")}});
    company.add("fi003", {{"fi300", text(kCompany)}, {"fi301", text("")}});
    const long long kept = record("V-00001", "VIN01", "L4B 1A1");
    const long long postal = record("V-00002", "VIN02", "M5V 2T6");
    // Gives the customer a cu002 row with an empty date and reason for the run to fill. Customers
    // without such a row, like V-00004, are recoded in cu001 alone.
    company.retirement("V-00002", Date(), "");
    const long long leasing =
        record("S-00003", "VIN03", "L6A 1B1", {{"cu105", text("ABC LEASING LTD")}});
    company.retirement("S-00003", Date(), "");
    const long long old = record("V-00004", "VIN04", "L4C 2C2", {{"cu145", number(2008)}});
    const long long rural = record("V-00005", "VIN05", "L4D 3D3", {{"cu106", text("RURAL ROUTE")}});
    // This postal code would be caught, yet the code stays blank, because a P- number is not
    // examined.
    const long long parts = record("P-00006", "VIN06", "M5V 2T6");
    // END does not shield a record: it is examined like a blank code and becomes CAN, whereas DEC
    // is left alone.
    const long long ended = record("V-00007", "VIN07", "M5V 2T6", {{"cu1b9", text("END")}});
    const long long deceased = record("V-00008", "VIN08", "M5V 2T6", {{"cu1b9", text("DEC")}});
    company.retirement("V-00008", Date(), "");
    const long long cancelled = record("V-00009", "VIN09", "M5V 2T6", {{"cu1b9", text("CAN")}});
    // With M5V a second look would turn TELEPHONE into POSTAL CODE, so the check of cu2g7 shows
    // whether the record was passed over.
    company.retirement("V-00009", ymd(2023, 1, 1), "TELEPHONE");

    const FollowUpRunResult result = run();
    // Taken counts the nine stored records, including the P-, DEC and CAN ones that are passed
    // over. Changed counts postal, leasing, old, rural and ended.
    EXPECT_EQ(9, result.taken);
    EXPECT_EQ(5, result.changed);
    EXPECT_EQ("5 RECORDS CHANGED.", result.message());
    struct Case {
        long long recno;
        const char* code;
    } codes[] = {{kept, ""},  {postal, "CAN"}, {leasing, "CAN"},  {old, "CAN"},      {rural, "CAN"},
                 {parts, ""}, {ended, "CAN"},  {deceased, "DEC"}, {cancelled, "CAN"}};
    for (const Case& c : codes) EXPECT_EQ(text(c.code), company.field(c.recno, "cu1b9")) << c.recno;
    EXPECT_EQ(text("POSTAL CODE"), deal("V-00002", "cu2g7"));
    EXPECT_EQ(Value::date(ymd(2024, 10, 19)), deal("V-00002", "cu2g6"));
    EXPECT_EQ(text("COMPANY"), deal("S-00003", "cu2g7"));
    EXPECT_EQ(text(""), deal("V-00008", "cu2g7"));           // a user's code stays
    EXPECT_EQ(text("TELEPHONE"), deal("V-00009", "cu2g7"));  // caught before: not examined
    // No cu002 row was made for the records without one, and no history written.
    EXPECT_EQ(0, company.count("cu002", "cu201", "V-00004"));
    EXPECT_EQ(0, company.count("cu002", "cu201", "V-00005"));
    EXPECT_EQ(0, company.session().use("hi001", "history").recordCount());
}

TEST_F(CompanyFiltersRun,
       AReasonlessCancelledRecordIsExaminedAgainAndAStopLeavesTheRestForASecondRun) {
    // CAN with an empty reason in cu002 is still open to examination. This test stores no filter
    // rows, so the blank postal code passes and the blank address is what gives ADDRESS.
    const long long reasonless =
        record("V-00001", "VIN01", "", {{"cu1b9", text("CAN")}, {"cu106", text("")}});
    company.retirement("V-00001", Date(), "");
    const long long without =
        record("V-00002", "VIN02", "", {{"cu1b9", text("CAN")}, {"cu106", text("")}});
    for (int i = 3; i <= 6; ++i)
        record(("V-0000" + std::to_string(i)).c_str(), ("VIN0" + std::to_string(i)).c_str(), "",
               {{"cu106", text("")}});
    // The stop comes after V-00001 and V-00002, so the other four are still untouched when the
    // second run starts.
    CancelAfter cancel(2);
    const FollowUpRunResult first = apply_company_filters(company.session(), kCompany, cancel);
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(1, first.changed);  // the reasonless one; the one without cu002 is not examined
    EXPECT_EQ(text("ADDRESS"), deal("V-00001", "cu2g7"));
    // The code was CAN before the run as well, so only the reason ADDRESS and the count of 1 show
    // that this record was caught.
    EXPECT_EQ(text("CAN"), company.field(reasonless, "cu1b9"));
    EXPECT_EQ(text("CAN"), company.field(without, "cu1b9"));
    const FollowUpRunResult second = run();
    EXPECT_EQ(4, second.changed);  // the four after the stop; the caught one is not examined again
}

}  // namespace
}  // namespace torq::marketing
