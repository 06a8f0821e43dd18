// The register look-up `tmp1` of the register print and the pay statements:
// the company's payroll files that carry a register number, newest first,
// read a window at a time, each with its register number, dates, status,
// internal number, net total and payroll number.
#pragma once

#include <QList>
#include <optional>
#include <vector>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"
#include "payroll/payroll_files.h"

namespace torq::db {
class Session;
}

namespace torq::payroll::ui {

// Ids are the headers' record numbers; the values are, in order, `tmp100`
// register number, `tmp101` pay ending, `tmp102` status, `tmp102x` internal
// number, the net total, the line count, `tmp103` creation, `tmp104`
// deposit and `tmp105` payroll number.
class RegisterChoiceRows : public framework::ui::RowSource {
  public:
    enum Field { kRegister, kPayEnding, kStatus, kInternal, kTotal, kCount, kCreation, kDeposit,
                 kPayroll };

    RegisterChoiceRows(db::Session& session, PayrollFileList list)
        : session_(session), list_(std::move(list)) {}

    const std::vector<db::FieldDecl>& fields() const override;
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override;
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override;
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<framework::ui::ListRow> find(long long id) override;

  private:
    db::Session& session_;
    PayrollFileList list_;
};

// The look-up's list `cboLookup`: rows chosen whole, neither moved nor
// resized, vertical scrolling only, at least `minimum` in size.
framework::ui::cgrid* registerChoiceGrid(QWidget* parent, const QString& accessibleName,
                                         QSize minimum);

// The drop-down's columns: register number, pay ending, status and internal
// number, with the net total and the line count when `withTotals`.
QList<framework::ui::cgridcolumn> registerChoiceColumns(bool withTotals);

}  // namespace torq::payroll::ui
