// The time-clock chooser and the editor's "Import Time Clock" driven
// offscreen: the dates proposed over the pay period, the checks of OK, the
// question before dropping typed values, the file chosen and confirmed,
// the punches imported and refused the second time, the factors shown per
// record, the chooser closed during a modify, and the fit at 1024 x 768.
#include "payroll/ui/py721a.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "payroll/time_clock_import.h"
#include "payroll/ui/py721.h"
#include "support/payroll_screen_fixture.h"
#include "support/time_clock_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::ctextbox;
using namespace payroll::testing;
namespace mb = framework::mb;
using Hours = std::array<std::string, 4>;

class Py721aTest : public PayrollScreenTest<TimeClockTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        app.appGlobals.gcid = "CLERK";
        registerPy721Form(registry);
        registerPy721aForm(registry);
        registry.add("misc/py722", framework::testing::answering([this](QVariant*) {
                         ++factorsShown;
                         return std::optional<QVariant>();
                     }));
        saved = framework::ui::chooserDialogs();
        framework::ui::chooserDialogs().file = [this](QWidget*, const QString&,
                                                      const QString& filter, const QString&) {
            filters << filter;
            return picked;
        };
    }
    void TearDown() override {
        framework::ui::chooserDialogs() = saved;
        if (form_) form_->stopWatchingEdits();
        PayrollScreenTest::TearDown();
    }

    py721* openEditor() {
        QVariant argument = QString(kFile);
        py721* f = open<py721>("misc/py721", &argument);
        if (!f) return nullptr;
        f->readingPauseMs = 0;
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    py721a* openChooser() {
        QVariant argument = QString(kFile);
        py721a* f = open<py721a>("misc/py721a", &argument);
        if (!f) return nullptr;
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // The chooser answers `text` when the editor opens it.
    void chooserAnswers(const QString& text) {
        registry.add("misc/py721a", framework::testing::answering([this, text](QVariant* a) {
                         chooserArgument = framework::testing::argumentText(a);
                         return std::optional<QVariant>(text);
                     }));
    }
    static void type(ctextbox* box, const QString& text) { typeInto(box, text); }

    framework::ui::ChooserDialogs saved;
    QString picked;
    QStringList filters;
    QString chooserArgument;
    int factorsShown = 0;
};

TEST_F(Py721aTest, TheChooserProposesThePayPeriodAndOkAnswersTheChoice) {
    py721a* f = openChooser();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, f->optChoice->value());
    EXPECT_FALSE(f->txtFirst->isEnabled());
    EXPECT_EQ(Date::fromYmd(2024, 3, 3), f->txtFirst->value()->asDate());
    EXPECT_EQ(kPayEnding, f->txtLast->value()->asDate());
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("1", f->uRetVal().toString());

    f = openChooser();
    f->optChoice->setValue(2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->txtEmployee->isEnabled());
    type(f->txtEmployee, "42");
    f->cmdOk->click();
    EXPECT_EQ("2202403032024030942    ", f->uRetVal().toString());
}

