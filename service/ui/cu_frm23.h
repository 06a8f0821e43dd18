// CU_FRM23: the request of a stock vehicle for internal work (see
// RequestForm in cu_frm22.h).
#pragma once

#include "service/ui/cu_frm22.h"

namespace torq::service::ui {

// Opened with the vehicle id `ve100`, "X", and " " or "INTER-COMPANY".
class CU_FRM23 : public RequestForm {
  public:
    CU_FRM23(const framework::ui::FormContext& context, QVariant* argument)
        : RequestForm(context, argument, true) {}
};

}  // namespace torq::service::ui
