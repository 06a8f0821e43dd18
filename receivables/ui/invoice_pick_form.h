// The two invoice pick lists' screen: the invoices of the connected company
// in the register's order (newest first), read a window at a time as the
// user scrolls (the rule's windowed form), and the five sort boxes.
#pragma once

#include <optional>
#include <vector>

#include "framework/ui/pick_list_form.h"
#include "receivables/invoice_pick_lists.h"

namespace torq::receivables::ui {

// A list row of the grid as the rule's row.
PickRow pickRowOf(const framework::ui::ListRow& row);

// Sort boxes: "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY CUSTOMER NAME",
// "BY REF NO."
class InvoicePickForm : public framework::ui::RecordPickListForm<PickRow, pickRowOf> {
    Q_OBJECT

  public:
    InvoicePickForm(const framework::ui::FormContext& context, PickList list);

  protected:
    std::vector<db::FieldDecl> listFields() const override;
    QList<framework::ui::cgridcolumn> listColumns() const override;
    std::shared_ptr<framework::ui::TickedWindowSource> windowSource(db::Session& session) override;
    void sortList(std::vector<framework::ui::ListRow>& rows, int box) const override;
    std::shared_ptr<framework::ui::TickedWindowSource> sortedSource(db::Session& session,
                                                                    int box) override;

  private:
    PickList list_;
};

}  // namespace torq::receivables::ui
