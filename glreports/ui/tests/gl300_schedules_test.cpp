// The schedules from the general ledger report setup offscreen: the
// schedule previewed under its run, each layout as a PDF read back, the
// clearing with its question for the supervisor alone, and the registered
// runs.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "glreports/schedules.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "glreports/ui/gl300.h"
#include "glreports/ui/gl300m.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

namespace mb = framework::mb;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::singleSpaced;
using ui::gl_frm300;
using Lines = std::vector<std::string>;

// Two accounts of one schedule kind share five journal lines, and most expected figures below
// follow from them. STK1 nets to zero (500.00 - 500.00), STK2 is open at 1,234.00 - 34.00 =
// 1,200.00 and STK3 at 77.00, so the report total is 1,277.00. By account that is 1,234.00 for
// 1401 and -34.00 + 77.00 = 43.00 for 1402. Changing a line here shifts the totals in several
// tests.
class Gl300SchedulesTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the fixture would go on posting into a database that may not be there.
        if (HasFatalFailure()) return;
        setCurrentPeriod(kCompany, 7);
        ui::registerGl300Forms(registry);
        for (const char* a : {"1401", "1402"}) {
            addAccount(kCompany, a, "CURRENT ASSETS");
            // The kind is tied to the accounts through gl160. A kind that no account carries, such
            // as PREPAIDS here, gives an empty schedule.
            setAccountField(kCompany, a, "gl160", Value::character("VEHICLE INVENTORY"));
        }
        // These are the only two lines the clearing may mark, hence "2 lines of 1 control number"
        // further down.
        post(0, "1401", 1, "500.00", "STK1");  // settled
        post(0, "1401", 2, "-500.00", "STK1");
        // The two STK2 lines lie in different tables and under different accounts, so a schedule
        // that read one table alone would show 1,234.00 or -34.00 instead of the net 1,200.00.
        post(0, "1401", 2, "1234.00", "STK2");  // open over two years
        post(1, "1402", 5, "-34.00", "STK2");
        post(0, "1402", 3, "77.00", "STK3");
    }
    // Appends one journal line, to the table of the current year for 0 and to that of the earlier
    // years for 1. The period also serves as the month of the 2024 date, so it must be 1 to 12.
    void post(int table, const std::string& account, int period, const char* amount,
              const std::string& control) {
        // The field prefix has to follow the same table index as the cursor opened on the next
        // line, or the appended names would not belong to the table.
        const auto f = [&](int n) { return ledger::letteredField(table == 0 ? "gl3" : "gl4", n); };
        db::Cursor& c = session_->use(ledger::keptJournalTables()[size_t(table)], "fixture_lines");
        c.append({{f(0), Value::character(kCompany)},
                  {f(1), Value::character(account)},
                  {f(2), Value::numeric(Decimal::fromInt(period))},
                  {f(3), Value::numeric(Decimal::fromInt(++sequence_))},
                  {f(4), Value::date(Date::fromYmd(2024, period, 1))},
                  {f(5), Value::character("J/E")},
                  {f(6), Value::character("STOCK LINE " + std::to_string(sequence_))},
                  {f(7), Value::numeric(Decimal::parse(amount))},
                  {f(8), Value::character("000001")},
                  {f(11), Value::character(control)}});
        session_->close("fixture_lines");
    }
    // Opens a new setup screen on choice 2, the schedules, and picks the kind. The radio button is
    // clicked, not just set, and comes first because the kind box is disabled until that choice is
    // made. An empty kind lands on the blank row of the box.
    gl_frm300& schedules(const char* kind = "VEHICLE INVENTORY") {
        gl_frm300& f = open<gl_frm300>("misc/gl300");
        f.Optiongroup2->button(2)->click();
        f.cmbSchedule->setCurrentIndex(f.cmbSchedule->findText(kind));
        return f;
    }
    // The rows the preview showed, as "control account amount".
    Lines previewed(gl_frm300& f) {
        Lines out;
        // The second function runs while the preview is up, the time at which the report's cursors
        // can be read through the screen's own session. The heading goes in first, so a result of
        // n lines has n + 1 entries.
        const bool shown = whilePreviewed([&] { f.cmd_OK->click(); }, [&] {
            db::Session& s = *f.session();
            out.push_back(s.cursor("header1").text("rpt100"));
            db::Cursor& c = s.cursor(kScheduleRows);
            for (c.goTop(); !c.eof(); c.skip())
                out.push_back(c.text("gl311") + " " + c.text("gl301") + " " +
                              c.decimal("gl307").toString(2));
        });
        // A marker of its own keeps a run without a preview apart from a preview that has a
        // heading and no rows.
        if (!shown) out.push_back("no preview");
        return out;
    }
    // How many lines of the current year carry the mark.
    long long markedLines() {
        long long n = 0;
        for (const auto& row : rows("gl003"))
            if (row.at("gl313").asBool()) ++n;
        return n;
    }
    // Each test gets a new fixture object, so the numbering starts again at 1 and the descriptions
    // are the same in every test.
    int sequence_ = 0;
};

