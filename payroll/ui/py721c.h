// The commission import chooser `misc/py721c` of the payroll file editor:
// the employee who is paid, the salesperson code whose commission records
// are imported and the range of their dates; the code's records that are
// ready for payroll in the range are listed, ticked, with their total.
#pragma once

#include <QVariant>
#include <functional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccombobox;
class ccommandbutton;
class cgrid;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no argument. Import returns the chooser's answer text (mode "1",
// the dates, the employee, the code and the total listed); Cancel, Esc and
// the close box return an empty text, asking first when a choice was
// changed. The list is the one the import marks: every ready record of the
// code in the range, so its ticks cannot be taken off.
class py721c : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py721c(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    // Reads the ready records of the chosen code and dates into the list.
    void refreshlist();
    // The total of the ticked records.
    void recalculatecost();
    void ok();
    void cancel();

    // The day the dates are proposed from: the month up to that day.
    std::function<Date()> today = [] { return Date::today(); };

    framework::ui::ccombobox* cmbEmployee = nullptr;
    framework::ui::ccombobox* cmbSalesperson = nullptr;
    framework::ui::ctextbox* txtFrom = nullptr;
    framework::ui::ctextbox* txtTo = nullptr;
    framework::ui::cgrid* grdRecords = nullptr;
    framework::ui::ctextbox* txtTotal = nullptr;
    framework::ui::ccommandbutton* cmdImport = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  protected:
    void reject() override;

  private:
    std::string company_;
    Decimal total_;
};

inline constexpr const char* kCommissionGrid = "cm001grid";

void registerPy721cForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui
