// The deal-form fill over a fixture deal: the three cursors' rows and
// their copies, the figures (the days to the first payment, the balloon
// search, exclusions, the amortisation term, a rate and a term of 0), the
// name options and flags, the dealer block by country and department, the
// products' companies and the warranties' texts, the salespeople, and what
// counts as absent.
#include "customers/deal_form_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

using testing::CustomerCompany;
using testing::kCompany;
using testing::money;
using testing::number;
using testing::text;

constexpr const char* kDeal = "S-0000042";

Value flag(bool on) {
    return Value::logical(on);
}

class DealFormFill : public ::testing::Test {
  protected:
    DealFormFill() {
        company.add("de001", {{"de100", text(kCompany)},
                              {"de101", text("NORTH STAR MOTORS")},
                              {"de102", text("1 KING ST")},
                              {"de104", text("TORONTO")},
                              {"de106", text("CAN")},
                              {"de1b6", text("D-1234")},
                              {"de1e6", text("GST 111")},
                              {"de1e7", text("PST 222")},
                              {"de1e8", text("US 333")},
                              {"de1j2", text("RIN 9")},
                              {"de1g5", flag(true)}});
        company.add("sp001", {{"sp100", text(kCompany)},
                              {"sp101", text("M1")},
                              {"sp102", text("DANA SHAW")},
                              {"sp103", text("SALES MANAGER")},
                              {"sp105", text("MGR-1")}});
        company.add("sp002", {{"sp200", text(kCompany)},
                              {"sp201", text("S1")},
                              {"sp202", text("PAT LEE")},
                              {"sp223", text("REG-77")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("S2")}, {"sp202", text("ROBIN DAY")}});
        company.add("tb002", {{"tb200", text(kCompany)},
                              {"tb201", text("NORTH BANK")},
                              {"tb202", text("00123")},
                              {"tb203", text("9 BAY ST")},
                              {"tb209", text("416-555-0100")}});
        company.add("tb006", {{"tb600", text(kCompany)},
                              {"tb601", text("PK1")},
                              {"tb602", text("SHIELD PACKAGES INC")},
                              {"tb605", text("OTTAWA")}});
        company.add("tb007", {{"tb700", text(kCompany)},
                              {"tb701", text("WC1")},
                              {"tb702", text("GUARDIAN WARRANTY CO")},
                              {"tb708", text("K1A 0B1")}});
        company.add("tb004", {{"tb400", text(kCompany)},
                              {"tb401", text("WC1")},
                              {"tb402", text("GOLD CARE")},
                              {"tb407", Value::memo("Covers the power train.")}});
        company.add("tb008", {{"tb800", text(kCompany)},
                              {"tb801", text("INS1")},
                              {"tb802", text("SAFE LIFE INSURANCE")},
                              {"tb803", text("5 MAIN ST")}});
        company.customer(kDeal, "2HGFA16598H500001",
                         {{"cu102", text("JOHN")},
                          {"cu103", text("Q")},
                          {"cu104", text("PUBLIC")},
                          {"cu106", text("12 ELM ST")},
                          {"cu148", text("TOURING EDITION")},
                          {"cu161", Value::date(Date::fromYmd(1980, 5, 17))},
                          {"cu1k1", text("046 454 286")},
                          {"cu1f9", text("P1234-5678")},
                          {"cu190", money("10000.00")},
                          {"cu191", text("FINANCE")},
                          {"cu193", money("6.00")},
                          {"cu195", number(12)},
                          {"cu1g8", number(30)},
                          {"cu169", text("M1")},
                          {"cu171", text("S1")},
                          {"cu172", text("S2")},
                          {"cu1l8", text("NORTH BANK")},
                          {"cu1l9", text("00123")},
                          {"cu1l1", text("SHIELD")},
                          {"cu1l2", text("PK1")},
                          {"cu1k5", text("GOLD CARE")},
                          {"cu1k9", text("WC1")},
                          {"cu1f2", text("INS1")},
                          {"cu1j0", number(3)},
                          {"cu1o7", text("ABC")}});
        company.add("cu002", {{"cu200", text(kCompany)},
                              {"cu201", text(kDeal)},
                              {"cu2h7", text("EXTENDED TEXT")},
                              {"cu2g4", text("FORM DESCRIPTION")}});
        company.add("cu003", {{"cu300", text(kCompany)},
                              {"cu301", text(kDeal)},
                              {"cu302", text("LINE ONE")},
                              {"cu356", money("5.00")},
                              {"cu3a0", text("JANE")},
                              {"cu3a1", text("R")},
                              {"cu3a2", text("DOE")},
                              {"cu3a3", text("7 OAK AVE")},
                              {"cu3a9", Value::date(Date::fromYmd(1982, 1, 2))},
                              {"cu3c0", text("130 692 544")},
                              {"cu3c1", text("D555")},
                              {"cu3b0", text("SAM")},
                              {"cu3b2", text("ROE")},
                              {"cu3c4", text("FURTHER PARTY")}});
        company.add("cu004", {{"cu400", text(kCompany)},
                              {"cu401", text(kDeal)},
                              {"cu426", text("DELIVERY EXTRAS")}});
    }

