// What the payable invoice pick lists share: the list `oGrid` over the
// connected company's invoices, read a window at a time as the user
// scrolls, and the five sort boxes under "SORT:", of which one at most is
// ticked; a sort orders the whole list between the screen's events, and
// the ticks travel with their rows.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payables/invoice_pick_lists.h"

namespace torq::framework::ui {
class ccheckbox;
class cgrid;
class ListSort;
class RowSource;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class PayablePickForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PayablePickForm(const framework::ui::FormContext& context, InvoicePickList list);
    bool Init() override;

    framework::ui::cgrid* grdList = nullptr;
    // "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY SUPPLIER NAME", "BY REF NO."
    std::array<framework::ui::ccheckbox*, 5> sortBoxes{};

    // The rows as the list shows them now, with the user's ticks.
    std::vector<InvoicePickRow> rows();
    // The ticked rows, in the list's order.
    std::vector<InvoicePickRow> tickedRows();
    std::optional<InvoicePickRow> currentRow() const;
    // A click on sort box `box` (0 to 4), its state already changed; a
    // ticked box sorts (sorted() follows), an unticked one keeps the order.
    void clickSort(int box);
    bool sorting() const;

  signals:
    void sorted();

  protected:
    void Destroy() override;
    // Takes the list off the grid before its cursors go.
    void detachList();
    std::string company_;

  private:
    void showList(std::shared_ptr<framework::ui::RowSource> source);
    InvoicePickList list_;
    std::shared_ptr<framework::ui::RowSource> shown_;
    framework::ui::ListSort* sort_ = nullptr;
};

}  // namespace torq::payables::ui
