// The commission import driven offscreen: the chooser's list of the ready
// records with their total, its answer, its Tab order, its fit at
// 1024 x 768 and its question before dropping a choice; the editor's
// import through it (the question with its dates and sum, Yes and No, the
// status bar) and the commission payable report of a line.
#include "payroll/ui/py721c.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "customers/commission_records.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/when_shown.h"
#include "payroll/ui/py721.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::ui {
namespace {

using namespace payroll::testing;
namespace mb = framework::mb;

constexpr const char* kOpen = "200001";
constexpr const char* kAnswer = "12024030120240331000201S1         150.00";

class CommissionCompany : public PayrollTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        return payrollCustomerCatalogue();
    }
};

class Py721cTest : public PayrollScreenTest<CommissionCompany> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        registerPy721Form(registry);
        registerPy721cForm(registry);
        registry.add("misc/py722", framework::testing::answering());
        addEmployees();
        addWeeklyEmployee();
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(kOpen)},
                         {"py303", Value::character(" ")},
                         {"py304", Value::date(Date::fromYmd(2024, 3, 1))},
                         {"py305", Value::date(Date::fromYmd(2024, 3, 9))},
                         {"py306", Value::date(Date::fromYmd(2024, 3, 15))}});
        append("sp002", {{"sp200", Value::character(kCompany)},
                         {"sp201", Value::character("S1")},
                         {"sp202", Value::character("SAM SELLER")}});
        append("sp001", {{"sp100", Value::character(kCompany)},
                         {"sp101", Value::character("M1")},
                         {"sp102", Value::character("MONA MANAGER")}});
        append("cu001", {{"cu100", Value::character(kCompany)},
                         {"cu1d9", Value::character("C1")},
                         {"cu104", Value::character("SMITH")},
                         {"cu102", Value::character("JOHN")},
                         {"cu103", Value::character("A")}});
        record(Date::fromYmd(2024, 3, 1), "100.00");
        record(Date::fromYmd(2024, 3, 31), "50.00");
        record(Date::fromYmd(2024, 4, 1), "7.00");
    }
    void TearDown() override {
        if (editor_ && !editor_->isReleased()) {
            editor_->stopWatchingEdits();
            editor_->release();
        }
        editor_.reset();
        PayrollScreenTest::TearDown();
    }

    long long record(Date date, const char* amount) {
        customers::CommissionRecord r;
        r.company = kCompany;
        r.salesperson = "S1";
        r.document = "D" + std::to_string(++documents_);
        r.sequence = "  1";
        r.customer = "C1";
        r.role = "SMAN1";
        r.date = date;
        r.commission = money(amount);
        r.payroll = "+";
        return customers::append_commission_record(*session_, r);
    }
    std::vector<std::string> payrollStates() {
        std::vector<std::string> states;
        for (const auto& row : rows("cm001")) states.push_back(textOf(row.at("cm118")));
        return states;
    }

    py721c* chooser() {
        py721c* f = open<py721c>("misc/py721c");
        if (!f) return nullptr;
        f->show();
        f->txtFrom->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
        f->txtTo->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
        QCoreApplication::processEvents();
        return f;
    }

    py721* editor() {
        QVariant argument = QString(kOpen);
        editor_.reset(static_cast<py721*>(registry.create("misc/py721", context, &argument)));
        editor_->readingPauseMs = 0;
        editor_->today = [] { return Date::fromYmd(2024, 3, 15); };
        if (!editor_->start()) return nullptr;
        editor_->show();
        QCoreApplication::processEvents();
        return editor_.get();
    }

    std::unique_ptr<py721> editor_;
    int documents_ = 0;
};

TEST_F(Py721cTest, TheChooserListsTheReadyRecordsOfTheRangeAndAnswersWithTheirTotal) {
    py721c* f = chooser();
    ASSERT_NE(nullptr, f);
    // The people are read as the list opens.
    EXPECT_EQ(1, f->cmbSalesperson->rows().size());
    f->cmbSalesperson->showPopup();
    f->cmbSalesperson->hidePopup();
    QStringList codes;
    for (const QStringList& row : f->cmbSalesperson->rows()) codes << row.value(0);
    EXPECT_EQ((QStringList{"S1", "M1", ""}), codes);
    EXPECT_EQ(0, framework::ui::heldRows(*f->grdRecords));
    f->cmbSalesperson->setValue("S1");
    QCoreApplication::processEvents();
    EXPECT_EQ(2, framework::ui::heldRows(*f->grdRecords));  // 1 and 31 March, not 1 April
    EXPECT_EQ("150.00", f->txtTotal->text().trimmed().toStdString());
    db::Cursor& listed = f->session()->cursor(kCommissionGrid);
    for (listed.goTop(); !listed.eof(); listed.skip()) EXPECT_TRUE(listed.logical("xchk"));

    // No employee yet: told, and the chooser stays.
    messages.expect("employee", mb::kAnswerOk);
    f->cmdImport->click();
    EXPECT_FALSE(f->isReleased());
    f->cmbEmployee->setValue(kWeekly);
    f->cmdImport->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QString(kAnswer), f->uRetVal().toString());
    // The chooser only chooses.
    EXPECT_EQ((std::vector<std::string>{"+", "+", "+"}), payrollStates());
}

TEST_F(Py721cTest, TheChooserFitsTheScreenAndTabReachesEachControl) {
    py721c* f = chooser();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    std::vector<QWidget*> order{f->cmbEmployee};
    for (QWidget* w = f->cmbEmployee->nextInFocusChain(); order.size() < 8 && w != f->cmbEmployee;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->window() == f &&
            !order.back()->isAncestorOf(w))
            order.push_back(w);
    EXPECT_EQ((std::vector<QWidget*>{f->cmbEmployee, f->cmbSalesperson, f->txtFrom, f->txtTo,
                                     f->grdRecords, f->txtTotal, f->cmdImport, f->cmdCancel}),
              order);
}

TEST_F(Py721cTest, CancelAsksBeforeDroppingAChoice) {
    py721c* f = chooser();
    ASSERT_NE(nullptr, f);
    f->cancel();  // nothing chosen: closes without a question
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QString(), f->uRetVal().toString());

    f = chooser();
    ASSERT_NE(nullptr, f);
    // The clerk picks a salesperson.
    f->cmbSalesperson->setCurrentIndex(0);
    emit f->cmbSalesperson->activated(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->hasEdits());
    messages.expect("", mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("", mb::kAnswerYes);
    f->cmdCancel->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QString(), f->uRetVal().toString());
}

TEST_F(Py721cTest, TheEditorAsksWithTheDatesAndTheSumThenImportsOnYesOnly) {
    registry.add("misc/py721c", framework::testing::answering(QString(kAnswer)));
    py721* f = editor();
    ASSERT_NE(nullptr, f);
    messages.expect("COMMISSION: $150.00", mb::kAnswerNo);
    f->cmdCommissionReport->click();
    ASSERT_FALSE(messages.shown.empty());
    const framework::testing::ScriptedMessages::Shown asked = messages.shown.back();
    EXPECT_TRUE(asked.text.contains("  FROM DATE: 01/MAR/2024\n  TO DATE: 31/MAR/2024\n"))
        << asked.text.toStdString();
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, asked.type);
    EXPECT_EQ("Warning", asked.title);
    EXPECT_EQ((std::vector<std::string>{"+", "+", "+"}), payrollStates());
    EXPECT_TRUE(rowsWhere("py004", "py402", kWeekly).empty());

    messages.expect("COMMISSION: $150.00", mb::kAnswerYes);
    f->cmdCommissionReport->click();
    EXPECT_EQ((std::vector<std::string>{"*", "*", "+"}), payrollStates());
    const auto line = rowsWhere("py004", "py402", kWeekly);
    ASSERT_EQ(1u, line.size());
    EXPECT_EQ("150.00", textOf(line[0].at("py406")));
    EXPECT_EQ("0.00", textOf(line[0].at("py403")));
    EXPECT_EQ("Imported 2 commission records of S1, $150.00, for employee 000201 on a new line.",
              host.status.toStdString());
    EXPECT_EQ(py721::State::browse, f->state());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py721cTest, TheLinesCommissionReportPreviewsItsRecordsOnly) {
    registry.add("misc/py721c", framework::testing::answering(QString(kAnswer)));
    py721* f = editor();
    ASSERT_NE(nullptr, f);
    messages.expect("COMMISSION", mb::kAnswerYes);
    f->cmdCommissionReport->click();
    ASSERT_EQ(1, framework::ui::heldRows(*f->lines));
    f->lines->setCurrentIndex(f->lines->model()->index(0, 1));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->cmdCommissionPrint->isEnabled());
    int previews = 0;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        ++previews;
        preview.reject();
    });
    f->cmdCommissionPrint->click();
    EXPECT_EQ(1, previews);
    EXPECT_FALSE(f->session()->isOpen("results"));
    EXPECT_FALSE(f->session()->isOpen("header1"));

    // A line no record was paid to: nothing shown, nothing said.
    {
        db::Cursor& c = session_->use("cm001", "unpay");
        for (c.goTop(); !c.eof(); c.skip()) c.replace("cm126", Value::character("000999"));
        session_->close("unpay");
    }
    f->cmdCommissionPrint->click();
    EXPECT_EQ(1, previews);
    EXPECT_TRUE(messages.shown.size() == 1u);
}

}  // namespace
}  // namespace torq::payroll::ui
