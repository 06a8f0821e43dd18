// The direct cheque's supplier default split, the dialog's text, the vehicle
// accounts and lines, and the vehicle status letters by stock number and by
// VIN over a small stock and customer file.
#include "payables/cheque_split.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_status.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using namespace testing;

std::array<DefaultLine, 5> defaults(std::vector<std::pair<const char*, const char*>> lines) {
    std::array<DefaultLine, 5> out;
    for (size_t i = 0; i < lines.size(); ++i)
        out[i] = {lines[i].first, Decimal::parse(lines[i].second)};
    return out;
}

TEST(ChequeSplitTest, TheChequeAmountIsSpreadByThePercentagesInCentsAndCut) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> defaults;
        const char* cheque;
        std::vector<std::pair<const char*, const char*>> lines;  // account, amount
    } cases[] = {
        {"above 100 %: the second line is cut",
         {{"5100", "60"}, {"5200", "50"}},
         "100.00",
         {{"5100", "60.00"}, {"5200", "40.00"}}},
        {"three thirds leave a cent",
         {{"5100", "33.33"}, {"5200", "33.33"}, {"5300", "33.33"}},
         "100.00",
         {{"5100", "33.33"}, {"5200", "33.33"}, {"5300", "33.33"}}},
        {"a cheque of 0.00",
         {{"5100", "60"}, {"5200", "40"}},
         "0.00",
         {{"5100", "0.00"}, {"5200", "0.00"}}},
        {"after the cut the later lines get 0.00",
         {{"5100", "80"}, {"5200", "30"}, {"5300", "10"}},
         "50.00",
         {{"5100", "40.00"}, {"5200", "10.00"}, {"5300", "0.00"}}},
        {"empty defaults are skipped, the order kept",
         {{"", "50"}, {"5200", "25"}, {" ", "10"}, {"5400", "75"}, {"", "0"}},
         "10.00",
         {{"5200", "2.50"}, {"5400", "7.50"}}},
        {"rounded half away from zero",
         {{"5100", "12.5"}, {"5200", "12.5"}},
         "0.10",
         {{"5100", "0.01"}, {"5200", "0.01"}}},
        {"a zero percentage gives a line of 0.00",
         {{"5100", "0"}, {"5200", "100"}},
         "19.99",
         {{"5100", "0.00"}, {"5200", "19.99"}}},
        {"no default account: no line", {}, "100.00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines =
            default_split(defaults(c.defaults), Decimal::parse(c.cheque), "RENT", "ST100", 4);
        ASSERT_EQ(c.lines.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(c.lines[i].first, lines[i].account);
            EXPECT_EQ(c.lines[i].second, lines[i].amount.toString(2));
            EXPECT_EQ(2, lines[i].amount.scale());
            EXPECT_EQ(int(4 + i), lines[i].id);
            EXPECT_EQ("RENT", lines[i].description);
            EXPECT_EQ("ST100", lines[i].control);
        }
    }
}

TEST(ChequeSplitTest, TheDialogIsOpenedOnlyForASupplierWithADefaultAccount) {
    EXPECT_FALSE(hasDefaultAccounts(defaults({})));
    EXPECT_FALSE(hasDefaultAccounts(defaults({{"  ", "100"}})));
    EXPECT_TRUE(hasDefaultAccounts(defaults({{"", "0"}, {"", "0"}, {"", "0"}, {"", "0"}, {"9", "0"}})));
}

