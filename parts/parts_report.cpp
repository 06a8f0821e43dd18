// The parts report screens' shared rules.
#include "parts/parts_report.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <numeric>

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

// How many parts a scan reads between two progress reports.
constexpr long long kProgressStep = 256;

// Detects the overflow mark of str(), which fills the width with asterisks when a number does not
// fit. Empty text does not count as overflow.
bool allAsterisks(std::string_view text) {
    return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

// Counts characters, not bytes, so an accented letter uses one place of the width. Text that fits
// comes back unpadded; longer text is cut by padRight to exactly `width` characters.
std::string cut(std::string_view text, int width) {
    if (utf8::charCount(text) <= size_t(width)) return std::string(text);
    return utf8::padRight(text, size_t(width));
}

long long wholeNumber(const Decimal& d) {
    return d.scaled(0);
}

// The on-hand field of each warehouse in the order of PartRecord::onHand. Each is the first field
// of a block that warehouseBlock declares, so these names and its starting numbers must change
// together.
const char* const kOnHand[4] = {"pt121", "pt163", "pt167", "pt171"};
const char* const kBins[3] = {"pt125", "pt126", "pt127"};
const char* const kLevels[4] = {"pt128", "pt129", "pt130", "pt131"};

}  // namespace

// --- texts -----------------------------------------------------------------------

std::string quantityText(long long quantity) {
    return quantityText(Decimal::fromInt(quantity));
}

// Ten characters are tried first, and only an overflow takes the second path: 12345678901 has
// eleven digits, comes back as asterisks and is then written whole.
std::string quantityText(const Decimal& quantity) {
    const std::string text = str(quantity, 10, 0);
    if (!allAsterisks(text)) return text;
    return quantity.rounded(0).toString(0);
}

std::string moneyText(const Decimal& amount) {
    const std::string text = str(amount, 10, 3);
    // str() right-aligns, so the blanks must go before the "$" is put in front: 1234.5 becomes "
    // 1234.500" and then "$1234.500".
    if (!allAsterisks(text)) return "$" + std::string(utf8::trimLeft(text));
    return "$" + amount.rounded(0).toString(0);
}

std::string dateText(Date date, const ValueSettings& settings) {
    // Works on a copy, so the caller keeps its own century setting. The four-digit year also gives
    // filled and empty dates the same width.
    ValueSettings fourDigits = settings;
    fourDigits.century = true;
    if (!date.isEmpty()) return dtoc(date, fourDigits);
    // The format's separators with blanks where the digits go.
    std::string shape = dtoc(Date::fromYmd(2000, 1, 1), fourDigits);
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
    for (char& c : shape)
        if (std::isdigit(static_cast<unsigned char>(c))) c = ' ';
    return shape;
}

// --- filters ---------------------------------------------------------------------

bool sameText(std::string_view a, std::string_view b) {
    // Case and leading blanks still count: "Ford" and "FORD" differ, as do " FORD" and "FORD".
    return utf8::trimRight(a) == utf8::trimRight(b);
}

bool makePasses(std::string_view chosenMake, std::string_view partMake) {
    if (utf8::trim(chosenMake).empty()) return true;
    return sameText(chosenMake, partMake);
}

std::string itemsWord(const ItemsChoice& items) {
    if (items.withInventory && items.withNoInventory) return "ALL";
    if (items.withInventory) return "w/Inventory";
    if (items.withNoInventory) return "w/No Inventory";
    return {};
}

bool itemsPass(const ItemsChoice& items, long long onHand) {
    // The test for both boxes has to come first, or the next line would drop parts with nothing on
    // hand. With one box on, 0 and negative stock fall on the "no inventory" side: -2 fails the
    // first box and passes the second.
    if (items.withInventory && items.withNoInventory) return true;
    if (items.withInventory) return onHand > 0;
    if (items.withNoInventory) return onHand <= 0;
    return false;
}

