// The four small control panels of the physical inventory: misc/part24
// (initialise), misc/part27 (exception report), misc/part29 (update) and
// misc/part30 (cancel). Each shows one check box, "OK" and "Cancel"; the
// initialise and update panels add the make choice, the update panel the
// nil option and the "AsOf Date". "OK" runs the pass of the connected
// company and closes the panel.
#pragma once

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccombobox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

enum class PhysicalPass { Initialise, ExceptionReport, Update, Cancel };

class PhysicalScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PhysicalScreen(const framework::ui::FormContext& context, PhysicalPass pass);
    bool Init() override;

    PhysicalPass pass() const { return pass_; }
    // The tick beside the make list enables it; clearing it blanks the list.
    void makeTicked();
    void ok();

    framework::ui::ccheckbox* chkAct = nullptr;
    framework::ui::ccheckbox* chkMake = nullptr;   // initialise and update
    framework::ui::ccombobox* cmbMake = nullptr;   // initialise and update
    framework::ui::ccheckbox* chkNil = nullptr;    // update
    framework::ui::ctextbox* txtAsOf = nullptr;    // update
    framework::ui::clabel* lblProgress = nullptr;  // "nnn% Completed" while a pass runs
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    std::string make() const;
    // Shows the percentage when it changes, painted at once: the pass runs
    // without the event loop.
    void progress(long long done, long long total);
    void previewExceptions();

    PhysicalPass pass_;
};

// The layout the exception report previews.
inline constexpr const char* kExceptionLayout = "output/PART73";

// What a pass did, for the status bar: "Physical inventory started: 1204
// parts tagged.", "... updated: 37 parts updated.", "Physical inventory
// cancelled."; `parts` is what the pass returned.
QString physicalPassText(PhysicalPass pass, long long parts);

void registerPhysicalForms(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
