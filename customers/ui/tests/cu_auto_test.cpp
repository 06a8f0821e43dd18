// The customer master forms offscreen over the customer fixture with
// scripted message boxes: a customer added from the look-up, numbered and
// found again; the modes, read-only where they inquire; the required last
// name; over-long text; a save colliding with another user's; the delete
// guard; the deal page's sub-form buttons; and the ship-to screen.
#include "customers/ui/cu_auto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "customers/customer_search.h"
#include "customers/deal_results.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/cu_srch.h"
#include "customers/ui/cu_srch2.h"
#include "customers/ui/sh_frm.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::customers::ui {
namespace {

using namespace customers::testing;
using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using framework::ui::FormOp;
namespace mb = framework::mb;
namespace result = framework::result;

// Fixture for the customer forms. A test puts rows into `company`, opens a form by name through
// `registry` with `context`, drives it, and then compares the screen, the form's cursor and the
// table as a second session reads it. `context` holds the addresses of the fixture's members, so a
// test that needs another message service or host changes the pointer before it opens the form.
class CuAutoTest : public ::testing::Test {
  protected:
    // The callback declares the follow-up and counter tables while the company's catalogue is
    // being built, since the forms opened below use them beside the customer tables that
    // CustomerCompany brings.
    CuAutoTest()
        : company([](db::Catalogue& c) {
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::FollowUps});
              shell::declareCounterTables(c);
          }) {
        // found() gives its search these same company, dealer type and user values, and the hold
        // code test reads CLERK back from hi118 of the history row. A change here has to be
        // carried to both places.
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcintercompanyap = kSecondFolder;
        // open() creates forms by name, so a name has to be registered first. The service look-up
        // is left out here and registered by the two tests that open it, and the sub-forms are put
        // in by recordOutside() where a test needs them.
        registerCuSrchForm(registry);
        registerCustomerMasterForms(registry);
        registerShFrmForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        company.add("de001", {{"de100", text(kCompany)}});
        company.add("de002", {});
    }
    // Releases what a test left open, also when a failed ASSERT ended it early. A QPointer turns
    // null once its form is deleted, and a form that closed itself is already released, so neither
    // is released twice.
    ~CuAutoTest() override {
        for (QPointer<cbaseform>& f : forms)
            if (f && !f->isReleased()) f->release();
        // Deletions posted with deleteLater wait for an event loop that a finished test does not
        // return to. Sending them here destroys the forms while the company, the registry and the
        // messages they point to still exist, because members are destroyed after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a form as DoForm starts it, without waiting on its loop.
    template <class Form = CU_AUTO>
    Form* open(const QString& name, const QVariant& argument) {
        // create() takes a pointer to a QVariant it may change, while the caller's argument is
        // const, so it is handed a copy.
        QVariant a = argument;
        cbaseform* f = registry.create(name, context, &a);
        // ASSERT macros return without a value and cannot stand in a function that returns a
        // pointer. The failure is recorded here and null goes back, which the caller stops on with
        // its own ASSERT_NE.
        EXPECT_NE(nullptr, f) << name.toStdString();
        if (!f) return nullptr;
        // Listed before start(), so that the destructor also releases a form whose start fails.
        forms << f;
        EXPECT_TRUE(f->start()) << name.toStdString();
        f->show();
        // Gives null when the name is registered to a form of another class than the one asked
        // for.
        return dynamic_cast<Form*>(f);
    }
    // Opens a master with the two-part argument of record number and mode. A record number is
    // right-justified to ten places, so 42 becomes eight blanks and 42. Zero becomes 00000 and is
    // passed with the adding modes, where no record exists yet. `name` picks which of the
    // registered masters is opened.
    CU_AUTO* master(long long recno, const QString& mode, const QString& name = "CU_AUTO") {
        const QString number = recno == 0 ? "00000" : QString::number(recno).rightJustified(10);
        return open(name, QStringList{number, mode});
    }

    // Puts a whole value into a box and writes it through to the form's row without sending a key.
    // Tests about typing, leaving a box or clicking use QTest events instead. A failed ASSERT ends
    // this helper but not the test that called it.
    static void type(framework::ui::MasterForm& form, const QString& field, const QString& value) {
        auto* box = qobject_cast<ctextbox*>(form.control(field));
        ASSERT_NE(nullptr, box) << field.toStdString();
        box->setFocus();
        box->setText(value);
        ASSERT_TRUE(box->writebuffer()) << field.toStdString();
    }
    // The field must be a ctextbox on the form, as the cast is used unchecked. Blanks around the
    // text are dropped, so padding does not count in comparisons.
    static QString shown(framework::ui::MasterForm& form, const QString& field) {
        return qobject_cast<ctextbox*>(form.control(field))->text().trimmed();
    }

    // Brings the form forward and clicks the tab of the page `title`, as
    // the user does.
    static void clickPage(CU_AUTO& form, const QString& title) {
        // Key events and QApplication::focusWidget() depend on the active window, so the
        // activation is waited for before anything is clicked.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The tab is found by its title because the masters differ in their pages. The rectangle
        // is in the tab bar's own coordinates, which is why the click goes to the tab bar and not
        // to the form. A title that no page has clicks nothing.
        for (int page = 0; page < form.pages()->count(); ++page)
            if (form.pages()->tabText(page) == title)
                QTest::mouseClick(form.pages()->tabBar(), Qt::LeftButton, {},
                                  form.pages()->tabBar()->tabRect(page).center());
    }

    // Reads the field through a session of its own. An edit still waiting in a form's row is
    // therefore not seen, and a test can tell what is on file from what is on the screen.
    std::string stored(long long recno, const char* field) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("cu001");
        c.go(recno);
        return c.text(field);
    }

    // The customer numbers the look-up's search lists for `key` and `text`.
    QStringList found(SearchKey key, const std::string& value) {
        // Runs the look-up's search without its form, as CLERK in the fixture's company, and
        // returns the numbers in the order the search lists them. Comparing the whole list also
        // catches a customer listed twice or one too many.
        SearchContext sc;
        sc.company = kCompany;
        sc.dealerType = "NV";
        sc.userId = "CLERK";
        sc.allSalespeople = true;
        SearchRequest request;
        request.mode = "SALESEDIT";
        request.text = value;
        request.key = key;
        QStringList out;
        for (const LookupRow& r : searchCustomers(company.session(), sc, request).main)
            out << QString::fromStdString(r.cu1d9).trimmed();
        return out;
    }

    // Registers a form that opens no window. It notes its name and argument in `opened`, for
    // instance "misc/cu600 12" for record 12, and hands back `answer`, a null QVariant by default.
    // The answer is captured by value because the callback runs long after this call has returned.
    void recordOutside(const QString& name, QVariant answer = QVariant()) {
        registry.add(name, framework::testing::answering(
                               [this, name, answer](QVariant* argument) -> std::optional<QVariant> {
                                   opened << name + " " +
                                                 (argument ? argument->toString() : QString());
                                   return answer;
                               }));
    }

    // Members are destroyed from the last to the first, so the company, declared first, outlives
    // the registry, the context and the list of forms that refer to it. Keep it at the top.
    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    framework::testing::StatusBarHost statusBar;  // outlives the forms that report to it
    // Guarded pointers, because a form may close and be deleted while the test is still running.
    QList<QPointer<cbaseform>> forms;
    // Calls noted by the recordOutside() forms, in the order they were made. A test that checks a
    // second round clears it first.
    QStringList opened;
};

