// The payment entry offscreen: the pick list and the supplier panel, the
// grid's tick and amount cells over the edge cases of the discount and of
// a credit, the on-account amount, the apply boxes and the banner, the
// payment memory, the cheque-number box, the Save back to the supplier or
// to the Add state, the cheque printed from the screen under option 66,
// and the buttons that open other screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "framework/app_ids.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/integration_record.h"
#include "payables/payment_reversal.h"
#include "payables/ui/pa5_frm.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "shell/ui/shared_forms.h"
#include "support/payment_fixture.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::cbaseform;
using framework::ui::FormContext;

// The fixture runs the payment screen against the base class's tables with scripted forms and
// messages around it. A test calls open() first, then pickListed(), because the helpers below read
// the form's own oGrid cursor and need a form that exists and rows that are loaded. Documents are
// named by their number and not by their grid position, so a test survives a change of the grid's
// order.
class PaymentScreenTest : public testing::PaymentTest {
  protected:
    // This can run more than once in a single test: the tests with a case table call TearDown()
    // and SetUp() themselves to give each case fresh tables. Whatever a case wants to change in
    // the app globals must therefore be set after this call, since it puts CLERK and the company
    // back.
    void SetUp() override {
        testing::PaymentTest::SetUp();
        app.appGlobals.gcdealercode = testing::kCompany;
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        // The registry is a member and outlives TearDown(), so on a second SetUp() its forms are
        // already there. The early return keeps them from being registered twice and goes straight
        // to the part that belongs to each run.
        if (!registry.names().isEmpty()) return finishSetUp();
        registerPaymentEntry(registry);
        shell::ui::registerSharedForms(registry);
        // Registers a scripted form that notes its opening in opened and then gives its answer.
        // The note is the name, followed by a blank and the argument if there is one: the supplier
        // look-up gives "su_srch AP-PAYMENT-ENTRY", while a form opened without an argument gives
        // just "misc/gl720".
        const auto standIn = [this](const char* name, std::function<QVariant()> answer) {
            registry.add(name,
                         framework::testing::answering(
                             [this, name, answer](QVariant* a) -> std::optional<QVariant> {
                                 opened.push_back(name + (a ? " " + a->toString() : QString()));
                                 return answer();
                             }));
        };
        // The answer is read through this at the moment the form opens, not when it is registered,
        // so a test may change lookupAnswer between two clicks. The same holds for stock below.
        standIn("su_srch", [this] { return QVariant(lookupAnswer); });
        standIn("cu_srch", [] { return QVariant(QString(testing::kCustomer)); });
        standIn("misc/gl710", [this] { return QVariant(stock); });
        standIn("misc/pa5b_frm", [] { return QVariant(); });
        standIn("misc/cc_srch", [] { return QVariant(QString("EXIT")); });
        standIn("misc/gl720", [] { return QVariant(QString()); });
        finishSetUp();
    }
    // The part of the set-up that each run needs again: the context is pointed at the current
    // location_, and the currency and company rows are written anew. The CAN row is what the
    // currency box later shows as "CAN  CANADIAN DOLLAR".
    void finishSetUp() {
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        session_->use("cr001", "setup")
            .append({{"cr100", Value::character(testing::kCompany)},
                     {"cr101", Value::character("CAN")},
                     {"cr102", Value::numeric(testing::money("1.00"))},
                     {"cr103", Value::character("CANADIAN DOLLAR")}});
        session_->close("setup");
        // The layout letter goes into the table here and nowhere else, so a test that wants
        // another letter must set the member before SetUp() runs.
        session_->use("de001", "setup").append({{"de1k2", Value::character(letter)}});
        session_->close("setup");
        // Messages of the report layer are swallowed by an empty hook, apart from the scripted
        // messages of the screen, which go through context.messages.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    // The form is destroyed before the base class tears down, because it was built on a context
    // that points at the base's location_. The hook is global to the report layer and is taken off
    // here so that it does not carry over into other tests.
    void TearDown() override {
        report::setMessageHook({});
        form.reset();
        testing::PaymentTest::TearDown();
    }

    // Builds, starts and shows the screen, and keeps it in form; the reference is good until form
    // is reset or open() is called again. The new form is constructed before the assignment
    // destroys the old one, so loops that open several call form.reset() first to avoid having two
    // alive at once.
    frmPA_Payment& open() {
        form = std::make_unique<frmPA_Payment>(context, nullptr);
        form->setFormClass("misc/pa5_frm");
        EXPECT_TRUE(form->start());
        form->show();
        // Each output is turned to a PDF with a file name of its own. That keeps the tests off a
        // real printer and lets them tell by the file alone which way a cheque went.
        for (auto* r :
             {&form->destinations.continuous, &form->destinations.sheets,
              &form->destinations.envelopes, &form->destinations.duplicate, &form->sheetsToPrinter})
            r->destination = report::Destination::Pdf;
        form->destinations.continuous.fileName = file("continuous.pdf");
        form->destinations.sheets.fileName = file("sheets.pdf");
        form->destinations.envelopes.fileName = file("envelopes.pdf");
        form->destinations.duplicate.fileName = file("duplicate.pdf");
        form->sheetsToPrinter.fileName = file("printer.pdf");
        return *form;
    }
    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
    bool printed(const char* name) const { return fs::exists(file(name)); }
    // The temporary directory belongs to the fixture, so a file stays there until it is removed or
    // the fixture ends. A second print to the same file is proved only if the first one is
    // forgotten in between.
    void forget(const char* name) const { fs::remove(file(name)); }

    // The grid row (1-based) of a document.
    int rowOf(const std::string& document) {
        db::Cursor& grid = form->session()->cursor("oGrid");
        int n = 0;
        for (grid.goTop(); !grid.eof(); grid.skip()) {
            ++n;
            if (grid.text("c2") == document) return n;
        }
        ADD_FAILURE() << "no row " << document;
        return 0;
    }
    // Gives the row's amount to pay and its discount, in that order, as text with two decimals. It
    // moves the grid's cursor to that row.
    std::pair<std::string, std::string> amounts(const std::string& document) {
        db::Cursor& grid = form->session()->cursor("oGrid");
        grid.go(rowOf(document));
        return {grid.decimal("c8").toString(2), grid.decimal("c11").toString(2)};
    }
    bool selected(const std::string& document) {
        db::Cursor& grid = form->session()->cursor("oGrid");
        grid.go(rowOf(document));
        return grid.value("c1").asBool();
    }
    std::string amount() { return form->txtAmount->value()->asDecimal().toString(2); }
    // A toggle, not a set: a second call for the same document unticks it, and several tests use
    // it that way.
    void tick(const std::string& document) { form->tickCell->toggle(rowOf(document)); }
    // Leaves the amount cell with this text, as a user does after typing, and returns whether the
    // cell accepted it. The cell may still correct the amount, so a test reads the result back
    // through amounts().
    bool type(const std::string& document, const char* text) {
        return form->amountCell->leave(rowOf(document), text);
    }
    // The value is set from code, so no focus leaves the box; validate() is called by hand to run
    // what the box does once an amount has been entered.
    void typeInto(framework::ui::ctextbox* box, const char* text) {
        box->setValue(Value::numeric(testing::money(text)));
        box->validate();
    }

    QTemporaryDir dir;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::unique_ptr<frmPA_Payment> form;
    std::vector<QString> opened;
    // "EXIT" is the answer of a look-up left without a choice; the screen then stays in its Add
    // state. A supplier number here makes the look-up return that supplier.
    QString lookupAnswer = "EXIT";
    // The paper chosen when a cheque is printed, as the answer of misc/gl710: 1 goes to
    // continuous.pdf, 2 to sheets.pdf and 3 to envelopes.pdf.
    int stock = 2;
    const char* letter = "";
};

TEST_F(PaymentScreenTest, AnEmptyBankListSaysInTheStatusBarWhichSetUpFillsIt) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    // With the integration's bank account in the chart, the title; with the
    // account gone from the chart, the list is empty and the bar says why.
    for (const bool charted : {true, false}) {
        // The order matters: the change to the integration record stays in the tables, so the pass
        // with the charted account has to come before the one without it.
        SCOPED_TRACE(charted);
        if (!charted) {
            db::Cursor& gl005 = session_->use("gl005", "setup");
            gl005.goTop();
            // All of these fields are changed together, since the list must come out wholly empty:
            // a single bank still found in the chart would leave an entry in it and no reason for
            // the hint.
            for (const char* bank :
                 {"gl503", "gl524", "gl525", "gl504", "gl526", "gl527", "gl544", "gl545", "gl546",
                  "gl5e4", "gl5e5", "gl5e6", "gl5e7", "gl5e8", "gl5e9", "gl5f0"})
                gl005.replace(bank, Value::character("7777"));
            session_->close("setup");
        }
        frmPA_Payment& f = open();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        EXPECT_EQ(charted, f.cmbBank->count() > 0);
        if (charted)
            EXPECT_NE(QString(ledger::kEmptyBankListHint), bar.status);
        else
            EXPECT_EQ(QString(ledger::kEmptyBankListHint), bar.status);
        // The form's context points at bar, which is local to this test, so the form has to go
        // before bar does. The reset also makes the next pass build its bank list from the changed
        // record.
        form.reset();
    }
}

