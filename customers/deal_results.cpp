// Building and decoding the deal sub-forms' result texts.
#include "customers/deal_results.h"

#include <cstdio>

#include "customers/customer_tables.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {

namespace {

// Packs the deal sub-forms' results into fixed-width texts and cuts such texts back into field
// values for cu001, cu002 and cu003. Pieces carry no separators, so a builder and its decoder must
// agree on every width, and a change to one means a change to the other and to the expected total
// width. The decoders touch no table: they return a DealResultFields, left empty when the text
// does not have a length they accept. writeDealResult then stores those fields, making the cu002
// and cu003 rows where needed.
std::string field(const std::string& text, size_t width) {
    return utf8::padRight(text, width).substr(0, width);
}

// Right-aligned with two decimals: 12.5 at width 9 becomes four blanks and "12.50". Unlike
// `field`, it makes no cut of its own, so a figure has to fit its width for the pieces after it to
// keep their places.
std::string amount(const Decimal& v, size_t width) {
    return utf8::padLeft(v.toString(2), width);
}

std::string whole(int v, size_t width) {
    return utf8::padLeft(std::to_string(v), width);
}

std::string piece(const std::string& text, size_t from, size_t width) {
    // A start past the end gives an empty text, where substr alone would throw.
    return from >= text.size() ? std::string() : text.substr(from, width);
}

// Blank text counts as zero, while text that is no number gives nullopt. numberValue turns that
// nullopt into a default Decimal; financeResultFee hands it on to its caller.
std::optional<Decimal> numberIn(const std::string& text) {
    const std::string t(utf8::trim(text));
    if (t.empty()) return Decimal::fromInt(0);
    try {
        return Decimal::parse(t);
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

Value textValue(const std::string& text) {
    return Value::character(text);
}

Value numberValue(const std::string& text) {
    return Value::numeric(numberIn(text).value_or(Decimal()));
}

std::string mdy(Date d) {
    // An empty date keeps the ten characters of a full one, so the pieces after it stay in place.
    if (d.isEmpty()) return "  /  /    ";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return buf;
}

// The blank form written by mdy passes the slash test, but std::stoi then throws on the blanks.
// That exception is a std::logic_error, so the catch turns it back into an empty date.
// "03/15/2024" is read as year 2024, month 3, day 15.
Date fromMdy(const std::string& text) {
    if (text.size() < 10 || text[2] != '/' || text[5] != '/') return Date();
    try {
        return Date::tryYmd(std::stoi(text.substr(6, 4)), std::stoi(text.substr(0, 2)),
                            std::stoi(text.substr(3, 2)));
    } catch (const std::logic_error&) {
        return Date();
    }
}

std::vector<std::string> names(const std::string& first, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(fieldAfter(first, k));
    return out;
}

}  // namespace

std::string financeResult(const std::string& lender, const std::string& transit,
                          const Decimal& vendorFee) {
    // 40 + 10 + 9 characters: the transit starts at offset 40 and the fee at offset 50.
    return field(lender, 40) + field(transit, 10) + amount(vendorFee, 9);
}

DealResultFields applyFinanceResult(const std::string& result) {
    DealResultFields out;
    // Leaving the form blanks both fields, whereas a text that is too short returns no fields and
    // so leaves the stored values alone.
    if (result == "EXIT") {
        // Fifty characters are enough here, because only lender and transit are stored. The fee
        // behind them is not among the fields and is read by financeResultFee, which wants the
        // full width.
        out.cu001 = {{"cu1l8", textValue("")}, {"cu1l9", textValue("")}};
    } else if (result.size() >= 50) {
        out.cu001 = {{"cu1l8", textValue(result.substr(0, 40))},
                     {"cu1l9", textValue(result.substr(40, 10))}};
    }
    return out;
}

std::optional<Decimal> financeResultFee(const std::string& result) {
    if (result.size() != kFinanceResultWidth) return std::nullopt;
    return numberIn(result.substr(50, 9));
}

std::string insuranceResult(const std::string& insurerName, const Decimal& totalPremium,
                            const Decimal& totalCost, const std::string& insurerCode,
                            const std::string& beneficiary) {
    return field(insurerName, 50) + amount(totalPremium, 10) + amount(totalCost, 10) +
           field(insurerCode, 5) + field(beneficiary, 40);
}

DealResultFields applyWorksheetResult(const std::string& result) {
    DealResultFields out;
    if (result.size() != kWorksheetResultWidth) return out;
    // Offsets 0, 9, 15, 24 and 34, 84 characters in all. A blank number piece is stored as zero
    // and a blank date as an empty date.
    out.cu001 = {{"cu1a4", numberValue(result.substr(0, 9))},
                 {"cu1m9", numberValue(result.substr(9, 6))},
                 {"cu1h5", numberValue(result.substr(15, 9))},
                 {"cu1n0", Value::date(fromMdy(result.substr(24, 10)))},
                 {"cu1h6", textValue(result.substr(34, 50))}};
    return out;
}

DealResultFields applyInsuranceResult(const std::string& result) {
    DealResultFields out;
    if (result.size() != kInsuranceResultWidth) return out;
    // The offsets follow the widths in insuranceResult: 50, 10, 10, 5 and 40 put the pieces at 0,
    // 50, 60, 70 and 75.
    out.cu001 = {{"cu1m0", textValue(result.substr(0, 50))},
                 {"cu1m6", numberValue(result.substr(50, 10))},
                 {"cu1g1", numberValue(result.substr(60, 10))},
                 {"cu1f2", textValue(result.substr(70, 5))},
                 {"cu1g9", textValue(result.substr(75, 40))}};
    return out;
}

const std::vector<std::string>& partyIdentityFields(DealParty party) {
    // Callers use these names by position. The ten from `names` take 0 to 9, and the two pushed
    // after them become 10 and 11, read as `sin` and `licence`. The signer's list must keep the
    // same order. Both lists are built once and live on, so the returned reference stays valid.
    static const std::vector<std::string> buyer = [] {
        auto n = names("cu3a0", 10);
        n.push_back("cu3c0");
        n.push_back("cu3c1");
        return n;
    }();
    static const std::vector<std::string> signer = [] {
        auto n = names("cu3b0", 10);
        n.push_back("cu3c2");
        n.push_back("cu3c3");
        return n;
    }();
    return party == DealParty::CoBuyer ? buyer : signer;
}

const std::vector<std::string>& partyCreditFields(DealParty party) {
    static const std::vector<std::string> buyer = names("cu2c4", 10);
    static const std::vector<std::string> signer = names("cu2d4", 10);
    return party == DealParty::CoBuyer ? buyer : signer;
}

// Both cursors must already stand on the deal's rows; nothing here moves them.
PartyDetails readParty(const db::Cursor& cu002, const db::Cursor& cu003, DealParty party) {
    const auto& id = partyIdentityFields(party);
    const auto& cr = partyCreditFields(party);
    PartyDetails p;
    const auto t = [&](size_t k) { return cu003.text(id[k]); };
    p.first = t(0);
    p.initial = t(1);
    p.last = t(2);
    p.address1 = t(3);
    p.address2 = t(4);
    p.city = t(5);
    p.province = t(6);
    p.country = t(7);
    p.postalCode = t(8);
    p.birthDate = cu003.date(id[9]);
    p.sin = t(10);
    p.licence = t(11);
    // Years and months are stored as decimals and taken as whole numbers, since partyResult gives
    // each of them two characters.
    const auto n = [&](size_t k) { return static_cast<int>(cu002.decimal(cr[k]).scaled(0)); };
    p.addressYears = n(0);
    p.addressMonths = n(1);
    p.mortgage = cu002.decimal(cr[2]);
    p.previousAddress = cu002.text(cr[3]);
    p.employer = cu002.text(cr[4]);
    p.employerPhone = cu002.text(cr[5]);
    p.employerYears = n(6);
    p.employerMonths = n(7);
    p.salary = cu002.decimal(cr[8]);
    p.otherIncome = cu002.decimal(cr[9]);
    return p;
}

std::string partyResult(const PartyDetails& p) {
    // The order differs from that of the name list: postal code and licence come before the birth
    // date, province and country last. This part is 213 characters long, so the credit part starts
    // at position 214, and its 160 characters bring the text to 373.
    std::string identity = field(p.first, 20) + field(p.initial, 5) + field(p.last, 20) +
                           field(p.address1, 45) + field(p.address2, 45) + field(p.city, 20) +
                           field(p.postalCode, 11) + field(p.licence, 20) + mdy(p.birthDate) +
                           field(p.sin, 11) + field(p.province, 3) + field(p.country, 3);
    std::string credit = whole(p.addressYears, 2) + whole(p.addressMonths, 2) +
                         amount(p.mortgage, 10) + field(p.previousAddress, 60) +
                         field(p.employer, 45) + field(p.employerPhone, 17) +
                         whole(p.employerYears, 2) + whole(p.employerMonths, 2) +
                         amount(p.salary, 10) + amount(p.otherIncome, 10);
    return identity + credit;
}

DealResultFields applyPartyResult(const std::string& result, DealParty party) {
    DealResultFields out;
    if (result.size() != kPartyResultWidth) return out;
    const auto& id = partyIdentityFields(party);
    const auto& cr = partyCreditFields(party);
    // Positions count from 1 here, so at(21, 5) takes offset 20, right behind the 20 characters of
    // the first name.
    const auto at = [&](size_t from, size_t width) { return piece(result, from - 1, width); };
    // Listed in the order of the text, with the index naming the field: the piece at 156 is the
    // postal code, id[8], and the province, id[6], only follows at 208.
    out.cu003 = {{id[0], textValue(at(1, 20))},
                 {id[1], textValue(at(21, 5))},
                 {id[2], textValue(at(26, 20))},
                 {id[3], textValue(at(46, 45))},
                 {id[4], textValue(at(91, 45))},
                 {id[5], textValue(at(136, 20))},
                 {id[8], textValue(at(156, 11))},
                 {id[11], textValue(at(167, 20))},
                 {id[9], Value::date(fromMdy(at(187, 10)))},
                 {id[10], textValue(at(197, 11))},
                 {id[6], textValue(at(208, 3))},
                 {id[7], textValue(at(211, 3))}};
    out.cu002 = {{cr[0], numberValue(at(214, 2))},  {cr[1], numberValue(at(216, 2))},
                 {cr[2], numberValue(at(218, 10))}, {cr[3], textValue(at(228, 60))},
                 {cr[4], textValue(at(288, 45))},   {cr[5], textValue(at(333, 17))},
                 {cr[6], numberValue(at(350, 2))},  {cr[7], numberValue(at(352, 2))},
                 {cr[8], numberValue(at(354, 10))}, {cr[9], numberValue(at(364, 10))}};
    return out;
}

bool writeDealResult(db::Session& session, long long cu001Recno, const DealResultFields& fields) {
    if (fields.empty()) return true;
    // The aliases of this write close again however it ends.
    struct Aliases {
        // Declared before `unit`, so it is destroyed after it: the transaction ends while the
        // tables are still open. The isOpen test is needed because cu002 and cu003 are opened only
        // when they have fields to write.
        db::Session& session;
        ~Aliases() {
            for (const char* alias :
                 {"deal_result_cu001", "deal_result_cu002", "deal_result_cu003"})
                if (session.isOpen(alias)) session.close(alias);
        }
    } aliases{session};
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    db::Cursor& deal = session.use("cu001", "deal_result_cu001");
    // Checked before the first write, so a false result means that nothing was changed.
    if (cu001Recno < 1 || cu001Recno > deal.recordCount()) return false;
    deal.go(cu001Recno);
    const std::string company = deal.padded("cu100");
    const std::string customer = deal.padded("cu1d9");
    if (!fields.cu001.empty()) deal.replace(fields.cu001);
    // Each table with fields adds its flag. A finance result fills only cu001, which gives 0, and
    // no cu002 or cu003 row is made for it; a party result sets both flags.
    const int which = (fields.cu002.empty() ? 0 : int(vehicles::DealRecords::Cu002)) |
                      (fields.cu003.empty() ? 0 : int(vehicles::DealRecords::Cu003));
    if (which != 0) {
        const vehicles::DealRows rows = vehicles::ensureDealRecords(
            session, company, customer, static_cast<vehicles::DealRecords>(which));
        if (!fields.cu002.empty()) {
            db::Cursor& c = session.use("cu002", "deal_result_cu002");
            // ensureDealRecords has found or made the row, so it is reached by its number without
            // a search.
            c.go(rows.cu002);
            c.replace(fields.cu002);
        }
        if (!fields.cu003.empty()) {
            db::Cursor& c = session.use("cu003", "deal_result_cu003");
            c.go(rows.cu003);
            c.replace(fields.cu003);
        }
    }
    if (unit) unit->commit();
    return true;
}

}  // namespace torq::customers
