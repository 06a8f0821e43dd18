// The quick quote offscreen: its opening state and the U.S. tax box, what
// runs the recalculation (the days spinner among them), the options panel
// with its picks, totals and focus loop, the warranty picker, the customer
// for the dealership forms, the two views of the terms and the two widths,
// the lease breakdown and its way back, the print of the quote read back
// from PDF, the pickers over the company's pick table, and the layout of
// each face at 1024x768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "customers/quote_picks.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/sa300.h"
#include "customers/ui/sa300p.h"
#include "customers/ui/sa310.h"
#include "framework/collections.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/menu_toolbar_classes.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

void registerDealForms(framework::ui::FormRegistry& forms);

namespace {

namespace fs = std::filesystem;
using namespace customers::testing;
using framework::testing::answering;
using framework::ui::ctextbox;

std::string shown(const ctextbox* box) {
    return box->text().trimmed().remove(',').toStdString();
}

class QuickQuoteScreen : public ::testing::Test {
  protected:
    QuickQuoteScreen() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET, TORONTO";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        shell::ui::addLookupObjectClasses();
        registerDealForms(forms);
        settings("5.000", "8.000", "30");
    }
    ~QuickQuoteScreen() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<framework::ui::cbaseform>& f : opened) delete f.data();
    }

    void settings(const char* gst, const char* pst, const char* days, const char* tax = "0") {
        const db::FieldValues values = {
            {"de100", text(kCompany)},      {"de1b1", money(gst)},  {"de1b2", money(pst)},
            {"de1b3", money(tax)},          {"de1c1", money(days)}, {"de108", text("905-555-1234")},
            {"de111", text("905-555-9999")}};
        db::Cursor& de001 = company.session().use("de001", "fixture_de001");
        de001.goTop();
        if (de001.eof())
            de001.append(values);
        else
            for (const auto& [field, value] : values) de001.replace(field, value);
        company.session().close("fixture_de001");
    }

    template <class Form>
    Form* open(const QString& className, QVariant argument = QVariant()) {
        framework::ui::cbaseform* form = forms.create(className, context, &argument);
        EXPECT_NE(nullptr, form) << className.toStdString();
        if (!form) return nullptr;
        form->setFormClass(className);
        opened << form;
        if (!form->start()) return nullptr;
        form->move(0, 0);
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return dynamic_cast<Form*>(form);
    }
    sa3form* quote() { return open<sa3form>("misc/sa300"); }

    // Types `value` into the box and leaves it, as the user does.
    static void type(ctextbox* box, const QString& value) {
        box->setFocus();
        box->setText(value);
        emit box->editingFinished();
    }

    QStringList faults(QWidget* form) {
        form->move(0, 0);
        QCoreApplication::processEvents();
        return framework::testing::layoutFaults(form, form, QRect(0, 0, 1024, 768));
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<framework::ui::cbaseform>> opened;
};

