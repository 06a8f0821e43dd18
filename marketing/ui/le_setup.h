// misc/le_setup: the sales follow-up letters form. The user picks a sales
// letter, the date range, a customer type and a salesperson (or the form
// was opened for one VIN) and the order; Preview or Print has the sales
// letter generator (le200) show or print the letters, then asks whether
// the run goes into the journal and the labels (misc/upd_frm) and, when
// either is wanted, queues the run's e-mail letters and records the run
// (torq10); declining both drops the e-mail letters.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace torq::framework::ui {
class FormRegistry;
class ccombobox;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class frmle_setup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // Up to three arguments (one value or a list): the section (default
    // "SALES"), the letter type (default "1 ", kept), the VIN (default
    // blank). Modal.
    frmle_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    std::string section = "SALES";
    std::string letterType = "1 ";
    std::string vin;

    QLabel* lblTitle = nullptr;
    framework::ui::ccombobox* cmbLetterCode = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    framework::ui::ccombobox* cmbCustomerType = nullptr;
    QLabel* lblSalesperson = nullptr;
    framework::ui::ccombobox* cmbSalesperson = nullptr;
    QRadioButton* optVin = nullptr;
    QRadioButton* optLastName = nullptr;
    QRadioButton* optPostalCode = nullptr;
    QCheckBox* chkJournal = nullptr;
    QCheckBox* chkLabels = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Preview and Print: the run with the output "PREVIEW" or "PRINT".
    void run(bool preview);
    // The order of the Sort By choice: 1 VIN, 2 last name, 3 postal code.
    int order() const;

  private:
    Date dateOf(const QLineEdit* box);
};

// Adds misc/le_setup.
void registerLeSetupForm(framework::ui::FormRegistry& forms);
// Its entry on the Marketing page.
void addLeSetupScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
