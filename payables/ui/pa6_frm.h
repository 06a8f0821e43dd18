// The commission adjustment entry misc/pa6_frm (form frmComm_Adj, caption
// "Commission Adjustment Entry"): the commission rows of one sales manager
// and one salesperson, read a window at a time; adjustment rows added by
// hand, the commission of a listed row changed, a row voided and recalled.
// Every change is written at once through the commission rules, each one
// unit; an entry not yet saved is asked about before it is dropped.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QComboBox;
class QSpinBox;

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccheckbox;
class ccommandbutton;
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

class frmComm_Adj : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmComm_Adj(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    // The people: code lists (the code is the value) and their names.
    framework::ui::ccombobox *cboManager = nullptr, *cboSalesperson = nullptr;
    framework::ui::ctextbox *txtManagerName = nullptr, *txtSalespersonName = nullptr;
    framework::ui::ccheckbox* chkHistory = nullptr;
    framework::ui::cgrid* lstResults = nullptr;  // CURRENT
    // The entry.
    framework::ui::ctextbox *txtInvoice = nullptr, *txtType = nullptr, *txtDate = nullptr,
                            *txtCurrency = nullptr, *txtAmount = nullptr, *txtDiscount = nullptr,
                            *txtFreight = nullptr, *txtGst = nullptr, *txtPst = nullptr,
                            *txtTotal = nullptr, *txtCommission = nullptr;
    framework::ui::ccombobox* cboType = nullptr;
    QComboBox* cboCurrency = nullptr;
    QSpinBox* spnDate = nullptr;
    framework::ui::ccommandbutton *cmdAdd = nullptr, *cmdSave = nullptr, *cmdDelete = nullptr,
                                  *cmdExit = nullptr;

    enum class ExitState { Idle, PersonChosen, Adding };
    ExitState exitState() const { return exitState_; }
    bool saveAllowed() const { return saveAllowed_; }
    // The record number of the listed row being edited; 0 for none.
    long long keptRow() const { return kept_; }
    int listed() const;

    // The handlers, as a user's actions run them; rows count from 0.
    void choosePerson(bool manager);
    void refreshlist();
    void selectRow(int row);
    void cmdAddClick();
    void adj_recalc();
    void leaveCommission();
    void cmdSaveClick();
    void cmdDeleteClick();
    void cmdExitClick();
    void spinDate(int value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clear_fields();
    void setAdding(bool adding);
    framework::ui::ccombobox* personList(bool manager) const;
    std::string chosen(bool manager) const;
    Decimal box(const framework::ui::ctextbox* b) const;

    std::string company_;
    std::string defaultCurrency_;
    std::string chosenManager_, chosenSalesperson_;
    ExitState exitState_ = ExitState::Idle;
    bool adding_ = false;
    bool saveAllowed_ = true;
    bool keyMoving_ = false;
    long long kept_ = 0;
    std::string keptType_, keptControl_;
    bool keptVoided_ = false;
    int olddatevalue_ = 0;
};

// Adds "misc/pa6_frm" to `forms`.
void registerCommissionAdjustments(framework::ui::FormRegistry& forms);
// Its main-menu entry in the Sales group.
void addCommissionAdjustmentsScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
