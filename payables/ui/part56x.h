// The pricing form PART56x: opened by the payable invoice entry with the
// record number of a purchase order (po001), it lists the order's received
// parts that no invoice has matched yet, all ticked, and gives back the
// pricing result the entry keeps for its save ("*" when every row is
// ticked, the ticked extensions' sum in 12 characters, their record
// numbers in 10 each); Cancel and the close box give back "". A sum too
// wide for its 12 characters is refused with a message, never cut.
#pragma once

#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payables/part_receipts.h"

class QTableWidget;

namespace torq::framework::ui {
class clabel;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class PART56x : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PART56x(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The total of the ticked rows, shown again.
    void recalculatecost();
    // OK: the result, then the form closes; false, the form staying open,
    // when the result cannot be built.
    bool cmdOK_click();
    std::vector<bool> ticked() const;
    const std::vector<ReceivedPart>& rows() const { return rows_; }

    QTableWidget* grdReceipts = nullptr;
    framework::ui::clabel* lblTotal = nullptr;
    framework::ui::ccommandbutton *cmdOK = nullptr, *cmdCancel = nullptr;

  private:
    long long order_ = 0;
    std::vector<ReceivedPart> rows_;
};

// PART56x in the form registry.
void registerPricingForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
