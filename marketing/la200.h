// The mailing labels: progs/la200 turns one user's queued label rows of
// one type (la001) into the label cursors detail1 (address labels, layout
// LA100) and detail2 (manufacturer labels, LA100pr1 and LA100pr2), and the
// erase of a user's printed kinds that the label screens offer afterwards.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::marketing {

inline constexpr const char* kAddressLabels = "detail1";
inline constexpr const char* kMakerLabels = "detail2";

// What progs/la200 takes beside the session.
struct LabelRequest {
    std::string company;     // gcdealercode
    std::string user;        // gcid, compared trimmed
    std::string dealerName;  // gcdealername, xdealer in capitals
    std::string type;        // la101: "2A" ... "7 ", "1 ", "3 "
    int start = 1;           // the first sheet's first position, 1 to 30
    bool manufacturer = false;
    std::string makerType = "A";  // "A" LA100pr1, "B" LA100pr2
};

// The labels ready to print: the layout and the cursor it runs over, and
// how many labels (blank positions not counted). No layout: nothing to
// print, and no cursor is left open.
struct LabelSheet {
    std::string layout;
    std::string alias;
    long long labels = 0;
};

// Builds detail1 and detail2 anew from the company's la001 rows of the
// type made by the user, in the table's order (company, type, key, then
// append order), each with its customer record (company + la102; a row
// without one gives no label). Before the first label come start - 1 rows
// of empty fields, which print as empty positions. The address label's
// name is the company name, else first name, initial and last name; its
// third line city, ", ", province, two blanks, postal code. With
// `manufacturer` the layout is LA100pr1 ("A") or LA100pr2 ("B") over
// detail2, any other type none; otherwise LA100 over detail1. The cursor
// not printed is closed; the one printed stays open for the caller, who
// closes it with closeLabels. Throws DbError.
LabelSheet la200(db::Session& session, const LabelRequest& request);
void closeLabels(db::Session& session);

// The company's la001 rows of `types` made by `user` (trimmed), marked
// deleted in one unit; other users' rows and other types stay. Returns the
// rows erased.
long long eraseLabels(db::Session& session, const std::string& company, const std::string& user,
                      const std::vector<std::string>& types);

// The keys (la102, trimmed) of the company's la001 rows of `type` made by
// `user` and not yet erased.
std::set<std::string> waitingLabels(db::Session& session, const std::string& company,
                                    const std::string& user, const std::string& type);

// The eight kinds of the service letter labels in their print order, with
// the caption of their box.
struct LabelKind {
    const char* caption;
    const char* type;
};
const std::vector<LabelKind>& serviceLabelKinds();

}  // namespace torq::marketing
