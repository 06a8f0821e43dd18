// The sales pipeline: its field rules, the reference member and the run
// over a loaded work table.
#include "import/sales_pipeline.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "customers/customer_master.h"
#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "framework/app_globals.h"
#include "framework/run_progress.h"
#include "import/address_change.h"
#include "import/import_tables.h"
#include "import/new_customer.h"
#include "marketing/company_filters.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/deal_rows.h"

namespace torq::import {

namespace {

// Stages a dealer's sales file and turns its rows into customers in cu001. importSalesFile loads
// the work table and hands it to runSalesPipeline, with a SalesMember describing the file's
// columns and rules. A row passes the key and range tests, the duplicate test, the date and VIN
// tests and the make test before a customer is created. The rows share a SharedUnit transaction, a
// Salespeople list and the RowsAhead key windows. What can stop the run is tested before a row
// marks or creates a customer, so the rows before it can still be committed.
constexpr size_t kCompanyWidth = 5, kDealWidth = 25, kVinWidth = 17, kSalespersonWidth = 5;

std::string upperTrimmed(std::string_view text) {
    std::string out = utf8::trimmed(text);
    utf8::toUpper(out);
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text kept to the first `width` characters of a key part.
std::string keyPart(std::string_view text, size_t width) { return utf8::padRight(text, width); }

// The statistics date of a row: the first date input, else the second, else
// the first of the month.
Date statisticsDate(Date first, Date second, Date today) {
    if (!first.isEmpty()) return first;
    if (!second.isEmpty()) return second;
    return firstOfMonth(today);
}

// The company's salespeople, read once and kept in code order as the run
// adds some; a row that none of them matches reads the table again before
// one is added, so a salesperson another user added meanwhile is found.
class Salespeople {
  public:
    // Loads the list at once, so codeFor can search it from the first row on.
    Salespeople(db::Session& session, const std::string& company)
        : session_(session), company_(company) {
        reload();
    }

    // The code of the row's salesperson: found by code, by trimmed code or
    // (`byName`) name, else added.
    std::string codeFor(const std::string& codeInput, const std::string& name, bool byName) {
        // Trimmed before it is padded, so " 12" and "12" give the same five-character key.
        const std::string code = keyPart(utf8::trim(codeInput), kSalespersonWidth);
        if (const std::string* found = find(code, codeInput, name, false, byName)) return *found;
        // The list in memory may be out of date, so it is read again before a salesperson is
        // added. The reload empties people_, and pointers that find returned earlier end with it;
        // that is why a found code is returned as a copy straight away.
        reload();
        if (const std::string* found = find(code, codeInput, name, false, byName)) return *found;
        std::string added = utf8::trimmed(code);
        // A row without a code gets the first free number: with "*0000" and "*0001" taken it
        // becomes "*0002". The star and four digits fill the five characters of the key. The
        // search compares keys alone, so a matching name cannot make a free code look taken.
        if (added.empty())
            for (int n = 0;; ++n) {
                added = "*" + utf8::padLeft(std::to_string(n), 4, "0");
                if (!find(keyPart(added, kSalespersonWidth), added, {}, true)) break;
            }
        db::ScopedTable sp002(session_, "sp002", "imp_sp002", "SP002A");
        sp002->append({{"sp200", Value::character(company_)},
                       {"sp201", Value::character(added)},
                       {"sp202", Value::character(std::string(utf8::leftChars(name, 45)))}});
        const Person p{keyPart(added, kSalespersonWidth), added, utf8::trimmed(name)};
        // Inserted at its place in key order, because find returns the first match and should
        // choose the same person as it would after a reload.
        people_.insert(std::upper_bound(people_.begin(), people_.end(), p,
                                        [](const Person& a, const Person& b) {
                                            return a.key < b.key;
                                        }),
                       p);
        return added;
    }

  private:
    // The padded key serves for ordering and exact matching, while the trimmed code and name are
    // what a row's inputs are compared with.
    struct Person {
        std::string key;   // sp201 padded, as SP002A orders it
        std::string code;  // trimmed
        std::string name;  // trimmed
    };

    void reload() {
        people_.clear();
        db::ScopedTable sp002(session_, "sp002", "imp_sp002", "SP002A");
        const std::string companyKey = keyPart(company_, kCompanyWidth);
        // Starts at the company's first row and ends when the company changes, so people_ comes
        // out in the order of SP002A.
        for (sp002->seek(companyKey); !sp002->eof() && sp002->padded("sp200") == companyKey;
             sp002->skip())
            people_.push_back({sp002->padded("sp201"), utf8::trimmed(sp002->text("sp201")),
                               utf8::trimmed(sp002->text("sp202"))});
    }

    // By the key first, then the first in code order whose code or else
    // (`byName`) name matches; `codeOnly` compares the keys alone.
    const std::string* find(const std::string& key, const std::string& codeInput,
                            const std::string& name, bool codeOnly = false,
                            bool byName = true) const {
        // The whole list is searched by key before names are looked at. A row with code "12" and
        // the name of another salesperson therefore gets "12", even if that other person stands
        // earlier in the list.
        for (const Person& p : people_)
            if (p.key == key) return &p.code;
        if (codeOnly) return nullptr;
        const std::string trimmedCode = utf8::trimmed(codeInput),
                          trimmedName = utf8::trimmed(name);
        for (const Person& p : people_)
            if (p.code == trimmedCode || (byName && p.name == trimmedName)) return &p.code;
        return nullptr;
    }

    db::Session& session_;
    std::string company_;
    std::vector<Person> people_;
};

// Whether the deal and VIN keys of the rows ahead are on file at all, read
// for a window of rows in a few statements instead of a seek each: most
// rows of a sales file are new deals of new vehicles, and a key none of the
// customers has needs no seek. A key found, or one this run has added
// since, is sought as before.
class RowsAhead {
  public:
    // Both key sets read through the run's own cu001 cursor, each in its own order. `company` must
    // arrive padded to five characters, because dealKey and vinKey put it in front as it is.
    RowsAhead(db::Cursor& cu001, const std::string& company)
        : company_(company), deals_(cu001, "CU001D"), vins_(cu001, "CU001A") {}

    // Reads the keys of the next `kWindow` rows from `work`'s current row,
    // which stays current, once the run has passed the window read last
    // (`work` in record order).
    void readAhead(db::Cursor& work, const WorkRow<SalesInput, kSalesInputs>& row) {
        // Compares record numbers, which works because the run walks the work table in record
        // order. If a window starts at record 4 and covers 250 rows, windowEnd_ is 253 and the
        // next window is read at record 254.
        if (work.recno() <= windowEnd_) return;
        // Forgetting the old window cannot hide a row: mayHave answers true for a key it does not
        // know, which costs no more than a seek.
        deals_.clear();
        vins_.clear();
        std::vector<std::string> dealKeys, vinKeys;
        const long long here = work.recno();
        // Keys are gathered for rows the run will later skip as well, since the tests on a row
        // come after this. `row` reads through the same cursor, so its texts follow each skip.
        for (int n = 0; n < kWindow && !work.eof(); ++n, work.skip()) {
            dealKeys.push_back(dealKey(row.text(SalesInput::DealNumber)));
            vinKeys.push_back(vinKey(row.text(SalesInput::Vin)));
            // Noted inside the loop, while the cursor still stands on a row; after the last skip
            // it may be at the end of the table.
            windowEnd_ = work.recno();
        }
        // Puts the cursor back on the row the run is working on, which must still be current when
        // this returns.
        work.go(here);
        // These reads change the order of cu001 and may move its pointer, so the run sets the
        // order again before it seeks.
        deals_.read(dealKeys);
        vins_.read(vinKeys);
    }
    // Five characters of company and twenty-five of deal number, the same form as the padded cu100
    // and cu1a0 that the duplicate test puts together.
    std::string dealKey(const std::string& deal) const {
        return company_ + keyPart(deal, kDealWidth);
    }
    std::string vinKey(const std::string& vin) const { return company_ + keyPart(vin, kVinWidth); }
    bool mayHaveDeal(const std::string& key) const { return deals_.mayHave(key); }
    bool mayHaveVin(const std::string& key) const { return vins_.mayHave(key); }
    // Called after a customer is appended. Without it, a second row in the same window with the
    // same deal or VIN would still be taken for new, because the window was read before the
    // append.
    void added(const std::string& deal, const std::string& vin) {
        deals_.added(deal);
        vins_.added(vin);
    }

  private:
    static constexpr int kWindow = 250;

    std::string company_;
    long long windowEnd_ = 0;
    KeysOnFile deals_, vins_;
};


}  // namespace

// Reads the digits at the start and stops at the first other character: "00123A" gives 123 and
// "A12" gives 0.
long long leadingNumber(std::string_view text) {
    const std::string_view t = utf8::trimLeft(text);
    long long n = 0;
    for (char c : t) {
        if (!isDigit(c)) break;
        // Stops before a further digit could overflow. Once the number has twelve digits, the rest
        // are left out.
        if (n > 99999999999LL) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Looks for a blank just before the last one or two characters. "John Q" gives "JOHN" and "Q.",
// with the point added; "John Q." gives "JOHN" and "Q." as written. Anything else becomes the
// first name whole.
FirstName initialRule(std::string_view text) {
    const std::string t = utf8::trimmed(text);
    const size_t n = utf8::charCount(t);
    FirstName out;
    // Counts from the end: at(1) is the last character. `n` must be at least `fromEnd` or the
    // subtraction wraps round, which is why the length is tested first in both conditions below.
    const auto at = [&](size_t fromEnd) { return utf8::midChars(t, n - fromEnd, 1); };
    // Needs more than three characters, so "A B" is not split and stays a first name.
    if (n > 3 && at(2) == " ") {
        out.first = std::string(utf8::leftChars(t, n - 2));
        out.initial = std::string(at(1)) + ".";
    } else if (n >= 3 && at(3) == " ") {
        out.first = std::string(utf8::leftChars(t, n - 3));
        out.initial = std::string(utf8::rightChars(t, 2));
    } else {
        out.first = t;
    }
    // Trimmed again, because two blanks before the initial leave one at the end of the name.
    out.first = upperTrimmed(out.first);
    utf8::toUpper(out.initial);
    return out;
}

// One word is a first name, two are first and last name, and from three on the second is the
// middle name and the rest the last name. "MARY ANN DE VRIES" gives "MARY", "ANN" and "DE VRIES".
CoBuyerName coBuyerSplit(std::string_view text) {
    CoBuyerName out;
    const std::string t = utf8::trimmed(text);
    const size_t blank = t.find(' ');
    if (blank == std::string::npos) {
        out.first = t;
        return out;
    }
    out.first = t.substr(0, blank);
    // Trimming removes extra blanks between the words; otherwise the next search would find one at
    // once and give an empty middle name.
    const std::string rest = utf8::trimmed(std::string_view(t).substr(blank));
    const size_t second = rest.find(' ');
    if (second == std::string::npos) {
        out.last = rest;
        return out;
    }
    out.middle = rest.substr(0, second);
    out.last = utf8::trimmed(std::string_view(rest).substr(second));
    return out;
}

// Removes the usual separators and nothing else. Letters and other signs stay and count towards
// the length that telephoneFormat decides by.
std::string telephoneCharacters(std::string_view text) {
    std::string left;
    for (char c : upperTrimmed(text))
        if (c != '-' && c != '*' && c != '(' && c != ')' && c != ' ') left += c;
    return left;
}

// Decides by the number of characters left. With a sales telephone starting "416", "555-0123" has
// seven, gets "416" in front and comes out as "416-555-0123".
std::string telephoneFormat(std::string_view text, std::string_view salesTelephone) {
    const std::string left = telephoneCharacters(text);
    // "N/A" needs its own test, because its letters and slash are not removed as separators. A
    // text of separators alone counts as no telephone too.
    if (upperTrimmed(text) == "N/A" || left.empty()) return kEmptyTelephone;
    const auto part = [](std::string_view s, size_t from, size_t n) {
        return std::string(utf8::midChars(s, from, n));
    };
    std::string digits = left;
    // The sales telephone is padded to three characters first, so a missing one puts blanks where
    // the area code would be and the groups keep their places.
    if (utf8::charCount(left) == 7)
        digits = part(utf8::padRight(salesTelephone, 3), 0, 3) + left;
    else if (utf8::charCount(left) == 3)
        return left + "-   -    ";
    // Groups of three, three and four; characters after the tenth are dropped. A shorter text ends
    // where it ends, so "55501" becomes "555-01".
    std::string out = part(digits, 0, 3);
    if (utf8::charCount(digits) > 3) out += "-" + part(digits, 3, 3);
    if (utf8::charCount(digits) > 6) out += "-" + part(digits, 6, 4);
    return out;
}

std::string vehicleTypeOf(std::string_view text) {
    // front() must not be called on an empty text. The letter is compared as it comes, so "n" or a
    // leading blank gives no type.
    if (text.empty()) return {};
    switch (text.front()) {
        case 'N':
            return "NEW";
        case 'U':
            return "USED";
        case 'D':
            return "DEMO";
        default:
            return {};
    }
}

// A birth date cannot lie in the future, so a year after next year is moved back 100 years, which
// is 1200 months. With today in 2024, 2058 becomes 1958 and 2025 stays.
Date birthDateCentury(Date birth, Date today) {
    if (birth.isEmpty() || birth.year() <= today.year() + 1) return birth;
    return birth.addMonths(-1200);
}

// Accepts digits alone: "2004" gives 2004, while "2004A", an empty text or more than nine digits
// gives 0.
long long modelYearOf(std::string_view text) {
    const std::string_view t = utf8::trim(text);
    if (t.empty() || t.size() > 9) return 0;
    for (char c : t)
        if (!isDigit(c)) return 0;
    return leadingNumber(t);
}

// Reads by position: the day at 0 and 1, the month name at 3 to 5 and the year at 7 and 8, as in
// "15-Jan-04". The characters between are not looked at, and the month must be written exactly as
// in the list.
Date monthNameDate(std::string_view text, int latestYear) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A blank or missing position counts as 0, so " 5-Jan-04" is the fifth. Another character
    // gives -1, and the whole date is then refused.
    const auto digit = [&](size_t k) -> int {
        if (k >= text.size() || text[k] == ' ') return 0;
        return isDigit(text[k]) ? text[k] - '0' : -1;
    };
    const int d1 = digit(0), d2 = digit(1), y1 = digit(7), y2 = digit(8);
    // The length test must come before the month is cut out, because substr throws when the text
    // ends before position 3.
    if (d1 < 0 || d2 < 0 || y1 < 0 || y2 < 0 || text.size() < 6) return Date();
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (text.substr(3, 3) == months[m]) month = m + 1;
    if (month == 0) return Date();
    return Date::tryYmd(yearInWindow(y1 * 10 + y2, latestYear), month, d1 * 10 + d2);
}

// Trimming the rest after each item means that several blanks in a row give no empty items: " A  B
// " gives "A" and "B". An empty text gives an empty list.
std::vector<std::string> blankList(std::string_view text) {
    std::vector<std::string> items;
    std::string_view rest = utf8::trim(text);
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        items.emplace_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : utf8::trim(rest.substr(blank));
    }
    return items;
}

// 0 to 79 become 2000 to 2079, and 80 to 99 become 1980 to 1999. Other values, such as 2004, are
// returned as they are.
long long twoDigitModelYear(long long value) {
    if (value >= 0 && value < 80) return 2000 + value;
    if (value >= 80 && value < 100) return 1900 + value;
    return value;
}

// Compares the word as written, without changing its case; a text that is not the word comes back
// untrimmed. withoutAnyNullWord does the same after upper-casing, so it also empties "null".
std::string withoutNullWord(std::string_view text) {
    if (utf8::trim(text) == kNullText) return {};
    return std::string(text);
}

std::string withoutAnyNullWord(std::string_view text) {
    if (upperTrimmed(text) == kNullText) return {};
    return std::string(text);
}

std::string makeCodeName(std::string_view make) {
    static const std::unordered_map<std::string, std::string> names = {
        {"BUIC", "BUICK"},      {"CADI", "CADILLAC"},   {"CHEV", "CHEVROLET"},
        {"CHRY", "CHRYSLER"},   {"DODG", "DODGE"},      {"FORD", "FORD"},
        {"GMC", "GMC"},         {"HOND", "HONDA"},      {"HUMM", "HUMMER"},
        {"HYUN", "HYUNDAI"},    {"INFIN", "INFINITI"},  {"ISUZ", "ISUZU"},
        {"JEEP", "JEEP"},       {"KIA", "KIA"},         {"LINC", "LINCOLN"},
        {"MAZD", "MAZDA"},      {"MERC", "MERCURY"},    {"MERCE", "MERCEDES-BENZ"},
        {"MITS", "MITSUBISHI"}, {"NISS", "NISSAN"},     {"OLDS", "OLDSMOBILE"},
        {"PONT", "PONTIAC"},    {"SATU", "SATURN"},     {"SUZK", "SUZUKI"},
        {"TOYO", "TOYOTA"}};
    // Looked up trimmed but in the case it has. A make that is not in the list comes back exactly
    // as it was given, with its blanks.
    const auto it = names.find(utf8::trimmed(make));
    return it == names.end() ? std::string(make) : it->second;
}

// Takes the number at the start of an amount and ignores what follows: "$12.50 CR" gives 12.50. A
// text without a digit gives zero.
Decimal amountText(std::string_view text) {
    std::string t;
    for (char c : utf8::trim(text))
        if (c != '$') t += c;
    // Trimmed a second time, because removing the dollar sign from "$ 12" leaves a blank in front.
    const std::string_view v = utf8::trimLeft(t);
    std::string number;
    size_t k = 0;
    if (k < v.size() && (v[k] == '-' || v[k] == '+')) number += v[k++];
    bool digits = false, point = false;
    for (; k < v.size(); ++k) {
        if (isDigit(v[k])) {
            digits = true;
            number += v[k];
        } else if (v[k] == '.' && !point) {
            // A second point ends the number, since `point` is already set by then.
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digits) return Decimal();
    // Gives Decimal::parse a plain form: "12." becomes "12", ".5" becomes "0.5" and "-.5" becomes
    // "-0.5".
    if (number.back() == '.') number.pop_back();
    const size_t dot = number.find('.');
    if (dot != std::string::npos && (dot == 0 || !isDigit(number[dot - 1])))
        number.insert(dot, "0");
    // A number that parse refuses counts as zero, so one bad amount does not end the run.
    try {
        return Decimal::parse(number);
    } catch (const std::exception&) {
        return Decimal();
    }
}

Date firstOfMonth(Date today) { return Date::fromYmd(today.year(), today.month(), 1); }

// Adds one to a counter field in the row of a company and day. Where nothing is stored yet it
// counts from 0, so the first raise gives 1.
void raiseStatistic(db::Session& session, const std::string& company, Date date,
                    const std::string& counter) {
    db::CounterRow row;
    row.table = kStatisticsTable;
    row.tag = "FIXXXA";
    // The key and keyFields must name the same row: the key holds the padded company and the
    // date's digits, and keyFields holds the same two as field values.
    row.key = keyPart(company, kCompanyWidth) + date.toDtos();
    row.keyFields = {{"fix00", Value::character(company)}, {"fix01", Value::date(date)}};
    row.numberField = counter;
    db::changeCounter(session, row, [](std::optional<long long> stored) {
        return std::optional<long long>(stored.value_or(0) + 1);
    });
}

const SalesMember& importfile01Member() {
    // Built at the first call and kept for the rest of the program, so the reference returned
    // stays valid.
    static const SalesMember member = [] {
        SalesMember m;
        m.choice = "SALES - Reynolds & Reynolds File";
        m.importer = "importfile01";
        m.workTable = "trans01";
        using I = SalesInput;
        // Inputs not listed get column 0, read as empty. The pipeline also asks for a column above
        // 0 before it writes a field that only some files carry, so adding an input here can make
        // it write one more field.
        m.columns = columnsOf<kSalesInputs, I>({
            {I::DealNumber, 1},       {I::Salutation, 2},      {I::FirstName, 3},
            {I::LastName, 4},         {I::BusinessMarker, 5},  {I::CoBuyer, 6},
            {I::CompanyName, 7},      {I::Address1, 8},        {I::Address2, 9},
            {I::City, 10},            {I::Province, 11},       {I::PostalCode, 12},
            {I::HomeTelephone, 13},   {I::BusinessTelephone, 14}, {I::Email, 15},
            {I::Licence, 16},         {I::BirthDate, 17},      {I::VehicleType, 18},
            {I::TradeVin, 23},        {I::ModelYear, 24},      {I::Make, 25},
            {I::Model1, 26},          {I::Model2, 27},         {I::Colour, 28},
            {I::DealDate, 29},        {I::SecondDate, 30},     {I::Odometer, 31},
            {I::SalespersonName, 32}, {I::SalespersonCode, 33}, {I::Sex, 34},
            {I::Lender, 37},          {I::Term, 38},           {I::Vin, 39},
            {I::DeliveryDate, 40},    {I::OtherTelephone, 41}, {I::WarrantyCode, 42},
            {I::WarrantyMileage, 43}, {I::WarrantyExpiry, 44}});
        return m;
    }();
    return member;
}

const SalesMember& importfile03Member() {
    static const SalesMember member = [] {
        SalesMember m;
        m.choice = "SALES - ADP File";
        m.importer = "importfile03";
        m.workTable = "trans03";
        // Without a deal number column the VIN has to identify the row, so the key and the
        // duplicate test go by VIN and there is no deal range to test.
        m.keyedOnDeal = false;
        m.rangeTest = false;
        m.duplicateByDealAndVin = false;
        m.nameFilterBusinessOnly = false;
        m.nameRule = SalesNameRule::LastNameFirst;
        m.vehicleType = VehicleTypeRule::Unchanged;
        m.makeCodes = true;
        m.nullTelephones = true;
        using I = SalesInput;
        // The telephones are missing here because nullTelephones deals with the word in them.
        m.nullWord = {I::Salutation, I::Address1, I::City,   I::Province, I::PostalCode,
                      I::Email,      I::TradeVin, I::Colour, I::Sex};
        // Delivery date and deal date both read column 30. Column 5 holds the whole name, which
        // the last-name-first rule takes apart.
        m.columns = columnsOf<kSalesInputs, I>({
            {I::Vin, 1},              {I::Salutation, 4},       {I::FirstName, 5},
            {I::Address1, 6},         {I::City, 7},             {I::Province, 8},
            {I::PostalCode, 9},       {I::HomeTelephone, 10},   {I::BusinessTelephone, 11},
            {I::OtherTelephone, 12},  {I::FurtherTelephone, 13}, {I::Email, 14},
            {I::VehicleType, 17},     {I::WarrantyExpiry, 19},  {I::WarrantyMileage, 20},
            {I::TradeVin, 21},        {I::ModelYear, 22},       {I::Make, 23},
            {I::Model1, 24},          {I::Model2, 25},          {I::Colour, 26},
            {I::DeliveryDate, 30},    {I::DealDate, 30},        {I::SecondDate, 31},
            {I::Odometer, 32},        {I::SalespersonName, 33}, {I::SalespersonCode, 34},
            {I::Sex, 36},             {I::WarrantyCode, 39}});
        return m;
    }();
    return member;
}

const SalesMember& importfile05Member() {
    static const SalesMember member = [] {
        SalesMember m;
        m.choice = "SALES - Wendrova File";
        m.importer = "importfile05";
        m.workTable = "trans06";
        // The number is used twice: as a staging option and by the pipeline, which passes over
        // that many rows at the top of the work table.
        m.headerRows = 3;
        m.keyedOnDeal = false;
        m.rangeTest = false;
        m.duplicateByDealAndVin = false;
        m.nameRule = SalesNameRule::Comma;
        m.vehicleType = VehicleTypeRule::Odometer;
        m.monthNameDates = true;
        m.twoDigitModelYears = true;
        m.shortPostalCodes = true;
        m.salespersonByCode = true;
        using I = SalesInput;
        // There is no column for the vehicle type, so it is worked out from the odometer. Column
        // 15 serves as delivery, second and deal date, and column 1 holds the whole name that the
        // comma rule splits.
        m.columns = columnsOf<kSalesInputs, I>({
            {I::FirstName, 1},  {I::Address1, 2},     {I::City, 3},
            {I::Province, 4},   {I::PostalCode, 5},   {I::BusinessTelephone, 6},
            {I::HomeTelephone, 7}, {I::Make, 8},      {I::Model1, 9},
            {I::ModelYear, 10}, {I::Odometer, 11},    {I::Vin, 12},
            {I::SalespersonCode, 14}, {I::DeliveryDate, 15}, {I::SecondDate, 15},
            {I::DealDate, 15}});
        return m;
    }();
    return member;
}

const SalesMember& importfile07Member() {
    static const SalesMember member = [] {
        SalesMember m;
        m.choice = "SALES - Auto Soft File";
        m.importer = "importfile07";
        m.workTable = "trans08";
        m.businessWithoutFirstName = true;
        m.threePartTelephones = true;
        using I = SalesInput;
        // Each telephone comes in three columns, which the pipeline joins because
        // threePartTelephones is set. Column 29 serves all three dates.
        m.columns = columnsOf<kSalesInputs, I>({
            {I::DealNumber, 1},      {I::StockNumber, 2},     {I::Vin, 3},
            {I::CompanyName, 4},     {I::FirstName, 5},       {I::LastName, 6},
            {I::Address1, 7},        {I::City, 8},            {I::Province, 9},
            {I::PostalCode, 10},     {I::Email, 11},          {I::Salutation, 12},
            {I::HomeTelephone, 13},  {I::HomeExchange, 14},   {I::HomeLine, 15},
            {I::BusinessTelephone, 16}, {I::BusinessExchange, 17}, {I::BusinessLine, 18},
            {I::BirthDate, 19},      {I::Sex, 20},            {I::SalespersonCode, 21},
            {I::SalespersonName, 22}, {I::ModelYear, 23},     {I::Make, 24},
            {I::Model1, 26},         {I::Series, 27},         {I::Plate, 28},
            {I::DeliveryDate, 29},   {I::SecondDate, 29},     {I::DealDate, 29},
            {I::Odometer, 31},       {I::VehicleType, 32},    {I::WarrantyCode, 33},
            {I::Term, 36},           {I::PaymentAmount, 37},  {I::PaymentMethod, 38},
            {I::Colour, 39}});
        return m;
    }();
    return member;
}

// The counts need not add up to the rows read. A filtered customer is also counted as added, a row
// lacking both date and VIN counts under both, and the sold marks count customer records rather
// than rows.
std::string SalesImportResult::note() const {
    const auto n = [](long long v) { return framework::RunProgress::count(v).toStdString(); };
    return "Rows read: " + n(rows) + "; customers added: " + n(added) +
           "; duplicates: " + n(duplicates) + "; without a date: " + n(withoutDate) +
           "; without a VIN: " + n(withoutVin) + "; filtered: " + n(filtered) +
           "; earlier owners marked sold: " + n(markedSold) + ".";
}

// Walks the work table once and returns the counts. It can end early in two ways: `cancelled`
// after a stop request, or `stoppedBecause` with a message. In both cases the rows finished before
// are committed.
SalesImportResult runSalesPipeline(db::Session& session, const SalesMember& member,
                                   db::Cursor& work, const SalesImportRequest& request,
                                   framework::RunProgress& progress) {
    using I = SalesInput;
    SalesImportResult result;
    const Date today = request.today.isEmpty() ? Date::today() : request.today;
    // Read once before the first row, so the whole run works with the same defaults and filters.
    const CompanySettings settings =
        loadSettings(session, request.company, request.country, request.companyOptions);
    const std::string company = keyPart(request.company, kCompanyWidth);

    db::ScopedTable cu001(session, "cu001", "imp_cu001", "CU001D");
    const db::TableDecl& cu001Decl = cu001->structure();
    // Opened for its structure alone: cut003 takes the field widths from it. The co-buyer names go
    // to the deal rows and do not pass through NewRecord, which would otherwise cut them.
    db::ScopedTable cu003(session, "cu003", "imp_cu003", "");
    const db::TableDecl& cu003Decl = cu003->structure();
    const auto cut003 = [&](const std::string& field, const std::string& text) {
        const int width = cu003Decl.fields[size_t(cu003Decl.fieldIndex(field))].width;
        return Value::character(std::string(utf8::leftChars(text, size_t(width))));
    };

    // Puts the rows in record order, which RowsAhead needs to know when its window has been
    // passed.
    work.clearOrder();
    // Keeps the total at zero when the table has fewer rows than the file should have headers.
    const long long dataRows = std::max(0LL, work.recordCount() - member.headerRows);
    progress.begin("Rows", dataRows);
    work.goTop();
    for (long long h = 0; h < member.headerRows && !work.eof(); ++h) work.skip();

    // Whole rows share a unit of work, a few hundred or a tenth of a
    // second's worth, whichever comes first, so that other users' saves wait
    // on the company's write lock no longer than that; none waits for the
    // disk. A stop between rows commits the rows done.
    db::Session::DeferredSync sync(session);
    // Built once for the whole run. It reads through `work`, so after each skip it gives the
    // values of the new current row.
    const WorkRow<SalesInput, kSalesInputs> row(member.workTable, member.columns, work);
    std::array<bool, kSalesInputs> nullWord{};
    for (I input : member.nullWord) nullWord[size_t(input)] = true;
    // An input's text, "NULL" empty where the member says so.
    const auto text = [&](I input) {
        const std::string t = row.text(input);
        return nullWord[size_t(input)] ? withoutNullWord(t) : t;
    };
    // A date input: a month-name text in a file that writes them so.
    const auto dateOf = [&](I input) {
        // The year after the current one is passed as the latest year a two-digit year may stand
        // for.
        return member.monthNameDates ? monthNameDate(row.text(input), today.year() + 1)
                                     : row.date(input);
    };
    Salespeople salespeople(session, request.company);
    RowsAhead onFile(*cu001, company);
    SharedUnit unit(session, request.company);
    for (; !work.eof(); work.skip()) {
        if (progress.stopRequested()) {
            // The stop is noticed between rows, so the unit holds finished rows only and can be
            // committed as it is.
            unit.commit();
            result.cancelled = true;
            break;
        }
        const long long recno = work.recno();
        ++result.rows;
        const std::string vin = row.text(I::Vin);
        const std::string deal = row.text(I::DealNumber);
        const std::string key = member.keyedOnDeal ? deal : vin;
        // A deleted row or one without its key is passed over without a statistic, though it has
        // been counted as read.
        if (work.isDeleted() || utf8::trim(key).empty()) {
            progress.unitDone();
            continue;
        }
        if (member.rangeTest) {
            const long long n = leadingNumber(deal);
            // A limit of 0 is open. With limits 100 and 200, deal "150B" is read as 150 and kept,
            // while a deal that starts with a letter is read as 0 and falls below the lower limit.
            if ((request.fromDeal != 0 && request.fromDeal > n) ||
                (request.toDeal != 0 && request.toDeal < n)) {
                progress.unitDone();
                continue;
            }
        }
        if (request.record)
            request.record("RECORD: " + std::to_string(recno) + ":" + utf8::trimmed(key));
        // Must come before the duplicate test, which asks whether the row's keys can be on file at
        // all.
        onFile.readAhead(work, row);

        // Does nothing while a unit is open, so a new transaction starts only with the first row
        // after a commit.
        unit.open();
        // Duplicate test.
        const std::string vin17(utf8::trimRight(utf8::leftChars(vin, kVinWidth)));
        bool duplicate = false;
        if (member.duplicateByDealAndVin) {
            cu001->setOrder("CU001D");
            const std::string dealKey = onFile.dealKey(deal);
            // Several customers may share a deal number, so all rows with this key are looked at.
            // The row is a duplicate only if one of them has the same VIN as well.
            for (bool any = onFile.mayHaveDeal(dealKey) && cu001->seek(dealKey);
                 any && !cu001->eof() &&
                 cu001->padded("cu100") + cu001->padded("cu1a0") == dealKey;
                 cu001->skip())
                duplicate = duplicate || cu001->text("cu101") == vin17;
        } else {
            cu001->setOrder("CU001A");
            const std::string vinKey = onFile.vinKey(vin);
            // Here one record with the VIN is enough, whatever its deal.
            duplicate = onFile.mayHaveVin(vinKey) && cu001->seek(vinKey);
        }
        const Date delivery = dateOf(I::DeliveryDate), second = dateOf(I::SecondDate);
        const Date statsDay = statisticsDate(delivery, second, today);
        if (duplicate) {
            // A duplicate still counts in the statistics and as a row of the unit, so it goes
            // through rowDone like a finished row.
            raiseStatistic(session, request.company, statsDay, "fix04");
            ++result.duplicates;
            unit.rowDone();
            progress.unitDone();
            continue;
        }
        // Both tests are made before the row is given up, so a row lacking both date and VIN
        // raises both statistics.
        bool refused = false;
        if (delivery.isEmpty() && second.isEmpty()) {
            raiseStatistic(session, request.company, firstOfMonth(today), "fix02");
            ++result.withoutDate;
            refused = true;
        }
        // Can be true only for files keyed on the deal number; where the VIN is the key, a row
        // without one was passed over above.
        if (utf8::trim(vin).empty()) {
            raiseStatistic(session, request.company, statsDay, "fix03");
            ++result.withoutVin;
            refused = true;
        }
        if (refused) {
            unit.rowDone();
            progress.unitDone();
            continue;
        }

        // The make test of company option 64.
        const bool kept = makeKept(settings, row.text(I::Make));
        // What can stop the run is found before the row writes anything, so
        // the rows of the unit before it stay whole: the number, then the
        // vehicle's earlier records, locked first.
        if (kept && !unit.numbers.available()) {
            // Commits the rows before this one. The current row has written nothing yet, so it
            // leaves no partial work behind.
            unit.commit();
            result.stoppedBecause = "The customer numbers of company " +
                                    utf8::trimmed(request.company) +
                                    " are used up: the next does not fit seven digits. "
                                    "Nothing more was imported.";
            return result;
        }
        cu001->setOrder("CU001A");
        // The record numbers are gathered first so that all the rows can be locked together before
        // one of them is marked. In files tested by VIN alone the list stays empty, because an
        // earlier record would have made the row a duplicate.
        std::vector<long long> earlier;
        const std::string vinKey = onFile.vinKey(vin);
        for (bool any = onFile.mayHaveVin(vinKey) && cu001->seek(vinKey);
             any && !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu101") == vinKey;
             cu001->skip())
            if (cu001->text("cu1b9").empty()) earlier.push_back(cu001->recno());
        // One row that cannot be locked stops the run, so a vehicle's earlier records are never
        // marked in part.
        if (!earlier.empty() && !cu001->lockRows(earlier).empty()) {
            unit.commit();
            result.stoppedBecause = "The customer record of VIN " + vin17 +
                                    " is in use by another user; run the file again.";
            return result;
        }

        // Sold marking of the vehicle's earlier records.
        customers::RetirementMarkOptions sold;
        sold.createRow = false;
        sold.history = false;
        sold.today = today;
        // The rows are locked by now, so a refusal is not an ordinary result. The exception leaves
        // the unit uncommitted, and its rows are undone.
        for (long long e : earlier)
            if (!customers::setRetirementMark(session, e, today, std::nullopt, customers::kSoldCode, sold))
                throw std::logic_error("a locked customer record refused its sold mark");
        result.markedSold += (long long)earlier.size();
        // A make that is not kept gets no new customer, but the sale still happened: the earlier
        // records have been marked sold by this point.
        if (!kept) {
            unit.rowDone();
            progress.unitDone();
            continue;
        }

        // Customer creation.
        const std::string number = unit.numbers.next();
        NewRecord r(cu001Decl);
        const long long modelYear = member.twoDigitModelYears
                                        ? twoDigitModelYear(modelYearOf(row.text(I::ModelYear)))
                                        : modelYearOf(row.text(I::ModelYear));
        startNewCustomer(r, settings, request.company, number, modelYear, today, request.timeOfDay);
        // Field mapping.
        r.text("cu1a0", deal);
        // Depending on the file, a business is a row without a first name or a row with the
        // member's marker. The comma rule below replaces this answer with its own.
        const bool business = member.businessWithoutFirstName
                                  ? utf8::trim(row.text(I::FirstName)).empty()
                                  : row.text(I::BusinessMarker) == member.businessMarker;
        CustomerInputs in;
        in.salutation = text(I::Salutation);
        in.business = business;
        in.companyName = text(I::CompanyName);
        // In these files the first name column holds the whole name, and the last name comes out
        // of the split.
        if (member.nameRule == SalesNameRule::LastNameFirst) {
            const CommaName name = twoFileNameRule(text(I::FirstName));
            in.firstName = name.first;
            in.lastName = name.last;
        } else if (member.nameRule == SalesNameRule::Comma) {
            const CommaName name = commaNameRule(text(I::FirstName));
            in.business = name.company;
            // The whole text serves as company name; mapCustomerInputs writes it only if the rule
            // found a business.
            in.companyName = text(I::FirstName);
            in.firstName = name.first;
            in.lastName = name.last;
        } else {
            in.firstName = text(I::FirstName);
            in.lastName = text(I::LastName);
        }
        in.vin = vin;
        in.address1 = text(I::Address1);
        in.address2 = text(I::Address2);
        in.city = text(I::City);
        in.province = text(I::Province);
        in.postalCode = text(I::PostalCode);
        in.country = request.country;
        in.email = text(I::Email);
        in.homeTelephone = text(I::HomeTelephone);
        in.businessTelephone = text(I::BusinessTelephone);
        in.otherTelephone = text(I::OtherTelephone);
        in.nullTelephones = member.nullTelephones;
        in.shortPostalCode = member.shortPostalCodes;
        in.hasOtherTelephone = member.column(I::OtherTelephone) > 0;
        if (member.threePartTelephones) {
            // The parts are read as whole numbers and turned back into text, so they arrive
            // without leading zeros.
            const auto digits = [&](I input) {
                return std::to_string(row.number(input).scaled(0));
            };
            in.homeTelephone = threePartTelephone(digits(I::HomeTelephone), digits(I::HomeExchange),
                                                  digits(I::HomeLine));
            in.businessTelephone = threePartTelephone(
                digits(I::BusinessTelephone), digits(I::BusinessExchange), digits(I::BusinessLine));
            // Keeps mapCustomerInputs from formatting the joined numbers a second time.
            in.telephonesGiven = true;
        }
        if (member.column(I::FurtherTelephone) > 0) in.furtherTelephone = text(I::FurtherTelephone);
        in.modelYear = modelYear;
        in.make = member.makeCodes ? makeCodeName(text(I::Make)) : text(I::Make);
        in.model1 = text(I::Model1);
        in.model2 = text(I::Model2);
        mapCustomerInputs(r, in, settings.salesTelephone);
        r.text("cu119", text(I::Sex));
        r.text("cu151", text(I::Colour));
        r.set("cu159", Value::date(second));
        // Not empty at this point, since a row without both dates was refused above.
        r.set("cu160", Value::date(delivery.isEmpty() ? second : delivery));
        r.set("cu161", Value::date(birthDateCentury(row.date(I::BirthDate), today)));
        r.set("cu164", Value::numeric(row.number(I::WarrantyMileage)));
        r.set("cu165", Value::date(row.date(I::WarrantyExpiry)));
        switch (member.vehicleType) {
            case VehicleTypeRule::Unchanged:
                r.text("cu179", row.text(I::VehicleType));
                break;
            case VehicleTypeRule::Odometer:
                // A reading of exactly 100 is still "NEW", and so is a missing one, which reads as
                // 0.
                r.text("cu179", row.number(I::Odometer) > Decimal::fromInt(100) ? "USED" : "NEW");
                break;
            default:
                r.text("cu179", vehicleTypeOf(row.text(I::VehicleType)));
        }
        r.set("cu195", Value::numeric(row.number(I::Term)));
        r.set("cu1c0", Value::numeric(row.number(I::Odometer)));
        r.text("cu1c1", text(I::TradeVin));
        r.text("cu1f9", row.text(I::Licence));
        r.text("cu1k5", row.text(I::WarrantyCode));
        r.text("cu1l8", row.text(I::Lender));
        // What some files add: the stock number, series, plate and payment.
        const std::pair<I, const char*> added[] = {
            {I::StockNumber, "cu1a7"}, {I::Series, "cu148"}, {I::Plate, "cu152"}};
        // A field whose input has no column stays out of the record, instead of being written
        // empty.
        for (const auto& [input, field] : added)
            if (member.column(input) > 0) r.text(field, row.text(input));
        if (member.column(I::PaymentAmount) > 0)
            r.set("cu194", Value::numeric(row.number(I::PaymentAmount)));
        if (member.column(I::PaymentMethod) > 0) {
            const std::string_view method = utf8::trimRight(row.text(I::PaymentMethod));
            if (method == "F") r.text("cu191", "FINANCE");
            if (method == "L") r.text("cu191", "LEASE");
        }
        // May add a salesperson, so it stands after all the tests: a row that makes no customer
        // adds nobody.
        r.text("cu171", salespeople.codeFor(row.text(I::SalespersonCode),
                                            row.text(I::SalespersonName),
                                            !member.salespersonByCode));
        cu001->append(r.values());
        // Kept at once, because the filter mark below needs this row's number and other calls may
        // move the cursor.
        const long long newRecord = cu001->recno();
        onFile.added(onFile.dealKey(deal), vinKey);

        // The company filters, on the record as appended.
        const std::string reason = settings.filters.reasonFor(
            marketing::filteredCustomerOf(*cu001), in.business || !member.nameFilterBusinessOnly);
        // The deal rows: made for the unit's new customers together, before
        // it commits.
        const CoBuyerName co = coBuyerSplit(row.text(I::CoBuyer));
        // Only queued here. SharedUnit::commit writes the queue before it commits, so customers
        // and their deal rows are stored together or not at all.
        unit.deals.push_back({number,
                              {{"cu258", Value::date(dateOf(I::DealDate))}},
                              {{"cu3a0", cut003("cu3a0", co.first)},
                               {"cu3a1", cut003("cu3a1", co.middle)},
                               {"cu3a2", cut003("cu3a2", co.last)}}});
        // A filtered customer is not removed: the row stays on file, gets the cancelled mark with
        // the filter's reason, and its deal rows are still written.
        if (!reason.empty()) {
            customers::RetirementMarkOptions mark;
            mark.history = false;
            mark.today = today;
            customers::setRetirementMark(session, newRecord,
                                         delivery.isEmpty() ? second : delivery, reason,
                                         customers::kCancelledCode, mark);
            ++result.filtered;
        }
        ++result.added;
        // Must come last, because it may commit: whatever the row writes or queues after it would
        // fall into another unit.
        unit.rowDone();
        progress.unitDone();
    }
    // Commits the rows since the last commit. After a stop the unit is closed already and this
    // does nothing.
    unit.commit();
    return result;
}

const char* salesInputName(SalesInput input) {
    // Indexed by the value of the input, so the names must stand in the order of SalesInput. The
    // static_assert notices a missing or extra name, but not two that have changed places.
    static const char* const names[] = {
        "Deal number", "Salutation", "First name", "Last name", "Business marker", "Co-buyer",
        "Company name", "Address line 1", "Address line 2", "City", "Province", "Postal code",
        "Home telephone", "Business telephone", "Other telephone", "E-mail", "Licence",
        "Birth date", "Vehicle type", "Trade-in VIN", "Model year", "Make", "Model", "Second model",
        "Colour", "Deal date", "Second date", "Odometer", "Salesperson name", "Salesperson code",
        "Sex", "Lender", "Term", "VIN", "Delivery date", "Warranty code", "Warranty mileage",
        "Warranty expiry", "Fourth telephone", "Stock number", "Series", "Plate", "Payment amount",
        "Payment method", "Home telephone exchange", "Home telephone number",
        "Business telephone exchange", "Business telephone number"};
    static_assert(std::size(names) == kSalesInputs);
    return names[size_t(input)];
}

SalesFileResult importSalesFile(db::Session& session, const SalesMember& member,
                                const std::filesystem::path& path,
                                const SalesImportRequest& request,
                                framework::RunProgress& progress) {
    SalesFileResult out;
    // Lives until the function returns, because the pipeline reads its rows through this table's
    // cursor.
    StagingTable work(session, member.workTable);
    StageOptions options;
    options.headerRows = member.headerRows;
    options.today = request.today;
    out.staged = work.stage(path, FileForm::Comma, {}, options);
    // If staging fails, nothing is imported and `imported` keeps its initial values. The column
    // numbers in the result are first given the names of the inputs that the member reads from
    // them.
    if (!out.staged.ok()) {
        nameColumns(out.staged, [&](long long column) {
            return inputAtColumn(member.columns, column, salesInputName);
        });
        return out;
    }
    out.imported = runSalesPipeline(session, member, work.rows(), request, progress);
    return out;
}

}  // namespace torq::import
