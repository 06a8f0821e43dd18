// The receiving record's cursors.
#include "parts/receiving_print.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {

namespace {
using F = db::FieldDecl;

// Fits a text to its report column; the callers pass the declared widths, 45 for `rpt101` and 80
// for `rpt102`.
std::string cut(const std::string& text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// Only closes a cursor left under `alias` by an earlier run; the caller creates the new one
// straight after, so printing twice in a session starts from empty cursors.
void recreate(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

// Builds three cursors and leaves them open: `header1` and `detail1` with one row each, and
// `BATCH_RPT` with one row per journal entry. The lines come from the stored journal by `batch`,
// not from `receiving.rows`, so the update that wrote the batch must have run first. Returns the
// number of lines, 0 for a batch without entries; the cursors exist even then.
long long buildReceivingRecord(db::Session& session, const Receiving& receiving, long long batch,
                               const std::string& companyName, const std::string& address) {
    const PurchaseOrderHeader& order = receiving.header;
    const ReceivingCosts& costs = receiving.costs;
    // Taken before the deleted and exact settings are changed here and in the scan below.
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);

    recreate(session, "header1");
    db::Cursor& head = session.createCursor(
        "header1", db::TableDecl{"header1",
                                 {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 80), F::character("rpt103", 60),
                                  F::character("rpt104", 60)}});
    head.append({{"rpt100", Value::character("RECEIVING CONFIRMATION")},
                 {"rpt101", Value::character(cut(companyName, 45))},
                 {"rpt102", Value::character(cut(address, 80))},
                 {"rpt103", Value::character("PO Number: " + order.number)}});

    // The two cost columns differ by more than the conversion: `ccost1` leaves out brokerage. With
    // goods 100, freight 10, crating 5, brokerage 20 and miscellaneous 2, `ccost1` is 117 and
    // `ccost2` is 137 plus the conversion.
    const ReceivingTotals totals = receivingTotals(receiving);
    recreate(session, "detail1");
    db::Cursor& detail = session.createCursor(
        "detail1", db::TableDecl{"detail1",
                                 {F::character("cpo101", 7), F::date("cpo102"),
                                  F::character("cpo103", 5), F::character("cpo132", 2),
                                  F::character("cpo158", 15), F::character("cpo159", 5),
                                  F::character("csupplierdesc", 45), F::numeric("cfreight", 9, 2),
                                  F::numeric("ccrating", 9, 2), F::numeric("cbrokerage", 9, 2),
                                  F::numeric("cmiscellaneous", 9, 2), F::numeric("ccost1", 9, 2),
                                  F::numeric("ccost2", 9, 2), F::numeric("cexchange", 11, 8)}});
    detail.append({{"cpo101", Value::character(order.number)},
                   {"cpo102", Value::date(order.date)},
                   {"cpo103", Value::character(order.supplier)},
                   {"cpo132", Value::character(order.type)},
                   {"cpo158", Value::character(costs.packingSlip)},
                   {"cpo159", Value::character(order.warehouse)},
                   {"csupplierdesc", Value::character(order.supplierName)},
                   {"cfreight", Value::numeric(costs.freight)},
                   {"ccrating", Value::numeric(costs.crating)},
                   {"cbrokerage", Value::numeric(costs.brokerage)},
                   {"cmiscellaneous", Value::numeric(costs.miscellaneous)},
                   {"ccost1", Value::numeric(totals.receivedCost)},
                   {"ccost2", Value::numeric(totals.converted)},
                   {"cexchange", Value::numeric(costs.factor)}});

    const char* const fields[] = {"pt701", "pt702", "pt703", "pt704", "pt705",
                                  "pt706", "pt707", "pt708", "pt709", "pt710",
                                  "pt711", "pt712", "pt713", "pt714", "pt715"};
    // Trimmed, then padded to the full width, because it is compared with the padded `pt700` and
    // is also the front part of the parts key, where a shorter company would shift the part
    // number.
    const std::string companyKey = utf8::padRight(utf8::trimRight(order.company), kCompanyWidth);
    const std::string batchText = batchNumberText(batch);
    db::Cursor& journal = session.use("pt007", "receiving_record_journal");
    db::Cursor& parts = session.use("pt001", "receiving_record_parts");
    parts.setOrder("PT001A");
    journal.setOrder("PT007A");
    struct Row {
        std::string part, description;
        long long recno;
    };
    // Holds record numbers rather than values, so the entries can be sorted first and read again
    // in that order.
    std::vector<Row> rows;
    // With exact off, the company alone finds its first entry in the journal's order. The scan
    // then runs to the first entry of another company, passing over other batches and entries that
    // are not "REC".
    session.setExact(false);
    if (journal.seek(companyKey))
        for (; !journal.eof() && journal.padded("pt700") == companyKey; journal.skip()) {
            if (utf8::trim(journal.text("pt703")) != "REC" || journal.padded("pt709") != batchText)
                continue;
            // The part lookup needs the whole key to match, so exact is on just for this seek. A
            // part not on file keeps its line, described as "* UNKNOWN *".
            session.setExact(true);
            const bool found = parts.seek(companyKey + journal.padded("pt701"));
            session.setExact(false);
            rows.push_back({journal.padded("pt701"),
                            found ? parts.text("pt102") : std::string("* UNKNOWN *"),
                            journal.recno()});
        }
    // Entries of the same part also share the looked-up description, so the stable sort leaves
    // them in journal order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.part, a.description) < std::tie(b.part, b.description);
    });
    recreate(session, "BATCH_RPT");
    db::TableDecl layout{"BATCH_RPT", {F::character("pt102", 60)}};
    const db::TableDecl& source = journal.structure();
    // Takes each column's declaration from the journal itself, so types and widths follow the
    // table; `pt102` stays in front.
    for (const char* field : fields)
        layout.fields.push_back(source.fields[size_t(source.fieldIndex(field))]);
    db::Cursor& report = session.createCursor("BATCH_RPT", layout);
    for (const Row& row : rows) {
        // `value` reads the current record, so the journal must be moved before the fields are
        // copied.
        journal.go(row.recno);
        db::FieldValues values{{"pt102", Value::character(row.description)}};
        for (const char* field : fields) values.emplace_back(field, journal.value(field));
        report.append(values);
    }
    session.close("receiving_record_journal");
    session.close("receiving_record_parts");
    // Selected after the working cursors are closed and set to the first row, as the appends leave
    // it elsewhere.
    session.select("BATCH_RPT");
    report.goTop();
    return static_cast<long long>(rows.size());
}

}  // namespace torq::parts
