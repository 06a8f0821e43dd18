// The transaction print-out form: its control panel, the range's order
// boxes, the current and history boxes that exclude each other, and OK.
#include "ledger/ui/transaction_printout_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "ledger/ui/box_values.h"
#include "ledger/ui/report_panel.h"
#include "platform/db/session.h"

namespace torq::ledger::ui {

using namespace framework::ui;

TransactionPrintoutForm::TransactionPrintoutForm(const FormContext& context, QVariant* argument,
                                                 const Texts& texts)
    : cbaseform(context), texts_(texts) {
    setModalForm(true);
    setObjectName(texts.objectName);
    lAutoCenter = true;
    if (argument) argument_ = *argument;
    auto* panel = new QGroupBox("Control Panel", this);
    auto* heading = new clabel(texts.heading, panel);
    note_ = named(new ctextbox(panel), "txtNote");
    note_->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note_->setCursorPosition(0);
    note_->setReadOnly(true);

    Check1 = named(new ccheckbox("Print Current", panel), "Check1");
    Check1->setChecked(true);
    Check3 = named(new ccheckbox("Print History", panel), "Check3");
    txtStart = characterBox(panel, "txtStart", 10);
    txtEnd = characterBox(panel, "txtEnd", 10);
    for (ctextbox* b : {txtStart, txtEnd}) b->setEnabled(false);
    Check2 = named(new ccheckbox("Include: Complete List of Transactions", panel), "Check2");

    panel_ = new QGridLayout(panel);
    panel_->addWidget(heading, 0, 0, 1, 4);
    panel_->addWidget(new clabel("Printing Options:", panel), 1, 0, 1, 4);
    panel_->addWidget(Check1, 2, 0, 1, 4);
    panel_->addWidget(Check3, 3, 0, 1, 4);
    panel_->addWidget(new clabel("From", panel), 4, 0);
    panel_->addWidget(txtStart, 4, 1);
    panel_->addWidget(new clabel("To", panel), 4, 2);
    panel_->addWidget(txtEnd, 4, 3);
    panel_->addWidget(Check2, 5, 0, 1, 4);

    connect(Check1, &QCheckBox::clicked, this, [this] { clickCurrent(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { clickHistory(); });
}

void TransactionPrintoutForm::finishPanel(int row,
                                          const std::function<void(QGridLayout*)>& addToRange,
                                          ccheckbox** party, ccommandbutton** okButton) {
    QWidget* panel = panel_->parentWidget();
    const TransactionRange range =
        makeTransactionRange(panel,
                             {.startName = "txtStartTRANS",
                              .endName = "txtEndTRANS",
                              .partyCaption = texts_.partyCaption,
                              .partyName = texts_.partyName,
                              .partyBesideDate = texts_.partyBesideDate},
                             [this](ctextbox* box) { leaveTransactionDate(box); });
    txtStartTRANS = range.start;
    txtEndTRANS = range.end;
    chkDate = range.date;
    chkInvoiceNo = range.invoice;
    *party = range.party;
    (*party)->setEnabled(false);
    if (addToRange) addToRange(range.grid);

    *okButton = named(new ccommandbutton("OK", this), texts_.okName);
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {*okButton, cmdExit}) b->setAutoDefault(false);

    panel_->addWidget(range.group, row, 0, 1, 4);
    panel_->addWidget(note_, row + 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(*okButton);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);

    if (texts_.partyExclusive)
        makeOneOf(this, {chkDate, *party, chkInvoiceNo});
    else
        makeOneOf(this, {chkDate, chkInvoiceNo});
    connect(*okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool TransactionPrintoutForm::openPrintoutSession() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    company_ = application->globals().gcdealercode.toStdString();
    setWindowTitle(application->globals().gcdealername);
    return true;
}

void TransactionPrintoutForm::clickCurrent() {
    Check3->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->clear();
        b->setEnabled(false);
    }
}

void TransactionPrintoutForm::clickHistory() {
    Check1->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) b->setEnabled(true);
}

void TransactionPrintoutForm::checkfield(ctextbox* field) {
    blankDateOutOfOrder(txtStartTRANS, txtEndTRANS, field);
}

bool TransactionPrintoutForm::transactionDatesBlank() const {
    return boxDate(txtStartTRANS).isEmpty() && boxDate(txtEndTRANS).isEmpty();
}

void TransactionPrintoutForm::leaveTransactionDate(ctextbox* field) {
    checkfield(field);
    const bool blank = transactionDatesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3}) b->setEnabled(blank);
}

void TransactionPrintoutForm::ok() {
    if (transactionDatesBlank()) {
        if (Check1->isChecked()) print_report(1);
        if (Check3->isChecked()) print_report(2);
    } else {
        print_transactions();
    }
    release();
}

}  // namespace torq::ledger::ui
