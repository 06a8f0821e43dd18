// What the two invoice pick lists share: the list `oGrid` over the invoices
// of the connected company, built once at opening, and the five sort boxes
// under "SORT:", of which one at most is ticked.
#pragma once

#include <QVariant>
#include <array>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "receivables/invoice_pick_lists.h"

namespace torq::framework::ui {
class ccheckbox;
class cgrid;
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

    // The rows as the list shows them now, with the user's ticks.
    std::vector<PickRow> rows();
    // A click on sort box `box` (0 to 4), its state already changed.
    void clickSort(int box);

  protected:
    // Takes the list off the grid before its cursor goes (a release closes
    // the session's cursors while the window may still take events).
    void detachList();
    std::string company_;

  private:
    void fill(const std::vector<PickRow>& rows);
    PickList list_;
};

}  // namespace torq::receivables::ui
