// The stored vehicle file layouts of io001: listed, found, saved and deleted
// by type and description; the layout types by screen and mode; and the
// next vehicle sequence id.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "import/vehicle_fields.h"

namespace torq::db {
class Session;
}

namespace torq::import {

// Layout types (io100).
inline constexpr const char* kCommaImport = "001";
inline constexpr const char* kTabImport = "002";
inline constexpr const char* kFixedImport = "003";
inline constexpr const char* kCommaExport = "004";
inline constexpr const char* kTabExport = "005";
inline constexpr const char* kFixedExport = "006";
inline constexpr const char* kWebExport = "007";

inline constexpr int kDescriptionWidth = 60;

// The layout type the comma/tab import screen keeps in `mode`: "002" for
// "TAB", "001" for any other mode.
std::string importLayoutType(const QString& mode);

// The layout type the export screen keeps in `mode`: "005" for "TAB",
// "006" for "FIXED", "007" for "WEB", "004" for any other mode.
std::string exportLayoutType(const QString& mode);

// One layout: for each logical field n (index n - 1) its column number or
// first position, and (fixed-length layouts) its last position; 0 = not
// in the file.
struct VehicleLayout {
    std::string type;
    std::string description;
    std::string fileName;
    std::array<int, kFieldCount> first{};
    std::array<int, kFieldCount> last{};
};

// The descriptions of the undeleted layouts of `type`, in ascending order,
// without trailing blanks.
std::vector<std::string> layoutDescriptions(db::Session& session, const std::string& type);

// The undeleted layout of `type` named `description` (cut to 60 characters,
// trailing blanks ignored); nullopt when there is none.
std::optional<VehicleLayout> findLayout(db::Session& session, const std::string& type,
                                        const std::string& description);

// Stores `layout` under its type and description (cut to 60): the layout of
// that name is changed in place, or a new one appended. One unit of work.
// Returns true when the layout is new. A blank description is refused with
// std::invalid_argument; positions outside 0 to 999 with std::out_of_range.
bool saveLayout(db::Session& session, const VehicleLayout& layout);

// Marks the layout of `type` named `description` deleted; false when there
// is none.
bool deleteLayout(db::Session& session, const std::string& type, const std::string& description);

// get_seqid: the next vehicle sequence id ("000000000000001" first), drawn
// from the APPIDS counter "VE001.VE100" inside the session's unit of work
// when one is open.
QString get_seqid(db::Session& session);

}  // namespace torq::import
