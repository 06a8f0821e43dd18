// Test support for the parts report screens: the reports' fixture of parts
// with a test application holding the company's globals, its makes and
// models, the report forms registered, a status bar, the preview printed
// to PDF and read back, and the screen started as DoForm starts it. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "parts/ui/parts_report_screen.h"
#include "platform/db/cursor.h"
#include "platform/report/report_output.h"
#include "preview_capture.h"
#include "support/report_parts.h"

namespace torq::parts::testing {

using framework::ui::FormContext;
using ui::PartsReportScreen;

class PartsReportScreenTest : public PartsReportTest {
  protected:
    void SetUp() override {
        PartsReportTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST DEALER";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        ui::registerPartsReportForms(registry);
        printer = std::make_shared<PdfPrinter>();
        report::setOutputPrompts(printer);
        report::setStatusHook([this](const std::string& text) { status.push_back(text); });
        // The company's makes and models: GM listed, KIA not, a blank make,
        // FORD listed and FORD's model row; another company's make.
        db::Cursor& models = session_->use("mt002", "setup");
        const struct {
            const char *company, *make, *model;
            bool listed;
        } rows[] = {{kCompany, "GM", "", true},       {kCompany, "KIA", "", false},
                    {kCompany, "", "", true},         {kCompany, "FORD", "", true},
                    {kCompany, "FORD", "F150", true}, {kOtherCompany, "MAZDA", "", true}};
        for (const auto& r : rows)
            models.append({{"mt200", Value::character(r.company)},
                           {"mt201", Value::character(r.make)},
                           {"mt202", Value::character(r.model)},
                           {"mt203", Value::logical(r.listed)}});
        session_->close("setup");
        db::Cursor& boats = session_->use("mt005", "setup");
        boats.append({{"mt500", Value::character(kCompany)},
                      {"mt501", Value::character("BAYLINER")},
                      {"mt502", Value::logical(true)}});
        session_->close("setup");
    }
    void TearDown() override {
        form.reset();
        report::setOutputPrompts(nullptr);
        report::setStatusHook({});
        PartsReportTest::TearDown();
    }

    // The screen of `formClass` as DoForm starts it.
    PartsReportScreen& open(const char* formClass) {
        form.reset(static_cast<PartsReportScreen*>(registry.create(formClass, context, nullptr)));
        EXPECT_TRUE(form);
        form->setFormClass(formClass);
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    template <class Screen>
    Screen& openAs(const char* formClass) {
        return *static_cast<Screen*>(&open(formClass));
    }

    // Clicks OK; the text of every page previewed, one string per preview.
    std::vector<std::string> ok(std::vector<std::string>* titles = nullptr) {
        return previewsOfClick(form->Command1, *printer, root_, titles);
    }
    // The previews of `key` pressed in `box`.
    std::vector<std::string> keyIn(QWidget* box, Qt::Key key) {
        return previewsOf(
            [&] {
                box->setFocus();
                QTest::keyClick(box, key);
            },
            *printer, root_);
    }

    // The make list as the user sees it opened (it is read when first opened).
    QStringList makes() const {
        form->cmbMake->showPopup();
        form->cmbMake->hidePopup();
        QStringList out;
        for (int i = 0; i < form->cmbMake->count(); ++i) out << form->cmbMake->itemText(i);
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::shared_ptr<PdfPrinter> printer;
    std::vector<std::string> status;
    std::unique_ptr<PartsReportScreen> form;
};

}  // namespace torq::parts::testing
