// The ".XML" step driven headless: nothing without a kind, the dialog asked
// again while the path holds a blank, the question and the replace question
// answered No, the file written owner-only with the status bar's account,
// and a write that fails reported with nothing in place.
#include "payroll/ui/t4_xml_export.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "framework/message_service.h"
#include "framework/ui/cctllib.h"
#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using torq::testing::readFile;
using ui::T4XmlOutcome;
using ui::T4XmlRequest;

// Fixture that swaps the shared save dialog for a script, so no window opens. A call adds one to
// dialogs and takes the front entry of paths; once paths is empty it returns an empty QString,
// which the export takes as a cancelled dialog.
class T4XmlExportTest : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before context and the tables are used.
        if (HasFatalFailure()) return;
        // The hook outlives the test and the lambda below captures this, so the previous function
        // is kept for TearDown to put back.
        saved_ = framework::ui::chooserDialogs().save;
        framework::ui::chooserDialogs().save = [this](QWidget*, const QString&, const QString&) {
            ++dialogs;
            if (paths.empty()) return QString();
            const QString next = paths.front();
            paths.erase(paths.begin());
            return next;
        };
        form = std::make_unique<framework::ui::cbaseform>(context);
        request.year = 2024;
        request.companyName = "A&B Motors";
        // The employer's number and address and the transmitter, which every
        // return carries.
        append("de001", {{"de1b6", Value::character("123456789RC0001")},
                         {"de108", Value::character("416-555-1234")},
                         {"de142", Value::character("Pat Clerk")},
                         {"de102", Value::character("100 Main Street")},
                         {"de104", Value::character("Toronto")},
                         {"de105", Value::character("ON")},
                         {"de107", Value::character("M5V 2T6")}});
        // This row's py208 is the number that the refusal test further down blanks.
        append("py002", {{"py200", Value::character(kCompany)},
                         {"py208", Value::character("123456789RP0001")}});
    }
    void TearDown() override {
        framework::ui::chooserDialogs().save = saved_;
        // This is the form's own release, not the one of unique_ptr, so reset still has an object
        // to destroy. Both run before the base TearDown, because the form was built on context.
        if (form) form->release();
        form.reset();
        PayrollScreenTest::TearDown();
    }
    QString path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::vector<QString> paths;  // what the dialog hands back, in turn
    int dialogs = 0;
    T4XmlRequest request;
    std::unique_ptr<framework::ui::cbaseform> form;

  private:
    decltype(framework::ui::chooserDialogs().save) saved_;
};

TEST_F(T4XmlExportTest, NeitherKindDoesNothingAndKeepsTheFormOpen) {
    // Clearing t4 is enough for the case, as t4a is left at its default.
    request.t4 = false;
    const ui::T4XmlExportResult r = ui::exportT4Xml(*form, request);
    EXPECT_EQ(T4XmlOutcome::NothingChosen, r.outcome);
    EXPECT_FALSE(r.closeForm());
    EXPECT_EQ(0, dialogs);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(T4XmlExportTest, APathWithABlankIsAskedAgainAndNoWritesNothing) {
    // The first name holds a blank and sends the user back to the dialog; the second is accepted,
    // hence two dialogs.
    paths = {dir.path() + "/my return.xml", path("t4.xml")};
    // The question quotes the second path, which shows that the rejected one was dropped before
    // anything was asked.
    messages.expect("ARE YOU SURE YOU WISH TO CREATE THE .XML FILE?\n  ( FILE: " + path("t4.xml") +
                        " )",
                    mb::kAnswerNo);
    const ui::T4XmlExportResult r = ui::exportT4Xml(*form, request);
    EXPECT_EQ(2, dialogs);
    EXPECT_EQ(T4XmlOutcome::Cancelled, r.outcome);
    // A cancelled export lets the form close, whereas NothingChosen keeps it open.
    EXPECT_TRUE(r.closeForm());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown[0].title.toStdString());
    // The flags are added up; with Yes and No shown, the second button, No, is the default.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_FALSE(fs::exists(path("t4.xml").toStdString()));

    // The stub now returns an empty path. The count of messages stays at the one from the first
    // run.
    paths.clear();  // cancelled: no question at all
    EXPECT_EQ(T4XmlOutcome::Cancelled, ui::exportT4Xml(*form, request).outcome);
    EXPECT_EQ(1u, messages.shown.size());
}