TEST_F(CuAutoTest, AddFromTheLookUpNumbersTheCustomerAndTheLookUpFindsItByNamePhoneAndNumber) {
    // The look-up is opened in a showroom mode, yet its Add button opens the sales master in
    // SALESADD, which the timer's code checks.
    CU_SRCH* lookUp = open<CU_SRCH>("cu_srch", QString("SHOWROOMEDIT"));
    ASSERT_NE(nullptr, lookUp);
    // Set inside the timer's code and tested after the click. An ASSERT that fails in there leaves
    // the lambda alone, so the flag staying false is what stops the test.
    bool saved = false;
    // The Add button waits for the master to close, so nothing after the click runs while the form
    // is open. The timer is set first and fires in that inner event loop, where the master is the
    // active modal window. It must release the form, or the click would not return.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<CU_AUTO*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, f);
        EXPECT_EQ("SALESADD", f->mode());
        type(*f, "cu102", "Anna");
        type(*f, "cu104", "Brandt");
        type(*f, "cu112", "555-0101");
        saved = f->perform(FormOp::Save) == result::kDone;
        f->release();
    });
    lookUp->cmdAdd->click();
    ASSERT_TRUE(saved);
    EXPECT_EQ(1, company.count("cu001", "cu1d9", "S-1000000"));
    // No V.I.N. was typed, so the customer's own number stands in cu101 as well. That is why the
    // search by V.I.N. below finds her under S-1000000.
    EXPECT_EQ(1, company.count("cu001", "cu101", "S-1000000"));
    EXPECT_EQ(1, company.count("cu001", "cu100", kCompany));
    const struct {
        SearchKey key;
        const char* text;
    } cases[] = {
        {SearchKey::Last, "bran"}, {SearchKey::Phone, "555-0101"}, {SearchKey::Vin, "S-1000000"}};
    // "bran" finds Brandt, so the name search goes by the beginning of the name and takes no
    // notice of letter case.
    for (const auto& c : cases) EXPECT_EQ(QStringList{"S-1000000"}, found(c.key, c.text)) << c.text;
    // A quotation added next takes the next number with its own prefix.
    CU_AUTO* quote = master(0, "QUOTEADD");
    type(*quote, "cu104", "Quinn");
    ASSERT_EQ(result::kDone, quote->perform(FormOp::Save));
    // Both prefixes draw on one count: S-1000000 has been used, so the quotation gets Q-1000001
    // and not Q-1000000.
    EXPECT_EQ(1, company.count("cu001", "cu1d9", "Q-1000001"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CuAutoTest, TheServiceLookUpOpensTheServiceMasterOnTheChosenCustomer) {
    registerCuSrch2Form(registry);
    company.customer("P-0000001", "VIN1", {{"cu104", text("SMITH")}});
    CU_SRCH2* lookUp = open<CU_SRCH2>("misc/cu_srch2", QString("SERVICE_EDIT"));
    ASSERT_NE(nullptr, lookUp);
    lookUp->chkService->setChecked(true);
    lookUp->chkParts->setChecked(true);
    lookUp->txtSearch->setFocus();
    lookUp->txtSearch->setText("smi");
    // Return runs the search before keyClick comes back, so the result row is there to be selected
    // further down.
    QTest::keyClick(lookUp->txtSearch, Qt::Key_Return);
    QString seen;
    bool service = false;
    // The values are copied out here because the master is released before the double-click
    // returns. A form of the service kind that is not read-only shows that SERVICE_EDIT was
    // carried over from the look-up.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<CU_AUTO*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, f);
        seen = shown(*f, "cu104");
        service = f->kind() == CU_AUTO::Kind::Service && !f->readOnlyMode();
        f->release();
    });
    lookUp->lstResults->selectRow(0);
    // The signal is emitted directly rather than by mouse events. Emitting is synchronous, so the
    // line returns after the timer's code has looked at the master and released it.
    emit lookUp->lstResults->doubleClicked(lookUp->lstResults->model()->index(0, 0));
    EXPECT_EQ("SMITH", seen);
    EXPECT_TRUE(service);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CuAutoTest, EachModeOpensTheRecordAndOnlyTheInquiriesAreReadOnly) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("OWN")}});
    // A customer of another company, opened by the MAIN_MENUxIC case alone; the remaining cases
    // work on `own`.
    const long long other =
        company.customer("S-0000009", "VIN9", {{"cu104", text("ELSEWHERE")}}, kOtherCompany, true);
    recordOutside("misc/cu600");
    // The table pairs a master and a mode with the record it must show and whether it may be
    // edited. Read-only follows the mode and not the master: CU_AUTO appears with both outcomes.
    const struct {
        const char* form;
        const char* mode;
        long long recno;
        const char* lastName;
        bool readOnly;
    } cases[] = {
        {"CU_AUTO", "SHOWROOMQUOTE", own, "OWN", false},
        {"CU_AUTO", "SHOWROOMEDIT", own, "OWN", false},
        {"CU_RV", "SALESEDIT", own, "OWN", false},
        {"CU_BOAT", "SALESINQUIRY", own, "OWN", true},
        {"CU_AUTO", "SALESINQUIRYx", own, "OWN", true},
        {"CU_AUTO", "MAIN_MENUxIC", other, "ELSEWHERE", true},
        {"CU_AUTOX", "SERVICE_EDIT", own, "OWN", false},
        {"CU_RVX", "SERVICE_EDIT", own, "OWN", false},
        {"CU_PART", "PARTS_EDIT", own, "OWN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.mode);
        CU_AUTO* f = master(c.recno, c.mode, c.form);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.lastName, shown(*f, "cu104"));
        auto* last = qobject_cast<ctextbox*>(f->control("cu104"));
        // The last name stands for the ordinary boxes. It is read-only exactly in the inquiry
        // cases, and the shading checked below has to agree with that.
        EXPECT_EQ(c.readOnly, last->isReadOnly());
        // A box that cannot be typed into is shaded as the window is; the
        // number and the next service date never can, and say why.
        const auto shaded = [](const QWidget* w) {
            return w->palette().color(QPalette::Base) ==
                   QApplication::palette(w).color(QPalette::Window);
        };
        EXPECT_EQ(c.readOnly, shaded(last));
        for (const char* field : {"cu1d9", "cu157"}) {
            auto* box = qobject_cast<QLineEdit*>(f->control(field));
            if (!box) continue;  // the parts master has no follow-up page
            EXPECT_TRUE(box->isReadOnly()) << field;
            EXPECT_TRUE(shaded(box)) << field;
            EXPECT_FALSE(box->toolTip().isEmpty()) << field;
        }
        // A master without the deal page has no such button and skips this check; the next one
        // settles whether the button should be there at all.
        if (QPushButton* b = f->subFormButton("misc/cu600")) {
            EXPECT_EQ(!c.readOnly, b->isEnabled());
        }
        // Only the sales masters carry the deal page.
        EXPECT_EQ(QString(c.form).startsWith("CU_") && !QString(c.form).endsWith("X") &&
                      QString(c.form) != "CU_PART",
                  f->subFormButton("misc/cu600") != nullptr);
        // An edit mode saves what is typed.
        if (!c.readOnly) {
            // The mark is the last letter of the master's name, for instance V for CU_RV and T for
            // CU_PART. Every editable case opens `own`, so that record is the one read back.
            const QString mark = QString(c.form).right(1);
            type(*f, "cu103", mark);
            ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
            EXPECT_EQ(mark.toStdString(), stored(own, "cu103"));
        }
        f->release();
    }
    EXPECT_TRUE(messages.allAnswered());
}

// The follow-up counts from the delivery date and lists a booklet's
// operations up to its limit: a service master, which has no deal page,
// takes both on its follow-up page; the sales master keeps the delivery
// date on its deal page alone.
TEST_F(CuAutoTest, AServiceMasterTakesTheDeliveryDateAndTheBookletLimit) {
    const long long own = company.customer("V-0000001", "VIN1", {{"cu104", text("OWN")}});
    CU_AUTO* f = master(own, "SERVICE_EDIT", "CU_AUTOX");
    ASSERT_NE(nullptr, f);
    // Dates are typed month first: 12/15/2026 is read back as 15 December 2026.
    type(*f, "cu160", "12/15/2026");
    type(*f, "cu135", "20");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    db::Session reader(company.location());
    db::Cursor& c = reader.use("cu001");
    c.go(own);
    EXPECT_EQ(Date::fromYmd(2026, 12, 15), c.date("cu160"));
    EXPECT_EQ(20, c.integer("cu135"));
    // The service master is released before the sales master opens the same record, so the second
    // form starts from what was saved.
    f->release();
    CU_AUTO* sales = master(own, "SALESEDIT", "CU_AUTO");
    ASSERT_NE(nullptr, sales);
    EXPECT_NE(nullptr, sales->control("cu135"));
    EXPECT_NE(nullptr, sales->control("cu160"));  // on the deal page
    sales->release();
}

TEST_F(CuAutoTest, ASaveWithoutTheLastNameNamesItFocusesItAndDrawsNoNumber) {
    CU_AUTO* f = master(0, "SALESADD");
    ASSERT_NE(nullptr, f);
    // The focus check below asks the application for its focus widget, which is meaningful when
    // the form's window is active.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    type(*f, "cu102", "Nobody");
    messages.expect("Last name is required.", mb::kAnswerOk);
    // A refused save reports kNothingDone, which sets it apart from the kEngineError of a save
    // that collides with another user's change.
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    EXPECT_EQ(f->control("cu104"), QApplication::focusWidget());
    EXPECT_EQ(0, company.count("cu001", "cu102", "Nobody"));
    type(*f, "cu104", "Somebody");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    // The number is still the first of the count. Had the refused save drawn one, this customer
    // would be S-1000001.
    EXPECT_EQ(1, company.count("cu001", "cu1d9", "S-1000000"));
    EXPECT_TRUE(messages.allAnswered());
}

// The main window's status bar, as far as the masters reach it.
struct StatusBar : framework::ui::FormHost {
    void adoptForm(cbaseform*) override {}
    QSize displaySize() const override { return {1280, 1024}; }
    QList<cbaseform*> openForms() const override { return {}; }
    cbaseform* activeForm() const override { return nullptr; }
    void setStatusText(const QString& text) override { status = text.toStdString(); }
    std::string status;
};

TEST_F(CuAutoTest, ANewServiceOrPartsCustomerIsDiscardedByCancelOrEscAfterTheQuestion) {
    // Cancel is tried on one master and Esc on the other, with both answers. The form closes after
    // Yes alone.
    const struct {
        const char* master;
        bool esc;
        int answer;
        bool closed;
    } cases[] = {{"CU_AUTOX", false, mb::kAnswerNo, false},
                 {"CU_AUTOX", false, mb::kAnswerYes, true},
                 {"CU_PART", true, mb::kAnswerNo, false},
                 {"CU_PART", true, mb::kAnswerYes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.master) + (c.esc ? " Esc " : " Cancel ") +
                     std::to_string(c.answer));
        CU_AUTO* f = master(0, "SALESADD", c.master);
        ASSERT_NE(nullptr, f);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        ASSERT_TRUE(f->cmdSave->isVisible());
        auto* last = qobject_cast<ctextbox*>(f->control("cu104"));
        last->setFocus();
        QTest::keyClicks(last, "DROPME");  // typed, not yet written
        // The question is quoted in part here and in full in later tests. It has to come although
        // the typing is still in the box and not in the row.
        messages.expect("DISCARD THE CHANGES", c.answer);
        if (c.esc)
            QTest::keyClick(last, Qt::Key_Escape);
        else
            f->cmdCancel->click();
        EXPECT_TRUE(messages.allAnswered());
        // The form may have closed by now and is still asked for its state. The tests count on a
        // released form staying in memory until its deferred deletion is sent.
        EXPECT_EQ(c.closed, f->isReleased());
        if (!c.closed) {
            // After No the typing must still be in the box, not merely the form open.
            EXPECT_EQ("DROPME", shown(*f, "cu104"));
            f->release();
        }
        // Holds for both answers: neither discarding nor going back to the form may put the new
        // customer on file.
        EXPECT_EQ(0, company.count("cu001", "cu104", "DROPME"));
    }
}

