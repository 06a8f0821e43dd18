// The change of address: the value rules of each service file, the texts
// compared and asked, and the accepted change written.
#include "import/address_change.h"

#include <stdexcept>

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "import/import_tables.h"
#include "import/sales_pipeline.h"
#include "marketing/next_due_date.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::import {

namespace {

// Turns the current row of a service file into sixteen address values, compares them with the
// customer record of the VIN and writes the change once it is accepted. newAddressValues and
// addressCustomer supply the two sides, proposedChange decides whether there is anything to ask,
// question words it, and writeAddressChange stores it. The customer values read for the question
// travel along in the change and are compared with the locked record before anything is written.
// Widths, positions and field names share one order, so position n is field cu(102 + n)
// throughout.
constexpr size_t kCompanyWidth = 5, kVinWidth = 17;

// The widths of cu102 to cu117.
constexpr std::array<size_t, kAddressFields> kWidths = {20, 5,  20, 45, 45, 45, 20, 3,
                                                        3,  11, 17, 17, 17, 17, 17, 40};
// Positions in AddressValues.
enum Field {
    // The order is that of cu102 to cu117 and of kWidths: Postal is position 9, so cu111 with 11
    // characters. Moving a name here sends its value to another field.
    First, Initial, Last, Company, Address1, Address2, City, Province, Country, Postal, Home,
    Business, Other, Further, Fax, Email
};

std::string upperTrimmed(std::string_view text) {
    std::string out = utf8::trimmed(text);
    utf8::toUpper(out);
    return out;
}

// Blanks are kept, unlike in upperTrimmed; newAddressValues cuts the trailing ones at its end.
std::string upper(std::string_view text) {
    std::string out(text);
    utf8::toUpper(out);
    return out;
}

CommaName splitAtComma(std::string_view text, bool withoutCommaIsCompany) {
    CommaName out;
    // The first comma alone divides the text: "LEE, ANN, JR" gives the last name "LEE" and the
    // first part "ANN, JR".
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        // For a company both names stay empty, and the caller takes the name from the file's field
        // itself.
        out.company = withoutCommaIsCompany;
        if (!withoutCommaIsCompany) out.first = utf8::trimmed(text);
        return out;
    }
    out.last = utf8::trimmed(text.substr(0, comma));
    out.first = utf8::trimmed(text.substr(comma + 1));
    return out;
}

void person(AddressValues& v, std::string_view firstPart, std::string_view last) {
    // initialRule divides the first part into first name and initial. Company is left alone, and
    // while it is empty addressText shows the person.
    const FirstName name = initialRule(firstPart);
    v[First] = name.first;
    v[Initial] = name.initial;
    v[Last] = upperTrimmed(last);
}

std::string trimmedValue(const std::string& text) { return utf8::trimmed(text); }

}  // namespace

// The NULL word is taken out before the upper-casing, so withoutNullWord sees the text as the file
// wrote it.
std::string nullRule(std::string_view text) { return upperTrimmed(withoutNullWord(text)); }

CommaName commaNameRule(std::string_view text) { return splitAtComma(text, true); }
CommaName twoFileNameRule(std::string_view text) { return splitAtComma(text, false); }

std::string shortPostalCode(std::string_view text) {
    const std::string t(text);
    // The text is not trimmed here, so the caller passes it trimmed: "501" becomes "00501", while
    // "501 " would count four characters and stay.
    return utf8::charCount(t) == 3 ? "00" + t : t;
}

std::string twoFileTelephone(std::string_view text, std::string_view salesTelephone) {
    // This comparison ignores case and outer blanks, so " null " also gives the empty mask.
    if (upperTrimmed(text) == "NULL" || telephoneCharacters(text) == "0") return kEmptyTelephone;
    return telephoneFormat(text, salesTelephone);
}

std::string threePartTelephone(std::string_view area, std::string_view exchange,
                               std::string_view number) {
    // Area "416", exchange "555" and number "123" give "416-555-0123"; an area of "0416" is cut to
    // "041".
    const auto part = [](std::string_view p, size_t width) {
        const std::string t = utf8::trimmed(p);
        return utf8::charCount(t) >= width ? std::string(utf8::leftChars(t, width))
                                           : utf8::padLeft(t, width, "0");
    };
    const std::string a = part(area, 3), b = part(exchange, 3), c = part(number, 4);
    // Blank parts have become zeros by now, so three blank parts and three parts of zeros both end
    // as the empty mask.
    if (a + b + c == "0000000000") return kEmptyTelephone;
    return a + "-" + b + "-" + c;
}

// The caller keeps n within 0 to 15; it is not checked here.
std::string addressField(int n) { return "cu" + std::to_string(102 + n); }