TEST_F(Py721aTest, OkNamesWhatIsMissingOrWrongAndKeepsTheFocusThere) {
    py721a* f = openChooser();
    ASSERT_NE(nullptr, f);
    f->optChoice->setValue(2);
    QCoreApplication::processEvents();
    struct Case {
        const char* first;
        const char* last;
        const char* employee;
        const char* said;
        ctextbox* py721a::*box;
    } cases[] = {
        {"", "03/09/2024", "", "Please enter the first date.", &py721a::txtFirst},
        {"03/03/2024", "", "", "Please enter the last date.", &py721a::txtLast},
        {"03/10/2024", "03/09/2024", "", "The last date cannot be before", &py721a::txtLast},
        {"03/03/2024", "03/09/2024", "777", "There is no employee 777.", &py721a::txtEmployee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        type(f->txtFirst, c.first);
        type(f->txtLast, c.last);
        f->txtEmployee->setText(c.employee);
        messages.expect(c.said, mb::kAnswerOk);
        f->cmdOk->click();
        EXPECT_FALSE(f->isReleased());
        EXPECT_EQ(f->*c.box, QApplication::focusWidget());
    }
    // Typed values are asked about before Cancel drops them.
    type(f->txtEmployee, "1");
    messages.expect("", mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("", mb::kAnswerYes);
    f->cmdCancel->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("", f->uRetVal().toString());
}

TEST_F(Py721aTest, TheChooserFitsA1024x768Screen) {
    QVariant argument = QString(kFile);
    std::unique_ptr<framework::ui::cbaseform> made(
        registry.create("misc/py721a", context, &argument));
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(made->start());
    QWidget screen;
    screen.setGeometry(0, 0, 1024, 768);
    made->setParent(&screen, Qt::Widget);
    screen.show();
    made->show();
    QCoreApplication::processEvents();
    const QRect room(made->mapToGlobal(QPoint(0, 0)), QSize(1024, 768 - 30));
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(made.get(), made.get(), room).join("\n").toStdString());
    made->stopWatchingEdits();
    made->release();
    made.release()->deleteLater();
}

TEST_F(Py721aTest, AFileChosenAndConfirmedFillsTheLinesAndTheStatusBarSaysSo) {
    const std::filesystem::path file =
        exportFile({kExportHeader, personRecord("123456"), hoursRecord("40.00", "2.00")},
                   "hours of march.txt");
    picked = QString::fromStdString(file.string());
    chooserAnswers("1");
    py721* f = openEditor();
    ASSERT_NE(nullptr, f);
    // No: nothing imported.
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED WITH IMPORT?\nFILE: " + picked,
                    mb::kAnswerNo);
    f->cmdTimeClock->click();
    EXPECT_EQ(QString(kFile), chooserArgument);
    EXPECT_EQ(QStringList{kTimeClockFilter}, filters);
    EXPECT_EQ((Hours{"10.00", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ("Warning", messages.shown[0].title);

    messages.expect("ARE YOU SURE YOU WANT TO PROCEED WITH IMPORT?", mb::kAnswerYes);
    f->cmdTimeClock->click();
    EXPECT_EQ((Hours{"40.00", "2.00", "0.00", "0.00"}), hoursOf(kHourly));
    EXPECT_TRUE(host.status.contains("42.00 hours of 1 records")) << host.status.toStdString();
    EXPECT_TRUE(host.status.contains(picked)) << host.status.toStdString();
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_EQ(0, factorsShown);

    // A file that is no export says so and changes nothing.
    picked = QString::fromStdString(exportFile({"Fortune 1000"}, "other.txt").string());
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    messages.expect(kNotExportMessage, mb::kAnswerOk);
    f->cmdTimeClock->click();
    EXPECT_EQ((Hours{"40.00", "2.00", "0.00", "0.00"}), hoursOf(kHourly));
    // No file chosen: nothing asked.
    picked.clear();
    f->cmdTimeClock->click();
}

TEST_F(Py721aTest, ThePunchesOfARangeAreImportedOnceAndTheSecondTimeRefused) {
    punch("C1", Date::fromYmd(2024, 3, 4), "8.00");
    chooserAnswers(QString::fromStdString(
        timeClockChoiceText({TimeClockKind::punches, Date::fromYmd(2024, 3, 3), kPayEnding, ""})));
    py721* f = openEditor();
    ASSERT_NE(nullptr, f);
    f->cmdTimeClock->click();
    EXPECT_EQ((Hours{"18.00", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
    EXPECT_TRUE(host.status.contains("8.00 hours of 1 records on 1 lines of payroll file 200001"))
        << host.status.toStdString();
    messages.expect("WERE ALREADY IMPORTED INTO PAYROLL FILE 200001", mb::kAnswerOk);
    f->cmdTimeClock->click();
    EXPECT_EQ((Hours{"18.00", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
}

TEST_F(Py721aTest, TheChooserClosedDuringAModifyLeavesTheLineAndTheBoxEmptyAndLocked) {
    chooserAnswers("");
    py721* f = openEditor();
    ASSERT_NE(nullptr, f);
    const auto before = rows("py004");
    f->lines->setCurrentIndex(f->lines->model()->index(0, 1));
    f->modify();
    ASSERT_EQ(py721::State::modifying, f->state());
    // Typed values are asked about first; No keeps the line open.
    type(f->commission, "50.00");
    messages.expect("DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?", mb::kAnswerNo);
    f->cmdTimeClock->click();
    EXPECT_EQ(py721::State::modifying, f->state());
    EXPECT_EQ("", chooserArgument.toStdString());
    messages.expect("DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?", mb::kAnswerYes);
    f->cmdTimeClock->click();
    EXPECT_EQ(QString(kFile), chooserArgument);
    // The typed amount is gone and the box locked.
    EXPECT_NE("50.00", f->commission->text().trimmed().toStdString());
    EXPECT_FALSE(f->commission->isEnabled());
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_EQ(before, rows("py004"));
}

TEST_F(Py721aTest, TheFactorsShowOncePerAcceptedRecordWhenTheirBoxIsTicked) {
    picked = QString::fromStdString(
        exportFile({kExportHeader, personRecord("123456"), hoursRecord("40", "0"),
                    hoursRecord("38", "0"), personRecord("999999"), hoursRecord("40", "0")})
            .string());
    chooserAnswers("1");
    py721* f = openEditor();
    ASSERT_NE(nullptr, f);
    f->lines->setCurrentIndex(f->lines->model()->index(0, 1));
    f->modify();
    f->chkUpdateDetail->setChecked(true);
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f->cmdTimeClock->click();
    EXPECT_EQ(2, factorsShown);
    EXPECT_EQ((Hours{"38.00", "0.00", "0.00", "0.00"}), hoursOf(kHourly));
}

}  // namespace
}  // namespace torq::payroll::ui
