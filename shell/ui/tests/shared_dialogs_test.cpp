// The shared dialogs opened by name: the message form through the scripted
// message service, the date picker and the amount calculator chosen,
// cancelled and closed as a user would.
#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/when_shown.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"
#include "shell/ui/messageboxhalvex.h"
#include "shell/ui/shared_forms.h"

namespace torq::shell::ui {
namespace {

using framework::testing::ScriptedMessages;
using framework::testing::whenShown;
namespace mb = framework::mb;

// The dialogs are opened with only a message service and a registry; the context's application and
// host window are left unset.
class SharedDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        registerSharedForms(registry);
        context.messages = &messages;
        context.forms = &registry;
    }

    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

// The ways of leaving a dialog without choosing.
enum class Leave { CancelButton, Escape, CloseBox };

// Leaves the form in the given way. The button is looked up by object name and used without a
// check, so the form must have a cmdCancel. Escape is sent to the form itself, and close() takes
// the path of the window's close box.
void leave(framework::ui::cbaseform& form, Leave how) {
    switch (how) {
        case Leave::CancelButton:
            form.findChild<QPushButton*>("cmdCancel")->click();
            break;
        case Leave::Escape:
            QTest::keyClick(&form, Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            form.close();
            break;
    }
}

TEST_F(SharedDialogs, TheMessageFormShowsItsTextIconAndTitleAndReturnsNothing) {
    const QString text = "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 1000";
    // Both expectations are laid down before the first form opens, one for each of the two
    // messages and in the order they will appear.
    messages.expect(text, mb::kAnswerOk);
    messages.expect("PAYMENT IS BEING MADE BY CREDIT CARD", mb::kAnswerOk);
    // The list holds text, icon number and title. 16 comes out as the stop icon and, in the second
    // call, 64 as the information icon, each with a single OK button added.
    QVariant arguments = QVariantList{text, 16, "Warning"};
    const QVariant result = framework::ui::DoForm(context, "MESSAGEBOXHALVEX", arguments);
    // The form gives no answer, so callers get an invalid variant and cannot branch on it.
    EXPECT_FALSE(result.isValid());
    // No title is passed here, and the box is still headed Warning: that is the default.
    MESSAGEBOXHALVEX::show(context, "PAYMENT IS BEING MADE BY CREDIT CARD", 64);
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ(text, messages.shown[0].text);
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_EQ(mb::kOk + mb::kInformation, messages.shown[1].type);
    EXPECT_EQ(QString("Warning"), messages.shown[1].title);
}

TEST_F(SharedDialogs, TheDatePickerStartsOnTodayAndReturnsTheChosenDate) {
    QString title;
    QDate shownFirst;
    // The action is set up before pick is called, because pick does not return until the dialog
    // has closed. The locals taken by reference are still alive when it runs.
    whenShown<calc_dt>([&](calc_dt& form) {
        title = form.windowTitle();
        // Read before the selection is changed, so it is the day the dialog itself started on.
        shownFirst = form.calendar()->selectedDate();
        form.calendar()->setSelectedDate(QDate(2024, 2, 29));
        form.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(Date::fromYmd(2024, 2, 29), calc_dt::pick(context, "GENERAL TRANSACTION ENTRY"));
    EXPECT_EQ(QString("GENERAL TRANSACTION ENTRY"), title);
    const Date today = Date::today();
    EXPECT_EQ(QDate(today.year(), today.month(), today.day()), shownFirst);

    // Enter on a day of the calendar chooses it too.
    whenShown<calc_dt>([](calc_dt& form) {
        form.calendar()->setSelectedDate(QDate(1999, 12, 31));
        // The key goes to the inner view of Qt's calendar, found by the object name Qt gives it,
        // since that is the widget that handles Enter on a day.
        QTest::keyClick(form.calendar()->findChild<QWidget*>("qt_calendar_calendarview"),
                        Qt::Key_Return);
    });
    EXPECT_EQ(Date::fromYmd(1999, 12, 31), calc_dt::pick(context, "BANK RECONCILIATION"));
}

TEST_F(SharedDialogs, TheDatePickerGivesTheEmptyDateWhenLeftWithoutChoosing) {
    for (Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseBox}) {
        whenShown<calc_dt>([how](calc_dt& form) {
            // Another day is selected first, so a dialog that returned its current selection on
            // leaving would be caught.
            form.calendar()->setSelectedDate(QDate(2024, 5, 17));
            leave(form, how);
        });
        QVariant title = "VEHICLE RO COSTS";
        const QVariant result = framework::ui::DoForm(context, "calc_dt", title);
        // Leaving still returns a Date, only an empty one. Callers can take the value without
        // first asking whether the variant is valid, but must check for isEmpty().
        ASSERT_TRUE(result.canConvert<Date>()) << static_cast<int>(how);
        EXPECT_TRUE(result.value<Date>().isEmpty()) << static_cast<int>(how);
    }
}

TEST_F(SharedDialogs, TheCalculatorReturnsTheAmountWorkedOutInCents) {
    QString title;
    QString shown;
    whenShown<calc_frm>([&](calc_frm& form) {
        title = form.windowTitle();
        // The first keys go through press and the rest through the keyboard, and both feed the
        // same calculation: 12.5 * 3 = 37.5, then + 0.125 = 37.625. The display keeps all three
        // decimals.
        for (QChar key : QString("12.5*3")) form.press(key);
        QTest::keyClicks(&form, "+0.125");
        QTest::keyClick(&form, Qt::Key_Return);
        shown = form.display();
        // No Return follows the 4, so OK has to finish the pending division itself: 37.625 / 4 =
        // 9.40625. Only the returned amount is rounded to cents, giving 9.41.
        QTest::keyClicks(&form, "/4");
        form.findChild<QPushButton*>("cmdOK")->click();
    });
    const Decimal amount = calc_frm::pick(context, "ACME SUPPLY");
    EXPECT_EQ(QString("ACME SUPPLY"), title);
    EXPECT_EQ(QString("37.625"), shown);
    EXPECT_EQ(std::string("9.41"), amount.toString());  // 9.40625, completed by OK
}

TEST_F(SharedDialogs, TheCalculatorGivesZeroWhenLeftWithoutChoosing) {
    for (Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseBox}) {
        whenShown<calc_frm>([how](calc_frm& form) {
            // An amount is typed before leaving, so the zero shows that the entry was dropped and
            // not that there was none. It comes back with two decimals, as 0.00.
            QTest::keyClicks(&form, "125");
            leave(form, how);
        });
        EXPECT_EQ(std::string("0.00"), calc_frm::pick(context, "ACME SUPPLY").toString())
            << static_cast<int>(how);
    }
}

}  // namespace
}  // namespace torq::shell::ui
