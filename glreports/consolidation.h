// The consolidation of company locations: the chosen-locations list that the
// company chooser returns, the opening of each chosen location (its own
// company database, found from the trimmed path of DE_SETUP, and its own
// company's rows), the reading of an account master's rows with the amount
// fields a report needs, and the two merges: by account code for the trial
// balance, and by the seven-field key for the financial statements, with
// the statements' own steps after each row and each location.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "glreports/report_run.h"
#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Location;
class Session;
}  // namespace torq::db

namespace torq::glreports {

inline constexpr int kLocations = 5;

// --- the chosen-locations list ------------------------------------------------
// Up to five characters: "*" at position n (1 to 5) when company location n
// of DE_SETUP is chosen; any other character, or a position past the end,
// leaves it out. Empty or all blank: no consolidation.
bool locationChosen(std::string_view list, int n);
bool anyLocationChosen(std::string_view list);
// The list padded with blanks, or cut, to exactly five characters.
std::string paddedLocationList(std::string_view list);
// The list the chooser returns for the ticks of locations 1 to 5: "*" at
// each ticked position and a blank at the others (trailing blanks dropped),
// or empty when none is ticked.
std::string locationListOf(const std::array<bool, kLocations>& ticked);

// "I" to "V" for location 1 to 5.
std::string locationNumeral(int n);
// "COMPANY LOCATION III CANNOT BE READ".
std::string unreadableLocationMessage(int n);

// A chosen location that is blank, holds no company database of this
// program or cannot be opened; what() is unreadableLocationMessage.
class LocationUnreadable : public std::runtime_error {
  public:
    explicit LocationUnreadable(int location);
    int location() const { return location_; }

  private:
    int location_;
};

// One set of account rows a consolidated report reads: a location's own
// session and company code (de100 of its settings record), or the connected
// company's.
struct LocationRead {
    int number = 0;          // the position, 1 to 5
    bool connected = false;  // the connected company, read in place of an unchosen location 1
    db::Session* session = nullptr;
    std::string company;  // the company code, trimmed
};

// The locations of a list, each opened through the installation of the
// connected session from its trimmed DE_SETUP path (relative paths from
// the installation's root), every one opened before any is read, so that
// an unusable one refuses the report before anything is printed. With
// `firstAlways` (the statements' rule) location 1 is read either way: from
// its path when position 1 is chosen, else from the connected session and
// `connectedCompany`. Throws LocationUnreadable for the first chosen
// location that cannot be read; DbError when DE_SETUP cannot be.
class ChosenLocations {
  public:
    ChosenLocations(db::Session& connected, std::string_view list,
                    const std::string& connectedCompany, bool firstAlways);
    ~ChosenLocations();
    ChosenLocations(const ChosenLocations&) = delete;
    ChosenLocations& operator=(const ChosenLocations&) = delete;

    // In position order.
    const std::vector<LocationRead>& reads() const { return reads_; }

  private:
    std::vector<std::unique_ptr<db::Location>> locations_;
    std::vector<std::unique_ptr<db::Session>> sessions_;
    std::vector<LocationRead> reads_;
};

// --- reading an account master ---------------------------------------------------
// One live row of gl001 with the amounts a report asked for.
struct AccountAmounts {
    std::string code;              // gl101, as stored (eight characters)
    std::string name;              // gl102, as stored
    std::vector<Decimal> amounts;  // one per field asked for, in that order
};
// Reads the rows of `company` (compared exactly: "ABC" is not "ABCD") that
// are not deleted, in account order (rows of one code in the order they were
// added), in one statement, and hands each to `row`. Throws DbError.
void readAccountAmounts(db::Session& session, const std::string& company,
                        const std::vector<std::string>& fields,
                        const std::function<void(const AccountAmounts&)>& row);

// --- the trial balance merge ---------------------------------------------------
// Result rows of `columns` amounts. With `merge`, a row adds its amounts to
// the result row of its account code (the first row of a code gives the
// name); without, each row is a result row of its own.
class AccountMerge {
  public:
    struct Row {
        std::string code;
        std::string name;
        std::vector<Decimal> amounts;
    };
    AccountMerge(int columns, bool merge) : columns_(columns), merge_(merge) {}
    // Adds `amount` to column `column` (0-based) of the code's row.
    void add(const std::string& code, const std::string& name, int column, const Decimal& amount);
    // Adds every column.
    void add(const std::string& code, const std::string& name, const std::vector<Decimal>& amounts);
    // The rows in account-code order, rows of one code in the order made.
    std::vector<Row> rowsInCodeOrder() const;
    size_t size() const { return rows_.size(); }

  private:
    Row& rowOf(const std::string& code, const std::string& name);
    int columns_;
    bool merge_;
    std::vector<Row> rows_;
    std::unordered_map<std::string, size_t> byCode_;
};

// --- the statement merge -------------------------------------------------------
// The key of the statements' merge: account, type, currency, profit and
// loss code, department, further code and schedule kind.
inline constexpr std::array<const char*, 7> kStatementKey = {"gl101", "gl103", "gl156", "gl157",
                                                             "gl158", "gl159", "gl160"};

// Rows with every field of gl001, in the table's order.
struct StatementRows {
    std::vector<db::FieldDecl> fields;
    std::vector<std::vector<Value>> rows;
    // The position of a field, or -1.
    int field(std::string_view name) const;
};

// The caller's steps (both may be empty): after each row read, with the
// location, the row as read and the result row it went into; after each
// location's rows, with the location.
struct StatementMergeSteps {
    std::function<void(const LocationRead&, const std::vector<Value>& read,
                       std::vector<Value>& merged)>
        perRow;
    std::function<void(const LocationRead&)> perLocation;
};

// True for the amount fields the merge adds: gl104 to gl152, gl155 and
// gl161 to gl1d5 (brought forward, periods and budgets of all five years).
bool isStatementAmount(std::string_view field);

// The statement merge: the list padded to five characters; location 1
// always read (from its path when chosen, else the connected company's own
// rows), locations 2 to 5 when chosen; of each, the company's live rows of
// department `department` (every row when blank) in account order. A row
// whose seven key fields all equal a result row's adds its amount fields to
// it (company, name and counters stay the first row's); otherwise it is
// appended whole. The units, told to `progress` (may be null), are the
// locations read. Throws LocationUnreadable, DbError, RunStopped.
StatementRows statementMerge(db::Session& connected, std::string_view list,
                             const std::string& connectedCompany, const std::string& department,
                             const StatementMergeSteps& steps,
                             framework::RunProgress* progress = nullptr);

// Writes the rows into a new work cursor of `session` under `alias` with
// gl001's fields, in the rows' order; the cursor is at its top.
db::Cursor& writeStatementResults(db::Session& session, const StatementRows& rows,
                                  std::string_view alias = "GL_RESULTS");

// The statements' header mark: "[CONSOLIDATED]" when the padded list is not
// all blank, else a blank.
std::string statementMark(std::string_view list);

}  // namespace torq::glreports
