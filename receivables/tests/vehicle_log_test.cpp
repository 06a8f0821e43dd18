// The vehicle-identification log: which register rows it lists and with
// what figures.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "receivables/vehicle_log.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

class VehicleLogTest : public InvoiceTest {};

TEST_F(VehicleLogTest, TheLogListsTheCompanysRowsWithALogEntry) {
    const struct {
        const char* vin;
        const char* description;
        bool warranty;
        DocumentKind kind;
        bool listed;
    } cases[] = {
        {"1FTVIN0000000001", "", false, DocumentKind::Invoice, true},
        {"", "WINTER TIRES", false, DocumentKind::CreditNote, true},
        {"", "", true, DocumentKind::Invoice, true},
        {"", "", false, DocumentKind::Invoice, false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        InvoiceEntry e = workedExample(c.kind);
        e.document.row.vin = c.vin;
        e.document.row.vehicleLog = c.description;
        e.document.row.warranty = c.warranty;
        ASSERT_EQ(SaveOutcome::Saved, save_invoice(*session_, e, company(), answer(true)).outcome);
        if (c.listed) expected.push_back(e.document.row.document);
    }
    EXPECT_EQ(3, buildVehicleLog(*session_, kCompany, "MAPLE MOTORS", "12 KING STREET"));
    db::Cursor& detail = session_->cursor("detail1");
    std::vector<std::string> listed;
    detail.scan([&](db::Cursor& d) { listed.push_back(d.text("xar302")); });
    EXPECT_EQ(expected, listed);
    detail.go(2);
    EXPECT_EQ(money("-1073.50"), detail.decimal("xar309"));
    EXPECT_EQ("WINTER TIRES", detail.text("xar332"));
    EXPECT_EQ("JANE Q DOE", detail.text("xname"));
    session_->cursor("header1").goTop();
    EXPECT_EQ("VEHICLE IDENTIFICATION LOG", session_->cursor("header1").text("rpt100"));
    EXPECT_EQ(0, buildVehicleLog(*session_, kOtherCompany, "OTHER", ""));
}

}  // namespace
}  // namespace torq::receivables
