// The employee maintenance screen driven offscreen as a new user would:
// an employee added and then changed, bad input refused with a message at
// its box and nothing written (the message never quoting a social
// insurance number or a bank account), a taken number refused, the account
// picker, and a deletion refused while a payroll file not yet posted holds
// a line of the employee; an employee on file shown by its number typed
// into a new employee and left, and by the browse arrows.
#include "payroll/ui/py_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/toolbar_base.h"
#include "payroll/employee_checks.h"
#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormOp;
using namespace payroll::testing;
namespace mb = framework::mb;
namespace result = framework::result;

class PyFrmTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerPyFrmForm(registry);
        registry.add("GL_SRCH",
                     framework::testing::answering([this](QVariant*) -> std::optional<QVariant> {
                         return QVariant(pickedAccount);
                     }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        addEmployees();
    }
    void TearDown() override {
        for (cbaseform* f : forms) delete f;
        forms.clear();
        PayrollTest::TearDown();
    }
    PY_FRM* open(const QVariant& argument = QVariant()) {
        QVariant a = argument;
        cbaseform* f = registry.create("PY_FRM", context, argument.isValid() ? &a : nullptr);
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        forms << f;
        EXPECT_TRUE(f->start());
        f->show();
        return dynamic_cast<PY_FRM*>(f);
    }
    static ctextbox* box(PY_FRM& form, const QString& field) {
        auto* b = qobject_cast<ctextbox*>(form.control(field));
        EXPECT_NE(nullptr, b) << field.toStdString();
        return b;
    }
    // Types into the box and leaves it as the user does: false when the
    // box kept the value back.
    static bool type(PY_FRM& form, const QString& field, const QString& value) {
        ctextbox* b = box(form, field);
        if (!b) return false;
        form.pages()->setCurrentIndex(pageOf(form, b));
        b->setFocus();
        b->setText(value);
        return b->validate() && b->writebuffer();
    }
    // Types into the box as keys and leaves it with Tab, the focus moving
    // as it does for the user; what the form does after the box is left
    // has run when it returns.
    static void typeAndTab(PY_FRM& form, const QString& field, const QString& value) {
        ctextbox* b = box(form, field);
        ASSERT_NE(nullptr, b);
        form.pages()->setCurrentIndex(pageOf(form, b));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, value);
        QTest::keyClick(b, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QString shown(PY_FRM& form, const QString& field) {
        ctextbox* b = box(form, field);
        return b ? b->text().trimmed() : QString();
    }
    static int pageOf(PY_FRM& form, QWidget* control) {
        for (int p = 0; p < form.pages()->count(); ++p)
            if (form.pages()->widget(p)->isAncestorOf(control)) return p;
        return -1;
    }
    std::vector<std::map<std::string, Value>> employee(const char* number) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : rowsWhere("py001", "py101", number))
            if (textOf(row.at("py100")) == kCompany) out.push_back(row);
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    framework::testing::StatusBarHost host;
    QList<cbaseform*> forms;
    qlonglong pickedAccount = 0;
};

// The payroll screens spell "E-Mail" as their buttons do; the employee's
// address box said "E-mail".
TEST_F(PyFrmTest, TheAddressBoxSpellsEMailAsThePayrollScreensButtonsDo) {
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ctextbox* address = box(*f, "py1f4");
    ASSERT_NE(nullptr, address);
    EXPECT_EQ("E-Mail address", address->toolTip());
    QStringList captions;
    for (const QLabel* l : f->findChildren<QLabel*>())
        if (l->text().contains("mail", Qt::CaseInsensitive)) captions << l->text();
    EXPECT_EQ(QStringList{"E-Mail address"}, captions);
}

