// misc/gl721, the register of history cheques ("Print Register of History
// Checks"): the company's printed cheques of earlier years and of this
// year within a range of cheque dates and one of cheque numbers, payroll
// cheques left out unless the company or the user may see them, previewed
// on pa901. A range typed the wrong way round is set back as the user
// leaves the box. Modal, read only, returns nothing.
#pragma once

#include <QVariant>

#include "cheques/ui/cheque_output.h"
#include "framework/ui/cbaseform.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class gl721 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl721(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Builds the register and previews it when it has rows; the form then closes.
    void print_report();

    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    framework::ui::ctextbox* txtChq1 = nullptr;
    framework::ui::ctextbox* txtChq2 = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    report::OutputRequest output =
        cheques::ui::outputTo(report::Destination::Preview);  // the tests send it to a file

  private:
    bool checkfield(framework::ui::ctextbox& box);
    bool checkfield1(framework::ui::ctextbox& box);
};

void registerHistoryChequeRegister(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
