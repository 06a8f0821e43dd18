// The payable analysis by G/L account.
#include "payables/pa700.h"

#include <algorithm>
#include <map>

#include "payables/distribution_lines.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_journal.h"

namespace torq::payables {
namespace {

using F = db::FieldDecl;
using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// pa700 closes both aliases before it builds them and again after the preview, so neither outlives
// a completed run.
constexpr const char* kHeader = "header1";
constexpr const char* kDetail = "Receipts";
// One width serves the look-up key, the sort key and the glacct column, so it must stay equal to
// the C(8) declared in detailDecl.
constexpr size_t kAccountWidth = 8;

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The detail columns, in the order their values are given.
db::TableDecl detailDecl() {
    // Rows are appended by position, so these 17 fields and the value list built in pa700 must
    // change together. Here pa307, pa308 and pa309 carry the line's shares and line total, not the
    // register's figures, except on the row of a document without accounts.
    return db::TableDecl{
        kDetail,
        {F::character("pa301", 17), F::character("vin", 17), F::character("pa302", 15),
         F::date("pa303"), F::numeric("pa304", 10, 2), F::numeric("pa305", 10, 2),
         F::numeric("pa306", 10, 2), F::numeric("pa307", 8, 2), F::numeric("pa308", 8, 2),
         F::numeric("pa309", 10, 2), F::character("pa310", 3), F::character("pa311", 2),
         F::character("pa322", 1), F::character("cname", 50), F::character("glacct", 8),
         F::character("glname", 30), F::numeric("glamt", 10, 2)}};
}

// A report row and its sort keys.
struct DetailRow {
    // Account and document repeat what is in `values`, already cut to column width, so the sort
    // compares plain strings and follows what is printed.
    std::string account, document;
    Date date;
    std::vector<Value> values;
};

Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

struct SupplierSeen {
    std::string vin, name;
};

// Look-ups made once per supplier and account of the run.
class Names {
  public:
    // The company is padded once because it is the leading part of both look-up keys. Exact
    // matching is switched on for the whole session, so pa700 takes its settings guard before
    // constructing this.
    Names(db::Session& session, const std::string& company)
        : company_(padded(company, kCompanyWidth)),
          suppliers_(session, "su001", "SU001A"),
          accounts_(session, "gl001", "GL001A") {
        session.setExact(true);
    }

    // The reference points into a std::map, whose elements stay put when others are inserted, so
    // pa700 can hold it while it looks up accounts.
    const SupplierSeen& supplier(const std::string& code) {
        auto it = suppliers_seen_.find(code);
        if (it != suppliers_seen_.end()) return it->second;
        SupplierSeen s;
        if (suppliers_->seek(company_ + padded(code, kSupplierWidth))) {
            s.vin = suppliers_->text("su101");
            s.name = cut(trimmed(suppliers_->text("su102")), 50);
        } else {
            // A supplier not on file shows its register code as vin and an empty name; this result
            // is remembered too, so the seek is not repeated.
            s.vin = code;
        }
        return suppliers_seen_.emplace(code, std::move(s)).first->second;
    }

    // The memory is keyed by the code as passed, while the table is sought by its first eight
    // characters padded with blanks: "4000" becomes "4000" plus four blanks. An account not on
    // file gives an empty name, also remembered.
    const std::string& account(const std::string& code) {
        auto it = accounts_seen_.find(code);
        if (it != accounts_seen_.end()) return it->second;
        const std::string key = utf8::padRight(utf8::leftChars(code, kAccountWidth), kAccountWidth);
        std::string name;
        if (accounts_->seek(company_ + key)) name = cut(accounts_->text("gl102"), 30);
        return accounts_seen_.emplace(code, std::move(name)).first->second;
    }

  private:
    std::string company_;
    ScopedTable suppliers_;
    ScopedTable accounts_;
    std::map<std::string, SupplierSeen> suppliers_seen_;
    std::map<std::string, std::string> accounts_seen_;
};

// The supplier's invoice number of the document's "  0" line, open or
// paid off, in place of the control number when it is not empty.
std::string documentNumber(db::Session& session, const std::string& company,
                           const std::string& supplier, const std::string& control) {
    // The control number is the fallback, kept when neither table has the line or the reference
    // there is blank.
    std::string number = control;
    const std::string key = padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth) +
                            padded(control, kDocumentWidth) + "  0";
    // Open items are read first and history second without stopping at a hit, so a non-empty pa209
    // wins over a non-empty pa109. With "INV-7" open and a blank history reference, the result
    // stays "INV-7".
    for (const bool history : {false, true}) {
        ScopedTable lines(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
        session.setExact(true);
        if (!lines->seek(key)) continue;
        const std::string reference = trimmed(lines->text(history ? "pa209" : "pa109"));
        if (!reference.empty()) number = reference;
    }
    return number;
}

}  // namespace

std::optional<long long> pa700(db::Session& session, const AnalysisCompany& company,
                               const AnalysisRequest& request, const AnalysisPreview& preview) {
    const std::string code = trimmed(company.code);
    if (code.empty()) return std::nullopt;
    // Cursors left under these names are closed first, since both are created anew below.
    for (const char* alias : {kHeader, kDetail}) closeIfOpen(session, alias);
    // Must come before Names and the scan, which change the exact and deleted settings.
    db::Session::SettingsGuard keep(session);
    const std::string supplierChosen = trimmed(request.supplier);
    long long bound = 0;
    long long selected = 0;
    std::vector<DetailRow> rows;
    {
        Names names(session, code);
        ScopedTable reg(session, "pa003");
        session.setDeleted(true);
        // Taken before the first row is read, so rows appended during the scan fall past it. The
        // table is opened without an order, so the first record number beyond the bound can end
        // the loop.
        bound = reg->recordCount();
        const auto& lines = distributionLines();
        for (reg->goTop(); !reg->eof() && reg->recno() <= bound; reg->skip()) {
            if (trimmed(reg->text("pa300")) != code) continue;
            const Date date = reg->date("pa303");
            // With history the date alone decides and pa322 is ignored; without it pa322 must be
            // blank and the dates are ignored.
            if (request.history ? !(request.start <= date && date <= request.end)
                                : !trimmed(reg->text("pa322")).empty())
                continue;
            const std::string supplier = reg->text("pa301");
            if (!supplierChosen.empty() && supplier != supplierChosen) continue;
            // Counts documents, not rows: one document can give several rows, and each counted one
            // gives at least one.
            ++selected;
            const SupplierSeen& s = names.supplier(supplier);
            const std::string control = reg->text("pa302");
            const std::string document = cut(
                request.controlNo ? documentNumber(session, code, supplier, control) : control, 15);
            const Decimal amount = reg->decimal("pa304");
            const Decimal discount = reg->decimal("pa305");
            const Decimal freight = reg->decimal("pa306");
            const Decimal gst = reg->decimal("pa307");
            const Decimal pst = reg->decimal("pa308");
            // The denominator of the tax shares: an amount of 100, a discount of 5 and freight of
            // 15 give 110.
            const Decimal base = amount - discount + freight;
            const Value currency = Value::character(reg->text("pa310"));
            const Value province = Value::character(reg->text("pa311"));
            const Value posted = Value::character(reg->text("pa322"));
            // One row in the order of detailDecl's fields.
            const auto add = [&](const Decimal& gstShare, const Decimal& pstShare,
                                 const Decimal& total, const std::string& account,
                                 const Decimal& lineAmount) {
                // The cut code is sorted and printed, but the name is looked up with the uncut
                // one.
                const std::string glacct = cut(account, kAccountWidth);
                rows.push_back(
                    {glacct,
                     document,
                     date,
                     {Value::character(supplier), Value::character(cut(s.vin, 17)),
                      Value::character(document), Value::date(date), money(amount), money(discount),
                      money(freight), money(gstShare), money(pstShare), money(total), currency,
                      province, posted, Value::character(s.name), Value::character(glacct),
                      Value::character(account.empty() ? std::string() : names.account(account)),
                      money(lineAmount)}});
            };
            bool anyAccount = false;
            for (const DistributionLine& l : lines) {
                const std::string account = trimmed(reg->text(l.account));
                // A line without an account is passed over even if it has an amount, so the rows
                // of a document need not add up to its total.
                if (account.empty()) continue;
                anyAccount = true;
                const Decimal lineAmount = reg->decimal(l.amount);
                Decimal gstShare, pstShare;
                // Guards the division; on a zero base both shares stay 0 and the line total is the
                // line amount. With base 110, GST 5.50, PST 7.70 and a line of 40, the shares are
                // 2.00 and 2.80 and the total 44.80.
                if (!base.isZero()) {
                    gstShare = gst / base * lineAmount;
                    pstShare = pst / base * lineAmount;
                }
                add(gstShare, pstShare, gstShare + pstShare + lineAmount, account, lineAmount);
            }
            // The taxes are given whole and the total is the stored pa309, not a sum. The empty
            // account sorts these rows ahead of all others.
            if (!anyAccount) add(gst, pst, reg->decimal("pa309"), std::string(), Decimal());
        }
    }
    // Leaves before any cursor is created, so there is nothing to close on this path.
    if (selected == 0) return std::nullopt;
    // By account, date and document; rows equal in all three keep the order
    // they were found in.
    std::stable_sort(rows.begin(), rows.end(), [](const DetailRow& a, const DetailRow& b) {
        // Accounts compare as text, so "10" comes before "9".
        if (a.account != b.account) return a.account < b.account;
        if (a.date != b.date) return a.date < b.date;
        return a.document < b.document;
    });
    db::Cursor& receipts = session.createCursor(kDetail, detailDecl());
    {
        std::vector<std::vector<Value>> values;
        values.reserve(rows.size());
        // The values are moved out, so from here the rows have only their sort keys left and are
        // cleared.
        for (DetailRow& r : rows) values.push_back(std::move(r.values));
        rows.clear();
        receipts.appendRows(values);
    }
    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl{kHeader,
                               {F::character("rpt100", 60), F::character("rpt101", 45),
                                F::character("rpt102", 120), F::character("rpt103", 120),
                                F::logical("option1"), F::logical("option2")}});
    header.append(
        {{"rpt100", Value::character("PAYABLE ANALYSIS BY G/L ACCOUNT")},
         {"rpt101", Value::character(cut(trimmed(company.name), 45))},
         {"rpt102", Value::character(cut(trimmed(company.address), 120))},
         {"rpt103", Value::character(request.history ? cut(receivables::invoiceJournalRange(
                                                               session, request.start, request.end),
                                                           120)
                                                     : std::string())},
         {"option1", Value::logical(!request.controlNo)},
         {"option2", Value::logical(false)}});
    // Appending moves the cursor, so it is set back to the first row. Receipts is then selected by
    // name because the header was created after it and the preview works on the selected alias.
    receipts.goTop();
    session.select(kDetail);
    if (preview) preview(session, "PA700", kDetail);
    for (const char* alias : {kHeader, kDetail}) closeIfOpen(session, alias);
    return bound;
}

std::vector<AnalysisSupplier> vendor_table(db::Session& session, const std::string& company) {
    std::vector<AnalysisSupplier> rows;
    const std::string code = trimmed(company);
    if (!code.empty()) {
        ScopedTable suppliers(session, "su001", "SU001B");
        // The key holds only the company part of the order, so this relies on a match by prefix to
        // land on the company's first supplier.
        for (bool found = suppliers->seek(padded(code, kCompanyWidth)); found && !suppliers->eof();
             suppliers->skip()) {
            // The order keeps a company's suppliers together, so the first row of another company
            // ends the list.
            if (trimmed(suppliers->text("su100")) != code) break;
            rows.push_back({suppliers->text("su101"), cut(suppliers->text("su102"), 45)});
        }
    }
    // Added even for a blank company or one without suppliers, so the result is never empty.
    rows.push_back({});
    return rows;
}

std::optional<AnalysisSupplier> vendor_row(db::Session& session, const std::string& company,
                                           const std::string& code) {
    if (code.empty()) return AnalysisSupplier{};
    const std::string c = trimmed(company);
    if (c.empty()) return std::nullopt;
    ScopedTable suppliers(session, "su001", "SU001A");
    for (bool found = suppliers->seek(padded(c, kCompanyWidth) + code); found && !suppliers->eof();
         suppliers->skip()) {
        // The code is sought unpadded, so "AB" may land on "ABC"; comparing the stored code
        // rejects that. The body leaves on its first pass, so at most one row is examined.
        if (trimmed(suppliers->text("su100")) != c || suppliers->text("su101") != code) break;
        return AnalysisSupplier{suppliers->text("su101"), cut(suppliers->text("su102"), 45)};
    }
    return std::nullopt;
}

}  // namespace torq::payables
