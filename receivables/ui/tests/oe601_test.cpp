// The closing from the cashier's screen and from misc/oe601, offscreen: the
// questions and messages come before the unit of work and none while it is
// open, a refusal leaves the screen and the tables as they were, and the
// multiple closing closes what it can and lists the rest.
#include "receivables/ui/oe601.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/oe600frm.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

// The cashier's screens are the receivables'.
using receivables::ui::oe600frm;
using receivables::ui::oe601;
using receivables::ui::registerAutoClosingForm;
using receivables::ui::registerClosingForm;

namespace mb = framework::mb;

// The seeks below spell the code out padded to five characters, "SVC  " plus the number, so a
// change here must be made in those literals too.
constexpr const char* kCompany = "SVC";
// The one vehicle that has a customer row. An order carrying another VIN makes the closing tell of
// a new customer.
constexpr const char* kVin = "1FTFW1E50MFA00001";

Value text(const std::string& s) {
    return Value::character(s);
}
// Parsed from text, so an amount such as 100.00 reaches the table as an exact decimal.
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// The scripted answers, noting every box shown while a unit of work of the
// watched session is open.
class WatchedMessages : public framework::testing::ScriptedMessages {
  public:
    // The check comes before the call to the base, so it sees the unit of work as it stood when
    // the box was asked for. It notes the text and still gives the scripted answer, which lets a
    // test run on and report every offending box at the end.
    int messageBox(const QString& text, int type, const QString& title) override {
        if (watched && watched() && watched()->inTransaction()) duringUnit << text;
        return ScriptedMessages::messageBox(text, type, title);
    }
    // May be left empty or may return null; both mean that no session is being watched, and the
    // box is then just answered.
    std::function<db::Session*()> watched;
    QStringList duringUnit;
};

// A company with one customer and its ledger settings in a temporary directory, with both closing
// screens registered. Tests write orders through short-lived sessions of their own, drive a
// screen, and read the tables back through fresh sessions, so that what they check is what was
// stored and not what the screen holds.
class ClosingScreensTest : public ::testing::Test {
  protected:
    // The order matters: the tables are declared before the catalogue goes to the installation,
    // the location is built on the installation, and the context is filled before a test
    // constructs a form from it.
    ClosingScreensTest() {
        auto catalogue = std::make_shared<db::Catalogue>();
        framework::declareSystemTables(*catalogue);
        framework::declareErrorLogTable(*catalogue);
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        parts::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        receivables::declareTables(*catalogue);
        service::declareTables(*catalogue);
        const std::string root = dir.path().toStdString();
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "COMPANY", true);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerClosingForm(forms);
        registerAutoClosingForm(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
        db::Session writer(*location);
        writer.use("de001").append({{"de1o4", Value::logical(false)}});
        writer.use("gl005").append({{"gl500", text(kCompany)},
                                    {"gl528", text("1200")},
                                    {"gl576", text("1001")}});
        // Ties account S-0000042 to kVin, the pair that order() writes by default, so an ordinary
        // order closes without the box about a missing customer.
        writer.use("cu001").append(
            {{"cu100", text(kCompany)}, {"cu1d9", text("S-0000042")}, {"cu101", text(kVin)}});
        // No form exists yet, so the lambda looks the forms up at the time of each box. A released
        // form is passed over before its session is asked for, and with neither form alive the
        // answer is null.
        messages.watched = [this]() -> db::Session* {
            if (closing && !closing->isReleased()) return closing->session();
            if (several && !several->isReleased()) return several->session();
            return nullptr;
        };
    }
    // The forms hold sessions on the location, so they go first, then the location, then the
    // installation it was built on.
    ~ClosingScreensTest() override {
        for (framework::ui::cbaseform* f :
             {static_cast<framework::ui::cbaseform*>(closing.data()),
              static_cast<framework::ui::cbaseform*>(several.data())})
            if (f && !f->isReleased()) f->release();
        // No event loop runs after the test body, so deletions that release() may have posted are
        // carried out here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A form deleted by the line above has already cleared its QPointer, and deleting null
        // does nothing; a form still there is deleted now, before the location.
        delete closing.data();
        delete several.data();
        location.reset();
        installation.reset();
    }

