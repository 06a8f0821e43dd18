// The repair-order print preparation.
#include "service/oe600.h"

#include <QByteArray>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "vehicles/company_texts.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

using utf8::trimmed;

Value text(std::string s) {
    return Value::character(std::move(s));
}
// Rounding is done once, on the finished value: quantity 1.5 at 2.333 gives 3.4995 and prints as
// 3.50, while the price beside it prints as 2.33.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

// Only closes the old cursor; the caller creates the new one. Without it a second print in the
// same session would meet the name still in use.
void replaceCursor(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

// Builds four cursors, `header1`, `companypicture`, `header1x` and kPrintDetail, and leaves them
// open until closeOe600. An order that is not found is not reported as an error: `header1x` and
// the detail stay without rows and `amounts` is not written, so callers check the row count of
// `header1x`.
void oe600(db::Session& session, const Oe600Request& request, Oe600Amounts& amounts) {
    // Both parts are padded to their field widths because they are joined into one 12-character
    // search key; the same key also ends the line loops below.
    const std::string company = utf8::padRight(request.company, 5);
    const std::string number = utf8::padRight(request.number, 7);

    // The company block.
    db::FieldValues companyRow;
    {
        OpenedTable de001(session, "de001", "oe600_de001");
        de001->goTop();
        if (!de001->eof())
            companyRow = {{"rpt100", text(de001->text("de101"))},
                          {"rpt101", text(trimmed(de001->text("de102")) + " " +
                                          trimmed(de001->text("de103")))},
                          {"rpt102", text(trimmed(de001->text("de104")) + ", " +
                                          trimmed(de001->text("de105")) + "  " +
                                          trimmed(de001->text("de107")))},
                          {"rpt103", text(de001->text("de108"))}};
    }
    replaceCursor(session, "header1");
    session
        .createCursor(
            "header1",
            db::TableDecl("header1", {F::character("rpt100", 45), F::character("rpt101", 90),
                                      F::character("rpt102", 120), F::character("rpt103", 25)}))
        .append(companyRow);

    // The logo: the picture of the company's text "06".
    std::string picture;
    {
        OpenedTable ms002(session, "ms002", "oe600_ms002");
        ms002->setOrder("MS002A");
        // The key is the five-character company followed by the text code. A missing or deleted
        // row leaves `picture` empty, and the print goes on without a logo.
        if (ms002->seek(company + "06") && !ms002->isDeleted()) picture = ms002->text("ms203");
    }
    // The layouts draw the picture's bytes; a name that is no readable
    // picture of the company's picture folder draws nothing.
    std::string logo;
    if (const auto file = vehicles::companyPictureFile(session.location(), trimmed(picture))) {
        const std::string bytes = vehicles::pictureBytes(*file);
        // The bytes are stored as base64 text, so a reader of `picturefield` has to decode them
        // before drawing.
        if (!bytes.empty()) logo = QByteArray::fromStdString(bytes).toBase64().toStdString();
    }
    replaceCursor(session, "companypicture");
    session
        .createCursor(
            "companypicture",
            db::TableDecl("companypicture", {F::character("picture", 254), F::memo("picturefield"),
                                             F::character("haslogo", 1)}))
        .append({{"picture", text(picture)},
                 {"picturefield", Value::memo(logo)},
                 {"haslogo", text(logo.empty() ? "" : "*")}});

    // The order's header and the five amounts.
    db::TableDecl headerDecl(
        "header1x",
        {F::character("title", 30), F::character("word", 10), F::character("number", 7),
         F::date("date"), F::character("customer", 17), F::character("name", 90),
         F::character("vin", 17), F::character("vehicle", 70), F::character("stock", 15),
         F::character("advisor", 5), F::character("status", 20), F::numeric("subtotal", 12, 2),
         F::numeric("gst", 12, 2), F::numeric("pst", 12, 2), F::numeric("total", 12, 2),
         F::numeric("cptotal", 12, 2), F::numeric("wrtotal", 12, 2), F::numeric("intotal", 12, 2)});
    replaceCursor(session, "header1x");
    db::Cursor& header = session.createCursor("header1x", headerDecl);
    // Set only when a header that is not deleted exists; without it the line tables are not
    // opened, so lines left without a header are not printed.
    bool found = false;
    {
        OpenedTable oe001(session, request.prefix + request.generation.table(RoTable::Header),
                          "oe600_oe001");
        oe001->setOrder("OE001A");
        if (oe001->seek(company + number) && !oe001->isDeleted()) {
            found = true;
            const db::Cursor& h = *oe001;
            const RoTaxHeader tax = readRoTaxHeader(h);
            // The totals printed are worked out again from the header's fields on each call.
            const RoTaxResult r = recalc_payment(tax, request.taxCompany);
            const std::string type = trimmed(tax.documentType);
            // Sums the charges marked taxable, less discount and policy adjustment. With taxable
            // shop supplies of 12.00, an untaxed other charge of 5.00 and a discount of 2.00 it is
            // 10.00. With no taxable charge a discount makes it negative.
            Decimal taxableOther;
            if (tax.shopSuppliesTaxable) taxableOther += tax.shopSupplies;
            if (tax.otherCharge1Taxable) taxableOther += tax.otherCharge1;
            if (tax.otherCharge2Taxable) taxableOther += tax.otherCharge2;
            taxableOther = taxableOther - tax.discount - tax.policyAdjustment;
            // Either the document type or the internal mark makes the order internal. A "WR"
            // document with the mark "IN" therefore puts `taxableOther` into the internal total
            // and not into the warranty total; the two never both receive it.
            const bool internal = type == "IN" || trimmed(tax.internalMark) == "IN";
            // The caller receives the amounts as calculated; rounding to cents happens only in the
            // row written to `header1x`.
            amounts.gst = r.gstTotal;
            amounts.pst = r.pstTotal;
            amounts.customerTotal = r.customerTotal;
            amounts.warrantyTotal =
                tax.warrantyLabour + tax.warrantyParts + tax.warrantyLube + tax.warrantySublet +
                (!internal && type == "WR" ? taxableOther : Decimal()) + r.warrantyTax;
            amounts.internalTotal = tax.internalLabour + tax.internalParts + tax.internalLube +
                                    tax.internalSublet + (internal ? taxableOther : Decimal()) +
                                    r.internalTax;
            // The inner trim removes the blank left behind by empty initials, so the last name
            // follows after a single blank.
            const std::string name =
                trimmed(trimmed(h.text("oe104") + " " + h.text("oe105")) + " " + h.text("oe106"));
            header.append({{"title", text(request.title)},
                           {"word", text(request.word)},
                           {"number", text(h.text("oe101"))},
                           {"date", Value::date(h.date("oe102"))},
                           {"customer", text(h.text("oe154"))},
                           {"name", text(name)},
                           {"vin", text(h.text("oe103"))},
                           {"vehicle", text(trimmed(std::to_string(h.integer("oe119")) + " " +
                                                    trimmed(h.text("oe120")) + " " +
                                                    trimmed(h.text("oe121"))))},
                           {"stock", text(h.text("oe184"))},
                           {"advisor", text(h.text("oe133"))},
                           // A closed document's work status is history, not
                           // where the work stands: it is not printed.
                           {"status", text(trimmed(h.text("oe147")) == "H"
                                               ? std::string()
                                               : h.text("oe1j0"))},
                           {"subtotal", money(r.invoiceSubtotal)},
                           {"gst", money(amounts.gst)},
                           {"pst", money(amounts.pst)},
                           {"total", money(r.invoiceTotal)},
                           {"cptotal", money(amounts.customerTotal)},
                           {"wrtotal", money(amounts.warrantyTotal)},
                           {"intotal", money(amounts.internalTotal)}});
        }
    }

    // The lines: each labour line followed by its parts lines, then the
    // product lines.
    replaceCursor(session, kPrintDetail);
    // Created even when no order was found, so that the select at the end has a cursor to work on.
    // The `kind` column tells the rows apart: "L" labour, "P" parts, "R" products.
    db::Cursor& detail = session.createCursor(
        kPrintDetail,
        db::TableDecl(kPrintDetail,
                      {F::character("kind", 1), F::numeric("line", 4, 0), F::character("code", 25),
                       F::character("descript", 60), F::character("paytype", 2),
                       F::character("tech", 5), F::numeric("quantity", 10, 2),
                       F::numeric("price", 12, 2), F::numeric("amount", 12, 2)}));
    if (found) {
        // `labourLine` is only for matching the part to its labour line and is not printed; the
        // printed line number is the part's own, `oe303`.
        struct PartRow {
            long long labourLine;
            db::FieldValues values;
        };
        // All parts are read once and kept in memory, then handed out under each labour line by
        // number, which avoids a search of the table for every labour line.
        std::vector<PartRow> partRows;
        {
            OpenedTable oe003(session, request.prefix + request.generation.table(RoTable::Parts),
                              "oe600_oe003");
            oe003->setOrder("OE003A");
            // The seek finds the first row of the document and the loop runs until the key
            // changes. The skip stands in the loop's head so that `continue` on a deleted row
            // still moves on; the labour and product loops work the same way.
            if (oe003->seek(company + number))
                for (; !oe003->eof() &&
                       oe003->padded("oe300") + oe003->padded("oe301") == company + number;
                     oe003->skip()) {
                    if (oe003->isDeleted()) continue;
                    const Decimal q = oe003->decimal("oe307"), p = oe003->decimal("oe308");
                    partRows.push_back(
                        {oe003->integer("oe302"),
                         {{"kind", text("P")},
                          {"line", Value::numeric(Decimal::fromInt(oe003->integer("oe303")))},
                          {"code", text(oe003->text("oe304"))},
                          {"descript", text(oe003->text("oe305"))},
                          {"quantity", Value::numeric(q)},
                          {"price", money(p)},
                          {"amount", money(q * p)}}});
                }
        }
        OpenedTable oe002(session, request.prefix + request.generation.table(RoTable::Labour),
                          "oe600_oe002");
        oe002->setOrder("OE002A");
        if (oe002->seek(company + number))
            for (; !oe002->eof() &&
                   oe002->padded("oe200") + oe002->padded("oe201") == company + number;
                 oe002->skip()) {
                if (oe002->isDeleted()) continue;
                const long long line = oe002->integer("oe202");
                // Labour takes its amount from the stored `oe205`, whereas parts and products
                // multiply quantity by price. Changing a labour quantity or price alone does not
                // change the amount printed here.
                detail.append({{"kind", text("L")},
                               {"line", Value::numeric(Decimal::fromInt(line))},
                               {"code", text(oe002->text("oe203"))},
                               {"descript", text(oe002->text("oe204"))},
                               {"paytype", text(oe002->text("oe217"))},
                               {"tech", text(oe002->text("oe211"))},
                               {"quantity", Value::numeric(oe002->decimal("oe206"))},
                               {"price", money(oe002->decimal("oe207"))},
                               {"amount", money(oe002->decimal("oe205"))}});
                // Parts keep the order of the parts index within their labour line, because
                // `partRows` was filled in that order.
                for (const PartRow& p : partRows)
                    if (p.labourLine == line) detail.append(p.values);
            }
        // Then the product lines of the document.
        OpenedTable oe004(session, request.prefix + request.generation.table(RoTable::Products),
                          "oe600_oe004");
        oe004->setOrder("OE004A");
        if (oe004->seek(company + number))
            for (; !oe004->eof() &&
                   oe004->padded("oe400") + oe004->padded("oe401") == company + number;
                 oe004->skip()) {
                if (oe004->isDeleted()) continue;
                // As for parts, the amount is the product of the unrounded values, rounded once by
                // money.
                const Decimal q = oe004->decimal("oe407"), p = oe004->decimal("oe408");
                detail.append({{"kind", text("R")},
                               {"line", Value::numeric(Decimal::fromInt(oe004->integer("oe402")))},
                               {"code", text(oe004->text("oe404"))},
                               {"descript", text(oe004->text("oe405"))},
                               {"quantity", Value::numeric(q)},
                               {"price", money(p)},
                               {"amount", money(q * p)}});
            }
    }
    // The detail is made the current cursor and put on its first row, so a print run over the
    // session starts at the first line.
    session.select(kPrintDetail);
    detail.goTop();
}

// Takes each alias only if it is open, so it can be called twice or before oe600 has run. A cursor
// added to oe600 has to be added to this list too.
void closeOe600(db::Session& session) {
    for (const char* alias : {"companypicture", "header1", "header1x", kPrintDetail})
        replaceCursor(session, alias);
}

// Draft forms win over the letter: with them "A" still gives OE200C. Without them "B" gives
// PS7114, and a blank or unlisted letter falls back to OE200A.
std::string internalCopyLayout(bool draftForms, std::string_view letter) {
    if (draftForms) return "OE200C";
    const std::string l = trimmed(letter);
    if (l == "A") return "PS7102";
    if (l == "B") return "PS7114";
    if (l == "C") return "PS7115";
    return "OE200A";
}

// `option61` matters only for types NV, UV and CY, and only without draft forms; RV and MA have
// one layout whatever the options. An empty result means that the type has no layout here, so the
// caller must check for it.
std::string invoiceLayout(std::string_view dealerType, bool draftForms, bool option61) {
    const std::string type = trimmed(dealerType);
    if (type == "NV" || type == "UV" || type == "CY")
        return draftForms ? "OE200D" : option61 ? "OE200Bx" : "OE200B";
    if (type == "RV") return "OE200F";
    if (type == "MA") return "OE200H";
    return "";
}

// The filter is 15 characters: "H" or a blank, the record number right-aligned in eight, two
// blanks, and four for the year. "H      42  2019" gives record 42 of 2019. Any departure from
// this gives no result instead of a partial one.
std::optional<PrintFilter> parsePrintFilter(std::string_view f) {
    if (f.size() != 15 || (f[0] != 'H' && f[0] != ' ')) return std::nullopt;
    const std::string number = trimmed(f.substr(1, 8));
    if (number.empty() || number.size() > 8) return std::nullopt;
    PrintFilter out;
    for (char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
        // Builds the number digit by digit, 4 and then 42 for "42"; eight digits at most reach
        // 99,999,999, which fits in 32 bits.
        out.recno = out.recno * 10 + (c - '0');
    }
    // The number stands right-aligned: no blank after its digits.
    if (f[8] == ' ' || f.substr(9, 2) != "  " || out.recno == 0) return std::nullopt;
    const std::string_view year = f.substr(11, 4);
    // A blank year is valid and leaves `year` as PrintFilter sets it up.
    if (year == "    ") return out;
    for (char c : year)
        if (c < '0' || c > '9') return std::nullopt;
    // The loop above has let only four digits through, so std::stoi cannot throw here.
    out.year = std::stoi(std::string(year));
    return out;
}

namespace {

// The filter's document, prepared when its type passes `takes`.
bool prepareByFilter(db::Session& session, Oe600Request request, std::string_view filter,
                     Oe600Amounts& amounts, bool (*takes)(const std::string& type)) {
    const auto parsed = parsePrintFilter(filter);
    if (!parsed) return false;
    // Year 0 stands for the history tables; another year selects that year's archive set.
    if (parsed->year == 0) {
        request.generation = Generation::history();
    } else {
        // The year after the parsed one is passed as the current year, 2020 for 2019, so the upper
        // limit is always met and only the lower one can refuse. Whether the set exists shows when
        // its table is opened below.
        const auto year = ArchiveYear::of(parsed->year, parsed->year + 1);
        if (!year) return false;
        request.generation = Generation::archive(*year);
    }
    const std::string table = request.prefix + request.generation.table(RoTable::Header);
    try {
        OpenedTable header(session, table, "oe600a_header");
        // Checked before the go, so that a record number past the end of the table is refused and
        // not positioned on.
        if (parsed->recno > header->recordCount()) return false;
        header->go(parsed->recno);
        // A record number alone does not tell whose row it is, so the company is compared before
        // anything is taken from it.
        if (header->isDeleted() || header->padded("oe100") != utf8::padRight(request.company, 5))
            return false;
        if (!takes(trimmed(header->text("oe146")))) return false;
        // The record number ends its use here: oe600 finds the order again by company and document
        // number.
        request.number = header->text("oe101");
    } catch (const db::DbError& e) {
        if (e.number() == 1) return false;  // no archive of that year
        throw;
    }
    // Stands outside the try, so an error 1 raised while oe600 opens its own tables reaches the
    // caller and is not mistaken for a missing archive.
    oe600(session, request, amounts);
    // oe600 reads the header a second time; if it has gone since the check above, `header1x` is
    // empty and the result is false.
    return session.cursor("header1x").recordCount() > 0;
}

bool partsInvoice(const std::string& type) {
    return type == "PT" || type == "RT";
}
// Defined as the opposite of partsInvoice, so each document passes exactly one of oe600a and
// oe602; a blank or unknown type counts as a repair order.
bool repairOrder(const std::string& type) {
    return !partsInvoice(type);
}

}  // namespace

bool oe600a(db::Session& session, Oe600Request request, std::string_view filter,
            Oe600Amounts& amounts) {
    return prepareByFilter(session, std::move(request), filter, amounts, repairOrder);
}

bool oe602(db::Session& session, Oe600Request request, std::string_view filter,
           Oe600Amounts& amounts) {
    return prepareByFilter(session, std::move(request), filter, amounts, partsInvoice);
}

// Takes company, number and generation from the request instead of a filter. The type is checked
// before oe600 runs, so a refusal leaves the print cursors of an earlier call and `amounts`
// untouched.
bool oe602(db::Session& session, const Oe600Request& request, Oe600Amounts& amounts) {
    {
        OpenedTable header(session, request.prefix + request.generation.table(RoTable::Header),
                           "oe602_header");
        header->setOrder("OE001A");
        if (!header->seek(utf8::padRight(request.company, 5) + utf8::padRight(request.number, 7)) ||
            header->isDeleted() || !partsInvoice(trimmed(header->text("oe146"))))
            return false;
    }
    oe600(session, request, amounts);
    return session.cursor("header1x").recordCount() > 0;
}

}  // namespace torq::service
