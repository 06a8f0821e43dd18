// The thirty logical vehicle fields and the conversions of file values.
#include "import/vehicle_fields.h"

#include <stdexcept>

#include "platform/value/utf8.h"

namespace torq::import {

namespace {

using K = FieldKind;

// Entries must stay in number order without gaps, because vehicleField finds number n at index n -
// 1 and does not compare the stored number. An entry too few would still compile and leave a last
// element of null pointers. For a memo target the length also limits an import; for other targets
// the catalogue's width does, whatever the hint says.
constexpr std::array<VehicleField, kFieldCount> kFields = {{
    {1, "Vehicle Year", "Num(4)", "Num(4)", "ve101", K::Number, 4, "VEHICLE YEAR"},
    {2, "Vehicle Make", "Char(20)", "Char(20)", "ve102", K::Text, 20, "VEHICLE MAKE"},
    {3, "Vehicle Model", "Char(20)", "Char(20)", "ve103", K::Text, 20, "VEHICLE MODEL"},
    {4, "Type", "Char(5)", "Char(5)", "ve104", K::Text, 15, "VEHICLE TYPE"},
    {5, "No. of Cylinders", "Num(2)", "Num(2)", "ve105", K::Number, 2, "NO. CYLINDERS"},
    {6, "Exterior Color", "Char(10)", "Char(10)", "ve106", K::Text, 10, "EXTERIOR COLOR"},
    {7, "V.I.N.", "Char(17)", "Char(17)", "ve107", K::Text, 17, "V.I.N."},
    {8, "Vehicle Description", "Char(254)", "Char(254)", "ve109", K::Text, 254, "DESCRIPTION"},
    {9, "Stock Number", "Char(15)", "Char(15)", "ve111", K::Text, 15, "STOCK NO."},
    {10, "Factory Order Number", "Char(15)", "Char(15)", "ve112", K::Text, 15,
     "FACTORY ORDER NO."},
    {11, "Make and Model Type", "Char(6)", "Char(6)", "ve113", K::Text, 5, "MAKE & MODEL TYPE"},
    {12, "Receipt Date", "Char(10) - {mm/dd/yyyy}", "Char(10) - {mm/dd/yyyy}", "ve114", K::Date,
     10, "RECEIPT DATE"},
    {13, "Cost", "Num(9,2)", "Num(9,2)", "ve115", K::Number, 9, "COST"},
    {14, "List Price", "Num(9,2)", "Num(9,2)", "ve116", K::Number, 9, "LIST PRICE"},
    {15, "Depreciation %", "Num(6,2)", "Num(6,2)", "ve117", K::Number, 6, "DEPRECIATION %"},
    {16, "Vehicle Status", "Char(15)", "Char(15)", "ve119", K::Text, 15, "VEHICLE STATUS"},
    {17, "Starting Mileage", "Num(7)", "Num(7)", "ve120", K::Number, 7, "MILEAGE"},
    {18, "Lot No.", "Char(4)", "Num(4)", "ve121", K::Text, 4, "LOT NO."},
    {19, "Vehicle Owner", "Char(50)", "Char(50)", "ve127", K::Text, 50, "ORIGINAL OWNER"},
    {20, "Commission Amount", "Num(9,2)", "Num(9,2)", "ve123", K::Number, 9, "COMMISSION"},
    {21, "Vehicle Type", "Char(4)", "Char(4)", "ve124", K::Text, 4, "VEHICLE TYPE"},
    {22, "Interior Color", "Char(10)", "Char(10)", "ve125", K::Text, 10, "INTERIOR COLOR"},
    {23, "Engine Size", "Char(6)", "Char(6)", "ve140", K::Number, 4, "ENGINE SIZE"},
    {24, "Wholesaler", "Char(30)", "Char(30)", "ve142", K::Text, 50, "WHOLESALER"},
    {25, "Title No", "Char(15)", "Char(15)", "ve143", K::Text, 15, "TITLE NO."},
    {26, "Pack", "Num(9,2)", "Num(9,2)", "ve144", K::Number, 9, "PACK"},
    {27, "Supplier Code", "Char(5)", "Char(5)", "ve145", K::Text, 5, "SUPPLIER CODE"},
    {28, "Supplier Name", "Char(45)", "Char(45)", "ve146", K::Text, 45, "SUPPLIER NAME"},
    {29, "No of Passengers", "Num(2)", "Num(2)", "ve147", K::Number, 2, "NO. PASSENGERS"},
    {30, "In-Service Date", "Char(10) - {mm/dd/yyyy}", "Char(10) - {mm/dd/yyyy}", "ve148",
     K::Date, 10, "IN-SERVICE DATE"},
}};

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// The reference is to a constant table that lasts for the whole run, so callers may keep it, and
// pointers into it.
const std::array<VehicleField, kFieldCount>& vehicleFields() {
    return kFields;
}

// Numbers start at 1 and the array at 0, so the VIN, field 7, is kFields[6]. Checking first keeps
// 0 from wrapping to a huge index in the size_t cast.
const VehicleField& vehicleField(int number) {
    if (number < 1 || number > kFieldCount)
        throw std::out_of_range("no vehicle field " + std::to_string(number));
    return kFields[size_t(number - 1)];
}

db::FieldDecl targetDecl(const db::TableDecl& ve001, int number) {
    const VehicleField& field = vehicleField(number);
    const int index = ve001.fieldIndex(field.target);
    // A catalogue without the target stops here with the field's name, before the -1 could be used
    // as an index.
    if (index < 0) throw std::out_of_range(std::string("ve001 has no field ") + field.target);
    // Works on a copy, so the memo's substitute width never reaches the catalogue entry.
    db::FieldDecl decl = ve001.fields[size_t(index)];
    if (decl.type == Type::Memo) decl.width = field.length;
    return decl;
}

// Bad text comes back as a problem for the caller to report, not as an exception. The limits are
// taken from target, so it should be the targetDecl of this same field. The trim flag shows most
// on texts: "  AB " becomes "AB" with it and "  AB" without it, since the Text case itself removes
// only trailing blanks.
Converted convertFileValue(const VehicleField& field, const db::FieldDecl& target,
                           std::string_view text, bool trim) {
    if (trim) text = utf8::trim(text);
    switch (field.kind) {
        case FieldKind::Number: {
            const std::string_view t = utf8::trim(text);
            if (t.empty()) return {Value::numeric(Decimal()), {}};
            Decimal number;
            try {
                // Decimal::parse reports bad text by throwing; catching it here turns one bad
                // value into a message about that value.
                number = Decimal::parse(t);
            } catch (const std::exception&) {
                return {{}, quoted(t) + " is not a number"};
            }
            // The message repeats the target's limits, leaving out zero decimals: 20245 for a
            // width of 4 reads "20245" does not fit 4 positions, while a target with two decimals
            // reads 9,2 positions.
            if (!number.fitsIn(target.width, target.decimals))
                return {{}, quoted(t) + " does not fit " + std::to_string(target.width) +
                                (target.decimals ? "," + std::to_string(target.decimals) : "") +
                                " positions"};
            return {Value::numeric(number.rounded(target.decimals)), {}};
        }
        case FieldKind::Date: {
            const std::optional<Date> date = fileDate(text);
            if (!date) return {{}, quoted(utf8::trim(text)) + " is not a date (mm/dd/yyyy)"};
            return {Value::date(*date), {}};
        }
        case FieldKind::Text: {
            const std::string_view t = utf8::trimRight(text);
            // Measured in characters, not bytes, so an accented letter stored as two UTF-8 bytes
            // counts once. Trailing blanks are already gone and cannot make a padded text too
            // long.
            if (utf8::charCount(t) > size_t(target.width))
                return {{}, quoted(t) + " is longer than " + std::to_string(target.width) +
                                " characters"};
            std::string value(t);
            // The value's type has to follow the target's declaration, as a text field may be
            // stored either as a memo or as characters.
            return {target.type == Type::Memo ? Value::memo(std::move(value))
                                              : Value::character(std::move(value)),
                    {}};
        }
    }
    // Reached only when kind holds none of the three enumerators, since every case above returns.
    return {};
}

// The order of steps matters. Trimming first keeps leading blanks from using up the 17 characters,
// and the second trim removes a blank that the cut may leave at the end. Longer text is shortened
// without a message. Upper case comes last, on the copy, so " 1abc " and "1ABC" give the same key.
std::string normalisedVin(std::string_view text) {
    std::string vin(utf8::trimRight(utf8::leftChars(utf8::trim(text), kVinWidth)));
    utf8::toUpper(vin);
    return vin;
}

}  // namespace torq::import
