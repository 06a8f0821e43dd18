// The payroll file pick list `tmp1` as a list's rows: the company's files
// newest first, read a window at a time for the drop-downs of the create,
// modify, delete and print screens, which show the first six columns and
// return the payroll number.
#pragma once

#include <memory>

#include <QGridLayout>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"
#include "payroll/payroll_files.h"

namespace torq::framework::ui {
class clabel;
}

namespace torq::db {
class Session;
}

namespace torq::payroll::ui {

// Ids are the headers' record numbers; the values are, in order, `py301`,
// `py305`, `py303`, `py308`, the total net pay, the line count text, then
// `py304`, `py306`, `py307`.
class PayrollFileRows : public framework::ui::RowSource {
  public:
    PayrollFileRows(db::Session& session, PayrollFileList list);

    const std::vector<db::FieldDecl>& fields() const override;
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override;
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override;
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<framework::ui::ListRow> find(long long id) override;

    // The payroll number of a row.
    static std::string numberOf(const framework::ui::ListRow& row);

  private:
    db::Session& session_;
    PayrollFileList list_;
};

// The drop-down's six columns over the rows' fields.
QList<framework::ui::cgridcolumn> payrollFileColumns();

// The information panel beside a payroll file list: the picked file's
// number, creation, deposit and pay ending dates and register number under
// their captions ("Payroll No. :" ...), blank until a file is picked.
struct PayrollFileInfo {
    QGridLayout* layout = nullptr;
    framework::ui::clabel* number = nullptr;
    framework::ui::clabel* creation = nullptr;
    framework::ui::clabel* deposit = nullptr;
    framework::ui::clabel* payEnding = nullptr;
    framework::ui::clabel* registerNumber = nullptr;
    // Shows the file of `row` (a PayrollFileRows row; blank for none), the
    // dates as `dates` writes them with the century.
    void show(const framework::ui::ListRow* row, ValueSettings dates) const;
    // The same for a RegisterChoiceRows row (payroll/ui/register_choice_rows.h).
    void showRegister(const framework::ui::ListRow* row, ValueSettings dates) const;
};
PayrollFileInfo payrollFileInfo(QWidget* parent);

// A chooser's list of payroll files `grdFiles` (the drop-down "Payroll No."
// of the file screens), named for the user by `accessibleName`.
framework::ui::cgrid* payrollFileGrid(QWidget* parent, const QString& accessibleName);
// Shows the files of `list` in `grid`, dates with the century, none chosen.
std::shared_ptr<PayrollFileRows> showPayrollFiles(framework::ui::cgrid& grid,
                                                  db::Session& session, PayrollFileList list);
// The payroll number of the grid's chosen row; empty when none is chosen.
std::string pickedPayrollNumber(const framework::ui::cgrid& grid);

}  // namespace torq::payroll::ui
