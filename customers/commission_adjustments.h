// The commission adjustment entry's rules (misc/pa6_frm): the people it
// offers, the rows of one salesperson and one sales manager read a window
// at a time in CM001A order with the customer beside each row, the total
// and sign test of an entry, and its saves, each one unit of work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// One person of sp001 (sales managers) or sp002 (salespeople).
struct CommissionPerson {
    std::string code;  // sp101 / sp201
    std::string name;  // sp102 / sp202
    friend bool operator==(const CommissionPerson&, const CommissionPerson&) = default;
};

enum class PersonTable { Managers, Salespeople };

// The company's live people of the table in code order; the inactive ones
// too unless `activeOnly`.
std::vector<CommissionPerson> commission_people(db::Session& session, std::string_view company,
                                                PersonTable table, bool activeOnly = false);

// One listed row (the list CURRENT), texts without trailing blanks.
struct CommissionListRow {
    std::string voided;     // cm117
    std::string invoice;    // cm102
    std::string transtype;  // cm105
    Date transdate;         // cm106
    std::string xcustname;  // the customer's company name, else first, initial and last name
    std::string xstockno;   // cu1a7
    std::string xvehicle;   // year (four digits, blanks for 0), make and model
    Decimal invamount, discount, freight, gst, pst, totalamount;  // cm111 ... cm115, cm107
    std::string currencycd;  // the currency right-aligned in three, then "$"; four blanks
    Decimal commission;      // cm110
    std::string seq;         // cm103, as stored ("  1")
    long long xrecno = 0;    // the row's record number in cm001

    friend bool operator==(const CommissionListRow&, const CommissionListRow&) = default;
};

// Which rows the list shows: the company's live rows of either person (a
// blank code chooses nobody), uncleared ones or, with `history`, the
// cleared ones.
struct CommissionListScope {
    std::string company;
    std::string manager;
    std::string salesperson;
    bool history = false;
};

// Up to `n` rows after the row at record number `from` in CM001A order (0:
// from the first), or before it (0: from the last), nearest first. Nobody
// chosen gives none; a `from` gone meanwhile ends the window.
std::vector<CommissionListRow> commission_rows_after(db::Session& session,
                                                     const CommissionListScope& scope,
                                                     long long from, int n);
std::vector<CommissionListRow> commission_rows_before(db::Session& session,
                                                      const CommissionListScope& scope,
                                                      long long from, int n);

// The currency as the list shows it: "CAN$", " US$"; four blanks for none.
std::string commission_currency_text(std::string_view currency);

// amount - discount + freight + GST + PST.
Decimal commission_total(const Decimal& amount, const Decimal& discount, const Decimal& freight,
                         const Decimal& gst, const Decimal& pst);
// A credit note ("C/N") takes zero or less, every other type zero or more.
bool commission_sign_fits(std::string_view type, const Decimal& value);

// A control number of the entry: any first character, then six digits.
bool commission_control_fits(std::string_view control);

// A new adjustment row as typed; `person` the salesperson, else the manager.
struct CommissionAdjustment {
    std::string company;
    std::string person;
    std::string control;
    std::string type;  // "INV" or "C/N"
    Date date;
    std::string currency;
    Decimal commission, amount, discount, freight, gst, pst;
};

enum class AdjustmentSave { Saved, WrongSign, NoControl, Gone };

// Appends the adjustment row (sequence "  1", customer "V-0000000",
// province "ON", posted, void, payroll and cleared marks " ", adjusted
// mark "*") in one unit. Refused, with nothing written, when the total or
// the commission does not fit the type's sign, or when the control number
// is blank or not of the entry's form.
AdjustmentSave save_commission_adjustment(db::Session& session, const CommissionAdjustment& row);

// Gives the row at `recno` the commission, with its adjusted mark "*", in
// one unit under the row's lock: refused (nothing written) when the
// commission or the row's own total does not fit the row's own type; Gone
// when the row was removed meanwhile.
AdjustmentSave save_commission_change(db::Session& session, long long recno,
                                      const Decimal& commission);

// Voids or recalls the row at `recno` in one unit; false when it is gone.
bool void_commission_row(db::Session& session, long long recno, bool voided);

}  // namespace torq::customers
