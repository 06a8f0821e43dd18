// The reminder form misc/re_lu (form CU_FRM3): creates, modifies, or shows
// for deletion or inquiry one reminder note, with the note's customer (picked
// through the customer look-up when a note is created) above the note.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ceditbox;
class clabel;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Opened modally with a list [record number of the note, mode]; returns an
// empty text. Modes "CREATE", "CREATExNONCUSTOMER", "MODIFY", "DELETE" and
// "INQUIRY" (compared exactly); without a mode the form creates and keeps
// the caption "Reminder:"; any other mode without a record number, or with
// 0, creates with the caption "Reminder: Create". Only "SAVE" writes: a
// new note in the create modes, the date and the note in "MODIFY"; an
// empty note stores nothing. Shows no messages.
class CU_FRM3 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    CU_FRM3(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's state.
    long long nrecno = 0;  // the note's record number, 0 for a new one
    QString coption;       // the mode
    QString sresults;      // the result text

    void load_data();
    void localize();
    // The picture buttons "SAVE" and "CANCEL".
    void save();
    void cancel();

    // The customer boxes drawn without background: a note without customer.
    bool nonCustomerLook() const { return nonCustomer_; }
    // The customer number the note is for (blank for a non-customer note).
    const std::string& customerNumber() const { return customer_; }

    framework::ui::clabel* lblHeader = nullptr;
    framework::ui::ctextbox* txtVIN = nullptr;
    framework::ui::ctextbox* txtVehicle = nullptr;
    framework::ui::ctextbox* txtFirst = nullptr;
    framework::ui::ctextbox* txtInitial = nullptr;
    framework::ui::ctextbox* txtLast = nullptr;
    framework::ui::ctextbox* txtCompany = nullptr;
    framework::ui::ctextbox* txtAddress1 = nullptr;
    framework::ui::ctextbox* txtAddress2 = nullptr;
    framework::ui::ctextbox* txtCity = nullptr;
    framework::ui::ctextbox* txtProvince = nullptr;
    framework::ui::ctextbox* txtCountry = nullptr;
    framework::ui::ctextbox* txtPostal = nullptr;
    framework::ui::clabel* lblProvince = nullptr;
    framework::ui::clabel* lblPostal = nullptr;
    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ceditbox* edtNote = nullptr;
    framework::ui::ccheckbox* chkPersonal = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    void clearCustomer();
    void showNonCustomer();
    // Fills the customer part from cu001 record `recno` (at hand).
    void fillCustomer(long long recno);
    // The cu001 record of `number` in the company, 0 when there is none.
    long long findCustomer(const std::string& number);
    bool createMode() const;

    std::string company_;
    std::string customer_;
    long long customerRecno_ = 0;
    bool nonCustomer_ = false;
};

void registerReLuForm(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui
