// Test support for the payment and the receipt adjustment screens: the
// checks both pass alike, as the adjustment form they share behaves. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ui/adjustment_form.h"
#include "platform/report/preview_dialog.h"

namespace torq::ledger::testing {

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

}  // namespace torq::ledger::testing
