// The supplier inquiry driven offscreen: the look-up first and its "EXIT",
// the supplier's texts, ageing and widened dates, an unknown code, "Inquire"
// closed without a choice, the invoice inquiry opened only for a register
// invoice (double-click and the search field), the heading sorts, the
// payments list with its gathered payment and unmatched cheque, the
// cheques and print-out buttons, the rename's field and question (the
// supervisor only), and the payment detail with its five values.
#include "payables/ui/pa1_frm.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include "framework/app_ids.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::clabel;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using testing::kCompany;
using testing::kOtherCompany;
using testing::kSupplier;
using testing::money;

// Keeps the last text written to the status line, so a test can tell whether an action reported
// anything: shown stays empty until the form calls setText().
struct Recording : framework::StatusText {
    QString shown;
    QString text() const override { return shown; }
    void setText(const QString& t) override { shown = t; }
};

// Fills in just the status pointer of an otherwise default environment. The pointer is not owned,
// so the object behind it has to outlive the application built from the result.
framework::ApplicationEnvironment withStatus(framework::StatusText* status) {
    framework::ApplicationEnvironment e;
    e.status = status;
    return e;
}

// Gives each test a fresh set of supplier, invoice, cheque and register rows, a registry in which
// the neighbouring screens are replaced by recorders, and helpers that drive the form by mouse. A
// test arranges extra rows, the user or lookupAnswer first, then calls open() and reads the form's
// public controls and its shown...() rows.
class Pa1FrmTest : public testing::PayableTest {
  protected:
    // The payables tables alone are not enough here: the audit and id tables are declared on the
    // same catalogue, so the session the form works in knows them as well.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = testing::payableCatalogue();
        framework::declareAuditAndIdTables(*c);
        return c;
    }
    // The base SetUp() has to run first, because the rows added below go through session_ and the
    // context takes the address of *location_. The user starts as CLERK, so a test that needs the
    // rename sets gcid to SUPERVISOR before it opens the form.
    void SetUp() override {
        testing::PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        registerSupplierInquiry(registry);
        // Replaces the supplier look-up. It notes the argument it was called with and hands back
        // lookupAnswer as it stands at that moment, because the lambda captures this and not a
        // copy; a test can therefore change the answer between two opens.
        registry.add("su_srch",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         lookups << framework::testing::argumentText(a);
                         return QVariant(lookupAnswer);
                     }));
        // Screens the inquiry can open are recorded instead of shown, as class name, a space and
        // the argument text: the Print button gives "misc/pa2_frm ACME". The name is captured by
        // value, which is enough because it points to a string literal that outlives the loop.
        for (const char* name : {"misc/pa3c_frm", "misc/pa2_frm", "misc/pa710"})
            registry.add(
                name,
                framework::testing::answering([this, name](QVariant* a) -> std::optional<QVariant> {
                    opened << QString(name) + " " + framework::testing::argumentText(a);
                    return QVariant();
                }));
        // The context holds bare addresses of fixture members, so a form created from it must be
        // gone before those members are.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // Address parts su104 and su107 are left out on purpose of the row, so the address line is
        // expected to run from street straight to city and province.
        add("su001", {{"su100", text(kCompany)},
                      {"su101", text(kSupplier)},
                      {"su102", text("ACME PARTS")},
                      {"su103", text("12 MILL RD")},
                      {"su105", text("GUELPH")},
                      {"su106", text("ON")},
                      {"su108", text("N1H 2K3")},
                      {"su109", text("519-555-0100")},
                      {"su110", text("519-555-0101")}});
        // The same supplier code under another company. A read that matched on the code without
        // the company could show ELSEWHERE in place of ACME PARTS.
        add("su001", {{"su100", text(kOtherCompany)},
                      {"su101", text(kSupplier)},
                      {"su102", text("ELSEWHERE")}});
        // Open lines are dated relative to today, which keeps them in the same ageing bucket
        // whatever day the tests run: the invoice is 45 days old, its payment 5 days, the
        // on-account credit 0 days.
        const Date today = Date::today();
        line(false, "1001", 0, "INV", today.addDays(-45), "1000.00", "", "SUP-1");
        line(false, "1001", 1, "PAY", today.addDays(-5), "-400.00", "55");
        line(false, "*000001", 0, "O/A", today, "-50.00");
        // Three settled invoices paid by one cheque: the payments of 100.00, 200.00 and 300.00
        // share number A, the date and sync id 7, and together they match the 600.00 cheque row
        // added below.
        line(true, "0901", 0, "INV", paid.addDays(-30), "100.00", "", "H-1");
        line(true, "0901", 1, "PAY", paid, "-100.00", "A", 7);
        line(true, "0902", 0, "INV", paid.addDays(-20), "200.00", "", "H-2");
        line(true, "0902", 1, "PAY", paid, "-200.00", "A", 7);
        line(true, "0903", 0, "INV", paid.addDays(-10), "300.00", "", "H-3");
        line(true, "0903", 1, "PAY", paid, "-300.00", "A", 7);
        cheque("A", paid, "600.00", 7);
        // No history line carries sync id 9, so this cheque has nothing to be gathered with and
        // must show up as a row of its own. Being dated two days after cheque A, it also comes
        // first in the payments list.
        cheque("Z9", paid.addDays(2), "45.00", 9);
        // Puts just 1001 and 0902 on the register. The double-click and search tests depend on the
        // absence of *000001, 0901 and 0903, so adding one of those here changes what they may
        // open.
        for (const char* control : {"1001", "0902"})
            add("pa003",
                {{"pa300", text(kCompany)}, {"pa301", text(kSupplier)}, {"pa302", text(control)}});
    }
    // open() keeps raw pointers, including those of forms whose start() returned false or that
    // were released by Close. They are deleted here, ahead of the base TearDown(), since they work
    // on the session and location that the base fixture provides.
    void TearDown() override {
        for (cbaseform* f : forms) delete f;
        forms.clear();
        testing::PayableTest::TearDown();
    }

    static Value text(const char* t) { return Value::character(t); }
    // Opens the table under a private alias, appends one row and closes the alias again, so the
    // next call can reuse the name and no fixture cursor stays open beside those of the form.
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "fixture").append(fields);
        session_->close("fixture");
    }
    void line(bool history, const char* control, int n, const char* type, Date date,
              const char* amount, const char* cheque = "", const char* reference = "",
              long long sync = 0) {
        (void)reference;
        const std::string p = history ? "pa2" : "pa1";
        add(history ? "pa002" : "pa001", {{p + "00", text(kCompany)},
                                          {p + "01", text(kSupplier)},
                                          {p + "02", text(control)},
                                          {p + "03", text(lineNumberText(n).c_str())},
                                          {p + "04", text(type)},
                                          {p + "05", Value::date(date)},
                                          {p + "06", Value::numeric(money(amount))},
                                          {p + "07", text("CAN")},
                                          {p + "08", text(cheque)},
                                          {p + "09", text(n == 0 ? reference : "")},
                                          {p + "19", Value::integer(sync)}});
    }
    // Lets a payment give its sync id without a reference. A call ending in "A", 7 lands here
    // because the integer 7 cannot convert to the const char* reference of the longer form.
    void line(bool history, const char* control, int n, const char* type, Date date,
              const char* amount, const char* cheque, long long sync) {
        line(history, control, n, type, date, amount, cheque, "", sync);
    }
    // Adds the cheque's own row. Its amount is positive while the payment lines it settles are
    // negative, and its sync id in pa812 is the counterpart of the id that line() stores in field
    // 19.
    void cheque(const char* number, Date date, const char* amount, long long sync) {
        add("pa008", {{"pa800", text(kCompany)},
                      {"pa801", text(kSupplier)},
                      {"pa802", text(number)},
                      {"pa803", Value::date(date)},
                      {"pa804", text("ACME PARTS")},
                      {"pa808", Value::numeric(money(amount))},
                      {"pa809", text("CAN")},
                      {"pa812", Value::integer(sync)}});
    }

    // Creates, starts and shows a form by its registered name. The result is null when start()
    // returns false, as after the look-up's "EXIT", or when the form is not of the requested type,
    // which is why callers ASSERT on it before use.
    template <class Form = frmAP_Inquiry>
    Form* open(const QVariant& argument, const char* name = "misc/pa1_frm") {
        // The registry takes a pointer to a changeable QVariant, hence the local copy. An invalid
        // QVariant is passed on as a null pointer, meaning that no argument was given at all.
        QVariant a = argument;
        cbaseform* f = registry.create(name, context, argument.isValid() ? &a : nullptr);
        EXPECT_NE(nullptr, f);
        // Stored before start() runs, so that a form which declines to start is still deleted in
        // TearDown().
        forms << f;
        if (!f->start()) return nullptr;
        f->show();
        return dynamic_cast<Form*>(f);
    }
    // Picks one text field out of the rows through a pointer to member, so a test can compare a
    // whole column, order included, in one expectation.
    static std::vector<std::string> column(const std::vector<SupplierInquiryRow>& rows,
                                           std::string SupplierInquiryRow::*field) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.*field);
        return out;
    }
    // Scrolls first, because a row outside the viewport has no point that could be clicked. A
    // plain click goes ahead of the double-click, the sequence a real mouse produces.
    static void doubleClick(QAbstractItemView* view, int row) {
        view->scrollTo(view->model()->index(row, 0));
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Aims at the middle of the heading, away from the section edges where a press would start
    // resizing the column. The position is asked for after scrolling, since
    // sectionViewportPosition() moves with the horizontal scroll.
    static void clickHeading(QTableView* view, int column) {
        QHeaderView* h = view->horizontalHeader();
        view->scrollTo(view->model()->index(0, column));
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                        h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    // Qt keeps the current index apart from the selection, so both are set: the row becomes
    // current and is selected across its whole width, with any earlier selection cleared.
    static void select(QAbstractItemView* view, int row) {
        view->setCurrentIndex(view->model()->index(row, 0));
        view->selectionModel()->select(
            view->model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    std::vector<std::map<std::string, Value>> live(const std::string& table) { return rows(table); }

    // The history's payment date: its invoices fall in its calendar year.
    const Date paid = Date::fromYmd(2026, 6, 15);
    // Must stay declared above app: members are initialised in declaration order, and app is built
    // with the address of this one.
    Recording status;
    framework::testing::TestApplication app{withStatus(&status)};
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    // Forms created by open(), owned by the fixture and deleted in TearDown().
    QList<cbaseform*> forms;
    // "EXIT" is what the look-up returns when it is closed without a choice. It is the starting
    // value, so a test that wants a supplier chosen has to say so.
    QString lookupAnswer = "EXIT";
    // What the look-up and the recorded screens were called with, in call order. Tests clear
    // opened between steps to see the effect of one step alone.
    QStringList lookups, opened;
};

TEST_F(Pa1FrmTest, WithoutACodeTheLookUpComesFirstAndItsExitCloses) {
    // With no argument the form has to ask for a supplier. The "EXIT" answer makes start() return
    // false, which open() reports as null; the second attempt below gets ACME from the same
    // look-up and goes on.
    EXPECT_EQ(nullptr, open(QVariant()));
    EXPECT_EQ(QStringList{"AP - INQUIRY"}, lookups);
    lookupAnswer = kSupplier;
    frmAP_Inquiry* form = open(QVariant());
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("(ACME)  ACME PARTS"), form->txtName->text());
}

TEST_F(Pa1FrmTest, CloseEndsTheInquiry) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    ASSERT_NE(nullptr, form->cmdClose);
    EXPECT_EQ(QString("Close"), form->cmdClose->text());
    EXPECT_TRUE(form->cmdClose->isVisible());
    form->cmdClose->click();
    // Close marks the form as released but does not destroy it, so it can still be questioned here
    // and is deleted in TearDown().
    EXPECT_TRUE(form->isReleased());
}

TEST_F(Pa1FrmTest, ASupplierShowsItsTextsAgeingAndDates) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("Supplier Inquiry"), form->windowTitle());
    EXPECT_EQ(QString("(ACME)  ACME PARTS"), form->txtName->text());
    EXPECT_EQ(QString("519-555-0100"), form->txtTel->text());
    EXPECT_EQ(QString("519-555-0101"), form->txtFax->text());
    EXPECT_TRUE(form->txtAddress->text().startsWith("12 MILL RD, GUELPH, ON"));
    EXPECT_TRUE(form->cmdPrint->isEnabled());
    EXPECT_TRUE(form->cmdPreview->isEnabled());
    // Worked from the seeded rows: 1000.00 - 400.00 = 600.00 stands under 30 Days, because the
    // payment ages with its 45-day-old invoice and not by its own 5 days. The on-account -50.00 of
    // today is Current, and Owing is 600.00 - 50.00 = 550.00.
    const Decimal expected[5] = {money("550.00"), money("-50.00"), money("600.00"), Decimal(),
                                 Decimal()};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(expected[i], form->txtAgeing[i]->value()->asDecimal());
    EXPECT_EQ(paid.addDays(-30), form->txtStarting->value()->asDate())
        << "widened by the history's earliest date";
    EXPECT_EQ(Date::today(), form->txtEnding->value()->asDate());
    // '*' sorts before the digits, so the on-account row leads. The payment follows its invoice
    // with a blank control number and shows its cheque, 55, where the invoice shows its reference.
    EXPECT_EQ((std::vector<std::string>{"*000001", "1001", ""}),
              column(form->shownCurrent(), &SupplierInquiryRow::invoice));
    EXPECT_EQ((std::vector<std::string>{"", "SUP-1", "55"}),
              column(form->shownCurrent(), &SupplierInquiryRow::transmemo));
    EXPECT_EQ((std::vector<std::string>{"#Z9", "#A"}),
              column(form->shownPayments(), &SupplierInquiryRow::invoice))
        << "one payment row for the cheque over three invoices, a CHK row for the other";
    // The amount is text padded to a fixed width, with a credit marked by a trailing CR instead of
    // a minus sign.
    EXPECT_EQ("    600.00CR", form->shownPayments()[1].amount);
    EXPECT_EQ(QString("-"), form->lblReference->text());
    EXPECT_TRUE(form->lstHistory->isColumnHidden(3));
    EXPECT_FALSE(form->lstCurrent->isColumnHidden(3));
}

// The faults a user found walking the screen at 1024x768: the ageing
// captions far above their boxes, the name taking the focus with its text
// selected, a comma hanging after a street-only address, and the history
// button saying nothing when there is nothing to show.
TEST_F(Pa1FrmTest, EachAgeingCaptionSitsRightOverItsBox) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    form->resize(1000, 720);
    // The layout is applied when events are processed. Without this step the geometry read below
    // could still be that of the old size.
    QApplication::processEvents();
    const char* captions[5] = {"Owing", "Current", "30 Days", "60 Days", "90+ Days"};
    for (size_t i = 0; i < 5; ++i) {
        ctextbox* box = form->txtAgeing[i];
        // The caption is looked up by its text beneath the box's own parent, so rewording a
        // caption or moving it to another parent ends the test at the ASSERT below.
        const clabel* caption = nullptr;
        for (const clabel* l : box->parentWidget()->findChildren<clabel*>())
            if (l->text() == captions[i]) caption = l;
        ASSERT_NE(nullptr, caption) << captions[i];
        // Where the caption's text is drawn, not the label's whole cell.
        const QRect c = caption->style()->itemTextRect(caption->fontMetrics(),
                                                       caption->geometry(), caption->alignment(),
                                                       true, caption->text());
        const QRect b = box->geometry();
        // The box may start 0 to 12 pixels below the drawn text, and the two must overlap
        // horizontally, so a caption that slides sideways off its box is caught as well.
        EXPECT_GE(b.top(), c.bottom()) << captions[i];
        EXPECT_LE(b.top() - c.bottom(), 12) << captions[i] << " stands apart from its box";
        EXPECT_TRUE(c.left() < b.right() && b.left() < c.right()) << captions[i];
    }
}

