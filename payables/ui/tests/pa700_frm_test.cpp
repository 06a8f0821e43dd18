// The selection screen of the payable analysis by G/L account driven
// offscreen: its caption and supplier list, the dates kept in order,
// Preview in each mode and with one date, and its place on the menu.
#include "payables/ui/pa700_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "shell/screen_registry.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::ctextbox;
using testing::kCompany;
using testing::kOtherCompany;
using testing::money;

Value text(const char* t) {
    return Value::character(t);
}

// Fixture for the selection screen. SetUp() stores suppliers and documents and fills the context,
// open() builds a form from the registry, and the tests drive it through typeDate() and preview().
class Pa700FrmTest : public testing::PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = testing::payableCatalogue();
        ledger::declareTables(*c);
        return c;
    }
    void SetUp() override {
        testing::PayableTest::SetUp();
        // The names are chosen so that sorting by name and by code give opposite orders: ZED is
        // AARDVARK PARTS and comes first by name, last by code. The third supplier belongs to
        // another company and must stay out of the list.
        for (const auto& [company, code, name] :
             std::vector<std::tuple<const char*, const char*, const char*>>{
                 {kCompany, "ZED", "AARDVARK PARTS"},
                 {kCompany, "ACME", "MAPLE SUPPLY"},
                 {kOtherCompany, "OTHER", "ANOTHER COMPANY'S"}})
            add("su001", {{"su100", text(company)}, {"su101", text(code)}, {"su102", text(name)}});
        // One document without a posted mark on 10 May and one marked "*" on 20 May, so a run over
        // unposted documents and a run over a date range give different results.
        document("ACME", "1000001", 10, "");
        document("ZED", "1000002", 20, "*");
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        registerPayableAnalysis(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    void TearDown() override {
        // The form is destroyed before the base teardown, so it does not outlive what the base
        // fixture takes down.
        form_.reset();
        testing::PayableTest::TearDown();
    }
    // Closing the alias "setup" after the append leaves it free for the next call, whichever table
    // that one opens.
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "setup").append(fields);
        session_->close("setup");
    }
    void document(const char* supplier, const char* control, int day, const char* posted) {
        add("pa003", {{"pa300", text(kCompany)},
                      {"pa301", text(supplier)},
                      {"pa302", text(control)},
                      {"pa303", Value::date(testing::day(2024, 5, day))},
                      {"pa304", Value::numeric(money("10.00"))},
                      {"pa309", Value::numeric(money("10.00"))},
                      {"pa322", text(posted)},
                      {"pa312", text("5000")},
                      {"pa313", Value::numeric(money("10.00"))}});
    }
    // The new form is created before reset() deletes the previous one, so a reference from an
    // earlier open() dangles once this returns. Finish the checks on one form before opening the
    // next.
    pa700frm& open() {
        form_.reset(static_cast<pa700frm*>(registry.create("misc/pa700", context, nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        return *form_;
    }
    // Types like a user, because the date check runs when the box is left, which setting the value
    // from code would not exercise. Selecting all first lets the new date replace an old one, and
    // the Tab goes to whichever widget holds the focus by then.
    static void typeDate(ctextbox* box, const char* date) {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Clicks Preview: the documents the preview shows ("-" when none opened).
    std::string preview(pa700frm& f) {
        // "-" means no preview opened. An opened preview without documents would give an empty
        // string, so the two cases stay apart.
        std::string shown = "-";
        // Queued before the click because the preview is modal: click() does not return until the
        // dialog closes, and this timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                shown.clear();
                // The rows are read from the form's session while the dialog is still open. Each
                // control number is followed by a space, so one document gives "1000001 ".
                db::Cursor& r = f.session()->cursor("Receipts");
                for (r.goTop(); !r.eof(); r.skip()) shown += r.text("pa302") + " ";
                p->close();
            }
        });
        f.cmdPrint->click();
        // When no dialog opened, the timer may still be waiting. It has to fire here, since it
        // refers to locals of this function.
        QCoreApplication::processEvents();
        return shown;
    }

    // Declared first, so the application object exists before any widget and is destroyed after
    // them.
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<pa700frm> form_;
};

