// The vehicle-identification log's report cursors.
#include "receivables/vehicle_log.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_posting.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_register.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using F = db::FieldDecl;

// Fills the two report cursors of the vehicle log from the invoice register. buildVehicleLog
// writes the header row, gathers the record numbers of the company's logged register rows in one
// pass over ar003, and then turns each number into a detail row. The second pass reads the row
// through register_row_at and asks logName for the customer's name. Names and the address are cut
// to their column widths, counted in characters and not in bytes.
Value text(std::string_view s, size_t width) {
    return Value::character(std::string(utf8::leftChars(s, width)));
}

// The customer's company name, or first name, initial and last name.
std::string logName(db::Session& session, const std::string& company, const std::string& customer) {
    // The key is company and customer, each padded to its fixed width, to match the order CU001E.
    // An unknown customer gives an empty name, and the register row is still printed.
    ScopedTable customers(session, "cu001", "CU001E");
    if (!customers->seek(padded(company, kCompanyWidth) + padded(customer, kAccountWidth)))
        return {};
    // A company name wins even when the personal name fields are filled as well.
    if (!trimmed(customers->text("cu105")).empty()) return trimmed(customers->text("cu105"));
    std::string name;
    // Blank parts are skipped together with their space: ANNA, M and BERG give ANNA M BERG, and
    // without the initial the result is ANNA BERG.
    for (const char* field : {"cu102", "cu103", "cu104"}) {
        const std::string part = trimmed(customers->text(field));
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

}  // namespace

long long buildVehicleLog(db::Session& session, std::string_view company,
                          std::string_view companyName, std::string_view address) {
    const std::string c = detail::checkedCompany(company);
    // Cursor references kept from an earlier run in this session are no longer valid after this.
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    header.append({{"rpt100", Value::character("VEHICLE IDENTIFICATION LOG")},
                   {"rpt101", text(companyName, 45)},
                   {"rpt102", text(address, 120)}});
    std::vector<F> fields = {F::character("xname", 60), F::character("xar302", 7),
                             F::date("xar303")};
    // Adds xar304 to xar309, six amounts of width 10 with 2 decimals, between the date and the
    // currency.
    for (int n = 304; n <= 309; ++n) fields.push_back(F::numeric("xar" + std::to_string(n), 10, 2));
    fields.insert(fields.end(), {F::character("xar310", 3), F::character("xar331", 17),
                                 F::character("xar332", 45), F::logical("xar333"),
                                 F::logical("xar334"), F::logical("xar335")});
    db::Cursor& detail = session.createCursor("detail1", db::TableDecl("detail1", fields));
    // The numbers are collected first so that the scan is finished, and its table released at the
    // end of the block, before register_row_at and logName work in the same session.
    std::vector<long long> recnos;
    {
        ScopedTable ar003(session, "ar003", "AR003B");
        const std::string key = padded(c, kCompanyWidth);
        // The order keeps a company's rows together, so the scan can stop at the first row with
        // another company. Without a match the list stays empty: the header is still there,
        // detail1 has no rows and the result is 0.
        if (ar003->seek(key))
            ar003->scan({{}, [&](const db::Cursor& r) { return r.padded("ar300") == key; }, true},
                        [&](db::Cursor& r) {
                            if (!r.text("ar331").empty() || !r.text("ar332").empty() ||
                                r.logical("ar333") || r.logical("ar334") || r.logical("ar335"))
                                recnos.push_back(r.recno());
                        });
    }
    for (long long recno : recnos) {
        const RegisterRow r = *register_row_at(session, recno);
        // Detail rows keep the order in which the scan met them. The name is looked up in the
        // report's company, not in one taken from the register row.
        detail.append({{"xname", text(logName(session, c, r.customer), 60)},
                       {"xar302", Value::character(r.document)},
                       {"xar303", Value::date(r.date)},
                       {"xar304", Value::numeric(r.amount)},
                       {"xar305", Value::numeric(r.discount)},
                       {"xar306", Value::numeric(r.freight)},
                       {"xar307", Value::numeric(r.gst)},
                       {"xar308", Value::numeric(r.pst)},
                       {"xar309", Value::numeric(r.total)},
                       {"xar310", Value::character(r.currency)},
                       {"xar331", Value::character(r.vin)},
                       {"xar332", Value::character(r.vehicleLog)},
                       {"xar333", Value::logical(r.promotion)},
                       {"xar334", Value::logical(r.warranty)},
                       {"xar335", Value::logical(r.exWarranty)}});
    }
    // Appending leaves the cursor on the last row; the report is to start from the first.
    detail.goTop();
    return static_cast<long long>(recnos.size());
}

}  // namespace torq::receivables
