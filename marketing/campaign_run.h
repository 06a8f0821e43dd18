// The advertising runs over a saved marketing search: the customer kinds
// and fixed conditions of the label screen, the saved search read back by
// its description, the selection of a company's customer records, the
// advertising labels' getlabels and the campaign run progs/torq11, which
// record every selected record in the campaign membership mk001, the
// history hi001 and, as asked, the "3 " journal and label rows.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "framework/condition_builder.h"
#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
class RunRegistry;
}

namespace torq::marketing {

inline constexpr const char* kAdvertisingType = "3 ";
inline constexpr const char* kCampaignRunCaption = "Campaign Run";
inline constexpr const char* kAdvertisingLabelsCaption = "Advertising Labels";
inline constexpr const char* kSearchNotOnFile = "THE SAVED SEARCH IS NOT ON FILE.";

// The label screen's customer-type boxes and "INCLUDE Companies".
struct CustomerKinds {
    bool prospects = true;  // cu1d9 and cu101 both begin "S-"
    bool sales = true;      // cu1d9 begins "S-", cu101 does not
    bool service = true;    // cu1d9 begins "V-"
    bool parts = true;      // cu1d9 begins "P-"
    bool includeCompanies = false;
    bool any() const { return prospects || sales || service || parts; }
    // The ticked kinds' words PROSPECT, SALES, SERVICE, PARTS joined by "-".
    std::string text() const;
};

// The condition on the customer record of the ticked kinds (at least one
// holds), not a system account (no "[" or "]" in cu1d9, cu101 not "D-")
// and, without includeCompanies, not a record with a company name alone.
// Empty when no kind is ticked.
QString kindsCondition(const CustomerKinds& kinds);

// A saved marketing search as a run takes it: its conditions joined by
// " AND " and the fields they may name (the dictionary's customer and
// history fields). `found` is false, and `condition` empty, when no row of
// the key "mk1form1" has the description (compared in capitals, trimmed)
// or its conditions do not read as a marketing search. A blank description
// is found, with no conditions.
struct SavedSearch {
    bool found = false;
    QString description;
    QString condition;
    QList<framework::SearchField> offered;
};
SavedSearch savedSearch(db::Session& session, const QString& description);

// One selected customer record.
struct SelectedCustomer {
    long long recno = 0;
    std::string vin;       // cu101
    std::string customer;  // cu1d9
    std::vector<Value> values;  // the further fields asked for, in their order
};

// The customer records of `company` (cu100, trimmed) that meet the saved
// search's conditions and `own` (the program's condition, "" none), in
// CU001A order (company, then cu101; equal ones in record order), with the
// values of `fields` of each, read in the same pass. `read` false with
// `error` when the conditions are refused; `cancelled` when Cancel came
// while reading.
struct CustomerSelection {
    bool read = false;
    QString error;
    bool cancelled = false;
    std::vector<SelectedCustomer> customers;
};
CustomerSelection selectCustomers(db::Session& session, const std::string& company,
                                  const SavedSearch& search, const QString& own,
                                  framework::RunProgress* progress = nullptr,
                                  const std::vector<std::string>& fields = {});

// What a recording of the selection writes per record.
struct CampaignRecording {
    std::string company;  // gcdealercode
    std::string user;     // gcid
    bool journal = false;  // a "3 " jr001 row
    bool labels = false;   // a "3 " la001 row
    bool membership = true;  // the mk001 row (torq11; getlabels writes none)
    bool labelRun = false;   // getlabels: the history row is "LAB" whatever the flags
    std::string letter;       // torq11's le002 letter code
    std::string description;  // mk101: the saved search's description
    Date today;               // the run date, taken once; empty: today
};

// What a recording did.
struct CampaignOutcome {
    bool read = false;  // false: refused (error says why), nothing written
    QString error;
    bool cancelled = false;  // Cancel came first: nothing written
    long long recorded = 0;
    framework::RunResult result() const;
};

// Records each selected record in one unit: the mk001 row (membership),
// the journal row (journal), the label row (labels) and the history row
// with the vehicle's next sequence: "LAB" and "{LABEL}" when only labels
// are written, else "LET" with the letter code and its template's
// description. Cancel is obeyed until the unit begins to write. Throws
// DbError (nothing is written then).
CampaignOutcome recordCampaign(db::Session& session, const CampaignRecording& recording,
                               const std::vector<SelectedCustomer>& customers,
                               framework::RunProgress* progress = nullptr);

// progs/torq11: the customer records of the company that the saved
// search of `recording.description` selects, recorded as a campaign run.
// A description that names no saved search refuses the run with
// kSearchNotOnFile; a blank one selects every record of the company.
CampaignOutcome torq11(db::Session& session, const CampaignRecording& recording,
                       framework::RunProgress* progress = nullptr);

// getlabels of the advertising labels: the records of the search and the
// kinds, each with a "3 " label row, a "LAB" history row and, with
// `journal`, a "3 " journal row. Refused like torq11; no kind ticked does
// nothing.
CampaignOutcome getlabels(db::Session& session, const std::string& company,
                          const std::string& user, bool journal, const QString& search,
                          const CustomerKinds& kinds, Date today = {},
                          framework::RunProgress* progress = nullptr);

// Adds the campaign run and the advertising labels to the runs.
void registerCampaignRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
