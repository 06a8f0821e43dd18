// The company filters' tables, their rule and their run.
#include "marketing/company_filters.h"

#include <functional>
#include <unordered_map>

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "framework/unique_name.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"
#include "shell/opened_table.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
// Every filter table begins with a company field of this width, and eachRow cuts or pads its
// search key to the same width, so the two must change together.
constexpr int kCompanyWidth = 5;

// Builds a table with a single index, whose tag is `tag` and whose expression is `key`. The first
// entry of `fields` must be the company field, because both this function and eachRow take it by
// position; `fields` may not be empty.
db::TableDecl filterTable(const char* name, const char* caption, std::vector<F> fields,
                          const char* tag, const char* key) {
    db::TableDecl t{name, std::move(fields), {{tag, key}}, shell::kFollowUpRecordsStep};
    t.caption = caption;
    // Read from `t.fields`, since `fields` was moved from two lines up.
    t.companyField = t.fields.front().name;
    return t;
}

// Gives exactly `width` characters: with width 5, "AB" becomes "AB   " and "ABCDEFG" becomes
// "ABCDE".
std::string fixed(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

bool begins(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix is simply unequal. An
    // empty prefix matches everything, which is why load leaves blank prefixes out.
    return text.substr(0, prefix.size()) == prefix;
}

bool hasDigit(std::string_view text) {
    for (char ch : text)
        if (ch >= '0' && ch <= '9') return true;
    return false;
}

// The live rows of `table` of the company, in its tag's order.
void eachRow(db::Session& session, const char* table, const char* tag, const std::string& company,
             const std::function<void(const db::Cursor&)>& row) {
    // The unique suffix gives each opening a name of its own, so it does not clash with another
    // opening of the same table.
    shell::OpenedTable c(session, table, table + framework::uniqueName().toStdString());
    session.setDeleted(true);  // deleted rows do not count
    c->setOrder(tag);
    // The key keeps its trailing blanks, so company "AB" does not run on into the rows of "ABC".
    const std::string key = fixed(company, kCompanyWidth);
    const std::string companyField = c->structure().fields.front().name;
    // The index puts a company's rows side by side: the loop starts at the first one and ends at
    // the first row of another company or at the end of the table. When the seek finds nothing,
    // `row` is not called.
    for (bool found = c->seek(key); found && !c->eof() && c->padded(companyField) == key; c->skip())
        row(*c);
}

}  // namespace

void declareCompanyFilterTables(db::Catalogue& catalogue) {
    const auto declare = [&](db::TableDecl t) {
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
    };
    declare(filterTable(
        "fi001", "Postal codes to keep",
        {F::character("fi100", kCompanyWidth, "Company"),
         F::character("fi101", 11, "Postal-code prefix"), F::character("fi102", 40, "Description")},
        "FI001A", "fi100+fi101"));
    declare(filterTable("fi002", "Names to drop",
                        {F::character("fi200", kCompanyWidth, "Company"),
                         F::character("fi201", 45, "Word"), F::character("fi202", 1, "Mode")},
                        "FI002A", "fi200+fi201"));
    declare(filterTable("fi003", "Telephone prefixes to drop",
                        {F::character("fi300", kCompanyWidth, "Company"),
                         F::character("fi301", 17, "Telephone prefix")},
                        "FI003A", "fi300+fi301"));
    std::vector<F> limits = {
        F::character("fi400", kCompanyWidth, "Company"),
        F::numeric("fi401", 4, 0, "Oldest model year kept").notNegative(),
        F::numeric("fi402", 7, 0, "Highest odometer kept, sales customers").notNegative(),
        F::numeric("fi403", 7, 0, "Highest odometer kept, service customers").notNegative()};
    // Makes fi404 "Make kept 1" up to fi411 "Make kept 8". load reads the same eight names into
    // VehicleLimits::makes, so the range and the array size belong together.
    for (int n = 404; n <= 411; ++n)
        limits.push_back(
            F::character("fi" + std::to_string(n), 20, "Make kept " + std::to_string(n - 403)));
    declare(filterTable("fi004", "Vehicle limits", std::move(limits), "FI004A", "fi400"));
}

// Reads the row the cursor stands on without moving it. apply_company_filters fills the same
// struct from its own record values, so a field added to FilteredCustomer has to be filled in both
// places.
FilteredCustomer filteredCustomerOf(const db::Cursor& c) {
    FilteredCustomer f;
    f.customer = c.text("cu1d9");
    f.firstName = c.text("cu102");
    f.lastName = c.text("cu104");
    f.company = c.text("cu105");
    f.address1 = c.text("cu106");
    f.address2 = c.text("cu107");
    f.postalCode = c.text("cu111");
    f.telephones = {c.text("cu112"), c.text("cu113"), c.text("cu114")};
    f.modelYear = c.integer("cu145");
    f.make = c.text("cu146");
    f.odometer = c.integer("cu1c0");
    return f;
}

