// The pieces the two bank reconciliation screens (misc/gl200 and
// misc/gl210) are both made of: their read-only amount boxes, their buttons
// and the batch view of a posted batch in the preview.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/bank_reconciliation.h"

class QWidget;

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// An amount box (13.2) named `name`; a read-only one takes no focus.
framework::ui::ctextbox* amountBox(QWidget* parent, const char* name, bool readOnly);

// The six figure boxes of the two screens, each named as its figure's box:
// the bank statement balance (mask "99999999.99"; typed on misc/gl200,
// read-only on misc/gl210) and the five read-only figures.
struct FigureBoxes {
    framework::ui::ctextbox *txtBankBalance = nullptr, *txtBookBalance = nullptr,
                            *txtOutstandingChecks = nullptr, *txtDepositsInTransit = nullptr,
                            *txtAddedDeducted = nullptr, *txtDifference = nullptr;
};
FigureBoxes figureBoxes(QWidget* parent, bool bankBalanceTyped);
// Shows the five figures (the bank statement balance is left as it is).
void showFigures(const FigureBoxes& boxes, const ReconciliationFigures& figures);

// A button named `name` that is never the default one.
framework::ui::ccommandbutton* screenButton(QWidget* parent, const char* name,
                                            const char* caption);

// The six values the reconcile, analysis and history screens are opened
// with, in order: the period, the as-of date, the previous-year and the
// future-year flag (0 or 1), the bank account and the bank statement
// balance (as text with two decimals).
QVariant reconcileValues(const ReconciliationChoice& choice, const Decimal& bankBalance);
// The choice and the balance back from them; missing or unreadable values
// stay at their defaults (period 1, empty date, no bank, 0.00).
ReconciliationChoice reconcileChoiceOf(const QVariant* values, Decimal* bankBalance);

// The batch view of `reference` on layout gl100 in the preview, over the
// company's lines of that batch (gl007 first, then gl003, then gl004);
// nothing when no table holds a line. The company's name and address are
// the context's globals. True when it was shown.
bool previewBatchView(const framework::ui::FormContext& context, db::Session& session,
                      const std::string& company, const std::string& reference);

}  // namespace torq::ledger::ui
