// The vehicle picker ve300 (form frmVehicleList): the one screen through
// which the other departments find a stock vehicle, by view, filters, sort
// and key, and take back its sequence id. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/vehicle_picker.h"

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccombobox;
class ccommandbutton;
class coptiongroup;
class cgrid;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// The mark the repair-order entry form passes, as the second text of its
// argument, when it opens the picker for a deal.
inline constexpr const char* kRepairOrderDealMark = "OE_FRM.PAGEFRAME1.PAGE2";

// Opened modally with one optional argument: a text (none counts as
// "INVENTORY MASTER"; "SEARCH" alike; character 254 followed by a make in
// characters 2 to 21 and a model in 22 to 41 for make-and-model mode), or a
// list of that text and kRepairOrderDealMark. Returns " " + ve100 for a
// vehicle of the inventory or pending view, "H" + ve100 for one of the sold
// view, or the empty text when closed without a choice. Reads its own
// copies of the tables, shared and without locks: the list is a snapshot
// and a double-click takes the row as it stands then. Needs the context's
// application object and location, or refuses to start.
class VE300 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE300(const framework::ui::FormContext& context, QVariant* argument);
    ~VE300() override;
    bool Init() override;

    // The form's properties.
    QString lccaller;
    QString lctoggle = "CURRENT";  // "CURRENT", "PENDING" or "HISTORY"
    QString lcrecord;
    bool lcid = false;

    bool makeAndModelMode() const { return makeModel_; }

    // --- the form's methods ---------------------------------------------
    void calc_search();    // sets up the view and fills the list
    void calc_vehicles();  // fills the list
    void toggle(PickerView view);
    void sortBy(const char* tag);
    void searchKeyEntered();
    void chooseSelected();

    // The whole list as the grid shows it a window at a time, read again.
    std::vector<PickerRow> listedRows();

    // --- controls ---------------------------------------------------------
    framework::ui::ctextbox* txtSearchKey = nullptr;
    framework::ui::coptiongroup* optKeyKind = nullptr;
    framework::ui::ccommandbutton* cmdToggleCurrent = nullptr;
    framework::ui::ccommandbutton* cmdTogglePending = nullptr;
    framework::ui::ccommandbutton* cmdToggleHistory = nullptr;
    // "Close": closes without a choice (the empty text).
    framework::ui::ccommandbutton* cmdClose = nullptr;
    std::vector<framework::ui::ccommandbutton*> sortButtons;  // the seven sorts
    framework::ui::ccheckbox* chkInActive = nullptr;
    framework::ui::ccheckbox* chkVehiclesInStock = nullptr;
    framework::ui::ccombobox* txtModelCode = nullptr;
    framework::ui::ccombobox* cmbWholesaler = nullptr;
    framework::ui::ccombobox* cmbLotNo = nullptr;
    framework::ui::ctextbox* txtDays = nullptr;
    // The listed vehicles, read a window at a time as the user scrolls.
    framework::ui::cgrid* lstResults = nullptr;

  protected:
    void Destroy() override;

  private:
    PickerFilter filter() const;
    PickerContext pickerContext() const;
    long long listOrder();
    void openView();
    void showAverageDays();
    void fillDropDowns();
    void choose(const std::string& id);
    void finish();

    bool makeModel_ = false;
    bool dealMark_ = false;
    std::string make_, model_;
    std::string company_;
    std::string stockPrefix_;
    std::string customerPrefix_;
    int listNumber_ = 0;
    bool rebuilding_ = false;
};

// Adds misc/ve300 and its twins misc/ve300rv and misc/ve300bt (the same
// screen under the same contract), and misc/ve700.
void registerVe300Forms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