// Driven as a user drives it: a single click only chooses the row; a
// double click on it, or Enter on the chosen row, loads the supplier as the
// look-up does.
TEST_F(PaymentScreenTest, ADoubleClickOrEnterOnAPendingSupplierLoadsIt) {
    for (const char* how : {"double click", "Enter"}) {
        SCOPED_TRACE(how);
        frmPA_Payment& f = open();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        ASSERT_EQ(2, f.lstSuppliers->model()->rowCount());
        // Mouse events go to the list's viewport, because visualRect() answers in viewport
        // coordinates; the Enter key further down goes to the list itself, which holds the
        // keyboard focus after the click.
        QWidget* rows = f.lstSuppliers->viewport();
        const QPoint first =
            f.lstSuppliers->visualRect(f.lstSuppliers->model()->index(0, 0)).center();
        // The single click comes first for both ways of loading. The Add caption and the empty
        // panel after it prove that choosing a row loads nothing, so the load seen afterwards is
        // the work of the double click or of Enter.
        QTest::mouseClick(rows, Qt::LeftButton, {}, first);
        EXPECT_EQ("Add", f.cmdSave->text());
        EXPECT_TRUE(f.txtPanel[0]->text().trimmed().isEmpty());
        if (std::string(how) == "Enter")
            QTest::keyClick(f.lstSuppliers, Qt::Key_Return);
        else
            QTest::mouseDClick(rows, Qt::LeftButton, {}, first);
        EXPECT_EQ(testing::kSupplier, f.lcfilter);
        EXPECT_EQ("Save", f.cmdSave->text());
        EXPECT_EQ(testing::kPayee, f.txtPanel[0]->text().toStdString());
        form.reset();
    }
}

// The grid's two columns without a caption say what they hold.
TEST_F(PaymentScreenTest, TheUncaptionedGridColumnsSayWhatTheyHold) {
    frmPA_Payment& f = open();
    const QAbstractItemModel* grid = f.Grid1->model();
    // These are the two blank entries in the list of headings in the test of the headings' widths.
    // If a column is added or moved, both tests have to follow.
    for (int column : {0, 5}) {
        EXPECT_EQ("", grid->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_FALSE(grid->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty())
            << column;
    }
    EXPECT_EQ("Invoice No.", grid->headerData(1, Qt::Horizontal).toString().toStdString());
}

TEST_F(PaymentScreenTest, ThePickListHoldsSuppliersWithOpenItemsAndADoubleClickLoadsOne) {
    frmPA_Payment& f = open();
    ASSERT_EQ(2, f.lstSuppliers->model()->rowCount());
    EXPECT_EQ("Add", f.cmdSave->text());
    EXPECT_EQ("Exit", f.cmdExit->text());
    EXPECT_TRUE(f.cmdHistory->isEnabled());
    EXPECT_FALSE(f.txtCheque->isEnabled());
    // pickListed() counts from 1, unlike the model's index used for a click: 1 is kSupplier and 2
    // is kOtherSupplier.
    f.pickListed(1);
    EXPECT_EQ(testing::kSupplier, f.lcfilter);
    EXPECT_EQ("Save", f.cmdSave->text());
    EXPECT_EQ("Cancel", f.cmdExit->text());
    EXPECT_FALSE(f.cmdHistory->isEnabled());
    EXPECT_FALSE(f.chkAutoPayment->isEnabled());
    EXPECT_TRUE(f.txtCheque->isEnabled());
    EXPECT_EQ(testing::kPayee, f.txtPanel[0]->text().toStdString());
    EXPECT_EQ("PO BOX 77", f.txtPanel[1]->text().toStdString());
    EXPECT_EQ("KANATA", f.txtPanel[3]->text().toStdString());
    EXPECT_EQ(testing::kPayee, f.payee.name);
    EXPECT_EQ("KANATA, ON   K2K 1X1   ", f.payee.address[1]);
    EXPECT_EQ(5, f.Grid1->model()->rowCount());
    // The five balances net to this figure: 100.00 + 200.00 + 100.00 for the invoices, less the
    // credits of 150.00 and 50.00, gives 200.00.
    EXPECT_EQ("200.00", f.txtAgeing[0]->value()->asDecimal().toString(2));
    EXPECT_EQ("CAN", f.cmbCurrency->currentData().toString().toStdString());
    EXPECT_EQ("CAN  CANADIAN DOLLAR", f.cmbCurrency->currentText().toStdString());
    f.cmdExit->click();
    EXPECT_EQ("Add", f.cmdSave->text());
    EXPECT_EQ(0, f.Grid1->model()->rowCount());
    EXPECT_TRUE(f.lcfilter.empty());
}

// The grid's headings show whole at the header's own font, each within its
// column and every column in view, on a screen 1024 wide.
TEST_F(PaymentScreenTest, TheGridsHeadingsShowWholeWithEveryColumnInView) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    f.resize(1000, f.height());
    QApplication::processEvents();
    // A resize cannot go below the form's minimum width. If the form stayed wider than asked, the
    // column checks below would pass without saying anything about a small screen, so the test
    // stops here.
    ASSERT_LE(f.width(), 1000);
    const QHeaderView* header = f.Grid1->horizontalHeader();
    // The headings are compared exactly, and the blank at the end of "Balance ", "Amount " and
    // "Discount " is part of them.
    const QStringList headings = {"", "Invoice No.", "Type",    "Date",      "Balance ",
                                  "", "Currency",    "Amount ", "Discount ", "Remarks"};
    ASSERT_EQ(int(headings.size()), f.Grid1->model()->columnCount());
    for (int i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headings[i], f.Grid1->model()->headerData(i, Qt::Horizontal).toString());
        // The width needed is asked of the style, with the header's own font and margins, and not
        // taken from the text alone. A heading that just fits as bare text would still be cut once
        // the style has added its margins.
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = headings[i];
        const QSize needed =
            header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        EXPECT_GE(header->sectionSize(i), needed.width());
        EXPECT_FALSE(header->isSectionHidden(i));
        // A section can be wide enough and still lie outside the view. Its left edge must not be
        // negative and its right edge must not pass the viewport, so no column needs scrolling.
        EXPECT_GE(header->sectionViewportPosition(i), 0);
        EXPECT_LE(header->sectionViewportPosition(i) + header->sectionSize(i),
                  header->viewport()->width());
    }
    // Not fitted by a smaller font.
    EXPECT_GE(header->font().pointSizeF(), QApplication::font().pointSizeF());
}

TEST_F(PaymentScreenTest, TheAmountCellHoldsEachDocumentToItsBalance) {
    struct Case {
        const char* document;
        const char* typed;  // null: the tick alone
        const char* amount;
        const char* discount;
    };
    // The cases run in order on one form, each starting from what the last one left. Invoice
    // 1000001 has 100.00 open and 2.00 offered: the tick gives 98.00 and 2.00, typing 60.00 makes
    // the other 40.00 the discount, and 120.00 or -5.00 falls back to 100.00. The credit of 50.00
    // mirrors this: -20.00 stands with no discount, while -80.00 and 10.00 both become -50.00.
    const Case cases[] = {
        {"1000001", nullptr, "98.00", "2.00"},   {"1000001", "100.00", "100.00", "0.00"},
        {"1000001", "60.00", "60.00", "40.00"},  {"1000001", "120.00", "100.00", "0.00"},
        {"1000001", "-5.00", "100.00", "0.00"},  {"*100007", nullptr, "-50.00", "0.00"},
        {"*100007", "-20.00", "-20.00", "0.00"}, {"*100007", "-80.00", "-50.00", "0.00"},
        {"*100007", "10.00", "-50.00", "0.00"},
    };
    frmPA_Payment& f = open();
    f.pickListed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " " + (c.typed ? c.typed : "tick"));
        // A case without typed text ticks its row; the typed cases after it need that row still
        // ticked, which the assertion below checks before anything is typed.
        if (!c.typed) tick(c.document);
        ASSERT_TRUE(selected(c.document));
        if (c.typed) {
            EXPECT_TRUE(type(c.document, c.typed));
        }
        EXPECT_EQ(std::pair(std::string(c.amount), std::string(c.discount)), amounts(c.document));
        // The payment equals the cell's amount because just one document is ticked at a time,
        // which is why the invoice is unticked after its last case.
        EXPECT_EQ(c.amount, amount());
        if (std::string(c.document) == "1000001" && c.typed && std::string(c.typed) == "-5.00")
            tick(c.document);  // unticked: the credit is taken alone from here on
    }
    tick("1000002");
    EXPECT_EQ("150.00", amount());  // 200.00 less the credit taken
    // The second tick on the credit takes it off again: both of its cells return to 0.00, and the
    // payment goes from 150.00 back to the invoice's full 200.00.
    tick("*100007");
    EXPECT_EQ(std::pair(std::string("0.00"), std::string("0.00")), amounts("*100007"));
    EXPECT_EQ("200.00", amount());
}

TEST_F(PaymentScreenTest, ADiscountOfferedBeyondTheBalanceGivesTheWholeBalance) {
    // The offer of 45.00 is more than the 30.00 open. Taking it off would leave -15.00 to pay, so
    // the row gets the whole 30.00 and no discount. The document is added before the screen opens
    // so that the grid loads it.
    addDocument(testing::kSupplier, "1000030", "INV", "30.00", "A-130", "45.00");
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000030");
    EXPECT_EQ(std::pair(std::string("30.00"), std::string("0.00")), amounts("1000030"));
}

