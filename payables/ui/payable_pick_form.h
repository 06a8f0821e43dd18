// What the payable invoice pick lists share: the list `oGrid` over the
// connected company's invoices, read a window at a time as the user
// scrolls, and the five sort boxes under "SORT:", of which one at most is
// ticked; a sort orders the whole list between the screen's events, and
// the ticks travel with their rows.
#pragma once

#include <optional>
#include <vector>

#include "framework/ui/pick_list_form.h"
#include "payables/invoice_pick_lists.h"

namespace torq::payables::ui {

// A list row of the grid as the rule's row.
InvoicePickRow invoicePickRowOf(const framework::ui::ListRow& row);

// Sort boxes: "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY SUPPLIER NAME",
// "BY REF NO."
class PayablePickForm : public framework::ui::RecordPickListForm<InvoicePickRow, invoicePickRowOf> {
    Q_OBJECT

  public:
    PayablePickForm(const framework::ui::FormContext& context, InvoicePickList list);

  protected:
    std::vector<db::FieldDecl> listFields() const override;
    QList<framework::ui::cgridcolumn> listColumns() const override;
    std::shared_ptr<framework::ui::TickedWindowSource> windowSource(db::Session& session) override;
    void sortList(std::vector<framework::ui::ListRow>& rows, int box) const override;

  private:
    InvoicePickList list_;
};

}  // namespace torq::payables::ui