    // Changes fields of a row of `table` found by `field` = `value`.
    void change(const std::string& table, const std::string& field, const std::string& value,
                const db::FieldValues& values) {
        db::Cursor& c = session().use(table, "test_change");
        c.scan([&](db::Cursor& row) {
            if (row.text(field) == value) row.replace(values);
        });
        session().close("test_change");
    }
    void changeDeal(const db::FieldValues& values) { change("cu001", "cu1d9", kDeal, values); }
    void drop(const std::string& table, const std::string& field, const std::string& value) {
        db::Cursor& c = session().use(table, "test_drop");
        c.scan([&](db::Cursor& row) {
            if (row.text(field) == value) row.markDeleted();
        });
        session().close("test_drop");
    }

    db::Session& session() { return company.session(); }

    // Positions cu001 on the deal and runs the four procedures.
    std::optional<std::string> fill(const DealFormRun& run = base()) {
        db::Cursor& cu001 =
            session().isOpen("cu001") ? session().cursor("cu001") : session().use("cu001");
        cu001.setOrder("CU001E");
        EXPECT_TRUE(cu001.seek(std::string("CUS  ") + kDeal));
        return fillDealForms(session(), run, paper);
    }
    static DealFormRun base() {
        DealFormRun run;
        run.dealerCode = kCompany;
        run.dealerNumber1 = "DLR-1";
        run.dealerNumber2 = "DLR-2";
        return run;
    }

    std::string rf(const char* field) { return session().cursor(kReportForms).text(field); }
    Decimal rfNumber(const char* field) { return session().cursor(kReportForms).decimal(field); }
    std::string x1(const char* field) { return session().cursor(kExtra1).text(field); }
    std::string x2(const char* field) { return session().cursor(kExtra2).text(field); }

    CustomerCompany company;
    PreprintedPaper paper;
};

