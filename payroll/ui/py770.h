// The screen `misc/py770`, "Create Electronic Bank File": the company's
// registered payroll files (posted ones too with "History Payroll Files",
// the supervisor's), a tick per file, the bank's format, the two
// remembered file names of which one is chosen, where the chosen one is
// written (a name without a folder in the company's export folder, shown
// in full under the names; "Choose File..." picks another place through
// the shared save dialog, opening on that place), and
// "Update", which writes the direct-deposit file of the ticked files.
#pragma once

#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cgrid;
class clabel;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class RegisterFileRows;

// Modal, no arguments, no result. "Update" with a name that is empty or
// holds a blank shows the blank-name message; with no bank type or no tick
// it does nothing; otherwise it asks, writes the file under the chosen
// name (asking before replacing one), shows the exceptions, says on the
// status bar what it wrote, with the file's full path, and closes. "Cancel" clears the ticks,
// "Exit" closes.
class py770frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py770frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* oGrid = nullptr;
    framework::ui::ccombobox* cmbBankFileType = nullptr;
    framework::ui::ctextbox* txtExportFileName1 = nullptr;
    framework::ui::ctextbox* txtExportFileName2 = nullptr;
    framework::ui::ccheckbox* chkFileName1 = nullptr;
    framework::ui::ccheckbox* chkFileName2 = nullptr;
    framework::ui::ccheckbox* chkHistoryFile = nullptr;
    framework::ui::ccommandbutton* cmdUpdate = nullptr;      // "Update"
    framework::ui::ccommandbutton* cmdCancel = nullptr;      // "Cancel"
    framework::ui::ccommandbutton* cmdExit = nullptr;        // "Exit"
    framework::ui::ccommandbutton* cmdChooseFile = nullptr;  // "Choose File..."
    framework::ui::clabel* lblWhere = nullptr;               // "Written to <the full path>"

    // Where the chosen name is written.
    std::filesystem::path chosenPath() const;

    // Ticks or unticks list row `row` (0-based) as a click in its box does.
    void tick(int row, bool on);
    int ticked() const;
    // Rebuilds the list (opening, every click of "History Payroll Files").
    void load_details();
    void cmdUpdateClick();
    void cmdCancelClick();

  private:
    // Ticks box `box` (1 or 2) and clears the other.
    void chooseName(int box);
    void leaveName(int box);
    void chooseFile();
    void showWhere();
    bool supervisor() const;
    // Why the list is empty, for the status bar; empty when it holds a file.
    std::string emptyListReason();

    std::shared_ptr<RegisterFileRows> rows_;
    std::string company_;
    std::filesystem::path exportFolder_;
};

void registerPy770Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