TEST_F(PyFrmTest, AnEmployeeIsAddedWithItsNumbersAsStoredThenChanged) {
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cursor()->isAdding());  // opened from the menu: a new employee
    ASSERT_TRUE(type(*f, "py101", "000200"));
    ASSERT_TRUE(type(*f, "py102", "MARIE"));
    ASSERT_TRUE(type(*f, "py104", "TREMBLAY"));
    ASSERT_TRUE(type(*f, "py112", "046 454 286"));
    ASSERT_TRUE(type(*f, "py118", "001-12345-1234567"));
    ASSERT_TRUE(type(*f, "py167", "nu"));
    ASSERT_TRUE(type(*f, "py127", "25.50"));
    // The language is chosen from the two the slips know, never typed.
    auto* language = qobject_cast<framework::ui::ccombobox*>(f->control("py153"));
    ASSERT_NE(nullptr, language);
    EXPECT_FALSE(language->isEditable());
    EXPECT_EQ(3, language->count());
    ASSERT_TRUE(language->setValue("FRENCH"));
    language->writebuffer();  // as leaving the box does
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    auto saved = employee("000200");
    EXPECT_EQ("FRENCH", textOf(saved[0].at("py153")));
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ("046-454-286", textOf(saved[0].at("py112")));
    EXPECT_EQ("001-12345-1234567", textOf(saved[0].at("py118")));
    EXPECT_EQ("NU", textOf(saved[0].at("py167")));
    EXPECT_EQ("25.50", textOf(saved[0].at("py127")));
    EXPECT_EQ("MARIE", textOf(saved[0].at("py102")));

    ASSERT_TRUE(type(*f, "py107", "KINGSTON"));
    ASSERT_TRUE(type(*f, "py118", ""));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    saved = employee("000200");
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ("KINGSTON", textOf(saved[0].at("py107")));
    EXPECT_EQ("", textOf(saved[0].at("py118")));  // paid by cheque now
    EXPECT_EQ(4u, rows("py001").size());
    EXPECT_TRUE(messages.allAnswered());
}

// Each bad value is kept back as its box is left, with a message at the
// box; saved anyway, the employee is not written. No message quotes the
// number typed.
TEST_F(PyFrmTest, BadInputIsRefusedAtItsBoxAndNothingIsWritten) {
    const struct {
        const char* field;
        const char* typed;
        const char* message;  // nullptr: the box's own refusal
    } cases[] = {
        {"py112", "123-456-789", kBadSinMessage},
        {"py112", "12345678", kBadSinMessage},
        {"py118", "001-1234-7654321", kBadBankAccountMessage},
        {"py118", "001-12345-7654321X", kBadBankAccountMessage},
        {"py167", "PE", kBadProvinceMessage},
        {"py114", "02/30/2024", nullptr},  // no such date
        {"py128", "12345678", nullptr},    // wider than N(7)
    };
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        messages.notices.clear();
        f->openNew();  // the next case's new row (the form opened on one)
        ASSERT_TRUE(f->cursor()->isAdding());
        ASSERT_TRUE(type(*f, "py101", "000300"));
        ASSERT_TRUE(type(*f, "py104", "REFUSED"));
        EXPECT_FALSE(type(*f, c.field, c.typed));
        if (c.message) {
            ASSERT_FALSE(messages.notices.isEmpty());
            EXPECT_EQ(QString(c.message), messages.notices.last());
            // Saved without leaving the box, the row is still refused.
            messages.notices.clear();
            box(*f, c.field)->setText(c.typed);
            EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
            ASSERT_FALSE(messages.notices.isEmpty());
            EXPECT_EQ(QString(c.message), messages.notices.last());
            EXPECT_EQ(f->control(c.field), f->focusWidget());
        } else {
            EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
        }
        if (c.message && c.message != std::string(kBadProvinceMessage)) {
            for (const QString& said : messages.notices) EXPECT_FALSE(said.contains(c.typed));
            for (const auto& shown : messages.shown) EXPECT_FALSE(shown.text.contains(c.typed));
        }
        EXPECT_TRUE(employee("000300").empty());
        f->cancel();
    }
    EXPECT_EQ(3u, rows("py001").size());
    EXPECT_TRUE(messages.allAnswered());
}

// An account code not in the chart was saved and met only when the
// register's posting refused the whole run.
TEST_F(PyFrmTest, AnAccountNotInTheChartIsRefusedAtSaveWithTheFocusOnItsBox) {
    append("gl001", {{"gl100", Value::character(kCompany)},
                     {"gl101", Value::character("5100")},
                     {"gl103", Value::character("EXPENSE")}});
    PY_FRM* f = open(QString("N%1").arg(employeeRecno(*session_, kCompany, kFirst)));
    ASSERT_NE(nullptr, f);
    const auto before = employee(kFirst);
    ASSERT_TRUE(type(*f, "py1b1", "99999"));
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_EQ(
        QString::fromStdString(unknownAccountMessage(*session_, kCompany, "Commission", "99999")),
        messages.notices.last());
    EXPECT_TRUE(messages.notices.last().contains("99999"));
    EXPECT_EQ(f->control("py1b1"), f->focusWidget());
    EXPECT_EQ(before, employee(kFirst));
    // An account of the chart saves.
    ASSERT_TRUE(type(*f, "py1b1", "5100"));
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("5100", textOf(employee(kFirst)[0].at("py1b1")));
}

TEST_F(PyFrmTest, ANumberAlreadyOnFileIsRefused) {
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cursor()->isAdding());
    ASSERT_TRUE(type(*f, "py101", kFirst));
    ASSERT_TRUE(type(*f, "py104", "TWICE"));
    messages.expect(QString::fromStdString(employeeOnFileMessage(kFirst)), mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    EXPECT_EQ(1u, employee(kFirst).size());
    // The other company's number is no hindrance.
    ASSERT_TRUE(type(*f, "py101", "000103"));
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(1u, employee("000103").size());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PyFrmTest, TheAccountPickerFillsAFiveCharacterCodeAndRefusesALongerOne) {
    const long long fits = append("gl001", {{"gl100", Value::character(kCompany)},
                                            {"gl101", Value::character("5100")},
                                            {"gl103", Value::character("EXPENSE")}});
    const long long wide = append("gl001", {{"gl100", Value::character(kCompany)},
                                            {"gl101", Value::character("12345678")},
                                            {"gl103", Value::character("EXPENSE")}});
    PY_FRM* f = open(QString("N%1").arg(employeeRecno(*session_, kCompany, kFirst)));
    ASSERT_NE(nullptr, f);
    pickedAccount = fits;
    EXPECT_TRUE(f->pickAccount("py125"));
    EXPECT_EQ(QString("5100"), box(*f, "py125")->text().trimmed());
    pickedAccount = wide;
    messages.expect("does not fit", mb::kAnswerOk);
    EXPECT_FALSE(f->pickAccount("py1b1"));
    EXPECT_EQ(QString(), box(*f, "py1b1")->text().trimmed());
    pickedAccount = 0;  // nothing chosen
    EXPECT_FALSE(f->pickAccount("py1b2"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("5100", textOf(employee(kFirst)[0].at("py125")));
    EXPECT_TRUE(messages.allAnswered());
}

// Opened from the menu on the company's first employee, the form took what
// a clerk typed for a new employee into that one, one box off, and saved it
// over him. It opens on a new employee; Find... shows one on file through
// the employee picker, asking first when the new row has an edit.
TEST_F(PyFrmTest, FromTheMenuANewEmployeeStartsAndFindShowsOneOnFile) {
    qlonglong picked = employeeRecno(*session_, kCompany, kSecond);
    registry.add("misc/py_srch",
                 framework::testing::answering(
                     [&picked](QVariant*) -> std::optional<QVariant> { return QVariant(picked); }));
    const auto before = employee(kFirst);
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cursor()->isAdding());
    EXPECT_EQ(QString(), box(*f, "py101")->text().trimmed());
    ASSERT_NE(nullptr, f->cmdFind);

    // An edit on the new row: No keeps it, Yes drops it for the one found.
    ASSERT_TRUE(type(*f, "py102", "MARY"));
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerNo);
    f->cmdFind->click();
    EXPECT_TRUE(f->cursor()->isAdding());
    EXPECT_EQ(QString("MARY"), box(*f, "py102")->text().trimmed());
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerYes);
    f->cmdFind->click();
    EXPECT_FALSE(f->cursor()->isAdding());
    EXPECT_EQ(QString(kSecond), box(*f, "py101")->text().trimmed());
    // Nothing was written over the employee the form used to open on, and
    // no new row was left behind.
    EXPECT_EQ(before, employee(kFirst));
    EXPECT_EQ(3u, rows("py001").size());
    // Nothing chosen: the row shown stays.
    picked = 0;
    f->cmdFind->click();
    EXPECT_EQ(QString(kSecond), box(*f, "py101")->text().trimmed());
    EXPECT_TRUE(messages.allAnswered());
}