TEST_F(Gl300SchedulesTest, OkPreviewsTheOpenControlNumbersOfTheKindAndClosesTheScreen) {
    gl_frm300& f = schedules();
    // STK1 is left out because it nets to zero. Within STK2 the line of the earlier year stands
    // before that of the current year, although its period is the later one (5 against 2).
    EXPECT_EQ((Lines{"Schedule: VEHICLE INVENTORY", "STK2 1402 -34.00", "STK2 1401 1234.00",
                     "STK3 1402 77.00"}),
              previewed(f));
    EXPECT_TRUE(f.isReleased());

    gl_frm300& g = schedules();
    // This box keeps the control numbers that net to zero: the heading and all five lines make six
    // entries, and STK1 sorts to the front.
    g.chkSchedule->setChecked(true);
    const Lines all = previewed(g);
    EXPECT_EQ(6u, all.size());
    EXPECT_EQ("STK1 1401 500.00", all[1]);

    // No kind, or a kind without accounts: no report and the screen closes,
    // the status bar saying which.
    const struct {
        const char* kind;
        const char* said;
    } empties[] = {{"", "Schedule: no schedule kind was chosen; nothing was listed."},
                   {"PREPAIDS", "Schedule: no open control number to list."}};
    // Both cases close the screen just as a finished report does, so the status text is what tells
    // the user why nothing appeared.
    for (const auto& e : empties) {
        gl_frm300& h = schedules(e.kind);
        EXPECT_EQ((Lines{"no preview"}), previewed(h)) << e.kind;
        EXPECT_TRUE(h.isReleased()) << e.kind;
        EXPECT_EQ(QString(e.said), host.status) << e.kind;
    }
}

// Works below the screen: one request goes through computing, filling the cursors and printing,
// once for each value of summary. The request names no year or period, and the expected totals
// still take in the lines of both tables.
TEST_F(Gl300SchedulesTest, EachLayoutPrintsItsControlNumbersWithTheirTotals) {
    ScheduleRequest r;
    r.kind = "VEHICLE INVENTORY";
    r.company = kCompany;
    r.dealerName = "LAKESIDE MOTORS";
    const struct {
        bool summary;
        std::vector<const char*> present, absent;
    } layouts[] = {
        {false,
         {"LAKESIDE MOTORS", "Schedule: VEHICLE INVENTORY", "1401", "1402", "STK2",
          "STOCK LINE 3", "1,234.00", "-34.00", "Total STK2 1,200.00 1,234.00 -34.00",
          "Report total 1,277.00 1,234.00 43.00", "Per Date Typ Description",
          "01/2024 J/E STOCK LINE 3"},
         {"STK1", "PerDate", "2024J/E"}},
        {true,
         {"Schedule: VEHICLE INVENTORY", "STK2 1,200.00 1,234.00 -34.00", "STK3 77.00",
          "Report total 1,277.00 1,234.00 43.00"},
         {"STK1", "STOCK LINE"}},
    };
    for (const auto& l : layouts) {
        r.summary = l.summary;
        // The layout name depends on summary, so each pass writes a PDF of its own.
        const std::string pdf = file(scheduleLayout(r) + ".pdf");
        // The cursors must be filled before SessionData is built on kScheduleRows below.
        fillScheduleCursors(*session_, r, computeSchedule(*session_, r));
        {
            // The inner block ends the life of the SessionData before the cursors it reads are
            // closed. The close after it lets the next pass fill them afresh.
            const report::Layout layout =
                report::LayoutStore(framework::layoutFolders(&*location_)).load(scheduleLayout(r));
            report::SessionData rows(*session_, kScheduleRows);
            report::OutputRequest out;
            out.destination = report::Destination::Pdf;
            out.fileName = pdf;
            report::runReport(layout, rows, out);
        }
        closeScheduleCursors(*session_);
        // Column gaps shrink to one space, which lets a phrase such as "STK2 1,200.00 1,234.00
        // -34.00" match a whole printed row.
        const std::string text = singleSpaced(pdfText(pdf));
        for (const char* phrase : l.present)
            EXPECT_TRUE(hasPhrase(text, phrase)) << scheduleLayout(r) << ": " << phrase << "\n"
                                                 << text;
        for (const char* phrase : l.absent)
            EXPECT_FALSE(hasPhrase(text, phrase)) << scheduleLayout(r) << ": " << phrase;
    }
}

