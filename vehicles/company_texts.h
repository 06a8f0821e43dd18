// The company's texts and pictures `ms002`: one row per company and code
// holding a message text and the file of a picture, read by the option
// sheet, the invoices and the letters, and written by the option sheet's
// logo buttons and the message editor. Also the company's picture folder,
// where chosen pictures are kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/report/picture_file.h"

namespace torq::db {
class Catalogue;
class Location;
class Session;
}  // namespace torq::db

namespace torq::vehicles {

// The codes in use: "03", "07", "08" invoice messages; "04" the option
// sheet's first message and its logo; "05" its second message; "06" the
// invoice logo; "09" the letters' signature picture.
inline constexpr const char* kSheetTopCode = "04";
inline constexpr const char* kSheetBottomCode = "05";

// Declares `ms002` in the company database: `ms200` company C(5), `ms201`
// code C(2), `ms202` memo text, `ms203` picture file C(254); unique tag
// `MS002A` = company + code.
void declareCompanyTextTables(db::Catalogue& catalogue);

struct CompanyText {
    std::string message;  // ms202
    std::string picture;  // ms203, trimmed
};

// The row of `company` and `code`, appended with only those two fields when
// it is missing (deleted rows count as missing). The append is one unit of
// work under the unique tag with the database's write lock, so two users
// never create the row twice: the second finds the first one's row. Inside
// the session's open unit it takes part in that unit.
CompanyText companyText(db::Session& session, const std::string& company, const std::string& code);

// Writes the message text or the picture file of the row (appended first
// when missing) in one unit of work, under the row's lock (marlock: a row
// another user holds is waited for, then the user is asked to try again).
void setCompanyMessage(db::Session& session, const std::string& company, const std::string& code,
                       const std::string& message);
void setCompanyPicture(db::Session& session, const std::string& company, const std::string& code,
                       const std::string& picture);

// The company's picture folder: "GRAPHICS" in the location's TEMPLATE
// folder. Not created here.
std::filesystem::path companyPictureFolder(const db::Location& location);

// Copies the picture file `chosen` into the company's picture folder
// (creating it) under its own file name, replacing a file of that name, and
// returns that name; none when `chosen` is no readable picture or the copy
// fails, and nothing is changed then.
std::optional<std::string> keepCompanyPicture(const db::Location& location,
                                              const std::filesystem::path& chosen);

// The file a stored picture name stands for in the company's picture folder,
// when the name is a bare file name (no folder, no "..") of a readable
// picture there; none otherwise.
std::optional<std::filesystem::path> companyPictureFile(const db::Location& location,
                                                        const std::string& name);

// Whether a path names a readable picture, and its bytes.
using report::isReadablePicture;
using report::pictureBytes;

}  // namespace torq::vehicles