TEST_F(T4XmlExportTest, YesWritesTheFileOwnerOnlyAndSaysSo) {
    // T4A alone must be enough to write a file. No slips are set up, so the count in the file and
    // in the status text is 0.
    request.t4 = false;
    request.t4a = true;
    paths = {path("t4.xml")};
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    const ui::T4XmlExportResult r = ui::exportT4Xml(*form, request);
    ASSERT_EQ(T4XmlOutcome::Written, r.outcome);
    const std::string text = readFile(path("t4.xml").toStdString());
    // Position 0 means the file begins with the declaration, including its CRLF line end.
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_NE(std::string::npos, text.find("<slp_cnt>0</slp_cnt>"));
    // Comparing for equality after the mask also proves that group and others have no permission
    // bits.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(path("t4.xml").toStdString()).permissions() & fs::perms::all);
    EXPECT_EQ(("T4 return written: 0 slips in " + path("t4.xml") + ".").toStdString(),
              host.status.toStdString());
}

// The return was written, and reported as "T4 return written", with a
// blank business number and no address.
TEST_F(T4XmlExportTest, WithoutTheBusinessNumberNothingIsWrittenAndTheScreenThatSetsItIsNamed) {
    {
        // The cursor is closed again under its own alias before the export runs, so the export
        // finds the blank number in the table.
        db::Cursor& c = session_->use("py002", "no_number");
        c.goTop();
        c.replace("py208", Value::character(""));
        session_->close("no_number");
    }
    request.t4 = false;
    request.t4a = true;
    paths = {path("t4.xml")};
    // Two answers are scripted because the number is checked after the user has said Yes.
    messages.expect("ARE YOU SURE", mb::kAnswerYes)
        .expect("THE .XML FILE WAS NOT CREATED:\nThe employer's business number is not set: enter "
                "it as nine digits, RP and four digits (123456789RP0001) in the \"Employer "
                "Business Number\" box of Bank File Originators (System menu).",
                mb::kAnswerOk);
    EXPECT_EQ(T4XmlOutcome::Refused, ui::exportT4Xml(*form, request).outcome);
    EXPECT_FALSE(fs::exists(path("t4.xml").toStdString()));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(T4XmlExportTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the export looks at it.
    std::ofstream(path("t4.xml").toStdString()) << "old";
    paths = {path("t4.xml")};
    // The replace question comes first. No ends the run there, so no answer to the second question
    // is scripted.
    messages.expect("EXISTS ALREADY", mb::kAnswerNo);
    EXPECT_EQ(T4XmlOutcome::Cancelled, ui::exportT4Xml(*form, request).outcome);
    EXPECT_EQ("old", readFile(path("t4.xml").toStdString()));

    // The first run used up the scripted path, so the dialog needs a new one.
    paths = {path("t4.xml")};
    messages.expect("EXISTS ALREADY", mb::kAnswerYes).expect("ARE YOU SURE", mb::kAnswerYes);
    EXPECT_EQ(T4XmlOutcome::Written, ui::exportT4Xml(*form, request).outcome);
    EXPECT_NE("old", readFile(path("t4.xml").toStdString()));
}

TEST_F(T4XmlExportTest, AWriteThatFailsIsReportedAndLeavesNothing) {
    // The directory does not exist, so the write fails after the Yes. The export must not create
    // it either.
    paths = {path("missing/t4.xml")};
    messages.expect("ARE YOU SURE", mb::kAnswerYes)
        .expect("THE .XML FILE WAS NOT CREATED:\nTHE FILE COULD NOT BE WRITTEN", mb::kAnswerOk);
    EXPECT_EQ(T4XmlOutcome::Refused, ui::exportT4Xml(*form, request).outcome);
    EXPECT_TRUE(messages.shown.back().type & mb::kStop);
    EXPECT_FALSE(fs::exists(path("missing").toStdString()));
    EXPECT_TRUE(host.status.isEmpty());
}

}  // namespace
}  // namespace torq::payroll::testing
