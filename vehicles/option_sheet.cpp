// The option sheet's rules: print order and texts of the options and the
// coded equipment, the price and book-price line, the in-stock list and the
// report cursors.
#include "vehicles/option_sheet.h"

#include <QByteArray>
#include <array>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/company_texts.h"
#include "vehicles/vehicle_stock.h"
#include "vehicles/vehicle_type.h"

namespace torq::vehicles {
namespace {

using F = db::FieldDecl;

// Builds the option sheet in two steps that share the one-row cursor `header1`. openSheetHeader
// must run first: it creates that row with the company part and returns the letter that
// sheetLayout turns into a layout name. fillSheet then replaces the vehicle part of the same row,
// taking the equipment texts from optionBlocks and the price wording from priceCaption and
// bookPriceLine, and puts the two pictures in cursors of their own, which closeSheetPictures
// closes. sheetList stands apart from this path and supplies the vehicle list of the screen.
constexpr const char* kHeader = "header1";
constexpr const char* kVehiclePicture = "VehiclePicture";
constexpr const char* kCompanyLogo = "CompanyLogo";
constexpr char kBreak = '\r';

// A text's index is its option position less one, so this order must not change; the order of
// printing is kept apart in optionPrintOrder. Position 30, for example, is index 29, "Climate
// Control", and prints right after position 14, "Rear Air Conditioning".
const std::array<const char*, 33> kOptions = {"Cassette",
                                              "AM/FM",
                                              "CD Player",
                                              "Passenger AirBag",
                                              "Driver AirBag",
                                              "Side AirBag",
                                              "Power Windows",
                                              "Power Mirror",
                                              "Power Locks",
                                              "Power Seats",
                                              "Memory Seats",
                                              "Heated Seats",
                                              "Air Conditioning",
                                              "Rear Air Conditioning",
                                              "Cruise Control",
                                              "Traction Control",
                                              "ABS Brakes",
                                              "Navigation",
                                              "Remote Entry",
                                              "Sunroof",
                                              "Luggage Rack",
                                              "Spoiler",
                                              "Fog Lights",
                                              "Running Board",
                                              "Bedliner",
                                              "Rear Sliding Window",
                                              "Barn Doors",
                                              "Extra Cab",
                                              "Tow Package",
                                              "Climate Control",
                                              "Digital Info Center",
                                              "Security System",
                                              "Tinted Windows"};

struct Equipment {
    const char* field;
    // A field with fewer than five texts leaves the rest of the array null, and equipmentText
    // relies on those nulls to recognise a value without a text.
    std::array<const char*, 5> texts;
};
// The order of the rows is the printing order, since optionBlocks walks this table from top to
// bottom.
const Equipment kEquipment[] = {
    {"ve129", {"Gas", "Diesel", "Natural Gas", "Propane", "Electric"}},
    {"ve130", {"Power Steering", "Manual Steering"}},
    {"ve131", {"Telescoping Steering", "Tilt Steering"}},
    {"ve132", {"FWD", "RWD", "AWD", "4WD"}},
    {"ve133",
     {"Automatic", "Manual (4 Speed)", "Manual (5 Speed)", "Manual (6 Speed)", "Semi-Automatic"}},
    {"ve134", {"Turbo", "SuperCharged"}},
    {"ve135", {"2 Door", "3 Door", "4 Door", "5 Door"}},
    {"ve136", {"Steel Wheels", "Chrome Wheels", "Alloy Wheels"}},
    {"ve137", {"Vinyl Seats", "Leather Seats", "Cloth Seats"}},
    {"ve138", {"Bucket Seats", "Quad Seats", "Bench"}}};

using utf8::trimmed;

// Cuts by characters, so a multi-byte letter at the edge is not split. The width passed must agree
// with the width declared for the field in openSheetHeader.
Value text(const std::string& s, size_t width) {
    return Value::character(std::string(utf8::leftChars(s, width)));
}

// The break goes in front of a line, so the first line of a block has none above it and the last
// has none after it.
void addLine(std::string& block, const std::string& line) {
    if (!block.empty()) block += kBreak;
    block += line;
}

// An empty path and a file that yields no bytes have the same result, an empty picture memo.
std::string base64Picture(const std::string& path) {
    if (path.empty()) return {};
    const std::string bytes = pictureBytes(path);
    if (bytes.empty()) return {};
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

// Replaces a cursor still open under the alias, then appends one row even for an empty picture, so
// the cursor has its row in either case.
void pictureCursor(db::Session& session, const char* alias, const std::string& picture) {
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& c = session.createCursor(alias, db::TableDecl(alias, {F::memo("picturefield")}));
    c.append({{"picturefield", Value::memo(picture)}});
}

}  // namespace

// The list is built on the first call and shared afterwards, so the reference stays valid. It
// holds each position from 1 to 33 once: one left out would not print, and one repeated would
// print twice and use up two of the eighteen lines of option1.
const std::vector<int>& optionPrintOrder() {
    static const std::vector<int> order = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                           12, 13, 14, 30, 15, 16, 17, 31, 18, 19, 32,
                                           33, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    return order;
}

std::string optionText(int position, long long ve139) {
    if (position < 1 || position > 33) return {};
    if (position == 10 && ve139 == 1) return "Power Seats (Single)";
    if (position == 10 && ve139 == 2) return "Power Seats (Dual)";
    return kOptions[size_t(position - 1)];
}

std::string equipmentText(std::string_view field, long long value) {
    for (const Equipment& e : kEquipment) {
        if (field != e.field) continue;
        // The range test comes first because value - 1 is the index; the null test then catches
        // the gaps. For ve130, value 2 gives "Manual Steering", value 3 meets a null and value 6
        // stops at the range test.
        if (value < 1 || value > 5 || !e.texts[size_t(value - 1)]) return {};
        return e.texts[size_t(value - 1)];
    }
    return {};
}

OptionBlocks optionBlocks(const db::Cursor& vehicle) {
    OptionBlocks b;
    const std::string flags = vehicle.padded("ve141");
    const long long seats = vehicle.integer("ve139");
    int fitted = 0;
    for (int position : optionPrintOrder()) {
        if (!optionFitted(flags, position)) continue;
        ++fitted;
        // `fitted` counts fitted options and not positions: with 20 fitted, the first 18 in print
        // order fill option1 and the last two open option2.
        addLine(fitted <= 18 ? b.option1 : b.option2, optionText(position, seats));
    }
    // This break and the one in front of the first equipment text together make the blank line
    // between the two groups. With 18 options or fewer, option2 is still empty here and the
    // equipment starts at its top.
    if (!b.option2.empty()) b.option2 += kBreak;
    for (const Equipment& e : kEquipment) {
        const std::string t = equipmentText(e.field, vehicle.integer(e.field));
        if (t.empty()) continue;
        if (b.option2.empty())
            b.option2 = t;
        else
            b.option2 += kBreak + t;
    }
    const long long cylinders = vehicle.integer("ve105");
    const Decimal engine = vehicle.decimal("ve140");
    if (cylinders != 0) b.option3 += std::to_string(cylinders) + " cylinder  ";
    if (!engine.isZero()) b.option3 += engine.rounded(1).toString(1) + "L Engine  ";
    // Added even when cylinders and engine size are both 0, so the passengers and colours start on
    // the second line of the block.
    b.option3 += kBreak;
    const long long passengers = vehicle.integer("ve147");
    if (passengers != 0) b.option3 += std::to_string(passengers) + " Passenger Vehicle" + kBreak;
    if (!trimmed(vehicle.text("ve106")).empty())
        b.option3 += "Exterior (Color): " + vehicle.text("ve106") + kBreak;
    if (!trimmed(vehicle.text("ve125")).empty())
        b.option3 += "Interior (Color): " + vehicle.text("ve125") + kBreak;
    return b;
}

const char* priceCaption(PriceChoice choice) {
    // Vehicle leaves the switch and reaches the last return, which also serves a number outside
    // the enumeration.
    switch (choice) {
        case PriceChoice::Selling:
            return "SELLING";
        case PriceChoice::KellyBlueBook:
            return "KELLY BLUE BOOK";
        case PriceChoice::BlackBook:
            return "BLACK BOOK";
        case PriceChoice::NoHaggle:
            return "NO HAGGLE";
        case PriceChoice::Vehicle:
            break;
    }
    return "VEHICLE";
}

std::string bookPriceText(const Decimal& price) {
    std::string t = price.rounded(2).toString(2);
    // The text ends in a point and two digits, so the sixth character from the end starts the last
    // three whole digits. "12500.00" has 8 characters and gets its comma at index 2; "950.00" is
    // too short, and "1000000.00", with 10 characters, stays without commas.
    if (t.size() >= 7 && t.size() <= 9) t.insert(t.size() - 6, ",");
    return t;
}

std::string bookPriceLine(const Decimal& price, PriceChoice choice, std::string_view country) {
    const bool allowed = choice != PriceChoice::KellyBlueBook && choice != PriceChoice::BlackBook;
    if (!allowed || price.isZero()) return " ";
    if (country == "CAN") return "[ BLACK BOOK PRICE:  $" + bookPriceText(price) + " ]";
    if (country == "USA") return "[ KELLY BLUE BOOK PRICE:  $" + bookPriceText(price) + " ]";
    return " ";
}

std::vector<SheetRow> sheetList(db::Cursor& vehicles, bool inactive) {
    std::vector<SheetRow> rows;
    // Hiding deleted rows is a setting of the whole session, so the guard puts the caller's value
    // back on return and also when a read throws.
    db::Session::SettingsGuard settings(vehicles.session());
    vehicles.session().setDeleted(true);
    // The sold vehicles, most of a stock file, are passed over by the
    // database: only the vehicles in stock are read. A filter the caller set
    // stays as it is.
    struct InStockOnly {
        db::Cursor& vehicles;
        // Settled before the constructor body sets a filter, and so remembers whether the filter
        // is this function's own; the destructor clears no other.
        const bool narrowed;
        explicit InStockOnly(db::Cursor& v) : vehicles(v), narrowed(v.filter().empty()) {
            if (narrowed) vehicles.setFilter(db::Condition("EMPTY(ve110)"));
        }
        ~InStockOnly() {
            if (narrowed) vehicles.clearFilter();
        }
    } inStock(vehicles);
    // Comes after the filter is set, so that the walk starts on a row that passes it.
    vehicles.goTop();
    for (; !vehicles.eof(); vehicles.skip()) {
        // Still needed when the caller's filter is in force, because sold vehicles can then reach
        // this loop.
        if (!trimmed(vehicles.text("ve110")).empty()) continue;
        if (!inactive && stockStatus(vehicles.text("ve119")) == StockStatus::Inactive) continue;
        SheetRow r;
        r.type = vehicleTypeLetter(vehicles.text("ve124"));
        r.vin = vehicles.text("ve107");
        r.year = vehicles.integer("ve101");
        r.make = vehicles.text("ve102");
        r.model = vehicles.text("ve103");
        r.series = vehicles.text("ve104");
        r.colour = vehicles.text("ve106");
        r.stock = vehicles.text("ve111");
        r.picture = trimmed(vehicles.text("ve108")).empty() ? "   " : "YES";
        r.recnum = vehicles.recno();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string openSheetHeader(db::Session& session, const SheetCompany& company) {
    const bool usa = company.country == "USA";
    db::FieldValues v;
    std::string letter = " ";
    {
        db::Cursor& de001 = session.use("de001", "ve200_de001");
        de001.goTop();
        if (!de001.eof()) {
            // The separator goes before each field but the first, empty or not: the parts "A", ""
            // and "C" become "A, , C".
            const auto joined = [&](std::initializer_list<const char*> fields, const char* sep) {
                std::string out;
                bool first = true;
                for (const char* f : fields) {
                    if (!first) out += sep;
                    out += trimmed(de001.text(f));
                    first = false;
                }
                return out;
            };
            // The country picks the tax numbers: "USA" prints de1e8 and leaves rpt106 empty, any
            // other country prints de1e6 and de1e7.
            v = {{"rpt100", text(trimmed(de001.text("de101")), 45)},
                 {"rpt101", text(joined({"de102", "de103"}, " "), 90)},
                 {"rpt102", text(joined({"de104", "de105", "de107"}, ", "), 120)},
                 {"rpt103", text(trimmed(de001.text("de108")), 25)},
                 {"rpt104", text(de001.text("de1b6"), 15)},
                 {"rpt105", text(de001.text(usa ? "de1e8" : "de1e6"), 20)},
                 {"rpt106", text(usa ? std::string() : de001.text("de1e7"), 20)},
                 {"rpt111", Value::numeric(de001.decimal("de1j4"))}};
            letter = de001.padded("de1o3");
        }
        session.close("ve200_de001");
    }
    if (session.isOpen(kHeader)) session.close(kHeader);
    const std::vector<F> fields = {
        F::character("rpt100", 45), F::character("rpt101", 90), F::character("rpt102", 120),
        F::character("rpt103", 25), F::character("rpt104", 15), F::character("rpt105", 20),
        F::character("rpt106", 20), F::memo("rpt107"),          F::memo("rpt108"),
        F::character("rpt109", 1),  F::character("rpt110", 15), F::numeric("rpt111", 9, 2),
        F::character("rpt112", 60), F::character("rpt113", 17), F::numeric("rpt114", 7, 0),
        F::numeric("rpt115", 9, 2), F::memo("rpt116"),          F::character("rpt117", 45),
        F::memo("option1"),         F::memo("option2"),         F::memo("option3")};
    // Without a de001 row `v` is empty, but a row is appended all the same, because fillSheet
    // replaces fields in a row that must already be there.
    session.createCursor(kHeader, db::TableDecl(kHeader, fields)).append(v);
    return letter;
}

std::string sheetLayout(std::string_view letter) {
    // Trimming turns the single blank that openSheetHeader returns for a missing de001 row into an
    // empty letter, which selects INV100.
    const std::string l = trimmed(letter);
    if (l.empty()) return "INV100";
    if (l == "A") return "INV101";
    return {};
}

void fillSheet(db::Session& session, const db::Cursor& vehicle, PriceChoice choice,
               const SheetCompany& company, const std::string& logoName,
               const std::string& logoFile) {
    const OptionBlocks blocks = optionBlocks(vehicle);
    // These two calls can write: a message row that is missing gets appended, so filling a sheet
    // is not a pure read.
    const std::string top = companyText(session, company.company, kSheetTopCode).message;
    const std::string bottom = companyText(session, company.company, kSheetBottomCode).message;
    // For the two book choices rpt115 takes ve187 in place of ve116, and bookPriceLine returns a
    // blank for the same two, so the book price appears once on the sheet. The two tests have to
    // change together.
    const bool book = choice == PriceChoice::KellyBlueBook || choice == PriceChoice::BlackBook;
    std::string description = std::to_string(vehicle.integer("ve101"));
    for (const char* f : {"ve102", "ve103", "ve104"}) description += " " + trimmed(vehicle.text(f));
    db::Cursor& header = session.cursor(kHeader);
    header.goTop();
    // The company fields, rpt100 to rpt106 and rpt111, are absent from this list and keep what
    // openSheetHeader stored, so the same row can be filled again for another vehicle or price
    // choice.
    header.replace(
        {{"rpt107", Value::memo(top)},
         {"rpt108", Value::memo(bottom)},
         {"rpt109", Value::character(trimmed(logoName).empty() ? " " : "*")},
         {"rpt110", Value::character(priceCaption(choice))},
         {"rpt112", text(description, 60)},
         {"rpt113", Value::character(vehicle.text("ve107"))},
         {"rpt114", Value::numeric(vehicle.decimal("ve120"))},
         {"rpt115", Value::numeric(vehicle.decimal(book ? "ve187" : "ve116"))},
         {"rpt116", Value::memo(vehicle.text("ve109"))},
         {"rpt117", text(bookPriceLine(vehicle.decimal("ve187"), choice, company.country), 45)},
         {"option1", Value::memo(blocks.option1)},
         {"option2", Value::memo(blocks.option2)},
         {"option3", Value::memo(blocks.option3)}});
    pictureCursor(session, kVehiclePicture, base64Picture(trimmed(vehicle.text("ve108"))));
    pictureCursor(session, kCompanyLogo, base64Picture(logoFile));
}

// `header1` stays open here; the next openSheetHeader replaces it.
void closeSheetPictures(db::Session& session) {
    for (const char* alias : {kVehiclePicture, kCompanyLogo})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::vehicles
