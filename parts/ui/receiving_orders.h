// The picker of the company's open purchase orders (number, date, supplier)
// that opens the receiving confirmation for the chosen one.
#pragma once

#include <vector>

#include "framework/ui/cbaseform.h"

class QTableWidget;

namespace torq::framework::ui {
class ccommandbutton;
}

namespace torq::parts::ui {

class OpenOrdersPicker : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    OpenOrdersPicker(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Opens misc/part56 with the chosen row's record number.
    void receive();

    QTableWidget* lstOrders = nullptr;
    framework::ui::ccommandbutton* cmdReceive = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

  private:
    void load();
    std::vector<long long> recnos_;
};

}  // namespace torq::parts::ui
