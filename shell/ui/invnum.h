// The form misc/invnum, "Invoice Numbers": lets a user move the next
// repair-order / invoice number and the next purchase-order number forward.
#pragma once

#include <QString>
#include <QVariant>
#include <string_view>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// Modal, no argument, no result. Opening creates the company's rows of
// counters "007" and "006" when they are missing and shows the number each
// next draw hands out. Leaving a field puts the next number back when a
// lower one was typed. "Exit" stores each typed number as the next one to
// hand out, unless other users' draws have passed it, and closes; closing
// the form any other way writes nothing. The company is the application's
// gcdealercode; without a location in its context the form does not open. Errors of the counter
// table go to the error handler: at "Exit" a busy row may be tried again.
class frm_InvoiceNumbers : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_InvoiceNumbers(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox* txtROnumber() const { return ro_; }
    framework::ui::ctextbox* txtPOnumber() const { return po_; }
    framework::ui::ccommandbutton* cmdExit() const { return exit_; }

    // "Exit": stores both numbers and closes.
    void exitForm();

  private:
    framework::ui::ctextbox* numberBox(QWidget* parent, const char* name, std::string_view code);
    long long typed(const framework::ui::ctextbox& box) const;

    QString company_;
    framework::ui::ctextbox* ro_;
    framework::ui::ctextbox* po_;
    framework::ui::ccommandbutton* exit_;
};

}  // namespace torq::shell::ui
