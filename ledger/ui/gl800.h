// The sub-account screen misc/gl800 ("G/L Sub-Account Maintenance"): the
// department-letter scheme of the car maker the company represents (an
// account number "####" followed by a department letter A to F), and the
// way to the department master.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccontainer;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// Opened modally with no argument; returns nothing. It shows one of four
// schemes: "KIA", "MAZDA" and "DAEWOO" have their own, every other maker
// (an empty one included) the general scheme. It stores nothing.
class gl800_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl800_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The maker `de1g4` of the first row of de001, read as the screen
    // opens; empty when de001 has no row or the screen has no location.
    QString smanufacturer;

    framework::ui::ccontainer* cntKIA = nullptr;
    framework::ui::ccontainer* cntMazda = nullptr;
    framework::ui::ccontainer* cntDaewoo = nullptr;
    framework::ui::ccontainer* cntOther = nullptr;
    framework::ui::ccommandbutton* cmdFile = nullptr;

    // Opens the department master misc/dp_frm with no argument and comes
    // back when it closes.
    void cmdFile_click();
};

}  // namespace torq::ledger::ui
