// The standard boxes called with only what most callers pass: the title and
// the question they leave out come from the string table.
#include <gtest/gtest.h>

#include <functional>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::ScriptedBoxes;

TEST(StandardBoxes, TitleAndQuestionLeftOutComeFromTheStringTable) {
    const QString appName = getstring("APPNAME_LOC", kAppInclTable).trimmed();
    const QString areYouSure = getstring("AREYOUSURE_LOC");
    ASSERT_FALSE(appName.isEmpty());
    ASSERT_FALSE(areYouSure.isEmpty());
    struct Case {
        const char* what;
        std::function<void(MessageService&)> call;
        QString text;
        int type;
        QString title;
    };
    const Case cases[] = {
        {"ErrorMsg with only a message", [](MessageService& m) { ErrorMsg(m, "Disk full"); },
         "Disk full", 48, appName},
        {"ErrorMsg with options and title",
         [](MessageService& m) { ErrorMsg(m, "Disk full", mb::kStop, "Backup"); }, "Disk full", 16,
         "Backup"},
        {"YesNo without arguments", [](MessageService& m) { YesNo(m, QString()); }, areYouSure, 36,
         appName},
        {"YesNo with the caller's own default question",
         [](MessageService& m) { YesNo(m, QString(), {}, QString(), "Post the batch?"); },
         "Post the batch?", 36, appName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedBoxes boxes;
        boxes.expect(c.text, mb::kAnswerOk);
        c.call(boxes);
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_EQ(c.text, boxes.shown[0].text);
        EXPECT_EQ(c.type, boxes.shown[0].type);
        EXPECT_EQ(c.title, boxes.shown[0].title);
    }
}

}  // namespace
}  // namespace torq::framework
