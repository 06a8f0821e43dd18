// The commission adjustment entry's rules on a small company: the list of
// two people in key order with the customer beside each row and its
// windows both ways, the history rows apart, the people with their inactive
// ones, the sign and control-number tests, and the saves that refuse
// without writing, append an adjustment row, change only the commission of
// a listed row by its own type, and void and recall.
#include "customers/commission_adjustments.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "customers/commission_records.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

// Checks the adjustment entry's functions against rows that the fixture's constructor writes
// before each of its tests. The constructor keeps the record numbers of the rows that matter, and
// the tests name rows by those numbers, both when they expect a list and when they change, void or
// recall. Writes go through the company's own session, and several results are read back through a
// new one, so that they are seen as another user would see them. The sign, control number, total
// and currency rules are plain functions and need no company.
const Date kDay = Date::fromYmd(2026, 3, 31);

// Builds a posted invoice row with a commission of 10.00. The type matters to the change test,
// where the sign is judged by it, and the commission matters there too, because one change sets
// the same figure again.
CommissionRecord row(const std::string& person, const std::string& document,
                     const std::string& customer, const std::string& cleared = "",
                     const std::string& company = kCompany) {
    CommissionRecord r;
    r.company = company;
    r.salesperson = person;
    r.document = document;
    r.sequence = "  1";
    r.customer = customer;
    r.type = "INV";
    r.date = kDay;
    r.currency = "CAN";
    r.commission = Decimal::parse("10.00");
    r.posted = "*";
    r.cleared = cleared;
    return r;
}

// GoogleTest builds a new fixture object for each test, so a row voided or removed in one test
// does not reach the next. The member initialisers run before the constructor body, so `company`
// is ready when the body adds to it.
class CommissionAdjustmentRules : public ::testing::Test {
  protected:
    CommissionAdjustmentRules() {
        // The trailing blank in "Ann " is deliberate input: the list must still show "Ann B Smith"
        // with single blanks.
        company.customer("S-0000001", "VIN1",
                         {{"cu102", text("Ann ")},
                          {"cu103", text("B")},
                          {"cu104", text("Smith")},
                          {"cu1a7", text("ST1")},
                          {"cu145", number(2024)},
                          {"cu146", text("FORD")},
                          {"cu147", text("F-150")}});
        // This customer has a company name in place of the name parts, and neither a model year
        // nor a stock number, which covers the other form of name and the blank year.
        company.customer(
            "S-0000002", "VIN2",
            {{"cu105", text("ACME FLEET")}, {"cu146", text("GMC")}, {"cu147", text("SIERRA")}});
        db::Session& s = company.session();
        // Written before al2 although its document B000002 sorts after A000001, so key order and
        // record order differ and a list in record order would fail.
        al1 = append_commission_record(s, row("AL", "B000002", "S-0000001"));
        al2 = append_commission_record(s, row("AL", "A000001", "S-0000002"));
        // The cleared mark moves this row out of the current list and into the history list.
        alCleared = append_commission_record(s, row("AL", "A000003", "S-0000001", "*"));
        mgr = append_commission_record(s, row("MGR", "C000001", "V-0000000"));
        // This row and the next must stay out of the lists: ZED is not a chosen person, and the
        // other row belongs to another company.
        append_commission_record(s, row("ZED", "A000001", "S-0000001"));
        append_commission_record(s, row("AL", "A000009", "S-0000001", "", kOtherCompany));
        // A000000 would sort ahead of AL's other rows, so a removed row that still showed would
        // come first in the list.
        const long long gone = append_commission_record(s, row("AL", "A000000", "S-0000001"));
        remove_commission_record(s, kCompany, "AL", "A000000");
        (void)gone;
    }
    // Keeps the order of the rows, so one comparison checks both which rows are listed and their
    // sequence.
    static std::vector<long long> recnos(const std::vector<CommissionListRow>& rows) {
        std::vector<long long> out;
        for (const CommissionListRow& r : rows) out.push_back(r.xrecno);
        return out;
    }
    // MGR is named before AL here, yet AL's rows are listed first: the order comes from the key
    // and not from the places of the two names.
    CommissionListScope both{kCompany, "MGR", "AL", false};
    CustomerCompany company;
    long long al1 = 0, al2 = 0, alCleared = 0, mgr = 0;
};

