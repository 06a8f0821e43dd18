// The filter tables report and the change-of-address journal.
#include "marketing/retention_reports.h"

#include <functional>
#include <vector>

#include "marketing/retention.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

// Fills two journal cursors for printing, one from a chosen filter table and one from the address
// change log. Both builders work alike: they close a journal left from an earlier call, create it
// anew, seek the company's first record, walk on while the company stays the same, and gather the
// rows in memory. The rows are then appended in one go, the cursor is set to its first row and the
// row count returned. The journal stays open for the caller.
constexpr int kCompanyWidth = 5;

struct FilterTable {
    const char *table, *tag, *title, *heading;
};
// The position is the `table` argument of the filter journal, and the switch there uses the same
// numbers, so the order here and the cases must change together.
const FilterTable kTables[kFilterTables] = {
    {"fi001", "FI001A", "FILTER REPORT BY POSTAL CODE", "POSTAL CODE"},
    {"fi002", "FI002A", "FILTER REPORT BY COMPANY", "COMPANY"},
    {"fi003", "FI003A", "FILTER REPORT BY TELEPHONE NO.", "TELEPHONE NO."},
    {"fi004", "FI004A", "FILTER REPORT BY VEHICLE", "VEHICLES"},
};

// The changed fields of cx001 after cx101, new values then old ones.
std::vector<std::string> addressFields() {
    // Gives 32 names: cx102 to cx117, then cx102i to cx117i. The journal's structure and its rows
    // are both built from this one list, which keeps their order equal.
    std::vector<std::string> f;
    for (const char* tail : {"", "i"})
        for (int n = 102; n <= 117; ++n) f.push_back("cx" + std::to_string(n) + tail);
    return f;
}

std::string whole(long long n) {
    return std::to_string(n);
}

}  // namespace

long long buildFilterJournal(db::Session& session, const std::string& companyCode, int table,
                             int month, int year, bool usa) {
    // The index is not checked here; the caller must pass 0 to kFilterTables - 1.
    const FilterTable& t = kTables[table];
    if (session.isOpen(kFilterJournal)) session.close(kFilterJournal);
    db::Cursor& out = session.createCursor(
        kFilterJournal,
        db::TableDecl(kFilterJournal,
                      {F::character("rptheader1", 60), F::character("rptheader2", 60),
                       F::character("rptmth", 15), F::character("rptyear", 4),
                       F::character("xtype", 45), F::character("xdescription1", 100),
                       F::character("xdescription2", 100)}));
    // Padded to the field's width so that it can be both sought and compared with the padded field
    // in the loop.
    const std::string company = utf8::padRight(utf8::trim(companyCode), kCompanyWidth);
    const std::string monthName = fullMonthName(month), yearText = std::to_string(year);
    // Only the wording changes with the country; the mileage itself is printed as stored. A value
    // of 60000 reads "[60000 MILES]" or "[60000 KMS]".
    const char* miles = usa ? " MILES]" : " KMS]";
    std::vector<std::vector<Value>> rows;
    // Texts are cut to the widths declared for the journal, 45 and 100 characters, counted as
    // characters and not bytes. The values must follow the order of the declared fields.
    auto row = [&](const std::string& type, const std::string& first, const std::string& second) {
        rows.push_back({Value::character(t.title), Value::character(t.heading),
                        Value::character(monthName), Value::character(yearText),
                        Value::character(std::string(utf8::leftChars(type, 45))),
                        Value::character(std::string(utf8::leftChars(first, 100))),
                        Value::character(std::string(utf8::leftChars(second, 100)))});
    };
    db::ScopedTable rowsOf(session, t.table, "rt_filter", t.tag);
    db::Cursor& c = *rowsOf;
    // Derives the company field from the table name: fi001 gives fi100, fi004 gives fi400.
    const std::string companyField = std::string(t.table).substr(0, 2) + t.table[4] + "00";
    // The index is in company order, so the walk can stop at the first record of another company.
    // A company without records leaves an empty journal and a count of 0.
    if (c.seek(company))
        for (; !c.eof() && c.padded(companyField) == company; c.skip()) {
            switch (table) {
                case 0: row(c.text("fi101"), c.text("fi102"), ""); break;
                case 1: {
                    // Mode A stands for every company, so the name in fi201 is not printed.
                    // Otherwise the name is shown, marked EXACT for "*" and with an empty second
                    // text for other modes.
                    const std::string mode = c.padded("fi202");
                    if (mode == "A")
                        row("-", "< ALL COMPANIES >", "EXACT");
                    else
                        row("-", c.text("fi201"), mode == "*" ? "EXACT" : "");
                    break;
                }
                case 2: row(c.text("fi301"), "-", ""); break;
                default: {
                    const long long sales = c.integer("fi402"), oldest = c.integer("fi401"),
                                    service = c.integer("fi403");
                    // One vehicle record can give up to eleven rows: three limits and eight makes.
                    // A limit of 0 means none is set and prints nothing, so a record without
                    // limits and makes adds no row.
                    if (sales != 0)
                        row("SALES", "VEHICLE MILEAGE GREATER THAN [" + whole(sales) + miles, "");
                    if (oldest != 0)
                        row("SERVICE", "VEHICLES MANUFACTURED BEFORE YEAR [" + whole(oldest) + "]",
                            "");
                    if (service != 0)
                        row("SERVICE", "VEHICLE MILEAGE GREATER THAN [" + whole(service) + miles,
                            "");
                    for (int n = 404; n <= 411; ++n) {
                        const std::string make = c.text("fi" + std::to_string(n));
                        if (!utf8::trimmed(make).empty()) row("MAKE", make, "");
                    }
                }
            }
        }
    if (!rows.empty()) out.appendRows(rows);
    out.goTop();
    return static_cast<long long>(rows.size());
}

