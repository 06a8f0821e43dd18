// The invoice entry screen driven as a user would, with scripted messages:
// choosing a customer, typing the figures and leaving the boxes, the
// distribution fill, the payment kinds, the date window, the questions and
// refusals of the save, the direct posting, Inquire, the keys and the
// prints.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "customers/customer_tables.h"
#include "customers/ui/cu_srch.h"
#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/caption_beside.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_numbers.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar3_frm.h"
#include "receivables/ui/ar3b_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"
#include "shell/ui/shared_forms.h"

namespace torq::receivables::ui {
namespace {

using invoice_entry::frmAR_Inquiry;

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ctextbox;

// The company the seeded rows belong to wherever their table has a company column, and the one the
// screen works for through gcdealercode. The tests pass it to get_invoice_number too, so they draw
// from the same counter as the screen.
constexpr const char* kCompany = "ABC";
constexpr const char* kCustomer = "S-000010";  // Ontario: GST 5 %, PST 8 %
constexpr const char* kUntaxed = "S-000020";   // no province: the company's 0 % rates

// What the customer look-up answers, and the mode it was opened with.
QString lookupAnswer;
QString lookupMode;

// Builds an expected figure from its decimal text, so that an amount such as 47.50 is compared as
// a decimal and never passes through a binary double.
Decimal m(const char* text) {
    return Decimal::parse(text);
}

using Row = std::map<std::string, Value>;

// Fixture that seeds one company with two customers, a salesperson and a small chart of accounts,
// then lets a test drive the real screen by clicks and keys. Questions the screen asks are
// answered from a script that must be set up before the click that raises them, because the answer
// is needed while the click is still running.
class InvoiceEntryScreen : public screen_testing::ScreenCompanyTest {
  protected:
    // The base fixture is given the table declarations of each module whose tables the seed, the
    // save and the posting open by name. A test that reaches into a further module needs that
    // module's declare function in this list as well.
    InvoiceEntryScreen()
        : ScreenCompanyTest("torq-ar3", {shell::declareCounterTables, shell::declareSettingsTables,
                                         shell::declarePostalCodeTables, customers::declareTables,
                                         ledger::declareTables, receivables::declareTables}) {}
    // The base SetUp has to come first, since it provides the session and the location used below.
    // If it fails fatally, the macro leaves this function before anything is written through a
    // session that may not be there.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        const auto text = [](const char* t) { return Value::character(t); };
        // Nine of these ten accounts are named again in the gl005 row below; 4010 is the extra
        // one, used as a second distribution account. Changing a number here means changing it in
        // gl005 and in the journal lines the posting test expects.
        db::Cursor& gl001 = session_->use("gl001", "setup");
        for (const auto& [account, type] :
             std::vector<std::pair<const char*, const char*>>{{"1200", "CURRENT ASSETS"},
                                                              {"2300", "CURRENT LIABILITIES"},
                                                              {"2310", "CURRENT LIABILITIES"},
                                                              {"2400", "CURRENT LIABILITIES"},
                                                              {"3900", "SHAREHOLDER'S EQUITY"},
                                                              {"4000", "INCOME"},
                                                              {"4010", "INCOME"},
                                                              {"4100", "INCOME"},
                                                              {"4900", "INCOME"},
                                                              {"6400", "EXPENSE"}})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", text(type)}});
        // Closed after each table because the next use() opens a different table under the same
        // alias, "setup".
        session_->close("setup");
        // The company's defaults. Period 3 and receivable account 1200 show on the screen as soon
        // as it opens. In the posting test 2300 and 2310 take the two taxes, 4900 the discount,
        // 4100 the 50.00 typed into txtAR306, and 6400 and 2400 the two sides of the commission.
        session_->use("gl005", "setup")
            .append({{"gl500", text(kCompany)},
                     {"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", text("3900")},
                     {"gl505", text("1200")},
                     {"gl506", text("2300")},
                     {"gl507", text("2310")},
                     {"gl514", text("2400")},
                     {"gl515", text("6400")},
                     {"gl517", text("4000")},
                     {"gl518", text("4900")},
                     {"gl519", text("4100")}});
        session_->close("setup");
        // One blank row is enough: its closed-period flags are unset, so period 3 accepts
        // postings. The closed-period test goes to this row and sets a flag on it, so the row has
        // to exist.
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
        session_->use("de001", "setup")
            .append({{"de100", text(kCompany)},
                     {"de101", text("MAPLE MOTORS")},
                     {"de106", text("CAN")},
                     {"de1g9", Value::logical(true)}});
        session_->close("setup");
        // The first customer has no cu101, so the customer box falls back to the number, and has
        // ON in cu109, which brings the tax rates. The second has a VIN in cu101, a cu105 that the
        // window title shows in square brackets, and no cu109, which keeps its invoices untaxed so
        // that the total equals the amount typed.
        db::Cursor& cu001 = session_->use("cu001", "setup");
        cu001.append({{"cu100", text(kCompany)},
                      {"cu1d9", text(kCustomer)},
                      {"cu102", text("JANE")},
                      {"cu103", text("Q")},
                      {"cu104", text("DOE")},
                      {"cu109", text("ON")},
                      {"cu110", text("CAN")}});
        cu001.append({{"cu100", text(kCompany)},
                      {"cu1d9", text(kUntaxed)},
                      {"cu101", text("2FTVIN0000000002")},
                      {"cu104", text("ROE")},
                      {"cu105", text("ROE HAULAGE")},
                      {"cu110", text("CAN")}});
        session_->close("setup");
        // The rates Add copies into txtPer2 and txtPer3 for a customer in ON: 5.00 and 8.00.
        session_->use("cp002", "setup")
            .append({{"cp200", text("ON")},
                     {"cp201", text("ONTARIO")},
                     {"cp202", Value::numeric(m("5.000"))},
                     {"cp203", Value::numeric(m("8.000"))}});
        session_->close("setup");
        // The row holds a code and a name but no commission rate, so a test that wants a
        // commission types the percentage into txtPer4 after choosing SP1.
        session_->use("sp002", "setup")
            .append(
                {{"sp200", text(kCompany)}, {"sp201", text("SP1")}, {"sp202", text("SAM PERSON")}});
        session_->close("setup");
        session_->use("cr001", "setup")
            .append({{"cr100", text(kCompany)},
                     {"cr101", text("CAN")},
                     {"cr102", Value::numeric(m("1.0"))},
                     {"cr103", text("CANADIAN DOLLAR")}});
        session_->close("setup");

        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "UV";
        app.appGlobals.gcprovince = "ON";
        // An ordinary user. The date test changes this to SUPERVISOR, who may go further back than
        // 60 days.
        app.appGlobals.gcid = "CLERK";
        registerReceivableForms(registry);
        shell::ui::registerSharedForms(registry);
        // Stands in for the customer look-up: it notes the mode it was opened with and returns
        // lookupAnswer at once, so Add runs through without a window to operate. The test of the
        // look-up itself registers the real form under this name before it opens the screen.
        registry.add("cu_srch", framework::testing::answering([](QVariant* argument) {
                         lookupMode = argument ? argument->toString() : QString();
                         return QVariant(lookupAnswer);
                     }));
        // Set again for each test because the variable outlives the fixture, and an earlier test
        // may have left "EXIT" or the other customer in it.
        lookupAnswer = kCustomer;
        // The context merely points at members of the fixture, so these must stay alive as long as
        // a form uses it. The host is not set here; tests that read the status bar set it to bar
        // before they open the screen.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // Sends the report module's messages to an empty function, so a print with nothing to show
        // does not hold up the test. The hook is not tied to this fixture and is therefore taken
        // out again in TearDown.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        // The form goes first, while the session and the database it works on still exist; the
        // base class takes those down last.
        close();
        report::setMessageHook(nullptr);
        ScreenCompanyTest::TearDown();
    }

