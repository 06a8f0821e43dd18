// The check-box and text-box cells over the framework grid, and the cells
// of each host: read the host's row, run its rule, write the row back.
#include "shell/ui/grid_cell_controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "shell/grid_cell_writes.h"

namespace torq::shell::ui {

using framework::ui::cgrid;

namespace {

// Supplies check-box and text-box delegates for grid columns, and factory functions that give each
// column the rule of its screen. An edit makes its row current, and the rule then works on the
// grid's cursor standing there. Most rules copy the row into a plain struct, let a calculation
// change it and write selected fields back; those that affect totals call the host after that
// write. Finally the grid is read again. Hosts, extra cursors and the message service are captured
// by reference, so they must outlive the cells.
Decimal num(const db::Cursor& c, const char* field) {
    return c.value(field).asDecimal();
}
bool flag(const db::Cursor& c, const char* field) {
    return c.value(field).asBool();
}

PaymentRow readPayment(const db::Cursor& c) {
    PaymentRow r;
    r.c1 = flag(c, "c1");
    r.c8 = num(c, "c8");
    r.c9 = num(c, "c9");
    r.c11 = num(c, "c11");
    // c14 is optional: if the cursor lacks the column, or it holds something other than a number,
    // r.c14 keeps its default. The index test comes first so that a missing field is not read.
    if (c.fieldIndex("c14") >= 0 && c.value("c14").isNumber()) r.c14 = num(c, "c14");
    r.dirty = flag(c, "dirty");
    return r;
}
// Stores c8, c11 and dirty only; a change that a rule makes to c1, c9 or c14 in the struct does
// not reach the cursor.
void writePayment(db::Cursor& c, const PaymentRow& r) {
    c.replace({{"c8", Value::numeric(r.c8)},
               {"c11", Value::numeric(r.c11)},
               {"dirty", Value::logical(r.dirty)}});
}

// The applied total of the selected rows other than the current one.
Decimal otherApplied(ReceiptHost& host, const PaymentRow& row) {
    // The host's sum includes the current row only if it is ticked, so its c8 comes off only then.
    // With ticked rows of 100 and 50 and the 50 current, the result is 150 - 50 = 100. The row
    // passed in must still hold the stored c8.
    return host.updateamount(true) - (row.c1 ? row.c8 : Decimal());
}

// Works out the receipt form's totals and enabled buttons from the host's present state. Call it
// after the row is written, because updateamount sums the stored rows.
void receiptRule(ReceiptHost& host) {
    ReceiptState s;
    s.receiptAmount = host.txtamount();
    // updateamount(false) returns what is left of the receipt, so subtracting it gives the applied
    // sum: for a receipt of 500 with 180 left, 500 - 180 = 320.
    s.applied = host.txtamount() - host.updateamount(false);
    s.applyCreditNote = host.chkapplycreditnote();
    s.applyOnAccount = host.chkapplyonaccount();
    s.userId = host.userId().toStdString();
    s.position43 = host.position43();
    const ReceiptControls c = receiptControls(s);
    host.setTxtapplied(c.txtapplied);
    host.setSaveEnabled(c.saveAndReceipt);
    // ledger is optional; without a value the ledger controls stay as they are.
    if (c.ledger) host.setLedgerEnabled(*c.ledger);
}

ReceivingRow readReceiving(const db::Cursor& c) {
    ReceivingRow r;
    r.po200 = flag(c, "po200");
    r.po202 = int(num(c, "po202").scaled(0));
    r.po206 = num(c, "po206");
    r.po207 = num(c, "po207");
    r.po208 = num(c, "po208");
    r.po212 = c.value("po212").asDate();
    r.dirty = flag(c, "dirty");
    r.oldpo207 = num(c, "oldpo207");
    return r;
}
// po200, po202, po206 and oldpo207 are input for the rules and are not written back.
void writeReceiving(db::Cursor& c, const ReceivingRow& r) {
    c.replace({{"po207", Value::numeric(r.po207)},
               {"po208", Value::numeric(r.po208)},
               {"po212", Value::date(r.po212)},
               {"dirty", Value::logical(r.dirty)}});
}

ProductLineRow readProduct(const db::Cursor& c) {
    ProductLineRow r;
    r.oe400 = flag(c, "oe400");
    r.oe407 = num(c, "oe407");
    r.oeorder = num(c, "oeorder");
    r.oebackorder = num(c, "oebackorder");
    r.oldoe407 = num(c, "oldoe407");
    r.oldoeorder = num(c, "oldoeorder");
    r.oldoebackorder = num(c, "oldoebackorder");
    r.dirty = flag(c, "dirty");
    return r;
}
void writeProduct(db::Cursor& c, const ProductLineRow& r) {
    c.replace({{"oeorder", Value::numeric(r.oeorder)},
               {"oebackorder", Value::numeric(r.oebackorder)},
               {"dirty", Value::logical(r.dirty)}});
}

PunchRow readPunch(const db::Cursor& c) {
    // tmrecno is read as a whole number; the approval cells use it to name the row to write in the
    // shared table.
    return {flag(c, "tm100"), num(c, "tm105"), num(c, "tmapprovedhrs"),
            num(c, "tmrecno").scaled(0)};
}

void tellIfNotWritten(framework::MessageService& messages, SharedRowWrite outcome) {
    const std::string text = sharedRowMessage(outcome);
    // An empty text means there is nothing to report, so callers can pass every outcome, including
    // a successful write.
    if (!text.empty())
        messages.messageBox(QString::fromStdString(text), framework::mb::kExclamation,
                            QStringLiteral("Warning"));
}

}  // namespace

// --- the two cell kinds -----------------------------------------------------

CheckBoxCell::CheckBoxCell(cgrid* grid, int column, Rule rule)
    : QStyledItemDelegate(grid), grid_(grid), column_(column), rule_(std::move(rule)) {
    // Callers count columns from 1 and the Qt model from 0. Qt does not take ownership of a column
    // delegate; the grid owns this one as its QObject parent.
    grid->setItemDelegateForColumn(column - 1, this);
}

bool CheckBoxCell::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool space =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    // A cell that is not checkable, and every other event, gets the standard handling. The
    // position of a release is not tested, so one anywhere in the cell counts.
    if (!(click || space) || !(model->flags(index) & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The base class is not called as well, since its own handling of a checkable cell could flip
    // the tick a second time.
    toggle(index.row() + 1);
    return true;
}

void CheckBoxCell::toggle(int row) {
    QAbstractItemModel* model = grid_->model();
    const QModelIndex index = model->index(row - 1, column_ - 1);
    if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return;
    // Has to come before the rule: making the cell current is what puts the grid's cursor on the
    // row the rule reads and writes.
    grid_->setCurrentIndex(index);
    const bool ticked = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    // The new tick is stored before the rule runs, so a rule reading the field sees the state
    // after the click. If the model refuses it, neither the rule nor the requery happens.
    if (!model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole)) return;
    db::Cursor* cursor = grid_->recordSource();
    if (cursor && !cursor->eof() && rule_) rule_(*cursor);
    grid_->requery();
}

TextBoxCell::TextBoxCell(cgrid* grid, int column, Rule rule)
    : QStyledItemDelegate(grid), grid_(grid), column_(column), rule_(std::move(rule)) {
    grid->setItemDelegateForColumn(column - 1, this);
}

void TextBoxCell::setModelData(QWidget* editor, QAbstractItemModel*,
                               const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    // Qt declares setModelData const, while leave changes the grid's state, hence the cast. The
    // base version is not called, so the rule alone decides what is stored.
    if (!const_cast<TextBoxCell*>(this)->leave(index.row() + 1, line->text())) {
        // Refused: the cell is edited again and nothing was written.
        QPointer<cgrid> grid = grid_;
        // Qt calls setModelData while the editor is still closing, so reopening the cell waits for
        // the next turn of the event loop. The grid may be gone by then, which the QPointer
        // detects.
        QTimer::singleShot(0, grid_, [grid, index] {
            if (grid) grid->edit(index);
        });
    }
}

bool TextBoxCell::leave(int row, const QString& text) {
    Decimal value;
    try {
        // Parsing comes first, so a refused text leaves the current cell, the cursor and the
        // fields untouched.
        value = Decimal::parse(text.trimmed().toStdString());
    } catch (...) {
        return false;
    }
    const QModelIndex index = grid_->model()->index(row - 1, column_ - 1);
    grid_->setCurrentIndex(index);
    db::Cursor* cursor = grid_->recordSource();
    if (!cursor || cursor->eof()) return false;
    // A number other than the one shown is the user's edit.
    const std::string field = grid_->column(column_).field.toStdString();
    // Has to be worked out before the rule, which may overwrite the same field. If 10 is shown,
    // typing 12 is a change and typing 10 is not. A column whose field the cursor lacks counts as
    // changed.
    const bool changed = cursor->fieldIndex(field) < 0 || cursor->value(field).asDecimal() != value;
    // Runs even when the number is unchanged, so a rule must cope with being applied again to the
    // same value.
    if (rule_) rule_(*cursor, value);
    // The rows are read again for what the rule changed; the current cell
    // stays the one left, so that Tab moves on from it along the row.
    grid_->requery();
    // The row is taken from the grid after the requery; a negative one means there is no current
    // cell to restore.
    if (const int at = grid_->currentIndex().row(); at >= 0)
        grid_->setCurrentIndex(grid_->model()->index(at, column_ - 1));
    if (changed) grid_->noteCellEdited(row, column_);
    return true;
}

// --- receipts ---------------------------------------------------------------

CheckBoxCell* ar5_checkbox(cgrid* grid, int column, ReceiptHost& host) {
    return new CheckBoxCell(grid, column, [&host](db::Cursor& c) {
        PaymentRow row = readPayment(c);
        // The total of the other rows is computed from the row as stored, before the rule alters
        // c8. The tick is already in the cursor, so a newly selected row's old c8 is in the host's
        // sum and is taken out again.
        ar5SelectChanged(row, host.txtamount(), otherApplied(host, readPayment(c)));
        writePayment(c, row);
        receiptRule(host);
    });
}

TextBoxCell* ar5_textbox(cgrid* grid, int column, ReceiptHost& host) {
    return new TextBoxCell(grid, column, [&host](db::Cursor& c, const Decimal& edited) {
        PaymentRow row = readPayment(c);
        ar5AmountLeft(row, edited, host.txtamount(), otherApplied(host, row));
        // c8 has to be stored before receiptRule, which has the host sum it over the selected
        // rows.
        c.replace("c8", Value::numeric(row.c8));
        receiptRule(host);
    });
}

// --- payments ---------------------------------------------------------------

CheckBoxCell* pa5_checkbox(cgrid* grid, int column, PaymentHost& host) {
    return new CheckBoxCell(grid, column, [&host](db::Cursor& c) {
        PaymentRow row = readPayment(c);
        pa5SelectChanged(row);
        writePayment(c, row);
        // Here the payment amount follows from the selected rows, whereas in the receipt cells the
        // host's amount is an input to the rule. The sum is taken after the write so that it
        // includes this row.
        const Decimal amount = host.updateamount(true);
        host.setTxtamount(amount);
        host.setApplyBoxesEnabled(pa5ApplyBoxesEnabled(host.chkapplycreditnote(),
                                                       host.chkapplyonaccount(),
                                                       host.chkapplypaymentcustomer(), amount));
    });
}

TextBoxCell* pa5_textbox(cgrid* grid, int column, PaymentHost& host) {
    return new TextBoxCell(grid, column, [&host](db::Cursor& c, const Decimal& edited) {
        PaymentRow row = readPayment(c);
        // The same amount rule serves pa5a_textbox; the difference is that this cell also passes
        // the new total to its host.
        pa5AmountLeft(row, edited);
        writePayment(c, row);
        host.setTxtamount(host.updateamount(true));
    });
}

CheckBoxCell* pa5a_checkbox(cgrid* grid, int column) {
    return new CheckBoxCell(grid, column, [](db::Cursor& c) {
        PaymentRow row = readPayment(c);
        pa5aSelectChanged(row);
        writePayment(c, row);
    });
}

TextBoxCell* pa5a_textbox(cgrid* grid, int column) {
    return new TextBoxCell(grid, column, [](db::Cursor& c, const Decimal& edited) {
        PaymentRow row = readPayment(c);
        pa5AmountLeft(row, edited);
        writePayment(c, row);
    });
}

// --- receiving --------------------------------------------------------------

CheckBoxCell* part56_checkbox(cgrid* grid, int column, ReceivingHost& host) {
    return new CheckBoxCell(grid, column, [&host](db::Cursor& c) {
        ReceivingRow row = readReceiving(c);
        part56SelectChanged(row, host.orderLines(), host.companyOption(2), host.today());
        writeReceiving(c, row);
        // Comes after the write, so the host can work from the row's new quantities and cost.
        host.recalculatecost();
    });
}

TextBoxCell* part56_textbox(cgrid* grid, int column, ReceivingHost& host) {
    return new TextBoxCell(grid, column, [&host](db::Cursor& c, const Decimal& edited) {
        ReceivingRow row = readReceiving(c);
        part56ReceivedLeft(row, edited, host.companyOption(3));
        writeReceiving(c, row);
        host.recalculatecost();
    });
}

TextBoxCell* part56_cost_textbox(cgrid* grid, int column, CostHost& host) {
    // The field name is looked up once, when the cell is made, so the column must already be bound
    // to its field. The rule keeps its own copy of the name.
    const std::string field = grid->column(column).field.toStdString();
    return new TextBoxCell(grid, column, [&host, field](db::Cursor& c, const Decimal& edited) {
        c.replace(field, Value::numeric(edited));
        host.recalculatecost();
    });
}

CheckBoxCell* part56x_checkbox(cgrid* grid, int column, CostHost& host) {
    // The rule ignores the cursor because toggle has already stored the tick; only the host's cost
    // has to follow.
    return new CheckBoxCell(grid, column, [&host](db::Cursor&) { host.recalculatecost(); });
}

CheckBoxCell* py721cex_checkbox(cgrid* grid, int column, CostHost& host) {
    return new CheckBoxCell(grid, column, [&host](db::Cursor&) { host.recalculatecost(); });
}

// --- repair-order lines -----------------------------------------------------

CheckBoxCell* oefrm_checkbox(cgrid* grid, int column, bool option47) {
    // option47 is copied into the rule, so a later change of the option does not reach an existing
    // cell.
    return new CheckBoxCell(grid, column, [option47](db::Cursor& c) {
        ProductLineRow row = readProduct(c);
        oefrmSelectChanged(row, option47);
        writeProduct(c, row);
    });
}

TextBoxCell* oefrm_textbox(cgrid* grid, int column) {
    return new TextBoxCell(grid, column, [](db::Cursor& c, const Decimal& edited) {
        ProductLineRow row = readProduct(c);
        oefrmOrderLeft(row, edited);
        writeProduct(c, row);
    });
}

CheckBoxCell* oelabor_checkbox(cgrid* grid, int column) {
    return new CheckBoxCell(grid, column, [](db::Cursor& c) {
        LabourLineRow row{flag(c, "oe200"), num(c, "oehrs"), flag(c, "dirty")};
        oelaborSelectChanged(row);
        // oe200 is left out because the tick itself was stored before the rule ran.
        c.replace({{"oehrs", Value::numeric(row.oehrs)}, {"dirty", Value::logical(row.dirty)}});
    });
}

// --- approval and transport -------------------------------------------------

CheckBoxCell* tmfrm_checkbox(cgrid* grid, int column, db::Cursor& tm001x,
                             framework::MessageService& messages) {
    return new CheckBoxCell(grid, column, [&tm001x, &messages](db::Cursor& c) {
        PunchRow row = readPunch(c);
        const std::optional<Decimal> hours = tmfrmSelectChanged(row);
        // No value means this tick calls for no change of hours, so neither the shared table nor
        // the grid's row is written.
        if (!hours) return;
        // The shared table is written first and the grid's row follows only on success; otherwise
        // the grid would show approved hours that the table does not hold.
        const SharedRowWrite outcome = writeApprovedHours(tm001x, row.tmrecno, *hours);
        if (outcome == SharedRowWrite::Written) c.replace("tmapprovedhrs", Value::numeric(*hours));
        tellIfNotWritten(messages, outcome);
    });
}

TextBoxCell* tmfrm_textbox(cgrid* grid, int column, db::Cursor& tm001x,
                           framework::MessageService& messages) {
    return new TextBoxCell(
        grid, column, [&tm001x, &messages](db::Cursor& c, const Decimal& edited) {
            PunchRow row = readPunch(c);
            // Unlike the tick, a typed number always yields hours, so each accepted edit attempts
            // the shared write, even if the number is unchanged.
            const Decimal hours = tmfrmApprovedLeft(row, edited);
            const SharedRowWrite outcome = writeApprovedHours(tm001x, row.tmrecno, hours);
            if (outcome == SharedRowWrite::Written)
                c.replace("tmapprovedhrs", Value::numeric(hours));
            tellIfNotWritten(messages, outcome);
        });
}

CheckBoxCell* ve9_checkbox(cgrid* grid, int column, db::Cursor& ve001,
                           framework::MessageService& messages) {
    const std::string field = grid->column(column).field.toStdString();
    return new CheckBoxCell(grid, column, [&ve001, &messages, field](db::Cursor& c) {
        TransportRow row{flag(c, field.c_str()), c.text("ve1f5"), num(c, "recnum_ve1").scaled(0)};
        // If there is nothing to ask, the tick stays as toggle stored it.
        if (!transportAsks(row)) return;
        const int answer = messages.messageBox(
            QString::fromStdString(transportQuestion(row.ve1f5)),
            framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
            QString::fromUtf8(kTransportQuestionTitle));
        // Copied before ve9Answered is handed the row, so that takeOffTransport gets the same
        // transport the user was asked about.
        const std::string transport = row.ve1f5;
        const bool yes = ve9Answered(row, answer == framework::mb::kAnswerYes);
        if (yes) {
            const SharedRowWrite outcome = takeOffTransport(ve001, row.recnum_ve1, transport);
            tellIfNotWritten(messages, outcome);
            if (outcome == SharedRowWrite::Written) c.replace("ve1f5", Value::character(""));
        }
        // Once the question has been asked, the tick is cleared whatever the answer, and also
        // after a failed write. The box works as a trigger here, not as a stored choice.
        c.replace(field, Value::logical(false));
    });
}

CheckBoxCell* plain_checkbox(cgrid* grid, int column) {
    // toggle tests the rule before calling it, so an empty one leaves just the stored tick and the
    // requery.
    return new CheckBoxCell(grid, column, {});
}

}  // namespace torq::shell::ui
