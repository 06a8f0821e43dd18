// The export of the vehicle stock by layout and as the hosted file.
#include "import/vehicle_export.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/text/fixed_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "vehicles/inventory_valuation.h"
#include "vehicles/vehicle_stock.h"

namespace torq::import {

namespace {

// The hosted file's columns: the field, its kind and width.
struct HostedColumn {
    const char* field;  // "" for the total less the vehicle cost
    Type type;
    // Cuts only the character columns, counted in characters; numbers and dates go to the writer
    // as whole values.
    int width, decimals;
};

// The order here is the column order of the hosted file. The entry with the empty name has to stay
// numeric: the row loop tests for the empty name only after its Character and Date cases, so under
// either type it would ask the cursor for a field called "".
const std::vector<HostedColumn>& hostedColumns() {
    using T = Type;
    static const std::vector<HostedColumn> all = {
        {"ve107", T::Character, 17, 0}, {"ve101", T::Numeric, 4, 0},
        {"ve102", T::Character, 20, 0}, {"ve103", T::Character, 20, 0},
        {"ve104", T::Character, 15, 0}, {"ve111", T::Character, 15, 0},
        {"ve114", T::Date, 8, 0},       {"ve119", T::Character, 15, 0},
        {"ve140", T::Numeric, 4, 1},    {"ve105", T::Numeric, 2, 0},
        {"ve106", T::Character, 10, 0}, {"ve125", T::Character, 10, 0},
        {"ve147", T::Numeric, 2, 0},    {"ve120", T::Numeric, 7, 0},
        {"ve124", T::Character, 4, 0},  {"ve113", T::Character, 5, 0},
        {"ve116", T::Numeric, 9, 2},    {"ve115", T::Numeric, 9, 2},
        {"", T::Numeric, 9, 2},         {"ve1e7", T::Numeric, 9, 2},
        {"ve117", T::Numeric, 6, 2},    {"ve144", T::Numeric, 9, 2},
        {"ve123", T::Numeric, 9, 2},    {"ve112", T::Character, 15, 0},
        {"ve143", T::Character, 15, 0}, {"ve145", T::Character, 5, 0},
        {"ve146", T::Character, 45, 0}, {"ve127", T::Character, 50, 0},
        {"ve142", T::Character, 50, 0}, {"ve148", T::Date, 8, 0},
        {"ve121", T::Character, 4, 0},
    };
    return all;
}

// Import and export part ways on Cost: field 13 is read into ve115, but a layout exports ve1e7,
// the total that exportVehicles has just stored. Widths and row values both go through here, so
// they describe the same field.
std::string target(int n) {
    return n == kCostField ? "ve1e7" : vehicleField(n).target;
}

// ve001 and ve002 open for one export; closed when it goes.
class StockTables {
  public:
    StockTables(db::Session& session, const std::string& prefix)
        : session_(session), guard_(session) {
        // These settings change after guard_ is built, and guard_ is destroyed after the
        // destructor's body has closed both tables, so the settings span the whole time the tables
        // are open.
        session.setDeleted(true);
        session.setExact(true);
        ve001_ = &vehicles::openStockTable(session, prefix, "VE001", "ve001_export");
        try {
            ve002_ = &vehicles::openStockTable(session, prefix, "VE002", "ve002_export");
        } catch (...) {
            // A constructor that throws never gets its destructor run, so ve001 has to be closed
            // by hand when ve002 fails to open.
            session.close("ve001_export");
            throw;
        }
    }
    ~StockTables() {
        // Each alias has its own try block, so a failed close of ve001 does not keep ve002 open
        // and no exception leaves the destructor.
        for (const char* alias : {"ve001_export", "ve002_export"}) {
            try {
                session_.close(alias);
            } catch (...) {
            }
        }
    }
    db::Cursor& ve001() { return *ve001_; }
    db::Cursor& ve002() { return *ve002_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    db::Cursor* ve001_ = nullptr;
    db::Cursor* ve002_ = nullptr;
};

// Both filters must hold, and an empty filter lets everything through. Once lots are given, a
// vehicle with no lot is left out, even if the list holds an empty entry.
bool passes(const db::Cursor& v, const VehicleExportRequest& r) {
    if (!r.lots.empty()) {
        const std::string lot = v.text("ve121");
        if (lot.empty() || std::find(r.lots.begin(), r.lots.end(), lot) == r.lots.end())
            return false;
    }
    if (!r.status.empty() && v.text("ve119") != std::string(utf8::trim(r.status))) return false;
    return true;
}

}  // namespace

Decimal totalCost(const db::Cursor& v, const Decimal& costLines, const TotalCostTerms& terms) {
    const Decimal others = v.decimal("ve162") + v.decimal("ve163") + v.decimal("ve164") -
                           v.decimal("ve165") - v.decimal("ve166") - v.decimal("ve167") +
                           v.decimal("ve1e5") + v.decimal("ve1e6");
    // The pack ve144 matters only for the exchange and carrying cost. With ve115 10000, ve144 500
    // and others 300, value is 9800 without packInBase and 10300 with it, while the sum returned
    // starts from the full 10000 either way.
    const Decimal base =
        terms.packInBase ? v.decimal("ve115") : v.decimal("ve115") - v.decimal("ve144");
    const Decimal value = base + others;
    Decimal exchange;
    const Decimal factor = v.decimal("ve193");
    // A zero factor means no exchange; without this test it would multiply by -1 and take the
    // whole cost away. Adding ve166 back undoes its subtraction in others: value 9800, ve166 200
    // and factor 1.1 give 10000 x 0.1 = 1000.00.
    if (!factor.isZero())
        exchange = ((value + v.decimal("ve166")) * (factor - Decimal::fromInt(1))).rounded(2);
    // Carrying cost runs on the value with the exchange already added, so exchange has to be
    // computed and rounded first.
    const Decimal carrying = vehicles::vehicle_carrying_cost(
        value + exchange, v.decimal("ve117"), vehicles::daysBetween(v.date("ve114"), terms.today));
    return (v.decimal("ve115") + others + exchange + carrying + costLines).rounded(2);
}

// Column numbers only rank the fields; gaps leave no empty columns. The stable sort keeps fields
// that share a number in field order: field 7 at 1, fields 1 and 2 both at 5 give 7, 1, 2.
std::vector<int> exportedFields(const std::array<int, kFieldCount>& columns) {
    std::vector<int> fields;
    for (int n = 1; n <= kFieldCount; ++n)
        if (columns[size_t(n - 1)] > 0) fields.push_back(n);
    std::stable_sort(fields.begin(), fields.end(), [&](int a, int b) {
        return columns[size_t(a - 1)] < columns[size_t(b - 1)];
    });
    return fields;
}

VehicleExportResult exportVehicles(db::Session& session, const VehicleExportRequest& request) {
    VehicleExportResult result;
    StockTables tables(session, request.stockPrefix);
    db::Cursor& ve001 = tables.ve001();

    // The totals, computed first and stored together.
    std::map<std::string, Decimal> lines;
    // Sums ve205 by ve200, the vehicle key matched against ve100 below. One pass over the cost
    // lines here replaces a search of ve002 for each vehicle.
    tables.ve002().scan([&](db::Cursor& line) { lines[line.text("ve200")] += line.decimal("ve205"); });
    std::vector<std::pair<long long, Decimal>> totals;
    ve001.clearOrder();
    for (ve001.goTop(); !ve001.eof(); ve001.skip()) {
        const auto found = lines.find(ve001.text("ve100"));
        const Decimal total =
            totalCost(ve001, found == lines.end() ? Decimal() : found->second, request.terms);
        // Returning here is what keeps a refusal free of side effects: no total has been stored
        // and the file has not been touched, because this loop only collects record numbers and
        // totals.
        if (!total.fitsIn(kTotalCostWidth, 2)) {
            result.refusal = "THE TOTAL COST OF VEHICLE " + ve001.text("ve111") + " (VIN " +
                             ve001.text("ve107") + ") DOES NOT FIT: " + total.toString(2);
            return result;
        }
        totals.emplace_back(ve001.recno(), total);
    }
    {
        // Stored many rows a write, each row as a replace would store it.
        constexpr size_t kTotalsAWrite = 5000;
        // One transaction spans all the batches, so their size affects only the number of writes:
        // 12000 totals go out as 5000, 5000 and 2000 before the single commit. afterTotal runs
        // before that commit.
        db::Session::Transaction unit(session);
        std::vector<std::pair<long long, db::FieldValues>> rows;
        for (size_t first = 0; first < totals.size(); first += kTotalsAWrite) {
            const size_t end = std::min(totals.size(), first + kTotalsAWrite);
            rows.clear();
            for (size_t i = first; i < end; ++i)
                rows.push_back({totals[i].first, {{"ve1e7", Value::numeric(totals[i].second)}}});
            ve001.replaceEach(rows);
            if (request.afterTotal)
                for (size_t i = first; i < end; ++i) request.afterTotal(totals[i].first);
        }
        unit.commit();
    }

    const db::TableDecl& decl = ve001.structure();
    const std::vector<int> fields = exportedFields(request.columns);
    // Runs parallel to fields: widths[i] belongs to the i-th value of each row, so both must be
    // built from the same list in the same order.
    std::vector<int> widths;
    for (int n : fields) {
        const int index = decl.fieldIndex(target(n));
        const db::FieldDecl& f = decl.fields[size_t(index)];
        // A memo's own declaration gives no usable text width, so the logical field's length
        // stands in, 254 for the description. Dates take 8 positions.
        widths.push_back(f.type == Type::Memo ? vehicleField(n).length
                         : f.type == Type::Date ? 8
                                                : f.width);
    }
    // Set only now, since the totals pass cleared the order; the file loop below walks in this
    // one.
    ve001.setOrder("VE001F");
    framework::RunProgress* progress = request.progress;
    if (progress) progress->begin(QStringLiteral("Vehicles"), ve001.recordCount());
    shell::writeReplacing(request.file, [&](const std::filesystem::path& file) {
        result.written = 0;
        long long walked = 0;
        // Exactly one of the two writers is created. The hosted file is tab-separated whatever
        // form the request carries, so hosted is tested along with the form.
        std::optional<text::DelimitedWriter> delimited;
        std::optional<text::FixedWriter> fixed;
        if (!request.hosted && request.form == ExportForm::Fixed)
            fixed.emplace(file, widths);
        else
            delimited.emplace(file, request.form == ExportForm::Comma && !request.hosted ? ',' : '\t');
        if (!request.hosted && request.form == ExportForm::Comma && request.headers) {
            std::vector<Value> header;
            for (int n : fields) header.push_back(Value::character(vehicleField(n).header));
            delimited->write(header);
        }
        std::vector<Value> row;
        for (ve001.goTop(); !ve001.eof(); ve001.skip()) {
            // walked counts rows before the VIN and filter checks, so progress advances and Cancel
            // is noticed even through a long run of skipped vehicles.
            if (progress && ++walked % 100 == 0) {
                framework::stopIfRequested(progress);
                progress->progressed(walked);
            }
            // Applies to the hosted file too, which skips the lot and status filters but not this
            // check.
            if (ve001.text("ve107").empty()) continue;
            row.clear();
            if (request.hosted) {
                for (const HostedColumn& c : hostedColumns()) {
                    if (c.type == Type::Character)
                        row.push_back(Value::character(
                            std::string(utf8::leftChars(ve001.text(c.field), size_t(c.width)))));
                    else if (c.type == Type::Date)
                        row.push_back(Value::date(ve001.date(c.field)));
                    else if (!*c.field)
                        row.push_back(
                            Value::numeric(ve001.decimal("ve1e7") - ve001.decimal("ve115")));
                    else
                        row.push_back(Value::numeric(ve001.decimal(c.field)));
                }
            } else {
                if (!passes(ve001, request)) continue;
                for (int n : fields) {
                    Value v = ve001.value(target(n));
                    // The fixed writer is handed the memo's text as a character value; the
                    // delimited writer receives the memo as it is.
                    if (v.type() == Type::Memo && fixed) v = Value::character(v.asString());
                    row.push_back(std::move(v));
                }
            }
            if (fixed)
                fixed->write(row);
            else
                delimited->write(row);
            ++result.written;
        }
        // Closing inside the callback finishes the file before writeReplacing puts it in place of
        // the old one.
        if (fixed) fixed->close();
        if (delimited) delimited->close();
        // Catches a Cancel made after the last check in the loop, which happens only at multiples
        // of 100 rows. Throwing while still inside the callback leaves the old file in place.
        framework::stopIfRequested(progress);
    });
    return result;
}

}  // namespace torq::import
