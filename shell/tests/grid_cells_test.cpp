// The grid-cell rules as tables of row, action and expected row.
#include "shell/grid_cells.h"

#include <gtest/gtest.h>

namespace torq::shell {
namespace {

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// --- receipts ----------------------------------------------------------------

TEST(ReceiptCells, TickingInvoicesAppliesTheirBalancesUpToTheReceipt) {
    // Receipt of 100.00 over invoices of 80.00 and 50.00.
    PaymentRow first{true, {}, d("80.00")}, second{true, {}, d("50.00")};
    ar5SelectChanged(first, d("100.00"), Decimal());
    EXPECT_EQ(d("80.00"), first.c8);
    ar5SelectChanged(second, d("100.00"), first.c8);
    EXPECT_EQ(d("20.00"), second.c8);
    const ReceiptControls c =
        receiptControls({d("100.00"), first.c8 + second.c8, false, false, "CLERK", false});
    EXPECT_EQ(d("0.00"), c.txtapplied);
    EXPECT_TRUE(c.saveAndReceipt);
    // A second tick event on an applied row fills nothing again.
    second.c8 = d("5.00");
    ar5SelectChanged(second, d("100.00"), first.c8);
    EXPECT_EQ(d("5.00"), second.c8);
}

TEST(ReceiptCells, AmountTypedIsBoundedBySignThenCutToTheReceipt) {
    struct Case {
        const char* balance;
        const char* typed;
        const char* receipt;
        const char* others;
        const char* expected;
    } cases[] = {
        {"120.00", "150.00", "500.00", "0", "120.00"},  // above the balance
        {"120.00", "-5.00", "500.00", "0", "120.00"},   // below 0 on a debit row
        {"120.00", "150.00", "100.00", "0", "100.00"},  // then cut to the receipt
        {"120.00", "60.00", "100.00", "70.00", "30.00"},
        {"120.00", "60.00", "50.00", "70.00", "0.00"},  // lowered receipt: never negative
        {"-30.00", "-40.00", "0", "0", "-30.00"},       // credit rows: bounds only
        {"-30.00", "10.00", "0", "0", "-30.00"},
        {"-30.00", "-12.50", "0", "0", "-12.50"},
    };
    for (const Case& c : cases) {
        PaymentRow row{true, {}, d(c.balance)};
        ar5AmountLeft(row, d(c.typed), d(c.receipt), d(c.others));
        EXPECT_EQ(d(c.expected), row.c8) << c.balance << " typed " << c.typed;
    }
}

TEST(ReceiptCells, CreditRowTickRaisesWhatIsLeftAndUntickEmptiesTheRow) {
    PaymentRow credit{true, {}, d("-30.00")};
    ar5SelectChanged(credit, d("100.00"), d("100.00"));
    EXPECT_EQ(d("-30.00"), credit.c8);
    EXPECT_EQ(d("30.00"),
              receiptControls({d("100.00"), d("100.00") + credit.c8, false, false, "", false})
                  .txtapplied);

    PaymentRow late{true, {}, d("40.00")};  // receipt lowered under what is applied
    ar5SelectChanged(late, d("50.00"), d("80.00"));
    EXPECT_EQ(d("0.00"), late.c8);

    credit.c1 = false;
    credit.c11 = d("1.00");
    ar5SelectChanged(credit, d("100.00"), d("100.00"));
    EXPECT_EQ(Decimal(), credit.c8);
    EXPECT_EQ(Decimal(), credit.c11);
    EXPECT_FALSE(credit.dirty);
}

TEST(ReceiptControlRule, ApplyBoxesNothingLeftAndTheUser) {
    struct Case {
        const char* amount;
        const char* applied;
        bool creditNote, onAccount;
        const char* user;
        bool position43;
        bool save;
        std::optional<bool> ledger;
    } cases[] = {
        {"100.00", "40.00", true, false, "CLERK", false, true, false},
        {"100.00", "40.00", false, true, "SUPERVISOR", false, true, false},
        {"100.00", "100.00", false, false, "SUPERVISOR", false, true, true},
        {"100.00", "100.00", false, false, "CLERK", true, true, true},
        {"100.00", "100.00", false, false, "CLERK", false, true, std::nullopt},
        {"100.00", "40.00", false, false, "SUPERVISOR", false, false, false},
        {"0.00", "0.00", false, false, "SUPERVISOR", false, false, false},
    };
    for (const Case& c : cases) {
        const ReceiptControls r = receiptControls(
            {d(c.amount), d(c.applied), c.creditNote, c.onAccount, c.user, c.position43});
        EXPECT_EQ(d(c.amount) - d(c.applied), r.txtapplied);
        EXPECT_EQ(c.save, r.saveAndReceipt) << c.user << " " << c.applied;
        EXPECT_EQ(c.ledger, r.ledger) << c.user << " " << c.applied;
    }
}

// --- payments ----------------------------------------------------------------

TEST(PaymentCells, OfferedDiscountThroughTickTypingAndUntick) {
    PaymentRow row{true, {}, d("100.00"), {}, d("2.00")};
    struct Step {
        const char* action;  // "tick", "untick" or a typed amount
        const char* c8;
        const char* c11;
    } steps[] = {{"tick", "98.00", "2.00"},
                 {"60.00", "60.00", "40.00"},
                 {"100.00", "100.00", "0.00"},
                 {"150.00", "100.00", "0.00"},
                 {"untick", "0.00", "0.00"}};
    for (const Step& s : steps) {
        const std::string action = s.action;
        if (action == "tick" || action == "untick") {
            row.c1 = action == "tick";
            pa5SelectChanged(row);
        } else {
            pa5AmountLeft(row, d(s.action));
        }
        EXPECT_EQ(d(s.c8), row.c8) << action;
        EXPECT_EQ(d(s.c11), row.c11) << action;
    }
}

TEST(PaymentCells, CreditRowsKeepTheirDiscountAndTheAutomaticPaymentUsesTheRowsDiscount) {
    PaymentRow credit{true, {}, d("-30.00"), d("1.00")};
    pa5AmountLeft(credit, d("10.00"));
    EXPECT_EQ(d("-30.00"), credit.c8);
    EXPECT_EQ(d("1.00"), credit.c11);

    // Loaded selected and applied: an untick empties, a tick applies the
    // balance less the discount on the row.
    PaymentRow automatic{true, d("97.00"), d("100.00"), d("3.00"), {}, true};
    automatic.c1 = false;
    pa5aSelectChanged(automatic);
    EXPECT_EQ(Decimal(), automatic.c8);
    automatic.c11 = d("3.00");
    automatic.c1 = true;
    pa5aSelectChanged(automatic);
    EXPECT_EQ(d("97.00"), automatic.c8);
    EXPECT_EQ(d("3.00"), automatic.c11);
}

TEST(PaymentCells, ApplyBoxesFollowTheTicksAndThePaymentAmount) {
    EXPECT_TRUE(pa5ApplyBoxesEnabled(true, false, true, d("5.00")));
    EXPECT_TRUE(pa5ApplyBoxesEnabled(false, true, false, d("5.00")));
    EXPECT_FALSE(pa5ApplyBoxesEnabled(false, false, true, Decimal()));
    EXPECT_TRUE(pa5ApplyBoxesEnabled(false, false, false, Decimal()));
    EXPECT_FALSE(pa5ApplyBoxesEnabled(false, false, false, d("5.00")));
}

// --- receiving ---------------------------------------------------------------

TEST(ReceivingCells, ReceivedQuantityLeavesTheBackOrder) {
    struct Case {
        const char* typed;
        bool option3;
        const char* backOrder;
    } cases[] = {{"5", false, "1"},
                 {"7", false, "0"},
                 {"6", false, "0"},
                 {"5", true, "0"},
                 {"2", true, "0"}};
    for (const Case& c : cases) {
        ReceivingRow row{true, 1, d("10"), d("4"), d("6"), {}, false, d("4")};
        part56ReceivedLeft(row, d(c.typed), c.option3);
        EXPECT_EQ(d(c.typed), row.po207);
        EXPECT_EQ(d(c.backOrder), row.po208) << c.typed << " option 3 " << c.option3;
    }
    ReceivingRow unselected{false, 1, d("10"), d("4"), d("6"), {}, false, d("4")};
    part56ReceivedLeft(unselected, d("5"), false);
    EXPECT_EQ(d("4"), unselected.po207);
}

TEST(ReceivingCells, TickReceivesTheBackOrderOrTheOrderAndUntickRestoresTheLine) {
    const Date today = Date::fromYmd(2026, 12, 29);
    const std::vector<OrderLine> lines = {{1, d("5"), d("5"), d("0")},  // received in full: skipped
                                          {2, d("10"), d("4"), d("6")},  // back-order of 6
                                          {3, d("8"), d("0"), d("0")},   // nothing received yet
                                          {4, d("9"), d("0"), d("0"), true}};  // deleted
    struct Case {
        int line;
        bool option2;
        const char* received;
        bool applied;
    } cases[] = {{2, false, "6", true},
                 {3, false, "8", true},
                 {2, true, "0", true},
                 {1, false, "5", false},
                 {4, false, "0", false}};
    for (const Case& c : cases) {
        const Decimal before = c.line == 1 ? d("5") : Decimal();
        ReceivingRow row{true, c.line, d("10"), before, d("3"), {}, false, before};
        part56SelectChanged(row, lines, c.option2, today);
        EXPECT_EQ(d(c.received), row.po207) << "line " << c.line;
        EXPECT_EQ(c.applied, row.dirty) << "line " << c.line;
        EXPECT_EQ(c.applied ? today : Date(), row.po212);
        if (c.applied) {
            EXPECT_EQ(Decimal(), row.po208);
        }
    }

    ReceivingRow row{true, 2, d("10"), d("4"), d("6"), {}, false, d("4")};
    part56SelectChanged(row, lines, false, today);
    row.po200 = false;
    part56SelectChanged(row, lines, false, today);
    EXPECT_EQ(d("4"), row.po207);
    EXPECT_EQ(d("6"), row.po208);
    EXPECT_TRUE(row.po212.isEmpty());
    EXPECT_FALSE(row.dirty);
}

// --- repair-order lines ------------------------------------------------------

TEST(OrderLineCells, TickTypeAndUntick) {
    struct Case {
        const char* oldoe407;
        bool option47;
        const char* order;
        bool applied;
    } cases[] = {{"5", false, "5", true}, {"5", true, "0", true}, {"0", false, "2", false}};
    for (const Case& c : cases) {
        ProductLineRow row{true, d("5"), d("2"), d("1"), d(c.oldoe407), d("2"), d("1")};
        oefrmSelectChanged(row, c.option47);
        EXPECT_EQ(d(c.order), row.oeorder) << c.oldoe407 << " " << c.option47;
        EXPECT_EQ(c.applied ? Decimal() : d("1"), row.oebackorder);
        EXPECT_EQ(c.applied, row.dirty);
    }
    ProductLineRow row{true, d("10"), {}, {}, d("10"), d("3"), d("2"), true};
    oefrmOrderLeft(row, d("4"));
    EXPECT_EQ(d("3"), row.oebackorder);
    oefrmOrderLeft(row, d("8"));
    EXPECT_EQ(Decimal(), row.oebackorder);
    row.oe400 = false;
    oefrmSelectChanged(row, false);
    EXPECT_EQ(d("3"), row.oeorder);
    EXPECT_EQ(d("2"), row.oebackorder);
    EXPECT_FALSE(row.dirty);
}

TEST(LabourLineCells, TickAndUntickEmptyTheHours) {
    LabourLineRow row{true, d("1.50")};
    oelaborSelectChanged(row);
    EXPECT_EQ(Decimal(), row.oehrs);
    EXPECT_TRUE(row.dirty);
    row.oehrs = d("2.00");
    oelaborSelectChanged(row);  // ticked and applied already: nothing
    EXPECT_EQ(d("2.00"), row.oehrs);
    row.oe200 = false;
    oelaborSelectChanged(row);
    EXPECT_EQ(Decimal(), row.oehrs);
    EXPECT_FALSE(row.dirty);
}

// --- approval and transport --------------------------------------------------

TEST(ApprovalCells, TickApprovesTheClockedHoursOnlyWhenNoneAreApproved) {
    struct Case {
        bool tick;
        const char* approved;
        std::optional<const char*> written;
        const char* after;
    } cases[] = {{true, "0", "7.50", "7.50"},
                 {true, "6.00", std::nullopt, "6.00"},
                 {false, "0", std::nullopt, "0"}};
    for (const Case& c : cases) {
        PunchRow row{c.tick, d("7.50"), d(c.approved), 3};
        const std::optional<Decimal> written = tmfrmSelectChanged(row);
        EXPECT_EQ(c.written.has_value(), written.has_value());
        if (c.written && written) {
            EXPECT_EQ(d(*c.written), *written);
        }
        EXPECT_EQ(d(c.after), row.tmapprovedhrs);
    }
    PunchRow row{false, d("7.50"), {}, 3};
    EXPECT_EQ(d("5.25"), tmfrmApprovedLeft(row, d("5.25")));
}

TEST(TransportCells, QuestionAndAnswers) {
    EXPECT_EQ("DO YOU WISH TO \"REMOVE\" THE SELECTED VEHICLE FROM TRANSPORT ID: T-17?",
              transportQuestion("  T-17   "));
    TransportRow none{true, "   ", 4};
    EXPECT_FALSE(transportAsks(none));

    TransportRow row{true, "T-17", 4};
    EXPECT_TRUE(transportAsks(row));
    EXPECT_FALSE(ve9Answered(row, false));
    EXPECT_FALSE(row.checked);
    EXPECT_EQ("T-17", row.ve1f5);
    row.checked = true;
    EXPECT_TRUE(ve9Answered(row, true));
    EXPECT_FALSE(row.checked);
    EXPECT_EQ("", row.ve1f5);
}

}  // namespace
}  // namespace torq::shell
