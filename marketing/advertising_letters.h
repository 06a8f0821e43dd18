// The advertising letters of misc/le4setup: the marketing list mk003 (one
// addressee a row), the letter of one addressee from a sales or
// advertising template of le002, and the letters of the company's list in
// its stored order for the letter layouts LE100 to LE105.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "marketing/letter_rows.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The schema step that added mk003.
inline constexpr int kMarketingListStep = 33;

// Declares mk003 in the company database: mk300 company C(5), mk302 first
// name C(20), mk303 middle initials C(5), mk304 last name C(20), mk305
// company name C(45), mk309 and mk310 address lines C(45), mk311 city
// C(20), mk312 province or state C(3), mk313 country C(20), mk314 postal
// or ZIP code C(11), mk317 VIN C(17). MK003A = company + last name + first
// name.
void declareMarketingList(db::Catalogue& catalogue);

// One addressee of mk003.
struct Addressee {
    std::string firstName, initials, lastName, companyName;
    std::string address1, address2, city, province, country, postalCode, vin;
};

// The advertising letter of `text` for `a`: the placeholders {Date} (today
// in `language`), {VIN}, {Customer Name}, {First Name}, {Middle Initials},
// {Last Name}, {Company Name}, {Address Line I}, {Address Line II},
// {City}, {Province}, {State}, {Country}, {Postal Code} and {ZIP} (with the
// line break of letter_merge.h's postalCodeText) and the company's
// ({Dealer Name} to {Parts Assistant}, from `company` by de001 field). The
// template is read once; nothing in it or in a value is evaluated.
std::string advertisingLetter(std::string_view text, const Addressee& a,
                              const std::map<std::string, std::string>& company,
                              std::string_view language, Date today, bool pictureOptions);

// The layout of a template font name for the advertising letters: that of
// letterLayout(), compared exactly as stored, and LE100 for any other.
std::string advertisingLayout(std::string_view font);

// The letters of the company's non-deleted mk003 rows in stored order,
// from the company's first le002 template of `code` (LE002A order); none
// for a blank code or a code without a template. `pictureOptions`: company
// option 19, 20 or 21 on.
struct AdvertisingLetters {
    std::vector<PrintRow> rows;
    std::string layout;
    LetterPicture picture;
};
AdvertisingLetters le4setupLetters(db::Session& session, const std::string& company,
                                   const std::string& code, bool pictureOptions,
                                   const std::string& companyOptions, Date today = {});

}  // namespace torq::marketing
