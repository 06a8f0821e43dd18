// The commission records' writers: a deal keeps one row per filled slot
// across saves (a changed person replaces the uncleared row, a cleared one
// stays), adjustment rows carry their fixed values and total, and the marks
// and commission changes land on the row they name, refusing a row another
// user holds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "customers/commission_records.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

// Exercises the commission writers on small companies made for each test or case. The deal tests
// build the people with deal() and, where money matters, the split with share(), save once or
// twice, and compare the table with an expected list through dealRows or roleCommissions. The
// adjustment tests append rows and then change, void or clear them by record number. Reading back
// mostly goes through a new session, so the checks see what was stored and not what the writing
// session still holds.
const Date kDelivered = Date::fromYmd(2026, 4, 30);

// An empty name means an unfilled slot. The stock number has ten characters on purpose, since the
// stored document keeps the first seven.
DealCommissionSlots deal(const std::string& first, const std::string& second,
                         const std::string& manager, const std::string& customer = "S-0000042") {
    return {kCompany, customer,   first,        second,
            manager,  kDelivered, "ST12345678", Decimal::parse("25999.00")};
}

// The live rows of a deal: person, role, sequence, cleared mark, in CM001B order.
using Row = std::tuple<std::string, std::string, std::string, std::string>;
std::vector<Row> dealRows(db::Session& session, const std::string& customer = "S-0000042") {
    // The guard puts the session's settings back on leaving, so hiding deleted rows here does not
    // affect the caller's session.
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& cm001 = session.use("cm001", "rows");
    cm001.setOrder("CM001B");
    std::vector<Row> rows;
    // Walks the whole table and picks by customer. The rows come in the order of CM001B, by
    // person, which is why the expected lists below name BO of slot 2 before CY of slot 1.
    for (cm001.goTop(); !cm001.eof(); cm001.skip())
        if (cm001.text("cm104") == customer)
            rows.emplace_back(cm001.text("cm101"), cm001.text("cm121"), cm001.padded("cm103"),
                              cm001.text("cm119"));
    // Closes the alias so that the same session can open it again; the cursor reference must not
    // be used after this.
    session.close("rows");
    return rows;
}

// Skips deleted rows by its own test, whatever the session's setting. The last match wins and 0
// means none, so it suits a table with one live row for a person and role.
long long recnoOf(db::Session& session, const std::string& person, const std::string& role) {
    db::Cursor& cm001 = session.use("cm001", "find");
    cm001.setOrder("CM001B");
    long long recno = 0;
    for (cm001.goTop(); !cm001.eof(); cm001.skip())
        if (!cm001.isDeleted() && cm001.text("cm101") == person && cm001.text("cm121") == role)
            recno = cm001.recno();
    session.close("find");
    return recno;
}

TEST(DealCommissionRows, ANewRowPerFilledSlotCarriesTheDealAndBlankMarks) {
    CustomerCompany company;
    // The result is the number of rows added, one for each filled slot.
    EXPECT_EQ(3, write_deal_commission_rows(company.session(), deal("AL", "BO", "MGR")));
    auto other = company.newSession();
    EXPECT_EQ(
        (std::vector<Row>{
            {"AL", "SMAN1", "  1", ""}, {"BO", "SMAN2", "  2", ""}, {"MGR", "-MGR-", "  3", ""}}),
        dealRows(*other));
    // The record number is found in the same new session that then reads the row.
    const auto row = read_commission_record(*other, recnoOf(*other, "MGR", "-MGR-"));
    ASSERT_TRUE(row);
    // No share is passed in this test, so the commission stays at zero.
    EXPECT_EQ(Decimal::parse("0.00"), row->commission);
    EXPECT_EQ("INV", row->type);
    EXPECT_EQ(kDelivered, row->date);
    // "ST12345678" is cut to seven characters, here and in the deal text.
    EXPECT_EQ("ST12345", row->document);
    EXPECT_EQ("ST12345", row->dealText);
    EXPECT_EQ(kDelivered, row->dealDate);
    EXPECT_EQ(Decimal::parse("25999.00"), row->dealAmount);
    // A deal's row is posted from the start, unlike an adjustment row, and its four other marks
    // are blank.
    EXPECT_EQ("*", row->posted);
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}),
              (std::vector<std::string>{row->voided, row->payroll, row->cleared, row->adjusted}));
}