TEST_F(QuickQuoteScreen, OpensWithZerosTermTwelveBlankContractClearedBoxesAndTheCompanysDays) {
    settings("5.000", "8.000", "45");
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Quick Quote", f->windowTitle().toStdString());
    EXPECT_TRUE(f->isModalForm());
    for (ctextbox* box :
         {f->txtCAL1, f->txtCAL2, f->txtCAL3, f->txtCAL9, f->txtCAL10, f->txtCAL6, f->txtCAL7,
          f->txtCAL4, f->txtCAL5, f->txtCAL8, f->txtFinanceDue, f->txtBuyout, f->txtPenaltyFee})
        EXPECT_EQ("0.00", shown(box)) << box->objectName().toStdString();
    for (ctextbox* box : f->txtFinance) EXPECT_EQ("0.00", shown(box));
    EXPECT_EQ("12", f->cmbTerm->value().toStdString());
    EXPECT_EQ(16, f->cmbTerm->rows().size());
    EXPECT_EQ("06", f->cmbTerm->rows().first().first().toStdString());
    EXPECT_EQ("96", f->cmbTerm->rows().last().first().toStdString());
    EXPECT_EQ("  ", f->cmbClosedContract->value().toStdString());
    EXPECT_EQ(16, f->cmbClosedContract->rows().size());
    EXPECT_FALSE(f->GST_Check->isChecked());
    EXPECT_FALSE(f->PST_Check->isChecked());
    EXPECT_EQ("GST", f->lblGST->text().toStdString());
    EXPECT_EQ("PST", f->lblPST->text().toStdString());
    EXPECT_EQ(45, int(f->txtFirstPayment->value()));
    EXPECT_EQ(45, f->npaymentdays);
    EXPECT_EQ(1, f->optForms->value());
    EXPECT_FALSE(f->chkSelectCustomer->isChecked());
    EXPECT_TRUE(f->txtSALESaccount.isEmpty());
    EXPECT_TRUE(f->cntOptions->isHidden());
    EXPECT_EQ(638, f->width());
    // Masks and start values of the entries.
    EXPECT_EQ("999999.99", f->txtCAL1->picture().mask().toStdString());
    EXPECT_EQ("999.99", f->txtFinanceRate->picture().mask().toStdString());
    EXPECT_EQ("999.999999", f->txtLeaseFactor->picture().mask().toStdString());
    // Outside the tab order: the pickers' buttons, the tick boxes, the
    // spinner, the read-only boxes, the print buttons and the switch.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->cmdOptions, f->cmdWarranty, f->GST_Check, f->PST_Check, f->chkToggleOnOff,
             f->chkSelectCustomer, f->txtFirstPayment, f->txtCAL2, f->txtCAL3, f->txtCAL8,
             f->txtFinance[0], f->txtBuyout, f->cmdPrint, f->cmdPrintForm, f->cmdType,
             f->cmdEXPANDscreen})
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    // The typed fields follow one another.
    QWidget* w = f->txtCAL1;
    for (QWidget* next :
         std::initializer_list<QWidget*>{f->txtCAL9, f->txtCAL10, f->txtCAL6, f->txtCAL7,
                                         f->txtCAL4, f->txtCAL5, f->txtFinanceRate}) {
        while (w && !(w->nextInFocusChain()->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        w = w->nextInFocusChain();
        EXPECT_EQ(next, w) << next->objectName().toStdString() << " after "
                           << (w ? w->objectName().toStdString() : "");
    }
}

TEST_F(QuickQuoteScreen, AUsCompanyHasOneTaxBoxInThePstPlaceAndThePstBoxNeverCounts) {
    app.appGlobals.gccountry = "USA";
    app.appGlobals.gcprovince = "NY";
    settings("0", "0", "30", "10.000");
    sa3form* us = quote();
    ASSERT_NE(nullptr, us);
    EXPECT_EQ("Tax", us->lblGST->text().toStdString());
    EXPECT_EQ("", us->lblPST->text().toStdString());
    EXPECT_TRUE(us->PST_Check->isHidden());
    EXPECT_FALSE(us->GST_Check->isHidden());
    // The Tax label and box stand right of where the GST pair stands in Canada.
    EXPECT_GT(us->lblGST->x(), us->lblPST->x());
    EXPECT_GT(us->GST_Check->x(), us->lblGST->x());
    EXPECT_FALSE(us->values().pstBox);
    type(us->txtCAL1, "10000.00");
    type(us->txtFinanceRate, "6.00");
    EXPECT_EQ("860.66", shown(us->txtFinance[1]));
    us->GST_Check->click();
    EXPECT_EQ("946.73", shown(us->txtFinance[1]));  // 11000.00 financed
}

TEST_F(QuickQuoteScreen, ConfirmedChangesRecalculateAndEachSpinOfTheDaysAddsOneDaysInterest) {
    settings("5.000", "8.000", "30");
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    f->txtCAL1->setText("10000.00");  // typed, not yet left: nothing computed
    EXPECT_EQ("0.00", shown(f->txtFinance[1]));
    type(f->txtCAL1, "10000.00");
    EXPECT_EQ("10000.00", shown(f->txtCAL3));
    EXPECT_EQ("10000.00", shown(f->txtCAL8));
    type(f->txtFinanceRate, "6.00");
    EXPECT_EQ("860.66", shown(f->txtFinance[1]));
    EXPECT_EQ("1695.95", shown(f->txtFinance[0]));
    EXPECT_EQ("131.41", shown(f->txtFinance[15]));
    // 30 to 31 days: 10000.00 · 6 / 36500 = 1.64 more principal.
    f->txtFirstPayment->stepUp();
    EXPECT_EQ(31, f->npaymentdays);
    EXPECT_EQ("860.81", shown(f->txtFinance[1]));
    f->txtFirstPayment->stepDown();
    EXPECT_EQ("860.66", shown(f->txtFinance[1]));
    // A tax box, the term and the closed contract each recalculate.
    f->GST_Check->click();
    EXPECT_EQ("903.70", shown(f->txtFinance[1]));  // 10500.00 financed
    type(f->txtFinanceDue, "1000.00");
    EXPECT_NE("0.00", shown(f->txtBuyout));
    const std::string buyout = shown(f->txtBuyout);
    f->cmbClosedContract->setValue("01");
    emit f->cmbClosedContract->activated(1);
    EXPECT_NE(buyout, shown(f->txtBuyout));
}

TEST_F(QuickQuoteScreen, TheFeeTheEffectiveRateDerivedStaysAsATypedFeeOnceTheRateIsZero) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtCAL1, "20000.00");
    type(f->txtCAL10, "300.00");
    type(f->txtFinanceRate, "6.99");
    type(f->txtEffectiveRate, "4.99");
    // The typed fee is replaced; below the finance rate the fee is negative.
    const std::string derived = shown(f->txtCAL10);
    EXPECT_NE("300.00", derived);
    EXPECT_EQ('-', derived.front()) << derived;
    const std::string payment = shown(f->txtFinance[1]);
    type(f->txtEffectiveRate, "0.00");
    EXPECT_EQ(derived, shown(f->txtCAL10));
    EXPECT_EQ(payment, shown(f->txtFinance[1]));
    // Leaving the fee box unchanged keeps it; a typed fee replaces it.
    type(f->txtCAL10, QString::fromStdString(derived));
    EXPECT_EQ(derived, shown(f->txtCAL10));
    EXPECT_EQ(payment, shown(f->txtFinance[1]));
    type(f->txtCAL10, "0.00");
    EXPECT_EQ("0.00", shown(f->txtCAL10));
    EXPECT_NE(payment, shown(f->txtFinance[1]));
}

TEST_F(QuickQuoteScreen, TheLeasePaymentsStayZeroWhateverTheLeaseEntriesHold) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtLeaseRate, "5.50");
    type(f->txtLeaseFactor, "0.002500");
    type(f->txtLeaseResidual, "40.00");
    type(f->txtLeaseAmount, "25000.00");
    type(f->txtCAL1, "25000.00");
    for (ctextbox* box : f->txtLease) EXPECT_EQ("0.00", shown(box));
}

TEST_F(QuickQuoteScreen, APickFillsOnlyItsLineAndVehicleOptionsChangesOnlyAtClose) {
    QStringList arguments;
    QString answer =
        QString::fromStdString(optionPickText("SUNROOF PACKAGE", Decimal::parse("1200")));
    forms.add("SA300P", answering([&](QVariant* argument) -> std::optional<QVariant> {
                  arguments << framework::testing::argumentText(argument);
                  return QVariant(answer);
              }));
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtFinanceRate, "6.00");
    f->cmdOptions->click();
    EXPECT_TRUE(f->cntMain->isHidden());
    EXPECT_FALSE(f->cntOptions->isHidden());
    EXPECT_TRUE(f->cntOptions->isEnabled());
    EXPECT_EQ(f->residualText[0], f->focusWidget());
    f->txtCAL1->setText("10000.00");  // not left: only a recalculation shows it
    f->residualPick[2]->click();
    EXPECT_EQ(QStringList{"OPTIONS"}, arguments);
    EXPECT_EQ("SUNROOF PACK", f->residualText[2]->text().trimmed().toStdString());
    EXPECT_EQ("1200.00", shown(f->residualAmount[2]));
    for (int k : {0, 1, 3, 8}) {
        EXPECT_EQ("", f->residualText[k]->text().trimmed().toStdString());
        EXPECT_EQ("0.00", shown(f->residualAmount[k]));
    }
    EXPECT_EQ("1200.00", shown(f->Txtmdx35));
    EXPECT_EQ("0.00", shown(f->Txtmdx36));
    EXPECT_EQ("0.00", shown(f->txtCAL2));
    EXPECT_EQ("10000.00", shown(f->txtCAL3));  // the pick recalculated
    // A non-residual pick; then nothing chosen changes nothing.
    answer = QString::fromStdString(optionPickText("MATS", Decimal::parse("150.25")));
    f->nonResidualPick[5]->click();
    EXPECT_EQ("MATS", f->nonResidualText[5]->text().trimmed().toStdString());
    EXPECT_EQ("150.25", shown(f->Txtmdx36));
    answer = QString();
    f->nonResidualPick[0]->click();
    EXPECT_EQ("0.00", shown(f->nonResidualAmount[0]));
    EXPECT_EQ("150.25", shown(f->Txtmdx36));
    // A typed amount changes its section's total on leaving, the options
    // amount only at Close.
    type(f->nonResidualAmount[0], "49.75");
    EXPECT_EQ("200.00", shown(f->Txtmdx36));
    EXPECT_EQ("1200.00", shown(f->Txtmdx35));
    EXPECT_EQ("0.00", shown(f->txtCAL2));
    // The focus stays inside the panel.
    f->cmdClose->setFocus();
    QTest::keyClick(f->cmdClose, Qt::Key_Tab);
    EXPECT_EQ(f->residualText[0], f->focusWidget());
    QTest::keyClick(f->residualText[0], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->cmdClose, f->focusWidget());
    f->cmdClose->click();
    EXPECT_EQ("1400.00", shown(f->txtCAL2));
    EXPECT_EQ("11400.00", shown(f->txtCAL3));
    EXPECT_TRUE(f->cntOptions->isHidden());
    EXPECT_FALSE(f->cntOptions->isEnabled());
    EXPECT_FALSE(f->cntMain->isHidden());
    EXPECT_EQ(f->cmdOptions, f->focusWidget());
}

TEST_F(QuickQuoteScreen, TheOptionsPanelOpensAndClosesWithoutMovingOrGrowingTheWindow) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    QCoreApplication::processEvents();
    const QSize before = f->size();
    const int termAt = f->cmbTerm->mapTo(f, QPoint()).y();
    f->cmdOptions->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(before, f->size()) << "open";
    EXPECT_EQ(termAt, f->cmbTerm->mapTo(f, QPoint()).y()) << "open";
    f->cmdClose->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(before, f->size()) << "closed";
    EXPECT_EQ(termAt, f->cmbTerm->mapTo(f, QPoint()).y()) << "closed";
}

TEST_F(QuickQuoteScreen, ATooLongOptionDescriptionIsCutAndTheFirstTabGoesOnToItsAmount) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    f->cmdOptions->click();
    const QString longText = "TINTED WINDOWS WITH LIFETIME WARRANTY 2024";  // 42 characters
    for (ctextbox* description : {f->residualText[0], f->nonResidualText[2]}) {
        ctextbox* amount =
            description == f->residualText[0] ? f->residualAmount[0] : f->nonResidualAmount[2];
        description->setFocus();
        QTest::keyClicks(description, longText);
        QTest::keyClick(description, Qt::Key_Tab);
        EXPECT_EQ(amount, f->focusWidget()) << description->objectName().toStdString();
        EXPECT_EQ(longText.left(30).trimmed().toStdString(),
                  description->text().trimmed().toStdString());
        QTest::keyClicks(amount, "250");
        QTest::keyClick(amount, Qt::Key_Tab);
    }
    EXPECT_EQ("250.00", shown(f->Txtmdx35));
    EXPECT_EQ("250.00", shown(f->Txtmdx36));
    EXPECT_TRUE(messages.notices.isEmpty()) << messages.notices.join("; ").toStdString();
}

TEST_F(QuickQuoteScreen, EscAsksBeforeDroppingAQuoteWithValuesTypedAndOnlyThen) {
    {
        sa3form* f = quote();
        ASSERT_NE(nullptr, f);
        f->chkToggleOnOff->click();  // the view is no value
        QTest::keyClick(f->txtCAL1, Qt::Key_Escape);
        EXPECT_TRUE(f->isReleased()) << "nothing typed: closed at once";
        EXPECT_TRUE(messages.shown.empty());
    }
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    f->txtCAL1->setFocus();
    QTest::keyClicks(f->txtCAL1, "25000");
    messages.expect("", framework::mb::kAnswerNo);
    QTest::keyClick(f->txtCAL1, Qt::Key_Escape);
    ASSERT_FALSE(f->isReleased()) << "kept when the user says No";
    EXPECT_EQ("25000", f->txtCAL1->text().trimmed().remove(',').toStdString().substr(0, 5));
    EXPECT_EQ("Quick Quote", messages.shown.back().title.toStdString());
    messages.expect("", framework::mb::kAnswerYes);
    QTest::keyClick(f->txtCAL1, Qt::Key_Escape);
    EXPECT_TRUE(f->isReleased());
}

TEST_F(QuickQuoteScreen, TheWarrantyPickerSetsTheWarrantyAndAnEmptyResultKeepsIt) {
    QString answer =
        QString::fromStdString(warrantyPickText("GOLD PLAN 5 YEARS", Decimal::parse("995.50")));
    QStringList arguments;
    forms.add("SA300W", answering([&](QVariant* argument) -> std::optional<QVariant> {
                  arguments << framework::testing::argumentText(argument);
                  return QVariant(answer);
              }));
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    f->txtCAL1->setText("100.00");
    f->cmdWarranty->click();
    EXPECT_EQ(QStringList{"Warranty"}, arguments);
    EXPECT_EQ("995.50", shown(f->txtCAL9));
    EXPECT_EQ("1095.50", shown(f->txtCAL8));
    answer = QString();
    f->txtCAL1->setText("200.00");
    f->cmdWarranty->click();
    EXPECT_EQ("995.50", shown(f->txtCAL9));
    EXPECT_EQ("1195.50", shown(f->txtCAL8));  // recalculated though nothing was chosen
}

TEST_F(QuickQuoteScreen, TheCustomerChoiceNamesTheCustomerAndExitOrNotFoundActAsTheyShould) {
    company.customer("Q-1", "",
                     {{"cu102", text("JANE")}, {"cu103", text("Q")}, {"cu104", text("DOE")}});
    company.customer("Q-2", "", {{"cu102", text("  JOHN ")}, {"cu104", text(" SMITH")}});
    company.customer("Q-3", "",
                     {{"cu102", text("AL")}, {"cu104", text("ROE")}, {"cu105", text(" ACME LTD")}});
    company.customer("Q-4", "", {{"cu102", text("OTHER")}}, kOtherCompany);
    QString answer;
    QStringList modes;
    forms.add("cu_srch", answering([&](QVariant* argument) -> std::optional<QVariant> {
                  modes << framework::testing::argumentText(argument);
                  return QVariant(answer);
              }));
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    struct Case {
        const char* answer;
        bool ticked;  // the box after the choice
        const char* number;
        const char* label;
    } cases[] = {
        {"Q-1", true, "Q-1", "-  JANE Q DOE"},
        {"Q-2", true, "Q-2", "-  JOHN SMITH"},
        {"Q-3", true, "Q-3", "-  ACME LTD"},
        // Not found (another company's customer too): everything stays.
        {"Q-9", true, "Q-3", "-  ACME LTD"},
        {"Q-4", true, "Q-3", "-  ACME LTD"},
        {"EXIT", false, "", ""},
        {"Q-1", true, "Q-1", "-  JANE Q DOE"},
    };
    for (const Case& c : cases) {
        answer = QString(c.answer).leftJustified(17);
        if (f->chkSelectCustomer->isChecked()) f->chkSelectCustomer->setChecked(false);
        f->chkSelectCustomer->click();
        EXPECT_EQ(c.ticked, f->chkSelectCustomer->isChecked()) << c.answer;
        EXPECT_EQ(c.number, f->txtSALESaccount.toStdString()) << c.answer;
        EXPECT_EQ(c.label, f->lblSALESaccount->text().toStdString()) << c.answer;
    }
    EXPECT_EQ("FI-QUICKQUOTE", modes.first().toStdString());
    // Cleared by the user: the customer is dropped, nothing is opened.
    const int opened = int(modes.size());
    f->chkSelectCustomer->click();
    EXPECT_FALSE(f->chkSelectCustomer->isChecked());
    EXPECT_EQ("", f->txtSALESaccount.toStdString());
    EXPECT_EQ("", f->lblSALESaccount->text().toStdString());
    EXPECT_EQ(opened, modes.size());
    // No table is left open.
    EXPECT_FALSE(f->session()->isOpen("cu001"));
    EXPECT_FALSE(f->session()->isOpen("de001"));
}

TEST_F(QuickQuoteScreen, TheCompactViewHidesTheNineOtherTermsWhichAreStillComputedAndPrinted) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtCAL1, "10000.00");
    type(f->txtFinanceRate, "6.00");
    for (int k = 0; k < kQuoteTerms; ++k) {
        const int months = quoteTermMonths(k);
        const bool compact = months % 12 == 0 && months <= 84;
        EXPECT_EQ(!compact, f->txtFinance[k]->isHidden()) << months;
        EXPECT_EQ(!compact, f->lblFinance[k]->isHidden()) << months;
    }
    EXPECT_EQ("131.41", shown(f->txtFinance[15]));
    f->fillResults();
    db::Cursor& results = f->session()->cursor("tmpResults");
    EXPECT_EQ(Decimal::parse("131.41"), results.decimal("rpt29"));
    EXPECT_EQ(Decimal::parse("1695.95"), results.decimal("rpt14"));
    EXPECT_FALSE(results.value("rpt70").asBool());
    f->session()->close("tmpResults");
    // The full view shows all sixteen; the values stay.
    f->chkToggleOnOff->click();
    for (int k = 0; k < kQuoteTerms; ++k) EXPECT_FALSE(f->txtFinance[k]->isHidden());
    EXPECT_EQ("131.41", shown(f->txtFinance[15]));
    // The screen widens to 870 and narrows to 638; the effective rate and
    // the buyout are seen in the wide form only.
    EXPECT_TRUE(f->txtBuyout->isHidden() || !f->txtBuyout->isVisible());
    f->cmdEXPANDscreen->click();
    EXPECT_EQ(870, f->width());
    EXPECT_TRUE(f->txtBuyout->isVisible());
    EXPECT_TRUE(f->txtEffectiveRate->isVisible());
    f->cmdEXPANDscreen->click();
    EXPECT_EQ(638, f->width());
    EXPECT_FALSE(f->txtBuyout->isVisible());
}

TEST_F(QuickQuoteScreen, TheLeaseBreakdownsSwitchReturnsWithEveryValueAndItsWindowClosesTheQuote) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtCAL1, "10000.00");
    type(f->txtFinanceRate, "6.00");
    f->GST_Check->click();
    bool sawBreakdown = false;
    framework::testing::whenShown<SA310>([&](SA310& lease) {
        sawBreakdown = f->isHidden();
        lease.cmdType->click();
    });
    f->cmdType->click();
    EXPECT_TRUE(sawBreakdown);
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ("10000.00", shown(f->txtCAL1));
    EXPECT_EQ("6.00", shown(f->txtFinanceRate));
    EXPECT_TRUE(f->GST_Check->isChecked());
    EXPECT_EQ("903.70", shown(f->txtFinance[1]));
    framework::testing::whenShown<SA310>([](SA310& lease) { lease.close(); });
    f->cmdType->click();
    EXPECT_TRUE(f->isReleased());
}

TEST(SA310Screen, ShowsFiveHeadingsFifteenRowsAndFortyFiveDisabledZeroBoxes) {
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    SA310 lease(context, nullptr);
    ASSERT_TRUE(lease.start());
    EXPECT_EQ("Quick Quote", lease.windowTitle().toStdString());
    EXPECT_TRUE(lease.isModalForm());
    EXPECT_EQ(0, lease.nmode);
    EXPECT_EQ(0, lease.uRetVal().toInt());
    QStringList headings, rows;
    for (auto* l : lease.lblHeadings) headings << l->text();
    for (auto* l : lease.lblRows) rows << l->text();
    EXPECT_EQ(QStringList({"1yr Lease", "2yr Lease", "3yr Lease", "4yr Lease", "5yr Lease"}),
              headings);
    EXPECT_EQ(15, rows.size());
    EXPECT_EQ(2, rows.count("Total Monthly Lease Payment"));
    for (const char* caption :
         {"Capital Cost", "Total Selling Price", "Gross Capitalized Cost",
          "Capitalized Cost Before Lien Payout", "Total Net Capitalized Cost",
          "Residual Calculation", "Final Residual Value", "Payment Calculation",
          "Payment Calculation on Lien Payout", "Payment on Lien Payout",
          "Payment Before Lien Payout", "Dealer Advance", "Total Advance"})
        EXPECT_TRUE(rows.contains(caption)) << caption;
    ASSERT_EQ(45, lease.txtAmounts.size());
    for (ctextbox* box : lease.txtAmounts) {
        EXPECT_EQ("0.00", shown(box));
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ("999999.99", box->picture().mask().toStdString());
    }
    EXPECT_FALSE(lease.cmdType->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(lease.cmdType->text().isEmpty());
    lease.cmdType->click();
    EXPECT_EQ(1, lease.nmode);
    EXPECT_EQ(1, lease.uRetVal().toInt());
    EXPECT_TRUE(lease.isReleased());
}

class QuickQuotePrint : public QuickQuoteScreen {
  protected:
    void SetUp() override {
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        report::setStatusHook([this](const std::string& text) { statuses.push_back(text); });
    }
    void TearDown() override {
        report::setStatusHook({});
        report::setMessageHook({});
    }
    std::vector<std::string> statuses;
};

TEST_F(QuickQuotePrint, TheQuoteShowsCompanyLinesTelephoneAmountsAndAllSixteenPayments) {
    forms.add("SA300P", answering(QVariant(QString::fromStdString(
                            optionPickText("SUNROOF", Decimal::parse("800.00"))))));
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    f->cmdOptions->click();
    f->residualPick[0]->click();
    f->cmdClose->click();
    type(f->txtCAL1, "9200.00");
    type(f->txtCAL6, "1500.00");
    type(f->txtCAL7, "1500.00");
    type(f->txtFinanceRate, "6.00");
    f->fillResults();
    const fs::path pdf = company.root() / "fn300.pdf";
    {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        report::SessionData rows(*f->session(), "tmpResults");
        ASSERT_EQ(report::OutputResult::Done,
                  report::runReport(store.load("FN300"), rows, request));
    }
    f->session()->close("tmpResults");
    const std::string text = torq::testing::pdfText(pdf.string());
    using torq::testing::hasPhrase;
    EXPECT_TRUE(hasPhrase(text, "MAPLE MOTORS")) << text;
    EXPECT_TRUE(hasPhrase(text, "12 KING STREET, TORONTO")) << text;
    EXPECT_NE(std::string::npos, text.find("Tel: 905-555-1234")) << text;
    EXPECT_NE(std::string::npos, text.find("   Fax: 905-555-9999")) << text;
    for (const char* amount : {"9,200.00", "800.00", "10,000.00", "1,500.00", "SUNROOF"})
        EXPECT_NE(std::string::npos, text.find(amount)) << amount << "\n" << text;
    for (int k = 0; k < kQuoteTerms; ++k) {
        const std::string months = std::to_string(quoteTermMonths(k)) + "mo";
        const std::string payment = shown(f->txtFinance[k]);
        EXPECT_TRUE(
            hasPhrase(text, months + " " +
                                (payment.size() > 6 ? payment.substr(0, payment.size() - 6) + "," +
                                                          payment.substr(payment.size() - 6)
                                                    : payment)))
            << months << " " << payment << "\n"
            << text;
    }
}

TEST_F(QuickQuotePrint, PrintPreviewsTheQuoteAndSaysSoOnTheStatusBar) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtCAL1, "10000.00");
    int pages = 0;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        pages = preview.pageCount();
        preview.reject();
    });
    f->cmdPrint->click();
    EXPECT_EQ(1, pages);
    ASSERT_EQ(1u, statuses.size());
    EXPECT_EQ("Quick Quote: 1 page shown.", statuses.front());
    EXPECT_FALSE(f->session()->isOpen("tmpResults"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuickQuoteScreen, EachFaceFitsA1024x768ScreenWithEveryControlNamedAndReached) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", faults(f).join("\n").toStdString()) << "compact";
    f->chkToggleOnOff->click();
    EXPECT_EQ("", faults(f).join("\n").toStdString()) << "full";
    f->cmdEXPANDscreen->click();
    EXPECT_EQ("", faults(f).join("\n").toStdString()) << "wide";
    f->cmdOptions->click();
    EXPECT_EQ("", faults(f).join("\n").toStdString()) << "options";
}

// The boxes of the form, in view, whose number is cut: the largest number
// the box's mask takes, once the box is left, wider than the box's room for
// text (its contents less its text margins and the two pixels each side).
QStringList cutNumbers(QWidget* form) {
    QStringList cut;
    for (ctextbox* box : form->findChildren<ctextbox*>()) {
        if (!box->isVisibleTo(form) || box->valueType() != Type::Numeric || !box->hasOwnMask())
            continue;
        const std::string largest = box->picture().mask().toStdString();
        box->setValue(Value::numeric(Decimal::parse(largest)));
        const QMargins margins = box->textMargins();
        const int room = box->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
        if (box->fontMetrics().horizontalAdvance(box->text()) > room)
            cut << QString("%1 shows '%2' in %3 px").arg(box->objectName(), box->text()).arg(room);
    }
    return cut;
}

TEST_F(QuickQuoteScreen, EveryAmountBoxShowsTheLargestNumberItsMaskTakesInEachView) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", cutNumbers(f).join("\n").toStdString()) << "compact";
    f->chkToggleOnOff->click();
    QCoreApplication::processEvents();
    EXPECT_EQ("", cutNumbers(f).join("\n").toStdString()) << "full";
    f->cmdEXPANDscreen->click();
    QCoreApplication::processEvents();
    EXPECT_EQ("", cutNumbers(f).join("\n").toStdString()) << "wide";
}

TEST_F(QuickQuoteScreen, TheDaysThePaymentsCountAreTheDaysTheSpinnerShows) {
    // A company setting below the spinner's one day shows as one day.
    settings("5.000", "8.000", "0");
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, int(f->txtFirstPayment->value()));
    EXPECT_EQ(1, f->npaymentdays);
    type(f->txtCAL1, "10000.00");
    type(f->txtFinanceRate, "6.00");
    const std::string oneDay = shown(f->txtFinance[1]);
    f->txtFirstPayment->stepUp();
    f->txtFirstPayment->stepDown();
    EXPECT_EQ(1, f->npaymentdays);
    EXPECT_EQ(oneDay, shown(f->txtFinance[1]));
}

TEST(SA310Screen, EveryBoxShowsTheLargestAmountItsMaskTakes) {
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    SA310 lease(context, nullptr);
    ASSERT_TRUE(lease.start());
    lease.show();
    QCoreApplication::processEvents();
    EXPECT_EQ("", cutNumbers(&lease).join("\n").toStdString());
    EXPECT_EQ("", framework::testing::layoutFaults(&lease, &lease, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
}

// The main window's form area, at a place of the test's choosing.
struct PlacedArea : framework::ui::FormHost {
    void adoptForm(framework::ui::cbaseform*) override {}
    QSize displaySize() const override { return area.size(); }
    QList<framework::ui::cbaseform*> openForms() const override { return {}; }
    framework::ui::cbaseform* activeForm() const override { return nullptr; }
    void setStatusText(const QString&) override {}
    QRect areaOnScreen() const override { return area; }
    QRect area;
};

TEST_F(QuickQuoteScreen, AWindowTheFullOrWideViewGrowsMovesUpOrLeftToStayInTheFormArea) {
    PlacedArea host;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    host.area = screen.adjusted(0, 30, 0, -20);
    context.host = &host;
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    // The form keeps the host it was opened with: it is released while
    // that host lives, however the test ends.
    const QPointer<sa3form> held(f);
    const auto releaseFirst = qScopeGuard([&] {
        if (held && !held->isReleased()) held->release();
        context.host = nullptr;
    });
    // Low in the area: the full view's terms grow it past the area's foot.
    f->move(host.area.left() + 40, host.area.bottom() + 1 - f->frameGeometry().height() - 10);
    const int compact = f->frameGeometry().height();
    f->chkToggleOnOff->click();
    QTest::qWait(50);
    ASSERT_GT(f->frameGeometry().height(), compact + 10) << "the full view grows the window";
    EXPECT_TRUE(host.area.contains(f->frameGeometry()))
        << "full: " << f->frameGeometry().y() << "+" << f->frameGeometry().height();
    // The wide view, wider than what is left right of the window, moves it
    // left: all of it when the area is wide enough, else to the area's edge.
    f->cmdEXPANDscreen->click();
    QCoreApplication::processEvents();
    const QRect wide = f->frameGeometry();
    if (wide.width() <= host.area.width())
        EXPECT_TRUE(host.area.contains(wide)) << "wide: " << wide.x() << "+" << wide.width();
    else
        EXPECT_EQ(host.area.left(), wide.left());
    EXPECT_LE(wide.top(), host.area.bottom() + 1 - std::min(wide.height(), host.area.height()));
}

class QuotePickers : public QuickQuoteScreen {
  protected:
    QuotePickers() { context.host = &status; }
    // The forms say their last word to the status bar as they close: before
    // it goes.
    ~QuotePickers() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        context.host = nullptr;
    }

    void pick(const char* kind, const char* description, const char* amount,
              const char* owner = kCompany) {
        company.add("tb009", {{"tb900", text(owner)},
                              {"tb901", text(kind)},
                              {"tb902", text(description)},
                              {"tb903", money(amount)}});
    }
    // The company's stored rows of a kind, as "DESCRIPTION=amount".
    std::vector<std::string> stored(const char* kind) {
        std::vector<std::string> rows;
        db::Cursor& c = company.session().use("tb009", "fixture_tb009");
        for (c.goTop(); !c.eof(); c.skip(1))
            if (c.text("tb900") == kCompany && c.text("tb901") == kind)
                rows.push_back(c.text("tb902") + "=" + c.decimal("tb903").toString(2));
        company.session().close("fixture_tb009");
        return rows;
    }
    // The picker opened as the quote opens it.
    QuotePicker* picking(const char* form) {
        return open<QuotePicker>(
            form, QVariant(QString(std::string_view(form) == "SA300P" ? "OPTIONS" : "Warranty")));
    }
    // Types into the picker's Description, Tab, then into the box the focus
    // went to (the Amount), and presses Return there.
    static void typeRow(QuotePicker* picker, const QString& description, const QString& amount) {
        auto* first = picker->control("tb902");
        first->setFocus();
        QTest::keyClicks(first, description);
        QTest::keyClick(first, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_EQ(picker->control("tb903"), next);
        QTest::keyClick(next, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(next, amount);
        QTest::keyClick(next, Qt::Key_Return);
    }
    // A click on a row of the list, as the user makes it.
    static void cgridClick(QuotePicker* picker, int row) {
        framework::ui::cgrid* list = picker->grdPicks;
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
    }
    static std::string boxText(QuotePicker* picker, const char* field) {
        return static_cast<ctextbox*>(picker->control(field))->text().trimmed().toStdString();
    }

    framework::testing::StatusBarHost status;
    struct Kind {
        const char* form;
        const char* kind;
        std::string (*text)(const std::string&, const Decimal&);
    };
    static constexpr Kind kinds[] = {{"SA300P", kOptionPick, &optionPickText},
                                     {"SA300W", kWarrantyPick, &warrantyPickText}};
};

TEST_F(QuotePickers, EachPickerListsItsKindOfTheCompanyAndHandsBackTheChosenRow) {
    pick(kOptionPick, "SUNROOF PACKAGE", "1234.50");
    pick(kOptionPick, "ALLOY WHEELS", "800.00");
    pick(kWarrantyPick, "GOLD PLAN", "995.50");
    pick(kOptionPick, "OTHER COMPANY", "1.00", kOtherCompany);
    struct Case {
        const char* form;
        const char* argument;
        int rows;
        std::string first;  // the text of the first row in description order
    } cases[] = {
        {"SA300P", "OPTIONS", 2, optionPickText("ALLOY WHEELS", Decimal::parse("800.00"))},
        {"SA300W", "Warranty", 1, warrantyPickText("GOLD PLAN", Decimal::parse("995.50"))},
    };
    for (const Case& c : cases) {
        auto* picker = open<QuotePicker>(c.form, QVariant(QString(c.argument)));
        ASSERT_NE(nullptr, picker) << c.form;
        EXPECT_TRUE(picker->isModalForm());
        EXPECT_FALSE(picker->cmdSelect->isHidden());
        EXPECT_EQ("", picker->uRetVal().toString().toStdString()) << c.form;
        db::Cursor* rows = picker->grdPicks->recordSource();
        ASSERT_NE(nullptr, rows);
        EXPECT_EQ(c.rows, rows->count(db::Condition())) << c.form;
        picker->grdPicks->setCurrentIndex(picker->grdPicks->model()->index(0, 0));
        picker->cmdSelect->click();
        EXPECT_TRUE(picker->isReleased());
        EXPECT_EQ(c.first, picker->uRetVal().toString().toStdString()) << c.form;
    }
    // Opened without a text the form only keeps the rows.
    auto* keeper = open<QuotePicker>("SA300P");
    ASSERT_NE(nullptr, keeper);
    EXPECT_FALSE(keeper->isModalForm());
    EXPECT_TRUE(keeper->cmdSelect->isHidden());
}

TEST_F(QuotePickers, OnANewCompanyThePickerOffersAddSaveAndCancelAndSelectSaysWhyItCannot) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.form);
        QuotePicker* picker = picking(k.form);
        ASSERT_NE(nullptr, picker);
        for (QWidget* b : std::initializer_list<QWidget*>{picker->cmdAdd, picker->cmdSave,
                                                          picker->cmdSelect, picker->cmdCancel})
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_EQ(0, picker->grdPicks->model()->rowCount());
        EXPECT_EQ(QStringList(), faults(picker));
        // Nothing listed: Select stays, and the status bar says what to do.
        status.status.clear();
        picker->cmdSelect->click();
        EXPECT_FALSE(picker->isReleased());
        EXPECT_TRUE(status.status.startsWith("No ")) << status.status.toStdString();
        EXPECT_TRUE(status.status.contains("Save")) << status.status.toStdString();
        // Typed and saved: listed at once, the picker still up.
        typeRow(picker, "SUNROOF", "1200");
        picker->cmdSave->click();
        EXPECT_FALSE(picker->isReleased());
        EXPECT_EQ(std::vector<std::string>{"SUNROOF=1200.00"}, stored(k.kind));
        EXPECT_EQ(1, picker->grdPicks->model()->rowCount());
        EXPECT_TRUE(picker->grdPicks->isEnabled());
        // Add starts a second row, and Add over it keeps it and starts a
        // third; Cancel with nothing typed leaves at once.
        picker->cmdAdd->click();
        EXPECT_TRUE(picker->new_record);
        EXPECT_EQ(picker->control("tb902"), QApplication::focusWidget());
        EXPECT_EQ("", boxText(picker, "tb902"));
        typeRow(picker, "MATS", "5");
        picker->cmdAdd->click();
        EXPECT_TRUE(picker->new_record);
        EXPECT_EQ("", boxText(picker, "tb902"));
        EXPECT_EQ(picker->control("tb902"), QApplication::focusWidget());
        EXPECT_EQ((std::vector<std::string>{"SUNROOF=1200.00", "MATS=5.00"}), stored(k.kind));
        picker->cmdCancel->click();
        EXPECT_TRUE(picker->isReleased());
        EXPECT_EQ("", picker->uRetVal().toString().toStdString());
        EXPECT_EQ((std::vector<std::string>{"SUNROOF=1200.00", "MATS=5.00"}), stored(k.kind));
    }
}

