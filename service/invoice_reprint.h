// The duplicate copy of a closed repair order or parts invoice: the header
// found in the history tables or an archive set, the invoice print programs
// run with the copy's title, the layout chosen by the company's dealer type
// and settings, and the reprint screen's list of closed documents. Reads
// only; the print cursors are closed whether or not anything was shown.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_history.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// --- the duplicate copy ------------------------------------------------------

// The 15-character reference of a header row for the print programs: "H",
// the record number right-aligned in eight, two blanks, then four blanks
// (the history tables) or the archive's year.
std::string reprintFilter(long long recno, const Generation& generation);

// What chooses and feeds the copy's print.
struct ReprintSettings {
    std::string company;
    std::string dealerType;
    bool draftForms = false;  // `de1l4` of the first `de001` row
    bool option61 = false;    // position 61 of the company options
    RoTaxCompany tax;
};
// The settings of a company: `de1l4` read from `de001`, option 61 from
// `companyOptions`.
ReprintSettings reprintSettings(db::Session& session, std::string company, std::string dealerType,
                                std::string_view companyOptions, RoTaxCompany tax);

// Shows a layout over the selected print cursor; the caller's previewer.
using ReprintPreview = std::function<void(const std::string& layout, const std::string& alias)>;

// Where the copy's document is: its header table (the history tables by
// default) and, for the history look-up, the filter text built by the caller
// together with the history mark.
struct ReprintSource {
    HistorySource source;
    std::string filter;        // empty: built from the header found
    bool historyMark = false;  // the history look-up passes "H"
};

// The duplicate copy of a repair-order document and of a parts invoice. The
// header is found by company and number in the source's header table, the
// print program prepares the cursors, and the layout is previewed when
// there is something to print (`invoiceLayout` for repair orders, `OE200`
// for parts invoices). The print cursors are closed in every case. Returns
// the layout previewed, or empty.
std::string invoice_reprint(db::Session& session, const ReprintSettings& settings,
                            std::string_view number, const ReprintSource& where,
                            const ReprintPreview& preview);
std::string parts_invoice_reprint(db::Session& session, const ReprintSettings& settings,
                                  std::string_view number, const ReprintSource& where,
                                  const ReprintPreview& preview);
// The reprint screen's choice: the type of the company's document in the
// source's header table picks the routine ("PT" and "RT" the parts copy).
std::string reprint(db::Session& session, const ReprintSettings& settings, std::string_view number,
                    const ReprintSource& where, const ReprintPreview& preview);

inline constexpr const char* kPartsInvoiceLayout = "OE200";

// The copy of the document a history search answer names ("H", the record
// number in eight, "PT" or "**", then the year of its set: blank or the
// current year for the history tables, an earlier year for its archive set).
// Any other answer, or a year that names no archive, prints nothing. Returns
// the layout previewed, or empty.
std::string reprintSearchAnswer(db::Session& session, const ReprintSettings& settings,
                                std::string_view answer, int currentYear,
                                const ReprintPreview& preview);

// --- the reprint list --------------------------------------------------------

struct ReprintListRow {
    std::string number;
    Date date;
    std::string vin, firstName, lastName;
    bool posted = false;  // `oe185` is "*"
};
enum class ReprintListKey { Number, LastName };
// The company's closed documents of the history table for the reprint
// screen. By number (highest first): those at or above the typed number,
// trimmed and zero-filled on the left to seven; by last name (in name
// order): those whose last name begins with the trimmed text in any case.
// An empty text lists every closed document. The text is only a value.
std::vector<ReprintListRow> reprintList(db::Session& session, std::string_view company,
                                        ReprintListKey key, std::string_view text,
                                        const HistorySource& source = {});

}  // namespace torq::service
