// What the two vehicle cost screens share: the list of cost lines " RO Costs "
// with its total, the entry box " Data Entry Box " with its states (idle,
// new line, changing), the buttons "ADD", "Accept", "Cancel", "Delete" and
// "Exit", the delete questions, and the vehicle-cost block.
#pragma once

#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "vehicles/ro_costs.h"

class QGroupBox;
class QGridLayout;
class QVBoxLayout;
class QHBoxLayout;

namespace torq::framework::ui {
class cgrid;
class ctextbox;
class ccombobox;
class clabel;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

class CostLinesForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    CostLinesForm(const framework::ui::FormContext& context, CostTable table);

    framework::ui::cgrid* grdList = nullptr;
    framework::ui::ctextbox* txtTotal = nullptr;
    QGroupBox* grpEntry = nullptr;
    framework::ui::ctextbox* txtRoNumber = nullptr;
    framework::ui::ctextbox* txtRoDate = nullptr;
    framework::ui::ccombobox* cboRoType = nullptr;
    framework::ui::ccombobox* cboSupplier = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ctextbox* txtRoCost = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QGroupBox* grpVehicleCost = nullptr;
    std::array<framework::ui::clabel*, 4> lblUnits{};
    std::array<framework::ui::ctextbox*, 4> txtUnits{};
    framework::ui::ctextbox* txtUnitTotal = nullptr;

    enum class State { Idle, NewLine, Changing };
    State state() const { return state_; }
    bool readOnly() const { return readOnly_; }
    const CostListing& listing() const { return listing_; }
    const RoCostContext& costContext() const { return context_; }

    // The user's actions, as the buttons and the list call them.
    void add();
    void changeRow(int row);
    void accept();
    void cancel();
    void deleteSelected();

  protected:
    // Fills the context from the application's globals; false without them.
    bool readContext();
    // The entry box's current contents.
    CostEntry entry() const;
    void showEntry(const CostEntry& entry);
    // Rebuilds the list from `listing` and sets the buttons.
    void showListing(const CostListing& listing);
    void setEntryEnabled(bool on, bool supplier);
    void showUnits(const UnitCosts& costs, bool shown);
    void idle();

    // What each screen does differently.
    virtual CostListing refresh() = 0;
    virtual void enableExtra(bool on) = 0;
    virtual void clearExtra() = 0;
    virtual void loadExtra(const CostEntry&) {}
    virtual void fillExtra(CostEntry&) const {}
    // Saves the entry: true when saved (the caller refreshes and idles).
    virtual bool save(const CostEntry& entry, bool isNew, long long recno) = 0;
    virtual void removeLine(long long recno) = 0;
    virtual bool deleteQuestion() = 0;

    CostTable table_;
    RoCostContext context_;
    bool readOnly_ = false;
    VehicleSlots slots_;
    State state_ = State::Idle;
    long long changingRecno_ = 0;
    CostListing listing_;
    QGridLayout* entryLayout_ = nullptr;
    QVBoxLayout* mainLayout_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;

  private:
    void buildSuppliers();
};

}  // namespace torq::vehicles::ui
