// The cheque lists of the history screens: a table view over rows read by
// the registers' readers (Date, Check No., Amount, currency, Payable To),
// and the reprint of a current-year cheque that both history screens run.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "cheques/cheque_history.h"
#include "cheques/ui/cheque_output.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::payables::ui {

class ChequeListModel : public QAbstractTableModel {
  public:
    explicit ChequeListModel(QObject* parent, ValueSettings settings)
        : QAbstractTableModel(parent), settings_(settings) {}

    void setRows(std::vector<cheques::ChequeListRow> rows);
    // Reads the list a window at a time: up to `n` rows after `last` (from
    // the first when null). The first window is read at once, the next ones
    // as the view scrolls to the end of what it holds.
    using WindowReader = std::function<std::vector<cheques::ChequeListRow>(
        const cheques::ChequeListRow* last, int n)>;
    void setWindowReader(WindowReader reader, int windowRows);
    void setSettings(ValueSettings settings) { settings_ = settings; }
    const std::vector<cheques::ChequeListRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    std::vector<cheques::ChequeListRow> rows_;
    WindowReader reader_;
    int windowRows_ = 0;
    bool atEnd_ = true;
    ValueSettings settings_;
};

// A read-only list of whole rows over a ChequeListModel, named `name`.
QTableView* chequeListView(QWidget* parent, ChequeListModel* model, const QString& name);
// True for Enter or Return pressed on a list: the key that chooses its row
// as a double-click does.
bool isEnterKey(QEvent* event);

// Reprints the current-year register row `recno` for `form`: nothing for a
// void cheque of 0.00 (no message); else the stock chooser, with the form
// hidden meanwhile, then the cheque on the stock chosen: continuous forms
// with the stub wrapped at 50 and no batch line, sheets and envelopes with
// it, and the duplicate copy under the company option. Nothing is written.
void reprintCheque(framework::ui::cbaseform& form, long long recno,
                   const cheques::ui::ChequeDestinations& destinations);

}  // namespace torq::payables::ui
