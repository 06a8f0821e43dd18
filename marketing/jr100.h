// The journal listings: progs/jr100 (one service follow-up journal of the
// current user: enrolment, appointment, reminder, potential lost, service
// visit, follow-up, birthday or vehicle anniversary) and progs/jr200 (the
// sales or the advertising journal), each a work cursor and its layout,
// and misc/clr_jr1's erasing of the user's sales or advertising rows.
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::marketing {

// A journal's rows ready to print: the layout and the alias of the cursor
// it runs over. No rows: nothing to print, and no cursor is left open.
struct JournalListing {
    std::string layout;
    std::string alias;
    long long rows = 0;
};

// The cursor of the journal `type` ("2A" to "2E", "5 ", "6 ", "7 ") of the
// company's rows made by `user` (ids compared trimmed), whose customer and
// vehicle record is on file (company + VIN) and, with a make & model type,
// of that type. Another type gives no rows.
JournalListing buildJr100(db::Session& session, const std::string& company,
                          const std::string& user, const std::string& type,
                          const std::string& makeModel = {});

// The cursor of jr200's mode "1S", "1D" (sales, rows of type "1 ") or "3S",
// "3D" (advertising, "3 ", one line per campaign membership row of the
// vehicle, in campaign, postal-code and last-name order); each row once per
// sales letter template of its letter code, or once with an empty
// description. Another mode gives no rows.
JournalListing buildJr200(db::Session& session, const std::string& company,
                          const std::string& user, const std::string& mode);

// Closes a listing's cursor.
void closeJournalListing(db::Session& session, const JournalListing& listing);

// The module's title: "Journals for Sales Letters" ("SALES"), "Advertising
// Journals" ("MARKETING"), else "{Journals}".
std::string journalModuleTitle(const std::string& module);

// misc/clr_jr1's erase: the company's rows of the user of type "1 "
// (module "SALES") or "3 " ("MARKETING") deleted in one unit; another
// module deletes nothing. Returns the rows deleted.
long long eraseModuleJournal(db::Session& session, const std::string& company,
                             const std::string& user, const std::string& module);

}  // namespace torq::marketing
