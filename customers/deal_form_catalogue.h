// The deal-form catalogue: the fields of `ps001` that name, place and mark
// each pre-printed deal form, the users' own print offsets `ps001x`, the
// rows the program ships with, and the rules its screens apply to a row.
#pragma once

#include <string>
#include <vector>

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "shell/grid_cell_writes.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The order of the catalogue ps001 by form name, as Form Selection lists it.
inline constexpr const char* kFormNameOrder = "PS001B";

// kDealFormsStep (customer_tables.h) also completed ps001 and added ps001x.

// Widths the screens and the readers share.
inline constexpr int kFormNameWidth = 150;    // ps101, and ps001x's form name
inline constexpr int kFormProgramWidth = 25;  // ps104
inline constexpr int kFormUserWidth = 30;     // ps001x's user id (gcid)

// The fields step 16 adds to ps001, after ps102, ps103, ps109 and ps110:
// ps101 form name C(150), ps104 form program or report layout C(25), ps106
// page code C(1), ps108 flags C(120), ps111 and ps112 dealer numbers C(15).
std::vector<db::FieldDecl> dealFormCatalogueFields();

// Declares ps001x in the company database: ps100 company C(5), ps1a0 user
// id C(30), ps101 form name C(150), ps109 top and ps110 left offset N(2)
// (0 and up); tag PS001A = ps100 + ps1a0 + ps101. Throws DbError 24 when
// it is declared already.
void declareUserFormOffsets(db::Catalogue& catalogue);

// The page code as the program reads it: ps106 upper-cased, blank when empty.
char pageCode(const std::string& ps106);
// Whether a row's offsets may be changed on the catalogue screen: page code
// "*" only (blank, "+", letters and any other code print without them).
bool offsetsEditable(const std::string& ps106);

struct FormOffsets {
    int top = 0;   // blank lines above the form
    int left = 0;  // blanks in front of every text
    friend bool operator==(const FormOffsets&, const FormOffsets&) = default;
};

// The offsets `user` prints form `formName` with: those of the user's live
// ps001x row for the company and form when it has one whose offsets are not
// both 0 (both of them then, 0 and 3 giving 0 and 3), else `catalogue`.
// Company, user and form name compare without their trailing blanks.
FormOffsets userFormOffsets(db::Session& session, const std::string& company,
                            const std::string& user, const std::string& formName,
                            FormOffsets catalogue);

// The forms a user positions by offsets: the names of the catalogue's forms
// with a page code, trimmed, each once, in PS001A order.
std::vector<std::string> offsetFormNames(db::Session& session);
// Whether `name` (trimmed) is one of them, read in one statement.
bool isOffsetFormName(db::Session& session, const std::string& name);

// A form the program ships, as its catalogue row names it.
struct ShippedForm {
    std::string name;     // ps101
    std::string type;     // ps103
    std::string program;  // ps104
    std::string page;     // ps106
    std::string flags;    // ps108
};
// The shipped forms in the order they are added.
const std::vector<ShippedForm>& shippedForms();

// Adds an unmarked ps001 row with offsets 0 and 0 for each shipped form
// whose program no row names yet (rows marked deleted count, so a form the
// administrator removed stays removed until the table is packed), in one
// unit of work. Returns the number of rows added.
int addShippedForms(db::Session& session);

// Writes one cell of the catalogue screen into row `recno` of `ps001` (the
// screen's open of the table) under the row's lock: the mark ps102 on any
// row, an offset ps109 or ps110 on a row whose page code is "*" (asked
// again once the lock has read the row afresh; Changed and nothing written
// otherwise). Any other field is refused with Changed. Giving up the lock
// wait throws framework::OperationAbandoned, as the shared-row writes do.
shell::SharedRowWrite writeCatalogueCell(db::Cursor& ps001, long long recno,
                                         const std::string& field, const Value& value);

}  // namespace torq::customers
