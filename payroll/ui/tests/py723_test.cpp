// The piece-work screen driven offscreen: the employee's entries in the file
// listed at the rate passed (stored entries brought to it), an entry added,
// changed and deleted with what the status bar says, the question before
// typed values are dropped, a registered file shown read-only, a call
// without a file, and the fit at 1024 x 768.
#include "payroll/ui/py723.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/piece_work.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::ctextbox;
using namespace payroll::testing;
namespace mb = framework::mb;

constexpr const char* kOpen = "200001";
constexpr const char* kRegistered = "200002";

class Py723Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        registerPy723Form(registry);
        addEmployees();
        header(kOpen, "");
        header(kRegistered, "300001");
        // Stored at an older rate of 10.00: 2 x 1.5 x 10.00.
        entry(kOpen, kFirst, Date::fromYmd(2024, 3, 12), "30.00");
        entry(kOpen, kSecond, Date::fromYmd(2024, 3, 12), "30.00");
        entry(kRegistered, kFirst, Date::fromYmd(2024, 3, 5), "30.00");
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->stopWatchingEdits();
        PayrollScreenTest::TearDown();
    }

    void header(const char* number, const char* registerNumber) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py307", Value::character(registerNumber)}});
    }
    long long entry(const char* number, const char* employee, Date day, const char* earned) {
        return append("py008", {{"py800", Value::character(kCompany)},
                                {"py801", Value::character(number)},
                                {"py803", Value::character(employee)},
                                {"py804", Value::date(day)},
                                {"py806", Value::numeric(money("2.00"))},
                                {"py809", Value::numeric(money("15.00"))},
                                {"py810", Value::numeric(money(earned))},
                                {"py812", Value::character("SN-1")},
                                {"py813", Value::character("ALIGNMENT")}});
    }

    py723* openFor(const char* number, const char* rate) {
        QVariant argument = QStringList{"(000101)  ANNE B. ROY", number, "", kFirst, rate};
        py723* f = open<py723>("misc/py723", &argument);
        if (f) {
            f->show();
            QCoreApplication::processEvents();
        }
        return f;
    }
    static void type(ctextbox* box, const QString& text) { typeInto(box, text); }
    static std::string cell(py723& f, int row, int column) {
        const framework::ui::ListRow* r = f.entries->listRow(row);
        return r ? textOf(r->values[size_t(column)]) : "(none)";
    }
};

TEST_F(Py723Test, TheEntriesOfTheEmployeeInTheFileAreListedAtTheRatePassed) {
    py723* f = openFor(kOpen, "20.00");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Piece Work Entry", f->windowTitle().toStdString());
    EXPECT_EQ("(000101)  ANNE B. ROY", f->employeeLabel->text().toStdString());
    ASSERT_NE(nullptr, f->entries->listRow(0));
    EXPECT_EQ(nullptr, f->entries->listRow(1)) << "the other employee's and file's are not listed";
    EXPECT_EQ("2.00", cell(*f, 0, 2));
    EXPECT_EQ("SN-1", cell(*f, 0, 6));
    EXPECT_EQ("60.00", cell(*f, 0, 8));
    EXPECT_EQ("75.00", cell(*f, 0, 9));
    EXPECT_EQ("1 entry brought to the rate 20.00.", host.status.toStdString());
    EXPECT_EQ(money("60.00"), pieceWorkSums(*session_, kCompany, kOpen, kFirst).earned);
    // The first entry is in the boxes.
    EXPECT_EQ("ALIGNMENT", f->description->text().trimmed().toStdString());
    EXPECT_EQ("75.00", f->actual->text().trimmed().toStdString());
    f->release();

    // Opened again at the same rate, nothing is written.
    host.status.clear();
    f = openFor(kOpen, "20.00");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", host.status.toStdString());
}

