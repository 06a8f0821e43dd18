// The administrator's "Data Dictionary" screen (misc/datadict, System
// group): finds a catalogue object's row id, shows its properties in the
// viewer and prints their listing, validates the dictionary with the
// chosen passes while showing the status texts, and creates and drops
// properties of a manager. Only an administrator (or "SUPERVISOR") may
// open it; the screen checks the right itself.
#pragma once

#include <QVariant>
#include <memory>

#include "framework/ui/cbaseform.h"

namespace torq::dictionary {
class MetaMgr;
}

namespace torq::framework::ui {

class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class clistbox;
class cspinner;
class ctextbox;
class FormRegistry;

inline constexpr const char* kDataDictionaryForm = "misc/datadict";

class frmDataDictionary : public cbaseform {
    Q_OBJECT

  public:
    frmDataDictionary(const FormContext& context, QVariant* argument);
    ~frmDataDictionary() override;
    // Refuses, after saying why, a user without the administrator right and
    // an application without a meta manager (a meta manager made here in
    // debug mode then tells what is missing).
    bool Init() override;

    dictionary::MetaMgr* meta() const { return meta_; }

    // --- what the buttons do ---------------------------------------------------
    // DBGetDBCKey of the chosen container, type and object; `tag` false
    // only reads (noAddRow), true gives an untagged object its id. The id
    // goes into the row id box; 0 when none.
    long long findObject(bool tag);
    bool showRow();
    bool printRow();
    // The options of the ticked passes (pass 1 = 1, pass 2 = 10, pass 3 =
    // 100); refuses with a message when none is ticked. The status texts
    // show in lblStatus meanwhile; "Validation complete." afterwards.
    bool validate();
    bool createProperty();
    bool dropProperty();
    // The property list as the list box shows it: property, manager, type.
    void refreshProperties();

    // --- controls ---------------------------------------------------------------
    ccombobox* cboContainer = nullptr;
    ccombobox* cboObjectType = nullptr;
    ctextbox* txtObjectName = nullptr;
    cspinner* spnRowId = nullptr;
    ccombobox* cboValidateManager = nullptr;
    ccheckbox* chkPass1 = nullptr;
    ccheckbox* chkPass2 = nullptr;
    ccheckbox* chkPass3 = nullptr;
    clabel* lblStatus = nullptr;
    clistbox* lstProperties = nullptr;
    ccombobox* cboPropManager = nullptr;
    ctextbox* txtPropName = nullptr;
    ccombobox* cboPropType = nullptr;
    cspinner* spnLength = nullptr;
    cspinner* spnDecimals = nullptr;
    ccheckbox* chkDebug = nullptr;

  private:
    void build();
    QString chosenManager(ccombobox* box) const;
    dictionary::MetaMgr* meta_ = nullptr;
    std::unique_ptr<dictionary::MetaMgr> own_;
};

// Adds the screen to the form registry.
void registerDataDictionaryForm(FormRegistry& registry);

}  // namespace torq::framework::ui
