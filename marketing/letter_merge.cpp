// The letter merge, the letter dates and the month names.
#include "marketing/letter_merge.h"

#include <array>

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using Months = std::array<const char*, 12>;

// Fills a letter template with the values of one customer and one company, and writes dates in the
// letter's language. mergeLetter starts from the table of companyValues, lays the customer's
// values over it, works out the postal code once the address lines are known and hands the table
// to fillPlaceholders, which does the replacing in one pass. The month arrays serve the fmt_month
// functions, from which letterDate takes its French, Spanish and Italian names; other languages go
// through cmonth.
constexpr Months kFrench = {"Janvier", "Février",  "Mars",      "Avril",   "Mai",      "Juin",
                            "Juillet", "Août",     "Septembre", "Octobre", "Novembre", "Décembre"};
constexpr Months kItalian = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                             "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
constexpr Months kSpanish = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                             "Julio", "Agosto",  "Setiembre", "Octubre", "Noviembre", "Diciembre"};

// Months count from 1 and the array from 0, so March, month 3, reads names[2]. The empty date is
// replaced before its month is used as an index.
std::string monthOf(const Months& names, Date d) {
    if (d.isEmpty()) d = Date::today();
    return names[size_t(d.month() - 1)];
}

std::string bare(std::string_view text) {
    return utf8::trimmed(text);
}

// The placeholders whose blank value takes its line with it.
bool removesItsLine(std::string_view placeholder) {
    return placeholder == "{Company Name}" || placeholder == "{Address Line I}" ||
           placeholder == "{Address Line II}";
}

// The length of the line break at `at` of `text`: CR LF, CR or LF; 0 when
// none stands there.
size_t lineBreakAt(std::string_view text, size_t at) {
    // CR LF counts as one break of length 2; taking the CR alone would leave the LF behind as an
    // empty line. `at` may equal the text's size, when the placeholder ends the template, and the
    // result is then 0.
    if (at < text.size() && text[at] == '\r')
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    return at < text.size() && text[at] == '\n' ? 1 : 0;
}

}  // namespace

std::string fmt_month(Date d) {
    return monthOf(kFrench, d);
}
std::string fmt_month_it(Date d) {
    return monthOf(kItalian, d);
}
std::string fmt_month_sp(Date d) {
    return monthOf(kSpanish, d);
}

std::string letterDate(Date d, std::string_view language) {
    // This return must stay ahead of the month functions, which put today's month in place of an
    // empty date. A customer without a next due date gets a blank, not a made-up date.
    if (d.isEmpty()) return "";
    std::string lang = bare(language);
    utf8::toUpper(lang);
    const std::string day = std::to_string(d.day()), year = std::to_string(d.year());
    if (lang == "FR") return "Le " + day + " " + fmt_month(d) + " " + year;
    if (lang == "SP") return day + " de " + fmt_month_sp(d) + " del " + year;
    if (lang == "IT") return day + " " + fmt_month_it(d) + " " + year;
    return cmonth(d) + " " + day + ", " + year;
}

const std::vector<CompanyPlaceholder>& companyPlaceholders() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<CompanyPlaceholder> table = {
        {"{Dealer Name}", "de101"},
        {"{Telephone Sales}", "de108"},
        {"{Telephone Service}", "de109"},
        {"{Telephone Parts}", "de110"},
        {"{Fax Sales}", "de111"},
        {"{Fax Service}", "de112"},
        {"{Fax Parts}", "de113"},
        {"{E-Mail}", "de114"},
        {"{Dealer Principal}", "de128"},
        {"{General Manager}", "de129"},
        {"{Secretary Tresurer}", "de130"},
        {"{General Reception}", "de131"},
        {"{Sales Manager}", "de132"},
        {"{F&I Business Manager}", "de133"},
        {"{Pre-Owned Car Manager}", "de134"},
        {"{Body Shop Manager}", "de135"},
        {"{Service Manager}", "de136"},
        {"{Appointment Co-Ordinator}", "de137"},
        {"{Warranty Clerk}", "de138"},
        {"{Cashier}", "de139"},
        {"{Shop Foreman}", "de140"},
        {"{Parts Manager}", "de141"},
        {"{Parts Assistant}", "de142"},
    };
    return table;
}

