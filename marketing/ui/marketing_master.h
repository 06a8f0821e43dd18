// `marketing_master`, the hidden customer list of the search definition
// form: a list business object over the customer table cu001 (environment
// "Marketing"), listing cu101, cu102 and cu104; the searches filter it.
#pragma once

#include "framework/ui/bizobj_container.h"

namespace torq::marketing::ui {

class marketing_master : public framework::ui::qvxlistbizobj {
    Q_OBJECT
  public:
    explicit marketing_master(QWidget* parent = nullptr);
    // Creates the business object on the customer table; false when it
    // cannot be created.
    bool start();
};

}  // namespace torq::marketing::ui