long long buildChangeOfAddressJournal(db::Session& session, const std::string& companyCode,
                                      int month, int year) {
    const std::vector<std::string> changed = addressFields();
    db::ScopedTable log(session, "cx001", "rt_cx001", "CX001A");
    db::Cursor& c = *log;
    std::vector<F> fields = {F::character("rptmth", 15), F::character("rptyear", 4),
                             F::character("xcx101", 17)};
    for (const std::string& f : changed) {
        // The width is taken from the log's own structure, so a journal field is as wide as the
        // field it is filled from.
        const db::FieldDecl& source = c.structure().fields[size_t(c.fieldIndex(f))];
        fields.push_back(F::character("x" + f, source.width));
    }
    fields.push_back(F::date("xcxdate"));
    if (session.isOpen(kChangeOfAddressJournal)) session.close(kChangeOfAddressJournal);
    db::Cursor& out = session.createCursor(kChangeOfAddressJournal,
                                           db::TableDecl(kChangeOfAddressJournal, fields));
    const std::string company = utf8::padRight(utf8::trim(companyCode), kCompanyWidth);
    std::vector<std::vector<Value>> rows;
    if (c.seek(company))
        for (; !c.eof() && c.padded("cx100") == company; c.skip()) {
            const Date on = c.date("cxdate");
            // The log holds changes of all dates, so those without a date or outside the chosen
            // month are passed over; the loop still moves on to the next record.
            if (on.isEmpty() || on.month() != month || on.year() != year) continue;
            // The values go in as declared above: month, year, cx101, the 32 address fields and
            // the date, 36 in all.
            std::vector<Value> r = {Value::character(fullMonthName(month)),
                                    Value::character(std::to_string(year)),
                                    Value::character(c.text("cx101"))};
            for (const std::string& f : changed) r.push_back(Value::character(c.text(f)));
            r.push_back(Value::date(on));
            rows.push_back(std::move(r));
        }
    if (!rows.empty()) out.appendRows(rows);
    // Leaves the cursor on the first row, ready for whoever prints it.
    out.goTop();
    return static_cast<long long>(rows.size());
}

}  // namespace torq::marketing
