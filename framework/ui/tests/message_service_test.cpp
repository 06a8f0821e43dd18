// The standard boxes and the scripted answers tests rely on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "framework/message_service.h"
#include "framework/ui/testing/scripted_messages.h"

using namespace torq::framework;
using torq::framework::testing::ScriptedMessages;

// The empty title is replaced by the application name. The type is 48, the exclamation icon alone,
// because the OK button contributes 0.
TEST(MessageService, ErrorMsgWithOnlyAMessageShowsAnExclamationOkBoxTitledWithTheApplication) {
    ScriptedMessages messages;
    messages.expect("Disk full", mb::kAnswerOk);
    ErrorMsg(messages, "Disk full", mb::kExclamation, QString(), "Torq");
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(48, messages.shown[0].type);
    EXPECT_EQ(QString("Torq"), messages.shown[0].title);
    EXPECT_EQ(1, messages.beeps);
}

// The icon part of the type is kept and the buttons are replaced by 4, Yes and No. Type 17 is icon
// 16 plus 1 for OK/Cancel, and becomes 16 + 4 = 20. Preselecting the second button adds 256.
TEST(MessageService, YesNoAlwaysShowsYesAndNoKeepingTheCallersIcon) {
    struct Case {
        int type;
        int defaultButton;
        int shown;
    } cases[] = {
        {32, 0, 36},        // question
        {48, 0, 52},        // exclamation with Yes and No
        {17, 0, 20},        // stop icon, OK/Cancel asked for: still Yes and No
        {64, 1, 68 + 256},  // default button 1 preselects No
    };
    for (const Case& c : cases) {
        // Each case has its own script, so the box checked is the first one shown.
        ScriptedMessages messages;
        messages.expect("Post?", mb::kAnswerYes);
        YesNoOptions options;
        options.dialogType = c.type;
        options.defaultButton = c.defaultButton;
        EXPECT_TRUE(YesNo(messages, "Post?", options, "Torq")) << c.type;
        EXPECT_EQ(c.shown, messages.shown.at(0).type) << c.type;
    }
}

TEST(MessageService, YesNoIsFalseForNoAndAsksAreYouSureWithoutAMessage) {
    ScriptedMessages messages;
    messages.expect("Are you sure?", mb::kAnswerNo);
    YesNoOptions options;
    options.beep = false;
    // The empty message is replaced by the last argument.
    EXPECT_FALSE(YesNo(messages, QString(), options, "Torq", "Are you sure?"));
    EXPECT_EQ(0, messages.beeps);
}

// While the script object lives it also answers for defaultMessageService(), so code that is not
// given a service is covered too. The expected texts are parts of the messages, "Exit" within
// "Exit Torq?".
TEST(MessageService, ScriptedAnswerReachesTheCodeThatAsked) {
    ScriptedMessages messages;
    messages.expect("Exit", mb::kAnswerNo).expect("Save", mb::kAnswerCancel);
    EXPECT_EQ(mb::kAnswerNo, defaultMessageService().messageBox("Exit Torq?", 36, "Torq"));
    EXPECT_EQ(mb::kAnswerCancel, messages.messageBox("Save changes?", 35, "Torq"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST(MessageService, AnUnansweredBoxFailsTheTestInsteadOfWaiting) {
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages messages;
            answer = messages.messageBox("Delete the record?", 36, "Torq");
        },
        "unanswered message box");
    // The box still returns what Escape would give, here No for type 36.
    EXPECT_EQ(mb::kAnswerNo, answer);
}

TEST(MessageService, AnExpectationNoBoxConsumedFailsTheTest) {
    // The script reports the unused expectation when it is destroyed. The inner block makes that
    // happen while the macro is still collecting failures.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages messages;
            messages.expect("Saved", mb::kAnswerOk);
        },
        "never shown");
}

// The answer depends on the button part alone: 35 is 32 + 3, Yes/No/Cancel, while 36 is 32 + 4,
// Yes/No, and 18 is 16 + 2, Abort/Retry/Ignore.
TEST(MessageService, EscapeAnswerIsCancelNoAbortOrOkByButtons) {
    EXPECT_EQ(mb::kAnswerOk, mb::escapeAnswer(64));
    EXPECT_EQ(mb::kAnswerCancel, mb::escapeAnswer(1));
    EXPECT_EQ(mb::kAnswerCancel, mb::escapeAnswer(35));
    EXPECT_EQ(mb::kAnswerNo, mb::escapeAnswer(36));
    EXPECT_EQ(mb::kAnswerAbort, mb::escapeAnswer(18));
}
