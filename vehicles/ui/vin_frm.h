// The VIN dialog vin_frm (form frm_VIN): asks for the new VIN of a vehicle
// before the caller changes it in its files, and lists those files. It reads
// and writes no table and checks nothing.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened modally with one optional argument: a text is the VIN now on file
// and fills the box; anything else leaves it empty. Returns the box's text
// on "OK" (unchanged, blank or short alike), 17 blanks on "Cancel", and the
// empty text when the window is closed otherwise.
class VIN_FRM : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VIN_FRM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void ok();
    void cancel();

    QString llreturnvalue;  // the result

    framework::ui::ctextbox* txtVIN = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    QString start_;
};

// Adds vin_frm to a form registry.
void registerVinFrmForm(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
