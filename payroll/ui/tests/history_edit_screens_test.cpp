// The history edit's screens driven headless on the posted register of
// three employees: the chooser's list, panel, supervisor rule and message;
// the editor's heading, amounts, totals, Tab order, refusal of a number too
// wide, the save with its message and status bar, and the question before
// typed amounts are dropped; each within 1024 x 768.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QPushButton>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "payroll/ui/py790.h"
#include "payroll/ui/py791.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "support/history_edit_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::answering;
using framework::testing::argumentText;

class HistoryEditScreensTest : public PayrollScreenTest<HistoryEditTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (this->HasFatalFailure()) return;
        ui::registerPy790Form(registry);
        app.appGlobals.gcid = "SUPERVISOR";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaccessoptions = QString(40, '0');
    }
    // The editor stands in by a recorder: the chooser's tests see what it
    // was opened with.
    void recordEditor() {
        registry.add("misc/py791", answering([this](QVariant* a) -> std::optional<QVariant> {
                         opened << argumentText(a);
                         return std::nullopt;
                     }));
    }
    // The headless screen of this program is smaller than 1024 x 768: the
    // editor is shown in the room a 1024 x 768 display gives it, the main
    // window's form area less a window's frame.
    ui::py791frm* editor(const std::string& employee, bool shown = true) {
        ui::registerPy791Form(registry);
        QVariant argument = QVariantList{kEditFile, kEditRegister, QString::fromStdString(employee)};
        auto* f = open<ui::py791frm>("misc/py791", &argument);
        if (!f) return f;
        f->today = [] { return deposit(); };  // the year of the posted register
        if (!shown) return f;
        const QSize room = framework::testing::formAreaRoomAt1024x768(*f);
        screen.setGeometry(0, 0, 1024, 768);
        f->setParent(&screen, Qt::Widget);
        f->setGeometry(QRect(QPoint(0, 0), room));
        screen.show();
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    ui::py790frm* chooser() {
        auto* f = open<ui::py790frm>("misc/py790");
        if (f) f->show();
        return f;
    }
    QString faults(QWidget* f) {
        const QRect room =
            f->isWindow() ? QRect(0, 0, 1024, 768) : QRect(f->mapToGlobal(QPoint(0, 0)), f->size());
        return framework::testing::layoutFaults(f, f, room).join("\n");
    }
    static framework::ui::ctextbox* box(ui::py791frm* f, const char* field) {
        return f->amounts[size_t(historyAmountIndex(field))];
    }
    QStringList opened;
    QWidget screen;  // a 1024 x 768 display's stand-in
};

TEST_F(HistoryEditScreensTest, TheChooserOpensTheEditorOnAPostedLineForTheSupervisorOnly) {
    recordEditor();
    // A second file of the register, registered but not posted, is newer.
    addRegisterFile("700011", kEditRegister, payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("800.00")}, {"py408", amount("800.00")}}}});
    auto* f = chooser();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle());
    EXPECT_EQ("", faults(f).toStdString());
    std::vector<std::string> rows;
    for (int r = 0; const framework::ui::ListRow* row = f->cboRegister->listRow(r); ++r)
        rows.push_back(textOf(row->values[0]) + " " + row->values[4].asDecimal().toString(2) +
                       " " + textOf(row->values[5]) + " " + textOf(row->values[2]));
    EXPECT_EQ((std::vector<std::string>{"200000 800.00 (1) ", "200000 2865.00 (3) *"}), rows);
    // Nothing is chosen at opening; a row made current, as a click does,
    // shows its file.
    EXPECT_EQ("", f->info.number->text().toStdString());
    f->cboRegister->setCurrentIndex(f->cboRegister->model()->index(0, 0));
    EXPECT_EQ("700011", f->info.number->text());
    EXPECT_EQ(kEditRegister, f->info.registerNumber->text());
    f->cboEmployee->setValue(kFirst);
    messages.expect("YOU MAY  [ N O T ]  MODIFY PAYROLL RECORD", mb::kAnswerOk);
    f->cmdOk->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(opened.isEmpty());

    f->choose(1);
    EXPECT_EQ(kEditFile, f->info.number->text());
    EXPECT_EQ("05/31/2024", f->info.payEnding->text());
    app.appGlobals.gcid = "CLERK";
    f->cmdOk->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(opened.isEmpty());

    app.appGlobals.gcid = "SUPERVISOR";
    f->cboEmployee->setValue("");
    f->cmdOk->click();
    EXPECT_TRUE(opened.isEmpty());
    f->cboEmployee->setValue(kFirst);
    f->cmdOk->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QStringList{QString("%1|%2|%3").arg(kEditFile, kEditRegister, kFirst)}, opened);
}

TEST_F(HistoryEditScreensTest, TheEditorShowsTheRowWithItsHourAmountsAndTotals) {
    auto* f = editor(kWeekly);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", faults(f).toStdString());
    EXPECT_EQ("Payroll Register No.: 200000", f->lblRegister->text());
    EXPECT_EQ("Employee Number: (000201) WENDY WEEKS", f->lblEmployee->text());
    EXPECT_EQ(Value::numeric(money("1000.00")), *f->hours[0]->value());
    EXPECT_TRUE(f->hours[0]->isReadOnly());
    EXPECT_EQ(Value::numeric(money("45.00")), *box(f, "py536")->value());
    EXPECT_EQ(Value::numeric(money("955.00")), *f->txtNet->value());
    ASSERT_TRUE(typeInto(box(f, "py536"), "40.00"));
    EXPECT_EQ(Value::numeric(money("40.00")), *f->txtDeductions->value());
    EXPECT_EQ(Value::numeric(money("960.00")), *f->txtNet->value());
    // An amount too wide for its field cannot be typed into the box.
    typeInto(box(f, "py539"), "123456789012");
    const std::optional<Value> typed = box(f, "py539")->value();
    ASSERT_TRUE(typed.has_value());
    EXPECT_TRUE(typed->asDecimal().fitsIn(kMoneyWidth, 2)) << typed->asDecimal().toString();
}

// The main window's form area at 1024 x 768, less the window's frame: the
// editor fits it whole, the totals a clerk checks (Less Deductions, Net Pay)
// in view with no scroll bar of its own, every box at its readable size.
TEST_F(HistoryEditScreensTest, TheEditorNeedsNoMoreThanTheFormAreaOfA1024x768Screen) {
    auto* f = editor(kWeekly, false);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", framework::testing::formAreaShortfall(*f).toStdString());
    f = editor(kWeekly);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", faults(f).toStdString());
    for (QWidget* total : {static_cast<QWidget*>(f->txtDeductions),
                           static_cast<QWidget*>(f->txtNet), static_cast<QWidget*>(f->cmdSave)})
        EXPECT_TRUE(f->rect().contains(QRect(total->mapTo(f, QPoint(0, 0)), total->size())))
            << total->objectName().toStdString();
}

TEST_F(HistoryEditScreensTest, TabReachesEveryAmountInOrderThenSave) {
    auto* f = editor(kFirst);
    ASSERT_NE(nullptr, f);
    QWidget* w = box(f, "py544");
    QStringList reached;
    for (int i = 0; i < 40 && w != f->cmdSave; ++i) {
        reached << w->objectName();
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) w = w->nextInFocusChain();
    }
    EXPECT_EQ(f->cmdSave, w);
    QStringList expected;
    for (const HistoryAmount& a : historyAmountFields()) expected << QString("txt") + a.history;
    std::sort(expected.begin(), expected.end());
    QStringList sorted = reached;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(expected, sorted);
    EXPECT_EQ("txtpy585", reached[reached.indexOf("txtpy536") + 1]);
    EXPECT_EQ("txtpy582", reached[reached.indexOf("txtpy534") + 1]);
}

TEST_F(HistoryEditScreensTest, SaveCorrectsTheRowSaysTheLedgerNeedsAnEntryAndNamesTheChange) {
    auto* f = editor(kFirst);
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(typeInto(box(f, "py536"), "40.00"));
    messages.expect("journal entry", mb::kAnswerOk);
    f->cmdSave->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(money("540.00"), employeeField(kFirst, "py163"));
    EXPECT_EQ(money("810.00"), historyField(kFirst, "py505"));
    EXPECT_TRUE(host.status.contains("(000101) ANNE B. ROY")) << host.status.toStdString();
    EXPECT_TRUE(host.status.contains("Federal Pension Plan 50.00 to 40.00"))
        << host.status.toStdString();
}

// A pay already paid: Save asks before changing its net pay, No the
// default; No saves nothing and keeps the editor with what was typed.
TEST_F(HistoryEditScreensTest, SaveAsksBeforeChangingTheNetPayOfAPaidPay) {
    payBy(kFirst, "1001");
    const auto before = snapshot();
    auto* f = editor(kFirst);
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(typeInto(box(f, "py539"), "72.12"));
    messages.expect("paid by cheque 1001. The correction changes its net pay from 800.00 to "
                    "827.88",
                    mb::kAnswerNo);
    f->cmdSave->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(Value::numeric(money("72.12")), *box(f, "py539")->value());
    EXPECT_TRUE(host.status.contains("Nothing was saved")) << host.status.toStdString();
    messages.expect("paid by cheque 1001", mb::kAnswerYes);
    messages.expect("journal entry", mb::kAnswerOk);
    f->cmdSave->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(money("827.88"), historyField(kFirst, "py505"));
}

TEST_F(HistoryEditScreensTest, CancelAsksBeforeDroppingTypedAmountsAndWritesNothing) {
    const auto before = snapshot();
    auto* f = editor(kFirst);
    ASSERT_NE(nullptr, f);
    f->cmdCancel->click();  // nothing typed: no question
    EXPECT_TRUE(f->isReleased());
    f = editor(kFirst);
    ASSERT_TRUE(typeInto(box(f, "py539"), "1.00"));
    messages.expect(ui::kDropHistoryQuestion, mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect(ui::kDropHistoryQuestion, mb::kAnswerYes);
    f->close();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(before, snapshot());
}

TEST_F(HistoryEditScreensTest, WithoutItsArgumentsTheEditorShowsNothingAndCannotSave) {
    ui::registerPy791Form(registry);
    QVariant argument = QVariantList{1, kEditRegister, QVariant()};
    auto* f = open<ui::py791frm>("misc/py791", &argument);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Employee Number: (No-EmployeeNo)", f->lblEmployee->text());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(Value::numeric(money("0.00")), *box(f, "py536")->value());
    f->cmdCancel->click();
    EXPECT_TRUE(f->isReleased());
}

}  // namespace
}  // namespace torq::payroll::testing
