// A pick list with nothing to offer says where its entries are kept, and
// stops saying it once it has some.
#include <gtest/gtest.h>
#include <QComboBox>

#include "framework/ui/empty_list_hint.h"

using namespace torq::framework::ui;

TEST(EmptyListHint, AListOfBlankRowsShowsWhereItsEntriesAreKeptUntilItHasOne) {
    const QString hint = "No technicians on file: they are kept in the Technicians table.";
    QComboBox box;
    box.setToolTip("Technician");
    box.addItem(QString());
    box.addItem("   ");
    box.setCurrentIndex(1);
    hintWhenEmpty(box, hint);
    EXPECT_EQ(-1, box.currentIndex());
    EXPECT_EQ(hint, box.placeholderText());
    EXPECT_EQ(hint, box.toolTip());

    box.clear();
    box.addItem("T01 PAT SMITH");
    box.addItem(QString());
    hintWhenEmpty(box, hint);
    EXPECT_EQ(QString(), box.placeholderText());
    EXPECT_EQ(QString("Technician"), box.toolTip());

    // A brief text stands in the box, the whole hint in its tool tip.
    box.clear();
    hintWhenEmpty(box, hint, "No technicians on file");
    EXPECT_EQ(QString("No technicians on file"), box.placeholderText());
    EXPECT_EQ(hint, box.toolTip());
}