Decimal unitCost(const Layers& layers, CostBasis basis) {
    switch (basis) {
        case CostBasis::LastReceived:
            // Index 4 is layer 5, the newest, and the walk goes back towards layer 1. With costs
            // 10, 12, 0, 0, 0 the answer is 12, and the quantities are not looked at.
            for (int k = 4; k >= 0; --k)
                if (!layers[size_t(k)].cost.isZero()) return layers[size_t(k)].cost;
            return Decimal();
        case CostBasis::Fifo:
            return layers[0].cost;
        case CostBasis::Average:
            // Average leaves the switch for the weighted cost at the end of the function.
            break;
    }
    return weightedLayerCost(layers);
}

bool inactivePasses(const InactiveChoice& choice, bool inactive) {
    // With both boxes on, an active part fails here and an inactive one fails on the next test.
    if (choice.onlyInactive && !inactive) return false;
    if (choice.excludeInactive && inactive) return false;
    return true;
}

std::string inactiveOptionsText(const InactiveChoice& choice) {
    std::string text;
    if (choice.onlyInactive) text += "{Include ONLY In-Active Parts}";
    if (choice.excludeInactive) text += "{Exclude In-Active Parts}";
    return text;
}

std::string selectionText(std::string_view make, const ItemsChoice& items) {
    // The trimmed copy only decides whether a make was chosen; the text itself keeps any leading
    // blanks of `make`.
    const std::string_view chosen = utf8::trim(make);
    std::string text;
    if (!chosen.empty()) text = "Make: " + std::string(utf8::trimRight(make)) + ", ";
    return text + "Items: " + itemsWord(items);
}

// --- header ----------------------------------------------------------------------

db::Cursor& createHeader1(db::Session& session, std::string_view title,
                          const ReportHeading& heading, std::string_view selection,
                          std::string_view options, const HeaderWidths& widths,
                          const std::vector<HeaderField>& extra) {
    // The alias is fixed, so a header left open by an earlier report has to be closed before the
    // new one is created.
    if (session.isOpen("header1")) session.close("header1");
    db::TableDecl layout{
        "header1",
        {F::character("rpt100", widths.title), F::character("rpt101", 45),
         F::character("rpt102", widths.address), F::character("rpt103", widths.selection),
         F::character("rpt104", widths.options)}};
    // Texts are cut to the widths declared just above. The dealer name's 45 is written in both
    // places and must stay the same in both.
    db::FieldValues values = {{"rpt100", Value::character(cut(title, widths.title))},
                              {"rpt101", Value::character(cut(heading.dealerName, 45))},
                              {"rpt102", Value::character(cut(heading.address, widths.address))},
                              {"rpt103", Value::character(cut(selection, widths.selection))},
                              {"rpt104", Value::character(cut(options, widths.options))}};
    // Each extra field joins the layout together with its value, and this must happen before the
    // cursor is created from that layout. Extra values are not cut here, so the caller has to
    // declare them wide enough.
    for (const auto& [field, value] : extra) {
        layout.fields.push_back(field);
        values.emplace_back(field.name, value);
    }
    db::Cursor& header = session.createCursor("header1", layout);
    header.append(values);
    return header;
}

// --- scan ------------------------------------------------------------------------

