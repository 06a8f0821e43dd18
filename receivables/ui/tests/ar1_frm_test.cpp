// The customer inquiry offscreen: the start with a number, a pseudo-account
// or the look-up, the container by the number, the group and consolidation,
// the history's last row, the layouts, the sorts, the receipt details, the
// steps between customers and the transaction print-out; the statement, the
// summary, the warranty figures and the integrity repair.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/app_ids.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar1_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"

namespace torq::receivables::ui {
namespace {

using customer_inquiry::frmAR_Inquiry;

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::cbaseform;
using framework::ui::FormContext;

constexpr const char* kCompany = "ABC";

class InquiryScreen : public screen_testing::ScreenCompanyTest {
  protected:
    InquiryScreen()
        : ScreenCompanyTest("torq-ar1",
                            {shell::declareCounterTables, shell::declareSettingsTables,
                             shell::declarePostalCodeTables, customers::declareTables,
                             ledger::declareTables, service::declareTables,
                             framework::declareAuditAndIdTables, receivables::declareTables}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gccountry = "CAN";
        registerReceivableForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    void TearDown() override {
        form.reset();
        ScreenCompanyTest::TearDown();
    }

    void stand(const QString& name, QVariant answer = {}) {
        registry.add(name, framework::testing::answering(
                               [this, answer](QVariant* argument) -> std::optional<QVariant> {
                                   opened << framework::testing::argumentText(argument);
                                   return answer.isValid() ? std::optional<QVariant>(answer)
                                                           : std::nullopt;
                               }));
    }

    void customer(const std::string& number, const std::string& company, const std::string& last,
                  db::FieldValues more = {}) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(kCompany)},
                                  {"cu1d9", Value::character(number)},
                                  {"cu105", Value::character(company)},
                                  {"cu104", Value::character(last)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        session_->close("fixture");
    }

    void item(bool history, const std::string& account, const std::string& document, int line,
              const std::string& type, Date date, const char* amount, const char* memo = "",
              const char* payment = "", const char* batch = "") {
        db::Cursor& c = session_->use(history ? "ar002" : "ar001", "fixture");
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(kCompany)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(Decimal::parse(amount))},
                  {f(8), Value::character(payment)},
                  {f(9), Value::character(memo)},
                  {f(15), Value::character(batch)}});
        session_->close("fixture");
    }

    frmAR_Inquiry& open(std::optional<QString> number, bool starts = true) {
        QVariant argument = number ? QVariant(*number) : QVariant();
        form = std::make_unique<frmAR_Inquiry>(context, number ? &argument : nullptr);
        form->setFormClass("ar1_frm");
        EXPECT_EQ(starts, form->start());
        if (starts) form->show();
        return *form;
    }

    // Clicks `button`; true when a report preview opened. `look` runs while
    // it is open.
    bool previewed(QAbstractButton* button, const std::function<void()>& look = {}) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                if (look) look();
                p->close();
            }
        });
        button->click();
        QApplication::processEvents();
        return shown;
    }

    // `field` of every row of the form's cursor `alias`, trimmed, joined by "|".
    std::string column(const char* alias, const char* field) {
        db::Cursor& c = form->session()->cursor(alias);
        std::string out;
        for (c.goTop(); !c.eof(); c.skip())
            out += (out.empty() ? "" : "|") +
                   std::string(QString::fromStdString(c.text(field)).trimmed().toStdString());
        return out;
    }

    static QStringList invoices(const std::vector<InquiryRow>& rows) {
        QStringList out;
        for (const InquiryRow& r : rows)
            out << QString::fromStdString(r.invoice + "/" + r.transtype);
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    std::unique_ptr<frmAR_Inquiry> form;
    const Date today = Date::today();
};

