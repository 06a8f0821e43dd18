// The dealer-system import panel `IMP_FRM` (misc/imp_frm): an import
// choice, loaded from its CSV file into its work table and run by its
// importer, or else the customer range export of the ticked box. The rules
// are import/sales_pipeline and import/customer_export.
#pragma once

#include <QString>
#include <QStringList>

#include "framework/ui/cbasemodalform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::import {
struct CustomerRanges;
struct ImportChoice;
struct SalesMember;
struct ServiceMember;
}  // namespace torq::import

namespace torq::import::ui {

// The refusal shown when someone other than an administrator opens the panel.
inline constexpr const char* kImportAdministratorOnly =
    "YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY IMPORT OR EXPORT CUSTOMER FILES";

// Modal, opened from the main menu without an argument; only an
// administrator opens it. Its caption is the company name. "Execute" runs
// the chosen import, else the first ticked export; the panel closes once a
// run has ended, and stays open with its values after a cancelled pick, a
// No, a missing file, a choice not available or a failed range check.
class IMP_FRM : public framework::ui::cbasemodalform {
    Q_OBJECT

  public:
    IMP_FRM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // cmdOK.
    void execute();
    // On leaving a range field: a start above its end (the end not 0), or
    // an end below its start (the start not 0), is emptied and keeps the
    // focus.
    bool checkfield(framework::ui::ctextbox& box);
    // The numeric value of a range field: its leading digits after any
    // blanks, 0 when empty or not beginning with a digit.
    static long long fieldValue(const framework::ui::ctextbox* box);
    // The four customer-number fields' values.
    CustomerRanges ranges() const;
    // The files last picked (txtimportfilename holds the last of them).
    const QStringList& pickedFiles() const { return picked_; }
    QString txtimportfilename;

    framework::ui::ccombobox* cmbIMPORTFILE = nullptr;
    framework::ui::ccheckbox* chk_internet_exp = nullptr;
    framework::ui::ccheckbox* chk_mailing_exp = nullptr;
    framework::ui::ccheckbox* chk_internet_imp = nullptr;
    framework::ui::ctextbox* txt_sStart = nullptr;
    framework::ui::ctextbox* txt_sEnd = nullptr;
    framework::ui::ctextbox* txt_vStart = nullptr;
    framework::ui::ctextbox* txt_vEnd = nullptr;
    framework::ui::ctextbox* txt_fromRO = nullptr;
    framework::ui::ctextbox* txt_toRO = nullptr;
    framework::ui::clabel* lblRecord = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

  private:
    void build();
    void ticked(framework::ui::ccheckbox* box);
    // The chosen import: picks, question, loading and importer.
    void importChoice(const ImportChoice& choice);
    void importSales(const SalesMember& member, const QString& file);
    // `lineFile`: the second file of a two-file choice.
    void importService(const ServiceMember& member, const QString& file, const QString& lineFile);
    // `processit` of the action after the range checks.
    void exportRange(const QString& action);

    QStringList picked_;
};

}  // namespace torq::import::ui
