// The postal-code look-up: the city, province or state and country of a
// Canadian postal code or a U.S. ZIP code, from the directory cp001.
#pragma once

#include <QString>

namespace torq::db {
class Session;
}

namespace torq::shell {

// Looks `code` up in cp001 by its leading characters, in postal-code order
// (tag CP001D), and writes `city`, `province` and `country` (cp100, cp101,
// cp102 of the first live row found, trailing blanks removed) and sets
// `found`. Without a row they keep what the caller put in them and `found`
// is false.
//
// The search text is the code's first 5 characters when `companyCountry` is
// "USA" or the code begins with a digit, else its first 3 (a Canadian
// forward sortation area); when that finds nothing, the code's own rule (3
// characters for a code beginning with a letter, else 5) is tried once
// more. A shorter code is used whole. Letters are compared in upper case, as
// the directory keeps them. An empty or blank code is not found.
//
// The table is opened in a session of its own on the caller's location and
// closed again, so the caller's session, its selected alias and its
// positions are untouched. Throws DbError when cp001 cannot be opened.
void zipcode(const db::Session& session, const QString& companyCountry, const QString& code,
             QString& city, QString& province, QString& country, bool& found);

}  // namespace torq::shell
