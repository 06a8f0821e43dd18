// The customer range export: its range checks, the selection and the two
// files.
#include "import/customer_export.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "framework/run_progress.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"

namespace torq::import {

namespace {

// processit pads the company to this width so that it compares equal to what padded("cu100")
// returns; the filter, the seek and the loop's end all rest on that comparison.
constexpr size_t kCompanyWidth = 5;

// Cancel, as it leaves the file being written.
struct Cancelled : std::exception {};

// The bounds of the given ranges.
struct Bounds {
    // The flags are needed because a range that was not given still gets bounds, "S-0" or "V-0";
    // without them a number beginning with "S-0" would be taken.
    bool sales = false, service = false;
    std::string salesStart, salesEnd, serviceStart, serviceEnd;
    explicit Bounds(const CustomerRanges& r)
        : sales(r.sales()),
          service(r.service()),
          salesStart(rangeBound("S-", r.salesStart)),
          salesEnd(rangeBound("S-", r.salesEnd)),
          serviceStart(rangeBound("V-", r.serviceStart)),
          serviceEnd(rangeBound("V-", r.serviceEnd)) {}
    bool taken(std::string_view number) const {
        return (sales && inRange(number, salesStart, salesEnd)) ||
               (service && inRange(number, serviceStart, serviceEnd));
    }
};

// A blank text still gives a pair of quotes, so every value keeps its column. The text AB "C"
// followed by blanks becomes "AB ""C""".
std::string mailValue(std::string_view text) {
    std::string out = "\"";
    for (char c : utf8::trimRight(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

const char* const kMailingFields[] = {"cu1d9", "cu102", "cu103", "cu104", "cu105", "cu106",
                                      "cu107", "cu108", "cu109", "cu110", "cu111"};

}  // namespace

bool rangesAccepted(const CustomerRanges& r) {
    if ((r.salesStart == 0) != (r.salesEnd == 0)) return false;
    if ((r.serviceStart == 0) != (r.serviceEnd == 0)) return false;
    return r.sales() || r.service();
}

std::string rangeBound(std::string_view prefix, long long value) {
    return std::string(prefix) + std::to_string(value);
}

// The comparison is of text, not of amounts. With the bounds S-100 and S-199, S-1500 is cut to
// S-150 and lies inside, while S-20 sorts above S-199 and lies outside. A lead equal to a bound
// counts as inside.
bool inRange(std::string_view number, std::string_view start, std::string_view end) {
    const auto lead = [&](std::string_view bound) {
        return std::string(utf8::leftChars(number, utf8::charCount(bound)));
    };
    return !(lead(start) < start) && !(lead(end) > end);
}

CustomerExportResult processit(db::Session& session, const std::string& action,
                               const CustomerRanges& ranges, const std::string& company,
                               const std::filesystem::path& file,
                               framework::RunProgress& progress) {
    CustomerExportResult result;
    const bool table = action == kInternetExport;
    if (!table && action != kMailingExport) return result;
    const Bounds bounds(ranges);
    const std::string companyKey = utf8::padRight(company, kCompanyWidth);
    progress.begin("Customers", 0);

    db::ScopedTable cu001(session, "cu001", "processit_cu001", "CU001E");
    // Both formats call this once a record is selected. The stop request is tested first, so the
    // record at which it is noticed is not counted, and the exception unwinds through the writer
    // before the file is finished.
    const auto counted = [&] {
        if (progress.stopRequested()) throw Cancelled();
        ++result.written;
        progress.unitDone();
    };
    try {
        if (table) {
            std::vector<std::string> fields;
            for (const db::FieldDecl& f : cu001->structure().fields)
                if (!f.secret) fields.push_back(f.name);
            // The selection and the counting both happen in the filter, because the table writer
            // walks the cursor itself. The lambda holds references to locals of this call, so it
            // must not stay on the cursor after they are gone.
            cu001->setFilter(db::Condition([&](const db::Cursor& c) {
                if (c.padded("cu100") != companyKey || !bounds.taken(c.text("cu1d9")))
                    return false;
                counted();
                return true;
            }));
            shell::writeTableFile(*cu001, fields, file, kExportTable);
            cu001->clearFilter();
        } else {
            shell::writeReplacing(file, [&](const std::filesystem::path& temporary) {
                std::ofstream out(temporary, std::ios::binary);
                if (!out) throw std::runtime_error("cannot write " + temporary.string());
                for (cu001->seek(companyKey);
                     !cu001->eof() && cu001->padded("cu100") == companyKey; cu001->skip()) {
                    if (!bounds.taken(cu001->text("cu1d9"))) continue;
                    counted();
                    std::string line;
                    for (const char* f : kMailingFields) {
                        // The test for an empty line finds the first value reliably, as mailValue
                        // returns at least its two quotes.
                        if (!line.empty()) line += ',';
                        line += mailValue(cu001->text(f));
                    }
                    out << line << "\r\n";
                }
                // Closing flushes the last buffered lines, so a full disk may show only here; the
                // check has to come before the temporary file takes the place of the old one.
                out.close();
                if (!out) throw std::runtime_error("cannot write " + temporary.string());
            });
        }
    } catch (const Cancelled&) {
        cu001->clearFilter();
        result.cancelled = true;
        result.written = 0;
    }
    return result;
}

}  // namespace torq::import
