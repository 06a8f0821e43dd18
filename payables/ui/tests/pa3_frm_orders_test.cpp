// The invoice entry's parts side driven offscreen as a clerk would: the
// purchase-order list at Add and its emptying, an order taken by a double
// click and priced in PART56x (rates by country, a discount on an amount
// of 0, the pricing closed), its save marking the order and its rows and
// a second invoice over the same rows refused; the parts import through
// OE_FRM5x and the file dialog, its refusals and the button outside Add.
#include "payables/ui/pa3_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "payables/ui/oe_frm5x.h"
#include "payables/ui/part56x.h"
#include "platform/db/cursor.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "shell/ui/shared_forms.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::ui {
namespace {

using framework::testing::whenShown;
using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using testing::kCompany;
using testing::money;
using testing::textOf;
namespace mb = framework::mb;
namespace fs = std::filesystem;

Value text(const char* t) {
    return Value::character(t);
}

// Fixture that seeds one company's rows, opens the entry form through the registry and steers the
// dialogs it raises. Each dialog's action is armed before the click or signal that opens the
// dialog. Setup writes go through a cursor under the alias "setup", closed again after each use so
// the next one can take the name.
class Pa3OrdersTest : public testing::PayableTest {
  protected:
    // The rows seeded below and the form's lists reach past the payables tables, so the other
    // modules declare theirs into the same catalogue.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = testing::payableCatalogue();
        ledger::declareTables(*c);
        customers::declareTables(*c);
        vehicles::declareTables(*c);
        parts::declareTables(*c);
        shell::declarePostalCodeTables(*c);
        shell::declareLookupTables(*c);
        return c;
    }
    void SetUp() override {
        // The base goes first: session_ and location_ come from it and are used below.
        testing::PayableTest::SetUp();
        add("su001", {{"su100", text(kCompany)},
                      {"su101", text("ACME")},
                      {"su102", text("ACME SUPPLY")},
                      {"su106", text("ON")},
                      {"su107", text("CAN")},
                      {"su120", Value::numeric(money("5"))},
                      {"su122", Value::numeric(money("8"))}});
        add("cr001", {{"cr100", text(kCompany)},
                      {"cr101", text("CAN")},
                      {"cr102", Value::numeric(money("1"))}});
        add("de001", {{"de100", text(kCompany)},
                      {"de106", text("CAN")},
                      {"de1b1", Value::numeric(money("5"))},
                      {"de1b2", Value::numeric(money("8"))}});
        // Order 101, fully received: two parts in, one of them twice.
        first_ = order("0000101", "PS-77", "H", "12.50");
        // The received cost is 2 x 50.00 + 1 x 100.00 = 200.00, the total the pricing tests
        // expect. Against it the order's discount of 12.50 is 6.25 percent.
        receipt(101, "PART-1", "2", "50.00");
        receipt(101, "PART-2", "1", "100.00");
        // Second row appended, so its record number is 2, which a later test relies on. It has no
        // receipts and no reference.
        order("0000102", "", "", "0");
        order("0000103", "", "H", "0", true);  // taken by an invoice
        // Must match the company code in the seeded rows.
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcid = "CLERK";
        registerPayableInvoiceEntry(registry);
        // The supplier look-up is scripted to answer ACME, so add() gets its supplier with nobody
        // there to choose one.
        registry.add("su_srch", framework::testing::answering(QString("ACME")));
        shell::ui::registerSharedForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // import() overwrites this shared dialog hook, so the original is kept here and put back
        // in TearDown.
        chooser_ = framework::ui::chooserDialogs().file;
    }
    // The form goes before the base tears down, because its context points at the base's location.
    // The dialog hook is restored first so that it cannot leak into other tests.
    void TearDown() override {
        framework::ui::chooserDialogs().file = chooser_;
        // A form may already have been released by its own close, hence the check before releasing
        // it here.
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        testing::PayableTest::TearDown();
    }
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "setup").append(fields);
        session_->close("setup");
    }
    // Appends a purchase order and returns its record number, which the form later shows in
    // nrecno. The rate in po131 is 6.5, a figure no other seeded row holds, so a 6.50 on screen
    // can be traced to the order.
    long long order(const char* number, const char* reference, const char* status,
                    const char* discount, bool taken = false) {
        db::Cursor& orders = session_->use("po001", "setup");
        orders.append({{"po100", text(kCompany)},
                       {"po101", text(number)},
                       {"po103", text("ACME")},
                       {"po156", text(reference)},
                       {"po133", text(status)},
                       {"po160", Value::logical(taken)},
                       {"po129", Value::numeric(money("5"))},
                       {"po130", Value::numeric(money("8"))},
                       {"po131", Value::numeric(money("6.5"))},
                       {"po143", Value::numeric(money(discount))},
                       {"po144", Value::numeric(money("20.00"))},
                       {"po145", Value::numeric(money("0"))}});
        // Read before the close, while the cursor still stands on the appended row.
        const long long recno = orders.recno();
        session_->close("setup");
        return recno;
    }
    // Appends a receipt of `in` pieces at a unit cost of `cost`. The order number is numeric here,
    // 101, while the order itself carries it as the padded text "0000101".
    void receipt(long long order, const char* part, const char* in, const char* cost) {
        add("pt007", {{"pt700", text(kCompany)},
                      {"pt701", text(part)},
                      {"pt703", text("REC")},
                      {"pt705", Value::numeric(money(in))},
                      {"pt708", Value::numeric(Decimal::fromInt(order))},
                      {"pt710", Value::numeric(money(cost))}});
    }
    // Replaces the current form with a fresh one, so a reference from an earlier open() or add()
    // dangles afterwards. Settings that the form reads while starting, such as the country, have
    // to be in place before this call.
    frmPA_Inquiry& open() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(static_cast<frmPA_Inquiry*>(registry.create("misc/pa3_frm", context, nullptr)));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(form_->start());
        form_->show();
        // Focus events reach the boxes only in an active window, and the check on leaving the
        // reference box depends on them.
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        return *form_;
    }
    // Opens the form and clicks its Add button. In the Add state the same button saves, so a
    // second click would try to store the invoice.
    frmPA_Inquiry& add() {
        frmPA_Inquiry& f = open();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
        return f;
    }
    static QStringList listed(const frmPA_Inquiry& f) {
        QStringList out;
        // value(0) yields an empty string for a row without columns, where indexing would fail.
        for (const QStringList& row : f.lstPurchaseNo->rows()) out << row.value(0);
        return out;
    }
    // Double-clicks the list's row `row`; `price` acts on PART56x when it shows.
    static void take(frmPA_Inquiry& f, int row, std::function<void(PART56x&)> price) {
        // Armed first, since the pricing screen opens while the double click is being handled.
        whenShown<PART56x>(std::move(price));
        // Rows count from 0 in the order shown: 0 is order 102 and 1 is order 101. A row past the
        // end gives a null item.
        QTreeWidgetItem* item = f.lstPurchaseNo->topLevelItem(row);
        f.lstPurchaseNo->setCurrentItem(item);
        // The signal is emitted directly, so the row need not be scrolled into view or hit by a
        // pointer position.
        emit f.lstPurchaseNo->itemDoubleClicked(item, 0);
        QCoreApplication::processEvents();
    }
    static QString shown(const ctextbox* box) { return box->text().trimmed(); }
    fs::path csv(const std::string& content) {
        const fs::path path = root_ / "invoice.csv";
        // Binary mode keeps the line ends exactly as given on every platform. The temporary stream
        // closes at the end of this statement, so the content is on disk before the path is
        // returned. Each call overwrites the same file.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Clicks the import button; the file dialog answers `path`, then `act`
    // runs on the import form once its lines are read (or refused).
    void import(frmPA_Inquiry& f, const fs::path& path, std::function<void(OE_FRM5x&)> act) {
        // The path is captured by value because the hook stays installed after this method
        // returns.
        framework::ui::chooserDialogs().file = [path](QWidget*, const QString&, const QString&,
                                                      const QString&) {
            return QString::fromStdString(path.string());
        };
        // The 20 ms delay lets the form read the file before `act` looks at it. Passing the form
        // as the timer's context drops the call if the form is destroyed first, so the captured
        // reference is not used after that.
        whenShown<OE_FRM5x>(
            [act](OE_FRM5x& form) { QTimer::singleShot(20, &form, [act, &form] { act(form); }); });
        QTest::mouseClick(f.cmdPartImport, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The context holds pointers to the members above it, and form_ is declared after them all so
    // that it is destroyed before them.
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::unique_ptr<frmPA_Inquiry> form_;
    // Record number of order 101.
    long long first_ = 0;
    decltype(framework::ui::chooserDialogs().file) chooser_;
};

TEST_F(Pa3OrdersTest, TheListHoldsTheUntakenOrdersFromAddUntilTheSwitch) {
    frmPA_Inquiry& idle = open();
    EXPECT_TRUE(idle.lstPurchaseNo->rows().isEmpty());
    EXPECT_FALSE(idle.lstPurchaseNo->isEnabled());
    // The list takes the focus by a click, while Tab passes it by.
    EXPECT_EQ(Qt::ClickFocus, idle.lstPurchaseNo->focusPolicy());
    frmPA_Inquiry& f = add();
    // Order 103 is missing because its po160 is set. Status H alone does not exclude an order, as
    // 101 has it too. The row numbers given to take() rest on this sequence.
    EXPECT_EQ((QStringList{"0000102", "0000101"}), listed(f));
    EXPECT_TRUE(f.lstPurchaseNo->isEnabled());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);  // Cancel: the general switch
    EXPECT_TRUE(f.lstPurchaseNo->rows().isEmpty());
    EXPECT_EQ(0, f.nrecno);
    EXPECT_TRUE(f.sresults.isEmpty());
    // Option 174: the supplier's reference where there is one.
    app.appGlobals.gccompaccessoptions = QString(173, '0') + "1";
    // The 173 zeros put the 1 in position 174, counting from 1. Order 102 has no reference and so
    // still shows its number.
    EXPECT_EQ((QStringList{"0000102", "PS-77"}), listed(add()));
}

TEST_F(Pa3OrdersTest, APricedOrderFillsTheInvoiceAndItsSaveMarksTheOrderAndBothRows) {
    frmPA_Inquiry& f = add();
    QString opened;
    take(f, 1, [&](PART56x& p) {
        opened = QString::number(p.rows().size()) + " " + p.lblTotal->text();
        EXPECT_FALSE(f.isVisible());  // the invoice screen steps aside
        p.cmdOK->click();
    });
    EXPECT_EQ(QString("2 200.00"), opened);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(first_, f.nrecno);
    // A star and the total right-aligned in 12 places make 13 characters; with both rows priced,
    // 20 more follow.
    EXPECT_EQ(QString("*      200.00"), f.sresults.left(13));
    EXPECT_EQ(13 + 20, f.sresults.size());
    EXPECT_EQ(QString("PS-77"), shown(f.txtReference));
    EXPECT_EQ(QString("200.00"), shown(f.txtPA304));
    EXPECT_EQ(QString("12.50"), shown(f.txtPA305));  // kept by ldiscountoverride
    // 12.50 / 200.00 = 6.25 percent.
    EXPECT_EQ(QString("6.25"), shown(f.txtPer1));
    EXPECT_EQ(QString("20.00"), shown(f.txtPA306));
    EXPECT_EQ(QString("5.00"), shown(f.txtPer2));
    EXPECT_EQ(QString("8.00"), shown(f.txtPer3));
    EXPECT_EQ(QString("0.00"), shown(f.txtPer2itc));
    EXPECT_TRUE(f.overrides().discount);
    // 5 percent of 207.50 is 10.375, rounded up to 10.38.
    EXPECT_EQ(QString("10.38"), shown(f.txtPA307));  // GST on 200.00 - 12.50 + 20.00
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    // Fatal, because the checks below index into rows that exist only after a save.
    ASSERT_EQ(frmPA_Inquiry::State::Idle, f.state());
    ASSERT_EQ(1u, rows("pa003").size());
    EXPECT_TRUE(rows("po001")[0].at("po160").asBool());
    for (const auto& row : rows("pt007")) EXPECT_EQ("*", textOf(row.at("pt716")));
}

TEST_F(Pa3OrdersTest, ASecondInvoiceOverTheSameRowsIsRefusedAndWritesNothing) {
    frmPA_Inquiry& f = add();
    take(f, 1, [](PART56x& p) { p.cmdOK->click(); });
    // Another clerk's invoice matches the rows while this one is open.
    {
        // A session of its own plays the other clerk, and it ends with this block, before Save is
        // clicked.
        std::unique_ptr<db::Session> other = newSession();
        db::Cursor& journal = other->use("pt007");
        for (journal.goTop(); !journal.eof(); journal.skip()) journal.replace("pt716", "*");
    }
    messages.expect("PURCHASE ORDER {0000101}", mb::kAnswerOk);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    // The refusal leaves the entry open, and the checks below show that neither the invoice tables
    // nor the order's mark were touched.
    EXPECT_EQ(frmPA_Inquiry::State::Add, f.state());
    EXPECT_TRUE(rows("pa003").empty());
    EXPECT_TRUE(rows("pa001").empty());
    EXPECT_FALSE(rows("po001")[0].at("po160").asBool());
}

TEST_F(Pa3OrdersTest, TheRatesFollowTheCountryAndAnAmountOf0KeepsNoDiscount) {
    // Order 102 has nothing received: closing the pricing prices nothing,
    // its discount on an amount of 0 is dropped.
    {
        db::Cursor& orders = session_->use("po001", "setup");
        // Record 2 is order 102, the second one appended in SetUp.
        orders.go(2);
        orders.replace("po143", Value::numeric(money("9.00")));
        session_->close("setup");
    }
    for (const char* country : {"USA", "CAN"}) {
        SCOPED_TRACE(country);
        {
            // The company row and the global country are changed together, and before add(), so
            // the new form finds them in agreement.
            db::Cursor& de = session_->use("de001", "setup");
            de.goTop();
            de.replace("de106", text(country));
            session_->close("setup");
        }
        app.appGlobals.gccountry = country;
        frmPA_Inquiry& f = add();
        take(f, 0, [](PART56x& p) { p.close(); });  // the close box
        // Closing the pricing still keeps the order chosen; only the priced rows are missing.
        EXPECT_EQ(2, f.nrecno);
        EXPECT_TRUE(f.sresults.isEmpty());
        EXPECT_EQ(QString("0.00"), shown(f.txtPA304));
        EXPECT_EQ(QString("0.00"), shown(f.txtPA305));
        // With an amount of 0 the percent shows 0.00, so no division by that amount comes through.
        EXPECT_EQ(QString("0.00"), shown(f.txtPer1));
        EXPECT_EQ(QString("20.00"), shown(f.txtPA306));
        const bool usa = std::string(country) == "USA";
        // USA takes the single rate of 6.50 from the order's po131 and no second rate; CAN shows
        // 5.00 and 8.00.
        EXPECT_EQ(QString(usa ? "6.50" : "5.00"), shown(f.txtPer2));
        EXPECT_EQ(QString(usa ? "0.00" : "8.00"), shown(f.txtPer3));
        EXPECT_EQ(QString("0.00"), shown(f.txtPer2itc));
        QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    }
}

TEST_F(Pa3OrdersTest, NothingSelectedChangesNothingAndTheReferenceIsCheckedWhenLeft) {
    frmPA_Inquiry& f = add();
    // Qt keeps the current item and the selection apart, so both are cleared. The handler is then
    // called directly, as there is no item to double-click.
    f.lstPurchaseNo->setCurrentItem(nullptr);
    f.lstPurchaseNo->clearSelection();
    f.lstPurchaseNo_dblclick();
    EXPECT_EQ(0, f.nrecno);
    EXPECT_EQ(QString(""), shown(f.txtReference));
    // The supplier has an invoice PS-77 already: the reference from the
    // order is compared only when the clerk leaves its box.
    writeDocument(kCompany, "ACME", "0000500", {{"INV", "10.00"}});
    {
        db::Cursor& lines = session_->use("pa001", "setup");
        lines.goTop();
        lines.replace("pa109", text("PS-77"));
        session_->close("setup");
    }
    // Cancelling the pricing still fills in the order's reference.
    take(f, 1, [](PART56x& p) { p.cmdCancel->click(); });
    EXPECT_EQ(QString("PS-77"), shown(f.txtReference));
    EXPECT_FALSE(f.duplicateInvoice());
    // Focus has to enter the box and leave it again to trigger the comparison; events are
    // processed after each move so that both are delivered.
    f.txtReference->setFocus();
    QCoreApplication::processEvents();
    f.txtPA304->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.duplicateInvoice());
}

TEST_F(Pa3OrdersTest, AnImportGivesTheSubtotalAndInvoiceNumberAndLeavesTheRest) {
    frmPA_Inquiry& f = add();
    take(f, 1, [](PART56x& p) { p.cmdOK->click(); });
    // Kept to show that the import leaves the earlier pricing's result alone.
    const QString results = f.sresults;
    QString seen;
    import(f, csv("INV-4410,FILTER-1,2,10.125\nINV-4410,BELT,1,45.00\nINV-4410,PLUG-7,4,0.25\n"),
           [&](OE_FRM5x& o) {
               // 2 x 10.125 + 1 x 45.00 + 4 x 0.25 = 20.25 + 45.00 + 1.00 = 66.25.
               seen = QString::number(o.grdLines->rowCount()) + " " + o.lblSubtotal->text() + " " +
                      o.lblInvoice->text();
    o.cmdOK->click();
});
EXPECT_EQ(QString("3 66.25 INV-4410"), seen);
EXPECT_EQ(QString("INV-4410"), shown(f.txtReference));
EXPECT_EQ(QString("66.25"), shown(f.txtPA304));
// The order's discount of 12.50 belonged to the old amount and does not survive the import.
EXPECT_EQ(QString("0.00"), shown(f.txtPA305));
EXPECT_EQ(QString("0.00"), shown(f.txtPer1));
EXPECT_EQ(QString("20.00"), shown(f.txtPA306));  // freight, rates and the order stay
EXPECT_EQ(QString("5.00"), shown(f.txtPer2));
EXPECT_EQ(first_, f.nrecno);
EXPECT_EQ(results, f.sresults);
// 5 percent of 86.25 is 4.3125, shown as 4.31.
EXPECT_EQ(QString("4.31"), shown(f.txtPA307));  // GST on 66.25 + 20.00
}  // namespace

