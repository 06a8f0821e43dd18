// The inspection schedule in001: per company, make-and-model type and
// language the service steps in months and distance after delivery. Its
// declaration, and the company's schedule read once into memory for the
// due-date engine and the runs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// Declares in001 in the company database: in100 company C(5), in101 make
// and model type C(5) (cu150, mt101), in102 language C(2) (cu118; blank =
// the rows used when the customer's language has no 12-month row), in103
// months after delivery N(3) (1 to 999 where a user types it), in104
// distance N(7) (0 = the step has no distance; not below 0 where typed),
// in105 to in120 service operation codes C(3) (sr102). Unique tag IN001A =
// company + type + language + STR(in103,3): a type's steps in ascending
// months within each language, one row per type, language and months.
// The step of the follow-up records (shell/followup_rows.h).
void declareInspectionSchedule(db::Catalogue& catalogue);

// One step of a schedule.
struct ScheduleStep {
    int months = 0;          // in103
    long long distance = 0;  // in104
    friend bool operator==(const ScheduleStep&, const ScheduleStep&) = default;
};

// The company's live in001 rows in IN001A order, by type and language
// (both without trailing blanks; the blank language is "").
class ScheduleBook {
  public:
    ScheduleBook() = default;
    // Reads the rows of `company` not marked deleted. Throws DbError.
    static ScheduleBook load(db::Session& session, std::string_view company);

    // Adds a row at its place in IN001A order (for callers that hold rows
    // of their own, and for tests).
    void add(std::string_view type, std::string_view language, ScheduleStep step);

    // The steps of a type and language in schedule order; empty when none.
    const std::vector<ScheduleStep>& steps(std::string_view type, std::string_view language) const;
    // The step of exactly `months` months of the type and language, or
    // nullptr.
    const ScheduleStep* step(std::string_view type, std::string_view language, int months) const;

  private:
    std::map<std::pair<std::string, std::string>, std::vector<ScheduleStep>> steps_;
};

}  // namespace torq::marketing