TEST_F(QuotePickers, EscAsksBeforeDroppingWhatWasTypedAndWhatIsKeptHoldsTheTypedAmount) {
    // Description and Amount typed, Return in the Amount, then Esc (or the
    // window's close button).
    enum class Then { Nothing, Select, SaveAndEsc };
    const struct Case {
        const char* description;
        bool byWindow;
        int answer;
        Then then;  // what the user does once the picker stayed up
    } cases[] = {
        {"DROPPED", false, framework::mb::kAnswerYes, Then::Nothing},
        {"CLOSED", true, framework::mb::kAnswerYes, Then::Nothing},
        {"CHOSEN", false, framework::mb::kAnswerNo, Then::Select},
        {"KEPT", true, framework::mb::kAnswerNo, Then::SaveAndEsc},
    };
    for (const Kind& k : kinds) {
        std::vector<std::string> kept;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.form) + ", " + c.description);
            QuotePicker* picker = picking(k.form);
            ASSERT_NE(nullptr, picker);
            if (!kept.empty()) picker->cmdAdd->click();
            typeRow(picker, c.description, "1200");
            messages.expect("Discard", c.answer);
            if (c.byWindow)
                picker->close();
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_EQ(c.then != Then::Nothing, !picker->isReleased());
            if (c.then != Then::Nothing) {
                // Nothing was undone: the Amount still shows what was typed.
                EXPECT_EQ("1200", boxText(picker, "tb903").substr(0, 4));
                kept.push_back(std::string(c.description) + "=1200.00");
            }
            if (c.then == Then::Select) {
                picker->cmdSelect->click();
                EXPECT_EQ(k.text(c.description, Decimal::parse("1200")),
                          picker->uRetVal().toString().toStdString());
            } else if (c.then == Then::SaveAndEsc) {
                picker->cmdSave->click();
                EXPECT_EQ("Saved.", status.status.toStdString());
                // Saved: Esc now leaves without a question and without a choice.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            EXPECT_TRUE(picker->isReleased());
            if (c.then != Then::Select) {
                EXPECT_EQ("", picker->uRetVal().toString().toStdString());
            }
            std::vector<std::string> rows = stored(k.kind);
            std::sort(rows.begin(), rows.end());
            std::vector<std::string> expected = kept;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(expected, rows);
        }
    }
}

