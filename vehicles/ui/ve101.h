// The screen ve101 "Inventory Reports I": price lists, the brochure and the
// aged lists of the stock on an as-of date, the bank and listing-site
// spreadsheets, and the "Analysis" button. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_report_form.h"

namespace torq::vehicles::ui {

// Opened with no arguments. Every run and the hand-over to misc/ve101a
// close the screen; "Analysis" hides it while misc/gl206in runs.
class VE101 : public InventoryReportForm {
    Q_OBJECT

  public:
    VE101(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's properties, set just before a run (lcprintername too).
    QString lpricelist = "A";
    Date lasofdate;
    int linactive = 0;

    void print_report(const QString& ploutputtype);
    void kindClicked(framework::ui::ccheckbox* box);
    Ve101Options options() const;

    // The type boxes are NEW, USED, DEMO; the file boxes .XLS, .PDF and the
    // two .CSV formats.
    std::vector<framework::ui::ccheckbox*> kindBoxes;  // "A" to "E"
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccheckbox* chkInactive = nullptr;
    framework::ui::ccheckbox* chkUserDefined = nullptr;
    framework::ui::ccheckbox* chkBank = nullptr;
    framework::ui::ccheckbox* chkAutoTrader = nullptr;

  private:
    void run(const QString& output) override;
    char kind() const;
};

}  // namespace torq::vehicles::ui
