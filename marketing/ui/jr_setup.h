// misc/jr_setup, "Journals for Service Letters": the user ticks the service
// journals to preview (or the web-page box to publish the enrolment,
// appointment, reminder and potential-lost journals), may choose a make &
// model type, and is then asked whether the ticked journals are erased.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"

class QCheckBox;
namespace torq::framework::ui {
class ccombobox;
}
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

// The erase question's text.
inline constexpr const char* kEraseJournalsQuestion =
    "DO YOU WISH TO UPDATE THE JOURNALS?\r[ NOTE: JOURNALS WILL BE ERASED AND CAN'T BE RE-PRINTED "
    "]";

class frmJr_setup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmJr_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // chkTHK, chkAPP, chkREM, chkPLC, chkService, chkFollowUp, chkBirthday,
    // chkVehicle, in the order of serviceJournalTypes().
    std::vector<QCheckBox*> journals;
    QCheckBox* chkWEBPAGE = nullptr;
    framework::ui::ccombobox* cmbMakeModelType = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // OK: the previews or the web pages, the erase question, then the form
    // closes.
    void ok();

  private:
    std::string makeModel() const;
    std::vector<std::string> tickedTypes() const;
};

void registerJrSetupForm(framework::ui::FormRegistry& forms);
void addJrSetupScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
