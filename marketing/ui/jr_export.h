// misc/jr_export, "Follow-Up Journal Export": asks for the file through the
// report platform's file dialog and writes the company's follow-up journal
// to it (progs/torq13), asking before an existing file is replaced.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class frmJr_export : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmJr_export(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;

    // Export: the file, the question, the run; the form stays open.
    void exportJournal();
};

void registerJrExportForm(framework::ui::FormRegistry& forms);
void addJrExportScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
