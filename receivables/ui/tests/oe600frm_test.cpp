// The cashier's screen offscreen: loading by number and by the look-up, the
// payment boxes, Exit against the window's close, the "*AUTO*" question,
// the sync id, and the customer copy and receipt printed to PDF.
#include "receivables/ui/oe600frm.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "service/oe600.h"
#include "service/ro_generations.h"
#include "service/service_tables.h"
#include "service/ui/oe_srch.h"
#include "service/ui/tests/support/service_company.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

// The cashier's screens are the receivables'.
using receivables::ui::oe600frm;
using receivables::ui::registerClosingForm;

namespace mb = framework::mb;
using framework::ui::cbaseform;
using framework::ui::FormContext;

// stored() spells this code out again in its key, padded with blanks to five characters, so a
// change here has to be made there as well.
constexpr const char* kCompany = "SVC";

Value text(const std::string& s) {
    return Value::character(s);
}
// Money is given as text and parsed, so an amount such as "345.00" reaches the tables as an exact
// decimal and never passes through a binary floating-point number.
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Each test gets its own company database from ServiceCompany, with the tables of the areas that a
// closing touches. A test writes its documents first, then calls open(), drives the screen through
// type(), clicks or real keys, and reads the outcome back with stored(). Messages are scripted:
// expect() goes before the step that raises the message, and allAnswered() afterwards shows that
// it really came.
class Oe600FrmTest : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    // The table declarations go to the base constructor because the body below already appends a
    // row to de001, and the tests write service, parts and customer rows before a screen is
    // opened.
    Oe600FrmTest()
        : ServiceCompany({parts::declareTables, ledger::declareTables,
                          &torq::testing::declareRoom<torq::testing::RoomTables::Payables>,
                          customers::declareTables, vehicles::declareTables, service::declareTables,
                          receivables::declareTables},
                         kCompany) {
        // These globals stand in for a signed-in dealer. The tests depend on two of them directly:
        // the receipt has to print the dealer's name, and the dealer type "NV" leads to the layout
        // OE200B for a repair order.
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "1 KING ST, TORONTO";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerClosingForm(forms);
        db::Session writer(*location);
        writer.use("de001").append({{"de108", text("555-1000")}, {"de111", text("555-2000")}});
    }
    // The form goes here, while the base ServiceCompany with its context, messages and database
    // still exists. Left to the member's own destructor it would not be deleted at all, because a
    // QPointer does not own what it points to.
    ~Oe600FrmTest() override { close(); }

    // A header of type `type`: labour 200.00, parts 100.00 with their totals
    // on the header, GST 5 and PST 10, so $TOTAL is 345.00.
    long long document(const char* number, const char* type = "RO", db::FieldValues more = {}) {
        // The session lives just for this call, so the header is written and the writer gone
        // before the screen opens a session of its own.
        db::Session writer(*location);
        db::FieldValues h = {{"oe100", text(kCompany)},
                             {"oe101", text(number)},
                             {"oe146", text(type)},
                             {"oe104", text("JOHN")},
                             {"oe106", text("DOE")},
                             {"oe119", whole(2021)},
                             {"oe120", text("FORD")},
                             {"oe121", text("F150")},
                             {"oe103", text("1FTFW1E50MFA00001")},
                             {"oe150", num("200.00")},
                             {"oe151", num("100.00")},
                             {"oe143", num("5")},
                             {"oe144", num("10")},
                             {"oe183", Value::logical(true)}};
        // Extra fields are appended after the defaults and not merged with them, so a field may
        // stand in the list twice and the later value has to win. With {"oe106", "ROE"} the list
        // holds DOE and then ROE, and the screen shows JOHN ROE.
        for (auto& f : more) h.push_back(f);
        db::Cursor& c = writer.use("oe001");
        c.append(h);
        // The record number is what the look-up hands to the screen, and what a test needs to
        // change the same row from another session.
        return c.recno();
    }
    // Reads one field of a header through a new session on each call, so the tests see what is in
    // the database and not what the form still holds in its boxes.
    Value stored(const char* number, const char* field) {
        db::Session reader(*location);
        db::Cursor& c = reader.use("oe001");
        // The order has to be set before the seek, which searches by its key: the company padded
        // to five characters, then the number with its leading zeros, as in "SVC  0000123".
        // Passing "123" would find nothing.
        c.setOrder("OE001A");
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. A
        // failed seek is therefore reported and the function still goes on to read the field.
        EXPECT_TRUE(c.seek(std::string("SVC  ") + number));
        return c.value(field);
    }

    // Replaces the screen with a new one, which is how a test loads a second document: loading
    // shuts the number box. It returns false when start() refuses, and the form is deleted then,
    // so callers wrap it in ASSERT_TRUE before they touch the pointer.
    bool open() {
        close();
        form = new oe600frm(context, nullptr);
        form->setFormClass("oe600frm");
        if (!form->start()) {
            delete form.data();
            return false;
        }
        form->show();
        return true;
    }
    // Can be called at any time, also twice or before the first open(). A form that is still up is
    // released first, then pending deferred deletions are carried out, and whatever remains is
    // deleted directly. If the deferred deletion already took the form, the QPointer is null and
    // the last delete does nothing.
    void close() {
        if (form && !form->isReleased()) form->release();
        // Deferred deletions normally wait for the event loop, which a test does not run by
        // itself. Sending them by hand makes sure that the old form does not linger into the next
        // open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }
    // Sets the text and calls the look-up directly, without focus or key events. Tests about the
    // keyboard use QTest::keyClicks instead, since this shortcut says nothing about how typed
    // digits land in the box.
    void type(const char* number) {
        form->txtOE001OE101->setText(number);
        form->lookUpNumber();
    }
    // A click on a box as the user makes it.
    void click(QCheckBox* box) { box->click(); }

    // Turns null by itself when the form is destroyed, which close() relies on. A released form is
    // not yet destroyed, so a test may still ask isReleased() straight after exitForm().
    QPointer<oe600frm> form;
};

// The state before a document is loaded: the number box and the look-up are open, the payment
// boxes and the customer copy are shut. The invoice box is ticked already, because one payment box
// is ticked at all times.
TEST_F(Oe600FrmTest, OpensWithNothingLoaded) {
    ASSERT_TRUE(open());
    EXPECT_EQ("Cash Reciept Entry", form->windowTitle());
    EXPECT_TRUE(form->txtOE001OE101->isEnabled());
    EXPECT_TRUE(form->cmdSearch->isEnabled());
    EXPECT_TRUE(form->chkInvoice->isChecked());
    EXPECT_FALSE(form->chkCash->isEnabled());
    EXPECT_FALSE(form->cmdPrint1->isEnabled());
    EXPECT_EQ("Print {Customer Copy}", form->cmdPrint1->toolTip());
    EXPECT_EQ(Qt::NoFocus, form->txtNAME->focusPolicy());
    EXPECT_FALSE(form->chkEmail->isEnabled());
    EXPECT_EQ("", form->txtpaymenttype());
}

TEST_F(Oe600FrmTest, LoadsByNumberEveryTypeAndSkipsWhatIsNotOnFile) {
    document("0000123");
    document("0000200", "PT");
    document("0000201", "RT");
    document("0000202", "IN");
    // The header keeps its first and last name as well as "[INTERNAL]" in oe107, so loading it
    // shows that oe107 takes precedence in the name box.
    document("0000300", "RO", {{"oe107", text("[INTERNAL]")}, {"oe1i0", text("IN")}});
    ASSERT_TRUE(open());
    // "A12" is no number at all and "999" is a number without a document. Both get the same
    // message, and both leave the number box open for another try.
    for (const char* n : {"A12", "999"}) {
        messages.expect("is not on file.", mb::kAnswerOk);
        type(n);
        EXPECT_FALSE(form->document()) << n;
        EXPECT_TRUE(form->txtOE001OE101->isEnabled()) << n;
    }
    EXPECT_TRUE(messages.allAnswered());
    // Exit afterwards writes nothing.
    form->exitForm();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ("", std::string(utf8::trim(stored("0000123", "oe137").asString())));
    // document() stored oe183 as true, so a save that cleared or rewrote the payment flags on an
    // empty screen would show up here.
    EXPECT_TRUE(stored("0000123", "oe183").asBool());

    // Parts invoices, parts returns and internal sales load like the others.
    for (const char* n : {"200", "201", "202"}) {
        // A new screen for each number, because the number box is disabled once a document is
        // loaded.
        ASSERT_TRUE(open());
        type(n);
        ASSERT_TRUE(form->document()) << n;
        EXPECT_EQ("345.00", form->txtTOTAL->text()) << n;
        EXPECT_TRUE(form->cmdUpdate->isEnabled()) << n;
    }

    ASSERT_TRUE(open());
    type("123");
    ASSERT_TRUE(form->document());
    EXPECT_EQ("0000123", form->txtOE001OE101->text());
    EXPECT_EQ("JOHN DOE", form->txtNAME->text());
    EXPECT_EQ("FORD F150", form->txtMAKEMODEL->text());
    EXPECT_EQ("200.00", form->txtOE001OE150->text());
    // GST is 5 percent of 300.00, which is 15.00, and PST is 10 percent of the same 300.00, which
    // is 30.00. PST is not charged on top of GST; otherwise the tax would be 46.50.
    EXPECT_EQ("45.00", form->txtTAX->text());
    EXPECT_EQ("345.00", form->txtTOTAL->text());
    EXPECT_EQ(Decimal::parse("345.00"), form->txtinvoicetotal());
    EXPECT_FALSE(form->txtOE001OE101->isEnabled());
    EXPECT_FALSE(form->cmdSearch->isEnabled());
    EXPECT_TRUE(form->cmdPrint1->isEnabled() && form->cmdUpdate->isEnabled());
    EXPECT_TRUE(form->chkCash->isEnabled());
    EXPECT_FALSE(form->chkEmail->isEnabled());

    ASSERT_TRUE(open());
    type("300");
    ASSERT_TRUE(form->document());
    EXPECT_EQ("[INTERNAL]", form->txtNAME->text());

    // Typed and entered as the cashier does: Enter loads and opens nothing else.
    ASSERT_TRUE(open());
    form->activateWindow();
    // Key events and focus depend on an active window, so the test stops here if the window does
    // not become active, instead of failing later on keys that went nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Counted before the keys so the comparison at the end catches any message that Enter might
    // bring up as well as the load.
    const size_t shown = messages.shown.size();
    form->txtOE001OE101->setFocus();
    form->txtOE001OE101->clear();
    QTest::keyClicks(form->txtOE001OE101, "123");
    QTest::keyClick(form->txtOE001OE101, Qt::Key_Return);
    ASSERT_TRUE(form->document());
    EXPECT_EQ("0000123", form->document()->number);
    EXPECT_EQ(shown, messages.shown.size());
}

