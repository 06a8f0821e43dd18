// The report screens' test harness.
#include "ledger/ui/tests/support/report_screen_harness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "ledger/ui/open_item_report.h"
#include "platform/report/preview_dialog.h"

namespace torq::ledger::testing {

void ReportScreenHarness::wireContext(db::Location& location, const char* company) {
    app.appGlobals.gcdealercode = company;
    app.appGlobals.gcdealername = "MAPLE MOTORS";
    wireContext(location);
}

void ReportScreenHarness::wireContext(db::Location& location) {
    context.app = &app;
    context.messages = &messages;
    context.location = &location;
    context.forms = &registry;
}

void ReportScreenHarness::wireReportScreen(db::Location& location, std::filesystem::path root,
                                           std::optional<report::MessageIcon> icon) {
    folder_ = std::move(root);
    wireContext(location);
    prompts = std::make_shared<framework::testing::ScriptedOutputPrompts>();
    report::setOutputPrompts(prompts);
    report::setMessageHook([this, icon](report::MessageIcon shownIcon, const std::string& title,
                                        const std::string& text) {
        if (icon) {
            EXPECT_EQ(*icon, shownIcon);
        }
        std::error_code ec;
        shown.push_back({shownIcon, title, text,
                         !lastFile.empty() && std::filesystem::file_size(lastFile, ec) > 0 && !ec});
    });
}

std::string ReportScreenHarness::file(const char* name) {
    return lastFile = (folder_ / name).string();
}

void ReportScreenHarness::unwireReportScreen() {
    report::setOutputPrompts(nullptr);
    report::setMessageHook(nullptr);
}

void ReportScreenHarness::typeDate(framework::ui::ctextbox* box, const std::string& date) {
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    box->selectAll();
    if (date.empty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, QString::fromStdString(date));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

std::string ReportScreenHarness::mdy(Date d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return buffer;
}

std::string clickAndRead(QAbstractButton* button, const std::function<std::string()>& read) {
    std::string out = "-";
    QTimer::singleShot(0, [&] { out = read(); });
    button->click();
    QApplication::processEvents();
    return out;
}

std::string readOpenItemPreview(db::Session& session,
                                const std::function<std::string(db::Cursor&, bool detail)>& row) {
    auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
    if (!p) return "-";
    std::string out =
        session.cursor("header1").text("rpt100") + "|" + session.cursor("header1").text("rpt103");
    const bool detail = session.isOpen("detail_rpt");
    db::Cursor& c = session.cursor(detail ? "detail_rpt" : "summary_rpt");
    for (c.goTop(); !c.eof(); c.skip()) out += "|" + row(c, detail);
    p->close();
    return out;
}

void expectPreviewAndPrintNeedABucketAndAFormat(OpenItemReportHarness& harness) {
    for (bool noBucket : {true, false}) {
        SCOPED_TRACE(noBucket ? "no bucket" : "no format");
        ui::OpenItemReport& f = harness.openReport();
        if (noBucket)
            for (framework::ui::ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4}) b->click();
        else
            f.Check5->click();  // the ticked format cleared: none left
        EXPECT_EQ("-", harness.previewOf(f.cmdPreview));
        EXPECT_EQ("-", harness.previewOf(f.cmdPrint));
        EXPECT_FALSE(f.isReleased());
    }
    ui::OpenItemReport& f = harness.openReport();
    f.txtAsOfDate->setValue(Value::date(Date()));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{f.cmdPreview, f.cmdPrint}) {
        harness.messages.expect("Nothing to list", framework::mb::kAnswerOk);
        EXPECT_EQ("-", harness.previewOf(button));
        EXPECT_TRUE(harness.messages.allAnswered());
        EXPECT_FALSE(f.isReleased());
        EXPECT_TRUE(f.Check5->isChecked());
    }
    EXPECT_TRUE(harness.shown.empty());
}

void expectAnalysisOpensForTheSupervisorOrRight40(OpenItemReportHarness& harness,
                                                  const char* formClass) {
    int opened = 0;
    harness.registry.add(formClass, framework::testing::answering(
                                        [&](QVariant*) { return QVariant(++opened <= 2); }));
    harness.openReport().cmdAnalysis->click();
    EXPECT_EQ(0, opened);
    EXPECT_TRUE(harness.messages.shown.empty());
    for (const char* user : {"SUPERVISOR", "CLERK"}) {
        SCOPED_TRACE(user);
        opened = 0;
        harness.app.appGlobals.gcid = user;
        harness.app.appGlobals.gcaccessoptions = QString(40, '0');
        if (std::string(user) == "CLERK") harness.app.appGlobals.gcaccessoptions[39] = '1';
        ui::OpenItemReport& f = harness.openReport();
        f.cmdAnalysis->click();
        EXPECT_EQ(3, opened);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.isReleased());
    }
}

void expectAnalysisSaysNotAvailable(OpenItemReportHarness& harness) {
    harness.app.appGlobals.gcid = "SUPERVISOR";
    ui::OpenItemReport& f = harness.openReport();
    harness.messages.expect("not available", framework::mb::kAnswerOk);
    f.cmdAnalysis->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isReleased());
}

}  // namespace torq::ledger::testing