TEST_F(PaymentScreenTest, OnAccountAloneIsThePaymentAndAnApplyBoxWaitsForZero) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    // An amount on account ticks its own box and is the whole payment while no document is ticked.
    // Unticking the box below takes the 300.00 out again.
    typeInto(f.txtOnAccount, "300.00");
    EXPECT_TRUE(f.chkOnAccount->isChecked());
    EXPECT_EQ("300.00", amount());
    f.chkOnAccount->click();
    EXPECT_EQ("0.00", amount());
    tick("1000002");
    EXPECT_FALSE(f.chkApplyCreditNote->isEnabled());
    // The box is greyed while the payment is 200.00. It is enabled by force here to show that the
    // click itself also refuses, so the rule does not rest on the greying alone.
    f.chkApplyCreditNote->setEnabled(true);
    f.chkApplyCreditNote->click();
    EXPECT_FALSE(f.chkApplyCreditNote->isChecked());
    tick("1000002");
    EXPECT_TRUE(f.chkApplyCreditNote->isEnabled());
    f.chkApplyCreditNote->click();
    EXPECT_TRUE(f.chkApplyCreditNote->isChecked());
    EXPECT_TRUE(f.lblBanner->isVisibleTo(&f));
    EXPECT_EQ("APPLY CREDIT NOTE TO INVOICE", f.lblBanner->text().toStdString());
    EXPECT_EQ(frmPA_Payment::kBannerHeight, f.nHeight);
    EXPECT_FALSE(f.txtCheque->isEnabled());
    // The two apply boxes exclude each other: with the credit note box ticked, a click on this one
    // does not take.
    f.chkApplyOnAccount->click();
    EXPECT_FALSE(f.chkApplyOnAccount->isChecked());
    f.chkApplyCreditNote->click();
    EXPECT_EQ(frmPA_Payment::kNormalHeight, f.nHeight);
    EXPECT_TRUE(f.txtCheque->isEnabled());
    EXPECT_FALSE(f.txtDiscount->isEnabled());
}

TEST_F(PaymentScreenTest, TheMemoryComesBackOnceAndAnEmptyOneOnlyCancels) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    // With nothing ticked there is nothing to remember: no row is written to pa001h, and the
    // button just returns the screen to Add as Cancel does.
    f.cmdMemory->click();
    EXPECT_EQ("Add", f.cmdSave->text());
    EXPECT_EQ(0u, live("pa001h").size());
    f.pickListed(1);
    tick("1000002");
    type("1000002", "150.00");
    f.cmdMemory->click();
    EXPECT_EQ("Add", f.cmdSave->text());
    // Loading the supplier brings back the tick and the typed 150.00, with the 50.00 left of the
    // 200.00 as the discount. It also uses the memory up: after the Cancel below, the next load
    // finds the invoice unticked.
    f.pickListed(1);
    EXPECT_TRUE(selected("1000002"));
    EXPECT_EQ(std::pair(std::string("150.00"), std::string("50.00")), amounts("1000002"));
    EXPECT_EQ("150.00", amount());
    f.cmdExit->click();
    f.pickListed(1);
    EXPECT_FALSE(selected("1000002"));
    EXPECT_EQ(0u, rows("pa004").size());
}

TEST_F(PaymentScreenTest, ACardWordIsUpperCasedAndADuplicateNumberKeepsTheBox) {
    // An earlier card payment's line: the word is accepted all the same.
    addDocument(testing::kSupplier, "1000031", "INV", "10.00", "A-131", "0.00", "VISA");
    frmPA_Payment& f = open();
    f.pickListed(1);
    // A card word in the cheque box brings this message but is accepted. It is raised to upper
    // case, and the earlier line that already carries VISA does not count as a duplicate.
    messages.expect("[ CHEQUE PRINTING ]", mb::kAnswerOk);
    f.txtCheque->setText("visa");
    EXPECT_TRUE(f.txtCheque->validate());
    EXPECT_EQ("VISA", f.txtCheque->text().toStdString());
    // The number is typed in lower case and still meets the CHQ-5 already held for this supplier.
    // A refused validate() keeps the user in the box; 7001 is free and passes.
    messages.expect("DUPLICATE CHEQUE#", mb::kAnswerOk);
    f.txtCheque->setText("chq-5");
    EXPECT_FALSE(f.txtCheque->validate());
    f.txtCheque->setText("7001");
    EXPECT_TRUE(f.txtCheque->validate());
}

TEST_F(PaymentScreenTest, ASaveStaysOnTheSupplierWhileItOwesAndReturnsToAddWhenNot) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    // Two of the supplier's five documents are paid, so three rows remain and the screen stays on
    // the supplier. The second supplier has nothing left after its payment, which sends the screen
    // back to Add and shortens the pending list to one.
    tick("1000002");
    tick("1000003");
    f.cmdSave->click();
    EXPECT_EQ(1u, rows("pa004").size());
    EXPECT_EQ(testing::kSupplier, f.lcfilter);
    EXPECT_EQ("Save", f.cmdSave->text());
    EXPECT_EQ(3, f.Grid1->model()->rowCount());
    EXPECT_FALSE(f.cmdHistory->isEnabled());
    f.cmdExit->click();
    f.pickListed(2);
    EXPECT_EQ(testing::kOtherSupplier, f.lcfilter);
    tick("1000005");
    f.cmdSave->click();
    EXPECT_EQ(2u, rows("pa004").size());
    EXPECT_EQ("Add", f.cmdSave->text());
    EXPECT_EQ(1, f.lstSuppliers->model()->rowCount());
}

// A payment taken back on the reversal screen opens its invoices again: back
// on the payment entry, its supplier is in the pending list once more.
// The payment screen beside the tables a take-back writes its audit rows to.
class PaymentScreenWithAuditTest : public PaymentScreenTest {
  protected:
    // The tables of the base fixture are kept and the audit and id tables added to the same
    // catalogue, since the test below both saves a payment and takes it back.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = PaymentScreenTest::makeCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }
};

TEST_F(PaymentScreenWithAuditTest, APaymentTakenBackBringsItsSupplierBackIntoThePendingList) {
    // Starts at -1 so that a reversal form that was not opened can be told from one that ran and
    // took back nothing, which would give 0.
    int taken = -1;
    // Registered again under the name SetUp() already used, so this answer takes the place of the
    // scripted one. It does the reversal screen's work without its window: it lists the current
    // payments and takes every one of them back.
    registry.add("misc/pa5b_frm",
                 framework::testing::answering([&](QVariant*) -> std::optional<QVariant> {
                     TakeBackRequest request;
                     request.company = testing::kCompany;
                     request.user = "CLERK";
                     request.mode = ReversalMode::Current;
                     for (const ListedPayment& p :
                          reversal_list(*session_, {testing::kCompany, ReversalMode::Current,
                                                    false, Date::today()}))
                         request.payments.push_back(
                             {p.supplier, p.syncId, p.cheque, p.date, p.amount.abs()});
                     taken = take_back_payments(*session_, request).taken;
                     return QVariant();
                 }));
    frmPA_Payment& f = open();
    ASSERT_EQ(2, f.lstSuppliers->model()->rowCount());
    f.pickListed(2);
    ASSERT_EQ(testing::kOtherSupplier, f.lcfilter);
    tick("1000005");
    f.txtCheque->setFocus();
    QTest::keyClicks(f.txtCheque, "7001");
    f.cmdSave->click();
    ASSERT_EQ("Add", f.cmdSave->text());
    ASSERT_EQ(1, f.lstSuppliers->model()->rowCount());
    // The count is read right after the click, with the form neither reopened nor reloaded by the
    // test. The screen itself must read its pending list again once the reversal form has closed.
    QTest::mouseClick(f.cmdReverseCurrent, Qt::LeftButton);
    EXPECT_EQ(1, taken);
    EXPECT_EQ(2, f.lstSuppliers->model()->rowCount());
}

