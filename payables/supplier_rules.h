// The supplier record `su001` and its rules, one call each for every
// screen: the code families (card accounts, direct cheque payees), the
// next payee code, the cheque name and address in their two forms, the
// one-line and three-line address texts, the due and discount dates of a
// new invoice, its tax rates and the five default distribution accounts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payables {

// The fields of a supplier row the rules and the payment screens read;
// texts without trailing blanks. The account number `su169` of a card
// account holds only the card number's last four characters.
struct Supplier {
    std::string company;                              // su100
    std::string code;                                 // su101
    std::string name;                                 // su102
    std::string address1, address2;                   // su103, su104
    std::string city;                                 // su105
    std::string province;                             // su106
    std::string currency;                             // su107
    std::string postal;                               // su108
    std::string telephone, fax;                       // su109, su110
    std::string email;                                // su112
    std::string chequeName;                           // su114
    int terms = 0;                                    // su115: days, or the day of the next month
    Decimal discountPercent;                          // su116
    int discountDays = 0;                             // su117
    bool termsOnDay = false;                          // su157
    Decimal gstRate, pstRate, salesTaxRate, itcRate;  // su120, su122, su124, su180
    std::array<std::string, 5> defaultAccounts;       // su118, su158 ... su161
    std::array<Decimal, 5> defaultPercents;           // su162 ... su166
    Decimal paidThisYear;                             // su167
    std::string accountNumber;                        // su169
    std::string chequeAddress1, chequeAddress2;       // su170, su171
    std::string chequeCity, chequeProvince, chequePostal;  // su172, su173, su175
    bool hasBankAccount = false;  // su181 is not blank; the account itself is never read here
    long long recno = 0;
};

// The supplier row at the cursor's current row.
Supplier readSupplier(const db::Cursor& suppliers);
// The company's live supplier of that code (SU001A); none when there is none.
std::optional<Supplier> find_supplier(db::Session& session, std::string_view company,
                                      std::string_view code);

// --- code families ---------------------------------------------------------

// "****1" to "****9": a credit-card account (isCardAccount of payable_lines.h).
// "+" and exactly four digits: a payee added from a direct cheque.
bool isPayeeCode(std::string_view code);
// The next payee code of the company: one more than the highest code of the
// form "+" and four digits ("+0001" when there is none). Codes of another
// form ("+12") do not count. Throws PayableError (Refusal::BadCode) after
// "+9999".
std::string next_payee_code(db::Session& session, std::string_view company);

// --- names and addresses -----------------------------------------------------

// A payee's name and address lines as a cheque prints them.
struct ChequeAddress {
    std::string name;
    std::string address1, address2, city, province, postal;
};
// The payment entry's form: the cheque printing name `su114` when it is not
// blank, else `su102`; the mailing address `su170`, `su171`, `su172`,
// `su173`, `su175` when `su170` or `su171` is not blank, else the ordinary
// address.
ChequeAddress paymentChequeAddress(const Supplier& supplier);
// The form of invoice entry's cheque register row, the automatic payment
// selection and direct cheques: `su102` and `su103` to `su108`.
ChequeAddress ordinaryChequeAddress(const Supplier& supplier);
// One line: address line 1 + ", ", the city + ", " (the comma only when a
// province or postal code follows), the province + three blanks, the
// postal code + three blanks, each part only when not blank.
std::string addressText(const ChequeAddress& address);
// Three lines: address line 1; then address line 2 and the city, province
// and postal code (the form above) when line 2 is not blank, else the
// city, province and postal code and an empty third line.
std::array<std::string, 3> addressLines(const ChequeAddress& address);

// --- a new invoice -------------------------------------------------------------

// The due date of a document dated `date`: with `su157` day `su115` (held
// to 1..30, and to 28 in February) of the month after the document's month;
// else the date plus `su115` days.
Date dueDate(const Supplier& supplier, const Date& date);
// The discount date: the date plus `su117` days when `su116` or `su117` is
// not zero; otherwise none (the empty date).
Date discountDate(const Supplier& supplier, const Date& date);

// The rates of a new invoice: GST `su120`, PST `su122` and the
// ITC-restricted rate `su180`; in a U.S. company (`gccountry` "USA") the
// one rate `su124` in `gst` and zero for the other two.
struct TaxRates {
    Decimal gst, pst, itc;
};
TaxRates invoiceTaxRates(const Supplier& supplier, std::string_view country);

// The default distribution of lines 1 to 5: the account (blank: none) and
// its percentage.
struct DefaultLine {
    std::string account;
    Decimal percent;
};
std::array<DefaultLine, 5> defaultDistribution(const Supplier& supplier);

}  // namespace torq::payables
