// The quick quote screen.
#include "customers/ui/sa300.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "customers/deal_figures.h"
#include "customers/quote_forms.h"
#include "customers/quote_picks.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/window_placement.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Fixed window widths in pixels. expandScreen compares the current width with kNarrow to know
// which state the form is in, so the narrow state has to be set with exactly this constant.
constexpr int kNarrow = 638;
constexpr int kWide = 870;

// The terms the compact view shows: 12, 24, ... 84 months.
bool inCompactView(int k) {
    // Both tests are needed: a term of 18 months fails the first because 18 % 12 is 6, while one
    // of 96 months passes it and is dropped by the upper limit.
    const int months = quoteTermMonths(k);
    return months % 12 == 0 && months <= 84;
}

// Makes a numeric box that starts at zero. Width and decimals must agree with the mask:
// "999999.99" is nine characters with two decimals, "999.99" is 6 and 2, and "999.999999" is 10
// and 6. A caller that passes another mask therefore has to pass the other two as well. fitToMask
// comes after the mask has been set.
ctextbox* amountBox(QWidget* parent, const QString& name, bool readOnly = false,
                    const char* mask = "999999.99", int width = 9, int decimals = 2) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, width, decimals);
    box->setInputMaskText(mask);
    box->setValue(Value::numeric(Decimal()));
    box->setReadOnly(readOnly);
    // Read-only boxes only show calculated figures, so Tab passes them by and goes from one entry
    // box to the next.
    if (readOnly) keepOutOfTabOrder(box);
    fitToMask(box);
    return box;
}

ctextbox* textBox(QWidget* parent, const QString& name, int width) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Character, width);
    // Typing stops at the width and a longer paste is cut to it, so that
    // Tab always goes on to the amount.
    box->setRefuseOverlong(false);
    return box;
}

// Auto-default is switched off so that Enter in a dialog does not press the button. With click
// focus, pressing it takes the focus from the box being edited, which makes that box emit
// editingFinished; a freshly typed amount is thus worked in before the button's own handler runs.
ccommandbutton* pickButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new ccommandbutton("...", parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("....") + 16);
    keepOutOfTabOrder(button, Qt::ClickFocus);
    return button;
}

// A box without a value gives an empty string. Only trailing blanks are dropped; leading ones stay
// as typed.
std::string textOf(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v ? std::string(utf8::trimRight(v->asString())) : std::string();
}

clabel* label(QWidget* parent, const QString& caption) {
    return new clabel(caption, parent);
}

// "-  " and the customer's name: the company name when there is one, else
// first name, initial (when there is one) and last name.
QString customerLabel(const db::Cursor& cu001) {
    // The fields are trimmed before they are tested, so a column holding nothing but blanks counts
    // as empty. With cu105 blank and "A", "B", "C" in the three name fields the label reads "-  A
    // B C"; with cu103 blank as well it reads "-  A C", without a doubled space.
    const std::string company = utf8::trimmed(cu001.text("cu105"));
    std::string name;
    if (!company.empty()) {
        name = company;
    } else {
        name = utf8::trimmed(cu001.text("cu102"));
        const std::string initial = utf8::trimmed(cu001.text("cu103"));
        if (!initial.empty()) name += " " + initial;
        name += " " + utf8::trimmed(cu001.text("cu104"));
    }
    return QStringLiteral("-  ") + toQt(name);
}

std::string cut(const QString& text, size_t width) {
    return std::string(utf8::leftChars(toStd(text), width));
}

}  // namespace

// Builds what the quick quote forms share; a derived constructor then adds its own rows to column_
// and outer_. withFee decides whether the documentation fee box is created. The handlers connected
// here call financial_recalc, which the derived form supplies. They run only on user action, after
// construction is complete, so the call reaches the derived version.
QuickQuoteForm::QuickQuoteForm(const FormContext& context, bool withFee) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Quick Quote");
    lAutoCenter = true;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    outer_ = new QHBoxLayout(this);
    column_ = new QVBoxLayout;
    outer_->addLayout(column_, 1);

    // The main panel and the options panel share one place.
    auto* panels = new QGridLayout;
    column_->addLayout(panels);
    cntMain = new QFrame(this);
    cntMain->setObjectName("cntMain");
    auto* grid = new QGridLayout(cntMain);
    grid->setContentsMargins(0, 0, 0, 0);
    buildMain(grid, withFee);
    panels->addWidget(cntMain, 0, 0);
    cntOptions = new QFrame(this);
    cntOptions->setObjectName("cntOptions");
    buildOptions();
    panels->addWidget(cntOptions, 0, 0);
    // The options panel is both hidden and disabled while the main panel shows. openOptions and
    // closeOptions swap both properties on both panels, so that just one of the two can be worked
    // in at a time.
    cntOptions->hide();
    cntOptions->setEnabled(false);

    // The button is created and connected here but put into no layout; the derived form chooses
    // its place, as sa3form does in its bottom row of buttons.
    cmdType = new ccommandbutton(QString(), this);
    cmdType->setObjectName("cmdType");
    cmdType->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdType->setToolTip("Lease Breakdown");
    cmdType->setAccessibleName("Lease Breakdown");
    cmdType->setAutoDefault(false);
    keepOutOfTabOrder(cmdType, Qt::ClickFocus);

    // What runs the recalculation.
    for (ctextbox* box : {txtCAL1, txtCAL9, txtCAL6, txtCAL7, txtCAL4, txtCAL5, txtFinanceRate,
                          txtLeaseRate, txtLeaseFactor, txtLeaseResidual, txtLeaseAmount})
        connect(box, &QLineEdit::editingFinished, this, [this] { financial_recalc(); });
    // clicked comes from the user and not from setChecked, so readSettings can clear a tax box
    // without starting a recalculation.
    for (ccheckbox* box : {GST_Check, PST_Check})
        connect(box, &QCheckBox::clicked, this, [this] { financial_recalc(); });
    connect(cmdOptions, &QPushButton::clicked, this, &QuickQuoteForm::openOptions);
    connect(cmdWarranty, &QPushButton::clicked, this, &QuickQuoteForm::pickWarranty);
    connect(cmdClose, &QPushButton::clicked, this, &QuickQuoteForm::closeOptions);
    // Switching the view needs no recalculation: showPanelResults fills the boxes of all terms,
    // hidden or not, so the figures are already there when a term appears.
    connect(chkToggleOnOff, &QCheckBox::clicked, this, [this] { toggleTerms(); });
    connect(cmdType, &QPushButton::clicked, this, &QuickQuoteForm::switchToLease);
    setFixedWidth(kNarrow);
}

