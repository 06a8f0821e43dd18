// The sales pipeline: its field rules, the reference member and the run
// over a loaded work table.
#include "import/sales_pipeline.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "customers/customer_master.h"
#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "framework/app_globals.h"
#include "framework/run_progress.h"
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
    Salespeople(db::Session& session, const std::string& company)
        : session_(session), company_(company) {
        reload();
    }

    // The code of the row's salesperson: found by code, by trimmed code or
    // name, else added.
    std::string codeFor(const std::string& codeInput, const std::string& name) {
        const std::string code = keyPart(utf8::trim(codeInput), kSalespersonWidth);
        if (const std::string* found = find(code, codeInput, name)) return *found;
        reload();
        if (const std::string* found = find(code, codeInput, name)) return *found;
        std::string added = utf8::trimmed(code);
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
        people_.insert(std::upper_bound(people_.begin(), people_.end(), p,
                                        [](const Person& a, const Person& b) {
                                            return a.key < b.key;
                                        }),
                       p);
        return added;
    }

  private:
    struct Person {
        std::string key;   // sp201 padded, as SP002A orders it
        std::string code;  // trimmed
        std::string name;  // trimmed
    };

    void reload() {
        people_.clear();
        db::ScopedTable sp002(session_, "sp002", "imp_sp002", "SP002A");
        const std::string companyKey = keyPart(company_, kCompanyWidth);
        for (sp002->seek(companyKey); !sp002->eof() && sp002->padded("sp200") == companyKey;
             sp002->skip())
            people_.push_back({sp002->padded("sp201"), utf8::trimmed(sp002->text("sp201")),
                               utf8::trimmed(sp002->text("sp202"))});
    }

    // By the key first, then the first in code order whose code or else
    // name matches; `codeOnly` compares the keys alone.
    const std::string* find(const std::string& key, const std::string& codeInput,
                            const std::string& name, bool codeOnly = false) const {
        for (const Person& p : people_)
            if (p.key == key) return &p.code;
        if (codeOnly) return nullptr;
        const std::string trimmedCode = utf8::trimmed(codeInput),
                          trimmedName = utf8::trimmed(name);
        for (const Person& p : people_)
            if (p.code == trimmedCode || p.name == trimmedName) return &p.code;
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
class KeysOnFile {
  public:
    KeysOnFile(db::Cursor& cu001, const std::string& company)
        : cu001_(cu001), company_(company) {}

    // Reads the keys of the next `kWindow` rows from `work`'s current row,
    // which stays current, once the run has passed the window read last
    // (`work` in record order).
    void readAhead(db::Cursor& work, const WorkRow<SalesInput, kSalesInputs>& row) {
        if (work.recno() <= windowEnd_) return;
        deals_.clear();
        vins_.clear();
        std::vector<std::string> dealKeys, vinKeys;
        const long long here = work.recno();
        for (int n = 0; n < kWindow && !work.eof(); ++n, work.skip()) {
            dealKeys.push_back(dealKey(row.text(SalesInput::DealNumber)));
            vinKeys.push_back(vinKey(row.text(SalesInput::Vin)));
            windowEnd_ = work.recno();
        }
        work.go(here);
        read("CU001D", dealKeys, deals_);
        read("CU001A", vinKeys, vins_);
    }
    std::string dealKey(const std::string& deal) const {
        return company_ + keyPart(deal, kDealWidth);
    }
    std::string vinKey(const std::string& vin) const { return company_ + keyPart(vin, kVinWidth); }
    // False only when no customer had the key when the window was read
    // and the run has not added one since.
    bool mayHaveDeal(const std::string& key) const { return mayHave(deals_, key); }
    bool mayHaveVin(const std::string& key) const { return mayHave(vins_, key); }
    void added(const std::string& deal, const std::string& vin) {
        deals_[deal] = true;
        vins_[vin] = true;
    }

  private:
    static constexpr int kWindow = 250;

    void read(const char* order, const std::vector<std::string>& keys,
              std::unordered_map<std::string, bool>& found) {
        std::vector<Value> values;
        for (const std::string& k : keys) values.push_back(Value::character(k));
        cu001_.setOrder(order);
        const std::vector<db::Cursor::KeyedRow> rows = cu001_.seekEach(values, {});
        for (size_t i = 0; i < rows.size(); ++i) {
            bool& f = found[keys[i]];
            f = f || rows[i].recno > 0;
        }
    }
    static bool mayHave(const std::unordered_map<std::string, bool>& found,
                        const std::string& key) {
        const auto it = found.find(key);
        return it == found.end() || it->second;
    }

    db::Cursor& cu001_;
    std::string company_;
    long long windowEnd_ = 0;
    std::unordered_map<std::string, bool> deals_, vins_;
};


}  // namespace

