// The invoice register `print_invoice_register` of the repair-order
// journal: one line per document of the register selection with its signed
// amounts, and in its detail form the labour, parts and product lines under
// each, with the type totals of labour, lube, sublet, parts, shop supplies
// and hours (and in the detail form the gross profit). Layouts `OE300`
// (summary) and `OE300a` (detail). Reads only.
#pragma once

#include <string>
#include <vector>

#include "service/ro_documents.h"

namespace torq::service {

enum class RegisterForm { Summary, Detail };

// The cursor names of the register.
inline constexpr const char* kRegisterHeader = "header1";
inline constexpr const char* kRegisterRows = "InvoiceRegister";
inline constexpr const char* kRegisterDetail = "detail1";
inline constexpr const char* kRegisterSummary = "summary1";

// The columns of summary1 in order: 60 in the summary form, 80 in the detail.
std::vector<std::string> registerSummaryColumns(RegisterForm form);

// Builds header1, InvoiceRegister (by opened date and number), summary1
// and in the detail form detail1 over the documents the register selects,
// previews OE300 or OE300a when its cursor has rows (nothing otherwise),
// closes the cursors and returns the header table's row count taken before
// reading: the bound of the posting that may follow. `empty`, when given,
// says whether the register had no rows to preview.
long long print_invoice_register(db::Session& session, const RoJournalCompany& company,
                                 const RoSelection& selection, RegisterForm form,
                                 const RoPreview& preview, bool* empty = nullptr);

// The same without the preview: the cursors stay open for the caller,
// who closes them with closeInvoiceRegister.
long long buildInvoiceRegister(db::Session& session, const RoJournalCompany& company,
                               const RoSelection& selection, RegisterForm form);
void closeInvoiceRegister(db::Session& session);

}  // namespace torq::service
