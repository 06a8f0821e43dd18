// The company settings tables of every company database: the settings
// record de001, the second settings record de002 and the keyed settings
// de000. Declared once here; the settings screen and every reader take
// their layout from these declarations.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::framework {
struct AppGlobals;
}

namespace torq::shell {

inline constexpr int kCompanyCodeWidth = 5;
inline constexpr int kSettingKeyWidth = 3;

// Declares de001, de002 and de000 for the company database. Throws DbError
// when they are declared already.
void declareSettingsTables(db::Catalogue& catalogue);

// The de001 fields grouped as the settings screen shows them: every
// declared field is in exactly one section, in declaration order.
struct SettingsSection {
    QString title;
    std::vector<std::string> fields;
};
const std::vector<SettingsSection>& de001Sections();

// True for a de001 field that holds a tax percentage (every number of the
// Taxes section); a tax percentage is never below 0.
bool isTaxRate(const std::string& field);

// The keys of de000 that the screens read and write, each with what it
// remembers. The callers only seek and replace these rows, never create
// them, so every company gets one row per key (see ensureCompanySettings).
struct KeyedSetting {
    const char* key;  // three characters
    const char* meaning;
};
const std::vector<KeyedSetting>& de000Keys();

// `dedata` of the company's de000 row under `key`, as stored (padded);
// none without a live row.
std::optional<std::string> keyedSetting(db::Session& session, std::string_view company,
                                        std::string_view key);
// Replaces `dedata` of that row with `text`, in a unit of work of its own
// (or the session's open one); the row is never created. False without it.
bool replaceKeyedSetting(db::Session& session, std::string_view company, std::string_view key,
                         const std::string& text);

// What a new company starts with; everything else takes the field's
// empty value or the default written by ensureCompanySettings.
struct NewCompany {
    QString code = "00001";  // de100, at most 5 characters
    QString name = "NEW COMPANY";
    QString dealerType = "NV";  // "NV", "UV", "RV", "CY" or "MA"
    QString country = "CAN";
    QString province = "ON";
    int yearEndMonth = 12;  // de1g6, 1 to 12
    int fiscalYear = 0;     // de1g7; 0: the calendar year in which today's period 12 falls
};

// Makes sure a company database holds every settings row: the first de001
// row (from `company` when the table is empty), the de002 row, and one de000
// row per known key under the company code of de001. Rows that exist are
// left as they are. Runs as one unit of work in `session`; throws DbError
// (nothing added then). Returns true when it added a row.
bool ensureCompanySettings(db::Session& session, const NewCompany& company = {});

// The company globals from the first rows of de001 and de002: the code,
// name, one-line address, dealer type, country, province, company options
// and the path prefixes of the vehicle stock, the repair-order history and
// the second company, the menu switch glhidemenu and the mail globals
// (readMailGlobals). Globals the tables cannot give (an empty table) become
// empty. Throws DbError when the tables cannot be opened.
void readCompanyGlobals(db::Session& session, framework::AppGlobals& globals);

// The company's name `de101` and its address on one line (`gcaddress`: the
// address lines, then the city, province and postal code, joined by ", "),
// from the first row of de001; empty without one.
struct CompanyNameAddress {
    QString name;
    QString address;
};
CompanyNameAddress readCompanyNameAddress(db::Session& session);

// The company's ledger integration switch `de1g9`, from the first row of
// de001 that is not marked deleted; false without one. Opens de001 under an
// alias of its own and closes it again.
bool ledgerIntegrationOn(db::Session& session);

// The company's car maker `de1g4` from the first row of de001, without the
// blanks around it ("KIA", "MAZDA", "DAEWOO", "SUZUKI", "OTHER" or any other
// name); empty without a row. Opens de001 under an alias of its own and
// closes it again; throws DbError when it cannot be opened.
std::string companyMaker(db::Session& session);

}  // namespace torq::shell
