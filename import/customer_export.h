// The customer range export of the import panel: the customers whose
// numbers lie in a range of sales ("S-") or service ("V-") numbers, written
// whole as the table EXPORT or as the mailing list MAIL.txt.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::import {

inline constexpr const char* kInternetExport = "INTERNET_EXPORT";
inline constexpr const char* kMailingExport = "MAILING_EXPORT";
// The files' names in the installation's internet folder.
inline constexpr const char* kExportTableFile = "EXPORT.DBF";
inline constexpr const char* kMailingFile = "MAIL.txt";
// The table inside EXPORT.DBF.
inline constexpr const char* kExportTable = "export";

// The four range fields' values (0: empty).
struct CustomerRanges {
    long long salesStart = 0, salesEnd = 0;
    long long serviceStart = 0, serviceEnd = 0;
    bool sales() const { return salesStart != 0 || salesEnd != 0; }
    bool service() const { return serviceStart != 0 || serviceEnd != 0; }
};

// The range checks before an export: each range has both ends or neither,
// and at least one value is given.
bool rangesAccepted(const CustomerRanges& ranges);

// A bound: the prefix and the value's digits without leading zeros
// ("S-", 42 gives "S-42").
std::string rangeBound(std::string_view prefix, long long value);

// Whether `number` lies between the bounds: its leading characters, as
// many as each bound has, not below the start and not above the end.
bool inRange(std::string_view number, std::string_view start, std::string_view end);

struct CustomerExportResult {
    long long written = 0;
    bool cancelled = false;  // nothing was written
};

// `processit`: with kInternetExport every customer record of `company`
// (rows marked deleted left out) whose number lies in a given range, in
// company + number order, into the table kExportTable of a one-table file
// in the table engine's format at `file` (every cu001 field but the secret
// ones); with kMailingExport the same records as lines of eleven quoted
// values (number, first name, initial, last name, company, both address
// lines, city, province, country, postal code; trailing blanks dropped,
// quotes doubled) at `file`; any other action does nothing. The file is
// written whole under a temporary name and then replaces `file`; on Cancel
// or an error nothing is left and `file` stays as it was. Throws DbError,
// std::runtime_error for a file that cannot be written.
CustomerExportResult processit(db::Session& session, const std::string& action,
                               const CustomerRanges& ranges, const std::string& company,
                               const std::filesystem::path& file,
                               framework::RunProgress& progress);

}  // namespace torq::import