TEST_F(DealFormFill, AFixtureDealFillsOneRowOfEachCursorFromTheDealAndItsLookUps) {
    ASSERT_EQ(std::nullopt, fill());
    for (const char* alias : {kReportForms, kExtra1, kExtra2})
        EXPECT_EQ(1, session().cursor(alias).recordCount()) << alias;
    EXPECT_EQ(kReportForms, session().selected().alias());
    // Dealer, buyer and vehicle.
    EXPECT_EQ("NORTH STAR MOTORS", rf("de101"));
    EXPECT_EQ("D-1234", rf("de1b6"));
    EXPECT_EQ("RIN 9", rf("de1j2"));
    EXPECT_EQ("2HGFA16598H500001", rf("cu101"));
    EXPECT_EQ("JOHN", rf("cu102"));
    EXPECT_EQ("PUBLIC", rf("cu104"));
    EXPECT_EQ("TOURING EDIT", rf("cu148"));
    EXPECT_EQ("046 454 286", rf("cu1k1"));
    EXPECT_EQ(Date::fromYmd(1980, 5, 17), session().cursor(kReportForms).date("cu161"));
    // They stay secrets there, as on the deal records.
    for (const auto& [alias, field] :
         {std::pair{kReportForms, "cu161"}, std::pair{kReportForms, "cu1k1"},
          std::pair{kExtra1, "cu3a9"}, std::pair{kExtra1, "cu3b9"}, std::pair{kExtra1, "cu3c0"},
          std::pair{kExtra1, "cu3c2"}}) {
        const db::TableDecl& decl = session().cursor(alias).structure();
        EXPECT_TRUE(decl.fields[size_t(decl.fieldIndex(field))].secret) << field;
    }
    // Products and their companies, the insurer and the lender.
    EXPECT_EQ("SHIELD PACKAGES INC", rf("tb602"));
    EXPECT_EQ("OTTAWA", rf("tb605"));
    EXPECT_EQ("GUARDIAN WARRANTY CO", rf("tb702"));
    EXPECT_EQ("K1A 0B1", rf("tb708"));
    EXPECT_EQ("SAFE LIFE INSURANCE", rf("tb802"));
    EXPECT_EQ("5 MAIN ST", rf("tb803"));
    EXPECT_EQ("NORTH BANK", rf("tb201"));
    EXPECT_EQ("9 BAY ST", rf("tb203"));
    EXPECT_EQ("416-555-0100", rf("tb209"));
    // cu003's lines and rates.
    EXPECT_EQ("LINE ONE", rf("cu302"));
    EXPECT_EQ(Decimal::parse("5.00"), rfNumber("cu356"));
    // Salespeople on both cursors, the sales manager on XTRA1.
    EXPECT_EQ("PAT LEE", rf("sp202"));
    EXPECT_EQ("ROBIN DAY", rf("sp202a"));
    EXPECT_EQ("S2", rf("sp201a"));
    EXPECT_EQ("REG-77", x1("sp223"));
    EXPECT_EQ("", x1("sp223a"));
    EXPECT_EQ("DANA SHAW", x1("sp102"));
    EXPECT_EQ("SALES MANAGER", x1("sp103"));
    EXPECT_EQ("MGR-1", x1("sp105"));
    // XTRA1's deal and companion copies.
    EXPECT_EQ(3, session().cursor(kExtra1).integer("cu1j0"));
    EXPECT_EQ("ABC", x1("cu1o7"));
    EXPECT_EQ("FORM DESCRIPTION", x1("cu2g4"));
    EXPECT_EQ("FURTHER PARTY", x1("cu3c4"));
    // Option 1 without flags: no co-party block.
    EXPECT_EQ("", x1("cu3a0"));
    EXPECT_EQ("", x1("cu3b0"));
    // XTRA2: the kind of buyer, the run's numbers, the warranty's name and
    // text, cu002's and cu004's copies.
    EXPECT_TRUE(session().cursor(kExtra2).logical("cures"));
    EXPECT_FALSE(session().cursor(kExtra2).logical("cubus"));
    EXPECT_EQ("DLR-1", x2("dealerno1"));
    EXPECT_EQ("DLR-2", x2("dealerno2"));
    EXPECT_EQ("GOLD CARE", x2("cu1k5"));
    EXPECT_EQ("Covers the power train.\r", x2("tb407"));
    EXPECT_EQ("EXTENDED TEXT", x2("cu2h7"));
    EXPECT_EQ("DELIVERY EXTRAS", x2("cu426"));
    EXPECT_TRUE(paper.forms);
    EXPECT_FALSE(paper.address);
    // The look-up tables are closed again; the companion rows stay on the deal.
    for (const std::string& alias : session().aliases())
        EXPECT_EQ(std::string::npos, alias.find("dealform_")) << alias;
    EXPECT_EQ(kDeal, session().cursor("cu002").text("cu201"));
    EXPECT_EQ(kDeal, session().cursor("cu003").text("cu301"));
    EXPECT_EQ(kDeal, session().cursor("cu004").text("cu401"));
}

