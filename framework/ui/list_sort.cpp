// The sort of a whole list between the screen's events, with its progress.
#include "framework/ui/list_sort.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/db/db_error.h"

namespace torq::framework::ui {

// Reads a list's rows into memory in chunks, one read per zero-delay timer event so that clicks
// and repaints run in between, then orders them in one call. start() queues the first step(), and
// each step() queues the next until a short chunk ends the reading. running_ is the switch they
// share: once cancel() clears it, a step still queued returns without reading.
ListSort::ListSort(std::shared_ptr<RowSource> source, Order order, QWidget* parent)
    : QObject(parent), source_(std::move(source)), order_(std::move(order)) {}

ListSort::~ListSort() {
    if (progress_) progress_->deleteLater();
}

void ListSort::start() {
    if (running_ || !source_) return;
    running_ = true;
    rows_.clear();
    total_ = source_->count();
    auto* parent = qobject_cast<QWidget*>(this->parent());
    // Without a count the maximum is 0, which QProgressDialog shows as a busy bar.
    progress_ =
        new QProgressDialog("Sorting ...", "Cancel", 0,
                            total_ ? int(std::min<long long>(*total_, INT_MAX)) : 0, parent);
    progress_->setWindowTitle("Sort");
    progress_->setWindowModality(Qt::NonModal);
    progress_->setMinimumDuration(300);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, &ListSort::cancel);
    QTimer::singleShot(0, this, &ListSort::step);
}

void ListSort::cancel() {
    if (!running_) return;
    running_ = false;
    rows_.clear();
    if (progress_) progress_->hide();
    emit cancelled();
}

void ListSort::step() {
    if (!running_) return;
    std::vector<ListRow> chunk;
    try {
        chunk = source_->after(rows_.empty() ? nullptr : &rows_.back(), kChunk);
    } catch (const db::DbError&) {
        cancel();
        return;
    }
    for (ListRow& r : chunk) rows_.push_back(std::move(r));
    if (progress_ && total_)
        progress_->setValue(
            int(std::min<long long>(static_cast<long long>(rows_.size()), *total_)));
    // A full chunk may not be the last: 5000 rows come as 2048, 2048 and 904, and the 904 ends the
    // reading. After exactly 4096 rows a third, empty read ends it.
    if (int(chunk.size()) == kChunk) {
        QTimer::singleShot(0, this, &ListSort::step);
        return;
    }
    order_(rows_);
    running_ = false;
    if (progress_) progress_->hide();
    emit finished();
}

}  // namespace torq::framework::ui
