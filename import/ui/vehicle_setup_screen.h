// The frame the three vehicle file setup screens share: the mode from the
// argument, the instructions, the description list, loading, defaults,
// Save, Delete and the file pick, and the thirty field boxes with their
// captions and hints. Each screen adds its own button and what it runs.
// Only an administrator opens them.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <string>

#include <functional>

#include "framework/ui/cbasemodalform.h"
#include "import/staging.h"
#include "import/vehicle_fields.h"
#include "import/vehicle_import.h"

namespace torq::framework::ui {
class ccombobox;
class ceditbox;
class ccommandbutton;
class ctextbox;
class clabel;
}  // namespace torq::framework::ui

class QGridLayout;

namespace torq::import::ui {

enum class SetupScreen { Import, FixedImport, Export };

// The instructions the screen shows for `mode`, line breaks as carriage
// returns.
QString loadinstructions(SetupScreen screen, const QString& mode);

// The refusal shown when someone other than an administrator opens a setup
// screen or the panel.
inline constexpr const char* kAdministratorOnly =
    "YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY IMPORT OR EXPORT VEHICLE FILES";

// Runs an import over the staging table for `form`: while another user
// holds the table the user is asked whether to try again; a file that
// cannot be read, or one with bad lines (listed by line, column and field,
// the first twenty and their count), is refused with a message. True when
// the import completed.
// `held` is the question asked when another user holds the table (empty:
// the staging table's).
bool runImport(framework::ui::cbaseform& form, const std::function<StageResult()>& work,
               const QString& held = {});

// Tells the user what a completed import did: how many vehicles it updated
// and added, then the vehicles that kept their posted cost, one stock
// number a line.
void showImportResult(framework::ui::cbaseform& form, const VehicleImportResult& result);

class VehicleSetupScreen : public framework::ui::cbasemodalform {
    Q_OBJECT

  public:
    // `argument` holds the mode; none (or not a text): `defaultMode`.
    VehicleSetupScreen(const framework::ui::FormContext& context, QVariant* argument,
                       SetupScreen screen, const QString& defaultMode);

    bool Init() override;
    // Closes at once when the boxes hold what was last loaded or saved;
    // otherwise only when the user agrees to discard the changes.
    bool QueryUnload() override;
    // Whether a box differs from what was last loaded, defaulted or saved.
    bool changed() const;

    SetupScreen screen() const { return screen_; }
    const QString& mode() const { return mode_; }
    // io100 of the layouts this screen keeps in its mode.
    const std::string& layoutType() const { return layoutType_; }

    // --- the shared operations -------------------------------------------
    void loaddropdownlist();
    // Copies `description` into the description box and loads that layout,
    // or the defaults when there is none.
    void loadparameters(const QString& description);
    void loaddefaults();
    // On leaving column box n of a comma/tab import or export screen; false
    // when the box was blanked and keeps the focus.
    bool checkfieldorder(int n);
    // cmdSave, cmdDelete and cmdGetFile.
    void save();
    void deleteLayout();
    void getFile();

    // The number in box n (blank: 0), and the end box's on the fixed screen.
    int columnOf(int n) const;
    int endOf(int n) const;
    // Puts a number in a box; 0 shows as blank only when `blankZero`.
    static void showNumber(framework::ui::ctextbox* box, int value, bool blankZero);
    // The file name box, trimmed.
    QString fileName() const;
    // Whether the file name box names a file that exists; when it is blank
    // `blankNotice` is shown, when the file is missing a notice naming it.
    bool fileReady(const QString& blankNotice);

    framework::ui::ccombobox* cmbImportDesc = nullptr;
    framework::ui::ctextbox* txtFileLocator = nullptr;
    framework::ui::ctextbox* txtFileName = nullptr;  // txtImportFileName, txtExportFileName
    framework::ui::ceditbox* edtInstructions = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdGetFile = nullptr;
    std::array<framework::ui::ctextbox*, kFieldCount> Text{};
    std::array<framework::ui::ctextbox*, kFieldCount> Te{};  // the fixed screen's end boxes

  protected:
    // The caption for the mode.
    virtual QString caption() const = 0;
    // The defaults of step 4 after the boxes are blanked.
    virtual void setDefaults() = 0;
    // The screen's own controls, below the field boxes.
    virtual void addOwnControls(QGridLayout* layout, int row) = 0;
    // The check on leaving field box n (`end`: its end box).
    virtual bool leaveBox(int n, bool end);
    // Runs the import of `request` (runImport); when it completed, tells
    // what it did and closes the screen (asking first when the boxes hold
    // unsaved changes).
    void importAndClose(const VehicleImportRequest& request);

  private:
    void build();
    // What the boxes hold, to tell later whether they changed.
    QStringList boxes() const;
    void markUnchanged() { unchanged_ = boxes(); }
    // The list's choice: loads it, asking first when the boxes changed.
    void chooseLayout(int index);

    QStringList unchanged_;
    int chosen_ = -1;

    SetupScreen screen_;
    QString mode_;
    std::string layoutType_;
};

}  // namespace torq::import::ui
