// frmChangePassword: the signed-in user changes his or her own password,
// typing the old one and the new one twice. A refusal leaves the form open
// and writes nothing; the passwords never leave the form but to the hasher.
#pragma once

#include "framework/ui/cbasemodalform.h"

class QLineEdit;
class QPushButton;

namespace torq::framework::ui {

class frmChangePassword : public cbasemodalform {
    Q_OBJECT

  public:
    frmChangePassword(const FormContext& context, QVariant* argument);
    // Refuses to open without a signed-in user.
    bool Init() override;
    // Checks and stores the new password; closes the form when done.
    void save();

    QLineEdit* txtOldPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace torq::framework::ui
