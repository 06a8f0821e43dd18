// The retention run's history pass: the letters and visits of the reporting
// window counted per month column, the 60-day rule, the follow-through of
// appointment and potential-lost letters, the month's lists and the
// advisor summary. Works on what the run read (retention.cpp).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "marketing/retention.h"

namespace torq::marketing {

// The list columns the run takes from a customer record.
struct RetentionPerson {
    std::string vin;         // xvin: cu101
    std::string name;        // xname, without the ">> " mark
    std::string address;     // xaddress
    std::string makeModel;   // cu150, trimmed
};

// A customer's second record (cu002).
struct RetentionMark {
    Date retiredOn;      // cu2g6
    std::string reason;  // cu2g7, trimmed
};

// A row of the history view (company, the six types, the window), in
// HI001B order.
struct RetentionEvent {
    std::string customer;  // hi131, trimmed
    std::string vin;       // hi101, trimmed
    std::string type;      // hi106, trimmed
    std::string pay;       // hi124, trimmed
    std::string advisor;   // hi125, as held (blank is an advisor of its own)
    Date date;
    Decimal amount;        // hi120
    // The 60-day rule over the whole of hi001 in HI001A order: no row
    // before this one, one of another company or VIN, an "SRV" row, or one
    // dated more than 60 days before.
    bool freshVisit = false;
};

struct RetentionLookups {
    // By trimmed customer number: the first record in CU001E order.
    std::unordered_map<std::string, RetentionPerson> customers;
    std::unordered_map<std::string, RetentionMark> marks;
};

// The rows of the history pass's six list cursors, each row's values in
// its cursor's field order (rptmth and rptyear first).
struct RetentionHistoryRows {
    std::vector<std::vector<Value>> visits, advisors, appointments, appointmentVisits,
        potentialLost, potentialLostVisits;
};

// Adds to the THK, APP, REM, SRV and PLC month columns of `figures` and
// fills `rows`.
void retentionHistoryPass(const RetentionChoices& choices, const RetentionDates& dates,
                          const RetentionLookups& lookups,
                          const std::vector<RetentionEvent>& view, RetentionFigures& figures,
                          RetentionHistoryRows& rows);

// A counting visit: an "SRV" row paid "C", or "W" with the company's
// option 60 on; with `excludeZero` a "C" row of 0.00 is none.
bool isCountingVisit(const RetentionEvent& e, bool warrantyCounts, bool excludeZero);

// The date text of the lists: 05-Mar-24.
std::string retentionDateText(Date d);

// Whether the customer number fits the group ("S-", "V-", any).
bool fitsRetentionGroup(const std::string& customer, RetentionGroup group);

}  // namespace torq::marketing