// At the window's size in the main window's form area at 1024x768 each list
// shows every heading whole, each amount whole, and needs no sideways scroll.
TEST_F(Pa1FrmTest, EachListFitsItsWidthWithItsHeadingsAndAmountsWhole) {
    // A seven-digit amount is added before the form opens, so the column width is measured against
    // a wide value and not just the small seeded ones.
    line(false, "1002", 0, "INV", Date::today(), "1234567.89", "", "SUP-2");
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    for (const QSize size : {QSize(1008, 621), QSize(1000, 720)}) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        QApplication::processEvents();
        for (framework::ui::cgrid* grid : {form->lstCurrent, form->lstHistory, form->lstPayments}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            // An empty list would pass the amount loop without checking anything, so rows are
            // required first.
            ASSERT_GT(grid->model()->rowCount(), 0);
            const QStringList faults =
                framework::testing::columnFaults(grid, grid->horizontalHeader());
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            const QFontMetrics cells(grid->font());
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                // Column 6 holds the amount as padded text. The padding is trimmed because what
                // has to fit is the digits and the CR, with 8 pixels to spare.
                const QString amount = grid->model()->index(r, 6).data().toString().trimmed();
                EXPECT_LE(cells.horizontalAdvance(amount) + 8, grid->columnWidth(6))
                    << amount.toStdString();
            }
        }
    }
    // The lists one over the other leave every other control whole.
    form->move(8, 80);
    // Placed at (8, 80), a window of 1008 by 621 ends at 1016 across and 701 down, inside the 1024
    // by 768 area that layoutFaults() is given.
    form->resize(1008, 621);
    QApplication::processEvents();
    const QStringList faults = framework::testing::layoutFaults(form, form, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(Pa1FrmTest, TheSupplierTextsAreADisplayNothingLandsIn) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    // Focus means something only in an active window, so the window is activated before the boxes
    // are asked whether the focus or a selection landed in them.
    form->activateWindow();
    QApplication::processEvents();
    for (ctextbox* b : {form->txtName, form->txtAddress, form->txtTel, form->txtFax}) {
        EXPECT_TRUE(b->isReadOnly()) << b->objectName().toStdString();
        EXPECT_EQ(Qt::NoFocus, b->focusPolicy()) << b->objectName().toStdString();
        EXPECT_NE(b, QApplication::focusWidget()) << b->objectName().toStdString();
        EXPECT_TRUE(b->selectedText().isEmpty()) << b->objectName().toStdString();
    }
}

TEST_F(Pa1FrmTest, AStreetOnlySupplierShowsNoHangingSeparatorAndItsEmptyHistorySaysSo) {
    // A supplier with a street but no city, province, postal code or phone, and with no invoice
    // lines either. It serves both halves of the test: the address without separators and the
    // history with nothing to show.
    add("su001", {{"su100", text(kCompany)},
                  {"su101", text("BARE")},
                  {"su102", text("BARE GOODS")},
                  {"su103", text("12 MAIN ST")}});
    frmAP_Inquiry* form = open(QString("BARE"));
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("12 MAIN ST"), form->txtAddress->text());
    // The answer has to be queued before the click, because the message is raised and answered
    // while click() is still running.
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    form->cmdHistoryDisplay->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->shownHistory().empty());
    EXPECT_FALSE(form->isReleased());
}

TEST_F(Pa1FrmTest, TheHistoryButtonWithRowsToShowSaysNothing) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    form->cmdHistoryDisplay->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(form->shownHistory().empty());
}

TEST_F(Pa1FrmTest, AnUnknownCodeLeavesPrintAndPreviewDisabled) {
    // An unknown code is not the same as "EXIT": the form still starts and stays open, but with
    // blank texts, an empty list and nothing to print.
    frmAP_Inquiry* form = open(QString("NOONE"));
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString(), form->txtName->text());
    EXPECT_FALSE(form->cmdPrint->isEnabled());
    EXPECT_FALSE(form->cmdPreview->isEnabled());
    EXPECT_TRUE(form->shownCurrent().empty());
}

