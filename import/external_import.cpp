// The import of another system's vehicle file in its fixed column order.
#include "import/external_import.h"

#include <optional>
#include <stdexcept>

#include "import/vehicle_fields.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_stock.h"

namespace torq::import {

namespace {

// Columns count from 1. These three stay out of columns() because each is read in its own way: the
// VIN decides whether the line counts at all, the type is a code, and the receipt date has two
// possible readings.
constexpr int kVinColumn = 3, kTypeColumn = 13, kReceiptColumn = 26;

// A column read as one of the vehicle fields, or as the book price, which
// no layout maps.
struct Column {
    int column;
    VehicleField field;
};

// LineReader keeps its field declarations in this order, so entry i here belongs to decls_[i]. The
// book price has no vehicleField number, so its field is spelled out in place.
const std::vector<Column>& columns() {
    static const std::vector<Column> all = {
        {4, vehicleField(9)},   {5, vehicleField(2)},   {6, vehicleField(3)},
        {10, vehicleField(1)},  {12, vehicleField(17)}, {16, vehicleField(6)},
        {17, vehicleField(22)}, {20, vehicleField(14)}, {22, vehicleField(13)},
        {25, {0, "Book Price", "Num(9,2)", "Num(9,2)", "ve187", FieldKind::Number, 9, ""}},
    };
    return all;
}

// A line shorter than `column` gives an empty text, not an error, so trailing columns may be left
// off.
std::string cleaned(const std::vector<std::string>& values, int column) {
    if (size_t(column) > values.size()) return {};
    std::string out;
    for (char c : utf8::trim(values[size_t(column - 1)]))
        if (c != '"') out += c;
    // Blanks inside the quotes reach the ends only once the quotes are gone, hence the second
    // trim: a quoted " AB " ends as AB.
    return std::string(utf8::trim(out));
}

struct ExternalLine {
    std::string vin;      // normalised; empty: the line is passed over
    std::string fileVin;  // as the file has it, cut to 17
    std::string stock;    // upper-cased
    db::FieldValues values;
    BadLine bad;  // bad.problem empty when the line is good
};

// One reader serves both passes, the check while staging and the import from the staged rows, so
// both apply the same rules.
class LineReader {
  public:
    // Looks the target fields up before a line is read. A missing table or field is a mismatch
    // with the catalogue, not a fault in the file, so it throws.
    explicit LineReader(db::Session& session) : settings_(session.valueSettings()) {
        const db::TableDecl* ve001 =
            session.location().companyDatabase()->catalogue().find(db::DatabaseKind::Company,
                                                                   "ve001");
        if (!ve001) throw std::logic_error("ve001 is not declared");
        for (const Column& c : columns()) {
            const int index = ve001->fieldIndex(c.field.target);
            if (index < 0) throw std::logic_error(std::string("ve001 has no ") + c.field.target);
            decls_.push_back(ve001->fields[size_t(index)]);
        }
    }

    // Stops at the first fault, so a line yields at most one BadLine. A line without a VIN returns
    // before its other columns are looked at, so a bad number in it is not reported.
    ExternalLine read(const std::vector<std::string>& values) const {
        ExternalLine out;
        const std::string vin = cleaned(values, kVinColumn);
        out.vin = normalisedVin(vin);
        if (out.vin.empty()) return out;
        out.fileVin = std::string(utf8::leftChars(vin, size_t(kVinWidth)));
        out.values.emplace_back("ve107", Value::character(out.vin));
        for (size_t i = 0; i < columns().size(); ++i) {
            const Column& c = columns()[i];
            std::string text = cleaned(values, c.column);
            if (c.field.kind == FieldKind::Text) utf8::toUpper(text);
            Converted v = convertFileValue(c.field, decls_[i], text, false);
            if (!v.ok()) {
                // The line number stays 0 because the reader sees only the values; the staging
                // callback fills it in.
                out.bad = {0, c.column, c.field.caption, v.problem};
                return out;
            }
            if (c.field.target == std::string("ve111")) out.stock = text;
            out.values.emplace_back(c.field.target, std::move(v.value));
        }
        const std::string type = cleaned(values, kTypeColumn);
        if (type == "0") out.values.emplace_back("ve124", Value::character("NEW"));
        if (type == "1") out.values.emplace_back("ve124", Value::character("USED"));
        const std::string receipt = cleaned(values, kReceiptColumn);
        Date date;
        if (!receipt.empty()) {
            date = ctod(receipt, settings_);
            // An empty result means the session's format did not fit, and only then is fileDate
            // tried.
            if (date.isEmpty()) {
                const std::optional<Date> d = fileDate(receipt);
                if (!d) {
                    out.bad = {0, kReceiptColumn, "Receipt Date",
                               "\"" + receipt + "\" is not a date"};
                    return out;
                }
                date = *d;
            }
        }
        // With an empty receipt column this still adds ve114, holding an empty date, whereas ve124
        // is left out for an unknown type.
        out.values.emplace_back("ve114", Value::date(date));
        return out;
    }