Placeholders companyValues(const std::map<std::string, std::string>& company) {
    // The map's keys are views, not copies. They point at the string literals of the static table
    // and so outlive the map; a key taken from a temporary string would dangle.
    Placeholders by;
    for (const CompanyPlaceholder& p : companyPlaceholders()) {
        const auto found = company.find(p.field);
        by[p.placeholder] = found == company.end() ? "" : bare(found->second);
    }
    return by;
}

std::string customerName(const LetterValues& values) {
    const std::string first = bare(values.firstName), initials = bare(values.initials),
                      last = bare(values.lastName);
    return initials.empty() ? first + " " + last : first + " " + initials + " " + last;
}

std::string mergeLetter(std::string_view text, const LetterValues& values) {
    // The company's values go in first so that the record's own can replace them. {Sales Manager}
    // is the one placeholder both sides supply.
    Placeholders by = companyValues(values.company);
    by["{Customer Name}"] = customerName(values);
    by["{Company Name}"] = bare(values.companyName);
    by["{Address Line I}"] = bare(values.address1);
    by["{Address Line II}"] = bare(values.address2);
    by["{City}"] = bare(values.city);
    by["{Province}"] = bare(values.province);
    by["{VIN}"] = bare(values.vin);
    by["{Year}"] = bare(values.year);
    by["{Make}"] = bare(values.make);
    by["{Model}"] = bare(values.model);
    by["{Date}"] = letterDate(values.today.addDays(values.dayOffset), values.language);
    by["{Next Due Date}"] = letterDate(values.nextDue, values.language);
    by["{Months}"] = bare(values.months);
    by["{Mileage}"] = bare(values.mileage);
    by["{Salesperson}"] = bare(values.salesperson);
    by["{Service Advisor}"] = bare(values.serviceAdvisor);
    // A blank manager must not overwrite the entry, or the company's de132 set above would be
    // lost.
    if (!bare(values.salesManager).empty()) by["{Sales Manager}"] = bare(values.salesManager);
    by["{Message}"] = bare(values.message);
    by["{Services}"] = bare(values.services);

    by["{Postal Code}"] = postalCodeText(text, by, values.postalCode, values.pictureOptions);
    return fillPlaceholders(text, by);
}

std::string postalCodeText(std::string_view text, const Placeholders& by, std::string_view postal,
                           bool pictureOptions) {
    // An address line removed from the template gives the postal code an
    // extra line break on letters that print the company picture.
    const auto removed = [&](std::string_view placeholder) {
        // A placeholder missing from the map counts as blank, but it must also occur in the
        // template: a blank address the letter never mentions removes no line.
        const auto found = by.find(placeholder);
        return (found == by.end() || found->second.empty()) && text.find(placeholder) != text.npos;
    };
    const bool lineRemoved = removed("{Address Line I}") || removed("{Address Line II}");
    // One break is added even when both address lines are gone: "12345" becomes "12345" plus a
    // single CR LF.
    return bare(postal) + (pictureOptions && lineRemoved ? "\r\n" : "");
}

std::string fillPlaceholders(std::string_view text, const Placeholders& by) {
    std::string out;
    // The 256 is only room for growth, to save reallocations; longer values still fit.
    out.reserve(text.size() + 256);
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        if (open == text.npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const size_t close = text.find('}', open);
        const auto found =
            close == text.npos ? by.end() : by.find(text.substr(open, close - open + 1));
        // For an unknown name or a missing closing brace only the "{" is copied, and the scan
        // resumes right behind it. A real placeholder further on is therefore still found: in "{x
        // {City}" the first brace stays and {City} is replaced.
        if (found == by.end()) {
            out.push_back('{');
            at = open + 1;
            continue;
        }
        at = close + 1;
        // Tests for an empty value, not a blank one, so callers must trim first, as mergeLetter
        // does. With an empty second address line, "{Address Line II}" CR LF "{City}" yields the
        // city alone.
        if (found->second.empty() && removesItsLine(found->first))
            at += lineBreakAt(text, at);
        else
            out.append(found->second);
    }
    return out;
}

}  // namespace torq::marketing
