// The account rows both financial statements start from: the statement
// settings (the company code of de001, the summary length of de002, the
// fiscal calendar), the statement merge of the chosen locations with the
// override of deal posting dates applied once per account, and the
// statement order. Also the argument rules the statement programs share.
// Reads only.
#pragma once

#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glreports/consolidation.h"
#include "glreports/report_run.h"
#include "ledger/fiscal_year.h"
#include "shell/fiscal_calendar.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

class PostingOverride;

// True for an argument of a number type (a whole or a decimal number).
bool isNumberArgument(const QVariant& v);

// The values of a statement program's argument list, by position from 1:
// a value missing or not of the type asked gives the fallback.
class StatementArguments {
  public:
    explicit StatementArguments(const QVariantList& values) : values_(values) {}
    bool isNumber(int n) const;
    bool isText(int n) const;
    int number(int n, int fallback = 0) const;
    std::string text(int n, const std::string& fallback = {}) const;
    bool logical(int n) const;  // false unless a logical true

  private:
    QVariant at(int n) const;
    const QVariantList& values_;
};

// The four years the account master keeps figures for beside the year
// before each: CY, LY, 2X and 3X; nullopt for any other code.
std::optional<ledger::FiscalYear> statementYear(std::string_view code);
// "YEAR CODE XX IS NOT ONE OF CY, LY, 2X, 3X" or "PERIOD 13 IS NOT ONE OF 1
// TO 12" when a statement cannot be made for them, else nullopt.
std::optional<std::string> statementYearRefusal(std::string_view yearCode, int period);

// The summary length of de002.de2i0: "A" 2 to "E" 6, any other value 4.
int summaryLength(std::string_view code);

// gl001's fields, in the table's order. Throws DbError when it is not there.
std::vector<db::FieldDecl> accountFields(db::Session& session);

// What the statement reads.
struct StatementSource {
    int period = 12;                 // p, 1 to 12
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    bool summary = false;            // format "S": no department in the order
    std::string department;          // blank for all
    std::string locations;           // the chosen-locations list
    bool postingOverride = false;
    // How the override's adjustments reach an account's merged row: called
    // once per account (its code trimmed), into the first merged row that
    // carries it, however many locations hold it.
    std::function<void(const PostingOverride&, const std::string& account,
                       std::vector<Value>& merged)>
        applyOverride;
    // After each location's rows (may be empty).
    std::function<void(const LocationRead&)> perLocation;
};

struct StatementAccounts {
    shell::FiscalCalendar calendar{12, 2000};
    std::string company;  // de100, trimmed
    int summaryLength = 4;
    StatementRows merged;
    // The rows in the statement order: type, then (complete format)
    // department, then account; types compare without surrounding blanks.
    std::vector<size_t> order;
    int codeField = -1, nameField = -1, typeField = -1, departmentField = -1;

    const std::vector<Value>& row(size_t n) const { return merged.rows[order[n]]; }
    // The type of a row, without surrounding blanks.
    std::string_view type(const std::vector<Value>& row) const;
    // A character field without trailing blanks ("" for -1).
    static std::string_view text(const std::vector<Value>& row, int field);
    // The account code, trimmed.
    std::string code(const std::vector<Value>& row) const;
};

// Reads the statement's settings and rows in the caller's snapshot. The
// units, told to `progress` (may be null), are the locations read. Throws
// std::invalid_argument when the company's fiscal calendar is not set;
// LocationUnreadable, DbError, RunStopped.
StatementAccounts readStatementAccounts(db::Session& connected, const StatementSource& source,
                                        framework::RunProgress* progress = nullptr);

}  // namespace torq::glreports