  private:
    ValueSettings settings_;
    std::vector<db::FieldDecl> decls_;
};

// Column 1 lies in io200 and column 36 in io235. The result has 36 entries however short the line
// was, and cleaned() makes a blank one the same as a missing one.
std::vector<std::string> stagedValues(const db::Cursor& io002) {
    std::vector<std::string> values;
    for (size_t k = 0; k < kExternalColumns; ++k)
        values.push_back(io002.text("io" + std::to_string(200 + k)));
    return values;
}

}  // namespace

ExternalImportResult importExternalFile(db::Session& session, const std::filesystem::path& path,
                                        const std::string& stockPrefix,
                                        framework::RunProgress* progress) {
    const LineReader reader(session);
    ExternalImportResult result;

    StagingTable staging(session);
    db::Session::Transaction unit(session);
    result.staged = staging.stage(path, FileForm::Comma,
                                  [&](const text::Record& record, std::vector<BadLine>& bad) {
                                      if (record.values.size() > kExternalColumns) {
                                          bad.push_back({record.line,
                                                         (long long)(kExternalColumns + 1),
                                                         {},
                                                         "more than 36 values"});
                                          return;
                                      }
                                      ExternalLine line = reader.read(record.values);
                                      if (line.bad.problem.empty()) return;
                                      line.bad.line = record.line;
                                      bad.push_back(std::move(line.bad));
                                  });
    // Bad lines end the import here, before the importer is made and without a commit.
    if (!result.imported()) return result;

    vehicles::VehicleImporter importer(session, stockPrefix);
    db::Cursor& io002 = staging.rows();
    if (progress) progress->begin(QStringLiteral("Vehicles"), io002.recordCount());
    long long done = 0;
    for (io002.goTop(); !io002.eof(); io002.skip()) {
        // Told and asked every hundred lines: a vehicle is a short write.
        if (progress && ++done % 100 == 0) {
            // `done` counts rows, including those passed over for a blank VIN, so it matches the
            // record count given to begin().
            framework::stopIfRequested(progress);
            progress->progressed(done);
        }
        ExternalLine line = reader.read(stagedValues(io002));
        if (line.vin.empty()) continue;
        // The line already passed these checks while being staged, so a fault now is no ordinary
        // bad line; the throw skips the commit.
        if (!line.bad.problem.empty())
            throw std::runtime_error("the staged file changed: " + describe(line.bad));
        vehicles::ImportMatch match;
        match.vins.push_back(line.vin);
        // A VIN in lower case gives two candidates, the upper-case one first; one already
        // normalised gives a single candidate.
        if (line.fileVin != line.vin) match.vins.push_back(line.fileVin);
        // A new vehicle keeps the file's cost. For a found one, ve115 stays in the list only if
        // ve171 is not "*" and the stored cost is 0; a stored cost of 500 drops it.
        match.adjust = [](const vehicles::FoundVehicle* found, db::FieldValues& values) {
            if (!found) return;
            if (found->ve171 != "*" && found->ve115.isZero()) return;
            for (auto it = values.begin(); it != values.end(); ++it)
                if (it->first == "ve115") {
                    // Erasing invalidates the iterator, so the loop must end here.
                    values.erase(it);
                    return;
                }
        };
        const vehicles::ImportedVehicle v = importer.import(line.values, match);
        if (v.added)
            result.added.push_back(line.stock);
        else
            ++result.updated;
    }
    // The last point at which a cancel can still keep the vehicles from being committed.
    if (progress && !progress->mayCommit(QStringLiteral("The vehicles are being written.")))
        throw framework::RunStopped();
    unit.commit();
    return result;
}

}  // namespace torq::import
