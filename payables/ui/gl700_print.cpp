// The direct cheque's Print: VOID, the date test, then the shared print of
// an entry screen's cheque with the screen's values.
#include "payables/ui/gl700_print.h"

#include <QComboBox>
#include <QSpinBox>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "payables/direct_cheque_print.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::payables::ui {

namespace mb = framework::mb;

namespace {

std::string trimmed(const QString& text) {
    return std::string(utf8::trim(toStd(text)));
}

std::string yearCodeOf(const gl700_frm& form) {
    if (form.chkPreviousYear->isChecked()) return "LY";
    if (form.chkFutureYear->isChecked()) return "FY";
    return "CY";
}

// The date test of the print and the save; true when the print goes on.
bool dateAccepted(gl700_frm& form) {
    const auto calendar = shell::FiscalCalendar::ofCompany(*form.session());
    if (!directChequeDateConflicts(calendar, yearCodeOf(form), form.spn_period->value(),
                                   framework::ui::boxDate(form.txtDate)))
        return true;
    // The supervisor may print outside the period, never without a date.
    const bool supervisor = framework::isSupervisor(form.app()->globals().gcid) &&
                            !framework::ui::boxDate(form.txtDate).isEmpty();
    const ledger::LedgerMessage m = directChequeDateMessage(supervisor);
    if (!supervisor) {
        form.messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
        return false;
    }
    return form.messages().messageBox(toQt(m.text), mb::kYesNo + m.icon + mb::kDefaultSecond,
                                      toQt(m.title)) == mb::kAnswerYes;
}

}  // namespace

cheques::ChequeSource directChequeSource(const gl700_frm& form) {
    cheques::ChequeSource source;
    source.date = framework::ui::boxDate(form.txtDate);
    source.number = trimmed(form.txtCheque->text());
    source.amount = framework::ui::boxDecimal(form.txtTotalAmt).rounded(2);
    source.payee = trimmed(form.txtName->text());
    const auto address = directChequeAddressBlock(
        {toStd(form.txtAddr1->text()), toStd(form.txtAddr2->text()), toStd(form.txtCity->text()),
         ledger::ui::codeOf(form.cmbProv), toStd(form.txtPostal->text())});
    source.address1 = address[0];
    source.address2 = address[1];
    source.address3 = address[2];
    source.memo = directChequeMemo(toStd(form.txtMemo->text()));
    std::vector<DirectChequeStubLine> lines;
    for (const ledger::ui::BankEntryForm::Line& l : form.tmp_listing)
        lines.push_back({l.t103, l.t102, l.t110, l.t104});
    source.stub = directChequeStub(lines);
    return source;
}

EntryChequePrinted printDirectCheque(gl700_frm& form, const DirectChequeOutput& output) {
    if (form.chkVOID->isChecked()) return {};
    if (!dateAccepted(form)) return {};
    EntryCheque cheque;
    cheque.source = directChequeSource(form);
    cheque.settings = ValueSettings{false, true, form.session()->settings().dateFormat};
    cheque.multipleCopies = form.cmbCopies->currentData().toString() == "*";
    cheque.hideWhilePrinting = true;
    cheque.notRecorded = kChequePrintedNotSaved;
    return printEntryCheque(form, cheque, output.destinations, output.sheetsToPrinter,
                            [&form, &output] {
                                return output.save ? output.save() : form.saveCheque();
                            });
}

}  // namespace torq::payables::ui
