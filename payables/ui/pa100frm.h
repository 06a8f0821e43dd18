// The payables by supplier screen misc/pa100 (form pa100frm): what the
// company owed its suppliers on an as-of date, aged into the ticked
// buckets, as a summary (layout `pa110`) or every line of the unpaid
// invoices (`pa120`), previewed, printed or written to a PDF or
// spreadsheet file; "Analysis" opens the payables analysis. Writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ui/open_item_report.h"

namespace torq::framework::ui {
class ccombobox;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location.
class pa100frm : public ledger::ui::OpenItemReport {
    Q_OBJECT

  public:
    explicit pa100frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // Check5 and Check6, "Summary Payable Report" and "Detail Payable
    // Report": a click on one clears the other, so at most one is ticked
    // (both may be clear).
    framework::ui::ccombobox* cmbSupplierCode = nullptr;  // empty: every supplier

    // Builds the report for the ticked buckets (1 ticked, 0 not), "S"
    // summary or "D" detail, and sends it to "PREVIEW" or "PRINT", or to
    // the chosen file while a file box is ticked (a spreadsheet previewed
    // as well). Nothing at all when no row is left.
    // False when it listed nothing.
    bool print_report(int current, int days30, int days60, int days90,
                      const std::string& reporttype, const std::string& outputtype);
    // Print and Preview: nothing without a ticked bucket and format; else
    // the report, then the screen closes.
    void produce(const std::string& output);
    // A file box ticked: the other cleared, the file asked for (again while
    // its name holds a blank), the Preview action run into it, the box
    // cleared again.
    void exportFile(framework::ui::ccheckbox* box);
};

void registerPa100Form(framework::ui::FormRegistry& registry);
// Puts it on the Accounting menu.
void addPa100Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
