// The letter merge: one template text and one customer's values make the
// finished letter. The dates of a letter in its language and the month
// names, for the service and sales letters and the advertising letters.
//
// The placeholders, exact and case-sensitive, and what replaces them:
//   {Customer Name}      first name, blank, last name; with middle initials
//                        first name, blank, initials, blank, last name
//   {Company Name}       the customer's company name       (*)
//   {Address Line I}     address line 1                    (*)
//   {Address Line II}    address line 2                    (*)
//   {City} {Province}    city, province or state
//   {Postal Code}        postal or ZIP code, with one extra line break when
//                        the letter prints the company picture (company
//                        options 19, 20 or 21 on) and an address line of the
//                        template was removed (*)
//   {VIN} {Year} {Make} {Model}   the vehicle: cu101, cu145, cu146, cu147
//   {Date}               today plus the day offset, in the template's language
//   {Next Due Date}      the next service due date cu157, in that language
//   {Months} {Mileage}   the next schedule step: months cu155, distance cu156
//   {Salesperson} {Sales Manager} {Service Advisor}
//                        the names of the record's salesperson, sales
//                        manager and service advisor
//   {Message}            the company's dated message in force on the letter
//                        date for the template's language
//   {Services}           the next step's service operations, one per line
//   and the company's: {Dealer Name} de101, {Telephone Sales} de108,
//   {Telephone Service} de109, {Telephone Parts} de110, {Fax Sales} de111,
//   {Fax Service} de112, {Fax Parts} de113, {E-Mail} de114,
//   {Dealer Principal} de128, {General Manager} de129,
//   {Secretary Tresurer} de130, {General Reception} de131,
//   {Sales Manager} de132 (where the letter has no record's manager),
//   {F&I Business Manager} de133, {Pre-Owned Car Manager} de134,
//   {Body Shop Manager} de135, {Service Manager} de136,
//   {Appointment Co-Ordinator} de137, {Warranty Clerk} de138,
//   {Cashier} de139, {Shop Foreman} de140, {Parts Manager} de141,
//   {Parts Assistant} de142.
// (*) A blank company name or address line removes its placeholder with the
// line break after it (CR LF, CR or LF), so a placeholder alone on its line
// leaves no empty line; where no line break follows, it is removed alone.
//
// Every value goes in as text, leading and trailing blanks removed. The
// template is read once from start to end: a value is never read again for
// placeholders, nothing in a template is evaluated, and any text in braces
// that is not listed above stays in the letter as written.
#pragma once

#include <map>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::marketing {

// The French, Italian and Spanish names of the month of `d` with a capital
// initial ("Février", "Febbraio", "Febrero"); today's month for the empty
// date.
std::string fmt_month(Date d);
std::string fmt_month_it(Date d);
std::string fmt_month_sp(Date d);

// `d` written for a letter in `language` (any case): "FR" "Le 5 Mars 2024",
// "SP" "5 de Marzo del 2024", "IT" "5 Marzo 2024", any other "March 5,
// 2024". "" for the empty date.
std::string letterDate(Date d, std::string_view language);

// One company placeholder and the de001 field that fills it.
struct CompanyPlaceholder {
    const char* placeholder;
    const char* field;
};
// The company's placeholders in their order, {Dealer Name} to
// {Parts Assistant}.
const std::vector<CompanyPlaceholder>& companyPlaceholders();

// What one letter is made of.
struct LetterValues {
    std::string firstName, initials, lastName;
    std::string companyName, address1, address2, city, province, postalCode;
    std::string vin, year, make, model;
    Date nextDue;
    std::string months, mileage;
    std::string salesperson, serviceAdvisor;
    // The record's sales manager; when empty the company's (de132) is used.
    std::string salesManager;
    std::string message, services;
    // The company's values by de001 field name ("de101" ...).
    std::map<std::string, std::string> company;
    // Today, the day offset of {Date}, and the template's language.
    Date today;
    int dayOffset = 0;
    std::string language;
    // Company option 19, 20 or 21 on (the letters print the company picture).
    bool pictureOptions = false;
};

// The customer's name as the letters write it (see {Customer Name}).
std::string customerName(const LetterValues& values);

// The letter of `text` filled in with `values`.
std::string mergeLetter(std::string_view text, const LetterValues& values);

// Each placeholder of `by` in `text` replaced by its value, the template
// read once from start to end; a blank {Company Name}, {Address Line I} or
// {Address Line II} takes the line break after it along (see above). Any
// other text in braces stays as written.
using Placeholders = std::unordered_map<std::string_view, std::string>;
std::string fillPlaceholders(std::string_view text, const Placeholders& by);

// The company's placeholders ({Dealer Name} ...) with the trimmed values of
// `company` by de001 field; blank for a field it lacks.
Placeholders companyValues(const std::map<std::string, std::string>& company);

// The postal code as {Postal Code} puts it into `text` with the values
// `by`: trimmed, and followed by one CR LF when `pictureOptions` and the
// template holds {Address Line I} or {Address Line II} whose value is blank.
std::string postalCodeText(std::string_view text, const Placeholders& by, std::string_view postal,
                           bool pictureOptions);

}  // namespace torq::marketing
