// Test support for the payment and the receipt adjustment screens: the
// checks both pass alike, as the adjustment form they share behaves. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/ui/ccontrls.h"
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

}  // namespace torq::ledger::testing
