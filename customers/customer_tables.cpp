// Declarations of the customer record, the deal records and the two
// salesperson tables the look-ups read.
#include "customers/customer_tables.h"

#include "customers/form_selection.h"

#include <vector>

#include "platform/value/utf8.h"

#include "customers/commission_records.h"
#include "customers/customer_master.h"
#include "customers/deal_form_catalogue.h"
#include "customers/lender_table.h"
#include "customers/quote_picks.h"
#include "customers/reminder_notes.h"
#include "customers/sales_floor_tables.h"
#include "platform/db/catalogue.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;
// Stamps the field groups that go through add() and also serves as the table step of cu002, cu003,
// sp002 and sa001, so changing it moves all of those together.
constexpr int kStep = kCustomerTablesStep;
// The table step of ps001 alone. The columns appended to that table later carry kDealFormsStep, so
// this value stays with the four columns written out in its declaration.
constexpr int kFormsStep = 4;
// The table step of cu004, which is declared with a step of its own instead of the kStep used for
// cu002 and cu003.
constexpr int kDealRecord4Step = 5;

// The position of a two-character field suffix in the run 00 ... 99, a0 ...
int suffixIndex(char first, char second) {
    // The second character is a digit in both forms of suffix; only the first one turns into a
    // letter. The units can therefore be taken before the two cases are told apart.
    const int units = second - '0';
    // A plain two-digit suffix is its own value: "47" gives 4 * 10 + 7 = 47, so 00 to 99 fill the
    // positions 0 to 99.
    if (first >= '0' && first <= '9') return (first - '0') * 10 + units;
    // Letters carry on where 99 stops, ten positions to a letter: "a0" is 100 and "c4" is 100 + 2
    // * 10 + 4 = 124. The letter has to be lower case, since the distance is counted from 'a'.
    return 100 + (first - 'a') * 10 + units;
}

// The inverse of suffixIndex(): turning a suffix into its position and back gives the same two
// characters. Positions run from 0 to 359, where 359 is "z9"; a larger one would leave the
// letters.
std::string suffixAt(int index) {
    // Both characters are overwritten below; the string is filled only to give it its length of
    // two.
    std::string out(2, '0');
    // 100 is the first position that needs a letter: 99 gives "99" and 100 gives "a0".
    if (index < 100) {
        out[0] = char('0' + index / 10);
    } else {
        // For position 124 this is 'a' + 24 / 10, which is 'c'; the units below add the '4'.
        out[0] = char('a' + (index - 100) / 10);
    }
    // Because every letter covers exactly ten positions, the units digit is the remainder by ten
    // in both cases, and the hundred taken off for the letters does not affect it.
    out[1] = char('0' + index % 10);
    return out;
}

// The names from `first` to `last` inclusive, in the run.
std::vector<std::string> run(const std::string& first, const std::string& last) {
    // Stays empty when `last` comes before `first` in the run, as the loop below then makes no
    // pass.
    std::vector<std::string> names;
    // Everything but the last two characters, "cu2" for "cu2i5". It is taken from `first` only, so
    // both ends must belong to the same table: the prefix of `last` is never looked at.
    const std::string prefix = first.substr(0, first.size() - 2);
    // The suffix is read from the end of the name, so the length of the prefix does not matter,
    // but a name needs at least two characters.
    const int from = suffixIndex(first[first.size() - 2], first.back());
    const int to = suffixIndex(last[last.size() - 2], last.back());
    // Counting positions instead of characters carries the run over a change of letter: "cu2i5" to
    // "cu2j2" is 185 to 192, eight names, with cu2i9 followed by cu2j0.
    for (int i = from; i <= to; ++i) names.push_back(prefix + suffixAt(i));
    return names;
}

// The common shape of a money field, with two decimals. Without a caption the field is declared
// with an empty one, as amounts() does for whole runs.
F amount(const std::string& name, const std::string& caption = {}) {
    return F::numeric(name, 9, 2, caption);
}
// A money field one position wider than amount(). The customer record uses it for what is charged
// for a product and amount() for what the product costs, so the two columns of a product differ in
// width.
F price(const std::string& name, const std::string& caption = {}) {
    return F::numeric(name, 10, 2, caption);
}

// New fields of cu001 come with the step that completed the record.
void add(std::vector<F>& fields, std::initializer_list<F> more) {
    // Each declaration is stamped on its way into the list, so a group passed here must not hold a
    // field that belongs to another step. Groups with other steps are appended by their own loops
    // in customerTable().
    for (const F& f : more) fields.push_back(f.addedIn(kStep));
}

// Builds cu001 in layers: a first list without a step, then groups that each carry the step in
// which they joined the table, and at the end the keys. A new field belongs in a group with its
// own step, not in the first list, because the stamp is what tells it from the fields that were
// there before.
db::TableDecl customerTable() {
    // These fields carry no addedIn(). They include the company, the V.I.N. and the customer
    // number, which the first two keys of the table are made of.
    std::vector<F> fields = {
        F::character("cu100", 5, "Company"),
        F::character("cu101", 17, "V.I.N."),
        F::character("cu1d9", 17, "Customer number"),
        F::date("cu160", "Delivery date"),
        F::character("cu1b9", 3, "Hold or delete code"),
        F::character("cu102", 20, "First name"),
        F::character("cu103", 5, "Initial"),
        F::character("cu104", 20, "Last name"),
        F::character("cu105", 45, "Company name"),
        F::character("cu106", 45, "Address line 1"),
        F::character("cu107", 45, "Address line 2"),
        F::character("cu108", 20, "City"),
        F::character("cu109", 3, "Province"),
        F::character("cu110", 3, "Country"),
        F::character("cu111", 11, "Postal code"),
        F::numeric("cu145", 4, 0, "Model year"),
        F::character("cu146", 20, "Make"),
        F::character("cu147", 20, "Model"),
        F::character("cu1a7", 15, "Stock number"),
        F::character("cu1k3", 15, "Sold vehicle id"),
    };
    // person and contact
    add(fields, {F::character("cu112", 17, "Home telephone"),
                 F::character("cu113", 17, "Business telephone"),
                 F::character("cu114", 17, "Other telephone"), F::character("cu116", 17, "Fax"),
                 F::character("cu117", 40, "E-mail"), F::character("cu118", 2, "Language"),
                 F::character("cu1i8", 5, "Salutation"), F::character("cu1a0", 25, "Group")});
    // vehicle
    add(fields,
        {F::character("cu148", 15, "Type or series"), F::numeric("cu149", 2, 0, "Cylinders"),
         F::character("cu150", 5, "Make and model type"), F::character("cu151", 10, "Colour"),
         F::character("cu152", 10, "Licence plate"), F::character("cu179", 4, "Vehicle type"),
         F::numeric("cu1c0", 7, 0, "Odometer at delivery").notNegative(),
         F::character("cu1i5", 17, "V.I.N. of the pending deal"),
         F::character("cu1i9", 10, "Interior colour"), F::numeric("cu1j3", 2, 0, "Transmission"),
         F::date("cu159", "In-service date"), F::character("cu1h6", 50, "Original owner"),
         F::date("cu1n0", "Stock-in date"), F::character("cu1c1", 17, "First trade-in V.I.N."),
         F::character("cu1e4", 17, "Second trade-in V.I.N."),
         F::character("cu1f3", 15, "First trade-in stock number"),
         F::character("cu1f4", 15, "Second trade-in stock number")});
    // people, dates and marks
    add(fields,
        {F::character("cu169", 5, "Sales manager"), F::character("cu171", 5, "Salesperson"),
         F::character("cu172", 5, "Second salesperson"),
         F::character("cu173", 5, "Service advisor"), F::character("cu174", 17, "Referral source"),
         F::date("cu175", "As-of date"), F::character("cu176", 5, "As-of time"),
         F::date("cu1i7", "Last changed"), F::logical("cu144", "Vehicle cost posted"),
         F::logical("cu143", "Follow-up call after a thank-you"), F::logical("cu1k4", "Sold"),
         F::character("cu1a1", 6, "Deal kind"), F::character("cu1m8", 15, "Wholesale invoice")});
    // warranty
    add(fields,
        {F::numeric("cu163", 3, 0, "Warranty months"),
         F::numeric("cu164", 7, 0, "Warranty mileage").notNegative(), F::date("cu165", "Warranty expiry"),
         F::numeric("cu166", 3, 0, "Extended warranty months"),
         F::numeric("cu167", 7, 0, "Extended warranty mileage").notNegative(),
         F::date("cu168", "Extended warranty expiry"), amount("cu199", "Warranty deductible"),
         F::character("cu1h0", 20, "Warranty contract")});
    // deal terms
    add(fields, {F::character("cu191", 12, "Payment method"), F::numeric("cu193", 6, 2, "Rate"),
                 amount("cu194", "Payment"), F::numeric("cu195", 3, 0, "Term in months"),
                 F::numeric("cu196", 7, 0, "Distance of the terms"),
                 F::numeric("cu1g8", 3, 0, "Days to first payment"),
                 F::character("cu1l8", 40, "Lender"), F::character("cu1l9", 10, "Lender transit")});
    // deal amounts
    add(fields, {amount("cu190", "Selling price"),
                 amount("cu189", "List price"),
                 amount("cu1a4", "Vehicle cost"),
                 F::numeric("cu1m9", 6, 2, "Carrying-cost rate"),
                 amount("cu1h5", "Vehicle pack"),
                 amount("cu1a6"),
                 amount("cu1c4"),
                 amount("cu1c5"),
                 amount("cu1c6"),
                 amount("cu1c7"),
                 amount("cu1c8"),
                 amount("cu1c9"),
                 amount("cu1g0"),
                 amount("cu1d0", "Trade-in allowance"),
                 amount("cu181", "First trade-in value"),
                 amount("cu1f0", "Second trade-in value"),
                 amount("cu1d1", "GST"),
                 amount("cu1d2", "PST"),
                 amount("cu1d3"),
                 amount("cu1d4"),
                 amount("cu1d5"),
                 amount("cu1d6"),
                 amount("cu1d7"),
                 amount("cu1d8", "Finance charge"),
                 amount("cu192", "Down payment"),
                 amount("cu1p5", "Second down payment"),
                 amount("cu1h4", "Further charge"),
                 amount("cu130", "Last charge")});
    // F&I products
    add(fields, {F::character("cu1f2", 5, "Insurer"),
                 F::character("cu1m0", 50, "Insurer name"),
                 price("cu1m6", "Insurance premium"),
                 amount("cu1g1", "Insurance cost"),
                 F::character("cu1g9", 40, "Beneficiary"),
                 price("cu1k6", "Warranty"),
                 amount("cu1g5", "Warranty cost"),
                 F::character("cu1k5", 20, "Warranty company"),
                 F::character("cu1k9", 5, "Warranty code"),
                 price("cu1k8", "Extended warranty"),
                 amount("cu1g6", "Extended warranty cost"),
                 F::character("cu1k7", 20, "Extended warranty company"),
                 F::character("cu1l0", 5, "Extended warranty code"),
                 price("cu1m3", "Package 1"),
                 price("cu1m4", "Package 2"),
                 price("cu1m5", "Package 3"),
                 amount("cu1g2", "Package 1 cost"),
                 amount("cu1g3", "Package 2 cost"),
                 amount("cu1g4", "Package 3 cost"),
                 F::character("cu1l1", 20, "Package 1 company"),
                 F::character("cu1l2", 5, "Package 1 code"),
                 F::character("cu1l3", 20, "Package 2 company"),
                 F::character("cu1l4", 5, "Package 2 code"),
                 F::character("cu1l5", 20, "Package 3 company"),
                 F::character("cu1l6", 5, "Package 3 code"),
                 price("cu1m7", "Other product"),
                 amount("cu1g7", "Other product cost")});
    // what the repair-order closing copies from the document and the
    // company's new-customer defaults (de116 to de125)
    for (const F& f : {F::character("cu133", 3, "Driving-habit code"),
                       F::logical("cu134", "Service booklet"),
                       F::numeric("cu135", 3, 0, "Most service operations in the booklet"),
                       F::logical("cu136", "Thank-you letters"),
                       F::logical("cu137", "Appointment letters"),
                       F::numeric("cu138", 2, 0, "Most appointment letters"),
                       F::logical("cu139", "Reminder letters"),
                       F::numeric("cu140", 2, 0, "Maximum number of reminders"),
                       F::logical("cu141", "Potential-lost letters"),
                       F::numeric("cu142", 3, 0, "Most potential-lost letters"),
                       F::numeric("cu154", 7, 0, "Mileage: the last odometer out, or the previous schedule step's distance").notNegative(), F::date("cu162", "First visit"),
                       F::character("cu1a2", 20, "Vehicle detail")})
        fields.push_back(f.addedIn(kClosingCustomerStep));
    // what the sold-vehicles file writes besides the fields above
    for (const F& f : {F::logical("cu188", "Deal closed"), amount("cu1e0", "Deal amount 2"),
                       amount("cu1c3", "Deal amount 3"), F::character("cu119", 1, "Sex"),
                       F::date("cu161", "Date of birth").asSecret()})
        fields.push_back(f.addedIn(kSoldFileStep));
    // A single field with a step of its own, so it can't join the loops on either side, which
    // stamp everything they hold with one other step.
    fields.push_back(F::character("cu115", 17, "Further telephone").addedIn(kFurtherTelephoneStep));
    // the rest of what the deal forms print
    for (const F& f : {F::character("cu120", 45, "Further address line 1"),
                       F::character("cu121", 45, "Further address line 2"),
                       F::character("cu122", 20, "Further city"),
                       F::character("cu123", 3, "Further province"),
                       F::character("cu124", 11, "Further postal code"),
                       F::character("cu131", 10),
                       F::character("cu132", 10),
                       F::numeric("cu158", 7, 0, "Kilometres per year"),
                       F::character("cu170", 15),
                       F::memo("cu177", "Deal notes"),
                       amount("cu197"),
                       amount("cu198"),
                       F::numeric("cu1b0", 4, 0, "First trade-in year"),
                       F::character("cu1b1", 20, "First trade-in make"),
                       F::character("cu1b2", 20, "First trade-in model"),
                       F::character("cu1b3", 12, "First trade-in series"),
                       F::numeric("cu1b4", 2, 0, "First trade-in cylinders"),
                       F::numeric("cu1e5", 4, 0, "Second trade-in year"),
                       F::character("cu1e6", 20, "Second trade-in make"),
                       F::character("cu1e7", 20, "Second trade-in model"),
                       F::character("cu1e8", 12, "Second trade-in series"),
                       F::numeric("cu1e9", 2, 0, "Second trade-in cylinders"),
                       F::numeric("cu1f1", 7, 0, "Second trade-in odometer").notNegative(),
                       F::character("cu1f5", 20),
                       F::character("cu1f6", 5),
                       F::character("cu1f7", 20),
                       F::date("cu1f8"),
                       F::character("cu1f9", 20, "Driver's licence"),
                       F::character("cu1h1", 3),
                       F::character("cu1h2", 20),
                       amount("cu1h7"),
                       amount("cu1h8"),
                       amount("cu1h9"),
                       amount("cu1i0"),
                       F::numeric("cu1i1", 7, 0),
                       F::numeric("cu1i2", 4, 2),
                       F::numeric("cu1i3", 10, 6),
                       F::numeric("cu1i6", 7, 0, "First trade-in odometer").notNegative(),
                       F::character("cu1k1", 11, "S.I.N.").asSecret(),
                       F::character("cu1l7", 12),
                       F::character("cu1m1", 20),
                       F::date("cu1m2"),
                       F::numeric("cu1j0", 2, 0),
                       F::numeric("cu1j1", 2, 0),
                       F::numeric("cu1j2", 2, 0),
                       F::numeric("cu1n5", 2, 0),
                       F::numeric("cu1n7", 4, 1),
                       amount("cu1o0"),
                       amount("cu1o1"),
                       amount("cu1o2"),
                       amount("cu1o3"),
                       amount("cu1o4"),
                       amount("cu1o5"),
                       amount("cu1o6"),
                       F::character("cu1o7", 3),
                       F::numeric("cu1o9", 2, 0),
                       F::logical("cu1e2"),
                       F::logical("cu1e3")})
        fields.push_back(f.addedIn(kDealFormsStep));
    // As wide as cu1a7, the first stock number, so a value fits either field.
    fields.push_back(F::character("cu1a8", 15, "Second stock number").addedIn(kCommissionStep));
    // Stamped with the step of the sales reports, apart from the commission step of the field
    // above, although both are only one field long.
    fields.push_back(F::character("cu178", 2, "Customer type").addedIn(kSalesReportsStep));
    // the rest of the service follow-up: its schedule steps, due date,
    // printed marks and the letter codes of the birthday and anniversary
    for (const F& f : {F::numeric("cu153", 3, 0, "Months of the previous schedule step"),
                       F::numeric("cu155", 3, 0, "Months of the next schedule step"),
                       F::numeric("cu156", 7, 0, "Distance of the next schedule step"),
                       F::date("cu157", "Next service due date"),
                       F::character("cu1b5", 1, "Service booklet printed (*)"),
                       F::character("cu1b6", 1, "Thank-you letter recorded (*)"),
                       F::character("cu1b7", 1, "Appointment letter recorded for the due date (*)"),
                       F::character("cu1b8", 1, "Reminder letter recorded for the due date (*)"),
                       F::character("cu1j9", 3, "Birthday letter code"),
                       F::character("cu1k0", 3, "Vehicle-anniversary letter code")})
        fields.push_back(f.addedIn(kFollowUpFieldsStep));
    // Two of these flags have the same caption, so only the field names tell cu182 and cu1p4 apart
    // in code that refers to them.
    for (const F& f : {F::logical("cu182", "Sales activity flag"),
                       F::logical("cu1p4", "Sales activity flag"),
                       F::character("cu1p3", 20, "Kind of first contact")})
        fields.push_back(f.addedIn(kDealerImportFieldsStep));
    // the rest of the sales floor's record of an up: the steps of the sale
    // it reached
    for (const F& f : {F::logical("cu183", "Product presentation"),
                       F::logical("cu184", "Demo drive"), F::logical("cu185", "Service walk"),
                       F::logical("cu186", "Follow-up"), F::logical("cu187", "Write up"),
                       F::logical("cu1p1", "Manager turnover"), F::logical("cu1p2", "Offer")})
        fields.push_back(f.addedIn(kSalesFloorStep));
    // Every key starts with the company, so a search stays within one company's rows. UPPER makes
    // a name order independent of case, and DTOS writes a date as year, month, day so that text
    // order is date order. SUBSTR(...,10,8) and SUBSTR(...,12,6) take the last eight and last six
    // characters of a full 17-character V.I.N.: "ABCDEFGHJKLMNPRST" is found as "KLMNPRST" or
    // "MNPRST". The search value has to be built in the same way as the key. The field list is
    // moved from here and must not be used afterwards.
    db::TableDecl table{"cu001",
                        std::move(fields),
                        {{"CU001A", "cu100+cu101"},
                         {"CU001E", "cu100+cu1d9"},
                         {"CU001N", "cu100+cu1a7"},
                         {"CU001B", "cu100+UPPER(cu104)"},
                         {"CU001G", "cu100+UPPER(cu102)"},
                         {"CU001L", "cu100+UPPER(cu105)"},
                         {"CU001H", "cu100+UPPER(cu152)"},
                         {"CU001F", "cu100+UPPER(cu112)"},
                         {"CU001Y", "cu100+UPPER(cu146)"},
                         {"CU001Z", "cu100+UPPER(cu147)"},
                         {"CU001D", "cu100+cu1a0"},
                         {"CU001M", "cu100+cu1m8"},
                         {"CU001R", "cu100+cu1k3"},
                         {"CU001O", "cu100+SUBSTR(cu101,10,8)"},
                         {"CU001P", "cu100+SUBSTR(cu101,12,6)"},
                         {"CU001S", "cu100+cu1c1"},
                         {"CU001T", "cu100+SUBSTR(cu1c1,10,8)"},
                         {"CU001U", "cu100+SUBSTR(cu1c1,12,6)"},
                         {"CU001V", "cu100+cu1e4"},
                         {"CU001W", "cu100+SUBSTR(cu1e4,10,8)"},
                         {"CU001X", "cu100+SUBSTR(cu1e4,12,6)"},
                         {"CU001J", "cu100+DTOS(cu175)"},
                         {"CU001K", "cu100+DTOS(cu1i7)"},
                         {kDeliveryMonthOrder,
                          "cu100+IIF(cu188,\"*\",\" \")+IIF(cu1k4,\"*\",\" \")+"
                          "IIF(cu144,\"*\",\" \")+STR(YEAR(cu160),4)+STR(MONTH(cu160),2)"}}};
    // The caption is not among the values in the braces above, so it is set on the finished
    // declaration before that is returned.
    table.caption = "Customers and vehicles";
    return table;
}

// A further vehicle of a deal: year, type, make, model, class.
void vehicle(std::vector<F>& fields, const std::string& first) {
    // Takes five names in a row, `first` and the four after it. Starting at cu226 it fills cu226
    // to cu230, so the next vehicle can start at cu231.
    fields.push_back(F::numeric(first, 4, 0, "Year"));
    fields.push_back(F::character(fieldAfter(first, 1), 15, "Type"));
    fields.push_back(F::character(fieldAfter(first, 2), 20, "Make"));
    fields.push_back(F::character(fieldAfter(first, 3), 20, "Model"));
    fields.push_back(F::character(fieldAfter(first, 4), 10, "Class"));
}

// A further trade-in: VIN, year, make, model, two texts, value, a text.
void tradeIn(std::vector<F>& fields, const std::string& first) {
    // Takes eight names in a row: cu259 gives cu259 to cu266, and the second trade-in follows at
    // cu267. A field added here would run into the next block.
    fields.push_back(F::character(first, 17, "Trade-in V.I.N."));
    fields.push_back(F::numeric(fieldAfter(first, 1), 4, 0, "Year"));
    fields.push_back(F::character(fieldAfter(first, 2), 20, "Make"));
    fields.push_back(F::character(fieldAfter(first, 3), 20, "Model"));
    fields.push_back(F::character(fieldAfter(first, 4), 15, "Description"));
    fields.push_back(F::character(fieldAfter(first, 5), 10, "Description 2"));
    // The seventh field of the block, cu265 for the trade-in that starts at cu259.
    fields.push_back(amount(fieldAfter(first, 6), "Actual cash value"));
    fields.push_back(F::character(fieldAfter(first, 7), 15, "Further text"));
}

// Credit information of the co-buyer or co-signer.
void credit(std::vector<F>& fields, const std::string& first) {
    // Ten names, as the run includes both ends. From cu2c4 it goes to cu2d3, across the change of
    // letter, and the second person's block starts right after it at cu2d4.
    const std::vector<std::string> n = run(first, fieldAfter(first, 9));
    // The names are picked by position from here on, n[0] to n[9], so the order of these lines
    // fixes which field holds what. Moving a line without its index keeps the meaning; changing an
    // index moves the data to another column.
    fields.push_back(F::numeric(n[0], 2, 0, "Years at address"));
    fields.push_back(F::numeric(n[1], 2, 0, "Months at address"));
    fields.push_back(amount(n[2], "Monthly mortgage"));
    fields.push_back(F::character(n[3], 60, "Previous address"));
    fields.push_back(F::character(n[4], 45, "Employer"));
    fields.push_back(F::character(n[5], 17, "Employer telephone"));
    fields.push_back(F::numeric(n[6], 2, 0, "Years with employer"));
    fields.push_back(F::numeric(n[7], 2, 0, "Months with employer"));
    fields.push_back(price(n[8], "Salary"));
    fields.push_back(price(n[9], "Other income"));
}

// An insurance coverage: selected, benefit, term, premium.
void coverage(std::vector<F>& fields, const std::string& first) {
    // Takes four names in a row. A block may cross a letter: the one at cu2e8 ends at cu2f1, which
    // fieldAfter() works out as position 148 + 3 = 151.
    fields.push_back(F::logical(first, "Coverage selected"));
    fields.push_back(F::numeric(fieldAfter(first, 1), 8, 0, "Benefit"));
    fields.push_back(F::numeric(fieldAfter(first, 2), 3, 0, "Term"));
    fields.push_back(price(fieldAfter(first, 3), "Premium"));
}

// Declares a run of text fields of one width, without captions. `last` is included, so cu2k6 to
// cu2k8 makes three fields.
void texts(std::vector<F>& fields, const std::string& first, const std::string& last, int width) {
    for (const std::string& name : run(first, last)) fields.push_back(F::character(name, width));
}
// As texts(), for money fields; the fields get no caption, because the names are all that is
// passed to amount().
void amounts(std::vector<F>& fields, const std::string& first, const std::string& last) {
    for (const std::string& name : run(first, last)) fields.push_back(amount(name));
}
// As texts(), for logical fields.
void flags(std::vector<F>& fields, const std::string& first, const std::string& last) {
    for (const std::string& name : run(first, last)) fields.push_back(F::logical(name));
}

// A further F&I product: name, cost, price, two taxable-base flags, rate.
void product(std::vector<F>& fields, const std::string& first) {
    // Takes six names in a row: cu2n4 fills cu2n4 to cu2n9 and the second product cu2o0 to cu2o5,
    // directly before the split percentages at cu2o6.
    fields.push_back(F::character(first, 12, "Product"));
    fields.push_back(amount(fieldAfter(first, 1), "Cost"));
    fields.push_back(price(fieldAfter(first, 2), "Price"));
    // The two flags stand side by side because a product can count towards either base, both or
    // neither; the rate after them is a field of the product's own.
    fields.push_back(F::logical(fieldAfter(first, 3), "First taxable base"));
    fields.push_back(F::logical(fieldAfter(first, 4), "Second taxable base"));
    fields.push_back(F::numeric(fieldAfter(first, 5), 6, 2, "Tax rate"));
}

// Builds cu002 mostly from the block helpers above. Each block takes a fixed number of consecutive
// names, so the starting names passed here must leave room for the block before. The step is given
// once for the whole table, and no field carries its own.
db::TableDecl dealRecord2() {
    // The company and customer number have the same widths as cu100 and cu1d9, so the key
    // cu200+cu201 lines up character by character with cu100+cu1d9 of the customer record.
    std::vector<F> f = {F::character("cu200", 5, "Company"),
                        F::character("cu201", 17, "Customer number")};
    // The names are four apart, which run() can't produce, so they are listed one by one.
    for (const char* n : {"cu205", "cu209", "cu213", "cu217", "cu221", "cu225"})
        f.push_back(amount(n, "We-owe cost"));
    vehicle(f, "cu226");
    vehicle(f, "cu231");
    vehicle(f, "cu236");
    // Each V.I.N. is followed by the id of the same vehicle: cu241 with cu242, cu243 with cu244,
    // cu245 with cu246. The three V.I.N. fields each have a key of their own below, so a further
    // vehicle is searched for in three orders, not one.
    for (const char* n : {"cu241", "cu243", "cu245"}) {
        f.push_back(F::character(n, 17, "Further vehicle V.I.N."));
        f.push_back(F::character(fieldAfter(n, 1), 15, "Further vehicle id"));
    }
    // Four amounts, from position 47 to 50; the tens digit changes within the run without special
    // treatment.
    amounts(f, "cu247", "cu250");
    f.push_back(F::logical("cu251", "GST exempt"));
    f.push_back(F::logical("cu252", "PST exempt"));
    f.push_back(F::logical("cu253", "Sales tax exempt"));
    f.push_back(F::date("cu258", "Ledger date of the deal"));
    tradeIn(f, "cu259");
    tradeIn(f, "cu267");
    f.push_back(F::character("cu280", 6, "G/L batch"));
    f.push_back(F::character("cu282", 1, "Form code"));
    // The two credit blocks and the two coverages that follow leave no gap: cu2c4 to cu2d3, cu2d4
    // to cu2e3, cu2e4 to cu2e7 and cu2e8 to cu2f1. The flags then start at cu2f2.
    credit(f, "cu2c4");
    credit(f, "cu2d4");
    coverage(f, "cu2e4");
    coverage(f, "cu2e8");
    // Ten flags, from position 152 to 161.
    flags(f, "cu2f2", "cu2g1");
    f.push_back(F::logical("cu2g2", "Exported"));
    f.push_back(F::character("cu2g3", 5, "Form code"));
    f.push_back(F::character("cu2g4", 30, "Form description"));
    f.push_back(F::character("cu2g5", 10, "Insurance rate table"));
    f.push_back(F::date("cu2g6", "Retired from the follow-up on"));
    f.push_back(F::character("cu2g7", 30, "Retirement reason"));
    // The names do not follow the order of the contacts: the first is cu2h0, the second cu2g8 and
    // the third cu2g9. A loop over run("cu2g8", "cu2h0") would pair them with the wrong contact.
    f.push_back(F::logical("cu2h0", "Refused first contact"));
    f.push_back(F::logical("cu2g8", "Refused second contact"));
    f.push_back(F::logical("cu2g9", "Refused third contact"));
    f.push_back(F::logical("cu2h1", "Vehicle status"));
    // Eight texts, and the eight amounts of the next line begin directly after them at cu2i5.
    // Lengthening the texts would make both runs declare the same name.
    texts(f, "cu2h7", "cu2i4", 35);
    amounts(f, "cu2i5", "cu2j2");
    f.push_back(F::logical("cu2k1", "Premiums entered by hand"));
    f.push_back(F::logical("cu2k2", "Other product in the first base"));
    f.push_back(F::logical("cu2k3", "Other product in the second base"));
    f.push_back(F::memo("cu2k4", "Deal form memo"));
    // Three texts, cu2k6 to cu2k8, with three amounts after them from cu2k9 to cu2l1, the same
    // arrangement as the eight and eight above.
    texts(f, "cu2k6", "cu2k8", 35);
    amounts(f, "cu2k9", "cu2l1");
    f.push_back(F::logical("cu2l2", "Further charge owed"));
    f.push_back(amount("cu2l8", "Further deduction"));
    flags(f, "cu2m0", "cu2m9");
    // Three decimals, unlike the split percentages further down, which have two.
    f.push_back(F::numeric("cu2n0", 6, 3, "Fee not gross %"));
    amounts(f, "cu2n1", "cu2n3");
    product(f, "cu2n4");
    product(f, "cu2o0");
    // Consecutive names written out because they need a numeric shape and a shared caption that
    // none of the run helpers gives.
    for (const char* n : {"cu2o6", "cu2o7", "cu2o8"}) f.push_back(F::numeric(n, 6, 2, "Split %"));
    f.push_back(F::logical("cu2p3", "Split the commission"));
    f.push_back(F::logical("cu2p4", "Holds its stock vehicle"));
    // The field list is moved into the table, so anything to be added to it has to be added above.
    // As in cu001, each key starts with the company.
    db::TableDecl table{"cu002",
                        std::move(f),
                        {{"CU002A", "cu200+cu201", "", true},
                         {"CU002B", "cu200+cu241"},
                         {"CU002C", "cu200+cu243"},
                         {"CU002D", "cu200+cu245"}},
                        kStep};
    table.caption = "Deal records";
    return table;
}

// A party of the deal: first name, initial, last name, address, date of
// birth (a secret: generic listings, Browse and exports never show it).
void party(std::vector<F>& fields, const std::string& first) {
    // Ten names for ten fields: the party at cu3a0 ends at cu3a9, the one at cu3b0 at cu3b9. Other
    // fields follow at cu3c0, so the block can't grow.
    const std::vector<std::string> n = run(first, fieldAfter(first, 9));
    fields.push_back(F::character(n[0], 20, "First name"));
    fields.push_back(F::character(n[1], 5, "Initial"));
    fields.push_back(F::character(n[2], 20, "Last name"));
    fields.push_back(F::character(n[3], 45, "Address line 1"));
    fields.push_back(F::character(n[4], 45, "Address line 2"));
    fields.push_back(F::character(n[5], 20, "City"));
    fields.push_back(F::character(n[6], 3, "Province"));
    fields.push_back(F::character(n[7], 3, "Country"));
    fields.push_back(F::character(n[8], 11, "Postal code"));
    fields.push_back(F::date(n[9], "Date of birth").asSecret());
}

// A further party: name, address, two telephones.
void furtherParty(std::vector<F>& fields, const std::string& first) {
    // Nine names, since the run includes both ends: cu3c4 to cu3d2 for the first party and cu3d3
    // to cu3e1 for the second.
    const std::vector<std::string> n = run(first, fieldAfter(first, 8));
    // One width for each name in `n`, in the order name, two address lines, city, province,
    // country, postal code and two telephones. The loop is bounded by `n` and not by this array,
    // so the count passed to fieldAfter() above and the number of widths must change together.
    const int widths[] = {45, 45, 45, 20, 3, 3, 11, 17, 17};
    for (size_t i = 0; i < n.size(); ++i) fields.push_back(F::character(n[i], widths[i]));
}

