// A company's rows of a table in the order of an index tag that begins with
// the company (company + key field), read a window at a time by seeks under
// the company's code: a look-up's list over a large table.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/row_source.h"

namespace torq::db {
class Session;
}

namespace torq::framework::ui {

struct CompanyKeyOrder {
    std::string table;
    std::string alias;         // the source's own alias of the table
    std::string tag;           // company field + key field (+ anything after)
    std::string companyField;  // the tag's first field
    std::string keyField;      // the tag's second field, the list's key
    int keyWidth = 0;          // the key field's width
};

// Ids are record numbers; rows of one key follow their record numbers. The
// session hides deleted rows. `company` is the company's code padded to its
// field's width; `fields` name the table's fields each row shows, in order.
class CompanyKeyRows : public RowSource {
  public:
    CompanyKeyRows(db::Session& session, CompanyKeyOrder order, std::string company,
                   const std::vector<std::string>& fields);

    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override { return walk(row, n, false); }
    std::vector<ListRow> before(const ListRow* row, int n) override { return walk(row, n, true); }
    // Two places in the index, the company's first row and the place after
    // its last, once the first rows show.
    std::optional<long long> count() override;
    bool countsAfterShowing() const override { return true; }
    std::optional<ListRow> find(long long id) override;

  private:
    ListRow current() const;
    // Up to `n` rows from `row` on (backwards: before it), nearest first;
    // from the company's first (last) row when null.
    std::vector<ListRow> walk(const ListRow* row, int n, bool backwards);

    db::Session& session_;
    CompanyKeyOrder order_;
    std::string company_;
    db::Cursor& rows_;
    std::vector<db::FieldDecl> fields_;
};

}  // namespace torq::framework::ui
