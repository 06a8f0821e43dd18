// The service journals (misc/jr_setup): the enrolment, appointment,
// reminder, potential-lost, service-visit, follow-up, birthday and
// vehicle-anniversary call lists of the follow-up letter runs, published as
// web pages with their rows assigned to salespeople or service advisors in
// turn, and erased per user once printed or published.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// The journal types in the order they are processed: "2A" enrolment, "2B"
// appointment, "2C" reminder, "2D" potential lost, "2E" service visit, "5 "
// follow-up, "6 " birthday, "7 " vehicle anniversary.
const std::vector<std::string>& serviceJournalTypes();

struct ServiceJournals {
    std::string company;      // gcdealercode
    std::string companyName;  // gcdealername
    std::string user;         // gcid
    std::string options;      // gccompaccessoptions: 28, 16 and 35 are read
    std::string makeModel;    // a make & model type, blank for all
    std::vector<std::string> types;  // the ticked journals (erase)
    Date today;               // the pages' date stamp; empty: today
};

// One staff list entry.
struct StaffEntry {
    std::string code, name;
};

// The salespeople (sp002) or the service advisors (sp003) of the company in
// code order, deleted rows skipped.
std::vector<StaffEntry> staffList(db::Session& session, const std::string& company,
                                  bool advisors);

struct JournalPagesDone {
    std::vector<std::filesystem::path> pages;  // the pages written, in order
    framework::RunResult result;
};

// The web pages of the enrolment, appointment, reminder and potential-lost
// journals of the connected company, every user's rows: the service dates
// set, the rows assigned in turn to the staff list of the company's options
// (28 salespeople for enrolments; 16 salespeople or else 35 service
// advisors for the other three), and each kind's page written into
// `internet` (one per person when its option asks), replacing the day's
// page of its name. The row changes are one unit of work; the pages are
// written after it. A Cancel while reading changes and writes nothing.
// Throws DbError or std::runtime_error (a page that cannot be written).
JournalPagesDone writeServiceJournalPages(db::Session& session, const ServiceJournals& request,
                                          const std::filesystem::path& internet,
                                          framework::RunProgress& progress);

// Deletes the company's jr001 rows of the user (ids compared trimmed) of
// the ticked types; with a make & model type only rows whose customer
// record (company + jr109 on CU001E) has it. One unit of work. Returns the
// rows deleted.
long long eraseServiceJournals(db::Session& session, const ServiceJournals& request);

}  // namespace torq::marketing
