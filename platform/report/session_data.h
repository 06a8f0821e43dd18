// Report data over a data session: the detail rows are one cursor of the
// session (the selected one unless named), and report fields see every
// alias the session has open, the one-row `header1` among them.
#pragma once

#include <string_view>

#include "platform/report/report_data.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::report {

class SessionData : public ReportData {
  public:
    // Throws the session's error when `detailAlias` is not open, or when it
    // is empty and no alias is selected. The session must outlive this.
    explicit SessionData(db::Session& session, std::string_view detailAlias = {});
    // Puts the detail cursor back on the record it was on: a report never
    // moves the cursor of the screen that runs it.
    ~SessionData() override;

    const expr::RowSource& fields() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    std::vector<ColumnInfo> columns() const override;
    Value columnValue(int column) const override;
    // The detail cursor's rows as its filter, order and deleted-row
    // setting show them.
    long long rowCount() const override;

  private:
    db::Session& session_;
    db::Cursor& cursor_;
    long long recno_ = 0;
    bool atEnd_ = false;
};

}  // namespace torq::report
