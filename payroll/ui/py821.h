// The screen `misc/py821`, the T4 edit form: one employee's T4 of a year,
// its summed amounts corrected and its codes entered, the three totals, the
// period amounts of codes 57 to 60 recalculated, "Save", "Delete", and the
// arrows that save and step through the year's T4s by employee.
#pragma once

#include <QVariant>
#include <map>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/t4_amounts.h"

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; the argument is a list of the year (a number; anything else is 0)
// and the employee number (a text; anything else is empty). Opening makes
// the T4 of the key with zeros when there is none; for an employee no longer
// on file the form says so and does not open, making nothing. Save and the
// arrows write only over the T4 as it was shown: one another user changed
// meanwhile is not overwritten, the form says "THIS T4 WAS CHANGED BY
// ANOTHER USER" and shows it again. Cancel and the window's close ask
// before dropping typed boxes.
class py821frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py821frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::ctextbox* txtYear = nullptr;
    framework::ui::ctextbox* txtEmpNo = nullptr;
    // The box of each field, by field name ("pya07"), and the totals.
    std::map<std::string, framework::ui::ctextbox*> boxes;
    framework::ui::ctextbox* txtCal1 = nullptr;
    framework::ui::ctextbox* txtCal2 = nullptr;
    framework::ui::ctextbox* txtCal3 = nullptr;
    framework::ui::ccommandbutton* cmdPrevious = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdCalculate = nullptr;
    framework::ui::ccommandbutton* cmdNext = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    // The box of a field.
    framework::ui::ctextbox* box(const char* field) const;
    void recalc_totals();
    // Writes the boxes over the T4 held; false when it was not written.
    bool saverecord();
    void save();
    void remove();
    void calculate();
    void step(bool forward);

  private:
    void showT4(const T4Amounts& t4, const std::string& name);
    T4Amounts edited() const;
    std::string company_;
    int year_ = 0;
    std::string employee_;
    T4Amounts loaded_;
};

void registerPy821Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