TEST_F(Py723Test, AnEntryIsAddedChangedAndDeletedAtTheRatePassed) {
    py723* f = openFor(kOpen, "20.00");
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    EXPECT_EQ("", f->description->text().trimmed().toStdString());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    messages.expect("Please enter the date of the work.", mb::kAnswerOk);
    f->cmdSave->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ("Please enter the date of the work.", messages.shown.back().text.toStdString());
    EXPECT_EQ(1u, timeEntries(*session_, kCompany, kOpen, kFirst).size());

    type(f->date, "03/14/2024");
    type(f->hours[0], "3.00");
    type(f->pieceWork, "40.00");
    type(f->serial, "2HGFC2F59JH123456");
    type(f->description, "TIRES");
    EXPECT_EQ("60.00", f->earned->text().trimmed().toStdString());
    EXPECT_EQ("100.00", f->actual->text().trimmed().toStdString());
    f->cmdSave->click();
    EXPECT_EQ("Entry of 03/14/2024 added: actual pay $100.00.", host.status.toStdString());
    std::vector<TimeEntry> stored = timeEntries(*session_, kCompany, kOpen, kFirst);
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ("TIRES", stored[1].description);
    EXPECT_EQ(money("100.00"), stored[1].actual);
    ASSERT_NE(nullptr, f->entries->listRow(1));
    EXPECT_EQ(stored[1].recno, f->entries->currentListRow()->id);

    // Changed in place.
    type(f->hours[0], "1.00");
    f->cmdSave->click();
    EXPECT_EQ("Entry of 03/14/2024 saved: actual pay $60.00.", host.status.toStdString());
    stored = timeEntries(*session_, kCompany, kOpen, kFirst);
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(money("20.00"), stored[1].earned);

    // Deleted after its question.
    messages.expect("DELETE THIS ENTRY?", mb::kAnswerNo);
    f->cmdDelete->click();
    EXPECT_EQ(2u, timeEntries(*session_, kCompany, kOpen, kFirst).size());
    messages.expect("DELETE THIS ENTRY?", mb::kAnswerYes);
    f->cmdDelete->click();
    EXPECT_EQ("Entry of 03/14/2024 deleted.", host.status.toStdString());
    EXPECT_EQ(1u, timeEntries(*session_, kCompany, kOpen, kFirst).size());
    EXPECT_EQ(nullptr, f->entries->listRow(1));
}

TEST_F(Py723Test, TypedValuesAreAskedAboutBeforeTheyAreDropped) {
    py723* f = openFor(kOpen, "20.00");
    ASSERT_NE(nullptr, f);
    type(f->pieceWork, "99.00");
    messages.expect("DISCARD THE CHANGES MADE TO THIS ENTRY?", mb::kAnswerNo);
    f->cmdNew->click();
    EXPECT_EQ("99.00", f->pieceWork->text().trimmed().toStdString());
    messages.expect("DISCARD THE CHANGES MADE TO THIS ENTRY?", mb::kAnswerNo);
    f->cmdClose->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("DISCARD THE CHANGES MADE TO THIS ENTRY?", mb::kAnswerYes);
    f->cmdClose->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(money("15.00"), pieceWorkSums(*session_, kCompany, kOpen, kFirst).pieceWork);
}

TEST_F(Py723Test, ARegisteredFileIsShownReadOnlyAndAMissingOneSaysSo) {
    py723* f = openFor(kRegistered, "20.00");
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, f->entries->listRow(0));
    EXPECT_EQ("30.00", cell(*f, 0, 8)) << "a registered file's entries are not repriced";
    for (QWidget* w : std::initializer_list<QWidget*>{f->cmdNew, f->cmdSave, f->cmdDelete, f->date,
                                                      f->pieceWork})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose->isEnabled());
    f->release();

    messages.expect("Please select Payroll No. before proceeding", mb::kAnswerOk);
    f = open<py723>("misc/py723");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(nullptr, f->entries->listRow(0));
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(Py723Test, TheScreenFitsA1024x768ScreenAndIsWorkedByTab) {
    py723* f = openFor(kOpen, "20.00");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
}

}  // namespace
}  // namespace torq::payroll::ui
