// The payroll file editor's line list `tmp_listing` as a list's rows: the
// file's lines in employee order, read a window at a time, with the eleven
// columns the list shows and the four it keeps for loading a row into the
// entry box (12 rate, 13 pay code, 14 advance repaid, 15 severance mark).
#pragma once

#include <string>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"

namespace torq::db {
class Session;
}

namespace torq::payroll::ui {

// Ids are the lines' record numbers; the values are, in order, `t100`
// employee, `t101` name, `t102` hours, `t103` salary, `t104` commission,
// `t105` benefit, `t106` bonus, `t112` vacation, `t113` advance paid,
// `t107` other, `ttotal` net pay, then `t108` rate, `t109` pay code, `t110`
// advance repaid and `tseverancepay`.
class PayrollLineRows : public framework::ui::RowSource {
  public:
    PayrollLineRows(db::Session& session, std::string company, std::string number);

    const std::vector<db::FieldDecl>& fields() const override;
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override;
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override;
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<framework::ui::ListRow> find(long long id) override;

    // The employee number of a row.
    static std::string employeeOf(const framework::ui::ListRow& row);
    // The name text of a row as listed: the name, then the pay code.
    static std::string nameOf(const framework::ui::ListRow& row);

  private:
    db::Session& session_;
    std::string company_;
    std::string number_;
};

// The list's eleven shown columns with their captions.
QList<framework::ui::cgridcolumn> payrollLineColumns();

}  // namespace torq::payroll::ui
