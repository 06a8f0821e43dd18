// The data every pre-printed deal form prints from: FillUpReportA,
// FillUpReportB, FillUpDealer and FillUpValues build the one-row work
// cursors REPORT_FORMS, XTRA1 and XTRA2 from the current deal, always in
// that order. Headless; reads the deal records and the look-up tables
// shared, without locks, and writes nothing but its own cursors.
#pragma once

#include <optional>
#include <string>

namespace torq::db {
class Session;
}

namespace torq::customers {

// The cursors' aliases.
inline constexpr const char* kReportForms = "REPORT_FORMS";
inline constexpr const char* kExtra1 = "XTRA1";
inline constexpr const char* kExtra2 = "XTRA2";

// What the caller gives a run: the company (gcdealercode, for the
// department of the deal's make and model type), the catalogue row's two
// dealer numbers, its flags text ("?" when the row's is empty), the name
// option and the dealer-name override.
struct DealFormRun {
    std::string dealerCode;
    std::string dealerNumber1;
    std::string dealerNumber2;
    std::string flags = "?";
    int nameOption = 1;
    std::string dealerNameOverride;
};

// The two run-wide flags lpreprinted_forms and lpreprinted_address: false
// at the start of a print run, set by FillUpDealer from the company's
// pre-printed paper switches de1g5 and de1g8.
struct PreprintedPaper {
    bool forms = false;
    bool address = false;
};

// Creates REPORT_FORMS, XTRA1 and XTRA2 empty, closing any open cursors of
// those names first.
void FillUpReportA(db::Session& session);

// Positions cu002, cu003 and cu004 (opened shared under those aliases when
// not open) in their tag A orders on the company and customer number of
// the current row of the cursor "cu001", appends the one blank row of each
// cursor and stores the run's dealer numbers into dealerno1 and dealerno2
// of XTRA2. A missing companion row leaves its cursor at its end.
void FillUpReportB(db::Session& session, const DealFormRun& run);

// Fills REPORT_FORMS' dealer columns from the first row of de001 (the
// override replacing the company name), the tax numbers laid out by the
// company's country ("CAN" as stored, "USA" the U.S. number first and
// last, any other none), then the department block of mt001 for
// dealerCode + cu150 when its name mt130 is set; sets `paper`.
void FillUpDealer(db::Session& session, const DealFormRun& run, PreprintedPaper& paper);

// Fills every other column: the figures (the total, the principal, on a
// "FINANCE" deal its adjustment for the days to the first payment, the
// level payment less the balloon's monthly share, cu194x), the copies of
// the deal and its companion rows, the name option and flags, the
// salespeople, the products' companies, the warranties' texts, the
// insurer, the lender and the kind of buyer. A "FINANCE" deal over 0
// months is refused: the message comes back and the figures, copies and
// look-ups are left unfilled. REPORT_FORMS is left selected.
std::optional<std::string> FillUpValues(db::Session& session, const DealFormRun& run);

// The four in their order; the refusal of FillUpValues, if any.
std::optional<std::string> fillDealForms(db::Session& session, const DealFormRun& run,
                                         PreprintedPaper& paper);

// A person's full name as the forms print it: first name and initial
// joined by a blank and trimmed, then a blank and the last name.
std::string personFullName(const std::string& first, const std::string& initial,
                           const std::string& last);

// The message of a refused term.
inline constexpr const char* kZeroTermMessage =
    "The deal is financed over 0 months: its payment cannot be worked out.";

}  // namespace torq::customers
