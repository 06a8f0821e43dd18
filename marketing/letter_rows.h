// What the letter generators and the sample letter share: the letters to
// print and to e-mail, the company letter picture, the extra letters of
// SPECIAL, the run's work table X of e-mail letters and the company's
// e-mail letter queue, and the six font layouts LE100 to LE105 that print
// the letters from the cursor `results` with the picture cursor
// `SignatureLogo`.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The session cursors a letter run uses by name.
inline constexpr const char* kSpecial = "SPECIAL";
inline constexpr const char* kWorkTable = "X";
inline constexpr const char* kResults = "results";
inline constexpr const char* kSignatureLogo = "SignatureLogo";

// One letter to print.
struct PrintRow {
    std::string vin;      // a running number, "-" and the VIN; a SPECIAL row's own vin
    std::string letter;   // the merged letter
    std::string size;     // font size of the template
    std::string font;     // font name of the template
    std::string seq;      // sort key
    std::string picture;  // the signature picture's bytes, or empty
    bool okprint = false;  // the layout prints that picture
};

// One letter to e-mail: the customer's address and the letter.
struct MailRow {
    std::string email;
    std::string letter;
};

// The company letter picture of SignatureLogo: the picture of the
// company's ms002 row "09" when its file is a readable picture in the
// company's picture folder, printed (`print`) on thank-you, appointment and
// reminder letters when company option 19, 20 or 21 is on; `tofinches` the
// company's de253 (first de002 row).
struct LetterPicture {
    std::string bytes;
    bool print = false;
    std::string tofinches;
};
LetterPicture companyLetterPicture(db::Session& session, const std::string& company,
                                   const std::string& companyOptions, std::string_view code);

// The company option for the letter code's picture: `first` for "THK",
// `first` + 1 for "APP", `first` + 2 for "REM" (19 for the letter picture,
// 41 for the signature); 0 for any other code.
int pictureOption(std::string_view code, int first);
// Position `n` of the company options is "1".
bool optionOn(const std::string& companyOptions, int n);

// The bytes of the picture a stored name stands for in the company's
// picture folder (a bare file name of a readable picture there); empty
// otherwise.
std::string companyPictureBytes(db::Session& session, const std::string& name);

// The layout of a template font name, compared as an exact 30-character
// text: "ARIAL" LE100, "ARIAL NARROW" LE101, "COMIC SANS MS" LE102,
// "IMPACT" LE103, "SNAP ITC" LE104, "TEMPUS SANS ITC" LE105; "" for any
// other name (such a letter is not printed).
std::string letterLayout(std::string_view font);
// The six layouts in their order.
std::vector<std::string> letterLayouts();

// Creates the caller's cursor SPECIAL empty (an open one is closed first):
// vin C(17), letter memo, ctype1 C(2), ctype2 C(30), note memo, seq C(45).
void createSpecial(db::Session& session);
// The rows of an open SPECIAL as print rows (no picture); none when closed.
std::vector<PrintRow> specialRows(db::Session& session);
// Appends one letter to SPECIAL.
void addSpecial(db::Session& session, const PrintRow& row);

// Adds `rows` to the session's work table X (created with email C(40) and
// letter memo when missing, even for no rows). X is the run's own: another
// session never sees it.
void addToWorkTable(db::Session& session, const std::vector<MailRow>& rows);
// The rows X holds; none when it is not open.
std::vector<MailRow> workTableRows(db::Session& session);
// How many rows X holds, counted without reading them (their letters);
// 0 when it is not open.
long long workTableCount(db::Session& session);
// Appends the rows of X to the company's e-mail letter queue emq001, each
// with the company and `user`, in the session's open unit when there is one
// (else in one of its own), and drops X. Returns the rows queued. Throws
// DbError (X is kept then).
long long queueWorkTable(db::Session& session, const std::string& company,
                         const std::string& user);
// Drops X unread: its e-mail letters are not sent.
void dropWorkTable(db::Session& session);

// The company's e-mail letter queue as the outside mailer reads it: the
// table "EM" + the company code (blanks removed) with the columns email
// C(40) and letter memo, in a one-table database file of the table
// engine's format "EM<company>.db" in the folder "internet" of the
// company's TEMPLATE folder.
std::filesystem::path letterQueueFile(const db::Location& location, const std::string& company);
// That folder "internet", where the follow-up letter run's export files go too.
std::filesystem::path letterInternetFolder(const db::Location& location);
// Writes that file anew from the company's rows of emq001 (in append
// order), the folder made when missing; it replaces the old file only once
// written whole. Returns its path. Throws DbError and std::runtime_error.
std::filesystem::path writeLetterQueueFile(db::Session& session, const std::string& company);

// For each layout of the font table in its order that has print rows, the
// rows of its font (ordered by seq when `sorted`, stable, else as given) in
// the cursor `results` (vin, letter, ctype1, ctype2, note, seq,
// picturefield, okprint and letterno, the row's number in the cursor) and
// the picture in the one-row cursor `SignatureLogo` (picturefield1,
// okprint1, tofinches1; the other picture columns empty and false), then
// `show(layout)`. Both cursors are closed afterwards, however `show` ends.
// Returns the layouts shown.
std::vector<std::string> forEachLetterLayout(db::Session& session,
                                             const std::vector<PrintRow>& rows, bool sorted,
                                             const LetterPicture& picture,
                                             const std::function<void(const std::string&)>& show);

// The sample letter: one row of `results` ("Sample", the template text as
// written, its size, font and `note`), with the company letter picture in
// `SignatureLogo` and in the row where company option 41, 42 or 43 says so,
// and `show(layout)` for the layout of its font (LE100 for any other).
void forSampleLetter(db::Session& session, const std::string& company,
                     const std::string& companyOptions, const std::string& templateText,
                     const std::string& size, const std::string& font, const std::string& note,
                     std::string_view code, const std::function<void(const std::string&)>& show);

}  // namespace torq::marketing