    // An open "RO" of S-0000042 with labour 100.00 and no tax.
    void order(const char* number, db::FieldValues more = {}) {
        // Both oe127 and oe128 are given non-zero values because the closing refuses an order
        // where either is zero; the tests for the refusal override one of them.
        db::Session writer(*location);
        db::FieldValues h = {{"oe100", text(kCompany)}, {"oe101", text(number)},
                             {"oe146", text("RO")},     {"oe154", text("S-0000042")},
                             {"oe103", text(kVin)},     {"oe106", text("DOE")},
                             {"oe127", whole(10)},      {"oe128", whole(20)},
                             {"oe131", Value::date(Date::fromYmd(2024, 5, 2))},
                             {"oe150", num("100.00")}, {"oe183", Value::logical(true)}};
        // The overrides are added behind the defaults, so a field can stand in the list twice and
        // the tests count on the later value: {"oe128", 0} turns the default 20 into 0.
        for (auto& f : more) h.push_back(f);
        writer.use("oe001").append(h);
    }
    // A header field in the current tables, or in the history once the
    // document was closed out.
    Value stored(const char* number, const char* field) {
        db::Session reader(*location);
        reader.setDeleted(true);
        // The current table is tried first, and the history only if the number is not there. The
        // caller isn't told which one answered, so a test that cares must look in oe001 itself.
        for (const char* table : {"oe001", "oe001h"}) {
            db::Cursor& c = reader.use(table);
            c.setOrder("OE001A");
            if (c.seek(std::string("SVC  ") + number)) return c.value(field);
        }
        // Records a failure without stopping the test; the empty value then goes to the caller's
        // comparison.
        ADD_FAILURE() << "no document " << number;
        return Value();
    }
    // Trimmed, so the blank status of an order not yet closed compares equal to "", and that of a
    // closed one to "H".
    std::string status(const char* number) {
        return std::string(utf8::trim(stored(number, "oe147").asString()));
    }
    // Counts by walking the whole table, whatever the company; an empty table gives 0.
    long long rowsOf(const char* table) {
        db::Session reader(*location);
        reader.setDeleted(true);
        db::Cursor& c = reader.use(table);
        long long n = 0;
        for (c.goTop(); !c.eof(); c.skip()) ++n;
        return n;
    }

    // A failed ASSERT here leaves this helper but not the test that called it.
    void openClosing(const char* number) {
        closing = new oe600frm(context, nullptr);
        closing->setFormClass("oe600frm");
        ASSERT_TRUE(closing->start());
        closing->show();
        // The number is typed short: "101" must find document 0000101. Setting the text moves no
        // focus, so the lookup is called directly.
        closing->txtOE001OE101->setText(number);
        closing->lookUpNumber();
        ASSERT_TRUE(closing->document());
    }

    // Declared first and so destroyed last, after everything that keeps files in it.
    QTemporaryDir dir;
    WatchedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    // The screens may be deleted once they are released, so the tests hold them by QPointer and
    // ask isNull() before isReleased().
    QPointer<oe600frm> closing;
    QPointer<oe601> several;
};

