// The analysis of a bank reconciliation, misc/GL205 (form frm_gl205,
// "Bank Reconciliation {Analysis}"), opened by misc/gl200's Analysis with
// its six values (period, as-of date, the two year flags, the bank account
// and the bank statement's balance): the reconciliation's figures worked
// out line by line, the bank side and the book side to their adjusted
// balances and the difference, with what the difference says. It reads the
// figures as the reconciliation screen does, writes nothing and returns
// nothing.
#pragma once

#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "ledger/bank_reconciliation.h"

class QLabel;

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

class frm_gl205 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_gl205(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The values as passed.
    ReconciliationChoice choice;
    Decimal bankBalance;

    framework::ui::ctextbox *txtBank = nullptr, *txtPeriod = nullptr, *txtAsOfDate = nullptr,
                            *txtYear = nullptr;
    // The analysis' amounts, in the order shown: the bank side, the book
    // side, then the difference (txtDifference).
    std::vector<framework::ui::ctextbox*> amounts;
    framework::ui::ctextbox* txtDifference = nullptr;
    QLabel* lblVerdict = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // The analysis shown (after Init).
    const ReconciliationAnalysis& analysis() const { return analysis_; }

  private:
    ReconciliationAnalysis analysis_;
};

// Adds "misc/GL205" to `registry`.
void registerGl205Form(framework::ui::FormRegistry& registry);

}  // namespace torq::ledger::ui
