// The pieces the payment and receipt entry screens build alike: the
// open-item grid's work cursor and columns, the ageing summary and the
// entry date's spinner.
#pragma once

#include <QList>
#include <QSpinBox>
#include <array>
#include <functional>
#include <vector>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"

class QWidget;

namespace torq::ledger::ui {

// The open-item grid's fields c1 to c12: the tick, the invoice's key,
// type, date, number, balance, currency, amount, discount's base, status,
// discount and reference. Each screen appends its own fields after them.
std::vector<db::FieldDecl> openItemGridFields();
// The grid's columns in their order: the tick, Invoice No., Type, Date,
// Balance, the status, Currency, and the editable Amount and Discount.
QList<framework::ui::cgridcolumn> openItemGridColumns();

// Each row of the grid's cursor from the top, as `read` makes it of the
// cursor standing on the row; afterwards the cursor stands again on the row
// it stood on (an empty grid, or one walked past its end, on none).
template <class Item, class Read>
std::vector<Item> readGridRows(db::Cursor& grid, Read read) {
    std::vector<Item> out;
    const long long at = grid.eof() ? 0 : grid.recno();
    for (grid.goTop(); !grid.eof(); grid.skip()) out.push_back(read(grid));
    if (at > 0) grid.go(at);
    return out;
}

// The five read-only ageing boxes (total, current, 30, 60, 90+) laid out in
// `summary`, each under its caption and never narrower than its widest
// figure, so that a figure shows whole.
void addAgeingBoxes(QWidget* summary, const std::array<const char*, 5>& names,
                    const std::array<const char*, 5>& captions,
                    std::array<framework::ui::ctextbox*, 5>& boxes);

// The entry date's helpers: a right click on `date` calls `pick`, and the
// returned spinner "spnDate" (in `parent`) calls `spin` with its new value.
QSpinBox* dateSpinner(QWidget* parent, framework::ui::ctextbox* date, std::function<void()> pick,
                      std::function<void(int)> spin);

}  // namespace torq::ledger::ui
