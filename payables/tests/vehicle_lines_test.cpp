// The vehicle boxes of the distribution lines: what checkvin makes of an
// entry over a small stock, history and customer file (and the direct
// cheque's letters by stock number and by VIN), the question, the colour
// and the picker by dealer type.
#include "payables/vehicle_lines.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_status.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using namespace testing;

Value text(const char* t) {
    return Value::character(t);
}

class VehicleLinesTest : public PayableTest {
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
        // Sold, but its row is still in stock.
        stock.append({{"ve100", text("SEQ2")},
                      {"ve107", text("2FTRX18W1XCA01234")},
                      {"ve111", text("ST200")},
                      {"ve110", text("2024-04-01")}});
        // A stock number of the whole 15 characters.
        stock.append({{"ve100", text("SEQ10")},
                      {"ve107", text("7LONGSTOCK0000001")},
                      {"ve111", text("LONGSTOCK123456")}});
        // A row without a sequence id is no stock vehicle.
        stock.append({{"ve107", text("NOIDVIN0000000001")}, {"ve111", text("NOID")}});
        session_->close("setup");
        db::Cursor& history = session_->use("ve001h", "setup");
        history.append({{"ve100", text("SEQ9")},
                        {"ve107", text("9HISTORY000000009")},
                        {"ve111", text("ST900")}});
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
        // One VIN on two records: the older sold a stock vehicle, the
        // newer is the customer's own car.
        deal(kCompany, "4TWOREC0000000001", "ST400", "SEQ5", false);
        deal(kCompany, "4TWOREC0000000001", "ST401", "", false);
        // The reverse: the last record decides again.
        deal(kCompany, "5TWOREC0000000001", "", "", false);
        deal(kCompany, "5TWOREC0000000001", "", "SEQ6", true);
        // Found by VIN without a stock vehicle: no look-up by stock number,
        // though a deal carries the same text as its stock number.
        deal(kCompany, "OWNCAR", "", "", false);
        deal(kCompany, "", "OWNCAR", "SEQ7", false);
        // Only by stock number.
        deal(kCompany, "", "ST500", "SEQ8", false);
        // The other company's records are never read.
        deal(kOtherCompany, "6OTHER00000000001", "ST600", "SEQ9", false);
        session_->close("setup");
    }
};

