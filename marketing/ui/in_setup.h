// misc/in_setup, "Service Inspection Master": the selection screen of the
// inspection master of a report type (0 type I, 1 type II, 2 type III; not
// a number counts as 0), with the make & model type list; Preview and Print
// run the type's report and close the screen.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccombobox;
}
class QLabel;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class in_setup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    in_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QLabel* lblTitle = nullptr;
    framework::ui::ccombobox* cboMakeModel = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    int reportType() const { return type_; }
    // The title of a report type.
    static QString title(int type);
    // Preview (true) or Print: the report of the screen's type, then the
    // screen closes; another type only closes it.
    void run(bool preview);

  private:
    int type_ = 0;
};

void registerInSetup(framework::ui::FormRegistry& forms);
void addInSetupScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
