// The parts report screen: the one frame of the thirteen parts report
// screens (misc/part21, misc/part64, misc/part65 ...). A screen is this
// frame configured by its entry of partsReportScreens() (heading,
// instruction line, which shared controls it has) plus the controls and
// the report procedure its subclass adds.
//
// How a screen is built on it:
//   class MyReport : public PartsReportScreen {
//       MyReport(context) : PartsReportScreen(context, "misc/partNN") {
//           ... own controls into ownGrid() ...   // optional
//           addInactiveBoxes(); addBinBox();      // where the screen has them
//           finishLayout();                       // the OK / Cancel row
//       }
//       bool guard() override;                    // further OK guards, if any
//       parts::ReportRun runProcedure(framework::RunProgress&) override;
//   };
// OK then sets four-digit years, hides deleted rows and switches exact
// comparison on (unless the screen's entry says otherwise), applies the
// items-filter guard and guard(), runs the procedure under the shared run
// progress "Parts Report" (a part a unit; Cancel stops the scan between
// two parts), previews the procedure's layout over the cursor it
// names (an empty cursor previews nothing and says "nothing to list" on the
// status bar) and closes the screen. A cancelled run prints nothing, keeps
// the screen open with its choices and says so on the status bar.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "parts/parts_report.h"

class QGridLayout;
class QVBoxLayout;

namespace torq::shell {
class ScreenRegistry;
}
namespace torq::framework {
class RunRegistry;
}

namespace torq::framework::ui {
class FormRegistry;
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

// One parts report screen, as the screens' table gives it.
struct PartsReportScreenSpec {
    const char* formClass;     // "misc/part64"
    const char* heading;       // Label2
    const char* instruction;   // Text1
    bool makeFilter = false;   // "Vehicle Make", chkAll_Make, cmbMake
    bool itemsFilter = false;  // chk_Item1, chk_Item2
    bool costBasis = false;    // chk_Cost1 to chk_Cost3
    // OK switches exact comparison on before the report runs.
    bool exactComparison = true;
};

// The thirteen screens, in the order of their table.
const std::vector<PartsReportScreenSpec>& partsReportScreens();
// The screen of a form class; throws std::out_of_range for another name.
const PartsReportScreenSpec& partsReportScreen(std::string_view formClass);

class PartsReportScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // The caption becomes the company's name; the make list is filled by
    // the dealer type (blank first, the company's listed makes after) and
    // shows the blank item; every box takes its start value.
    bool Init() override;

    const PartsReportScreenSpec& spec() const { return spec_; }

    // OK (`Command1`) and the make box's click.
    void ok();
    void makeBoxClicked();

    // The shared controls' values as a report procedure takes them: the
    // connected company, its name and address, today, the make list's value
    // (blank unless the make box is on), the items boxes, the ticked cost
    // basis, the in-active and bin boxes.
    PartsReportRequest request() const;

    // Shared controls; null where the screen has none.
    framework::ui::clabel* Label2 = nullptr;
    framework::ui::ctextbox* Text1 = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;  // "OK"
    framework::ui::ccommandbutton* cmdExit = nullptr;   // "Cancel"
    framework::ui::ccheckbox* chkAll_Make = nullptr;
    framework::ui::ccombobox* cmbMake = nullptr;
    framework::ui::ccheckbox* chk_Item1 = nullptr;
    framework::ui::ccheckbox* chk_Item2 = nullptr;
    framework::ui::ccheckbox* chk_Cost1 = nullptr;
    framework::ui::ccheckbox* chk_Cost2 = nullptr;
    framework::ui::ccheckbox* chk_Cost3 = nullptr;
    framework::ui::ccheckbox* chkIncludeInActive = nullptr;
    framework::ui::ccheckbox* chkExcludeInActive = nullptr;
    framework::ui::ccheckbox* chkBIN = nullptr;

  protected:
    // The screen of `formClass` in parts::partsReportScreens(): its
    // heading, instruction line and the shared controls it has.
    PartsReportScreen(const framework::ui::FormContext& context, const char* formClass);

    // The grid below the shared controls that a screen fills with its own.
    QGridLayout* ownGrid() const { return own_; }
    // A heading label in the own grid's next row.
    void addHeading(const QString& text);
    // "Include ONLY In-Active" and "Exclude In-Active", off, each on its own.
    void addInactiveBoxes();
    // "Primary Sort by BIN Location", off.
    void addBinBox();
    // The OK and Cancel row; the last call of a constructor.
    void finishLayout();
    // The next free row of the own grid.
    int nextRow() const;

    // A further guard of OK, after the items filter's: false leaves the
    // screen open and does nothing more.
    virtual bool guard() const { return true; }
    // Whether a run that was not cancelled closes the screen.
    virtual bool closesAfterRun() const { return true; }
    // The report procedure: builds `header1` and the detail cursor in the
    // screen's session and says what to print. Throws DbError.
    virtual ReportRun runProcedure(framework::RunProgress& progress) = 0;

  private:
    // Runs the procedure under the run progress "Parts Report" and previews
    // what it listed; false when it was cancelled.
    bool runReport();

    const PartsReportScreenSpec& spec_;
    QVBoxLayout* layout_ = nullptr;
    QGridLayout* own_ = nullptr;
};

// The parts report screens, as forms by their misc/ names (with the
// placeholder misc/GL206pt of the register's "Analysis"),
// and as entries of the main menu's "Parts" page captioned by their
// headings.
void registerPartsReportForms(framework::ui::FormRegistry& forms);
void addPartsReportScreens(shell::ScreenRegistry& screens);
// Their runs, captioned "Parts Report", each over the whole company with
// every item and make, its layout written to a PDF file in the run's
// folder: parts_extended_value, parts_extended_summary, parts_aged_value,
// parts_negative_on_hand, parts_unpriced, parts_no_bin, parts_analysis,
// parts_inventory_ranking, parts_purchase_analysis, parts_reorder (which
// recounts every active part), parts_trend_analysis, parts_bin_labels,
// parts_po_register and parts_exception_report.
void registerPartsReportRuns(framework::RunRegistry& runs);

}  // namespace torq::parts::ui