long long leadingNumber(std::string_view text) {
    const std::string_view t = utf8::trimLeft(text);
    long long n = 0;
    for (char c : t) {
        if (!isDigit(c)) break;
        if (n > 99999999999LL) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

FirstName initialRule(std::string_view text) {
    const std::string t = utf8::trimmed(text);
    const size_t n = utf8::charCount(t);
    FirstName out;
    const auto at = [&](size_t fromEnd) { return utf8::midChars(t, n - fromEnd, 1); };
    if (n > 3 && at(2) == " ") {
        out.first = std::string(utf8::leftChars(t, n - 2));
        out.initial = std::string(at(1)) + ".";
    } else if (n >= 3 && at(3) == " ") {
        out.first = std::string(utf8::leftChars(t, n - 3));
        out.initial = std::string(utf8::rightChars(t, 2));
    } else {
        out.first = t;
    }
    out.first = upperTrimmed(out.first);
    utf8::toUpper(out.initial);
    return out;
}

CoBuyerName coBuyerSplit(std::string_view text) {
    CoBuyerName out;
    const std::string t = utf8::trimmed(text);
    const size_t blank = t.find(' ');
    if (blank == std::string::npos) {
        out.first = t;
        return out;
    }
    out.first = t.substr(0, blank);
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

std::string telephoneCharacters(std::string_view text) {
    std::string left;
    for (char c : upperTrimmed(text))
        if (c != '-' && c != '*' && c != '(' && c != ')' && c != ' ') left += c;
    return left;
}

std::string telephoneFormat(std::string_view text, std::string_view salesTelephone) {
    const std::string left = telephoneCharacters(text);
    if (upperTrimmed(text) == "N/A" || left.empty()) return kEmptyTelephone;
    const auto part = [](std::string_view s, size_t from, size_t n) {
        return std::string(utf8::midChars(s, from, n));
    };
    std::string digits = left;
    if (utf8::charCount(left) == 7)
        digits = part(utf8::padRight(salesTelephone, 3), 0, 3) + left;
    else if (utf8::charCount(left) == 3)
        return left + "-   -    ";
    std::string out = part(digits, 0, 3);
    if (utf8::charCount(digits) > 3) out += "-" + part(digits, 3, 3);
    if (utf8::charCount(digits) > 6) out += "-" + part(digits, 6, 4);
    return out;
}

std::string vehicleTypeOf(std::string_view text) {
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

Date birthDateCentury(Date birth, Date today) {
    if (birth.isEmpty() || birth.year() <= today.year() + 1) return birth;
    return birth.addMonths(-1200);
}

long long modelYearOf(std::string_view text) {
    const std::string_view t = utf8::trim(text);
    if (t.empty() || t.size() > 9) return 0;
    for (char c : t)
        if (!isDigit(c)) return 0;
    return leadingNumber(t);
}

Date firstOfMonth(Date today) { return Date::fromYmd(today.year(), today.month(), 1); }

void raiseStatistic(db::Session& session, const std::string& company, Date date,
                    const std::string& counter) {
    db::CounterRow row;
    row.table = kStatisticsTable;
    row.tag = "FIXXXA";
    row.key = keyPart(company, kCompanyWidth) + date.toDtos();
    row.keyFields = {{"fix00", Value::character(company)}, {"fix01", Value::date(date)}};
    row.numberField = counter;
    db::changeCounter(session, row, [](std::optional<long long> stored) {
        return std::optional<long long>(stored.value_or(0) + 1);
    });
}

const SalesMember& importfile01Member() {
    static const SalesMember member = [] {
        SalesMember m;
        m.choice = "SALES - Reynolds & Reynolds File";
        m.importer = "importfile01";
        m.workTable = "trans01";
        using I = SalesInput;
        const std::vector<std::pair<I, int>> columns = {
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
            {I::WarrantyMileage, 43}, {I::WarrantyExpiry, 44}};
        for (const auto& [input, column] : columns) m.columns[size_t(input)] = column;
        return m;
    }();
    return member;
}

std::string SalesImportResult::note() const {
    const auto n = [](long long v) { return framework::RunProgress::count(v).toStdString(); };
    return "Rows read: " + n(rows) + "; customers added: " + n(added) +
           "; duplicates: " + n(duplicates) + "; without a date: " + n(withoutDate) +
           "; without a VIN: " + n(withoutVin) + "; filtered: " + n(filtered) +
           "; earlier owners marked sold: " + n(markedSold) + ".";
}

SalesImportResult runSalesPipeline(db::Session& session, const SalesMember& member,
                                   db::Cursor& work, const SalesImportRequest& request,
                                   framework::RunProgress& progress) {
    using I = SalesInput;
    SalesImportResult result;
    const Date today = request.today.isEmpty() ? Date::today() : request.today;
    const CompanySettings settings =
        loadSettings(session, request.company, request.country, request.companyOptions);
    const std::string company = keyPart(request.company, kCompanyWidth);

    db::ScopedTable cu001(session, "cu001", "imp_cu001", "CU001D");
    const db::TableDecl& cu001Decl = cu001->structure();
    db::ScopedTable cu003(session, "cu003", "imp_cu003", "");
    const db::TableDecl& cu003Decl = cu003->structure();
    const auto cut003 = [&](const std::string& field, const std::string& text) {
        const int width = cu003Decl.fields[size_t(cu003Decl.fieldIndex(field))].width;
        return Value::character(std::string(utf8::leftChars(text, size_t(width))));
    };

    work.clearOrder();
    const long long dataRows = std::max(0LL, work.recordCount() - member.headerRows);
    progress.begin("Rows", dataRows);
    work.goTop();
    for (long long h = 0; h < member.headerRows && !work.eof(); ++h) work.skip();

    // Whole rows share a unit of work, a few hundred or a tenth of a
    // second's worth, whichever comes first, so that other users' saves wait
    // on the company's write lock no longer than that; none waits for the
    // disk. A stop between rows commits the rows done.
    db::Session::DeferredSync sync(session);
    const WorkRow<SalesInput, kSalesInputs> row(member.workTable, member.columns, work);
    Salespeople salespeople(session, request.company);
    KeysOnFile onFile(*cu001, company);
    SharedUnit unit(session, request.company);
    for (; !work.eof(); work.skip()) {
        if (progress.stopRequested()) {
            unit.commit();
            result.cancelled = true;
            break;
        }
        const long long recno = work.recno();
        ++result.rows;
        const std::string vin = row.text(I::Vin);
        const std::string deal = row.text(I::DealNumber);
        const std::string key = member.keyedOnDeal ? deal : vin;
        if (work.isDeleted() || utf8::trim(key).empty()) {
            progress.unitDone();
            continue;
        }
        if (member.rangeTest) {
            const long long n = leadingNumber(deal);
            if ((request.fromDeal != 0 && request.fromDeal > n) ||
                (request.toDeal != 0 && request.toDeal < n)) {
                progress.unitDone();
                continue;
            }
        }
        if (request.record)
            request.record("RECORD: " + std::to_string(recno) + ":" + utf8::trimmed(key));
        onFile.readAhead(work, row);

        unit.open();
        // Duplicate test.
        const std::string vin17(utf8::trimRight(utf8::leftChars(vin, kVinWidth)));
        bool duplicate = false;
        if (member.duplicateByDealAndVin) {
            cu001->setOrder("CU001D");
            const std::string dealKey = onFile.dealKey(deal);
            for (bool any = onFile.mayHaveDeal(dealKey) && cu001->seek(dealKey);
                 any && !cu001->eof() &&
                 cu001->padded("cu100") + cu001->padded("cu1a0") == dealKey;
                 cu001->skip())
                duplicate = duplicate || cu001->text("cu101") == vin17;
        } else {
            cu001->setOrder("CU001A");
            const std::string vinKey = onFile.vinKey(vin);
            duplicate = onFile.mayHaveVin(vinKey) && cu001->seek(vinKey);
        }
        const Date delivery = row.date(I::DeliveryDate), second = row.date(I::SecondDate);
        const Date statsDay = statisticsDate(delivery, second, today);
        if (duplicate) {
            raiseStatistic(session, request.company, statsDay, "fix04");
            ++result.duplicates;
            unit.rowDone();
            progress.unitDone();
            continue;
        }
        bool refused = false;
        if (delivery.isEmpty() && second.isEmpty()) {
            raiseStatistic(session, request.company, firstOfMonth(today), "fix02");
            ++result.withoutDate;
            refused = true;
        }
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
            unit.commit();
            result.stoppedBecause = "The customer numbers of company " +
                                    utf8::trimmed(request.company) +
                                    " are used up: the next does not fit seven digits. "
                                    "Nothing more was imported.";
            return result;
        }
        cu001->setOrder("CU001A");
        std::vector<long long> earlier;
        const std::string vinKey = onFile.vinKey(vin);
        for (bool any = onFile.mayHaveVin(vinKey) && cu001->seek(vinKey);
             any && !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu101") == vinKey;
             cu001->skip())
            if (cu001->text("cu1b9").empty()) earlier.push_back(cu001->recno());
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
        for (long long e : earlier)
            if (!customers::setRetirementMark(session, e, today, std::nullopt, customers::kSoldCode, sold))
                throw std::logic_error("a locked customer record refused its sold mark");
        result.markedSold += (long long)earlier.size();
        if (!kept) {
            unit.rowDone();
            progress.unitDone();
            continue;
        }

        // Customer creation.
        const std::string number = unit.numbers.next();
        NewRecord r(cu001Decl);
        const long long modelYear = modelYearOf(row.text(I::ModelYear));
        startNewCustomer(r, settings, request.company, number, modelYear, today, request.timeOfDay);
        // Field mapping.
        r.text("cu1a0", deal);
        const bool business = row.text(I::BusinessMarker) == member.businessMarker;
        CustomerInputs in;
        in.salutation = row.text(I::Salutation);
        in.business = business;
        in.companyName = row.text(I::CompanyName);
        in.firstName = row.text(I::FirstName);
        in.lastName = row.text(I::LastName);
        in.vin = vin;
        in.address1 = row.text(I::Address1);
        in.address2 = row.text(I::Address2);
        in.city = row.text(I::City);
        in.province = row.text(I::Province);
        in.postalCode = row.text(I::PostalCode);
        in.country = request.country;
        in.email = row.text(I::Email);
        in.homeTelephone = row.text(I::HomeTelephone);
        in.businessTelephone = row.text(I::BusinessTelephone);
        in.otherTelephone = row.text(I::OtherTelephone);
        in.modelYear = modelYear;
        in.make = row.text(I::Make);
        in.model1 = row.text(I::Model1);
        in.model2 = row.text(I::Model2);
        mapCustomerInputs(r, in, settings.salesTelephone);
        r.text("cu119", row.text(I::Sex));
        r.text("cu151", row.text(I::Colour));
        r.set("cu159", Value::date(second));
        r.set("cu160", Value::date(delivery.isEmpty() ? second : delivery));
        r.set("cu161", Value::date(birthDateCentury(row.date(I::BirthDate), today)));
        r.set("cu164", Value::numeric(row.number(I::WarrantyMileage)));
        r.set("cu165", Value::date(row.date(I::WarrantyExpiry)));
        r.text("cu179", vehicleTypeOf(row.text(I::VehicleType)));
        r.set("cu195", Value::numeric(row.number(I::Term)));
        r.set("cu1c0", Value::numeric(row.number(I::Odometer)));
        r.text("cu1c1", row.text(I::TradeVin));
        r.text("cu1f9", row.text(I::Licence));
        r.text("cu1k5", row.text(I::WarrantyCode));
        r.text("cu1l8", row.text(I::Lender));
        r.text("cu171", salespeople.codeFor(row.text(I::SalespersonCode),
                                            row.text(I::SalespersonName)));
        cu001->append(r.values());
        const long long newRecord = cu001->recno();
        onFile.added(onFile.dealKey(deal), vinKey);

        // The company filters, on the record as appended.
        const std::string reason = settings.filters.reasonFor(
            marketing::filteredCustomerOf(*cu001), business || !member.nameFilterBusinessOnly);
        // The deal rows: made for the unit's new customers together, before
        // it commits.
        const CoBuyerName co = coBuyerSplit(row.text(I::CoBuyer));
        unit.deals.push_back({number,
                              {{"cu258", Value::date(row.date(I::DealDate))}},
                              {{"cu3a0", cut003("cu3a0", co.first)},
                               {"cu3a1", cut003("cu3a1", co.middle)},
                               {"cu3a2", cut003("cu3a2", co.last)}}});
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
        unit.rowDone();
        progress.unitDone();
    }
    unit.commit();
    return result;
}

SalesFileResult importSalesFile(db::Session& session, const SalesMember& member,
                                const std::filesystem::path& path,
                                const SalesImportRequest& request,
                                framework::RunProgress& progress) {
    SalesFileResult out;
    StagingTable work(session, member.workTable);
    StageOptions options;
    options.headerRows = member.headerRows;
    options.today = request.today;
    out.staged = work.stage(path, FileForm::Comma, {}, options);
    if (!out.staged.ok()) return out;
    out.imported = runSalesPipeline(session, member, work.rows(), request, progress);
    return out;
}

}  // namespace torq::import
