// The payment journal on the sub-ledger journal panel, headless: the
// ACME1 payment end to end, the lines of each kind of waiting payment, the
// edit list and the update sheet, the date and period tests, the fiscal
// years, the locks, the integration test, a missing account, another
// company's payments, a payment saved after Preview and the batch counter.
#include <gtest/gtest.h>

#include "ledger/journal_hosts.h"
#include "platform/db/cursor.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using Stage = ledger::GlUpdatePanel::Stage;

const Date kMarch1 = day(2024, 3, 1);
const Date kMarch12 = day(2024, 3, 12);
const Date kMarch31 = day(2024, 3, 31);

class PaymentJournal : public PaymentJournalTest {
  protected:
    bool shown(const std::string& part) const {
        for (const std::string& m : ui.messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    Decimal field(const std::string& account, const char* f) {
        return this->account(account).at(f).asDecimal();
    }
    void setFiscalYear(int yearEnd, int year) {
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        de001.replace({{"de1g6", Value::numeric(Decimal::fromInt(yearEnd))},
                       {"de1g7", Value::numeric(Decimal::fromInt(year))}});
        session_->close("setup");
    }
    void setAccountField(const std::string& code, const char* f, const Value& value) {
        db::Cursor& gl001 = session_->use("gl001", "setup");
        for (gl001.goTop(); !gl001.eof(); gl001.skip())
            if (gl001.text("gl100") == kCompany && gl001.text("gl101") == code)
                gl001.replace(f, value);
        session_->close("setup");
    }
    void closePeriod(const char* flag) {
        db::Cursor& gl008 = session_->use("gl008", "setup");
        gl008.goTop();
        gl008.replace(flag, Value::logical(true));
        session_->close("setup");
    }
    // Every row of a table removed, for the next case.
    void clear(const std::string& table) {
        db::Cursor& rows = session_->use(table, "wipe");
        rows.scan([](db::Cursor& r) { r.markDeleted(); });
        session_->close("wipe");
    }
    // The company's bank items as "sync:batch", in record order.
    std::string stamps(const std::string& company = kCompany) {
        std::string out;
        for (const auto& item : rowsWhere("gl006", "gl600", company)) {
            if (!out.empty()) out += ";";
            out += textOf(item.at("gl609")) + ":" + textOf(item.at("gl603"));
        }
        return out;
    }
};

TEST_F(PaymentJournal, TheAcmePaymentPostsItsTwoLinesStampsItsItemAndLeavesThePaymentTable) {
    const long long recno = payment(kVendor, kMarch12, "1130.00", "1001", 1);
    bankItem(1, "1001", "1130.00");
    bankItem(1, "1001", "1130.00", kOtherCompany);
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted) << ::testing::PrintToString(ui.messages);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ("1000=-1130.00;2000=1130.00", linesOf());
    Decimal sum;
    for (const auto& line : journal()) {
        sum += line.at("gl307").asDecimal();
        EXPECT_EQ("CHK", textOf(line.at("gl305")));
        EXPECT_EQ("ACME SUPPLY - 1001", textOf(line.at("gl306")));
        EXPECT_EQ(kVendor, textOf(line.at("gl311")));
        EXPECT_EQ("1001", textOf(line.at("gl312")));
        EXPECT_EQ("1", textOf(line.at("gl314")));
        EXPECT_EQ("010000", textOf(line.at("gl308")));
        EXPECT_EQ("20240312", textOf(line.at("gl304")));
        EXPECT_EQ("3", textOf(line.at("gl302")));
        EXPECT_EQ("CLERK", textOf(line.at("gl319")));
        EXPECT_EQ(Value::logical(false), line.at("gl309"));
        EXPECT_EQ(Value::logical(false), line.at("gl310"));
    }
    EXPECT_TRUE(sum.isZero());
    EXPECT_EQ(money("-1130.00"), field(kBank, "gl107"));
    EXPECT_EQ(money("1130.00"), field(kPayable, "gl107"));

    // The cheque's own item is stamped, no second one is made, and the
    // neighbour's item of the same sync id is not touched.
    EXPECT_EQ("1:010000", stamps());
    EXPECT_EQ("1:", stamps(kOtherCompany));
    EXPECT_EQ(std::nullopt, counter(kCompany, "021")) << "the lines carry the payment's sync id";

    EXPECT_EQ(0u, waiting());
    const auto removed = rows("pa004", true);
    ASSERT_EQ(size_t(recno), removed.size());
    EXPECT_EQ(Value::logical(true), removed[recno - 1].at("_deleted"));
    EXPECT_EQ(kCompany, textOf(removed[recno - 1].at("pa400"))) << "only marked deleted";
}

TEST_F(PaymentJournal, EachKindOfPaymentPostsItsBankLineThenItsPayableLine) {
    const struct {
        const char* what;
        const char* country;
        const char* supplier;
        const char* amount;
        const char* cheque;
        long long syncId;
        const char* bank;
        const char* lines;
        const char* description;
    } cases[] = {
        {"blank bank in Canada", "CAN", kVendor, "50.00", "1002", 7, "", "1000=-50.00;2000=50.00",
         "ACME SUPPLY - 1002      "},
        {"blank bank in the U.S.", "USA", kVendor, "50.00", "1002", 7, "",
         "1010=-50.00;2000=50.00", "ACME SUPPLY - 1002      "},
        {"its own bank", "CAN", kVendor, "50.00", "1002", 7, kOtherBank, "1020=-50.00;2000=50.00",
         "ACME SUPPLY - 1002      "},
        {"a reversal", "CAN", kVendor, "-50.00", "1002", 0, "", "1000=50.00;2000=-50.00",
         "ACME SUPPLY - 1002      "},
        {"a queued cheque", "CAN", kVendor, "50.00", "", 7, "", "1000=-50.00;2000=50.00",
         "ACME SUPPLY -           "},
        {"a supplier not on file", "CAN", "ZED", "50.00", "E-TRANSFER", 7, "",
         "1000=-50.00;2000=50.00", "{ZED  } - E-TRANSFER    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on its own: the earlier lines leave the journal table.
        clear("gl003");
        country_ = c.country;
        payment(c.supplier, kMarch12, c.amount, c.cheque, c.syncId, c.bank);
        auto p = panel();
        previewAndPost(*p, kMarch1, kMarch31);
        ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted)
            << ::testing::PrintToString(ui.messages);
        EXPECT_EQ(c.lines, linesOf());
        for (const auto& line : journal()) {
            EXPECT_EQ(c.description, line.at("gl306").asString().substr(0, 24));
            EXPECT_EQ(std::string(c.cheque).substr(0, 8), textOf(line.at("gl312")));
            EXPECT_EQ(std::to_string(c.syncId), textOf(line.at("gl314")));
            EXPECT_EQ(c.supplier, textOf(line.at("gl311")));
        }
        EXPECT_EQ(0u, waiting());
    }
}

TEST_F(PaymentJournal, OnlyTheItemsOfAPaymentsSyncIdWithABlankBatchAreStamped) {
    payment(kVendor, kMarch12, "10.00", "1001", 5);
    payment(kVendor, kMarch12, "-10.00", "1001", 0);
    bankItem(5, "1001", "10.00");
    bankItem(6, "1002", "20.00");  // another payment's, still waiting
    bankItem(0, "", "30.00");      // an item tied to no payment
    {
        db::Cursor& gl006 = session_->use("gl006", "setup");
        gl006.append({{"gl600", Value::character(kCompany)},
                      {"gl601", Value::character("OUTSTANDING CHECK")},
                      {"gl603", Value::character("012345")},
                      {"gl609", Value::numeric(Decimal::fromInt(5))}});
        session_->close("setup");
    }
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ("5:010000;6:;0:;5:012345", stamps());
    EXPECT_EQ(4u, rowsWhere("gl006", "gl600", kCompany).size());
}

TEST_F(PaymentJournal, TheEditListShowsTheCompanysPaymentsOfTheRangeByChequeNumber) {
    payment(kVendor, kMarch12, "30.00", "1003", 3);
    payment("ZED", day(2024, 3, 14), "20.00", "1001", 4);
    payment(kVendor, day(2024, 4, 2), "99.00", "1000", 5);  // after the range
    payment(kVendor, kMarch12, "40.00", "", 6);
    payment(kVendor, kMarch12, "77.00", "0999", 8, "", kOtherCompany);
    auto p = panel();
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    ASSERT_EQ(Stage::Panel, p->stage());
    EXPECT_EQ(5, p->bound());
    const Shown list = ui.last("PA800");
    EXPECT_EQ("PAYMENT JOURNAL", list.header.at("rpt100"));
    EXPECT_EQ("MAPLE MOTORS", list.header.at("rpt101"));
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024", list.header.at("rpt103"));
    std::vector<std::string> listed;
    for (const auto& r : list.rows)
        listed.push_back(r.at("pa405") + "|" + r.at("pa401") + "|" + r.at("vin") + "|" +
                         r.at("cname") + "|" + r.at("pa403") + "|" + r.at("pa404"));
    EXPECT_EQ((std::vector<std::string>{"|ACME1|ACME1|ACME SUPPLY|40.00|CAN",
                                        "1001|ZED|ZED||20.00|CAN",
                                        "1003|ACME1|ACME1|ACME SUPPLY|30.00|CAN"}),
              listed);

    // Without dates every row of the company is listed; none in the range: nothing.
    auto all = panel();
    all->firstClick();
    EXPECT_EQ(4u, ui.last("PA800").rows.size());
    EXPECT_EQ("", ui.last("PA800").header.at("rpt103"));
    const size_t previews = ui.previews.size();
    auto none = panel();
    none->setStart(day(2024, 5, 1));
    none->setEnd(day(2024, 5, 31));
    none->firstClick();
    EXPECT_EQ(Stage::Closed, none->stage());
    EXPECT_TRUE(none->nothingListed());
    EXPECT_EQ(previews, ui.previews.size());
}

TEST_F(PaymentJournal, TheSheetAloneShowsEachPaymentsTwoLinesAndPostsNothing) {
    payment(kVendor, kMarch12, "1130.00", "1001", 1);
    payment(kVendor, kMarch12, "-25.00", "", 0, kOtherBank);
    payment(kVendor, kMarch12, "5.00", "1009", 9, "", kOtherCompany);
    auto p = panel();
    p->setUpdateSheet(true);
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    EXPECT_EQ(Stage::Closed, p->stage());
    const Shown sheet = ui.last("gl900");
    EXPECT_EQ("Payment Journal", sheet.header.at("rpt100"));
    EXPECT_EQ("Period:  3", sheet.header.at("rpt103"));
    std::vector<std::string> lines;
    for (const auto& r : sheet.rows)
        lines.push_back(r.at("t101") + "|" + r.at("t103") + "|" + r.at("t104") + "|" +
                        r.at("t102"));
    EXPECT_EQ((std::vector<std::string>{"1000||      1130.00|ACME SUPPLY - 1001",
                                        "2000|      1130.00||ACME SUPPLY - 1001",
                                        "1020||       -25.00|ACME SUPPLY -",
                                        "2000|       -25.00||ACME SUPPLY -"}),
              lines);
    EXPECT_EQ(3u, waiting());
    EXPECT_TRUE(rows("gl003").empty());
}

TEST_F(PaymentJournal, TheDatesMustLieInThePeriodsMonthUnlessTheSupervisorSaysYes) {
    const struct {
        const char* what;
        Date start, end;
        const char* user;
        bool answer;
        bool asked, stopped, posted;
    } cases[] = {
        {"inside the month", kMarch1, kMarch31, "CLERK", false, false, false, true},
        {"across a month end", kMarch1, day(2024, 4, 1), "CLERK", false, false, true, false},
        {"an empty date", Date(), kMarch31, "CLERK", false, false, true, false},
        {"another month", day(2024, 2, 1), day(2024, 2, 29), "CLERK", false, false, true, false},
        {"the supervisor, an empty date, Yes", Date(), Date(), "SUPERVISOR", true, true, false,
         true},
        {"the supervisor across a month, No", kMarch1, day(2024, 4, 1), "SUPERVISOR", false, true,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui = RecordingUi();
        ui.answer = c.answer;
        const long long before = static_cast<long long>(waiting());
        payment(kVendor, kMarch12, "10.00", "1001", 1);
        payment(kVendor, day(2024, 2, 20), "10.00", "1002", 2);
        auto p = panel(c.user);
        previewAndPost(*p, c.start, c.end);
        EXPECT_EQ(c.asked, !ui.questions.empty());
        EXPECT_EQ(c.stopped, shown("YOU MAY NOT PROCEED"));
        EXPECT_EQ(c.posted, p->lastPosting().has_value() && p->lastPosting()->posted);
        // With both dates empty every waiting payment is posted, February's too.
        if (c.posted) {
            EXPECT_EQ(c.start.isEmpty() ? 0 : before + 1, (long long)waiting());
        }
        if (!c.posted) {
            EXPECT_EQ(before + 2, (long long)waiting());
        }
        EXPECT_EQ(c.posted, p->closed()) << "a refused OK keeps the form open";
    }
}

TEST_F(PaymentJournal, AYearEndingInMarchMakesPeriodOneAprilAndPeriodTenJanuary) {
    setFiscalYear(3, 2025);
    const struct {
        int period;
        const char* label;
        Date payment;
    } cases[] = {{1, "APR'24", day(2024, 4, 9)}, {10, "JAN'25", day(2025, 1, 9)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        payment(kVendor, c.payment, "10.00", "1001", 1);
        auto p = panel();
        p->setPeriod(c.period);
        EXPECT_EQ(c.label, p->periodLabel());
        const Date first = Date::fromYmd(c.payment.year(), c.payment.month(), 1);
        const Date last = Date::fromYmd(c.payment.year(), c.payment.month(), 28);
        previewAndPost(*p, first, last, c.period);
        EXPECT_FALSE(shown("CONFLICT")) << ::testing::PrintToString(ui.messages);
        EXPECT_TRUE(p->lastPosting() && p->lastPosting()->posted);
        EXPECT_EQ(money("-10.00"), field(kBank, c.period == 1 ? "gl105" : "gl114"));
    }
}

TEST_F(PaymentJournal, TheFutureAndThePreviousYearPostWhereTheirTablesAndTotalsSay) {
    // Future: gl007 without sequence, no total changes, and no lock applies.
    setAccountField(kBank, "gl1d9", Value::numeric(Decimal::fromInt(12)));
    payment(kVendor, day(2025, 3, 12), "10.00", "1001", 1);
    auto future = panel();
    future->setFutureYear(true);
    previewAndPost(*future, day(2025, 3, 1), day(2025, 3, 31));
    ASSERT_TRUE(future->lastPosting() && future->lastPosting()->posted)
        << ::testing::PrintToString(ui.messages);
    EXPECT_EQ("1000=-10.00;2000=10.00", linesOf("gl007"));
    EXPECT_EQ(Decimal(), field(kBank, "gl107"));
    EXPECT_EQ(Decimal(), field(kBank, "gl153"));
    setAccountField(kBank, "gl1d9", Value::numeric(Decimal()));

    // Previous: gl004, the LY period, and a current-asset bank's gl104 falls;
    // the retained earnings stay.
    payment(kVendor, day(2023, 3, 12), "40.00", "1002", 2);
    auto previous = panel();
    previous->setPreviousYear(true);
    previewAndPost(*previous, day(2023, 3, 1), day(2023, 3, 31));
    ASSERT_TRUE(previous->lastPosting() && previous->lastPosting()->posted)
        << ::testing::PrintToString(ui.messages);
    EXPECT_EQ("1000=-40.00;2000=40.00", linesOf("gl004"));
    EXPECT_EQ(money("-40.00"), field(kBank, "gl119"));
    EXPECT_EQ(money("-40.00"), field(kBank, "gl104"));
    EXPECT_EQ(money("40.00"), field(kPayable, "gl104"));
    EXPECT_EQ(Decimal(), field(kRetained, "gl104"));
}

TEST_F(PaymentJournal, AClosedPeriodOrALockedAccountPostsNothing) {
    const struct {
        const char* what;
        const char* lockedAccount;  // locked through period 3
        bool closed;
        std::vector<std::string> messages;  // parts of each message, in order
    } cases[] = {
        {"closed period", nullptr, true, {"FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED"}},
        {"locked bank", kBank, false, {"G/L CODE: 1000"}},
        {"locked payable account", kPayable, false, {"G/L CODE: 2000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui = RecordingUi();
        // Two payments: the check stops after the first that gave a message.
        payment(kVendor, kMarch12, "10.00", "1001", 1);
        payment(kVendor, kMarch12, "10.00", "1002", 2);
        if (c.closed) closePeriod("gl803");
        if (c.lockedAccount)
            setAccountField(c.lockedAccount, "gl1d9", Value::numeric(Decimal::fromInt(3)));
        auto p = panel();
        previewAndPost(*p, kMarch1, kMarch31);
        ASSERT_EQ(c.messages.size(), ui.messages.size()) << ::testing::PrintToString(ui.messages);
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_NE(std::string::npos, ui.messages[i].find(c.messages[i])) << ui.messages[i];
        EXPECT_EQ(c.closed, !p->closed());
        EXPECT_FALSE(p->lastPosting().has_value());
        EXPECT_EQ(2u, waiting());
        EXPECT_TRUE(rows("gl003").empty());
        // Cleared for the next case.
        clear("pa004");
        db::Cursor& gl008 = session_->use("gl008", "wipe");
        gl008.goTop();
        gl008.replace("gl803", Value::logical(false));
        session_->close("wipe");
        if (c.lockedAccount)
            setAccountField(c.lockedAccount, "gl1d9", Value::numeric(Decimal()));
    }
}

TEST_F(PaymentJournal, IntegrationOffShowsOnTheSheetThenRefusesWithoutABatchNumber) {
    payment(kVendor, kMarch12, "10.00", "1001", 1);
    setSwitch(false);
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    EXPECT_TRUE(shown("YOU MAY NOT PROCEED DUE TO {INTEGRATION=OFF}"))
        << ::testing::PrintToString(ui.messages);
    const Shown sheet = ui.last("gl900");
    EXPECT_EQ("Period:  3  {INTEGRATION=OFF}", sheet.header.at("rpt103"));
    EXPECT_EQ(1u, waiting());
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_EQ(std::nullopt, counter(kCompany, "002"));
}

TEST_F(PaymentJournal, WithIntegrationOnAMissingAccountRefusesBeforeTheSheetNamingIt) {
    const struct {
        const char* field;  // cleared in gl005
        const char* account;
        const char* named;
    } cases[] = {{"gl503", kBank, "\nBank 1 (Canadian funds), on the page Banks\n"},
                 {"gl523", kPayable, "\nPayables control, on the page Payables\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ui = RecordingUi();
        setIntegration(c.field, "");
        payment(kVendor, kMarch12, "10.00", "1001", 1);
        const size_t linesBefore = rows("gl003").size();
        auto p = panel();
        p->setStart(kMarch1);
        p->setEnd(kMarch31);
        p->firstClick();
        ui.previews.clear();
        p->setUpdateJournal(true);
        p->setPeriod(3);
        p->secondClick();
        ledger::testing::expectIntegrationRefusal(*p, ui, c.named);
        EXPECT_EQ(1u, waiting());
        EXPECT_EQ(linesBefore, rows("gl003").size());

        EXPECT_EQ(std::vector<std::string>{c.field}, ui.opened);
        // Named, the same OK posts the payment once.
        setIntegration(c.field, c.account);
        ui.messages.clear();
        ui.questions.clear();
        p->secondClick();
        ASSERT_TRUE(p->lastPosting());
        EXPECT_TRUE(p->lastPosting()->posted) << ::testing::PrintToString(ui.messages);
        EXPECT_EQ(1u, p->lastPosting()->documents.size());
        EXPECT_EQ(0u, waiting());
        EXPECT_EQ(linesBefore + 2, rows("gl003").size());
    }
}

// Only what the payments' lines take is asked for: a payment drawn on a
// bank of its own needs no default bank, and none needs the
// retained-earnings account.
TEST_F(PaymentJournal, APaymentOnItsOwnBankNeedsNoDefaultBankNorRetainedEarnings) {
    setIntegration("gl503", "");
    setIntegration("gl502", "");
    payment(kVendor, kMarch12, "10.00", "1001", 1, kBank);
    auto p = panel();
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    EXPECT_TRUE(ui.questions.empty()) << ::testing::PrintToString(ui.questions);
    ASSERT_TRUE(p->lastPosting());
    EXPECT_TRUE(p->lastPosting()->posted) << ::testing::PrintToString(ui.messages);
    EXPECT_EQ(0u, waiting());
}

TEST_F(PaymentJournal, AnAccountMissingFromTheChartRefusesTheWholeRunNamingThePayment) {
    payment(kVendor, kMarch12, "10.00", "1001", 1);
    payment(kVendor, kMarch12, "20.00", "1002", 2, "1999");
    bankItem(1, "1001", "10.00");
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_EQ("The payment of ACME1 by cheque 1002 posts to account 1999, which is not in the "
              "chart of accounts.\nNothing was posted.",
              ui.messages[0]);
    EXPECT_EQ(2u, waiting());
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_EQ("1:", stamps());
    EXPECT_EQ(std::nullopt, counter(kCompany, "002"));

    // The A/P control account gone from the chart: the same refusal.
    clear("pa004");
    ui = RecordingUi();
    setIntegration("gl523", "2999");
    payment(kVendor, kMarch12, "10.00", "", 3);
    auto q = panel();
    previewAndPost(*q, kMarch1, kMarch31);
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_NE(std::string::npos,
              ui.messages[0].find("ACME1 by a cheque not yet numbered posts to account 2999"));
    EXPECT_EQ(1u, waiting());
}

TEST_F(PaymentJournal, AnotherCompanysPaymentsAreNeitherPostedNorStampedNorRemoved) {
    payment(kVendor, kMarch12, "10.00", "1001", 1);
    payment(kVendor, kMarch12, "60.00", "2001", 1, "", kOtherCompany);
    bankItem(1, "2001", "60.00", kOtherCompany);
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ(1u, p->lastPosting()->documents.size());
    EXPECT_EQ("1000=-10.00;2000=10.00", linesOf());
    const auto left = rowsWhere("pa004", "pa400", kOtherCompany);
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("2001", textOf(left[0].at("pa405")));
    EXPECT_EQ("1:", stamps(kOtherCompany));
}

TEST_F(PaymentJournal, APaymentSavedAfterPreviewWaitsForTheNextRun) {
    payment(kVendor, kMarch12, "10.00", "1001", 1);
    auto p = panel();
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    payment(kVendor, kMarch12, "20.00", "1002", 2);
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ("1000=-10.00;2000=10.00", linesOf());
    EXPECT_EQ(2u, ui.last("gl900").rows.size()) << "the sheet shows what this run posts";
    ASSERT_EQ(1u, waiting());

    auto next = panel();
    previewAndPost(*next, kMarch1, kMarch31);
    ASSERT_TRUE(next->lastPosting() && next->lastPosting()->posted);
    EXPECT_EQ("1000=-10.00;2000=10.00;1000=-20.00;2000=20.00", linesOf());
    EXPECT_EQ("010001", next->lastPosting()->batchNumber);
    EXPECT_EQ(0u, waiting());
}

// The sheet takes the payments the lock test has just read for its scope,
// once: a later sheet, or one of another scope, reads the table again and
// shows a payment saved meanwhile.
TEST_F(PaymentJournal, TheSheetReusesTheLockTestsReadOnceAndForItsScopeOnly) {
    payment(kVendor, kMarch12, "10.00", "1001", 1);
    PaymentJournalHost host(company(), {});
    ledger::DocumentScope march;
    march.start = kMarch1;
    march.end = kMarch31;
    ledger::DocumentScope all;
    const auto accountsOf = [&](const ledger::DocumentScope& scope) {
        std::vector<std::string> seen;
        host.documentAccounts(*session_, scope, [&](const std::vector<std::string>& a) {
            seen.insert(seen.end(), a.begin(), a.end());
            return true;
        });
        return seen;
    };
    const auto amounts = [&](const ledger::DocumentScope& scope) {
        std::string out;
        for (const ledger::SheetLine& line : host.sheetLines(*session_, scope))
            out += line.account + "=" + line.amount.toString(2) + ";";
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"1000", "2000"}), accountsOf(march));
    payment(kVendor, kMarch12, "20.00", "1002", 2);
    EXPECT_EQ("1000=-10.00;2000=10.00;", amounts(march)) << "the lock test's rows";
    EXPECT_EQ("1000=-10.00;2000=10.00;1000=-20.00;2000=20.00;", amounts(march))
        << "read again once the kept rows were taken";

    accountsOf(march);
    payment(kVendor, kMarch12, "30.00", "1003", 3);
    EXPECT_EQ("1000=-10.00;2000=10.00;1000=-20.00;2000=20.00;1000=-30.00;2000=30.00;",
              amounts(all))
        << "another scope reads for itself";
    EXPECT_EQ("1000=-10.00;2000=10.00;1000=-20.00;2000=20.00;1000=-30.00;2000=30.00;",
              amounts(march))
        << "and drops what the lock test kept";
}

TEST_F(PaymentJournal, TheBatchCounterStartsAtTenThousandAndWrapsToTenThousandAndOne) {
    const struct {
        std::optional<long long> counter;
        const char* batch;
    } cases[] = {{std::nullopt, "010000"}, {999999, "010001"}, {41, "000042"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batch);
        if (c.counter) setCounter(kCompany, "002", *c.counter);
        payment(kVendor, kMarch12, "10.00", "1001", 1);
        auto p = panel();
        previewAndPost(*p, kMarch1, kMarch31);
        ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
        EXPECT_EQ(c.batch, p->lastPosting()->batchNumber);
        EXPECT_EQ(c.batch, textOf(journal().back().at("gl308")));
    }
}

}  // namespace
}  // namespace torq::payables
