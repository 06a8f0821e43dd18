// The journal panel's state machine over the fifteen journal screens' rows
// and the stand-in host: which steps each screen's clicks run, what its
// period box shows and which messages it gives; the bound of the listing;
// the claim that posts each document once, also with two running copies
// pressing OK together; and a failure half-way that leaves nothing.
#include "ledger/gl_update_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "ledger/integration_record.h"
#include "ledger/journal_hosts.h"
#include "ledger/journal_test_host.h"
#include "ledger/totals_check.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/panel_company.h"

namespace torq::ledger::paneltest {
namespace {

// The steps as letters: Listing, Update sheet, Closed-period test, Date
// test, locK test, Posting, saVe.
std::string letters(const std::vector<PanelStep>& steps) {
    std::string out;
    for (PanelStep s : steps) {
        switch (s) {
            case PanelStep::Listing:
                out += 'L';
                break;
            case PanelStep::UpdateSheet:
                out += 'U';
                break;
            case PanelStep::ClosedPeriod:
                out += 'C';
                break;
            case PanelStep::DateTest:
                out += 'D';
                break;
            case PanelStep::LockTest:
                out += 'K';
                break;
            case PanelStep::Posting:
                out += 'P';
                break;
            case PanelStep::Save:
                out += 'V';
                break;
        }
    }
    return out;
}

// What kind of message each box was, in order, each kind once.
std::string kinds(const std::vector<LedgerMessage>& shown) {
    std::string out;
    for (const LedgerMessage& m : shown) {
        std::string kind = "other";
        if (m.text.find("PERMANENTLY CLOSED") != std::string::npos)
            kind = m.halvex && m.icon == 16 ? "closedH" : (m.icon == 0 ? "closed" : "closed?");
        else if (m.text.find("DATES SELECTED CONFLICT") != std::string::npos)
            kind = m.icon == 16 ? "date" : "date?";
        else if (m.text.find("G/L CODE is LOCKED") != std::string::npos)
            kind = m.halvex ? "lockH" : (m.icon == 16 ? "lockP" : "lock?");
        if (out.empty() || out.substr(out.rfind(' ') + 1) != kind) out += " " + kind;
    }
    return out.empty() ? out : out.substr(1);
}

enum Scenario { kHappy, kClosed, kOffDates, kLocked, kScenarios };

struct Outcome {
    const char* steps;
    const char* messages;
    bool posted;  // the documents are marked (and, for a ledger posting, in the ledger)
};

struct HostCase {
    const char* screen;
    const char* label;
    Outcome outcomes[kScenarios];
};

using PanelTable = PanelCompanyTest;

TEST_F(PanelTable, EachScreenRunsItsStepsShowsItsPeriodAndGivesItsMessages) {
    // Hosts with a date test and a lock test over the documents' accounts.
    const Outcome checked[] = {{"LCDKUP", "", true},
                               {"LCD", "closed", false},
                               {"LCD", "date", false},
                               {"LCDK", "lockH", false}};
    // The bank deposits show their lock messages in plain stop boxes.
    const Outcome deposits[] = {checked[0], checked[1], checked[2], {"LCDK", "lockP", false}};
    // Hosts whose locks only the posting rule finds.
    const auto unchecked = [](const char* steps, const char* closed) {
        return std::array<Outcome, kScenarios>{
            Outcome{steps, "", true}, Outcome{"LC", closed, false}, Outcome{steps, "", true},
            Outcome{steps, "lockH", false}};
    };
    const auto noPeriod =
        std::array<Outcome, kScenarios>{Outcome{"LP", "", true}, Outcome{"LP", "", true},
                                        Outcome{"LP", "", true}, Outcome{"LP", "", true}};
    const auto ar300 = unchecked("LCKUP", "closed");
    const auto oe100 = unchecked("LCUP", "closedH");
    const auto pa300 = unchecked("LCP", "closed");
    const Outcome afterSave[] = {
        {"VCP", "", true}, {"VC", "closed", false}, {"VCP", "", true}, {"VCP", "lockH", false}};
    const Outcome beforeSave[] = {
        {"CKVP", "", true}, {"C", "closed", false}, {"CKVP", "", true}, {"CK", "lockH", false}};
    // The adjustments journal: no date test, its own lock test.
    const Outcome adjustments[] = {
        {"LCKP", "", true}, {"LC", "closed", false}, {"LCKP", "", true}, {"LCK", "lockH", false}};
    const auto row = [](const char* screen, const char* label, const Outcome* o) {
        return HostCase{screen, label, {o[0], o[1], o[2], o[3]}};
    };
    const std::vector<HostCase> cases = {
        row("misc/pa500", "APR'24", checked),      row("misc/ar500", "APR'24", checked),
        row("misc/ar300", "APR'24", ar300.data()), row("misc/pa800", "APR'24", checked),
        row("misc/oe610", "APR'24", deposits),     row("misc/oe100", "APR'24", oe100.data()),
        row("misc/pa300", "APR'24", pa300.data()), row("misc/ar400", "N/A", noPeriod.data()),
        row("misc/pa400", "N/A", noPeriod.data()), row("misc/pa900", "N/A", noPeriod.data()),
        row("misc/py500", "N/A", noPeriod.data()), row("misc/ar3_frm", "APR'24", afterSave),
        row("misc/ar4_frm", "APR'24", beforeSave), row("misc/pa4_frm", "APR'24", beforeSave),
        row("misc/ar5_frm", "APR'24", afterSave),  row("progs/ar600", "APR'24", adjustments),
        row("progs/pa600", "APR'24", adjustments),
    };
    ASSERT_EQ(journalHosts().size(), cases.size());
    // The spinner is set to 4; the current period differs, so that a sheet
    // showing the current period shows.
    change("gl005", 1, {{"gl501", Value::numeric(Decimal::fromInt(5))}});
    PanelCompany clerk = company();
    clerk.accessOptions = std::string(42, '0') + "1";

    int serial = 0;
    for (const HostCase& c : cases) {
        const JournalHostConfig& config = journalHost(c.screen);
        const bool entry = config.firstClick == FirstClick::EntrySave;
        for (int scenario = 0; scenario < kScenarios; ++scenario) {
            SCOPED_TRACE(std::string(c.screen) + " scenario " + std::to_string(scenario));
            const Outcome& want = c.outcomes[scenario];
            // Earlier documents leave the journal: voided.
            {
                auto writer = newSession();
                db::Cursor& docs = writer->use("jt001");
                docs.scan([](db::Cursor& d) { d.replace("jt107", "V"); });
            }
            std::vector<std::string> numbers;
            TestJournalHost host(kCompany, config.ledgerPosting);
            if (entry) {
                numbers.push_back("E" + std::to_string(++serial));
                host.pending =
                    TestDocument{numbers.back(),          day(4, 10), kExpense, kPayables,
                                 Decimal::parse("40.00"), "ENTRY"};
            } else {
                for (int i = 0; i < 3; ++i) {
                    numbers.push_back("D" + std::to_string(++serial));
                    document(numbers.back(), day(4, 5 + i), "25.00");
                }
            }
            if (scenario == kClosed) closePeriod(kPeriod);
            if (scenario == kLocked) lockAccount(kExpense, "gl1d9", kPeriod);

            RecordingUi ui;
            GlUpdatePanel panel(session(), config, host, ui, clerk);
            EXPECT_EQ(config.firstCaptions.front(), panel.buttonCaption());
            panel.setPeriod(kPeriod);
            EXPECT_EQ(c.label, panel.periodLabel());
            panel.setUpdateJournal(true);
            if (entry) {
                panel.saveEntry();
            } else {
                panel.setStart(scenario == kOffDates ? day(3, 1) : day(4, 1));
                panel.setEnd(day(4, 30));
                panel.setDeleteJournal(true);
                panel.firstClick();
                ASSERT_EQ(GlUpdatePanel::Stage::Panel, panel.stage());
                EXPECT_EQ("OK", panel.buttonCaption());
                EXPECT_EQ(documentBound(session(), "jt001"), panel.bound());
                panel.secondClick();
                // A refused OK keeps the panel open; everything else closes it.
                EXPECT_EQ(want.messages == std::string("closed") ||
                              want.messages == std::string("closedH") ||
                              want.messages == std::string("date"),
                          !panel.closed());
            }
            EXPECT_EQ(want.steps, letters(panel.steps()));
            EXPECT_EQ(want.messages, kinds(ui.shown));
            EXPECT_TRUE(ui.asked.empty());

            const auto marks = this->marks();
            const auto lines = postedLines();
            for (const std::string& number : numbers) {
                SCOPED_TRACE(number);
                const bool saved = marks.count(number) > 0;
                EXPECT_EQ(!(entry && config.entryTests == EntryTests::BeforeSave && !want.posted),
                          saved);
                EXPECT_EQ(want.posted ? "*" : "", saved ? marks.at(number) : "");
                const int expected = want.posted && config.ledgerPosting ? 2 : 0;
                EXPECT_EQ(expected, lines.count(number) ? lines.at(number) : 0);
            }
            if (scenario == kLocked && config.lockTest == LockTest::Accounts && !entry) {
                EXPECT_EQ(1u, host.accountRowsRead.size());
            }
            EXPECT_EQ(std::string(want.steps).find('U') != std::string::npos ? 1u : 0u,
                      ui.previews.size());
            if (scenario == kHappy && config.hasSheet()) {
                ASSERT_EQ(1u, ui.previews.size());
                const RecordingUi::Preview& p = ui.previews.front();
                EXPECT_EQ("gl900", p.layout);
                EXPECT_EQ(config.sheetTitle,
                          p.header.at("rpt100").asString().substr(0, config.sheetTitle.size()));
                const std::string line = p.header.at("rpt103").asString();
                EXPECT_EQ(config.sheetPeriod == SheetPeriod::Chosen ? "Period:  4" : "Period:  5",
                          line.substr(0, line.find_last_not_of(' ') + 1));
                EXPECT_EQ(6, p.rows);
                const std::string second = p.header.at("rpt104").asString();
                if (config.sheetBatchLine) {
                    EXPECT_EQ(0u, second.find("BATCH #0")) << second;
                    EXPECT_NE(std::string::npos, second.find("     DATE: 30-APR-2024")) << second;
                } else {
                    EXPECT_EQ(std::string::npos, second.find_first_not_of(' '));
                }
            }
            if (scenario == kClosed) change("gl008", 1, {{"gl804", Value::logical(false)}});
            if (scenario == kLocked) lockAccount(kExpense, "gl1d9", 0);
        }
    }
    EXPECT_TRUE(checkPeriodTotals(session(), kCompany, FiscalYear::Current, kRetained).clean());
}

}  // namespace
}  // namespace torq::ledger::paneltest