TEST_F(InquiryScreen, TheNumberPicksTheContainerAndTheTotalsShow) {
    customer("C1", "", "DOE");
    customer("S-1", "", "ROE",
             {{"cu190", Value::numeric(Decimal::parse("1000.00"))},
              {"cu195", Value::numeric(Decimal::fromInt(12))},
              {"cu160", Value::date(Date::fromYmd(2024, 1, 21))},
              {"cu1g8", Value::numeric(Decimal::fromInt(10))},
              {"cu102", Value::character("ANN")},
              {"cu105", Value::character("ROE HOLDINGS")},
              {"cu145", Value::numeric(Decimal::fromInt(2021))},
              {"cu146", Value::character("FORD")},
              {"cu147", Value::character("F150")}});
    item(false, "S-1", "0000007", 0, "INV", today, "30.00", "B");
    item(false, "S-1", "0000008", 0, "INV", today, "4.00", "A");
    item(false, "C1", "0000001", 0, "INV", today.addDays(-95), "500.00");
    item(false, "C1", "0000001", 1, "REC", today, "-200.00");
    {
        db::Cursor& c = session_->use("oe001", "fixture");
        c.append({{"oe100", Value::character(kCompany)},
                  {"oe101", Value::character("0000001")},
                  {"oe154", Value::character("C1")},
                  {"oe146", Value::character("CR")},
                  {"oe150", Value::numeric(Decimal::parse("50.00"))}});
        session_->close("fixture");
    }
    const struct {
        const char* number;
        bool sales;
        const char* due;
        const char* days90;
        int option;
    } cases[] = {{"C1", false, "250.00", "300.00", 3}, {"S-1", true, "1034.00", "0.00", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        frmAR_Inquiry& f = open(QString(c.number).leftJustified(17));
        EXPECT_EQ(c.sales, f.cntAR2.box->isVisibleTo(&f));
        EXPECT_EQ(!c.sales, f.cntAR.box->isVisibleTo(&f));
        EXPECT_EQ(!c.sales, f.chkByDate->isVisibleTo(&f));
        EXPECT_EQ(c.due, f.txtTOTALDUE->text().toStdString());
        EXPECT_EQ(c.days90, f.cntAR2.txt90Days->text().toStdString());
        EXPECT_EQ(c.option, f.optDisplay->value());
        const frmAR_Inquiry::Container& shown = c.sales ? f.cntAR2 : f.cntAR;
        EXPECT_TRUE(shown.currentFrame->isVisibleTo(&f));
        EXPECT_EQ(!c.sales, shown.historyFrame->isVisibleTo(&f));
        EXPECT_TRUE(f.cmdPrint1->isEnabled());
        EXPECT_EQ(c.number, f.cntAR.txtCustNo->text().trimmed().toStdString());
    }
    EXPECT_EQ("1000.00", form->txtSELLINGPRICE->text().toStdString());
    EXPECT_EQ("  1000.00", form->txtPrice->text().toStdString());
    EXPECT_EQ("01/31/2024", form->txt1stPmt->text().toStdString());
    EXPECT_EQ("12/31/2024", form->txtFinalPmt->text().toStdString());
    EXPECT_EQ("ANN ROE [ROE HOLDINGS]", form->cntAR2.txtName->text().toStdString());
    EXPECT_EQ("2021", form->txtYr->text().toStdString());
    EXPECT_EQ("FORD F150 ", form->txtVehicle->text().toStdString());
    EXPECT_EQ("1", form->txtCustomerSeq->text().toStdString());
    EXPECT_EQ("ROE HOLDINGS\n1.  2021 FORD F150 \nANN ROE\n2.  2021 FORD F150 \n",
              form->txtCustomerOther->toPlainText().toStdString());
    // The sort boxes are hidden, but cntAR2's headings sort.
    form->cntAR2.currentHeadings[1]->click();
    EXPECT_EQ("0000008", form->shownCurrent()[0].invoice);
}

// At 1024x768 the form area is 1008x621: the inquiry opens there for an
// ordinary customer and for a vehicle buyer without scrolling sideways,
// every control readable and no text cut.
TEST_F(InquiryScreen, TheScreenFitsASmallScreensFormAreaWithEveryControlWhole) {
    customer("C1", "", "DOE");
    customer("S-1", "", "ROE", {{"cu190", Value::numeric(Decimal::parse("1000.00"))}});
    item(false, "C1", "0000001", 0, "INV", today, "500.00");
    item(true, "C1", "0000002", 0, "INV", today.addDays(-40), "25.00");
    item(false, "S-1", "0000007", 0, "INV", today, "30.00");
    const QSize room(1008, 621);
    for (const char* number : {"C1", "S-1"}) {
        SCOPED_TRACE(number);
        frmAR_Inquiry& f = open(QString(number).leftJustified(17));
        EXPECT_LE(f.neededSize().width(), room.width());
        f.resize(room);
        f.move(0, 0);
        QApplication::processEvents();
        if (QScrollArea* area = f.scrollArea()) {
            area->widget()->layout()->activate();
            QApplication::processEvents();
            EXPECT_EQ(0, area->horizontalScrollBar()->maximum())
                << "needs " << area->widget()->minimumSizeHint().width() << " px";
        }
        const QStringList faults =
            framework::testing::layoutFaults(&f, &f, QRect(0, 0, 1024, 768));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        form.reset();
    }
}

// The picture buttons and the three "Print" buttons are each known by what
// they do, apart from one another.
TEST_F(InquiryScreen, ThePictureAndPrintButtonsAreKnownApart) {
    customer("A1", "Acme", "SMITH");
    frmAR_Inquiry& f = open(QString("A1"));
    const struct {
        QAbstractButton* button;
        const char* name;
        const char* caption;
    } cases[] = {
        {f.Command1, "Command1", "Previous customer"},
        {f.Command2, "Command2", "Next customer"},
        {f.cmdPrint1, "cmdPrint1", "Print (Transactions)"},
        {f.cmdPrint2, "cmdPrint2", "Print (Statement)"},
        {f.cmdSummary, "cmdSummary", "Print (Summary)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString(c.name), c.button->objectName());
        EXPECT_EQ(QString(c.caption), framework::ui::controlCaption(c.button)) << c.name;
    }
    for (const char* print : {"cmdPrint1", "cmdPrint2", "cmdSummary"})
        EXPECT_EQ(QString("Print"), f.findChild<QAbstractButton*>(print)->text()) << print;
    for (const frmAR_Inquiry::Container* c : {&f.cntAR, &f.cntAR2})
        EXPECT_EQ(QString("lstResults"), c->lstResults->objectName());
}

TEST_F(InquiryScreen, GroupAndConsolidationChooseTheRecordsOfTheLists) {
    customer("A1", "Acme", "SMITH", {{"cu1a0", Value::character("FLEET")}});
    customer("A2", "ACME", "JONES", {{"cu1a0", Value::character("FLEET")}});
    customer("A3", "acme", "BROWN");
    customer("A4", "OTHER", "Smith");
    for (const char* n : {"A1", "A2", "A3", "A4"}) item(false, n, n, 0, "INV", today, "1.00");
    frmAR_Inquiry& f = open(QString("A1"));
    EXPECT_EQ((QStringList{"A1/INV", "A2/INV"}), invoices(f.shownCurrent()));
    f.chkCONSOLIDATION->click();
    EXPECT_EQ((QStringList{"A3/INV", "A2/INV", "A1/INV", "A4/INV"}), invoices(f.shownCurrent()));
    EXPECT_EQ("4.00", f.txtOPENAR->text().toStdString());
    f.chkCONSOLIDATION->click();
    EXPECT_EQ("2.00", f.txtOPENAR->text().toStdString());
}

TEST_F(InquiryScreen, HistoryShowsItsLastRowAndTheLayoutsHideTheLists) {
    customer("C1", "", "DOE");
    for (int i = 0; i < 30; ++i)
        item(true, "C1", "00000" + std::to_string(10 + i), 0, "INV", today, "1.00");
    item(true, "C1", "0000010", 1, "REC", today, "-1.00", "", "111");
    item(true, "C1", "0000010", 2, "REC", today, "-1.00", "", "222");
    frmAR_Inquiry& f = open(QString("C1"));
    ASSERT_EQ(30u, f.shownHistory().size());
    EXPECT_EQ("#222 #111", f.shownHistory()[0].remarks);
    for (auto* c : {&f.cntAR, &f.cntAR2}) EXPECT_EQ(29, c->lstResults2->currentIndex().row());
    f.optDisplay->button(2)->click();
    EXPECT_FALSE(f.cntAR.currentFrame->isVisibleTo(&f));
    EXPECT_TRUE(f.cntAR.historyFrame->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdHistoryDisplay->isEnabled());
    f.optDisplay->button(1)->click();
    EXPECT_TRUE(f.cntAR.currentFrame->isVisibleTo(&f));
    EXPECT_FALSE(f.cntAR.historyFrame->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdHistoryDisplay->isEnabled());
    f.optDisplay->button(3)->click();
    f.cmdHistoryDisplay->click();
    EXPECT_EQ(32u, f.shownHistory().size());
    // The heading "Invoice #" brings back the condensed list.
    f.cntAR.historyHeadings[0]->click();
    EXPECT_EQ(30u, f.shownHistory().size());
}

// Each list's headings and the values in its columns show whole in the
// screen's font: a seven-digit invoice number, a date with its year, "CAN$".
TEST_F(InquiryScreen, TheListsHeadingsAndValuesShowWhole) {
    customer("C1", "", "DOE");
    item(true, "C1", "0000001", 0, "INV", today, "115.00", "", "CASH");
    item(false, "C1", "0000002", 0, "INV", today, "9999.99");
    frmAR_Inquiry& f = open(QString("C1"));
    f.optDisplay->button(3)->click();
    QApplication::processEvents();
    for (QGroupBox* frame : {f.cntAR.currentFrame, f.cntAR.historyFrame}) {
        for (QWidget* head : frame->findChildren<QWidget*>()) {
            QString text;
            if (auto* l = qobject_cast<QLabel*>(head)) text = l->text();
            if (auto* b = qobject_cast<QPushButton*>(head)) text = b->text();
            if (text.trimmed().isEmpty()) continue;
            EXPECT_LE(head->fontMetrics().horizontalAdvance(text) + 4, head->width())
                << text.toStdString();
        }
    }
    for (framework::ui::cgrid* grid : {f.cntAR.lstResults, f.cntAR.lstResults2}) {
        ASSERT_GT(grid->model()->rowCount(), 0);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString text = grid->model()->index(0, c).data().toString().trimmed();
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 6, grid->columnWidth(c))
                << text.toStdString();
        }
    }
}

TEST_F(InquiryScreen, SortsWorkOnTheListsAsBuiltAndInvoiceNumberRereads) {
    customer("C1", "", "DOE");
    item(false, "C1", "0000001", 0, "INV", today.addDays(-2), "1000.00", "B");
    item(false, "C1", "0000002", 0, "C/N", today.addDays(-3), "-500.00", "A");
    item(false, "C1", "0000003", 0, "INV", today.addDays(-1), "20.00", "C");
    frmAR_Inquiry& f = open(QString("C1"));
    f.cntAR.currentHeadings[2]->click();
    EXPECT_EQ((QStringList{"0000003/INV", "0000002/C/N", "0000001/INV"}),
              invoices(f.shownCurrent()));
    f.chkByDate->click();
    EXPECT_EQ((QStringList{"0000002/C/N", "0000001/INV", "0000003/INV"}),
              invoices(f.shownCurrent()));
    f.chkByDate->click();
    EXPECT_FALSE(f.chkByDate->isChecked());
    EXPECT_EQ("0000002", f.shownCurrent()[0].invoice);
    item(false, "C1", "0000004", 0, "INV", today, "1.00");
    f.chkByInvoiceNo->click();
    EXPECT_FALSE(f.chkByDate->isChecked());
    EXPECT_EQ((QStringList{"0000001/INV", "0000002/C/N", "0000003/INV"}),
              invoices(f.shownCurrent()));
    f.cntAR2.currentHeadings[0]->click();
    EXPECT_EQ(4u, f.shownCurrent().size());
}

TEST_F(InquiryScreen, AReceiptRowShowsItsApplicationsAndOtherRowsNothing) {
    customer("C1", "", "DOE", {{"cu102", Value::character("JOHN")}});
    item(false, "C1", "0000001", 0, "INV", today, "100.00");
    item(false, "C1", "0000001", 1, "REC", today, "-40.00", "", "CHQ9");
    db::Cursor& a = session_->use("ar005", "fixture");
    a.append({{"ar500", Value::character(kCompany)},
              {"ar501", Value::character("C1")},
              {"ar502", Value::character("0000001")},
              {"ar504", Value::numeric(Decimal::parse("40.00"))},
              {"ar514", Value::character("CLERK")}});
    session_->close("fixture");
    frmAR_Inquiry& f = open(QString("C1"));
    f.cntAR.lstResults->selectRow(0);
    f.receiptPopup(f.cntAR.lstResults);
    EXPECT_TRUE(messages.shown.empty());
    messages.expect("INVOICE NO.: 0000001", mb::kAnswerOk);
    f.cntAR.lstResults->selectRow(1);
    f.receiptPopup(f.cntAR.lstResults);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("JOHN DOE", messages.shown[0].title.toStdString());
    EXPECT_EQ(mb::kInformation, messages.shown[0].type & mb::kInformation);
}