// Builds cu003 in the order of its field names, so a block's end can be checked against the start
// of the next one. Fields without a caption are known here only by name and shape.
db::TableDecl dealRecord3() {
    std::vector<F> f = {F::character("cu300", 5, "Company"),
                        F::character("cu301", 17, "Customer number")};
    // Fifteen texts, cu302 to cu316, followed by fifteen amounts, cu317 to cu331.
    texts(f, "cu302", "cu316", 35);
    amounts(f, "cu317", "cu331");
    // Twenty-one fields. They have the shape that amount() gives, but share a caption, which
    // amounts() can't pass on.
    for (const std::string& n : run("cu332", "cu352"))
        f.push_back(F::numeric(n, 9, 2, "Commission setting"));
    f.push_back(F::numeric("cu353", 7, 3, "Buy rate"));
    f.push_back(amount("cu354", "Fixed finance reserve"));
    f.push_back(amount("cu355", "Finance reserve"));
    // The GST and PST rates are marked as percentages with asPercent(), which sets them apart from
    // the tax rates declared in the loop below.
    f.push_back(F::numeric("cu356", 7, 3, "GST rate").asPercent());
    f.push_back(F::numeric("cu357", 7, 3, "PST rate").asPercent());
    // Eleven rates with two decimals, cu358 to cu368. The last one, cu369, is declared apart
    // because it has six decimals.
    for (const std::string& n : run("cu358", "cu368")) f.push_back(F::numeric(n, 6, 2, "Tax rate"));
    f.push_back(F::numeric("cu369", 10, 6, "Last tax rate"));
    for (int line = 0; line < 15; ++line) {
        f.push_back(F::character(fieldAfter("cu370", 2 * line), 8, "G/L account").asAccountCode());
        f.push_back(amount(fieldAfter("cu371", 2 * line), "G/L amount"));
    }
    // The two parties take cu3a0 to cu3a9 and cu3b0 to cu3b9, ten names each.
    party(f, "cu3a0");
    party(f, "cu3b0");
    // Marked as a secret like the dates of birth in party(), and so is the co-signer's number two
    // lines on. The mark belongs to the single field, so any new field of this kind needs its own.
    f.push_back(F::character("cu3c0", 11, "Co-buyer S.I.N.").asSecret());
    f.push_back(F::character("cu3c1", 20, "Co-buyer licence"));
    f.push_back(F::character("cu3c2", 11, "Co-signer S.I.N.").asSecret());
    f.push_back(F::character("cu3c3", 20, "Co-signer licence"));
    // The two blocks of nine end at cu3e1, directly before the first coverage at cu3e2.
    furtherParty(f, "cu3c4");
    furtherParty(f, "cu3d3");
    // Eight coverages of four fields each, so the starting names are four apart and the last block
    // ends at cu3h3.
    for (const char* first :
         {"cu3e2", "cu3e6", "cu3f0", "cu3f4", "cu3f8", "cu3g2", "cu3g6", "cu3h0"})
        coverage(f, first);
    // Fourteen amounts, from position 180 to 193.
    amounts(f, "cu3i0", "cu3j3");
    f.push_back(F::numeric("cu3j4", 7, 0));
    f.push_back(F::numeric("cu3j5", 7, 0));
    // three amounts, each followed by its rate
    const std::vector<std::string> rated = run("cu3j6", "cu3k1");
    // The kind of field follows from the position in the run, counted from zero: cu3j6, cu3j8 and
    // cu3k0 are the amounts, cu3j7, cu3j9 and cu3k1 the rates. Starting the run one name later
    // would swap the two kinds.
    for (size_t i = 0; i < rated.size(); ++i)
        f.push_back(i % 2 ? F::numeric(rated[i], 6, 2) : amount(rated[i]));
    amounts(f, "cu3k2", "cu3k4");
    f.push_back(F::character("cu3k5", 7));
    f.push_back(F::character("cu3k6", 2));
    amounts(f, "cu3k7", "cu3k8");
    f.push_back(F::date("cu3k9"));
    f.push_back(F::date("cu3l0"));
    // Seventeen amounts, position 211 to 227, over the change from cu3l9 to cu3m0.
    amounts(f, "cu3l1", "cu3m7");
    f.push_back(F::numeric("cu3m8", 6, 2));
    f.push_back(F::numeric("cu3m9", 9, 5));
    f.push_back(F::numeric("cu3n0", 7, 0));
    f.push_back(F::numeric("cu3n1", 7, 0));
    f.push_back(F::numeric("cu3n2", 3, 0, "Amortization term"));
    f.push_back(F::numeric("cu3n3", 3, 0, "Second term"));
    f.push_back(F::character("cu3n4", 25, "Manufacturer"));
    f.push_back(F::character("cu3n5", 20, "Series"));
    f.push_back(F::character("cu3n6", 10, "Class"));
    f.push_back(amount("cu3o9", "Balloon"));
    f.push_back(F::logical("cu3p0", "Odometer in kilometres"));
    f.push_back(F::logical("cu3p1", "Odometer in miles"));
    f.push_back(F::character("cu3p2", 40));
    f.push_back(F::character("cu3p3", 20));
    f.push_back(F::date("cu3p4"));
    // The key has the same make-up as CU002A, company and customer number, so one search value
    // serves both deal records.
    db::TableDecl table{"cu003", std::move(f), {{"CU003A", "cu300+cu301", "", true}}, kStep};
    table.caption = "Deal records (second part)";
    table.companyField = "cu300";
    return table;
}

// The fourth deal record: pending delivery requests and the deal-form extras.
db::TableDecl dealRecord4() {
    // The fields are written out one by one, as their widths and kinds vary too much for the block
    // helpers, and their numbers have gaps. CU004B orders a company's rows by the pending mark, so
    // rows with the same mark stand together and can be read without passing over the others.
    db::TableDecl table{"cu004",
                        {F::character("cu400", 5, "Company"),
                         F::character("cu401", 17, "Customer number"),
                         F::character("cu403", 120, "Work note"),
                         F::logical("cu404", "Safety"),
                         F::logical("cu405", "E-test"),
                         F::logical("cu406", "Clean up"),
                         F::logical("cu407", "GPS"),
                         F::logical("cu408", "Paint or body"),
                         F::logical("cu409", "First free work item"),
                         F::character("cu410", 30, "First free work item text"),
                         F::logical("cu411", "Second free work item"),
                         F::character("cu412", 30, "Second free work item text"),
                         F::character("cu413", 1, "Delivery time of day"),
                         F::character("cu414", 1, "Pending mark"),
                         F::logical("cu421", "Deal-form extra 1"),
                         amount("cu422", "Deal-form extra amount"),
                         F::logical("cu423", "Deal-form extra 2"),
                         F::logical("cu424", "Deal-form extra 3"),
                         F::logical("cu425", "Deal-form extra 4"),
                         F::character("cu426", 254, "Deal-form extra text"),
                         F::date("cu429", "Posting date override"),
                         F::numeric("cu430", 2, 0, "Fiscal period override")},
                        {{"CU004A", "cu400+cu401"}, {"CU004B", "cu400+cu414"}},
                        kDealRecord4Step};
    table.caption = "Deal records (delivery requests)";
    table.companyField = "cu400";
    return table;
}

}  // namespace

