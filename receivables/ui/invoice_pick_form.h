// What the two invoice pick lists share: the list `oGrid` over the invoices
// of the connected company, read a window at a time as the user scrolls
// (the rule's windowed form), and the five sort boxes under "SORT:", of
// which one at most is ticked; a sort orders the whole list without holding
// the screen.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "receivables/invoice_pick_lists.h"

namespace torq::framework::ui {
class ccheckbox;
class cgrid;
class ListSort;
class RowSource;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

class InvoicePickForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    InvoicePickForm(const framework::ui::FormContext& context, PickList list);
    bool Init() override;

    framework::ui::cgrid* grdList = nullptr;
    // "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY CUSTOMER NAME", "BY REF NO."
    std::array<framework::ui::ccheckbox*, 5> sortBoxes{};

    // The rows as the list shows them now, with the user's ticks (the whole
    // list, read to its end).
    std::vector<PickRow> rows();
    // The rows the user ticked, in the list's order.
    std::vector<PickRow> tickedRows();
    // The current row of the list, if any.
    std::optional<PickRow> currentRow() const;
    // A click on sort box `box` (0 to 4), its state already changed: the
    // list is read and sorted between the screen's events, under a progress
    // the user can cancel (the list then stays as it was); sorted() follows
    // once the sorted list shows. A click during a sort ends that sort.
    void clickSort(int box);
    bool sorting() const;

  signals:
    void sorted();

  public:
  protected:
    void Destroy() override;
    // Takes the list off the grid before its cursor goes (a release closes
    // the session's cursors while the window may still take events).
    void detachList();
    std::string company_;

  private:
    void showList(std::shared_ptr<framework::ui::RowSource> source);
    PickList list_;
    std::shared_ptr<framework::ui::RowSource> shown_;
    framework::ui::ListSort* sort_ = nullptr;
};

}  // namespace torq::receivables::ui