TEST_F(Pa700FrmTest, TheScreenOpensEmptyWithTheCompanysSuppliersByName) {
    pa700frm& f = open();
    EXPECT_EQ(QString("MAPLE MOTORS"), f.windowTitle());
    EXPECT_EQ(QString(""), f.cmbSupplierCode->value());
    // The list is read when first wanted: until then a supplier is found
    // by its code; opened, the same rows in the same order as the whole list.
    EXPECT_FALSE(f.cmbSupplierCode->setValue("ACM"));
    EXPECT_FALSE(f.cmbSupplierCode->setValue("OTHER"));  // another company's
    // A known code fetches its own row and nothing more, which is why the list holds one row until
    // the popup opens.
    ASSERT_TRUE(f.cmbSupplierCode->setValue("ACME"));
    EXPECT_EQ(QString("MAPLE SUPPLY"), f.cmbSupplierCode->getcolumnvalue(2));
    EXPECT_EQ(1, f.cmbSupplierCode->rows().size());
    f.cmbSupplierCode->showPopup();
    f.cmbSupplierCode->hidePopup();
    // Opening the popup loads the whole list: the company's two suppliers by name, then an empty
    // row. The value chosen before the load, ACME, is kept.
    EXPECT_EQ((QList<QStringList>{{"ZED", "AARDVARK PARTS"}, {"ACME", "MAPLE SUPPLY"}, {"", ""}}),
              f.cmbSupplierCode->rows());
    EXPECT_EQ(QString("ACME"), f.cmbSupplierCode->value());
    EXPECT_TRUE(f.txtStart->value()->asDate().isEmpty());
    EXPECT_TRUE(f.txtEnd->value()->asDate().isEmpty());
    EXPECT_FALSE(f.chkControlNo->isChecked());
    EXPECT_EQ(Qt::ClickFocus, f.chkControlNo->focusPolicy());
    EXPECT_EQ(QString("Preview"), f.cmdPrint->text());
    EXPECT_EQ(QString("Cancel"), f.cmdExit->text());
}

// The date just left is the one cleared; the other stays. 05/11 typed as start against an end of
// 05/10 empties the start, and 04/30 typed as end against a start of 05/01 empties the end.
TEST_F(Pa700FrmTest, TheDatesAreKeptInOrderWhenLeft) {
    pa700frm& f = open();
    typeDate(f.txtEnd, "05/10/2024");
    typeDate(f.txtStart, "05/11/2024");  // after Ending: cleared
    EXPECT_TRUE(f.txtStart->value()->asDate().isEmpty());
    typeDate(f.txtStart, "05/01/2024");
    typeDate(f.txtEnd, "04/30/2024");  // before Starting: cleared
    EXPECT_TRUE(f.txtEnd->value()->asDate().isEmpty());
    EXPECT_EQ(testing::day(2024, 5, 1), f.txtStart->value()->asDate());
}

TEST_F(Pa700FrmTest, PreviewRunsByTheDatesFilledAndClosesTheScreen) {
    pa700frm& one = open();
    one.txtStart->setValue(Value::date(testing::day(2024, 5, 1)));
    EXPECT_EQ("-", preview(one));  // one date: nothing, the screen stays
    EXPECT_FALSE(one.isReleased());
    EXPECT_FALSE(one.lastResult);

    // With both dates empty the run takes the unposted documents, so 1000002 with its "*" is left
    // out. value_or(0) turns a missing result into a plain failed comparison.
    pa700frm& unposted = open();
    EXPECT_EQ("1000001 ", preview(unposted));
    EXPECT_TRUE(unposted.isReleased());
    EXPECT_EQ(2, unposted.lastResult.value_or(0));

    // May covers both documents, and the supplier narrows them to 1000002. A date range includes
    // posted documents.
    pa700frm& range = open();
    range.txtStart->setValue(Value::date(testing::day(2024, 5, 1)));
    range.txtEnd->setValue(Value::date(testing::day(2024, 5, 31)));
    range.cmbSupplierCode->setValue("ZED");
    EXPECT_EQ("1000002 ", preview(range));

    // June holds no document, yet the screen closes as after a report, unlike the run with one
    // date.
    pa700frm& none = open();
    none.txtStart->setValue(Value::date(testing::day(2024, 6, 1)));
    none.txtEnd->setValue(Value::date(testing::day(2024, 6, 30)));
    EXPECT_EQ("-", preview(none));  // nothing selected: no report, no message
    EXPECT_TRUE(none.isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa700FrmTest, TheScreenIsOnTheAccountingMenu) {
    shell::ScreenRegistry screens;
    addPayableAnalysisScreen(screens);
    bool found = false;
    // Caption and form class must match on the same entry; a caption on one entry and the class on
    // another would not pass.
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Kovi, "Accounting"))
        found = found ||
                (e.caption == "Payable Analysis by G/L Account" && e.formClass == "misc/pa700");
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace torq::payables::ui
