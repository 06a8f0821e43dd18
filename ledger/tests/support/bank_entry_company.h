// Test support for the entry of the bank's own items: a company of four
// accounts (the bank 1000, retained earnings 3900, sales 4000 and the
// charges 6100) with integration on and the counters "002" at 10050 and
// "021" at 41, and readers of its journal lines and items. Header only, so
// the process tests' helper opens the same installation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/bank_item_entry.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/tests/support/company_test.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::ledger::bank_entry_testing {

using testing::textOf;

// Builds a fresh catalogue on each call, so two callers share the table declarations but no
// catalogue object. The reconciliation's company uses it too: a table left out here is missing
// from both fixtures.
inline std::shared_ptr<db::Catalogue> bankEntryCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Vehicles});
    return catalogue;
}

// Three characters long, so index keys built from it need two blanks to fill the company part.
inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kBank = "1000";
inline constexpr const char* kRetained = "3900";
inline constexpr const char* kSales = "4000";
inline constexpr const char* kCharges = "6100";

// Fixture whose SetUp fills one company through short-lived cursors. The helpers open a table
// under the alias "setup" and close it before the next one opens it, so a test must not keep a
// cursor from them across another helper call.
class BankItemEntryTest : public testing::CompanyTest {
  protected:
    BankItemEntryTest() : CompanyTest("torq-bankentry") {}

    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return bankEntryCatalogue(); }

    void SetUp() override {
        CompanyTest::SetUp();
        addAccount(kBank, "CURRENT ASSETS");
        addAccount(kRetained, "SHAREHOLDER'S EQUITY");
        addAccount(kSales, "INCOME");
        addAccount(kCharges, "EXPENSE");
        // The accounts must exist by now, as setAccountField looks the row up by key. They all
        // start from the same 1000.00 in gl104, so a posting of 25.00 shows as a difference from a
        // known figure.
        for (const char* account : {kBank, kRetained, kSales, kCharges})
            setAccountField(account, "gl104", num("1000.00"));
        db::Cursor& gl005 = session_->use("gl005", "setup");
        gl005.append({{"gl500", Value::character(kCompany)},
                      {"gl501", Value::numeric(Decimal::fromInt(3))},
                      {"gl502", Value::character(kRetained)},
                      {"gl503", Value::character(kBank)}});
        session_->close("setup");
        // setFlag writes to the first gl008 row, so one must be there, even if blank.
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
        shell::NewCompany company;
        company.code = kCompany;
        // Has to precede setIntegration, which changes the first de001 row and does not add one.
        shell::ensureCompanySettings(*session_, company);
        setIntegration(true);
        // Read during SetUp, so a derived fixture has to clear withCounters in its constructor; in
        // the test body it is too late.
        if (withCounters) {
            setCounter(kCompany, "002", 10050);
            setCounter(kCompany, "021", 41);
        }
    }

    void addAccount(const std::string& account, const std::string& type) {
        db::Cursor& c = session_->use("gl001", "setup");
        c.append({{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character(account)},
                  {"gl102", Value::character("ACCOUNT " + account)},
                  {"gl103", Value::character(type)}});
        session_->close("setup");
    }
    // Leaves the table open on the account's row, and the caller must close "setup" when done with
    // it. The key is the company padded to five characters and then the account: "ABC  1000". A
    // missing account is recorded as a failure, but the cursor is still returned.
    db::Cursor& accountRow(const std::string& account) {
        db::Cursor& c = session_->use("gl001", "setup");
        c.setOrder("GL001A");
        EXPECT_TRUE(c.seek(std::string(kCompany) + "  " + account));
        return c;
    }
    void setAccountField(const std::string& account, const std::string& field, const Value& v) {
        accountRow(account).replace(field, v);
        session_->close("setup");
    }
    // The text is taken before the close, since the row is read through the open cursor.
    std::string accountField(const std::string& account, const std::string& field) {
        std::string text = textOf(accountRow(account).value(field));
        session_->close("setup");
        return text;
    }
    void setIntegration(bool on) {
        db::Cursor& c = session_->use("de001", "setup");
        c.goTop();
        c.replace("de1g9", Value::logical(on));
        session_->close("setup");
    }
    // Can only switch a flag on; a test that needs it off again has to write the field itself.
    void setFlag(const char* field) {
        db::Cursor& c = session_->use("gl008", "setup");
        c.goTop();
        c.replace(field, Value::logical(true));
        session_->close("setup");
    }

    // Parsing from text keeps the cents exact, with no floating point on the way.
    static Value num(const char* text) { return Value::numeric(Decimal::parse(text)); }

  public:
    // Public and static, like context(), so code outside the fixture can build the same entry. The
    // defaults make a complete 25.00 charge against 6100, dated 2025-03-14 in period 3; a test
    // passes just what it varies.
    static BankItemEntry entry(const char* kind = "SERVICE CHARGES", const char* amount = "25.00",
                               const char* account = kCharges) {
        BankItemEntry e;
        e.date = Date::fromYmd(2025, 3, 14);
        e.kind = kind;
        e.description = "BANK FEES MARCH";
        e.amount = Decimal::parse(amount);
        e.account = account;
        e.bank = kBank;
        e.period = 3;
        return e;
    }
    // Sets neither the retained earnings account nor the integration switch, although SetUp writes
    // both to the tables.
    static PostingContext context() {
        PostingContext c;
        c.company = kCompany;
        c.userId = "CLERK";
        c.dealerType = "NV";
        return c;
    }

  protected:
    // SetUp writes the counters "002" and "021"; false leaves both rows out.
    bool withCounters = true;

    // The live lines of a journal table as "account amount batch sync type
    // period sequence".
    std::vector<std::string> lines(FiscalYear year) {
        std::vector<std::string> out;
        // Column names differ by year's table, so fields are asked for by number and one reader
        // serves all three.
        const auto f = [&](int n) { return journalField(year, n); };
        // The sequence is left off for the future year, so its strings have one part fewer than
        // those of the other two.
        for (const auto& row : rows(journalTable(year)))
            out.push_back(textOf(row.at(f(1))) + " " + textOf(row.at(f(7))) + " " +
                          textOf(row.at(f(8))) + " " + textOf(row.at(f(14))) + " " +
                          textOf(row.at(f(5))) + " " + textOf(row.at(f(2))) +
                          (year == FiscalYear::Future ? "" : " " + textOf(row.at(f(3)))));
        return out;
    }
    // Kind, reference, amount, bank, gl609 and state of the bank items. Bars part them because
    // kinds contain blanks themselves ("SERVICE CHARGES") and an empty reference must still show
    // its place.
    std::vector<std::string> items() {
        std::vector<std::string> out;
        for (const auto& row : rows("gl006"))
            out.push_back(textOf(row.at("gl601")) + "|" + textOf(row.at("gl603")) + "|" +
                          textOf(row.at("gl605")) + "|" + textOf(row.at("gl607")) + "|" +
                          textOf(row.at("gl609")) + "|" + row.at("gl608").asString());
        return out;
    }
};

}  // namespace torq::ledger::bank_entry_testing
