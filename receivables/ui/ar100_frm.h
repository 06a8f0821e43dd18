// The receivables by customer screen misc/ar100 (form ar100frm): the
// company's receivables customer by customer as they stood on an as-of
// date, as a summary (layout `AR110`), a bank receivable list (`AR111`) or
// a detail of every line (`AR120`), previewed, printed or written to a
// PDF, spreadsheet or CSV file. Each production first back-fills the
// receivable lines' currency, account and inter-company flag.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/open_item_report.h"

namespace torq::receivables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location.
class ar100frm : public ledger::ui::OpenItemReport {
    Q_OBJECT

  public:
    ar100frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Check5, Check6 and Check7: "Summary Receivable Report", "Detail
    // Receivable Report", "Bank Receivable List".
    framework::ui::ccheckbox* Check7 = nullptr;
    framework::ui::ccombobox* cmbAccount = nullptr;
    framework::ui::ccheckbox *chkGroupName = nullptr, *chkFunding = nullptr, *chkCheques = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;

    // Builds the report for the ticked columns (1 ticked, 0 not), "S"
    // summary or bank list, "D" detail, and sends it to "PREVIEW" or
    // "PRINT" (the chosen file while a file box is ticked). Nothing at all
    // when no row is left.
    // False when it listed nothing.
    bool calc_report(int current, int days30, int days60, int days90, const std::string& type,
                     const std::string& output);
    // Preview and Print: nothing without a ticked column or format; else
    // the report, then the screen closes.
    void produce(const std::string& output);
    // A file box ticked: the other two cleared, the file asked for (again
    // while its path holds a blank), the report written and announced, the
    // box cleared; the screen closes after a written file.
    void exportFile(framework::ui::ccheckbox* box);

  private:
    void clickFormat(framework::ui::ccheckbox* box);
    void clickCheques();
};

void registerAr100Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
