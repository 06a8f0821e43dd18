// The appointment book's monthly to-do memo and its five prints, without a
// display: the month keys and their arrows, the memo's store under the row
// lock, and the report cursors `header1` and `detail1` of the day, open-
// appointment, open-repair-order, month and year prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The key of the month before or after `key` ("JAN2025" -> "DEC2024").
std::string todoPreviousKey(std::string_view key);
std::string todoNextKey(std::string_view key);
// Stores `text` as the memo of company and month, appending the month's
// row when it is missing, in one unit under the row's lock; the last writer
// wins.
void storeTodoMemo(db::Session& session, std::string_view company, std::string_view key,
                   std::string_view text);

inline constexpr const char* kHeaderCursor = "header1";
inline constexpr const char* kDetailCursor = "detail1";
inline constexpr const char* kScheduleLayout = "APP100";
inline constexpr const char* kMemoLayout = "APP110";

struct AppPrintContext {
    std::string company;      // gcdealercode
    std::string dealerName;   // gcdealername
    std::string address;      // gcaddress
    std::string stockPrefix;  // gcvehicleinventory: the other company's customers
};

// Each builder leaves `header1` (title, company, address, selection) and
// `detail1` open in the session and returns the number of detail rows; the
// caller previews the layout when there is one and closes both
// (closeAppPrint). The rows are read through handles of their own.

// The day print: the appointments `rows` (the list's first lines, in list
// order), those of bay `bay` only when it is not 0.
int printDaySchedule(db::Session& session, const AppPrintContext& ctx,
                     const std::vector<long long>& rows, int bay, std::string_view printDate);
// Every open appointment of the company by date and start time, of bay
// `bay` only when it is not 0.
int printOpenAppointments(db::Session& session, const AppPrintContext& ctx, int bay);
// Every labour line of the company's current repair orders by number and
// line, of technician `technician` (first or second) only when it is not
// blank. `technician` is the filter's five-character value.
int printOpenRepairOrders(db::Session& session, const AppPrintContext& ctx,
                          std::string_view technician);
// The memo of the month `key`, and the memos of the key's year that exist.
int printTodoMonth(db::Session& session, const AppPrintContext& ctx, std::string_view key);
int printTodoYear(db::Session& session, const AppPrintContext& ctx, std::string_view key);
// Closes `header1` and `detail1`.
void closeAppPrint(db::Session& session);

}  // namespace torq::service
