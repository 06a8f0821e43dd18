// The sales and receivables summary rows.
#include "receivables/ar_summary.h"

#include "platform/db/catalogue.h"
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

void buildSummaryCursors(db::Session& session, const Summary& summary) {
    using F = db::FieldDecl;
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 100)}));
    header.append({{"rpt100", text(summary.header.title, 60)},
                   {"rpt101", text(summary.header.dealerName, 45)},
                   {"rpt102", text(summary.header.address, 100)}});
    db::Cursor& detail = session.createCursor(
        "detail1",
        db::TableDecl(
            "detail1",
            {F::character("cu101", 17), F::character("custname", 45),
             F::character("vehicledesc", 45), F::numeric("cu145", 4, 0), F::character("cu146", 20),
             F::character("cu147", 20), F::date("cu160"), F::character("cu171", 5),
             F::character("cu172", 5), F::numeric("cu190", 9, 2), F::character("cu191", 12),
             F::character("cu1a7", 15), F::numeric("cu1c0", 7, 0), F::character("cu1d9", 17)}));
    for (const SummaryRow& r : summary.rows) {
        detail.append({{"cu101", text(r.cu101, 17)},
                       {"custname", text(r.custname, 45)},
                       {"vehicledesc", text(r.vehicledesc, 45)},
                       {"cu145", Value::numeric(Decimal::fromInt(r.cu145))},
                       {"cu146", text(r.cu146, 20)},
                       {"cu147", text(r.cu147, 20)},
                       {"cu160", Value::date(r.cu160)},
                       {"cu171", text(r.cu171, 5)},
                       {"cu172", text(r.cu172, 5)},
                       {"cu190", Value::numeric(r.cu190)},
                       {"cu191", text(r.cu191, 12)},
                       {"cu1a7", text(r.cu1a7, 15)},
                       {"cu1c0", Value::numeric(Decimal::fromInt(r.cu1c0))},
                       {"cu1d9", text(r.cu1d9, 17)}});
    }
    detail.goTop();
}

}  // namespace torq::receivables
