// The vehicle file import by layout.
#include "import/vehicle_import.h"

#include <set>
#include <stdexcept>

#include "import/import_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_stock.h"

namespace torq::import {

namespace {

// Imports a vehicle file in two passes within one transaction. The first stages the records while
// a LineReader checks each one; the second reads the staged rows back, converts them with the same
// reader and hands them to a VehicleImporter in batches. Any bad line ends the work after the
// first pass, before a vehicle is touched. Returning or throwing before the commit leaves the
// stock as it was.
bool mapped(const VehicleImportRequest& request, int n) {
    return request.first[size_t(n - 1)] > 0;
}

// What one line gives: its VIN and the values of its mapped fields, or the
// first problem.
struct LineValues {
    std::string vin;       // normalised; empty: the line is passed over
    std::string fileVin;   // as the file has it, trimmed and cut to 17
    db::FieldValues values;
    BadLine bad;           // bad.problem empty when the line is good
};

// Looks up the field declarations once, so that reading a line needs no catalogue search. It keeps
// a reference to the request, which must outlive it.
class LineReader {
  public:
    LineReader(db::Session& session, const VehicleImportRequest& request) : request_(request) {
        const db::TableDecl* ve001 =
            session.location().companyDatabase()->catalogue().find(db::DatabaseKind::Company,
                                                                   "ve001");
        if (!ve001) throw std::logic_error("ve001 is not declared");
        // Fields are kept in ascending field number, so the problem reported for a line is that of
        // its lowest numbered bad field, not of its leftmost column.
        for (int n = 1; n <= kFieldCount; ++n)
            if (mapped(request, n)) fields_.push_back({n, targetDecl(*ve001, n)});
    }

    LineValues read(const std::vector<std::string>& values) const {
        LineValues out;
        const std::string vinText = fieldText(request_, values, kVinField);
        out.vin = normalisedVin(vinText);
        // Leaves before the other fields are converted, so a bad cost on a line without a VIN does
        // not make the file bad.
        if (out.vin.empty()) return out;
        // Trimmed first so that leading blanks don't use up the width, and again at the right
        // because the cut may fall just after a blank.
        out.fileVin = std::string(
            utf8::trimRight(utf8::leftChars(utf8::trim(vinText), size_t(kVinWidth))));
        const bool fixed = request_.form == FileForm::Fixed;
        for (const auto& [n, decl] : fields_) {
            const VehicleField& field = vehicleField(n);
            if (n == kVinField) {
                out.values.emplace_back(field.target, Value::character(out.vin));
                continue;
            }
            Converted c = convertFileValue(field, decl, fieldText(request_, values, n), fixed);
            if (!c.ok()) {
                // The reader doesn't know the line number; 0 stands in until the staging callback
                // fills it in.
                out.bad = {0, request_.first[size_t(n - 1)], field.caption, c.problem};
                return out;
            }
            out.values.emplace_back(field.target, std::move(c.value));
        }
        return out;
    }