TEST_F(Pa3OrdersTest, ARefusedOrClosedImportOrASubtotalOf0ChangesNothing) {
    frmPA_Inquiry& f = add();
    framework::ui::ctextbox* amount = f.txtPA304;
    // The quotes keep 12,5 together as one field, which is then refused as a number.
    messages.expect("Line 2: the quantity \"12,5\" is not a number", mb::kAnswerOk);
    import(f, csv("INV-1,A,1,2.00\nINV-1,B,\"12,5\",3.00\n"), [](OE_FRM5x& o) {
        EXPECT_FALSE(o.cmdOK->isEnabled());
    EXPECT_EQ(0, o.grdLines->rowCount());
    o.cmdCancel->click();
});
EXPECT_TRUE(messages.allAnswered());
    import(f, csv("INV-2,A,1,0.00\n"), [](OE_FRM5x& o) { o.cmdOK->click();
    }  // namespace torq::payables::ui
);
    import(f, csv("INV-3,A,1,5.00\n"), [](OE_FRM5x& o) { o.close();
    });
    // Checked once for all three imports: the refused file, the subtotal of 0.00 confirmed with
    // OK, and the valid file whose form was closed. Even the confirmed one leaves its invoice
    // number out of the reference.
    EXPECT_EQ(QString("0.00"), shown(amount));
    EXPECT_EQ(QString(""), shown(f.txtReference));
    }

    TEST_F(Pa3OrdersTest, TheImportButtonDoesNothingOutsideAdd) {
        // Static so that the lambda below can count without a capture.
        static int opened = 0;
        // The real import form is taken out of the registry first, then replaced by one that
        // counts its openings and returns no answer.
        registry.remove("OE_FRM5x");
        registry.add("OE_FRM5x", framework::testing::answering([](QVariant*) {
                         ++opened;
                         return std::optional<QVariant>();
                     }));
        frmPA_Inquiry& f = open();  // Idle: no control number, the boxes disabled
        QTest::mouseClick(f.cmdPartImport, Qt::LeftButton);
        EXPECT_EQ(0, opened);
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);  // Add
        QTest::mouseClick(f.cmdPartImport, Qt::LeftButton);
        // The same click now opens the form once, so it was the state that held it back before.
        EXPECT_EQ(1, opened);
        EXPECT_TRUE(messages.shown.empty());
    }

    }  // namespace
    }  // namespace torq::payables::ui
