// misc/la2setup, the sales and advertising labels ("SALES": the user's
// queued sales letter labels printed, then misc/clr_la1 asks whether to
// erase them; "MARKETING": the customers of a saved search and the ticked
// kinds queued, recorded and printed as advertising labels), with "List"
// showing the selected customers (progs/le300); and misc/clr_la1, the erase
// panel of the user's sales or advertising labels.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "marketing/campaign_run.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::marketing::ui {

inline constexpr const char* kUpdateCustomersQuestion =
    "DO YOU WISH TO UPDATE CUSTOMER MASTER RECORDS AFTER LABELS ARE PRINTED?\r (HISTORY "
    "TRANSACTION LOG WILL CONTAIN RECORD OF PRINTED LABEL)";

// "Labels for Sales Letters" ("SALES"), "Advertising Labels"
// ("MARKETING"), else "{Labels}".
QString labelModuleTitle(const std::string& module);

class frmLa2setup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // `argument`: the module text; anything else is the module "?".
    frmLa2setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    std::string module = "?";
    QComboBox* cmbQuery = nullptr;  // the saved searches, then one blank row
    QComboBox* cmbSort = nullptr;   // "V.I.N." 1, "Last Name" 2, "Postal Code" 3
    QCheckBox* chkProspect = nullptr;
    QCheckBox* chkSales = nullptr;
    QCheckBox* chkService = nullptr;
    QCheckBox* chkParts = nullptr;
    QCheckBox* chkCompanies = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdExit = nullptr;

    CustomerKinds kinds() const;
    void run(bool preview);
    void list();
};

class frmClr_la1 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmClr_la1(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    std::string module = "?";
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdCancel = nullptr;

    void ok();
};

void registerLa2SetupForms(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
