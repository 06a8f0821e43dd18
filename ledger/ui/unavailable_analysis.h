// The stand-in for an analysis screen of the ledger this system does not
// have yet (the receivables' and the payables' analysis): it says "form not
// available" and answers false, so that the report that opened it returns.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::ledger::ui {

class UnavailableAnalysis : public framework::ui::cbaseform {
  public:
    UnavailableAnalysis(const framework::ui::FormContext& context, QVariant*);
    bool Init() override;
};

}  // namespace torq::ledger::ui
