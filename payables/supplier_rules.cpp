// The supplier rules: reading a supplier, its code families, cheque names
// and addresses, terms, tax rates and default distribution.
#include "payables/supplier_rules.h"

#include <algorithm>

#include "payables/distribution_lines.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::trimmed;

bool blank(const std::string& text) {
    return trimmed(text).empty();
}

// "city, province   postal   ", each part only when not blank; the comma
// only when a province or postal code follows the city.
std::string cityLine(const ChequeAddress& a) {
    std::string out;
    // A postal code without a province still brings the comma, so "Regina" and "S4P 1A1" give
    // "Regina, S4P 1A1   ", while "Regina" alone stays "Regina". The three blanks after the last
    // part are kept.
    if (!blank(a.city))
        out += trimmed(a.city) + (blank(a.province) && blank(a.postal) ? "" : ", ");
    if (!blank(a.province)) out += trimmed(a.province) + "   ";
    if (!blank(a.postal)) out += trimmed(a.postal) + "   ";
    return out;
}

}  // namespace

Supplier readSupplier(const db::Cursor& c) {
    Supplier s;
    s.company = c.text("su100");
    s.code = c.text("su101");
    s.name = c.text("su102");
    s.address1 = c.text("su103");
    s.address2 = c.text("su104");
    s.city = c.text("su105");
    s.province = c.text("su106");
    s.currency = c.text("su107");
    s.postal = c.text("su108");
    s.telephone = c.text("su109");
    s.fax = c.text("su110");
    s.email = c.text("su112");
    s.chequeName = c.text("su114");
    s.terms = static_cast<int>(c.integer("su115"));
    s.discountPercent = c.decimal("su116");
    s.discountDays = static_cast<int>(c.integer("su117"));
    s.termsOnDay = c.logical("su157");
    s.gstRate = c.decimal("su120");
    s.pstRate = c.decimal("su122");
    s.salesTaxRate = c.decimal("su124");
    s.itcRate = c.decimal("su180");
    for (int n = 1; n <= 5; ++n) {
        const DistributionLine& l = distributionLine(n);
        s.defaultAccounts[size_t(n - 1)] = c.text(l.defaultAccount);
        s.defaultPercents[size_t(n - 1)] = c.decimal(l.defaultPercent);
    }
    s.paidThisYear = c.decimal("su167");
    s.accountNumber = c.text("su169");
    s.chequeAddress1 = c.text("su170");
    s.chequeAddress2 = c.text("su171");
    s.chequeCity = c.text("su172");
    s.chequeProvince = c.text("su173");
    s.chequePostal = c.text("su175");
    s.hasBankAccount = !blank(c.text("su181"));
    s.recno = c.recno();
    return s;
}

std::optional<Supplier> find_supplier(db::Session& session, std::string_view company,
                                      std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(code);
    detail::ScopedTable suppliers(session, "su001", "SU001A");
    // Both parts are padded to their full field width, so the key is complete: the code "AB" is
    // sought with its blanks and cannot stop at "ABC".
    if (!suppliers->seek(detail::padded(c, kCompanyWidth) + detail::padded(s, kSupplierWidth)))
        return std::nullopt;
    return readSupplier(*suppliers);
}

bool isPayeeCode(std::string_view code) {
    const std::string c = detail::trimmedRight(code);
    // The length is tested first, so c[0] is read only when there are five characters. Only
    // trailing blanks were dropped: " +001" fails here on its leading blank.
    if (c.size() != 5 || c[0] != '+') return false;
    for (size_t i = 1; i < 5; ++i)
        if (c[i] < '0' || c[i] > '9') return false;
    return true;
}

