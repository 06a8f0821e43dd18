// The grid-cell controls that list screens put into their grid columns: a
// check-box cell and a text-box cell over the framework grid, each running
// one rule of shell/grid_cells.h on the grid's current row and writing the
// row back, and the cells of each host. The host members the cells call are
// the interfaces below; the host screens implement them.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "platform/value/value.h"
#include "shell/grid_cells.h"

namespace torq::db {
class Cursor;
}
namespace torq::framework {
class MessageService;
}
namespace torq::framework::ui {
class cgrid;
}

namespace torq::shell::ui {

// A check-box cell over a logical column: a click (or Space) toggles the
// field of the row, then `rule` runs on the cursor standing on that row.
class CheckBoxCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using Rule = std::function<void(db::Cursor& row)>;
    CheckBoxCell(framework::ui::cgrid* grid, int column, Rule rule);
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Toggles the cell of grid row `row` (1-based) as a click does.
    void toggle(int row);

  private:
    framework::ui::cgrid* grid_;
    int column_;
    Rule rule_;
};

// A text-box cell over a numeric column: leaving it with a number runs
// `rule` with the value on the row, and a number other than the one shown
// is told to the grid as the user's edit (cgrid::noteCellEdited; a tick of
// a CheckBoxCell reaches it through the grid's own model); a text that is
// no number is refused, the cell stays in edit and no field changes. The
// grid's rows are read again after the rule, the cell left staying the
// current one (Tab then moves on to the next cell of its row).
class TextBoxCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using Rule = std::function<void(db::Cursor& row, const Decimal& edited)>;
    TextBoxCell(framework::ui::cgrid* grid, int column, Rule rule);
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Leaves the cell of grid row `row` (1-based) with `text` as typing does;
    // false when the text is refused.
    bool leave(int row, const QString& text);

  private:
    framework::ui::cgrid* grid_;
    int column_;
    Rule rule_;
};

// --- what the cells call in their hosts -------------------------------------

class ReceiptHost {
  public:
    virtual ~ReceiptHost() = default;
    // true: the sum of c8 over the selected rows; false: the receipt amount
    // less that sum. The current row stays.
    virtual Decimal updateamount(bool lskipamount) = 0;
    virtual Decimal txtamount() const = 0;
    virtual bool chkapplycreditnote() const = 0;
    virtual bool chkapplyonaccount() const = 0;
    virtual QString userId() const = 0;
    virtual bool position43() const = 0;
    virtual void setTxtapplied(const Decimal& amount) = 0;
    // "Save" and "Receipt".
    virtual void setSaveEnabled(bool enabled) = 0;
    // "Update Ledger", the period, "PREVIOUS FISCAL YEAR" and the future year.
    virtual void setLedgerEnabled(bool enabled) = 0;
};

class PaymentHost {
  public:
    virtual ~PaymentHost() = default;
    virtual Decimal updateamount(bool lskipamount) = 0;
    virtual void setTxtamount(const Decimal& amount) = 0;
    virtual bool chkapplycreditnote() const = 0;
    virtual bool chkapplyonaccount() const = 0;
    virtual bool chkapplypaymentcustomer() const = 0;
    // "Apply CREDIT NOTE to INVOICE" and "Apply ON ACCOUNT to INVOICE".
    virtual void setApplyBoxesEnabled(bool enabled) = 0;
};

class CostHost {
  public:
    virtual ~CostHost() = default;
    virtual void recalculatecost() = 0;
};

// The receiving host: its order lines are read from `po002`.
class ReceivingHost : public CostHost {
  public:
    // The order's lines in `po002` (order PO002A) from its first line on.
    virtual std::vector<OrderLine> orderLines() = 0;
    virtual bool companyOption(int number) const = 0;
    virtual Date today() const = 0;
};

// The cells of each host, placed in column `column` (1-based) of `grid`.
// The grid's cursor holds the host's fields (c1, c8 ... for the payment
// cursors; po200 ... for receiving; and so on).
CheckBoxCell* ar5_checkbox(framework::ui::cgrid* grid, int column, ReceiptHost& host);
TextBoxCell* ar5_textbox(framework::ui::cgrid* grid, int column, ReceiptHost& host);
CheckBoxCell* pa5_checkbox(framework::ui::cgrid* grid, int column, PaymentHost& host);
TextBoxCell* pa5_textbox(framework::ui::cgrid* grid, int column, PaymentHost& host);
CheckBoxCell* pa5a_checkbox(framework::ui::cgrid* grid, int column);
TextBoxCell* pa5a_textbox(framework::ui::cgrid* grid, int column);
CheckBoxCell* part56_checkbox(framework::ui::cgrid* grid, int column, ReceivingHost& host);
TextBoxCell* part56_textbox(framework::ui::cgrid* grid, int column, ReceivingHost& host);
TextBoxCell* part56_cost_textbox(framework::ui::cgrid* grid, int column, CostHost& host);
CheckBoxCell* part56x_checkbox(framework::ui::cgrid* grid, int column, CostHost& host);
CheckBoxCell* py721cex_checkbox(framework::ui::cgrid* grid, int column, CostHost& host);
CheckBoxCell* oefrm_checkbox(framework::ui::cgrid* grid, int column, bool option47);
TextBoxCell* oefrm_textbox(framework::ui::cgrid* grid, int column);
CheckBoxCell* oelabor_checkbox(framework::ui::cgrid* grid, int column);
// `tm001x` is the host's second open of the time-clock table.
CheckBoxCell* tmfrm_checkbox(framework::ui::cgrid* grid, int column, db::Cursor& tm001x,
                             framework::MessageService& messages);
TextBoxCell* tmfrm_textbox(framework::ui::cgrid* grid, int column, db::Cursor& tm001x,
                           framework::MessageService& messages);
// `ve001` is the host's open stock table.
CheckBoxCell* ve9_checkbox(framework::ui::cgrid* grid, int column, db::Cursor& ve001,
                           framework::MessageService& messages);
// The check boxes without a rule (customer and repair-order selection):
// the column's own tick, nothing else. The text boxes without a rule
// (labour hours, repair-order selection) are the grid's own cells.
CheckBoxCell* plain_checkbox(framework::ui::cgrid* grid, int column);

}  // namespace torq::shell::ui