TEST_F(Oe600FrmTest, TheNumberTypedIntoTheBoxReplacesItsBlanksHoweverTheBoxIsEntered) {
    document("0000123");
    // Pairs a way of entering the box with a name for the failure trace. The typed digits and the
    // expected result are the same in each case, so a difference can come from the way of entry
    // alone.
    struct Case {
        const char* name;
        std::function<void()> enter;  // how the box gets the focus
    };
    const Case cases[] = {
        {"as the screen opens", [] {}},
        {"by a click",
         [this] {
             form->cmdSearch->setFocus();
             QTest::mouseClick(form->txtOE001OE101, Qt::LeftButton);
         }},
        {"by Shift+Tab from the look-up button",
         [this] {
             form->cmdSearch->setFocus();
             QTest::keyClick(form->cmdSearch, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // The empty box holds seven blanks, the width of a number. If typing added to them instead
        // of replacing them, "123" would not come out as 0000123.
        EXPECT_EQ(QString(7, ' '), form->txtOE001OE101->text());
        c.enter();
        // The keys below go to whichever widget has the focus, so this must hold first. Otherwise
        // a case that never reached the box would fail with a misleading error.
        ASSERT_EQ(form->txtOE001OE101, QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), "123");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(form->document());
        EXPECT_EQ("0000123", form->document()->number);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Oe600FrmTest, ANumberNotOnFileOrClosedSaysSoAndTheNextNumberTypesOverIt) {
    document("0000123");
    // A document counts as closed in two ways, and both are set up here: this one is still in
    // oe001 with "H" in oe147, while 0000777 below stands in the history table and not in oe001.
    document("0000124", "RO", {{"oe147", text("H")}});
    {
        db::Session writer(*location);
        writer.use(Generation::history().table(RoTable::Header))
            .append({{"oe100", text(kCompany)},
                     {"oe101", text("0000777")},
                     {"oe146", text("RO")},
                     {"oe147", text("H")}});
    }
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const std::pair<const char*, const char*> refused[] = {
        {"999", "R.O. #0000999 is not on file."},
        {"777", "R.O. #0000777 is already closed."},
        {"124", "R.O. #0000124 is already closed."},
    };
    // Each number is typed over the one before, as the cashier types.
    const auto typeAndEnter = [this](const char* typed) {
        // The box must have kept the focus after the refusal, and nothing is cleared before the
        // next digits. So this also proves that a refused number is replaced by typing and not
        // added to.
        ASSERT_EQ(form->txtOE001OE101, QApplication::focusWidget());
        QTest::keyClicks(form->txtOE001OE101, typed);
        QTest::keyClick(form->txtOE001OE101, Qt::Key_Return);
    };
    for (const auto& [typed, said] : refused) {
        SCOPED_TRACE(typed);
        messages.expect(said, mb::kAnswerOk);
        typeAndEnter(typed);
        EXPECT_TRUE(messages.allAnswered());
        // Checked with ASSERT because back() on an empty list is undefined behaviour in the next
        // line.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(said, messages.shown.back().text.toStdString());
        EXPECT_FALSE(form->document());
    }
    typeAndEnter("123");
    ASSERT_TRUE(form->document());
    EXPECT_EQ("0000123", form->document()->number);
}

TEST_F(Oe600FrmTest, EscClosesTheScreenAfterANumberNotOnFile) {
    ASSERT_TRUE(open());
    form->fitInto(QSize(900, 500));  // a small screen: the boxes sit in a scroll area
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    messages.expect("R.O. #0099999 is not on file.", mb::kAnswerOk);
    QTest::keyClicks(form->txtOE001OE101, "99999");
    QTest::keyClick(form->txtOE001OE101, Qt::Key_Return);
    ASSERT_TRUE(messages.allAnswered());
    ASSERT_EQ(form->txtOE001OE101, QApplication::focusWidget());
    // Esc goes to the focused box and not to the form, as it does from a real keyboard. The screen
    // closes just if the key finds its way from the box, through the scroll area, to the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isReleased());
}

TEST_F(Oe600FrmTest, TheOrderPickedFromTheLookUpListLoads) {
    // Registers the real look-up form, so this test covers the whole way from the button through
    // the list to the loaded order. The test with "misc/oe_srch" further down uses a scripted
    // answer instead.
    registerRoSearchForms(forms);
    document("0000122", "RO", {{"oe102", Value::date(Date::today())}});
    // The different last name tells the two orders apart on the screen, so picking the wrong row
    // could not pass unnoticed.
    document("0000123", "RO", {{"oe102", Value::date(Date::today())}, {"oe106", text("ROE")}});
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QString caption;
    // Has to be set up before the button is clicked, because the look-up is worked and closed
    // within that click and the checks after it already expect the loaded order.
    framework::testing::whenShown<OE_SRCH>([&](OE_SRCH& search) {
        caption = search.windowTitle();
        QTreeWidget* list = search.lstResults;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).trimmed() == "0000123") {
                // visualItemRect() gives coordinates of the list's viewport, so the mouse events
                // must be sent to the viewport. Sent to the list itself they would be off by the
                // header's height.
                const QPoint at = list->visualItemRect(list->topLevelItem(i)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
        // If the order is not in the list, nothing has closed the look-up. Releasing it here lets
        // the click on the button return, so the test fails instead of hanging.
        if (!search.isReleased()) search.release();
    });
    QTest::mouseClick(form->cmdSearch, Qt::LeftButton);
    EXPECT_EQ("Cash Receipt Adjustment Look-Up", caption);
    ASSERT_TRUE(form->document());
    EXPECT_EQ("0000123", form->document()->number);
    EXPECT_EQ("JOHN ROE", form->txtNAME->text());
    EXPECT_TRUE(form->isVisible());
}

// A repair order whose names were typed but no customer picked: the
// cashier shows the typed name, refuses to close it, and says where the
// customer is picked. Leaving then says the payment is saved and why the
// order is still open, in one sentence.
TEST_F(Oe600FrmTest, SaveOnADocumentWithoutACustomerSaysWhyAndWhereTheCustomerIsPicked) {
    framework::testing::StatusBarHost bar;
    // The form reports its outcome through the context's host, so the bar has to be set before
    // open() and must outlive the form.
    context.host = &bar;
    document("0000210", "RO",
             {{"oe154", text("")}, {"oe127", whole(12500)}, {"oe128", whole(12510)}});
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClicks(form->txtOE001OE101, "210");
    QTest::keyClick(form->txtOE001OE101, Qt::Key_Return);
    ASSERT_TRUE(form->document());
    EXPECT_EQ("JOHN DOE", form->txtNAME->text());
    QTest::mouseClick(form->chkCash, Qt::LeftButton);
    messages.expect("No customer on this document: it was not closed.", mb::kAnswerOk);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(1u, messages.shown.size());
    const QString refusal = messages.shown.back().text;
    for (const char* where : {"Main page", "\"Look-Up...\"", "\"Customer\""})
        EXPECT_TRUE(refusal.contains(where)) << where << " in " << refusal.toStdString();
    // A refused closing leaves the screen up with its document, so the cashier can still save the
    // payment through Exit, as the second half of the test does.
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ("", std::string(utf8::trim(stored("0000210", "oe147").asString())));

    form->exitForm();
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(bar.status.startsWith(
        "Repair order 0000210: payment saved; not closed: No customer on this document"))
        << bar.status.toStdString();
    EXPECT_TRUE(bar.status.contains("\"Look-Up...\"")) << bar.status.toStdString();
    // The refusal already ends in a full stop and is built into a longer sentence. The two checks
    // together ask for exactly one stop at the end.
    EXPECT_FALSE(bar.status.endsWith("..")) << bar.status.toStdString();
    EXPECT_TRUE(bar.status.endsWith(".")) << bar.status.toStdString();
    close();  // before the status bar goes
}

TEST_F(Oe600FrmTest, AnOrderConvertedFromAnAppointmentShowsItsLinesTotals) {
    // The header's own labour and parts totals are zero, so the amounts on the screen can come
    // from nowhere but the lines written below.
    document("0000500", "RO", {{"oe150", num("0")}, {"oe151", num("0")}});
    {
        db::Session writer(*location);
        writer.use("oe002").append({{"oe200", text(kCompany)},
                                    {"oe201", text("0000500")},
                                    {"oe202", whole(1)},
                                    {"oe203", text("BRAKES")},
                                    {"oe205", num("150.00")}});
        writer.use("oe003").append({{"oe300", text(kCompany)},
                                    {"oe301", text("0000500")},
                                    {"oe302", whole(1)},
                                    {"oe303", whole(1)},
                                    {"oe304", text("PAD")},
                                    {"oe307", whole(2)},
                                    {"oe308", num("25.00")}});
    }
    ASSERT_TRUE(open());
    type("500");
    ASSERT_TRUE(form->document());
    EXPECT_EQ("150.00", form->txtOE001OE150->text());
    EXPECT_EQ("50.00", form->txtOE001OE151->text());
    // Labour is 150.00 and parts are 2 x 25.00 = 50.00. Tax at 5 and 10 percent of 200.00 is
    // 30.00, which makes 230.00.
    EXPECT_EQ("230.00", form->txtTOTAL->text());
}

TEST_F(Oe600FrmTest, TheLookUpLoadsTheChosenHeaderAndACancelChangesNothing) {
    const long long recno = document("0000123");
    QStringList opened;
    // The scripted look-up returns whatever this variable holds when it is called, because the
    // lambda captures it by reference. "EXIT" is the answer of a cancelled look-up, and the test
    // changes it later to a pick.
    QVariant answer = QString("EXIT");
    forms.add("misc/oe_srch",
              framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                  opened << (a ? a->toString() : QString("(none)"));
                  return answer;
              }));
    ASSERT_TRUE(open());
    form->search();
    EXPECT_EQ(QStringList{"ADJUSTMENT"}, opened);
    EXPECT_FALSE(form->document());
    EXPECT_TRUE(form->cmdSearch->isEnabled());
    // A pick comes back as the record number, right-aligned in ten characters: record 1 is nine
    // blanks followed by "1". The number printed on the document plays no part here.
    answer = QString("%1").arg(recno, 10);
    form->search();
    ASSERT_TRUE(form->document());
    EXPECT_EQ("0000123", form->document()->number);
}

TEST_F(Oe600FrmTest, ThePaymentBoxesKeepExactlyOneTicked) {
    document("0000123", "RO",
             {{"oe179", Value::logical(true)},
              {"oe183", Value::logical(false)},
              {"oe175", num("100.00")}});
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    type("123");
    ASSERT_TRUE(form->document());
    EXPECT_TRUE(form->chkVisa->isChecked());
    // Loading a paid document ticks its box but does not open the card and amount fields. They
    // open when the cashier changes the kind of payment, as the move from cash back to Visa shows
    // below.
    EXPECT_FALSE(form->txtCard->isEnabled());
    EXPECT_FALSE(form->txtAmount->isEnabled());

    click(form->chkVisa);  // a second click keeps it and changes nothing
    EXPECT_TRUE(form->chkVisa->isChecked());
    EXPECT_FALSE(form->txtCard->isEnabled());
    EXPECT_EQ("", form->txtpaymenttype());

    click(form->chkCash);
    EXPECT_TRUE(form->chkCash->isChecked());
    EXPECT_FALSE(form->chkVisa->isChecked());
    EXPECT_EQ("100.00", form->txtAmount->text());  // not zero: stays
    click(form->chkVisa);
    EXPECT_TRUE(form->txtCard->isEnabled());
    EXPECT_TRUE(form->txtExpiry->isEnabled());
    EXPECT_EQ("", form->txtCard->text().trimmed());
    EXPECT_EQ("VISA", form->txtpaymenttype());

    click(form->chkInvoice);
    // Charging to the invoice means that nothing is paid now, so the amount drops to zero and the
    // fields shut. Since the amount is now zero, the cash click that follows fills in the full
    // total of 345.00, while the earlier 100.00 was left alone.
    EXPECT_EQ("0.00", form->txtAmount->text());
    for (QLineEdit* e : {form->txtNumber, form->txtCard, form->txtExpiry, form->txtAmount})
        EXPECT_FALSE(e->isEnabled());
    click(form->chkCash);
    EXPECT_EQ("345.00", form->txtAmount->text());
    click(form->chkCheque);
    EXPECT_TRUE(form->txtNumber->isEnabled());

    // A negative or too wide amount is refused in the box.
    for (const char* bad : {"-5.00", "100000000.00", "12.345", "ABC"}) {
        messages.expect("THE AMOUNT MUST BE", mb::kAnswerOk);
        form->txtAmount->setText(bad);
        // setText() does not make a line edit report the end of editing, so the signal is raised
        // by hand. The check of the amount hangs on it, and the box then returns to the last
        // accepted value.
        form->txtAmount->editingFinished();
        EXPECT_EQ("345.00", form->txtAmount->text()) << bad;
    }
    EXPECT_TRUE(messages.allAnswered());

    // Enter on a box moves the focus where its Tab count leads.
    form->chkCash->setFocus();
    QTest::keyClick(form->chkCash, Qt::Key_Return);
    EXPECT_NE(form->chkCash, QApplication::focusWidget());
}

TEST_F(Oe600FrmTest, TheTabKeyPassesOverThePaymentBoxesAndThePrintAndSaveButtons) {
    document("0000123");
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    type("123");
    ASSERT_TRUE(form->document());
    click(form->chkCheque);  // every payment field open to Tab
    QList<QWidget*> skipped = {form->cmdPrint1, form->cmdPrint2, form->cmdPrint3, form->cmdUpdate,
                               form->chkEmail};
    for (QCheckBox* box : form->paymentBoxes) skipped << box;
    for (int i = 0; i < skipped.size(); ++i) {
        // Two things are checked for each widget: the mark that keeps it out of the Tab order, and
        // the focus policy that Qt itself goes by. The walk with real Tab keys below confirms the
        // result.
        EXPECT_TRUE(framework::ui::isKeptOutOfTabOrder(skipped[i])) << i;
        EXPECT_FALSE(skipped[i]->focusPolicy() & Qt::TabFocus) << i;
    }
    // Tab from the number box goes round the screen without reaching them.
    form->txtOE001OE101->setFocus();
    QSet<QWidget*> reached;
    // Thirty steps are meant to go round the screen more than once; the set ignores repeats. The
    // two positive checks afterwards make sure that the walk moved at all, since a stuck focus
    // would pass the negative ones.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_TRUE(reached.contains(form->txtNumber));
    EXPECT_TRUE(reached.contains(form->txtAmount));
    for (int i = 0; i < skipped.size(); ++i) EXPECT_FALSE(reached.contains(skipped[i])) << i;
}

TEST_F(Oe600FrmTest, ExitSavesAndTheWindowsCloseDoesNot) {
    // oe1a4 and oe1a3 start with values so that the test can tell an untouched header from a saved
    // one: closing the window must leave oe1a4 as it is, while a saved payment resets both.
    document("0000123", "RO", {{"oe1a4", Value::logical(true)}, {"oe1a3", num("9.00")}});
    ASSERT_TRUE(open());
    type("123");
    click(form->chkCash);
    form->close();  // the window's close button
    QCoreApplication::processEvents();
    EXPECT_FALSE(stored("0000123", "oe176").asBool());
    EXPECT_TRUE(stored("0000123", "oe1a4").asBool());

    ASSERT_TRUE(open());
    type("123");
    click(form->chkVisa);
    form->txtCard->setText("4111111111111111");
    form->txtExpiry->setText("12/29");
    form->exitForm();
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ("VISA", stored("0000123", "oe137").asString().substr(0, 4));
    EXPECT_TRUE(stored("0000123", "oe179").asBool());
    // The card number is masked before it is stored: of the sixteen digits typed, twelve become
    // asterisks and the last four stay readable.
    EXPECT_EQ("************1111",
              std::string(utf8::trimRight(stored("0000123", "oe173").asString())));
    EXPECT_EQ("", std::string(utf8::trim(stored("0000123", "oe174").asString())));
    // No amount was typed. The click on the Visa box filled in the document's total, and Exit
    // saved that.
    EXPECT_EQ(Decimal::parse("345.00"), stored("0000123", "oe175").asDecimal());
    EXPECT_FALSE(stored("0000123", "oe1a4").asBool());  // the second payment reset
    EXPECT_TRUE(stored("0000123", "oe1b1").asBool());
    EXPECT_EQ(Decimal(), stored("0000123", "oe1a3").asDecimal());

    // Loaded with a ticked box and exited without a click: empty kind text.
    ASSERT_TRUE(open());
    type("123");
    form->exitForm();
    EXPECT_EQ("", std::string(utf8::trim(stored("0000123", "oe137").asString())));
    EXPECT_TRUE(stored("0000123", "oe179").asBool());

    // Nothing loaded: Exit writes nothing and closes.
    ASSERT_TRUE(open());
    form->exitForm();
    EXPECT_TRUE(form->isReleased());
}

// An order of a customer without a vehicle carries the customer's number in
// the VIN's place: the V.I.N. box shows no VIN for it while holding the
// number, the receipt prints the V.I.N. as the screen shows it, and Exit's
// save leaves the number stored. A vehicle's VIN shows as it is.
TEST_F(Oe600FrmTest, TheVinBoxShowsNoVinForACustomerWithoutAVehicleAndTheSaveKeepsItsNumber) {
    document("0000123", "RO", {{"oe154", text("S-2002")}, {"oe103", text("S-2002")}});
    // The counterpart: here the customer number and the VIN field differ, so the VIN must be shown
    // as it stands.
    document("0000124", "RO", {{"oe154", text("S-2003")}});
    ASSERT_TRUE(open());
    type("123");
    ASSERT_TRUE(form->document());
    EXPECT_EQ("", form->txtOE001OE103->text().toStdString());
    ASSERT_TRUE(form->txtOE001OE103->value().has_value());
    // The box keeps the stored value apart from the text it displays. Saving from the displayed
    // text would wipe the customer's number out of oe103.
    EXPECT_EQ("S-2002", form->txtOE001OE103->value()->asString());
    std::string detail;
    // The hook takes the place of the preview window and gets the layout and the alias of the
    // print rows. The text is copied out here, while that cursor is open.
    form->previewReport = [&](const std::string&, const std::string& alias) {
        detail = form->session()->cursor(alias).text("rpt116");
    };
    click(form->chkCash);
    // The return value is the receipt's number, and a new company starts at 1000000.
    EXPECT_EQ(1000000, form->printReceipt());
    EXPECT_NE(std::string::npos, detail.find("V.I.N.:")) << detail;
    EXPECT_EQ(std::string::npos, detail.find("S-2002")) << detail;
    form->exitForm();
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(stored("0000123", "oe176").asBool());
    EXPECT_EQ("S-2002", std::string(utf8::trimRight(stored("0000123", "oe103").asString())));

    ASSERT_TRUE(open());
    type("124");
    EXPECT_EQ("1FTFW1E50MFA00001", form->txtOE001OE103->text().toStdString());
}

TEST_F(Oe600FrmTest, ADocumentClosedMeanwhileKeepsTheScreenOpen) {
    const long long recno = document("0000123");
    ASSERT_TRUE(open());
    type("123");
    {
        // Plays the second user: the row is closed after the screen has loaded it, so the form can
        // notice this just by looking at the stored row again when it saves.
        db::Session other(*location);
        db::Cursor& c = other.use("oe001");
        c.go(recno);
        c.replace("oe147", "H");
    }
    click(form->chkCash);
    messages.expect("R.O. #0000123 HAS ALREADY BEEN CLOSED BY ANOTHER USER", mb::kAnswerOk);
    form->exitForm();
    EXPECT_TRUE(messages.allAnswered());
    // The cash payment chosen on the screen must not reach a header that somebody else has closed
    // in the meantime.
    EXPECT_FALSE(stored("0000123", "oe176").asBool());
}

TEST_F(Oe600FrmTest, APartsInvoiceWithoutAVehicleClosesWithoutAMileageQuestion) {
    {
        db::Session writer(*location);
        writer.use("cu001").append(
            {{"cu100", text(kCompany)}, {"cu1d9", text("P-200")}, {"cu101", text("P-200")}});
        // Three pieces are in stock and the line below sells one, so the count must stand at two
        // after the closing.
        writer.use("pt001").append({{"pt100", text(kCompany)},
                                    {"pt101", text("WIPER")},
                                    {"pt111", whole(3)},
                                    {"pt112", num("4.000")},
                                    {"pt121", whole(3)},
                                    {"pt124", whole(3)}});
        writer.use("oe004").append({{"oe400", text(kCompany)},
                                    {"oe401", text("0000210")},
                                    {"oe402", whole(1)},
                                    {"oe404", text("WIPER")},
                                    {"oe407", whole(1)},
                                    {"oe408", num("6.00")},
                                    {"oe415", num("4.00")}});
        // Written directly and not through document(), which would always add a make, a model and
        // a VIN. Here oe103 holds the customer's number, as for a customer without a vehicle.
        writer.use("oe001").append({{"oe100", text(kCompany)},
                                    {"oe101", text("0000210")},
                                    {"oe146", text("PT")},
                                    {"oe154", text("P-200")},
                                    {"oe103", text("P-200")},
                                    {"oe107", text("CITY GARAGE")},
                                    {"oe102", Value::date(Date::fromYmd(2024, 5, 10))},
                                    {"oe151", num("6.00")},
                                    {"oe143", num("5")},
                                    {"oe144", num("0")}});
    }
    ASSERT_TRUE(open());
    type("210");
    ASSERT_TRUE(form->document());
    // One wiper at 6.00 with 5 percent GST, which is 0.30, and no PST.
    EXPECT_EQ("6.30", form->txtTOTAL->text());
    click(form->chkCash);
    EXPECT_EQ("6.30", form->txtAmount->text());
    // The question, then the print request: no mileage message between.
    messages.expect("", mb::kAnswerYes);
    messages.expect("DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
    form->cmdUpdate->click();
    EXPECT_TRUE(messages.allAnswered());
    // Exactly two, so an extra message between the question and the print request would fail here
    // even if the scripted ones had been answered.
    EXPECT_EQ(2u, messages.shown.size());
    EXPECT_TRUE(form->isReleased());

    db::Session reader(*location);
    db::Cursor& history = reader.use(Generation::history().table(RoTable::Header));
    // The closed document is looked for in the history header, where the closing puts it with its
    // status and payment kind. The stock and the receivables row are then checked from the same
    // session.
    ASSERT_EQ(1, history.recordCount());
    history.goTop();
    EXPECT_EQ("H", std::string(utf8::trim(history.text("oe147"))));
    EXPECT_EQ("CASH", std::string(utf8::trim(history.text("oe137"))));
    db::Cursor& part = reader.use("pt001");
    part.goTop();
    EXPECT_EQ(2, part.integer("pt111"));
    EXPECT_EQ(1, reader.use("ar004").recordCount());
}

TEST_F(Oe600FrmTest, SyncIdsComeFromCounter025) {
    ASSERT_TRUE(open());
    EXPECT_EQ(1, form->get_sync_id());
    {
        db::Session writer(*location);
        // The lambda ignores the old value and sets the counter to 9999999, the largest number of
        // seven digits. The next id is then 2, so the ids start over instead of growing to eight
        // digits.
        db::changeCounter(writer, shell::counterRow(kCompany, "025"), [](std::optional<long long>) {
            return std::optional<long long>(9999999);
        });
    }
    EXPECT_EQ(2, form->get_sync_id());
}

TEST_F(Oe600FrmTest, AutoAsksAndYesHandsOverToTheMultipleClosing) {
    ASSERT_TRUE(open());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Enter in the box asks once.
    messages.expect("MULTIPLE R.O. NUMBERS TO BE CLOSED", mb::kAnswerNo);
    form->txtOE001OE101->setFocus();
    form->txtOE001OE101->setText("*AUTO*");
    QTest::keyClick(form->txtOE001OE101, Qt::Key_Return);
    EXPECT_TRUE(messages.allAnswered());
    // A line edit can report the end of editing on Enter and again when a message takes the focus.
    // The question must still come up just once.
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ("Update Warning", messages.shown.back().title);

    // Not registered yet: "form not available", then the screen closes.
    messages.expect("MULTIPLE R.O. NUMBERS TO BE CLOSED", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);
    // Calls the question directly, without typing. After Yes the screen closes even though the
    // other form could not be opened.
    form->autoClose();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isReleased());

    QStringList opened;
    forms.add("misc/oe601",
              framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                  // Records "(none)" when no argument is passed, so the check below also shows
                  // that the multiple closing is opened without one.
                  opened << (a ? a->toString() : QString("(none)"));
                  return QVariant();
              }));
    ASSERT_TRUE(open());
    messages.expect("MULTIPLE R.O. NUMBERS TO BE CLOSED", mb::kAnswerYes);
    form->autoClose();
    EXPECT_EQ(QStringList{"(none)"}, opened);
    EXPECT_TRUE(form->isReleased());
}

