// The follow-up letter run of the letter screen misc/le2setup, headless:
// the letter types and their windows, the company's run lock, the run's
// export tables emptied at its start, the recording of the printed letters
// by letter code, and the export files of the run.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/run_progress.h"
#include "marketing/followup_recorder.h"
#include "platform/value/value.h"
#include "shell/company_run_lock.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// What a letter type sets when the screen opens.
struct FollowUpLetterType {
    std::string type;     // "2 ", "2A", "2B", "2C", "2F"
    std::string code;     // "BOK", "THK", "APP", "REM", "***"
    std::string heading;  // Label5; empty keeps "{Options}"
    int fromCode = 0;     // shell::fmt_date codes of From and To
    int toCode = 1;
    bool datesDisabled = false;
    bool reprintDisabled = false;  // the re-print box and the days list
};
// The type's settings; any other value (`isText` false or an unknown
// type) is no type: "2B" with re-print and days disabled.
FollowUpLetterType followUpLetterType(const std::string& type, bool isText = true);

// The potential-lost line of a reminder run: "From: " + (From - 14) + "  To: "
// + (To - 14), each as `format` writes it.
std::string potentialLostLine(Date from, Date to, const std::function<std::string(Date)>& format);

// One letter run per company at a time.
inline constexpr const char* kLetterRunCode = "LET";
inline constexpr const char* kLetterRunBusy =
    "A follow-up letter run is in progress for this company. Try again when it ends.";
class LetterRunBusy : public std::runtime_error {
  public:
    LetterRunBusy() : std::runtime_error(kLetterRunBusy) {}
};
// Held for the run; throws LetterRunBusy when another session runs one.
class LetterRunLock {
  public:
    LetterRunLock(db::Session& session, const std::string& company);

  private:
    shell::CompanyRunLock lock_;
};

// The run's start: the company's rows of TRANS00 other than record 1 (the
// captions, written when missing) and of EM001 marked deleted, in one unit.
void clearLetterExports(db::Session& session, const std::string& company);

// The export file of the run: the company's file prefix de1g2 (trimmed),
// "-THK", "-APP", "-REM" or "-000" for another code, "e" before the code
// for the e-mail export ("-eAPP"), the day's stamp (MAR202405) and ".CSV",
// in the company's internet folder. With no prefix the name begins with the
// kind: "APPMAR202405.CSV", "eAPPMAR202405.CSV".
std::string letterExportName(const std::string& prefix, const std::string& code, bool email,
                             Date day);
std::filesystem::path letterExportPath(db::Session& session, const std::string& company,
                                       const std::string& code, bool email, Date day);

// Writes the export to `path` in the system's written form (texts quoted
// without trailing blanks, quotes doubled, dates yyyymmdd, CR LF), no
// header line: TRANS00's record 1 and then the company's live rows in
// append order, with its seventeen columns (the due date TRAN015 as a
// date); or with `email` all columns of the company's live EM001 rows.
// Returns the rows the run has for it: with none for the e-mail export,
// nothing is written. Throws text::TextError, DbError.
long long writeLetterExport(db::Session& session, const std::string& company, bool email,
                            const std::filesystem::path& path);
// The rows the export would write.
long long letterExportRows(db::Session& session, const std::string& company, bool email);

// Records the printed letters of a run by its letter code: "BOK" by the
// run recorders (torq3, or torq3a for one customer), "THK", "APP" and "REM"
// by the letter screen's recordings; any other code records nothing.
FollowUpRunResult recordPrintedLetters(db::Session& session, const std::string& code,
                                       const FollowUpRecording& recording,
                                       framework::RunProgress& progress);

}  // namespace torq::marketing