TEST(DealCommissionRows, LaterSavesKeepOneRowPerSlot) {
    struct Case {
        const char* name;
        DealCommissionSlots first;
        bool clearAfterFirst;  // the journal clears every row between the saves
        DealCommissionSlots second;
        std::vector<Row> expected;
    };
    // The rule behind the cases is that an uncleared row follows its slot and a cleared one is
    // kept. When AL gives way to CY, AL's uncleared row goes, but a cleared one stays with its "*"
    // beside CY's new row. When AL is saved again after clearing, the cleared row already stands
    // for the slot and no second one is added.
    const std::vector<Case> cases{
        {"no salesperson makes no row", deal("", "", ""), false, deal("", "", ""), {}},
        {"the same people again add nothing",
         deal("AL", "", "MGR"),
         false,
         deal("AL", "", "MGR"),
         {{"AL", "SMAN1", "  1", ""}, {"MGR", "-MGR-", "  3", ""}}},
        {"a changed person replaces the uncleared row",
         deal("AL", "BO", ""),
         false,
         deal("CY", "BO", ""),
         {{"BO", "SMAN2", "  2", ""}, {"CY", "SMAN1", "  1", ""}}},
        {"a cleared row stays beside the new person's",
         deal("AL", "", ""),
         true,
         deal("CY", "", ""),
         {{"AL", "SMAN1", "  1", "*"}, {"CY", "SMAN1", "  1", ""}}},
        {"an emptied slot loses its uncleared row",
         deal("AL", "BO", "MGR"),
         false,
         deal("AL", "", ""),
         {{"AL", "SMAN1", "  1", ""}}},
        {"a cleared row of the same person is not written twice",
         deal("AL", "", ""),
         true,
         deal("AL", "", ""),
         {{"AL", "SMAN1", "  1", "*"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case, so rows of an earlier case cannot count in a later one.
        CustomerCompany company;
        write_deal_commission_rows(company.session(), c.first);
        if (c.clearAfterFirst) {
            // The record numbers are collected first and the cursor is closed before the marks are
            // written. The table holds this one deal, so taking every row is enough.
            std::vector<long long> all;
            db::Cursor& cm001 = company.session().use("cm001", "all");
            for (cm001.goTop(); !cm001.eof(); cm001.skip()) all.push_back(cm001.recno());
            company.session().close("all");
            // With false the posted mark is left as it is.
            mark_commissions_cleared(company.session(), all, false);
        }
        write_deal_commission_rows(company.session(), c.second);
        EXPECT_EQ(c.expected, dealRows(*company.newSession()));
    }
}

TEST(DealCommissionRows, AnotherDealsRowsAreLeftAlone) {
    CustomerCompany company;
    write_deal_commission_rows(company.session(), deal("AL", "", "", "S-0000001"));
    // Saving a deal without people removes the uncleared rows of its empty slots, so the removal
    // must be limited to that deal's customer; otherwise AL's row of the first deal would go too.
    write_deal_commission_rows(company.session(), deal("", "", "", "S-0000002"));
    EXPECT_EQ((std::vector<Row>{{"AL", "SMAN1", "  1", ""}}),
              dealRows(*company.newSession(), "S-0000001"));
}

TEST(DealCommissionRows, AWriteInsideAUnitThatRollsBackLeavesNothing) {
    CustomerCompany company;
    // The writer runs inside the caller's open unit, and the caller's rollback must take back both
    // rows.
    company.session().begin();
    write_deal_commission_rows(company.session(), deal("AL", "BO", ""));
    company.session().rollback();
    EXPECT_TRUE(dealRows(*company.newSession()).empty());
}

// The commission of the live row of each role, SMAN1, SMAN2, -MGR- ("-"
// for a role without a row).
std::vector<std::string> roleCommissions(db::Session& session) {
    std::vector<std::string> figures;
    db::Cursor& cm001 = session.use("cm001", "figures");
    // The roles are the outer loop, so the figures come in slot order whatever the order of the
    // rows. No customer is tested, which means the table may hold only one deal.
    for (const char* role : {"SMAN1", "SMAN2", "-MGR-"}) {
        std::string figure = "-";
        for (cm001.goTop(); !cm001.eof(); cm001.skip())
            if (!cm001.isDeleted() && cm001.text("cm121") == role)
                figure = cm001.decimal("cm110").toString(2);
        figures.push_back(figure);
    }
    session.close("figures");
    return figures;
}

// By default there is no split and the percentages are zero.
DealCommissionShare share(const char* commission, bool split = false,
                          std::vector<const char*> percents = {"0", "0", "0"},
                          bool byHeadCount = false) {
    DealCommissionShare s;
    s.commission = Decimal::parse(commission);
    s.split = split;
    // The list may be shorter than three or empty; the percentages it does not give keep their
    // default, and entries past the third are ignored.
    for (size_t i = 0; i < percents.size() && i < 3; ++i)
        s.percents[i] = Decimal::parse(percents[i]);
    s.byHeadCount = byHeadCount;
    return s;
}

TEST(DealCommissionRows, EachRoleTakesItsShareOfTheDealsCommission) {
    struct Case {
        const char* name;
        DealCommissionSlots people;
        DealCommissionShare share;
        std::vector<std::string> expected;
    };
    // With a split, the last filled slot takes what the others leave and not its own percentage.
    // 33.33 percent of 100.00 twice leaves 33.34. Of 0.05, 50 percent is 0.025 and rounds to 0.03,
    // 30 percent is 0.015 and rounds to 0.02, so the last gets 0.00 where 20 percent would be
    // 0.01. By head count the percentages are ignored: two filled slots get 50.00 each despite 90
    // and 5. Without a split the first salesperson's slot takes everything, and if it is empty the
    // amount goes to nobody.
    const std::vector<Case> cases{
        {"without the split the first salesperson takes it all",
         deal("AL", "BO", "MGR"),
         share("350.00"),
         {"350.00", "0.00", "0.00"}},
        {"without the split and without a first salesperson nobody earns it",
         deal("", "BO", "MGR"),
         share("350.00"),
         {"-", "0.00", "0.00"}},
        {"by percentages the last slot takes the cent rounding leaves",
         deal("AL", "BO", "MGR"),
         share("100.00", true, {"33.33", "33.33", "33.33"}),
         {"33.33", "33.33", "33.34"}},
        {"by percentages with rounding up on the first slots",
         deal("AL", "BO", "MGR"),
         share("0.05", true, {"50", "30", "20"}),
         {"0.03", "0.02", "0.00"}},
        {"by head count with option 140, of the filled slots only",
         deal("AL", "", "MGR"),
         share("100.00", true, {"90", "5", "5"}, true),
         {"50.00", "-", "50.00"}},
        {"by head count of three the last takes the remainder",
         deal("AL", "BO", "MGR"),
         share("100.00", true, {}, true),
         {"33.33", "33.33", "33.34"}},
        {"option 140 without the split changes nothing",
         deal("AL", "BO", ""),
         share("80.00", false, {}, true),
         {"80.00", "0.00", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerCompany company;
        write_deal_commission_rows(company.session(), c.people, c.share);
        EXPECT_EQ(c.expected, roleCommissions(*company.newSession()));
    }
}

TEST(DealCommissionRows, ALaterSaveRefiguresOnlyRowsNeitherClearedNorChangedByHand) {
    // What happens to the first salesperson's row between the two saves.
    enum class Between { Nothing, HandChangeFirst, ClearFirst };
    struct Case {
        const char* name;
        DealCommissionShare first;
        Between between;
        DealCommissionShare second;
        std::vector<std::string> expected;
    };
    // A kept figure does not alter the others' shares. After the hand change to 12.34, the second
    // save reckons 300.00, 150.00 and 150.00 from 600.00; the first row keeps 12.34 and the
    // manager gets 150.00, not the 437.66 that 12.34 and 150.00 would leave. The cleared row
    // likewise keeps the 150.00 of the first save, where the new share would be 300.00.
    const std::vector<Case> cases{
        {"a changed commission reaches the rows",
         share("350.00"),
         Between::Nothing,
         share("400.00"),
         {"400.00", "0.00", "0.00"}},
        {"a split turned on shares the rows out",
         share("300.00"),
         Between::Nothing,
         share("300.00", true, {"50", "25", "25"}),
         {"150.00", "75.00", "75.00"}},
        {"a hand-changed row keeps its figure, the others follow",
         share("300.00", true, {"50", "25", "25"}),
         Between::HandChangeFirst,
         share("600.00", true, {"50", "25", "25"}),
         {"12.34", "150.00", "150.00"}},
        {"a cleared row keeps its figure, the others follow",
         share("300.00", true, {"50", "25", "25"}),
         Between::ClearFirst,
         share("600.00", true, {"50", "25", "25"}),
         {"150.00", "150.00", "150.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerCompany company;
        db::Session& s = company.session();
        write_deal_commission_rows(s, deal("AL", "BO", "MGR"), c.first);
        const long long first = recnoOf(s, "AL", "SMAN1");
        if (c.between == Between::HandChangeFirst) {
            ASSERT_TRUE(change_commission(s, first, Decimal::parse("12.34")));
        }
        if (c.between == Between::ClearFirst) mark_commissions_cleared(s, {first}, false);
        // The same people again add no rows, so the result is 0 even though commissions are
        // refigured.
        EXPECT_EQ(0, write_deal_commission_rows(s, deal("AL", "BO", "MGR"), c.second));
        EXPECT_EQ(c.expected, roleCommissions(*company.newSession()));
    }
}

TEST(DealCommissionRows, TheShareOfASavedDealComesFromItsRowsAndTheCompanyOption) {
    CustomerCompany company;
    db::Session& s = company.session();
    // The commission is held in the cu001 row; the split mark and the three percentages come from
    // the cu002 row with the same company and customer number.
    const long long split = company.customer("S-0000001", "", {{"cu1a6", money("350.00")}});
    company.add("cu002", {{"cu200", text(kCompany)},
                          {"cu201", text("S-0000001")},
                          {"cu2p3", Value::logical(true)},
                          {"cu2o6", money("60.00")},
                          {"cu2o7", money("30.00")},
                          {"cu2o8", money("10.00")}});
    // No cu002 row is added for this customer, so the split must come out as off and not as an
    // error.
    const long long plain = company.customer("S-0000002", "", {{"cu1a6", money("125.50")}});
    db::Cursor& cu001 = s.use("cu001", "saved");
    // The cursor has to stand on the deal's row before the call, which reads the commission from
    // the current row.
    cu001.go(split);
    // 139 zeros and then "1" set option 140 and no other. The percentages are still read when the
    // head count applies.
    const DealCommissionShare a = deal_commission_share(s, cu001, std::string(139, '0') + "1");
    EXPECT_EQ(Decimal::parse("350.00"), a.commission);
    EXPECT_TRUE(a.split);
    EXPECT_TRUE(a.byHeadCount);
    EXPECT_EQ(
        (std::vector<Decimal>{Decimal::parse("60"), Decimal::parse("30"), Decimal::parse("10")}),
        (std::vector<Decimal>{a.percents[0], a.percents[1], a.percents[2]}));
    cu001.go(plain);
    // An option text too short to reach position 140 counts as the option being off.
    const DealCommissionShare b = deal_commission_share(s, cu001, "");
    EXPECT_EQ(Decimal::parse("125.50"), b.commission);
    EXPECT_FALSE(b.split);
    EXPECT_FALSE(b.byHeadCount);
    s.close("saved");
}

TEST(CommissionAdjustments, AnAdjustmentRowIsStoredWithItsFixedValuesAndTotal) {
    struct Case {
        const char* type;
        const char* commission;
        const char* amount;
        const char* discount;
        const char* freight;
        const char* gst;
        const char* pst;
        const char* total;
    };
    // The total is amount less discount plus freight and both taxes: 1000.00 - 100.00 + 20.00 +
    // 45.50 + 8.25 = 973.75, and -200.00 - 10.00 = -210.00 for the credit note. The commission has
    // no part in it.
    for (const Case& c :
         {Case{"INV", "50.00", "1000.00", "100.00", "20.00", "45.50", "8.25", "973.75"},
          Case{"C/N", "-50.00", "-200.00", "0.00", "0.00", "-10.00", "0.00", "-210.00"}}) {
        SCOPED_TRACE(c.type);
        CustomerCompany company;
        const CommissionRecord typed = adjustment_record(
            kCompany, "AL", "A123456", c.type, kDelivered, "CAN", Decimal::parse(c.commission),
            Decimal::parse(c.amount), Decimal::parse(c.discount), Decimal::parse(c.freight),
            Decimal::parse(c.gst), Decimal::parse(c.pst));
        const long long recno = append_commission_record(company.session(), typed);
        const auto stored = read_commission_record(*company.newSession(), recno);
        ASSERT_TRUE(stored);
        // The record number is known only after the append; every other compared field must come
        // back as adjustment_record set it.
        CommissionRecord expected = typed;
        expected.recno = recno;
        EXPECT_EQ(expected, *stored);
        EXPECT_EQ(Decimal::parse(c.total), stored->total);
        EXPECT_EQ("V-0000000", stored->customer);
        EXPECT_EQ("  1", stored->sequence);
        EXPECT_EQ("ON", stored->province);
        EXPECT_EQ("*", stored->adjusted);
        EXPECT_EQ("", stored->posted);
    }
}

TEST(CommissionAdjustments, MarksAndChangesLandOnTheNamedRowOnly) {
    CustomerCompany company;
    db::Session& s = company.session();
    // The empty braces stand for zero discount, freight and taxes.
    auto adjustment = [&](const char* control) {
        return append_commission_record(
            s,
            adjustment_record(kCompany, "AL", control, "INV", kDelivered, "CAN",
                              Decimal::parse("10.00"), Decimal::parse("100.00"), {}, {}, {}, {}));
    };
    const long long a = adjustment("A000001");
    const long long b = adjustment("A000002");
    // Each of the two rows gets a different change, so the checks can show that neither change
    // reached the other row.
    ASSERT_TRUE(change_commission(s, a, Decimal::parse("75.25")));
    ASSERT_TRUE(set_commission_void(s, b, true));
    auto other = company.newSession();
    EXPECT_EQ(Decimal::parse("75.25"), read_commission_record(*other, a)->commission);
    EXPECT_EQ("", read_commission_record(*other, a)->voided);
    EXPECT_EQ(Decimal::parse("10.00"), read_commission_record(*other, b)->commission);
    EXPECT_EQ("*", read_commission_record(*other, b)->voided);
    ASSERT_TRUE(set_commission_void(s, b, false));
    EXPECT_EQ("", read_commission_record(*company.newSession(), b)->voided);

    // The last argument decides whether clearing also sets the posted mark: a ends with both
    // marks, b with the cleared mark alone.
    mark_commissions_cleared(s, {a}, true);
    mark_commissions_cleared(s, {b}, false);
    auto third = company.newSession();
    EXPECT_EQ((std::pair<std::string, std::string>{"*", "*"}),
              (std::pair{read_commission_record(*third, a)->cleared,
                         read_commission_record(*third, a)->posted}));
    EXPECT_EQ((std::pair<std::string, std::string>{"*", ""}),
              (std::pair{read_commission_record(*third, b)->cleared,
                         read_commission_record(*third, b)->posted}));
    // 99 lies past the two rows and 0 names no row; both are answered with false and not with an
    // exception.
    EXPECT_FALSE(change_commission(s, 99, Decimal::parse("1.00")));
    EXPECT_FALSE(set_commission_void(s, 0, true));
}

TEST(CommissionAdjustments, ARowAnotherUserHoldsIsRefusedUnchanged) {
    CustomerCompany company;
    const long long recno = append_commission_record(
        company.session(), adjustment_record(kCompany, "AL", "A000001", "INV", kDelivered, "CAN",
                                             Decimal::parse("10.00"), {}, {}, {}, {}, {}));
    // The lock belongs to a second session, because it is another user's hold that must stop the
    // writers.
    auto holder = company.newSession();
    db::Cursor& held = holder->use("cm001");
    held.go(recno);
    ASSERT_TRUE(held.lock());
    // A held row is reported by an exception, unlike a row that does not exist, which gives false.
    // Clearing throws as well.
    EXPECT_THROW(change_commission(company.session(), recno, Decimal::parse("99.00")), db::DbError);
    EXPECT_THROW(set_commission_void(company.session(), recno, true), db::DbError);
    EXPECT_THROW(mark_commissions_cleared(company.session(), {recno}, true), db::DbError);
    // Released before the check, which then confirms that none of the three refused calls left a
    // change behind.
    held.unlock();
    const auto row = read_commission_record(*company.newSession(), recno);
    EXPECT_EQ(Decimal::parse("10.00"), row->commission);
    EXPECT_EQ("", row->voided);
    EXPECT_EQ("", row->cleared);
}

}  // namespace
}  // namespace torq::customers
