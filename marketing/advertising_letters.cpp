// The advertising letters and the marketing list they are made for.
#include "marketing/advertising_letters.h"

#include "marketing/customer_letter.h"
#include "marketing/letter_merge.h"
#include "marketing/letter_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

}  // namespace

void declareMarketingList(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    // The widths matter to the readers: le4setupLetters pads the company code to the five
    // characters of mk300 before comparing. MK003A begins with mk300, so under that order a
    // company's rows lie together.
    db::TableDecl list{"mk003",
                       {F::character("mk300", 5, "Company"),
                        F::character("mk302", 20, "First Name"),
                        F::character("mk303", 5, "Middle Initials"),
                        F::character("mk304", 20, "Last Name"),
                        F::character("mk305", 45, "Company Name"),
                        F::character("mk309", 45, "Address Line I"),
                        F::character("mk310", 45, "Address Line II"),
                        F::character("mk311", 20, "City"),
                        F::character("mk312", 3, "Province"),
                        F::character("mk313", 20, "Country"),
                        F::character("mk314", 11, "Postal Code"),
                        F::character("mk317", 17, "V.I.N.")},
                       {{"MK003A", "mk300+mk304+mk302"}},
                       kMarketingListStep};
    list.caption = "Marketing list";
    list.companyField = "mk300";
    catalogue.declare(db::DatabaseKind::Company, list);
}

// Gathers all values in one map and fills the template from it at the end. The company's values go
// in first, so an addressee value of the same name would replace one. An empty date stands for the
// current day.
std::string advertisingLetter(std::string_view text, const Addressee& a,
                              const std::map<std::string, std::string>& company,
                              std::string_view language, Date today, bool pictureOptions) {
    Placeholders by = companyValues(company);
    LetterValues name;
    name.firstName = a.firstName;
    name.initials = a.initials;
    name.lastName = a.lastName;
    by["{Date}"] = letterDate(today.isEmpty() ? Date::today() : today, language);
    by["{VIN}"] = trimmed(a.vin);
    by["{Customer Name}"] = customerName(name);
    by["{First Name}"] = trimmed(a.firstName);
    by["{Middle Initials}"] = trimmed(a.initials);
    by["{Last Name}"] = trimmed(a.lastName);
    by["{Company Name}"] = trimmed(a.companyName);
    by["{Address Line I}"] = trimmed(a.address1);
    by["{Address Line II}"] = trimmed(a.address2);
    by["{City}"] = trimmed(a.city);
    by["{Province}"] = by["{State}"] = trimmed(a.province);
    by["{Country}"] = trimmed(a.country);
    by["{Postal Code}"] = by["{ZIP}"] = postalCodeText(text, by, a.postalCode, pictureOptions);
    // The postal code is the last value set because postalCodeText is handed the map as filled so
    // far; a value added after it would be missing from what that function sees.
    return fillPlaceholders(text, by);
}

std::string advertisingLayout(std::string_view font) {
    // An empty answer from letterLayout marks a font without a layout. le4setupLetters tests the
    // same answer, so the layout and the printed font fall back together.
    const std::string layout = letterLayout(font);
    return layout.empty() ? "LE100" : layout;
}

// Reads the template first, then walks the marketing list and makes one row per addressee. A blank
// code or a missing template returns before the layout is set, with no rows.
AdvertisingLetters le4setupLetters(db::Session& session, const std::string& company,
                                   const std::string& code, bool pictureOptions,
                                   const std::string& companyOptions, Date today) {
    AdvertisingLetters out;
    const std::string letter = trimmed(code);
    if (letter.empty()) return out;
    // Company "AB" becomes "AB" and three blanks, which serves both as the front of the le002 key
    // and for comparing with the padded mk300.
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    std::string text, language, font, size;
    {
        db::ScopedTable le002(session, "le002", "le4setup_le002", "LE002A");
        // The code of the row found is compared in full, so a seek that matched only part of it
        // yields no letters.
        if (!le002->seek(key + utf8::padRight(letter, 3)) || trimmed(le002->text("le201")) != letter)
            return out;
        text = le002->value("le204").asString();
        language = le002->text("le203");
        // Taken with its padding because the layout lookup compares the font exactly as stored.
        font = le002->padded("le205");
        size = le002->text("le206");
    }
    // From here on the template exists, so a company with no addressees still gets a layout and a
    // picture, with no rows.
    out.layout = advertisingLayout(font);
    // A font no layout names prints with the first layout's.
    const std::string printedFont =
        letterLayout(font).empty() ? std::string(kLetterFonts[0]) : std::string(trimmed(font));
    // The company's values are the same in each letter, so they are read once, ahead of the loop.
    const std::map<std::string, std::string> values = companyLetterValues(session, company);
    {
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        // No order is selected, which keeps the rows in stored order. A company's rows need not be
        // adjacent then, so the loop goes to the end and tests each row.
        db::Cursor& list = session.use("mk003", "le4setup_mk003");
        for (list.goTop(); !list.eof(); list.skip()) {
            if (list.padded("mk300") != key) continue;
            // The values are matched to the members of Addressee by position. All are strings, so
            // a swapped pair would compile and print in the wrong place.
            Addressee a{list.text("mk302"), list.text("mk303"), list.text("mk304"),
                        list.text("mk305"), list.text("mk309"), list.text("mk310"),
                        list.text("mk311"), list.text("mk312"), list.text("mk313"),
                        list.text("mk314"), list.text("mk317")};
            PrintRow row;
            row.vin = a.vin;
            row.letter = advertisingLetter(text, a, values, language, today, pictureOptions);
            row.size = size;
            row.font = printedFont;
            out.rows.push_back(std::move(row));
        }
        // Opened with session.use and not as a ScopedTable, so the cursor is closed by hand; the
        // list reference must not be used after this.
        session.close("le4setup_mk003");
    }
    // The signature picture rides along unprinted, as the layouts expect it.
    out.picture = companyLetterPicture(session, company, companyOptions, "");
    out.picture.print = false;
    return out;
}

}  // namespace torq::marketing