TEST_F(Oe600FrmTest, TheDuplicateCopyReadsTheHistoryByItsFilter) {
    {
        db::Session writer(*location);
        writer.use(Generation::history().table(RoTable::Header))
            .append({{"oe100", text(kCompany)},
                     {"oe101", text("0000777")},
                     {"oe146", text("RO")},
                     {"oe147", text("H")},
                     {"oe150", num("60.00")}});
        writer.use(Generation::history().table(RoTable::Labour))
            .append({{"oe200", text(kCompany)},
                     {"oe201", text("0000777")},
                     {"oe202", whole(1)},
                     {"oe203", text("OIL")},
                     {"oe205", num("60.00")}});
    }
    db::Session reader(*location);
    Oe600Request request;
    request.company = kCompany;
    request.title = "DUPLICATE COPY";
    request.word = "INVOICE";
    Oe600Amounts amounts;
    // The filter is fifteen characters wide: "H", then the history record number right-aligned so
    // that it ends in the ninth place, two blanks, and a year in the last four places. With a
    // blank year the current history table is read, here its record 1.
    ASSERT_TRUE(oe600a(reader, request, "H       1      ", amounts));
    EXPECT_EQ("0000777", reader.cursor("header1x").text("number"));
    EXPECT_EQ(1, reader.cursor(kPrintDetail).recordCount());
    // A successful call leaves header1x and the print rows open in the session for the caller to
    // read, so they have to be closed before the next document is prepared.
    closeOe600(reader);
    // Another row, a year without an archive, a short or malformed filter.
    for (const char* bad : {"H       2      ", "H       1  2019", "H       1 ", "H      1X      "})
        EXPECT_FALSE(oe600a(reader, request, bad, amounts)) << bad;
    closeOe600(reader);

    // A parts invoice prints through oe602 only, with its product lines.
    {
        db::Session writer(*location);
        writer.use(Generation::history().table(RoTable::Header))
            .append({{"oe100", text(kCompany)},
                     {"oe101", text("0000778")},
                     {"oe146", text("PT")},
                     {"oe147", text("H")},
                     {"oe151", num("19.00")}});
        writer.use(Generation::history().table(RoTable::Products))
            .append({{"oe400", text(kCompany)},
                     {"oe401", text("0000778")},
                     {"oe402", whole(1)},
                     {"oe404", text("WIPER")},
                     {"oe407", whole(2)},
                     {"oe408", num("9.50")}});
    }
    // Each routine turns down the other's documents: record 1 is a repair order and record 2 a
    // parts invoice. The refusals come first, so the successful call after them also shows that
    // they left nothing in its way.
    EXPECT_FALSE(oe602(reader, request, "H       1      ", amounts));
    EXPECT_FALSE(oe600a(reader, request, "H       2      ", amounts));
    ASSERT_TRUE(oe602(reader, request, "H       2      ", amounts));
    EXPECT_EQ("0000778", reader.cursor("header1x").text("number"));
    EXPECT_EQ(1, reader.cursor(kPrintDetail).recordCount());
    closeOe600(reader);
}

