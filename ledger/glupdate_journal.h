// The report cursors of the G/L update sheet (`glupdate_journal`): the
// one-row header `header1`, one `detail1` row per ledger line a journal's
// posting will write, and for the summary form one `detail2` row per
// account. Layouts `output/gl900` (detail1) and `output/gl901` (detail2).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// One ledger line of the sheet: signed, debit positive.
struct SheetLine {
    std::string account;
    std::string description;
    Decimal amount;
    // Shown in the column opposite to its sign's, negated (an adjustment
    // pair some journals print so).
    bool opposite = false;
    // The account field of the integration record the account was taken
    // from ("gl536"), when it was; a blank account then means the field is
    // not named.
    std::string field = {};
};

// The integration fields that lines of `lines` (anything with an `account`
// and a `field`, as SheetLine) take their account from and leave blank, each
// once, in the order first met: the accounts a posting of those lines needs
// named before it can post.
template <class Lines>
std::vector<std::string> unnamedFields(const Lines& lines) {
    std::vector<std::string> fields;
    for (const auto& l : lines)
        if (!l.field.empty() && l.account.find_first_not_of(' ') == std::string::npos &&
            std::find(fields.begin(), fields.end(), l.field) == fields.end())
            fields.push_back(l.field);
    return fields;
}

struct UpdateSheet {
    std::string title;             // rpt100, the host's sheet title
    std::string companyName;       // rpt101, gcdealername
    std::string address;           // rpt102, gcaddress
    int period = 1;                // the period shown in rpt103
    bool integrationReady = true;  // false: the switch is off
    std::string secondLine;        // rpt104, empty for most journals
    std::vector<SheetLine> lines;
    bool summary = false;  // also detail2, one row per account in order of first use
};

// "Period: " + the period right-aligned in two characters, and two blanks
// and "{INTEGRATION=OFF}" when the integration is not ready; with the
// integration on and accounts of the lines not named, two blanks and
// "{ACCOUNTS NOT NAMED}".
std::string sheetPeriodLine(int period, bool integrationReady, bool accountsUnnamed = false);
// An amount as the sheet prints it: 13 wide, right-aligned, 2 decimals.
std::string sheetAmount(const Decimal& amount);

// Creates header1 (rpt100 C(60), rpt101 C(45), rpt102 C(120), rpt103 C(100),
// rpt104 C(100)), detail1 (t101 C(8) account, t102 C(100) description,
// t103 C(13) debit as text, t104 C(13) credit as text, the other column
// empty) and with `summary` detail2 (t201 C(8), t203 N(13,2) debit total,
// t204 N(13,2) credit total) in the session, replacing open cursors of those
// names. Texts longer than a column are cut. Returns the detail1 rows.
long long buildUpdateSheet(db::Session& session, const UpdateSheet& sheet);

// Closes header1, detail1 and detail2 where open.
void closeUpdateSheet(db::Session& session);

}  // namespace torq::ledger
