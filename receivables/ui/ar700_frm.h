// The customer statements screen misc/ar700 (form ar700frm): statements as
// at a date for a class of customers, one customer number or a group,
// previewed on the layout `ar700`. It writes no table.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location. Shows no message.
class ar700frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    ar700frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
                             *Check4 = nullptr;  // the four buckets
    framework::ui::ctextbox* txtCustomer = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccheckbox *chkSales = nullptr, *chkService = nullptr, *chkParts = nullptr,
                             *chkALL = nullptr;
    framework::ui::ctextbox* txtGroupName = nullptr;
    framework::ui::ccheckbox *chkXLS = nullptr, *chkPDF = nullptr;
    framework::ui::ccommandbutton *Command1 = nullptr, *cmdExit = nullptr;

    // The statements of the ticked buckets (1 ticked, 0 not) for the
    // customer number `customer` (empty: every customer), read and laid out
    // under the run's progress window, then previewed; Cancel previews the
    // statements finished by then. False when it listed nothing.
    bool print_report(int current, int days30, int days60, int days90, const std::string& customer);
    // OK: nothing without a ticked bucket (the screen stays); else the
    // statements, then the screen closes.
    void ok();

  private:
    void clickClass(framework::ui::ccheckbox* box);
    bool cancelled_ = false;  // the last run stopped on Cancel
};

void registerAr700Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
