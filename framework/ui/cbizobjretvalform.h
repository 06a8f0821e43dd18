// Modal business-object dialogs that hand a value back to their caller
// through DoForm: `cbizobjretvalform` with OK (the value getretval sets)
// and Cancel (an empty text), and `cbizobjaddform`, which starts a new row
// at once and, once OK has saved it, returns the new row's id (the field
// cId of the business object's cursor). While one is up the application's
// toolbars are disabled, unless the form it was opened from is modal and
// disabled them already.
#pragma once

#include "framework/ui/cbizobjform.h"
#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

class cbizobjretvalform : public cbizobjform {
    Q_OBJECT
  public:
    explicit cbizobjretvalform(const FormContext& context, QWidget* parent = nullptr);

    // Sets uRetVal before OK closes the dialog; nothing in this class.
    virtual void getretval() {}
    // OK: getretval, then the dialog hides (DoForm goes on with uRetVal).
    virtual void clickOK();
    // Cancel (Esc): uRetVal becomes an empty text, then the dialog hides.
    virtual void clickCancel();

    bool Init() override;
    void Activate() override;

    // True when the form active as this dialog started is modal.
    bool lModalParent = false;

    ccommandbutton* cmdOK;
    ccommandbutton* cmdCancel;

  protected:
    void hideEvent(QHideEvent* event) override;
    // Esc presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    // OK and Cancel as the base of the subclasses' work.
    void closeWithValue();
    void closeEmpty();
};

class cbizobjaddform : public cbizobjretvalform {
    Q_OBJECT
  public:
    explicit cbizobjaddform(const FormContext& context, QWidget* parent = nullptr);

    // The field cId of the business object's cursor becomes uRetVal; without
    // such a field uRetVal keeps its value. cId is read as a field, never
    // evaluated.
    void getretval() override;
    // The business object saves the row; only a save that answers 0 closes
    // the dialog with the id. A failed save (reported by the business
    // object) leaves the dialog open with the row as it was.
    void clickOK() override;
    // The business object reverts the row; only then does the dialog close
    // with an empty text.
    void clickCancel() override;
};

}  // namespace torq::framework::ui
