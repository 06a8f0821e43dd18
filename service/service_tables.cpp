// Declarations of the repair-order, appointment and operation-code tables.
// Each repair-order layout is written once; the history twins take it under
// their own names.
#include "service/service_tables.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "service/ro_close_stock.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

F amount(const char* name, const char* caption) {
    return F::numeric(name, 12, 2, caption);
}
F rate(const char* name, const char* caption) {
    return F::numeric(name, 8, 4, caption);
}

// A payment entry's card field holds at most the last four digits of the
// card, and its expiry nothing: no writer keeps a card number in the clear.
bool maskedCard(const Value& value) {
    const std::string& text = value.asString();
    return std::count_if(text.begin(), text.end(),
                         [](unsigned char c) { return std::isdigit(c); }) <= 4;
}
bool noExpiry(const Value& value) {
    const std::string& text = value.asString();
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::shared_ptr<const db::TableRules> headerRules() {
    auto rules = std::make_shared<db::TableRules>();
    for (const char* card : {"oe173", "oe1a1"})
        rules->fieldRules.push_back(
            {card, maskedCard, "Only the last four digits of a card number are kept"});
    for (const char* expiry : {"oe174", "oe1a2"})
        rules->fieldRules.push_back({expiry, noExpiry, "A card expiry date is not kept"});
    return rules;
}

// `oe001`, the header of every repair order, counter sale and service memo.
// The card fields `oe173` and `oe1a1` hold a masked number (the last four
// digits at most) and the expiry fields `oe174` and `oe1a2` stay empty: the
// closing and every other writer store no full card number, and the table's
// field rules refuse one. A removed header (deleted, company blanked) leaves
// the unique `OE001A`, so a document may come back to a table it left and
// leave it again. `OE001K` and `OE001L` key the open and closed documents
// by the VIN's last eight and last six characters, and `OE001M` by the
// company name (rows with one only), so that the look-up of the repair-order
// search need not read every open document for those keys. The number ends
// the company-name key: many documents of one fleet customer would otherwise
// share a key, and a walk through a long run of equal keys reads the run
// again for each block on a server whose index holds the key alone.
db::TableDecl headerLayout(const std::string& name) {
    std::vector<F> fields = {
        // identity, status and links
        F::character("oe100", 5, "Company"), F::character("oe101", 7, "Document number"),
        F::character("oe146", 2, "Document type"), F::character("oe1i0", 2, "Internal mark"),
        F::character("oe147", 1, "Status"), F::character("oe185", 1, "Posted"),
        F::character("oe1e5", 6, "Journal batch"), F::logical("oe1f7", "Warranty credit"),
        F::logical("oe1b3", "Alternate parts accounts"), F::character("oe1j0", 20, "Work status"),
        F::character("oe1d9", 5, "Parts warehouse"), F::character("oe168", 3, "Currency country"),
        F::character("oe1j4", 4, "Vehicle location"), F::character("oe1h8", 30, "Created by"),
        F::date("oe1i1", "Appointment date"), F::numeric("oe1i2", 2, 0, "Appointment bay"),
        F::character("oe1i3", 5, "Appointment time"),
        // dates and stamps
        F::date("oe102", "Document date"), F::date("oe117", "Required date"),
        F::date("oe118", "Promised date"), F::date("oe131", "Date ready"),
        F::date("oe132", "Closing date"), F::date("oe1c8", "Closed on"),
        F::character("oe1c9", 8, "Closed at"),
        // customer
        F::character("oe154", 17, "Customer number"), F::character("oe153", 5, "Salutation"),
        F::character("oe104", 20, "First name"), F::character("oe105", 5, "Initial"),
        F::character("oe106", 20, "Last name"), F::character("oe107", 45, "Company name"),
        F::character("oe108", 45, "Address line 1"), F::character("oe109", 45, "Address line 2"),
        F::character("oe110", 20, "City"), F::character("oe111", 3, "Province"),
        F::character("oe112", 3, "Country"), F::character("oe113", 11, "Postal code"),
        F::character("oe114", 17, "Residence telephone"),
        F::character("oe115", 17, "Business telephone"),
        F::character("oe116", 17, "Other telephone"), F::character("oe1d7", 40, "E-mail"),
        F::character("oe1d8", 17, "Referral source"), F::character("oe133", 5, "Service advisor"),
        F::character("oe134", 15, "Purchase order"),
        F::logical("oe1h9", "Vehicle-inventory customer"),
        F::character("oe1e2", 17, "Customer-pay receivable"),
        F::character("oe1e3", 17, "Warranty receivable"),
        F::numeric("oe1d0", 10, 0, "Company number"),
        // vehicle
        F::character("oe103", 17, "V.I.N."), F::numeric("oe119", 4, 0, "Model year"),
        F::character("oe120", 20, "Make"), F::character("oe121", 20, "Model"),
        F::character("oe122", 15, "Type"), F::numeric("oe123", 2, 0, "Cylinders"),
        F::character("oe124", 5, "Make and model type"), F::character("oe125", 10, "Colour"),
        F::character("oe126", 10, "Licence plate"), F::numeric("oe127", 7, 0, "Mileage in").notNegative(),
        F::numeric("oe128", 7, 0, "Mileage out").notNegative(), F::logical("oe1d4", "Kilometres"),
        F::logical("oe1d5", "Miles"), F::character("oe1d1", 15, "Word before make"),
        F::character("oe1d2", 15, "Word before model"),
        F::character("oe1d6", 15, "Further description"),
        F::character("oe1d3", 20, "Vehicle detail"), F::character("oe184", 15, "Stock number"),
        F::character("oe1e0", 15, "Stock vehicle id"), F::date("oe1b6", "In-service date"),
        F::date("oe1b7", "Purchase date"),
        // warranty and contracts
        F::date("oe129", "Warranty expiry"), F::character("oe1c2", 20, "Warranty code"),
        F::numeric("oe1c3", 3, 0, "Warranty months"), F::numeric("oe1c4", 7, 0, "Warranty mileage").notNegative(),
        F::date("oe130", "Extended warranty expiry"),
        F::character("oe1c5", 20, "Extended warranty code"),
        F::numeric("oe1c6", 3, 0, "Extended warranty months"),
        F::numeric("oe1c7", 7, 0, "Extended warranty mileage").notNegative(),
        F::character("oe192", 15, "Warranty contract"), amount("oe194", "Warranty deductible"),
        // sales totals: total, warranty and internal portions
        amount("oe150", "Labour"), amount("oe195", "Labour warranty"),
        amount("oe1b8", "Labour internal"), amount("oe151", "Parts"),
        amount("oe196", "Parts warranty"), amount("oe1b9", "Parts internal"),
        amount("oe152", "Gas, oil and lube"), amount("oe197", "Lube warranty"),
        amount("oe1c0", "Lube internal"), amount("oe186", "Sublet"),
        amount("oe198", "Sublet warranty"), amount("oe1c1", "Sublet internal"),
        // charges, deductions and taxes
        amount("oe189", "Shop supplies"), F::logical("oe190", "Shop supplies taxable"),
        amount("oe139", "Other charge 1"), F::character("oe140", 30, "Other charge 1 text"),
        F::logical("oe170", "Other charge 1 taxable"), amount("oe141", "Other charge 2"),
        F::character("oe142", 30, "Other charge 2 text"),
        F::logical("oe171", "Other charge 2 taxable"), amount("oe138", "Freight"),
        amount("oe167", "Discount"), amount("oe199", "Policy adjustment"),
        F::character("oe1e1", 1, "Policy-adjustment account"), rate("oe143", "GST rate"),
        rate("oe144", "PST rate"), rate("oe145", "Sales-tax rate"),
        rate("oe1b5", "Warranty tax rate"), F::character("oe1b4", 15, "Tax exemption"),
        F::numeric("oe135", 7, 2, "Labour rate"), F::numeric("oe136", 2, 0, "Price level"),
        // first payment entry
        F::character("oe137", 10, "Payment method"), F::logical("oe176", "Cash"),
        F::logical("oe177", "Cheque"), F::logical("oe178", "Debit card"),
        F::logical("oe179", "Visa"), F::logical("oe180", "MasterCard"),
        F::logical("oe181", "American Express"), F::logical("oe182", "Other"),
        F::logical("oe183", "Invoice"), F::character("oe172", 10, "Cheque number"),
        F::character("oe173", 20, "Card number"), F::character("oe174", 5, "Card expiry"),
        amount("oe175", "Amount paid"),
        // second payment entry
        F::character("oe1b2", 10, "Payment method 2"), F::logical("oe1a4", "Cash 2"),
        F::logical("oe1a5", "Cheque 2"), F::logical("oe1a6", "Debit card 2"),
        F::logical("oe1a7", "Visa 2"), F::logical("oe1a8", "MasterCard 2"),
        F::logical("oe1a9", "American Express 2"), F::logical("oe1b0", "Other 2"),
        F::logical("oe1b1", "Invoice 2"), F::character("oe1a0", 10, "Cheque number 2"),
        F::character("oe1a1", 20, "Card number 2"), F::character("oe1a2", 5, "Card expiry 2"),
        amount("oe1a3", "Amount paid 2"),
        // account overrides
        F::character("oe1e6", 8, "Labour sales account"),
        F::character("oe1e7", 8, "Labour cost account"),
        F::character("oe1e8", 8, "Labour cost offset account"),
        F::character("oe1e9", 8, "Parts sales account"),
        F::character("oe1f0", 8, "Parts cost account"),
        F::character("oe1f1", 8, "Parts inventory account"),
        F::character("oe1f3", 8, "Line receivable account"),
        F::character("oe1f4", 8, "Account override 9"),
        F::character("oe1f5", 8, "Account override 10"),
        // texts
        F::memo("oe148", "Comments"), F::memo("oe149", "Totals text"),
        F::numeric("oe155", 1, 0, "Entry choice")};
    db::TableDecl table{name,
                        std::move(fields),
                        {{"OE001A", "oe100+oe101", "!EMPTY(oe100)", true},
                         {"OE001B", "oe100+oe154"},
                         {"OE001C", "oe100+UPPER(oe106)"},
                         {"OE001G", "oe100+oe147+DTOS(oe102)"},
                         {"OE001H", "oe100+oe147+DTOS(oe132)"},
                         {"OE001I", "oe100+oe147+oe103"},
                         {"OE001J", "oe100+oe184"},
                         {"OE001K", "oe100+oe147+UPPER(SUBSTR(oe103, 10, 8))"},
                         {"OE001L", "oe100+oe147+UPPER(SUBSTR(oe103, 12, 6))"},
                         {"OE001M", "oe100+oe147+UPPER(oe107)+oe101", "!EMPTY(oe107)"},
                         {"OE001V", "oe100+UPPER(SUBSTR(oe103,10,8))"}},
                        kServiceTablesStep};
    table.caption = "R.O. & Invoice Master File";
    table.rules = headerRules();
    return table;
}

db::TableDecl labourLayout(const std::string& name) {
    db::TableDecl table{name,
                        {F::character("oe200", 5, "Company"),
                         F::character("oe201", 7, "Document number"),
                         F::numeric("oe202", 4, 0, "Line"),
                         F::character("oe203", 20, "Operation code"),
                         F::character("oe204", 60, "Description"),
                         F::numeric("oe205", 7, 2, "Sale amount"),
                         F::numeric("oe206", 7, 2, "Billing hours"),
                         F::numeric("oe207", 7, 2, "Rate"),
                         amount("oe208", "Second amount"),
                         amount("oe209", "Entry figure"),
                         F::logical("oe210", "Price overridden"),
                         F::character("oe211", 5, "Technician"),
                         F::character("oe212", 5, "Second technician"),
                         F::character("oe213", 20, "Appointment line mark"),
                         amount("oe214", "Cost"),
                         amount("oe215", "Entry figure 2"),
                         amount("oe216", "Discount"),
                         F::character("oe217", 2, "Pay type"),
                         F::numeric("oe218", 7, 2, "Working hours"),
                         F::character("oe221", 20, "Operation extra"),
                         F::logical("oe222", "Non-inventory item"),
                         F::character("oe224", 15, "Vendor reference"),
                         F::logical("oe225", "Updated to payables"),
                         F::logical("oe228", "Pending approval")},
                        {{"OE002A", "oe200+oe201+STR(oe202,4)"}, {"OE002B", "oe200+oe203+oe201"}},
                        kServiceTablesStep};
    table.caption = "R.O. labour lines";
    return table;
}

db::TableDecl partsLayout(const std::string& name) {
    db::TableDecl table{name,
                        {F::character("oe300", 5, "Company"),
                         F::character("oe301", 7, "Document number"),
                         F::numeric("oe302", 4, 0, "Labour line"),
                         F::numeric("oe303", 4, 0, "Part line"),
                         F::character("oe304", 25, "Part number"),
                         F::character("oe305", 45, "Description"),
                         F::character("oe306", 2, "Unit"),
                         F::numeric("oe307", 10, 2, "Quantity"),
                         F::numeric("oe308", 7, 2, "Unit price"),
                         amount("oe309", "Second price"),
                         amount("oe310", "Entry figure"),
                         F::logical("oe311", "Price overridden"),
                         amount("oe312", "Entry figure 2"),
                         amount("oe313", "Entry figure 3"),
                         amount("oe314", "Unit cost"),
                         amount("oe315", "Entry figure 4"),
                         amount("oe316", "Discount per unit"),
                         F::logical("oe317", "Non-inventory item"),
                         F::character("oe318", 5, "Supplier"),
                         F::character("oe319", 15, "Vendor reference"),
                         F::logical("oe320", "Updated to payables"),
                         F::logical("oe321", "Counted as used")},
                        {{"OE003A", "oe300+oe301+STR(oe302,4)+STR(oe303,4)"},
                         {"OE003B", "oe300+oe301+oe304"},
                         {"OE003C", "oe300+oe304+oe301"}},
                        kServiceTablesStep};
    table.caption = "R.O. parts lines";
    return table;
}

db::TableDecl productLayout(const std::string& name) {
    db::TableDecl table{name,
                        {F::character("oe400", 5, "Company"),
                         F::character("oe401", 7, "Document number"),
                         F::numeric("oe402", 4, 0, "Line"),
                         F::character("oe403", 10, "Entry code"),
                         F::character("oe404", 25, "Part number"),
                         F::character("oe405", 45, "Description"),
                         F::character("oe406", 2, "Unit"),
                         F::numeric("oe407", 10, 2, "Quantity"),
                         amount("oe408", "Unit price"),
                         amount("oe409", "Second price"),
                         F::logical("oe411", "Price overridden"),
                         F::numeric("oe412", 7, 0, "Purchase order"),
                         F::numeric("oe413", 4, 0, "Purchase-order line"),
                         F::character("oe414", 10, "Entry code 2"),
                         amount("oe415", "Unit cost"),
                         amount("oe417", "Discount per unit"),
                         F::logical("oe418", "Non-inventory item"),
                         F::character("oe419", 5, "Supplier"),
                         F::character("oe420", 15, "Vendor reference"),
                         F::logical("oe421", "Updated to payables"),
                         F::date("oe422", "Date added"),
                         F::logical("oe423", "Counted as used")},
                        {{"OE004A", "oe400+oe401+STR(oe402,4)"}, {"OE004B", "oe400+oe404+oe401"}},
                        kServiceTablesStep};
    table.caption = "R.O. product lines";
    return table;
}

db::TableDecl appointmentTables(int n) {
    switch (n) {
        case 1:
            return {"ap001",
                    {F::character("ap100", 5, "Company"), F::date("ap101", "Appointment date"),
                     F::numeric("ap102", 2, 0, "Bay")},
                    {{"AP001A", "ap100+DTOS(ap101)+STR(ap102,2)"}},
                    kServiceTablesStep};
        case 2:
            return {"ap002",
                    {F::character("ap200", 5, "Company"),
                     F::date("ap201", "Appointment date"),
                     F::numeric("ap202", 2, 0, "Bay"),
                     F::character("ap203", 5, "Start time"),
                     F::character("ap204", 17, "V.I.N."),
                     F::character("ap205", 20, "First name"),
                     F::character("ap206", 5, "Initial"),
                     F::character("ap207", 20, "Last name"),
                     F::character("ap208", 45, "Company name"),
                     F::character("ap209", 17, "Residence telephone"),
                     F::character("ap210", 17, "Business telephone"),
                     F::character("ap211", 17, "Other telephone"),
                     F::numeric("ap212", 4, 0, "Model year"),
                     F::character("ap213", 20, "Make"),
                     F::character("ap214", 20, "Model"),
                     F::character("ap215", 15, "Body type"),
                     F::numeric("ap216", 2, 0, "Cylinders"),
                     F::character("ap217", 120, "Comments"),
                     F::numeric("ap218", 8, 0, "Colour"),
                     F::numeric("ap219", 4, 0, "Duration"),
                     F::numeric("ap220", 7, 0, "Appointment number"),
                     F::character("ap221", 17, "Customer number"),
                     F::logical("ap222", "Closed"),
                     F::character("ap223", 15, "Stock number"),
                     F::logical("ap224", "Other company's customer")},
                    // The follow-up programs take the fourth tag by position.
                    {{"AP002A", "ap200+DTOS(ap201)+STR(ap202,2)+ap203"},
                     {"AP002B", "ap200+DTOS(ap201)+ap203"},
                     {"AP002C", "ap200+STR(ap220,7)"},
                     {"AP002D", "ap200+ap204"}},
                    kServiceTablesStep};
        case 3:
            return {
                "ap003",
                {F::character("ap300", 5, "Company"),
                 F::numeric("ap301", 7, 0, "Appointment number"), F::numeric("ap302", 4, 0, "Line"),
                 F::character("ap303", 20, "Operation code"),
                 F::character("ap304", 60, "Description"), F::character("ap305", 2, "Pay type"),
                 F::numeric("ap306", 7, 2, "Labour amount"), F::numeric("ap307", 5, 2, "Hours"),
                 F::numeric("ap308", 7, 2, "Labour rate"), F::character("ap309", 20, "Line mark")},
                {{"AP003A", "ap300+STR(ap301,7)"}},
                kServiceTablesStep};
        default:
            return {"ap004",
                    {F::character("ap400", 5, "Company"), F::character("ap401", 7, "Month"),
                     F::memo("ap402", "Memo")},
                    {{"AP004A", "ap400+ap401"}},
                    kServiceTablesStep};
    }
}

db::TableDecl operationCodeTable() {
    db::TableDecl table{
        "op001",
        {F::character("op100", 5, "Company"), F::character("op101", 20, "Operation code"),
         F::character("op102", 60, "Description"), F::logical("op103", "Lube"),
         F::logical("op104", "Sublet")},
        {{"OP001A", "op100+op101"}},
        kServiceTablesStep};
    // The working hours and the extra text a labour line takes from its code.
    table.fields.push_back(
        F::numeric("op161", 7, 2, "Working hours").notNegative().addedIn(kRepairOrderFromBookStep));
    table.fields.push_back(
        F::character("op162", 20, "Operation extra").addedIn(kRepairOrderFromBookStep));
    // The G/L accounts of the operation code's sales and costs, which
    // renaming an account rewrites.
    for (int n = 108; n <= 117; ++n)
        table.fields.push_back(
            F::character("op" + std::to_string(n), 8, "G/L account").asAccountCode());
    // The journal's part of the code: the import flag, roles 11 and 12 of
    // the base set and the internal, warranty and used-vehicle sets, and
    // the flag the import's after-closing step reads.
    table.fields.push_back(F::logical("op105", "Imported").addedIn(kRoJournalStep));
    for (int n = 121; n <= 158; ++n)
        table.fields.push_back(F::character("op" + std::to_string(n), 8, "G/L account")
                                   .asAccountCode()
                                   .addedIn(kRoJournalStep));
    table.fields.push_back(F::logical("op160", "Skip after-closing step").addedIn(kRoJournalStep));
    table.caption = "Labour operation codes";
    table.companyField = "op100";
    return table;
}

// The service advisors: the user id of each advisor finds the advisor the
// appointment book shows in its header.
db::TableDecl advisorTable() {
    db::TableDecl table{"sp003",
                        {F::character("sp300", 5, "Company"), F::character("sp301", 5, "Advisor"),
                         F::character("sp302", 45, "Name"), F::character("sp304", 30, "User id")},
                        {{"SP003A", "sp300+sp301"}, {"SP003B", "sp300+sp304+sp301"}},
                        kAppointmentBookStep};
    // Advisors no longer active leave the look-up lists.
    table.fields.push_back(F::logical("sp308", "Inactive").addedIn(kServiceReportsStep));
    table.caption = "Service advisors";
    table.companyField = "sp300";
    return table;
}

// The time-clock punches, as far as the approval of clocked hours reads and
// writes them; the payroll's time clock completes the layout.
db::TableDecl timeClockTable() {
    db::TableDecl table{"tm001",
                        {F::character("tm100", 5, "Company"), F::character("tm101", 5, "Employee"),
                         F::date("tm102", "Punch date"), F::numeric("tm105", 6, 2, "Clocked hours"),
                         F::numeric("tm112", 6, 2, "Approved hours")},
                        {{"TM001A", "tm100+tm101+DTOS(tm102)"}},
                        kTimeClockStep};
    // The category the punch was spent on ("REPAIR ORDER", "LUNCH BREAK" ...).
    table.fields.push_back(F::character("tm106", 25, "Time category").addedIn(kServiceReportsStep));
    table.caption = "Time clock punches";
    table.companyField = "tm100";
    return table;
}

// The parts kit of an operation code: the parts the operation normally
// uses, several rows per code in the order they were entered.
db::TableDecl operationKitTable() {
    db::TableDecl table{
        "op002",
        {F::character("op200", 5, "Company"), F::character("op201", 20, "Operation code"),
         F::character("op202", 25, "Part number"), F::numeric("op203", 9, 2, "Quantity"),
         F::numeric("op204", 9, 2, "Kit price"), F::logical("op205", "Charge the kit price")},
        {{"OP002A", "op200+op201"}},
        kRepairOrderFromBookStep};
    table.caption = "Operation parts kits";
    table.companyField = "op200";
    return table;
}

// The technicians of the shop.
db::TableDecl technicianTable() {
    db::TableDecl table{
        "sp004",
        {F::character("sp400", 5, "Company"), F::character("sp401", 5, "Technician"),
         F::character("sp402", 45, "Name"), F::character("sp404", 10, "Punch id"),
         F::numeric("sp405", 5, 2, "Pay rate"), F::character("sp406", 1, "Pay code"),
         F::logical("sp407", "Inactive"), F::character("sp408", 10, "Second punch id")},
        {{"SP004A", "sp400+sp401"}},
        kRepairOrderFromBookStep};
    table.caption = "Technicians";
    table.companyField = "sp400";
    return table;
}

// The expenses of a technician, one row each, that the payroll report adds
// to the technician's pay.
db::TableDecl technicianExpenseTable() {
    db::TableDecl table{
        "sp008",
        {F::character("sp800", 5, "Company"), F::character("sp801", 5, "Technician"),
         F::date("sp802", "Expense date"), F::numeric("sp803", 10, 2, "Expense amount")},
        {{"SP008A", "sp800+sp801"}},
        kServiceReportsStep};
    table.caption = "Technician expenses";
    table.companyField = "sp800";
    return table;
}

}  // namespace