TEST_F(PaymentScreenTest, TheSupplierLookUpLoadsWhatItReturnsAndExitLeavesTheAddState) {
    frmPA_Payment& f = open();
    f.cmdSave->click();
    EXPECT_EQ("Add", f.cmdSave->text());
    lookupAnswer = testing::kOtherSupplier;
    f.cmdSave->click();
    EXPECT_EQ(testing::kOtherSupplier, f.lcfilter);
    // Both clicks must have reached the look-up, the first one answered with "EXIT" included. One
    // entry would mean that the Add state had not opened it again.
    EXPECT_EQ((std::vector<QString>{"su_srch AP-PAYMENT-ENTRY", "su_srch AP-PAYMENT-ENTRY"}),
              opened);
}

TEST_F(PaymentScreenTest, APrintedChequeIsSavedOnlyUnderOption66AfterSheetsOrEnvelopes) {
    struct Case {
        const char* name;
        bool option66;
        const char* user;
        int stock;
        const char* output;  // the file the print went to
        size_t written;      // pa008 rows after the print
    };
    // A stored cheque needs three things at once: option 66, a user other than SUPERVISOR, and
    // sheets or envelopes as the paper. Each case with 0 rows lacks just one of them.
    const Case cases[] = {
        {"option off", false, "CLERK", 2, "sheets.pdf", 0},
        {"sheets", true, "CLERK", 2, "sheets.pdf", 1},
        {"continuous", true, "CLERK", 1, "continuous.pdf", 0},
        {"envelope", true, "CLERK", 3, "envelopes.pdf", 1},
        {"supervisor", true, "SUPERVISOR", 2, "sheets.pdf", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on fresh tables, so the row counts are its own and invoice 1000002 is
        // open again. The globals set below come after SetUp(), which would otherwise overwrite
        // the user.
        TearDown();
        SetUp();
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        // The options are a string with one character for each option, counted from 0 here: option
        // 66 stands at index 65.
        if (c.option66) app.appGlobals.gccompaccessoptions[65] = '1';
        app.appGlobals.gcid = c.user;
        stock = c.stock;
        frmPA_Payment& f = open();
        f.pickListed(1);
        tick("1000002");
        f.txtCheque->setText("8001");
        // The question depends on the option and the user, not on the paper: continuous stock is
        // asked about too, although nothing is stored for it.
        const bool asks = c.option66 && std::string(c.user) != "SUPERVISOR";
        if (asks) messages.expect("ARE YOU SURE YOU WANT TO [PRINT] CHECK?", mb::kAnswerYes);
        f.cmdPrint->click();
        EXPECT_TRUE(printed(c.output));
        EXPECT_EQ(c.written, rows("pa008").size());
        EXPECT_EQ(c.written, rows("gl006").size());
        if (c.stock == 3) {
            EXPECT_EQ("pa905", f.printedLayout);
        }
        // Only the cases that neither store nor ask are printed twice. The continuous case also
        // stores nothing, but a second print there would ask again and need another scripted
        // answer.
        if (c.written == 0 && !asks) {
            forget(c.output);
            f.cmdPrint->click();  // printed again, still nothing stored
            EXPECT_TRUE(printed(c.output));
            EXPECT_EQ(0u, rows("pa004").size());
        }
        EXPECT_TRUE(messages.allAnswered());
    }
}

TEST_F(PaymentScreenTest, TheCopiesBoxAndTheLayoutLetterChooseWhereSheetsGo) {
    struct Case {
        const char* letter;
        int copies;  // the box's row: 0 one copy, 1 several
        const char* layout;
        const char* output;
    };
    // No letter and "a" both give pa910, and "C" gives pa913. The copies box decides the way out:
    // one copy goes to the sheets, while several go to the file set for sheetsToPrinter.
    const Case cases[] = {{"", 0, "pa910", "sheets.pdf"},
                          {"a", 0, "pa910", "sheets.pdf"},
                          {"C", 1, "pa913", "printer.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TearDown();
        // Set between TearDown() and SetUp(), because SetUp() writes the letter into the company's
        // row and a later change would not reach the table.
        letter = c.letter;
        SetUp();
        frmPA_Payment& f = open();
        f.pickListed(1);
        tick("1000002");
        f.txtCheque->setText("8002");
        f.cmbCopies->setCurrentIndex(c.copies);
        f.cmdPrint->click();
        EXPECT_EQ(c.layout, f.printedLayout);
        EXPECT_TRUE(printed(c.output));
    }
}

TEST_F(PaymentScreenTest, NothingPrintsForACardABlankNumberOrAPaymentTheSaveRefuses) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    f.cmdPrint->click();  // nothing selected
    tick("1000002");
    f.cmdPrint->click();  // a blank number: the print run prints it
    f.txtCheque->setText("8003");
    f.cmbCard->setCurrentIndex(0);
    f.cmdPrint->click();
    // None of the three prints got as far as the question about the paper, which would have left
    // misc/gl710 in opened.
    EXPECT_TRUE(opened.empty());
}

TEST_F(PaymentScreenTest, ASaveOrPrintTheValuesRefuseSaysWhyAndWritesNothing) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000002");
    f.txtCheque->setText("8004");
    f.txtDiscount->setValue(Value::numeric(Decimal::parse("999999.00")));
    messages.expect("The discount of 999999.00 is more than the", mb::kAnswerOk);
    f.cmdSave->click();
    // The message is expected a second time because Print makes the same check as Save. It does so
    // before asking for the paper, so opened stays empty and no cheque is printed for a payment
    // that could not be saved.
    messages.expect("The discount of 999999.00 is more than the", mb::kAnswerOk);
    f.cmdPrint->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(0u, rows("pa004").size());
    EXPECT_TRUE(opened.empty());
}

