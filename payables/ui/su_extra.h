// The payee-book picker misc/su_extra (form frmSu_Extra), opened by the
// direct cheque screen's "Other" search with no argument: the company's
// payees of `gl00a` by name, read a window at a time, with a search box that
// keeps the names beginning with its text. "Select" (or a double click)
// returns the chosen row's record number (a qlonglong); "Exit" and closing
// the window return 0.
#pragma once

#include <QVariant>

#include "framework/ui/record_picker.h"

namespace torq::framework::ui {
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class frmSu_Extra : public framework::ui::cpickerform {
    Q_OBJECT

  public:
    frmSu_Extra(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox* txtSearch = nullptr;
    framework::ui::cgrid* lstPayees = nullptr;

    // Lists the payees whose name begins with the search box's text.
    void search();

  private:
    std::string company_;
};

// Adds "misc/su_extra" to `registry`.
void registerPayeeBookPicker(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
