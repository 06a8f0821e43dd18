// Test support for the payables' listing screens: a payables company that
// also holds the customers' (and, when asked, the vehicles') tables, opened
// for a report screen of "MAPLE MOTORS"; and one payable line written to the
// open items (pa001) or to their history (pa002). Header only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "customers/customer_tables.h"
#include "ledger/ui/tests/support/report_screen_harness.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::testing {

// A line of `table` ("pa001" or "pa002") in Canadian dollars, dated
// `daysBack` days before `today`.
struct PayableLineRow {
    const char *table, *company, *supplier, *document;
    int n;  // the line's number within its document
    const char* type;
    int daysBack;
    const char *amount, *cheque, *reference, *remark;  // a null cheque: none written
};

inline void addPayableLine(db::Session& session, Date today, const PayableLineRow& r) {
    const std::string p = std::string(r.table) == "pa001" ? "pa1" : "pa2";
    db::FieldValues fields;
    const auto put = [&](const char* field, Value value) {
        fields.emplace_back(p + field, std::move(value));
    };
    for (const auto& [field, text] :
         {std::pair{"00", r.company}, {"01", r.supplier}, {"02", r.document}})
        put(field, Value::character(text));
    put("03", Value::character(lineNumberText(r.n)));
    put("04", Value::character(r.type));
    put("05", Value::date(today.addDays(-r.daysBack)));
    put("06", Value::numeric(money(r.amount)));
    put("07", Value::character("CAN"));
    if (r.cheque) put("08", Value::character(r.cheque));
    put("09", Value::character(r.reference));
    put("10", Value::character(r.remark));
    session.use(r.table, "setup").append(fields);
    session.close("setup");
}

// The fixture of a payables report screen's test: the company's code and
// name in the globals and the screen's context wired. A test's TearDown lets
// its screen go before this one's.
class PayableReportTest : public PayableTest, public ledger::testing::ReportScreenHarness {
  protected:
    explicit PayableReportTest(bool withVehicles = false) : withVehicles_(withVehicles) {}
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = payableCatalogue();
        customers::declareTables(*c);
        if (withVehicles_) vehicles::declareTables(*c);
        return c;
    }
    void SetUp() override {
        PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        wireReportScreen(*location_, root_);
    }
    void TearDown() override {
        unwireReportScreen();
        PayableTest::TearDown();
    }
    static Value text(const char* t) { return Value::character(t); }
    // Appends one row to `table`.
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "setup").append(fields);
        session_->close("setup");
    }
    // The supplier ACME of `company`, named `name`, with `more` of its fields.
    void supplier(const char* company, const char* name, db::FieldValues more = {}) {
        db::FieldValues fields = {
            {"su100", text(company)}, {"su101", text("ACME")}, {"su102", text(name)}};
        fields.insert(fields.end(), more.begin(), more.end());
        add("su001", fields);
    }

  private:
    bool withVehicles_;
};

}  // namespace torq::payables::testing
