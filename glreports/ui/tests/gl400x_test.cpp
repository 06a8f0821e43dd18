// The trial balance on screen and the company chooser offscreen: the rows
// and totals of the values it is opened with, the search box, a bare
// opening, closing while it works; the chooser's locations, its ticks and
// what OK and Cancel return.
#include "glreports/ui/gl400x.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "glreports/ui/cons_frm.h"
#include "glreports/ui/gl400.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

using ui::cons_frm;
using ui::gl400x;

class Gl400xTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        ui::registerGl400Forms(registry);
    }
    gl400x& shown(QVariant* values) {
        gl400x& f = open<gl400x>("misc/gl400x", values);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.finished(); }, 20000));
        return f;
    }
    std::string currentCode(gl400x& f) {
        const auto* row = f.grdRows->currentListRow();
        return row ? std::string(utf8::trimRight(row->values[0].asString())) : "-";
    }
};

TEST_F(Gl400xTest, ShowsTheRowsAndTotalsOfTheValuesItIsOpenedWith) {
    TrialBalanceRequest r;
    r.form = TrialBalanceForm::OpeningClosing;
    r.period = 3;
    QVariant values = ui::searchArguments(r);
    gl400x& f = shown(&values);
    ASSERT_EQ(5u, f.balance().rows.size());
    EXPECT_EQ(5, f.grdRows->model()->rowCount());
    EXPECT_EQ(5, f.grdRows->columnCount());  // account, name, opening, period, closing
    EXPECT_EQ("Current Year For Period 03 [AsOf 31MAR'24]", f.balance().periodText);
    EXPECT_TRUE(f.lblDebits->text().contains("1650.00")) << f.lblDebits->text().toStdString();
    EXPECT_TRUE(f.lblCredits->text().contains("-1350.00")) << f.lblCredits->text().toStdString();
    EXPECT_TRUE(f.lblStatus->text().contains("5 accounts")) << f.lblStatus->text().toStdString();
    // The same as the report would print.
    r.company = kCompany;
    const TrialBalance printed = computeTrialBalance(*session_, shell::FiscalCalendar(12, 2024), r);
    for (size_t i = 0; i < printed.rows.size(); ++i)
        EXPECT_EQ(printed.rows[i].amounts, f.balance().rows[i].amounts) << i;

    // The box moves to the first account whose code or name begins with
    // what is typed, letter case aside; a text nothing begins with stays.
    struct Case {
        const char* typed;
        const char* code;
    };
    for (const Case& c : {Case{"4", "4000"}, Case{"pay", "2000"}, Case{"CAP", "3000"},
                          Case{"ACCOUNT 5", "5000"}, Case{"zz", "5000"}}) {
        f.txtSearch->clear();
        f.txtSearch->setFocus();
        QTest::keyClicks(f.txtSearch, c.typed);
        EXPECT_EQ(c.code, currentCode(f)) << c.typed;
    }
}

TEST_F(Gl400xTest, TheComparisonShowsItsFourPeriodsAndABareOpeningTheYearToDate) {
    TrialBalanceRequest r;
    r.multiplePeriods = true;
    r.period = 3;
    QVariant values = ui::searchArguments(r);
    gl400x& f = shown(&values);
    EXPECT_EQ(6, f.grdRows->columnCount());
    EXPECT_EQ(QString("Period 03"), f.grdRows->column(6).header);
    EXPECT_EQ(QString("Period 12"), f.grdRows->column(3).header);

    gl400x& bare = shown(nullptr);
    EXPECT_EQ(TrialBalanceForm::YearToDate, bare.request().form);
    EXPECT_EQ(3, bare.request().period);
    EXPECT_EQ(5u, bare.balance().rows.size());
}

TEST_F(Gl400xTest, ClosingWhileTheRowsAreWorkedOutWaitsForNothingLeftBehind) {
    for (int i = 0; i < 3; ++i) {
        gl400x& f = open<gl400x>("misc/gl400x", nullptr);
        f.cmdClose->click();
        EXPECT_TRUE(f.isReleased());
    }
    QTest::qWait(50);
}

TEST_F(Gl400xTest, TheChooserOffersTheLocationsThatHoldACompany) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    setLocationPath(2, "NOWHERE/", "Gone Motors");
    QVariant given = QString("* **");
    cons_frm& f = open<cons_frm>("misc/cons_frm", &given);
    EXPECT_TRUE(f.chkLocation[0]->isEnabled());
    EXPECT_TRUE(f.chkLocation[0]->isChecked());
    EXPECT_FALSE(f.chkLocation[1]->isEnabled());
    EXPECT_TRUE(f.chkLocation[2]->isChecked());
    EXPECT_FALSE(f.chkLocation[3]->isEnabled());  // not set up: no tick either
    EXPECT_FALSE(f.chkLocation[3]->isChecked());
    EXPECT_EQ(QString("Lakeside Motors"), f.lblLocation[0]->text());
    EXPECT_EQ(QString("Harbour Motors"), f.lblLocation[2]->text());
    EXPECT_TRUE(f.lblLocation[1]->text().contains("holds no company"));
    EXPECT_EQ(QString("(not set up)"), f.lblLocation[4]->text());
    f.chkLocation[0]->click();
    f.cmdOK->click();
    EXPECT_EQ(QVariant(QString("  *")), f.uRetVal());

    QVariant again = QString("  *");
    cons_frm& g = open<cons_frm>("misc/cons_frm", &again);
    g.chkLocation[2]->click();
    g.cmdOK->click();
    EXPECT_EQ(QVariant(QString("")), g.uRetVal());

    QVariant kept = QString("* *");
    cons_frm& h = open<cons_frm>("misc/cons_frm", &kept);
    h.chkLocation[0]->click();
    h.cmdCancel->click();
    EXPECT_EQ(QVariant(QString("* *")), h.uRetVal());
}

}  // namespace
}  // namespace torq::glreports::testing