TEST_F(PaymentScreenTest, TheButtonsOpenTheirScreensWithTheirWords) {
    frmPA_Payment& f = open();
    f.cmdReverseCurrent->click();
    f.cmdReverseHistory->click();
    f.cmdReverseCard->click();
    f.cmdModify->click();
    f.cmdHistory->click();
    f.cmdCardUpdate->click();  // no card account loaded: nothing
    EXPECT_EQ(
        (std::vector<QString>{"misc/pa5b_frm CURRENT", "misc/pa5b_frm HISTORY",
                              "misc/pa5b_frm CREDIT CARD", "misc/pa5b_frm MODIFY", "misc/gl720"}),
        opened);
    f.pickListed(1);
    f.cmdCardUpdate->click();  // an ordinary supplier: nothing
    // Still five: the card update does nothing with no account loaded, and nothing for an ordinary
    // supplier either.
    EXPECT_EQ(5u, opened.size());
    f.cmdExit->click();
    f.cmdCardReconcile->click();  // the look-up answers "EXIT"
    // The word passed to the card look-up is compared as it stands, with an underscore before
    // ENTRY where the supplier look-up gets a hyphen.
    EXPECT_EQ("misc/cc_srch AP-PAYMENT_ENTRY", opened.back());
    EXPECT_EQ("Add", f.cmdSave->text());
}

// Two pairs of buttons share a caption: the words just above each say what
// it does, the credit-card take-back among them.
TEST_F(PaymentScreenTest, TheWordsAboveEachTakeBackButtonSayWhatItTakesBack) {
    frmPA_Payment& f = open();
    f.resize(1013, 640);
    // The layout has to settle after the resize, since the positions of the labels and buttons are
    // read straight from the screen.
    QApplication::processEvents();
    // Finds the visible label nearest above a button. A label counts if it ends no lower than the
    // button's top and overlaps it sideways. QRect's bottom() is the last row inside the
    // rectangle, so a label that touches the button has a gap of 1. Line breaks in the words are
    // turned into blanks for the comparison.
    const auto above = [&](QWidget* button) {
        const QRect b(button->mapTo(&f, QPoint(0, 0)), button->size());
        QString nearest;
        int gap = 1 << 20;
        for (QLabel* label : f.findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            const QRect l(label->mapTo(&f, QPoint(0, 0)), label->size());
            if (l.bottom() > b.top() || l.right() < b.left() || l.left() > b.right()) continue;
            if (b.top() - l.bottom() < gap) {
                gap = b.top() - l.bottom();
                nearest = label->text();
            }
        }
        return nearest.replace('\n', ' ');
    };
    struct Case {
        QWidget* button;
        const char* words;
    } cases[] = {{f.cmdReverseCurrent, "REVERSE/CANCEL FUNCTION"},
                 {f.cmdReverseHistory, "REVERSE/CANCEL FUNCTION"},
                 {f.cmdReverseCard, "REVERSE/CANCEL CREDIT CARD"},
                 {f.cmdModify, "MODIFY PAYMENT FUNCTION"}};
    for (const Case& c : cases) EXPECT_EQ(QString(c.words), above(c.button)) << c.words;
}

TEST_F(PaymentScreenTest, ACustomerApplicationWarnsAndCreditsTheCustomer) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000002");
    // The click opens the customer look-up, which the fixture answers with kCustomer. The cheque
    // box is then closed, because the amount goes to the customer's account and no cheque is
    // written.
    f.chkApplyPaymentCustomer->click();
    EXPECT_EQ(testing::kCustomer, f.customer);
    EXPECT_EQ("-  ANNA BERG", f.lblCustomer->text().toStdString());
    EXPECT_FALSE(f.txtCheque->isEnabled());
    EXPECT_EQ("APPLY PAYMENT TO CUSTOMER ACCOUNT IN RECEIVABLES",
              f.lblBanner->text().toStdString());
    messages.expect("ACCOUNTING MANAGER MUST ENTER JOURNAL ENTRY", mb::kAnswerOk);
    f.cmdSave->click();
    // The save writes one row to the receivables and no payment row: the money does not leave
    // through a bank.
    EXPECT_EQ(1u, live("ar001").size());
    EXPECT_EQ(0u, rows("pa004").size());
}

TEST_F(PaymentScreenTest, APrintWhoseSaveIsRefusedSaysTheChequeWasNotRecorded) {
    app.appGlobals.gccompaccessoptions = QString(200, '0');
    app.appGlobals.gccompaccessoptions[65] = '1';
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000002");
    // The number is put in with setText() and not validated, so the duplicate is first met by the
    // save that follows the print. The three messages are expected in that order: the question,
    // the duplicate, then the warning that paper exists without a record.
    f.txtCheque->setText("CHQ-5");  // the on-account item's number: taken for this supplier
    messages.expect("[PRINT] CHECK?", mb::kAnswerYes);
    messages.expect("DUPLICATE CHEQUE#", mb::kAnswerOk);
    messages.expect("PRINTED BUT THE PAYMENT WAS NOT RECORDED", mb::kAnswerOk);
    f.cmdPrint->click();
    EXPECT_TRUE(printed("sheets.pdf"));
    EXPECT_EQ(0u, rows("pa004").size() + rows("pa008").size());
    EXPECT_TRUE(selected("1000002"));  // the screen keeps the payment
}

// A cheque with no bank account chosen (as on a company that has stored no
// payment bank) could post to no bank: Save and Print refuse it with the
// reason, the focus on the bank box, and nothing written; a card payment
// needs no bank.
// A new company's Bank list is empty until its bank accounts are named:
// the refusal then says where the list's accounts come from.
TEST_F(PaymentScreenTest, WithNoBankToChooseTheRefusalSaysWhereTheBanksComeFrom) {
    frmPA_Payment& f = open();
    QApplication::setActiveWindow(&f);
    f.pickListed(1);
    tick("1000002");
    f.txtCheque->setText("8005");
    // An empty list and a list with nothing chosen are different cases. Here there is nothing to
    // pick, so the refusal adds where the accounts come from; the next test keeps the list and
    // expects the refusal without that hint.
    f.cmbBank->clear();
    for (QPushButton* button : {f.cmdSave, f.cmdPrint}) {
        messages.expect("Choose the bank account the payment is drawn on.", mb::kAnswerOk);
        button->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(messages.shown.back().text.contains(
            "it offers the bank accounts named in G/L Integration File"))
            << messages.shown.back().text.toStdString();
    }
    EXPECT_EQ(0u, rows("pa004").size() + rows("pa008").size());
}