namespace torq::ledger::paneltest {
namespace {

namespace fs = std::filesystem;

// Another running copy of the program with the payables invoice journal on
// the stand-in host: "preview" prints the April journal and answers its
// bound, "ok" posts and answers the documents it posted, "add N" saves a
// document numbered N in April.
TEST(PanelHelper, DISABLED_RunsTheJournalWhenTold) {
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as a helper of the journal panel tests";
    db::Installation installation(root, panelCatalogue(),
                                  torq::testing::databaseOptions(root, false));
    db::Location location(installation, fs::path(root) / "LOC1", false);
    db::Session session(location);
    TestJournalHost host(kCompany);
    RecordingUi ui;
    std::unique_ptr<GlUpdatePanel> panel;
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "preview") {
            panel = std::make_unique<GlUpdatePanel>(session, journalHost("misc/pa500"), host, ui,
                                                    panelCompany());
            panel->setStart(day(4, 1));
            panel->setEnd(day(4, 30));
            panel->firstClick();
            reply("bound " + std::to_string(panel->bound()));
        } else if (command == "ok") {
            panel->setPeriod(kPeriod);
            panel->setUpdateJournal(true);
            panel->secondClick();
            const auto& posted = panel->lastPosting();
            reply("posted " + std::to_string(posted ? posted->documents.size() : 0) + " " +
                  std::to_string(ui.shown.size()));
        } else if (command == "add") {
            std::string number;
            words >> number;
            const long long recno = TestJournalHost::addDocument(
                session, kCompany,
                {number, day(4, 20), kExpense, kPayables, Decimal::parse("9.00"), "LATE"});
            reply("added " + std::to_string(recno));
        }
    });
}