TEST(ChequeSplitTest, TheDialogsTextHoldsTheDescriptionThenTheControlNumber) {
    const std::string text = gl700xText("RENT FOR MAY", "ST100");
    ASSERT_EQ(115u, text.size());
    EXPECT_EQ("ST100", text.substr(100, 5));
    const struct {
        std::string text;
        std::optional<std::pair<std::string, std::string>> read;
    } cases[] = {
        {text, {{"RENT FOR MAY", "ST100"}}},
        {gl700xText("", "ST100"), {{"", "ST100"}}},
        {gl700xText("RENT", ""), {{"RENT", ""}}},
        {gl700xText("", ""), std::nullopt},
        {std::string(115, ' '), std::nullopt},
        {"", std::nullopt},
        {gl700xText(std::string(101, 'D'), std::string(16, 'C')),
         {{std::string(100, 'D'), std::string(15, 'C')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        const auto read = readGl700xText(c.text);
        ASSERT_EQ(c.read.has_value(), read.has_value());
        if (!read) continue;
        EXPECT_EQ(c.read->first, read->description);
        EXPECT_EQ(c.read->second, read->control);
    }
}

TEST(ChequeSplitTest, TheVehicleAccountsAndTheFirstFreeVehicleLine) {
    const ChequeVehicleAccounts a{"1400", "1410", "1420", "", "2310", "2320", "2330"};
    const struct {
        const char* account;
        bool inventory, acv;
    } accounts[] = {
        {"1400", true, true}, {"1410", true, true},  {"1420", true, true},
        {"", false, false},   {"  ", false, false},  {"2310", false, true},
        {"2320", false, true}, {"2330", false, true}, {"141", false, false},
        {"14100", false, false}, {"1410  ", true, true},
    };
    for (const auto& c : accounts) {
        EXPECT_EQ(c.inventory, a.isInventory(c.account)) << "[" << c.account << "]";
        EXPECT_EQ(c.acv, a.asksAcv(c.account)) << "[" << c.account << "]";
    }
    using Lines = std::vector<std::string>;
    EXPECT_EQ(0, firstFreeVehicleLine(Lines(7)));
    EXPECT_EQ(1, firstFreeVehicleLine(Lines{"ST1", "", "ST3", "", "", "", ""}));
    EXPECT_EQ(3, firstFreeVehicleLine(Lines{"ST1", "ST2", "ST3", "  ", "", "", ""}));
    EXPECT_EQ(std::nullopt, firstFreeVehicleLine(Lines(7, "ST")));
    EXPECT_EQ(2u, acvQuestion().size());
    EXPECT_EQ("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]", acvQuestion()[0]);
}

Value text(const char* t) {
    return Value::character(t);
}

// A stock in a folder of its own, sold and unsold deals, and another company.
class ChequeVehicleStatusTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payableCatalogue();
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        return catalogue;
    }

    void SetUp() override {
        PayableTest::SetUp();
        db::Cursor& stock = session_->use("ve001", "setup");
        stock.append({{"ve100", text("SEQ1")},
                      {"ve107", text("1HGCM82633A004352")},
                      {"ve111", text("ST100")}});
        stock.append({{"ve107", text("NOIDVIN0000000001")}, {"ve111", text("NOID")}});
        session_->close("setup");
        db::Cursor& deals = session_->use("cu001", "setup");
        const auto deal = [&](const char* company, const char* vin, const char* stockNumber,
                              const char* sold, bool posted) {
            deals.append({{"cu100", text(company)},
                          {"cu101", text(vin)},
                          {"cu1a7", text(stockNumber)},
                          {"cu1k3", text(sold)},
                          {"cu144", Value::logical(posted)}});
        };
        deal(kCompany, "3VWDEAL0000000001", "ST300", "SEQ3", false);
        deal(kCompany, "3VWDEAL0000000002", "ST301", "SEQ4", true);
        // A deal of the customer's own car, no vehicle sold from stock.
        deal(kCompany, "5OWNCAR0000000001", "ST350", "", false);
        // One stock number on two deals: the last added decides.
        deal(kCompany, "", "ST400", "SEQ5", false);
        deal(kCompany, "", "ST400", "", false);
        deal(kCompany, "", "ST401", "", false);
        deal(kCompany, "", "ST401", "SEQ6", false);
        // Found by VIN without a sold vehicle: no look-up by stock number.
        deal(kCompany, "OWNCAR", "", "", false);
        deal(kCompany, "", "OWNCAR", "SEQ7", false);
        deal(kOtherCompany, "6OTHER00000000001", "ST600", "SEQ9", false);
        session_->close("setup");
    }
};

TEST_F(ChequeVehicleStatusTest, AReferenceGetsItsLetterByStockNumberAndByVin) {
    const struct {
        const char* reference;
        char byStock, byVin;
    } cases[] = {
        {"", '-', '-'},
        {"   ", '-', '-'},
        {"ST100", 'A', 'A'},
        {"1HGCM82633A004352", 'X', 'A'},  // a VIN is no stock number
        {"NOID", 'X', 'X'},               // a stock row without a sequence id
        {"ST300", 'B', 'B'},
        {"3VWDEAL0000000001", 'X', 'B'},
        {"ST301", 'B', 'B'},              // cost posted: still "B" here
        {"3VWDEAL0000000002", 'X', 'B'},
        {"5OWNCAR0000000001", 'X', 'X'},  // a deal without a sold stock vehicle
        {"ST350", 'X', 'X'},
        {"ST400", 'X', 'X'},
        {"ST401", 'B', 'B'},
        {"OWNCAR", 'B', 'X'},
        {"ST600", 'X', 'X'},              // another company's deal
        {"st100", 'X', 'X'},
        {"ST1", 'X', 'X'},
        {"' OR '1'='1", 'X', 'X'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.reference + "]");
        EXPECT_EQ(c.byStock, vehicles::vehicle_status_by_stock(*session_, kCompany, "", c.reference));
        EXPECT_EQ(c.byVin, vehicles::vehicle_status_by_vin(*session_, kCompany, "", c.reference));
    }
}

TEST_F(ChequeVehicleStatusTest, DeletedRowsAreNeverMatched) {
    db::Cursor& stock = session_->use("ve001", "del");
    for (stock.goTop(); !stock.eof(); stock.skip())
        if (stock.text("ve111") == "ST100") stock.markDeleted();
    session_->close("del");
    db::Cursor& deals = session_->use("cu001", "del");
    for (deals.goTop(); !deals.eof(); deals.skip())
        if (deals.text("cu1a7") == "ST401" && deals.text("cu1k3") == "SEQ6") deals.markDeleted();
    session_->close("del");
    EXPECT_EQ('X', vehicles::vehicle_status_by_stock(*session_, kCompany, "", "ST100"));
    EXPECT_EQ('X', vehicles::vehicle_status_by_vin(*session_, kCompany, "", "ST100"));
    EXPECT_EQ('X', vehicles::vehicle_status_by_stock(*session_, kCompany, "", "ST401"));
}

}  // namespace
}  // namespace torq::payables
