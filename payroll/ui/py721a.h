// The time-clock chooser `misc/py721a` of the payroll file editor and the
// editor's "Import Time Clock" steps around it: the choice of the export
// file, the punches of a range (proposed over the pay period ending on the
// file's pay ending date) or the piece-work assignment, then the import
// through the payroll rules and the editor's refresh.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccommandbutton;
class coptiongroup;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class py721;

// Modal; its argument is the payroll number (the pay ending date of that
// file of the connected company proposes the range). OK returns the choice
// text of timeClockChoiceText; Cancel, Esc and the close box return an
// empty text, asking first when a date or the employee was changed. For
// the punches both dates are needed, the first not after the last, and an
// employee number typed must be on file: otherwise OK names the fault and
// the focus goes to the box.
class py721a : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py721a(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    void ok();

    framework::ui::coptiongroup* optChoice = nullptr;  // 1 file, 2 punches, 3 piece work
    framework::ui::ctextbox* txtFirst = nullptr;
    framework::ui::ctextbox* txtLast = nullptr;
    framework::ui::ctextbox* txtEmployee = nullptr;  // blank: every employee
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    void choiceChanged();
    std::string number_;
    std::string company_;
};

// "Import Time Clock" on the editor: the entry box emptied and locked (the
// edits of an open line dropped once the clerk agrees), the chooser opened
// with the editor stepped aside, then the import chosen, its outcome on the
// status bar or in a message, and the editor refreshed to its browse state.
void importTimeClock(py721& editor, const std::string& company, const std::string& number);

// The file dialog's filter and the question before a file is imported.
extern const char* const kTimeClockFilter;
QString timeClockQuestion(const QString& path);

void registerPy721aForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui
