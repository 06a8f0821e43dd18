// The receipt entry's Receipt and Memory buttons and the take-back.
#include "receivables/ui/ar5_receipt.h"

#include <QComboBox>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_memory.h"
#include "receivables/receivable_error.h"
#include "receivables/ui/ar5_frm.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

using utf8::trimmed;

}  // namespace

// Builds the callback that printReceipt hands to print_receipt. It captures the context by
// reference, so the context must outlive the callback. A preview goes to the listing previewer;
// otherwise the layout is loaded from the layout folders on each call and run over the rows of
// `alias` to the default printer.
ReceiptOutput screenReceiptOutput(const FormContext& context) {
    return [&context](db::Session& session, const std::string& layout, const std::string& alias,
                      bool preview) {
        if (preview) {
            ledger::ui::previewListing(context, session, layout, alias);
            return;
        }
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(context.location)).load(layout);
        report::SessionData rows(session, alias);
        report::OutputRequest request;
        request.destination = report::Destination::DefaultPrinter;
        report::runReport(loaded, rows, request);
    };
}

// Both buttons start greyed: setReceiptEnabled opens Receipt, while Memory waits for listBuilt.
// The form is the Qt parent of this part and of its controls and deletes them, so nothing here
// does.
ReceiptPrintPart::ReceiptPrintPart(frmAR_Adjustment& form) : QObject(&form), form_(form) {
    cmdReceipt = new ccommandbutton("Receipt", &form);
    cmdReceipt->setObjectName("cmdReceipt");
    cmdReceipt->setAutoDefault(false);
    cmdReceipt->setEnabled(false);
    cmdMemory = new ccommandbutton("Memory", &form);
    cmdMemory->setObjectName("cmdMemory");
    cmdMemory->setAutoDefault(false);
    cmdMemory->setEnabled(false);
    cmbReceiptCopies = new QComboBox(&form);
    cmbReceiptCopies->setObjectName("cmbReceiptCopies");
    cmbReceiptCopies->setAccessibleName("Copies");
    const char* captions[] = {"ONE COPY", "TWO COPIES", "THREE COPIES", "FOUR COPIES"};
    // The count travels as the row's data, which printReceipt turns back into a number: index 2,
    // "THREE COPIES", carries "3".
    for (int i = 0; i < 4; ++i) cmbReceiptCopies->addItem(captions[i], QString::number(i + 1));
    cmbReceiptCopies->setCurrentIndex(0);
    connect(cmdReceipt, &QPushButton::clicked, this, [this] { cmdReceiptClick(); });
    connect(cmdMemory, &QPushButton::clicked, this, [this] { cmdMemoryClick(); });

    output = screenReceiptOutput(form.context());
}

void ReceiptPrintPart::setReceiptEnabled(bool enabled) {
    cmdReceipt->setEnabled(enabled);
}

// Works one way only: leaving an apply mode does not bring Memory back, the next listBuilt does.
void ReceiptPrintPart::applyChosen(bool applying) {
    if (applying) cmdMemory->setEnabled(false);
}

// Forgets the number and both flags, so the next receipt is neither taken as printed nor as being
// saved. A pending taken-back amount is left alone, because listBuilt is what uses it up.
void ReceiptPrintPart::reset() {
    receiptnumber.clear();
    llreceiptprint = false;
    llreceiptsave = false;
    cmdReceipt->setEnabled(false);
    cmdMemory->setEnabled(false);
}

// Checks the entry and prints only when every check passes; each early return leaves the number
// and the flags as they were. beforeSave comes through here too, so the same checks hold for a
// receipt printed by a save.
void ReceiptPrintPart::cmdReceiptClick() {
    frmAR_Adjustment& f = form_;
    const framework::AppGlobals& g = f.app()->globals();
    if (g.companyHas(102) && trimmed(toStd(f.txtNotesRemarks->text())).empty()) {
        f.txtNotesRemarks->setStyleSheet("background-color: rgb(255, 128, 128);");
        f.txtNotesRemarks->setFocus();
        return;
    }
    f.txtNotesRemarks->setStyleSheet({});
    const bool applyMode = f.chkApplyCreditNote->isChecked() || f.chkApplyOnAccount->isChecked();
    // The apply modes skip both the allocation check and the payment text check.
    if (!applyMode) {
        // A negative amount skips the allocation check only; the payment text is still required.
        if (boxDecimal(f.txtAmount).sign() >= 0) {
            const Decimal toApply = f.updateamount(false);
            // Zero passes, a negative result stops, and a positive one passes only with On Account
            // ticked: 25.00 returned with the box clear ends the click without a message.
            if (toApply.sign() < 0 || (toApply.sign() > 0 && !f.chkOnAccount->isChecked())) return;
        }
        if (trimmed(toStd(f.txtCheque->text())).empty()) {
            const ledger::LedgerMessage m = paymentMandatoryMessage();
            f.messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
            return;
        }
    }
    printReceipt();
}

std::string ReceiptPrintPart::vehicleText() {
    frmAR_Adjustment& f = form_;
    ReceiptVehicle v;
    // The account number is the fallback: it stays when no customer row is found or that row's
    // cu101 is empty.
    v.vinBox = f.lcfilter;
    {
        db::Session& data = *f.session();
        db::Cursor& cu = data.use("cu001", "ar5_receipt_customer");
        cu.setOrder("CU001E");
        std::string key = f.company_;
        // The key is fixed width, 5 characters of company and then 17 of account, so both parts
        // are padded with blanks; a company "01" is followed by three blanks before the account
        // starts.
        key.resize(5, ' ');
        std::string number = f.lcfilter;
        number.resize(17, ' ');
        if (!f.lcfilter.empty() && cu.seek(key + number)) {
            // The customer's vehicle stands in for the V.I.N. box.
            if (!cu.text("cu101").empty()) v.vinBox = cu.text("cu101");
            v.pendingDealVin = cu.text("cu1i5");
            v.modelYear = static_cast<int>(cu.integer("cu145"));
            v.make = cu.text("cu146");
            v.model = cu.text("cu147");
        }
        data.close("ar5_receipt_customer");
    }
    std::vector<std::string> invoices;
    for (const ReceiptItem& i : f.items())
        if (i.ticked) invoices.push_back(i.document);
    return receiptDetailText(v, invoices);
}

// Returns false only when print_receipt throws, and then the number and the flags are untouched. A
// printer error reported in the result still counts as printed.
bool ReceiptPrintPart::printReceipt() {
    frmAR_Adjustment& f = form_;
    const framework::AppGlobals& g = f.app()->globals();
    ReceiptPrintInput in;
    in.company = f.company_;
    in.dealerName = trimmed(toStd(g.gcdealername));
    in.address = trimmed(toStd(g.gcaddress));
    in.userId = trimmed(toStd(g.gcid));
    in.payment = trimmed(toStd(f.txtCheque->text()));
    in.payer = trimmed(toStd(f.txtName->text()));
    const std::optional<Value> date = f.txtDate->value();
    in.date = date ? date->asDate() : Date();
    const bool applyMode = f.chkApplyCreditNote->isChecked() || f.chkApplyOnAccount->isChecked();
    // In an apply mode the receipt shows a zero amount, whatever the amount box holds.
    in.amount = applyMode ? Decimal() : boxDecimal(f.txtAmount);
    in.detail = vehicleText();
    in.currency = toStd(f.cmbCurrency->currentText());
    in.copies = cmbReceiptCopies->currentData().toString().toInt();
    PrintedReceipt printed;
    try {
        printed = print_receipt(*f.session(), in, output);
    } catch (const std::exception& e) {
        f.messages().messageBox(toQt(e.what()), mb::kOk + mb::kExclamation, "Warning");
        return false;
    }
    receiptnumber = printed.receiptNumber;
    llreceiptprint = true;
    // The printer and the previewer report their own failures; the number
    // and its copy are kept by then.
    if (!printed.printError.empty())
        f.messages().messageBox(toQt(printed.printError), mb::kOk + mb::kExclamation, "Warning");
    // The flag is raised before the save starts, so that beforeSave does not ask for another
    // receipt. When the print itself came from beforeSave the flag is already up, and no second
    // save is started inside the first.
    if (g.companyHas(103) && !llreceiptsave) {
        llreceiptsave = true;
        f.cmdSaveClick();
    }
    return true;
}

// Puts the entry and its ticked items aside through put_aside_receipt. The screen goes idle only
// after that succeeds; on an exception it keeps what was typed, so the user can try again.
void ReceiptPrintPart::cmdMemoryClick() {
    frmAR_Adjustment& f = form_;
    if (f.lcfilter.empty()) return;
    MemoryReceipt r;
    const std::optional<Value> date = f.txtDate->value();
    r.date = date ? date->asDate() : Date();
    r.amount = boxDecimal(f.txtAmount);
    r.currency = toStd(f.cmbCurrency->currentText());
    r.cheque = trimmed(toStd(f.txtCheque->text()));
    r.bank = shownAccount(*f.cmbBank);
    // The indexes follow the order of chkPayment, and takeBack lists the same order when it
    // restores the ticks; change both together.
    r.cash = f.chkPayment[0]->isChecked();
    r.debit = f.chkPayment[1]->isChecked();
    r.visa = f.chkPayment[2]->isChecked();
    r.masterCard = f.chkPayment[3]->isChecked();
    r.amex = f.chkPayment[4]->isChecked();
    r.email = f.chkPayment[5]->isChecked();
    r.other = f.chkPayment[6]->isChecked();
    r.funding = f.chkFunding->isChecked();
    r.authorisation = toStd(f.txtAuthorizationCode->text());
    std::vector<MemoryItem> rows;
    for (const ReceiptItem& i : f.items())
        if (i.ticked) rows.push_back({i.account, i.document, i.applied, i.discount});
    try {
        put_aside_receipt(*f.session(), f.company_, r, rows);
    } catch (const std::exception& e) {
        f.messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        return;
    }
    f.idle();
}

// Looks up a put-aside receipt by c13 and c2 of the grid's current row, so the caller must have
// positioned the cursor. When there is none, the row and the boxes stay unchanged; otherwise the
// row is ticked and its amounts and the receipt boxes are restored.
void ReceiptPrintPart::takeBack(db::Cursor& grid) {
    frmAR_Adjustment& f = form_;
    const std::optional<TakenBack> t =
        take_back_receipt(*f.session(), f.company_, grid.text("c13"), grid.text("c2"));
    if (!t) return;
    grid.replace("c1", Value::logical(true));
    grid.replace("dirty", Value::logical(true));
    grid.replace("c8", Value::numeric(t->item.applied));
    grid.replace("c11", Value::numeric(t->item.discount));
    const MemoryReceipt& r = t->receipt;
    f.txtDate->setValue(Value::date(r.date));
    if (!r.currency.empty()) {
        // A currency the box does not list is added first; otherwise findText would give -1 and
        // the box would show no row.
        if (f.cmbCurrency->findText(toQt(r.currency)) < 0) f.cmbCurrency->addItem(toQt(r.currency));
        f.cmbCurrency->setCurrentIndex(f.cmbCurrency->findText(toQt(r.currency)));
    }
    if (!r.bank.empty()) {
        showAccount(*f.cmbBank, r.bank);
    }
    const bool ticks[] = {r.cash, r.debit, r.visa, r.masterCard, r.amex, r.email, r.other};
    bool kind = false;
    for (size_t i = 0; i < 7; ++i) {
        f.chkPayment[i]->setChecked(ticks[i]);
        kind = kind || ticks[i];
    }
    f.txtCheque->setText(toQt(r.cheque));
    // The payment text can be edited only when no payment kind is ticked.
    f.txtCheque->setEnabled(!kind);
    f.chkFunding->setChecked(r.funding);
    f.txtAuthorizationCode->setText(toQt(r.authorisation));
    // The amount is held back rather than shown here, because listBuilt overwrites the amount box.
    takenBack_ = true;
    takenAmount_ = r.amount;
}

// Shows the taken-back amount once, then clears it: after a take-back of 150.00 this list shows
// 150.00 and the next one zero.
void ReceiptPrintPart::listBuilt() {
    form_.txtAmount->setValue(Value::numeric(takenBack_ ? takenAmount_ : Decimal()));
    takenBack_ = false;
    takenAmount_ = Decimal();
    cmdMemory->setEnabled(true);
}

void ReceiptPrintPart::beforeSave(ReceiptEntryValues& values) {
    const framework::AppGlobals& g = form_.app()->globals();
    if (g.companyHas(101) && !llreceiptprint && !llreceiptsave) {
        // Must be set before the click: printReceipt tests it and would otherwise start a save
        // from within this one.
        llreceiptsave = true;
        cmdReceiptClick();
    }
    llreceiptsave = true;
    // Read after the possible print, so that a number just given reaches the saved values.
    values.receiptNumber = receiptnumber;
}

// After a failed save only the saving flag drops. The number and the printed flag stay, so a retry
// keeps the same number and beforeSave does not print again.
void ReceiptPrintPart::saveEnded(bool stored) {
    if (!stored) llreceiptsave = false;
}

}  // namespace torq::receivables::ui
