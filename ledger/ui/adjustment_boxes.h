// The pieces the payment and the receipt adjustment screens build alike:
// the values of their boxes and combos, the entry's date and amount checks,
// its "Currency" and "G/L Code" lists, the date's calendar and spinner
// steps, and the journal's From and To tests.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "ledger/ledger_messages.h"
#include "ledger/ui/box_values.h"
#include "platform/value/value.h"

class QComboBox;
class QSpinBox;
class QWidget;

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
class ctextbox;
class ccombobox;
struct FormContext;
}  // namespace torq::framework::ui
namespace torq::ledger {
class GlUpdatePanel;
}

namespace torq::ledger::ui {

// The code a combo keeps as its current item's data; empty when none is chosen.
std::string comboCode(const QComboBox* box);
// Chooses the item whose data is `code` (trailing blanks aside); none when
// no item has it.
void selectComboCode(QComboBox* box, const std::string& code);

// The entry's checks as its boxes are left: the date window of
// adjustment_date_check for the user `user()` gives, and the amount's
// refusal against the balance in `balance`; each says its message through
// `show`, and a refusal keeps the focus.
void checkAdjustmentBoxes(framework::ui::ctextbox* date, framework::ui::ctextbox* amount,
                          const framework::ui::ctextbox* balance,
                          std::function<std::string()> user,
                          std::function<void(const LedgerMessage&)> show);

// Fills "Currency" with the company's currencies (code and description,
// the code as data) and gives "G/L Code" the reader of the company's
// accounts, each shown as its code and description.
void fillAdjustmentLists(db::Session& session, const std::string& company, QComboBox* currency,
                         framework::ui::ccombobox* glCode);

// The calendar of a right click on the entry date: the chosen day goes into
// `date` (nothing chosen leaves it), which takes the focus.
void pickEntryDate(const framework::ui::FormContext& context, const QString& title,
                   framework::ui::ctextbox* date);
// The spinner beside it: a day on when `value` rose above `previous`, a day
// back when it fell; an empty date stays empty. `previous` takes `value`.
void stepEntryDate(framework::ui::ctextbox* date, int value, int& previous);

// The entry part both screens share: the chosen invoice's boxes, the
// adjustment's date with its spinner, amount, currency, remark and G/L
// code, and the Save; `spun` is the spinner's last value.
struct AdjustmentEntryBoxes {
    framework::ui::ctextbox *invoice = nullptr, *type = nullptr, *balance = nullptr,
                            *invoiceDate = nullptr, *invoiceCurrency = nullptr, *date = nullptr,
                            *amount = nullptr, *remark = nullptr;
    QSpinBox* dateSpinner = nullptr;
    QComboBox* currency = nullptr;
    framework::ui::ccombobox* glCode = nullptr;
    QWidget* save = nullptr;
    int* spun = nullptr;
};

// The invoice a row chose, as the entry opens on it.
struct AdjustedInvoice {
    std::string document, type, currency;
    Date date;
    Decimal balance;
};

// Opens the entry on `invoice`: its number, type, date, currency and
// balance, today's date with the spinner at rest, a zero amount in the
// invoice's currency, no remark and no G/L code; the entry's boxes enabled.
void openAdjustmentEntry(const AdjustmentEntryBoxes& boxes, const AdjustedInvoice& invoice);
// Empties every box of the entry and disables it.
void clearAdjustmentEntry(const AdjustmentEntryBoxes& boxes);
void enableAdjustmentEntry(const AdjustmentEntryBoxes& boxes, bool enabled);
// The Save's own test of the date and amount: a refused box takes the
// focus and false is returned.
bool adjustmentEntryAccepted(const AdjustmentEntryBoxes& boxes);

// The journal's print: refused From or To boxes hold it back (false, the
// first refused one takes the focus); else the journal takes both dates and
// the entry's period and years, and lists, then posts when its panel
// stage is reached, all inside `aside` (the screen stepping aside while
// the journal's own windows show).
bool runAdjustmentsJournal(GlUpdatePanel& journal, const GlUpdatePanel& entry,
                           framework::ui::ctextbox* start, framework::ui::ctextbox* end,
                           const std::function<void(const std::function<void()>&)>& aside);

// Leaving the journal's From (`leavingStart`) or To box: the journal takes
// both dates and tests the one left; a refused one is emptied and false
// returned (the focus stays).
bool leaveJournalDate(GlUpdatePanel& journal, framework::ui::ctextbox* start,
                      framework::ui::ctextbox* end, bool leavingStart);

}  // namespace torq::ledger::ui
