// The vehicle stock tables, declared once as data.
#include "vehicles/vehicle_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "vehicles/company_texts.h"
#include "vehicles/ro_costs.h"

namespace torq::vehicles {

namespace {

// Builds the layouts of the stock tables as plain data and hands each finished declaration to the
// company database catalogue. ve001 and ve001h draw on the same field and tag builders, so a
// change there reaches both twins, and ve002 and ve003 come from one function that derives their
// names from the table name. Fields or tables that joined after the first layout carry the step
// number below, while those of the first layout carry none. declareTables is the single entry
// point and calls two neighbouring declarers in between, so one call covers the whole group.
constexpr int kStockStep = 3;

using F = db::FieldDecl;

// Stamps a field with kStockStep. The field comes in by value and the stamped one is returned, so
// the result has to be used: calling this without storing what it returns leaves the caller's
// field unstamped.
F later(F field) {
    return field.addedIn(kStockStep);
}

// The fields of ve001, shared by its history twin ve001h. The first block
// is the layout the ledger's look-ups and cost application have read from
// the start; every other field came with the stock screens.
std::vector<F> vehicleFields(bool twin) {
    // Fields in this list go into ve001 without a step number, so a new field does not belong here
    // but in the list below. ve115 is the one amount here declared notNegative; the cost
    // additions, rebate, deduction and exchange adjustment carry no such limit, so a correction of
    // -50.00 is not barred by the declaration. ve193 keeps eight decimals because it is a factor,
    // where the amounts keep two.
    std::vector<F> original = {F::character("ve100", 15, "Sequence id"),
                               F::character("ve107", 17, "VIN"),
                               F::character("ve110", 17, "Sold"),
                               F::character("ve111", 15, "Stock number"),
                               F::date("ve114", "Purchase date"),
                               F::numeric("ve115", 9, 2, "Vehicle cost").notNegative(),
                               F::numeric("ve126", 9, 2, "R.O. and other cost"),
                               F::character("ve145", 5, "Supplier code"),
                               F::numeric("ve162", 9, 2, "Cost addition 1"),
                               F::numeric("ve163", 9, 2, "Cost addition 2"),
                               F::numeric("ve164", 9, 2, "Cost addition 3"),
                               F::numeric("ve165", 9, 2, "Rebate"),
                               F::numeric("ve166", 9, 2, "Depreciation"),
                               F::numeric("ve167", 9, 2, "Deduction"),
                               F::logical("ve174", "Bought on account"),
                               F::character("ve178", 8, "Purchase account"),
                               F::character("ve179", 8, "Purchase account 2"),
                               F::numeric("ve181", 9, 2, "Inventory value"),
                               F::numeric("ve182", 9, 2, "Posted amount 2"),
                               F::numeric("ve183", 9, 2, "Posted amount 3"),
                               F::numeric("ve184", 9, 2, "Purchase total"),
                               F::numeric("ve185", 9, 2, "Purchase amount"),
                               F::numeric("ve186", 9, 2, "Exchange adjustment"),
                               F::numeric("ve193", 12, 8, "Exchange factor"),
                               F::character("ve195", 15, "Purchase reference"),
                               F::character("ve1e4", 3, "Purchase currency"),
                               F::numeric("ve1e5", 9, 2, "Cost addition 4"),
                               F::numeric("ve1e6", 9, 2, "Cost addition 5")};
    // Fields in this list are stamped in both twins. The equipment codes ve129 to ve139 are one
    // digit wide without decimals, so a code above 9 has no room. Of the fields here, the list
    // price, odometer and commission are declared notNegative. ve1e7 is wider than the other
    // amounts, 11 against 9, as it takes a total.
    std::vector<F> added = {F::numeric("ve101", 4, 0, "Model year"),
                            F::character("ve102", 20, "Make"),
                            F::character("ve103", 20, "Model"),
                            F::character("ve104", 15, "Type"),
                            F::numeric("ve105", 2, 0, "Cylinders"),
                            F::character("ve106", 10, "Exterior colour"),
                            F::character("ve108", 120, "Picture file"),
                            F::memo("ve109", "Description"),
                            F::character("ve112", 15, "Factory order number"),
                            F::character("ve113", 5, "Make and model type"),
                            F::numeric("ve116", 9, 2, "List price").notNegative(),
                            F::numeric("ve117", 6, 2, "Carrying-cost rate"),
                            F::character("ve119", 15, "Stock status"),
                            F::numeric("ve120", 7, 0, "Odometer").notNegative(),
                            F::character("ve121", 4, "Lot No."),
                            F::numeric("ve123", 9, 2, "Commission").notNegative(),
                            F::character("ve124", 4, "Vehicle type"),
                            F::character("ve125", 10, "Interior colour"),
                            F::character("ve127", 50, "Owner"),
                            F::logical("ve128", "Pending"),
                            F::numeric("ve129", 1, 0, "Fuel"),
                            F::numeric("ve130", 1, 0, "Steering"),
                            F::numeric("ve131", 1, 0, "Steering column"),
                            F::numeric("ve132", 1, 0, "Drive"),
                            F::numeric("ve133", 1, 0, "Transmission"),
                            F::numeric("ve134", 1, 0, "Induction"),
                            F::numeric("ve135", 1, 0, "Doors"),
                            F::numeric("ve136", 1, 0, "Wheels"),
                            F::numeric("ve137", 1, 0, "Seat material"),
                            F::numeric("ve138", 1, 0, "Seat style"),
                            F::numeric("ve139", 1, 0, "Power seats"),
                            F::numeric("ve140", 4, 1, "Displacement"),
                            F::character("ve141", 40, "Option flags"),
                            F::character("ve142", 50, "Wholesaler"),
                            F::character("ve143", 15, "Title number"),
                            F::numeric("ve144", 9, 2, "Pack"),
                            F::character("ve146", 45, "Supplier name"),
                            F::numeric("ve147", 2, 0, "Passengers"),
                            F::date("ve148", "In-service date"),
                            F::numeric("ve168", 9, 2, "Unit cost addition"),
                            F::character("ve171", 1, "Purchase posted"),
                            F::numeric("ve172", 6, 0, "Posting period"),
                            F::character("ve175", 8, "Purchase account 3"),
                            F::character("ve176", 8, "Purchase account 4"),
                            F::character("ve177", 8, "Purchase account 5"),
                            F::character("ve180", 8, "Purchase account 6"),
                            F::numeric("ve187", 9, 2, "Book price"),
                            F::logical("ve189", "Odometer in kilometres"),
                            F::logical("ve190", "Odometer in miles"),
                            F::character("ve196", 10, "Model code"),
                            F::character("ve199", 3, "Report code"),
                            F::date("ve1a5", "Safety date"),
                            F::numeric("ve1e7", 11, 2, "Exported total cost"),
                            F::date("ve1e9", "Report date"),
                            F::character("ve1f2", 4, "Report mark"),
                            F::character("ve1f5", 15, "Transport id"),
                            F::character("ve1f7", 60, "Work note"),
                            F::logical("ve1f8", "SAFETY"),
                            F::logical("ve1f9", "E-TEST"),
                            F::logical("ve1g0", "CLEAN UP"),
                            F::logical("ve1g1", "GPS"),
                            F::logical("ve1g2", "PAINT/BODY"),
                            F::logical("ve1g3", "Free item 1"),
                            F::character("ve1g4", 30, "Free item 1 text"),
                            F::logical("ve1g5", "Free item 2"),
                            F::character("ve1g6", 30, "Free item 2 text"),
                            F::character("ve1g7", 1, "Service request mark"),
                            F::date("ve1i0", "In-stock date")};
    // The result keeps the order of the two lists, first layout before additions, not the order of
    // the names: ve101 comes after ve1e6. Code that needs a field should go by its name and not by
    // its position.
    std::vector<F> fields;
    // The history twin is itself a table of the later step, so even its first-layout fields are
    // stamped. For ve001 the same fields pass through unchanged: ve100 is plain in ve001 and
    // stamped in ve001h.
    for (F& f : original) fields.push_back(twin ? later(f) : f);
    for (F& f : added) fields.push_back(later(f));
    return fields;
}

// Both twins get these same tag names, so a look-up by tag works alike on either table. An
// expression may name only fields that vehicleFields declares; renaming or narrowing a field there
// means checking the expressions here.
std::vector<db::TagDecl> vehicleTags() {
    // The two SUBSTR tags count from 1 over the 17 characters of ve107: start 10 with length 8
    // covers positions 10 to 17, and start 12 with length 6 covers 12 to 17. Both therefore fit
    // full-length VINs; a shorter one leaves blanks at the end of the key. VE001G joins two
    // 20-character fields, so a seek on the model part needs the make padded to 20 first. VE001L
    // groups by the one-character mark, then orders by sequence id.
    return {{"VE001A", "ve100"},
            {"VE001B", "ve101"},
            {"VE001C", "ve111"},
            {"VE001F", "ve107"},
            {"VE001G", "ve102+ve103"},
            {"VE001H", "SUBSTR(ve107,10,8)"},
            {"VE001I", "SUBSTR(ve107,12,6)"},
            {"VE001K", "ve116"},
            {"VE001L", "ve1g7+ve100"},
            // The vehicles not sold (a blank ve110) by a seek.
            {"VE001M", "ve110"}};
}

// ve002 (vehicles in stock) and ve003 (sold vehicles): one layout under two
// prefixes.
db::TableDecl costLines(const std::string& name) {
    // The fifth character of the table name becomes the field prefix: "ve002" gives "ve2", and
    // with "13" added the field is "ve213". The name must have at least five characters, and the
    // digit there must differ between tables or their field names would coincide.
    const std::string p = std::string("ve") + name[4];  // ve2, ve3
    const bool stock = name == "ve002";
    // The first seven fields are the unstamped first layout; everything from the suffix 07 on is
    // stamped, here and in the lines that follow. Both tables must keep the same suffixes, widths
    // and order, which holds as long as changes are made here and not per table.
    std::vector<F> fields = {F::character(p + "00", 15, "Vehicle id"),
                             F::character(p + "01", 7, "Reference"),
                             F::date(p + "02", "Date"),
                             F::character(p + "03", 2, "Type"),
                             F::character(p + "04", 5, "Supplier code"),
                             F::numeric(p + "05", 10, 2, "Amount"),
                             F::character(p + "06", 60, "Description"),
                             later(F::numeric(p + "07", 7, 0, "Unused")),
                             later(F::character(p + "08", 7, "Payable control number"))};
    fields.push_back(later(F::numeric(p + "09", 10, 2, "First tax")));
    fields.push_back(later(F::numeric(p + "10", 10, 2, "Second tax")));
    fields.push_back(later(F::character(p + "11", 8, "Account")));
    fields.push_back(later(F::character(p + "12", 1, "Post-update mark")));
    fields.push_back(later(F::character(p + "13", 1, "Made-here mark")));
    // Tag names carry the full table name, unlike the field names: ve003 gets "VE003A" on ve300
    // and "VE003C" on ve308. Any name other than "ve002" takes the sold table's tag names and
    // caption.
    const std::string upper = stock ? "VE002" : "VE003";
    db::TableDecl lines{name, fields, {{upper + "A", p + "00"}, {upper + "C", p + "08"}}};
    lines.caption = stock ? "Stock vehicle costs" : "Sold vehicle costs";
    return lines;
}

}  // namespace

// Each table is declared once per call, all of them under the company database kind. A declaration
// is completed, caption included, before it is passed on.
void declareTables(db::Catalogue& catalogue) {
    db::TableDecl ve001{"ve001", vehicleFields(false), vehicleTags()};
    ve001.caption = "Vehicle stock";
    // The move gives the declaration away, so the caption has to be set beforehand; ve001 must not
    // be read or changed after this line.
    catalogue.declare(db::DatabaseKind::Company, std::move(ve001));

    // Here the step number is given to the table as well as to its fields, since the whole table
    // joined later. ve001 has no such argument, because it belongs to the first layout.
    db::TableDecl ve001h{"ve001h", vehicleFields(true), vehicleTags(), kStockStep};
    ve001h.caption = "Vehicle stock history";
    catalogue.declare(db::DatabaseKind::Company, std::move(ve001h));

    catalogue.declare(db::DatabaseKind::Company, costLines("ve002"));
    catalogue.declare(db::DatabaseKind::Company, costLines("ve003"));
    declareStockCostWork(catalogue);

    // The tag key joins all five fields, 5+4+20+20+10 = 59 characters, running from company to
    // code. STR turns the numeric year into exactly four characters, so the make starts at
    // position 10 in each key. A seek for one company and year needs the company padded to five
    // characters, then the four-digit year.
    db::TableDecl vn001{"vn001",
                        {F::character("vn100", 5, "Company"), F::numeric("vn101", 4, 0, "Year"),
                         F::character("vn102", 20, "Make"), F::character("vn103", 20, "Model"),
                         F::character("vn106", 10, "Model code")},
                        {{"VN001A", "vn100+STR(vn101,4)+vn102+vn103+vn106"}},
                        kStockStep};
    vn001.caption = "Model codes";
    catalogue.declare(db::DatabaseKind::Company, std::move(vn001));

    declareCompanyTextTables(catalogue);
}

}  // namespace torq::vehicles
