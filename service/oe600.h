// The print preparation of one repair order: the company block `header1`,
// the order's header `header1x`, the logo `companypicture` and the detail
// cursor of its labour lines ("L"), each followed by its parts lines ("P"),
// then its product lines ("R"), with the five amounts of the tax rule. The internal copy of a new order and the
// closing's prints read the cursors through one of the repair-order
// layouts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_generations.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

inline constexpr const char* kPrintDetail = "ro_detail";

// The five amounts the caller passes in as 0 and gets back.
struct Oe600Amounts {
    Decimal gst, pst, customerTotal, warrantyTotal, internalTotal;
};

struct Oe600Request {
    std::string company;      // the company code
    std::string number;       // the repair order (`oe101`)
    std::string title;        // "INTERNAL COPY"
    std::string word;         // "R.O."
    std::string history;      // "N": the current tables
    std::string filter;       // blank: every line
    RoTaxCompany taxCompany;  // country, province and options for the tax rule
    Generation generation = Generation::current();  // the tables the order is read from
    std::string prefix;  // the folder of the history tables; empty: the company's own
};

// Builds the cursors for the order of `request` in `session` (replacing
// ones of the same names) and leaves the detail cursor selected at its
// first row, at its end when the order is not found. Reads only.
void oe600(db::Session& session, const Oe600Request& request, Oe600Amounts& amounts);

// Closes `header1`, `header1x`, `companypicture` and the detail cursor.
void closeOe600(db::Session& session);

// The layout of the internal copy: `OE200C` with draft forms, else by the
// form letter "A" `PS7102`, "B" `PS7114`, "C" `PS7115`, otherwise `OE200A`.
std::string internalCopyLayout(bool draftForms, std::string_view letter);

// The 15-character reference of a document in the history or a year
// archive: "H" or blank, the header's record number right-aligned in eight
// positions, two blanks, then four blanks (the history `oe001h`) or the
// four-digit year of an archive. Anything else is refused: nullopt.
struct PrintFilter {
    long long recno = 0;
    int year = 0;  // 0: the history
};
std::optional<PrintFilter> parsePrintFilter(std::string_view filter);

// The print preparation of the document a filter names, in the history or
// the archive of its year, for the duplicate copies. A malformed filter, a
// missing archive, or a row that is deleted or another company's prepares
// nothing: false. `request.number` and `request.generation` are set from
// the filter.
bool oe600a(db::Session& session, Oe600Request request, std::string_view filter,
            Oe600Amounts& amounts);

// The same for a parts invoice or parts return ("PT", "RT"), whose copy
// carries its product lines; any other type prepares nothing.
bool oe602(db::Session& session, Oe600Request request, std::string_view filter,
           Oe600Amounts& amounts);
// The same for the parts invoice or return `request.number` of
// `request.generation` (the current tables at the cashier's screen, the
// history once it is closed out); any other type, or a document not found,
// prepares nothing: false. Its copy prints on `OE200`.
bool oe602(db::Session& session, const Oe600Request& request, Oe600Amounts& amounts);

// The invoice layout of a company by its dealer type, draft-forms switch
// and option 61: "NV", "UV" and "CY" print `OE200D` on draft forms, else
// `OE200Bx` with option 61 and `OE200B` without; "RV" prints `OE200F` and
// "MA" `OE200H` whatever the switches say. Any other type prints nothing:
// empty. The dealer type is compared without surrounding blanks.
std::string invoiceLayout(std::string_view dealerType, bool draftForms, bool option61);

}  // namespace torq::service
