// Test support for the bank reconciliation: a company with two bank
// accounts named in its integration record, their ledger figures and a
// dozen bank items of every state around the as-of date 2025-03-31, with
// the company's settings rows; a second company whose codes overlap. Header
// only, so the screen tests share it.
#pragma once

#include <string>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/post_gl_batch.h"
#include "ledger/tests/support/bank_entry_company.h"
#include "ledger/tests/support/company_test.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::ledger::bank_testing {

using ledger::testing::CompanyTest;

inline constexpr const char* kCompany = "ABC";
// Begins with the whole of "ABC", so a lookup that compares the company code without its padding
// would also take in this company's rows.
inline constexpr const char* kOtherCompany = "ABCD";
inline constexpr const char* kBank = "1000";
inline constexpr const char* kSecondBank = "1010";
inline constexpr const char* kReceivable = "1200";
inline constexpr const char* kRetained = "3900";
inline constexpr const char* kSales = "4000";
inline constexpr const char* kExpense = "5000";

// The tables of the company (those of the bank item entry's company), for
// another running copy of the program too.
inline std::shared_ptr<db::Catalogue> bankRecCatalogue() {
    // Sharing the catalogue keeps both fixtures on the same table layout.
    return bank_entry_testing::bankEntryCatalogue();
}

// Fixture that writes its rows straight into the tables, without running a posting. The account
// totals, journal lines and bank items are therefore independent figures: adding a journal line
// here does not move the account's totals, and tests that expect a total need both kept in step by
// hand.
class BankRecCompany : public CompanyTest {
  protected:
    BankRecCompany() : CompanyTest("torq-bankrec") {}

    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return bankRecCatalogue(); }

    void SetUp() override {
        CompanyTest::SetUp();
        // Both companies get the same account numbers, so an account alone does not identify a
        // row; the company has to be part of the search.
        for (const char* company : {kCompany, kOtherCompany}) {
            for (const char* account : {kBank, kReceivable, kSales, kExpense})
                addAccount(company, account, "CURRENT ASSETS");
            addAccount(company, kRetained, "SHAREHOLDER'S EQUITY");
            db::Cursor& gl005 = session_->use("gl005", "setup");
            gl005.append({{"gl500", Value::character(company)},
                          {"gl501", Value::numeric(Decimal::fromInt(3))},
                          {"gl502", Value::character(kRetained)}});
            session_->close("setup");
        }
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
        shell::NewCompany company;
        company.code = kCompany;
        company.name = "MAPLE MOTORS";
        // Settings are made for ABC alone, and the block below fills in its first de001 row, so
        // this call has to come first.
        shell::ensureCompanySettings(*session_, company);
        {
            db::Cursor& de001 = session_->use("de001", "setup");
            de001.goTop();
            de001.replace("de104", "PETERBOROUGH");
            de001.replace("de105", "ON");
            session_->close("setup");
        }
        // The second bank exists in ABC only, and is added after the loop for that reason.
        addAccount(kCompany, kSecondBank, "CURRENT ASSETS");
        {
            db::Cursor& gl005 = session_->use("gl005", "setup");
            gl005.setOrder("GL005A");
            // The two blanks fill the code to five characters, so the search lands on ABC and not
            // on ABCD.
            gl005.seek(std::string(kCompany) + "  ");
            // These two fields are what name 1000 and 1010 as the company's banks; the other
            // company's record gets neither.
            gl005.replace("gl503", kBank);
            gl005.replace("gl524", kSecondBank);
            session_->close("setup");
        }
        // The book side of 1000: 8,500.00 brought forward, periods 1 and 2.
        setAccountField(kCompany, kBank, "gl104", num("8500.00"));
        setAccountField(kCompany, kBank, "gl105", num("1000.00"));
        setAccountField(kCompany, kBank, "gl106", num("400.00"));
        setAccountField(kCompany, kBank, "gl116", num("250.00"));
        setAccountField(kCompany, kBank, "gl155", num("5000.00"));
        setAccountField(kCompany, kBank, "gl117", num("100.00"));
        setAccountField(kCompany, kBank, "gl118", num("200.00"));
        // A figure unlike those of ABC, so reading the wrong company's account 1000 shows in the
        // result.
        setAccountField(kOtherCompany, kBank, "gl104", num("777.00"));
        // The base line: ABC, account 1000, period 3, dated before the as-of date. The next five
        // each change something about it: a date after the as-of day, an earlier period, a
        // deletion mark, another account, another company. The amounts all differ, which helps to
        // trace a wrong total to its line.
        journal(FiscalYear::Current, kCompany, kBank, 3, "2025-03-10", "100.00");
        journal(FiscalYear::Current, kCompany, kBank, 3, "2025-04-02", "50.00");
        journal(FiscalYear::Current, kCompany, kBank, 1, "2025-01-15", "20.00");
        journal(FiscalYear::Current, kCompany, kBank, 3, "2025-03-11", "33.00", true);
        journal(FiscalYear::Current, kCompany, kReceivable, 3, "2025-03-11", "44.00");
        journal(FiscalYear::Current, kOtherCompany, kBank, 3, "2025-03-11", "55.00");
        // Period and date are set apart on purpose in the previous year's table: the same period 3
        // carries a date in 2024 and one on the as-of day itself, so selecting by period and
        // selecting by date give different sums.
        journal(FiscalYear::Previous, kCompany, kBank, 3, "2024-03-31", "10.00");
        journal(FiscalYear::Previous, kCompany, kBank, 3, "2025-03-31", "11.00");
        journal(FiscalYear::Previous, kCompany, kBank, 2, "2024-02-01", "12.00");
        // The future year's lines fall on both sides of 2025-03-31: 40.00 and 60.00 before it,
        // 70.00 after.
        journal(FiscalYear::Future, kCompany, kBank, 3, "2025-03-15", "40.00");
        journal(FiscalYear::Future, kCompany, kBank, 2, "2025-02-15", "60.00");
        journal(FiscalYear::Future, kCompany, kBank, 3, "2025-04-15", "70.00");

        // The items, in the order they were written.
        item(kCompany, "SERVICE CHARGES", "2025-03-15", "25.00", kBank);
        item(kCompany, "OUTSTANDING CHECK", "2025-03-12", "119.75", kBank, "000007", "", "102");
        // Dated on the as-of day itself, the boundary between an item that is in and one that is
        // too late.
        item(kCompany, "EARNED INTEREST", "2025-03-31", "3.15", kBank);
        // The one negative amount among the items, so a sum that drops the sign is off by 200.00.
        item(kCompany, "TRANSFERS", "2025-03-20", "-100.00", kBank, "", "TO SAVINGS");
        item(kCompany, "DEPOSIT RECEIVED BY BANK", "2025-03-28", "1250.00", kBank, "000012",
             "CASH RECEIPTS AND DEPOSITS");
        // Check 101 is written after 102 but dated before it. Together the two make 480.25 +
        // 119.75 = 600.00; taking in the late check 103 as well would give 900.00.
        item(kCompany, "OUTSTANDING CHECK", "2025-03-05", "480.25", kBank, "000003",
             "NORTHERN PARTS SUPPLY LIMITED PARTNERSHIP", "101");
        item(kCompany, "OUTSTANDING CHECK", "2025-04-05", "300.00", kBank, "", "LATE", "103");
        // This item and the next already carry a state, "+" and "*", where the other items have a
        // blank.
        item(kCompany, "SERVICE CHARGES", "2025-03-10", "7.00", kBank, "", "", "", "+");
        item(kCompany, "DEPOSIT RECEIVED BY BANK", "2025-02-10", "500.00", kBank, "", "", "", "*");
        // Marked deleted with a blank state, so only the deletion mark keeps it out of a list.
        item(kCompany, "DEPOSIT RECEIVED BY BANK", "2025-03-01", "40.00", kBank, "", "GONE", "",
             " ", true);
        // Check number 101 comes back on the second bank, and once more below on the other
        // company's 1000: the number is unique only within a company and bank.
        item(kCompany, "OUTSTANDING CHECK", "2025-03-02", "50.00", kSecondBank, "", "RENT", "101");
        item(kCompany, "DEPOSIT RECEIVED BY BANK", "2025-03-03", "75.00", kSecondBank);
        item(kOtherCompany, "OUTSTANDING CHECK", "2025-03-01", "999.00", kBank, "", "", "101");
    }

    void addAccount(const std::string& company, const std::string& account,
                    const std::string& type) {
        db::Cursor& c = session_->use("gl001", "setup");
        c.append({{"gl100", Value::character(company)},
                  {"gl101", Value::character(account)},
                  {"gl102", Value::character("ACCOUNT " + account)},
                  {"gl103", Value::character(type)}});
        session_->close("setup");
    }
    // The code is filled with blanks to five characters, giving "ABC  1000" and "ABCD 1000". A
    // missing account is a fatal failure that leaves the helper before the replace, so no other
    // row is changed.
    void setAccountField(const std::string& company, const std::string& account,
                         const std::string& field, const Value& value) {
        db::Cursor& c = session_->use("gl001", "setup");
        c.setOrder("GL001A");
        std::string key = company;
        key.resize(5, ' ');
        ASSERT_TRUE(c.seek(key + account));
        c.replace(field, value);
        session_->close("setup");
    }
    // Carries the same retained earnings account that SetUp writes to gl005, and has integration
    // on. Keep the two alike when changing either.
    PostingContext context() const {
        PostingContext c;
        c.company = kCompany;
        c.userId = "CLERK";
        c.dealerType = "NV";
        c.retainedEarnings = kRetained;
        c.integrationOn = true;
        return c;
    }
    // One value serves both sides, so the line balances by construction.
    static EntryLine line(const std::string& debit, const std::string& credit, const char* value,
                          const std::string& description) {
        EntryLine l;
        l.type = "J/E";
        l.description = description;
        l.debitAccount = debit;
        l.creditAccount = credit;
        l.debitAmount = Decimal::parse(value);
        l.creditAmount = Decimal::parse(value);
        return l;
    }

    static Value num(const char* text) { return Value::numeric(Decimal::parse(text)); }
    // Cuts the text at fixed places, so it must be year-month-day with leading zeros: "2025-03-31"
    // gives 2025, 3 and 31. A form such as "2025-3-31" would be cut wrongly.
    static Date day(const char* iso) {
        const std::string t(iso);
        return Date::fromYmd(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)),
                             std::stoi(t.substr(8, 2)));
    }

    // The period is taken as given and not worked out from the date, which is what lets SetUp put
    // an April date into period 3. All lines share the batch number 000001.
    void journal(FiscalYear year, const char* company, const char* account, int period,
                 const char* date, const char* amount, bool deleted = false) {
        const auto f = [&](int n) { return journalField(year, n); };
        db::Cursor& c = session_->use(journalTable(year), "setup");
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::numeric(Decimal::fromInt(period))},
                  {f(4), Value::date(day(date))},
                  {f(7), num(amount)},
                  {f(8), Value::character("000001")}});
        // The append leaves the cursor on the new row, so the mark falls on that row.
        if (deleted) c.markDeleted();
        session_->close("setup");
    }

    // The default state is one blank, not an empty string. The result is the record number of the
    // new item, by which a test can find that row again.
    long long item(const char* company, const char* kind, const char* date, const char* amount,
                   const char* bank, const char* reference = "", const char* description = "",
                   const char* cheque = "", const char* state = " ", bool deleted = false) {
        db::Cursor& c = session_->use("gl006", "setup");
        c.append({{"gl600", Value::character(company)},
                  {"gl601", Value::character(kind)},
                  {"gl602", Value::date(day(date))},
                  {"gl603", Value::character(reference)},
                  {"gl604", Value::character(description)},
                  {"gl605", num(amount)},
                  {"gl606", Value::character(cheque)},
                  {"gl607", Value::character(bank)},
                  {"gl608", Value::character(state)}});
        if (deleted) c.markDeleted();
        // Read while the table is open; after the close the cursor can no longer be asked.
        const long long recno = c.recno();
        session_->close("setup");
        return recno;
    }
};

}  // namespace torq::ledger::bank_testing