TEST_F(InquiryScreen, StepsSearchesAndPrintOutFollowTheSequence) {
    customer("A", "ACME", "");
    customer("B", "ACME", "");
    customer("C", "ACME", "");
    item(false, "C", "0000001", 0, "INV", today, "9.00");
    stand("cu_srch", QString("[C.O.D.]         "));
    stand("misc/ar2_frm");
    // The walk runs C, B, A.
    frmAR_Inquiry& f = open(QString("C"));
    EXPECT_EQ("1", f.txtCustomerSeq->text().toStdString());
    f.Command1->click();
    EXPECT_EQ("C", f.cntAR.txtCustNo->text().trimmed().toStdString());
    f.Command2->click();
    EXPECT_EQ("B", f.cntAR.txtCustNo->text().trimmed().toStdString());
    EXPECT_EQ("2", f.txtCustomerSeq->text().toStdString());
    f.Command1->click();
    EXPECT_EQ("C", f.cntAR.txtCustNo->text().trimmed().toStdString());
    EXPECT_EQ(1u, f.shownCurrent().size());
    f.cmdSearch->click();
    EXPECT_EQ("[C.O.D.]", f.cntAR.txtCustNo->text().trimmed().toStdString());
    EXPECT_EQ("[C.O.D.]", f.cntAR2.txtCustNo->text().trimmed().toStdString());
    EXPECT_TRUE(f.shownCurrent().empty());
    EXPECT_EQ("0.00", f.txtTOTALDUE->text().toStdString());
    EXPECT_EQ("", f.txtCustomerOther->toPlainText().toStdString());
    EXPECT_EQ("", f.cntAR.txtName->text().toStdString());
    f.cmdPrint1->click();
    EXPECT_EQ((QStringList{"AR INQUIREx", "[C.O.D.]         |"}), opened);
}

TEST_F(InquiryScreen, TheLookUpStartsAScreenWithoutNumberAndExitClosesIt) {
    customer("C1", "", "DOE");
    stand("cu_srch", QString("EXIT"));
    open(std::nullopt, false);
    stand("cu_srch", QString("C1"));
    frmAR_Inquiry& f = open(std::nullopt);
    EXPECT_EQ("C1", f.cntAR.txtCustNo->text().trimmed().toStdString());
    EXPECT_EQ((QStringList{"AR INQUIREx", "AR INQUIREx"}), opened);
}

