// Test support for the receivable screens that take receipts and
// adjustments: the company's chart rows, integration record and fiscal
// year, its customers' document lines, and the screen's context for a clerk
// of a new-vehicle dealer in Canada. Header only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QComboBox>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/tests/support/report_screen_harness.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui::screen_testing {

// Opens a list box's list and closes it, as a user looking at it: a list
// read when wanted is read then.
inline void lookAtList(QComboBox* box) {
    box->showPopup();
    box->hidePopup();
}

class ReceiptCompanyTest : public ScreenCompanyTest, public ledger::testing::ReportScreenHarness {
  protected:
    // The company `company` over the counters, settings, customers, ledger,
    // service and receivables tables and `shellTables` of the shell's.
    ReceiptCompanyTest(std::string folder, Declare shellTables, const char* company)
        : ScreenCompanyTest(std::move(folder),
                            {shell::declareCounterTables, shell::declareSettingsTables, shellTables,
                             customers::declareTables, ledger::declareTables,
                             service::declareTables, receivables::declareTables}),
          company_(company) {}

    // The integration record gl005 with `fields` besides its company, and
    // the blank gl008.
    void integration(db::FieldValues fields) {
        fields.insert(fields.begin(), {"gl500", Value::character(company_)});
        add("gl005", fields);
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
    }
    // The company's fiscal year, twelve periods from 2024, with `more`.
    void fiscalYear(db::FieldValues more = {}) {
        db::FieldValues fields = {{"de100", Value::character(company_)},
                                  {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                  {"de1g7", Value::numeric(Decimal::fromInt(2024))}};
        fields.insert(fields.end(), more.begin(), more.end());
        add("de001", fields);
    }
    // A document line of `account` dated today, in Canadian dollars, on the
    // receivable account 1200.
    void document(const char* account, const char* number, const char* type, const char* amount,
                  bool interCompany = false) {
        ReceivableLine l;
        l.interCompany = interCompany;
        l.company = company_;
        l.account = account;
        l.document = number;
        l.type = type;
        l.date = Date::today();
        l.amount = Decimal::parse(amount);
        l.currency = "CAN";
        l.receivableAccount = "1200";
        add_document_line(*session_, l);
    }
    // The rows of `table` the session's cursor reads.
    size_t count(const char* table) {
        size_t n = 0;
        db::Cursor& c = session_->use(table, "count");
        for (c.goTop(); !c.eof(); c.skip()) ++n;
        session_->close("count");
        return n;
    }
    // The globals of the company's clerk at a new-vehicle dealer in
    // Canada, the receivable forms registered and the context wired.
    void wireReceiptScreen() {
        app.appGlobals.gcdealercode = company_;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerReceivableForms(registry);
        wireContext(*location_);
    }

  private:
    const char* company_;
};

}  // namespace torq::receivables::ui::screen_testing