TEST_F(CommissionAdjustmentRules, TheListHoldsBothPeoplesUnclearedRowsInKeyOrderWithTheirCustomer) {
    // A start of 0 means from the beginning; 50 is more than the rows there are, so the whole list
    // comes back.
    const std::vector<CommissionListRow> rows =
        commission_rows_after(company.session(), both, 0, 50);
    // AL's A000001 and B000002 come before MGR's C000001.
    EXPECT_EQ((std::vector<long long>{al2, al1, mgr}), recnos(rows));
    // An assertion and not an expectation, because the lines below index three rows.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("ACME FLEET", rows[0].xcustname);
    // Without a year the text keeps its place: five blanks stand where "2024 " stands in the other
    // row.
    EXPECT_EQ("     GMC SIERRA", rows[0].xvehicle);
    EXPECT_EQ("Ann B Smith", rows[1].xcustname);
    EXPECT_EQ("ST1", rows[1].xstockno);
    EXPECT_EQ("2024 FORD F-150", rows[1].xvehicle);
    EXPECT_EQ("CAN$", rows[1].currencycd);
    EXPECT_EQ("  1", rows[1].seq);
    // An adjustment row's customer is not on file: the three stay blank.
    EXPECT_EQ((std::tuple{"", "", ""}),
              (std::tuple{rows[2].xcustname, rows[2].xstockno, rows[2].xvehicle}));

    // The history flag swaps the list rather than widening it, so the uncleared rows drop out.
    CommissionListScope history = both;
    history.history = true;
    EXPECT_EQ((std::vector<long long>{alCleared}),
              recnos(commission_rows_after(company.session(), history, 0, 50)));
    // Two empty names list nobody; they do not mean everybody.
    EXPECT_TRUE(commission_rows_after(company.session(), {kCompany, "", "", false}, 0, 50).empty());
    // The same person in both lists is listed once.
    EXPECT_EQ(
        (std::vector<long long>{al2, al1}),
        recnos(commission_rows_after(company.session(), {kCompany, "AL", "AL", false}, 0, 50)));
}

TEST_F(CommissionAdjustmentRules, WindowsReadOnAndBackAcrossTheTwoPeople) {
    db::Session& s = company.session();
    std::vector<long long> forward;
    // Each pass resumes from the record number of the last row seen, one row at a time: 0 gives
    // al2, al2 gives al1, al1 gives mgr, and mgr gives an empty window that ends the loop. The
    // named row must be left out of its own window, or the loop would never end. Since al2 was
    // written after al1, resuming must follow the key and not compare record numbers.
    for (long long from = 0;;) {
        const auto part = commission_rows_after(s, both, from, 1);
        if (part.empty()) break;
        forward.push_back(part.front().xrecno);
        from = part.front().xrecno;
    }
    EXPECT_EQ((std::vector<long long>{al2, al1, mgr}), forward);
    // Backwards, 0 means from the end, and the rows come nearest first, the reverse of the forward
    // list.
    EXPECT_EQ((std::vector<long long>{mgr, al1, al2}),
              recnos(commission_rows_before(s, both, 0, 9)));
    // Starting from mgr leaves mgr itself out.
    EXPECT_EQ((std::vector<long long>{al1, al2}), recnos(commission_rows_before(s, both, mgr, 9)));
    EXPECT_EQ((std::vector<long long>{mgr}), recnos(commission_rows_after(s, both, al1, 9)));
    // A row of nobody chosen ends the window.
    EXPECT_TRUE(commission_rows_after(s, {kCompany, "", "AL", false}, mgr, 9).empty());
}

