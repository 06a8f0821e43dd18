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
#include "customers/quote_forms.h"
#include "framework/ui/cbaseform.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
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

// The main panel and the options panel of the two quick quotes, misc/sa300
// and misc/sa301: the amounts, the rate and the tax boxes, the sixteen
// payments in their compact or full view, the lease entries, the options
// panel with its pickers and totals, the warranty picker and the lease
// breakdown's switch. The screen built on it adds its own controls and its
// recalculation.
class QuickQuoteForm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    using Box = framework::ui::ctextbox;
    using Label = framework::ui::clabel;
    using Button = framework::ui::ccommandbutton;

    // The main panel.
    QFrame* cntMain = nullptr;
    Box *txtCAL1, *txtCAL2, *txtCAL3, *txtCAL9, *txtCAL6, *txtCAL7, *txtCAL4, *txtCAL5, *txtCAL8;
    Box* txtCAL10 = nullptr;  // the documentation fee; none on the stock quote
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
    // The lease breakdown's switch; the screen places it.
    Button* cmdType;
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

    // The screen's settings, read by readSettings.
    QuoteSettings settings;

    // The recalculation over the screen's values.
    virtual void financial_recalc() = 0;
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
    // The finance-terms view after the toggle changed (compact when cleared).
    virtual void toggleTerms();
    // The lease breakdown; the quote closes when it comes back with 0.
    void switchToLease();

  protected:
    // `withFee`: the main panel has the "Documentation Fee" line.
    QuickQuoteForm(const framework::ui::FormContext& context, bool withFee);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The U.S. company's single "Tax" box in the PST box's place, then the
    // settings from the first row of de001 and the company's country and
    // province.
    void readSettings();
    // The values of the panels (amounts, rate, tax boxes); the rest at
    // their defaults.
    QuoteValues panelValues() const;
    // Selling price, finance balance and the sixteen payments.
    void showPanelResults(const QuoteResults& results);
    void showAmount(Box* box, const Decimal& value);

    // The company lines of tmpResults and the widths of their columns.
    struct CompanyLines {
        std::string rpt101, rpt102, rpt103;
        size_t width101, width102, width103;
    };
    // Creates the one-row print cursor tmpResults from the panels' values
    // and `company` (the cursor stays open and selected).
    void fillResultsWith(const CompanyLines& company);

    QVBoxLayout* column_ = nullptr;  // the panels, then the screen's own rows
    QHBoxLayout* outer_ = nullptr;   // the column, then anything beside it

  private:
    void buildMain(QGridLayout* grid, bool withFee);
    void buildOptions();
    void placeTerms();
    void keepInRoom();

    QGridLayout* terms_ = nullptr;
    QGridLayout* taxes_ = nullptr;  // the tax labels and boxes
};

// Modal, no argument, no result. Reads de001 as it opens and as it prints,
// and cu001 when a customer is chosen and as a dealership form prints,
// closing each right after; writes nothing; its one message asks before a
// quote typed into is closed. Every confirmed change recalculates through
// customers::financial_recalc; nothing is calculated at opening.
class sa3form : public QuickQuoteForm {
    Q_OBJECT
  public:
    sa3form(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Outside the panels.
    Box* txtEffectiveRate;
    framework::ui::ccombobox *cmbTerm, *cmbClosedContract;
    framework::ui::cspinner* txtFirstPayment;
    Box *txtFinanceDue, *txtPenaltyFee, *txtBuyout;
    framework::ui::ccheckbox* chkSelectCustomer;
    Label* lblSALESaccount;
    QString txtSALESaccount;  // the chosen customer number (cu1d9), empty when none
    framework::ui::coptiongroup* optForms;
    Button *cmdPrintForm, *cmdEXPANDscreen;

    int npaymentdays = 0;

    void financial_recalc() override;
    // The values the recalculation reads.
    QuoteValues values() const;
    // The customer tick box after the user changed it.
    void selectCustomer();
    // 638 wide becomes 870, anything else 638.
    void expandScreen();
    // Fills the one-row print cursor tmpResults from the screen's values
    // (the cursor stays open and selected); the print previews it through
    // the layout FN300 and closes it again.
    void fillResults();
    void print();
    // The form chosen in optForms, previewed from the four work cursors
    // built for it and closed again; the screen's values are only read.
    void printForm();
    // What the dealership forms read from the screen.
    DealershipFormInput formInput() const;

    // Closing a quote the user has typed into asks first.
    bool QueryUnload() override;

  private:
    void localize();
    void showResults(const QuoteResults& results);

    QWidget* wide_ = nullptr;  // the controls seen only in the wide form
    Decimal docFee_;           // the documentation fee, unrounded when the effective rate set it
};

}  // namespace torq::customers::ui
