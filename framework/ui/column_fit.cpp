// The fitting of a list's columns to its viewport: the shares, the headings'
// floors and the last column's stretch.
#include "framework/ui/column_fit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace torq::framework::ui {

// Divides the width of a list's viewport among its shown columns and does so again whenever the
// viewport is resized. Wanted widths and the keep-whole marks are stored by logical column number,
// so moving columns does not mix them up; fit reads both and sets the header's sections.
ColumnFit::ColumnFit(QTreeView* list, std::vector<int> widths)
    : ColumnFit(list, list->header(), std::move(widths)) {}

ColumnFit::ColumnFit(QTableView* list, std::vector<int> widths)
    : ColumnFit(list, list->horizontalHeader(), std::move(widths)) {}

ColumnFit::ColumnFit(QAbstractItemView* list, QHeaderView* header, std::vector<int> widths)
    : QObject(list), list_(list), header_(header), widths_(std::move(widths)) {
    // The object is a child of the list and goes with it, so the filter needs no removal.
    list->viewport()->installEventFilter(this);
}

void ColumnFit::keepWhole(std::initializer_list<int> columns) {
    for (const int c : columns) {
        if (c < 0) continue;
        // Grows on demand; marks are only ever added, and columns beyond the end count as
        // unmarked.
        if (size_t(c) >= whole_.size()) whole_.resize(size_t(c) + 1, false);
        whole_[size_t(c)] = true;
    }
    fit();
}

void ColumnFit::takeWidths() {
    // A hidden section reports 0, which fit later replaces by the heading's own width.
    widths_.assign(size_t(header_->count()), 0);
    for (int i = 0; i < header_->count(); ++i) widths_[size_t(i)] = header_->sectionSize(i);
    fit();
}

void ColumnFit::fit() {
    const int room = list_->viewport()->width();
    if (room <= 0) return;
    // The shown columns in the order they stand.
    std::vector<int> shown;
    for (int v = 0; v < header_->count(); ++v) {
        const int logical = header_->logicalIndex(v);
        if (!header_->isSectionHidden(logical)) shown.push_back(logical);
    }
    if (shown.empty()) return;
    const size_t n = shown.size();
    std::vector<int> want(n), floor(n), width(n);
    qint64 given = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t c = size_t(shown[i]);
        const int heading = header_->sectionSizeHint(shown[i]);
        want[i] = c < widths_.size() && widths_[c] > 0 ? widths_[c] : heading;
        const bool whole = c < whole_.size() && whole_[c];
        floor[i] = std::max(heading, whole ? want[i] : 0);
        want[i] = std::max(want[i], floor[i]);
        given += want[i];
    }
    int used = 0;
    for (size_t i = 0; i < n; ++i) {
        // Wants of 100, 200 and 100 in a room of 300 become 75, 150 and 75. The division runs only
        // when given exceeds the positive room, so it never divides by zero; 64 bits hold the
        // product.
        const int share = room >= given ? want[i] : int(qint64(want[i]) * room / given);
        width[i] = std::max(share, floor[i]);
        used += width[i];
    }
    // What the floors took over the room comes off the columns with the
    // most to spare.
    while (used > room) {
        size_t most = 0;
        for (size_t i = 1; i < n; ++i)
            if (width[i] - floor[i] > width[most] - floor[most]) most = i;
        const int spare = width[most] - floor[most];
        // Every column is at its floor, so the columns stay wider than the viewport.
        if (spare <= 0) break;
        const int take = std::min(spare, used - room);
        width[most] -= take;
        used -= take;
    }
    // Also picks up the pixels lost to rounding down.
    if (used < room) width[n - 1] += room - used;
    for (size_t i = 0; i < n; ++i) header_->resizeSection(shown[i], width[i]);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed, and the list still receives it.
    if (event->type() == QEvent::Resize && watched == list_->viewport()) fit();
    return QObject::eventFilter(watched, event);
}

}  // namespace torq::framework::ui