    // Creates, starts and shows the screen as DoForm does, without its
    // modal loop, active so that focus moves as a user's would.
    frmAR_Inquiry& open() {
        // Releases a screen left from an earlier open(), so loops can simply open again. A
        // reference returned by the previous call is dangling from here on.
        close();
        // The cast is unchecked: it relies on registerReceivableForms having tied this name to
        // frmAR_Inquiry.
        form_.reset(static_cast<frmAR_Inquiry*>(registry.create("misc/ar3_frm", context, nullptr)));
        // EXPECT rather than ASSERT, because a fatal gtest assertion can be used only in a
        // function that returns void and this one returns the form.
        EXPECT_TRUE(form_->start());
        form_->show();
        // Qt reports no focus widget while no window is active. The focus checks and tab() go
        // through QApplication::focusWidget(), so the window is made active and waited for before
        // the test goes on.
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        return *form_;
    }
    void close() {
        // Exit and closing the window release the form by themselves, and a second release is
        // avoided here. The reset then destroys the object, which stays readable until then; that
        // is why tests can still ask a released screen for isReleased(). With no form at all, both
        // steps do nothing.
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
    }

    // Gives the focus to a box, as a click or Tab would.
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        // Runs the pending events at once, so that what the box being left and the box being
        // entered do in response is finished before the test reads a figure.
        QCoreApplication::processEvents();
    }
    // Types into a box, replacing what it holds, and leaves it with Tab.
    static void type(ctextbox* box, const QString& text, bool leave = true) {
        focus(box);
        box->selectAll();
        // Sent key by key instead of setting the value, so the box's own handling of typed
        // characters runs, such as the stop at the field width and the overrides set by a digit.
        // An empty text sends no key at all and would leave the old contents standing; the date
        // test deletes them explicitly for that reason.
        QTest::keyClicks(box, text);
        if (leave) tab();
    }
    static void tab() {
        // The key goes to whichever widget has the focus now, so there must be one: the window has
        // to be active and the box focused beforehand. Leaving a box matters as much as typing,
        // because the screen recalculates its figures then.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static Decimal amount(const ctextbox* box) {
        const std::optional<Value> v = box->value();
        // A box whose content gives no value yields -999999.99, a figure no test expects, so the
        // comparison fails with a visible number instead of reading an empty optional.
        return v ? v->asDecimal() : Decimal::parse("-999999.99");
    }
    static QString text(const ctextbox* box) { return box->text().trimmed(); }

    // Add with the look-up answering `customer`.
    void add(const char* customer = kCustomer) {
        lookupAnswer = customer;
        // The same button is Add on an empty screen and Save during an entry, so the screen must
        // be Empty when this is called. A test that loops over several invoices has to save or
        // cancel the one in hand first.
        form_->cmdSave->click();
        QCoreApplication::processEvents();
    }

