// Test support for the payment and the receipt adjustment screens: the
// checks both pass alike, as the adjustment form they share behaves. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ui/adjustment_form.h"
#include "platform/report/preview_dialog.h"

namespace torq::ledger::testing {

// A double-click on row `row` (from 0) of `list`, as the user gives it: a
// click, then the double-click, on the row scrolled into view.
inline void doubleClickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    ASSERT_TRUE(list->viewport()->rect().contains(at)) << "row " << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A From that is no date (`notADate`) holds the journal's Print back:
// nothing is previewed or posted (`nothingPosted` tells), and the screen
// stays with the text to be mended.
inline void expectPrintRefusesAFromThatIsNoDate(ui::AdjustmentForm& f, const char* notADate,
                                                const std::function<bool()>& nothingPosted) {
    int previews = 0;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        ++previews;
        p.close();
    });
    f.txtStart->setText(notADate);
    f.cmdPrintClick();
    EXPECT_EQ(0, previews);
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(nothingPosted());
    EXPECT_EQ(notADate, f.txtStart->text().toStdString()) << "the text stays to be mended";
}

// An adjustment typed into the entry `openEntry` opens is dropped only when
// the user agrees, by keys and clicks as a user does it: Cancel asks
// "Discard this adjustment?" (No keeps what was typed, Yes empties the
// entry and keeps the screen), closing the window asks too (No keeps the
// screen open), and an entry nothing was typed into is cancelled without
// a question. Nothing is saved on the way (`nothingSaved` tells).
inline void expectATypedAdjustmentAsksBeforeItIsDropped(
    ui::AdjustmentForm& f, framework::testing::ScriptedMessages& messages,
    const std::function<void()>& openEntry, const std::function<bool()>& nothingSaved) {
    namespace mb = framework::mb;
    openEntry();
    ASSERT_EQ("Cancel", f.exitState());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ("Exit", f.exitState()) << "nothing typed: Cancel drops the entry at once";
    EXPECT_TRUE(messages.allAnswered());

    openEntry();
    f.txtAmount->setFocus();
    QTest::keyClicks(f.txtAmount, "-5");
    messages.expect("Discard this adjustment?", mb::kAnswerNo);
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Cancel", f.exitState());
    EXPECT_NE(-1, f.txtAmount->text().indexOf('5')) << f.txtAmount->text().toStdString();

    messages.expect("", mb::kAnswerNo);
    f.close();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased()) << "No keeps the window and what was typed";
    EXPECT_EQ("Cancel", f.exitState());

    messages.expect("Discard this adjustment?", mb::kAnswerYes);
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.hasEdits());
    EXPECT_TRUE(nothingSaved());

    // Typed again, and the window closed with Yes: it closes, unsaved.
    openEntry();
    f.txtAmount->setFocus();
    QTest::keyClicks(f.txtAmount, "-7");
    messages.expect("", mb::kAnswerYes);
    f.close();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(nothingSaved());
}

// Print is greyed while a party is chosen, the journal being of every
// party: its tip and a click on it (the status bar, `statusText`) say so
// and what to do, Cancel; what `choose` chose stays, nothing is printed.
// An entry opened (`openEntry`) keeps it greyed. Cancel until the party is
// let go gives Print back, its tip then saying what it prints. `party` is
// "customer" or "supplier".
inline void expectAGreyedPrintSaysWhyAndHowToPrint(ui::AdjustmentForm& f, const char* party,
                                                   const std::function<void()>& choose,
                                                   const std::function<void()>& openEntry,
                                                   const std::function<QString()>& statusText) {
    const QString all = QStringLiteral("all %1s").arg(QLatin1String(party));
    ASSERT_TRUE(f.cmdPrint->isEnabled());
    EXPECT_TRUE(f.cmdPrint->toolTip().contains("journal of " + all))
        << f.cmdPrint->toolTip().toStdString();
    int previews = 0;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        ++previews;
        p.close();
    });
    choose();
    ASSERT_FALSE(f.lcfilter.empty());
    ASSERT_FALSE(f.cmdPrint->isEnabled());
    const QString why = f.cmdPrint->toolTip();
    for (const QString& words :
         {"printed for " + all, QStringLiteral("waits while a %1 is chosen").arg(party),
          QStringLiteral("press Cancel")})
        EXPECT_TRUE(why.contains(words)) << why.toStdString() << " lacks " << words.toStdString();
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(why, statusText()) << "a click on the greyed Print says why on the status bar";
    EXPECT_EQ(0, previews);
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.lcfilter.empty());

    openEntry();
    ASSERT_EQ("Cancel", f.exitState());
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    EXPECT_EQ(why, f.cmdPrint->toolTip());
    for (int press = 0; press < 2; ++press) {
        EXPECT_FALSE(f.cmdPrint->isEnabled()) << "Cancel pressed " << press << " times";
        QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    }
    EXPECT_EQ("Close", f.exitState());
    EXPECT_TRUE(f.lcfilter.empty());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    EXPECT_TRUE(f.cmdPrint->toolTip().contains("journal of " + all))
        << f.cmdPrint->toolTip().toStdString();
    EXPECT_FALSE(f.isReleased());
}

// The ageing boxes of `f` cut their figures ("1050.00" showed as "050.00"):
// on a 1024x768 screen, which the screen fits whole, each shows whole what
// `choose` (a party picked as the user picks it) puts in it, and the widest
// figures the box holds, the largest and the lowest.
inline void expectTheAgeingFiguresShowWholeOnASmallScreen(ui::AdjustmentForm& f,
                                                          const std::function<void()>& choose) {
    EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f).join('\n').toStdString());
    EXPECT_EQ("", framework::testing::formAreaShortfall(f).toStdString());
    f.show();
    f.resize(framework::testing::formAreaRoomAt1024x768(f));
    QCoreApplication::processEvents();
    choose();
    ASSERT_FALSE(f.lcfilter.empty());
    for (framework::ui::ctextbox* box : f.txtAgeing) {
        EXPECT_EQ("", framework::testing::cutTextFault(box).toStdString());
        for (const char* figure : {"9999999.99", "-999999.99"}) {
            box->setValue(Value::numeric(Decimal::parse(figure)));
            EXPECT_EQ("", framework::testing::cutTextFault(box).toStdString());
        }
    }
}

}  // namespace torq::ledger::testing
