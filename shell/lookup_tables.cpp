// Declarations of the lookup and reference tables, and the two rules by
// which the deal screens find an insurance plan and its rate.
#include "shell/lookup_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

using F = db::FieldDecl;

// Default step of companyTable, also used for mt001's department block and for cl001, so changing
// it moves all of them at once.
constexpr int kStep = 5;
// The warranties and their companies came with the deal forms.
constexpr int kWarrantyStep = 16;

// Builds the declaration of a company-owned table. `companyField` must name one of `fields`, and
// every order passed here begins with it, so a search by company alone meets that company's rows
// together. A table that belongs to a later step passes its own `step`.
db::TableDecl companyTable(const char* name, const char* caption, const char* companyField,
                           std::vector<F> fields, std::vector<db::TagDecl> tags, int step = kStep) {
    db::TableDecl t{name, std::move(fields), std::move(tags), step};
    t.caption = caption;
    t.companyField = companyField;
    return t;
}

// Starts with the step 3 fields and appends the later ones, each marked with its own step through
// addedIn. A new field needs that mark too, or it would count as part of the table from step 3.
db::TableDecl makeAndModelTypes() {
    std::vector<F> fields = {F::character("mt100", 5, "Company"),
                             F::character("mt101", 5, "Make and model type"),
                             F::character("mt102", 100, "Description")};
    // The account numbers run in three stretches, 115-129, 145-146 and 148-154, which makes 15 + 2
    // + 7 = 24 fields. The department block uses numbers from the gap between the first two, so
    // widening a stretch can collide with a name declared below.
    std::vector<int> accounts;
    for (int n = 115; n <= 129; ++n) accounts.push_back(n);
    for (int n : {145, 146}) accounts.push_back(n);
    for (int n = 148; n <= 154; ++n) accounts.push_back(n);
    for (int n : accounts)
        fields.push_back(F::character("mt" + std::to_string(n), 8, "G/L account").asAccountCode());
    // A department's own name and address block, printed on deal forms
    // instead of the company's when mt130 is not empty.
    for (const F& f :
         {F::character("mt130", 45, "Department name"), F::character("mt131", 45, "Address I"),
          F::character("mt132", 45, "Address II"), F::character("mt133", 20, "City"),
          F::character("mt134", 3, "Province"), F::character("mt136", 11, "Postal Code"),
          F::character("mt137", 17, "Telephone No."), F::character("mt138", 17, "Telephone No. 2"),
          F::character("mt140", 17, "Fax No."), F::character("mt143", 40, "E-Mail Address")})
        fields.push_back(f.addedIn(kStep));
    // These have lower numbers than the accounts but stand last, because they joined the table at
    // a later step. The field order follows the steps, not the names.
    for (const F& f : {F::character("mt103", 3, "Driving-habit code"),
                       F::logical("mt104", "Service booklet"),
                       F::numeric("mt105", 3, 0, "Follow-up setting 1"),
                       F::logical("mt106", "Thank-you letters"),
                       F::logical("mt107", "Appointment letters"),
                       F::numeric("mt108", 2, 0, "Follow-up setting 2"),
                       F::logical("mt109", "Reminder letters"),
                       F::numeric("mt110", 2, 0, "Maximum number of reminders"),
                       F::logical("mt111", "Potential-lost letters"),
                       F::numeric("mt112", 3, 0, "Follow-up setting 3")})
        fields.push_back(f.addedIn(kMakeModelFollowUpStep));
    db::TableDecl mt001{"mt001", std::move(fields), {{"MT001A", "mt100+mt101"}}, 3};
    mt001.caption = "Make and model types";
    mt001.companyField = "mt100";
    return mt001;
}

// Address fields of a package, warranty or insurance company: prefix "tb6",
// "tb7" or "tb8".
std::vector<F> companyAddress(const std::string& p) {
    // The two-digit suffix is joined to the prefix, so "tb6" gives tb600 to tb612. Three tables
    // share this layout: a width changed here changes in all of them.
    return {
        F::character(p + "00", 5, "Company"),        F::character(p + "01", 5, "Company Code"),
        F::character(p + "02", 45, "Company Name"),  F::character(p + "03", 45, "Address I"),
        F::character(p + "04", 45, "Address II"),    F::character(p + "05", 20, "City"),
        F::character(p + "06", 3, "Province"),       F::character(p + "07", 3, "Country"),
        F::character(p + "08", 11, "Postal Code"),   F::character(p + "09", 17, "Telephone No."),
        F::character(p + "10", 17, "Fax No."),       F::character(p + "11", 17, "Other No."),
        F::character(p + "12", 40, "E-Mail Address")};
}

}  // namespace