TEST_F(PaymentScreenTest, AChequeWithoutABankAccountIsRefusedWithTheFocusOnTheBank) {
    frmPA_Payment& f = open();
    // QApplication::focusWidget() answers for the active window, so the form has to be made active
    // before the focus can be checked.
    QApplication::setActiveWindow(&f);
    f.pickListed(1);
    tick("1000002");
    f.txtCheque->setText("8005");
    f.cmbBank->setCurrentIndex(-1);
    for (QPushButton* button : {f.cmdSave, f.cmdPrint}) {
        // The focus is put back on the cheque number before each click, so that finding it on the
        // bank box proves that this refusal moved it there, and not the one before.
        f.txtCheque->setFocus();
        messages.expect("Choose the bank account the payment is drawn on.", mb::kAnswerOk);
        button->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(f.cmbBank, QApplication::focusWidget());
        EXPECT_FALSE(messages.shown.back().text.contains("G/L Integration File"));
    }
    EXPECT_EQ(0u, rows("pa004").size() + rows("pa008").size());
    EXPECT_TRUE(opened.empty());
    // The same payment now goes on a card, with the cheque number cleared and still no bank
    // chosen. It saves without a message, so the count stays at the two refusals, and one D/N line
    // stands on the card's account.
    f.cmbCard->setCurrentIndex(f.cmbCard->findData(QString(testing::kCard)));
    f.txtCheque->clear();
    f.cmdSave->click();
    EXPECT_EQ(2u, messages.shown.size());
    size_t debitNotes = 0;
    for (const auto& r : rows("pa001"))
        debitNotes += r.at("pa101").asString().starts_with(testing::kCard) &&
                      r.at("pa104").asString() == "D/N";
    EXPECT_EQ(1u, debitNotes);
}

TEST_F(PaymentScreenTest, ChangingTheBankAsksAndYesRemembersIt) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    EXPECT_EQ("1010", f.cmbBank->currentText().toStdString());
    // No comes first because it leaves everything as it was: the box returns to 1010 and the
    // stored bank stays, so the Yes pass starts from the same state. Yes then stores 1020.
    for (const int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        messages.expect("YOU ARE CHANGING THE DEFAULT BANK ACCOUNT", answer);
        f.cmbBank->setCurrentIndex(f.cmbBank->findText("1020"));
        // Setting the index from code is not a user's choice, so the handler that asks the
        // question is called directly.
        f.bankChosen();
        const std::string expected = answer == mb::kAnswerYes ? "1020" : "1010";
        EXPECT_EQ(expected, f.cmbBank->currentText().toStdString());
        EXPECT_EQ(expected, payment_bank(*session_, testing::kCompany));
    }
}

// The box starts on the stored payment bank, or on none for a company that
// stored none; the bank it started on is no change to ask about, nor is a
// first bank chosen where none is stored. A bank changed without its question is asked about on
// Save, and Yes saves in that same click; No keeps the starting bank and saves nothing.
TEST_F(PaymentScreenTest, TheBankStartsOnTheDefaultAndSaveAsksAboutAChangeOnce) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    struct Case {
        bool stored;       // the company has a stored payment bank (1010)
        const char* pick;  // the bank put in the box before Save; null: as it starts
        int answer;        // to the change question; 0: none is asked
        bool saved;
    } cases[] = {
        {true, nullptr, 0, true},
        {false, nullptr, 0, false},  // no bank chosen: the save asks for one
        // With no default there is none to change: nothing is asked.
        {false, "1010", 0, true},
        {true, "1020", mb::kAnswerYes, true},
        {true, "1020", mb::kAnswerNo, false},
    };
    // An invoice of its own for each payment, first in the grid.
    for (int n = 1; n <= 7; ++n)
        addDocument(testing::kSupplier, "200000" + std::to_string(n), "INV", "50.00",
                    "0-" + std::to_string(n));
    int cheque = 8100;
    // Every payment takes a new invoice and a new cheque number, because a paid invoice leaves the
    // grid and a used number is refused as a duplicate. Six invoices are used: one for each of the
    // five cases and one for the second save.
    int invoice = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? "stored " : "none ") + (c.pick ? c.pick : "-") + " " +
                     std::to_string(c.answer));
        {
            db::Cursor& de000 = session_->use("de000", "setup");
            de000.goTop();
            ASSERT_TRUE(de000.locate([](const db::Cursor& r) { return r.text("dekey") == "013"; }));
            // The default is written again for every case, since earlier ones change it: a first
            // bank chosen is stored, and a Yes moves the default to 1020.
            de000.replace("dedata", Value::character(c.stored ? "1010" : ""));
            session_->close("setup");
        }
        frmPA_Payment& f = open();
        f.pickListed(1);
        EXPECT_EQ(c.stored ? "1010" : "", f.cmbBank->currentText().toStdString());
        // The bank is changed without calling bankChosen(), which leaves the question to Save.
        // That is the path this test is about.
        if (c.pick) f.cmbBank->setCurrentIndex(f.cmbBank->findText(c.pick));
        if (!c.stored && !c.pick)
            messages.expect("Choose the bank account the payment is drawn on.", mb::kAnswerOk);
        tick("200000" + std::to_string(invoice++));
        const std::string number = std::to_string(cheque++);
        f.txtCheque->setText(QString::fromStdString(number));
        if (c.answer) messages.expect("YOU ARE CHANGING THE DEFAULT BANK ACCOUNT", c.answer);
        const size_t before = rows("pa004").size();
        f.cmdSave->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ((c.answer ? 1u : 0u) + (!c.stored && !c.pick ? 1u : 0u), messages.shown.size());
        // Cleared so that the check after the second save sees just that save's messages, and the
        // next case counts from none.
        messages.shown.clear();
        EXPECT_EQ(before + (c.saved ? 1 : 0), rows("pa004").size());
        if (c.saved) {
            EXPECT_TRUE(
                bar.status.startsWith(QString::fromStdString("Payment " + number + " saved")))
                << bar.status.toStdString();
            EXPECT_EQ(
                QString(c.pick ? c.pick : "1010"),
                QString::fromStdString(rows("pa004").back().at("pa407").asString()).trimmed());
        } else {
            EXPECT_EQ(c.stored ? "1010" : "", f.cmbBank->currentText().toStdString());
        }
        // Saved again, the chosen bank asks nothing more.
        if (c.saved && c.pick && c.answer) {
            // After a Yes the chosen bank is the new default, so a second payment on it is no
            // change. The supplier still has open invoices and stays loaded, which is why the next
            // one can be ticked without picking the supplier again.
            tick("200000" + std::to_string(invoice++));
            f.txtCheque->setText(QString::number(cheque++));
            f.cmbBank->setCurrentIndex(f.cmbBank->findText(c.pick));
            f.cmdSave->click();
            EXPECT_TRUE(messages.shown.empty());
        }
        form.reset();
    }
}