    // Reads a whole table through an alias of its own, so the screen's cursors are not moved, and
    // copies the values so that they remain usable after the alias is closed. Rows come in scan
    // order, which the payment test relies on when it takes the last receipt as the newest.
    std::vector<Row> rows(const std::string& table) const {
        std::vector<Row> out;
        db::Cursor& c = session_->use(table, "look");
        c.goTop();
        c.scan([&](db::Cursor& r) {
            Row row;
            for (const db::FieldDecl& f : c.structure().fields) row[f.name] = r.value(f.name);
            out.push_back(std::move(row));
        });
        session_->close("look");
        return out;
    }
    // Drops the trailing blanks that pad a character field. A field name that is not in the row
    // makes at() throw, so a misspelt name fails the test instead of comparing as empty.
    static std::string t(const Row& row, const char* field) {
        std::string s = row.at(field).asString();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    // Keeps the last status text for the tests to read; it receives something only when a test
    // makes it the context's host.
    framework::testing::StatusBarHost bar;
    framework::ui::FormContext context;
    // Declared last so that it is destroyed first: the form works through the context, which
    // points at the members above it.
    std::unique_ptr<frmAR_Inquiry> form_;
};

// The customer box holds the customer's VIN, or its number when it has no
// vehicle: "VIN:" stands beside the box only over a VIN, and the name is
// no box's caption.
TEST_F(InvoiceEntryScreen, TheVinCaptionStandsBesideTheCustomerBoxOnlyOverAVin) {
    struct Case {
        const char* customer;
        const char* box;
        const char* caption;
    };
    const Case cases[] = {{kUntaxed, "2FTVIN0000000002", "VIN:"}, {kCustomer, kCustomer, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        frmAR_Inquiry& f = open();
        add(c.customer);
        ASSERT_EQ(frmAR_Inquiry::State::Entry, f.state());
        EXPECT_EQ(c.box, text(f.txtAR301).toStdString());
        EXPECT_EQ(c.caption, framework::testing::captionBeside(f, f.txtAR301).toStdString());
        EXPECT_NE("VIN:", framework::testing::captionBeside(f, f.lblName).toStdString());
        close();
    }
}

// The walk's Add: a sales customer without a vehicle is not found by her
// name in the look-up, which says so on the status bar and names the box
// that lists her; DISPLAY ALL lists her and drops the note; ticked, the box
// finds her and Select takes her onto the invoice.
TEST_F(InvoiceEntryScreen, TheLookUpSaysWhichBoxFindsACustomerWithoutAVehicle) {
    // Here cu101 repeats the customer number where a VIN would stand, and the look-up still has to
    // report that there is no vehicle on file.
    session_->use("cu001", "setup")
        .append({{"cu100", Value::character(kCompany)},
                 {"cu1d9", Value::character("S-1000000")},
                 {"cu101", Value::character("S-1000000")},
                 {"cu102", Value::character("CLARA")},
                 {"cu103", Value::character("M")},
                 {"cu104", Value::character("DUNN")},
                 {"cu175", Value::date(Date::today())}});
    session_->close("setup");
    customers::ui::registerCuSrchForm(registry);
    context.host = &bar;
    frmAR_Inquiry& f = open();
    std::vector<std::pair<QStringList, std::string>> seen;  // what it listed, its status
    // Armed before the click on Add, because the look-up runs inside that click: the click does
    // not return until the look-up has closed. The steps below therefore run in the middle of it,
    // and their findings are collected in seen and checked afterwards.
    whenShown<customers::ui::CU_SRCH>([&](customers::ui::CU_SRCH& look) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&look));
        // Takes down the customer numbers listed and the status text at this moment, one entry for
        // each step, since both change again with the next step.
        const auto note = [&] {
            QStringList listed;
            for (const customers::LookupRow& r : look.shownRows())
                listed << QString::fromStdString(r.cu1d9).trimmed();
            seen.push_back({listed, bar.status.toStdString()});
        };
        const auto search = [&](const char* typed) {
            look.txtSearch->setFocus();
            look.txtSearch->selectAll();
            QTest::keyClicks(look.txtSearch, typed);
            QTest::keyClick(look.txtSearch, Qt::Key_Return);
            note();
        };
        // Four steps give four entries: the search finds nobody and leaves the note; DISPLAY ALL
        // lists the customer and restores the plain status; the same search brings the note back;
        // ticking the box then finds the customer without the name being typed again.
        search("DUNN");
        QTest::mouseClick(look.Command3, Qt::LeftButton);
        note();
        search("DUNN");
        // Clicked five pixels from the left edge, on the tick square. The middle of a wide check
        // box can lie beyond its text, where Qt does not count the click.
        QTest::mouseClick(look.chkSalesCustomer, Qt::LeftButton, {},
                          QPoint(5, look.chkSalesCustomer->height() / 2));
        note();
        look.lstResults->selectRow(0);
        QTest::mouseClick(look.cmdSelect, Qt::LeftButton);
    });
    f.cmdSave->click();
    QCoreApplication::processEvents();
    const std::string named =
        "CLARA M DUNN has no vehicle on file, so is not listed: tick \"Include ALL Customer UPS "
        "with NO VIN Defined and/or Updated\" to list the customer.";
    // Fatal when the number is wrong, because the lines below index seen directly.
    ASSERT_EQ(4u, seen.size());
    EXPECT_TRUE(seen[0].first.isEmpty());
    EXPECT_EQ(named, seen[0].second);
    EXPECT_TRUE(seen[1].first.contains("S-1000000"));
    EXPECT_EQ("Customer Look-Up", seen[1].second);
    EXPECT_EQ(named, seen[2].second);
    EXPECT_EQ(QStringList{"S-1000000"}, seen[3].first);
    EXPECT_EQ("Customer Look-Up", seen[3].second);
    ASSERT_EQ(frmAR_Inquiry::State::Entry, f.state());
    EXPECT_EQ("CLARA M DUNN", f.lblName->text().toStdString());
}

// Follows the invoice number through one run: 1000000 is drawn, given back and drawn again, then
// voided because 1000001 has gone out meanwhile. 1000002 is drawn by the copy box, given back on
// closing and drawn by the test. The 1000003 at the end shows that the abandoned look-up used up
// no number.
TEST_F(InvoiceEntryScreen, ExitGivesTheNumberBackOrVoidsItAndTheStatesShowTheirButtons) {
    frmAR_Inquiry& f = open();
    // Empty: nothing chosen, "Add", the pick buttons shown.
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    EXPECT_EQ("Invoice Entry", f.windowTitle().toStdString());
    EXPECT_EQ("Add", f.cmdSave->text().toStdString());
    EXPECT_FALSE(f.txtAR304->isEnabled());
    EXPECT_TRUE(f.chkCopy->isEnabled());
    EXPECT_EQ("1200", f.cmbReceivable->value().toStdString());
    EXPECT_EQ(3, int(f.spn_period->value()));
    // The copy box before any customer was chosen does nothing.
    f.chkCopy->click();
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    EXPECT_FALSE(f.chkCopy->isChecked());

    add();
    EXPECT_EQ("AR-INVOICE", lookupMode.toStdString());
    EXPECT_EQ(frmAR_Inquiry::State::Entry, f.state());
    EXPECT_EQ("Invoice Entry - JANE Q DOE", f.windowTitle().toStdString());
    EXPECT_EQ("JANE Q DOE", f.lblName->text().toStdString());
    EXPECT_EQ(kCustomer, text(f.txtAR301).toStdString());
    EXPECT_EQ("1000000", text(f.txtAR302).toStdString());
    EXPECT_EQ("Save", f.cmdSave->text().toStdString());
    EXPECT_EQ("Cancel", f.exitMode());
    EXPECT_TRUE(f.cmdModify->isHidden());
    EXPECT_FALSE(f.chkCopy->isEnabled());
    EXPECT_FALSE(f.cmdPrintLog->isEnabled());
    EXPECT_TRUE(f.txtAR304->isEnabled());
    EXPECT_FALSE(f.distributionAmounts[0]->isEnabled());  // until its account is chosen
    EXPECT_EQ(m("5.00"), amount(f.txtPer2));
    EXPECT_EQ(m("8.00"), amount(f.txtPer3));
    EXPECT_EQ("ON", f.cmbAR311->value().toStdString());
    EXPECT_EQ(f.txtReference, QApplication::focusWidget());

    // Cancel with no other number drawn: given back, the next Add shows it;
    // what was typed is dropped only after the question.
    type(f.txtReference, "GONE");
    // Answering No must leave the entry as it was, with the typed reference still in its box. Yes,
    // in the second round, empties the screen and returns the number.
    messages.expect(frmAR_Inquiry::kCancelQuestion, mb::kAnswerNo);
    f.cmdExit->click();
    EXPECT_EQ(frmAR_Inquiry::State::Entry, f.state());
    EXPECT_EQ("GONE", text(f.txtReference).toStdString());
    messages.expect(frmAR_Inquiry::kCancelQuestion, mb::kAnswerYes);
    f.cmdExit->click();
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    EXPECT_EQ("", text(f.txtAR302).toStdString());
    EXPECT_EQ("", text(f.txtReference).toStdString());
    EXPECT_EQ("", f.lblName->text().toStdString());
    EXPECT_EQ("Add", f.cmdSave->text().toStdString());
    EXPECT_FALSE(f.cmdModify->isHidden());
    EXPECT_TRUE(f.cmdPrintLog->isEnabled());
    add();
    EXPECT_EQ("1000000", text(f.txtAR302).toStdString());

    // Another user draws the next number meanwhile: Cancel voids ours.
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
    // No question is scripted for this Cancel, since nothing has been typed since the Add.
    f.cmdExit->click();
    const std::vector<Row> register_ = rows("ar003");
    // With 1000001 already out, 1000000 cannot go back without leaving a gap in the numbering
    // unexplained, so it is kept in the register as a row marked "*" in ar323. The earlier Cancel
    // left no such row, hence exactly one.
    ASSERT_EQ(1u, register_.size());
    EXPECT_EQ("1000000", t(register_[0], "ar302"));
    EXPECT_EQ("*", t(register_[0], "ar323"));

    // The copy box takes the last customer again.
    f.chkCopy->click();
    // The check box works as a button: it starts an entry for the customer chosen last, without
    // the look-up, and unticks itself.
    EXPECT_EQ(frmAR_Inquiry::State::Entry, f.state());
    EXPECT_EQ("1000002", text(f.txtAR302).toStdString());
    EXPECT_FALSE(f.chkCopy->isChecked());
    // Closing the window in the entry state gives the number back too.
    f.close();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("1000002", get_invoice_number(*session_, kCompany));

    // A look-up left without a choice leaves the screen empty; Exit closes it.
    frmAR_Inquiry& g = open();
    // "EXIT" is what the look-up returns when it is left without a choice, so the screen must not
    // take it for a customer number.
    add("EXIT");
    EXPECT_EQ(frmAR_Inquiry::State::Empty, g.state());
    EXPECT_FALSE(g.txtAR304->isEnabled());
    // This is a new screen object, and the customer used on the previous one is not carried over,
    // so the copy box has nobody to copy.
    g.chkCopy->click();
    EXPECT_EQ(frmAR_Inquiry::State::Empty, g.state());
    g.cmdExit->click();
    EXPECT_TRUE(g.isReleased());
    EXPECT_EQ("1000003", get_invoice_number(*session_, kCompany));
}

