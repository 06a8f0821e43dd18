// The labour operation codes screen `op_frm` (misc/op_frm) over `op001`:
// the code, its description, the lube, sublet and import flags, the flag of
// the import's after-closing step, the working hours and extra text, and
// the twelve account roles in their four sets (base, internal, warranty,
// used vehicle), each set on a page of its own. Saves through the lookup
// tables' business object, which gives a new code the connected company.
#pragma once

#include <QVariant>

#include "framework/ui/master_form.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::service::ui {

class op_frm : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opened with "N" + record number (that code), with "A" + a code (a new
    // code holding it, as the repair order offers one not on file), or with
    // nothing: the company's first code, or a new one when it has none.
    op_frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

  private:
    long long recno_ = 0;
    QString newCode_;
    bool bound_ = false;
};

// The fields of each role set, roles 1 to 12 in order.
const std::vector<std::string>& operationRoleFields(int set);  // 0 base .. 3 used vehicle

void registerOpFrmForm(framework::ui::FormRegistry& forms);

}  // namespace torq::service::ui