std::string next_payee_code(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    detail::ScopedTable suppliers(session, "su001", "SU001A");
    // A partial key, the padded company and "+", to start at the company's first code beginning
    // with "+".
    const std::string key = detail::padded(c, kCompanyWidth) + "+";
    int last = 0;
    // The result of the seek is not used; the loop's own tests decide whether the row reached
    // still belongs to the company and begins with "+". If none does, `last` stays 0 and the
    // result is "+0001".
    for (suppliers->seek(key);
         !suppliers->eof() && suppliers->padded("su100") == detail::padded(c, kCompanyWidth) &&
         suppliers->text("su101").rfind('+', 0) == 0;
         suppliers->skip()) {
        const std::string code = suppliers->text("su101");
        // A code such as "+12" is passed over without ending the walk. Gaps are not filled:
        // "+0001" and "+0007" give "+0008".
        if (isPayeeCode(code)) last = std::max(last, std::stoi(code.substr(1)));
    }
    // Tested before the code is built, since 10000 would need a fifth digit. Nothing is written or
    // reserved here, so a second call before a supplier is stored under the code returns the same
    // one.
    if (last >= 9999)
        throw PayableError(Refusal::BadCode,
                           "The payee codes \"+0001\" to \"+9999\" are all taken.");
    return "+" + detail::zeroFilled(last + 1, 4);
}

ChequeAddress paymentChequeAddress(const Supplier& s) {
    ChequeAddress a = ordinaryChequeAddress(s);
    if (!blank(s.chequeName)) a.name = s.chequeName;
    // The mailing address replaces the ordinary one as a block, so a blank mailing city stays
    // blank and is not mixed with the ordinary city. A mailing city alone does not switch it, and
    // the name above is chosen independently.
    if (!blank(s.chequeAddress1) || !blank(s.chequeAddress2)) {
        a.address1 = s.chequeAddress1;
        a.address2 = s.chequeAddress2;
        a.city = s.chequeCity;
        a.province = s.chequeProvince;
        a.postal = s.chequePostal;
    }
    return a;
}

ChequeAddress ordinaryChequeAddress(const Supplier& s) {
    return {s.name, s.address1, s.address2, s.city, s.province, s.postal};
}

std::string addressText(const ChequeAddress& a) {
    std::string out;
    if (!blank(a.address1)) out += trimmed(a.address1) + ", ";
    return out + cityLine(a);
}

std::array<std::string, 3> addressLines(const ChequeAddress& a) {
    if (!blank(a.address2)) return {trimmed(a.address1), trimmed(a.address2), cityLine(a)};
    return {trimmed(a.address1), cityLine(a), ""};
}

Date dueDate(const Supplier& s, const Date& date) {
    if (!s.termsOnDay) return date.addDays(s.terms);
    // December rolls into January of the next year: with day 15, a document of 10 December 2024 is
    // due on 15 January 2025.
    const int year = date.month() == 12 ? date.year() + 1 : date.year();
    const int month = date.month() == 12 ? 1 : date.month() + 1;
    // Terms of 0 become the 1st and 31 becomes the 30th, a day that February alone lacks. February
    // stops at 28 in leap years too, so 30 with a document of 15 January 2024 gives 28 February
    // 2024.
    int day = std::clamp(s.terms, 1, 30);
    if (month == 2) day = std::min(day, 28);
    return Date::fromYmd(year, month, day);
}

Date discountDate(const Supplier& s, const Date& date) {
    // Both must be zero for no date. A percentage with zero days gives the document's own date.
    if (s.discountPercent.sign() == 0 && s.discountDays == 0) return Date();
    return date.addDays(s.discountDays);
}

TaxRates invoiceTaxRates(const Supplier& s, std::string_view country) {
    if (detail::trimmed(country) == "USA") return {s.salesTaxRate, Decimal(), Decimal()};
    return {s.gstRate, s.pstRate, s.itcRate};
}

std::array<DefaultLine, 5> defaultDistribution(const Supplier& s) {
    std::array<DefaultLine, 5> lines;
    // Blank accounts keep their place, so element i is still line i + 1.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = {s.defaultAccounts[i], s.defaultPercents[i]};
    return lines;
}

}  // namespace torq::payables