// The base constructor has already built both panels, so txtCAL10, cmdPrint and cmdType exist when
// they are connected or placed below. Passing true asks for the documentation fee row that this
// form's calculation uses.
sa3form::sa3form(const FormContext& context, QVariant*) : QuickQuoteForm(context, true) {
    setObjectName("sa3form");

    // Term, first payment and the dealership forms.
    auto* deal = new QGridLayout;
    column_->addLayout(deal);
    cmbTerm = new ccombobox(this);
    cmbTerm->setObjectName("cmbTerm");
    QList<QStringList> terms;
    // The rows are text of at least two digits, so a term of 6 months would be listed as "06".
    // values() and formInput() turn the chosen text back into a number with toInt, which ignores
    // the leading zero.
    for (int k = 0; k < kQuoteTerms; ++k)
        terms << QStringList{QString("%1").arg(quoteTermMonths(k), 2, 10, QChar('0'))};
    cmbTerm->setRows(terms);
    cmbTerm->setValue("12");
    txtFirstPayment = new cspinner(this);
    txtFirstPayment->setObjectName("txtFirstPayment");
    txtFirstPayment->setDecimals(0);
    txtFirstPayment->setRange(1, 999);
    // Typed days count once confirmed; each spin counts at once.
    txtFirstPayment->setKeyboardTracking(false);
    keepOutOfTabOrder(txtFirstPayment, Qt::ClickFocus);
    deal->addWidget(label(this, "Term"), 0, 0);
    deal->addWidget(cmbTerm, 0, 1);
    deal->addWidget(label(this, "MONTHS"), 0, 2);
    deal->addWidget(label(this, "First Payment"), 0, 3);
    deal->addWidget(txtFirstPayment, 0, 4);
    deal->addWidget(label(this, "(Days)"), 0, 5);
    deal->setColumnStretch(6, 1);

    chkSelectCustomer = new ccheckbox("Select CUSTOMER ACCOUNT for QUOTATION", this);
    chkSelectCustomer->setObjectName("chkSelectCustomer");
    keepOutOfTabOrder(chkSelectCustomer, Qt::ClickFocus);
    lblSALESaccount = label(this, QString());
    lblSALESaccount->setObjectName("lblSALESaccount");
    lblSALESaccount->setMinimumWidth(200);
    deal->addWidget(chkSelectCustomer, 1, 0, 1, 4);
    deal->addWidget(lblSALESaccount, 1, 4, 1, 3);
    optForms = new coptiongroup(this);
    optForms->setObjectName("optForms");
    optForms->setTitle("Dealership Forms:");
    auto* choices = new QGridLayout;
    // The cast relies on the option group having a box layout of its own. The grid is nested in it
    // so that the choices can stand in two columns instead of one.
    static_cast<QBoxLayout*>(optForms->layout())->addLayout(choices);
    // printForm hands the group's value to dealershipFormLayout as the option number, so the order
    // of these captions must stay in step with the numbers that function and kAmortizationForm
    // use.
    const char* forms[] = {"Check List for In-House Deals",
                           "Employment Verification Authorization",
                           "Confirmation of Vehicle Insurance",
                           "Personal References",
                           "Credit Application",
                           "Amortization Table {Contract}",
                           "Contract Payout Quotation"};
    for (int i = 0; i < 7; ++i) {
        QRadioButton* choice = optForms->addButton(forms[i]);
        // addButton has placed the choice in the group's own layout, so it is taken out before the
        // grid gets it. It remains a child of the group, which is how Init finds it later. Choices
        // fill downwards, four to a column: i = 3 lands in row 3 of column 0, i = 4 in row 0 of
        // column 1.
        optForms->layout()->removeWidget(choice);
        choices->addWidget(choice, i % 4, i / 4);
    }
    optForms->setValue(1);
    deal->addWidget(optForms, 2, 0, 1, 7);

    auto* buttons = new QHBoxLayout;
    column_->addLayout(buttons);
    cmdEXPANDscreen = new ccommandbutton(QString(), this);
    cmdEXPANDscreen->setObjectName("cmdEXPANDscreen");
    cmdEXPANDscreen->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdEXPANDscreen->setToolTip("Widen or narrow the screen");
    cmdEXPANDscreen->setAccessibleName("Widen or narrow the screen");
    cmdEXPANDscreen->setAutoDefault(false);
    keepOutOfTabOrder(cmdEXPANDscreen, Qt::ClickFocus);
    cmdPrintForm = new ccommandbutton("Print", this);
    cmdPrintForm->setObjectName("cmdPrintForm");
    cmdPrintForm->setIcon(
        QIcon(toQt((framework::programFolder("graphics") / "printer.png").string())));
    cmdPrintForm->setAccessibleName("Print the dealership form");
    cmdPrintForm->setAutoDefault(false);
    keepOutOfTabOrder(cmdPrintForm, Qt::ClickFocus);
    buttons->addWidget(cmdType);
    buttons->addStretch();
    buttons->addWidget(cmdPrintForm);
    buttons->addWidget(cmdEXPANDscreen);

    // Beyond the narrow width: the effective rate and the buyout.
    wide_ = new QWidget(this);
    wide_->setObjectName("cntWide");
    auto* side = new QGridLayout(wide_);
    side->setContentsMargins(0, 0, 0, 0);
    txtEffectiveRate = amountBox(wide_, "txtEffectiveRate", false, "999.99", 6, 2);
    side->addWidget(label(wide_, "Difference in Finance Rate"), 0, 0, 1, 3);
    side->addWidget(label(wide_, "and Effective Rate added to"), 1, 0, 1, 3);
    side->addWidget(label(wide_, "Documentation Fee"), 2, 0, 1, 3);
    side->addWidget(label(wide_, "Effective Rate:"), 3, 0, 1, 3);
    side->addWidget(label(wide_, "Rate"), 4, 0);
    side->addWidget(txtEffectiveRate, 4, 1);
    side->addWidget(label(wide_, "%"), 4, 2);
    txtFinanceDue = amountBox(wide_, "txtFinanceDue");
    cmbClosedContract = new ccombobox(wide_);
    cmbClosedContract->setObjectName("cmbClosedContract");
    // The first row is two blanks and stands for no closed contract: values() trims it to an empty
    // string, for which toInt gives 0 months.
    QList<QStringList> months{{"  "}};
    for (int m = 1; m <= 15; ++m) months << QStringList{QString("%1").arg(m, 2, 10, QChar('0'))};
    cmbClosedContract->setRows(months);
    cmbClosedContract->setValue("  ");
    txtPenaltyFee = amountBox(wide_, "txtPenaltyFee");
    txtBuyout = amountBox(wide_, "txtBuyout", true);
    side->addWidget(label(wide_, "Finance Due"), 5, 0, 1, 3);
    side->addWidget(label(wide_, "$"), 6, 0, Qt::AlignRight);
    side->addWidget(txtFinanceDue, 6, 1);
    side->addWidget(label(wide_, "Closed Contract"), 7, 0, 1, 3);
    side->addWidget(cmbClosedContract, 8, 1);
    side->addWidget(label(wide_, "MONTHS"), 8, 2);
    side->addWidget(label(wide_, "Penalty Fee"), 9, 0, 1, 3);
    side->addWidget(label(wide_, "$"), 10, 0, Qt::AlignRight);
    side->addWidget(txtPenaltyFee, 10, 1);
    side->addWidget(label(wide_, "BUYOUT:"), 11, 0, 1, 3);
    side->addWidget(label(wide_, "$"), 12, 0, Qt::AlignRight);
    side->addWidget(txtBuyout, 12, 1);
    side->setRowStretch(13, 1);
    outer_->addWidget(wide_);
    wide_->hide();

    // What else runs the recalculation.
    for (ctextbox* box : {txtEffectiveRate, txtFinanceDue, txtPenaltyFee})
        connect(box, &QLineEdit::editingFinished, this, [this] { financial_recalc(); });
    connect(txtCAL10, &QLineEdit::editingFinished, this, [this] {
        // A typed fee replaces the one held; the fee the effective rate
        // derived stays unrounded while the box shows it unchanged.
        const Decimal shown = boxDecimal(txtCAL10);
        // Example: with 312.3456 held, the box shows 312.35. Leaving it untouched compares 312.35
        // with 312.35 and keeps 312.3456, whereas typing 300.00 differs and becomes the new fee.
        // Without the test, merely tabbing through the box would cut the held fee to two decimals.
        if (shown != docFee_.rounded(2)) docFee_ = shown;
        financial_recalc();
    });
    // activated is emitted when the user picks a row, not when code sets the value, so the
    // defaults set above cause no recalculation.
    for (ccombobox* box : {cmbTerm, cmbClosedContract})
        connect(box, &QComboBox::activated, this, [this] { financial_recalc(); });
    // Unlike the other signals used here, valueChanged also fires when code changes the value;
    // localize blocks it for that reason. npaymentdays has to be updated before the recalculation,
    // because values() reads the member and not the spinner. The spinner has no decimals, so the
    // conversion to int loses nothing.
    connect(txtFirstPayment, &QDoubleSpinBox::valueChanged, this, [this](double days) {
        npaymentdays = int(days);
        financial_recalc();
    });
    connect(chkSelectCustomer, &QCheckBox::clicked, this, &sa3form::selectCustomer);
    connect(cmdEXPANDscreen, &QPushButton::clicked, this, &sa3form::expandScreen);
    connect(cmdPrint, &QPushButton::clicked, this, &sa3form::print);
    connect(cmdPrintForm, &QPushButton::clicked, this, &sa3form::printForm);
}

