// Form Selection `misc/ps110` (form frm_ps110, "Form Selection"): the
// marked catalogue forms of one type for the deal on screen. "Print Form"
// (or a double click) hands the print run the selection text of the chosen
// form; "E-Mail Form" uncovers the mail fields of a form that may be
// mailed, and "E-Mail" sends it to the customer as PDF files from here.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

class QLabel;
class QWidget;

namespace torq::framework::ui {
class cgrid;
class ctextbox;
class ceditbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

class frm_ps110 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // Modal, with a list of eleven values: form type (a non-text gives
    // "Purchase Agreement"), name option, dealer-name override, customer
    // number, buyer's name, company, To, Cc, Bcc, subject and message.
    // Returns the selection text ending in "PRINT" after Print Form, an
    // empty text otherwise.
    frm_ps110(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // Closing the window or EXIT after typing into the mail fields asks
    // before the typed text is dropped.
    bool QueryUnload() override;

    void printForm();
    void emailForm();
    void sendForm();
    void exitForm();

    // Where SIGNATURE.JPG is found (the program's graphics when empty).
    QString graphicsFolder;

    framework::ui::cgrid* lstForms = nullptr;
    framework::ui::ctextbox* txtReference = nullptr;
    framework::ui::ctextbox* txtName = nullptr;
    framework::ui::ctextbox* txtCompany = nullptr;
    framework::ui::ctextbox* txtTo = nullptr;
    framework::ui::ctextbox* txtCc = nullptr;
    framework::ui::ctextbox* txtBcc = nullptr;
    framework::ui::ctextbox* txtSubject = nullptr;
    framework::ui::ceditbox* edtMessage = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdEmailForm = nullptr;
    framework::ui::ccommandbutton* cmdEmail = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QWidget* mailFields = nullptr;
    // Shown while no form is offered: where forms are offered.
    QLabel* lblNone = nullptr;

  private:
    // The chosen row's selection text for `email`; empty (and told) with no
    // row selected.
    std::string chosen(bool email);
    bool checkMarker(const std::string& flags);

    QVariantList values_;
    int nameOption_ = 1;
    std::string dealerNameOverride_;
};

void registerFormSelection(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui
