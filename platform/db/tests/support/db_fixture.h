// Test support for the table engine: a temporary installation with a small
// catalogue (ledger accounts and lines, customers, cheque registers, users,
// locations) and a fixture parameterised by backend name, so that the same
// suite runs against every storage backend.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::db::backend {
class Connection;
}

namespace torq::db::testing {

// A folder removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The tables the tests use (nb001 holds numbers at and near the widest N
// fields, with plain and computed keys over them). `step` 2 adds the field gl1e1 to gl001, the
// table gl008 and changes tag GL001N; step 1 is the first layout.
std::shared_ptr<Catalogue> sampleCatalogue(int step = 1);

// Values in short.
Value text(const std::string& s);
Value number(const std::string& s);
Value day(int year, int month, int d);

// One installation under a temporary folder, a location and a session on it.
class BackendTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    void TearDown() override;

    DatabaseOptions options(bool create = true) const;
    // A second session on the same location (another form, another user).
    std::unique_ptr<Session> newSession() const;

    TempDir dir_;
    std::shared_ptr<Catalogue> catalogue_;
    std::optional<Installation> installation_;
    std::optional<Location> location_;
    std::unique_ptr<Session> session_;
};

// The number of the DbError a call throws, 0 when it throws none.
int errorOf(const std::function<void()>& f);

// The connection of a session's database that holds `table` (throws when
// none does), and the first column of the one row a statement on it reads.
backend::Connection& connectionHolding(Session& session, const std::string& table);
std::string firstValue(backend::Connection& connection, const std::string& sql);

// Appends an account row to gl001 through `cursor`.
void addAccount(Cursor& cursor, const std::string& company, const std::string& account,
                const std::string& name, const std::string& amount = "0");

}  // namespace torq::db::testing