TEST_F(CommissionAdjustmentRules, ThePeopleListsHoldTheInactiveOnesUnlessAskedForActiveOnly) {
    // BO is added before AL, so the expected order AL, BO shows that the list is sorted and not in
    // the order of entry. BO is also the one marked inactive.
    company.add("sp002", {{"sp200", text(kCompany)},
                          {"sp201", text("BO")},
                          {"sp202", text("BO NAME")},
                          {"sp224", Value::logical(true)}});
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("AL NAME")}});
    // CY belongs to the other company and must appear in none of the lists.
    company.add("sp002", {{"sp200", text(kOtherCompany)}, {"sp201", text("CY")}});
    company.add("sp001", {{"sp100", text(kCompany)},
                          {"sp101", text("MGR")},
                          {"sp102", text("THE MANAGER")},
                          {"sp113", Value::logical(true)}});
    db::Session& s = company.session();
    EXPECT_EQ((std::vector<CommissionPerson>{{"AL", "AL NAME"}, {"BO", "BO NAME"}}),
              commission_people(s, kCompany, PersonTable::Salespeople));
    EXPECT_EQ((std::vector<CommissionPerson>{{"AL", "AL NAME"}}),
              commission_people(s, kCompany, PersonTable::Salespeople, true));
    // The manager marked in sp113 is still listed, because the active-only argument is left at its
    // default.
    EXPECT_EQ((std::vector<CommissionPerson>{{"MGR", "THE MANAGER"}}),
              commission_people(s, kCompany, PersonTable::Managers));
}

TEST(CommissionAdjustmentTests, SignsAndControlNumbers) {
    // Zero fits both a credit note and an invoice; one cent to the wrong side does not. The first
    // entry spells out its tuple type because the bare braces after it give the compiler nothing
    // to deduce from.
    for (const auto& [type, value, fits] : {std::tuple{"C/N", "-0.01", true},
                                            {"C/N", "0.00", true},
                                            {"C/N", "0.01", false},
                                            {"INV", "0.00", true},
                                            {"INV", "-0.01", false},
                                            {"INV", "5.00", true},
                                            {"D/N", "-1.00", false}})
        EXPECT_EQ(fits, commission_sign_fits(type, Decimal::parse(value))) << type << value;
    // A control number that fits has seven characters, the first a letter, a digit or "#" and the
    // other six digits. The refused ones are empty, too short, ending in a letter, starting with a
    // blank, or one character too long.
    for (const auto& [control, fits] : {std::pair{"A123456", true},
                                        {"1123456", true},
                                        {"#000001", true},
                                        {"", false},
                                        {"A12345", false},
                                        {"A12345X", false},
                                        {" 123456", false},
                                        {"A1234567", false}})
        EXPECT_EQ(fits, commission_control_fits(control)) << control;
    // The discount is taken off and the other three are added: 100 - 5 + 3 + 6 + 4 = 108.
    EXPECT_EQ(Decimal::parse("108.00"),
              commission_total(Decimal::parse("100"), Decimal::parse("5"), Decimal::parse("3"),
                               Decimal::parse("6"), Decimal::parse("4")));
    // The text is four characters wide: a two-letter code gets a leading blank, and no code gives
    // four blanks without the "$".
    EXPECT_EQ(" US$", commission_currency_text("US"));
    EXPECT_EQ("    ", commission_currency_text(""));
}

// The default control number fits, so a test that leaves it out is about the signs. Discount,
// freight and the second tax are not set here, and the GST is zero, so the saved total equals the
// amount.
CommissionAdjustment adjustment(const char* type, const char* amount, const char* commission,
                                const char* control = "A123456") {
    CommissionAdjustment e;
    e.company = kCompany;
    e.person = "AL";
    e.control = control;
    e.type = type;
    e.date = kDay;
    e.currency = "CAN";
    e.amount = Decimal::parse(amount);
    e.gst = Decimal::parse("0.00");
    e.commission = Decimal::parse(commission);
    return e;
}