void declareLookupTables(db::Catalogue& catalogue) {
    // Puts each table in the company database. The declaration is taken by value so that it can be
    // moved into the catalogue.
    const auto declare = [&](db::TableDecl t) {
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
    };
    declare(makeAndModelTypes());

    declare(companyTable(
        "ct001", "Customer types", "ct100",
        {F::character("ct100", 5, "Company"), F::character("ct101", 2, "Customer Type Code"),
         F::character("ct102", 30, "Description")},
        {{"CT001A", "ct100+ct101"}}));
    // DTOS writes a date as YYYYMMDD, so 1 July 2024 becomes "20240701" and the text order of the
    // key is also date order within a company and country.
    declare(companyTable(
        "dt001", "Holidays", "dt100",
        {F::character("dt100", 5, "Company"), F::character("dt101", 3, "Country"),
         F::date("dt102", "Date of Holiday"), F::character("dt103", 40, "Description")},
        {{"DT001A", "dt100+dt101+DTOS(dt102)"}}));
    // The order ends in the effective date and leaves out the expiry date. A message found by it
    // can already have expired, so ms103 has to be looked at separately.
    declare(companyTable("ms001", "Dated messages", "ms100",
                         {F::character("ms100", 5, "Company"), F::character("ms101", 2, "Language"),
                          F::date("ms102", "Effective Date"), F::date("ms103", "Expiry Date"),
                          F::numeric("ms104", 4, 0, "Renewal Days"), F::memo("ms105", "Message")},
                         {{"MS001A", "ms100+ms101+DTOS(ms102)"}}));
    // The month field is declared before the year, but the key takes the year first. That way
    // "2023" + "12" sorts before "2024" + "01".
    declare(
        companyTable("pr002", "Price quotations", "pr200",
                     {F::character("pr200", 5, "Company"), F::character("pr201", 2, "Month"),
                      F::character("pr202", 4, "Year"), F::character("pr203", 3, "Service Code")},
                     {{"PR002A", "pr200+pr202+pr201+pr203"}}));
    // The key has the same parts, widths and sequence as PR002A (5 + 4 + 2 + 3 = 14 characters),
    // so a quotation's key also finds its lines. Several lines can share one key, and nothing in
    // it ranks them.
    declare(companyTable(
        "pr001", "Price quotation lines", "pr100",
        {F::character("pr100", 5, "Company"), F::character("pr101", 4, "Year"),
         F::character("pr102", 2, "Month"), F::character("pr103", 3, "Service Code"),
         F::character("pr104", 40, "Supplier Name"), F::date("pr105", "Quotation Date"),
         F::numeric("pr106", 12, 2, "Price Quoted"), F::numeric("pr107", 12, 2, "Labour"),
         F::memo("pr108", "Comments")},
        {{"PR001B", "pr100+pr101+pr102+pr103"}}));
    declare(companyTable(
        "pl001", "Parts price levels", "pl100",
        {F::character("pl100", 5, "Company"), F::character("pl101", 3, "Price Level Code"),
         F::character("pl102", 30, "Name"), F::character("pl103", 1, "Base for Sale Price Formula"),
         F::numeric("pl104", 6, 2, "Sales Percentage"), F::character("pl105", 1, "+/- Indicator"),
         F::character("pl106", 1, "Override"), F::numeric("pl107", 6, 2, "Max/Min Percentage"),
         F::character("pl108", 1, "+/- Indicator")},
        {{"PL001A", "pl100+pl101"}}));
    // SR002A goes down to one make and model type of an operation. SR002B stops at the service
    // code, the first 18 characters of the same key, and so stands for the operation as a whole.
    declare(companyTable(
        "sr002", "Service operation make and model types", "sr200",
        {F::character("sr200", 5, "Company"), F::character("sr202", 10, "Group"),
         F::character("sr203", 3, "Service Code"), F::character("sr201", 5, "Make and Model Type")},
        {{"SR002A", "sr200+sr202+sr203+sr201"}, {"SR002B", "sr200+sr202+sr203"}}));
    // MT002B puts "0" for a blank model and "1" for any other right after the company. With makes
    // AAA and BBB and a model X of AAA, it gives AAA, BBB, AAA X, while MT002A gives AAA, AAA X,
    // BBB.
    declare(companyTable(
        "mt002", "Makes and models", "mt200",
        {F::character("mt200", 5, "Company"), F::character("mt201", 20, "Make"),
         F::character("mt202", 20, "Model"), F::logical("mt203", "Offered in pick lists")},
        {{"MT002A", "mt200+mt201+mt202"},
         {"MT002B", "mt200+IIF(EMPTY(mt202),\"0\",\"1\")+mt201+mt202"}}));
    {
        // Colours have no company field, so this declaration is built without companyTable and
        // companyField is left unset. The two logicals are independent: one colour can be both
        // interior and exterior.
        db::TableDecl colours{
            "cl001",
            {F::character("color", 30, "Colour"), F::logical("interior", "Interior"),
             F::logical("exterior", "Exterior")},
            {{"CL001A", "color"}},
            kStep};
        colours.caption = "Vehicle colours";
        declare(std::move(colours));
    }
    {
        std::vector<F> fields = {F::character("tb100", 5, "Company"),
                                 F::character("tb101", 5, "Company Code"),
                                 F::character("tb102", kPlanNameWidth, "Insurance"),
                                 F::numeric("tb103", 6, 2, "Commission %"),
                                 F::character("tb104", 10),
                                 F::memo("tb105", "Description")};
        // Runs over the first month of each bracket, 1, 7 up to 79, and adds 14 fields. The names
        // come from rateBracketField, so the table and the rate lookup cannot drift apart; at 7 it
        // gives tb117, "Rate 7-12 months". The optional always holds a value here because the loop
        // stays within 1 to 84.
        for (int months = 1; months <= 84; months += 6)
            fields.push_back(F::numeric(
                *rateBracketField(months), 10, 4,
                "Rate " + std::to_string(months) + "-" + std::to_string(months + 5) + " months"));
        fields.push_back(F::character("tb190", 10, "Rate table"));
        // The plan name is in the key at its full 50 characters, the width to which
        // insurancePlanName pads.
        declare(companyTable("tb001", "Insurance plans", "tb100", std::move(fields),
                             {{"TB001A", "tb100+tb101+tb102"}}));
    }
    declare(companyTable(
        "tb003", "F&I packages", "tb300",
        {F::character("tb300", 5, "Company"), F::character("tb301", 5, "Company Code"),
         F::character("tb302", 10, "Package Code"), F::numeric("tb303", 3, 0, "Term (Yrs)"),
         F::logical("tb304", "Lifetime"), F::numeric("tb305", 12, 2, "Amount"),
         F::numeric("tb306", 12, 2, "Cost"), F::memo("tb307", "Description")},
        {{"TB003A", "tb300+tb301+tb302"}}));
    declare(companyTable("tb006", "F&I package companies", "tb600", companyAddress("tb6"),
                         {{"TB006A", "tb600+tb601"}}));
    // The order leaves out the warranty company tb401. A warranty is found by its name within the
    // company, and equal names from two warranty companies share one key.
    declare(
        companyTable("tb004", "Warranties", "tb400",
                     {F::character("tb400", 5, "Company"), F::character("tb401", 5, "Company Code"),
                      F::character("tb402", 20, "Warranty"), F::memo("tb407", "Description")},
                     {{"TB004A", "tb400+tb402"}}, kWarrantyStep));
    declare(companyTable("tb007", "Warranty companies", "tb700", companyAddress("tb7"),
                         {{"TB007A", "tb700+tb701"}}, kWarrantyStep));
    {
        // The shared layout ends at tb812, so the rate table name takes the next number. It has
        // the same width as tb190 of the plans.
        std::vector<F> fields = companyAddress("tb8");
        fields.push_back(F::character("tb813", 10, "Rate table"));
        declare(companyTable("tb008", "Insurance companies", "tb800", std::move(fields),
                             {{"TB008A", "tb800+tb801"}}));
    }
}

// Joins the parts without adding separators; the coverage word brings its own blanks. "ABC", "
// LIFE ", joint and "T1" give "ABC LIFE JOINT T1", 17 characters, followed by 33 blanks. The
// insurer code is used as given, so trailing blanks in it would shift the rest and the name would
// no longer match.
std::string insurancePlanName(const std::string& insurer, const std::string& coverage, bool joint,
                              const std::string& rateTable) {
    std::string name = insurer + coverage + (joint ? "JOINT " : "") + rateTable;
    // Names that differ only after the 50th character become equal here.
    return utf8::padRight(name, kPlanNameWidth);
}

// The integer division drops the remainder, which takes a month back to the start of its bracket:
// 12 gives 11 / 6 * 6 = 6 and "tb117", 13 gives 12 and "tb123", 84 gives 78 and "tb189".
std::optional<std::string> rateBracketField(int months) {
    // Without this check 0 would land in the first bracket, as -1 / 6 is 0, and 85 would name
    // tb195, a field the table does not have.
    if (months < 1 || months > 84) return std::nullopt;
    return "tb" + std::to_string(111 + (months - 1) / 6 * 6);
}

}  // namespace torq::shell
