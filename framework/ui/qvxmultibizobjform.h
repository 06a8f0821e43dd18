// The multi-business-object form `qvxmultibizobjform`: one page per
// business object in the page frame pgfBusinessObjects, which starts with
// no pages. The page in front decides which business object the commands
// act on (its container makes its object the form's current one when the
// page is shown) and titles the utility dialogs (filter, search, purge,
// list) after its caption.
#pragma once

#include "framework/ui/cbizobjform.h"
#include "framework/ui/pgfqvx.h"

namespace torq::framework::ui {

class qvxmultibizobjform : public cbizobjform {
    Q_OBJECT
  public:
    explicit qvxmultibizobjform(const FormContext& context, QWidget* parent = nullptr);

    // The caption of the page in front; without pages the business form's
    // title (the caption without its instance number).
    QString getutilitycaption() const override;

    pgfbizobjpages* pgfBusinessObjects;
};

}  // namespace torq::framework::ui