db::TableDecl repairOrderLayout(RoTable table, const std::string& name) {
    switch (table) {
        case RoTable::Header:
            return headerLayout(name);
        case RoTable::Labour:
            return labourLayout(name);
        case RoTable::Parts:
            return partsLayout(name);
        case RoTable::Products:
            break;
    }
    return productLayout(name);
}

void declareTables(db::Catalogue& catalogue) {
    declareVehicleChargeWork(catalogue);
    const char* current[] = {"oe001", "oe002", "oe003", "oe004"};
    for (int i = 0; i < 4; ++i) {
        catalogue.declare(db::DatabaseKind::Company, repairOrderLayout(kRoTables[i], current[i]));
        db::TableDecl history = repairOrderLayout(kRoTables[i], std::string(current[i]) + "h");
        history.caption += " (history)";
        catalogue.declare(db::DatabaseKind::Company, std::move(history));
    }
    for (int n = 1; n <= 4; ++n) catalogue.declare(db::DatabaseKind::Company, appointmentTables(n));
    catalogue.declare(db::DatabaseKind::Company, operationCodeTable());
    catalogue.declare(db::DatabaseKind::Company, advisorTable());
    catalogue.declare(db::DatabaseKind::Company, timeClockTable());
    catalogue.declare(db::DatabaseKind::Company, operationKitTable());
    catalogue.declare(db::DatabaseKind::Company, technicianTable());
    catalogue.declare(db::DatabaseKind::Company, technicianExpenseTable());
    catalogue.requireVersion(db::DatabaseKind::Company, kAdvisorUserTagStep);
}

}  // namespace torq::service