TEST_F(Pa1FrmTest, InquireClosedWithoutAChoiceKeepsTheSupplierWithPrintDisabled) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    // The look-up answers "EXIT" here. The supplier's name and three rows stay on screen, yet the
    // dates are emptied and both print buttons go off, so keeping the supplier is not the same as
    // leaving the form untouched.
    form->cmdSearch->click();
    EXPECT_EQ(QStringList{"AP - INQUIRY"}, lookups);
    EXPECT_EQ(QString("(ACME)  ACME PARTS"), form->txtName->text());
    EXPECT_EQ(3u, form->shownCurrent().size());
    EXPECT_FALSE(form->cmdPrint->isEnabled());
    EXPECT_FALSE(form->cmdPreview->isEnabled());
    EXPECT_TRUE(form->txtStarting->value()->asDate().isEmpty());
}

TEST_F(Pa1FrmTest, AnInvoiceOpensOnlyWhenTheRegisterHoldsIt) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    doubleClick(form->lstCurrent, 0);  // on account: not on the register
    doubleClick(form->lstCurrent, 2);  // no control number on the row
    doubleClick(form->lstCurrent, 1);
    // The argument is one run of text in which control number, type and reference follow each
    // other without separators: 1001, INV and SUP-1 read as "1001INVSUP-1".
    EXPECT_EQ(QStringList{"misc/pa3c_frm  ACME   1001INVSUP-1"}, opened);
    opened.clear();
    // History: 0903 (not on the register), 0902, 0901.
    doubleClick(form->lstHistory, 0);
    EXPECT_TRUE(opened.isEmpty());
    doubleClick(form->lstHistory, 1);
    EXPECT_EQ(QStringList{"misc/pa3c_frm  ACME   0902INVH-2"}, opened);
    opened.clear();
    // H-2 is the invoice's reference, not its control number. The search has to find 0902 through
    // it and open the same screen, with the same argument, as the double-click.
    form->txtSearchHistory->setText("H-2");
    form->searchHistory();
    EXPECT_EQ(QStringList{"misc/pa3c_frm  ACME   0902INVH-2"}, opened);
}

TEST_F(Pa1FrmTest, TheHeadingsSortTheOpenListAndControlReloadsIt) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    clickHeading(form->lstCurrent, 6);
    // The expected order is that of the padded text, not of the signed value: by value -400.00
    // would come before -50.00, but here 50.00CR leads because it has more blanks in front.
    EXPECT_EQ((std::vector<std::string>{"     50.00CR", "    400.00CR", "   1000.00  "}),
              column(form->shownCurrent(), &SupplierInquiryRow::amount));
    clickHeading(form->lstCurrent, 8);
    EXPECT_EQ((std::vector<std::string>{"", "", "#55"}),
              column(form->shownCurrent(), &SupplierInquiryRow::remarks));
    // Returns to the opening order, with the payment back under invoice 1001. A plain sort on the
    // column would instead put its blank control number first.
    clickHeading(form->lstCurrent, 0);
    EXPECT_EQ((std::vector<std::string>{"*000001", "1001", ""}),
              column(form->shownCurrent(), &SupplierInquiryRow::invoice));
}

TEST_F(Pa1FrmTest, TheButtonsOpenTheirScreensWithTheSupplierCode) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    form->cmdPrint->click();
    form->cmdChecks->click();
    EXPECT_EQ((QStringList{"misc/pa2_frm ACME", "misc/pa710 ACME"}), opened);
    EXPECT_FALSE(form->chkPaymentByInvoice->isChecked());
    // Three rows are the invoices alone. Once the history button has ticked the box there are six,
    // one payment line under each of the three invoices.
    EXPECT_EQ(3u, form->shownHistory().size());
    form->cmdHistoryDisplay->click();
    EXPECT_TRUE(form->chkPaymentByInvoice->isChecked());
    EXPECT_EQ(6u, form->shownHistory().size()) << "the payment lines stay with their invoices";
}

TEST_F(Pa1FrmTest, AStartingDateAfterTheEndingDateIsEmptiedAndLikewiseTheEnding) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    const Date end = form->txtEnding->value()->asDate();
    // setValue() only fills the box, so the check that normally goes with leaving it is called by
    // hand. The date entered last gives way: here Starting is one day past Ending and is emptied.
    form->txtStarting->setValue(Value::date(end.addDays(1)));
    form->txtStarting->valid(*form->txtStarting);
    EXPECT_TRUE(form->txtStarting->value()->asDate().isEmpty());
    form->txtStarting->setValue(Value::date(end.addDays(-3)));
    // Ending is now end - 4 against a Starting of end - 3, so this time Ending is emptied and
    // Starting keeps its value.
    form->txtEnding->setValue(Value::date(end.addDays(-4)));
    form->txtEnding->valid(*form->txtEnding);
    EXPECT_TRUE(form->txtEnding->value()->asDate().isEmpty());
    EXPECT_EQ(end.addDays(-3), form->txtStarting->value()->asDate());
}

