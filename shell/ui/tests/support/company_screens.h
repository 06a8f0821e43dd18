// Test support for the company screens: a temporary installation after its
// first start, an application object signed in as SUPERVISOR, a main window,
// scripted message boxes, the company forms in a registry of their own and
// a folder picker that answers what the test sets.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"

namespace torq::shell::ui::testing {

class CompanyScreensTest : public ::testing::Test {
  protected:
    CompanyScreensTest();
    ~CompanyScreensTest() override;

    db::Installation& installation() { return *installation_; }
    // A session on the connected company (the application folder's).
    db::Session& session() { return *session_; }
    QString root() const;
    // A folder under the root (created), as a location.
    QString folder(const QString& name) const;
    // A company database with its settings rows at a new location.
    QString company(const QString& name, const QString& code, const QString& title) const;
    // Replaces fields of a table's first row in a session of its own.
    void setFirstRow(const char* table, const db::FieldValues& values) const;
    // A field of a table's first row, as text.
    QString field(const char* table, const char* name) const;

    QTemporaryDir dir;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::MainWindow window;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    // What the folder picker answers ("" = cancelled); how often it was asked.
    QString pickedFolder;
    int pickerAsked = 0;

  private:
    std::optional<db::Installation> installation_;
    Connection connection_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::shell::ui::testing
