// The campaign result report: the campaigns of the membership rows mk001
// (description and run date pairs), the report types of misc/mksetup by
// name, and progs/MK100, which counts per grouping value (postal area,
// city, model year, make, model or visit date) the campaign's letters, the
// service visits of its customers in a date window, their retention and
// repair-order amount, into the rows of layout MK100. It writes nothing to
// the company's tables.
#pragma once

#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

inline constexpr const char* kCampaignResults = "results";
inline constexpr const char* kCampaignResultCaption = "Advertising Analysis";

// One campaign: a description and its run date.
struct Campaign {
    std::string description;
    Date runDate;
};

// The company's campaigns, from one grouped read of mk001, newest run date
// first (descriptions in order within a day); `limit` rows at most (0: all)
// after skipping `offset`.
std::vector<Campaign> campaigns(db::Session& session, const std::string& company,
                                long long offset = 0, long long limit = 0);

// getreporttype: "BY POSTAL CODE" 0, "BY VEHICLE YEAR" 1, "BY VEHICLE
// MAKE" 2, "BY VEHICLE MODEL" 3, "BY DATE" 4, "BY CITY, PROVINCE" and "BY
// CITY, STATE" 5, "BY OP CODE" 6; any other text (trimmed, capitals aside)
// the postal code's 0.
int getreporttype(const std::string& name);

// The report types of the list in their order, the city's first ("BY CITY,
// STATE" in the USA, else "BY CITY, PROVINCE").
std::vector<std::string> reportTypeNames(bool usa);

// What progs/MK100 takes.
struct CampaignReport {
    std::string company;
    std::string companyName;
    std::string city, province;  // de104, de105 of the company
    bool usa = false;            // gccountry "USA"
    int type = 0;
    Date from, to;
    std::string description;
    Date runDate;
};

// Builds `results` (tmp100 the grouping value's label, tmp101 letters,
// tmp102 visits, tmp103 retention, tmp104 amount N(14,2) (a large
// campaign's visits pass the millions), rpt100 to rpt106 the
// header texts) for the report; closed again and 0 returned when there is
// no grouping value. A visit is an "SRV" history row of a campaign row's
// vehicle; it counts once per campaign row of that vehicle. Returns the
// rows, or -1 when Cancel stopped it (nothing left open).
long long mk100(db::Session& session, const CampaignReport& report,
                framework::RunProgress* progress = nullptr);
void closeCampaignResults(db::Session& session);

}  // namespace torq::marketing
