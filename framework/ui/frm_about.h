// frmQVXAppAbout: the about box, with the application's name, version and
// company from the string table and the name of the system's user it is
// licensed to. It starts no program, so it has no system-information button
// and stands 175 pixels high.
#pragma once

#include "framework/ui/cbasemodalform.h"

class QLabel;
class QPushButton;

namespace torq::framework::ui {

class frmQVXAppAbout : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXAppAbout(const FormContext& context, QVariant* argument);

    QLabel* lblName;
    QLabel* lblCompany;
    QLabel* lblUserName;
    QLabel* lblOrganization;
    QPushButton* cmdOK;
};

// The name of the operating system's user running the program; empty when
// the system gives none.
QString systemUserName();

}  // namespace torq::framework::ui
