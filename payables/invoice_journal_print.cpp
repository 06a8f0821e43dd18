// The supplier's invoice journal print-out: the register scan, the missing
// currencies written, the rows sorted into `detail1` and the layout run.
#include "payables/invoice_journal_print.h"

#include <algorithm>
#include <set>

#include "framework/marlock.h"
#include "payables/distribution_lines.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

// These widths also declare the detail cursor's columns, and the name is cut to its width when the
// rows are read.
constexpr size_t kNameWidth = 50;
constexpr size_t kRemarksWidth = 45;

// The text is cut first and then padded, so a long value is shortened to the column's width and a
// short one is filled up to it. The cut counts characters, so it does not split a multi-byte one.
Value text(std::string_view t, size_t width) {
    return Value::character(padded(utf8::leftChars(t, width), width));
}

// The register fields the detail rows copy, as the register declares them.
const std::vector<db::FieldDecl>& copiedFields() {
    // Built once, on first use. The list follows the register's own declaration order, not the
    // set's; the query's select list, each row's `copied` values and the detail cursor's columns
    // all rely on that one order.
    static const std::vector<db::FieldDecl> fields = [] {
        std::set<std::string> wanted = {"pa301", "pa302", "pa303", "pa304", "pa305",
                                        "pa306", "pa307", "pa308", "pa309", "pa310",
                                        "pa311", "pa322", "pa352"};
        for (const DistributionLine& l : distributionLines()) {
            wanted.insert(l.account);
            wanted.insert(l.amount);
            if (l.hasVehicle()) wanted.insert(l.vin);
        }
        std::vector<db::FieldDecl> out;
        for (db::FieldDecl f : registerTable().fields)
            if (wanted.count(f.name)) {
                // The loop variable is a copy, so this changes the detail cursor's declaration and
                // leaves the register's own untouched.
                f.since = 1;
                out.push_back(std::move(f));
            }
        return out;
    }();
    return fields;
}

// pa109 and pa110 of the document's line "  0", open first, then settled.
std::pair<std::string, std::string> documentLine(db::Session& session, const std::string& company,
                                                 const std::string& supplier,
                                                 const std::string& control) {
    // The settled table is read only when the open one has no such line. When neither has it, both
    // texts come back empty and the row still prints.
    for (bool history : {false, true}) {
        // lineField gives the field's name in whichever table this pass reads, so one query body
        // serves both.
        const auto f = [&](int p) { return lineField(p, history); };
        db::Query q(session);
        q.from(history ? "pa002" : "pa001").select(f(9)).select(f(10));
        q.where(f(0), db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
            .where(f(1), db::CompareOp::Equal, Value::character(padded(supplier, kSupplierWidth)))
            .where(f(2), db::CompareOp::Equal, Value::character(padded(control, kDocumentWidth)))
            .where(f(3), db::CompareOp::Equal, Value::character("  0"))
            .limit(1);
        std::optional<std::pair<std::string, std::string>> found;
        q.each([&](const std::vector<Value>& v) {
            found = {trimmedRight(v[0].asString()), trimmedRight(v[1].asString())};
        });
        if (found) return *found;
    }
    return {};
}

const Value& field(const InvoiceJournalRow& row, std::string_view name) {
    for (const auto& [n, v] : row.copied)
        if (n == name) return v;
    // A name that is not among the copied fields gives this shared empty value. It is static
    // because the function returns a reference, which must outlive the call.
    static const Value none;
    return none;
}

}  // namespace

std::string invoiceJournalSelection(Date start, Date end, const std::string& supplier,
                                    const ValueSettings& dates) {
    std::string selection;
    // The range needs both dates, as does the filter in invoice_journal_rows, so a single date
    // neither narrows the rows nor appears in the heading. With a supplier alone the text starts
    // at the "  -  For SUPPLIER: " part.
    if (!start.isEmpty() && !end.isEmpty())
        selection = "Between " + dtoc(start, dates) + " AND " + dtoc(end, dates);
    if (!trimmed(supplier).empty()) selection += "  -  For SUPPLIER: " + trimmed(supplier);
    return selection;
}

