// The sales and receivables summary rows.
#include "receivables/ar_summary.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/ar_inquiry.h"
#include "receivables/receivable_access.h"

namespace torq::receivables {

using detail::ScopedTable;
using detail::trimmed;

namespace {
constexpr size_t kDescriptionWidth = 45;
}

Summary salesSummary(db::Session& session, const SummaryRequest& r) {
    Summary out;
    out.header.dealerName = r.dealerName;
    out.header.address = r.address;
    InquirySelection selection;
    selection.company = r.company;
    selection.xcompany = r.xcompany;
    selection.xlast = r.xlast;
    selection.consolidated = true;
    const std::vector<long long> records = inquiryRecords(session, selection);
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        const db::Cursor& c = *customers;
        SummaryRow row;
        row.cu101 = c.text("cu101");
        row.custname =
            customerName(c.text("cu102"), c.text("cu103"), c.text("cu104"), c.text("cu105"));
        row.vehicledesc = std::string(utf8::trimRight(utf8::leftChars(
            vehicleText(r.dealerType, vehicleFields(session, c)).line, kDescriptionWidth)));
        row.cu145 = c.integer("cu145");
        row.cu146 = c.text("cu146");
        row.cu147 = c.text("cu147");
        row.cu160 = c.date("cu160");
        row.cu171 = c.text("cu171");
        row.cu172 = c.text("cu172");
        row.cu190 = c.decimal("cu190");
        row.cu191 = c.text("cu191");
        row.cu1a7 = c.text("cu1a7");
        row.cu1c0 = c.integer("cu1c0");
        row.cu1d9 = c.text("cu1d9");
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace torq::receivables