TEST_F(Pa1FrmTest, TheExclusionBoxRebuildsWithPaymentsByInvoiceTicked) {
    // 0801 is invoiced and paid within 2023, while 0802 is invoiced on 20 December 2023 and paid
    // on 5 January 2024. The seeded history invoices are paid in the year of their invoice, which
    // leaves 0802 as the one crossing a year end.
    line(true, "0801", 0, "INV", Date::fromYmd(2023, 3, 1), "70.00");
    line(true, "0801", 1, "PAY", Date::fromYmd(2023, 4, 1), "-70.00", "Q", 3);
    line(true, "0802", 0, "INV", Date::fromYmd(2023, 12, 20), "80.00");
    line(true, "0802", 1, "PAY", Date::fromYmd(2024, 1, 5), "-80.00", "R", 4);
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    // Payment lines have a blank control number and are skipped, so the lists compared below hold
    // invoices alone, whether or not payments are being shown.
    const auto controls = [&] {
        std::vector<std::string> out;
        for (const auto& r : form->shownHistory())
            if (!r.invoice.empty()) out.push_back(r.invoice);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"0903", "0902", "0901", "0802", "0801"}), controls());
    form->chkExclude->click();
    EXPECT_TRUE(form->chkPaymentByInvoice->isChecked());
    EXPECT_EQ((std::vector<std::string>{"0802"}), controls())
        << "only the invoice paid in the next year stays";
}

TEST_F(Pa1FrmTest, OnlyTheSupervisorStartsTheRename) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    select(form->lstPayments, 1);
    // The user is still CLERK. Calling startRename() directly, with row #A selected, shows that
    // the refusal lies in the method itself and not just in the way it is reached.
    form->startRename();
    EXPECT_FALSE(form->txtRename->isVisible());
    EXPECT_TRUE(form->lstPayments->isEnabled());
}

// The rename as the mouse starts it: a right-click on a payments row that
// nothing selected before, through the window as the system delivers it
// (press, the context event it raises, release).
TEST_F(Pa1FrmTest, ARightClickOnAPaymentsRowStartsTheRenameForTheSupervisorOnly) {
    for (const char* user : {"CLERK", "SUPERVISOR"}) {
        SCOPED_TRACE(user);
        app.appGlobals.gcid = user;
        frmAP_Inquiry* form = open(QString(kSupplier));
        ASSERT_NE(nullptr, form);
        QAbstractItemView* list = form->lstPayments;
        // With nothing selected, the right-click itself has to settle which row is meant.
        list->clearSelection();
        const QModelIndex row = list->model()->index(1, 0);
        list->scrollTo(row);
        QWidget* window = form->window();
        ASSERT_NE(nullptr, window->windowHandle());
        // The events are sent to the native window and not to the list, so the centre of the row
        // is converted from viewport to window coordinates.
        const QPoint at = list->viewport()->mapTo(window, list->visualRect(row).center());
        QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
        const bool supervisor = std::string(user) == "SUPERVISOR";
        EXPECT_EQ(supervisor, form->txtRename->isVisible());
        EXPECT_EQ(!supervisor, list->isEnabled());
        if (supervisor) {
            EXPECT_EQ(QString("#A"), form->txtRename->text());
            // The focus is asked for only when the window is active, since an offscreen platform
            // need not activate it.
            EXPECT_TRUE(form->txtRename->hasFocus() || !window->isActiveWindow());
        }
    }
}

TEST_F(Pa1FrmTest, PreviewWithNoInvoiceInTheRangeSaysSoAndTheInquiryStays) {
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    // No seeded line is anywhere near January 1990, so the range is valid but empty. The form must
    // answer with a message and stay usable.
    form->txtStarting->setValue(Value::date(Date::fromYmd(1990, 1, 1)));
    form->txtEnding->setValue(Value::date(Date::fromYmd(1990, 1, 31)));
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    form->cmdPreview->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(form->cmdPreview->isEnabled());
}

TEST_F(Pa1FrmTest, TheFieldLeftUnchangedAsksNothingAndWritesNothing) {
    app.appGlobals.gcid = "SUPERVISOR";
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    select(form->lstPayments, 1);
    form->startRename();
    ASSERT_TRUE(form->txtRename->isVisible());
    EXPECT_EQ(QString("#A"), form->txtRename->text());
    // The list is disabled while the rename field is open, so the row being renamed cannot change
    // underneath it; finishRename() has to enable it again on this path too.
    EXPECT_FALSE(form->lstPayments->isEnabled());
    form->finishRename();
    EXPECT_FALSE(form->txtRename->isVisible());
    EXPECT_TRUE(form->lstPayments->isEnabled());
    EXPECT_EQ(QString(), status.shown);
    for (const auto& r : live("pa008")) EXPECT_NE("B", testing::textOf(r.at("pa802")));
}

