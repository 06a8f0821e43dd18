// Test support for the company connection and settings: a temporary
// installation declared with the system and shell tables, whose application
// folder holds an empty company database, and a data session on it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::shell::testing {

// The system tables and every shell table.
std::shared_ptr<db::Catalogue> companyCatalogue();

class CompanyTest : public ::testing::Test {
  protected:
    CompanyTest();
    ~CompanyTest() override;

    db::Installation& installation() { return *installation_; }
    // A session on the application folder's company.
    db::Session& session() { return *session_; }
    // Appends a row to `table` in a session of its own.
    void add(const char* table, const db::FieldValues& values) const;
    // The installation's root as a location ("/tmp/x/").
    QString root() const;
    // A folder under the root (created), as a location.
    QString folder(const QString& name) const;
    // A company database at a new location under the root, with its
    // settings rows for `code` and `name`; returns the location.
    QString company(const QString& name, const QString& code, const QString& title) const;
    // The value of a field of a table's first row, as text.
    QString field(const char* table, const char* name);

    QTemporaryDir dir;

  private:
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::shell::testing
