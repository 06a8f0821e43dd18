// The federal T4 slips' runs a user waits on (`misc/py840`): the company's
// identity and the year's maxima every slip needs, the cursors and layout
// the laser slips print through, the whole run written to one PDF,
// spreadsheet or CSV file, and the slips mailed to each employee, a
// message a unit with the company's pause between two.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "payroll/t4_slip.h"
#include "platform/report/layout.h"
#include "platform/report/report_data.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {
struct AppGlobals;
class MessageService;
}  // namespace torq::framework

namespace torq::payroll {

// The slip cursor `rept` over `rows` (one row a slip), and `topofform` of
// a top of form of `lines`, as the layouts read them.
report::MemoryTable t4SlipTable(const std::vector<T4SlipRow>& rows);
report::MemoryTable topOfFormTable(int lines);
// The employer's address lines under its name on the plain-paper slip.
report::MemoryTable employerTable(const T4EmployerAddress& address);
// The layout `name` (t4SlipLayout) of the location's or the program's
// output folder, moved down by `topOfForm` lines of a sixth of an inch.
// Throws as the layout store does.
report::Layout t4SlipLayoutFor(const db::Location* location, const std::string& name,
                               int topOfForm);

// What every slip of a run reads of the company and the year.
struct T4SlipSetup {
    T4SlipYearMaxima maxima;
    T4SlipCompany company;
    T4EmployerAddress address;
    // Why no slip can be made (the year without maxima, the business number
    // or the employer's address); empty when they can.
    std::string refusal;
};
// Throws db::ProgramFileError as the tax-year table does.
T4SlipSetup t4SlipSetup(db::Session& session, const std::string& company, int year, bool quebec);

// One run of laser slips.
struct T4SlipRun {
    std::vector<T4Slip> slips;  // T4 slips only
    int year = 0;
    T4SlipSetup setup;
    std::string companyName;                 // "Legal" Company Name
    const db::Location* location = nullptr;  // whose output folder holds the layouts
};

// The first slip year whose T4 carries box 45 (dental benefits); the
// plain-paper layout of an earlier year has no such box.
inline constexpr int kFirstBox45Year = 2023;

// Why the laser slips of `run` cannot go out (empty when they can): from
// kFirstBox45Year on, a slip whose box 45 code is blank, as the T4 return
// refuses it (Box45Check: one line per employee, then where the code is
// set).
std::vector<std::string> t4LaserSlipRefusals(const T4SlipRun& run);

enum class T4File { Pdf, Xls, Csv };

// The whole run to `file` (no margins, the plain layout of the year): a
// slip's row a unit ("T4 slips"), then the file written whole beside its
// name and only then put in its place. Says "3 T4 slips written for 2024
// to <file>.", "No T4 slip written for 2024." for none (no file), or on
// Cancel "Cancelled: no file was written." Throws report::OutputError
// when the file cannot be written.
framework::RunResult writeT4SlipsFile(const T4SlipRun& run, T4File kind, const std::string& file,
                                      framework::RunProgress& progress);

// Each slip mailed to its employee as a PDF on the paper's layout
// (t4SlipLayout) with the margins given, a message a unit ("Messages"):
// told through `messages` as it comes for a slip without a usable address
// or not written, and in one box at the end for each message not sent with
// why (shell::MailRun); noticed by name as it goes; the company's pause
// `gcmailpause` after every message tried, which Cancel ends; a stop at a
// mail server no message can reach. Says "2 T4 slips sent for 2024.", the
// cancelled note or the mail server's (shell::mailServerGoneNote).
// `sent` is the messages sent.
struct T4MailRun {
    T4SlipRun slips;
    T4Paper paper = T4Paper::Plain;
    int topOfForm = 0, leftMargin = 0;
    // The folder of SIGNATURE.JPG (the program's graphics when empty).
    std::filesystem::path graphicsFolder;
};
framework::RunResult mailT4Slips(const T4MailRun& run, const framework::AppGlobals& globals,
                                 framework::MessageService& messages,
                                 framework::RunProgress& progress, int& sent);

// "1 T4 slip", "3 T4 slips".
QString t4SlipCount(long long n);

}  // namespace torq::payroll
