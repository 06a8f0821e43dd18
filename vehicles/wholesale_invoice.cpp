// The wholesale invoice's records, cursors and search.
#include "vehicles/wholesale_invoice.h"

#include <cstdio>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {
namespace {

using F = db::FieldDecl;

// Reads a company's invoiced deals from cu001 and shapes them into cursors for printing, or into
// rows for a search list. Both invoice builders first collect the record numbers of one invoice,
// then open the table again and visit those records one by one. The output cursors have fixed
// names and stay open after the builders return, and a new build closes the old cursor before it
// creates its own. Source tables are opened under private aliases that a scope guard closes, so no
// alias may be in use twice at the same moment.
constexpr const char* kHeader = "header1";
constexpr const char* kPlain = "Inventory_Report";
constexpr const char* kTop = "topofform";
constexpr const char* kRept = "rept";
constexpr const char* kRecords = "inv200_cu001";
// The width of the number part in a CU001M key. Padding to it makes a seek match the whole number:
// "12" followed by 13 blanks does not find "123".
constexpr size_t kNumberWidth = 15;
// The width of the form's text fields, left margin included, so a wide margin takes room from the
// text.
constexpr size_t kFormWidth = 132;
constexpr char kBreak = '\r';

using utf8::trimmed;

std::string upper(std::string s) {
    utf8::toUpper(s);
    return s;
}

// Cuts by characters and not by bytes, so an accented letter at the edge is not split.
Value text(const std::string& s, size_t width) {
    return Value::character(std::string(utf8::leftChars(s, width)));
}

// Right-aligned in `width` characters; a longer text is kept whole.
std::string rightAligned(const std::string& s, size_t width) {
    const size_t n = utf8::charCount(s);
    return n >= width ? s : std::string(width - n, ' ') + s;
}

// Rounds to cents, then fills to nine characters: 1234.5 becomes "1234.50" with two blanks before
// it. A longer amount such as 1234567.89 keeps its ten characters and sticks out instead of losing
// digits.
std::string money(const Decimal& d) {
    return rightAligned(d.rounded(2).toString(2), 9);
}

// Company codes fill five characters in the index key, so "AB" must become "AB" and three blanks.
// Unpadded, whatever is appended would start at the wrong position.
std::string companyKey(const std::string& company) {
    return utf8::padRight(company, 5);
}

// Closes the alias when it goes.
struct ClosedAfter {
    // Held by reference, so the session has to outlive the guard.
    db::Session& session;
    const char* alias;
    ~ClosedAfter() {
        // The test makes the guard harmless when the alias was never opened or is closed already.
        // Functions create the guard before they call use, so the alias is also closed on an early
        // return or an exception.
        if (session.isOpen(alias)) session.close(alias);
    }
};

// Only closes; the caller creates the new cursor afterwards. References to the old cursor are no
// longer valid from here on.
void replaceCursor(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The separators are added whatever the fields hold, so three blank fields give a comma and
// blanks, not an empty string.
std::string cityLine(const db::Cursor& c, const char* city, const char* province,
                     const char* postal, const char* gap) {
    return trimmed(c.text(city)) + ", " + trimmed(c.text(province)) + gap + trimmed(c.text(postal));
}

std::string twoDigitYear(long long year) {
    char buf[16];
    // The width of four guarantees at least four characters, so taking the last two cannot run off
    // the front. 2024 gives "24" and 5 gives a blank and "5".
    std::snprintf(buf, sizeof buf, "%4lld", year);
    const std::string s = buf;
    return s.substr(s.size() - 2);
}

std::string dateText(Date d) {
    // The placeholder has the same ten characters as a real date such as "03/09/2024", so columns
    // stay in line.
    if (d.isEmpty()) return "  /  /    ";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return buf;
}

InvoiceRow searchRow(const db::Cursor& c) {
    InvoiceRow r;
    r.xinvoice = trimmed(c.text("cu1m8"));
    r.xcompany = trimmed(c.text("cu105"));
    // The inner joins are trimmed before the comma is added, so a blank second address field
    // leaves no gap in front of it.
    r.xaddress = trimmed(trimmed(c.text("cu106")) + " " + trimmed(c.text("cu107"))) + ", " +
                 cityLine(c, "cu108", "cu109", "cu111", "   ");
    r.xstockno = trimmed(c.text("cu1a7"));
    r.xvehicle = twoDigitYear(c.integer("cu145")) + " " + trimmed(c.text("cu146")) + " " +
                 trimmed(c.text("cu147"));
    r.cu1d9 = c.text("cu1d9");
    return r;
}

}  // namespace

bool invoiceNumberExists(db::Session& session, const std::string& company,
                         const std::string& typed) {
    db::Session::SettingsGuard settings(session);
    // With exact matching off, a seek accepts a key that merely begins with the text sought. The
    // guard above limits the change to this function.
    session.setExact(false);
    ClosedAfter closer{session, kRecords};
    db::Cursor& cu = session.use("cu001", kRecords);
    cu.setOrder("CU001M");
    return cu.seek(companyKey(company) + utf8::padRight(typed, kNumberWidth));
}

// Returns record numbers and not an open cursor, because its own cursor under kRecords is closed
// on return. Callers must therefore call it before they open that alias themselves.
std::vector<long long> invoiceRecords(db::Session& session, const std::string& company,
                                      const std::string& number) {
    std::vector<long long> out;
    const std::string wanted = trimmed(number);
    // Padded out, a blank number would be a valid key for deals that have no invoice, so it ends
    // here with an empty list.
    if (wanted.empty()) return out;
    db::Session::SettingsGuard settings(session);
    session.setExact(false);
    // Makes the seek and the skips pass over records marked as deleted.
    session.setDeleted(true);
    ClosedAfter closer{session, kRecords};
    db::Cursor& cu = session.use("cu001", kRecords);
    cu.setOrder("CU001M");
    const std::string key = companyKey(company) + utf8::padRight(wanted, kNumberWidth);
    if (!cu.seek(key)) return out;
    // The index keeps the records of one invoice side by side, so the walk can stop at the first
    // one with another company or number. Both tests are needed, as two companies may use the same
    // number.
    for (; !cu.eof() && cu.padded("cu100") == companyKey(company) &&
           trimmed(cu.text("cu1m8")) == wanted;
         cu.skip())
        out.push_back(cu.recno());
    return out;
}

// Where cu101 starts with one of the three prefixes, cu1i5 is printed in its place. The test is on
// the capital letter and the dash together, so a VIN that just begins with S is printed as it is.
std::string printedVin(const db::Cursor& record) {
    const std::string vin = record.padded("cu101");
    if (vin.starts_with("S-") || vin.starts_with("V-") || vin.starts_with("P-"))
        return record.text("cu1i5");
    return record.text("cu101");
}

// A filled cu105 wins over the personal name. The inner trim keeps a blank cu103 from leaving two
// blanks before cu104.
std::string buyerName(const db::Cursor& record) {
    const std::string company = trimmed(record.text("cu105"));
    if (!company.empty()) return company;
    const std::string first =
        trimmed(trimmed(record.text("cu102")) + " " + trimmed(record.text("cu103")));
    return first + " " + trimmed(record.text("cu104"));
}

// Adds and subtracts stored amounts without rounding; money rounds when it prints. With cu190 at
// 20000, cu1c4 at 500, cu1d0 at 1000 and the rest zero, the result is 19500. cu1d1 and cu1d2 are
// left out because vehicleTax returns them, and adding them here would count them twice in the
// form's grand total.
Decimal amountBeforeTax(const db::Cursor& r) {
    Decimal total = r.decimal("cu190");
    for (const char* f : {"cu1c4", "cu1g0", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9"})
        total += r.decimal(f);
    // These two amounts lower the price, so they must stay out of the loops that add.
    total -= r.decimal("cu1d0");
    total -= r.decimal("cu1d3");
    for (const char* f : {"cu1d4", "cu1d5", "cu1d6", "cu1d7", "cu1k6", "cu1k8", "cu1m3", "cu1m4",
                          "cu1m5", "cu1m6", "cu1m7", "cu1h4", "cu130"})
        total += r.decimal(f);
    return total;
}

Decimal vehicleTax(const db::Cursor& r) {
    return r.decimal("cu1d1") + r.decimal("cu1d2");
}

// Leaves kHeader open with exactly one row. The company name comes from the caller and the rest
// from the first row of de001.
void buildInvoiceHeader(db::Session& session, const InvoiceCompany& company) {
    const bool usa = company.country == "USA";
    db::FieldValues v = {{"rpt100", text(company.name, 45)}};
    {
        ClosedAfter closer{session, "inv200_de001"};
        db::Cursor& de = session.use("de001", "inv200_de001");
        de.goTop();
        // Without a settings row only rpt100 is given a value, and the header row is still
        // written.
        if (!de.eof()) {
            v.insert(
                v.end(),
                {{"rpt101", text(trimmed(de.text("de102")) + " " + trimmed(de.text("de103")), 90)},
                 {"rpt102", text(cityLine(de, "de104", "de105", "de107", "  "), 120)},
                 {"rpt103", text(trimmed(de.text("de108")), 25)},
                 {"rpt104", text(de.text("de1b6"), 15)},
                 {"rpt105", text(de.text(usa ? "de1e8" : "de1e6"), 20)},
                 {"rpt106", text(usa ? std::string() : de.text("de1e7"), 20)}});
        }
    }
    replaceCursor(session, kHeader);
    session
        .createCursor(
            kHeader,
            db::TableDecl(kHeader, {F::character("rpt100", 45), F::character("rpt101", 90),
                                    F::character("rpt102", 120), F::character("rpt103", 25),
                                    F::character("rpt104", 15), F::character("rpt105", 20),
                                    F::character("rpt106", 20)}))
        .append(v);
}

// Compares the country exactly; a code other than these two gives an empty name, which callers can
// take as no layout.
std::string plainInvoiceLayout(std::string_view country) {
    if (country == "CAN") return "INV210";
    if (country == "USA") return "INV211";
    return {};
}

// Returns the number of rows written. An invoice that is not found gives 0 and an empty cursor
// that is still open under kPlain.
int buildPlainInvoice(db::Session& session, const std::string& company, const std::string& number) {
    replaceCursor(session, kPlain);
    db::Cursor& out = session.createCursor(
        kPlain,
        db::TableDecl(kPlain,
                      {F::character("t100", 15), F::numeric("t101", 4, 0), F::character("t102", 20),
                       F::character("t103", 20), F::character("t104", 5),  F::character("t105", 5),
                       F::character("t106", 10), F::character("t107", 17), F::numeric("t108", 9, 2),
                       F::numeric("t109", 9, 2), F::numeric("t110", 9, 2), F::numeric("t111", 9, 2),
                       F::character("t112", 15), F::numeric("t113", 7, 0), F::character("t114", 4),
                       F::memo("t115"),          F::character("t116", 10), F::character("t117", 4),
                       F::date("t118"),          F::numeric("t119", 2, 0), F::logical("t120"),
                       F::character("t121", 10)}));
    // Must come before the use below, since invoiceRecords opens and closes the same alias.
    const std::vector<long long> records = invoiceRecords(session, company, number);
    ClosedAfter closer{session, kRecords};
    db::Cursor& r = session.use("cu001", kRecords);
    for (long long recno : records) {
        r.go(recno);
        std::string block = buyerName(r);
        // Blank address lines are skipped, so the city moves up and leaves no hole in the block.
        for (const char* f : {"cu106", "cu107"})
            if (!trimmed(r.text(f)).empty()) block += kBreak + trimmed(r.text(f));
        block += kBreak + cityLine(r, "cu108", "cu109", "cu111", "  ");
        // This break plus the one that starts the next line make one empty line before the
        // telephone numbers.
        block += kBreak;
        // The inner brackets matter: they build a string first. Without them the break character
        // would be added to a bare literal, which moves a pointer instead of joining text.
        block += kBreak + ("TEL: " + r.padded("cu113") + "   FAX: " + r.padded("cu116"));
        // Fields of the cursor not named here, t118 and t120, get no value.
        out.append({{"t100", Value::character(r.text("cu1a7"))},
                    {"t101", Value::numeric(Decimal::fromInt(r.integer("cu145")))},
                    {"t102", Value::character(r.text("cu146"))},
                    {"t103", Value::character(r.text("cu147"))},
                    {"t104", Value::character(r.text("cu150"))},
                    {"t105", text(r.text("cu148"), 5)},
                    {"t106", Value::character(r.text("cu151"))},
                    {"t107", text(printedVin(r), 17)},
                    {"t108", Value::numeric(r.decimal("cu1a4"))},
                    {"t109", Value::numeric(r.decimal("cu1d1"))},
                    {"t110", Value::numeric(r.decimal("cu1d2"))},
                    {"t111", Value::numeric(r.decimal("cu190"))},
                    {"t112", Value::character(r.text("cu152"))},
                    {"t113", Value::numeric(r.decimal("cu1c0"))},
                    {"t114", Value::character("0")},
                    {"t115", Value::memo(block)},
                    {"t116", text(r.text("cu1m8"), 10)},
                    {"t117", Value::character(r.text("cu179"))},
                    {"t119", Value::numeric(r.decimal("cu149"))},
                    {"t121", Value::character(r.text("cu1i9"))}});
    }
    // Appending leaves the cursor at the last row, so it is put back to the first for whoever
    // reads it next.
    out.goTop();
    return int(records.size());
}

// Takes the first active row in PS001A order whose name matches exactly, capitals and angle
// brackets included. Without one, the offsets are returned as FormOffsets starts them.
FormOffsets wholesaleFormOffsets(db::Session& session) {
    FormOffsets o;
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    ClosedAfter closer{session, "inv200_ps001"};
    db::Cursor& ps = session.use("ps001", "inv200_ps001");
    ps.setOrder("PS001A");
    for (ps.goTop(); !ps.eof(); ps.skip()) {
        if (!ps.logical("ps102") || trimmed(ps.text("ps103")) != "<Wholesale Agreement>") continue;
        // Negative offsets become 0. This matters for the left one, which is later converted to an
        // unsigned length, where -1 would ask for an enormous margin.
        o.top = int(std::max(0LL, ps.integer("ps109")));
        o.left = int(std::max(0LL, ps.integer("ps110")));
        break;
    }
    return o;
}

// Collects the values by name in memory first and writes them in one go at the end: one row in
// kRept for the whole form, and the rows of kTop that push it down the page.
void buildFormInvoice(db::Session& session, const InvoiceCompany& company,
                      const std::string& number, Date today) {
    const bool usa = company.country == "USA";
    const FormOffsets offsets = wholesaleFormOffsets(session);
    const std::string margin(size_t(offsets.left), ' ');

    // The fields of rept in their order, each filled with the margin and one
    // blank until it is set.
    std::vector<std::string> names = {"col1a", "col1b", "col1c", "col1d", "col1e",
                                      "col2a", "col2b", "col2c", "col3a", "col3b"};
    // Twelve rows of seven columns, col4a to col15g. The row loop further down depends on these
    // names being present.
    for (int row = 4; row <= 15; ++row)
        for (char c = 'a'; c <= 'g'; ++c) names.push_back("col" + std::to_string(row) + c);
    for (const char* n : {"col16a", "col16b", "col17a", "col17b", "col17c"}) names.push_back(n);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& n : names) fields.emplace_back(n, " ");
    // A name that is not in the list changes nothing and gives no error, so a misspelt field just
    // stays blank on the form.
    const auto set = [&](const std::string& name, const std::string& value) {
        for (auto& [n, v] : fields)
            if (n == name) v = value;
    };

    std::string settingsName, settingsAddress, settingsCity, dealer, gst, pst;
    bool preprinted = false;
    {
        ClosedAfter closer{session, "inv200_de001"};
        db::Cursor& de = session.use("de001", "inv200_de001");
        de.goTop();
        if (!de.eof()) {
            preprinted = de.logical("de1g8");
            settingsAddress = trimmed(de.text("de102")) + " " + trimmed(de.text("de103"));
            settingsCity = cityLine(de, "de104", "de105", "de107", "  ");
            dealer = de.text("de1b6");
            gst = de.text(usa ? "de1e8" : "de1e6");
            pst = usa ? std::string() : de.text("de1e7");
        }
    }
    // When de1g8 is set, the name and address fields keep their single blank; the dealer number,
    // date and tax numbers are filled in either case.
    if (!preprinted) {
        set("col1a", upper(std::string(utf8::leftChars(company.name, 45))));
        set("col1b", upper(std::string(utf8::leftChars(settingsAddress, 90))));
        set("col1c", upper(std::string(utf8::leftChars(settingsCity, 120))));
    }
    set("col1d", dealer);
    set("col1e", dateText(today));
    set("col16a", pst);
    set("col16b", gst);

    Decimal total, totalTax;
    const std::vector<long long> records = invoiceRecords(session, company.company, number);
    {
        ClosedAfter closer{session, kRecords};
        db::Cursor& r = session.use("cu001", kRecords);
        int count = 0;
        for (long long recno : records) {
            // The date and buyer fields are set again for each record, so the last record decides
            // them. The date of today set earlier remains only when the invoice has no records.
            r.go(recno);
            set("col1e", dateText(r.date("cu160")));
            set("col2a", buyerName(r));
            set("col2b", trimmed(r.text("cu106")) + " " + trimmed(r.text("cu107")));
            set("col2c", cityLine(r, "cu108", "cu109", "cu111", "  "));
            set("col3a", r.text("cu113"));
            set("col3b", r.text("cu116"));
            // Records past the limit still update the buyer fields above but get no line and do
            // not count in the totals, so the totals agree with the lines shown.
            if (++count > kFormLines) continue;
            // Vehicle lines start at the fourth row of the form: the first record goes to col4,
            // the twelfth to col15.
            const std::string row = "col" + std::to_string(count + 3);
            // A year of 0 means none was entered and prints as a blank; 2024 prints as "24" with a
            // blank on each side.
            const long long year = r.integer("cu145");
            set(row + "a", r.text("cu1a7"));
            set(row + "b", year == 0 ? " " : " " + twoDigitYear(year) + " ");
            set(row + "c", r.text("cu146"));
            set(row + "d", r.text("cu147"));
            set(row + "e", printedVin(r));
            set(row + "f", rightAligned(std::to_string(r.integer("cu1c0")), 7));
            set(row + "g", money(amountBeforeTax(r)));
            total += amountBeforeTax(r);
            totalTax += vehicleTax(r);
        }
    }
    set("col17a", money(total));
    set("col17b", money(totalTax));
    set("col17c", money(total + totalTax));

    replaceCursor(session, kRept);
    std::vector<F> decl;
    db::FieldValues values;
    // Declarations and values are built in the same pass, so each value has a field of its own
    // name. The margin goes in before the cut: with a left offset of 10, 122 characters of text
    // remain.
    for (const auto& [n, v] : fields) {
        decl.push_back(F::character(n, int(kFormWidth)));
        values.emplace_back(n,
                            Value::character(std::string(utf8::leftChars(margin + v, kFormWidth))));
    }
    decl.push_back(F::numeric("pg", 3, 0));
    values.emplace_back("pg", Value::numeric(Decimal::fromInt(1)));
    session.createCursor(kRept, db::TableDecl(kRept, decl)).append(values);

    replaceCursor(session, kTop);
    db::Cursor& top = session.createCursor(
        kTop, db::TableDecl(kTop, {F::character("col1", int(kFormWidth)), F::numeric("pg", 3, 0)}));
    const Value page = Value::numeric(Decimal::fromInt(1));
    // With no top offset the cursor still gets one row, holding the {EOF} marker; an offset of 3
    // gives three blank rows and no marker.
    if (offsets.top == 0) {
        top.append({{"col1", Value::character("{EOF}")}, {"pg", page}});
    } else {
        for (int i = 0; i < offsets.top; ++i)
            top.append({{"col1", Value::character(" ")}, {"pg", page}});
    }
    top.goTop();
}

// Finds records whose chosen field begins with the typed text, in the order of that field's tag.
// An empty key returns no rows; allInvoices serves the full list.
std::vector<InvoiceRow> searchInvoices(db::Session& session, const std::string& company,
                                       InvoiceSearch by, const std::string& key) {
    std::vector<InvoiceRow> out;
    const std::string wanted = upper(trimmed(key));
    if (wanted.empty()) return out;
    // The tag and the field below must be picked by the same choice. If they differed, the seek
    // would land in one order while the loop tested another field, and the walk would stop too
    // early.
    const char* tag = by == InvoiceSearch::Number    ? "CU001M"
                      : by == InvoiceSearch::Company ? "CU001L"
                                                     : "CU001A";
    const char* field = by == InvoiceSearch::Number    ? "cu1m8"
                        : by == InvoiceSearch::Company ? "cu105"
                                                       : "cu101";
    db::Session::SettingsGuard settings(session);
    session.setExact(false);
    session.setDeleted(true);
    ClosedAfter closer{session, "ve_srch_cu001"};
    db::Cursor& cu = session.use("cu001", "ve_srch_cu001");
    cu.setOrder(tag);
    // The key is deliberately left unpadded at its end, so "SMI" can land on "SMITH"; this relies
    // on exact matching being off.
    if (!cu.seek(companyKey(company) + wanted)) return out;
    for (; !cu.eof() && cu.padded("cu100") == companyKey(company) &&
           upper(cu.padded(field)).starts_with(wanted);
         cu.skip()) {
        // A company or VIN search also meets deals without an invoice, which are passed over and
        // do not end the walk. A number search cannot meet them, as its key is never empty.
        if (by != InvoiceSearch::Number && trimmed(cu.text("cu1m8")).empty()) continue;
        out.push_back(searchRow(cu));
    }
    return out;
}

std::vector<InvoiceRow> allInvoices(db::Session& session, const std::string& company) {
    std::vector<InvoiceRow> out;
    db::Session::SettingsGuard settings(session);
    session.setExact(false);
    session.setDeleted(true);
    ClosedAfter closer{session, "ve_srch_cu001"};
    db::Cursor& cu = session.use("cu001", "ve_srch_cu001");
    // The loop below stops at the first record without a number, so it needs the blank numbers at
    // the end of the company's records. The reversed order puts them there; in rising order they
    // would come first and end the list at once.
    cu.setOrder("CU001M", true);
    // Only the company part is sought, which matches a longer key because exact matching is off.
    if (!cu.seek(companyKey(company))) return out;
    for (; !cu.eof() && cu.padded("cu100") == companyKey(company) &&
           !trimmed(cu.text("cu1m8")).empty();
         cu.skip())
        out.push_back(searchRow(cu));
    return out;
}

// Counts the table as a whole, with no company filter. The count is taken before the guard closes
// the alias.
long long customerRecordCount(db::Session& session) {
    ClosedAfter closer{session, "ve_srch_count"};
    return session.use("cu001", "ve_srch_count").recordCount();
}

}  // namespace torq::vehicles
