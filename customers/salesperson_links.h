// The users' salesperson links `sa001`: which salespeople a user acts for
// and which of them is the user's default ("X" in `sa103`), each link
// numbered from counter "003" (`sa104`). The rules the link screen keeps:
// one link per code and user, the first link a default by itself, a new
// default clearing the others, a removed default handed to the first link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::customers {

inline constexpr const char* kNoLinkCodeMessage =
    "Salesperson Code must be entered before proceeding";
inline constexpr const char* kDuplicateLinkMessage =
    "Salesperson Code selected is a DUPLICATE, please select another.";

// One listed link: the salesperson's name and remark from sp002.
struct SalespersonLink {
    std::string company;   // sa100
    std::string code;      // sa102
    std::string mark;      // sa103: "X" or ""
    std::string name;      // sp202
    std::string remark;    // sp203
    long long number = 0;  // sa104

    friend bool operator==(const SalespersonLink&, const SalespersonLink&) = default;
};

// The user's links, whatever their company, ordered by code; a link shows
// only when a salesperson of its company and code is on file.
std::vector<SalespersonLink> salesperson_links(db::Session& session, std::string_view user);

// The next number of the company's counter "003" (1000000 the first),
// drawn under the counter row's lock, inside the caller's unit when one is
// open.
long long get_seqno(db::Session& session, std::string_view company);

enum class LinkRefusal { None, NoCode, Duplicate };

// Adds a link of `company` for the user: refused (nothing written) without
// a code or when the user has a link of that company and code. A ticked
// default clears the user's other marks; an unticked one becomes "X" when
// the user has no default. One unit of work with the number it draws.
LinkRefusal accept_new_link(db::Session& session, std::string_view company, std::string_view user,
                            std::string_view code, bool isDefault);

// Changes the link numbered `number`: refused without a code or when
// another link of the user has the code. A ticked default clears the
// user's other marks; unticked, the mark becomes "X" when the user has no
// default or has this one link only, else blank. One unit of work.
LinkRefusal accept_changed_link(db::Session& session, std::string_view user, long long number,
                                std::string_view code, bool isDefault);

// Removes the link numbered `number` (its user id overwritten first), and
// when the user is left without a default marks the user's first link of
// `company` in SA001A order. One unit of work; false when there is none.
bool delete_link(db::Session& session, std::string_view company, std::string_view user,
                 long long number);

}  // namespace torq::customers