// Prints with the program's own layouts to a PDF and searches the text read back from it, so a
// field missing from a layout is noticed and not just a wrong value in the print rows.
class Oe600FrmPrintTest : public Oe600FrmTest {
  protected:
    // Meant to be called from the previewReport hook, where the alias handed over is open in the
    // form's session. The file name is fixed, so each print replaces the one before.
    std::string printToText(const std::string& layout, const std::string& alias) {
        db::Session& data = *form->session();
        // Swallows the report engine's messages, which would otherwise have nobody to answer them
        // in a test. The hook is not reset afterwards; an error still shows through the result
        // checked below.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (dir.path() + "/print.pdf").toStdString();
        {
            // The inner block ends the reader over the form's cursor before the finished file is
            // opened.
            report::SessionData rows(data, alias);
            EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layout), rows, out));
        }
        return torq::testing::pdfText(out.fileName);
    }
};

TEST_F(Oe600FrmPrintTest, TheCustomerCopyShowsTitleNumberLinesAndTotals) {
    document("0000123");
    {
        db::Session writer(*location);
        // The lines add up to the header's totals: labour 200.00 here and products 2 x 50.00 =
        // 100.00 below. The 345.00 on the copy is therefore the same whether it is taken from the
        // header or from the lines.
        writer.use("oe002").append({{"oe200", text(kCompany)},
                                    {"oe201", text("0000123")},
                                    {"oe202", whole(1)},
                                    {"oe203", text("BRAKES")},
                                    {"oe204", text("FRONT BRAKE SERVICE")},
                                    {"oe205", num("200.00")}});
        writer.use("oe004").append({{"oe400", text(kCompany)},
                                    {"oe401", text("0000123")},
                                    {"oe402", whole(1)},
                                    {"oe404", text("WIPER")},
                                    {"oe405", text("WIPER BLADE")},
                                    {"oe407", whole(2)},
                                    {"oe408", num("50.00")}});
    }
    ASSERT_TRUE(open());
    type("123");
    std::string layout, printed;
    form->previewReport = [&](const std::string& l, const std::string& alias) {
        layout = l;
        printed = printToText(l, alias);
    };
    ASSERT_TRUE(form->print_invoice("0000123", "CUSTOMER COPY"));
    EXPECT_EQ("OE200B", layout);
    for (const char* shown :
         {"CUSTOMER COPY", "0000123", "FRONT BRAKE SERVICE", "WIPER BLADE", "345.00"})
        EXPECT_NE(std::string::npos, printed.find(shown)) << shown << "\n" << printed;
    // A dealer type outside the table prints nothing.
    app.appGlobals.gcdealertype = "ZZ";
    // Emptied so that a call of the hook would leave a trace; the text must still be empty after
    // the refused print.
    layout.clear();
    EXPECT_FALSE(form->print_invoice("0000123", "CUSTOMER COPY"));
    EXPECT_EQ("", layout);
    // A refused print must not leave its header cursor open, or the next print in the same session
    // would meet it.
    EXPECT_FALSE(form->session()->isOpen("header1x"));
}