// Reads the four tables one after another into plain values; reasonFor then needs no session, and
// one object serves a whole run.
CompanyFilters CompanyFilters::load(db::Session& session, const std::string& company) {
    CompanyFilters filters;
    eachRow(session, "fi001", "FI001A", company, [&](const db::Cursor& c) {
        std::string prefix = utf8::trimmed(c.text("fi101"));
        if (!prefix.empty()) filters.postalPrefixes.push_back(std::move(prefix));
    });
    eachRow(session, "fi002", "FI002A", company, [&](const db::Cursor& c) {
        NameWord name;
        name.word = utf8::trimmed(c.text("fi201"));
        utf8::toUpper(name.word);
        // The padded text keeps a blank mode as " ", which is kWholeWord itself; the empty case is
        // caught so that mode[0] has a character to read.
        const std::string mode = c.padded("fi202");
        name.mode = mode.empty() ? kWholeWord : mode[0];
        // Mode "A" looks only at whether there is a company name, so it is the one mode that is
        // useful without a word.
        if (!name.word.empty() || name.mode == kAnyCompanyName) filters.names.push_back(name);
    });
    eachRow(session, "fi003", "FI003A", company, [&](const db::Cursor& c) {
        std::string prefix = utf8::trimmed(c.text("fi301"));
        if (!prefix.empty()) filters.telephonePrefixes.push_back(std::move(prefix));
    });
    eachRow(session, "fi004", "FI004A", company, [&](const db::Cursor& c) {
        // Later rows are passed over, so the first in index order sets all the limits; values of
        // several rows are not mixed.
        if (filters.vehicle) return;
        VehicleLimits v;
        v.oldestYear = c.integer("fi401");
        v.salesOdometer = c.integer("fi402");
        v.serviceOdometer = c.integer("fi403");
        for (int n = 0; n < 8; ++n) v.makes[size_t(n)] = c.text("fi" + std::to_string(404 + n));
        filters.vehicle = v;
    });
    return filters;
}

// Each test returns at once, so a customer caught by several filters gets the reason of the
// earliest one. Moving a block changes the reasons that are stored.
std::string CompanyFilters::reasonFor(const FilteredCustomer& f, bool applyNames) const {
    namespace r = customers::retirement_reason;
    // This is a list to keep, unlike the name and telephone lists: one matching prefix is enough
    // to pass, and an empty list passes everybody. With prefixes present, a blank postal code
    // matches none and is caught.
    if (!postalPrefixes.empty()) {
        bool kept = false;
        for (const std::string& prefix : postalPrefixes)
            kept = kept || begins(f.postalCode, prefix);
        if (!kept) return r::kPostalCode;
    }
    for (const NameWord& n : names) {
        if (!applyNames) break;
        bool caught = false;
        switch (n.mode) {
            case kWholeWord:
                // The added blanks let a word match at either end of the name but not inside a
                // longer word: "AUTO" is found in "ACME AUTO" but not in "AUTOMAX". Only blanks
                // count as word borders.
                caught = (" " + f.company + " ").find(" " + n.word + " ") != std::string::npos;
                break;
            case kCompanyBegins:
                caught = begins(f.company, n.word);
                break;
            case kFirstNameBegins:
                caught = begins(f.firstName, n.word);
                break;
            case kLastNameBegins:
                caught = begins(f.lastName, n.word);
                break;
            case kAnyCompanyName:
                caught = !utf8::trim(f.company).empty();
                break;
            // An unknown mode letter catches nobody.
            default:
                break;
        }
        if (caught) return r::kCompany;
    }
    // One matching number out of the three is enough; a blank number matches no prefix.
    for (const std::string& prefix : telephonePrefixes)
        for (const std::string& phone : f.telephones)
            if (begins(phone, prefix)) return r::kTelephone;
    if (vehicle) {
        // The limit year itself is kept: with 2015, model year 2014 is caught and 2015 passes. A
        // missing year reads as 0 and is caught as soon as a limit is set.
        if (vehicle->oldestYear != 0 && f.modelYear < vehicle->oldestYear) return r::kYear;
        const long long limit =
            begins(f.customer, "S-") ? vehicle->salesOdometer : vehicle->serviceOdometer;
        // The limit itself still passes: with 20000, an odometer of 20000 is kept and 20001 is
        // caught.
        if (limit != 0 && f.odometer > limit) return r::kMileage;
        bool anyMake = false, kept = false;
        const std::string make(utf8::trimRight(f.make));
        for (const std::string& m : vehicle->makes) {
            anyMake = anyMake || !m.empty();
            kept = kept || m == make;
        }
        // `anyMake` tells a list with no make filled in, which keeps every make, from a list that
        // does not hold this one.
        if (anyMake && !kept) return r::kMake;
    }
    if (!hasDigit(f.address1) && !hasDigit(f.address2)) return r::kAddress;
    return {};
}