class PanelPosting : public PanelCompanyTest {
  protected:
    std::unique_ptr<torq::testing::ChildProcess> helper() const {
        return std::make_unique<torq::testing::ChildProcess>(
            "PanelHelper.DISABLED_*",
            std::vector<std::string>{std::string(kRootVariable) + "=" + root().string()});
    }

    // The payables invoice journal of April, printed.
    std::unique_ptr<GlUpdatePanel> preview(TestJournalHost& host, RecordingUi& ui) {
        auto panel = std::make_unique<GlUpdatePanel>(session(), journalHost("misc/pa500"), host, ui,
                                                     company());
        panel->setStart(day(4, 1));
        panel->setEnd(day(4, 30));
        panel->firstClick();
        EXPECT_EQ(GlUpdatePanel::Stage::Panel, panel->stage());
        panel->setPeriod(kPeriod);
        panel->setUpdateJournal(true);
        return panel;
    }
};

TEST_F(PanelPosting, TwoRunningCopiesPressingOkTogetherPostEveryDocumentOnce) {
    constexpr int kDocuments = 60;
    for (int i = 1; i <= kDocuments; ++i)
        document("D" + std::to_string(i), day(4, 1 + i % 28), "12.34");
    auto first = helper();
    auto second = helper();
    EXPECT_EQ("bound 60", first->send("preview"));
    EXPECT_EQ("bound 60", second->send("preview"));
    first->post("ok");
    second->post("ok");
    int posted = 0;
    for (auto* copy : {first.get(), second.get()}) {
        int documents = 0, messages = -1;
        ASSERT_EQ(2, std::sscanf(copy->answer().c_str(), "posted %d %d", &documents, &messages));
        EXPECT_EQ(0, messages);
        posted += documents;
    }
    EXPECT_EQ(kDocuments, posted);
    const auto lines = postedLines();
    for (const auto& [number, mark] : marks()) {
        EXPECT_EQ("*", mark) << number;
        EXPECT_EQ(2, lines.count(number) ? lines.at(number) : 0) << number;
    }
    EXPECT_EQ(size_t(kDocuments), lines.size());
    const TotalsCheck totals = checkPeriodTotals(session(), kCompany, FiscalYear::Current);
    EXPECT_TRUE(totals.clean());
    std::set<std::string> batches;
    for (const Row& r : rows("gl003")) batches.insert(r.at("gl308").asString());
    EXPECT_GE(2u, batches.size());
}