TEST_F(InquiryScreen, ADoubleClickPreviewsTheRowsBatchAndARowWithoutOneNothing) {
    customer("C1", "", "DOE");
    item(false, "C1", "0000001", 0, "INV", today, "10.00", "", "", "000100");
    item(false, "C1", "0000001", 1, "REC", today, "-1.00");
    for (const char* amount : {"10.00", "-10.00"}) {
        using ledger::FiscalYear;
        const auto f = [](int n) { return ledger::journalField(FiscalYear::Future, n); };
        db::Cursor& c = session_->use(ledger::journalTable(FiscalYear::Future), "fixture");
        c.append({{f(0), Value::character(kCompany)},
                  {f(1), Value::character("1200")},
                  {f(7), Value::numeric(Decimal::parse(amount))},
                  {f(8), Value::character("000100")}});
        session_->close("fixture");
    }
    frmAR_Inquiry& f = open(QString("C1"));
    const auto doubleClick = [&](int row) {
        int pages = 0;
        QTimer::singleShot(0, [&] {
            if (auto* preview =
                    qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                pages = preview->pageCount();
                preview->close();
            }
        });
        framework::ui::cgrid* grid = f.cntAR.lstResults;
        grid->selectRow(row);
        Q_EMIT grid->doubleClicked(grid->model()->index(row, 1));
        QApplication::processEvents();
        return pages;
    };
    EXPECT_EQ(0, doubleClick(1));
    EXPECT_EQ(1, doubleClick(0));
}

TEST_F(InquiryScreen, TheStatementCoversTheNumberShownAndNeedsAnAsOfDate) {
    customer("A1", "", "DOE", {{"cu1a0", Value::character("FLEET")}});
    customer("A2", "", "ROE", {{"cu1a0", Value::character("FLEET")}});
    item(false, "A1", "0000001", 0, "INV", today.addDays(-40), "100.00");
    item(false, "A1", "0000002", 0, "INV", today.addDays(-5), "10.00");
    item(false, "A1", "0000002", 1, "REC", today.addDays(-2), "-10.00");
    item(true, "A1", "0000003", 0, "INV", today.addDays(-9), "7.00");
    item(true, "A1", "0000003", 1, "REC", today.addDays(-8), "-7.00");
    item(false, "A2", "0000004", 0, "INV", today, "1.00");
    frmAR_Inquiry& f = open(QString("A1"));
    EXPECT_EQ(4u, f.shownCurrent().size());  // the lists show the group
    EXPECT_TRUE(f.cmdPrint2->isEnabled());
    // As of today, no box: the open items of A1 alone, a settled invoice left out.
    std::string invoices, list;
    EXPECT_TRUE(previewed(f.cmdPrint2, [&] {
        invoices = column("detail_rpt", "invoice");
        list = column("detail_rpt", "invoicelist");
    }));
    EXPECT_EQ("0000001", invoices);
    EXPECT_EQ("[ ]0000001  [ ]0000002", list);
    // By transaction: open and history, every line.
    f.chkByTransaction->click();
    EXPECT_TRUE(previewed(f.cmdPrint2, [&] { invoices = column("detail_rpt", "invoice"); }));
    EXPECT_EQ("0000001|0000002|0000002|0000003|0000003", invoices);
    EXPECT_FALSE(form->session()->isOpen("detail_rpt"));
    f.txtAsOfDate->setValue(Value::date(Date()));
    EXPECT_FALSE(previewed(f.cmdPrint2));
}

TEST_F(InquiryScreen, TheSummaryListsTheRecordsSharingTheCompanyOrLastName) {
    customer("A1", "ACME", "DOE");
    customer("A2", "acme", "SMITH");
    customer("A3", "OTHER", "doe");
    customer("A4", "OTHER", "ROE");
    customer("A5", "", "");
    frmAR_Inquiry& f = open(QString("A1"));
    std::string numbers;
    EXPECT_TRUE(previewed(f.cmdSummary, [&] { numbers = column("detail1", "cu1d9"); }));
    EXPECT_EQ("A2|A1|A3", numbers);
    EXPECT_FALSE(form->session()->isOpen("detail1"));
    open(QString("A5"));
    EXPECT_FALSE(previewed(form->cmdSummary));
}