TEST_F(CuAutoTest, SaveAndXSaveTheCustomerAndTheStatusBarSaysSo) {
    StatusBar bar;
    context.host = &bar;
    CU_AUTO* f = master(0, "SALESADD", "CU_AUTOX");
    ASSERT_NE(nullptr, f);
    type(*f, "cu104", "KEPT");
    f->cmdSave->click();
    EXPECT_EQ(1, company.count("cu001", "cu104", "KEPT"));
    // The status text names the number drawn during the save, which did not exist when the form
    // was opened.
    EXPECT_EQ("Customer S-1000000 saved", bar.status);
    f->release();

    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("OLD")}});
    f = master(own, "SALESEDIT", "CU_AUTOX");
    type(*f, "cu104", "NEW");
    // Closing the window by close() saves the waiting edit without a question, unlike Cancel and
    // Esc, which ask before dropping it.
    EXPECT_TRUE(f->close());
    EXPECT_EQ("NEW", stored(own, "cu104"));
    EXPECT_EQ("Customer S-0000001 saved", bar.status);
    // Neither the Save button nor the closing may show a message box; the status bar is the one
    // place that reports the save.
    EXPECT_TRUE(messages.shown.empty());
    context.host = nullptr;
}

// A customer without a vehicle carries its own number in the VIN's place:
// the Vehicle page shows no V.I.N. for it, a walk through the box by the
// keys changes nothing (Esc closes unasked, the number stays stored), and
// a V.I.N. typed there is saved. A vehicle's VIN shows as it is.
TEST_F(CuAutoTest, ACustomerWithoutAVehicleShowsNoVinAndKeepsItsNumberInTheVinsPlace) {
    // The V.I.N. field holding the customer's own number is what marks a customer without a
    // vehicle. The second customer has a real V.I.N. and serves as the contrast at the end.
    const long long none = company.customer("S-1000000", "S-1000000", {{"cu104", text("BROOK")}});
    const long long car =
        company.customer("S-1000001", "1HGCM82633A004352", {{"cu104", text("FIELD")}});
    const auto vinBox = [](CU_AUTO& f) { return qobject_cast<ctextbox*>(f.control("cu101")); };
    const std::pair<const char*, const char*> masters[] = {{"CU_AUTO", "SALESEDIT"},
                                                           {"CU_AUTOX", "SERVICE_EDIT"}};
    for (const auto& [name, mode] : masters) {
        SCOPED_TRACE(name);
        CU_AUTO* f = master(none, mode, name);
        ASSERT_NE(nullptr, f);
        clickPage(*f, "Vehicle");
        ctextbox* vin = vinBox(*f);
        ASSERT_NE(nullptr, vin);
        EXPECT_EQ("", vin->text().trimmed().toStdString());
        // The focus reason tells the box that it was entered by the keyboard, as by tabbing into
        // it.
        vin->setFocus(Qt::TabFocusReason);
        QTest::keyClick(vin, Qt::Key_Tab);
        EXPECT_FALSE(vin->hasFocus());
        EXPECT_EQ("", vin->text().trimmed().toStdString());
        // Sent to whichever widget took the focus after Tab. An edit wrongly noted on the way
        // through the box would make Esc ask here, and the form would not simply close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(f->isReleased());
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        // The blank is for display only. If the box had written it back, the field would be empty
        // now and the customer would have lost the number in the V.I.N.'s place.
        EXPECT_EQ("S-1000000", stored(none, "cu101"));
    }

    CU_AUTO* f = master(none, "SALESEDIT");
    clickPage(*f, "Vehicle");
    ctextbox* vin = vinBox(*f);
    vin->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(vin, "2HGCM82633A004352");
    QTest::keyClick(vin, Qt::Key_Tab);
    f->cmdSave->click();
    // A typed V.I.N. replaces the number on file, and the box goes on showing it after the save
    // instead of turning blank.
    EXPECT_EQ("2HGCM82633A004352", stored(none, "cu101"));
    EXPECT_EQ("2HGCM82633A004352", vin->text().trimmed().toStdString());
    f->release();

    f = master(car, "SALESEDIT");
    clickPage(*f, "Vehicle");
    EXPECT_EQ("1HGCM82633A004352", vinBox(*f)->text().trimmed().toStdString());
}

