// The daily operating control sheet: its figures, its list and cursors.
#include "glreports/control_sheet.h"

#include <algorithm>

#include "customers/customer_tables.h"
#include "customers/deal_figures.h"
#include "customers/deal_finance.h"
#include "glreports/tax_by_province.h"
#include "ledger/ageing.h"
#include "ledger/journal_host.h"
#include "payables/ap_by_supplier.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/ar_by_customer.h"

namespace torq::glreports {

namespace {

using F = db::FieldDecl;

constexpr size_t kCompanyWidth = 5;

const char* const kFigureColumns[] = {
    "ar00days",   "ar30days", "ar60days", "ar90days", "ap00days", "ap30days",
    "ap60days",   "ap90days", "scash",    "sfinance", "slease",   "sdealertrade",
    "swholesale", "vro",      "vwr",      "vwh",      "vcr",      "vdr",
    "vin",        "vptwh",    "vpt",      "vrt"};

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

// First name and initial joined by a blank, then the last name; a company
// name replaces the whole.
std::string sheetName(const std::string& first, const std::string& initial, const std::string& last,
                      const std::string& company) {
    if (!trimmed(company).empty()) return trimmed(company);
    return trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last);
}

std::string sheetAddress(const std::string& line1, const std::string& line2,
                         const std::string& city, const std::string& province,
                         const std::string& postal) {
    return trimmed(line1) + " " + trimmed(line2) + ", " + trimmed(city) + ", " + trimmed(province) +
           "   " + trimmed(postal);
}

// The payment kind of a document: its first payment mark set.
std::string paymentKind(const db::Cursor& c) {
    const std::pair<const char*, const char*> marks[] = {
        {"oe176", "CASH"}, {"oe177", "CHECK"}, {"oe178", "DEBIT"}, {"oe179", "VISA"},
        {"oe180", "M/C"},  {"oe181", "AMEX"},  {"oe182", "OTHER"}, {"oe183", "INVOICE"}};
    for (const auto& [field, kind] : marks)
        if (c.logical(field)) return kind;
    return {};
}

class Figures {
  public:
    Figures() {
        for (const char* c : kFigureColumns) figures_.emplace_back(c, Decimal());
    }
    void add(const std::string& column, const Decimal& amount) {
        for (auto& [name, value] : figures_)
            if (name == column) {
                value += amount;
                return;
            }
    }
    void aged(const char* prefix, const ledger::AgedAmounts& a) {
        const std::string p = prefix;
        add(p + "00days", a.current);
        add(p + "30days", a.over30days);
        add(p + "60days", a.over60days);
        add(p + "90days", a.over90days);
    }
    std::vector<std::pair<std::string, Decimal>> take() { return std::move(figures_); }