// Typed into a new employee and left, the number of an employee on file
// showed nothing of him, and Save then wrote nothing: the employee of that
// number is shown, the new row dropped. A number not on file, or only on
// another company's file, keeps the new employee; something typed in the
// new row besides the number is dropped only after the question.
TEST_F(PyFrmTest, ANumberOnFileTypedIntoANewEmployeeShowsThatEmployee) {
    const auto first = employee(kFirst);
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cursor()->isAdding());

    typeAndTab(*f, "py101", kFirst);
    EXPECT_FALSE(f->cursor()->isAdding());
    EXPECT_EQ(QString(kFirst), shown(*f, "py101"));
    EXPECT_EQ(QString("ROY"), shown(*f, "py104"));
    EXPECT_TRUE(box(*f, "py101")->isReadOnly());  // the number of a saved employee
    EXPECT_EQ(QString("Employee 000101 shown"), host.status);
    auto* focused = qobject_cast<ctextbox*>(f->focusWidget());
    EXPECT_TRUE(focused && !focused->isReadOnly());
    // Saved untouched, it stays as it was.
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(first, employee(kFirst));
    EXPECT_EQ(3u, rows("py001").size());
    EXPECT_TRUE(messages.shown.empty());

    // Not on this company's file: the new employee keeps the number.
    for (const char* number : {"000999", "000103"}) {
        SCOPED_TRACE(number);
        f->cancel();  // New would save the last one
        f->cmdNew->click();
        ASSERT_TRUE(f->cursor()->isAdding());
        typeAndTab(*f, "py101", number);
        EXPECT_TRUE(f->cursor()->isAdding());
        EXPECT_EQ(QString(number), shown(*f, "py101"));
        EXPECT_EQ(QString(), shown(*f, "py104"));
        EXPECT_FALSE(box(*f, "py101")->isReadOnly());
    }
    EXPECT_TRUE(messages.shown.empty());

    // A name typed first: No keeps the new employee as typed, Yes shows the
    // one on file and writes the name nowhere.
    f->cancel();
    f->cmdNew->click();
    ASSERT_TRUE(f->cursor()->isAdding());
    ASSERT_TRUE(type(*f, "py102", "MARY"));
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerNo);
    typeAndTab(*f, "py101", kSecond);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f->cursor()->isAdding());
    EXPECT_EQ(QString("MARY"), shown(*f, "py102"));
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerYes);
    typeAndTab(*f, "py101", kFirst);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f->cursor()->isAdding());
    EXPECT_EQ(QString("ANNE"), shown(*f, "py102"));
    EXPECT_EQ(first, employee(kFirst));
    EXPECT_TRUE(rowsWhere("py001", "py102", "MARY").empty());
    EXPECT_EQ(3u, rows("py001").size());
}

// The main window's arrows are out of reach while the master is open from
// the menu: its own arrows browse the company's employees in number order,
// from a new employee too; an edit is saved as the row is left, a refused
// check keeps the row, and the status bar names the employee shown.
TEST_F(PyFrmTest, TheArrowsBrowseTheCompanysEmployeesInNumberOrder) {
    // On file after the others, first by number.
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000100")},
                     {"py104", Value::character("EARLY")}});
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    framework::ui::cnavbuttons* arrows = f->browseButtons();
    ASSERT_NE(nullptr, arrows);
    EXPECT_TRUE(arrows->isVisible());
    ASSERT_TRUE(f->cursor()->isAdding());

    const struct {
        framework::ui::ctoolbarbutton* button;
        const char* shows;
    } moves[] = {
        {arrows->cmdFirst, "000100"}, {arrows->cmdNext, kFirst},    {arrows->cmdNext, kSecond},
        {arrows->cmdNext, kSecond},  // the other company's employee is not reached
        {arrows->cmdPrior, kFirst},   {arrows->cmdPrior, "000100"}, {arrows->cmdPrior, "000100"},
        {arrows->cmdLast, kSecond},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button->objectName().toStdString() + " " + m.shows);
        m.button->click();
        EXPECT_TRUE(m.button->isEnabled());
        EXPECT_FALSE(f->cursor()->isAdding());
        EXPECT_EQ(QString(m.shows), shown(*f, "py101"));
        EXPECT_EQ(QString("Employee %1 shown").arg(m.shows), host.status);
        EXPECT_TRUE(box(*f, "py101")->isReadOnly());
        auto* focused = qobject_cast<ctextbox*>(f->focusWidget());
        EXPECT_TRUE(focused && !focused->isReadOnly());
    }
    EXPECT_EQ(4u, rows("py001").size());

    // An edit goes with the row: saved after the checks.
    ASSERT_TRUE(type(*f, "py107", "KINGSTON"));
    arrows->cmdPrior->click();
    EXPECT_EQ(QString(kFirst), shown(*f, "py101"));
    EXPECT_EQ("KINGSTON", textOf(employee(kSecond)[0].at("py107")));
    ASSERT_TRUE(type(*f, "py104", ""));
    messages.expect("Last name is required.", mb::kAnswerOk);
    arrows->cmdNext->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(QString(kFirst), shown(*f, "py101"));
    EXPECT_EQ("ROY", textOf(employee(kFirst)[0].at("py104")));

    // A new employee typed into is saved as it is left, like any edit.
    f->cancel();
    f->cmdNew->click();
    ASSERT_TRUE(type(*f, "py101", "000150"));
    ASSERT_TRUE(type(*f, "py104", "NEWMAN"));
    arrows->cmdFirst->click();
    EXPECT_EQ(1u, employee("000150").size());
    EXPECT_EQ(QString("000100"), shown(*f, "py101"));
    EXPECT_EQ(5u, rows("py001").size());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PyFrmTest, AnEmployeeWithALineInAFileNotPostedIsNotDeleted) {
    append("py003", {{"py300", Value::character(kCompany)},
                     {"py301", Value::character("100000")},
                     {"py303", Value::character(" ")}});
    append("py004", {{"py400", Value::character(kCompany)},
                     {"py401", Value::character("100000")},
                     {"py402", Value::character(kFirst)}});
    PY_FRM* f = open(QString("N%1").arg(employeeRecno(*session_, kCompany, kFirst)));
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(QString(kFirst), box(*f, "py101")->text().trimmed());
    messages.expect(kOpenLineMessage, mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Delete));
    EXPECT_EQ(1u, employee(kFirst).size());
    EXPECT_TRUE(messages.allAnswered());

    // The employee without a line goes, by the removal convention.
    ASSERT_TRUE(f->openRecord(employeeRecno(*session_, kCompany, kSecond)));
    messages.expect("Delete this employee?", mb::kAnswerYes);
    ASSERT_NE(nullptr, f->cmdDelete);
    f->cmdDelete->click();
    EXPECT_TRUE(employee(kSecond).empty());
    EXPECT_EQ(0, employeeRecno(*session_, kCompany, kSecond));
    int removed = 0;
    for (const auto& row : rows("py001", true))
        if (row.at("_deleted").asBool()) {
            ++removed;
            EXPECT_EQ("", textOf(row.at("py100")));
        }
    EXPECT_EQ(1, removed);
    EXPECT_TRUE(messages.allAnswered());
}