bool scanParts(db::Session& session, std::string_view company,
               const std::function<void(const PartRecord&)>& visit,
               framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    // Padded to the full field width because the loop below compares it with the padded `pt100`;
    // an unpadded short code would never be equal, and the scan would end at once.
    const std::string companyKey = utf8::padRight(utf8::trimRight(company), kCompanyWidth);

    long long total = 0;
    // The count serves only the progress display, so a scan without one saves the query.
    if (progress) {
        session.setExact(true);
        db::Query(session)
            .from("pt001")
            .where("pt100", db::CompareOp::Equal, Value::character(companyKey))
            .select(db::Aggregate::Count, "pt101", "parts")
            .each([&](const std::vector<Value>& row) { total = wholeNumber(row[0].asDecimal()); });
        progress->begin("Parts", total);
        if (progress->stopRequested()) return false;
    }

    db::ScopedTable scan(session, "pt001", "parts_report_pt001", "PT001K");
    db::Cursor& parts = *scan;
    long long done = 0;
    // One record is refilled for every part. A visitor that wants to keep a part must copy it, as
    // scanPartsWithHistory does.
    PartRecord part;
    // The tag begins with the company, so the seek lands on its first part and its rows follow one
    // another; the first row of another company ends the loop. A company with no parts visits
    // nothing and still reaches the last progress call.
    if (parts.seek(companyKey))
        for (; !parts.eof() && parts.padded("pt100") == companyKey; parts.skip()) {
            part.company = parts.text("pt100");
            part.number = parts.text("pt101");
            part.description = parts.text("pt102");
            part.unit = parts.text("pt103");
            part.make = parts.text("pt104");
            part.partClass = parts.text("pt105");
            part.status = parts.text("pt106");
            part.listPrice = parts.decimal("pt107");
            part.wholesalePrice = parts.decimal("pt108");
            part.warrantyPrice = parts.decimal("pt109");
            part.componentPrice = parts.decimal("pt110");
            part.layers = readLayers(parts);
            for (size_t w = 0; w < 4; ++w) part.onHand[w] = wholeNumber(parts.decimal(kOnHand[w]));
            for (size_t b = 0; b < 3; ++b) part.bins[b] = parts.text(kBins[b]);
            part.catalogueDate = parts.date("pt133");
            part.lastSale = parts.date("pt134");
            part.lastReceipt = parts.date("pt135");
            part.inactive = parts.logical("pt194");
            for (size_t l = 0; l < 4; ++l)
                part.stockLevels[l] = wholeNumber(parts.decimal(kLevels[l]));
            part.unitCount = wholeNumber(parts.decimal("pt132"));
            part.recno = parts.recno();
            visit(part);
            ++done;
            // Checked after the visit, so a stop never leaves a part half handled.
            if (progress && done % kProgressStep == 0 && !progress->progressed(done)) return false;
        }
    // Reports the remainder: 600 parts are told at 256, 512 and 600. A Cancel noticed here still
    // gives false, although every part has been visited.
    if (progress && !progress->progressed(done)) return false;
    return true;
}

namespace {
// How many parts' history rows a scan reads together.
constexpr size_t kHistoryBatch = 5000;
}  // namespace

bool scanPartsWithHistory(db::Session& session, std::string_view company,
                          const std::vector<HistoryFields>& histories,
                          const std::function<bool(const PartRecord&)>& wanted,
                          const std::function<void(const PartRecord&, const HistoryValues&)>& visit,
                          framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    // Set here as well as in scanParts, because the last flush reads the histories after scanParts
    // has returned.
    session.setDeleted(true);
    std::vector<std::unique_ptr<db::ScopedTable>> tables;
    // tables[h] belongs to histories[h], and flush pairs them by that index. The private aliases
    // keep these cursors apart from others open in the session.
    for (const HistoryFields& h : histories)
        tables.push_back(std::make_unique<db::ScopedTable>(
            session, h.table, db::ScopedTable::privateAlias("parts_history_"), h.tag));

    std::vector<PartRecord> pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        std::vector<Value> keys;
        keys.reserve(pending.size());
        // Both parts of the key are padded to their field widths, as the tag on company + part
        // number holds them. Without the padding, the part number would start at the wrong place
        // after a short company code.
        for (const PartRecord& p : pending)
            keys.push_back(
                Value::character(utf8::padRight(utf8::trimRight(p.company), kCompanyWidth) +
                                 utf8::padRight(utf8::trimRight(p.number), kPartNumberWidth)));
        std::vector<std::vector<db::Cursor::KeyedRow>> found;
        // One seekEach for each history covers the whole batch; found[h][i] is then the row of
        // history h for pending part i.
        for (size_t h = 0; h < histories.size(); ++h)
            found.push_back((**tables[h]).seekEach(keys, histories[h].fields));
        HistoryValues values(histories.size());
        for (size_t i = 0; i < pending.size(); ++i) {
            for (size_t h = 0; h < histories.size(); ++h) {
                db::Cursor::KeyedRow& row = found[h][i];
                // A record number of 0 means no row was found. `values` is reused from part to
                // part, so it is cleared here, or the part would show the previous one's figures.
                if (row.recno == 0)
                    values[h].clear();
                else
                    values[h] = std::move(row.values);
            }
            visit(pending[i], values);
        }
        pending.clear();
    };
    const bool scanned = scanParts(
        session, company,
        [&](const PartRecord& part) {
            // Unwanted parts are dropped before the copy and do not count towards the batch. With
            // 12,000 wanted parts, flushes come after 5,000 and 10,000, and the remaining 2,000 go
            // in the flush after the scan.
            if (!wanted(part)) return;
            pending.push_back(part);
            if (pending.size() >= kHistoryBatch) flush();
        },
        progress);
    if (!scanned) return false;
    flush();
    return true;
}