TEST_F(InvoiceEntryScreen, OpenedByNameTheScreenStaysOpenWhileItsLookUpsRunAndAfterThem) {
    // Opened modally, as the menu opens it: stepping aside for the look-up
    // and the pick lists must not end the screen.
    QPointer<frmAR_Inquiry> form;
    // Both flags start false and are set from inside the running screen. If the screen ends too
    // early, the steps that would set them are not reached or find no form, and the checks at the
    // end fail.
    bool openAfterLookUp = false, openAfterPickList = false;
    // Armed before DoForm, which blocks until the screen closes. The form pointer is a QPointer,
    // so it turns null by itself if the form is deleted, and each later step can test it before
    // using the form.
    framework::testing::whenShown<frmAR_Inquiry>([&](frmAR_Inquiry& f) {
        form = &f;
        lookupAnswer = "EXIT";
        f.cmdSave->click();
        // Looked at from a zero timer, not straight after the click, so that control has gone back
        // to an event loop first. A modal loop ended by hiding the screen for the look-up would
        // show up at this point.
        QTimer::singleShot(0, [&] {
            openAfterLookUp = form && QApplication::activeModalWidget() == form.data();
            if (!form) return;
            // Set up just before Inquire is clicked; it closes the pick list without choosing, and
            // the second check then waits for its own turn of the event loop.
            framework::testing::whenShown<frm_ar3b>([](frm_ar3b& picker) { picker.release(); });
            form->cmdInquire->click();
            QTimer::singleShot(0, [&] {
                openAfterPickList = form && QApplication::activeModalWidget() == form.data();
                // Exit is what lets DoForm return, so this click ends the test's modal run.
                if (form) form->cmdExit->click();
            });
        });
    });
    // Goes through DoForm and not open(), so form_ stays empty and the close() in TearDown has
    // nothing to do.
    framework::ui::DoForm(context, "misc/ar3_frm");
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAfterLookUp);
    EXPECT_TRUE(openAfterPickList);
}

