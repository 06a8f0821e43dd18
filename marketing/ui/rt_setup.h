// misc/rt_setup (form frmRpt), "Monthly {Customer} Retention Report": the
// user chooses the month and year, the number of months, the customer
// group, a make & model type, a last date of service and the exclusion and
// web-page boxes; OK runs the retention once (its previews or its web
// page, then the filter tables and, for all customers, the change-of-
// address journal) and closes the screen.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "marketing/retention.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace torq::framework::ui {
class FormRegistry;
class ccombobox;
class ctextbox;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class frmRpt : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmRpt(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QComboBox* cmbMth = nullptr;
    QSpinBox* spnYear = nullptr;
    QComboBox* cmbNoMonths = nullptr;
    QCheckBox* Check1 = nullptr;  // "Sales Customers"
    QCheckBox* Check2 = nullptr;  // "Service Customers"
    QCheckBox* Check3 = nullptr;  // "ALL Customers"
    framework::ui::ccombobox* cmbMakeModelType = nullptr;  // nothing chosen: every type
    framework::ui::ctextbox* txtDate1 = nullptr;
    QCheckBox* chkEXCLUDERO = nullptr;
    QCheckBox* chkWEBPAGE = nullptr;
    QPushButton* cmdPrint = nullptr;  // "OK"
    QPushButton* Command1 = nullptr;  // "Exit"

    // The choices as the boxes hold them; nullopt, with the box that is
    // wrong refusing its text and taking the focus, when the year or the
    // last date of service is not one.
    std::optional<RetentionChoices> choices();
    // OK: the run and its outputs, then the screen closes; a cancelled run
    // leaves it open.
    void ok();

  private:
    void tick(QCheckBox* box);
    // False, with a notice at the year box and in the status bar, when the
    // year typed is not one the run takes (1998 to 2075).
    bool yearInRange();
};

void registerRtSetupForm(framework::ui::FormRegistry& forms);
void addRtSetupScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
