// The reminder form and the reminder agenda driven offscreen: the modes and
// their captions and fallbacks, the customer part and the non-customer
// look, the look-up for a new note (answered by a stand-in), SAVE in every
// mode, CANCEL, and the agenda's create, modify and delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "customers/reminder_notes.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/re_lu.h"
#include "customers/ui/re_main.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {
namespace {

using namespace customers::testing;
using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

// Opens the reminder form on a company with one complete customer. The customer look-up is
// replaced by a scripted one that answers with `lookupAnswer` and records each call in `lookups`,
// so a test can tell whether the form asked and with what argument.
class ReminderForms : public ::testing::Test {
  protected:
    ReminderForms() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        // The country decides the address captions: "CAN" gives Province and Postal Code, "USA"
        // gives State and Zip Code.
        app.appGlobals.gccountry = "CAN";
        registerReLuForm(registry);
        registerReMainForm(registry);
        registry.add(
            "cu_srch",
            framework::testing::answering([this](QVariant* argument) -> std::optional<QVariant> {
                bool shown = false;
                // Searches the top-level windows for a visible reminder form. If there is one, the
                // recorded text gets a suffix and no longer equals "MAIN-REMINDERS", so the tests
                // also prove that the form was hidden during the look-up.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<CU_FRM3*>(w) && w->isVisible()) shown = true;
                lookups << (argument ? argument->toString() : QString("(none)")) +
                               (shown ? " over a shown form" : "");
                // An answer that was never set is passed on as no answer at all, which differs
                // from the text "EXIT".
                return lookupAnswer.isValid() ? std::optional<QVariant>(lookupAnswer)
                                              : std::nullopt;
            }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The middle initial and the company are left out and the second address line has blanks
        // on both sides, so that the header and the address box show how they treat such values.
        smith = company.customer("S-0000001", "2HGFA16587H500001",
                                 {{"cu102", text("JOHN")},
                                  {"cu104", text("SMITH")},
                                  {"cu106", text("12 KING ST")},
                                  {"cu107", text("  UNIT 4  ")},
                                  {"cu108", text("HAMILTON")},
                                  {"cu109", text("ON")},
                                  {"cu110", text("CAN")},
                                  {"cu111", text("L8P 4R5")},
                                  {"cu145", number(2019)},
                                  {"cu146", text("HONDA")},
                                  {"cu147", text("CIVIC")}});
    }

    // Builds the argument as a caller would: number and mode, the number alone, an empty first
    // value before a mode, or no argument when both are missing. Opening again destroys the
    // previous form, so a reference from an earlier call must not be used afterwards.
    CU_FRM3& open(std::optional<long long> recno, std::optional<QString> mode) {
        QVariantList list;
        if (recno || mode) list << (recno ? QVariant(*recno) : QVariant());
        if (mode) list << *mode;
        QVariant argument = list;
        form = std::make_unique<CU_FRM3>(context, list.isEmpty() ? nullptr : &argument);
        form->setFormClass("misc/re_lu");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Stores a note directly, without the form, and returns its record number. A vehicle number is
    // given only together with a customer.
    long long note(const std::string& user, const std::string& text, const std::string& customer,
                   Date date = Date::fromYmd(2026, 2, 3)) {
        return create_reminder(company.session(), {kCompany, user, date,
                                                   customer.empty() ? "" : "VIN", text, customer});
    }

    long long rows() { return company.session().use("re001", "rows").recordCount(); }

    // The stored row `recno`, every field as text.
    std::vector<std::string> stored(long long recno) {
        // Read through a new session, so the row is compared as stored. Text keeps its padding,
        // for example 30 characters for the user and 17 for the customer, and the date comes as
        // year, month and day in eight digits.
        auto s = company.newSession();
        db::Cursor& c = s->use("re001");
        c.go(recno);
        std::vector<std::string> out;
        for (const char* f :
             {"re100", "re101", "re102", "re103", "re104", "re105", "re106", "re107"})
            out.push_back(f == std::string("re102") ? c.date(f).toDtos() : c.padded(f));
        return out;
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QVariant lookupAnswer;
    QStringList lookups;
    long long smith = 0;
    // Declared after the context, the registry and the messages, so it is destroyed before the
    // things it points to.
    std::unique_ptr<CU_FRM3> form;
};

TEST_F(ReminderForms, ALookUpClosedWithoutAChoiceGivesANonCustomerNote) {
    // Three ways to end without a customer: the look-up's "EXIT", no answer, and a number that no
    // customer has. All of them must lead to the same non-customer note.
    for (QVariant answer : {QVariant(QString("EXIT")), QVariant(), QVariant(QString("S-NOSUCH"))}) {
        lookupAnswer = answer;
        lookups.clear();
        CU_FRM3& f = open(0, QString("CREATE"));
        EXPECT_EQ(QStringList{"MAIN-REMINDERS"}, lookups);  // the form stood aside
        EXPECT_EQ(QString("Reminder: Create"), f.windowTitle());
        EXPECT_EQ(QString("CREATExNONCUSTOMER"), f.coption);
        EXPECT_EQ(QString("Non-Customer Reminder Note"), f.lblHeader->text());
        EXPECT_TRUE(f.nonCustomerLook());
        EXPECT_TRUE(f.chkPersonal->isChecked() && f.chkPersonal->isEnabled());
        EXPECT_EQ(Date::today(), f.txtDate->value()->asDate());
        f.edtNote->setPlainText("Order floor mats");
        f.cmdSave->click();
        EXPECT_TRUE(f.isReleased());
    }
    ASSERT_EQ(3, rows());
    // The positions follow the field names, so row[1] is re101 and row[7] is re107.
    const std::vector<std::string> row = stored(1);
    // The Personal box was left checked, so the note belongs to the user who wrote it. Unchecked,
    // this field is stored blank and the note is for everybody.
    EXPECT_EQ(utf8::padRight("CLERK", 30), row[1]);
    EXPECT_EQ(std::string(17, ' '), row[3]);
    EXPECT_EQ("Order floor mats", row[4]);
    EXPECT_EQ("No ", row[5]);
    EXPECT_EQ("  ", row[6]);
    EXPECT_EQ(std::string(17, ' '), row[7]);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReminderForms, ACustomerPickedThroughTheLookUpFillsTheCustomerPart) {
    // Padded to 17 characters, the width at which the customer number is stored, so the form has
    // to cope with trailing blanks.
    lookupAnswer = QString::fromStdString(utf8::padRight("S-0000001", 17));
    CU_FRM3& f = open(0, QString("CREATE"));
    EXPECT_EQ(QString("CREATE"), f.coption);
    EXPECT_FALSE(f.nonCustomerLook());
    EXPECT_EQ(QString("JOHN SMITH"), f.lblHeader->text());  // no initial, no company
    EXPECT_EQ(QString("2019 HONDA CIVIC"), f.txtVehicle->text());
    EXPECT_EQ(QString("2HGFA16587H500001"), f.txtVIN->text());
    // Only the blanks on the right are dropped; "  UNIT 4  " keeps the two in front.
    EXPECT_EQ(QString("  UNIT 4"), f.txtAddress2->text());
    EXPECT_EQ(QString("L8P 4R5"), f.txtPostal->text());
    EXPECT_EQ(QString("Province"), f.lblProvince->text());
    EXPECT_EQ(QString("Postal Code"), f.lblPostal->text());
    EXPECT_TRUE(f.txtFirst->isReadOnly());
    f.chkPersonal->setChecked(false);
    f.txtDate->setValue(Value::date(Date::fromYmd(2026, 7, 1)));
    f.edtNote->setPlainText("Winter tires\nin October");
    f.cmdSave->click();
    ASSERT_EQ(1, rows());
    // The whole row is compared at once. The user is blank because Personal was unchecked, and the
    // vehicle number and the customer come from the record that was picked.
    EXPECT_EQ((std::vector<std::string>{utf8::padRight(kCompany, 5), std::string(30, ' '),
                                        "20260701", "2HGFA16587H500001", "Winter tires\nin October",
                                        "No ", "  ", utf8::padRight("S-0000001", 17)}),
              stored(1));
}

TEST_F(ReminderForms, AModelYearOfZeroAndTheStatesCaptions) {
    // No model year is given, so it reads as zero and prints as nothing; the separating blank
    // stays, which gives " FORD F150".
    company.customer("S-0000002", "",
                     {{"cu102", text("ANN")},
                      {"cu103", text("B")},
                      {"cu104", text("LEE")},
                      {"cu146", text("FORD")},
                      {"cu147", text("F150")}});
    // Changed before the form is opened, because the captions are checked on a form that has just
    // started.
    app.appGlobals.gccountry = "USA";
    lookupAnswer = QString("S-0000002");
    CU_FRM3& f = open(0, QString("CREATE"));
    EXPECT_EQ(QString(" FORD F150"), f.txtVehicle->text());
    EXPECT_EQ(QString("ANN B LEE"), f.lblHeader->text());
    EXPECT_EQ(QString("State"), f.lblProvince->text());
    EXPECT_EQ(QString("Zip Code"), f.lblPostal->text());
}

TEST_F(ReminderForms, AnEmptyNoteStoresNothingInAnyMode) {
    const long long kept = note("CLERK", "kept as it was", "S-0000001");
    const std::vector<std::string> before = stored(kept);
    lookupAnswer = QString("S-0000001");
    // The modes that work on a stored note get the number of the existing one, the two create
    // modes get 0.
    const std::pair<long long, const char*> modes[] = {{0, "CREATE"},
                                                       {0, "CREATExNONCUSTOMER"},
                                                       {kept, "MODIFY"},
                                                       {kept, "DELETE"},
                                                       {kept, "INQUIRY"}};
    for (const auto& [recno, mode] : modes) {
        CU_FRM3& f = open(recno, QString(mode));
        // Blanks, tabs and line ends alone count as an empty note. SAVE then closes the form
        // without a message and leaves the stored text as it was.
        f.edtNote->setPlainText(" \t\n \r\n");
        f.cmdSave->click();
        EXPECT_TRUE(f.isReleased()) << mode;
    }
    EXPECT_EQ(1, rows());
    EXPECT_EQ(before, stored(kept));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReminderForms, ModifyingChangesTheDateAndTheNoteOnly) {
    const long long recno = note("OTHER", "first text", "S-0000001");
    // Starts from the row as stored and replaces only two entries, so a change to any other field
    // makes the comparison fail.
    std::vector<std::string> expected = stored(recno);
    CU_FRM3& f = open(recno, QString("MODIFY"));
    EXPECT_EQ(QString("Reminder: Modify"), f.windowTitle());
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_FALSE(f.chkPersonal->isEnabled());
    EXPECT_EQ(QString("JOHN SMITH"), f.lblHeader->text());
    EXPECT_EQ(QString("first text"), f.edtNote->toPlainText());
    EXPECT_EQ(Date::fromYmd(2026, 2, 3), f.txtDate->value()->asDate());
    // The box is disabled, but its state is changed here from code. The owner "OTHER" must still
    // survive the save, although the same state in a new note would store a blank user.
    f.chkPersonal->setChecked(false);
    f.txtDate->setValue(Value::date(Date::fromYmd(2026, 9, 9)));
    f.edtNote->setPlainText("second text");
    f.cmdSave->click();
    expected[2] = "20260909";
    expected[4] = "second text";
    EXPECT_EQ(expected, stored(recno));
}

TEST_F(ReminderForms, DeleteAndInquiryWriteNothingAndCancelNeither) {
    const long long recno = note("", "leave me", "");
    const std::vector<std::string> before = stored(recno);
    for (const char* mode : {"DELETE", "INQUIRY", "MODIFY"}) {
        CU_FRM3& f = open(recno, QString(mode));
        EXPECT_EQ(QString("Reminder: ") + (mode[0] == 'D'   ? "Delete"
                                           : mode[0] == 'I' ? "Inquiry"
                                                            : "Modify"),
                  f.windowTitle());
        EXPECT_TRUE(f.nonCustomerLook());  // the note has no customer
        EXPECT_FALSE(f.chkPersonal->isEnabled());
        // The text is changed in each mode, so a write that should not happen would show in the
        // stored row.
        f.edtNote->setPlainText("changed");
        // MODIFY is the one mode of the three in which SAVE would store the text, so it is left
        // through CANCEL. In DELETE mode SAVE does not remove the note; the agenda does that after
        // its own question.
        if (QString(mode) == "MODIFY")
            f.cmdCancel->click();
        else
            f.cmdSave->click();
        EXPECT_TRUE(f.isReleased());
    }
    EXPECT_EQ(before, stored(recno));
    EXPECT_EQ(1, rows());
}

TEST_F(ReminderForms, TheModeFallbacks) {
    lookupAnswer = QString("EXIT");
    // A missing or zero record number turns every mode here into a new note. Without a mode the
    // caption stays "Reminder:", and only the explicit non-customer mode skips the look-up.
    struct Case {
        std::optional<long long> recno;
        std::optional<QString> mode;
        const char* caption;
        bool lookedUp;
    } cases[] = {{0, QString("MODIFY"), "Reminder: Create", true},
                 {std::nullopt, QString("INQUIRY"), "Reminder: Create", true},
                 {0, QString("DELETE"), "Reminder: Create", true},
                 {std::nullopt, std::nullopt, "Reminder:", true},
                 {0, QString("CREATExNONCUSTOMER"), "Reminder: Create", false}};
    for (const Case& c : cases) {
        lookups.clear();
        CU_FRM3& f = open(c.recno, c.mode);
        const std::string label = c.mode ? c.mode->toStdString() : "(none)";
        EXPECT_EQ(QString(c.caption), f.windowTitle()) << label;
        EXPECT_EQ(c.lookedUp, !lookups.isEmpty()) << label;
        EXPECT_EQ(QString("Non-Customer Reminder Note"), f.lblHeader->text()) << label;
        EXPECT_TRUE(f.chkPersonal->isEnabled()) << label;
        // The label doubles as the note's text, since an empty note would not be stored and the
        // count at the end would be short.
        f.edtNote->setPlainText(QString::fromStdString(label));
        f.cmdSave->click();
    }
    EXPECT_EQ(5, rows());  // each of them created a note
}

TEST_F(ReminderForms, ANoteWhoseCustomerIsGoneShowsEmptyCustomerBoxes) {
    const long long recno = note("", "old customer", "S-GONE");
    CU_FRM3& f = open(recno, QString("INQUIRY"));
    // The look follows the number stored in the note, not whether that customer can still be
    // found; the customer boxes are shown, but empty.
    EXPECT_FALSE(f.nonCustomerLook());
    EXPECT_EQ(QString(), f.lblHeader->text());
    EXPECT_EQ(QString(), f.txtLast->text());
    EXPECT_EQ(QString("old customer"), f.edtNote->toPlainText());
}

// --- the agenda ----------------------------------------------------------

class ReminderAgenda : public ReminderForms {
  protected:
    // Replaces any agenda opened earlier in the test, so an older reference must not be used after
    // this call.
    RE_MAIN& openAgenda() {
        QVariant argument = QVariantList{0, 0, 0};
        agenda = std::make_unique<RE_MAIN>(context, &argument);
        agenda->setFormClass("RE_MAIN");
        EXPECT_TRUE(agenda->start());
        agenda->show();
        return *agenda;
    }

    // Acts on the reminder form the agenda opens, once it runs on top.
    void onReminderForm(std::function<void(CU_FRM3&)> act) {
        // The reminder form runs inside the click that opens it, so the test's next line is not
        // reached until it closes. A timer looks every 5 ms for the form on top and acts on it
        // from within; it has to be started before the click.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, act, poll] {
            auto* f = qobject_cast<CU_FRM3*>(QApplication::activeModalWidget());
            // A form already released may still be on its way out and must not be taken for the
            // next one.
            if (!f || f->isReleased()) return;
            // Stopped before acting, so the action runs once even if it lets further events
            // through. The timer is deleted later because its own signal is still being handled.
            poll->stop();
            poll->deleteLater();
            seen << f->windowTitle();
            act(*f);
        });
        poll->start();
    }

    std::vector<std::string> listed() {
        std::vector<std::string> out;
        // Taken from the agenda's notes and not from the list widget, in the agenda's order.
        for (const ReminderNote& n : agenda->notes()) out.push_back(n.note);
        return out;
    }

    // A member of the derived fixture, so it is destroyed before the context and registry in the
    // base class that it uses.
    std::unique_ptr<RE_MAIN> agenda;
    QStringList seen;
};

TEST_F(ReminderAgenda, ListsTheUsersOwnAndEverybodysNotesWithTheirMarksAsStored) {
    note("CLERK", "mine", "", Date::fromYmd(2026, 5, 1));
    // Stored second but dated a month earlier, so it must be listed first; its blank user makes it
    // visible to everybody.
    note("", "for all", "S-0000001", Date::fromYmd(2026, 4, 1));
    note("OTHER", "not mine", "");
    RE_MAIN& a = openAgenda();
    EXPECT_EQ((std::vector<std::string>{"for all", "mine"}), listed());
    ASSERT_EQ(2, a.lstNotes->topLevelItemCount());
    EXPECT_EQ(QString("No"), a.lstNotes->topLevelItem(0)->text(4));
    EXPECT_EQ(QString("S-0000001"), a.lstNotes->topLevelItem(0)->text(2));
}

TEST_F(ReminderAgenda, CreatesModifiesAndDeletesThroughTheReminderForm) {
    lookupAnswer = QString("S-0000001");
    RE_MAIN& a = openAgenda();
    EXPECT_TRUE(a.notes().empty());

    // Prepared before the Create click below, which does not return until the form has been saved.
    onReminderForm([](CU_FRM3& f) {
        f.edtNote->setPlainText("new from the agenda");
        f.cmdSave->click();
    });
    a.cmdCreate->click();
    EXPECT_EQ(QStringList{"MAIN-REMINDERS"}, lookups);
    EXPECT_EQ((std::vector<std::string>{"new from the agenda"}), listed());
    EXPECT_EQ("S-0000001", a.notes()[0].customer);

    a.choose(0);
    onReminderForm([](CU_FRM3& f) {
        f.edtNote->setPlainText("changed in the agenda");
        f.cmdSave->click();
    });
    a.cmdModify->click();
    EXPECT_EQ((std::vector<std::string>{"changed in the agenda"}), listed());

    // the question answered No keeps the note, Yes removes it
    a.choose(0);
    // Here the form is left with SAVE and below with CANCEL. The question comes both times, and
    // its answer alone decides whether the note goes.
    onReminderForm([](CU_FRM3& f) { f.cmdSave->click(); });
    messages.expect("Delete", mb::kAnswerNo);
    a.cmdDelete->click();
    EXPECT_EQ(1u, a.notes().size());
    // Kept now, because after the deletion the agenda no longer lists the note that carries the
    // number.
    const long long recno = a.notes()[0].recno;
    a.choose(0);
    onReminderForm([](CU_FRM3& f) { f.cmdCancel->click(); });
    messages.expect("Delete", mb::kAnswerYes);
    a.cmdDelete->click();
    EXPECT_TRUE(a.notes().empty());
    EXPECT_EQ((QStringList{"Reminder: Create", "Reminder: Modify", "Reminder: Delete",
                           "Reminder: Delete"}),
              seen);
    auto s = company.newSession();
    // Lets this session reach rows marked as deleted; the removed note is still in the table and
    // is checked there.
    s->setDeleted(false);
    db::Cursor& re001 = s->use("re001");
    re001.go(recno);
    EXPECT_TRUE(re001.isDeleted());
    // Deleting blanks the company field as well as marking the row.
    EXPECT_EQ("", re001.text("re100"));
}

TEST_F(ReminderAgenda, WithoutAChosenNoteTheButtonsOpenNothing) {
    note("", "one", "");
    RE_MAIN& a = openAgenda();
    // Clears the current row so that the buttons find no note to work on, although one is listed.
    a.lstNotes->setCurrentItem(nullptr);
    for (auto* b : {a.cmdModify, a.cmdDelete, a.cmdInquiry}) b->click();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(1u, a.notes().size());
}

}  // namespace
}  // namespace torq::customers::ui