TEST_F(PanelPosting, ACopyKilledWhilePostingLeavesTheJournalWholeOrUntouched) {
    constexpr int kDocuments = 1500;
    {
        db::Session writer(location());
        db::Session::Transaction unit(writer);
        for (int i = 1; i <= kDocuments; ++i)
            TestJournalHost::addDocument(writer, kCompany,
                                         {"K" + std::to_string(i), day(4, 1 + i % 28), kExpense,
                                          kPayables, Decimal::parse("3.21"), "KILLED"});
        unit.commit();
    }
    // Killed at once, a little later, and late: before, while and after the
    // unit of work, wherever the moments fall on this machine.
    for (const int ms : {0, 60, 150, 400, 3000}) {
        SCOPED_TRACE(ms);
        auto copy = helper();
        ASSERT_EQ("bound 1500", copy->send("preview"));
        copy->post("ok");
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        copy->killHard();
        const auto marks = this->marks();
        const auto lines = postedLines();
        size_t claimed = 0;
        for (const auto& [number, mark] : marks) {
            const int written = lines.count(number) ? lines.at(number) : 0;
            EXPECT_EQ(mark.empty() ? 0 : 2, written) << number;
            claimed += mark.empty() ? 0 : 1;
        }
        EXPECT_TRUE(claimed == 0 || claimed == size_t(kDocuments)) << claimed;
        EXPECT_TRUE(checkPeriodTotals(session(), kCompany, FiscalYear::Current).clean());
        if (claimed) break;
    }
}

TEST_F(PanelPosting, DocumentsAnotherCopySavesAfterTheJournalWaitForTheNextRun) {
    for (const char* number : {"D1", "D2", "D3"}) document(number, day(4, 8), "10.00");
    TestJournalHost host(kCompany);
    RecordingUi ui;
    auto panel = preview(host, ui);
    EXPECT_EQ(3, panel->bound());
    {
        auto other = helper();
        EXPECT_EQ("added 4", other->send("add LATE1"));
    }
    panel->secondClick();
    EXPECT_TRUE(panel->closed());
    // The late document is neither tested, nor printed, nor posted.
    EXPECT_EQ((std::vector<long long>{1, 2, 3}), host.accountRowsRead);
    ASSERT_EQ(1u, ui.previews.size());
    EXPECT_EQ(6, ui.previews.front().rows);
    EXPECT_EQ(
        (std::map<std::string, std::string>{{"D1", "*"}, {"D2", "*"}, {"D3", "*"}, {"LATE1", ""}}),
        marks());

    RecordingUi next;
    auto again = preview(host, next);
    EXPECT_EQ(4, again->bound());
    again->secondClick();
    EXPECT_EQ("*", marks().at("LATE1"));
    EXPECT_EQ(2, postedLines().at("LATE1"));
    EXPECT_TRUE(checkPeriodTotals(session(), kCompany, FiscalYear::Current).clean());
}

TEST_F(PanelPosting, AFailureDuringThePostingLeavesNoDocumentClaimedAndNoLedgerLine) {
    for (const char* number : {"D1", "D2", "D3"}) document(number, day(4, 8), "10.00");
    const auto before = everyTable();
    // Once failing between the claim and the ledger lines, once on an
    // account row another user holds while the lines are written, and once
    // refused by the posting rule for want of the integration.
    for (int failure = 0; failure < 3; ++failure) {
        SCOPED_TRACE(failure);
        TestJournalHost host(kCompany);
        RecordingUi ui;
        auto panel = preview(host, ui);
        std::unique_ptr<db::Session> other;
        if (failure == 0)
            host.duringPosting = [](const std::vector<long long>& claimed) {
                EXPECT_EQ(3u, claimed.size());
                throw std::runtime_error("the lights went out");
            };
        if (failure == 1) {
            other = newSession();
            db::Cursor& held = other->use("gl001", "held");
            held.setOrder("GL001A");
            ASSERT_TRUE(held.seek(std::string(kCompany) + "  " + kPayables + "    "));
            ASSERT_TRUE(held.lock());
        }
        if (failure == 2) {
            // The switch goes off after the journal was printed.
            setIntegrationSwitch(false);
            panel->secondClick();
            EXPECT_EQ(std::vector<LedgerMessage>{integrationOffMessage()}, ui.shown);
            // The sheet printed before the posting says so too.
            ASSERT_EQ(1u, ui.previews.size());
            EXPECT_NE(std::string::npos, ui.previews.front().header.at("rpt103").asString().find(
                                             "Period:  4  {INTEGRATION=OFF}"));
            setIntegrationSwitch(true);
        } else if (failure == 0) {
            EXPECT_THROW(panel->secondClick(), std::runtime_error);
        } else {
            EXPECT_THROW(panel->secondClick(), db::DbError);
        }
        EXPECT_FALSE(session().inTransaction());
        EXPECT_EQ(before, everyTable());
    }
}

}  // namespace
}  // namespace torq::ledger::paneltest