TEST_F(Pa1FrmTest, ARenameAnsweredYesRenamesRebuildsAndSaysWhatChanged) {
    app.appGlobals.gcid = "SUPERVISOR";
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    select(form->lstPayments, 1);
    form->startRename();
    // Typed with the leading '#' that the list shows. The stored cheque number is expected without
    // it, as the count of "B" further down confirms.
    form->txtRename->setText("#B");
    messages.expect(" [CONTROL NO.] \nARE YOU SURE YOU WANT TO CHANGE/RENAME?\nFROM: #A  TO:#B",
                    framework::mb::kAnswerYes);
    form->finishRename();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(form->txtRename->isVisible());
    EXPECT_EQ((std::vector<std::string>{"#Z9", "#B"}),
              column(form->shownPayments(), &SupplierInquiryRow::invoice));
    EXPECT_FALSE(status.shown.isEmpty());
    int renamed = 0;
    // The three payment lines of cheque A are the ones that must change. Counting them proves the
    // rename reached each invoice the cheque paid, not just the first.
    for (const auto& r : live("pa002")) renamed += testing::textOf(r.at("pa208")) == "B";
    EXPECT_EQ(3, renamed);
}

TEST_F(Pa1FrmTest, ARenameAnsweredNoWritesNothing) {
    app.appGlobals.gcid = "SUPERVISOR";
    frmAP_Inquiry* form = open(QString(kSupplier));
    ASSERT_NE(nullptr, form);
    select(form->lstPayments, 1);
    form->startRename();
    form->txtRename->setText("B");
    // This time the new name is typed without '#', and the question repeats it as typed. The
    // queued text is just the closing part of the question.
    messages.expect("FROM: #A  TO:B", framework::mb::kAnswerNo);
    form->finishRename();
    EXPECT_FALSE(form->txtRename->isVisible());
    EXPECT_EQ("#A", form->shownPayments()[1].invoice);
    for (const auto& r : live("pa002")) EXPECT_NE("B", testing::textOf(r.at("pa208")));
}

TEST_F(Pa1FrmTest, ThePaymentDetailShowsTheLinesAndChequeOfItsSyncId) {
    // The payment date travels to the detail form as text, so it is written in the session's own
    // date format.
    const ValueSettings dates{false, true, session_->settings().dateFormat};
    // The five values are the supplier code, the name text, the cheque as the list shows it, the
    // date as text and the sync id, in this order.
    frmAP_PaymentDetail* detail = open<frmAP_PaymentDetail>(
        QVariantList{QString(kSupplier), QString("(ACME)  ACME PARTS"), QString("#A"),
                     QString::fromStdString(dtoc(paid, dates)), 7},
        "misc/pa1a_frm");
    ASSERT_NE(nullptr, detail);
    ASSERT_EQ(3u, detail->detail().lines.size());
    EXPECT_EQ("H-1", detail->detail().lines[0].reference);
    EXPECT_EQ(QString("600.00"), detail->txtTotal->text());
    EXPECT_EQ(QString("A"), detail->txtCheque->text());
    EXPECT_EQ(QString("(ACME)  ACME PARTS"), detail->txtName->text());
    EXPECT_EQ(3, detail->lstLines->model()->rowCount());
}

TEST_F(Pa1FrmTest, ThePaymentDetailFitsASmallScreenWithEveryControlWhole) {
    const ValueSettings dates{false, true, session_->settings().dateFormat};
    frmAP_PaymentDetail* detail = open<frmAP_PaymentDetail>(
        QVariantList{QString(kSupplier), QString("(ACME)  ACME PARTS AND SUPPLY LIMITED"),
                     QString("#A"), QString::fromStdString(dtoc(paid, dates)), 7},
        "misc/pa1a_frm");
    ASSERT_NE(nullptr, detail);
    QApplication::processEvents();
    const QRect screen(0, 0, 1024, 768);
    const QStringList faults = framework::testing::layoutFaults(detail, detail, screen);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace torq::payables::ui
