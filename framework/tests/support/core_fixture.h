// Test support for the framework core: a temporary installation with one
// small customer table and a data session on it.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::framework::testing {

// cu001: cu100 C(5) company, cu101 C(10) name, cu102 N(10,2) balance; tags
// CU001A (cu100+cu101) and CU001N (UPPER(cu101)). Also an empty table
// nt001 without tags.
class SessionFixture {
  public:
    SessionFixture();
    ~SessionFixture();

    db::Session& session() { return *session_; }
    // Appends a customer row to the open alias "cu001".
    void addCustomer(const char* company, const char* name, const char* balance = "0");

  private:
    QTemporaryDir dir_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::framework::testing
