// The pay stub of one payroll line: the period's pay beside the same
// figures for the payroll year to date, the payee block and the two stub
// texts a payroll cheque carries (the memo and the table), with the
// balances of the company medical plan and of accrued vacation.
// `build_pay_stub` is pure; `readPayStubInput` gathers what it needs.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

class OpenTables;

// The 33 year-to-date slots, slot n at index n - 1. Hours are in hours,
// every other slot in dollars; the earnings by factor keep their full
// precision.
inline constexpr size_t kStubSlotCount = 33;
using StubSlots = std::array<Decimal, kStubSlotCount>;
enum StubSlot : size_t {
    kSlotHours10, kSlotHours15, kSlotHours20, kSlotHours25,              // 1-4
    kSlotEarnings10, kSlotEarnings15, kSlotEarnings20, kSlotEarnings25,  // 5-8
    kSlotVacation, kSlotHoliday, kSlotCommission, kSlotOtherEarnings,    // 9-12
    kSlotFurtherDeduction,                                               // 13, carried only
    kSlotFederalTax, kSlotProvincialTax, kSlotFederalPension, kSlotProvincialPension,  // 14-17
    kSlotEmploymentInsurance,                                            // 18
    kSlotHealthPlan,                                                     // 19, carried only
    kSlotUnionFees, kSlotInsurance, kSlotRrsp, kSlotDonations, kSlotSavingsBonds,  // 20-24
    kSlotHealthFund, kSlotDeductions, kSlotTaxableBenefit, kSlotBonus,   // 25-28
    kSlotGarnishee, kSlotOtherDeductions, kSlotStockPurchase, kSlotParental,  // 29-32
    kSlotAdvancesRepaid,                                                 // 33
};

// The payroll file header `py003` of the line.
struct PayStubFile {
    std::string py300;  // company
    std::string py301;  // payroll number
    Date py305;         // pay ending date
    Date py306;         // deposit date
    std::string py307;  // register number
    std::string py308;  // internal number, printed as the pay period (as stored)
};

// The payroll line `py004` as the stub reads it.
struct PayStubLine {
    std::string py402;  // employee number
    std::string py435;  // vacation method: "A" accrues
    Decimal py403, py410, py411, py412;  // hours at 1.0, 1.5, 2.0, 2.5
    Decimal py404;                       // hourly rate
    Decimal py405;                       // salary
    Decimal py406, py407;                // commission, other earnings
    Decimal py408;                       // net pay
    Decimal py415, py416, py417, py418, py419, py420;
    Decimal py421, py422, py423, py424, py425, py426, py427, py428, py429, py430, py431;
    Decimal py432, py433;  // vacation pay, holiday pay
    Decimal py437, py438;  // taxable benefit, bonus
    Decimal py439, py440, py441;
    Decimal py442;  // company medical plan amount of the period
    Decimal py444, py445;  // parental insurance, advances repaid
    Decimal py455;         // refunded share of the health fund
    Decimal py457;         // advance paid
    Decimal py458, py459;
};

// The employee master row `py001`, when found and not deleted.
struct PayStubEmployee {
    std::string py101;                // the employee's number as stored
    std::string py1f4;                // e-mail address
    std::string py102, py103, py104;  // first name, middle initial, last name
    std::string py105, py106;         // address lines
    std::string py107, py108, py109;  // city, province, postal code
    std::string py124;                // pay code: "H" hourly
    Decimal py127;                    // hourly rate
    Decimal py128;                    // annual salary
};

// One piece-work entry `py008` of the line's employee and payroll number.
struct PayStubPieceWork {
    Date py804;
    std::string py812;  // serial number
    std::string py813;  // description
    Decimal py805, py806, py807, py808;  // hours
    Decimal py809, py810, py811;         // piece-work, earned, pay
};

// The company options of `gccompaccessoptions` the stub follows.
struct PayStubOptions {
    bool option68 = false;   // shows the vacation accrued
    bool option70 = false;   // the stub's net pay is the line's `py408`
    bool option108 = false;  // hours as one total
    bool option109 = false;  // "*PAID BY DIRECT DEPOSIT*"
    bool option111 = false;  // one TAX item
    bool option112 = false;  // one PENSION PLAN item
};
PayStubOptions payStubOptions(std::string_view companyOptions);

// What the pay statement's summary memo adds to the stub memo: after the
// salary a line of the advance paid and its repayment, "{SEVERANCE PAY}"
// ending the commission line, the messages of the file and of the line
// after the balances; its deductions hold the period's company medical
// plan under company option 70, and its net pay is always the gross less
// the deductions and the advances repaid.
struct PayStatementMemo {
    bool severance = false;   // py454
    std::string fileMessage;  // py310 of the payroll file
    std::string lineMessage;  // py456 of the line
};

struct PayStubInput {
    PayStubFile file;
    PayStubLine line;
    std::optional<PayStubEmployee> employee;  // empty: missing or deleted
    // The slots of each counted history row (historySlots).
    std::vector<StubSlots> history;
    Decimal historyMedical;   // `py578` of the counted history rows
    Decimal medicalBalance;   // medical_plan_balance of the employee
    Decimal vacationBalance;  // vacation_owed of the employee
    std::vector<PayStubPieceWork> pieceWork;  // in PY008A order
    PayStubOptions options;
    DateFormat dateFormat = DateFormat::American;  // written with a four-digit year
    // Set for a pay statement; empty for a cheque.
    std::optional<PayStatementMemo> statement;
};

struct PayStub {
    StubSlots ytd{};  // t1a_
    Decimal sr1a;     // period gross
    Decimal sr1b;     // year-to-date gross
    Decimal sr1c;     // period deductions
    Decimal sr1d;     // year-to-date deductions
    Decimal netPay;   // the stub's "NET PAY: $"
    std::string payeeName;
    std::array<std::string, 3> payeeAddress;
    Decimal medicalBalance;
    Decimal vacationBalance;  // 0.00 unless the vacation method is "A"
    // Lines joined by a carriage return alone; no separator after the last.
    std::string mmemo;   // the stub memo
    std::string mmemox;  // the stub table
    // The memo from its "SALARY: $" line to the end: the memo stored with
    // the cheque register row.
    std::string registerMemo;
};

PayStub build_pay_stub(const PayStubInput& input);

// The piece-work table of the entries: the heading, a line per entry, the
// rule and the totals, joined by a carriage return alone; empty without
// entries.
std::string pieceWorkTable(const std::vector<PayStubPieceWork>& entries, DateFormat dateFormat);

// The slots a payroll line gives (slot 5 with the salary remainder) and
// those a `py005` history row adds (slot 5 with the row's remainder).
StubSlots lineSlots(const PayStubLine& line);
StubSlots historySlots(const db::Cursor& py005);
// Slots 5 to 12, 27 and 28: the gross of the slots.
Decimal slotsGross(const StubSlots& slots);
// Slots 14 to 18, 20 to 26 and 29 to 32: the deductions of the slots.
Decimal slotsDeductions(const StubSlots& slots);

// The line at the cursor's row of `py004`, the header at the row of `py003`.
PayStubLine payStubLine(const db::Cursor& py004);
PayStubFile payStubFile(const db::Cursor& py003);

// Everything the stub of the line needs: the employee, the counted history
// rows (the deposit year of the file, deposited strictly before the file,
// of another register, never void, private ones included), the two
// balances and the piece-work entries. Reads only.
// `privateHistory` false leaves out the private history rows (`py581`
// true), as the pay statement does for a user who is no payroll manager.
// `open`, when given, keeps the tables read open between the calls of a run.
PayStubInput readPayStubInput(db::Session& session, const PayStubFile& file,
                              const PayStubLine& line, std::string_view companyOptions,
                              bool privateHistory = true, OpenTables* open = nullptr);

// readPayStubInput then build_pay_stub.
PayStub payStubFor(db::Session& session, const PayStubFile& file, const PayStubLine& line,
                   std::string_view companyOptions);

}  // namespace torq::payroll
