// The statement on screen offscreen: the lines of the values it is opened
// with (one period, several periods) with their page marks, the find box
// through two matches and a text no line holds, a bare opening, closing
// while the lines are worked out, the fit on a 1024x768 screen, and the
// way from the statement setup's "+SEARCH " and back.
#include "glreports/ui/gl500x.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "glreports/balance_periods.h"
#include "glreports/profit_loss.h"
#include "glreports/ui/gl500.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

using ui::gl500x;
using ui::gl_frm500;

// The twelve values of the setup: caller, summary, complete, this year,
// last year, budget, exchange, inventory, period, several periods, last
// year's column, year to date.
QVariant values(int period, int severalPeriods, int lastYear = 0) {
    return QVariantList{"B", 0, 1, 1, 0, "NO", "NO", "NO", period, severalPeriods, lastYear, 1};
}

class Gl500xTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        ui::registerGl500Forms(registry);
    }
    gl500x& shown(QVariant* given) {
        gl500x& f = open<gl500x>("misc/gl500x", given);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.finished(); }, 20000));
        return f;
    }
    static std::string current(gl500x& f) {
        const int line = f.currentLine();
        return line < 0 ? "-" : utf8::trimmed(f.lines()[size_t(line)]);
    }
    static void type(gl500x& f, const char* text) {
        f.txtFind->clear();
        f.txtFind->setFocus();
        QTest::keyClicks(f.txtFind, text);
    }
};

TEST_F(Gl500xTest, ListsTheStatementsLinesAndFindsThroughThem) {
    QVariant given = values(3, 0);
    gl500x& f = shown(&given);
    ASSERT_FALSE(f.lines().empty()) << f.lblStatus->text().toStdString();
    // What the balance sheet of the values prints, page by page.
    BalanceSheetRequest r = f.choices().request;
    EXPECT_EQ(3, r.period);
    EXPECT_EQ(1, r.yearToDate);
    const BalanceSheet sheet = computeBalanceSheet(*session_, r);
    EXPECT_EQ(ui::searchListLines(sheet.lines), f.lines());
    EXPECT_EQ("--- Page 1 ---", f.lines().front());
    EXPECT_NE(f.lines().end(), std::find(f.lines().begin(), f.lines().end(), "--- Page 2 ---"));
    EXPECT_EQ(int(f.lines().size()), f.grdLines->model()->rowCount());
    EXPECT_TRUE(f.lblStatus->text().contains("on 2 pages")) << f.lblStatus->text().toStdString();

    // Typing moves to the first line holding the text; Enter to the next.
    type(f, "total current");
    EXPECT_EQ("TOTAL CURRENT ASSETS                     1570.00", current(f));
    const int first = f.currentLine();
    QTest::keyClick(f.txtFind, Qt::Key_Return);
    EXPECT_EQ("TOTAL CURRENT LIABILITIES                 700.00", current(f));
    EXPECT_LT(first, f.currentLine());
    // A text no line holds: the list stays, "not found".
    const int here = f.currentLine();
    type(f, "no such line");
    EXPECT_EQ(here, f.currentLine());
    EXPECT_TRUE(f.lblStatus->text().contains("not found")) << f.lblStatus->text().toStdString();
    QTest::keyClick(f.txtFind, Qt::Key_Return);
    EXPECT_EQ(here, f.currentLine());
    // Typing keeps to a line that still holds the text; past the last
    // match Enter goes round to the first.
    type(f, "total current");
    EXPECT_EQ(here, f.currentLine());
    QTest::keyClick(f.txtFind, Qt::Key_Return);
    EXPECT_EQ(first, f.currentLine());

    f.cmdExit->click();
    EXPECT_TRUE(f.isReleased());
}

TEST_F(Gl500xTest, SeveralPeriodsABareOpeningAndAnEarlyExit) {
    QVariant given = values(3, 1);
    gl500x& f = shown(&given);
    const BalanceSheet sheet = computeBalancePeriods(*session_, f.choices().request);
    EXPECT_EQ(ui::searchListLines(sheet.lines), f.lines());
    type(f, "period 12");
    EXPECT_NE(std::string::npos, current(f).find("Period 12      Period 01      Period 02"));

    // The profit and loss statement of the values.
    QVariant profit = QVariantList{"P", 0, 1, 1, 0, "NO", "NO", "NO", 3, 0, 0, 1};
    gl500x& p = shown(&profit);
    ProfitLossRequest r;
    r.period = 3;
    r.budget = "NO";
    EXPECT_EQ(ui::searchListLines(computeProfitLoss(*session_, r).lines), p.lines());
    type(p, "gross profit");
    EXPECT_NE(std::string::npos, current(p).find("GROSS PROFIT (LOSS)"));

    gl500x& bare = shown(nullptr);
    EXPECT_EQ(3, bare.choices().request.period);
    EXPECT_EQ(1, bare.choices().request.yearToDate);
    EXPECT_FALSE(bare.choices().multiplePeriods);
    EXPECT_FALSE(bare.lines().empty());

    for (int i = 0; i < 3; ++i) {
        gl500x& early = open<gl500x>("misc/gl500x", nullptr);
        early.cmdExit->click();
        EXPECT_TRUE(early.isReleased());
    }
    QTest::qWait(50);
}

TEST_F(Gl500xTest, IsReachedFromTheSetupsSearch) {
    QVariant argument = QString("B");
    gl_frm500& setup = open<gl_frm500>("misc/gl500", &argument);
    setup.chkMultiplePeriods->click();
    bool setupHidden = false;
    std::vector<std::string> lines;
    const bool opened = framework::testing::whileShown<gl500x>(
        [&] { setup.cmd_Preview->click(); },
        [&](gl500x& x) {
            setupHidden = !setup.isVisible();
            EXPECT_TRUE(QTest::qWaitFor([&] { return x.finished(); }, 20000));
            lines = x.lines();
            x.cmdExit->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(setupHidden);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_FALSE(setup.isReleased());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.end(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                  return l.find("Period 01") != std::string::npos;
              }));
}

// Cancel stops the work at its next unit: the screen hears of the stop,
// never of a result.
TEST_F(Gl500xTest, CancelStopsTheWorkApartFromTheScreen) {
    ui::ApartWork work;
    QObject screen;
    std::atomic<bool> begun{false};
    bool done = false, stopped = false;
    QString failed;
    work.start<int>(
        &screen, *session_,
        [&begun](db::Session&, framework::RunProgress& p) {
            p.begin("Locations", 5);
            begun = true;
            while (p.progressed(0)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw framework::RunStopped();
            return 0;
        },
        [&](int) { done = true; }, [&] { stopped = true; }, [&](const QString& t) { failed = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun.load(); }, 20000));
    EXPECT_EQ(5, work.progress().totalSoFar());
    work.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped; }, 20000));
    EXPECT_FALSE(done);
    EXPECT_EQ(QString(), failed);
    work.stop();
}

// Checked as it opens, as the every-screen walk checks it.
TEST_F(Gl500xTest, FitsTheSmallScreen) {
    QVariant given = values(3, 0, 1);
    gl500x& f = open<gl500x>("misc/gl500x", &given);
    EXPECT_EQ(QStringList(), framework::testing::layoutFaultsOnScreen(&f));
    f.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.finished(); }, 20000));
}

}  // namespace
}  // namespace torq::glreports::testing
