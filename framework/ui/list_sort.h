// A sort of a whole list into an order no index gives: the rows are read
// from their source a chunk at a time between the screen's events, under a
// progress window that says the list is being sorted and offers Cancel, then
// put in order in memory. The screen stays responsive meanwhile and the grid
// keeps showing the list as it was until the sorted rows are handed over.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/row_source.h"

class QProgressDialog;
class QWidget;

namespace torq::framework::ui {

class ListSort : public QObject {
    Q_OBJECT

  public:
    // Puts the rows in their new order, in place.
    using Order = std::function<void(std::vector<ListRow>&)>;
    // Rows read between two events.
    static constexpr int kChunk = 2048;

    // `parent` is the screen the progress window stands over; the sort
    // belongs to it and ends with it.
    ListSort(std::shared_ptr<RowSource> source, Order order, QWidget* parent);
    ~ListSort() override;

    // Starts reading; returns at once.
    void start();
    // Stops a running sort: cancelled() follows, and nothing is handed over.
    void cancel();
    bool running() const { return running_; }
    // The rows in their new order, once finished() has come (once).
    std::vector<ListRow> takeRows() { return std::move(rows_); }

  signals:
    void finished();
    void cancelled();

  private:
    void step();
    std::shared_ptr<RowSource> source_;
    Order order_;
    std::vector<ListRow> rows_;
    std::optional<long long> total_;
    QPointer<QProgressDialog> progress_;
    bool running_ = false;
};

}  // namespace torq::framework::ui
