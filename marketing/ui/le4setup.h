// misc/le4setup, "Advertising Letters": the user picks a sales or
// advertising letter template; Print merges one letter per row of the
// company's marketing list mk003 and previews them in the layout of the
// template's font. The sort and the record list (read a window at a time)
// only show the list; Export and List stay disabled. Also misc/mk3form,
// the marketing list's maintenance.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
class cgrid;
}  // namespace torq::framework::ui

namespace torq::marketing::ui {

class frmLetter4 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmLetter4(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QComboBox* cmbLetterCode = nullptr;  // the company's templates, then a blank row
    QComboBox* cmbSort = nullptr;
    framework::ui::cgrid* cmbQuery = nullptr;  // the marketing list
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdExit = nullptr;

    // Print: nothing for a blank letter code; else the letters previewed
    // and the screen closed.
    void print();
};

void registerLe4SetupForms(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
