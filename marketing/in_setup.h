// The inspection master (misc/in_setup's reports): the printed service
// schedule of a make & model type in three forms. Type I (IN200en) works the
// schedule out from the repeat rules of the operations that name the type,
// up to 32 steps four to a row with their operations, price and labour;
// type II (IN100) is a grid per type of the company's operations against the
// type's schedule rows; type III (IN300) lists each schedule row's
// operations with their full descriptions.
#pragma once

#include <string>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::marketing {

struct InspectionRequest {
    std::string company;      // gcdealercode
    std::string companyName;  // gcdealername
    std::string address;      // gcaddress
    bool usa = false;         // gccountry is "USA"
    std::string type;         // the chosen make & model type; blank: none
    std::string typeName;     // its description, as the list gave it
};

inline constexpr const char* kInspectionResults = "results";

// One step of type I: the months, the distance, and the operations due.
struct InspectionStep {
    long long months = 0, distance = 0;
    std::string desc;  // "*" for a starred operation, its trimmed sr103, a carriage return each
    long long price = 0, labour = 0;  // in cents
    bool from = false;
};

// The repeat rule of one operation (sr116 to sr127) as type I works it out:
// the steps it is due at, the exclusion applied, the two extra steps added.
struct RepeatRule {
    long long start[2] = {0, 0}, include[2] = {0, 0}, end[2] = {0, 0}, special[2] = {0, 0},
              exclude[2] = {0, 0}, other[2] = {0, 0};
};
std::vector<std::pair<long long, long long>> repeatSteps(const RepeatRule& rule);

// The step heading of type I: "6 Mths./8,000 Kms." (" Mi." for "USA").
std::string inspectionStepHeading(long long months, long long distance, bool usa);
// A column heading of type II: four lines "8K", "or", "6", "Mths" joined by
// carriage returns ("Mi" for "USA"; a number that rounds to 0 left out).
std::string inspectionColumnHeading(long long months, long long distance, bool usa);

// Each builds header1 and results for its layout and returns the rows of
// results; type I always gives at least one row (the type's heading), types
// II and III none when no line was written, and then leave no cursor open.
long long printcalculationa(db::Session& session, const InspectionRequest& request);
long long printcalculationb(db::Session& session, const InspectionRequest& request);
long long printcalculationc(db::Session& session, const InspectionRequest& request);

// The layout of a report type (0 I, 1 II, 2 III); empty for another.
std::string inspectionLayout(int type);
// Closes results and header1.
void closeInspectionCursors(db::Session& session);

}  // namespace torq::marketing
