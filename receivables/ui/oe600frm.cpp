// The cashier's screen oe600frm.
#include "receivables/ui/oe600frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/ro_close_receivable.h"
#include "service/invoice_reprint.h"
#include "service/oe600.h"
#include "service/repair_orders.h"
#include "service/ro_close.h"
#include "service/ro_receipt.h"
#include "shell/amount_words.h"
#include "shell/screen_registry.h"

namespace torq::receivables::ui {

// The cashier's screens work the service closing's routines.
using namespace service;
namespace {

// Shows one repair order or invoice, takes its payment, and saves, prints or closes it. A typed
// number, the search and the constructor's argument all lead to load(), which sets document_ and
// payment_, enables the payment boxes and locks the number box; document_ is not cleared again, so
// a form works on one document. Clicks change payment_ and showPayment() draws it back, while
// typed text reaches it through takeTypedFields() and takeAmount(), which saving, closing and the
// receipt call first. Exit saves the payment; closeDocument() closes the document.
constexpr const char* kAutoQuestion =
    "THIS FUNCTION ALLOWS FOR MULTIPLE R.O. NUMBERS TO BE CLOSED\n"
    "ARE YOU SURE YOU WANT TO EXECUTE THIS FUNCTION?";
// The largest amount the amount box takes: the words of the receipt stop
// below 100,000,000.00.
const Decimal kLargestAmount = Decimal::parse("99999999.99");

// Rounds before formatting, so the text has two decimals: 12.5 shows as "12.50".
QString money(const Decimal& d) {
    return toQt(d.rounded(2).toString(2));
}

template <class Box = QLineEdit>
Box* displayBox(int characters = 0) {
    auto* box = new Box;
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    // Reserves half the width of that many W's: a box for 10 characters is at least five W's wide.
    // Zero leaves the box its own minimum.
    if (characters > 0)
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(characters, 'W')) / 2);
    return box;
}

}  // namespace

oe600frm::oe600frm(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    // Any other kind of argument, or none, leaves given_ empty, and Init() then opens the form
    // without a document.
    if (argument && argument->typeId() == QMetaType::QString) given_ = toStd(argument->toString());
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Cash Reciept Entry");
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* grid = new QGridLayout;
    int r = 0;
    // Places a label and its box side by side on the current grid line and does not move to the
    // next one. Two calls with columns 0 and 2 share a line; the caller advances r afterwards.
    const auto row = [&](const char* label, QWidget* box, int column = 0) {
        grid->addWidget(new QLabel(label), r, column);
        grid->addWidget(box, r, column + 1);
    };

    txtOE001OE101 = new framework::ui::ctextbox;
    txtOE001OE101->setValueType(Type::Character, 7);
    txtOE001OE101->setText(QString(7, ' '));
    cmdSearch = new QPushButton;
    cmdSearch->setIcon(framework::ui::programPicture("wzlocate"));
    cmdSearch->setToolTip("Search the R.O.");
    txtOE001OE101->setAccessibleName("R.O. NUMBER");
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(txtOE001OE101);
    numberRow->addWidget(cmdSearch);
    grid->addWidget(new QLabel("R.O. NUMBER"), r, 0);
    grid->addLayout(numberRow, r++, 1);

    txtNAME = displayBox(45);
    txtADDRESS = displayBox(60);
    txtOE001OE114 = displayBox(15);
    txtOE001OE115 = displayBox(15);
    txtOE001OE125 = displayBox(15);
    txtOE001OE119 = displayBox(4);
    txtMAKEMODEL = displayBox(30);
    // The VIN needs a ctextbox and not a plain line edit because load() gives it a rule for what
    // it shows in place of the stored value.
    txtOE001OE103 = displayBox<framework::ui::ctextbox>(17);
    txtOE001OE103->setValueType(Type::Character, 17);
    txtOE001OE126 = displayBox(10);
    txtOE001OE127 = displayBox(7);
    txtOE001OE128 = displayBox(7);
    txtOE001OE117 = displayBox(10);
    txtOE001OE118 = displayBox(10);
    txtOE001OE129 = displayBox(10);
    txtOE001OE130 = displayBox(10);
    txtOE001OE134 = displayBox(15);
    txtOE001OE146 = displayBox(2);
    txtOE001OE133 = displayBox(5);
    txtOE001OE102 = displayBox(10);
    txtOE001OE132 = displayBox(10);
    txtOE001OE148 = displayBox(60);
    txtOE001OE150 = displayBox(12);
    txtOE001OE151 = displayBox(12);
    txtOE001OE152 = displayBox(12);
    txtOE001OE186 = displayBox(12);
    txtOTHER = displayBox(12);
    txtTAX = displayBox(12);
    txtTOTAL = displayBox(12);

    // The boxes no label of their own stands beside.
    txtADDRESS->setAccessibleName("Address");
    txtOE001OE127->setAccessibleName("Mileage in");
    txtOE001OE128->setAccessibleName("Mileage out");
    row("CUSTOMER", txtNAME);
    row("MAKE/MODEL", txtMAKEMODEL, 2);
    ++r;
    grid->addWidget(txtADDRESS, r, 1);
    row("V.I.N.", txtOE001OE103, 2);
    ++r;
    row("HOME:", txtOE001OE114);
    row("LICENSE", txtOE001OE126, 2);
    ++r;
    row("BUS:", txtOE001OE115);
    auto* mileage = new QHBoxLayout;
    mileage->addWidget(txtOE001OE127);
    mileage->addWidget(new QLabel("/"));
    mileage->addWidget(txtOE001OE128);
    grid->addWidget(new QLabel("MILEAGE IN/OUT"), r, 2);
    grid->addLayout(mileage, r++, 3);
    row("COLOR", txtOE001OE125);
    row("YEAR", txtOE001OE119, 2);
    ++r;
    row("REQUIRED", txtOE001OE117);
    row("PROMISED", txtOE001OE118, 2);
    ++r;
    row("WARR.EXPIRY", txtOE001OE129);
    row("EX-WARR.DATE", txtOE001OE130, 2);
    ++r;
    row("P.O. NO.", txtOE001OE134);
    row("TYPE", txtOE001OE146, 2);
    ++r;
    row("SERVICE ADVISOR", txtOE001OE133);
    row("R.O.OPENED", txtOE001OE102, 2);
    ++r;
    row("R.O.CLOSED", txtOE001OE132, 2);
    ++r;
    row("INSTRUCTIONS:", txtOE001OE148);
    ++r;
    row("$LABOR", txtOE001OE150);
    row("$PARTS", txtOE001OE151, 2);
    ++r;
    row("$GAS,OIL,LUBE", txtOE001OE152);
    row("$SUBLET", txtOE001OE186, 2);
    ++r;
    row("$OTHER", txtOTHER);
    row("$TAX", txtTAX, 2);
    ++r;
    row("$TOTAL", txtTOTAL, 2);
    ++r;

    // The payment.
    auto* paymentGroup = new QGroupBox("  Payment ");
    auto* paymentGrid = new QGridLayout(paymentGroup);
    // The order has to match PaymentBox: the loop's index is cast to that type, and it also picks
    // the tick in payment_.ticked and the named pointers below.
    const char* captions[kPaymentBoxes] = {"Cash", "Check", "Debit", "Visa",
                                           "M/C",  "AMEX",  "Other", "Invoice"};
    for (int i = 0; i < kPaymentBoxes; ++i) {
        auto* box = new QCheckBox(captions[i]);
        // The payment boxes are ticked by the mouse; Tab passes over them.
        framework::ui::keepOutOfTabOrder(box, Qt::ClickFocus);
        box->setEnabled(false);
        // eventFilter() watches these boxes for the Enter key.
        box->installEventFilter(this);
        paymentBoxes[i] = box;
        paymentGrid->addWidget(box, i / 4, i % 4);
        // The clicked signal comes from the user and not from setChecked, so showPayment() can
        // redraw the ticks without running clickBox() again.
        connect(box, &QCheckBox::clicked, this,
                [this, i](bool) { clickBox(static_cast<PaymentBox>(i)); });
    }
    // These are second names for the widgets in paymentBoxes, not further boxes.
    chkCash = paymentBoxes[0];
    chkCheque = paymentBoxes[1];
    chkDebit = paymentBoxes[2];
    chkVisa = paymentBoxes[3];
    chkMC = paymentBoxes[4];
    chkAmex = paymentBoxes[5];
    chkOther = paymentBoxes[6];
    chkInvoice = paymentBoxes[7];
    chkInvoice->setChecked(true);
    chkEmail = new QCheckBox("E-Mail");
    chkEmail->setEnabled(false);
    framework::ui::keepOutOfTabOrder(chkEmail);
    paymentGrid->addWidget(chkEmail, 2, 0);
    txtNumber = new QLineEdit(QString(10, ' '));
    txtNumber->setMaxLength(10);
    txtCard = new QLineEdit(QString(20, ' '));
    txtCard->setMaxLength(20);
    txtExpiry = new QLineEdit;
    // With nothing typed, the masked box still gives back the slash between the two parts;
    // takeTypedFields() turns that into an empty text.
    txtExpiry->setInputMask("99/99");
    txtExpiry->setAccessibleName("Card expiry");
    txtAmount = new QLineEdit("0.00");
    txtAmount->setAlignment(Qt::AlignRight);
    // The four entries stay closed until a click on a payment box says which of them that kind of
    // payment uses.
    for (QLineEdit* e : {txtNumber, txtCard, txtExpiry, txtAmount}) e->setEnabled(false);
    paymentGrid->addWidget(new QLabel("CheckNo."), 3, 0);
    paymentGrid->addWidget(txtNumber, 3, 1);
    paymentGrid->addWidget(new QLabel("Card"), 4, 0);
    paymentGrid->addWidget(txtCard, 4, 1, 1, 2);
    paymentGrid->addWidget(txtExpiry, 4, 3);
    paymentGrid->addWidget(new QLabel("Amount"), 5, 0);
    paymentGrid->addWidget(txtAmount, 5, 1);

    // The buttons.
    const auto action = [&](const char* caption, const char* what, const char* tip) {
        auto* b = new QPushButton;
        b->setIcon(framework::ui::programPicture(tip                 ? "printer"
                                                 : caption[0] == 'S' ? "save"
                                                                     : "printer"));
        b->setText(QString("%1\n%2").arg(caption, what));
        if (tip) b->setToolTip(tip);
        // The action buttons start disabled, since they need a document; load() enables them.
        b->setEnabled(false);
        framework::ui::keepOutOfTabOrder(b, Qt::ClickFocus);
        return b;
    };
    cmdPrint1 = action("PRINT", "{CUSTOMER COPY}", "Print {Customer Copy}");
    cmdPrint2 = action("PRINT", "{INTERNAL COPY}", "Print {Internal Copy}");
    cmdPrint3 = action("PRINT", "{RECEIPT}", nullptr);
    cmdUpdate = action("SAVE", "{UPDATE REPAIR ORDER / INVOICE}", nullptr);
    cmdPrint3->setIcon(framework::ui::programPicture("printer"));
    cmdUpdate->setIcon(framework::ui::programPicture("save"));
    Command1 = new QPushButton("Exit");
    // The buttons stand in a row below the rest, where they stay in view.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdPrint1, cmdPrint2, cmdPrint3, cmdUpdate, Command1})
        buttons->addWidget(b);
    // Enter belongs to the number box and the payment boxes, never to a
    // default button of the dialog.
    for (QPushButton* b : {cmdSearch, cmdPrint1, cmdPrint2, cmdPrint3, cmdUpdate, Command1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* note = new QLabel(
        "NOTE:\nR.O. NUMBER OF [*AUTO*] WILL UPDATE MULTIPLE REPAIR ORDERS WITH FULL PAYMENT BY "
        "CASH");
    note->setWordWrap(true);

    auto* top = new QGridLayout(this);
    top->addLayout(grid, 0, 0);
    top->addWidget(paymentGroup, 1, 0);
    top->addWidget(note, 2, 0);
    top->addLayout(buttons, 3, 0);

    connect(txtOE001OE101, &QLineEdit::returnPressed, this, [this] { lookUpNumber(); });
    // Enter emits both returnPressed and editingFinished. lookUpNumber() therefore passes over
    // *AUTO*, and this handler deals with it, whether the box is left by Enter, Tab or the mouse.
    connect(txtOE001OE101, &QLineEdit::editingFinished, this, [this] {
        if (utf8::trim(toStd(txtOE001OE101->text())) == "*AUTO*") autoClose();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(cmdPrint1, &QPushButton::clicked, this,
            [this] { if (document_) print_invoice(document_->number, "CUSTOMER COPY"); });
    connect(cmdPrint2, &QPushButton::clicked, this,
            [this] { if (document_) print_invoice(document_->number, "INTERNAL COPY"); });
    connect(cmdPrint3, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(Command1, &QPushButton::clicked, this, [this] { exitForm(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { closeDocument(); });
    // Leaving the box checks the amount at once. The actions that use it check again, so they do
    // not depend on this signal having come first.
    connect(txtAmount, &QLineEdit::editingFinished, this, [this] { takeAmount(); });
}

bool oe600frm::Init() {
    if (!cbaseform::Init()) return false;
    if (!session()) return false;
    session()->setExact(true);
    // The form's answer is false until closeDocument() succeeds; leaving by Exit, even after a
    // saved payment, keeps it false.
    setRetVal(false);
    txtOE001OE101->setFocus();
    if (given_.empty()) return true;
    // Opened by an entry screen on its document.
    if (auto d = loadClosingDocument(*session(), closingContext(), given_)) {
        load(*d);
        return true;
    }
    messages().messageBox(toQt(closedByAnotherUser(closingNumber(given_))), framework::mb::kStop,
                          "Warning");
    return false;
}

// Built anew from the application's globals for each use. Without an application the fields keep
// their defaults, so the company is empty.
ClosingContext oe600frm::closingContext() const {
    ClosingContext c;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        c.company = toStd(g.gcdealercode);
        c.tax = {toStd(g.gccountry), toStd(g.gcprovince), toStd(g.gccompaccessoptions)};
        c.vehicleInventory = toStd(g.gcvehicleinventory);
        c.dealerName = toStd(g.gcdealername);
        c.user = toStd(g.gcid);
    }
    return c;
}

void oe600frm::lookUpNumber() {
    // A document is loaded once per form; a late Enter must not replace it and the payment entered
    // for it.
    if (document_) return;
    const std::string typed(utf8::trim(toStd(txtOE001OE101->text())));
    if (typed.empty()) return;
    if (typed == "*AUTO*") return;  // asked as the box is left
    take(lookUpClosingDocument(*session(), closingContext(), typed));
}

void oe600frm::search() {
    if (document_) return;
    QVariant mode(QStringLiteral("ADJUSTMENT"));
    QVariant answer;
    stepAside([&] { answer = framework::ui::DoForm(context(), "misc/oe_srch", mode); });
    // The search answers with a text when a row was chosen. Any other type means there is nothing
    // to load, and the form stays as it was without a message.
    if (answer.typeId() != QMetaType::QString) return;
    const long long recno = searchAnswerRecno(toStd(answer.toString()));
    // Zero or less is not a record to look up.
    if (recno <= 0) return;
    take(lookUpClosingDocumentAt(*session(), closingContext(), recno));
}

// The common end of both look-ups: either the document is loaded or the reason for the refusal is
// shown.
void oe600frm::take(const ClosingLookUp& found) {
    if (found.document) {
        load(*found.document);
        return;
    }
    messages().messageBox(toQt(found.refusal), framework::mb::kExclamation, windowTitle());
    txtOE001OE101->setFocus();
    // The refused number is selected, so the next typing replaces it.
    txtOE001OE101->selectAll();
}

void oe600frm::autoClose() {
    if (document_) return;
    // The question's focus change, and the form stepping aside for the
    // multiple closing, leave the box again: ask once, open the list once.
    if (asking_) return;
    asking_ = true;
    // The destructor clears the flag on every way out, the No answer and an exception included.
    // Without that, a later try with *AUTO* would be ignored.
    struct Asked {
        bool& asking;
        ~Asked() { asking = false; }
    } asked{asking_};
    // The second button is the default, so Enter pressed out of habit answers No.
    const int answer = messages().messageBox(toQt(kAutoQuestion),
                                             framework::mb::kYesNo | framework::mb::kExclamation |
                                                 framework::mb::kDefaultSecond,
                                             "Update Warning");
    // After No the form stays open with *AUTO* still in the box, and leaving the box again asks
    // again.
    if (answer != framework::mb::kAnswerYes) return;
    stepAside([&] { framework::ui::DoForm(context(), "misc/oe601"); });
    release();
}

void oe600frm::load(const ClosingDocument& d) {
    // The form keeps its own copy, which the later checks, printing and closing work from.
    document_ = d;
    const auto textOf = [&](const char* field) {
        const auto it = d.header.find(field);
        // A field missing from the header shows as an empty box, not as an error; the other two
        // readers below do the same.
        return it == d.header.end() ? QString() : toQt(std::string(utf8::trimRight(it->second.asString())));
    };
    const auto dateOf = [&](const char* field) {
        const auto it = d.header.find(field);
        if (it == d.header.end() || it->second.isEmpty()) return QString();
        return framework::ui::dateEntryText(it->second.asDate(),
                                            session()->settings().dateFormat, true);
    };
    const auto wholeOf = [&](const char* field) {
        const auto it = d.header.find(field);
        return it == d.header.end() ? QString() : toQt(it->second.asDecimal().toString(0));
    };
    txtOE001OE101->setText(toQt(d.number));
    txtNAME->setText(toQt(d.customerName));
    txtADDRESS->setText(toQt(d.address));
    txtOE001OE114->setText(textOf("oe114"));
    txtOE001OE115->setText(textOf("oe115"));
    txtOE001OE125->setText(textOf("oe125"));
    txtOE001OE119->setText(wholeOf("oe119"));
    txtMAKEMODEL->setText(toQt(d.makeModel));
    // A customer without a vehicle carries its own number in the VIN's place:
    // the box shows no VIN for it.
    txtOE001OE103->setShownValue(
        framework::ui::blankForStandIn([customer = toStd(textOf("oe154"))](const Value& stored) {
            return stored.isText() && customers::vinIsOwnNumber(stored.asString(), customer);
        }));
    txtOE001OE103->setValue(Value::character(toStd(textOf("oe103"))));
    txtOE001OE126->setText(textOf("oe126"));
    txtOE001OE127->setText(wholeOf("oe127"));
    txtOE001OE128->setText(wholeOf("oe128"));
    txtOE001OE117->setText(dateOf("oe117"));
    txtOE001OE118->setText(dateOf("oe118"));
    txtOE001OE129->setText(dateOf("oe129"));
    txtOE001OE130->setText(dateOf("oe130"));
    txtOE001OE134->setText(textOf("oe134"));
    txtOE001OE146->setText(textOf("oe146"));
    txtOE001OE133->setText(textOf("oe133"));
    txtOE001OE102->setText(dateOf("oe102"));
    txtOE001OE132->setText(dateOf("oe132"));
    txtOE001OE148->setText(textOf("oe148"));
    txtOE001OE150->setText(money(d.customerLabour));
    txtOE001OE151->setText(money(d.customerParts));
    txtOE001OE152->setText(money(d.customerLube));
    txtOE001OE186->setText(money(d.customerSublet));
    txtOTHER->setText(money(d.taxes.customerOther));
    txtTAX->setText(money(d.taxes.customerTax));
    txtTOTAL->setText(money(d.taxes.customerTotal));

    payment_ = d.payment;
    // The kind is taken from the form's paymentType_, which clickBox() keeps, and not from the
    // loaded payment. save() and closeDocument() set it in the same way.
    payment_.kind = toStd(paymentType_);
    showPayment();
    // A loaded payment is shown but not open to typing. As long as the amount box stays disabled,
    // the later steps use the loaded amount without checking it again.
    for (QLineEdit* e : {txtNumber, txtCard, txtExpiry, txtAmount}) e->setEnabled(false);
    for (QCheckBox* b : paymentBoxes) b->setEnabled(true);
    for (QPushButton* b : {cmdPrint1, cmdPrint2, cmdPrint3, cmdUpdate}) b->setEnabled(true);
    // Locking the number and the search ties the screen to this document.
    txtOE001OE101->setEnabled(false);
    cmdSearch->setEnabled(false);
}

// Draws payment_ into the controls, one way only. Text in the four entries that has not been taken
// into payment_ is overwritten.
void oe600frm::showPayment() {
    for (int i = 0; i < kPaymentBoxes; ++i) paymentBoxes[i]->setChecked(payment_.ticked[i]);
    txtNumber->setText(toQt(payment_.chequeNumber));
    txtCard->setText(toQt(payment_.card));
    txtExpiry->setText(toQt(payment_.expiry));
    txtAmount->setText(money(payment_.amount));
}

void oe600frm::takeTypedFields() {
    payment_.chequeNumber = std::string(utf8::trimRight(toStd(txtNumber->text())));
    payment_.card = std::string(utf8::trimRight(toStd(txtCard->text())));
    const std::string expiry = toStd(txtExpiry->text());
    // A lone slash is the empty expiry mask and counts as no expiry.
    payment_.expiry = expiry == "/" ? std::string() : expiry;
}

bool oe600frm::takeAmount() {
    const std::string typed(utf8::trim(toStd(txtAmount->text())));
    // Stays empty if the text does not parse, and the test below then refuses it together with
    // amounts out of range. An empty box counts as zero.
    std::optional<Decimal> amount;
    try {
        amount = typed.empty() ? Decimal() : Decimal::parse(typed);
    } catch (const ValueError&) {
    }
    // Comparing the amount with its rounded form finds extra decimals: 12.345 differs from its
    // two-decimal value and is refused, while 12.5 equals 12.50 and is taken. The missing value is
    // tested first because the other tests read it.
    if (!amount || amount->sign() < 0 || *amount > kLargestAmount ||
        amount->rounded(2) != *amount) {
        messages().messageBox("THE AMOUNT MUST BE FROM 0.00 TO 99,999,999.99 WITH TWO DECIMALS",
                              framework::mb::kExclamation, windowTitle());
        // Puts the last accepted amount back, so the box and payment_ agree again after a refusal.
        txtAmount->setText(money(payment_.amount));
        return false;
    }
    payment_.amount = amount->rounded(2);
    txtAmount->setText(money(payment_.amount));
    return true;
}

void oe600frm::clickBox(PaymentBox box) {
    if (!document_) return;
    // The amount typed for the present kind has to be valid before the click can change the
    // payment.
    if (txtAmount->isEnabled() && !takeAmount()) {
        // Qt has already flipped the clicked box; redrawing from payment_ takes that tick back.
        showPayment();
        return;
    }
    // The shared rule works on payment_ with the document's customer total, and its answer names
    // the entries this kind uses. An empty answer leaves the kind and the open entries as they
    // are.
    const auto open = clickPaymentBox(payment_, box, document_->taxes.customerTotal);
    if (open) {
        paymentType_ = toQt(payment_.kind);
        txtNumber->setEnabled(open->chequeNumber);
        txtCard->setEnabled(open->cardAndExpiry);
        txtExpiry->setEnabled(open->cardAndExpiry);
        txtAmount->setEnabled(open->amount);
    }
    // Redraws in both cases, because the ticks must follow payment_ and not the flip that Qt made
    // by itself.
    showPayment();
}

bool oe600frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int i = 0; i < kPaymentBoxes; ++i)
                if (watched == paymentBoxes[i]) {
                    // The number of steps depends on the box, so Enter can jump past entries that
                    // do not matter for it. focusNextChild() moves one place in the tab order each
                    // time.
                    for (int n = tabsAfterEnter(static_cast<PaymentBox>(i)); n > 0; --n)
                        focusNextChild();
                    // Marks the key as handled, so neither the check box nor the dialog acts on
                    // Enter as well.
                    return true;
                }
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// Stores the payment and leaves the document open. False means that nothing was loaded, the amount
// was refused or the routine did not save; exitForm() then keeps the form on screen.
bool oe600frm::save() {
    if (!document_) return false;
    takeTypedFields();
    // A disabled amount box holds what load() or the last click put there, so it needs no check.
    if (txtAmount->isEnabled() && !takeAmount()) return false;
    payment_.kind = toStd(paymentType_);
    const ClosingSave saved = saveClosingPayment(*session(), closingContext(), *document_, payment_);
    if (!saved.saved) {
        messages().messageBox(toQt(saved.message), framework::mb::kExclamation, windowTitle());
        return false;
    }
    // A payment saved on a document still open says that it is still open
    // and why.
    QString why = notClosed_.isEmpty()
                      ? QStringLiteral("SAVE {UPDATE REPAIR ORDER / INVOICE} closes it")
                      : notClosed_;
    // A refusal that ends its own sentence ("... it was not closed.",
    // "... CLOSING R.O.") takes no second full stop.
    if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
    // The reason is the last refusal that closeDocument() kept. If there was none, the line ends
    // "not closed: SAVE {UPDATE REPAIR ORDER / INVOICE} closes it."
    note(documentName() + ": payment saved; not closed: " + why);
    return true;
}

QString oe600frm::documentName() const {
    return toQt(documentWord(document_ ? document_->type : std::string())) + " " +
           toQt(std::string(utf8::trimRight(document_ ? document_->number : std::string())));
}

long long oe600frm::get_sync_id() {
    return service::get_sync_id(*session(), closingContext().company);
}

// Works in a fixed order: take the typed payment, run the checks, ask the user, close, then offer
// the print. True means closed; each false leaves the form open on the same document.
bool oe600frm::closeDocument() {
    if (!document_) return false;
    takeTypedFields();
    if (txtAmount->isEnabled() && !takeAmount()) return false;
    payment_.kind = toStd(paymentType_);
    const ClosingContext context = closingContext();
    try {
        const ClosingChecks checks = checkClosing(*session(), context, *document_, payment_);
        // This verdict comes with no message here and leaves notClosed_ unchanged.
        if (checks.verdict == ClosingVerdict::Silent) return false;
        if (checks.verdict == ClosingVerdict::Refused) {
            messages().messageBox(toQt(checks.message), framework::mb::kStop, "Warning");
            // Kept for the line save() writes if the user then leaves by Exit. simplified() turns
            // line breaks and runs of blanks into single spaces, so a message of several lines
            // fits into one.
            notClosed_ = toQt(checks.message).simplified();
            return false;
        }
        const int answer = messages().messageBox(
            toQt(checks.question),
            framework::mb::kYesNo | framework::mb::kExclamation | framework::mb::kDefaultSecond,
            "Update Warning");
        // Declining is not a refusal: no reason is kept, and the payment taken from the boxes
        // stays in payment_.
        if (answer != framework::mb::kAnswerYes) return false;
        if (checks.newCustomer)
            messages().messageBox(kNewCustomerMessage, framework::mb::kStop, "Warning");
        // The steps passed in come from the receivables side, which is how the service closing
        // reaches the receivable work without this form doing it.
        const ClosingOutcome outcome = closeRepairOrder(*session(), context, *document_, payment_,
                                                        repairOrderClosingSteps());
        if (!outcome.closed) {
            messages().messageBox(toQt(outcome.message), framework::mb::kStop, "Warning");
            notClosed_ = toQt(outcome.message).simplified();
            return false;
        }
        // A warning comes with a closing that succeeded, so it is shown and the work goes on.
        if (!outcome.warning.empty())
            messages().messageBox(toQt(outcome.warning), framework::mb::kStop, "Warning");
    } catch (const std::exception& e) {
        // Nothing of the closing was written: the document stays open here.
        messages().messageBox(toQt(e.what()), framework::mb::kStop, "Warning");
        return false;
    }
    note(documentName() + " closed.");
    // Asked once the closing has committed: no question waits on the user
    // while the unit holds its rows. The document is in the history now.
    const int print = messages().messageBox(
        "DO YOU WANT TO PRINT THE INVOICE?",
        framework::mb::kYesNo | framework::mb::kExclamation, "Print Request");
    if (print == framework::mb::kAnswerYes) {
        try {
            // The closed document has to be looked for in the history generation; the default one
            // is for documents that are still open.
            print_invoice(document_->number, "CUSTOMER COPY", Generation::history());
        } catch (const std::exception& e) {
            // A failed print is reported and no more. The closing stands, so the form still
            // answers true and goes away.
            messages().messageBox(toQt(e.what()), framework::mb::kStop, "Warning");
        }
    }
    // The answer is set before the form is released, so that the opener finds it.
    setRetVal(true);
    release();
    return true;
}

void oe600frm::exitForm() {
    // With a document loaded, leaving means saving its payment first, and a failed save keeps the
    // form open. With none loaded the form leaves at once.
    if (document_ && !save()) return;
    release();
}

// This and the three readers below give the whole invoice's figures, and zero without a document.
// The screen's tax and total boxes show the customer's share instead, from customerTax and
// customerTotal.
Decimal oe600frm::txtinvoicesubtotal() const {
    return document_ ? document_->taxes.invoiceSubtotal : Decimal();
}
Decimal oe600frm::txtinvoicegst() const {
    return document_ ? document_->taxes.gstTotal : Decimal();
}
Decimal oe600frm::txtinvoicepst() const {
    return document_ ? document_->taxes.pstTotal : Decimal();
}
Decimal oe600frm::txtinvoicetotal() const {
    return document_ ? document_->taxes.invoiceTotal : Decimal();
}

// Used by both print routines when no previewReport function is set. It reads the rows from the
// open cursor named by the alias, so the caller closes that cursor afterwards.
void oe600frm::defaultPreview(const std::string& layout, const std::string& alias) {
    db::Session& data = *session();
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
    report::SessionData rows(data, alias);
    report::runReport(loaded, rows, {});
}

// Fills the print cursor, previews it and returns true if there was something to show. The number
// is passed in rather than read from document_, and the generation says whether open or closed
// documents are searched.
bool oe600frm::print_invoice(const std::string& number, const std::string& title,
                             Generation generation) {
    db::Session& data = *session();
    bool draftForms = false;
    {
        // The alias belongs to this form, so closing it below does not touch a de001 opened
        // elsewhere under another name. An empty table leaves draftForms false.
        db::Cursor& de001 = data.use("de001", "oe600frm_de001");
        de001.goTop();
        if (!de001.eof()) draftForms = de001.logical("de1l4");
        data.close("oe600frm_de001");
    }
    const ClosingContext c = closingContext();
    const std::string dealerType = app() ? toStd(app()->globals().gcdealertype) : std::string();
    const std::string& options = c.tax.options;
    // Tests the 61st character, which is index 60. The length is tested first, so a shorter option
    // text counts as not set instead of being read past its end.
    const bool option61 = options.size() >= 61 && options[60] == '1';
    Oe600Request request;
    request.company = c.company;
    request.number = number;
    request.title = title;
    request.word = "INVOICE";
    request.history = generation == Generation::current() ? "N" : "Y";
    request.taxCompany = c.tax;
    request.generation = generation;
    Oe600Amounts amounts;
    bool printed = false;
    // A parts invoice or return prints its own copy; every other document
    // the dealer type's invoice.
    std::string layout = kPartsInvoiceLayout;
    // The parts routine is tried first and answers false for a document that is not its own. The
    // general routine then fills the detail cursor, and the layout is chosen to match.
    if (!oe602(data, request, amounts)) {
        oe600(data, request, amounts);
        layout = invoiceLayout(dealerType, draftForms, option61);
    }
    // No layout for this dealer type, or no detail rows, means no preview and a false answer.
    if (!layout.empty() && data.cursor(kPrintDetail).recordCount() > 0) {
        data.cursor(kPrintDetail).goTop();
        if (previewReport)
            previewReport(layout, kPrintDetail);
        else
            defaultPreview(layout, kPrintDetail);
        printed = true;
    }
    // Comes after the preview, which reads these cursors, and also runs when nothing was shown.
    closeOe600(data);
    return printed;
}

// Previews a receipt for the payment as it stands on screen, without calling save(). Returns the
// receipt's number, or 0 if there was no document, the amount was refused or the receipt could not
// be prepared.
long long oe600frm::printReceipt() {
    if (!document_) return 0;
    takeTypedFields();
    if (txtAmount->isEnabled() && !takeAmount()) return 0;
    db::Session& data = *session();
    ReceiptFacts f;
    const ClosingContext c = closingContext();
    f.company = c.company;
    if (app()) {
        f.dealerName = toStd(app()->globals().gcdealername);
        f.address = toStd(app()->globals().gcaddress);
        f.userId = toStd(app()->globals().gcid);
    }
    {
        // Opened for the telephone and fax alone; with an empty table both keep their defaults.
        db::Cursor& de001 = data.use("de001", "oe600frm_de001");
        de001.goTop();
        if (!de001.eof()) {
            f.telephone = de001.text("de108");
            f.fax = de001.text("de111");
        }
        data.close("oe600frm_de001");
    }
    f.document = toStd(txtOE001OE101->text());
    // Seven of the eight boxes go on the receipt. The eighth, Invoice at index 7, is left out.
    for (int i = 0; i < 7; ++i) f.paidBy[i] = payment_.ticked[i];
    f.customerName = toStd(txtNAME->text());
    f.amount = payment_.amount;
    f.modelYear = toStd(txtOE001OE119->text());
    f.makeModel = toStd(txtMAKEMODEL->text());
    // Read from the box and not from the header's oe103, so it follows the rule load() set for a
    // customer without a vehicle.
    f.vin = toStd(txtOE001OE103->text());
    f.printed = Date::today();
    long long number = 0;
    try {
        // Has to come before the preview: it fills the cursor the layout reads and gives the
        // number returned. A value it rejects ends in a message and 0, with no preview.
        number = prepareReceipt(data, f);
    } catch (const ValueError& e) {
        messages().messageBox(toQt(e.what()), framework::mb::kExclamation, windowTitle());
        return 0;
    }
    if (previewReport)
        previewReport(kReceiptLayout, kReceiptCursor);
    else
        defaultPreview(kReceiptLayout, kReceiptCursor);
    // The receipt's cursor is closed once the preview has returned.
    closeReceipt(data);
    return number;
}

void registerClosingForm(framework::ui::FormRegistry& forms) {
    forms.add<oe600frm>("oe600frm");
    // As a document's Close Invoice opens it, on the document's number.
    forms.opening("oe600frm", {"oeform: a document's number", [](const framework::ui::FormContext& c) {
                      // Gives the opening a document number from table oe001, which reaches the
                      // constructor as its argument and is loaded by Init().
                      return framework::ui::firstRowText(c, "oe001", "OE001A", "oe101", true);
                  }});
}

void addClosingScreen(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Cash Reciept Entry", 0, "oe600frm"});
}

}  // namespace torq::receivables::ui