AddressValues newAddressValues(AddressSource source,
                               const std::function<std::string(const std::string&)>& text,
                               const std::string& country, std::string_view salesTelephone) {
    // All values start empty, and those a branch does not set stay so. No branch sets Fax, for
    // one. An accepted change writes all sixteen, the empty ones too.
    AddressValues v;
    const auto ut = [&](const char* field) { return upperTrimmed(text(field)); };
    const auto tel = [&](const char* field) { return telephoneFormat(text(field), salesTelephone); };
    switch (source) {
        case AddressSource::Reynolds:
            // Field tran204 is the whole company name when the mark is "B", and otherwise the last
            // name of a person.
            if (utf8::trimRight(text("tran205")) == "B")
                v[Company] = ut("tran204");
            else
                person(v, text("tran203"), text("tran204"));
            v[Address1] = ut("tran207");
            v[Address2] = ut("tran208");
            v[City] = ut("tran209");
            v[Province] = ut("tran210");
            v[Postal] = ut("tran211");
            // The field numbers run the other way round here: tran213 is the home telephone and
            // tran212 the business one.
            v[Home] = tel("tran213");
            v[Business] = tel("tran212");
            v[Other] = tel("tran238");
            v[Email] = text("tran214");
            break;
        case AddressSource::TwoFile: {
            const CommaName name = twoFileNameRule(text("tran404"));
            person(v, name.first, name.last);
            // This source can fill both the person and the company; addressText then shows the
            // company alone.
            v[Company] = withoutAnyNullWord(text("tran405"));
            v[Address1] = nullRule(text("tran406"));
            v[City] = nullRule(text("tran407"));
            v[Province] = nullRule(text("tran408"));
            v[Postal] = nullRule(text("tran409"));
            v[Home] = twoFileTelephone(text("tran410"), salesTelephone);
            v[Business] = twoFileTelephone(text("tran411"), salesTelephone);
            v[Other] = twoFileTelephone(text("tran412"), salesTelephone);
            v[Further] = twoFileTelephone(text("tran413"), salesTelephone);
            v[Email] = withoutNullWord(text("tran414"));
            break;
        }
        case AddressSource::Wendrova: {
            const CommaName name = commaNameRule(text("tran101"));
            if (name.company)
                v[Company] = ut("tran101");
            else
                person(v, name.first, name.last);
            v[Address1] = ut("tran102a");
            v[Address2] = ut("tran102b");
            v[City] = ut("tran103");
            v[Province] = ut("tran104");
            // Trimming comes first, so that the three characters are counted without padding.
            v[Postal] = shortPostalCode(ut("tran105"));
            v[Home] = tel("tran106");
            v[Business] = tel("tran107");
            break;
        }
        case AddressSource::AutoSoft:
            // A row is a person when tran100d is "I" and tran103 does not contain "INTERNAL";
            // otherwise tran103 is taken as the company. Both tests respect case.
            if (text("tran103").find("INTERNAL") == std::string::npos &&
                utf8::trimRight(text("tran100d")) == "I") {
                v[First] = upper(text("tran100a"));
                v[Initial] = upper(text("tran100c"));
                v[Last] = upper(text("tran100b"));
            } else {
                v[Company] = ut("tran103");
            }
            v[Address1] = ut("tran104");
            v[City] = ut("tran105");
            v[Province] = ut("tran106");
            v[Postal] = ut("tran107");
            v[Home] = threePartTelephone(text("tran109"), text("tran110"), text("tran111"));
            v[Business] = threePartTelephone(text("tran112"), text("tran113"), text("tran114"));
            v[Email] = text("tran108");
            break;
    }
    v[Country] = country;
    // Each value as its field will hold it, so that a long value compares
    // equal once written.
    for (int n = 0; n < kAddressFields; ++n)
        v[size_t(n)] = std::string(utf8::trimRight(utf8::leftChars(v[size_t(n)], kWidths[size_t(n)])));
    return v;
}

std::string addressText(const AddressValues& v) {
    // Both sides of the comparison pass through this trimming, so padding in the stored fields
    // does not count as a difference.
    const auto t = [&](Field f) { return trimmedValue(v[f]); };
    // Trimming after each join keeps a missing initial from leaving two blanks: "ANN", "" and
    // "LEE" give "ANN LEE".
    const std::string name =
        t(Company).empty()
            ? utf8::trimmed(utf8::trimmed(t(First) + " " + t(Initial)) + " " + t(Last))
            : t(Company);
    return name + "\n" + t(Address1) + " " + t(Address2) + "\n" + t(City) + ", " + t(Province) +
           "   " + t(Postal) + "\n" + "TEL: " + t(Home) + "   EMAIL: " + t(Email);
}

std::string customerVinKey(const std::string& company, std::string_view vin) {
    // Company "ABC" and VIN "VIN1" give "ABC  VIN1" filled up with blanks to 22 characters, the
    // form in which the record's two padded fields are compared.
    const std::string vin17(utf8::trimRight(utf8::leftChars(vin, kVinWidth)));
    if (vin17.empty()) return {};
    return utf8::padRight(company, kCompanyWidth).substr(0, kCompanyWidth) +
           utf8::padRight(vin17, kVinWidth);
}

