// A picker of one row of a windowed list (the employee and payee pickers):
// a read-only grid over a row source, the rows read a window at a time,
// with "Select" and "Exit". "Select" (or a double click) returns the chosen
// row's id (a qlonglong, the record number of the picker's table); "Exit"
// and closing the window return 0.
#pragma once

#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/row_source.h"

class QVBoxLayout;

namespace torq::framework::ui {

class ccommandbutton;
class cgrid;

// A list a rule reads a window at a time: `read(from, n, backward)` gives
// up to `n` rows after `from` (null: from the first), or before it (null:
// from the last) when `backward`, nearest first. It cannot count its rows.
class WindowedRowSource : public RowSource {
  public:
    using Read = std::function<std::vector<ListRow>(const ListRow* from, int n, bool backward)>;
    WindowedRowSource(std::vector<db::FieldDecl> fields, Read read)
        : fields_(std::move(fields)), read_(std::move(read)) {}
    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override { return read_(row, n, false); }
    std::vector<ListRow> before(const ListRow* row, int n) override { return read_(row, n, true); }
    std::optional<long long> count() override { return std::nullopt; }

  private:
    std::vector<db::FieldDecl> fields_;
    Read read_;
};

// The list rows of picks that carry their record number (`recno`, the
// row's id), `values` giving each pick's values.
template <class Pick, class Values>
std::vector<ListRow> rowsOfPicks(const std::vector<Pick>& picks, Values values) {
    std::vector<ListRow> out;
    out.reserve(picks.size());
    for (const Pick& p : picks) out.push_back({p.recno, values(p), {}, false});
    return out;
}

class cpickerform : public cbaseform {
    Q_OBJECT

  public:
    // The form `name` with the caption `title`; its list `listName` at
    // least 480 wide and `listHeight` high, the buttons below it.
    cpickerform(const FormContext& context, const char* name, const char* title,
                const char* listName, int listHeight);
    ~cpickerform() override;
    void Destroy() override;

    ccommandbutton *cmdSelect = nullptr, *cmdExit = nullptr;

    // Returns the current row's id and closes; nothing without a row.
    void cmdSelectClick();

  protected:
    cgrid* list() const { return list_; }
    // The form's column of boxes: the list and then the buttons; a picker
    // puts a search row above the list (insertLayout at 0).
    QVBoxLayout* column() const { return column_; }
    // Shows `source`, one read-only column per field headed `headings`,
    // with its first row selected.
    void showRows(std::shared_ptr<RowSource> source, std::initializer_list<const char*> headings);

  private:
    cgrid* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace torq::framework::ui
