// The co-buyer and co-signer sub-forms misc/cu600 and misc/cu601: one
// person of a deal, identity from cu003 and credit information from cu002,
// edited on the form and handed back whole as the 373-character party
// result (deal_results.h), which the deal master form stores. The form
// itself writes nothing but the deal's missing companion rows.
#pragma once

#include <QString>
#include <array>

#include "customers/deal_results.h"
#include "customers/ui/deal_subform.h"

namespace torq::framework::ui {
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened modally with the record number of the deal's cu001 row and the
// caller's mode ("SALESEDIT" when none is given; "SALESINQUIRY" and
// "SALESINQUIRYx" only show). Returns the party result, or "" when no field
// was left and no button pressed (always so without the editing right).
// The editing right: for a record without a vehicle (second character of
// cu101 "-") position 9 of the user's rights, for a posted deal (cu144)
// position 20, else position 10. Shows no message but the refusal to open
// without a deal record; the S.I.N. and date of birth leave the form only
// in the result.
class co_signer_frm : public DealSubForm {
    Q_OBJECT
  public:
    co_signer_frm(const framework::ui::FormContext& context, QVariant* argument, DealParty party);
    bool Init() override;
    // Closing leaves the result as it stands: the box the focus leaves on
    // the way out is not validated.
    bool QueryUnload() override;

    void localize();
    void load_data();
    // Rebuilds the result from the controls.
    void save_data();
    // "Initialize": blanks the whole person.
    void clearPerson();
    // "COPY Buyer's Info": name and address of the buyer of cu001.
    void copyBuyer();
    // The second copy button: name and address of the deal's other party.
    void copyOtherParty();

    DealParty party;
    QString lcprogram;
    QString sresults1;
    QString sresults2;
    QString sresults;
    QString oldvalue;
    bool editable = false;

    framework::ui::ctextbox *txtFirst = nullptr, *txtInitial = nullptr, *txtLast = nullptr,
                            *txtAddressI = nullptr, *txtAddressII = nullptr, *txtCity = nullptr,
                            *txtPostalCode = nullptr, *txtDOB = nullptr, *txtSIN = nullptr,
                            *txtLicenseNo = nullptr;
    framework::ui::ccombobox *txtProvince = nullptr, *txtCountry = nullptr;
    // The ten credit boxes in screen order (txtCu002Cu2c4 ... or Cu2d4 ...).
    std::array<framework::ui::ctextbox*, 10> credit{};
    framework::ui::clabel *lblProvince = nullptr, *lblPostalCode = nullptr, *lblSIN = nullptr;
    framework::ui::ccommandbutton *cmdClear = nullptr, *cmdCOPY1 = nullptr, *cmdCOPY2 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void postalCodeLeft();
    void showPerson(const PartyDetails& person);
    void showNameAndAddress(const std::array<std::string, 9>& values);
    void setChoice(framework::ui::ccombobox* box, const QString& code);
    QList<QWidget*> editors() const;
    // A field's Valid: rebuilds the result unless the form is closing.
    bool fieldLeft();

    bool closing_ = false;
};

class co_buyer_form : public co_signer_frm {
    Q_OBJECT
  public:
    co_buyer_form(const framework::ui::FormContext& context, QVariant* argument)
        : co_signer_frm(context, argument, DealParty::CoBuyer) {}
};

class co_signer_form : public co_signer_frm {
    Q_OBJECT
  public:
    co_signer_form(const framework::ui::FormContext& context, QVariant* argument)
        : co_signer_frm(context, argument, DealParty::CoSigner) {}
};

}  // namespace torq::customers::ui
