// Test support for the chart of accounts: a temporary installation whose
// company database holds the ledger, department and company-settings
// tables, with helpers to add accounts and rows and read them back in
// sessions of their own. Header-only, so the screen tests share it.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ledger/chart_tables.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"

namespace torq::ledger::chart_testing {

// The companies of the fixture: accounts of OTHER sit around those of
// COMPANY in key order, so a wrong company key shows.
inline constexpr const char* kCompany = "00002";
inline constexpr const char* kOtherCompany = "00001";
inline constexpr const char* kLaterCompany = "00003";

inline Value text(const std::string& s) {
    return Value::character(s);
}
inline Value amount(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

class ChartCompany {
  public:
    ChartCompany() {
        auto catalogue = std::make_shared<db::Catalogue>();
        ledger::declareTables(*catalogue);
        ledger::declareChartTables(*catalogue);
        shell::declareTables(*catalogue);
        root_ = dir_.path().toStdString();
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, root_ / "COMPANY", true);
    }

    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    std::unique_ptr<db::Session> newSession() const {
        return std::make_unique<db::Session>(*location_);
    }

    // Appends a row to `table` in a session of its own; returns its number.
    long long add(const char* table, const db::FieldValues& values) const {
        db::Session writer(*location_);
        db::Cursor& c = writer.use(table);
        c.append(values);
        return c.recno();
    }

    // Appends an account of `company`; `extra` sets further fields.
    long long account(const char* company, const char* code, const char* name, const char* type,
                      const char* profitLoss = "", db::FieldValues extra = {}) const {
        db::FieldValues values = {{"gl100", text(company)},
                                  {"gl101", text(code)},
                                  {"gl102", text(name)},
                                  {"gl103", text(type)},
                                  {"gl157", text(profitLoss)}};
        values.insert(values.end(), extra.begin(), extra.end());
        return add("gl001", values);
    }

    // A journal line of `account` in the year's table.
    void line(FiscalYear year, const char* company, const char* account, const char* amountText,
              bool deleted = false) const {
        db::Session writer(*location_);
        db::Cursor& c = writer.use(journalTable(year));
        c.append({{journalField(year, 0), text(company)},
                  {journalField(year, 1), text(account)},
                  {journalField(year, 2), Value::numeric(Decimal::fromInt(1))},
                  {journalField(year, 7), amount(amountText)}});
        if (deleted) c.markDeleted();
    }

    // A field of row `recno` of `table` as stored (deleted rows included).
    Value field(const char* table, long long recno, const std::string& name) const {
        db::Session reader(*location_);
        db::Cursor& c = reader.use(table);
        c.go(recno);
        return c.value(name);
    }
    // An account's text field as stored, blank padded, and without its
    // trailing blanks.
    std::string paddedOf(long long recno, const std::string& name) const {
        return field("gl001", recno, name).asString();
    }
    std::string textOf(long long recno, const std::string& name) const {
        std::string s = paddedOf(recno, name);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::string amountOf(long long recno, const std::string& name) const {
        return field("gl001", recno, name).asDecimal().toString(2);
    }
    bool deleted(const char* table, long long recno) const {
        db::Session reader(*location_);
        db::Cursor& c = reader.use(table);
        c.go(recno);
        return c.isDeleted();
    }

  private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
};

}  // namespace torq::ledger::chart_testing
