// The option sheet and price sticker of a stock vehicle (screen misc/ve200):
// the list of vehicles in stock, the equipment texts built from the option
// flags and the coded fields, the price and its caption, the book-price
// line, and the one-row report cursors `header1`, `VehiclePicture` and
// `CompanyLogo` of layouts output/INV100 and output/INV101.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::vehicles {

// The 33 option positions of `ve141` in the order they print: 1 to 14, 30,
// 15, 16, 17, 31, 18, 19, 32, 33, 20 to 29.
const std::vector<int>& optionPrintOrder();
// The printed text of option `position` (1 to 33); option 10 reads "Power
// Seats (Single)" or "Power Seats (Dual)" for `ve139` 1 or 2.
std::string optionText(int position, long long ve139);
// The text of a coded equipment field (`ve129` to `ve138`) for `value`;
// empty for a value the field has no text for (0 included).
std::string equipmentText(std::string_view field, long long value);

// The three equipment blocks of a vehicle, lines separated by a carriage
// return alone: the 1st to 18th fitted options in print order in `option1`;
// the others in `option2`, then a blank line, then the coded equipment;
// `option3` the cylinders and engine size, a line break in every case, the
// passengers and the two colours.
struct OptionBlocks {
    std::string option1, option2, option3;
};
OptionBlocks optionBlocks(const db::Cursor& vehicle);

// The price choices of the sheet, in their order on the screen.
enum class PriceChoice { Vehicle = 1, Selling, KellyBlueBook, BlackBook, NoHaggle };
// "VEHICLE", "SELLING", "KELLY BLUE BOOK", "BLACK BOOK", "NO HAGGLE".
const char* priceCaption(PriceChoice choice);

// The book price as the line writes it: two decimals, no leading blanks, and
// a comma before the last six characters when the text has 7 to 9 of them
// (950.00, 12,500.00, 125,000.00).
std::string bookPriceText(const Decimal& price);
// The book-price line: "[ BLACK BOOK PRICE:  $" (country "CAN") or "[ KELLY
// BLUE BOOK PRICE:  $" ("USA"), the amount and " ]"; a single blank when
// the choice prints the book price itself, the price is 0 or the country is
// another.
std::string bookPriceLine(const Decimal& price, PriceChoice choice, std::string_view country);

// The vehicle list of the screen (VEHICLESx).
struct SheetRow {
    std::string type;  // " ", "U" or "D"
    std::string vin;
    long long year = 0;
    std::string make, model, series, colour, stock;
    std::string picture;  // "YES" when the vehicle has a picture path, else blank
    long long recnum = 0;
};
// Walks `vehicles` in its order from the top, deleted rows skipped, and
// lists each vehicle in stock (`ve110` blank) whose status is not
// "{INACTIVE}", or every one in stock when `inactive` is ticked.
std::vector<SheetRow> sheetList(db::Cursor& vehicles, bool inactive);

// What the sheet prints of the company besides de001.
struct SheetCompany {
    std::string company;  // gcdealercode
    std::string country;  // gccountry
};

// Creates `header1` (replacing an open one) with the company part from the
// first row of de001: name, address, city line, telephone, dealer number,
// tax numbers by country and the administration fee. Returns the layout
// letter `de1o3` (blank when there is no row).
std::string openSheetHeader(db::Session& session, const SheetCompany& company);

// The layout of a letter: "INV100" for a blank, "INV101" for "A", empty
// for any other letter (nothing is printed).
std::string sheetLayout(std::string_view letter);

// Fills the vehicle part of the open `header1` from the vehicle on the
// cursor's current row: the messages of rows "04" and "05" (appended when
// missing), the logo mark, the caption and price, the description line,
// VIN, odometer, description, book-price line and the equipment blocks; and
// creates `VehiclePicture` and `CompanyLogo` with the pictures, in base64,
// of the vehicle's picture file `ve108` and of `logoFile` when each names a
// readable picture (empty otherwise). `logoName` is the stored logo name.
void fillSheet(db::Session& session, const db::Cursor& vehicle, PriceChoice choice,
               const SheetCompany& company, const std::string& logoName,
               const std::string& logoFile);

// Closes `VehiclePicture` and `CompanyLogo`.
void closeSheetPictures(db::Session& session);

}  // namespace torq::vehicles
