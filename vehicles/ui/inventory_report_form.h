// The base of the inventory report screens ve101 and ve102: the panel's
// heading and grid, its vehicle type boxes, days and lot lists and file
// boxes, the Print, Preview and Analysis buttons, and the file a box writes.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_output.h"
#include "vehicles/ui/inventory_screen.h"

class QGridLayout;

namespace torq::vehicles::ui {

class InventoryReportForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // Starts the screen (false when it cannot: see startInventoryScreen)
    // and fills the lot list.
    bool Init() override;

    void printClicked();    // the run to the printer
    void previewClicked();  // the run to the preview
    void analysisClicked();
    // Unticks the other file boxes; a ticked one asks for the file's name
    // and, given one, runs the preview into it; then none stays ticked.
    void fileBoxClicked(framework::ui::ccheckbox* box);

    // The file a run writes, set just before it.
    QString lcprintername;

    std::vector<framework::ui::ccheckbox*> typeBoxes;  // new, used, demo
    framework::ui::ccombobox* cmbDays = nullptr;
    framework::ui::ccombobox* cmbLotNo = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdAnalysis = nullptr;

  protected:
    // A modal screen named `name` whose panel is headed `title`; the screen
    // adds its controls to `grid`, then calls addButtons.
    InventoryReportForm(const framework::ui::FormContext& context, const char* name,
                        const char* title);

    // One run, output "PRINT" or "PREVIEW".
    virtual void run(const QString& output) = 0;

    // The three type boxes, all ticked, down `column` from `row`; one of
    // them stays ticked.
    void addTypeBoxes(std::initializer_list<const char*> captions, int row, int column);
    // The list "cmbLotNo", filled by Init.
    framework::ui::ccombobox* lotList();
    // A file box writing `kind`; tickedFile asks the boxes in this order.
    framework::ui::ccheckbox* fileBox(const char* caption, ReportFile kind);
    ReportFile tickedFile() const;
    // The button row below the grid.
    void addButtons();

    // The ticked types, the days code and the lot of the panel.
    template <class Options>
    void readListChoices(Options& o) const {
        o.types = tickedTypes();
        o.daysCode = chosenDays();
        o.lot = chosenLot();
    }

    QGridLayout* grid = nullptr;
    InventoryCompany company_;

  private:
    TypeBoxes tickedTypes() const;
    std::string chosenDays() const;
    std::string chosenLot() const;

    QVBoxLayout* layout_ = nullptr;
    std::vector<std::pair<framework::ui::ccheckbox*, ReportFile>> fileBoxes_;
};

}  // namespace torq::vehicles::ui
