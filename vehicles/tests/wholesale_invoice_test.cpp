// The wholesale invoice's rules: the records of a number, the plain-paper
// rows, the pre-printed form's offsets, lines, totals, date and buyer, the
// company block by country and pre-printed paper, and the search by number,
// company and VIN and from the highest number down.
#include "vehicles/wholesale_invoice.h"

#include <gtest/gtest.h>

#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "support/vehicle_company.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;

// Tests the invoice builders and searches by writing wholesale records to cu001 and reading back
// the cursors the builders leave in the session. Company details come from the de001 row the
// fixture adds, form offsets from ps001, and the country from the InvoiceCompany passed in.
// buildPlainInvoice fills Inventory_Report, buildFormInvoice fills rept and topofform, and
// buildInvoiceHeader fills header1. A result must be looked up by its alias after the build that
// makes it. Expected texts are compared with trailing blanks stripped, except where padded is used
// to see them.
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

class WholesaleInvoiceTest : public ::testing::Test {
  protected:
    // The members are constructed before this body runs, so the company can already take rows. Its
    // mixed-case address lets the tests see which output is capitalised.
    WholesaleInvoiceTest() {
        company.add("de001", {{"de101", text("MAPLE MOTORS")},
                              {"de102", text("12 King St")},
                              {"de103", text("Unit 4")},
                              {"de104", text("Ottawa")},
                              {"de105", text("ON")},
                              {"de107", text("K1A 0B1")},
                              {"de108", text("613-555-0100")},
                              {"de1b6", text("D-77")},
                              {"de1e6", text("GST1")},
                              {"de1e7", text("PST1")},
                              {"de1e8", text("US1")}});
    }

    // A wholesale record of invoice `invoice` for vehicle `n`: selling price
    // 1000 + n, one charge of 10, a trade-in of 100, GST 50 and PST 80.
    long long record(const std::string& invoice, int n, db::FieldValues more = {},
                     const std::string& owner = kCompany) {
        // The number n makes each record's values predictable and also serves as the day in March,
        // so it must lie between 1 and 31. Record 3 has selling price 1003 and the date 3 March
        // 2024.
        db::FieldValues v = {{"cu100", text(owner)},
                             {"cu101", text("VIN" + std::to_string(n))},
                             {"cu1d9", text("S-" + std::to_string(n))},
                             {"cu1m8", text(invoice)},
                             {"cu1a7", text("STK" + std::to_string(n))},
                             {"cu145", number(2000 + n)},
                             {"cu146", text("MAKER")},
                             {"cu147", text("MODEL")},
                             {"cu105", text("AUTO AUCTION " + std::to_string(n))},
                             {"cu106", text("1 Elm Rd")},
                             {"cu108", text("Kanata")},
                             {"cu109", text("ON")},
                             {"cu111", text("K2K 1A1")},
                             {"cu113", text("613-555-0199")},
                             {"cu116", text("613-555-0198")},
                             {"cu160", day(2024, 3, n)},
                             {"cu1c0", number(100 * n)},
                             {"cu190", money(std::to_string(1000 + n).c_str())},
                             {"cu1c4", money("10")},
                             {"cu1d0", money("100")},
                             {"cu1d1", money("50")},
                             {"cu1d2", money("80")}};
        // A field given in `more` takes the place of the default of the same name instead of
        // appearing twice in the row; a field without a default is appended. Passing cu145 as 0,
        // for instance, replaces the year 2000 + n.
        for (auto& fv : more) {
            bool replaced = false;
            // The comma joins both assignments into the one statement governed by the if, so
            // `replaced` is set just when a name matched.
            for (auto& old : v)
                if (old.first == fv.first) old.second = fv.second, replaced = true;
            if (!replaced) v.push_back(fv);
        }
        return company.add("cu001", v);
    }

    // Carries the same company code that record writes by default, so the builders find those
    // records.
    InvoiceCompany can{kCompany, "Maple Motors", "CAN"};
    VehicleCompany company;
};

TEST_F(WholesaleInvoiceTest, ThirteenVehiclesGiveThirteenPlainRowsAndTwelveFormLines) {
    // Thirteen is one more than the form's twelve lines. The two further records share the company
    // or the number with them but not both, and must stay out of the results.
    for (int n = 1; n <= 13; ++n) record("W-100", n);
    record("W-101", 20);
    record("W-100", 21, {}, "OTHER");
    db::Session& s = company.session();
    EXPECT_EQ(13, buildPlainInvoice(s, kCompany, "W-100"));
    EXPECT_EQ(13, s.cursor("Inventory_Report").count());

    // The date passed here is used when the number has no records. With records present, col1e
    // shows a record's date instead, so 2 January 2025 must not appear.
    buildFormInvoice(s, can, "W-100", Date::fromYmd(2025, 1, 2));
    db::Cursor& rept = s.cursor("rept");
    EXPECT_EQ(1, rept.count());
    EXPECT_EQ("STK1", rept.text("col4a"));
    EXPECT_EQ("STK12", rept.text("col15a"));
    // Lines 1 to 12 each come to 1000 + n + 10 - 100 with 130 of tax.
    EXPECT_EQ("   911.00", rept.text("col4g"));
    EXPECT_EQ("    100", rept.text("col4f"));
    // Twelve lines of 910 + n make 12 x 910 + 78 = 10998, and twelve times 130 make 1560 of tax,
    // together 12558. The 13th record's 923 is not in the sum, although that record supplies the
    // date and the buyer.
    EXPECT_EQ(" 10998.00", rept.text("col17a"));
    EXPECT_EQ("  1560.00", rept.text("col17b"));
    EXPECT_EQ(" 12558.00", rept.text("col17c"));
    // The date and the buyer are the 13th record's.
    EXPECT_EQ("03/13/2024", rept.text("col1e"));
    EXPECT_EQ("AUTO AUCTION 13", rept.text("col2a"));
    EXPECT_EQ("1 Elm Rd", rept.text("col2b"));
    EXPECT_EQ("Kanata, ON  K2K 1A1", rept.text("col2c"));
    EXPECT_EQ("613-555-0199", rept.text("col3a"));
    EXPECT_EQ("613-555-0198", rept.text("col3b"));
}

TEST_F(WholesaleInvoiceTest, ThePlainRowCarriesTheVehicleBuyerAndNumber) {
    // Here cu101 begins with "S-" and the row shows cu1i5 in its place; the second record's "Q-"
    // value is printed as it stands and its cu1i5 is ignored. The emptied cu105 makes the buyer's
    // name come from cu102 to cu104.
    record("W-123456789AB", 1,
           {{"cu101", text("S-000123")},
            {"cu1i5", text("2HGVIN00000000009")},
            {"cu148", text("SEDAN4DR")},
            {"cu107", text("Suite 9")},
            {"cu105", text("")},
            {"cu102", text("JANE")},
            {"cu103", text("Q")},
            {"cu104", text("DOE")},
            {"cu1i9", text("BEIGE")}});
    record("W-2", 2, {{"cu101", text("Q-000777")}, {"cu1i5", text("UNUSED")}});
    db::Session& s = company.session();
    ASSERT_EQ(1, buildPlainInvoice(s, kCompany, "W-123456789AB"));
    db::Cursor& r = s.cursor("Inventory_Report");
    EXPECT_EQ("2HGVIN00000000009", r.text("t107"));
    // The number is cut to its first ten characters on the row, though the lookup above used it in
    // full.
    EXPECT_EQ("W-12345678", r.text("t116"));
    EXPECT_EQ("SEDAN", r.text("t105"));
    EXPECT_EQ(2001, r.integer("t101"));
    EXPECT_EQ("0", r.text("t114"));
    EXPECT_EQ("BEIGE", r.text("t121"));
    // The buyer is a single text with carriage returns between its lines. The second address part
    // has a line to itself, and an empty line separates the address from the telephone numbers.
    EXPECT_EQ(
        "JANE Q DOE\r1 Elm Rd\rSuite 9\rKanata, ON  K2K 1A1\r\r"
        "TEL: 613-555-0199        FAX: 613-555-0198",
        r.text("t115"));
    // The second build replaces the rows of the first, so the count is 1 and not 2. The cursor is
    // looked up again by its alias rather than through the earlier reference.
    ASSERT_EQ(1, buildPlainInvoice(s, kCompany, "W-2"));
    EXPECT_EQ("Q-000777", s.cursor("Inventory_Report").text("t107"));
}

TEST_F(WholesaleInvoiceTest, AnUnknownNumberHasNoRecordsAndNoPlainRows) {
    record("W-1", 1);
    db::Session& s = company.session();
    EXPECT_TRUE(invoiceNumberExists(s, kCompany, "W-1"));
    // The number must match whole and in the same letter case: the beginning "W-" and the
    // lower-case "w-1" find nothing, unlike in the search, which accepts both kinds of key.
    for (const char* typed : {"W-9", "W-", "", "w-1"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(invoiceNumberExists(s, kCompany, typed));
        EXPECT_EQ(0, buildPlainInvoice(s, kCompany, typed));
    }
    EXPECT_FALSE(invoiceNumberExists(s, "OTHER", "W-1"));
    // The layout depends on the country alone, and a country other than these two has none, shown
    // by an empty name.
    EXPECT_EQ("INV210", plainInvoiceLayout("CAN"));
    EXPECT_EQ("INV211", plainInvoiceLayout("USA"));
    EXPECT_EQ("", plainInvoiceLayout("MEX"));
}

TEST_F(WholesaleInvoiceTest, TheOffsetsComeFromTheFirstSelectedWholesaleForm) {
    db::Session& s = company.session();
    // Without a form on file both offsets are zero; the caller gets a usable result and no error.
    EXPECT_EQ(0, wholesaleFormOffsets(s).top);
    const auto form = [&](bool selected, const char* type, int top, int left) {
        company.add("ps001", {{"ps102", Value::logical(selected)},
                              {"ps103", text(type)},
                              {"ps109", number(top)},
                              {"ps110", number(left)}});
    };
    // Each of these rows fails one condition: the first is not selected, the second is of another
    // type. The offsets therefore stay at zero.
    form(false, "<Wholesale Agreement>", 9, 9);
    form(true, "Purchase Agreement", 8, 8);
    EXPECT_EQ(0, wholesaleFormOffsets(s).left);
    // Two rows now qualify, and the one added first supplies both offsets, 3 and 5.
    form(true, "<Wholesale Agreement>", 3, 5);
    form(true, "<Wholesale Agreement>", 7, 7);
    EXPECT_EQ(3, wholesaleFormOffsets(s).top);
    EXPECT_EQ(5, wholesaleFormOffsets(s).left);
}

TEST_F(WholesaleInvoiceTest, TheTopOffsetFillsTopOfFormAndTheLeftOffsetEveryField) {
    record("W-1", 1, {{"cu145", number(0)}});
    db::Session& s = company.session();
    // A top offset of 3 gives three empty rows, whereas 0 still gives one row, holding "{EOF}", so
    // topofform is not empty in either case.
    const struct {
        int top, left;
        std::vector<std::string> rows;
    } cases[] = {{0, 0, {"{EOF}"}}, {3, 5, {"", "", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        {
            // The first selected form wins, so the row of the previous pass must go; otherwise the
            // second pass would still print with offsets of zero. The alias is closed so that the
            // next pass can open it again.
            db::Cursor& ps = s.use("ps001", "forms");
            ps.scan([](db::Cursor& row) { row.markDeleted(); });
            s.close("forms");
        }
        company.add("ps001", {{"ps102", Value::logical(true)},
                              {"ps103", text("<Wholesale Agreement>")},
                              {"ps109", number(c.top)},
                              {"ps110", number(c.left)}});
        buildFormInvoice(s, can, "W-1", Date::fromYmd(2025, 1, 2));
        // The build must end with topofform as the selected cursor, not rept.
        EXPECT_EQ("topofform", s.selected().alias());
        std::vector<std::string> rows;
        s.cursor("topofform").scan([&](db::Cursor& t) {
            rows.push_back(t.text("col1"));
            EXPECT_EQ(1, t.integer("pg"));
        });
        EXPECT_EQ(c.rows, rows);
        db::Cursor& rept = s.cursor("rept");
        // The left offset becomes that many blanks before each value. In the second pass col4a
        // holds five blanks and then STK1.
        const std::string margin(size_t(c.left), ' ');
        EXPECT_EQ(margin + "MAPLE MOTORS", rept.text("col1a"));
        // The form prints the address in capitals with both street parts on one line, while the
        // header cursor keeps the stored letter case.
        EXPECT_EQ(margin + "12 KING ST UNIT 4", rept.text("col1b"));
        EXPECT_EQ(margin + "OTTAWA, ON  K1A 0B1", rept.text("col1c"));
        EXPECT_EQ(margin + "STK1", rept.text("col4a"));
        // A model year of 0 leaves a single blank after the margin, as an
        // unfilled field holds.
        EXPECT_EQ("", rept.text("col4b"));
        EXPECT_EQ("", rept.text("col5a"));
        // An unused line is blank over the full 132 characters; text would strip those blanks and
        // could not show the width.
        EXPECT_EQ(std::string(132, ' '), rept.padded("col5a"));
        EXPECT_EQ(margin + "PST1", rept.text("col16a"));
        EXPECT_EQ(margin + "GST1", rept.text("col16b"));
        EXPECT_EQ(1, rept.integer("pg"));
    }
}

TEST_F(WholesaleInvoiceTest, AYearPrintsItsLastTwoDigitsBetweenBlanks) {
    record("W-1", 1, {{"cu145", number(2023)}});
    buildFormInvoice(company.session(), can, "W-1", Date::fromYmd(2025, 1, 2));
    // The text form drops the blank after the year, so the padded value is checked as well; its
    // first four characters are a blank, 23 and another blank.
    EXPECT_EQ(" 23", company.session().cursor("rept").text("col4b"));
    EXPECT_EQ(" 23 ", company.session().cursor("rept").padded("col4b").substr(0, 4));
}

TEST_F(WholesaleInvoiceTest, PrePrintedPaperBlanksTheCompanyButKeepsNumbersAndTaxes) {
    {
        // Turns on the pre-printed paper setting in the one row the fixture added. It has to be in
        // place before the build reads the company's details.
        db::Cursor& de = company.session().use("de001", "settings");
        de.goTop();
        de.replace("de1g8", true);
        company.session().close("settings");
    }
    db::Session& s = company.session();
    // No record has the number NONE, so the buyer and line fields are empty for that reason, while
    // col1a to col1c are empty because of the setting. The date passed in now shows in col1e, and
    // the total prints as 0.00 instead of staying blank.
    buildFormInvoice(s, can, "NONE", Date::fromYmd(2025, 1, 2));
    db::Cursor& rept = s.cursor("rept");
    for (const char* f : {"col1a", "col1b", "col1c", "col2a", "col4a"})
        EXPECT_EQ("", rept.text(f)) << f;
    EXPECT_EQ("D-77", rept.text("col1d"));
    EXPECT_EQ("01/02/2025", rept.text("col1e"));
    EXPECT_EQ("PST1", rept.text("col16a"));
    EXPECT_EQ("GST1", rept.text("col16b"));
    EXPECT_EQ("     0.00", rept.text("col17c"));
}

TEST_F(WholesaleInvoiceTest, AUsCompanyHasNoPstAndItsTaxNumberInTheGstPlace) {
    db::Session& s = company.session();
    const InvoiceCompany usa{kCompany, "Maple Motors", "USA"};
    // The same de001 row serves both countries; the country passed in decides whether its Canadian
    // tax numbers or de1e8 are printed.
    buildFormInvoice(s, usa, "NONE", Date::fromYmd(2025, 1, 2));
    EXPECT_EQ("", s.cursor("rept").text("col16a"));
    EXPECT_EQ("US1", s.cursor("rept").text("col16b"));
    buildInvoiceHeader(s, usa);
    db::Cursor& h = s.cursor("header1");
    // The expected name has the letter case of the InvoiceCompany value, not the capitals stored
    // in de101.
    EXPECT_EQ("Maple Motors", h.text("rpt100"));
    EXPECT_EQ("12 King St Unit 4", h.text("rpt101"));
    EXPECT_EQ("Ottawa, ON  K1A 0B1", h.text("rpt102"));
    EXPECT_EQ("US1", h.text("rpt105"));
    EXPECT_EQ("", h.text("rpt106"));
    // Building again replaces the header, so header1 now holds the Canadian numbers, and rpt106 is
    // filled where it was empty for the USA.
    buildInvoiceHeader(s, can);
    EXPECT_EQ("GST1", s.cursor("header1").text("rpt105"));
    EXPECT_EQ("PST1", s.cursor("header1").text("rpt106"));
}

TEST_F(WholesaleInvoiceTest, TheSearchFollowsItsOptionAndTheConnectedCompany) {
    record("W-100", 1, {{"cu105", text("Auto Auction North")}, {"cu101", text("1FT00001")}});
    record("W-200", 2, {{"cu105", text("AUTO PARK")}, {"cu101", text("1FT00002")}});
    // Matches the keys "auto" and "1ft" but has no invoice number, so no search may list it. The
    // W-150 record likewise matches "auto" but belongs to another company.
    record("", 3, {{"cu105", text("Autoland")}, {"cu101", text("1FT00003")}});
    record("W-300", 4, {{"cu105", text("")}, {"cu145", number(0)}, {"cu101", text("2HG00004")}});
    record("W-150", 5, {{"cu105", text("AUTO OTHER")}}, "OTHER");
    db::Session& s = company.session();
    const auto numbers = [](const std::vector<InvoiceRow>& rows) {
        std::vector<std::string> out;
        for (const InvoiceRow& r : rows) out.push_back(r.xinvoice);
        return out;
    };
    // Keys match the beginning of the field, in any letter case and without their leading blanks:
    // " W-" finds the three numbered records. An empty key finds nothing rather than everything.
    const struct {
        InvoiceSearch by;
        const char* key;
        std::vector<std::string> found;
    } cases[] = {
        {InvoiceSearch::Number, "w-1", {"W-100"}},
        {InvoiceSearch::Number, " W-", {"W-100", "W-200", "W-300"}},
        {InvoiceSearch::Number, "X", {}},
        {InvoiceSearch::Company, "auto", {"W-100", "W-200"}},
        {InvoiceSearch::Company, "AUTO A", {"W-100"}},
        {InvoiceSearch::Vin, "1ft", {"W-100", "W-200"}},
        {InvoiceSearch::Vin, "2HG", {"W-300"}},
        {InvoiceSearch::Company, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.found, numbers(searchInvoices(s, kCompany, c.by, c.key)));
    }
    // The full list runs from the highest number down, so below all[0] is W-300 and all[2] is
    // W-100.
    EXPECT_EQ((std::vector<std::string>{"W-300", "W-200", "W-100"}),
              numbers(allInvoices(s, kCompany)));
    const std::vector<InvoiceRow> all = allInvoices(s, kCompany);
    // The year is shown as two characters: 0 becomes a blank and a zero, and 2001 becomes 01.
    EXPECT_EQ(" 0 MAKER MODEL", all[0].xvehicle);
    EXPECT_EQ("01 MAKER MODEL", all[2].xvehicle);
    EXPECT_EQ("1 Elm Rd, Kanata, ON   K2K 1A1", all[2].xaddress);
    EXPECT_EQ("Auto Auction North", all[2].xcompany);
    EXPECT_EQ("STK1", all[2].xstockno);
    // Counts the five records in the table, including the one without a number and the one of the
    // other company that the lists leave out.
    EXPECT_EQ(5, customerRecordCount(s));
}

}  // namespace
}  // namespace torq::vehicles
