// The payroll file editor's memo form `misc/py721d`: the file's pay
// statement message `py310` ("PAYROLL") or the message of one employee's
// line `py456` ("EMPLOYEE"), both printed on the pay statements.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class ceditbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; its argument is the list of the kind, the payroll number and the
// employee number. Save writes the text and closes; Cancel, Esc and the
// close box ask before dropping an edit. A file or line that is not on file
// is said and the form does not open. Returns nothing.
class py721d : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py721d(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    void save();
    void cancel();

    framework::ui::ceditbox* memo = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    bool payroll_ = true;  // "PAYROLL": the file's message; else the line's
    std::string number_;
    std::string employee_;
    std::string company_;
};

extern const char* const kDropMemoQuestion;
extern const char* const kLineGoneMessage;

void registerPy721dForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui
