// The restricted input tax credit listing's rows and cursors.
#include "glreports/itc_listing.h"

#include <algorithm>
#include <unordered_map>

#include "ledger/fiscal_year.h"
#include "ledger/journal_host.h"
#include "payables/payable_lines.h"
#include "payables/supplier_rules.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

namespace {

using F = db::FieldDecl;

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

// The register's columns the listing carries, in its order, at the widths
// it prints them: pa301 to pa322, pa332 to pa367, pa369 to pa3b4, pa3b7.
std::vector<F> carriedColumns() {
    // Every amount has ten digits and two decimals, so a carried column of another width, such as
    // pa307 and pa308 at eight, has to be declared on its own.
    const auto amount = [](const std::string& name) { return F::numeric(name, 10, 2); };
    const auto name = [](int n) { return ledger::letteredField("pa3", n); };
    std::vector<F> c = {F::character("pa301", 17), F::character("pa302", 7),  F::date("pa303"),
                        amount("pa304"),           amount("pa305"),           amount("pa306"),
                        F::numeric("pa307", 8, 2), F::numeric("pa308", 8, 2), amount("pa309"),
                        F::character("pa310", 3),  F::character("pa311", 2)};
    // The parity of n picks the kind: pa312 is an account of 8 characters, pa313 its amount, and
    // so on up to pa321. Shifting the start of the loop by one would swap the two kinds.
    for (int n = 12; n <= 21; ++n)  // lines 1 to 5: account, amount
        c.push_back(n % 2 == 0 ? F::character(name(n), 8) : amount(name(n)));
    c.push_back(F::character("pa322", 1));
    for (int n = 32; n <= 41; ++n)  // lines 6 to 10: vehicle, amount
        c.push_back(n % 2 == 0 ? F::character(name(n), 17) : amount(name(n)));
    // Here the odd fields are accounts and not amounts: pa342 is a vehicle, pa343 an account.
    for (int n = 42; n <= 51; ++n)  // vehicles of lines 1 to 5, accounts of 6 to 10
        c.push_back(n % 2 == 0 ? F::character(name(n), 17) : F::character(name(n), 8));
    c.push_back(F::character("pa352", 8));
    c.push_back(F::character("pa353", 8));
    c.push_back(amount("pa354"));
    // The fields come in threes counted from 55: 55 gives k 0 (vehicle), 56 gives 1 (account), 57
    // gives 2 (amount), and 58 starts the next line. Twelve fields make the four lines.
    for (int n = 55; n <= 66; ++n) {  // lines 12 to 15: vehicle, account, amount
        const int k = (n - 55) % 3;
        c.push_back(k == 0   ? F::character(name(n), 17)
                    : k == 1 ? F::character(name(n), 8)
                             : amount(name(n)));
    }
    c.push_back(F::character("pa367", 17));
    c.push_back(F::character("pa369", 8));
    c.push_back(amount("pa370"));
    for (int n = 71; n <= 114; ++n)  // lines 17 to 38: account, amount
        c.push_back(n % 2 == 1 ? F::character(name(n), 8) : amount(name(n)));
    c.push_back(amount("pa3b7"));
    return c;
}

// Built on the first call and shared after that. fillItcCursors goes through this one list for the
// declaration and again for each row's values, which keeps the two in the same order.
const std::vector<F>& columns() {
    static const std::vector<F> all = carriedColumns();
    return all;
}

}  // namespace

std::string itcRangeText(db::Session& session, Date first, Date last) {
    if (first.isEmpty() || last.isEmpty()) return {};
    ValueSettings settings = session.valueSettings();
    // Set on a local copy, so the session's own date settings stay as they are.
    settings.century = true;
    return "Between " + dtoc(first, settings) + " AND " + dtoc(last, settings);
}

// Works in three steps: collect the matching register rows, complete each one with currency,
// supplier and reference, then sort. The scan's table is closed at the end of its block, before
// fill_register_currency writes to the register.
ItcListing computeItcListing(db::Session& session, const ItcRequest& request,
                             framework::RunProgress* progress) {
    const std::string company = trimmed(request.company);
    const std::string country = trimmed(request.country);
    // Both dates are needed for the test. With one of them empty the rows of every date are taken,
    // and itcRangeText likewise returns an empty text.
    const bool dated = !request.asOf1.isEmpty() && !request.asOf2.isEmpty();
    ItcListing listing;
    RunUnits units(progress, "Register rows listed", 0);
    units.poll();
    // Rows added while the pass runs are not read.
    const long long bound = ledger::documentBound(session, "pa003");
    {
        db::ScopedTable pa003(session, "pa003", "pa003_itc", "");
        // The loop ends at the first record number past the bound instead of skipping it, so it
        // depends on the rows coming in ascending record order.
        for (pa003->goTop(); !pa003->eof() && pa003->recno() <= bound; pa003->skip()) {
            if (trimmed(pa003->text("pa300")) != company) continue;
            if (!trimmed(pa003->text("pa323")).empty()) continue;
            // Only an exact zero drops the row; a negative pa3b7 is listed.
            if (pa003->decimal("pa3b7").isZero()) continue;
            const Date date = pa003->date("pa303");
            // Both ends are included: with 01/01/2024 and 03/31/2024 a row dated 03/31/2024 stays.
            if (dated && (date < request.asOf1 || date > request.asOf2)) continue;
            ItcRow r;
            r.row = payables::readRegister(*pa003);
            listing.rows.push_back(std::move(r));
        }
    }
    for (ItcRow& r : listing.rows) {
        // The row in memory takes the country whatever fill_register_currency returns; the counter
        // rises only when it returns true. This has to come before the sort, whose first key is
        // the currency.
        if (trimmed(r.row.currency).empty()) {
            if (payables::fill_register_currency(session, r.row.recno, country))
                ++listing.currenciesFilled;
            r.row.currency = country;
        }
        if (const auto supplier = payables::find_supplier(session, company, r.row.supplier)) {
            r.vin = supplier->code;
            // 50 is the width fillItcCursors declares for cname.
            r.name = std::string(utf8::leftChars(trimmed(supplier->name), 50));
        } else {
            // Without a supplier record the name stays empty and the row is still listed.
            r.vin = r.row.supplier;
        }
        if (const auto line =
                payables::find_document_line(session, company, r.row.supplier, r.row.control))
            r.reference = line->reference;
        units.done();
    }
    // The sort is stable, so rows equal in currency, supplier and date keep the order of the
    // register.
    std::stable_sort(
        listing.rows.begin(), listing.rows.end(), [](const ItcRow& a, const ItcRow& b) {
            // Trimmed before comparing, so a code padded with spaces falls into the same group as
            // the bare code.
            const std::string ca = trimmed(a.row.currency), cb = trimmed(b.row.currency);
            if (ca != cb) return ca < cb;
            const std::string sa = trimmed(a.row.supplier), sb = trimmed(b.row.supplier);
            if (sa != sb) return sa < sb;
            return a.row.date < b.row.date;
        });
    return listing;
}

// The listing should come from computeItcListing with the same request, because the header prints
// the request's dates and nothing here checks the rows against them. An empty listing still gives
// a header row and an empty detail cursor.
void fillItcCursors(db::Session& session, const ItcRequest& request, const ItcListing& listing) {
    closeItcCursors(session);
    db::TableDecl header{"header1x",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 120)}};
    db::Cursor& head = session.createCursor("header1x", header);
    head.appendValues({Value::character(" ITC RESTRICTED REPORT "),
                       Value::character(request.dealerName), Value::character(request.address),
                       Value::character(itcRangeText(session, request.asOf1, request.asOf2))});
    head.goTop();

    // The values of a row are pushed in the order of these declarations: vin, the carried columns,
    // crefno, cname. A change to one side needs the same change on the other.
    db::TableDecl detail{kItcRows, {F::character("vin", 17)}};
    for (const F& f : columns()) detail.fields.push_back(f);
    detail.fields.push_back(F::character("crefno", 15));
    detail.fields.push_back(F::character("cname", 50));
    std::vector<std::vector<Value>> rows;
    rows.reserve(listing.rows.size());
    for (const ItcRow& r : listing.rows) {
        // Keyed by field name, so the order in which registerFieldValues returns the fields
        // doesn't matter.
        std::unordered_map<std::string, Value> stored;
        for (auto& [name, value] : payables::registerFieldValues(r.row))
            stored.emplace(name, std::move(value));
        std::vector<Value> row = {Value::character(r.vin)};
        for (const F& f : columns()) {
            // A carried column the register values lack makes at() throw std::out_of_range, so the
            // values after it can't slide into the wrong columns.
            const Value& v = stored.at(f.name);
            // Text loses its trailing spaces first and is then cut to the declared width; leading
            // spaces stay. Dates and numbers pass unchanged.
            row.push_back(f.type == Type::Character
                              ? Value::character(std::string(utf8::leftChars(
                                    utf8::trimRight(v.asString()), size_t(f.width))))
                              : v);
        }
        row.push_back(Value::character(std::string(utf8::leftChars(r.reference, 15))));
        row.push_back(Value::character(r.name));
        rows.push_back(std::move(row));
    }
    db::Cursor& lines = session.createCursor(kItcRows, detail);
    lines.appendRows(rows);
    lines.goTop();
    session.select(kItcRows);
}

// The count decides the wording, and zero takes the plural: "Restricted Input Tax Credits: 0 rows
// listed." The part about the currency appears only when a register row was filled.
std::string itcRunNote(const ItcListing& listing, const std::string& country) {
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string note =
        std::string(kItcTitle) + ": " + count(listing.rows.size(), "row listed", "rows listed");
    if (listing.currenciesFilled > 0)
        note += "; " + count(size_t(listing.currenciesFilled), "register row", "register rows") +
                " given the currency " + trimmed(country);
    return note + ".";
}

// The open test lets this run before the first fill, and twice in a row.
void closeItcCursors(db::Session& session) {
    for (const char* alias : {"header1x", kItcRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