TEST_F(DealFormFill, TheContractTotalFollowsTheDaysTheBalloonTheExclusionsAndTheTerms) {
    struct Case {
        const char* name;
        db::FieldValues deal;
        db::FieldValues record2;
        db::FieldValues record3;
        const char* total;  // cu194x
    };
    const std::vector<Case> cases = {
        // 10,000 at 6 % over 12 months: 860.66 a month.
        {"30 days change nothing", {}, {}, {}, "10327.92"},
        // + cents(10,000 × 6 / 36500 × 15) = 24.66
        {"45 days raise the principal", {{"cu1g8", number(45)}}, {}, {}, "10353.48"},
        // − cents(10,000 × 6 / 36500 × 20) = 32.88
        {"10 days lower it", {{"cu1g8", number(10)}}, {}, {}, "10293.96"},
        {"a balloon of 0 leaves the payment", {}, {}, {{"cu3o9", money("0")}}, "10327.92"},
        // 81.06 is the last cent under 1,000; 81.07 lies nearer: 779.59.
        {"a balloon takes the nearer cent", {}, {}, {{"cu3o9", money("1000")}}, "9355.08"},
        // 405.33 grows to 4,999.97, nearer than 405.34's 5,000.10: 455.33.
        {"a balloon keeps the last cent under it", {}, {}, {{"cu3o9", money("5000")}}, "5463.96"},
        {"a balloon below 0 is none", {}, {}, {{"cu3o9", money("-500")}}, "10327.92"},
        // 10,500 with the package, 10,000 without it.
        {"an excluded package is not financed",
         {{"cu1m3", money("500")}},
         {{"cu2m0", flag(true)}},
         {},
         "10327.92"},
        {"a package is financed", {{"cu1m3", money("500")}}, {}, {}, "10844.40"},
        {"an excluded warranty is not financed",
         {{"cu1k6", money("500")}},
         {{"cu2m3", flag(true)}},
         {},
         "10327.92"},
        // 9,500 after the down payment 300, cu1p5 100 and cu2l8 100.
        {"the deductions lower the principal",
         {{"cu192", money("300")}, {"cu1p5", money("100")}},
         {{"cu2l8", money("100")}},
         {},
         "9811.56"},
        // The amortisation term: 443.21 over 24 months, times the 12 of the contract.
        {"the amortisation term pays, the contract term counts",
         {},
         {},
         {{"cu3n2", number(24)}},
         "5318.52"},
        // A rate of 0 shares the principal evenly: 833.33.
        {"a rate of 0", {{"cu193", money("0")}}, {}, {}, "9999.96"},
        // At 0 % the balloon's share is 1,000 / 12 to the cent: 83.33.
        {"a rate of 0 with a balloon",
         {{"cu193", money("0")}},
         {},
         {{"cu3o9", money("1000")}},
         "9000.00"},
        // Anything but "FINANCE": the principal, without the days.
        {"a cash deal gets its principal",
         {{"cu191", text("CASH")}, {"cu1g8", number(45)}, {"cu192", money("2500")}},
         {},
         {},
         "7500.00"},
        {"a cash deal of 0 months",
         {{"cu191", text("CASH")}, {"cu195", number(0)}},
         {},
         {},
         "10000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeDeal({{"cu1g8", number(30)},
                    {"cu191", text("FINANCE")},
                    {"cu193", money("6.00")},
                    {"cu195", number(12)},
                    {"cu192", money("0")},
                    {"cu1p5", money("0")},
                    {"cu1m3", money("0")},
                    {"cu1k6", money("0")}});
        change("cu002", "cu201", kDeal,
               {{"cu2m0", flag(false)}, {"cu2m3", flag(false)}, {"cu2l8", money("0")}});
        change("cu003", "cu301", kDeal, {{"cu3o9", money("0")}, {"cu3n2", number(0)}});
        if (!c.deal.empty()) changeDeal(c.deal);
        if (!c.record2.empty()) change("cu002", "cu201", kDeal, c.record2);
        if (!c.record3.empty()) change("cu003", "cu301", kDeal, c.record3);
        ASSERT_EQ(std::nullopt, fill());
        EXPECT_EQ(Decimal::parse(c.total), rfNumber("cu194x"));
    }
}