TEST_F(InvoiceEntryScreen, TheWorkedExampleTypedIntoTheScreenIsStoredAndPostedInPeriodThree) {
    context.host = &bar;
    frmAR_Inquiry& f = open();
    add();
    type(f.txtReference, "REF-1");
    type(f.txtAR304, "1000");
    type(f.txtPer1, "10");
    EXPECT_EQ(m("100.00"), amount(f.txtAR305));
    type(f.txtAR306, "50");
    f.cmbAR324->setValue("SP1");
    EXPECT_EQ("SAM PERSON", text(f.txtName).toStdString());
    ASSERT_TRUE(f.txtPer4->isEnabled());
    type(f.txtPer4, "2");
    f.distributionAccounts[0]->setValue("4000");
    ASSERT_TRUE(f.distributionAmounts[0]->isEnabled());
    // Entering the amount box is what fills it: the whole 1000.00 is still undistributed and is
    // offered here. The discount does not reduce the amount to distribute.
    focus(f.distributionAmounts[0]);
    EXPECT_EQ(m("1000.00"), amount(f.distributionAmounts[0]));
    tab();
    EXPECT_EQ(m("1000.00"), amount(f._TempA));
    // The taxes are worked on 1000.00 less 100.00 discount plus 50.00, which is 950.00: 5 % gives
    // 47.50 and 8 % gives 76.00, and the total is 950.00 + 47.50 + 76.00 = 1073.50. The commission
    // leaves the 50.00 out: 2 % of 900.00 is 18.00.
    EXPECT_EQ(m("47.50"), amount(f.txtAR307));
    EXPECT_EQ(m("76.00"), amount(f.txtAR308));
    EXPECT_EQ(m("1073.50"), amount(f.txtAR309));
    EXPECT_EQ(m("18.00"), amount(f.txtAR325));
    f.chkUpdateLedger->click();
    f.cmdSave->click();
    // With the amount fully distributed and no payment entered, the save and the posting ask
    // nothing.
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    // A successful posting unticks the box; the closed-period test below shows that it stays
    // ticked when the posting fails.
    EXPECT_FALSE(f.chkUpdateLedger->isChecked());
    // The batch number is matched as digits and not pinned; the number of journal lines is, and it
    // agrees with the eight lines compared at the end.
    EXPECT_TRUE(QRegularExpression("^Invoice 1000000 saved and posted in batch \\d+: 8 journal "
                                   "lines\\.$")
                    .match(bar.status)
                    .hasMatch())
        << bar.status.toStdString();
    const std::vector<Row> register_ = rows("ar003");
    ASSERT_EQ(1u, register_.size());
    const Row& r = register_[0];
    EXPECT_EQ("1000000", t(r, "ar302"));
    EXPECT_EQ(kCustomer, t(r, "ar301"));
    const std::pair<const char*, const char*> figures[] = {
        {"ar304", "1000.00"}, {"ar305", "100.00"},  {"ar306", "50.00"},   {"ar307", "47.50"},
        {"ar308", "76.00"},   {"ar309", "1073.50"}, {"ar313", "1000.00"}, {"ar325", "18.00"}};
    for (const auto& [field, value] : figures)
        EXPECT_EQ(m(value), r.at(field).asDecimal()) << field;
    // The "*" in ar322 marks the invoice as posted, and cm116 does the same for its commission
    // row. After a refused posting ar322 is blank.
    EXPECT_EQ("*", t(r, "ar322"));
    const std::vector<Row> commission = rows("cm001");
    ASSERT_EQ(1u, commission.size());
    EXPECT_EQ("*", t(commission[0], "cm116"));
    EXPECT_EQ("REF-1", t(rows("ar001").at(0), "ar109"));
    EXPECT_EQ("1200", t(rows("ar001").at(0), "ar112"));

    const auto year = ledger::FiscalYear::Current;
    // A multiset, so the order in which the lines are written does not matter but a line written
    // twice would still be noticed. Each entry is the account followed by the amount with two
    // decimals.
    std::multiset<std::string> lines;
    for (const Row& line : rows(ledger::journalTable(year)))
        lines.insert(t(line, ledger::journalField(year, 1).c_str()) + " " +
                     line.at(ledger::journalField(year, 7)).asDecimal().toString(2));
    // Debits are positive and credits negative, and the batch balances: 1073.50 + 100.00 + 18.00 =
    // 1191.50 against 1000.00 + 50.00 + 47.50 + 76.00 + 18.00 = 1191.50.
    EXPECT_EQ(
        (std::multiset<std::string>{"4000 -1000.00", "1200 1073.50", "4900 100.00", "4100 -50.00",
                                    "2300 -47.50", "2310 -76.00", "6400 18.00", "2400 -18.00"}),
        lines);
}