FollowUpRunResult apply_company_filters(db::Session& session, const std::string& company) {
    framework::RunProgress progress;
    return apply_company_filters(session, company, progress);
}

FollowUpRunResult apply_company_filters(db::Session& session, const std::string& company,
                                        framework::RunProgress& progress) {
    FollowUpRunResult result;
    const CompanyFilters filters = CompanyFilters::load(session, company);
    // The company's live cu002 rows: whether each customer's reason is empty.
    std::unordered_map<std::string, bool> reasonEmpty;
    {
        // The guard's block ends with the query, so the settings changed here do not reach the run
        // below.
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Query q(session);
        q.from("cu002")
            .where("cu200", db::CompareOp::Equal, Value::character(company))
            .select("cu201")
            .select("cu2g7");
        // The customer number is trimmed on the right just as `text` does below; otherwise the
        // lookup by customer would miss. If a customer has several rows, the last one read
        // decides.
        q.each([&](const std::vector<Value>& row) {
            reasonEmpty[std::string(utf8::trimRight(row[0].asString()))] =
                utf8::trim(row[1].asString()).empty();
        });
    }
    // `at` and `text` look values up by field name, so each field they ask for has to be in this
    // list. cu101 and cu160 serve the mark, not the filters.
    CompanyRecords records(
        session, company,
        {"cu101", "cu1d9", "cu1b9", "cu102", "cu104", "cu105", "cu106", "cu107", "cu111", "cu112",
         "cu113", "cu114", "cu145", "cu146", "cu160", "cu1c0"});
    const auto at = [&](const std::vector<Value>& values, const char* field) -> const Value& {
        return values[records.field(field)];
    };
    const auto text = [&](const std::vector<Value>& values, const char* field) {
        return std::string(utf8::trimRight(at(values, field).asString()));
    };
    customers::RetirementMarkOptions mark;
    mark.createRow = false;
    mark.history = false;
    // Holds the marks of the current batch only: the first callback of the run adds to it, the
    // second writes and empties it.
    std::vector<customers::RetirementMark> caught;
    records.run(
        result, progress,
        [&](const CompanyRecords::Record& record) {
            const std::vector<Value>& v = record.values;
            const std::string customer = text(v, "cu1d9");
            const std::string code(utf8::trim(text(v, "cu1b9")));
            const auto deal = reasonEmpty.find(customer);
            // A cancelled customer without a live cu002 row is not examined, because nothing shows
            // that its reason is empty.
            const bool examined =
                (begins(customer, "S-") || begins(customer, "V-")) &&
                (code.empty() || code == customers::kEndedCode ||
                 (code == customers::kCancelledCode && deal != reasonEmpty.end() && deal->second));
            if (!examined) return false;
            FilteredCustomer f;
            f.customer = customer;
            f.firstName = text(v, "cu102");
            f.lastName = text(v, "cu104");
            f.company = text(v, "cu105");
            f.address1 = text(v, "cu106");
            f.address2 = text(v, "cu107");
            f.postalCode = text(v, "cu111");
            f.telephones = {text(v, "cu112"), text(v, "cu113"), text(v, "cu114")};
            f.modelYear = wholeNumber(at(v, "cu145"));
            f.make = text(v, "cu146");
            f.odometer = wholeNumber(at(v, "cu1c0"));
            const std::string reason = filters.reasonFor(f);
            if (reason.empty()) return false;
            caught.push_back({record.recno, company, customer, text(v, "cu101"),
                              at(v, "cu160").asDate(), reason, customers::kCancelledCode});
            // The mark will fill this customer's reason, so the map is updated now. A later record
            // of the same customer that already has the cancelled code is then passed over, as it
            // would be in a second run.
            if (deal != reasonEmpty.end()) deal->second = false;
            return true;
        },
        [&] {
            // The batch's rows are locked already: none is left.
            customers::setRetirementMarks(session, caught, mark);
            // Without this the next batch would write the same marks again.
            caught.clear();
        });
    return result;
}

}  // namespace torq::marketing