  private:
    const VehicleImportRequest& request_;
    std::vector<std::pair<int, db::FieldDecl>> fields_;
};

// Staged rows handed to the importer at once.
constexpr size_t kImportBatch = 2000;

std::vector<std::string> stagedValues(const db::Cursor& io002, FileForm form) {
    std::vector<std::string> values;
    // A fixed-length line is staged whole in io200; the other forms have one column per value,
    // io200 onwards.
    const int columns = form == FileForm::Fixed ? 1 : kFieldCount;
    for (int k = 0; k < columns; ++k) values.push_back(io002.text("io" + std::to_string(200 + k)));
    return values;
}

}  // namespace

std::string fieldText(const VehicleImportRequest& request, const std::vector<std::string>& values,
                      int n) {
    const int first = request.first[size_t(n - 1)];
    if (first <= 0) return {};
    // A column beyond the end of a short line reads as empty instead of failing.
    if (request.form != FileForm::Fixed)
        return size_t(first) <= values.size() ? values[size_t(first - 1)] : std::string();
    const int last = std::min(request.last[size_t(n - 1)], kStagingWidth);
    // Without this test a last position well below the first would wrap to a huge length in the
    // size_t cast. Positions 11 to 20 give offset 10 and length 10.
    if (values.empty() || last < first) return {};
    const std::string_view line = utf8::leftChars(values.front(), size_t(kStagingWidth));
    return std::string(utf8::midChars(line, size_t(first - 1), size_t(last - first + 1)));
}

VehicleImportResult importVehicleFile(db::Session& session, const VehicleImportRequest& request) {
    if (!mapped(request, kVinField)) throw std::invalid_argument("the VIN has no place");
    const LineReader reader(session, request);
    VehicleImportResult result;

    // Declared before the transaction, so on every way out the transaction ends first and the
    // staging table goes after it.
    StagingTable staging(session);
    db::Session::Transaction unit(session);
    result.staged = staging.stage(request.file, request.form,
                                  [&](const text::Record& record, std::vector<BadLine>& bad) {
                                      LineValues line = reader.read(record.values);
                                      if (line.bad.problem.empty()) return;
                                      line.bad.line = record.line;
                                      bad.push_back(std::move(line.bad));
                                  });
    if (!result.imported()) return result;

    vehicles::VehicleImporter importer(session, request.stockPrefix);
    std::set<std::string> kept;
    // Runs for a matched vehicle before its values are written. "*" in ve171 marks a posted
    // purchase: ve115 is then taken out of the values so the stored cost stays. An equal cost is
    // taken out too, but not reported.
    const auto adjust = [&](const vehicles::FoundVehicle* found, db::FieldValues& values) {
        if (!found || found->ve171 != "*") return;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it->first != "ve115") continue;
            if (it->second.asDecimal() != found->ve115) {
                // The stock number the line leaves the vehicle with.
                std::string stock = found->ve111;
                for (const auto& [field, value] : values)
                    if (field == "ve111") stock = std::string(utf8::trim(value.asString()));
                // The set keeps a stock number from being listed twice when several lines hit it;
                // the vector keeps the order of first appearance.
                if (kept.insert(stock).second) result.postedCostsKept.push_back(stock);
            }
            values.erase(it);
            // The erase has invalidated `it`, so the loop must not go on.
            return;
        }
    };
    // The staged rows go to the importer a batch at a time, which reads
    // and writes the stock for many of them together.
    std::vector<vehicles::IncomingVehicle> batch;
    std::vector<long long> batchRows;
    // batchRows also holds rows with a blank VIN, which have no entry in `batch`, so afterRow is
    // called for them as well, and only once the whole batch is imported.
    const auto importBatch = [&] {
        for (const vehicles::ImportedVehicle& v : importer.importEach(batch))
            ++(v.added ? result.added : result.updated);
        batch.clear();
        if (request.afterRow)
            for (long long row : batchRows) request.afterRow(row);
        batchRows.clear();
    };
    db::Cursor& io002 = staging.rows();
    framework::RunProgress* progress = request.progress;
    long long done = 0;
    if (progress) progress->begin(QStringLiteral("Vehicles"), io002.recordCount());
    for (io002.goTop(); !io002.eof(); io002.skip()) {
        // Told every hundred lines; a stop is obeyed before each batch and
        // at the commit.
        if (batchRows.empty()) framework::stopIfRequested(progress);
        if (progress && ++done % 100 == 0) progress->progressed(done);
        LineValues line = reader.read(stagedValues(io002, request.form));
        batchRows.push_back(io002.recno());
        if (!line.vin.empty()) {
            // The same text passed this check while being staged, so a problem now means the rows
            // differ from what was checked.
            if (!line.bad.problem.empty())
                throw std::runtime_error("the staged file changed: " + describe(line.bad));
            vehicles::IncomingVehicle& v = batch.emplace_back();
            v.match.vins.push_back(line.vin);
            if (line.fileVin != line.vin) v.match.vins.push_back(line.fileVin);
            v.match.adjust = adjust;
            v.values = std::move(line.values);
        }
        if (batchRows.size() == kImportBatch) importBatch();
    }
    // Imports the remainder: of 5,000 rows the loop handles two batches of 2,000 and this call the
    // last 1,000.
    importBatch();
    // The last point at which a cancel counts. The vehicles are already changed inside the
    // transaction, and the throw keeps them from being committed.
    if (progress && !progress->mayCommit(QStringLiteral("The vehicles are being written.")))
        throw framework::RunStopped();
    unit.commit();
    return result;
}

}  // namespace torq::import
