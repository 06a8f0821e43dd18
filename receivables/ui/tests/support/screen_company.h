// Test support for the receivable screens: a temporary company on the test
// backend over the tables a screen reads, and a writer of one row. Header
// only: each screen's fixture names its tables and adds its rows.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ledger/tests/support/company_test.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::receivables::ui::screen_testing {

// A subsystem's declaration of its tables.
using Declare = void (*)(db::Catalogue&);

class ScreenCompanyTest : public ledger::testing::CompanyTest {
  protected:
    // `folder`: the temporary folder's name before its random part;
    // `tables`: the declarations of the tables the screen reads, in order.
    ScreenCompanyTest(std::string folder, std::vector<Declare> tables)
        : CompanyTest(std::move(folder)), tables_(std::move(tables)) {}
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = std::make_shared<db::Catalogue>();
        for (Declare declare : tables_) declare(*catalogue);
        return catalogue;
    }

    // Appends one row to `table`.
    void add(const char* table, const db::FieldValues& values) {
        session_->use(table, "setup").append(values);
        session_->close("setup");
    }

  private:
    std::vector<Declare> tables_;
};

}  // namespace torq::receivables::ui::screen_testing
