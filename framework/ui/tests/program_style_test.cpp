// The program's style: a drop-down list opens below its box, so an unchosen
// box stays blank while its list is open, and a click on a row chooses it.
#include "framework/ui/program_style.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"

using namespace torq::framework::ui;

// Receipt Entry's and Bank Reconciliation's Bank boxes, opened with no bank
// chosen, showed "1000 BANK" in the box as if chosen while their list lay
// over it; a click away left the box blank. A plain box and the program's
// own open their list below, the box blank until a row is clicked.
TEST(ProgramStyle, ADropDownListOpensBelowItsBlankBoxAndAClickOnARowChoosesIt) {
    useProgramStyle();
    QWidget page;
    page.resize(400, 500);
    auto* layout = new QVBoxLayout(&page);
    auto* plain = new QComboBox(&page);
    plain->addItem("1000  BANK");
    plain->addItem("1010  SAVINGS");
    plain->setCurrentIndex(-1);
    auto* own = new ccombobox(&page);
    own->setColumnCount(2);
    own->setRows({{"1000", "BANK"}, {"1010", "SAVINGS"}});
    layout->addWidget(plain);
    layout->addWidget(own);
    layout->addStretch();
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    for (QComboBox* box : {plain, static_cast<QComboBox*>(own)}) {
        SCOPED_TRACE(box == plain ? "plain box" : "program's box");
        ASSERT_EQ(-1, box->currentIndex());
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget* list = box->view()->window();
        ASSERT_TRUE(list->isVisible());
        const int boxBottom = box->mapToGlobal(QPoint(0, box->height())).y();
        EXPECT_GE(list->geometry().top(), boxBottom - 2);
        EXPECT_EQ(-1, box->currentIndex());
        EXPECT_TRUE(box->currentText().isEmpty());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect row = box->view()->visualRect(box->model()->index(1, 0));
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(1, box->currentIndex());
    }
}

// A list left at the toolkit's ten rows shows fifteen; one its screen sized
// keeps its size.
TEST(ProgramStyle, AListShowsFifteenRowsUnlessItsScreenSizedIt) {
    useProgramStyle();
    QWidget page;
    auto* plain = new QComboBox(&page);
    auto* sized = new QComboBox(&page);
    sized->setMaxVisibleItems(12);
    page.show();
    EXPECT_EQ(15, plain->maxVisibleItems());
    EXPECT_EQ(12, sized->maxVisibleItems());
}
