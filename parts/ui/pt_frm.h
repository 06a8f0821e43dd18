// The parts master form misc/pt_frm over pt001: part number, description,
// bins, prices, the warehouses' quantities and the five cost layers, which
// it shows and never changes (only receipts, withdrawals, returns and
// adjustments move them).
#pragma once

#include <QVariant>

#include "framework/ui/master_form.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::parts::ui {

// What the Stock and Cost Layers pages say under their boxes.
inline constexpr const char* kStockHint =
    "Quantities and costs cannot be typed here: they change through Parts Receipts & "
    "Withdrawals, Receiving Confirmation, Parts Return Entry and Inventory Adjustment Entry.";

class PT_FRM : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opened modally with one text: "N" + record number (the part, to be
    // changed), "H" + record number (the same, read-only) or "A0000000000"
    // (a new part). The part number is typed for a new part only. A second
    // part of one number is refused with the engine's duplicate message.
    // Returns nothing.
    PT_FRM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

  private:
    void addStockHint(QWidget* page);
    QChar how_;
    long long recno_ = 0;
    bool bound_ = false;
};

// Adds misc/pt_frm to a form registry.
void registerPtFrmForm(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
