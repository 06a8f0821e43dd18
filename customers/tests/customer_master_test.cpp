// The rules under the customer master forms: what each mode lets the form
// do, the customer numbers a new record draws (and gives back with a unit
// that rolls back), and the next ship-to number of a customer.
#include <gtest/gtest.h>

#include "customers/customer_master.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/counters.h"
#include "support/customer_company.h"

namespace torq::customers {
namespace {

using namespace testing;

// The mode text alone decides the five flags. QUOTEADD and SALESADD are the modes here that add,
// and only the first makes a quotation; SHOWROOMQUOTE edits, whatever its name suggests. A text
// that is not known still gives a usable answer: read only and nothing added.
TEST(CustomerMaster, EachModeEditsInquiresOrAdds) {
    struct Case {
        const char* mode;
        // The order of these flags is the order of the values in each row below.
        bool known, readOnly, adding, quotation, otherCompany;
    } cases[] = {
        {"SHOWROOMQUOTE", true, false, false, false, false},
        {"SHOWROOMEDIT", true, false, false, false, false},
        {"SALESEDIT", true, false, false, false, false},
        {"SERVICE_EDIT", true, false, false, false, false},
        {"PARTS_EDIT", true, false, false, false, false},
        {"SALESINQUIRY", true, true, false, false, false},
        {"SALESINQUIRYx", true, true, false, false, false},
        {"QUOTEADD", true, false, true, true, false},
        {"SALESADD", true, false, true, false, false},
        {"MAIN_MENUxIC", true, true, false, false, true},
        {"salesedit", false, true, false, false, false},  // modes compare exactly
        {"", false, true, false, false, false},
    };
    for (const Case& c : cases) {
        const MasterMode m = masterMode(c.mode);
        EXPECT_EQ(c.known, m.known) << c.mode;
        EXPECT_EQ(c.readOnly, m.readOnly) << c.mode;
        EXPECT_EQ(c.adding, m.adding) << c.mode;
        EXPECT_EQ(c.quotation, m.quotation) << c.mode;
        EXPECT_EQ(c.otherCompany, m.otherCompany) << c.mode;
    }
}

TEST(CustomerMaster, CustomerNumbersFollowTheCounterAndAUnitRolledBackGivesItsNumberBack) {
    // The counter tables are not part of the plain company, so the test declares them before it
    // draws a number.
    CustomerCompany company([](db::Catalogue& c) { shell::declareCounterTables(c); });
    db::Session& s = company.session();
    // Sales and quotation numbers share one counter per company; only the prefix differs. After
    // S-1000000 the quotation is therefore Q-1000001 and not Q-1000000.
    EXPECT_EQ("S-1000000", newCustomerNumber(s, kCompany, false));
    EXPECT_EQ("Q-1000001", newCustomerNumber(s, kCompany, true));
    {
        // The unit ends at the closing brace without a commit and is rolled back, the counter with
        // it. That is why S-1000002 is drawn a second time below.
        db::Session::Transaction unit(s);
        EXPECT_EQ("S-1000002", newCustomerNumber(s, kCompany, false));
    }
    EXPECT_EQ("S-1000002", newCustomerNumber(s, kCompany, false));
    // another company counts on its own
    EXPECT_EQ("S-1000000", newCustomerNumber(s, kOtherCompany, false));
}

TEST(CustomerMaster, TheNextShipToNumberFollowsTheCustomersOwnLiveRows) {
    CustomerCompany company;
    // A customer without any ship-to row starts at "001", padded to three digits.
    EXPECT_EQ("001", nextShipToNumber(company.session(), kCompany, "S-0000001"));
    // Returns the record number of the new row, which the test needs to find the row it deletes.
    // The parameter is `company_` so as not to hide the company the lambda adds to.
    const auto shipTo = [&](const char* company_, const char* customer, const char* number) {
        return company.add(
            "sh001",
            {{"sh100", text(company_)}, {"sh101", text(customer)}, {"sh102", text(number)}});
    };
    shipTo(kCompany, "S-0000001", "001");
    shipTo(kCompany, "S-0000001", "004");
    shipTo(kCompany, "S-0000002", "009");       // another customer
    shipTo(kOtherCompany, "S-0000001", "007");  // another company
    // The highest number of this customer, deleted below. If deleted rows counted, the next number
    // would be 007.
    const long long gone = shipTo(kCompany, "S-0000001", "006");
    {
        db::Cursor& c = company.session().use("sh001", "remove");
        c.go(gone);
        c.markDeleted();
        company.session().close("remove");
    }
    // One more than the highest live number, 004, and neither the first gap, 002, nor the number
    // of rows plus one. The 009 and 007 belong to another customer and another company and have no
    // effect.
    EXPECT_EQ("005", nextShipToNumber(company.session(), kCompany, "S-0000001"));
    EXPECT_EQ("010", nextShipToNumber(company.session(), kCompany, "S-0000002"));
}

}  // namespace
}  // namespace torq::customers
