// What the lookup-table screens and the look-up combos list, read headless:
// the country, language and service-code lists, a service code's details,
// the entries of the eight look-up combos in their named work cursors, and
// the unique text by which a deleted lookup row stops matching its key.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::shell {

using ListRows = QList<QStringList>;

// One entry per currency code of cr001 (every company, deleted rows left
// out), sorted by code: code C(3), name C(30). Empty without currencies.
ListRows countryRows(db::Session& session);
// "EN" "ENGLISH", "FR" "FRENCH", "SP" "SPANISH", "IT" "ITALIAN", "PT"
// "PORTUGUESE".
ListRows languageRows();

// The service operations of `company` in their first order (deleted rows
// left out): the code sr102 and the first line of the description sr103
// (at most 60 characters).
ListRows serviceCodeRows(db::Session& session, const std::string& company);
// The first entry of serviceCodeRows whose code is `code`, read alone;
// nullopt when none is.
std::optional<QStringList> serviceCodeRow(db::Session& session, const std::string& company,
                                          const QString& code);
// A service code's details, found by company and code; empty texts and
// zero amounts, found false, when no operation has the code.
struct ServiceDetails {
    bool found = false;
    QString description;  // first line of sr103
    Decimal price;        // sr111
    Decimal labour;       // sr112
};
ServiceDetails serviceDetails(db::Session& session, const std::string& company,
                              const std::string& code);

// The make and model types of mt001 (every row, deleted rows left out), in
// its first order: code mt101 and description mt102. The session's
// selected alias is the same afterwards.
ListRows makeAndModelTypeRows(db::Session& session);

// The look-up combos. Each fills a work cursor of its own name in the
// session (replacing one of that name) and answers its entries, first
// column bound. The session's exact and deleted settings are those it had
// before; the reads hide deleted rows and compare exactly on their own.
enum class LookupList {
    Province,
    Make,
    InteriorColour,
    ExteriorColour,
    Country,
    Honorific,
    Language,
    Sex
};
struct LookupListShape {
    const char* cursor;  // "PROV", "make", ...
    int columns;         // columns shown
};
LookupListShape lookupListShape(LookupList list);
// `company` is the connected company's code; only the make list reads it.
ListRows fillLookupList(db::Session& session, LookupList list, const std::string& company);
// True for the lists over tables that can grow large (provinces, countries,
// colours), whose entry for a code is read alone by lookupListRow.
bool readsLookupListAlone(LookupList list);
// The first entry of such a list whose first column is `code`, as
// fillLookupList would give it, read without the rest of the list and
// without its work cursor; nullopt when the list has none (or is not such
// a list). The session's settings and selected alias stay as they were.
std::optional<QStringList> lookupListRow(db::Session& session, LookupList list,
                                         const QString& code);

}  // namespace torq::shell
