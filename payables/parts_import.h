// A supplier's invoice lines imported from a comma-separated file (the
// form OE_FRM5x, "PARTS_IMPORT"): each line the supplier's invoice
// number, the part number, the quantity and the unit cost. The file is
// taken whole or refused; the result text gives the invoice entry its
// subtotal and invoice number.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::payables {

struct ImportedPart {
    long long line = 0;  // where it stands in the file
    std::string invoice;
    std::string part;
    Decimal quantity;
    Decimal unitCost;
    Decimal extension;  // quantity x unit cost, rounded to the cent
};

struct PartsImport {
    std::vector<ImportedPart> lines;
    std::string invoice;  // the one invoice number of every line
    Decimal subtotal;     // the sum of the extensions; negative for a credit
};

// Reads the file. Quantities and costs are plain decimals ("12.5", "-3",
// no thousands separator, no decimal comma); empty lines are passed over.
// Throws PayableError (Refusal::BadImport), naming the line, for a file
// that cannot be read, a line without its four values, a quantity or cost
// that is not such a decimal, an invoice number that differs from the
// first line's or is longer than 15 characters; and for a file with no
// line at all.
PartsImport read_parts_import(const std::filesystem::path& file);

// The subtotal right-aligned in 10 characters, then the invoice number.
// Throws PayableError (Refusal::TooWide) when the subtotal does not fit.
std::string parts_import_result(const PartsImport& parts);

}  // namespace torq::payables