// The repair order's look-up lists a sales customer once it has a vehicle,
// and says so while it has none: the V.I.N. typed on the Vehicle page of
// the sales master, as its hint tells, lists her.
TEST_F(CuAutoTest, AVinTypedOnTheVehiclePageAsTheServiceLookUpSaysListsTheCustomerThere) {
    registerCuSrch2Form(registry);
    context.host = &statusBar;
    // The two customers differ in what matters to the look-up: the first has a V.I.N., while DORA
    // KING has her own number in that field.
    company.customer("S-1000000", "1HGCM82633A004352",
                     {{"cu102", text("CLARA")}, {"cu104", text("DUNN")}});
    const long long dora = company.customer("S-1000001", "S-1000001",
                                            {{"cu102", text("DORA")}, {"cu104", text("KING")}});
    // Types the name key by key and ends with Return, as a user would. Its ASSERTs leave the
    // lambda alone, which is why the calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto searchKing = [&](CU_SRCH2& lookUp) {
        lookUp.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lookUp));
        lookUp.txtSearch->setFocus();
        QTest::keyClicks(lookUp.txtSearch, "KING");
        QTest::keyClick(lookUp.txtSearch, Qt::Key_Return);
    };
    CU_SRCH2* lookUp = open<CU_SRCH2>("misc/cu_srch2", QString("SERVICE_EDITx"));
    ASSERT_NE(nullptr, lookUp);
    ASSERT_NO_FATAL_FAILURE(searchKing(*lookUp));
    EXPECT_TRUE(lookUp->shownRows().empty());
    // The count reads "shown of total": both customers belong to the company, and none is listed
    // for KING.
    EXPECT_EQ("0 of 2 Records", lookUp->lblRecCount->text().toStdString());
    // The reason for the empty list goes to the status bar and not to a message box. It must name
    // the customer and the page where the V.I.N. is entered, which is the route the next steps
    // follow.
    const std::string hint = statusBar.status.toStdString();
    EXPECT_NE(std::string::npos, hint.find("DORA KING has no vehicle on file")) << hint;
    EXPECT_NE(std::string::npos, hint.find("Vehicle page of Sales > Customer and Deal Master File"))
        << hint;
    lookUp->release();

    CU_AUTO* f = master(dora, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Vehicle"));
    QWidget* vin = f->control("cu101");
    QTest::mouseClick(vin, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(vin, "2HGCM82633A004353");
    // Save is clicked while the caret is still in the V.I.N. box, so the save itself has to pick
    // up what was typed.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    EXPECT_EQ("2HGCM82633A004353", stored(dora, "cu101"));
    f->release();

    // The look-up is opened afresh, so its rows come from the saved record and not from the
    // earlier search.
    lookUp = open<CU_SRCH2>("misc/cu_srch2", QString("SERVICE_EDITx"));
    ASSERT_NE(nullptr, lookUp);
    ASSERT_NO_FATAL_FAILURE(searchKing(*lookUp));
    ASSERT_EQ(1u, lookUp->shownRows().size());
    EXPECT_EQ("S-1000001", utf8::trimmed(lookUp->shownRows()[0].cu1d9));
    // With a row found, the status bar shows the look-up's title again and no hint remains from
    // the first search.
    EXPECT_EQ("Customer Look-Up", statusBar.status.toStdString());
    QTest::mouseClick(lookUp->Command3, Qt::LeftButton);
    // The button lists both customers, and the hint must stay away here too, since each now has a
    // vehicle.
    EXPECT_EQ("2 of 2 Records", lookUp->lblRecCount->text().toStdString());
    EXPECT_EQ("Customer Look-Up", statusBar.status.toStdString());
    lookUp->release();
}

// The blank V.I.N. of a customer without a vehicle is no edit however its
// page is reached and left: the box may hold the focus as Cancel is clicked
// or Esc pressed, or have been left by Tab or a click into another box. A
// V.I.N. typed there is one, and a save of another edit made with the focus
// in the blank box keeps the customer's number in the VIN's place.
TEST_F(CuAutoTest, TheBlankVinOfACustomerWithoutAVehicleIsNoEditHoweverItsPageIsLeft) {
    const long long none = company.customer("S-1000000", "S-1000000", {{"cu104", text("BROOK")}});
    // The three steps of a visit: how the page is reached, how the box is left, and how the form
    // is closed. With only the tab clicked the box has not been clicked into, so those cases are
    // paired with Stay alone.
    enum class Reach { TabClicked, BoxClicked };
    enum class Leave { Stay, TabKey, OtherBoxClicked };
    enum class Close { CancelClicked, Esc };
    const struct {
        Reach reach;
        Leave leave;
        Close close;
    } ways[] = {{Reach::TabClicked, Leave::Stay, Close::CancelClicked},
                {Reach::TabClicked, Leave::Stay, Close::Esc},
                {Reach::BoxClicked, Leave::Stay, Close::CancelClicked},
                {Reach::BoxClicked, Leave::Stay, Close::Esc},
                {Reach::BoxClicked, Leave::TabKey, Close::CancelClicked},
                {Reach::BoxClicked, Leave::OtherBoxClicked, Close::CancelClicked},
                {Reach::BoxClicked, Leave::OtherBoxClicked, Close::Esc}};
    int n = 0;
    for (const auto& w : ways) {
        // Odd rows of the table use the sales master and even rows the service master, so adding
        // or removing a row changes which master the later ones run on.
        const bool service = ++n % 2 == 0;  // the service master is the same screen
        SCOPED_TRACE(std::to_string(n) + (service ? " CU_AUTOX" : " CU_AUTO"));
        CU_AUTO* f = service ? master(none, "SERVICE_EDIT", "CU_AUTOX") : master(none, "SALESEDIT");
        ASSERT_NE(nullptr, f);
        ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Vehicle"));
        QWidget* vin = f->control("cu101");
        ASSERT_NE(nullptr, vin);
        if (w.reach == Reach::BoxClicked) QTest::mouseClick(vin, Qt::LeftButton, {}, QPoint(5, 5));
        if (w.leave == Leave::TabKey) QTest::keyClick(vin, Qt::Key_Tab);
        if (w.leave == Leave::OtherBoxClicked)
            QTest::mouseClick(f->control("cu1a7"), Qt::LeftButton, {}, QPoint(5, 5));
        if (w.leave != Leave::Stay) {
            // Once the box is left the row holds the number again, untouched.
            QCoreApplication::processEvents();
            EXPECT_EQ("S-1000000", f->cursor()->text("cu101"));
            // The right text is not enough. A field marked as changed would still count as an
            // edit, so that Cancel or Esc would ask.
            EXPECT_EQ(db::field_state::kUnchanged, f->cursor()->fieldState("cu101"));
        }
        if (w.close == Close::Esc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        EXPECT_TRUE(f->isReleased());
        EXPECT_EQ(0u, messages.shown.size());
        // Emptied so that a box shown in one case is not counted again in the next. The form is
        // likewise released if it failed to close, and the remaining cases start from the same
        // state.
        messages.shown.clear();
        if (!f->isReleased()) f->release();
        EXPECT_EQ("S-1000000", stored(none, "cu101"));
    }

    // Another edit saved while the blank box holds the focus.
    CU_AUTO* f = master(none, "SALESEDIT");
    ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Vehicle"));
    QWidget* stock = f->control("cu1a7");
    QTest::mouseClick(stock, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(stock, "S77");
    QTest::mouseClick(f->control("cu101"), Qt::LeftButton, {}, QPoint(5, 5));
    // The save runs with the focus in the box that shows blank. It must write the stock number S77
    // and leave S-1000000 in cu101, not the blank on the screen.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    EXPECT_EQ("S77", stored(none, "cu1a7"));
    EXPECT_EQ("S-1000000", stored(none, "cu101"));
    EXPECT_EQ("", shown(*f, "cu101").toStdString());
    // Everything has been saved, so Cancel finds no edit and closes without a question although
    // the focus was last in the blank box.
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(0u, messages.shown.size());

    // A V.I.N. typed in the box is an edit: Cancel asks, No keeps it, Save
    // stores it.
    f = master(none, "SALESEDIT");
    ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Vehicle"));
    QWidget* vin = f->control("cu101");
    QTest::mouseClick(vin, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(vin, "2HGCM82633A004352");
    messages.expect("DISCARD THE CHANGES MADE TO THIS CUSTOMER?", mb::kAnswerNo);
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    // ASSERT and not EXPECT, because the next steps go on using the open form.
    ASSERT_FALSE(f->isReleased());
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    EXPECT_EQ("2HGCM82633A004352", stored(none, "cu101"));
    f->release();
}

TEST_F(CuAutoTest, SettingAHoldOrDeleteCodeRecordsItsDayOnceWhicheverWayTheRowIsSaved) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("OWNER")}});
    // Sets the code in the drop-down and writes it to the row, the counterpart of type() for a
    // combo box.
    const auto choose = [](CU_AUTO& form, const char* code) {
        auto* box = qobject_cast<framework::ui::ccombobox*>(form.control("cu1b9"));
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(box->setValue(code)) << code;
        ASSERT_TRUE(box->writebuffer());
    };
    // Counts the history rows of kind DEL. Each step below compares this count to see whether the
    // save added one.
    const auto codeRows = [&] { return company.count("hi001", "hi106", "DEL"); };
    CU_AUTO* f = master(own, "SALESEDIT");
    choose(*f, "MOV");
    f->cmdSave->click();  // Save
    EXPECT_EQ("MOV", stored(own, "cu1b9"));
    // MOV is a new code on this customer, so the save adds the first history row.
    EXPECT_EQ(1, codeRows());
    type(*f, "cu104", "OWNER2");                                    // a save that leaves the code
    EXPECT_EQ(framework::result::kDone, f->perform(FormOp::Save));  // Ctrl+W
    // The code was saved before and has not changed, so a later save of another field must not
    // record it again.
    EXPECT_EQ(1, codeRows());
    // END changes the field as well, but it is a code that adds no row, so the count stays at one.
    choose(*f, "END");  // no hold or delete code
    f->cmdSave->click();
    EXPECT_EQ(1, codeRows());
    choose(*f, "HOL");
    EXPECT_TRUE(f->close());  // X
    // HOL is recorded although the row is saved by closing the window, which shows that the
    // recording does not hang on the Save button.
    EXPECT_EQ(2, codeRows());
    db::Session reader(company.location());
    db::Cursor& h = reader.use("hi001");
    h.setOrder("HI001A");
    // The last row in this order is the one written for HOL. Its hi102 is 2, following the row of
    // MOV, and the expected text joins V.I.N., customer number, user and that count.
    h.goBottom();
    EXPECT_EQ("VIN1|S-0000001|CLERK|2", h.text("hi101") + "|" + h.text("hi131") + "|" +
                                            h.text("hi118") + "|" +
                                            std::to_string(h.integer("hi102")));
    EXPECT_EQ(Date::today(), h.date("hi103"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CuAutoTest, TheDealSaveKeepsOneCommissionRowPerFilledSlotAndTheDeliveredBox) {
    const long long deal = company.customer("S-0000001", "VIN1", {{"cu104", text("BUYER")}});
    // The live commission rows of the deal: person and role.
    auto rows = [this] {
        db::Session reader(company.location());
        // Rows marked as deleted are passed over, so a commission row taken away by a save does
        // not appear in the list.
        reader.setDeleted(true);
        db::Cursor& cm001 = reader.use("cm001");
        // The order fixes the sequence of the rows, which lets the test compare whole lists.
        cm001.setOrder("CM001B");
        std::vector<std::pair<std::string, std::string>> out;
        for (cm001.goTop(); !cm001.eof(); cm001.skip())
            if (cm001.text("cm104") == "S-0000001")
                out.emplace_back(cm001.text("cm101"), cm001.text("cm121"));
        return out;
    };
    // The codes must be on file before they are typed, as the save refuses a person it cannot
    // find. Salespeople are kept in sp002 and managers in sp001.
    for (const char* code : {"AL", "CY", "BO"})
        company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text(code)}});
    company.add("sp001", {{"sp100", text(kCompany)}, {"sp101", text("MGR")}});
    CU_AUTO* f = master(deal, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    type(*f, "cu171", "AL");
    type(*f, "cu172", "CY");
    type(*f, "cu169", "MGR");
    auto* delivered = qobject_cast<framework::ui::ccheckbox*>(f->control("cu188"));
    ASSERT_NE(nullptr, delivered);
    delivered->setFocus();
    delivered->click();
    ASSERT_TRUE(delivered->writebuffer());
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    // One row for each filled slot: cu171 gives SMAN1, cu172 gives SMAN2 and cu169 gives -MGR-.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"AL", "SMAN1"}, {"CY", "SMAN2"}, {"MGR", "-MGR-"}}),
              rows());
    type(*f, "cu171", "BO");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    // Saved a second time with nothing changed. A save that added rows without looking at those
    // already there would leave doubles in the list compared next.
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    // BO has taken the place of AL in the first slot. AL's row is gone, and the other two are
    // neither lost nor repeated.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"BO", "SMAN1"}, {"CY", "SMAN2"}, {"MGR", "-MGR-"}}),
              rows());
    db::Session reader(company.location());
    db::Cursor& cu001 = reader.use("cu001");
    cu001.go(deal);
    EXPECT_TRUE(cu001.logical("cu188"));
}