  private:
    std::vector<std::pair<std::string, Decimal>> figures_;
};

void deals(db::Session& session, const ControlSheetRequest& r, Figures& figures,
           std::vector<ControlSheetRow>& rows, RunUnits& units) {
    const std::string company = utf8::padRight(trimmed(r.company), kCompanyWidth);
    const std::string month =
        str(Decimal::fromInt(r.asOf.year()), 4) + str(Decimal::fromInt(r.asOf.month()), 2);
    db::ScopedTable cu(session, "cu001", db::ScopedTable::privateAlias("docsheet_cu"),
                       customers::kDeliveryMonthOrder);
    const char* const fields[] = {"cu190", "cu1c4", "cu1g0", "cu1c5", "cu1c6", "cu1c7", "cu1c8",
                                  "cu1c9", "cu1d0", "cu1d1", "cu1d2", "cu1d3", "cu1d4", "cu1d5",
                                  "cu1d6", "cu1d7", "cu1k6", "cu1k8", "cu1m3", "cu1m4", "cu1m5",
                                  "cu1m6", "cu1m7", "cu1h4", "cu130"};
    for (const char* pattern : {"*  ", "** ", "***"}) {
        const std::string key = company + pattern + month;
        if (!cu->seek(key)) continue;
        const db::Condition same([&](const db::Cursor& c) {
            return c.padded("cu100") == company && c.value("cu188").asBool() &&
                   c.value("cu1k4").asBool() == (pattern[1] == '*') &&
                   c.value("cu144").asBool() == (pattern[2] == '*') &&
                   c.date("cu160").year() == r.asOf.year() &&
                   c.date("cu160").month() == r.asOf.month();
        });
        cu->scan({{}, same, true}, [&](db::Cursor& c) {
            units.poll();
            const Date delivered = c.date("cu160");
            if (delivered.day() != r.asOf.day()) return;
            const std::string number = c.text("cu1d9");
            if (!number.starts_with("S-")) return;
            customers::DealFigures d;
            for (const char* f : fields) d.set(f, c.decimal(f));
            const Decimal total = customers::dealTotal(d);
            const std::string method = trimmed(c.text("cu191"));
            if (method == "CASH")
                figures.add("scash", total);
            else if (method == "FINANCE")
                figures.add("sfinance", total);
            else if (method == "LEASE")
                figures.add("slease", total);
            else if (method == "DEALER TRADE")
                figures.add("sdealertrade", total);
            else if (method == "WHOLESALE")
                figures.add("swholesale", total);
            ControlSheetRow row;
            row.cname =
                sheetName(c.text("cu102"), c.text("cu103"), c.text("cu104"), c.text("cu105"));
            row.caddress = sheetAddress(c.text("cu106"), c.text("cu107"), c.text("cu108"),
                                        c.text("cu109"), c.text("cu111"));
            row.ddate = delivered;
            row.cinvoice = number;
            row.ctype = "IN";
            row.namount = total;
            row.cremarks = std::string(utf8::leftChars(method, 10));
            row.cdepartment = "SALES";
            rows.push_back(std::move(row));
            units.done();
        });
    }
}

void documents(db::Session& session, const ControlSheetRequest& r, Figures& figures,
               std::vector<ControlSheetRow>& rows, RunUnits& units) {
    const std::string company = utf8::padRight(trimmed(r.company), kCompanyWidth);
    const std::string table = "oe001h";
    // Documents closed while the walk runs count in the next run.
    const long long bound = ledger::documentBound(session, table);
    const service::RoTaxCompany rule = reportTaxRule(r.country, r.province, r.options);
    struct Document {
        std::string number;
        std::string column;  // the figure it adds to; empty: none
        ControlSheetRow row;
    };
    std::vector<Document> taken;
    {
        db::ScopedTable oe(session, table, db::ScopedTable::privateAlias("docsheet_oe"), "OE001H");
        if (oe->seek(company + "H" + r.asOf.toDtos())) {
            const db::Condition same([&](const db::Cursor& c) {
                return c.padded("oe100") == company && c.padded("oe147") == "H" &&
                       c.date("oe132") == r.asOf;
            });
            oe->scan({{}, same, true}, [&](db::Cursor& c) {
                units.poll();
                if (c.recno() > bound) return;
                static const std::pair<const char*, const char*> columns[] = {
                    {"RO", "vro"}, {"WR", "vwr"}, {"WH", "vwh"}, {"CR", "vcr"},
                    {"DR", "vdr"}, {"IN", "vin"}, {"RT", "vrt"}};
                Document d;
                d.number = c.padded("oe101");
                const std::string type = trimmed(c.text("oe146"));
                if (type == "PT") d.column = c.logical("oe1b3") ? "vptwh" : "vpt";
                for (const auto& [code, column] : columns)
                    if (type == code) d.column = column;
                ControlSheetRow& row = d.row;
                row.cname =
                    sheetName(c.text("oe104"), c.text("oe105"), c.text("oe106"), c.text("oe107"));
                row.caddress = sheetAddress(c.text("oe108"), c.text("oe109"), c.text("oe110"),
                                            c.text("oe111"), c.text("oe113"));
                row.ddate = c.date("oe132");
                row.cinvoice = trimmed(d.number);
                row.ctype = type;
                row.namount = roInvoiceTotal(c, rule).total;
                row.cremarks = paymentKind(c);
                row.cdepartment = "SERVICE";
                taken.push_back(std::move(d));
            });
        }
    }
    // In company and document order; totals added as they come out, also
    // for credit memos and returns.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const Document& a, const Document& b) { return a.number < b.number; });
    for (Document& d : taken) {
        if (!d.column.empty()) figures.add(d.column, d.row.namount);
        rows.push_back(std::move(d.row));
        units.done();
    }
}

}  // namespace