TEST_F(InvoiceEntryScreen, TheDistributionLinesFillFromTheAmountAndABlankAccountEmptiesItsLine) {
    frmAR_Inquiry& f = open();
    const struct {
        const char* amount;
        const char* first;  // typed into line 1 ("" leaves it to the fill)
        int entered;        // the line entered next (0-based)
        const char* filled;
        const char* total;
    } cases[] = {
        {"1000", "", 0, "1000.00", "1000.00"},
        {"1000", "600", 1, "400.00", "1000.00"},
        {"1000", "1200", 1, "0.00", "1200.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.first);
        add();
        type(f.txtAR304, c.amount);
        f.distributionAccounts[0]->setValue("4000");
        if (*c.first) type(f.distributionAmounts[0], c.first);
        f.distributionAccounts[c.entered]->setValue("4010");
        focus(f.distributionAmounts[c.entered]);
        EXPECT_EQ(m(c.filled), amount(f.distributionAmounts[c.entered]));
        tab();
        EXPECT_EQ(m(c.total), amount(f._TempA));
        // Cancelled with the question answered Yes, so the screen is Empty again and the next
        // add() starts an invoice instead of saving this one.
        messages.expect(frmAR_Inquiry::kCancelQuestion, mb::kAnswerYes);
        f.cmdExit->click();
    }
    // The blank account of a line of 300.00: 0.00, disabled, the total down by 300.00.
    add();
    type(f.txtAR304, "1000");
    f.distributionAccounts[0]->setValue("4000");
    type(f.distributionAmounts[0], "700");
    f.distributionAccounts[1]->setValue("4010");
    focus(f.distributionAmounts[1]);
    EXPECT_EQ(m("300.00"), amount(f.distributionAmounts[1]));
    tab();
    EXPECT_EQ(m("1000.00"), amount(f._TempA));
    // Setting the account from code triggers the same response as a choice by the user, so the
    // effect on the line and on the total can be read at once.
    f.distributionAccounts[1]->setValue("");
    EXPECT_EQ(m("0.00"), amount(f.distributionAmounts[1]));
    EXPECT_FALSE(f.distributionAmounts[1]->isEnabled());
    EXPECT_EQ(m("700.00"), amount(f._TempA));
}

TEST_F(InvoiceEntryScreen, APaymentKindEnablesItsBoxesAndTakesTheTotalAsTheAmountPaid) {
    frmAR_Inquiry& f = open();
    add(kUntaxed);
    type(f.txtAR304, "250");
    ASSERT_EQ(m("250.00"), amount(f.txtAR309));
    // The rows depend on their order, since the amount paid carries over from one to the next:
    // Visa fills in 250.00, Invoice sets it to 0.00, Cash fills it again, and Check and AMEX find
    // 250.00 already there and keep it.
    const struct {
        int kind;  // Cash, Check, Debit, Visa, M/C, AMEX, Other, Invoice
        bool number, card, paid;
        const char* amountPaid;
    } cases[] = {
        {3, false, true, true, "250.00"},   // Visa fills the total
        {7, false, false, false, "0.00"},   // Invoice clears it
        {0, false, false, true, "250.00"},  // Cash
        {1, true, false, true, "250.00"},   // Check keeps an amount already there
        {5, false, true, true, "250.00"},   // AMEX
        {5, false, true, true, "250.00"},   // clicking the ticked one keeps it ticked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A card number is put in before each click, so the check at the end of the loop proves
        // that this click cleared it, also when the kind was already ticked.
        f.txtCard->setValue(Value::character("4111"));
        f.paymentKinds[c.kind]->click();
        // The eight boxes exclude one another: after the click exactly the one clicked is ticked,
        // even if it was ticked before.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(i == c.kind, f.paymentKinds[i]->isChecked()) << i;
        EXPECT_EQ(c.number, f.txtNumber->isEnabled());
        EXPECT_EQ(c.card, f.txtCard->isEnabled());
        EXPECT_EQ(c.card, f.txtExpiry->isEnabled());
        EXPECT_EQ(c.paid, f.txtAmount->isEnabled());
        EXPECT_EQ(m(c.amountPaid), amount(f.txtAmount));
        EXPECT_EQ("", text(f.txtCard).toStdString());  // every tick clears the card
    }
}

TEST_F(InvoiceEntryScreen, ADateOutsideTheWindowKeepsTheFocusInTheDateBox) {
    const Date today = Date::today();
    // Month, day and four-digit year, the first two padded to two digits: 5 March 2024 becomes
    // 03/05/2024.
    const auto typed = [](Date d) {
        return QString("%1/%2/%3")
            .arg(d.month(), 2, 10, QChar('0'))
            .arg(d.day(), 2, 10, QChar('0'))
            .arg(d.year());
    };
    // The clerk may go back 60 days but not 61; the supervisor may go back to 01/01/1980 but not a
    // day further. Neither may enter a date 61 days ahead. A day that does not exist and a blank
    // box are refused as well.
    const struct {
        const char* user;
        QString text;
        bool taken;
    } cases[] = {
        {"CLERK", typed(today.addDays(-60)), true},
        {"CLERK", typed(today.addDays(-61)), false},
        {"SUPERVISOR", typed(today.addDays(-61)), true},
        {"CLERK", typed(today.addDays(61)), false},
        {"SUPERVISOR", typed(today.addDays(61)), false},
        {"SUPERVISOR", "01/01/1980", true},
        {"SUPERVISOR", "12/31/1979", false},
        {"CLERK", "02/30/" + QString::number(today.year()), false},
        {"CLERK", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.text.toStdString());
        // Set before the screen is opened, so the screen runs under this user from its start.
        app.appGlobals.gcid = c.user;
        frmAR_Inquiry& f = open();
        add();
        focus(f.txtAR303);
        f.txtAR303->selectAll();
        // Deleted explicitly: in the blank case no key follows, and the date that Add put there
        // would otherwise remain and be accepted.
        f.txtAR303->del();
        QTest::keyClicks(f.txtAR303, c.text);
        // The attempt to move on to the amount box is what makes the date box check itself. A
        // refused date brings the focus back, so the test looks at where the focus ended up once
        // the events have run.
        focus(f.txtAR304);
        QCoreApplication::processEvents();
        EXPECT_EQ(!c.taken, f.txtAR303->hasFocus());
        EXPECT_TRUE(messages.shown.empty());  // no message of the screen's own
    }
}

TEST_F(InvoiceEntryScreen, TheCalculatorsPutTheirResultIntoTheDateAndTheAmount) {
    frmAR_Inquiry& f = open();
    add(kUntaxed);
    const Date wanted = Date::today().addDays(-3);
    QString title;
    // Armed before the signal is emitted, because the calculator opens and closes within the emit.
    // The title is copied out here, since the window is no longer there to ask afterwards.
    whenShown<shell::ui::calc_dt>([&](shell::ui::calc_dt& calc) {
        title = calc.windowTitle();
        calc.calendar()->setSelectedDate(QDate(wanted.year(), wanted.month(), wanted.day()));
        calc.choose();
    });
    // The signal a right click on the box sends, emitted directly so that no mouse position or
    // menu key is involved.
    emit f.txtAR303->customContextMenuRequested(QPoint());
    EXPECT_EQ(wanted, f.txtAR303->value()->asDate());
    EXPECT_TRUE(title.startsWith("ROE"));
    EXPECT_EQ(f.txtAR303, f.focusWidget());

    whenShown<shell::ui::calc_frm>([](shell::ui::calc_frm& calc) {
        // Pressed one key at a time, as on the calculator's buttons: 120 * 2 = gives 240, which
        // choose() hands back to the amount box.
        for (QChar k : QString("120*2=")) calc.press(k);
        calc.choose();
    });
    emit f.txtAR304->customContextMenuRequested(QPoint());
    EXPECT_EQ(m("240.00"), amount(f.txtAR304));
    EXPECT_EQ(m("240.00"), amount(f.txtAR309));  // recalculated
    EXPECT_EQ(f.txtAR304, f.focusWidget());
    // Cancelled: 0.00 changes nothing.
    whenShown<shell::ui::calc_frm>([](shell::ui::calc_frm& calc) { calc.cancel(); });
    emit f.txtAR304->customContextMenuRequested(QPoint());
    EXPECT_EQ(m("240.00"), amount(f.txtAR304));
}

TEST_F(InvoiceEntryScreen, ARefusedSaveWritesNothingAndKeepsWhatWasTyped) {
    frmAR_Inquiry& f = open();
    enum class Then { Amount, Distribution, Nothing };
    // The cases share one invoice, so each refusal must leave the screen fit for the next attempt.
    // An amount distributed as 999 of 1000 is refused outright, while 0.00 distributed leads to a
    // question. The last row has to stay last: its 100 paid in cash is the document saved after
    // the loop.
    const struct {
        const char* name;
        const char* amount;
        const char* distribution;  // line 1's account and amount; "" for none
        const char* distributionAmount;
        int kind;  // payment kind ticked (7: Invoice)
        const char* paid;
        const char* question;  // asked and answered No
        Then focus;
    } cases[] = {
        {"negative amount", "-5", "", "", 7, "0", nullptr, Then::Amount},
        {"distribution short", "1000", "4000", "999", 7, "0", nullptr, Then::Distribution},
        {"distribution of 0.00", "1000", "4000", "0", 7, "0", "( G/L APPLICATION = $0.00 )",
         Then::Distribution},
        {"paid with a zero total", "0", "", "", 0, "10", nullptr, Then::Nothing},
        {"payment declined", "100", "", "", 0, "100", "( INVOICE, INCLUDES PAYMENT )",
         Then::Nothing},
    };
    add(kUntaxed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        type(f.txtReference, "KEEP");
        type(f.txtAR304, c.amount);
        f.distributionAccounts[0]->setValue(c.distribution);
        if (*c.distribution) {
            type(f.distributionAmounts[0], c.distributionAmount);
        }
        f.paymentKinds[c.kind]->click();
        // Set after the click on the payment kind, because that click fills in or clears the
        // amount paid and would overwrite it.
        f.txtAmount->setValue(Value::numeric(m(c.paid)));
        if (c.question) messages.expect(c.question, mb::kAnswerNo);
        // The focus is parked on a box that no case expects, so finding it on the amount or the
        // account afterwards proves that the refused save moved it there.
        focus(f.txtReference);
        f.cmdSave->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.question ? 1u : 0u, messages.shown.size());
        if (c.question) {
            // A Yes/No box with the second button as default, so pressing Enter without reading
            // declines the save.
            EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
            EXPECT_EQ("Update Warning", messages.shown[0].title.toStdString());
        }
        EXPECT_EQ(frmAR_Inquiry::State::Entry, f.state());
        EXPECT_EQ("KEEP", text(f.txtReference).toStdString());
        EXPECT_EQ("1000000", text(f.txtAR302).toStdString());
        if (c.focus == Then::Amount) {
            EXPECT_TRUE(f.txtAR304->hasFocus());
        }
        if (c.focus == Then::Distribution) {
            EXPECT_TRUE(f.distributionAccounts[0]->hasFocus());
        }
        for (const char* table : {"ar003", "ar001", "ar002", "ar004", "ar005", "cm001"})
            EXPECT_TRUE(rows(table).empty()) << table;
        // Blanks the account again, which also empties its amount, so a distribution from this
        // case does not affect the next one.
        f.distributionAccounts[0]->setValue("");
    }
    // The same document answered Yes is saved.
    messages.expect("( INVOICE, INCLUDES PAYMENT )", mb::kAnswerYes);
    f.cmdSave->click();
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    EXPECT_EQ(1u, rows("ar003").size());
}