TEST_F(InquiryScreen, WarrantyHandsOverTheLoadedFiguresAndANumberWithoutRecordNone) {
    customer("C1", "", "DOE",
             {{"cu1k6", Value::numeric(Decimal::parse("995.00"))},
              {"cu1g5", Value::numeric(Decimal::parse("100.00"))},
              {"cu1k8", Value::numeric(Decimal::parse("995.00"))},
              {"cu1g6", Value::numeric(Decimal::parse("1200.00"))}});
    {
        db::Cursor& c = session_->use("cu002", "fixture");
        c.append({{"cu200", Value::character(kCompany)},
                  {"cu201", Value::character("C1")},
                  {"cu2m3", Value::logical(true)}});
        session_->close("fixture");
    }
    stand("cu_frm24");
    stand("cu_srch", QString("[C.O.D.]"));
    frmAR_Inquiry& f = open(QString("C1"));
    ASSERT_TRUE(f.cmdWarranty->isEnabled());
    f.cmdWarranty->click();
    EXPECT_EQ((QStringList{"$0.00|$995.00|$0.00|$-205.00|1"}), opened);
    f.cmdSearch->click();
    EXPECT_FALSE(f.cmdWarranty->isEnabled());
    EXPECT_EQ(WarrantyFigures{}, f.warranty);
}

TEST_F(InquiryScreen, OpenedByNameTheInquiryStaysOpenAfterTheWarrantyFigures) {
    customer("C1", "", "DOE");
    stand("cu_frm24");
    QPointer<frmAR_Inquiry> shown;
    bool openAfter = false;
    framework::testing::whenShown<frmAR_Inquiry>([&](frmAR_Inquiry& f) {
        shown = &f;
        f.cmdWarranty->click();
        QTimer::singleShot(0, [&] {
            openAfter =
                shown && QApplication::activeModalWidget() == shown.data() && shown->isVisible();
            if (shown) shown->release();
        });
    });
    QVariant number = QString("C1");
    framework::ui::DoForm(context, "ar1_frm", number);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, opened.size());
    EXPECT_TRUE(openAfter);
}

TEST_F(InquiryScreen, AFailedCheckShowsThePictureAndOnlyTheSupervisorsYesRepairs) {
    customer("C1", "", "DOE");
    customer("C2", "", "ROE");
    {
        db::Cursor& c = session_->use("ar002", "fixture");
        c.append({{"ar200", Value::character(kCompany)},
                  {"ar201", Value::character("C1")},
                  {"ar202", Value::character("0000001")},
                  {"ar203", Value::character(lineNumberText(0))},
                  {"ar204", Value::character("INV")},
                  {"ar206", Value::numeric(Decimal::parse("5.00"))},
                  {"ar212", Value::character("1200")}});
        session_->close("fixture");
    }
    const auto currency = [&] {
        db::Cursor& c = session_->use("ar002", "fixture");
        c.goTop();
        std::string v = c.text("ar207");
        session_->close("fixture");
        return v;
    };
    frmAR_Inquiry& f = open(QString("C1"));
    ASSERT_TRUE(f.imgINTEGRITY->isVisibleTo(&f));
    app.appGlobals.gcid = "CLERK";
    f.imgINTEGRITY->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("", currency());
    app.appGlobals.gcid = "SUPERVISOR";
    messages.expect("DO YOU WISH TO CHANGE THE ACCOUNTS RECEIVABLE SUB-LEDGER ENTRY(S) (YES/NO)?",
                    mb::kAnswerNo);
    f.imgINTEGRITY->click();
    EXPECT_EQ("", currency());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown[0].title.toStdString());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        "THERE ARE *INVOICES* IN THE CUSTOMER RECEIVABLES SUB-LEDGER MASTER FILE FOR TBIS "
        "SPECIFIC CUSTOMER THAT CONTAIN CURRENCY AND/OR GENERAL LEDGER POSTING INTEGRITY "
        "DIFFERENCES.\n\n   DO"));
    messages.expect("", mb::kAnswerYes);
    f.imgINTEGRITY->click();
    EXPECT_EQ("CAN", currency());
    EXPECT_FALSE(f.imgINTEGRITY->isVisibleTo(&f));
    // The next load checks again: the repaired history passes, another
    // customer's has nothing to fail.
    open(QString("C2"));
    EXPECT_FALSE(form->imgINTEGRITY->isVisibleTo(form.get()));
    open(QString("C1"));
    EXPECT_FALSE(form->imgINTEGRITY->isVisibleTo(form.get()));
}

}  // namespace
}  // namespace torq::receivables::ui
