// A list's columns fitted to its width, on a tree and on a table: room
// over goes to the last shown column, too little room is shared out above
// the headings' floors and the whole columns' wants, hidden columns are
// passed over, and a resize fits again.
#include "framework/ui/column_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>
#include <numeric>
#include <vector>

using namespace torq::framework::ui;

namespace {

struct Case {
    const char* name;
    std::vector<QString> headings;
    std::vector<int> want;    // pixels
    std::vector<int> whole;   // columns kept whole
    std::vector<int> hidden;  // columns hidden
    int room;                 // the list's width
};

// The same list as a tree and as a table, its header and its fit.
struct List {
    std::unique_ptr<QAbstractItemView> view;
    QHeaderView* header = nullptr;
    ColumnFit* fit = nullptr;
};

List makeList(bool tree, const Case& c) {
    List l;
    const int n = int(c.headings.size());
    QStringList headings;
    for (const QString& h : c.headings) headings << h;
    if (tree) {
        auto* t = new QTreeWidget;
        t->setRootIsDecorated(false);
        t->setColumnCount(n);
        t->setHeaderLabels(headings);
        new QTreeWidgetItem(t, QStringList(headings.size(), "x"));
        l.view.reset(t);
        l.header = t->header();
        l.fit = new ColumnFit(t, c.want);
    } else {
        auto* t = new QTableWidget(1, n);
        t->setHorizontalHeaderLabels(headings);
        l.view.reset(t);
        l.header = t->horizontalHeader();
        l.fit = new ColumnFit(t, c.want);
    }
    l.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const int h : c.hidden) l.header->setSectionHidden(h, true);
    for (const int w : c.whole) l.fit->keepWhole({w});
    return l;
}

int shownTotal(const QHeaderView* header) {
    int total = 0;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i)) total += header->sectionSize(i);
    return total;
}

class ColumnFitTest : public ::testing::TestWithParam<bool> {};

TEST_P(ColumnFitTest, ShownColumnsFillTheWidthAboveTheirFloors) {
    const QString longHeading = "Remarks and/or Check No.";
    const Case cases[] = {
        {"room over goes to the last", {"A", "B", "C"}, {60, 50, 40}, {}, {}, 400},
        {"too little room is shared", {"A", "B", "C"}, {300, 300, 300}, {}, {}, 330},
        {"a long heading keeps its floor", {"A", "B", longHeading}, {300, 300, 20}, {}, {}, 330},
        {"a whole column keeps its want", {"A", "B", "C"}, {300, 150, 150}, {1}, {}, 330},
        {"a hidden column is passed over",
         {"A", "B", "C", "D"},
         {100, 900, 100, 100},
         {},
         {1},
         330},
        {"a column with no want wants its heading", {"A", longHeading}, {80}, {}, {}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List l = makeList(GetParam(), c);
        l.view->resize(c.room, 200);
        l.view->show();
        QApplication::processEvents();
        const QHeaderView* h = l.header;
        const int room = l.view->viewport()->width();
        ASSERT_GT(room, 0);
        EXPECT_EQ(room, shownTotal(h));
        EXPECT_FALSE(l.view->horizontalScrollBar()->isVisible());
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            EXPECT_GE(h->sectionSize(i), h->sectionSizeHint(i)) << i;
        }
        for (const int w : c.whole) EXPECT_GE(h->sectionSize(w), c.want[size_t(w)]) << w;
        const int last = int(c.headings.size()) - 1;
        const int wanted = std::accumulate(c.want.begin(), c.want.end(), 0);
        if (wanted < room && c.hidden.empty() && c.want.size() == c.headings.size()) {
            // Every column but the last at its want, the last taking the rest.
            for (int i = 0; i < last; ++i) EXPECT_EQ(c.want[size_t(i)], h->sectionSize(i)) << i;
            EXPECT_EQ(room - (wanted - c.want[size_t(last)]), h->sectionSize(last));
        }
    }
}

TEST_P(ColumnFitTest, TooLittleRoomIsSharedInProportionToTheWants) {
    const Case c{"shares", {"A", "B"}, {600, 200}, {}, {}, 220};
    List l = makeList(GetParam(), c);
    l.view->resize(c.room, 200);
    l.view->show();
    QApplication::processEvents();
    const int room = l.view->viewport()->width();
    // Three to one, give or take the pixel the rounding leaves to the last.
    EXPECT_NEAR(room * 3 / 4, l.header->sectionSize(0), 1);
    EXPECT_NEAR(room / 4, l.header->sectionSize(1), 1);
}

TEST_P(ColumnFitTest, FloorsWiderThanTheRoomStandAsTheyAre) {
    const QString longHeading = "Remarks and/or Check No.";
    const Case c{"floors over", {longHeading, longHeading, longHeading}, {10, 10, 10}, {}, {}, 120};
    List l = makeList(GetParam(), c);
    l.view->resize(c.room, 200);
    l.view->show();
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) EXPECT_GE(l.header->sectionSize(i), l.header->sectionSizeHint(i));
}

TEST_P(ColumnFitTest, AResizeAndTakingNewWidthsFitAgain) {
    const Case c{"resize", {"A", "B"}, {100, 100}, {}, {}, 500};
    List l = makeList(GetParam(), c);
    l.view->resize(c.room, 200);
    l.view->show();
    QApplication::processEvents();
    l.view->resize(150, 200);
    QApplication::processEvents();
    EXPECT_EQ(l.view->viewport()->width(), shownTotal(l.header));
    EXPECT_LT(l.header->sectionSize(0), 100);
    // A load that set its own widths: they become the wants.
    l.view->resize(400, 200);
    QApplication::processEvents();
    l.header->resizeSection(0, 60);
    l.header->resizeSection(1, 90);
    l.fit->takeWidths();
    EXPECT_EQ(60, l.header->sectionSize(0));
    EXPECT_EQ(l.view->viewport()->width() - 60, l.header->sectionSize(1));
    // and stay the wants when the list changes size again.
    l.view->resize(450, 200);
    QApplication::processEvents();
    EXPECT_EQ(60, l.header->sectionSize(0));
}

INSTANTIATE_TEST_SUITE_P(TreeAndTable, ColumnFitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Tree" : "Table";
                         });

}  // namespace