TEST_F(Oe600FrmPrintTest, APartsInvoicePrintsItsOwnCopyAndAnInternalSaleTheDealersInvoice) {
    document("0000210", "PT", {{"oe150", num("0")}, {"oe151", num("19.00")}});
    document("0000211", "IN", {{"oe150", num("0")}, {"oe151", num("19.00")}});
    {
        db::Session writer(*location);
        db::Cursor& products = writer.use("oe004");
        for (const char* number : {"0000210", "0000211"})
            products.append({{"oe400", text(kCompany)},
                             {"oe401", text(number)},
                             {"oe402", whole(1)},
                             {"oe404", text("WIPER")},
                             {"oe405", text("WIPER BLADE")},
                             {"oe407", whole(2)},
                             {"oe408", num("9.50")}});
    }
    ASSERT_TRUE(open());
    type("210");
    std::string layout, printed;
    form->previewReport = [&](const std::string& l, const std::string& alias) {
        layout = l;
        printed = printToText(l, alias);
    };
    ASSERT_TRUE(form->print_invoice("0000210", "CUSTOMER COPY"));
    EXPECT_EQ("OE200", layout);
    for (const char* shown : {"CUSTOMER COPY", "0000210", "WIPER BLADE"})
        EXPECT_NE(std::string::npos, printed.find(shown)) << shown << "\n" << printed;
    layout.clear();
    // The screen still has 0000210 loaded. print_invoice() goes by the number it is given, and the
    // type of that document, "IN", decides the layout.
    ASSERT_TRUE(form->print_invoice("0000211", "CUSTOMER COPY"));
    EXPECT_EQ("OE200B", layout);
}

