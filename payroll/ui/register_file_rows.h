// The payroll files a register screen lists, in payroll-number order, read
// a window at a time: the open files without a register number (the
// register's creation) or with one (the register update), each with a tick
// the screen keeps.
#pragma once

#include <memory>
#include <set>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"
#include "payroll/payroll_files.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
struct AppGlobals;
}

namespace torq::payroll::ui {

// Ids are the headers' record numbers; the values are, in order, the tick
// `chk`, `py307`, `py301`, `py304`, `py306`, `py305`, `py303`. Only the
// tick can be written; it is held here, not in the table.
class RegisterFileRows : public framework::ui::RowSource {
  public:
    enum Field { kTick, kRegister, kNumber, kCreation, kDeposit, kPayEnding, kStatus };

    RegisterFileRows(db::Session& session, PayrollFileList list);

    const std::vector<db::FieldDecl>& fields() const override;
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override;
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override;
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<framework::ui::ListRow> find(long long id) override;
    bool write(framework::ui::ListRow& row, int field, const Value& value) override;

    const std::set<long long>& ticked() const { return ticked_; }
    void clearTicks() { ticked_.clear(); }

  private:
    framework::ui::ListRow rowOf(const PayrollFileRow& file) const;
    std::vector<framework::ui::ListRow> rowsOf(const std::vector<PayrollFileRow>& files) const;

    db::Session& session_;
    PayrollFileList list_;
    std::set<long long> ticked_;
};

// The list's columns: the tick (when `withTick`), the register number (when
// `withRegister`), "Payroll No.", "Creation", "Deposit", "Pay Ending", " *".
QList<framework::ui::cgridcolumn> registerFileColumns(bool withTick, bool withRegister);

// A register screen's list `Grid1`: rows and columns neither moved nor
// resized, vertical scrolling only.
framework::ui::cgrid* registerFileGrid(QWidget* parent, const QString& accessibleName);

// Ticks or unticks list row `row` (0-based) of a grid showing the tick, as
// a click in its box does; nothing for a row not shown.
void tickRow(framework::ui::cgrid& grid, int row, bool on);

// Binds `grid` to the connected company's files of `selection` as the user
// of `globals` sees them (private files for payroll managers only), dates
// with four-digit years; returns the rows. The list of unregistered files
// has the tick without the register number, the others the register
// number, with the tick too when `tick`.
std::shared_ptr<RegisterFileRows> showRegisterFiles(framework::ui::cgrid& grid,
                                                    db::Session& session,
                                                    const framework::AppGlobals& globals,
                                                    FileSelection selection, bool tick = false);

}  // namespace torq::payroll::ui
