// The new customer record of the dealer-system import's pipelines.
#include "import/new_customer.h"

#include <QString>
#include <QTime>

#include "framework/app_globals.h"
#include "import/address_change.h"
#include "import/sales_pipeline.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"

namespace torq::import {

namespace {

// Reads a company's settings and fills the values of new customer rows from them; appending the
// row is left to the caller. loadSettings builds the CompanySettings that makeKept and
// startNewCustomer work from. A record goes through startNewCustomer first and mapCustomerInputs
// second, on the same NewRecord, because setting a field again replaces its value: cu101 first
// holds the number and then the VIN.
constexpr size_t kCompanyWidth = 5, kMakeWidth = 20;
// Company option 64: the makes of fi004 keep the other makes out.
constexpr int kMakeTestOption = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Table keys are compared at full width, so "12" as a company becomes "12" and three blanks.
std::string keyPart(std::string_view text, size_t width) { return utf8::padRight(text, width); }
std::string upperTrimmed(std::string_view text) {
    std::string out = utf8::trimmed(text);
    utf8::toUpper(out);
    return out;
}

}  // namespace

CompanySettings loadSettings(db::Session& session, const std::string& company,
                             const std::string& country, const std::string& companyOptions) {
    CompanySettings s;
    {
        db::ScopedTable de001(session, "de001", "imp_de001", "DE001A");
        de001->seek(keyPart(company, kCompanyWidth));
        // A company without its settings row reads blanks and zeros.
        s.salesTelephone = de001->text("de108");
        s.defaults.emplace_back("cu118", de001->value("de115"));
        // The field numbers run in step: n = 0 takes de116 to cu133, n = 9 takes de125 to cu142.
        for (int n = 0; n < 10; ++n)
            s.defaults.emplace_back("cu" + std::to_string(133 + n),
                                    de001->value("de" + std::to_string(116 + n)));
        s.defaults.emplace_back("cu143", Value::logical(!de001->decimal("de1o2").isZero()));
        // "CY" is tested before the country, so a "CY" company in the USA gets 5000, not 12000.
        long long yearly = 20000;
        if (de001->text("de1g3") == "CY")
            yearly = 5000;
        else if (country == "USA")
            yearly = 12000;
        s.defaults.emplace_back("cu158", Value::numeric(Decimal::fromInt(yearly)));
        s.defaults.emplace_back("cu1g8", de001->value("de1c1"));
        s.defaults.emplace_back("cu1h2", de001->value("de1j3"));
    }
    {
        db::ScopedTable mt001(session, "mt001", "imp_mt001", "MT001A");
        const std::string companyKey = keyPart(company, kCompanyWidth);
        // The seek lands on the company's first row and the walk ends at the first row of another
        // company.
        for (mt001->seek(companyKey); !mt001->eof() && mt001->padded("mt100") == companyKey;
             mt001->skip()) {
            const std::string code = utf8::trimmed(mt001->text("mt101"));
            // A prefix test; modelTypeFor cuts three characters off the code and relies on it.
            if (code.rfind("PR-", 0) != 0) continue;
            ModelYearType t{code, mt001->value("mt101"), {}};
            for (int n = 0; n < 10; ++n)
                t.followUp.emplace_back("cu" + std::to_string(133 + n),
                                        mt001->value("mt" + std::to_string(103 + n)));
            s.modelTypes.push_back(std::move(t));
        }
    }
    s.filters = marketing::CompanyFilters::load(session, company);
    // The test is switched on when at least one make is not empty. A list of empty makes leaves it
    // off, and makeKept then keeps every make.
    if (framework::optionAllowed(QString::fromStdString(companyOptions),
                                 kMakeTestOption) &&
        s.filters.vehicle)
        for (const std::string& m : s.filters.vehicle->makes) s.makeTest = s.makeTest || !m.empty();
    return s;
}

// The result points into `types` and is valid while that vector is unchanged; null means that no
// type fits. For 2005, "PR-00" (up to 2000) is passed over and "PR-05" matches. No lower limit is
// tested, so a year of 0 takes the first usable type.
const ModelYearType* modelTypeFor(const std::vector<ModelYearType>& types, long long year) {
    for (const ModelYearType& t : types) {
        const std::string_view digits = std::string_view(t.code).substr(3);
        if (digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1])) continue;
        const int n = (digits[0] - '0') * 10 + (digits[1] - '0');
        // 11 to 98 stand for no year here: they give -1 and the type is passed over.
        const long long upTo = n == 99 ? 1999 : n <= 10 ? 2000 + n : -1;
        if (upTo >= 0 && year <= upTo) return &t;
    }
    return nullptr;
}