TEST_F(Gl300SchedulesTest, TheSupervisorClearsAfterTheQuestionAndNoChangesNothing) {
    // A clerk cannot tick "Delete $0.00?": OK previews the schedule.
    gl_frm300& clerk = schedules();
    EXPECT_FALSE(clerk.chkScheduleClear->isEnabled());
    // Qt lets code tick a disabled box, which a click cannot do. The forced tick shows that OK
    // does not rely on the box alone: the clerk still gets the heading and three lines, and no
    // line is marked.
    clerk.chkScheduleClear->setChecked(true);
    EXPECT_EQ(4u, previewed(clerk).size());
    EXPECT_EQ(0, markedLines());

    app.appGlobals.gcid = "SUPERVISOR";
    gl_frm300& f = schedules();
    // A click on a disabled button does nothing in Qt, so the tick asserted next also proves that
    // the box is enabled for this user.
    f.chkScheduleClear->click();
    ASSERT_TRUE(f.chkScheduleClear->isChecked());
    // The answer is prepared before OK because the question comes up inside the click. Part of the
    // text is enough to match; the full wording is compared below.
    messages.expect("ARE YOU SURE YOU WANT TO DELETE $0.00 CONTROL NO. SCHEDULES?", mb::kAnswerNo);
    f.cmd_OK->click();
    // After No the screen stays open with its tick, so the same screen can be used again for the
    // Yes below.
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(f.chkScheduleClear->isChecked());
    EXPECT_EQ(0, markedLines());
    // One box in all: the clerk's OK asked nothing.
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_EQ(QString("ARE YOU SURE YOU WANT TO DELETE $0.00 CONTROL NO. SCHEDULES?\n (NOTE: "
                      "JOURNAL ENTRYs WILL NOT BE DELETED FROM LEDGER) "),
              messages.shown[0].text);
    // The second button is the default, so pressing Enter without reading answers No.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);

    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f.cmd_OK->click();
    EXPECT_TRUE(f.isReleased());
    // Only the two STK1 lines are marked. STK2 at 1,200.00 and STK3 at 77.00 are still open and
    // must stay untouched.
    EXPECT_EQ(2, markedLines());
    EXPECT_EQ(QString("Schedule clearing: 2 lines of 1 control number marked."), host.status);
    // Never listed again, even with the zero groups kept.
    gl_frm300& g = schedules();
    g.chkSchedule->setChecked(true);
    // The same choice gave six entries before the clearing. Now it gives the heading and the three
    // open lines, as marked lines are left out even when zero groups are kept.
    EXPECT_EQ(4u, previewed(g).size());
}

// The runs do their work without the screen, from a RunStart that carries the session, the
// globals, the progress and the output folder. They must give the same clearing result as the
// screen does.
TEST_F(Gl300SchedulesTest, TheRegisteredRunsWriteTheScheduleAndClear) {
    framework::RunRegistry runs;
    ui::registerScheduleRuns(runs);
    const framework::RunEntry* schedule = runs.find("schedule");
    const framework::RunEntry* clearing = runs.find("schedule_clearing");
    // Both pointers are used right after this, so a missing entry has to stop the test here.
    ASSERT_TRUE(schedule && clearing);
    EXPECT_EQ(QString("Schedules"), schedule->caption);
    EXPECT_EQ(QString("Schedule Clearing"), clearing->caption);
    {
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = schedule->start(start);
        EXPECT_FALSE(result.cancelled);
        const std::string text = singleSpaced(pdfText((root_ / "GL301.pdf").string()));
        EXPECT_TRUE(hasPhrase(text, "STK2")) << text;
        // This run covers the previous and older years only, so of the five lines just the -34.00
        // of STK2 remains and one account has a column.
        EXPECT_TRUE(hasPhrase(text, "Previous Year to period 12, with the older years")) << text;
        // One account: its column alone prints, the five without a heading
        // stay empty.
        EXPECT_TRUE(hasPhrase(text, "000001 -34.00 -34.00")) << text;
        EXPECT_FALSE(hasPhrase(text, "-34.00 -34.00 0.00")) << text;
        // The run borrows the caller's session and must close the cursors it opened there.
        EXPECT_FALSE(session_->isOpen(kScheduleRows));
    }
    {
        framework::RunProgress progress;
        // The stop is requested before the start, so the run has to notice it before it marks its
        // first line. This case comes before the real clearing, while the count is still 0.
        progress.requestStop();
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        EXPECT_TRUE(clearing->start(start).cancelled);
        EXPECT_EQ(0, markedLines());
    }
    framework::RunProgress progress;
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    // No answer is prepared: the registered run is expected to clear without the supervisor's
    // question.
    const framework::RunResult result = clearing->start(start);
    EXPECT_EQ(QString("Schedule clearing: 2 lines of 1 control number marked."), result.note);
    EXPECT_EQ(2, markedLines());
}