// The deal's two marks are two boxes, each saved to its own field: the
// sales reports tell a delivered deal from a sold one by them.
TEST_F(CuAutoTest, TheDealPageSavesItsDeliveredAndSoldBoxesApart) {
    const struct { bool delivered, sold; } cases[] = {{true, false}, {false, true}, {true, true}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case has a deal of its own, S-0000091 to S-0000093, so a mark set in one case
        // cannot show up in another.
        const std::string number = "S-000009" + std::to_string(++n);
        const long long deal =
            company.customer(number, "VIN9" + std::to_string(n), {{"cu104", text("BUYER")}});
        CU_AUTO* f = master(deal, "SALESEDIT");
        ASSERT_NE(nullptr, f);
        for (const auto& [field, on] :
             {std::pair{"cu188", c.delivered}, std::pair{"cu1k4", c.sold}}) {
            auto* box = qobject_cast<framework::ui::ccheckbox*>(f->control(field));
            ASSERT_NE(nullptr, box) << field;
            // A box that is to stay empty is still checked to exist before it is passed over.
            if (!on) continue;
            box->setFocus();
            box->click();
            ASSERT_TRUE(box->writebuffer()) << field;
        }
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        db::Session reader(company.location());
        db::Cursor& cu001 = reader.use("cu001");
        cu001.go(deal);
        // Both fields are read in every case. Two boxes tied to one field would fail in the cases
        // where a single mark is set.
        EXPECT_EQ(c.delivered, cu001.logical("cu188")) << number;
        EXPECT_EQ(c.sold, cu001.logical("cu1k4")) << number;
    }
}

TEST_F(CuAutoTest, TextLongerThanItsFieldIsRefusedAndNotCut) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("SHORT")}});
    CU_AUTO* f = master(own, "SALESEDIT");
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto* last = qobject_cast<ctextbox*>(f->control("cu104"));
    last->setFocus();
    // The whole text is selected so that a paste replaces it.
    last->selectAll();
    QGuiApplication::clipboard()->setText(QString(21, 'L'));  // cu104 holds 20
    QTest::keyClick(last, Qt::Key_V, Qt::ControlModifier);
    // All 21 characters are refused together. Cutting them to the 20 that fit would have shown
    // twenty letters here instead of the old name.
    EXPECT_EQ("SHORT", last->text().trimmed());
    QGuiApplication::clipboard()->setText(QString(20, 'L'));
    QTest::keyClick(last, Qt::Key_V, Qt::ControlModifier);
    // Exactly 20 fit. This also needs the selection to have survived the refused paste: added to
    // SHORT, the text would have been 25 characters and refused again.
    EXPECT_EQ(QString(20, 'L'), last->text().trimmed());
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(std::string(20, 'L'), stored(own, "cu104"));
}

TEST_F(CuAutoTest, ASaveAfterAnotherUsersChangeAsksAndOverwritesNothingWithoutYes) {
    StatusBar bar;
    context.host = &bar;
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("FIRST")}});
    // The master reads the record and takes the edit before the other session writes, so its row
    // is out of date by the time it saves.
    CU_AUTO* f = master(own, "SALESEDIT");
    type(*f, "cu104", "MINE");
    {
        // another running copy changes the record meanwhile
        std::unique_ptr<db::Session> other = company.newSession();
        db::Cursor& c = other->use("cu001");
        c.go(own);
        c.replace("cu104", text("THEIRS"));
    }
    // No keeps the edit on the screen and the other user's value on file.
    messages.expect("", mb::kAnswerNo);
    // kEngineError is the result of a collision. A row that another user merely holds locked gives
    // kNothingDone instead.
    EXPECT_EQ(result::kEngineError, f->perform(FormOp::Save));
    EXPECT_EQ("THEIRS", stored(own, "cu104"));
    EXPECT_EQ("MINE", shown(*f, "cu104"));
    // Yes (to Ctrl+W) reverts to what is on file, says so, and leaves
    // nothing for Esc to ask about.
    messages.expect("", mb::kAnswerYes);
    // Ctrl+W arrives as a key event, so the window has to be active again before it is sent.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f->control("cu104"), Qt::Key_W, Qt::ControlModifier);
    // After Yes the file, the form's row and the box must agree. A stale value in the row alone
    // would be written over the other user's by the next save.
    EXPECT_EQ("THEIRS", stored(own, "cu104"));
    EXPECT_EQ("THEIRS", f->cursor()->text("cu104"));
    EXPECT_EQ("THEIRS", shown(*f, "cu104"));
    EXPECT_EQ(
        "Another user had saved this record: it is shown as they saved it; your changes were "
        "discarded.",
        bar.status);
    QTest::keyClick(f->control("cu104"), Qt::Key_Escape);
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(messages.allAnswered());
    context.host = nullptr;
}

// Message boxes answered from the script, with something done once after
// the next answer to a box showing `when` (any box when empty): the other
// user letting go of a row.
class AnswerThen : public framework::testing::ScriptedMessages {
  public:
    // Runs at most once. The exchange in messageBox() empties it before the call, so a box shown
    // during the action cannot start it again.
    std::function<void()> then;
    QString when;
    int messageBox(const QString& text, int type, const QString& title) override {
        // The answer is taken from the script first and the action runs before it is returned. The
        // form that asked therefore finds the row already free when it acts on a Yes.
        const int answer = ScriptedMessages::messageBox(text, type, title);
        if (then && text.contains(when)) std::exchange(then, nullptr)();
        return answer;
    }
};

TEST_F(CuAutoTest, SavingOrDeletingARecordAnotherUserHoldsAsksWhetherToTryAgain) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("FIRST")}});
    AnswerThen asked;
    // Replaces the fixture's messages before the master is opened, so that the boxes of this form
    // come here.
    context.messages = &asked;
    CU_AUTO* f = master(own, "SALESEDIT");
    type(*f, "cu104", "MINE");
    std::unique_ptr<db::Session> other = company.newSession();
    // A second session locks the row and keeps it locked until `then` lets go, which plays the
    // other user.
    db::Cursor& held = other->use("cu001");
    held.go(own);
    ASSERT_TRUE(held.lock());
    // No keeps the edit and writes nothing.
    asked.expect("in use by another user", mb::kAnswerNo);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    EXPECT_EQ("FIRST", stored(own, "cu104"));
    EXPECT_EQ("MINE", shown(*f, "cu104"));
    // Yes tries again; the other user has let go meanwhile.
    asked.expect("in use by another user", mb::kAnswerYes);
    // The lock goes as Yes is answered. The second try then succeeds, and one question is enough.
    asked.then = [&] { held.unlock(); };
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("MINE", stored(own, "cu104"));
    // Deleting a held row asks the same after the delete question.
    held.go(own);
    ASSERT_TRUE(held.lock());
    // Two boxes are expected in this order: the delete question, then the one about the held row.
    // No to the second leaves the record on file.
    asked.expect("Delete", mb::kAnswerYes).expect("in use by another user", mb::kAnswerNo);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Delete));
    EXPECT_EQ(1, company.count("cu001", "cu104", "MINE"));
    asked.expect("Delete", mb::kAnswerYes).expect("in use by another user", mb::kAnswerYes);
    asked.then = [&] { held.unlock(); };
    // The delete question is answered first, also with Yes. Without this text the lock would be
    // let go at that box, and the question about the held row would not come up.
    asked.when = "in use";
    f->perform(FormOp::Delete);
    EXPECT_EQ(0, company.count("cu001", "cu104", "MINE"));
    EXPECT_TRUE(asked.allAnswered());
}

TEST_F(CuAutoTest, ACustomerWithHistoryIsNotDeletedAndOneWithoutIs) {
    const long long kept = company.customer("S-0000001", "VIN1", {{"cu104", text("KEPT")}});
    const long long gone = company.customer("S-0000002", "VIN2", {{"cu104", text("GONE")}});
    // One history row, tied to the first customer by V.I.N. and number. The second customer has
    // none, and that is the difference the two deletions turn on.
    company.add("hi001", {{"hi100", text(kCompany)},
                          {"hi101", text("VIN1")},
                          {"hi131", text("S-0000001")},
                          {"hi106", text("SRV")}});
    CU_AUTO* f = master(kept, "SALESEDIT");
    // The refusal comes as a notice with OK, and no delete question is scripted for this customer.
    messages.expect("History Records", mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Delete));
    f->release();
    EXPECT_EQ(1, company.count("cu001", "cu104", "KEPT"));
    CU_AUTO* g = master(gone, "SALESEDIT");
    messages.expect("Delete", mb::kAnswerYes);
    g->perform(FormOp::Delete);
    EXPECT_EQ(0, company.count("cu001", "cu104", "GONE"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CuAutoTest, EachSubFormButtonOpensItsFormWithTheDealsRecordNumber) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("DEAL")}});
    const QStringList names = {"misc/cu100", "misc/cu200", "misc/cu600", "misc/cu601",
                               "misc/cu615", "misc/cu620", "misc/cu621"};
    // The forms are replaced by recorders that answer "RESULT". This test looks at the arguments
    // they are given and not at what the deal does with the answer.
    for (const QString& n : names) recordOutside(n, QString("RESULT"));
    CU_AUTO* f = master(own, "SALESEDIT");
    QStringList expected;
    for (const QString& n : names) {
        QPushButton* button = f->subFormButton(n);
        ASSERT_NE(nullptr, button) << n.toStdString();
        button->click();
        // The argument is the plain record number, without the padding that master() uses.
        expected << n + " " + QString::number(own);
    }
    EXPECT_EQ(expected, opened);
    // A new deal is saved first, so the sub-form gets a record on file.
    opened.clear();
    CU_AUTO* g = master(0, "SALESADD");
    type(*g, "cu104", "NEWDEAL");
    g->subFormButton("misc/cu600")->click();
    ASSERT_EQ(1, opened.size());
    // The click alone has put the new deal on file; the test did not call Save.
    EXPECT_EQ(1, company.count("cu001", "cu104", "NEWDEAL"));
    // The argument must be the number the record got from that save, read from the form's own
    // cursor.
    EXPECT_EQ("misc/cu600 " + QString::number(g->cursor()->recno()), opened.front());
}

