// misc/mk_run, "Campaign Run": the user picks a saved marketing search,
// the advertising letter template that was sent and whether journal and
// label rows are wanted; Run records the campaign (progs/torq11) of that
// search's customers under its description.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::marketing::ui {

class frmMk_run : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmMk_run(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QComboBox* cmbQuery = nullptr;       // the saved searches, then one blank row
    QComboBox* cmbLetterCode = nullptr;  // the company's le002 templates, then a blank row
    QCheckBox* chkJournal = nullptr;
    QCheckBox* chkLabels = nullptr;
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdExit = nullptr;

    // Run: the campaign recorded under the run progress; the screen closes
    // once it is, and stays open when refused or cancelled.
    void run();
};

void registerCampaignRunForm(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