TEST_F(ClosingScreensTest, UpdateAsksFirstTellsOfTheNewCustomerAndThenClosesAndReleases) {
    // This VIN has no customer row, which is what brings the second box and the new account.
    order("0000101", {{"oe103", text("2HGCM82633A004352")}});
    openClosing("101");
    closing->chkCash->click();
    // Ticking cash fills in the whole amount of the order, its labour of 100.00 with no tax.
    EXPECT_EQ("100.00", closing->txtAmount->text());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
        .expect("DOES NOT EXIST IN MASTER DATABASE", mb::kAnswerOk)
        .expect("DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
    closing->cmdUpdate->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(messages.duringUnit.isEmpty()) << messages.duringUnit.join("|").toStdString();
    EXPECT_EQ("Update Warning", messages.shown[0].title);
    // No is the default button here, unlike in the print question, so a stray Enter closes
    // nothing.
    EXPECT_EQ(mb::kYesNo | mb::kExclamation | mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ("Warning", messages.shown[1].title);
    EXPECT_TRUE(closing.isNull() || closing->isReleased());
    EXPECT_EQ("H", status("0000101"));
    // The order was written for S-0000042; the closing has put the newly made account in its
    // place.
    EXPECT_EQ("V-1000000", std::string(utf8::trimRight(stored("0000101", "oe154").asString())));
    EXPECT_EQ(2, rowsOf("ar002"));
    EXPECT_EQ(1, rowsOf("ar004"));
}

// The print question comes once the closing has committed, Yes the
// default; Yes previews the customer copy read from the history, No prints
// nothing. Either way the document is closed out and the screen released.
TEST_F(ClosingScreensTest, ThePrintRequestFollowsTheCommitAndPrintsTheCopyFromHistory) {
    app.appGlobals.gcdealertype = "NV";
    for (const int answer : {mb::kAnswerYes, mb::kAnswerNo}) {
        const bool print = answer == mb::kAnswerYes;
        SCOPED_TRACE(print ? "Yes" : "No");
        // Each pass needs its own document, since the first has gone to the history by the time
        // the second starts.
        const char* number = print ? "0000111" : "0000112";
        order(number);
        {
            // The inner block ends this session before the screen is opened on the same tables.
            db::Session writer(*location);
            writer.use("oe002").append({{"oe200", text(kCompany)}, {"oe201", text(number)},
                                        {"oe202", whole(1)}, {"oe203", text("OP1")},
                                        {"oe205", num("100.00")}});
        }
        openClosing(print ? "111" : "112");
        std::vector<std::string> previews;
        std::string printedNumber;
        // Stands in for the preview window and runs inside the click below, so it may capture the
        // locals of this pass by reference. The header cursor is read here, while the screen still
        // has its session.
        closing->previewReport = [&](const std::string& layout, const std::string& alias) {
            previews.push_back(layout);
            db::Cursor& header = closing->session()->cursor("header1x");
            printedNumber = std::string(utf8::trim(header.text("number")));
            (void)alias;
        };
        messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
            .expect("DO YOU WANT TO PRINT THE INVOICE?", answer);
        closing->cmdUpdate->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(messages.duringUnit.isEmpty()) << messages.duringUnit.join("|").toStdString();
        // The boxes of both passes pile up in the same list, so the latest one is taken from its
        // end.
        EXPECT_EQ("Print Request", messages.shown.back().title);
        EXPECT_EQ(mb::kYesNo | mb::kExclamation, messages.shown.back().type);
        EXPECT_EQ(print ? 1u : 0u, previews.size());
        if (print) {
            EXPECT_EQ(number, printedNumber);
        }
        EXPECT_EQ("H", status(number));
        EXPECT_TRUE(closing.isNull() || closing->isReleased());
        // The status alone can't tell where the document is, because stored() looks in both
        // tables; this shows that it has left the current one.
        db::Session reader(*location);
        db::Cursor& current = reader.use("oe001");
        current.setOrder("OE001A");
        EXPECT_FALSE(current.seek(std::string("SVC  ") + number));
    }
}

TEST_F(ClosingScreensTest, ARefusalOrANoLeavesTheScreenAndTheTablesAsTheyWere) {
    order("0000102", {{"oe128", whole(0)}});
    openClosing("102");
    closing->chkCash->click();
    // This box alone is scripted: the mileage check must come before the update question, which
    // would otherwise find no answer waiting.
    messages.expect("MILEAGE ON VEHICLE REQUIRES TO BE ENTERED", mb::kAnswerOk);
    closing->cmdUpdate->click();
    EXPECT_EQ("Warning", messages.shown.back().title);
    EXPECT_EQ(mb::kStop, messages.shown.back().type);
    ASSERT_FALSE(closing->isReleased());
    EXPECT_TRUE(closing->document());
    // The refused update has left neither a status nor a value in oe137.
    EXPECT_EQ("", status("0000102"));
    EXPECT_EQ("", std::string(utf8::trim(stored("0000102", "oe137").asString())));

    // Put right by another screen meanwhile; a No still writes nothing.
    {
        db::Session writer(*location);
        db::Cursor& c = writer.use("oe001");
        // The order is the sole row in oe001, so the top row is the right one.
        c.goTop();
        c.replace("oe128", whole(30));
    }
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    // The document isn't looked up again, so the click itself must see the 30 just written by the
    // other session; with the 0 the screen opened on, the mileage box would come instead of the
    // question.
    closing->cmdUpdate->click();
    ASSERT_FALSE(closing->isReleased());
    EXPECT_EQ("", status("0000102"));
    EXPECT_EQ(0, rowsOf("ar001"));
    // And Yes closes it.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
        .expect("DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
    // Cash was ticked once at the start, and the payment has survived both the refusal and the No.
    closing->cmdUpdate->click();
    EXPECT_EQ("H", status("0000102"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ClosingScreensTest, TheMultipleClosingClosesTheTickedOrdersAndListsTheOneWithoutMileage) {
    order("0000201");
    order("0000202", {{"oe146", text("WR")}});
    order("0000203", {{"oe154", text("[INTERNAL]")}});
    order("0000204", {{"oe127", whole(0)}});
    order("0000205", {{"oe146", text("CR")}});  // not offered
    order("0000206", {{"oe147", text("H")}});   // closed already
    several = new oe601(context, nullptr);
    several->setFormClass("misc/oe601");
    ASSERT_TRUE(several->start());
    several->show();
    // Six orders less the CR and the one already at H leaves four. 0000204 is offered in spite of
    // its zero mileage and refused when it is to be closed.
    ASSERT_EQ(4u, several->rows().size());
    EXPECT_EQ("0000201", several->rows()[0].number);
    EXPECT_EQ("100.00", several->grdOrders->item(0, 3)->text().toStdString());
    for (const char* n : {"0000201", "0000202", "0000203", "0000204"}) EXPECT_TRUE(several->tick(n));
    // Cash is asked about once for the whole run, and the refusals come together at the end, after
    // the units of work.
    messages.expect("FULL PAYMENT BY CASH", mb::kAnswerYes)
        .expect("R.O. #0000204: [ VEHICLE MILEAGE ]  MILEAGE ON VEHICLE", mb::kAnswerOk);
    // The result counts the documents closed: four ticked less one refused is 3.
    EXPECT_EQ(3, several->closeTicked());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(messages.duringUnit.isEmpty());
    for (const char* n : {"0000201", "0000202", "0000203"}) EXPECT_EQ("H", status(n)) << n;
    EXPECT_EQ("", status("0000204"));
    EXPECT_EQ("", status("0000205"));
    // The list is read again after the run, so just the refused order is left in it.
    ASSERT_EQ(1u, several->rows().size());
    EXPECT_EQ("0000204", several->rows()[0].number);
    // Each paid in cash for its total; the internal one takes nothing.
    EXPECT_EQ("100.00", stored("0000201", "oe175").asDecimal().toString(2));
    EXPECT_EQ("0.00", stored("0000203", "oe175").asDecimal().toString(2));
    EXPECT_TRUE(stored("0000203", "oe176").asBool());
    // One receipt each for 0000201 and 0000202; the internal order adds none.
    EXPECT_EQ(2, rowsOf("ar004"));
}

TEST_F(ClosingScreensTest, AutoOnTheCashierScreenOpensTheMultipleClosing) {
    closing = new oe600frm(context, nullptr);
    closing->setFormClass("oe600frm");
    ASSERT_TRUE(closing->start());
    closing->show();
    // This text in the number field, in place of a number, asks for the multiple closing.
    closing->txtOE001OE101->setText("*AUTO*");
    messages.expect("MULTIPLE R.O. NUMBERS TO BE CLOSED", mb::kAnswerYes);
    // The list opens modal; it is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        // Runs inside the event loop of the modal list, so it has to be queued before autoClose()
        // is called, which doesn't return until the list is gone. The cast picks the list out from
        // the cashier's screen, also a top-level window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<oe601*>(w)) f->release();
    });
    closing->autoClose();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(closing.isNull() || closing->isReleased());
}

}  // namespace
}  // namespace torq::service::ui
