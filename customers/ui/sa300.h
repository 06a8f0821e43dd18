// The quick quote misc/sa300 (form sa3form, "Quick Quote"): the price of a
// vehicle and the other amounts of a deal, options and a warranty picked from
// lists, the amount financed and the payments of sixteen terms, the
// effective-rate fee, the buyout of an existing contract, the customer for
// the dealership forms, the lease breakdown and the print of the quote.
#pragma once

#include <QList>
#include <QVariant>
#include <array>
#include <string>

#include "customers/financial_recalc.h"
#include "framework/ui/cbaseform.h"

class QFrame;
class QGridLayout;
class QWidget;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class coptiongroup;
class cspinner;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Modal, no argument, no result. Reads de001 as it opens and as it prints,
// and cu001 when a customer is chosen, closing each right after; writes
// nothing; its one message asks before a quote typed into is closed. Every
// confirmed change recalculates through
// customers::financial_recalc; nothing is calculated at opening.
class sa3form : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    sa3form(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    using Box = framework::ui::ctextbox;
    using Label = framework::ui::clabel;
    using Button = framework::ui::ccommandbutton;

    // The main panel.
    QFrame* cntMain = nullptr;
    Box *txtCAL1, *txtCAL2, *txtCAL3, *txtCAL9, *txtCAL10, *txtCAL6, *txtCAL7, *txtCAL4, *txtCAL5,
        *txtCAL8;
    Button *cmdOptions, *cmdWarranty;
    Box* txtFinanceRate;
    framework::ui::ccheckbox *GST_Check, *PST_Check;
    Label *lblGST, *lblPST;
    std::array<Box*, kQuoteTerms> txtFinance{};
    std::array<Label*, kQuoteTerms> lblFinance{};
    framework::ui::ccheckbox* chkToggleOnOff;
    Box *txtLeaseRate, *txtLeaseFactor, *txtLeaseResidual, *txtLeaseAmount;
    std::array<Box*, 5> txtLease{};
    std::array<Label*, 5> lblLease{};
    Button* cmdPrint;
    // Outside the panels.
    Box* txtEffectiveRate;
    framework::ui::ccombobox *cmbTerm, *cmbClosedContract;
    framework::ui::cspinner* txtFirstPayment;
    Box *txtFinanceDue, *txtPenaltyFee, *txtBuyout;
    framework::ui::ccheckbox* chkSelectCustomer;
    Label* lblSALESaccount;
    QString txtSALESaccount;  // the chosen customer number (cu1d9), empty when none
    framework::ui::coptiongroup* optForms;
    Button *cmdPrintForm, *cmdType, *cmdEXPANDscreen;
    // The options panel: descriptions and amounts by line, residual lines
    // first (Txtmdx7 .. Txtmdx15, Txtmdx24 .. Txtmdx32), then the
    // non-residual lines (Txtmdx1 .. Txtmdx6, Txtmdx18 .. Txtmdx23).
    QFrame* cntOptions = nullptr;
    std::array<Box*, 9> residualText{}, residualAmount{};
    std::array<Box*, 6> nonResidualText{}, nonResidualAmount{};
    std::array<Button*, 9> residualPick{};
    std::array<Button*, 6> nonResidualPick{};
    Box *Txtmdx35, *Txtmdx36;
    Button* cmdClose;

    // The screen's settings, read by localize.
    QuoteSettings settings;
    int npaymentdays = 0;

    // The recalculation over the screen's values.
    void financial_recalc();
    // The values the recalculation reads.
    QuoteValues values() const;
    // The option totals.
    void residual_recalc();
    void nonresidual_recalc();
    // The options panel: opened, a pick on line `line` (0-based) of the
    // residual or the other section, closed.
    void openOptions();
    void pickOption(bool residual, int line);
    void closeOptions();
    // The warranty picker.
    void pickWarranty();
    // The customer tick box after the user changed it.
    void selectCustomer();
    // The finance-terms view after the toggle changed (compact when cleared).
    void toggleTerms();
    // 638 wide becomes 870, anything else 638.
    void expandScreen();
    // The lease breakdown; the quote closes when it comes back with 0.
    void switchToLease();
    // Fills the one-row print cursor tmpResults from the screen's values
    // (the cursor stays open and selected); the print previews it through
    // the layout FN300 and closes it again.
    void fillResults();
    void print();

    // Closing a quote the user has typed into asks first.
    bool QueryUnload() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void localize();
    void buildMain(QGridLayout* grid);
    void buildOptions();
    void placeTerms();
    void keepInRoom();
    void showResults(const QuoteResults& results);
    void showAmount(Box* box, const Decimal& value);

    QWidget* wide_ = nullptr;  // the controls seen only in the wide form
    QGridLayout* terms_ = nullptr;
    QGridLayout* taxes_ = nullptr;  // the tax labels and boxes
    Decimal docFee_;  // the documentation fee, unrounded when the effective rate set it
};

}  // namespace torq::customers::ui
