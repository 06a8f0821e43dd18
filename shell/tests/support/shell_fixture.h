// Test support for the shell: a temporary installation whose company
// database holds the shell's tables, the customer record and the follow-up
// tables, with a data session on it.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::shell::testing {

class ShellTest : public ::testing::Test {
  public:
    // The catalogue the installation is made with.
    static std::shared_ptr<db::Catalogue> catalogue();

  protected:
    ShellTest();
    ~ShellTest() override;

    db::Session& session() { return *session_; }
    // The installation's folder, for a helper process that opens it as
    // another copy of the program would.
    std::string folder() const { return dir_.path().toStdString(); }
    // A second session on the same company (another form or workstation).
    std::unique_ptr<db::Session> newSession() const;
    // Appends a row to `table` in a session of its own.
    void add(const char* table, const db::FieldValues& values) const;

  private:
    QTemporaryDir dir_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

Value text(const char* s);

}  // namespace torq::shell::testing