TEST_F(InvoiceEntryScreen, PaymentsAtEntryWriteTheirReceiptAndCloseWhatIsPaidInFull) {
    // The untaxed total is 115. Paid in full, both lines of the invoice go to ar002; with 50 or 20
    // paid, both remain in ar001. The receipt's reference is the cheque number if one was typed
    // and otherwise the name of the payment kind, so a blank cheque number gives CHECK.
    const struct {
        int kind;
        const char* cheque;
        const char* paid;
        const char* reference;
        size_t open, history;  // lines left in ar001 and moved to ar002
    } cases[] = {
        {0, "", "115", "CASH", 0, 2},
        {3, "", "50", "VISA", 2, 0},
        {1, "", "115", "CHECK", 0, 2},
        {1, "000123", "20", "000123", 2, 0},
    };
    frmAR_Inquiry& f = open();
    size_t open = 0, history = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        add(kUntaxed);
        type(f.txtAR304, "115");
        f.paymentKinds[c.kind]->click();
        if (*c.cheque) type(f.txtNumber, c.cheque);
        // Typed after the kind is ticked, replacing the full total that the tick has filled in.
        type(f.txtAmount, c.paid);
        messages.expect("( INVOICE, INCLUDES PAYMENT )", mb::kAnswerYes);
        f.cmdSave->click();
        ASSERT_EQ(frmAR_Inquiry::State::Empty, f.state());
        // The tables keep the rows of the earlier invoices, so the expected counts are running
        // totals: 0, 2, 2, 4 lines open and 2, 2, 4, 4 in history.
        open += c.open;
        history += c.history;
        EXPECT_EQ(open, rows("ar001").size());
        EXPECT_EQ(history, rows("ar002").size());
        const std::vector<Row> receipts = rows("ar004");
        ASSERT_FALSE(receipts.empty());
        EXPECT_EQ(c.reference, t(receipts.back(), "ar405"));
        EXPECT_EQ(m(c.paid), receipts.back().at("ar403").asDecimal());
    }
}

TEST_F(InvoiceEntryScreen, AClosedPeriodLeavesTheInvoiceSavedUnpostedAndUpdateLedgerTicked) {
    // Closes period 3, the period the screen takes from gl005, on the blank row from SetUp, before
    // the screen is opened.
    db::Cursor& gl008 = session_->use("gl008", "setup");
    gl008.goTop();
    gl008.replace(ledger::closedFlagField(ledger::FiscalYear::Current, 3), true);
    session_->close("setup");
    context.host = &bar;
    frmAR_Inquiry& f = open();
    add(kUntaxed);
    type(f.txtAR304, "100");
    f.chkUpdateLedger->click();
    messages.expect("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
                    mb::kAnswerOk);
    f.cmdSave->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown[0].title.toStdString());
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
    // The invoice itself went through and the screen is empty again; only the posting was refused,
    // and the box stays ticked, unlike after a posting that succeeds.
    EXPECT_TRUE(f.chkUpdateLedger->isChecked());
    // The status bar says the invoice is saved but not posted, also once
    // the screen has closed.
    f.release();
    EXPECT_EQ("Invoice 1000000 saved; not posted.", bar.status.toStdString());
    const std::vector<Row> register_ = rows("ar003");
    ASSERT_EQ(1u, register_.size());
    // Saving and posting are separate outcomes: the register row exists, but its ar322 is blank
    // and the journal has no line.
    EXPECT_EQ("", t(register_[0], "ar322"));
    EXPECT_TRUE(rows(ledger::journalTable(ledger::FiscalYear::Current)).empty());
}

TEST_F(InvoiceEntryScreen, InquireShowsACreditNotePositiveAndReadOnly) {
    frmAR_Inquiry& f = open();
    add(kUntaxed);
    f.cmbType->setValue("C/N");
    type(f.txtReference, "RETURN");
    type(f.txtAR304, "115");
    f.cmbAR324->setValue("SP1");
    type(f.txtPer4, "10");
    f.cmdSave->click();
    // Typed as 115 and stored as -115.00: the type C/N turns the sign when the document is saved.
    // The viewing checks below expect it turned back.
    ASSERT_EQ(m("-115.00"), rows("ar003").at(0).at("ar309").asDecimal());

    // Inquire and Modify go through the same checks, called directly as handlers. Quit at the end
    // of each round returns to the empty screen without closing it, which is what allows the
    // second round on the same form.
    for (auto click : {&frmAR_Inquiry::cmdInquire_click, &frmAR_Inquiry::cmdModify_click}) {
        QString caption;
        whenShown<frm_ar3b>([&](frm_ar3b& pick) {
            caption = pick.windowTitle();
            // The credit note is the one document on file, so the pick list is confirmed without
            // selecting a row first.
            pick.cmdPick->click();
        });
        (f.*click)();
        EXPECT_TRUE(caption.endsWith("Inquire") || caption.endsWith("Modify"));
        EXPECT_EQ(frmAR_Inquiry::State::Viewing, f.state());
        EXPECT_EQ("Quit", f.exitMode());
        EXPECT_EQ("Invoice Entry - ROE [ROE HAULAGE]", f.windowTitle().toStdString());
        EXPECT_EQ("C/N", f.cmbType->value().toStdString());
        EXPECT_EQ("RETURN", text(f.txtReference).toStdString());
        EXPECT_EQ(m("115.00"), amount(f.txtAR304));
        EXPECT_EQ(m("115.00"), amount(f.txtAR309));
        // The commission was stored with the document and comes back positive too: 10 % of 115.00
        // is 11.50.
        EXPECT_EQ(m("11.50"), amount(f.txtAR325));
        EXPECT_EQ(m("0.00"), amount(f.txtPer2));
        EXPECT_EQ("SAM PERSON", text(f.txtName).toStdString());
        EXPECT_FALSE(f.cmdSave->isEnabled());
        EXPECT_FALSE(f.txtAR304->isEnabled());
        EXPECT_FALSE(f.cmbType->isEnabled());
        EXPECT_TRUE(f.cmdInquire->isHidden());
        f.cmdExit->click();
        EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
        EXPECT_FALSE(f.isReleased());
    }
    // Quit touched no counter.
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
    // Closed without a pick: nothing changes.
    whenShown<frm_ar3b>([](frm_ar3b& pick) { pick.release(); });
    f.cmdInquire_click();
    EXPECT_EQ(frmAR_Inquiry::State::Empty, f.state());
}