Decimal ControlSheet::figure(const std::string& column) const {
    for (const auto& [name, value] : figures)
        if (name == column) return value;
    return {};
}

ControlSheet calc_docsheet(db::Session& session, const ControlSheetRequest& r,
                           framework::RunProgress* progress) {
    RunUnits units(progress, "Deals and documents counted", 0);
    units.poll();
    Figures figures;
    ControlSheet sheet;
    if (!r.asOf.isEmpty() && !trimmed(r.company).empty()) {
        // Each line aged by its own date; as of a past date the paid-off
        // history too, settled invoices included.
        receivables::CustomerReportRequest ar;
        ar.company = r.company;
        ar.asOf = r.asOf;
        ar.history = r.asOf == r.today ? receivables::CustomerReportRequest::History::None
                                       : receivables::CustomerReportRequest::History::All;
        figures.aged("ar", receivables::receivableTotalsAsOf(session, ar));
        units.poll();
        payables::SupplierReportRequest ap;
        ap.company = r.company;
        ap.country = r.country;
        ap.asOf = r.asOf;
        ap.today = r.today;
        ledger::AgedAmounts payable;
        for (const payables::PayableLine& l : payables::payablesAsOf(session, ap))
            payable.add(l.amount, r.asOf, l.date, ap.buckets);
        figures.aged("ap", payable);
        units.poll();
        deals(session, r, figures, sheet.rows, units);
        documents(session, r, figures, sheet.rows, units);
    }
    if (sheet.rows.empty()) {
        ControlSheetRow empty;
        empty.cdepartment = "EMPTY";
        sheet.rows.push_back(std::move(empty));
    }
    sheet.figures = figures.take();
    return sheet;
}

namespace {

Value textOf(std::string_view t, size_t width) {
    return Value::character(std::string(utf8::leftChars(t, width)));
}

}  // namespace

void fillControlSheetCursors(db::Session& session, const ControlSheetRequest& r,
                             const ControlSheet& sheet) {
    closeControlSheetCursors(session);
    db::Cursor& h = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                             F::character("rpt102", 120), F::date("rpt103")}));
    h.append({{"rpt100", textOf(kControlSheetTitle, 60)},
              {"rpt101", textOf(r.dealerName, 45)},
              {"rpt102", textOf(r.address, 120)},
              {"rpt103", Value::date(r.asOf)}});
    // Sums keep the ledger's width: a figure is never cut.
    std::vector<F> figureFields;
    for (const auto& [name, value] : sheet.figures) figureFields.push_back(F::numeric(name, 13, 2));
    db::Cursor& d1 = session.createCursor("detail1", db::TableDecl("detail1", figureFields));
    db::FieldValues values;
    for (const auto& [name, value] : sheet.figures) values.push_back({name, Value::numeric(value)});
    d1.append(values);
    db::Cursor& d2 = session.createCursor(
        kControlSheetRows,
        db::TableDecl(
            kControlSheetRows,
            {F::character("cname", 45), F::character("caddress", 45), F::date("ddate"),
             F::character("cinvoice", 10), F::character("ctype", 2), F::numeric("namount", 13, 2),
             F::character("cremarks", 10), F::character("cdepartment", 10)}));
    for (const ControlSheetRow& row : sheet.rows)
        d2.append({{"cname", textOf(row.cname, 45)},
                   {"caddress", textOf(row.caddress, 45)},
                   {"ddate", Value::date(row.ddate)},
                   {"cinvoice", textOf(row.cinvoice, 10)},
                   {"ctype", textOf(row.ctype, 2)},
                   {"namount", Value::numeric(row.namount)},
                   {"cremarks", textOf(row.cremarks, 10)},
                   {"cdepartment", textOf(row.cdepartment, 10)}});
    d2.goTop();
    session.select(kControlSheetRows);
}

void closeControlSheetCursors(db::Session& session) {
    for (const char* alias : {"header1", "detail1", kControlSheetRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