TEST_F(CuAutoTest, SubFormResultsAreStoredInTheDealAndShownOnReopening) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("DEAL")}});
    PartyDetails buyer;
    buyer.first = "ANNA";
    buyer.last = "COBUYER";
    buyer.sin = "046454286";
    // The answers are built by the same functions whose text the deal page takes apart, so the
    // test does not depend on how the text is laid out.
    recordOutside("misc/cu200", QString::fromStdString(financeResult("FIRST BANK", "00123",
                                                                     Decimal::parse("125.50"))));
    recordOutside("misc/cu100", QString::fromStdString(insuranceResult(
                                    "NORTH INSURANCE LIFE", Decimal::parse("630.92"),
                                    Decimal::parse("400.00"), "NI001", "THE BANK")));
    recordOutside("misc/cu600", QString::fromStdString(partyResult(buyer)));
    recordOutside("misc/cu621", QString("RESULT"));  // the tax forms hand nothing back
    CU_AUTO* f = master(own, "SALESEDIT");
    for (const char* n : {"misc/cu200", "misc/cu100", "misc/cu600", "misc/cu621"})
        f->subFormButton(n)->click();
    // The lender and the insurer appear as soon as the sub-forms return, before the deal is saved.
    EXPECT_EQ("FIRST BANK", shown(*f, "cu1l8"));
    EXPECT_EQ("NORTH INSURANCE LIFE", shown(*f, "cu1m0"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("FIRST BANK", stored(own, "cu1l8"));
    // The leading zeros are kept, so this number is held as text.
    EXPECT_EQ("00123", stored(own, "cu1l9"));
    EXPECT_EQ("NORTH INSURANCE LIFE", stored(own, "cu1m0"));
    // The co-buyer is stored in cu003 and not in the customer record. The column is taken from
    // partyIdentityFields(), whose first entry is the one that received the first name.
    EXPECT_EQ(1,
              company.count("cu003", partyIdentityFields(DealParty::CoBuyer)[0].c_str(), "ANNA"));
    f->release();

    // Opened again in an inquiry mode, so what it shows has come from the file and not from the
    // sub-forms' answers.
    CU_AUTO* again = master(own, "SALESINQUIRY");
    EXPECT_EQ("FIRST BANK", shown(*again, "cu1l8"));
    EXPECT_EQ("NORTH INSURANCE LIFE", shown(*again, "cu1m0"));
    EXPECT_EQ("630.92", shown(*again, "cu1m6"));

    // "EXIT" from the finance form clears the lender.
    opened.clear();
    // The name is registered a second time, and this answer has to take the place of the FIRST
    // BANK one for the click below to clear the lender.
    registry.add(
        "misc/cu200",
        framework::testing::answering([this](QVariant* argument) -> std::optional<QVariant> {
            opened << "misc/cu200 " + (argument ? argument->toString() : QString());
            return QString("EXIT");
        }));
    CU_AUTO* edit = master(own, "SALESEDIT");
    edit->subFormButton("misc/cu200")->click();
    ASSERT_EQ(result::kDone, edit->perform(FormOp::Save));
    EXPECT_EQ("", stored(own, "cu1l8"));
}

TEST_F(CuAutoTest, TheDealPageFiguresThePaymentByTheDealRules) {
    // The deal starts with a price of 1000.00 in cu190, 100.00 down in cu192, 12 percent a year in
    // cu193 and a term of 12 months in cu195.
    const long long own = company.customer("S-0000001", "VIN1",
                                           {{"cu104", text("DEAL")},
                                            {"cu190", Value::numeric(Decimal::parse("1000.00"))},
                                            {"cu192", Value::numeric(Decimal::parse("100.00"))},
                                            {"cu193", Value::numeric(Decimal::parse("12"))},
                                            {"cu195", Value::numeric(Decimal::parse("12"))},
                                            {"cu1g8", Value::numeric(Decimal::parse("30"))}});
    CU_AUTO* f = master(own, "SALESEDIT");
    f->figurePaymentButton()->click();
    EXPECT_EQ("1000.00", f->dealTotalText());
    // The price of 1000.00 less the 100.00 paid down.
    EXPECT_EQ("900.00", f->amountFinancedText());
    // 900.00 over 12 months at 1% a month.
    EXPECT_EQ("79.96", shown(*f, "cu194"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("cu001");
        c.go(own);
        EXPECT_EQ("79.96", c.decimal("cu194").toString(2));
    }
    // A new down payment typed and not yet left counts.
    type(*f, "cu192", "400.00");
    // The second figuring works from the new 400.00 down: 600.00 is financed, and 600.00 times
    // 0.088849 gives 53.31.
    f->figurePaymentButton()->click();
    EXPECT_EQ("600.00", f->amountFinancedText());
    EXPECT_EQ("53.31", shown(*f, "cu194"));
    f->release();
    // The inquiry modes figure nothing.
    CU_AUTO* inquiry = master(own, "SALESINQUIRY");
    EXPECT_FALSE(inquiry->figurePaymentButton()->isEnabled());
}

// A payment is figured over a term of a month or more: a term of 0 months
// is refused at its box with the reason, not figured as 0.00.
TEST_F(CuAutoTest, ATermOfNoMonthsIsRefusedAtItsBoxNotFiguredAsNothing) {
    // The term in cu195 is not given, so it is 0. The record already has a payment of 12.00, which
    // shows whether the button changed it.
    const long long own = company.customer("S-0000001", "VIN1",
                                           {{"cu104", text("DEAL")},
                                            {"cu190", Value::numeric(Decimal::parse("1000.00"))},
                                            {"cu193", Value::numeric(Decimal::parse("250"))},
                                            {"cu194", Value::numeric(Decimal::parse("12.00"))}});
    CU_AUTO* f = master(own, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    messages.expect("Term in months must be at least 1 to figure the payment.", mb::kAnswerOk);
    f->figurePaymentButton()->click();
    EXPECT_TRUE(messages.allAnswered());
    // Asks the form for its own focus widget. Unlike the application's, that is known without the
    // window being active, and this test does not activate it.
    EXPECT_EQ(f->control("cu195"), f->focusWidget());
    EXPECT_EQ("12.00", shown(*f, "cu194")) << "the payment was figured over no term";
    type(*f, "cu195", "12");
    f->figurePaymentButton()->click();
    // With 250 percent a year, the first month's interest on 1000.00 alone is above 200, so a
    // payment that was really figured cannot come out as 12.00.
    EXPECT_NE("12.00", shown(*f, "cu194"));
}

// A salesperson's code not on file is refused where it is typed, with the
// company's salespeople offered; a code chosen there takes its place.
// With nobody on file, the box says where they are added.
TEST_F(CuAutoTest, ASalespersonNotOnFileIsRefusedWithThoseOnFileOffered) {
    const long long deal = company.customer("S-0000001", "VIN1", {{"cu104", text("BUYER")}});
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE")}});
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("BO")}, {"sp202", text("BOB")}});
    CU_AUTO* f = master(deal, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    QStringList offered;
    // Stands in for the list a user would choose from. It keeps the rows it was offered and picks
    // the second, "BO  BOB", from which the code BO must end up in the box.
    f->pickPerson = [&](const QString&, const QStringList& rows) {
        offered = rows;
        return rows.value(1);
    };
    auto* box = qobject_cast<ctextbox*>(f->control("cu171"));
    ASSERT_NE(nullptr, box);
    box->setFocus();
    // The text is set but not written to the row. The checks below therefore have to work on what
    // the box holds.
    box->setText("JS");
    // Left, and saved without leaving it: refused both ways.
    messages.expect("Salesperson JS is not on file.", mb::kAnswerNo);
    EXPECT_FALSE(box->validate());
    messages.expect("Salesperson JS is not on file.", mb::kAnswerNo);
    // The save makes the same check for a box that still has the focus, and writes nothing when
    // the answer is No.
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("", stored(deal, "cu171"));
    messages.expect("Salesperson JS is not on file.", mb::kAnswerYes);
    // Yes opens the list, and the check succeeds because the chosen code has replaced JS.
    EXPECT_TRUE(box->validate());
    EXPECT_EQ((QStringList{"AL  ALICE", "BO  BOB"}), offered);
    EXPECT_EQ("BO", box->text().trimmed());
    type(*f, "cu172", "al");  // letter case aside, on file
    EXPECT_TRUE(qobject_cast<ctextbox*>(f->control("cu172"))->validate());
    auto* manager = qobject_cast<ctextbox*>(f->control("cu169"));
    // This test puts nobody into sp001. With no one to offer, the message tells where managers are
    // added and has OK instead of a Yes or No.
    manager->setFocus();
    manager->setText("MGR");
    messages.expect(
        "Sales manager MGR is not on file, and no one is: add them under "
        "Maintenance > Sales Managers first.",
        mb::kAnswerOk);
    EXPECT_FALSE(manager->validate());
    EXPECT_TRUE(messages.allAnswered());
}

// "Vehicle from Stock..." takes the vehicle the picker chooses onto the
// deal with its cost, list price, pack and commission, so that the deal's
// gross starts from what the vehicle cost; a sold vehicle is refused.
TEST_F(CuAutoTest, AVehicleFromStockComesOntoTheDealWithItsCostAndCommission) {
    // The deal has no vehicle yet: its own number stands in cu101 and must give way to the stock
    // vehicle's V.I.N.
    const long long deal = company.customer("S-0000001", "S-0000001", {{"cu104", text("BUYER")}});
    company.add("ve001", {{"ve100", text("000000000000042")},
                          {"ve107", text("2T1BURHE5KC123456")},
                          {"ve111", text("ST-1")},
                          {"ve101", Value::numeric(Decimal::fromInt(2025))},
                          {"ve102", text("TOYOTA")},
                          {"ve103", text("COROLLA")},
                          {"ve115", Value::numeric(Decimal::parse("28500.00"))},
                          {"ve116", Value::numeric(Decimal::parse("31000.00"))},
                          {"ve123", Value::numeric(Decimal::parse("500.00"))},
                          {"ve124", text("N")},
                          {"ve1i0", Value::date(Date::fromYmd(2025, 12, 30))}});
    company.add(
        "ve001",
        {{"ve100", text("000000000000043")}, {"ve111", text("ST-2")}, {"ve110", text("SOLD")}});
    // Captured by reference in the picker registered below, so changing this variable later makes
    // the same picker return another vehicle. The leading blank is part of the answer and is
    // absent from the number stored in cu1k3.
    QString answer = " 000000000000042";
    registry.add("misc/ve300", framework::testing::answering([&](QVariant* argument) {
                     opened << "misc/ve300 " + (argument ? argument->toString() : QString());
                     return std::optional<QVariant>(answer);
                 }));
    CU_AUTO* f = master(deal, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, f->vehicleFromStockButton());
    f->vehicleFromStockButton()->click();
    // The picker is opened with SEARCH and not with a record number as the other sub-forms are.
    EXPECT_EQ(QStringList{"misc/ve300 SEARCH"}, opened);
    EXPECT_EQ("2T1BURHE5KC123456", shown(*f, "cu101"));
    EXPECT_EQ("ST-1", shown(*f, "cu1a7"));
    EXPECT_EQ("TOYOTA", shown(*f, "cu146"));
    EXPECT_EQ("NEW", shown(*f, "cu179"));  // stocked as its initial, sold as its word
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("000000000000042", stored(deal, "cu1k3"));
    db::Session reader(company.location());
    db::Cursor& c = reader.use("cu001");
    c.go(deal);
    // Four values go across from stock: 28500.00 from ve115 to cu1a4, 31000.00 from ve116 to
    // cu189, 500.00 from ve123 to cu1a6, and the date in ve1i0 to cu1n0.
    EXPECT_EQ("28500.00", c.decimal("cu1a4").toString(2));
    EXPECT_EQ("31000.00", c.decimal("cu189").toString(2));
    EXPECT_EQ("500.00", c.decimal("cu1a6").toString(2));
    EXPECT_EQ("20251230", c.date("cu1n0").toDtos());
    answer = " 000000000000043";
    // The second vehicle is marked SOLD in ve110, so it must be refused after it has been picked.
    messages.expect("That vehicle is sold", mb::kAnswerOk);
    f->vehicleFromStockButton()->click();
    EXPECT_TRUE(messages.allAnswered());
    // The refusal leaves the first vehicle on the deal, not a half-replaced one.
    EXPECT_EQ("ST-1", shown(*f, "cu1a7"));
    // The service and parts masters sell nothing.
    EXPECT_EQ(nullptr, master(deal, "SERVICE_EDIT", "CU_AUTOX")->vehicleFromStockButton());
}

TEST_F(CuAutoTest, ASavedDealShowsItsTotalAndAmountFinancedAsItOpens) {
    const long long own = company.customer("S-0000001", "VIN1",
                                           {{"cu104", text("DEAL")},
                                            {"cu190", Value::numeric(Decimal::parse("1000.00"))},
                                            {"cu192", Value::numeric(Decimal::parse("100.00"))}});
    // No button is clicked in either mode, so both figures must be worked out as the record is
    // shown: 1000.00 in total, and 900.00 after the 100.00 down. The inquiry needs this most, as
    // its figuring button is disabled.
    for (const char* mode : {"SALESEDIT", "SALESINQUIRY"}) {
        SCOPED_TRACE(mode);
        CU_AUTO* f = master(own, mode);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ("1000.00", f->dealTotalText());
        EXPECT_EQ("900.00", f->amountFinancedText());
        f->release();
    }
}

// The deal's "New or used" box, typed by keys, is saved as the word of an
// initial, which the deal's forms then print.
TEST_F(CuAutoTest, TheNewOrUsedBoxTakesAnInitialForItsWord) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("DEAL")}});
    CU_AUTO* f = master(own, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Vehicle"));
    // This local name hides the fixture's type() helper within the test, which sends real keys
    // instead.
    QWidget* type = f->control("cu179");
    ASSERT_NE(nullptr, type);
    // A hidden box would not take the click, so this makes sure the Vehicle page really came
    // forward.
    ASSERT_TRUE(type->isVisible());
    QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(type, "u");
    // Leaving the box lets it turn the initial u into USED before Save is clicked.
    QTest::keyClick(type, Qt::Key_Tab);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QString("USED"), shown(*f, "cu179"));
    EXPECT_EQ("USED", stored(own, "cu179"));
    f->release();
}

