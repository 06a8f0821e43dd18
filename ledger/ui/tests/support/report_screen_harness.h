// Test support for the sub-ledgers' report screens (payables and
// receivables alike): the application, scripted messages, form registry and
// context a screen opens in; the report platform's prompts answered from a
// script and its messages kept; a click read through the window it opens;
// the preview of an open-item report read row by row.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ui/open_item_report.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"

namespace torq::ledger::testing {

// A message the report platform showed.
struct ReportMessage {
    report::MessageIcon icon;
    std::string title, text;
    bool fileComplete;  // the file was there, whole, when the message showed
};

// A fixture's second base: what a report screen's test opens it with.
class ReportScreenHarness {
  public:
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts;
    std::vector<ReportMessage> shown;
    std::string lastFile;  // the file whose completeness `shown` notes
    const Date today = Date::today();

    // The context on `location` with the application, messages and forms.
    void wireContext(db::Location& location);
    // The same for the company `company` named "MAPLE MOTORS".
    void wireContext(db::Location& location, const char* company);
    // The context on `location` with the application, messages and forms;
    // the report's prompts scripted in `prompts` and its messages kept in
    // `shown`, each expected to be of `icon` when one is given; the test's
    // files under `root`.
    void wireReportScreen(db::Location& location, std::filesystem::path root,
                          std::optional<report::MessageIcon> icon = std::nullopt);
    // The report platform's own prompts and messages back.
    void unwireReportScreen();
    // The file `name` in the test's folder, noted as the last file.
    std::string file(const char* name);
    // Opens the screen `Form` afresh into `form` as the main menu's
    // `formClass`, started and shown.
    template <class Form>
    Form& openScreen(std::unique_ptr<Form>& form, const char* formClass) {
        form = std::make_unique<Form>(context, nullptr);
        form->setFormClass(formClass);
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Types `date` into `box` as a user does (the box's text selected and
    // replaced; an empty date deletes it) and leaves it by Tab.
    static void typeDate(framework::ui::ctextbox* box, const std::string& date);
    // `d` as a date box takes it typed: MM/DD/YYYY.
    static std::string mdy(Date d);

  private:
    std::filesystem::path folder_;
};

// Clicks `button` with `read` run as soon as the event loop turns (the
// window the click opens being up): what `read` gave, "-" when it did not
// run.
std::string clickAndRead(QAbstractButton* button, const std::function<std::string()>& read);

// The open preview's header1 title and selection line, then `row` of each
// row of detail_rpt (when it is open, `detail` true) or else summary_rpt,
// each after a "|"; the preview is closed. "-" when no preview is open.
std::string readOpenItemPreview(db::Session& session,
                                const std::function<std::string(db::Cursor&, bool detail)>& row);

// The harness of an open-item report screen's test (payables by supplier,
// receivables by customer), for the checks both screens pass alike.
class OpenItemReportHarness : public ReportScreenHarness {
  public:
    virtual ~OpenItemReportHarness() = default;
    // The screen opened afresh.
    virtual ui::OpenItemReport& openReport() = 0;
    // Clicks `button` and reads the preview it opens; "-" for none.
    virtual std::string previewOf(QAbstractButton* button) = 0;
};
// Preview and Print with no bucket ticked, then with the ticked format
// cleared, list nothing and leave the screen open; an empty as-of date
// says "Nothing to list" and the screen stays with what was chosen.
void expectPreviewAndPrintNeedABucketAndAFormat(OpenItemReportHarness& harness);
// "Analysis" opens `formClass` only for "SUPERVISOR" or a user with right
// 40, again for as long as it answers true, the screen staying open.
void expectAnalysisOpensForTheSupervisorOrRight40(OpenItemReportHarness& harness,
                                                  const char* formClass);
// The analysis not yet written: "SUPERVISOR" is told it is not available,
// the screen staying open.
void expectAnalysisSaysNotAvailable(OpenItemReportHarness& harness);

}  // namespace torq::ledger::testing
