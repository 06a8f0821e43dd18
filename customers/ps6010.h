// progs/ps6010, the vehicle identification strip: the line images of the
// deal vehicle (make, model, year and VIN on one line, the stock number
// below) in the work cursor `rept`, printed through output/PS1111A.
#pragma once

namespace torq::db {
class Session;
}
namespace torq::report {
class LayoutStore;
}

namespace torq::customers {

struct FormProgramCall;

// Creates `rept` (replacing an open one) from REPORT_FORMS: a " " line per
// line of the top offset, the vehicle line, " ", the stock number line;
// every line shifted by the left offset.
void buildPs6010Lines(db::Session& session, const FormProgramCall& call);

// The program: builds `rept`, prints it through the printer dialog (the
// output kind and flags play no part) and closes it.
void ps6010(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);

}  // namespace torq::customers
