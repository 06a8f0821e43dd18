// The wholesale invoice print inv200 ("Wholesale Invoice {Print}"): the
// invoice number with its check on leaving the box, the search, and the
// invoice on plain paper (previewed) or on the pre-printed form (to a
// printer picked in the printer dialog). Reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened modally from the main menu without an argument; returns nothing and
// closes after "OK" with a number, whether anything printed or not.
class INV200 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    INV200(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void checkNumber();  // on leaving the number box
    void search();
    void ok();

    framework::ui::ctextbox* txtInvoice = nullptr;
    framework::ui::ccommandbutton* cmdSearch = nullptr;
    framework::ui::ccheckbox* chkPrePrinted = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void printPlain(const std::string& number);
    void printForm(const std::string& number);
    void closeCursors();

    std::string company_, name_, country_;
};

// Adds misc/inv200 and the search misc/ve_srch.
void registerInv200Forms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