// The vehicle filter is read without a test of its own, because loadSettings sets makeTest only
// when that filter exists.
bool makeKept(const CompanySettings& settings, std::string_view make) {
    if (!settings.makeTest) return true;
    // Cut and right-trimmed before comparing; upper and lower case still count as different.
    const std::string cut(utf8::trimRight(utf8::leftChars(make, kMakeWidth)));
    for (const std::string& m : settings.filters.vehicle->makes)
        if (m == cut) return true;
    return false;
}

std::string clockTime() { return QTime::currentTime().toString("hh:mm:ss").toStdString(); }

void startNewCustomer(NewRecord& r, const CompanySettings& settings, const std::string& company,
                      const std::string& number, long long modelYear, Date today,
                      const std::string& timeOfDay) {
    r.text("cu100", company);
    r.text("cu101", number);
    r.text("cu1d9", number);
    // Defaults.
    for (const auto& [field, value] : settings.defaults) r.set(field, value);
    // Comes after the company's defaults so that the type's follow-up values replace theirs in
    // cu133 to cu142.
    if (const ModelYearType* t = modelTypeFor(settings.modelTypes, modelYear)) {
        r.set("cu150", t->type);
        for (const auto& [field, value] : t->followUp) r.set(field, value);
    }
    r.set("cu162", Value::date(today));
    r.text("cu174", "LOCATION");
    r.set("cu175", Value::date(today));
    r.text("cu176", timeOfDay.empty() ? clockTime() : timeOfDay);
    r.text("cu178", "NC");
    for (const char* flag : {"cu182", "cu188", "cu1k4", "cu1p4", "cu1e2", "cu1e3"})
        r.set(flag, Value::logical(true));
    r.text("cu191", "CASH");
    r.text("cu1p3", "WALK IN");
}

// Names given apart are only upper-cased; otherwise initialRule splits the initial off the first
// name.
FirstName personName(const CustomerInputs& in) {
    if (!in.namesGiven) return initialRule(in.firstName);
    FirstName name{in.firstName, in.initial};
    utf8::toUpper(name.first);
    utf8::toUpper(name.initial);
    return name;
}

std::string personLastName(const CustomerInputs& in) {
    std::string last = in.namesGiven ? in.lastName : upperTrimmed(in.lastName);
    if (in.namesGiven) utf8::toUpper(last);
    return last;
}

// Telephones given in their final form pass through unchanged; the others are formatted, with
// `salesTelephone` at hand for a number that lacks its area code.
std::string customerTelephone(const CustomerInputs& in, std::string_view text,
                              std::string_view salesTelephone) {
    if (in.telephonesGiven) return std::string(text);
    return in.nullTelephones ? twoFileTelephone(text, salesTelephone)
                             : telephoneFormat(text, salesTelephone);
}

void mapCustomerInputs(NewRecord& r, const CustomerInputs& in, std::string_view salesTelephone) {
    r.text("cu1i8", in.salutation);
    // A business leaves cu102 to cu104 unset, and a person leaves cu105 unset unless
    // companyBesideName is given.
    if (in.business) {
        r.text("cu105", upperTrimmed(in.companyName));
    } else {
        const FirstName name = personName(in);
        r.text("cu102", name.first);
        r.text("cu103", name.initial);
        r.text("cu104", personLastName(in));
        if (in.companyBesideName) r.text("cu105", *in.companyBesideName);
    }
    // Replaces the customer number that startNewCustomer put in cu101; cu1d9 still holds it.
    r.text("cu101", in.vin);
    r.text("cu106", upperTrimmed(in.address1));
    r.text("cu107", upperTrimmed(in.address2));
    r.text("cu108", upperTrimmed(in.city));
    r.text("cu109", upperTrimmed(in.province));
    // Trimmed first, because the short form is recognised by its length.
    r.text("cu111", in.shortPostalCode ? shortPostalCode(upperTrimmed(in.postalCode))
                                       : upperTrimmed(in.postalCode));
    r.text("cu110", in.country);
    r.text("cu117", in.email);
    r.set("cu145", Value::numeric(Decimal::fromInt(in.modelYear)));
    r.text("cu146", in.make);
    // The second model is used only when the first is empty.
    r.text("cu147", in.model1.empty() ? in.model2 : in.model1);
    const auto telephone = [&](const std::string& t) {
        return customerTelephone(in, t, salesTelephone);
    };
    r.text("cu112", telephone(in.homeTelephone));
    r.text("cu113", telephone(in.businessTelephone));
    if (in.hasOtherTelephone) r.text("cu114", telephone(in.otherTelephone));
    if (in.furtherTelephone) r.text("cu115", telephone(*in.furtherTelephone));
}

}  // namespace torq::import
