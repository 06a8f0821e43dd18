// The invoice void `misc/oe400`: the company's closed documents not yet
// posted to the ledger, two sort buttons, and a double-click that voids the
// document with its receivable after asking. The rules are
// service/invoice_void.
#pragma once

#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/invoice_void.h"

class QPushButton;
class QTreeWidget;

namespace torq::service::ui {

// Modal, no argument, no result; the screen stays open after a void.
class frmInvoiceVoidList : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmInvoiceVoidList(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void sortByNumber();
    void sortByName();
    // `voidinvoice` of the row's document.
    void voidRow(int row);

    const std::vector<ReprintListRow>& rows() const { return rows_; }
    // Called inside the void's unit (tests stop there).
    std::function<void()> midway;

    QPushButton* cmdSortNumber = nullptr;
    QPushButton* cmdSortName = nullptr;
    QTreeWidget* grdInvoices = nullptr;

  private:
    void buildLayout();
    void showList(ReprintListKey key);

    ReprintListKey key_ = ReprintListKey::Number;
    std::vector<ReprintListRow> rows_;
};

}  // namespace torq::service::ui