namespace torq::ledger::paneltest {
namespace {

using PanelFirstClick = PanelCompanyTest;

TEST_F(PanelFirstClick, EachChoiceOfTheSelectionEndsOrGoesOnAsItsScreenSays) {
    document("D1", day(4, 3), "10.00");
    const long long posted = document("D2", day(4, 9), "20.00");
    change("jt001", posted, {{"jt106", Value::character("*")}});
    enum Box {
        kNone,
        kEditList,
        kIntegration,
        kHistory,
        kSheet,
        kSheetHistory,
        kSheetSummary,
        kDelete
    };
    const struct {
        const char* screen;
        Box box;
        bool bothDates;
        bool monthWithoutDocuments;
        const char* steps;
        GlUpdatePanel::Stage stage;
        std::vector<std::string> listed;  // what the listing program listed
        const char* layout;               // the sheet previewed, "" for none
    } cases[] = {
        {"misc/pa500", kNone, true, false, "L", GlUpdatePanel::Stage::Panel, {"D1"}, ""},
        {"misc/pa500", kNone, false, false, "L", GlUpdatePanel::Stage::Panel, {"D1"}, ""},
        {"misc/pa500", kNone, true, true, "L", GlUpdatePanel::Stage::Closed, {}, ""},
        {"misc/pa500", kEditList, true, false, "L", GlUpdatePanel::Stage::Closed, {"D1"}, ""},
        {"misc/pa500", kIntegration, true, false, "L", GlUpdatePanel::Stage::Closed, {"D1"}, ""},
        {"misc/pa500", kHistory, false, false, "", GlUpdatePanel::Stage::Selection, {}, ""},
        {"misc/pa500", kHistory, true, false, "L", GlUpdatePanel::Stage::Closed, {"D1", "D2"}, ""},
        {"misc/pa500", kSheet, true, false, "U", GlUpdatePanel::Stage::Closed, {}, "gl900"},
        {"misc/pa500", kSheetHistory, true, false, "U", GlUpdatePanel::Stage::Closed, {}, "gl900"},
        {"misc/oe100", kSheetSummary, true, false, "U", GlUpdatePanel::Stage::Closed, {}, "gl901"},
        {"misc/oe610", kSheet, true, false, "L", GlUpdatePanel::Stage::Panel, {"D1"}, ""},
        {"misc/ar400", kDelete, false, false, "", GlUpdatePanel::Stage::Selection, {}, ""},
        {"misc/ar400", kNone, true, false, "L", GlUpdatePanel::Stage::Closed, {"D1"}, ""},
        {"misc/ar400", kDelete, true, false, "L", GlUpdatePanel::Stage::Panel, {"D1"}, ""},
    };
    const auto before = everyTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " box " + std::to_string(c.box) +
                     (c.bothDates ? " dates" : ""));
        TestJournalHost host(kCompany);
        RecordingUi ui;
        GlUpdatePanel panel(session(), journalHost(c.screen), host, ui, company());
        if (c.bothDates) {
            panel.setStart(c.monthWithoutDocuments ? day(5, 1) : day(4, 1));
            panel.setEnd(c.monthWithoutDocuments ? day(5, 31) : day(4, 30));
        } else {
            panel.setStart(Date());
            panel.setEnd(Date());
        }
        panel.setEditList(c.box == kEditList);
        panel.setIntegrationList(c.box == kIntegration);
        panel.setHistory(c.box == kHistory || c.box == kSheetHistory);
        panel.setUpdateSheet(c.box == kSheet || c.box == kSheetHistory || c.box == kSheetSummary);
        panel.setSummary(c.box == kSheetSummary);
        panel.setDeleteJournal(c.box == kDelete);
        panel.firstClick();
        EXPECT_EQ(c.steps, letters(panel.steps()));
        EXPECT_EQ(c.stage, panel.stage());
        if (!std::string(c.steps).empty() && c.steps[0] == 'L') {
            ASSERT_EQ(1u, host.listed.size());
            EXPECT_EQ(c.listed, host.listed.front());
            EXPECT_EQ(c.box == kEditList, host.requests.front().editList);
            EXPECT_EQ(c.box == kIntegration, host.requests.front().integrationList);
        } else {
            EXPECT_TRUE(host.listed.empty());
        }
        ASSERT_EQ(std::string(c.layout).empty() ? 0u : 1u, ui.previews.size());
        if (!ui.previews.empty()) {
            EXPECT_EQ(c.layout, ui.previews.front().layout);
            // The unposted document only (with the history box the posted
            // one too); the summary form one row per account.
            EXPECT_EQ(c.box == kSheetHistory ? 4 : 2, ui.previews.front().rows);
            if (c.box == kSheetSummary) {
                EXPECT_EQ("detail2", ui.previews.front().alias);
                EXPECT_EQ(Decimal::parse("10.00"),
                          ui.previews.front().details[0].at("t203").asDecimal());
                EXPECT_EQ(Decimal::parse("10.00"),
                          ui.previews.front().details[1].at("t204").asDecimal());
            }
        }
        // A second first click does nothing once the panel is shown.
        if (panel.stage() == GlUpdatePanel::Stage::Panel) {
            panel.firstClick();
            EXPECT_EQ(1u, host.listed.size());
        }
        EXPECT_EQ(before, everyTable());
    }
}

