// misc/jr2setup, "Follow-Up Journals": previews or prints the sales
// ("SALES") or advertising ("MARKETING") journal of the current user, then
// offers it for erasing on misc/clr_jr1, and closes.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

class QLabel;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class frm_Jr2 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // The argument is the module: "SALES" or "MARKETING"; anything else "?".
    frm_Jr2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    std::string lcmodule = "?";
    QLabel* lblTitle = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Preview or Print: jr200 in mode "1S" or "3S", then misc/clr_jr1.
    void run(bool preview);
};

void registerJr2SetupForm(framework::ui::FormRegistry& forms);
void addJr2SetupScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui
