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

// Leaving the journal's From (`leavingStart`) or To box: the journal takes
// both dates and tests the one left; a refused one is emptied and false
// returned (the focus stays).
bool leaveJournalDate(GlUpdatePanel& journal, framework::ui::ctextbox* start,
                      framework::ui::ctextbox* end, bool leavingStart);

}  // namespace torq::ledger::ui
