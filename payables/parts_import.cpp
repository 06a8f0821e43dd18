// The parts import: reading a supplier's invoice lines and its result.
#include "payables/parts_import.h"

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::trimmed;

constexpr size_t kSubtotalWidth = 10;
constexpr size_t kReferenceWidth = 15;

[[noreturn]] void refuse(long long line, const std::string& why) {
    throw PayableError(Refusal::BadImport, "Line " + std::to_string(line) + ": " + why);
}

// A plain decimal: an optional minus sign, digits, and a point with digits.
bool plainDecimal(const std::string& t) {
    size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    size_t digits = 0, point = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.' && point == 0) {
            point = i + 1;
        } else {
            return false;
        }
    }
    return digits > 0 && point != t.size() && digits <= 15;
}

Decimal number(long long line, const char* what, const std::string& value) {
    const std::string t = trimmed(value);
    if (!plainDecimal(t))
        refuse(line, std::string("the ") + what + " \"" + value + "\" is not a number");
    return Decimal::parse(t);
}

}  // namespace

PartsImport read_parts_import(const std::filesystem::path& file) {
    PartsImport parts;
    parts.subtotal = Decimal::fromScaled(0, 2);
    try {
        text::DelimitedReader reader(file, ',');
        text::Record record;
        while (reader.next(record)) {
            const long long line = record.line;
            if (record.values.size() == 1 && trimmed(record.values[0]).empty()) continue;
            if (record.values.size() != 4)
                refuse(line,
                       "a line holds the invoice number, the part number, the quantity "
                       "and the unit cost");
            ImportedPart p;
            p.line = line;
            p.invoice = trimmed(record.values[0]);
            p.part = trimmed(record.values[1]);
            if (p.invoice.empty()) refuse(line, "the invoice number is missing");
            if (utf8::charCount(p.invoice) > kReferenceWidth)
                refuse(line,
                       "the invoice number \"" + p.invoice + "\" is longer than 15 characters");
            if (p.part.empty()) refuse(line, "the part number is missing");
            p.quantity = number(line, "quantity", record.values[2]);
            p.unitCost = number(line, "unit cost", record.values[3]);
            p.extension = (p.quantity * p.unitCost).rounded(2);
            if (parts.lines.empty()) {
                parts.invoice = p.invoice;
            } else if (p.invoice != parts.invoice) {
                refuse(line, "the invoice number \"" + p.invoice + "\" differs from \"" +
                                 parts.invoice + "\"");
            }
            parts.subtotal += p.extension;
            parts.lines.push_back(std::move(p));
        }
    } catch (const text::TextError& e) {
        refuse(e.line(), e.reason());
    }
    if (parts.lines.empty())
        throw PayableError(Refusal::BadImport, "The file holds no invoice line");
    parts.subtotal = parts.subtotal.rounded(2);
    return parts;
}

std::string parts_import_result(const PartsImport& parts) {
    const std::string subtotal = parts.subtotal.rounded(2).toString(2);
    if (subtotal.size() > kSubtotalWidth)
        throw PayableError(Refusal::TooWide,
                           "The subtotal, " + subtotal + ", is too large for an invoice");
    return detail::rightAligned(subtotal, kSubtotalWidth) + parts.invoice;
}

}  // namespace torq::payables