TEST_F(Gl300SchedulesTest, TheManualWindowShowsTheKindsLastAccountAndWritesEachTick) {
    using ui::gl_frm300m;
    // A line without a control number is still listed for its account. With STK3 it makes the two
    // rows expected below; the -34.00 line of 1402 belongs to the earlier year and is missing
    // here.
    post(0, "1402", 4, "5.00", "");
    post(0, "1401", 4, "6.00", "STK9");  // another account: not shown
    // A clerk may set and clear marks too.
    QVariant current = gl_frm300m::argumentFor("VEHICLE INVENTORY", true);
    gl_frm300m& f = open<gl_frm300m>("misc/gl300m", &current);
    EXPECT_EQ("1402", f.account);
    framework::ui::cgrid* g = f.grdLines;
    QStringList headers;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        headers << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ((QStringList{"G/L CODE", "G/L PERIOD", "DATE", "TYPE", "DESCRIPTION", "AMOUNT",
                           "BATCH NO.", "CONTROL NO.", "HISTORY?"}),
              headers);
    ASSERT_EQ(2, g->model()->rowCount());
    // Columns count from 0 in the order of the headings above: 5 is AMOUNT, 7 CONTROL NO. and 8
    // HISTORY?.
    EXPECT_EQ(QString("STK3"), g->model()->index(0, 7).data().toString().trimmed());
    // Only HISTORY? changes.
    EXPECT_FALSE(g->model()->setData(g->model()->index(0, 5), "1.00", Qt::EditRole));
    // The tick is written at once: the count that follows reads the table while the window is
    // still open, with no save step between.
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 8), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(1, markedLines());
    EXPECT_EQ("Manual DELETE OPTION: 1 mark changed.", statuses.back());
    // The schedule no longer lists the marked line.
    ScheduleRequest r;
    r.kind = "VEHICLE INVENTORY";
    r.company = kCompany;
    // STK3 consists of the one marked line, so the whole control number disappears from the
    // schedule.
    for (const ScheduleLine& l : computeSchedule(*session_, r).lines)
        EXPECT_NE("STK3", l.control);
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 8), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(0, markedLines());
    // The status counts changes, not marks in force: one tick and one untick make 2, although no
    // line is marked any more.
    EXPECT_EQ("Manual DELETE OPTION: 2 marks changed.", statuses.back());
    // No row is left locked for the other users.
    auto other = newSession();
    db::Cursor& c = other->use("gl003");
    c.go(1);
    EXPECT_TRUE(c.lock());
    EXPECT_EQ(QStringList(), framework::testing::layoutFaultsOnScreen(&f));

    // Any other year: gl004.
    QVariant previous = gl_frm300m::argumentFor("VEHICLE INVENTORY", false);
    gl_frm300m& p = open<gl_frm300m>("misc/gl300m", &previous);
    ASSERT_EQ(1, p.grdLines->model()->rowCount());
    EXPECT_EQ(QString("STK2"), p.grdLines->model()->index(0, 7).data().toString().trimmed());

    // No kind, or opened bare: no line.
    QVariant none = gl_frm300m::argumentFor("", true);
    EXPECT_EQ(0, open<gl_frm300m>("misc/gl300m", &none).grdLines->model()->rowCount());
    // Here the window gets no argument at all, not one with an empty kind, and must still open.
    EXPECT_EQ(0, open<gl_frm300m>("misc/gl300m").grdLines->model()->rowCount());
}

// The box works as a button: its click opens the manual window for the kind chosen on the setup,
// and the setup stays open underneath.
TEST_F(Gl300SchedulesTest, AClickOnManualDeleteOptionLeavesItUntickedAndOpensTheWindow) {
    gl_frm300& f = schedules();
    bool opened = false;
    framework::testing::whileShown<ui::gl_frm300m>([&] { f.chkUpdate->click(); },
                                                   [&](ui::gl_frm300m& w) {
                                                       // Without this flag the test would pass even if the
                                                       // window never appeared, since the check inside
                                                       // would simply not run.
                                                       opened = true;
                                                       EXPECT_EQ("1402", w.account);
                                                       w.release();
                                                   });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(f.chkUpdate->isChecked());
    EXPECT_FALSE(f.isReleased());
}

}  // namespace
}  // namespace torq::glreports::testing
