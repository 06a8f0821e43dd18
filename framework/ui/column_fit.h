// Fits a list's shown columns to the width of its viewport, so that no list
// needs a sideways scroll bar for the columns it shows.
#pragma once

#include <QObject>
#include <initializer_list>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QTableView;
class QTreeView;

namespace torq::framework::ui {

// Owned by the list it fits, and fits it again whenever the list's viewport
// changes size. Each shown column wants a width (pixels): with room over,
// the columns take what they want and the last shown one takes the rest;
// with too little room, each takes its share of the room in proportion to
// what it wants, never narrower than its heading, nor than what it wants
// when kept whole, and what those floors take over the room comes off the
// columns with the most to spare. Only when the floors alone exceed the
// room do the columns reach past it. Hidden columns are passed over; a
// shown column with no wanted width wants its heading's width.
class ColumnFit : public QObject {
  public:
    ColumnFit(QTreeView* list, std::vector<int> widths = {});
    ColumnFit(QTableView* list, std::vector<int> widths = {});

    // The columns that are never narrower than what they want (a column of
    // amounts that must show each amount whole).
    void keepWhole(std::initializer_list<int> columns);
    // The columns' present widths become what they want, then the list is
    // fitted: after a load that set them (a grid bound to new rows).
    void takeWidths();
    void fit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ColumnFit(QAbstractItemView* list, QHeaderView* header, std::vector<int> widths);

    QAbstractItemView* list_;
    QHeaderView* header_;
    std::vector<int> widths_;
    std::vector<bool> whole_;
};

}  // namespace torq::framework::ui
