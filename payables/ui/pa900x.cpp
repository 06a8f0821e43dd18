// The user-defined selection of cheques: the list and its hold ticks.
#include "payables/ui/pa900x.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/cheque_run.h"
#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables::ui {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s).trimmed();
}

}  // namespace

pa900x::pa900x(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("pa900x");
    setModalForm(true);
    setWindowTitle("User-Defined Selection of Checks to Print");
    // Without an argument the currency stays empty, and the list then holds only rows whose
    // currency is blank.
    if (argument) currency_ = argument->toString().trimmed();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new framework::ui::clabel(
        "Tick the checks to hold back from this run; the others print and update.", this));
    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName("grdCheques");
    grid_->setHorizontalHeaderLabels(
        {"Hold", "Check No.", "Date", "Supplier", "Payable To", "Amount"});
    grid_->verticalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grid_);
    auto* ok = new framework::ui::ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { release(); });
    // Qt sends itemChanged for changes made by code as well as by the user. The filling_ flag
    // keeps the form's own changes from being written to the queue, and the column test leaves
    // only the hold ticks.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 0) return;
        hold(item->row(), item->checkState() == Qt::Checked);
    });
}

bool pa900x::Init() {
    if (!cbaseform::Init()) return false;
    if (!session()) return false;
    fill();
    return true;
}

// Reads the whole list before touching the grid, so the queue table is needed only inside the
// inner block. The flag stays up for the entire fill; otherwise setting the ticks would write each
// row's hold straight back.
void pa900x::fill() {
    filling_ = true;
    ChequeRunChoice c;
    if (app()) c.company = app()->globals().gcdealercode.toStdString();
    c.currency = currency_.toStdString();
    // Pending rows of the currency whatever their hold, so that a hold can be cleared.
    std::vector<std::tuple<long long, bool, std::vector<QString>>> rows;
    {
        detail::ScopedTable queue(*session(), "pa007");
        for (queue->goTop(); !queue->eof(); queue->skip()) {
            // A row is passed over if it belongs to another company or currency, or if its pa710
            // is filled. Both sides are trimmed, so padding in the table does not spoil the match.
            if (detail::trimmed(queue->value("pa700").asString()) != detail::trimmed(c.company) ||
                detail::trimmed(queue->value("pa709").asString()) != detail::trimmed(c.currency) ||
                !detail::trimmed(queue->value("pa710").asString()).empty())
                continue;
            rows.push_back(
                {queue->recno(),
                 queue->value("pa7xx").asBool(),
                 {q(queue->value("pa702").asString()), q(queue->value("pa703").asDate().toDtos()),
                  q(queue->value("pa701").asString()), q(queue->value("pa704").asString()),
                  q(queue->value("pa708").asDecimal().toString(2))}});
        }
    }
    grid_->setRowCount(static_cast<int>(rows.size()));
    // This list runs parallel to the grid: recnos_[r] is the record behind grid row r. Sorting or
    // removing grid rows without changing it would put a hold on the wrong cheque.
    recnos_.clear();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& [recno, held, cells] = rows[r];
        recnos_.push_back(recno);
        auto* tick = new QTableWidgetItem;
        // The flags leave out editing, so the cell can be ticked but not typed in.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(held ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(r, 0, tick);
        // The five texts go one column to the right, as column 0 holds the tick: cells[0], the
        // cheque number, lands in column 1 and cells[4], the amount, in column 5.
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid_->setItem(r, col + 1, item);
        }
    }
    grid_->resizeColumnsToContents();
    filling_ = false;
}

// Writes the mark by record number at once, so there is nothing left for OK to save. A row outside
// the list, such as -1, is ignored. The tick is then set under the flag: a direct call needs it to
// show the new state, and without the flag that change would come back here through itemChanged.
void pa900x::hold(int row, bool held) {
    if (row < 0 || row >= static_cast<int>(recnos_.size()) || !app()) return;
    holdBack(*session(), app()->globals().gcdealercode.toStdString(), recnos_[row], held);
    filling_ = true;
    if (QTableWidgetItem* tick = grid_->item(row, 0))
        tick->setCheckState(held ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

void registerChequeSelectionForm(framework::ui::FormRegistry& forms) {
    forms.add<pa900x>("misc/pa900x");
    // As the cheque run's User Selection opens it, on the run's currency:
    // the company's country until another is chosen.
    forms.opening("misc/pa900x", {"misc/pa900: the currency", [](const framework::ui::FormContext& c) {
                      // With no application the argument is an empty text, not a missing one.
                      return std::optional<QVariant>(
                          c.app ? c.app->globals().gccountry.trimmed() : QString());
                  }});
}

}  // namespace torq::payables::ui
