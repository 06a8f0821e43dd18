// Scope guards unwound by an error on its way to the error handler: each
// puts back what it changed, nested ones in reverse order, before the
// handler runs, and the handler's status section sees the settings as they
// were put back.
#include <gtest/gtest.h>

#include "framework/cursor_procedures.h"
#include "framework/environment.h"
#include "framework/error_handler.h"
#include "framework/utility.h"
#include "platform/db/db_error.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::ErrorFixture;
using testing::RecordingHandler;
using testing::ScriptedBoxes;

class Status : public StatusText {
  public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }
    QString text_ = "Ready";
};

TEST(ErrorGuards, EveryGuardPutsBackWhatItChangedBeforeTheHandlerRuns) {
    ErrorFixture fixture;
    ScriptedBoxes boxes;
    RecordingHandler handler({&boxes, &fixture.location(), nullptr, nullptr});
    auto work = fixture.newSession();
    work->use("gl003", "accounts");
    work->use("gl003", "journal");
    work->select("accounts");
    FormatSettings format;
    GlobalSettings global;
    const RuntimeContext context{work.get(), &format, &global};
    Status status;

    QStringList seenInside;
    boxes.expect("Batch is out of balance", mb::kAnswerOk, [&] {
        // The handler's question comes after the guards went.
        seenInside << status.text() << QString::fromStdString(work->selected().alias())
                   << (work->settings().exact ? "EXACT" : "exact off")
                   << QString::number(format.decimals);
    });
    const bool finished = guardedCall("gl_frm.cmdpost.click", [&] {
        cmessage posting(status, "Posting batch ...");
        cset exact(context, "EXACT", "ON");
        cset decimals(context, "DECIMALS", 4);
        cselect journal(*work, "journal");
        {
            cset moreDecimals(context, "DECIMALS", 6);
            cmessage line(status, "Posting line 3");
            cselect accounts(*work, "accounts");
            EXPECT_EQ(6, format.decimals);
            throw AppError(errnum::kRowRuleViolated, "Batch is out of balance");
        }
    });

    EXPECT_FALSE(finished);
    EXPECT_EQ(QStringList({"Ready", "accounts", "exact off", "2"}), seenInside);
    EXPECT_EQ("Ready", status.text());
    EXPECT_EQ("accounts", work->selected().alias());
    EXPECT_FALSE(work->settings().exact);
    EXPECT_EQ(2, format.decimals);
}

}  // namespace
}  // namespace torq::framework