// Works in three passes: the register scan collects the rows and the record numbers lacking a
// currency, the missing currencies are then stored, and last each row gets its supplier and
// document texts before the sort.
std::vector<InvoiceJournalRow> invoice_journal_rows(db::Session& session,
                                                    const InvoiceJournalPlace& place,
                                                    const std::string& supplier, Date start,
                                                    Date end) {
    const std::string company = detail::checkedCompany(place.company);
    const std::string code = trimmedRight(supplier);
    const std::vector<db::FieldDecl>& fields = copiedFields();
    // Company "ABC" is not a prefix of "ABCD".
    db::Session::SettingsGuard exact(session);
    session.setExact(true);

    db::Query q(session);
    // The record number is selected first, which moves every copied field one place to the right
    // in the result.
    q.from("pa003").selectRecordNumber("rn");
    for (const db::FieldDecl& f : fields) q.select(f.name);
    q.where("pa300", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
        .where("pa301", db::CompareOp::Equal, Value::character(padded(code, kSupplierWidth)))
        .where("EMPTY(pa323)");
    if (!start.isEmpty() && !end.isEmpty())
        q.whereBetween("pa303", Value::date(start), Value::date(end));
    // Record order is also what decides between rows that tie in the sort below.
    q.orderBy("rn");
    std::vector<InvoiceJournalRow> rows;
    std::vector<long long> withoutCurrency;
    q.each([&](const std::vector<Value>& v) {
        InvoiceJournalRow row;
        // v[0] is the record number, so field i is found at v[i + 1].
        for (size_t i = 0; i < fields.size(); ++i)
            row.copied.emplace_back(fields[i].name, v[i + 1]);
        // The row in memory takes the country at once, so it prints and sorts under it; only the
        // record number is kept for the stored row, which is written after the scan has ended.
        if (trimmed(field(row, "pa310").asString()).empty()) {
            withoutCurrency.push_back(v[0].asDecimal().scaled(0));
            for (auto& [n, value] : row.copied)
                if (n == "pa310") value = Value::character(padded(place.country, 3));
        }
        rows.push_back(std::move(row));
    });

    // The country goes into the stored rows in a unit of its own, each row
    // under its lock; a row someone gave a currency meanwhile keeps it.
    if (!withoutCurrency.empty())
        detail::inUnit(session, [&] {
            ScopedTable reg(session, "pa003");
            for (long long recno : withoutCurrency) {
                reg->go(recno);
                framework::marlock(*reg);
                // The field is read again under the lock because the scan saw it earlier, without
                // one.
                if (trimmed(reg->text("pa310")).empty())
                    reg->replace("pa310", Value::character(padded(place.country, 3)));
                reg->unlock();
            }
        });

    for (InvoiceJournalRow& row : rows) {
        const std::string own = trimmedRight(field(row, "pa301").asString());
        const std::optional<Supplier> s = find_supplier(session, company, own);
        // The `vin` column carries the supplier's code here. A supplier not on file leaves the
        // register's own code in it and an empty name.
        row.vin = s ? trimmedRight(s->code) : own;
        row.cname = s ? utf8::leftChars(trimmedRight(s->name), kNameWidth) : std::string();
        std::tie(row.crefno, row.cremarks) =
            documentLine(session, company, own, trimmedRight(field(row, "pa302").asString()));
    }
    // Orders by currency, supplier and invoice date. It has to follow the currency fill: with
    // country "CAN", a row whose currency was blank then stands among the "CAN" rows instead of
    // ahead of them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const InvoiceJournalRow& a, const InvoiceJournalRow& b) {
                         const auto key = [](const InvoiceJournalRow& r) {
                             return std::tuple(trimmedRight(field(r, "pa310").asString()),
                                               trimmedRight(field(r, "pa301").asString()),
                                               field(r, "pa303").asDate());
                         };
                         return key(a) < key(b);
                     });
    return rows;
}

void buildInvoiceJournalCursors(db::Session& session, const InvoiceJournalPlace& place,
                                const std::string& selection,
                                const std::vector<InvoiceJournalRow>& rows) {
    using F = db::FieldDecl;
    // An alias still open from an earlier run is closed first, so both cursors are created anew.
    for (const char* alias : {"header1", kInvoiceJournalAlias})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    h.append({{"rpt100", text(kInvoiceJournalTitle, 60)},
              {"rpt101", text(place.dealerName, 45)},
              {"rpt102", text(place.address, 120)},
              {"rpt103", text(selection, 120)}});

    // The column order here and the order of the pushes below must stay the same, since the values
    // are matched by position and not by name.
    std::vector<F> fields = {F::character("vin", 17)};
    for (const F& f : copiedFields()) fields.push_back(f);
    fields.push_back(F::character("crefno", kReferenceWidth));
    fields.push_back(F::character("cremarks", kRemarksWidth));
    fields.push_back(F::character("cname", kNameWidth));
    db::Cursor& d =
        session.createCursor(kInvoiceJournalAlias, db::TableDecl(kInvoiceJournalAlias, fields));
    size_t next = 0;
    // Called once for each row to append; returning false ends the filling. `next` lives outside
    // the lambda and keeps the place between calls.
    d.appendRows([&](std::vector<Value>& values) {
        if (next == rows.size()) return false;
        const InvoiceJournalRow& r = rows[next++];
        values.clear();
        values.push_back(text(r.vin, 17));
        for (const auto& [n, v] : r.copied) values.push_back(v);
        values.push_back(text(r.crefno, kReferenceWidth));
        values.push_back(text(r.cremarks, kRemarksWidth));
        values.push_back(text(r.cname, kNameWidth));
        return true;
    });
    // Puts the cursor back on its first row after the filling, ready for the layout run.
    d.goTop();
}

report::OutputResult print_invoice_journal(db::Session& session, const InvoiceJournalPlace& place,
                                           const std::string& supplier, Date start, Date end,
                                           const report::OutputRequest& output) {
    const std::vector<InvoiceJournalRow> rows =
        invoice_journal_rows(session, place, supplier, start, end);
    // No cursor has been built yet, so this return has nothing to close.
    if (rows.empty()) return report::OutputResult::Empty;
    // Each alias is tested because an exception can arrive before one or both cursors exist. Only
    // the cursors are dropped; currencies stored while reading the rows are not undone here.
    const auto closeAll = [&session] {
        for (const char* alias : {"header1", kInvoiceJournalAlias})
            if (session.isOpen(alias)) session.close(alias);
    };
    try {
        // The heading's dates are written with the session's century and date format settings.
        const ValueSettings dates{false, session.settings().century, session.settings().dateFormat};
        buildInvoiceJournalCursors(session, place,
                                   invoiceJournalSelection(start, end, supplier, dates), rows);
        session.select(kInvoiceJournalAlias);
        const report::Layout layout =
            report::LayoutStore(place.layoutFolders).load(kInvoiceJournalLayout);
        report::OutputResult result;
        {
            // The inner block ends the life of `data` before closeAll closes the cursor it was
            // given.
            report::SessionData data(session, kInvoiceJournalAlias);
            result = report::runReport(layout, data, output);
        }
        closeAll();
        return result;
    } catch (...) {
        // The cursors are closed on failure too, and the exception then goes on to the caller
        // unchanged.
        closeAll();
        throw;
    }
}

}  // namespace torq::payables
