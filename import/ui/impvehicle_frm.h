// The vehicle import/export panel `ImpVehicle_frm`: one action ticked at a
// time and "Execute", which opens the setup screens in their modes or runs
// the external file import. The import rule is import/external_import.
#pragma once

#include <QString>

class QVBoxLayout;

#include "framework/ui/cbasemodalform.h"
#include "import/web_pages.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::import::ui {

// The frame both import panels share: the caption, the company's name; the
// headings "Import/Export Utility" and "Control Panel" and the instructions
// line (`greyed`: disabled), in the vertical layout returned, which the
// panel fills.
QVBoxLayout* controlPanelLayout(framework::ui::cbasemodalform& panel, bool greyed = false);

// Modal, opened from the main menu without an argument; only an
// administrator opens it. Its caption is the company name. Every box
// starts unticked, the boxes under a group disabled, the date boxes empty
// and disabled. A click always leaves its box ticked; ticking a group
// unticks the other groups and every box under them and enables its own
// boxes; ticking a box under a group unticks its neighbours. "Execute"
// hides the panel while a setup screen runs and shows it again afterwards;
// the external import asks for a ".CSV" file, then asks to go on, imports,
// names the new vehicles' stock numbers and closes the panel; a web page
// asks where to write and closes the panel once written; the sold-vehicles
// file asks for a new ".TXT" file, asks to go on, writes it and, without a
// date range, asks whether to mark the deals written, then closes the panel.
class ImpVehicle_frm : public framework::ui::cbasemodalform {
    Q_OBJECT

  public:
    ImpVehicle_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // cmdOK.
    void execute();
    // The external import of the file last picked, after the question.
    void importexternalfile();
    const QString& externalFile() const { return externalFile_; }
    // The sold-vehicles file (import/sold_export) over the range of the
    // date boxes: an existing file is refused, naming it; "Export?" asks
    // to go on; without a range the deals written are marked on the Yes
    // of the "Warning" that follows. A cancelled pick or a No leaves the
    // panel open.
    void exportexternalfile1();
    // On leaving a date box: a "From:" after "To:" (or a "To:" before
    // "From:") empties the box left, which keeps the focus.
    bool checkfield(framework::ui::ctextbox& box);

    framework::ui::ccheckbox* chkExportFile = nullptr;
    framework::ui::ccheckbox* chkCommaEXPORT = nullptr;
    framework::ui::ccheckbox* chkTabEXPORT = nullptr;
    framework::ui::ccheckbox* chkFixedEXPORT = nullptr;
    framework::ui::ccheckbox* chkWebPage1 = nullptr;
    framework::ui::ccheckbox* chkWebPage2 = nullptr;
    framework::ui::ccheckbox* chkSOLDvehicles = nullptr;
    framework::ui::ctextbox* txtStart = nullptr;
    framework::ui::ctextbox* txtEnd = nullptr;
    framework::ui::ccheckbox* chkImportFile = nullptr;
    framework::ui::ccheckbox* chkCommaIMPORT = nullptr;
    framework::ui::ccheckbox* chkTabIMPORT = nullptr;
    framework::ui::ccheckbox* chkFixedIMPORT = nullptr;
    framework::ui::ccheckbox* chkExternalFile = nullptr;
    framework::ui::ccheckbox* chkPLXdata = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

  private:
    void build();
    // The ticking rules after a click on `box`.
    void ticked(framework::ui::ccheckbox* box);
    // The web page of the vehicles in stock, to a file the user chooses
    // (asking before one is replaced); the panel then closes.
    void webPage(WebPageFormat format);
    // Opens a setup screen modally with the panel hidden, then shows it.
    void runScreen(const QString& formClass, const QString& mode);

    QString externalFile_;
};

}  // namespace torq::import::ui