TEST_F(QuotePickers, AnAmountChangedOnAListedRowIsSavedAsItIsChosenAndChosenSoNextTime) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.form);
        pick(k.kind, "SUNROOF", "0.00");
        QuotePicker* picker = picking(k.form);
        ASSERT_NE(nullptr, picker);
        ASSERT_EQ(1, picker->grdPicks->model()->rowCount());
        EXPECT_EQ("SUNROOF", boxText(picker, "tb902"));
        auto* amount = picker->control("tb903");
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, "1200");
        picker->cmdSelect->click();
        ASSERT_TRUE(picker->isReleased());
        EXPECT_EQ(k.text("SUNROOF", Decimal::parse("1200")),
                  picker->uRetVal().toString().toStdString());
        EXPECT_EQ("Saved.", status.status.toStdString());
        EXPECT_EQ(std::vector<std::string>{"SUNROOF=1200.00"}, stored(k.kind));
        // The next pick of the row gives what the list now shows.
        QuotePicker* again = picking(k.form);
        ASSERT_NE(nullptr, again);
        again->grdPicks->setCurrentIndex(again->grdPicks->model()->index(0, 0));
        again->cmdSelect->click();
        EXPECT_EQ(k.text("SUNROOF", Decimal::parse("1200")),
                  again->uRetVal().toString().toStdString());
    }
}

TEST_F(QuotePickers, AClickInTheListWhileANewRowWaitsStoresNoBlankRow) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.form);
        pick(k.kind, "MATS", "5.00");
        pick(k.kind, "TINT", "9.00");
        QuotePicker* picker = picking(k.form);
        ASSERT_NE(nullptr, picker);
        picker->cmdAdd->click();
        ASSERT_TRUE(picker->new_record);
        for (int row : {0, 1}) cgridClick(picker, row);
        EXPECT_TRUE(picker->new_record);
        EXPECT_EQ("", boxText(picker, "tb902"));
        picker->cmdCancel->click();
        EXPECT_TRUE(picker->isReleased());
        EXPECT_EQ((std::vector<std::string>{"MATS=5.00", "TINT=9.00"}), stored(k.kind));
    }
}

TEST_F(QuotePickers, AWarrantyTypedInThePickerTheQuoteOpensReachesTheQuoteAndTheList) {
    sa3form* f = quote();
    ASSERT_NE(nullptr, f);
    // A failed step closes the picker, so that the quote's click returns.
    const auto leave = [](SA300W& picker) {
        if (!picker.isReleased()) picker.release();
    };
    framework::testing::whenShown<SA300W>([&](SA300W& picker) {
        QTest::qWaitFor([&] { return picker.isActiveWindow(); }, 5000);
        typeRow(&picker, "GOLD", "995.50");
        picker.cmdSelect->click();
        leave(picker);
    });
    f->cmdWarranty->click();
    EXPECT_EQ("995.50", shown(f->txtCAL9));
    EXPECT_EQ(std::vector<std::string>{"GOLD=995.50"}, stored(kWarrantyPick));
    // Esc over the row as it was listed asks nothing and chooses nothing.
    framework::testing::whenShown<SA300W>([&](SA300W& picker) {
        QTest::qWaitFor([&] { return picker.isActiveWindow(); }, 5000);
        EXPECT_EQ("GOLD", boxText(&picker, "tb902"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        leave(picker);
    });
    type(f->txtCAL9, "1.00");
    f->cmdWarranty->click();
    EXPECT_EQ("1.00", shown(f->txtCAL9));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuotePickers, AModalPickerLeavesTheToolbarsAsTheyWereAndTheKeeperBringsItsOwn) {
    framework::ui::registerMenuAndToolbarClasses(framework::objectRegistry());
    framework::ctoolbarcollection* toolbars = app.oToolbars();
    ASSERT_NE(nullptr, toolbars);
    ASSERT_TRUE(toolbars->add(QStringLiteral("ctoolbar")));
    auto* shownBefore = qobject_cast<QWidget*>(toolbars->get(1));
    ASSERT_NE(nullptr, shownBefore);
    shownBefore->show();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.form);
        QuotePicker* picker = picking(k.form);
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(nullptr, picker->oToolbar);
        EXPECT_EQ(nullptr, toolbars->get(2));
        EXPECT_FALSE(shownBefore->isHidden());
        picker->cmdCancel->click();
        EXPECT_FALSE(shownBefore->isHidden());
    }
    // Opened to keep the rows, the form has the record toolbar.
    auto* keeper = open<QuotePicker>("SA300P");
    ASSERT_NE(nullptr, keeper);
    EXPECT_NE(nullptr, keeper->oToolbar);
    keeper->release();
}

TEST(QuotePickTexts, ResultsCarryTheDescriptionAndAmountWhereTheQuoteReadsThem) {
    EXPECT_EQ("SUNROOF PACK   1234.50",
              optionPickText("SUNROOF PACKAGE", Decimal::parse("1234.5")));
    EXPECT_EQ("MATS              5.00", optionPickText("MATS", Decimal::parse("5")));
    const std::string warranty = warrantyPickText("GOLD", Decimal::parse("995.50"));
    EXPECT_EQ(40u, warranty.size());
    EXPECT_EQ("    995.50", warranty.substr(30));
    struct Case {
        std::string text;
        bool option;
        std::optional<std::string> description;
        const char* amount;
    } cases[] = {
        {"SUNROOF PACK   1234.50", true, "SUNROOF PACK", "1234.50"},
        {"MATS              5.00trailing", true, "MATS", "5.00"},
        {"", true, std::nullopt, "0"},
        {"   ", true, std::nullopt, "0"},
        {"NO AMOUNT", true, "NO AMOUNT", "0"},
        {warranty, false, "", "995.50"},
        {"", false, std::nullopt, "0"},
        {"SHORT", false, "", "0"},
    };
    for (const Case& c : cases) {
        const std::optional<QuotePick> pick =
            c.option ? readOptionPick(c.text) : readWarrantyPick(c.text);
        ASSERT_EQ(c.description.has_value(), pick.has_value()) << c.text;
        if (!pick) continue;
        EXPECT_EQ(*c.description, pick->description) << c.text;
        EXPECT_EQ(Decimal::parse(c.amount), pick->amount) << c.text;
    }
}

}  // namespace
}  // namespace torq::customers::ui