TEST_F(PanelFirstClick, TheBankDepositsPrintTheirSheetAtOkAndStartWithTheCurrentMonth) {
    document("D1", day(4, 3), "10.00");
    TestJournalHost host(kCompany);
    RecordingUi ui;
    GlUpdatePanel panel(session(), journalHost("misc/oe610"), host, ui, company(), day(4, 17));
    EXPECT_EQ(day(4, 1), panel.start());
    EXPECT_EQ(day(4, 30), panel.end());
    panel.setUpdateSheet(true);
    panel.firstClick();
    ASSERT_EQ(GlUpdatePanel::Stage::Panel, panel.stage());
    panel.setPeriod(kPeriod);
    panel.secondClick();
    EXPECT_EQ("LCDU", letters(panel.steps()));
    ASSERT_EQ(1u, ui.previews.size());
    EXPECT_EQ("", marks().at("D1"));
    EXPECT_TRUE(panel.closed());
}

TEST_F(PanelFirstClick, TheReceiptEntryPostsOnlyForTheSupervisorOrPosition43) {
    const struct {
        const char* user;
        std::string options;
        bool posts;
    } cases[] = {{"CLERK", std::string(42, '1') + "0", false},
                 {"CLERK", std::string(42, '0') + "1", true},
                 {"SUPERVISOR", "", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + c.options);
        TestJournalHost host(kCompany);
        const std::string number = "R" + std::to_string(++n);
        host.pending =
            TestDocument{number, day(4, 2), kBank, kReceivable, Decimal::parse("50.00"), "RECEIPT"};
        RecordingUi ui;
        PanelCompany who = company(c.user);
        who.accessOptions = c.options;
        GlUpdatePanel panel(session(), journalHost("misc/ar5_frm"), host, ui, who);
        EXPECT_EQ(c.posts, panel.entryControlsEnabled());
        panel.setPeriod(kPeriod);
        panel.setUpdateJournal(true);
        EXPECT_TRUE(panel.saveEntry());
        EXPECT_EQ(c.posts ? "VCP" : "V", letters(panel.steps()));
        EXPECT_EQ(c.posts ? "*" : "", marks().at(number));
    }
}

}  // namespace
}  // namespace torq::ledger::paneltest

namespace torq::ledger::paneltest {
namespace {

class PanelClaim : public PanelCompanyTest {
  protected:
    // D1 to D6 at record numbers 1 to 6: D1 (Apr 3) and D6 (Apr 20) waiting,
    // D2 (Apr 9) posted, D3 (Apr 12) void, D4 dated Mar 30 and D5 (Apr 4)
    // another company's.
    void sixDocuments() {
        document("D1", day(4, 3), "1.00");
        const long long posted = document("D2", day(4, 9), "1.00");
        const long long voided = document("D3", day(4, 12), "1.00");
        document("D4", day(3, 30), "1.00");
        {
            db::Session writer(location());
            TestJournalHost::addDocument(
                writer, "ABCD",
                {"D5", day(4, 4), kExpense, kPayables, Decimal::parse("1.00"), "OTHER COMPANY"});
        }
        document("D6", day(4, 20), "1.00");
        change("jt001", posted, {{"jt106", Value::character("*")}});
        change("jt001", voided, {{"jt107", Value::character("*")}});
    }
};

TEST_F(PanelClaim, TheClaimTakesTheUnpostedLiveDocumentsOfTheCompanyInTheBoundAndTheRange) {
    sixDocuments();
    EXPECT_EQ(6, documentBound(session(), "jt001"));
    const struct {
        long long first, bound;
        Date start, end;
        std::vector<long long> claimed;
    } cases[] = {
        {1, 5, day(4, 1), day(4, 30), {1}},  {1, 0, day(4, 1), day(4, 30), {1, 6}},
        {1, 5, Date(), Date(), {1, 4}},      {1, 5, day(4, 1), Date(), {1, 4}},
        {4, 4, Date(), Date(), {4}},         {7, 9, Date(), Date(), {}},
        {1, 60, day(3, 1), day(3, 31), {4}},
    };
    const TestJournalHost host(kCompany);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.bound));
        DocumentScope scope;
        scope.firstRecno = c.first;
        scope.bound = c.bound;
        scope.start = c.start;
        scope.end = c.end;
        db::Session::Transaction unit(session());
        EXPECT_EQ(c.claimed, claimDocuments(session(), host.claimRule(), scope));
        // Claimed again in the same unit, nothing is left.
        EXPECT_TRUE(claimDocuments(session(), host.claimRule(), scope).empty());
    }
    // Each unit rolled back: nothing stays claimed.
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"D1", ""}, {"D2", "*"}, {"D3", ""}, {"D4", ""}, {"D5", ""}, {"D6", ""}}),
              marks());
    try {
        claimDocuments(session(), host.claimRule(), DocumentScope{});
        ADD_FAILURE() << "a claim outside a unit of work";
    } catch (const db::DbError& e) {
        EXPECT_EQ(2052, e.number());
    }
}