// A new company stores no payment bank: the first bank chosen is no change
// of a default, asks nothing, and is the bank the next payment starts on.
TEST_F(PaymentScreenTest, TheFirstBankChosenWhereNoneIsStoredAsksNothingAndIsKept) {
    {
        db::Cursor& de000 = session_->use("de000", "setup");
        de000.goTop();
        ASSERT_TRUE(de000.locate([](const db::Cursor& r) { return r.text("dekey") == "013"; }));
        de000.replace("dedata", Value::character(""));
        session_->close("setup");
    }
    frmPA_Payment& f = open();
    f.pickListed(1);
    ASSERT_EQ("", f.cmbBank->currentText().toStdString());
    f.cmbBank->setCurrentIndex(f.cmbBank->findText("1010"));
    // The first bank is accepted at once and stored by the choice itself, before any payment is
    // saved.
    EXPECT_TRUE(f.bankChosen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("1010", payment_bank(*session_, testing::kCompany));
    // Once it is the default, moving off it asks as before.
    messages.expect("YOU ARE CHANGING THE DEFAULT BANK ACCOUNT", mb::kAnswerNo);
    f.cmbBank->setCurrentIndex(f.cmbBank->findText("1020"));
    // A No makes the handler answer false and puts 1010 back in the box.
    EXPECT_FALSE(f.bankChosen());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("1010", f.cmbBank->currentText().toStdString());
}

// Each summary and payment amount box is wide enough for the largest
// amount its field holds, so that an owing of 113.00 is not shown "13.00".
TEST_F(PaymentScreenTest, EveryAmountBoxShowsTheWholeOfItsLargestAmount) {
    frmPA_Payment& f = open();
    QApplication::processEvents();
    std::vector<framework::ui::ctextbox*> boxes(f.txtAgeing.begin(), f.txtAgeing.end());
    boxes.insert(boxes.end(), {f.txtAmount, f.txtDiscount, f.txtOnAccount});
    for (framework::ui::ctextbox* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The minus sign is part of the widest case, since a credit balance needs it. The width is
        // then measured on box->text(), the amount as the box itself formats it, and not on the
        // digits given here.
        box->setValue(Value::numeric(testing::money("-999999.99")));
        const int text = box->fontMetrics().horizontalAdvance(box->text());
        // Two pixels of margin each side inside the frame.
        EXPECT_LE(text + 4, box->contentsRect().width() - box->textMargins().left() -
                                box->textMargins().right())
            << box->text().toStdString() << " in " << box->width();
    }
}

TEST_F(PaymentScreenTest, EnableTicksEveryRowAndDisableClearsThem) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000002");
    type("1000002", "150.00");
    // Enable leaves a row that is already ticked as it is: 1000002 keeps its typed 150.00 with
    // 50.00 as the discount, where a fresh tick would have put back the full 200.00.
    f.cmdEnable->click();
    // 100.00 less 2.00 offered, 150.00 kept, 100.00, and the two credits.
    EXPECT_EQ(std::pair(std::string("98.00"), std::string("2.00")), amounts("1000001"));
    EXPECT_EQ(std::pair(std::string("150.00"), std::string("50.00")), amounts("1000002"));
    EXPECT_EQ("148.00", amount());  // 98.00 + 150.00 + 100.00 - 150.00 - 50.00
    f.cmdDisable->click();
    for (const char* d : {"1000001", "1000002", "1000003", "1000004", "*100007"})
        EXPECT_FALSE(selected(d)) << d;
    EXPECT_EQ("0.00", amount());
}

// The invoices ticked, an amount typed in the grid, or Enable are the
// payment being entered: Cancel drops them only after the question. Disable
// on a list with nothing ticked changes nothing and asks nothing.
TEST_F(PaymentScreenTest, CancelAsksBeforeDroppingTicksAndAmountsOfTheGrid) {
    // The actions reach the screen through the fixture's form member, which is filled by open()
    // inside the loop, so they must not run before the supplier is loaded. The second one types
    // into a row that was not ticked first, and that alone counts as an entry.
    const struct {
        const char* what;
        std::function<void()> act;
        bool asks;
    } cases[] = {
        {"a document ticked", [this] { tick("1000002"); }, true},
        {"an amount typed", [this] { type("1000001", "50.00"); }, true},
        {"Enable", [this] { form->cmdEnable->click(); }, true},
        {"Disable with nothing ticked", [this] { form->cmdDisable->click(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmPA_Payment& f = open();
        f.pickListed(1);
        c.act();
        if (c.asks) {
            // The No comes first to show that the supplier stays loaded. The Yes expected
            // afterwards is used up by the click below, which the case without a question shares:
            // there the same click must empty the screen at once.
            messages.expect(frmPA_Payment::kCancelQuestion, mb::kAnswerNo);
            f.cmdExit->click();
            EXPECT_EQ("Cancel", f.cmdExit->text());
            EXPECT_EQ(testing::kSupplier, f.lcfilter);
            messages.expect(frmPA_Payment::kCancelQuestion, mb::kAnswerYes);
        }
        f.cmdExit->click();
        EXPECT_EQ("Add", f.cmdSave->text());
        EXPECT_TRUE(messages.allAnswered());
        form.reset();
    }
}

// Cancel's question says what its Yes does, since the screen stays open
// for the next payment; closing the window asks whether to close.
TEST_F(PaymentScreenTest, CancelAsksToStartAnotherPaymentAndTheWindowsCloseAsksToClose) {
    frmPA_Payment& f = open();
    f.pickListed(1);
    tick("1000002");
    messages.expect(frmPA_Payment::kCancelQuestion, mb::kAnswerYes);
    f.cmdExit->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString(frmPA_Payment::kCancelQuestion), messages.shown[0].text);
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ("Add", f.cmdSave->text());

    f.pickListed(1);
    tick("1000002");
    messages.expect("Discard your changes and close?", mb::kAnswerYes);
    // This goes through the window's own close and not the Cancel button. It has a different
    // question, and its Yes releases the form, where the Yes to Cancel left it open in the Add
    // state.
    f.close();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    form.reset();
}

// On a 1024x768 screen the whole screen, its bottom row of buttons among
// them, stands in the main window's form area with every control at its
// readable size: nothing is cut and nothing scrolls.
TEST_F(PaymentScreenTest, TheScreenFitsASmallScreensFormAreaWithoutScrolling) {
    // A form of its own, started but not shown, so that its needed size is read before any window
    // has been sized for it.
    frmPA_Payment f(context, nullptr);
    f.setFormClass("misc/pa5_frm");
    ASSERT_TRUE(f.start());
    const QSize room(1008, 621);
    const QSize needed = f.neededSize();
    // Width and height are checked apart from fitInto(), so a failure tells which of the two has
    // outgrown the 1008 by 621 of the form area.
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_FALSE(f.fitInto(room));
}

}  // namespace
}  // namespace torq::payables::ui
