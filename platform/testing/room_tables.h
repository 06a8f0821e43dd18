// The tables of the program's other rooms, for a test's company: a test
// whose fixture needs tables that a room beside or above its own declares
// (rows that room writes and its own code reads) takes them from here, as
// the program declares them, without including that room. Declared here,
// below every folder; defined over each room's own declaring function by
// the library torq_room_tables (app/), which such a test links.
#pragma once

#include <initializer_list>

namespace torq::db {
class Catalogue;
}

namespace torq::testing {

// A room's tables, each as its owner's declaring function declares them.
enum class RoomTables {
    Customers,    // the customers' tables
    Vehicles,     // the vehicle stock
    FollowUps,    // marketing's follow-up tables
    Letters,      // marketing's letter templates, export and e-mail rows
    SentMail,     // marketing's log of sent mail
    Ledger,       // the ledger's tables (the chart, currencies, batches)
    Receivables,  // the receivables' tables
    Payables,     // the payables' tables
    Payroll,      // the payroll's tables
    Statements,   // the financial statements' tables
    Service,      // the service department's tables
    Parts,        // the parts department's tables
};

// Declares each room's tables in `catalogue`, in the order given. Throws
// the DbError a room's declaring function throws (24: a table of it is
// declared already).
void declareRoomTables(db::Catalogue& catalogue, std::initializer_list<RoomTables> rooms);

// One room's tables as a declaring function of its own, for a fixture that
// takes a list of them (`&declareRoom<RoomTables::Payables>`).
template <RoomTables room>
void declareRoom(db::Catalogue& catalogue) {
    declareRoomTables(catalogue, {room});
}

}  // namespace torq::testing