// Delete on a new employee never saved deletes nothing stored: it drops the
// new row, asking first (No the default) when something was typed in it.
TEST_F(PyFrmTest, DeleteOnANewEmployeeDropsTheNewRowAndDeletesNothingStored) {
    const size_t before = rows("py001", true).size();
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cursor()->isAdding());
    ASSERT_TRUE(type(*f, "py104", "TYPED"));
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerNo);
    f->cmdDelete->click();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kYesNo + mb::kQuestion + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_TRUE(f->cursor()->isAdding());
    EXPECT_EQ(QString("TYPED"), box(*f, "py104")->text().trimmed());

    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerYes);
    f->cmdDelete->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(!f->cursor()->eof() && f->cursor()->isAdding());
    EXPECT_TRUE(rowsWhere("py001", "py104", "TYPED").empty());

    // An untouched new row goes without a word.
    f->cmdNew->click();
    ASSERT_TRUE(f->cursor()->isAdding());
    f->cmdDelete->click();
    EXPECT_EQ(2u, messages.shown.size());
    EXPECT_EQ(before, rows("py001", true).size());
    for (const auto& row : rows("py001", true)) EXPECT_FALSE(row.at("_deleted").asBool());
}

// The bad number's notice stands within the employee window, wrapped when
// it is longer than the room beside the box.
// Cancel acts at its first click after typing ran past a box's width: the
// question comes at once (the click was swallowed by the cut's notice).
TEST_F(PyFrmTest, CancelAsksAtOnceAfterTypingPastABoxsWidth) {
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    ctextbox* last = box(*f, "py104");
    ASSERT_NE(nullptr, last);
    f->pages()->setCurrentIndex(pageOf(*f, last));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    last->setFocus();
    QTest::keyClicks(last, QString(55, 'W'));
    messages.expect("DISCARD THE CHANGES MADE TO THIS EMPLOYEE?", mb::kAnswerNo);
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f->isReleased());
}

TEST_F(PyFrmTest, ABadSinsNoticeStaysWithinTheWindow) {
    framework::ui::QtMessageService notices;
    context.messages = &notices;
    PY_FRM* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(type(*f, "py112", "123-456-789"));
    QLabel* notice = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>("fieldNotice"))
        if (l->isVisible()) notice = l;
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(QString(kBadSinMessage), notice->text());
    EXPECT_TRUE(QRect(f->mapToGlobal(QPoint(0, 0)), f->size())
                    .contains(QRect(notice->pos(), notice->size())));
    f->cancel();
    f->release();
    forms.removeAll(f);
    delete f;
    context.messages = &messages;
}

}  // namespace
}  // namespace torq::payroll::ui