// --- detail cursors ----------------------------------------------------------------

namespace {
constexpr size_t kDetailRowsAStatement = 2000;
}  // namespace

void DetailRows::add(std::vector<Value> row) {
    rows_.push_back(std::move(row));
    if (rows_.size() >= kDetailRowsAStatement) flush();
}

// Does nothing when no rows wait, so a caller can always finish with it. 5,000 rows go out as
// 2,000, 2,000 and, on this last call, 1,000.
void DetailRows::flush() {
    if (rows_.empty()) return;
    cursor_.appendRows(rows_);
    rows_.clear();
}

db::Cursor& createTextCursor(db::Session& session, std::string_view alias,
                             const std::vector<TextColumn>& columns, const TextRows& rows,
                             const std::vector<size_t>& order) {
    std::vector<int> widths;
    for (const TextColumn& c : columns) widths.push_back(c.width);
    // Widths are settled over all rows before the cursor exists, since its layout is fixed at
    // creation. A column of width 10 with a text of 12 characters becomes 12 wide.
    for (const auto& row : rows)
        for (size_t i = 0; i < columns.size() && i < row.size(); ++i)
            widths[i] = std::max(widths[i], int(utf8::charCount(row[i])));
    db::TableDecl layout{std::string(alias), {}};
    for (size_t i = 0; i < columns.size(); ++i)
        layout.fields.push_back(F::character(columns[i].name, widths[i]));
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& cursor = session.createCursor(alias, layout);
    size_t next = 0;
    // Called once for each row until it returns false. A non-empty `order` must hold a valid row
    // index for every row, because `next` runs to rows.size(), not to the length of `order`.
    cursor.appendRows([&](std::vector<Value>& values) {
        if (next == rows.size()) return false;
        const auto& row = rows[order.empty() ? next : order[next]];
        for (const std::string& text : row) values.push_back(Value::character(text));
        ++next;
        return true;
    });
    // Appending leaves the cursor elsewhere, so it is put back on the first row for whoever reads
    // it next.
    cursor.goTop();
    return cursor;
}

// Compares bytes as unsigned, so those above 127 sort after the plain letters. "AB" equals "AB  ",
// and "AB" comes before "AB1" because a blank is lower than "1".
int compareTexts(std::string_view a, std::string_view b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Sorts row indexes and leaves the keys where they are; the result is the `order` that
// createTextCursor takes. Part numbers "C", "A", "B" of one make and bin give 1, 2, 0.
std::vector<size_t> binSortOrder(const std::vector<SortKey>& keys, bool byBin) {
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (const int c = compareTexts(x.make, y.make)) return c < 0;
        if (byBin)
            if (const int c = compareTexts(x.bin, y.bin)) return c < 0;
        return compareTexts(x.number, y.number) < 0;
    });
    return order;
}

// The stock test uses the `onHand` handed in, not the figures in `part`, so the caller decides
// which quantity counts.
bool makeAndItemsPass(const PartsReportRequest& request, const PartRecord& part, long long onHand) {
    return makePasses(request.make, part.make) && itemsPass(request.items, onHand);
}

// Makes and selects only the detail cursor; `header1` has to be created by the report procedure
// itself. The row count is that of `rows`, so an empty list gives a run with 0 rows that is not
// marked as stopped.
ReportRun listedRun(db::Session& session, const char* detail, const char* layout,
                    const std::vector<TextColumn>& columns, const TextRows& rows,
                    const std::vector<size_t>& order) {
    createTextCursor(session, detail, columns, rows, order);
    session.select(detail);
    return {false, static_cast<long long>(rows.size()), detail, layout};
}

}  // namespace torq::parts