// The total showed 0.00 after Save, with the selling price typed, until
// the deal was opened again.
TEST_F(CuAutoTest, SaveShowsTheSavedDealsTotal) {
    const long long own = company.customer("S-0000001", "VIN1", {{"cu104", text("DEAL")}});
    CU_AUTO* f = master(own, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    // A deal without a selling price opens with a total of 0.00, so the figure seen after the save
    // cannot have been there before.
    EXPECT_EQ("0.00", f->dealTotalText());
    ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Deal"));
    QWidget* price = f->control("cu190");
    ASSERT_NE(nullptr, price);
    QTest::mouseClick(price, Qt::LeftButton, {}, QPoint(5, 5));
    // Selects the amount already in the box, so that the typing replaces it and is not mixed into
    // it.
    QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(price, "31000");
    QTest::keyClick(price, Qt::Key_Tab);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    EXPECT_EQ("31000.00", f->dealTotalText());
    // With nothing paid down, the amount financed equals the total.
    EXPECT_EQ("31000.00", f->amountFinancedText());
    f->release();
}

// Typing added to a deal box and Cancel clicked at once: the screen asks
// before dropping it, whether or not the box has a check of its own (the
// people boxes look their codes up as they are left), and No keeps the
// typing in its box; Yes drops it.
TEST_F(CuAutoTest, CancelClickedRightAfterTypingInADealBoxAsksBeforeDroppingIt) {
    // The codes the deals start with have to be on file. The texts that result from typing, such
    // as JS SR, JSX and MGRR, are not, so the people boxes would have reason to object.
    for (const char* code : {"JS", "MGR"})
        company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text(code)}});
    company.add("sp001", {{"sp100", text(kCompany)}, {"sp101", text("MGR")}});
    // `typed` is added to what the box holds, so JS and " SR" make JS SR. `shown` is compared
    // after No only, and is null for the price box, whose text is not checked.
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
        int answer;
    } cases[] = {{"cu171", " SR", "JS SR", mb::kAnswerNo},
                 {"cu171", " SR", "JS", mb::kAnswerYes},
                 {"cu172", "X", "JSX", mb::kAnswerNo},
                 {"cu169", "R", "MGRR", mb::kAnswerNo},
                 {"cu190", "5", nullptr, mb::kAnswerNo}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed + " " + std::to_string(c.answer));
        const std::string number = "S-000001" + std::to_string(++n);
        const long long deal =
            company.customer(number, "VIN" + std::to_string(n),
                             {{"cu104", text("BUYER")},
                              {"cu171", text("JS")},
                              {"cu172", text("JS")},
                              {"cu169", text("MGR")},
                              {"cu190", Value::numeric(Decimal::fromInt(25000))}});
        CU_AUTO* f = master(deal, "SALESEDIT");
        ASSERT_NE(nullptr, f);
        ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Deal"));
        QWidget* box = f->control(c.field);
        ASSERT_NE(nullptr, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        // The click may land anywhere in the text, so End makes sure the typing is added behind
        // it.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, c.typed);
        // This question is the one box the case expects. A refused code must not stand between the
        // click on Cancel and the question.
        messages.expect("DISCARD THE CHANGES MADE TO THIS CUSTOMER?", c.answer);
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        EXPECT_TRUE(messages.allAnswered());
        const bool dropped = c.answer == mb::kAnswerYes;
        EXPECT_EQ(dropped, f->isReleased());
        if (!dropped) {
            if (c.shown) {
                EXPECT_EQ(c.shown, shown(*f, c.field));
            }
            f->release();
        }
        // The code stored before the typing. It must still be on file whatever the answer was, as
        // nothing has been saved.
        const std::string before = std::string(c.field) == "cu169" ? "MGR" : "JS";
        if (std::string(c.field) != "cu190") {
            EXPECT_EQ(before, stored(deal, c.field));
        }
    }
}

// A salesperson typed over, refused as not on file and so still in its box
// unwritten, is an edit as well: Cancel asks as Esc does, and No keeps it,
// also when Cancel is clicked before the box has taken the focus back. The
// refusal's check is the first to read the salespeople in the session, as a
// user's first deal of the day is: each way has a company of its own.
class RefusedSalespersonTest : public CuAutoTest {
  protected:
    // Esc and Cancel are used after the refused box has regained the focus. CancelAtOnce clicks
    // before the waiting events have run, while the focus is still on its way back.
    enum class LeaveBy { Esc, Cancel, CancelAtOnce };
    void leaveAfterARefusedSalesperson(LeaveBy way);
};