// Fills the main panel: amounts, rate and taxes on the left, finance and lease terms on the right.
// The running row r keeps the left side gapless whether or not there is a fee. With the fee the
// ten amounts take rows 0 to 9, the rate 10, the taxes 11 and Print 12; without it everything
// below the warranty moves up by one.
void QuickQuoteForm::buildMain(QGridLayout* grid, bool withFee) {
    QWidget* p = cntMain;
    auto* amounts = new QGridLayout;
    grid->addLayout(amounts, 0, 0);
    // The boxes are created in the order in which they stand on the screen, which is not the order
    // of their numbers. Qt tabs through widgets in creation order unless told otherwise, so moving
    // one of these lines also changes where Tab goes.
    txtCAL1 = amountBox(p, "txtCAL1");
    txtCAL2 = amountBox(p, "txtCAL2", true);
    cmdOptions = pickButton(p, "cmdOptions", "Vehicle Options");
    txtCAL3 = amountBox(p, "txtCAL3", true);
    txtCAL9 = amountBox(p, "txtCAL9");
    cmdWarranty = pickButton(p, "cmdWarranty", "Warranty");
    if (withFee) txtCAL10 = amountBox(p, "txtCAL10");
    txtCAL6 = amountBox(p, "txtCAL6");
    txtCAL7 = amountBox(p, "txtCAL7");
    txtCAL4 = amountBox(p, "txtCAL4");
    txtCAL5 = amountBox(p, "txtCAL5");
    txtCAL8 = amountBox(p, "txtCAL8", true);
    const std::pair<const char*, ctextbox*> rows[] = {
        {"MSR Price", txtCAL1},          {"Vehicle Options", txtCAL2},
        {"Selling Price", txtCAL3},      {"Warranty", txtCAL9},
        {"Documentation Fee", txtCAL10}, {"Trade-In", txtCAL6},
        {"Lien Payoff", txtCAL7},        {"Deposit", txtCAL4},
        {"Cash on Delivery", txtCAL5},   {"Finance Balance", txtCAL8}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        // txtCAL10 has to be null when the form has no fee; its row is then left out, caption
        // included.
        if (!box) continue;
        amounts->addWidget(label(p, caption), r, 0);
        amounts->addWidget(box, r, 1);
        if (box == txtCAL2) amounts->addWidget(cmdOptions, r, 2);
        if (box == txtCAL9) amounts->addWidget(cmdWarranty, r, 2);
        ++r;
    }
    txtFinanceRate = amountBox(p, "txtFinanceRate", false, "999.99", 6, 2);
    amounts->addWidget(label(p, "Rate"), r, 0);
    amounts->addWidget(txtFinanceRate, r, 1);
    amounts->addWidget(label(p, "%"), r, 2);
    ++r;
    // The layout is also kept in taxes_ because readSettings rearranges this row when there is a
    // single tax.
    auto* taxes = taxes_ = new QGridLayout;
    lblGST = label(p, "GST");
    lblGST->setObjectName("lblGST");
    lblPST = label(p, "PST");
    lblPST->setObjectName("lblPST");
    GST_Check = new ccheckbox(QString(), p);
    GST_Check->setObjectName("GST_Check");
    PST_Check = new ccheckbox(QString(), p);
    PST_Check->setObjectName("PST_Check");
    GST_Check->setAccessibleName("GST");
    PST_Check->setAccessibleName("PST");
    for (ccheckbox* box : {GST_Check, PST_Check}) keepOutOfTabOrder(box, Qt::ClickFocus);
    taxes->addWidget(lblGST, 0, 0);
    taxes->addWidget(GST_Check, 0, 1);
    taxes->addWidget(lblPST, 0, 2);
    taxes->addWidget(PST_Check, 0, 3);
    taxes->setColumnStretch(4, 1);
    amounts->addLayout(taxes, r, 0, 1, 3);
    ++r;
    cmdPrint = new ccommandbutton("Print", p);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setIcon(QIcon(toQt((framework::programFolder("graphics") / "printer.png").string())));
    cmdPrint->setAccessibleName("Print the quote");
    cmdPrint->setAutoDefault(false);
    keepOutOfTabOrder(cmdPrint, Qt::ClickFocus);
    amounts->addWidget(cmdPrint, r, 0, 1, 3, Qt::AlignLeft);
    amounts->setRowStretch(r + 1, 1);

    auto* right = new QVBoxLayout;
    grid->addLayout(right, 0, 1);
    auto* finance = new QGroupBox(" Finance Terms ", p);
    finance->setObjectName("grpFinanceTerms");
    auto* financeLayout = new QVBoxLayout(finance);
    // This grid stays empty here. The labels and boxes made below get a parent but no place until
    // toggleTerms decides which are shown and placeTerms lays those out, so Init has to call
    // toggleTerms before the form is used.
    terms_ = new QGridLayout;
    financeLayout->addLayout(terms_);
    for (int k = 0; k < kQuoteTerms; ++k) {
        // The array index counts from 0 and the object name from 1: txtFinance[0] is named
        // "txtFinance1". The same index k selects the months, the label, the box and the
        // calculated payment, so these must stay parallel.
        lblFinance[k] = label(finance, QString("%1mo Finance").arg(quoteTermMonths(k)));
        txtFinance[k] = amountBox(finance, QString("txtFinance%1").arg(k + 1), true);
        txtFinance[k]->setAccessibleName(lblFinance[k]->text());
    }
    chkToggleOnOff = new ccheckbox("Toggle On/Off Finance Terms", finance);
    chkToggleOnOff->setObjectName("chkToggleOnOff");
    keepOutOfTabOrder(chkToggleOnOff, Qt::ClickFocus);
    financeLayout->addWidget(chkToggleOnOff);
    right->addWidget(finance);

    auto* lease = new QGroupBox(" Lease Terms ", p);
    lease->setObjectName("grpLeaseTerms");
    auto* leaseLayout = new QGridLayout(lease);
    // Close columns, so that the whole amounts fit the narrow width.
    leaseLayout->setHorizontalSpacing(3);
    txtLeaseRate = amountBox(lease, "txtLeaseRate", false, "999.99", 6, 2);
    txtLeaseFactor = amountBox(lease, "txtLeaseFactor", false, "999.999999", 10, 6);
    txtLeaseResidual = amountBox(lease, "txtLeaseResidual", false, "999.99", 6, 2);
    txtLeaseAmount = amountBox(lease, "txtLeaseAmount");
    leaseLayout->addWidget(label(lease, "Rate Percentage"), 0, 0);
    leaseLayout->addWidget(txtLeaseRate, 0, 1);
    leaseLayout->addWidget(label(lease, "Rate Factor"), 0, 3);
    leaseLayout->addWidget(txtLeaseFactor, 0, 4);
    leaseLayout->addWidget(label(lease, "Residual"), 1, 0);
    leaseLayout->addWidget(txtLeaseResidual, 1, 1);
    leaseLayout->addWidget(label(lease, "%"), 1, 2);
    leaseLayout->addWidget(label(lease, "$"), 1, 3, Qt::AlignRight);
    leaseLayout->addWidget(txtLeaseAmount, 1, 4);
    txtLeaseAmount->setAccessibleName("Lease Amount");
    for (int y = 0; y < 5; ++y) {
        lblLease[y] = label(lease, QString("%1yr Lease").arg(y + 1));
        txtLease[y] = amountBox(lease, QString("txtLease%1").arg(y + 1), true);
        txtLease[y]->setAccessibleName(lblLease[y]->text());
        // Two leases to a row, starting below the two rows of inputs. y = 1 gives row 2, columns 3
        // and 4; y = 4 gives row 4, columns 0 and 1. Column 2 is passed over because the
        // residual's "%" stands there.
        leaseLayout->addWidget(lblLease[y], 2 + y / 2, (y % 2) * 3);
        leaseLayout->addWidget(txtLease[y], 2 + y / 2, (y % 2) * 3 + 1);
    }
    right->addWidget(lease);
    right->addStretch();
}

void QuickQuoteForm::buildOptions() {
    // The two sections side by side, each with its lines and its total
    // below them, and Close under the second.
    auto* layout = new QGridLayout(cntOptions);
    layout->setContentsMargins(0, 0, 0, 0);
    // Builds one section from its starting column. The arrays come in as auto& because the
    // sections have nine and six lines and so different array types. Object names come from the
    // lists, since the numbering does not follow the screen. Each section takes three columns: 0
    // to 2 for the residual options, 4 to 6 for the others, with column 3 as the gap between them.
    const auto section = [&](int column, const char* title, int lines, auto& texts, auto& amounts,
                             auto& picks, const QList<int>& textNumbers,
                             const QList<int>& amountNumbers, const QStringList& pickNames,
                             bool residual) {
        auto* heading = label(cntOptions, title);
        heading->setWordWrap(true);
        layout->addWidget(heading, 0, column, 1, 3);
        layout->addWidget(label(cntOptions, "(if applicable)"), 1, column, 1, 3);
        layout->addWidget(label(cntOptions, "DESCRIPTION"), 2, column);
        layout->addWidget(label(cntOptions, "AMOUNT"), 2, column + 1);
        for (int k = 0; k < lines; ++k) {
            texts[k] = textBox(cntOptions, QString("Txtmdx%1").arg(textNumbers[k]), 30);
            texts[k]->setAccessibleName(QString("%1 description %2").arg(title).arg(k + 1));
            amounts[k] = amountBox(cntOptions, QString("Txtmdx%1").arg(amountNumbers[k]));
            amounts[k]->setAccessibleName(QString("%1 amount %2").arg(title).arg(k + 1));
            picks[k] = pickButton(cntOptions, pickNames[k], QString("%1 %2").arg(title).arg(k + 1));
            layout->addWidget(texts[k], 3 + k, column);
            layout->addWidget(amounts[k], 3 + k, column + 1);
            layout->addWidget(picks[k], 3 + k, column + 2);
            // The handlers take residual and k by value. They run long after this function has
            // returned, when references to its parameters and loop counter would no longer be
            // valid.
            connect(amounts[k], &QLineEdit::editingFinished, this, [this, residual] {
                if (residual)
                    residual_recalc();
                else
                    nonresidual_recalc();
            });
            connect(picks[k], &QPushButton::clicked, this,
                    [this, residual, k] { pickOption(residual, k); });
        }
        layout->addWidget(label(cntOptions, "TOTAL:"), 3 + lines, column, Qt::AlignRight);
    };
    QList<int> residualTexts, residualAmounts, otherTexts, otherAmounts;
    QStringList residualPicks{"cmdOption1"}, otherPicks;
    // The residual lines run from Txtmdx7 with Txtmdx24 to Txtmdx15 with Txtmdx32, and their
    // buttons are cmdOption1, then Command2 to Command9. The other section below uses Txtmdx1 to 6
    // with Txtmdx18 to 23 and Command10 to Command15, so no name occurs twice.
    for (int k = 0; k < 9; ++k) {
        residualTexts << 7 + k;
        residualAmounts << 24 + k;
        if (k > 0) residualPicks << QString("Command%1").arg(k + 1);
    }
    for (int k = 0; k < 6; ++k) {
        otherTexts << 1 + k;
        otherAmounts << 18 + k;
        otherPicks << QString("Command%1").arg(10 + k);
    }
    section(0, "Residual Calculation Factory Options", 9, residualText, residualAmount,
            residualPick, residualTexts, residualAmounts, residualPicks, true);
    section(4, "Non-Residual Options", 6, nonResidualText, nonResidualAmount, nonResidualPick,
            otherTexts, otherAmounts, otherPicks, false);
    // The totals must stand beside the "TOTAL:" captions that section() puts in row 3 + lines: row
    // 12 for nine lines and row 9 for six. Their places are written out here, so a change in the
    // number of lines means changing these too.
    Txtmdx35 = amountBox(cntOptions, "Txtmdx35", true);
    Txtmdx35->setAccessibleName("Residual options total");
    layout->addWidget(Txtmdx35, 12, 1);
    Txtmdx36 = amountBox(cntOptions, "Txtmdx36", true);
    Txtmdx36->setAccessibleName("Non-residual options total");
    layout->addWidget(Txtmdx36, 9, 5);
    layout->setColumnMinimumWidth(3, 12);
    cmdClose = new ccommandbutton("Close", cntOptions);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    // Close stands in the room under the shorter section, beside the other
    // section's total: a row of its own would make the panel taller than the
    // main panel it stands in for, and the window would grow with it.
    layout->addWidget(cmdClose, 12, 4, 1, 3, Qt::AlignRight);
    layout->setRowStretch(13, 1);
    // Tab runs through the descriptions and amounts line by line, residual
    // lines first, then Close, and from Close back to the first line.
    QWidget* previous = nullptr;
    // Links each widget to the one chained before it; the first call only remembers its widget.
    // The pick buttons and the read-only totals are not part of the chain.
    const auto chain = [&](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (int k = 0; k < 9; ++k) {
        chain(residualText[k]);
        chain(residualAmount[k]);
    }
    for (int k = 0; k < 6; ++k) {
        chain(nonResidualText[k]);
        chain(nonResidualAmount[k]);
    }
    chain(cmdClose);
    // setTabOrder makes a sequence with no closing link between these two ends, so eventFilter
    // watches both and supplies the jump from the last to the first and back.
    cmdClose->installEventFilter(this);
    residualText[0]->installEventFilter(this);
}

// Closes the Tab ring of the options panel. Qt reports Shift+Tab as Key_Backtab, which is why the
// way back tests another key. Returning true consumes the key press; otherwise Qt would move the
// focus once more. Every other event goes on to the base class.
bool QuickQuoteForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == cmdClose && key->key() == Qt::Key_Tab &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            residualText[0]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == residualText[0] && key->key() == Qt::Key_Backtab) {
            cmdClose->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// Prepares the form before it is shown. The session is checked first because localize reads the
// company settings through it. localize must run before any recalculation, since it fills settings
// and npaymentdays, and toggleTerms gives the finance terms their first layout. The controls that
// do not count as edits are named before watchEdits is called.
bool sa3form::Init() {
    if (!cbaseform::Init() || !session()) return false;
    localize();
    chkToggleOnOff->setChecked(false);
    toggleTerms();
    txtCAL1->setFocus();
    // What the user types, picks or ticks is a quote that closing drops;
    // the view and the choice of dealership form are none.
    notAnEdit(chkToggleOnOff);
    for (QAbstractButton* choice : optForms->findChildren<QAbstractButton*>()) notAnEdit(choice);
    watchEdits();
    return true;
}

// The answer rests on the edit watch that Init set up, leaving out the controls named there as no
// edits.
bool sa3form::QueryUnload() {
    return mayDropEdits();
}

// Adapts the tax row to the country and loads the settings that every calculation uses. The
// figures come from the first de001 row in DE001A order. They are copied into a DealFigures before
// the cursor is closed, so nothing kept afterwards depends on the cursor.
void QuickQuoteForm::readSettings() {
    const framework::AppGlobals& g = app()->globals();
    if (g.gccountry.trimmed() == "USA") {
        // One box "Tax", in the PST box's place.
        lblGST->setCaption("Tax");
        lblPST->setCaption(QString());
        // With a single tax the GST box carries it alone. The PST box is unticked as well as
        // hidden because panelValues reads its state whether or not it can be seen.
        PST_Check->setChecked(false);
        PST_Check->hide();
        taxes_->removeWidget(lblGST);
        taxes_->removeWidget(GST_Check);
        taxes_->removeWidget(lblPST);
        taxes_->removeWidget(PST_Check);
        taxes_->addWidget(lblPST, 0, 0);
        taxes_->addWidget(lblGST, 0, 2);
        taxes_->addWidget(GST_Check, 0, 3);
        GST_Check->setAccessibleName("Tax");
    }
    db::Session& data = *session();
    db::Cursor& de001 = data.use("de001", "sa300_de001");
    de001.setOrder("DE001A");
    de001.goTop();
    const DealFigures row = DealFigures::fromCursor(de001);
    data.close("sa300_de001");
    settings = quoteSettings(row, toStd(g.gccountry), toStd(g.gcprovince));
}

void sa3form::localize() {
    readSettings();
    {
        // Without the blocker, setValue would emit valueChanged and start a recalculation in the
        // middle of the setup. That handler is also what normally updates npaymentdays, so the
        // member has to be set by hand below. The spinner's range works at the upper end too: a
        // setting of 1500 would become 999.
        const QSignalBlocker quiet(txtFirstPayment);
        txtFirstPayment->setValue(settings.paymentDays);
    }
    // The days the payments count are those the spinner shows: a company
    // setting below one day shows, and counts, as one.
    npaymentdays = int(txtFirstPayment->value());
    showAmount(txtFinanceDue, Decimal());
    showAmount(txtBuyout, Decimal());
}

// Showing a figure does not set off another calculation: the boxes recalculate on editingFinished,
// which QLineEdit emits on Enter or loss of focus and not when code sets the text.
void QuickQuoteForm::showAmount(Box* box, const Decimal& value) {
    box->setValue(Value::numeric(value));
}

// Collects the inputs both panels contribute, straight from the boxes. The options count through
// txtCAL2, which only closeOptions writes, so amounts changed in the options panel do not reach
// the quote until that panel is closed.
QuoteValues QuickQuoteForm::panelValues() const {
    QuoteValues v;
    v.msrPrice = boxDecimal(txtCAL1);
    v.options = boxDecimal(txtCAL2);
    v.warranty = boxDecimal(txtCAL9);
    v.tradeIn = boxDecimal(txtCAL6);
    v.lienPayoff = boxDecimal(txtCAL7);
    v.deposit = boxDecimal(txtCAL4);
    v.cashOnDelivery = boxDecimal(txtCAL5);
    v.financeRate = boxDecimal(txtFinanceRate);
    v.gstBox = GST_Check->isChecked();
    v.pstBox = PST_Check->isChecked();
    return v;
}

// Adds this form's own inputs to the shared ones. The fee is taken from docFee_ and not from its
// box, because the box shows only two decimals and reading it back would lose the rest.
QuoteValues sa3form::values() const {
    QuoteValues v = panelValues();
    v.docFee = docFee_;
    v.effectiveRate = boxDecimal(txtEffectiveRate);
    v.term = cmbTerm->value().trimmed().toInt();
    v.paymentDays = npaymentdays;
    v.financeDue = boxDecimal(txtFinanceDue);
    v.closedMonths = cmbClosedContract->value().trimmed().toInt();
    v.penaltyFee = boxDecimal(txtPenaltyFee);
    return v;
}

// Every trigger ends here: the inputs are read afresh, the calculation runs on them and the
// settings, and showResults writes the outcome back. The customers:: prefix is needed, since the
// plain name would find this member function instead of the calculation.
void sa3form::financial_recalc() {
    showResults(customers::financial_recalc(values(), settings));
}

void QuickQuoteForm::showPanelResults(const QuoteResults& results) {
    showAmount(txtCAL3, results.sellingPrice);
    showAmount(txtCAL8, results.financeBalance);
    for (int k = 0; k < kQuoteTerms; ++k) showAmount(txtFinance[k], results.payments[k]);
}

// The calculation hands back a fee as well, so docFee_ is both an input and a result. The member
// is set together with the box: the handler of txtCAL10 recognises a typed fee by comparing the
// box with the rounded member, and would misjudge it if only one of them changed.
void sa3form::showResults(const QuoteResults& results) {
    showPanelResults(results);
    docFee_ = results.docFee;
    showAmount(txtCAL10, docFee_);
    showAmount(txtBuyout, results.buyout);
}

// Refreshes the total of the residual section only. txtCAL2 and the finance balance are left alone
// until closeOptions takes the total over.
void QuickQuoteForm::residual_recalc() {
    std::array<Decimal, 9> amounts;
    for (int k = 0; k < 9; ++k) amounts[k] = boxDecimal(residualAmount[k]);
    showAmount(Txtmdx35, customers::residual_recalc(amounts));
}

void QuickQuoteForm::nonresidual_recalc() {
    std::array<Decimal, 6> amounts;
    for (int k = 0; k < 6; ++k) amounts[k] = boxDecimal(nonResidualAmount[k]);
    showAmount(Txtmdx36, customers::nonresidual_recalc(amounts));
}

// The options panel is enabled and shown before the focus is set, because a disabled widget does
// not accept focus in Qt.
void QuickQuoteForm::openOptions() {
    cntMain->hide();
    cntMain->setEnabled(false);
    cntOptions->setEnabled(true);
    cntOptions->show();
    residualText[0]->setFocus();
}

// Lets the user choose an option in another form and puts it on the given line. line is not
// checked: it must be 0 to 8 for the residual section and 0 to 5 for the other. A result that is
// not a string is read as empty text, and when readOptionPick finds no pick in the text the line
// keeps what it had.
void QuickQuoteForm::pickOption(bool residual, int line) {
    QVariant result;
    stepAside([&] {
        QVariant argument(QString("OPTIONS"));
        result = DoForm(context(), "SA300P", argument);
    });
    const std::string text = result.typeId() == QMetaType::QString ? toStd(result.toString()) : "";
    if (const std::optional<QuotePick> pick = readOptionPick(text)) {
        Box* description = residual ? residualText[line] : nonResidualText[line];
        Box* amount = residual ? residualAmount[line] : nonResidualAmount[line];
        // Description and amount are set by code, which emits no editingFinished, so the section's
        // total has to be recalculated explicitly afterwards.
        description->setValue(Value::character(pick->description));
        showAmount(amount, pick->amount);
        if (residual)
            residual_recalc();
        else
            nonresidual_recalc();
    }
    financial_recalc();
}

void QuickQuoteForm::closeOptions() {
    cntOptions->hide();
    cntOptions->setEnabled(false);
    // This must come before the recalculation, which reads the options from txtCAL2. Totals of
    // 1200.00 and 350.00 put 1550.00 there, replacing whatever it showed before.
    showAmount(txtCAL2, boxDecimal(Txtmdx35) + boxDecimal(Txtmdx36));
    financial_recalc();
    cntMain->setEnabled(true);
    cntMain->show();
    cmdOptions->setFocus();
}

// Works like pickOption, but keeps only the amount of the pick, as the main panel has no box for a
// warranty's description. Without a pick the present amount stays.
void QuickQuoteForm::pickWarranty() {
    QVariant result;
    stepAside([&] {
        QVariant argument(QString("Warranty"));
        result = DoForm(context(), "SA300W", argument);
    });
    const std::string text = result.typeId() == QMetaType::QString ? toStd(result.toString()) : "";
    if (const std::optional<QuotePick> pick = readWarrantyPick(text))
        showAmount(txtCAL9, pick->amount);
    financial_recalc();
}

// Ticking the box starts a customer search and unticking it forgets the customer. txtSALESaccount
// holds the number that formInput passes on to the dealership forms; the label is only for
// display.
void sa3form::selectCustomer() {
    if (!chkSelectCustomer->isChecked()) {
        txtSALESaccount.clear();
        lblSALESaccount->setCaption(QString());
        return;
    }
    QVariant result;
    stepAside([&] {
        QVariant mode(QString("FI-QUICKQUOTE"));
        result = DoForm(context(), "cu_srch", mode);
    });
    // A search form that returns anything other than a string is treated like one left with
    // "EXIT". The box is then unticked again, so a tick does not remain after an abandoned search.
    // setChecked emits no clicked, so this does not call the function a second time.
    const QString number = result.typeId() == QMetaType::QString ? result.toString() : "EXIT";
    if (number.trimmed() == "EXIT") {
        chkSelectCustomer->setChecked(false);
        txtSALESaccount.clear();
        lblSALESaccount->setCaption(QString());
        return;
    }
    db::Session& data = *session();
    db::Cursor& cu001 = data.use("cu001", "sa300_cu001");
    cu001.setOrder("CU001E");
    // The index is searched with fixed widths: the dealer code filled to 5 characters and the
    // customer number to 17, 22 in all. Without the filling, a short dealer code would shift the
    // number out of its place in the key.
    const std::string key = utf8::padRight(toStd(app()->globals().gcdealercode), 5) +
                            utf8::padRight(toStd(number.trimmed()), 17);
    if (cu001.seek(key)) {
        txtSALESaccount = number.trimmed();
        // The caption is put together while the cursor still stands on the row found; the cursor
        // is closed just below.
        lblSALESaccount->setCaption(customerLabel(cu001));
    }
    data.close("sa300_cu001");
}

void QuickQuoteForm::placeTerms() {
    while (terms_->count() > 0) terms_->takeAt(0);
    // The visible terms are gathered by their hidden flag, which toggleTerms has just set.
    // isVisible would not do here: it is false for every widget as long as the window has not been
    // shown, as when Init calls this.
    QList<int> shown;
    for (int k = 0; k < kQuoteTerms; ++k)
        if (!lblFinance[k]->isHidden()) shown << k;
    // Rounds up, so an odd count puts the extra term in the left half. Seven terms give 4 rows: i
    // = 0 to 3 fill columns 0 and 1, and i = 4 to 6 fill columns 2 and 3. With no term shown rows
    // is 0, but the loop that divides by it does not run.
    const int rows = (int(shown.size()) + 1) / 2;
    for (int i = 0; i < shown.size(); ++i) {
        const int k = shown[i];
        terms_->addWidget(lblFinance[k], i % rows, (i / rows) * 2);
        terms_->addWidget(txtFinance[k], i % rows, (i / rows) * 2 + 1);
    }
}

// Hides or shows each label together with its box and then packs the remaining pairs again, so
// that the compact view has no gaps where terms were left out.
void QuickQuoteForm::toggleTerms() {
    const bool full = chkToggleOnOff->isChecked();
    for (int k = 0; k < kQuoteTerms; ++k) {
        const bool visible = full || inCompactView(k);
        lblFinance[k]->setHidden(!visible);
        txtFinance[k]->setHidden(!visible);
    }
    placeTerms();
}

void sa3form::expandScreen() {
    // Any width other than kNarrow counts as wide, so a click then leads back to the narrow state.
    // When the shown window grows, resizeEvent moves it back into view if necessary.
    const bool widen = width() == kNarrow;
    wide_->setVisible(widen);
    setFixedWidth(widen ? kWide : kNarrow);
}

// A shown window grown by the full or the wide view (its layout grows it
// once the terms or the wide controls show) stays in view.
void QuickQuoteForm::resizeEvent(QResizeEvent* event) {
    cbaseform::resizeEvent(event);
    // Qt gives an invalid old size with a widget's first resize, so neither that one nor a resize
    // before showing moves the window. Shrinking does not either, since a smaller window cannot
    // run out of a room it was already inside.
    const QSize before = event->oldSize();
    if (isVisible() && before.isValid() &&
        (event->size().width() > before.width() || event->size().height() > before.height()))
        keepInRoom();
}

// Moves the window up or left as far as it must to lie inside the main
// window's form area, within the screen.
void QuickQuoteForm::keepInRoom() {
    // Only a top-level window is moved: for an embedded widget, move would take coordinates
    // relative to its parent and not to the screen.
    if (!isWindow()) return;
    const QRect available = availableArea(*this);
    const QRect room =
        dialogRoom(context().host ? context().host->areaOnScreen() : QRect(), available);
    if (room.isEmpty()) return;
    // The frame is used and not the inner area, so that the title bar and borders stay in view
    // too. QWidget::move also places a window by its frame, so the two corners can be compared and
    // passed on directly.
    const QRect frame = frameGeometry();
    const QRect placed = centredWithin(frame, frame.size(), room);
    if (placed.topLeft() != frame.topLeft()) move(placed.topLeft());
}

void QuickQuoteForm::switchToLease() {
    QVariant mode;
    stepAside([&] { mode = DoForm(context(), "misc/sa310"); });
    // A result that is empty or cannot be read as a number also gives 0, so this form is released
    // in those cases as well; any other number keeps it open.
    if (mode.toInt() == 0) release();
}

// Gathers the dealer's heading lines and leaves the rest of the row to fillResultsWith. The
// telephone text is a copy, so de001 can be closed before the results table is built. Name and
// address are cut to 100, the same width that is passed for their columns.
void sa3form::fillResults() {
    db::Session& data = *session();
    db::Cursor& de001 = data.use("de001", "sa300_de001");
    de001.goTop();
    const std::string telephone = "Tel: " + std::string(utf8::trimRight(de001.text("de108"))) +
                                  "   Fax: " + std::string(utf8::trimRight(de001.text("de111")));
    data.close("sa300_de001");
    const framework::AppGlobals& g = app()->globals();
    fillResultsWith({cut(g.gcdealername, 100), cut(g.gcaddress, 100), telephone, 100, 100, 100});
}

// Builds tmpResults, a table with a single row holding the whole quote for the report. One left
// open is closed first, so that the name is free again. The table stays open on return, because
// the caller still has to run its report on it; print closes it afterwards.
void QuickQuoteForm::fillResultsWith(const CompanyLines& company) {
    db::Session& data = *session();
    if (data.isOpen("tmpResults")) data.close("tmpResults");
    std::vector<F> fields = {F::character("rpt101", int(company.width101)),
                             F::character("rpt102", int(company.width102)),
                             F::character("rpt103", int(company.width103))};
    for (int n = 1; n <= 8; ++n) fields.push_back(F::numeric("rpt" + std::to_string(n), 9, 2));
    // Widths and decimals repeat those of the boxes: 6 and 2 for the rates and the residual, 10
    // and 6 for the lease factor. Changing a box's mask means changing its column as well.
    fields.push_back(F::numeric("rpt9", 6, 2));
    fields.push_back(F::numeric("rpt10", 6, 2));
    fields.push_back(F::numeric("rpt11", 10, 6));
    fields.push_back(F::numeric("rpt12", 6, 2));
    fields.push_back(F::numeric("rpt13", 9, 2));
    for (int n = 14; n <= 34; ++n) fields.push_back(F::numeric("rpt" + std::to_string(n), 9, 2));
    fields.push_back(F::logical("rpt35"));
    fields.push_back(F::logical("rpt36"));
    // Thirty characters is also the width buildOptions gives the description boxes, so a full
    // description fits its column.
    for (int n = 37; n <= 51; ++n) fields.push_back(F::character("rpt" + std::to_string(n), 30));
    for (int n = 52; n <= 69; ++n) fields.push_back(F::numeric("rpt" + std::to_string(n), 9, 2));
    fields.push_back(F::logical("rpt70"));
    db::Cursor& results = data.createCursor("tmpResults", db::TableDecl("tmpResults", fields));

    const auto money = [](const ctextbox* box) { return Value::numeric(boxDecimal(box)); };
    db::FieldValues row = {{"rpt101", Value::character(company.rpt101)},
                           {"rpt102", Value::character(company.rpt102)},
                           {"rpt103", Value::character(company.rpt103)},
                           {"rpt1", money(txtCAL1)},
                           {"rpt2", money(txtCAL2)},
                           {"rpt3", money(txtCAL3)},
                           {"rpt4", money(txtCAL6)},
                           {"rpt5", money(txtCAL7)},
                           {"rpt6", money(txtCAL4)},
                           {"rpt7", money(txtCAL5)},
                           {"rpt8", money(txtCAL8)},
                           {"rpt9", money(txtFinanceRate)},
                           {"rpt10", money(txtLeaseRate)},
                           {"rpt11", money(txtLeaseFactor)},
                           {"rpt12", money(txtLeaseResidual)},
                           {"rpt13", money(txtLeaseAmount)},
                           {"rpt35", Value::logical(GST_Check->isChecked())},
                           {"rpt36", Value::logical(PST_Check->isChecked())},
                           {"rpt67", money(Txtmdx35)},
                           {"rpt68", money(Txtmdx36)},
                           {"rpt69", money(txtCAL9)},
                           {"rpt70", Value::logical(chkToggleOnOff->isChecked())}};
    const auto column = [](int n) { return "rpt" + std::to_string(n); };
    // Payments start at rpt14 and leases at rpt30, which leaves room for 16 terms. With a larger
    // kQuoteTerms the payments would run into the lease columns.
    for (int k = 0; k < kQuoteTerms; ++k) row.push_back({column(14 + k), money(txtFinance[k])});
    for (int y = 0; y < 5; ++y) row.push_back({column(30 + y), money(txtLease[y])});
    // The six non-residual lines come first: descriptions in rpt37 to rpt42 and amounts in rpt52
    // to rpt57. The nine residual lines follow in rpt43 to rpt51 and rpt58 to rpt66, directly
    // before the two totals in rpt67 and rpt68.
    for (int k = 0; k < 6; ++k) {
        row.push_back({column(37 + k), Value::character(textOf(nonResidualText[k]))});
        row.push_back({column(52 + k), money(nonResidualAmount[k])});
    }
    for (int k = 0; k < 9; ++k) {
        row.push_back({column(43 + k), Value::character(textOf(residualText[k]))});
        row.push_back({column(58 + k), money(residualAmount[k])});
    }
    results.append(row);
    results.goTop();
    data.select("tmpResults");
}

// Prints the quote as the boxes show it, without recalculating. A layout that cannot be loaded or
// a report that fails is reported in a message box. The table is closed after the try block, so it
// goes away in either case.
void sa3form::print() {
    fillResults();
    db::Session& data = *session();
    try {
        const report::Layout layout =
            report::LayoutStore(framework::layoutFolders(context().location)).load("FN300");
        report::SessionData rows(data, "tmpResults");
        report::runReport(layout, rows, {});
    } catch (const std::exception& error) {
        messages().messageBox(QString::fromUtf8(error.what()), mb::kOk + mb::kStop, "Warning");
    }
    if (data.isOpen("tmpResults")) data.close("tmpResults");
}

// Takes the figures for a dealership form from the boxes, so the form carries the same rounded
// amounts the user sees.
DealershipFormInput sa3form::formInput() const {
    const framework::AppGlobals& g = app()->globals();
    DealershipFormInput in;
    in.dealerCode = toStd(g.gcdealercode);
    in.dealerName = toStd(g.gcdealername);
    in.dealerAddress = toStd(g.gcaddress);
    in.term = cmbTerm->value().trimmed().toInt();
    // Finds the payment that belongs to the chosen term: for 48 months it is the box whose index k
    // gives quoteTermMonths(k) == 48. This also works for a term the compact view hides, as a
    // hidden box keeps its value. If no term matches, payment stays as DealershipFormInput sets it
    // up.
    for (int k = 0; k < kQuoteTerms; ++k)
        if (quoteTermMonths(k) == in.term) in.payment = boxDecimal(txtFinance[k]);
    in.financeRate = boxDecimal(txtFinanceRate);
    in.financeBalance = boxDecimal(txtCAL8);
    in.financeDue = boxDecimal(txtFinanceDue);
    in.penaltyFee = boxDecimal(txtPenaltyFee);
    in.buyout = boxDecimal(txtBuyout);
    in.customer = toStd(txtSALESaccount);
    return in;
}

// Prints the chosen dealership form. An option without a layout ends the function before any
// cursor is built, so there is nothing to close at that point.
void sa3form::printForm() {
    const int option = optForms->value();
    const std::string layoutName = dealershipFormLayout(option);
    if (layoutName.empty()) return;
    db::Session& data = *session();
    try {
        buildDealershipFormCursors(data, formInput());
        // The schedule's form lists its rows; a term without rows leaves
        // "nothing to list" on the status bar and shows nothing.
        const char* rows = option == kAmortizationForm ? kFormSchedule : kFormCompany;
        // The report's rows are selected and set to the top explicitly, because building the
        // cursors may leave another one current or this one standing on a later row.
        data.select(rows);
        data.cursor(rows).goTop();
        const report::Layout layout =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layoutName);
        report::SessionData selected(data, rows);
        report::runReport(layout, selected, {});
    } catch (const std::exception& error) {
        messages().messageBox(QString::fromUtf8(error.what()), mb::kOk + mb::kStop, "Warning");
    }
    // Stands outside the try block so that it runs after success and failure alike, including a
    // failure while the cursors were still being built.
    closeDealershipFormCursors(data);
}

}  // namespace torq::customers::ui
