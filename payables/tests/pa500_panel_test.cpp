// The payables invoice journal on the sub-ledger journal panel, headless:
// the period label and the opening period, the exclusive boxes, the date
// boxes, what Preview prints and whether the panel stays, the date and
// closed-period tests on OK, the lock test, and a row saved after Preview.
#include <gtest/gtest.h>

#include "ledger/journal_hosts.h"
#include "platform/db/cursor.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using Stage = ledger::GlUpdatePanel::Stage;

const Date kMarch1 = day(2024, 3, 1);
const Date kMarch31 = day(2024, 3, 31);

class Pa500Panel : public PaJournalTest {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        host_.emplace(company(), ui.listingPreview());
    }
    std::unique_ptr<ledger::GlUpdatePanel> panel(const std::string& user = "CLERK") {
        host_.emplace(company(user), ui.listingPreview());
        return std::make_unique<ledger::GlUpdatePanel>(*session_, ledger::journalHost("misc/pa500"),
                                                       *host_, ui, panelCompany(user),
                                                       day(2024, 3, 20));
    }
    void calendar(int yearEnd, int year) {
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        de001.replace({{"de1g6", Value::numeric(Decimal::fromInt(yearEnd))},
                       {"de1g7", Value::numeric(Decimal::fromInt(year))}});
        session_->close("setup");
    }
    void closePeriod(const char* flag) {
        db::Cursor& gl008 = session_->use("gl008", "setup");
        gl008.goTop();
        gl008.replace(flag, Value::logical(true));
        session_->close("setup");
    }
    bool shown(const std::string& part) const {
        for (const std::string& m : ui.messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    size_t journalLines() { return rows("gl003").size(); }
    std::optional<PaInvoiceJournalHost> host_;
};

TEST_F(Pa500Panel, ThePeriodLabelFollowsTheFiscalCalendarAndTheYearBoxes) {
    const struct {
        int yearEnd, year, period;
        bool previous, future;
        const char* label;
    } cases[] = {{3, 2025, 1, false, false, "APR'24"},  {3, 2025, 9, false, false, "DEC'24"},
                 {3, 2025, 10, false, false, "JAN'25"}, {3, 2025, 1, true, false, "APR'23"},
                 {3, 2025, 10, false, true, "JAN'26"},  {12, 2025, 1, false, false, "JAN'25"},
                 {12, 2025, 12, false, false, "DEC'25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        calendar(c.yearEnd, c.year);
        auto p = panel();
        p->setPeriod(c.period);
        p->setPreviousYear(c.previous);
        p->setFutureYear(c.future);
        EXPECT_EQ(c.label, p->periodLabel());
    }
}

TEST_F(Pa500Panel, ACurrentPeriodOutsideOneToTwelveOpensOnPeriodOne) {
    for (int current : {0, 13, 7}) {
        db::Cursor& gl005 = session_->use("gl005", "setup");
        for (gl005.goTop(); !gl005.eof(); gl005.skip())
            gl005.replace("gl501", Value::numeric(Decimal::fromInt(current)));
        session_->close("setup");
        EXPECT_EQ(current == 7 ? 7 : 1, panel()->period()) << current;
    }
}

TEST_F(Pa500Panel, TheListBoxesAndTheYearBoxesExcludeEachOther) {
    auto p = panel();
    p->setEditList(true);
    p->setIntegrationList(true);
    EXPECT_FALSE(p->editList());
    EXPECT_TRUE(p->integrationList());
    p->setEditList(true);
    EXPECT_FALSE(p->integrationList());
    p->setPreviousYear(true);
    p->setFutureYear(true);
    EXPECT_FALSE(p->previousYear());
    p->setPreviousYear(true);
    EXPECT_FALSE(p->futureYear());
    p->setPreviousYear(false);
    EXPECT_FALSE(p->previousYear() || p->futureYear());
}

TEST_F(Pa500Panel, ADateLeftOnTheWrongSideOfItsPartnerIsEmptied) {
    auto p = panel();
    p->setEnd(kMarch1);
    p->setStart(kMarch31);
    EXPECT_FALSE(p->leaveStart());
    EXPECT_TRUE(p->start().isEmpty());
    p->setStart(kMarch31);
    p->setEnd(kMarch1);
    EXPECT_FALSE(p->leaveEnd());
    EXPECT_TRUE(p->end().isEmpty());
    // An empty partner never empties the other.
    p->setStart(kMarch31);
    EXPECT_TRUE(p->leaveStart());
    EXPECT_EQ(kMarch31, p->start());
}

TEST_F(Pa500Panel, PreviewPrintsAndClosesUnlessItIsThePlainJournal) {
    invoice(acme());
    const struct {
        const char* what;
        std::function<void(ledger::GlUpdatePanel&)> boxes;
        const char* layout;
        Stage stage;
    } cases[] = {
        {"the plain journal", [](ledger::GlUpdatePanel&) {}, "pa500", Stage::Panel},
        {"G/L Update Sheet", [](ledger::GlUpdatePanel& p) { p.setUpdateSheet(true); }, "gl900",
         Stage::Closed},
        {"history with both dates", [](ledger::GlUpdatePanel& p) { p.setHistory(true); }, "pa500",
         Stage::Closed},
        {"Edit List", [](ledger::GlUpdatePanel& p) { p.setEditList(true); }, "pa510",
         Stage::Closed},
        {"the confirmation", [](ledger::GlUpdatePanel& p) { p.setIntegrationList(true); }, "pa511",
         Stage::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.previews.clear();
        auto p = panel();
        p->setStart(kMarch1);
        p->setEnd(kMarch31);
        c.boxes(*p);
        p->firstClick();
        ASSERT_EQ(1u, ui.previews.size());
        EXPECT_EQ(c.layout, ui.previews[0].layout);
        EXPECT_EQ(c.stage, p->stage());
    }
    // History with a date missing does nothing.
    ui.previews.clear();
    auto p = panel();
    p->setHistory(true);
    p->setStart(kMarch1);
    p->firstClick();
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_EQ(Stage::Selection, p->stage());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Pa500Panel, TheSheetsHeaderShowsThePeriodAndAnIntegrationOffMark) {
    invoice(acme());
    for (const char* country : {"CAN", "MEX"}) {
        country_ = country;
        ui.previews.clear();
        auto p = panel();
        p->setUpdateSheet(true);
        p->firstClick();
        const Shown sheet = ui.last("gl900");
        EXPECT_EQ("Invoice Journal {Payables}", sheet.header.at("rpt100"));
        EXPECT_EQ(std::string("Period:  3") +
                      (country == std::string("MEX") ? "  {INTEGRATION=OFF}" : ""),
                  sheet.header.at("rpt103"));
    }
}

TEST_F(Pa500Panel, EmptyDatesListEveryUnpostedInvoiceAndOnlyTheSupervisorMayPostThem) {
    RegisterRow april = acme();
    april.date = day(2024, 4, 2);
    invoice(april);
    for (const char* user : {"CLERK", "SUPERVISOR"}) {
        SCOPED_TRACE(user);
        ui.messages.clear();
        ui.questions.clear();
        auto p = panel(user);
        previewAndPost(*p, {}, {});
        EXPECT_EQ(1u, ui.last("pa500").rows.size());
        if (std::string(user) == "CLERK") {
            ASSERT_EQ(1u, ui.messages.size());
            EXPECT_TRUE(shown("YOU MAY NOT PROCEED: NO DATES WERE CHOSEN"));
            EXPECT_TRUE(ui.questions.empty());
            EXPECT_EQ(0u, journalLines());
            EXPECT_EQ(Stage::Panel, p->stage());
        } else {
            ASSERT_EQ(1u, ui.questions.size());
            EXPECT_NE(std::string::npos, ui.questions[0].find("{SUPERVISOR}"));
            // No dates were chosen: the question says so and names the period.
            EXPECT_NE(std::string::npos,
                      ui.questions[0].find("NO DATES WERE CHOSEN: EVERY DOCUMENT LISTED IS "
                                           "POSTED TO FISCAL PERIOD #"));
            EXPECT_EQ(std::string::npos, ui.questions[0].find("CONFLICT"));
            EXPECT_EQ(3u, journalLines());
        }
    }
}

TEST_F(Pa500Panel, TheDatesMustLieInThePeriodsMonth) {
    const struct {
        Date start, end;
        bool future;
        int period;
        bool passes;
    } cases[] = {{kMarch1, kMarch31, false, 3, true},
                 {kMarch1, day(2024, 4, 1), false, 3, false},
                 {day(2023, 3, 1), day(2023, 3, 31), false, 3, false},
                 {day(2025, 3, 1), day(2025, 3, 31), true, 3, true},
                 {kMarch1, kMarch31, true, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toDtos() + " " + std::to_string(c.future));
        ui.messages.clear();
        auto p = panel();
        p->setStart(c.start);
        p->setEnd(c.end);
        // Nothing to list would close the panel: list the history's range instead.
        invoice(acme(), "INV-" + c.start.toDtos());
        {
            db::Cursor& pa003 = session_->use("pa003", "setup");
            pa003.goBottom();
            pa003.replace("pa303", Value::date(c.start));
            session_->close("setup");
        }
        p->firstClick();
        ASSERT_EQ(Stage::Panel, p->stage());
        p->setPeriod(c.period);
        p->setFutureYear(c.future);
        p->secondClick();
        EXPECT_EQ(c.passes, !shown("CONFLICT"));
        EXPECT_EQ(c.passes, p->closed());
        TearDown();
        SetUp();
    }
}

TEST_F(Pa500Panel, OkWithoutUpdateJournalClosesWithoutPosting) {
    const long long recno = invoice(acme());
    auto p = panel();
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    p->setPeriod(3);
    p->secondClick();
    EXPECT_TRUE(p->closed());
    EXPECT_FALSE(p->ran(ledger::PanelStep::Posting));
    EXPECT_EQ("", register_row_at(*session_, recno)->posted);
}

TEST_F(Pa500Panel, AClosedPeriodRefusesTheUpdateButNotTheFutureYear) {
    invoice(acme());
    closePeriod("gl803");
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    EXPECT_TRUE(shown("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED"));
    EXPECT_EQ(0u, journalLines());
    ui.messages.clear();
    p = panel();
    p->setStart(day(2025, 3, 1));
    p->setEnd(day(2025, 3, 31));
    {
        db::Cursor& pa003 = session_->use("pa003", "setup");
        pa003.goTop();
        pa003.replace("pa303", Value::date(day(2025, 3, 5)));
        session_->close("setup");
    }
    p->firstClick();
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->setFutureYear(true);
    p->secondClick();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0];
    EXPECT_EQ(3u, rows("gl007").size());
}

TEST_F(Pa500Panel, ALockedAccountStopsTheRunWithItsMessages) {
    RegisterRow r = acme();
    r.line(2) = {kExpense, money("0.00"), ""};
    invoice(r);
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (gl001.goTop(); !gl001.eof(); gl001.skip())
        if (textOf(gl001.value("gl101")) == kExpense && textOf(gl001.value("gl100")) == kCompany)
            gl001.replace("gl1d9", Value::numeric(Decimal::fromInt(3)));
    session_->close("setup");
    auto p = panel();
    previewAndPost(*p, kMarch1, kMarch31);
    // One message for each line on the account.
    ASSERT_EQ(2u, ui.messages.size());
    EXPECT_EQ(
        "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 6200\n"
        "G/L CODE is LOCKED from PERIOD:01 to PERIOD:03",
        ui.messages[0]);
    EXPECT_FALSE(p->ran(ledger::PanelStep::Posting));
    EXPECT_EQ(0u, journalLines());
    ui.messages.clear();
    // Period 4 passes.
    p = panel();
    p->setStart(day(2024, 4, 1));
    p->setEnd(day(2024, 4, 30));
    {
        db::Cursor& pa003 = session_->use("pa003", "setup");
        pa003.goTop();
        pa003.replace("pa303", Value::date(day(2024, 4, 5)));
        session_->close("setup");
    }
    p->firstClick();
    p->setUpdateJournal(true);
    p->setPeriod(4);
    p->secondClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(4u, journalLines());
}

TEST_F(Pa500Panel, ARowSavedAfterPreviewIsNeitherSheetedNorPosted) {
    const long long listed = invoice(acme());
    auto p = panel();
    p->setStart(kMarch1);
    p->setEnd(kMarch31);
    p->firstClick();
    RegisterRow late = acme();
    late.control = "1000001";
    const long long saved = invoice(late, "INV-779");
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    const Shown sheet = ui.last("gl900");
    EXPECT_EQ(3u, sheet.rows.size());
    EXPECT_EQ("*", register_row_at(*session_, listed)->posted);
    EXPECT_EQ("", register_row_at(*session_, saved)->posted);
    EXPECT_EQ(3u, journalLines());
}

TEST_F(Pa500Panel, WithIntegrationOnAMissingAccountRefusesBeforeAnyQuestionOrPrint) {
    const long long recno = invoice(acme());
    setIntegration("gl523", "");
    // The supervisor without dates would be asked about the dates first.
    auto p = panel("SUPERVISOR");
    p->firstClick();
    ASSERT_EQ(Stage::Panel, p->stage());
    ui.previews.clear();
    p->setUpdateJournal(true);
    p->setPeriod(3);
    p->secondClick();
    ledger::testing::expectIntegrationRefusal(*p, ui,
                                              "\nPayables control, on the page Payables\n");
    EXPECT_EQ(std::vector<std::string>{"gl523"}, ui.opened);
    EXPECT_EQ("", register_row_at(*session_, recno)->posted);
    EXPECT_EQ(0u, journalLines());

    // Named, the same OK posts the invoice once.
    setIntegration("gl523", kPayable);
    ui.messages.clear();
    ui.questions.clear();
    p->secondClick();
    ASSERT_TRUE(p->lastPosting());
    EXPECT_TRUE(p->lastPosting()->posted) << ::testing::PrintToString(ui.messages);
    EXPECT_EQ(1u, p->lastPosting()->documents.size());
    EXPECT_EQ("*", register_row_at(*session_, recno)->posted);
    EXPECT_EQ(3u, journalLines());
}

}  // namespace
}  // namespace torq::payables