TEST_F(Oe600FrmPrintTest, TheReceiptShowsTheWordsAndTakesTheNextNumber) {
    document("0000123");
    ASSERT_TRUE(open());
    type("123");
    std::string printed;
    form->previewReport = [&](const std::string& l, const std::string& alias) {
        EXPECT_EQ("OE500", l);
        printed = printToText(l, alias);
    };
    click(form->chkCash);
    // An amount with a zero in the cents, to show that they print as "05" and not as "5". The
    // whole part, 1234, is spelled out in words.
    form->txtAmount->setText("1234.05");
    form->txtAmount->editingFinished();
    EXPECT_EQ(1000000, form->printReceipt());
    for (const char* shown :
         {"ONE THOUSAND TWO HUNDRED and THIRTY FOUR", "05", "1234.05", "1000000", "MAPLE MOTORS",
          "JOHN DOE", "[*] CASH", "1FTFW1E50MFA00001"})
        EXPECT_NE(std::string::npos, printed.find(shown)) << shown << "\n" << printed;
    // Printing the same document again takes a new number; a receipt number is not used twice.
    EXPECT_EQ(1000001, form->printReceipt());
    EXPECT_NE(std::string::npos, printed.find("1000001"));

    click(form->chkInvoice);
    // With the invoice box ticked the amount is zero: the words say ZERO, the cents are printed as
    // XX/100, and none of the payment kinds carries the [*] mark. The receipt still uses up a
    // number.
    EXPECT_EQ(1000002, form->printReceipt());
    EXPECT_NE(std::string::npos, printed.find("ZERO"));
    EXPECT_NE(std::string::npos, printed.find("XX/100"));
    EXPECT_EQ(std::string::npos, printed.find("[*]"));
    EXPECT_FALSE(form->session()->isOpen("header1"));
}

}  // namespace
}  // namespace torq::service::ui