std::optional<AddressCustomer> addressCustomer(db::Cursor& cu001, const std::string& company,
                                               std::string_view vin) {
    const std::string key = customerVinKey(company, vin);
    if (key.empty()) return std::nullopt;  // a blank VIN is no key
    if (cu001.order() != "CU001A") cu001.setOrder("CU001A");
    long long last = 0;
    // seek finds the first record of the key and the walk ends at the first other key. Deleted
    // records are passed over, and each live one replaces the one before, so the last remains.
    for (bool any = cu001.seek(key);
         any && !cu001.eof() && cu001.padded("cu100") + cu001.padded("cu101") == key; cu001.skip())
        if (!cu001.isDeleted()) last = cu001.recno();
    if (last == 0) return std::nullopt;
    // The walk has moved past the match, so the cursor goes back before the fields are read.
    cu001.go(last);
    AddressCustomer c;
    c.recno = last;
    c.vin = cu001.text("cu101");
    c.customer = cu001.text("cu1d9");
    c.code = utf8::trimmed(cu001.text("cu1b9"));
    // The code is tested on the last live record alone. If that one is sold there is no customer,
    // even when an earlier record of the VIN is not sold.
    if (c.code == customers::kSoldCode) return std::nullopt;
    for (int n = 0; n < kAddressFields; ++n) c.values[size_t(n)] = cu001.text(addressField(n));
    return c;
}

// Both texts are those stored when the change was proposed. Asking again therefore needs a new
// proposal from a fresh addressCustomer, or the old address would be shown as the present one.
std::string AddressChange::question(bool askedAgain) const {
    return std::string(askedAgain ? "ANOTHER USER CHANGED THIS CUSTOMER MEANWHILE: NOTHING WAS "
                                    "WRITTEN. ASKED AGAIN WITH THE CUSTOMER AS IT IS NOW:\n\n"
                                  : "") +
           "DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n" +
           (reactivates() ? "  (PLUS, RE-ACTIVATE CUSTOMER)\n" : "") + "\n  FROM: " + oldText +
           "\n\n  TO: " + newText;
}

std::optional<AddressChange> proposedChange(const AddressCustomer& customer,
                                            const AddressValues& values) {
    // The values follow the order of the struct's members; the two texts are both strings, so
    // swapping them would still compile.
    AddressChange change{customer, values, addressText(customer.values), addressText(values)};
    // The texts decide, not the values: a difference in country, fax or business telephone alone
    // offers no change.
    if (change.oldText == change.newText) return std::nullopt;
    return change;
}

AddressWrite writeAddressChange(db::Session& session, db::Cursor& cu001,
                                const AddressChange& change, const AddressChangeContext& context) {
    // The log row and the customer record are separate writes and must be undone together when one
    // fails.
    if (!session.inTransaction())
        throw db::DbError(db::err::kStorageError, "a change of address needs a unit of work");
    cu001.go(change.customer.recno);
    if (!cu001.lock()) return AddressWrite::Held;
    // Reading again after the lock is what makes the comparison hold: from here on another user
    // cannot change the record before it is written.
    cu001.refresh();
    // All sixteen fields are compared, so another user's change to the fax alone also gives
    // Changed, although the question does not show that field.
    AddressValues now;
    for (int n = 0; n < kAddressFields; ++n) now[size_t(n)] = cu001.text(addressField(n));
    if (cu001.isDeleted() || now != change.customer.values ||
        utf8::trimmed(cu001.text("cu1b9")) != change.customer.code)
        return AddressWrite::Changed;

    db::FieldValues log = {{"cx100", Value::character(context.company)},
                           {"cx101", Value::character(change.customer.vin)},
                           {"cxdate", Value::date(context.today)}};
    db::FieldValues fields;
    for (int n = 0; n < kAddressFields; ++n) {
        // For the city, position 6, the new value goes to cx108, the old one to cx108i, and the
        // new one to cu108 of the customer.
        const std::string cx = "cx" + std::to_string(102 + n);
        log.emplace_back(cx, Value::character(change.values[size_t(n)]));
        log.emplace_back(cx + "i", Value::character(now[size_t(n)]));
        fields.emplace_back(addressField(n), Value::character(change.values[size_t(n)]));
    }
    {
        db::ScopedTable cx001(session, kChangeOfAddressTable, db::ScopedTable::privateAlias("imp_cx"),
                              db::ScopedTable::Scope{"", false, false, true});
        cx001->append(log);
    }
    cu001.replace(fields);
    if (change.reactivates()) {
        // The record was locked above, so a refusal here is an error in the program and not
        // another user's hold; it is thrown, not returned as Held.
        if (!customers::clearRetirementMark(session, change.customer.recno))
            throw std::logic_error("a locked customer record refused its re-activation");
        // The mark was cleared by record number through the session and not through this cursor,
        // so the cursor reads the record again before writing more.
        cu001.refresh();
        // The old date is emptied first; without an engine it stays empty.
        cu001.replace("cu157", Date());
        if (context.engine)
            marketing::calc_next_due_date(cu001, *context.engine, marketing::DueDateForm::Import);
        // These two are blanked last, after the date has been computed, so they are blank whatever
        // that step did.
        cu001.replace({{"cu1b7", Value::character("")}, {"cu1b8", Value::character("")}});
    }
    return AddressWrite::Written;
}

}  // namespace torq::import
