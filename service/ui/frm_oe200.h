// frm_oe200 (misc/oe200), the invoice override register panel of the
// service journal: the document types, the R.O. dates or the open
// documents, and the choice between the override register, the list of
// non-inventory lines without a supplier and the two verifications of
// invoices against the receivables and the ledger. The listings are
// service/oe200 and service/invoice_verify; the panel writes nothing.
#pragma once

#include <QVariant>
#include <array>
#include <functional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "service/invoice_verify.h"
#include "service/oe200.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Modal, centred, without minimise and maximise buttons. OK with no type
// ticked does nothing; otherwise the chosen listing is built, previewed
// when it has rows, and the panel closes. Refuses to start without the
// context's application object.
class frm_oe200 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_oe200(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The OK button.
    void ok();
    // The selection the boxes give.
    Oe200Selection selection();
    void calc_report1();
    void calc_report2();

    // Previews a listing: the layout and the cursor it prints (replaceable
    // by tests).
    std::function<void(const std::string& layout, const std::string& cursor)> preview;

    std::array<framework::ui::ccheckbox*, kOe200Types> types{};  // Check1 to Check7
    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    framework::ui::ccheckbox* chkUpdate = nullptr;
    framework::ui::ccheckbox* chkNullSupplier = nullptr;
    framework::ui::ccheckbox* chkVerify1 = nullptr;
    framework::ui::ccheckbox* chkVerify2 = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

  private:
    Oe200Heading heading();
    void showListing(int rows, const std::string& layout, const std::string& cursor);
};

void registerOverrideRegisterForm(framework::ui::FormRegistry& forms);
// "Invoice Override Register" on the main menu's Service page.
void addOverrideRegisterScreen(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