TEST_F(InvoiceEntryScreen, DigitsSetAndClearTheOverridesAndEnterJumpsToThePaymentBoxes) {
    frmAR_Inquiry& f = open();
    add();
    type(f.txtAR304, "1000");
    type(f.txtAR305, "80");  // a typed discount stands
    EXPECT_TRUE(f.overrides().discount);
    EXPECT_EQ(m("8.00"), amount(f.txtPer1));
    // Left to itself the box would show 5 % of 920.00, which is 46.00; the typed 40.00 replaces
    // that and is kept.
    type(f.txtAR307, "40");
    EXPECT_TRUE(f.overrides().gst);
    EXPECT_EQ(m("40.00"), amount(f.txtAR307));
    // Typing the percentage hands the figure back to the calculation: the override is dropped and
    // the 80.00 gives way to 5 % of 1000.00, which is 50.00. The tax percentage below does the
    // same for its own override.
    type(f.txtPer1, "5");
    EXPECT_FALSE(f.overrides().discount);
    EXPECT_EQ(m("50.00"), amount(f.txtAR305));
    type(f.txtPer2, "5");
    EXPECT_FALSE(f.overrides().gst);

    const struct {
        int kind;
        QWidget* fromKind;  // where Enter on the ticked kind goes
    } cases[] = {{0, f.txtAmount}, {1, f.txtNumber}, {3, f.txtCard}, {7, f.txtAR329}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        f.paymentKinds[c.kind]->click();
        // Without a salesperson there is no commission to enter, so Enter in this box goes
        // straight to the ticked payment kind.
        f.cmbAR324->setValue("");
        focus(f.cmbAR324);
        QTest::keyClick(f.cmbAR324, Qt::Key_Return);
        if (c.kind != 7) {
            EXPECT_EQ(f.paymentKinds[c.kind], QApplication::focusWidget());
        }
        focus(f.paymentKinds[c.kind]);
        QTest::keyClick(f.paymentKinds[c.kind], Qt::Key_Return);
        EXPECT_EQ(c.fromKind, QApplication::focusWidget());
    }
    // From a commission percentage of 0 with a salesperson chosen.
    f.paymentKinds[3]->click();
    f.cmbAR324->setValue("SP1");
    focus(f.txtPer4);
    QTest::keyClick(f.txtPer4, Qt::Key_Return);
    EXPECT_EQ(f.paymentKinds[3], QApplication::focusWidget());
}

TEST_F(InvoiceEntryScreen, TextTypedPastItsFieldStopsAtTheWidthAndALongerPasteIsRefused) {
    frmAR_Inquiry& f = open();
    add(kUntaxed);
    // Typing stops at the fifteenth character of twenty, and the stored ar109 below holds the same
    // text as the box.
    type(f.txtReference, "REFERENCE-TOO-LONG-1");
    EXPECT_EQ("REFERENCE-TOO-L", text(f.txtReference).toStdString());
    focus(f.txtAR329);
    QApplication::clipboard()->setText("CONTROL-NUMBER-TOO-LONG");
    // A paste is treated differently from typing: text longer than the field is turned down as a
    // whole, so the box stays blank and no shortened number gets into the register.
    f.txtAR329->paste();
    tab();
    type(f.txtAR331, "1FTVIN00000000001XYZ");
    type(f.txtAR304, "10");
    // Goes through without a question, since neither a distribution account nor a payment has been
    // entered.
    f.cmdSave->click();
    ASSERT_EQ(frmAR_Inquiry::State::Empty, f.state());
    const Row r = rows("ar003").at(0);
    EXPECT_EQ("", t(r, "ar329"));  // refused whole, not cut
    EXPECT_EQ("1FTVIN00000000001", t(r, "ar331"));
    EXPECT_EQ("REFERENCE-TOO-L", t(rows("ar001").at(0), "ar109"));
}

TEST_F(InvoiceEntryScreen, PrintShowsTheCopyOfADocumentAndPrintLogTheLogWhenNoneIsShown) {
    int previews = 0;
    // Arms the closing of one preview, so it is called before each click that should open one. The
    // count rises only if a preview really appeared.
    const auto closePreview = [&] {
        whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
            ++previews;
            p.close();
        });
    };
    frmAR_Inquiry& f = open();
    f.cmdPrint->click();  // no document number
    EXPECT_EQ(0, previews);
    f.cmdPrintLog->click();  // no logged invoice
    EXPECT_EQ(0, previews);

    add();
    type(f.txtAR304, "100");
    type(f.txtAR331, "1FTVIN0000000001");
    type(f.txtAR332, "WINTER TIRES");
    closePreview();
    f.cmdPrint->click();
    EXPECT_EQ(1, previews);
    // The button is disabled during an entry, and Qt's click() does nothing on a disabled button,
    // so the count stays at 1.
    f.cmdPrintLog->click();  // a number is shown
    EXPECT_EQ(1, previews);
    f.cmdSave->click();
    ASSERT_EQ(frmAR_Inquiry::State::Empty, f.state());
    closePreview();
    f.cmdPrintLog->click();
    EXPECT_EQ(2, previews);
    // The cursors behind the printed reports must be closed again once the previews are gone, so
    // that their aliases are free in the screen's session.
    for (const char* alias : {"header1", "detail1"})
        EXPECT_FALSE(f.session()->isOpen(alias)) << alias;
}

}  // namespace
}  // namespace torq::receivables::ui