TEST_F(CommissionAdjustmentRules, ANewRowOfTheWrongSignOrWithoutItsControlNumberWritesNothing) {
    db::Session& s = company.session();
    // The fixture's MGR row already carries V-0000000, so the count does not start at zero and has
    // to be compared with itself afterwards.
    const long long before = company.count("cm001", "cm104", "V-0000000");
    // The amount and the commission are judged separately: a credit note of 10.00 fails even with
    // a commission of 0.00, and one of -10.00 fails when its commission is 1.00.
    for (const auto& [e, refusal] :
         {std::pair{adjustment("C/N", "10.00", "0.00"), AdjustmentSave::WrongSign},
          {adjustment("C/N", "-10.00", "1.00"), AdjustmentSave::WrongSign},
          {adjustment("INV", "-10.00", "0.00"), AdjustmentSave::WrongSign},
          {adjustment("INV", "10.00", "-1.00"), AdjustmentSave::WrongSign},
          {adjustment("INV", "10.00", "1.00", ""), AdjustmentSave::NoControl},
          {adjustment("INV", "10.00", "1.00", "A12"), AdjustmentSave::NoControl}})
        EXPECT_EQ(refusal, save_commission_adjustment(s, e)) << e.type << e.control;
    EXPECT_EQ(before, company.count("cm001", "cm104", "V-0000000"));

    EXPECT_EQ(AdjustmentSave::Saved, save_commission_adjustment(s, adjustment("C/N", "0", "0")));
    EXPECT_EQ(AdjustmentSave::Saved,
              save_commission_adjustment(s, adjustment("C/N", "-50.00", "-5.00", "A000077")));
    const auto saved = find_commission_record(*company.newSession(), kCompany, "AL", "A000077");
    ASSERT_TRUE(saved);
    // Unlike the fixture's rows, an adjustment starts with a blank posted mark, and it is marked
    // as adjusted from the beginning.
    EXPECT_EQ(
        (std::tuple{"C/N", "V-0000000", "ON", "  1", "", "", "", "", "*"}),
        (std::tuple{saved->type, saved->customer, saved->province, saved->sequence, saved->posted,
                    saved->voided, saved->payroll, saved->cleared, saved->adjusted}));
    EXPECT_EQ(Decimal::parse("-50.00"), saved->total);
    EXPECT_EQ(Decimal::parse("-5.00"), saved->commission);
}

TEST_F(CommissionAdjustmentRules, AChangeRewritesOnlyTheCommissionByTheRowsOwnType) {
    db::Session& s = company.session();
    // A copy taken before any change; both the refusal and the accepted change are measured
    // against it.
    const CommissionRecord before = *read_commission_record(s, al1);
    // The listed invoice row is judged as an invoice, whatever was added before.
    ASSERT_EQ(AdjustmentSave::Saved,
              save_commission_adjustment(s, adjustment("C/N", "-1.00", "-1.00")));
    // The credit note saved just above would allow -2.00, but the row al1 is an invoice and so
    // refuses it.
    EXPECT_EQ(AdjustmentSave::WrongSign, save_commission_change(s, al1, Decimal::parse("-2.00")));
    EXPECT_EQ(before, *read_commission_record(s, al1));

    EXPECT_EQ(AdjustmentSave::Saved, save_commission_change(s, al1, Decimal::parse("77.50")));
    // Only the commission and the adjusted mark are altered in the copy, so the comparison of
    // whole records fails if the change touches any other compared field.
    CommissionRecord expected = before;
    expected.commission = Decimal::parse("77.50");
    expected.adjusted = "*";
    EXPECT_EQ(expected, *read_commission_record(*company.newSession(), al1));

    // A voided row still takes its commission.
    ASSERT_TRUE(void_commission_row(s, al2, true));
    EXPECT_EQ("*", read_commission_record(s, al2)->voided);
    // 10.00 is the figure the row already has; saving it again still succeeds and sets the
    // adjusted mark.
    EXPECT_EQ(AdjustmentSave::Saved, save_commission_change(s, al2, Decimal::parse("10.00")));
    EXPECT_EQ("*", read_commission_record(s, al2)->adjusted);
    ASSERT_TRUE(void_commission_row(s, al2, false));
    EXPECT_EQ("", read_commission_record(*company.newSession(), al2)->voided);

    // A row removed meanwhile is gone for both.
    remove_commission_record(s, kCompany, "MGR", "C000001");
    // mgr keeps the number of a row that is now removed. The commission change reports this as
    // Gone, the void as false.
    EXPECT_EQ(AdjustmentSave::Gone, save_commission_change(s, mgr, Decimal::parse("1.00")));
    EXPECT_FALSE(void_commission_row(s, mgr, true));
}

}  // namespace
}  // namespace torq::customers
