// Creating a payroll register: the open payroll files without a register
// number get one new number from counter "016", shared by every file ticked
// together, so that the register print, the bank file and the register
// update work on the set of files holding it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::payroll {

// Draws a register number for `company` from counter "016" (100000 first;
// after 999999 comes 100000 again) as six characters, passing over a
// number that a payroll file of the company still holds in `py307`. Takes
// part in the session's open unit of work. Throws as shell::draw_counter.
std::string get_register_no(db::Session& session, std::string_view company);

// True when one of the headers `files` (record numbers in `py003`) is a
// file of `company` that is not deleted, not posted and still has a blank
// register number. Reads only.
bool anyFileUnregistered(db::Session& session, std::string_view company,
                         const std::vector<long long>& files);

struct RegisterCreated {
    std::string number;                // the register number
    std::vector<std::string> payrolls;  // the payroll numbers that received it, in file order
};

// Gives the files still without a register number among `files` one new
// register number, in one unit of work under the company database's write
// lock: each header is read again inside it, and one that is gone, posted
// or already registered (by another user meanwhile) is left as it is. The
// number is drawn only when a file takes it: none when no file is still
// free, and nothing is written. Throws db::DbError for table errors, after
// undoing the unit.
std::optional<RegisterCreated> createPayrollRegister(db::Session& session,
                                                     std::string_view company,
                                                     const std::vector<long long>& files);

}  // namespace torq::payroll