TEST_F(PanelClaim, TheScopeListsTheRowsTheClaimTakesAndThePostedOnesWhenAsked) {
    sixDocuments();
    const struct {
        long long first, bound;
        Date start, end;
        bool withPosted;
        std::vector<long long> listed;
    } cases[] = {
        {1, 5, day(4, 1), day(4, 30), false, {1}}, {1, 0, day(4, 1), day(4, 30), false, {1, 6}},
        {1, 0, Date(), Date(), false, {1, 4, 6}},  {1, 0, day(4, 1), day(4, 30), true, {1, 2, 6}},
        {2, 4, Date(), Date(), true, {2, 4}},      {1, 60, day(4, 1), Date(), true, {1, 2, 4, 6}},
        {7, 9, Date(), Date(), true, {}},
    };
    const TestJournalHost host(kCompany);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.bound) +
                     (c.withPosted ? " with posted" : ""));
        DocumentScope scope;
        scope.firstRecno = c.first;
        scope.bound = c.bound;
        scope.start = c.start;
        scope.end = c.end;
        scope.withPosted = c.withPosted;
        // A read: no unit of work, nothing marked.
        EXPECT_EQ(c.listed, scopeDocuments(session(), host.claimRule(), scope));
        if (c.withPosted) continue;
        db::Session::Transaction unit(session());
        EXPECT_EQ(c.listed, claimDocuments(session(), host.claimRule(), scope));
    }
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"D1", ""}, {"D2", "*"}, {"D3", ""}, {"D4", ""}, {"D5", ""}, {"D6", ""}}),
              marks());
}

// A host of steps runs the steps it was given; a step left out does what a
// journal without it does, and a scope without a bound posts nothing.
TEST_F(PanelClaim, AHostOfStepsRunsItsStepsAndLeavesOutWhatItWasNotGiven) {
    std::vector<std::string> ran;
    JournalSteps steps;
    steps.listing = [&](db::Session&, const ListingRequest&) -> std::optional<long long> {
        ran.push_back("listing");
        return 3;
    };
    steps.sheetLines = [&](db::Session&, const DocumentScope&) {
        ran.push_back("sheet");
        return std::vector<SheetLine>{};
    };
    steps.post = [&](db::Session&, const JournalPosting& posting) {
        ran.push_back("post " + std::to_string(posting.scope.bound));
        JournalPostingResult r;
        r.posted = true;
        return r;
    };
    SubLedgerJournalHost host(steps);
    EXPECT_EQ(3, host.listing(session(), {}));
    bool visited = false;
    host.documentAccounts(session(), {}, [&](const std::vector<std::string>&) {
        visited = true;
        return true;
    });
    EXPECT_FALSE(visited);
    EXPECT_TRUE(host.sheetLines(session(), {}).empty());
    EXPECT_FALSE(host.sheetIntegration(session()).has_value());
    for (long long bound : {0LL, -1LL, 3LL}) {
        JournalPosting posting;
        posting.scope.bound = bound;
        EXPECT_EQ(bound > 0, host.post(session(), posting).posted) << bound;
    }
    EXPECT_EQ((std::vector<std::string>{"listing", "sheet", "post 3"}), ran);

    steps.documentAccounts = [](db::Session&, const DocumentScope&,
                                const JournalSteps::AccountVisit& visit) {
        for (const char* account : {"1000", "2000"})
            if (!visit({account})) return;
    };
    steps.sheetIntegration = [](db::Session&) -> std::optional<bool> { return false; };
    SubLedgerJournalHost full(steps);
    std::vector<std::string> seen;
    full.documentAccounts(session(), {}, [&](const std::vector<std::string>& accounts) {
        seen.insert(seen.end(), accounts.begin(), accounts.end());
        return false;  // the lock test stops at the first locked account
    });
    EXPECT_EQ(std::vector<std::string>{"1000"}, seen);
    EXPECT_EQ(std::optional<bool>(false), full.sheetIntegration(session()));
}

}  // namespace
}  // namespace torq::ledger::paneltest

