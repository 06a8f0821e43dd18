// The base of every modal dialog without a business object: centred, with a
// fixed border and no window buttons, run through DoForm, which hands back
// its uRetVal. While it is up the application's toolbars are disabled,
// unless the form it was opened from is modal itself (that form disabled
// them already and keeps them so).
#pragma once

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

class cbasemodalform : public cbaseform {
    Q_OBJECT

  public:
    explicit cbasemodalform(const FormContext& context, QWidget* parent = nullptr);

    // True when the form active as this dialog started is modal.
    bool lModalParent = false;

    bool Init() override;
    void Activate() override;

  protected:
    void Destroy() override;
};

// Enables or disables every toolbar of the application's collection.
void setToolbarsEnabled(capplication* app, bool on);

}  // namespace torq::framework::ui