// Moves a field name along the run by `count` places, so a block can be described by its first
// name only. fieldAfter("cu226", 4) is cu230 and fieldAfter("cu399", 1) is cu3a0; a count of 0
// gives the name back. The name must end in two digits or in a lower-case letter and a digit, and
// the result must not go past z9.
std::string fieldAfter(const std::string& first, int count) {
    const std::string prefix = first.substr(0, first.size() - 2);
    return prefix + suffixAt(suffixIndex(first[first.size() - 2], first.back()) + count);
}

// Puts every table of this area into the company database's catalogue. Tables built here are
// declared directly, those of the other headers through their own declare functions. Captions,
// company fields and appended columns are set before a table is passed to declare(), so that the
// catalogue receives it complete.
void declareTables(db::Catalogue& catalogue) {
    catalogue.declare(db::DatabaseKind::Company, customerTable());
    // The delivery-month key of cu001 reads only fields that came with other steps, so no
    // addedIn() carries its step and the version is asked for here by itself. The key is the
    // company, three marks and the month: a closed, sold deal without posted cost, delivered in
    // March 2021, gives "** 2021 3". STR fills the month with a blank on the left, so a search
    // value needs that blank too.
    catalogue.requireVersion(db::DatabaseKind::Company, kDeliveryMonthKeyStep);
    catalogue.declare(db::DatabaseKind::Company, dealRecord2());
    catalogue.declare(db::DatabaseKind::Company, dealRecord3());
    catalogue.declare(db::DatabaseKind::Company, dealRecord4());
    declareLenderTable(catalogue);
    declareQuotePicks(catalogue);
    // The code in sp101 is five characters wide, like cu169 in the customer record, which holds a
    // sales manager. Fields that joined after the table's own step, kDealFormsStep, are stamped
    // one by one.
    db::TableDecl managers{
        "sp001",
        {F::character("sp100", 5, "Company"), F::character("sp101", 5, "Sales manager"),
         F::character("sp102", 45, "Name"), F::character("sp103", 45), F::character("sp105", 12),
         F::logical("sp113", "Inactive").addedIn(kCommissionStep),
         F::character("sp114", 60, "E-mail").addedIn(kCommissionStep)},
        {{"SP001A", "sp100+sp101"}},
        kDealFormsStep};
    managers.caption = "Sales managers";
    managers.companyField = "sp100";
    catalogue.declare(db::DatabaseKind::Company, managers);
    // Salesperson codes are five characters here, in cu171 and cu172 and in sa102, so a code from
    // any of them can be put after the company to search SP002A. The columns without addedIn()
    // share the table's step, and the others came later in three different steps.
    db::TableDecl salespeople{
        "sp002",
        {F::character("sp200", 5, "Company"), F::character("sp201", 5, "Salesperson"),
         F::character("sp202", 45, "Name"),
         F::character("sp223", 12, "Deal-form number").addedIn(kDealFormsStep),
         F::character("sp203", 20, "Remark").addedIn(kCommissionStep),
         F::character("sp218", 60, "E-mail").addedIn(kCommissionStep),
         F::logical("sp224", "Inactive").addedIn(kCommissionStep),
         F::character("sp222", 254, "Signature picture").addedIn(kSignatureStep)},
        {{"SP002A", "sp200+sp201"}},
        kStep};
    salespeople.caption = "Salespeople";
    catalogue.declare(db::DatabaseKind::Company, salespeople);
    // Leads from a user to a salesperson code: the row is found by company and user name, and its
    // sa102 is then the second half of the key of sp002.
    db::TableDecl users{"sa001",
                        {F::character("sa100", 5, "Company"), F::character("sa101", 30, "User"),
                         F::character("sa102", 5, "Salesperson"),
                         F::character("sa103", 1, "Default").addedIn(kCommissionStep),
                         F::numeric("sa104", 10, 0, "Link number").addedIn(kCommissionStep)},
                        {{"SA001A", "sa100+sa101"}},
                        kStep};
    users.caption = "Users' salesperson codes";
    catalogue.declare(db::DatabaseKind::Company, users);
    // Unlike the other tables built here it has no company field, and neither of its keys starts
    // with one, so its rows are not divided by company. The second key is on ps101, which is not
    // among the four columns listed, so the column list is not complete until the loop below has
    // run.
    db::TableDecl forms{
        "ps001",
        {F::logical("ps102", "Selected"), F::character("ps103", 30, "Form type"),
         F::numeric("ps109", 2, 0, "Top of form"), F::numeric("ps110", 2, 0, "Left margin")},
        {{"PS001A", "ps103"}, {kFormNameOrder, "ps101"}},
        kFormsStep};
    // The further columns are defined with the form catalogue and only stamped here, one step for
    // all of them. The loop has to stay ahead of declare(), which passes the table on.
    for (const F& f : dealFormCatalogueFields()) forms.fields.push_back(f.addedIn(kDealFormsStep));
    forms.caption = "Pre-printed forms";
    catalogue.declare(db::DatabaseKind::Company, forms);
    declareUserFormOffsets(catalogue);
    declareCommissionTables(catalogue);
    declareReminderTables(catalogue);
    declareShipToTable(catalogue);
    declareSalesFloorTables(catalogue);
}

// Tells whether a customer's number is simply the vehicle's V.I.N.; cu101 and cu1d9 are equally
// wide, so one value fits both. Blanks around either value don't count, but case does: "ABC " and
// "ABC" match, "abc" and "ABC" don't.
bool vinIsOwnNumber(std::string_view vin, std::string_view number) {
    const std::string_view stood = utf8::trim(vin);
    // The test for an empty V.I.N. is needed because two blank values would otherwise compare as
    // equal, and a record with neither would count as a match.
    return !stood.empty() && stood == utf8::trim(number);
}

}  // namespace torq::customers