// Goes through the refusal once for each answer on a deal of its own, S-0000011 and then
// S-0000012. AB is typed over JS and refused on Tab, the form is left in the way asked for, and
// the discard question has to come each time.
void RefusedSalespersonTest::leaveAfterARefusedSalesperson(LeaveBy way) {
    company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text("JS")}});
    int n = 10;
    for (const int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        SCOPED_TRACE(answer);
        const long long deal = company.customer("S-00000" + std::to_string(++n), "VIN",
                                                {{"cu104", text("BUYER")}, {"cu171", text("JS")}});
        CU_AUTO* f = master(deal, "SALESEDIT");
        ASSERT_NE(nullptr, f);
        ASSERT_NO_FATAL_FAILURE(clickPage(*f, "Deal"));
        QWidget* box = f->control("cu171");
        ASSERT_NE(nullptr, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "AB");
        // No declines the offered list, which leaves AB in the box without its having reached the
        // row. A check for edits that looked at the row alone would miss it.
        messages.expect("Salesperson AB is not on file.", mb::kAnswerNo);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(messages.allAnswered());
        if (way != LeaveBy::CancelAtOnce) {
            QCoreApplication::processEvents();  // the refused box takes the focus back
            ASSERT_EQ(box, QApplication::focusWidget());
        }
        // Scripts the question and then leaves, so it can be used twice on the same form with
        // different replies.
        const auto leave = [&](int reply) {
            messages.expect("DISCARD THE CHANGES MADE TO THIS CUSTOMER?", reply);
            if (way == LeaveBy::Esc)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
            EXPECT_TRUE(messages.allAnswered());
        };
        leave(answer);
        const bool dropped = answer == mb::kAnswerYes;
        EXPECT_EQ(dropped, f->isReleased());
        if (!dropped) {
            EXPECT_EQ("AB", shown(*f, "cu171"));
            // After No the form is still open with AB in its box. Leaving again must ask again,
            // and this time Yes closes it.
            leave(mb::kAnswerYes);
            EXPECT_TRUE(f->isReleased());
        }
        EXPECT_EQ("JS", stored(deal, "cu171"));
    }
}

TEST_F(RefusedSalespersonTest, EscAsksBeforeDroppingIt) {
    leaveAfterARefusedSalesperson(LeaveBy::Esc);
}

TEST_F(RefusedSalespersonTest, CancelAsksAsEscDoes) {
    leaveAfterARefusedSalesperson(LeaveBy::Cancel);
}

TEST_F(RefusedSalespersonTest, CancelClickedBeforeTheBoxTakesTheFocusBackAsks) {
    leaveAfterARefusedSalesperson(LeaveBy::CancelAtOnce);
}

// A refused date keeps the focus in its box, its notice just beside it,
// leaving the As-of date in sight, whether it is left by the keyboard or by
// a click into another box; a mended date lets the click through, the caret
// placed by the next click.
TEST_F(CuAutoTest, ARefusedDeliveryDateLeavesTheAsOfDateInSightAndAMendedOneLetsTheClickThrough) {
    const long long own = company.customer(
        "S-0000001", "VIN1",
        {{"cu104", text("DEAL")}, {"cu175", Value::date(Date::fromYmd(2026, 3, 4))}});
    // The real message service is used because the notice it places on the screen is what this
    // test measures.
    framework::ui::QtMessageService notices;
    context.messages = &notices;
    CU_AUTO* f = master(own, "SALESEDIT");
    ASSERT_NE(nullptr, f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto* delivery = qobject_cast<ctextbox*>(f->control("cu160"));
    for (int page = 0; page < f->pages()->count(); ++page)
        if (f->pages()->tabText(page) == "Deal") f->pages()->setCurrentIndex(page);
    auto* asOf = qobject_cast<ctextbox*>(f->control("cu175"));
    QTest::mouseClick(delivery, Qt::LeftButton, {}, QPoint(5, 5));
    const QString before = delivery->text();
    // There is no month or day 99, so the text fits the box but is not a date.
    QTest::keyClicks(delivery, "99/99/99");
    QTest::keyClick(delivery, Qt::Key_Tab);
    // Gives the event loop time to hand the focus back to the refused box and to place the notice.
    QTest::qWait(20);
    EXPECT_EQ(delivery, QApplication::focusWidget());
    QLabel* notice = nullptr;
    // A form may have several labels of this name, so the visible one is taken.
    for (QLabel* l : f->findChildren<QLabel*>("fieldNotice"))
        if (l->isVisible()) notice = l;
    ASSERT_NE(nullptr, notice);
    // The notice's own position is taken as a screen position, and the boxes and the form are
    // mapped to the screen so that the rectangles can be compared.
    const QRect shown(notice->pos(), notice->size());
    EXPECT_TRUE(QRect(f->mapToGlobal(QPoint(0, 0)), f->size()).contains(shown));
    // Just beside the date, over neither it nor the As-of date: above or
    // below it, or on its row to its right or left (wrapped into the room
    // between the boxes round it).
    const QRect box(delivery->mapToGlobal(QPoint(0, 0)), delivery->size());
    EXPECT_FALSE(shown.intersects(box));
    // True when the notice and the date box overlap in height, meaning the notice stands to the
    // right or left. The gap is then measured sideways, otherwise up or down, and the nearer side
    // may be at most 8 pixels away.
    const bool onRow = shown.top() <= box.bottom() && shown.bottom() >= box.top();
    EXPECT_LE(
        onRow
            ? std::min(std::abs(shown.left() - box.right()), std::abs(box.left() - shown.right()))
            : std::min(std::abs(box.top() - shown.bottom()), std::abs(shown.top() - box.bottom())),
        8);
    EXPECT_FALSE(shown.intersects(QRect(asOf->mapToGlobal(QPoint(0, 0)), asOf->size())));

    // Leaving by a click must be refused as leaving by Tab was: the focus stays in the delivery
    // date, with the wrong text still there to be mended.
    QTest::mouseClick(asOf, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::qWait(20);
    EXPECT_EQ(delivery, QApplication::focusWidget());
    EXPECT_EQ(QString("99/99/99"), delivery->text().trimmed());
    EXPECT_NE(before, delivery->text());

    delivery->selectAll();
    // Typed over the selected text, this is a valid date, so the same click that was held back
    // before now goes through.
    QTest::keyClicks(delivery, "01/02/26");
    QTest::mouseClick(asOf, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::qWait(20);
    EXPECT_EQ(asOf, QApplication::focusWidget());
    // The first click selects the date for typing over; the next places the caret.
    QTest::mouseClick(asOf, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::qWait(20);
    EXPECT_FALSE(asOf->hasSelectedText());
    // The caret must be inside the text and at neither end, which shows that it went to the place
    // clicked.
    EXPECT_LT(0, asOf->cursorPosition());
    EXPECT_GT(asOf->text().size(), asOf->cursorPosition());
    // The two-digit year 26 is read as 2026, and the row already holds the date without a save.
    EXPECT_TRUE(Date::fromYmd(2026, 1, 2) == f->cursor()->date("cu160"));
    f->release();
    // `notices` is a local variable, so the context is pointed back at the fixture's messages
    // before it goes away.
    context.messages = &messages;
}

TEST_F(CuAutoTest, TheShipToScreenNumbersAndShowsOnlyItsCustomersAddresses) {
    // An address of another customer that already uses number 001. It must neither push up the
    // numbers given below nor appear among the addresses shown.
    company.add("sh001", {{"sh100", text(kCompany)},
                          {"sh101", text("S-0000002")},
                          {"sh102", text("001")},
                          {"sh103", text("SOMEONE ELSE")}});
    // The customer number is passed padded to 17 characters: the nine of S-0000001 and eight
    // blanks.
    const QString customer = QString("S-0000001").leftJustified(17);
    for (const char* name : {"DOCK A", "DOCK B"}) {
        SH_FRM* f = open<SH_FRM>("SH_FRM", QStringList{"0", "SHIP-TO_MASTER", customer});
        ASSERT_NE(nullptr, f);
        // New() is called only when the form is not already adding a row, since it may open that
        // way.
        if (!f->cursor()->isAdding()) {
            ASSERT_EQ(result::kDone, f->New());
        }
        type(*f, "sh103", name);
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        f->release();
    }
    // DOCK B is the second address of this customer and gets 002. The other customer's 001 has no
    // part in the count.
    EXPECT_EQ(1, company.count("sh001", "sh102", "002"));
    SH_FRM* f = open<SH_FRM>("SH_FRM", QStringList{"0", "SHIP-TO_MASTER", customer});
    QStringList names;
    // Walks the form's own cursor to the end, so an address of someone else would show up in the
    // list if the form did not keep to its customer.
    for (f->first(); !f->cursor()->eof(); f->cursor()->skip())
        names << QString::fromStdString(f->cursor()->text("sh103"));
    EXPECT_EQ((QStringList{"DOCK A", "DOCK B"}), names);
    // A second ship-to of one number is refused by the unique key.
    f->first();
    ASSERT_EQ(result::kDone, f->New());
    // Puts DOCK A's number on the new row in place of the one New() gave it. The other customer
    // has a 001 too, which did no harm, so it is the repetition within one customer that the key
    // refuses.
    f->cursor()->replace("sh102", text("001"));
    type(*f, "sh103", "DUPLICATE");
    messages.expect("A record with this key already exists.", mb::kAnswerOk);
    // The save must report failure besides showing the message, and the next line checks that the
    // row did not reach the file.
    EXPECT_NE(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(0, company.count("sh001", "sh103", "DUPLICATE"));
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::customers::ui
