// The rooms' tables for a test's company, over each room's own declaring
// function.
#include "platform/testing/room_tables.h"

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "marketing/followup_tables.h"
#include "marketing/letter_tables.h"
#include "marketing/sent_mail_log.h"
#include "parts/parts_tables.h"
#include "payables/payable_tables.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "receivables/receivable_tables.h"
#include "service/service_tables.h"
#include "statements/statement_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::testing {

namespace {

void declareRoom(db::Catalogue& catalogue, RoomTables room) {
    switch (room) {
        case RoomTables::Customers:
            return customers::declareTables(catalogue);
        case RoomTables::Vehicles:
            return vehicles::declareTables(catalogue);
        case RoomTables::FollowUps:
            return marketing::declareTables(catalogue);
        case RoomTables::Letters:
            return marketing::declareLetterTables(catalogue);
        case RoomTables::SentMail:
            return marketing::declareSentMailLog(catalogue);
        case RoomTables::Ledger:
            return ledger::declareTables(catalogue);
        case RoomTables::Receivables:
            return receivables::declareTables(catalogue);
        case RoomTables::Payables:
            return payables::declareTables(catalogue);
        case RoomTables::Payroll:
            return payroll::declareTables(catalogue);
        case RoomTables::Statements:
            return statements::declareTables(catalogue);
        case RoomTables::Service:
            return service::declareTables(catalogue);
        case RoomTables::Parts:
            return parts::declareTables(catalogue);
    }
}

}  // namespace

void declareRoomTables(db::Catalogue& catalogue, std::initializer_list<RoomTables> rooms) {
    for (RoomTables room : rooms) declareRoom(catalogue, room);
}

}  // namespace torq::testing
