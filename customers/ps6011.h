// progs/ps6011, ps6012 and ps6013, the transfer form filled for the deal
// vehicle, trade-in 1 and trade-in 2: the top offset's lines in the work
// cursor `topofform` and the 19 texts of the form in the one row of `rept`,
// printed through output/FORMS/PS6011. The dealer hands the deal vehicle
// over; the buyer hands a trade-in over.
#pragma once

namespace torq::db {
class Session;
}
namespace torq::report {
class LayoutStore;
}

namespace torq::customers {

struct FormProgramCall;

enum class TransferVehicle { Deal, TradeIn1, TradeIn2 };

// Creates `topofform` (a " " row per line of the top offset, or the one
// row "{EOF}" for an offset of 0) and `rept` from REPORT_FORMS, replacing
// open ones; every text begins with the left offset's blanks.
void buildTransferForm(db::Session& session, TransferVehicle vehicle, const FormProgramCall& call);

// The programs: build both cursors, print them through the printer dialog
// (the output kind and flags play no part) and close them.
void ps6011(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6012(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6013(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);

}  // namespace torq::customers
