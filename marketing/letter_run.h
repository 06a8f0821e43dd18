// The two letter generators: le100, the service follow-up letters
// (booklet, thank-you, appointment, reminder) of a date window or of one
// customer, and le200, the birthday and anniversary letters of a follow-up
// run (into the caller's SPECIAL) and the sales follow-up letters of a date
// range, customer type and salesperson or of one VIN. Each selects the
// company's records, picks the template in the customer's language, merges
// it (letter_merge.h) and keeps the letter as a print row or, when the
// company e-mails letters (de150) and the customer has an address, as an
// e-mail row for the work table X (letter_rows.h). The output (preview,
// print, one customer's e-mail) is the screen's: marketing/ui/letters.h.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "marketing/letter_rows.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db
namespace torq::framework {
struct AppGlobals;
class RunRegistry;
}  // namespace torq::framework

namespace torq::marketing {

// The units the generators report to the shared run progress: every row of
// cu001 (all companies included) is the whole; a Cancel stops the run after
// the record in hand and the run then produces nothing.
inline constexpr const char* kLetterUnits = "Customer records";

// A generator's arguments, as its callers pass them.
struct LetterArguments {
    // 1 service customers (le100) or birthday and anniversary letters
    // (le200); 2 sales customers. Any other produces nothing.
    int letterType = 1;
    // 1 VIN, 2 last name, 3 postal code; any other counts as 1.
    int order = 1;
    // "BOK", "THK", "APP", "REM" (le100), "DOB", "ANN" (le200 type 1), a
    // sales template's code (le200 type 2).
    std::string code;
    // The window; an empty date is the first (from) or last (to) day of the
    // current month.
    Date from, to;
    // le100: letters printed before (marks "*") instead of those not yet.
    bool reprint = false;
    // le100: the merge's day offset, "+0 DAYS" ... "+28 DAYS"; any other 0.
    std::string days;
    // le100: the follow-up run's e-mail choice: the letter's EM001 row.
    bool email = false;
    // le100 and le200 type 1: one customer number (blank: all customers);
    // le200 type 2: one VIN.
    std::string customer;
    // le200 type 2: one customer type and one salesperson (blank: all).
    std::string customerType;
    std::string salesperson;
    // "PREVIEW", "PRINT", "E-MAIL" or any other (nothing shown or sent).
    std::string output;
    // The follow-up run's export: each letter's TRANS00 row, and with
    // `email` its EM001 row, appended when the run ends (the caller holds
    // the two tables for its run and exports them).
    bool exportRows = false;
    // The run's day; empty: today.
    Date today;
};

// What a generator produced.
struct LetterRun {
    // The letters to print, in the order made; le100's end with those of
    // SPECIAL. The layouts print them by font (forEachLetterLayout), sorted
    // by their seq (`sortedOutput`) or as they stand.
    std::vector<PrintRow> printRows;
    bool sortedOutput = true;
    // The letters that went to the work table X.
    long long mailed = 0;
    // The letters made (printed, e-mailed or put into SPECIAL).
    long long letters = 0;
    // The company letter picture of SignatureLogo.
    LetterPicture picture;
    // The letter merged last and its record's customer number: what a
    // single customer's "E-MAIL" sends.
    std::string lastLetter;
    std::string lastCustomer;
    // "X" when the run added its e-mail rows to the work table, else "".
    std::string workTable;
    // The progress said stop: nothing was written, printed or sent.
    bool cancelled = false;

    // What the run tells the screen ("Letters made: 12." or the cancelled
    // note).
    framework::RunResult runResult(long long recordsRead, long long total) const;
};

// The day offset of a days text: "+0 DAYS" 0, "+7 DAYS" 7, "+14 DAYS" 14,
// "+21 DAYS" 21, "+28 DAYS" 28, any other 0.
int letterDayOffset(const std::string& days);

// The service letter generator. Selects the company's records (a customer
// number: every vehicle of the customer, whatever its marks and dates;
// else by the code's condition, a future appointment leaving out "APP" and
// "REM" letters), picks the le001 template by code, make and model type
// and language ("A-1" first for a first appointment; the built-in address
// block when none), merges it, and keeps each letter as a print row with
// the salesperson's signature picture (sp222, company options 41 to 43) or,
// in a run over all customers with de150 on, as an e-mail row for X. The
// rows of an open SPECIAL are added to the print rows. Reads only, but for
// the export rows and X. Throws DbError.
LetterRun le100(db::Session& session, const framework::AppGlobals& globals,
                const LetterArguments& arguments, framework::RunProgress& progress);

// The sales letter generator: type 1 the birthday ("DOB") and vehicle
// anniversary ("ANN") letters of the window (month and day, year of the
// from or the to date) into the caller's SPECIAL, which must be open;
// type 2 the sales letters of the "S-" records of the date range, customer
// type and salesperson, or of one VIN, as print rows in read order. Both
// take their templates from le002. Throws DbError.
LetterRun le200(db::Session& session, const framework::AppGlobals& globals,
                const LetterArguments& arguments, framework::RunProgress& progress);

// The records the sales letters of le200 type 2 go to: the "S-" records
// of the company without a hold code whose date cu175 is in the range,
// of the customer type and the salesperson when given; or, with a VIN,
// the record of that VIN whose customer number begins "S-". Empty dates
// are the current month's first and last day.
struct SalesSelection {
    std::string company;
    Date from, to;
    std::string customerType, salesperson, vin;
    Date today;  // empty: today
    int order = 1;
};
// Visits them in the order's tag order. Throws DbError.
void forEachSalesLetterRecord(db::Session& session, const SalesSelection& selection,
                              const std::function<void(const db::Cursor&)>& visit);

// The run's print rows written as PDF files, one per layout that has
// letters, "<layout>.pdf" in `folder`, in the layouts' order (the layouts
// of the location's output folders, else the program's). Returns the files.
// Throws report::LayoutError and report::OutputError.
std::vector<std::filesystem::path> writeLetterPdfs(db::Session& session, const LetterRun& run,
                                                   const std::filesystem::path& folder);

// Registers the service letters (le100, "APP" over all customers and the
// whole year) and the sales letters (le200, the company's first template
// over every "S-" record of the year) to PDF files, and the captions of
// their progress windows.
inline constexpr const char* kServiceLettersRun = "Service Letters";
inline constexpr const char* kSalesLettersRun = "Sales Letters";
void registerLetterRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