namespace torq::ledger::paneltest {
namespace {

using PanelIntegration = PanelCompanyTest;

// A host whose blank credit accounts are taken from the payables control
// gl523, as a sub-ledger's lines take a default account.
class DefaultCreditHost : public TestJournalHost {
  public:
    using TestJournalHost::TestJournalHost;
    std::vector<SheetLine> sheetLines(db::Session& session, const DocumentScope& scope) override {
        std::vector<SheetLine> lines = TestJournalHost::sheetLines(session, scope);
        const auto record = readIntegrationRecord(session, kCompany);
        for (SheetLine& l : lines)
            if (l.amount.sign() < 0 && l.account.find_first_not_of(' ') == std::string::npos) {
                l.account = record ? record->account("gl523") : std::string();
                l.field = "gl523";
            }
        return lines;
    }
};

// With the switch on, a posting whose lines take a default account that is
// not named is refused before anything is printed or posted, naming that
// account alone by its caption and page (not every default of the screen,
// not the retained-earnings account), and offering the screen that names
// it, on that account. With it named, the same posting goes through
// without a retained-earnings account; with the switch off, nothing is
// asked for and the sheet says so.
TEST_F(PanelIntegration, ARefusalNamesOnlyTheAccountsItsLinesNeedAndOffersTheirScreen) {
    DefaultCreditHost host(kCompany);
    document("INV-1", day(4, 10), "10.00", kExpense, "");
    setDefault("gl523", "");
    setDefault("gl530", "");
    setDefault("gl502", "");
    {
        RecordingUi ui;
        ui.answers = {true};
        GlUpdatePanel panel(session(), journalHost("misc/pa500"), host, ui, company());
        panel.setStart(day(4, 1));
        panel.setEnd(day(4, 30));
        panel.firstClick();
        ASSERT_EQ(GlUpdatePanel::Stage::Panel, panel.stage());
        EXPECT_TRUE(panel.integrationReady());
        EXPECT_EQ(std::vector<std::string>{"gl523"}, panel.missingAccounts());
        panel.setPeriod(kPeriod);
        panel.setUpdateJournal(true);
        panel.secondClick();
        ASSERT_EQ(1u, ui.asked.size());
        const std::string& said = ui.asked.front().text;
        EXPECT_NE(std::string::npos, said.find("\nPayables control, on the page Payables\n"))
            << said;
        for (const char* unneeded : {"Vehicle inventory", "Retained earnings", "gl5"})
            EXPECT_EQ(std::string::npos, said.find(unneeded)) << unneeded << " in " << said;
        EXPECT_EQ(std::vector<std::string>{"gl523"}, ui.opened);
        EXPECT_TRUE(ui.previews.empty()) << "the update sheet was printed";
        EXPECT_FALSE(panel.ran(PanelStep::Posting));
        EXPECT_EQ("", marks().at("INV-1"));
        EXPECT_EQ(GlUpdatePanel::Stage::Panel, panel.stage()) << "OK may be pressed again";
    }
    setDefault("gl523", kPayables);
    {
        RecordingUi ui;
        ui.answers = {true};
        GlUpdatePanel panel(session(), journalHost("misc/pa500"), host, ui, company());
        panel.setStart(day(4, 1));
        panel.setEnd(day(4, 30));
        panel.firstClick();
        panel.setPeriod(kPeriod);
        panel.setUpdateJournal(true);
        EXPECT_TRUE(panel.missingAccounts().empty());
        panel.secondClick();
        EXPECT_TRUE(ui.opened.empty());
        EXPECT_TRUE(panel.ran(PanelStep::Posting));
    }
    setIntegrationSwitch(false);
    {
        RecordingUi ui;
        GlUpdatePanel panel(session(), journalHost("misc/pa500"), host, ui, company());
        EXPECT_FALSE(panel.integrationReady());
        EXPECT_TRUE(panel.missingAccounts().empty());
    }
}

// The sheet's header tells the state the company is in: the switch off, or
// on with accounts of the lines not yet named.
TEST(UpdateSheetHeader, TheHeaderTellsTheSwitchAndTheAccountsNotNamed) {
    EXPECT_EQ("Period:  4", sheetPeriodLine(4, true));
    EXPECT_EQ("Period:  4  {INTEGRATION=OFF}", sheetPeriodLine(4, false, true));
    EXPECT_EQ("Period:  4  {ACCOUNTS NOT NAMED}", sheetPeriodLine(4, true, true));
    struct Line {
        std::string account, field;
    };
    EXPECT_EQ((std::vector<std::string>{"gl523", "gl510"}),
              unnamedFields(std::vector<Line>{{"5300", ""},
                                              {"", "gl523"},
                                              {"  ", "gl510"},
                                              {"", "gl523"},
                                              {"1310", "gl511"},
                                              {"", ""}}));
}

}  // namespace
}  // namespace torq::ledger::paneltest