TEST_F(DealFormFill, AFinanceDealOverNoMonthsIsRefusedWithAMessage) {
    struct Case {
        const char* name;
        int term;  // cu195
        db::FieldValues record3;
    };
    const std::vector<Case> cases = {
        {"the contract term", 0, {}},
        {"an amortisation term of 0 beside a second term", 12, {{"cu3n3", number(6)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeDeal({{"cu195", number(c.term)}});
        if (!c.record3.empty()) change("cu003", "cu301", kDeal, c.record3);
        EXPECT_EQ(std::string(kZeroTermMessage), fill());
        EXPECT_TRUE(rfNumber("cu194x").isZero());
        EXPECT_EQ("", rf("cu102"));
    }
}

TEST_F(DealFormFill, TheCu1p5ColumnAddsTheSecondRecordsDeduction) {
    changeDeal({{"cu1p5", money("100.25")}});
    change("cu002", "cu201", kDeal, {{"cu2l8", money("50.50")}});
    ASSERT_EQ(std::nullopt, fill());
    EXPECT_EQ(Decimal::parse("150.75"), rfNumber("cu1p5"));
}

TEST_F(DealFormFill, AnExcludedProductLeavesItsColumnsAndCompanyBlockEmpty) {
    changeDeal({{"cu1m3", money("500")},
                {"cu1g2", money("200")},
                {"cu1k6", money("900")},
                {"cu1g5", money("300")},
                {"cu163", number(36)},
                {"cu165", Value::date(Date::fromYmd(2030, 1, 1))}});
    change("cu002", "cu201", kDeal, {{"cu2m0", flag(true)}, {"cu2m3", flag(true)}});
    ASSERT_EQ(std::nullopt, fill());
    EXPECT_EQ("", rf("cu1l1"));
    EXPECT_TRUE(rfNumber("cu1m3").isZero());
    EXPECT_TRUE(rfNumber("cu1g2").isZero());
    EXPECT_EQ("", rf("tb602"));
    EXPECT_EQ("", rf("tb605"));
    EXPECT_TRUE(rfNumber("cu1k6").isZero());
    EXPECT_TRUE(rfNumber("cu1g5").isZero());
    EXPECT_TRUE(rfNumber("cu163").isZero());
    EXPECT_TRUE(session().cursor(kReportForms).date("cu165").isEmpty());
    EXPECT_EQ("", rf("tb702"));
    EXPECT_EQ("", x2("tb407"));
    // The warranty's name is a plain copy on XTRA2.
    EXPECT_EQ("GOLD CARE", x2("cu1k5"));
}

TEST_F(DealFormFill, AProductsCompanyBlockComesFromItsCodeOrElseItsName) {
    company.add("tb004", {{"tb400", text(kCompany)},
                          {"tb401", text("WC1")},
                          {"tb402", text("SILVER CARE")},
                          {"tb407", Value::memo("Covers the brakes.")}});
    struct Case {
        const char* name;
        db::FieldValues deal;
        const char* packageBlock;   // tb602
        const char* packageCity;    // tb605
        const char* warrantyBlock;  // tb702a, of the second warranty
        const char* texts;          // tb407
    };
    const std::vector<Case> cases = {
        {"codes with rows fill whole blocks",
         {{"cu1k7", text("SILVER CARE")}, {"cu1l0", text("WC1")}},
         "SHIELD PACKAGES INC",
         "OTTAWA",
         "GUARDIAN WARRANTY CO",
         "Covers the power train.\rCovers the brakes.\r"},
        {"a blank package code names the package",
         {{"cu1l2", text("")}},
         "SHIELD",
         "",
         "",
         "Covers the power train.\r"},
        {"an unknown code names the product",
         {{"cu1l2", text("PK9")}, {"cu1k7", text("SILVER CARE")}, {"cu1l0", text("WC9")}},
         "SHIELD",
         "",
         "SILVER CARE",
         "Covers the power train.\rCovers the brakes.\r"},
        {"a blank warranty code takes the warranty row's company",
         {{"cu1k7", text("SILVER CARE")}, {"cu1l0", text("")}},
         "SHIELD PACKAGES INC",
         "OTTAWA",
         "GUARDIAN WARRANTY CO",
         "Covers the power train.\rCovers the brakes.\r"},
        {"a blank code and no warranty row name the warranty",
         {{"cu1k7", text("BRONZE CARE")}, {"cu1l0", text("")}},
         "SHIELD PACKAGES INC",
         "OTTAWA",
         "BRONZE CARE",
         "Covers the power train.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeDeal({{"cu1l2", text("PK1")}, {"cu1k7", text("")}, {"cu1l0", text("")}});
        changeDeal(c.deal);
        ASSERT_EQ(std::nullopt, fill());
        EXPECT_EQ(c.packageBlock, rf("tb602"));
        EXPECT_EQ(c.packageCity, rf("tb605"));
        EXPECT_EQ(c.warrantyBlock, rf("tb702a"));
        EXPECT_EQ(c.texts, x2("tb407"));
    }
}

TEST_F(DealFormFill, ARecordWithoutAVehiclePrintsThePendingDealsVin) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"S-0000042", "1FTFW1E50PFA00002"},         {"V-0000042", "1FTFW1E50PFA00002"},
        {"P-0000042", "1FTFW1E50PFA00002"},         {"Q-0000042", "Q-0000042"},
        {"2HGFA16598H500001", "2HGFA16598H500001"},
    };
    for (const auto& [vin, printed] : cases) {
        SCOPED_TRACE(vin);
        changeDeal({{"cu101", text(vin)}, {"cu1i5", text("1FTFW1E50PFA00002")}});
        ASSERT_EQ(std::nullopt, fill());
        EXPECT_EQ(printed, rf("cu101"));
    }
}

TEST_F(DealFormFill, TheDealerBlockFollowsTheCountryTheOverrideAndTheDepartment) {
    company.add("mt001", {{"mt100", text(kCompany)},
                          {"mt101", text("RV")},
                          {"mt130", text("NORTH STAR RV CENTRE")},
                          {"mt131", text("99 LAKE RD")},
                          {"mt143", text("rv@example.com")}});
    company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CARS")}});
    struct Case {
        const char* name;
        const char* country;
        const char* override;
        const char* type;  // cu150
        const char* de101;
        const char* de102;
        const char* tax[3];
    };
    const std::vector<Case> cases = {
        {"Canada as stored",
         "CAN",
         "",
         "",
         "NORTH STAR MOTORS",
         "1 KING ST",
         {"GST 111", "PST 222", "US 333"}},
        {"the U.S. number first and last",
         "usa",
         "",
         "",
         "NORTH STAR MOTORS",
         "1 KING ST",
         {"US 333", "", "US 333"}},
        {"another country none", "MEX", "", "", "NORTH STAR MOTORS", "1 KING ST", {"", "", ""}},
        {"the override names the dealer",
         "CAN",
         "NORTH STAR USED CARS",
         "",
         "NORTH STAR USED CARS",
         "1 KING ST",
         {"GST 111", "PST 222", "US 333"}},
        {"the department wins over the override",
         "USA",
         "NORTH STAR USED CARS",
         "RV",
         "NORTH STAR RV CENTRE",
         "99 LAKE RD",
         {"US 333", "", "US 333"}},
        {"a department without a name keeps the override",
         "CAN",
         "NORTH STAR USED CARS",
         "CARS",
         "NORTH STAR USED CARS",
         "1 KING ST",
         {"GST 111", "PST 222", "US 333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        change("de001", "de100", kCompany, {{"de106", text(c.country)}});
        changeDeal({{"cu150", text(c.type)}});
        DealFormRun run = base();
        run.dealerNameOverride = c.override;
        ASSERT_EQ(std::nullopt, fill(run));
        EXPECT_EQ(c.de101, rf("de101"));
        EXPECT_EQ(c.de102, rf("de102"));
        EXPECT_EQ(c.tax[0], rf("de1e6"));
        EXPECT_EQ(c.tax[1], rf("de1e7"));
        EXPECT_EQ(c.tax[2], rf("de1e8"));
        EXPECT_EQ("D-1234", rf("de1b6"));
        EXPECT_EQ(std::string(c.type) == "RV" ? "rv@example.com" : "", rf("de114"));
    }
}

TEST_F(DealFormFill, TheNameOptionAndTheFlagsDecideTheBuyerAndTheCoPartyBlocks) {
    struct Case {
        int option;
        const char* flags;
        const char* first;    // cu102
        const char* last;     // cu104
        const char* company;  // cu105
        const char* address;  // cu106
        bool coBuyer;         // cu3a0 filled
        bool coSigner;        // cu3b0 filled
    };
    const std::vector<Case> cases = {
        {1, "?", "JOHN", "PUBLIC", "", "12 ELM ST", false, false},
        {1, "+CO-BUYER", "JOHN", "PUBLIC", "", "12 ELM ST", true, false},
        {1, "+CO-SIGNER", "JOHN", "PUBLIC", "", "12 ELM ST", false, true},
        {9, "?", "JOHN", "PUBLIC", "", "12 ELM ST", false, false},
        {2, "?", "", "", "JOHN Q PUBLIC / JANE R DOE", "12 ELM ST", true, false},
        {3, "?", "", "", "JOHN Q PUBLIC / SAM ROE", "12 ELM ST", false, true},
        {4, "?", "JANE", "DOE", "", "7 OAK AVE", false, false},
        {5, "+CO-BUYER", "SAM", "ROE", "", "", true, false},
        {6, "?", "", "", "JANE R DOE / SAM ROE", "12 ELM ST", true, true},
        {7, "?", "", "", "JOHN Q PUBLIC / JANE R DOE / SAM ROE", "12 ELM ST", true, true},
        {7, "PLUS, CO-BUYER", "JOHN", "PUBLIC", "", "12 ELM ST", true, true},
        {8, "?", "", "", "", "12 ELM ST", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.flags);
        DealFormRun run = base();
        run.nameOption = c.option;
        run.flags = c.flags;
        ASSERT_EQ(std::nullopt, fill(run));
        EXPECT_EQ(c.first, rf("cu102"));
        EXPECT_EQ(c.last, rf("cu104"));
        EXPECT_EQ(c.company, rf("cu105"));
        EXPECT_EQ(c.address, rf("cu106"));
        EXPECT_EQ(c.coBuyer ? "JANE" : "", x1("cu3a0"));
        EXPECT_EQ(c.coBuyer ? "130 692 544" : "", x1("cu3c0"));
        EXPECT_EQ(c.coSigner ? "SAM" : "", x1("cu3b0"));
        // cu003's further blocks whatever the option.
        EXPECT_EQ("FURTHER PARTY", x1("cu3c4"));
    }
    // Option 4 takes the co-buyer's birth date, S.I.N. and licence too.
    DealFormRun run = base();
    run.nameOption = 4;
    ASSERT_EQ(std::nullopt, fill(run));
    EXPECT_EQ(Date::fromYmd(1982, 1, 2), session().cursor(kReportForms).date("cu161"));
    EXPECT_EQ("130 692 544", rf("cu1k1"));
    EXPECT_EQ("D555", rf("cu1f9"));
}

TEST_F(DealFormFill, AMergedNameKeepsItsFirst45Characters) {
    change("cu003", "cu301", kDeal,
           {{"cu3a0", text("ALEXANDRA")}, {"cu3a2", text("MONTGOMERY-SMITHSON")}});
    DealFormRun run = base();
    run.nameOption = 7;
    ASSERT_EQ(std::nullopt, fill(run));
    EXPECT_EQ("JOHN Q PUBLIC / ALEXANDRA R MONTGOMERY-SMITHS", rf("cu105"));
}

TEST_F(DealFormFill, WithoutItsCompanionRowsADealPrintsItsOwnData) {
    drop("cu003", "cu301", kDeal);
    drop("cu002", "cu201", kDeal);
    drop("cu004", "cu401", kDeal);
    for (const char* flags : {"?", "+CO-BUYER +CO-SIGNER"}) {
        SCOPED_TRACE(flags);
        DealFormRun run = base();
        run.nameOption = 4;
        run.flags = flags;
        ASSERT_EQ(std::nullopt, fill(run));
        EXPECT_EQ("JOHN", rf("cu102"));
        EXPECT_EQ("12 ELM ST", rf("cu106"));
        EXPECT_EQ("046 454 286", rf("cu1k1"));
        EXPECT_EQ("", rf("cu302"));
        EXPECT_EQ("", x1("cu3a0"));
        EXPECT_EQ("", x1("cu3b0"));
        EXPECT_EQ("", x1("cu3c4"));
        EXPECT_EQ("", x1("cu2g4"));
        // XTRA2's deal copies wait for a cu002 row too.
        EXPECT_EQ("", x2("cu1k5"));
        EXPECT_EQ("", x2("cu426"));
        // The run's numbers and the products need no companion row.
        EXPECT_EQ("DLR-1", x2("dealerno1"));
        EXPECT_EQ("SHIELD PACKAGES INC", rf("tb602"));
        EXPECT_EQ(Decimal::parse("10327.92"), rfNumber("cu194x"));
    }
}

TEST_F(DealFormFill, DeletedAndMissingLookUpRowsLeaveTheirColumnsEmpty) {
    drop("sp002", "sp201", "S1");
    drop("tb008", "tb801", "INS1");
    changeDeal({{"cu169", text("M9")}, {"cu1l9", text("99999")}, {"cu105", text("ACME LTD")}});
    ASSERT_EQ(std::nullopt, fill());
    EXPECT_EQ("", rf("sp202"));
    EXPECT_EQ("", x1("sp223"));
    EXPECT_EQ("ROBIN DAY", rf("sp202a"));
    EXPECT_EQ("", x1("sp102"));
    EXPECT_EQ("", rf("tb802"));
    EXPECT_EQ("", rf("tb201"));
    // A company buyer.
    EXPECT_FALSE(session().cursor(kExtra2).logical("cures"));
    EXPECT_TRUE(session().cursor(kExtra2).logical("cubus"));
}

TEST_F(DealFormFill, ANewRunReplacesTheCursorsOfTheLastOne) {
    ASSERT_EQ(std::nullopt, fill());
    changeDeal({{"cu102", text("JOHNNY")}});
    paper = {};
    ASSERT_EQ(std::nullopt, fill());
    EXPECT_EQ(1, session().cursor(kReportForms).recordCount());
    EXPECT_EQ("JOHNNY", rf("cu102"));
    EXPECT_TRUE(paper.forms);
}

}  // namespace
}  // namespace torq::customers