TEST_F(VehicleLinesTest, CheckvinClassifiesAnEntryAgainstStockThenDeals) {
    const struct {
        const char* entry;
        char code;
    } cases[] = {
        {"", '-'},
        {"   ", '-'},
        {"1HGCM82633A004352", 'A'},   // VIN of a stock vehicle
        {"ST100", 'A'},               // its stock number
        {"ST200", 'A'},               // sold, still in stock
        {"2FTRX18W1XCA01234", 'A'},
        {"LONGSTOCK123456AB", 'A'},   // 17 characters, not a VIN: its first 15
        {"LONGSTOCK12345", 'X'},
        {"ST1", 'X'},                 // no partial match
        {"st100", 'X'},               // the case as typed
        {"NOID", 'X'},                // a row without a sequence id
        {"ST900", 'X'},               // only in history
        {"9HISTORY000000009", 'X'},
        {"3VWDEAL0000000001", 'B'},
        {"ST300", 'B'},
        {"3VWDEAL0000000002", 'C'},
        {"ST301", 'C'},
        {"4TWOREC0000000001", 'X'},   // the last record has no stock vehicle
        {"5TWOREC0000000001", 'C'},   // the last record sold one, cost posted
        {"ST400", 'B'},
        {"OWNCAR", 'X'},              // found by VIN: no stock-number look-up
        {"ST500", 'B'},
        {"6OTHER00000000001", 'X'},   // another company's record
        {"ST600", 'X'},
        {"' OR '1'='1", 'X'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, checkvin(*session_, kCompany, "", c.entry)) << "[" << c.entry << "]";
}

TEST_F(VehicleLinesTest, ADeletedRowIsNeverSeen) {
    db::Cursor& stock = session_->use("ve001", "del");
    for (stock.goTop(); !stock.eof(); stock.skip())
        if (stock.text("ve111") == "ST100") stock.markDeleted();
    session_->close("del");
    EXPECT_EQ('X', checkvin(*session_, kCompany, "", "ST100"));
    db::Cursor& deals = session_->use("cu001", "del");
    for (deals.goTop(); !deals.eof(); deals.skip())
        if (deals.text("cu101") == "5TWOREC0000000001" && deals.text("cu1k3") == "SEQ6")
            deals.markDeleted();
    session_->close("del");
    EXPECT_EQ('X', checkvin(*session_, kCompany, "", "5TWOREC0000000001"));
}

TEST_F(VehicleLinesTest, TheChequesLettersByStockNumberAndByVin) {
    const struct {
        const char* reference;
        char byStock, byVin;
    } cases[] = {
        {"", '-', '-'},
        {"   ", '-', '-'},
        {"ST100", 'A', 'A'},
        {"1HGCM82633A004352", 'X', 'A'},  // a VIN is no stock number
        {"ST200", 'A', 'A'},
        {"LONGSTOCK123456AB", 'A', 'A'},  // its first 15
        {"NOID", 'X', 'X'},
        {"ST900", 'X', 'X'},
        {"ST300", 'B', 'B'},
        {"3VWDEAL0000000001", 'X', 'B'},
        {"ST301", 'B', 'B'},  // cost posted: still "B" for a cheque
        {"3VWDEAL0000000002", 'X', 'B'},
        {"ST400", 'B', 'B'},
        {"ST401", 'X', 'X'},  // a deal without a sold stock vehicle
        {"4TWOREC0000000001", 'X', 'X'},
        {"5TWOREC0000000001", 'X', 'B'},
        {"OWNCAR", 'B', 'X'},
        {"ST500", 'B', 'B'},
        {"ST600", 'X', 'X'},
        {"st100", 'X', 'X'},
        {"' OR '1'='1", 'X', 'X'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.reference + "]");
        EXPECT_EQ(c.byStock, vehicles::vehicle_status_by_stock(*session_, kCompany, "", c.reference));
        EXPECT_EQ(c.byVin, vehicles::vehicle_status_by_vin(*session_, kCompany, "", c.reference));
    }
}

TEST(VehicleLinesPresentationTest, QuestionsColoursMarksAndPickers) {
    EXPECT_TRUE(vinQuestion('-').empty());
    EXPECT_TRUE(vinQuestion('A').empty());
    for (char code : {'B', 'C'})
        EXPECT_EQ((std::vector<std::string>{"VEHICLE HAS BEEN SOLD AND REMOVED FROM CURRENT INVENTORY",
                                            "ARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?"}),
                  vinQuestion(code));
    EXPECT_EQ((std::vector<std::string>{"VEHICLE DOES NOT EXIST IN CURRENT INVENTORY",
                                        "ARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?"}),
              vinQuestion('X'));
    const struct {
        char code;
        LineColour colour;
        bool marked;
    } codes[] = {{' ', {255, 255, 255}, false}, {'-', {255, 255, 255}, false},
                 {'A', {255, 255, 255}, false}, {'B', {128, 255, 128}, false},
                 {'C', {255, 192, 192}, true},  {'X', {255, 0, 0}, true}};
    for (const auto& c : codes) {
        EXPECT_EQ(c.colour, lineColour(c.code)) << c.code;
        EXPECT_EQ(c.marked, marksCostLine(c.code)) << c.code;
    }
    const std::pair<const char*, const char*> pickers[] = {
        {"NV", "misc/ve300"}, {"UV", "misc/ve300"}, {"CY", "misc/ve300"},
        {"RV", "misc/VE300RV"}, {"MA", "misc/VE300BT"},    {"", "misc/ve300"}};
    for (const auto& [type, form] : pickers) EXPECT_EQ(form, vehiclePickerForm(type)) << type;
}

}  // namespace
}  // namespace torq::payables
