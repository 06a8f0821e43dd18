// The sub-forms' result texts: their fixed widths and alignment, and the
// appliers that put them into the deal's fields, written in one unit with
// the companion rows created when missing.
#include <gtest/gtest.h>

#include "customers/deal_results.h"
#include "platform/value/utf8.h"
#include "support/customer_company.h"

namespace torq::customers {
namespace {

using namespace testing;

// Figures are passed as text, so no binary floating-point value comes between, say, 378.55 and the
// Decimal.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// The result points into the given list, or is null when the field is not in it. It may be used on
// a temporary list only within the same expression, as some of the tests below do.
const Value* find(const db::FieldValues& values, const std::string& field) {
    for (const auto& [name, value] : values)
        if (name == field) return &value;
    return nullptr;
}

TEST(DealResults, TheFinanceTextHoldsLenderTransitAndTheFeeRightAligned) {
    const std::string text = financeResult("FIRST BANK", "00123", d("125.50"));
    // The width is checked first because the columns that follow are cut out by position. Lender
    // and transit take the first 50 characters and the fee the last nine, 59 in all.
    ASSERT_EQ(kFinanceResultWidth, text.size());
    EXPECT_EQ("   125.50", text.substr(50));
    EXPECT_EQ(d("125.50"), *financeResultFee(text));
    // 999999.99 is the widest fee with two decimals that fits: it fills the nine places with no
    // blank in front.
    EXPECT_EQ("999999.99", financeResult("", "", d("999999.99")).substr(50));
    const DealResultFields f = applyFinanceResult(text);
    EXPECT_EQ("FIRST BANK", utf8::trim(find(f.cu001, "cu1l8")->asString()));
    EXPECT_EQ("00123", utf8::trim(find(f.cu001, "cu1l9")->asString()));
    // "EXIT" takes the lender away; an empty text changes nothing.
    const DealResultFields none = applyFinanceResult("EXIT");
    // "EXIT" still returns the lender's field, with an empty value, so that writing the result
    // clears it. An empty text returns no fields at all, which leaves the deal as it was.
    EXPECT_EQ("", find(none.cu001, "cu1l8")->asString());
    EXPECT_FALSE(financeResultFee("EXIT"));
    EXPECT_TRUE(applyFinanceResult("").empty());
}

TEST(DealResults, TheInsuranceTextIs115CharactersWithTheTotalsInTenEach) {
    // The parts are 50 characters for the insurer, ten for each of the two totals, five for the
    // code and 40 for the bank, which makes 115.
    const std::string text =
        insuranceResult("MUTUAL INSURERS", d("630.92"), d("378.55"), "MF001", "THE BANK");
    ASSERT_EQ(kInsuranceResultWidth, text.size());
    EXPECT_EQ("    630.92", text.substr(50, 10));
    EXPECT_EQ("    378.55", text.substr(60, 10));
    EXPECT_EQ("MF001", text.substr(70, 5));
    const DealResultFields f = applyInsuranceResult(text);
    EXPECT_EQ(d("630.92"), find(f.cu001, "cu1m6")->asDecimal());
    EXPECT_EQ(d("378.55"), find(f.cu001, "cu1g1")->asDecimal());
    EXPECT_EQ("MF001", find(f.cu001, "cu1f2")->asString());
    EXPECT_EQ("THE BANK", utf8::trim(find(f.cu001, "cu1g9")->asString()));
    EXPECT_EQ("MUTUAL INSURERS", utf8::trim(find(f.cu001, "cu1m0")->asString()));
    // Names too long are cut to their widths.
    EXPECT_EQ(kInsuranceResultWidth,
              insuranceResult(std::string(60, 'N'), d("0"), d("0"), "MF0012", std::string(50, 'B'))
                  .size());
    // The length is what marks a valid text. With its first character gone it has 114, and nothing
    // is taken from it, as the columns would all be shifted by one.
    EXPECT_TRUE(applyInsuranceResult(text.substr(1)).empty());
}

TEST(DealResults, TheCostWorksheetTextGivesTheDealsCostRatePackDateAndOwner) {
    const std::string owner = "FIRST OWNER LTD";
    // The text is put together by hand, right-aligned: nine characters of cost, six of rate, nine
    // of pack, ten of date and 50 of owner, 84 in all.
    const std::string text =
        " 12345.67"
        "  8.25"
        "   450.00"
        "03/31/2024" +
        owner + std::string(50 - owner.size(), ' ');
    ASSERT_EQ(kWorksheetResultWidth, text.size());
    const DealResultFields f = applyWorksheetResult(text);
    EXPECT_EQ(d("12345.67"), find(f.cu001, "cu1a4")->asDecimal());
    EXPECT_EQ(d("8.25"), find(f.cu001, "cu1m9")->asDecimal());
    EXPECT_EQ(d("450.00"), find(f.cu001, "cu1h5")->asDecimal());
    EXPECT_EQ(Date::fromYmd(2024, 3, 31), find(f.cu001, "cu1n0")->asDate());
    EXPECT_EQ(owner, utf8::trim(find(f.cu001, "cu1h6")->asString()));
    EXPECT_TRUE(f.cu002.empty());
    // An empty date stays empty; a text of another length changes nothing.
    std::string undated = text;
    // The date begins after 9 + 6 + 9 = 24 characters. Its replacement is also ten long, so the
    // width stays valid and only the date is tested.
    undated.replace(24, 10, "  /  /    ");
    EXPECT_TRUE(find(applyWorksheetResult(undated).cu001, "cu1n0")->asDate().isEmpty());
    EXPECT_TRUE(applyWorksheetResult(text.substr(1)).empty());
}

TEST(DealResults, AnEmptiedPartyIsBlanksSlashesAndRightAlignedZeros) {
    // A party with nothing filled in still gives a text of full width. The date keeps its slashes,
    // and years, months and amounts are written as zeros: " 0" and " 0" in two places each, then
    // 0.00 in ten.
    const std::string text = partyResult(PartyDetails());
    ASSERT_EQ(kPartyResultWidth, text.size());
    EXPECT_EQ(std::string(186, ' '), text.substr(0, 186));
    EXPECT_EQ("  /  /    ", text.substr(186, 10));
    EXPECT_EQ(" 0 0      0.00", text.substr(213, 14));
    EXPECT_EQ(" 0 0      0.00      0.00", text.substr(349));
}

TEST(DealResults, APartyTextPutsEachValueAtItsPlaceAndBackIntoTheDealFields) {
    PartyDetails p;
    p.first = "MARY";
    p.initial = "J";
    p.last = "SMITH";
    p.address1 = "12 MAIN ST";
    p.city = "OTTAWA";
    p.province = "ON";
    p.country = "CAN";
    p.postalCode = "K1A 0B1";
    p.birthDate = Date::fromYmd(1980, 3, 7);
    p.sin = "123456789";
    p.licence = "S1234-56789";
    p.addressYears = 12;
    p.addressMonths = 3;
    p.mortgage = d("1250.00");
    p.employer = "ACME";
    p.employerPhone = "613-555-1234X0001";
    p.employerYears = 5;
    p.salary = d("123456.78");
    p.otherIncome = d("99.5");
    const std::string text = partyResult(p);
    ASSERT_EQ(kPartyResultWidth, text.size());
    // Columns are counted from 1 here, while substr counts from 0. The birth date at 187 is the
    // one the test above cuts out at 186.
    const auto at = [&](size_t from, size_t width) { return text.substr(from - 1, width); };
    EXPECT_EQ("K1A 0B1    ", at(156, 11));
    EXPECT_EQ("03/07/1980", at(187, 10));
    EXPECT_EQ("123456789  ", at(197, 11));
    // Province and country take three characters each, so "ON" is followed by one blank.
    EXPECT_EQ("ON CAN", at(208, 6));
    EXPECT_EQ("12 3   1250.00", at(214, 14));
    EXPECT_EQ("613-555-1234X0001", at(333, 17));
    // Two places for the years, two for the months and ten for each amount make 24. 99.5 is
    // written with two decimals.
    EXPECT_EQ(" 5 0 123456.78     99.50", at(350, 24));

    // The text does not say whose it is; only the argument decides which fields it fills. The
    // first name goes to cu3a0 for the co-buyer and to cu3b0 for the co-signer, so mixing the two
    // up would overwrite the other party.
    for (DealParty party : {DealParty::CoBuyer, DealParty::CoSigner}) {
        const DealResultFields f = applyPartyResult(text, party);
        const bool buyer = party == DealParty::CoBuyer;
        EXPECT_EQ("MARY", utf8::trim(find(f.cu003, buyer ? "cu3a0" : "cu3b0")->asString()));
        EXPECT_EQ(p.birthDate, find(f.cu003, buyer ? "cu3a9" : "cu3b9")->asDate());
        EXPECT_EQ("123456789", utf8::trim(find(f.cu003, buyer ? "cu3c0" : "cu3c2")->asString()));
        EXPECT_EQ("ON", utf8::trim(find(f.cu003, buyer ? "cu3a6" : "cu3b6")->asString()));
        EXPECT_EQ(d("12"), find(f.cu002, buyer ? "cu2c4" : "cu2d4")->asDecimal());
        EXPECT_EQ(d("123456.78"), find(f.cu002, buyer ? "cu2d2" : "cu2e2")->asDecimal());
        EXPECT_EQ(12u, f.cu003.size());
        EXPECT_EQ(10u, f.cu002.size());
    }
    // A date of blanks and slashes has to come back as an empty Date and not as an error.
    EXPECT_TRUE(
        Date() ==
        find(applyPartyResult(partyResult(PartyDetails()), DealParty::CoBuyer).cu003, "cu3a9")
            ->asDate());
    EXPECT_TRUE(applyPartyResult("", DealParty::CoBuyer).empty());
}

TEST(DealResults, WritingAResultCreatesTheMissingRowsAndStoresEveryFieldAtOnce) {
    CustomerCompany company;
    const long long recno = company.customer("C-1", "");
    PartyDetails p;
    p.first = "MARY";
    p.sin = "123456789";
    p.salary = d("5000");
    DealResultFields fields = applyPartyResult(partyResult(p), DealParty::CoSigner);
    const DealResultFields finance = applyFinanceResult(financeResult("BANK", "77", d("1")));
    // The lender's fields are put into the party's result, so a single call has to write to all
    // three tables.
    fields.cu001 = finance.cu001;
    ASSERT_TRUE(writeDealResult(company.session(), recno, fields));
    // Record 99 does not exist, so the call returns false. The single cu003 row counted below
    // shows that it left no row behind either.
    EXPECT_FALSE(writeDealResult(company.session(), 99, fields));

    // Everything is read back through a second session, so the checks see what was stored and not
    // what the writing session still holds.
    auto other = company.newSession();
    EXPECT_EQ(1, [&] {
        db::Cursor& c = other->use("cu003");
        return c.recordCount();
    }());
    // The lambda above has already opened cu003 in this session, so cursor can fetch it without
    // another use.
    db::Cursor& cu003 = other->cursor("cu003");
    cu003.goTop();
    EXPECT_EQ("MARY", cu003.text("cu3b0"));
    EXPECT_EQ("123456789", cu003.text("cu3c2"));
    // The row was created by the write, so its company and customer number must have been filled
    // in from the cu001 record; the result texts do not contain them.
    EXPECT_EQ(kCompany, cu003.text("cu300"));
    EXPECT_EQ("C-1", cu003.text("cu301"));
    db::Cursor& cu002 = other->use("cu002");
    cu002.goTop();
    EXPECT_EQ(d("5000"), cu002.decimal("cu2e2"));
    db::Cursor& cu001 = other->use("cu001");
    cu001.go(recno);
    EXPECT_EQ("BANK", cu001.text("cu1l8"));
    EXPECT_EQ("77", cu001.text("cu1l9"));
}

TEST(DealResults, TheSecretsOfThePartiesAreMarkedInTheCatalogue) {
    auto catalogue = customerCatalogue();
    const db::TableDecl* cu003 = catalogue->find(db::DatabaseKind::Company, "cu003");
    // These are the fields into which a party text puts the birth date and the sin, one pair for
    // each party. The second list checks that the mark is not simply set on the fields around
    // them.
    for (const char* f : {"cu3a9", "cu3b9", "cu3c0", "cu3c2"})
        EXPECT_TRUE(cu003->fields[size_t(cu003->fieldIndex(f))].secret) << f;
    for (const char* f : {"cu3a0", "cu3c1", "cu3c3"})
        EXPECT_FALSE(cu003->fields[size_t(cu003->fieldIndex(f))].secret) << f;
}

}  // namespace
}  // namespace torq::customers
