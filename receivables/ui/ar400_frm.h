// Receipts by date `misc/ar400` (form ar400frm, "Receipts by Date"): the
// journal panel with its host, and the two filters "Sales Department" and
// "Service Advisor" under "Filter?".
#pragma once

#include <QVariant>

#include "ledger/ui/gl_update_panel.h"
#include "receivables/receipts_by_date.h"
#include "receivables/ui/ar_journal_screens.h"

class QComboBox;

namespace torq::receivables::ui {

class ar400frm : public ledger::ui::JournalScreenOf<ReceiptsByDateHost> {
  public:
    ar400frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // Each shows code and description; its value is the code, blank: all.
    // Each is read when it is first opened, focused or turned.
    QComboBox* cmbSalesDepartment = nullptr;
    QComboBox* cmbServiceAdvisor = nullptr;
};

}  // namespace torq::receivables::ui
