// The service pipeline: the reference member and the run over a loaded
// work table, one repair order at a time.
#include "import/service_pipeline.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "framework/app_globals.h"
#include "framework/run_progress.h"
#include "import/import_tables.h"
#include "import/new_customer.h"
#include "import/sales_pipeline.h"
#include "marketing/company_filters.h"
#include "marketing/next_due_date.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/ro_close.h"
#include "service/ro_close_followup.h"
#include "shell/followup_rows.h"

namespace torq::import {

namespace {

using I = ServiceInput;
using Row = WorkRow<ServiceInput, kServiceInputs>;

constexpr size_t kCompanyWidth = 5, kStaffWidth = 5, kOperationWidth = 20;
constexpr long long kMileageBound = 3500000;
constexpr int kLastVisitOption = 59, kWarrantyFollowUpOption = 60, kKnownVehiclesOption = 65;
// The generated advisor and technician codes: "*" and four digits.
constexpr int kGeneratedCodes = 10000;

// Padded or cut to `width`.
std::string keyPart(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

std::string upperTrimmed(std::string_view text) {
    std::string out = utf8::trimmed(text);
    utf8::toUpper(out);
    return out;
}

bool same(std::string_view a, std::string_view b) { return utf8::trimRight(a) == utf8::trimRight(b); }

bool option(const ServiceImportRequest& request, int n) {
    return framework::optionAllowed(QString::fromStdString(request.companyOptions), n);
}

// Stops the run with the repair order in hand undone.
struct RunStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The advisors (sp003) or technicians (sp004) of the company, sought in
// the table each time: another user may add one meanwhile. The run's unit
// holds the company's write lock before it seeks, so two imports never add
// one code twice.
class StaffCodes {
  public:
    StaffCodes(db::Session& session, const char* table, const std::string& company)
        : table_(session, table, std::string("imp_") + table, std::string(table) == "sp003" ? "SP003A" : "SP004A"),
          prefix_(std::string(table).substr(0, 2) + std::string(table).substr(4, 1)),
          company_(keyPart(company, kCompanyWidth)) {}

    bool has(const std::string& code) { return table_->seek(company_ + keyPart(code, kStaffWidth)); }

    // Adds `code`, or for a blank one the lowest free "*" and four digits;
    // returns the code added.
    std::string add(const std::string& code) {
        std::string added = utf8::trimmed(code);
        if (added.empty()) {
            std::set<int> taken;
            const std::string key = company_ + "*";
            for (bool any = table_->seek(key);
                 any && !table_->eof() && table_->padded(prefix_ + "00") == company_; table_->skip()) {
                const std::string c = table_->text(prefix_ + "01");
                if (c.size() == 5 && c[0] == '*' &&
                    std::all_of(c.begin() + 1, c.end(), [](char d) { return d >= '0' && d <= '9'; }))
                    taken.insert(std::stoi(c.substr(1)));
                else if (c.empty() || c[0] != '*')
                    break;
            }
            int n = 0;
            while (n < kGeneratedCodes && taken.count(n)) ++n;
            if (n == kGeneratedCodes)
                throw RunStop("The codes *0000 to *9999 of " + table_->alias() +
                              " are all taken: repair orders with a blank code cannot be "
                              "imported. Nothing more was imported.");
            added = "*" + utf8::padLeft(std::to_string(n), 4, "0");
        }
        table_->append({{prefix_ + "00", Value::character(utf8::trimmed(company_))},
                        {prefix_ + "01", Value::character(added)}});
        return added;
    }

  private:
    db::ScopedTable table_;
    std::string prefix_;  // "sp3", "sp4"
    std::string company_;
};

// One line row of a repair order: its first row or a continuation row.
struct LineRow {
    std::string payType, advisor, technician, code, description;
    bool complete() const {
        return !utf8::trim(payType).empty() && !utf8::trim(code).empty() &&
               !utf8::trim(description).empty();
    }
    // A continuation of the code of the line before it.
    bool continuesCode() const {
        return utf8::trim(payType).empty() && !utf8::trim(code).empty() &&
               utf8::trim(description).empty();
    }
};

std::string lineType(std::string_view payType) {
    const std::string p(utf8::trimRight(payType));
    if (p == "W") return "WR";
    if (p == "I") return "IN";
    return "CP";
}

// Everything the pipeline reads of a repair order's first row.
struct RepairOrder {
    long long firstRecno = 0;
    std::string number;  // oe101
    Date date, delivery, lastService;
    std::string vin;
    Decimal mileage, total, parts, labour, labourWarranty, partsWarranty;
    CustomerInputs customer;
    std::string coBuyer;
    std::string contact[3];
    AddressValues address;
    std::vector<LineRow> lines;
    std::string firstPayType;
};

LineRow lineOf(const Row& row) {
    return {row.text(I::PayType), row.text(I::Advisor), row.text(I::Technician),
            row.text(I::OperationCode), row.text(I::OperationDescription)};
}

// The text of a work-table field as the change of address reads it.
std::string fieldText(const db::Cursor& work, const std::string& field) {
    const Value v = work.value(field);
    if (v.type() == Type::Character) return work.text(field);
    if (v.isNumber()) return std::to_string(v.asDecimal().scaled(0));
    return {};
}

long long hundredths(const Decimal& d) { return d.scaled(2); }

}  // namespace

const ServiceMember& importfile02Member() {
    static const ServiceMember member = [] {
        ServiceMember m;
        m.choice = "SERVICE - Reynolds & Reynolds File";
        m.importer = "importfile02";
        m.workTable = "trans02";
        m.address = AddressSource::Reynolds;
        const std::vector<std::pair<I, int>> columns = {
            {I::RoNumber, 1},          {I::Salutation, 2},     {I::FirstName, 3},
            {I::LastName, 4},          {I::BusinessMarker, 5}, {I::CoBuyer, 6},
            {I::Address1, 7},          {I::Address2, 8},       {I::City, 9},
            {I::Province, 10},         {I::PostalCode, 11},    {I::BusinessTelephone, 12},
            {I::HomeTelephone, 13},    {I::Email, 14},         {I::ModelYear, 16},
            {I::Make, 17},             {I::Model1, 18},        {I::Model2, 19},
            {I::Vin, 20},              {I::RoDate, 21},        {I::DeliveryDate, 22},
            {I::Mileage, 23},          {I::Contact1, 25},      {I::Contact2, 26},
            {I::Contact3, 27},         {I::TotalSales, 28},    {I::PartsSales, 29},
            {I::LabourSales, 30},      {I::Advisor, 32},       {I::LastServiceDate, 33},
            {I::PayType, 34},          {I::Technician, 35},    {I::OperationCode, 36},
            {I::OperationDescription, 37}, {I::OtherTelephone, 38}, {I::PartsWarranty, 40},
            {I::LabourWarranty, 41}};
        for (const auto& [input, column] : columns) m.columns[size_t(input)] = column;
        return m;
    }();
    return member;
}

std::string ServiceImportResult::note() const {
    const auto n = [](long long v) { return framework::RunProgress::count(v).toStdString(); };
    std::string out = "Repair orders read: " + n(repairOrders) + "; imported: " + n(imported) +
                      "; already in the history: " + n(duplicates) + "; not imported: " +
                      n(notImported) + "; new customers: " + n(newCustomers) +
                      "; changes of address: " + n(addressChanges) + ".";
    if (!blankVin.empty()) {
        out += " Skipped without a VIN:";
        for (size_t i = 0; i < blankVin.size() && i < 20; ++i)
            out += (i ? ", " : " ") + utf8::trimmed(blankVin[i]);
        if (blankVin.size() > 20) out += " and " + n((long long)blankVin.size() - 20) + " more";
        out += ".";
    }
    return out;
}

ServiceImportResult runServicePipeline(db::Session& session, const ServiceMember& member,
                                       db::Cursor& work, const ServiceImportRequest& request,
                                       framework::RunProgress& progress) {
    ServiceImportResult result;
    const Date today = request.today.isEmpty() ? Date::today() : request.today;
    const std::string timeOfDay = request.timeOfDay.empty() ? clockTime() : request.timeOfDay;
    const CompanySettings settings =
        loadSettings(session, request.company, request.country, request.companyOptions);
    const std::string company = keyPart(request.company, kCompanyWidth);
    marketing::DueDateSettings dueSettings{request.company, request.country == "USA",
                                           option(request, kLastVisitOption), today};
    const marketing::DueDateEngine engine(session, dueSettings);
    const AddressChangeContext addressContext{request.company, today, &engine};

    db::ScopedTable cu001(session, "cu001", "imp_cu001", "CU001A");
    db::ScopedTable cu002(session, "cu002", "imp_cu002", "CU002A");
    db::ScopedTable oe001h(session, "oe001h", "imp_oe001h", "OE001A");
    db::ScopedTable oe002h(session, "oe002h", "imp_oe002h", "OE002A");
    db::ScopedTable oe003h(session, "oe003h", "imp_oe003h", "OE003A");
    db::ScopedTable op001(session, "op001", "imp_op001", "OP001A");
    StaffCodes advisors(session, "sp003", request.company);
    StaffCodes technicians(session, "sp004", request.company);
    const db::TableDecl& cu001Decl = cu001->structure();
    db::ScopedTable cu003(session, "cu003", "imp_cu003", "");
    const db::TableDecl& cu003Decl = cu003->structure();
    const auto cut003 = [&](const std::string& field, const std::string& text) {
        const int width = cu003Decl.fields[size_t(cu003Decl.fieldIndex(field))].width;
        return Value::character(std::string(utf8::leftChars(text, size_t(width))));
    };
    const size_t customerWidth = size_t(oe001h->structure().fields[size_t(oe001h->fieldIndex("oe154"))].width);

    work.clearOrder();
    const long long dataRows = std::max(0LL, work.recordCount() - member.headerRows);
    progress.begin("Rows", dataRows);
    work.goTop();
    for (long long h = 0; h < member.headerRows && !work.eof(); ++h) work.skip();

    db::Session::DeferredSync sync(session);
    const Row row(member.workTable, member.columns, work);
    SharedUnit unit(session, request.company);
    const auto raise = [&](Date day, const char* counter) {
        raiseStatistic(session, request.company, day, counter);
    };

    while (!work.eof()) {
        if (progress.stopRequested()) {
            result.cancelled = true;
            break;
        }
        if (work.isDeleted() || utf8::trim(row.text(I::RoNumber)).empty()) {
            work.skip();
            progress.unitDone();
            continue;
        }
        // The repair order: its first row, then its continuation rows.
        RepairOrder ro;
        ro.firstRecno = work.recno();
        const std::string rawNumber = row.text(I::RoNumber);
        ro.number = utf8::padLeft(utf8::trimmed(rawNumber), kRoNumberWidth, "0");
        ro.date = row.date(I::RoDate);
        ro.delivery = row.date(I::DeliveryDate);
        ro.lastService = row.date(I::LastServiceDate);
        ro.vin = row.text(I::Vin);
        ro.mileage = row.number(I::Mileage);
        ro.total = row.number(I::TotalSales);
        ro.parts = row.number(I::PartsSales);
        ro.labour = row.number(I::LabourSales);
        ro.labourWarranty = row.number(I::LabourWarranty);
        ro.partsWarranty = row.number(I::PartsWarranty);
        CustomerInputs& in = ro.customer;
        in.salutation = row.text(I::Salutation);
        in.business = same(row.text(I::BusinessMarker), member.businessMarker);
        in.companyName = row.text(I::LastName);
        in.firstName = row.text(I::FirstName);
        in.lastName = row.text(I::LastName);
        in.vin = ro.vin;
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
        in.modelYear = leadingNumber(row.text(I::ModelYear));
        in.make = row.text(I::Make);
        in.model1 = row.text(I::Model1);
        in.model2 = row.text(I::Model2);
        ro.coBuyer = row.text(I::CoBuyer);
        ro.contact[0] = row.text(I::Contact1);
        ro.contact[1] = row.text(I::Contact2);
        ro.contact[2] = row.text(I::Contact3);
        ro.firstPayType = row.text(I::PayType);
        ro.address = newAddressValues(
            member.address, [&](const std::string& field) { return fieldText(work, field); },
            request.country, settings.salesTelephone);
        ro.lines.push_back(lineOf(row));
        work.skip();
        progress.unitDone();
        while (!work.eof() && utf8::trim(row.text(I::RoNumber)).empty()) {
            if (!work.isDeleted()) ro.lines.push_back(lineOf(row));
            work.skip();
            progress.unitDone();
        }

        // The range test.
        const long long n = leadingNumber(rawNumber);
        if ((request.fromRo != 0 && request.fromRo > n) || (request.toRo != 0 && request.toRo < n))
            continue;
        ++result.repairOrders;
        if (request.record)
            request.record("RECORD: " + std::to_string(ro.firstRecno) + ":" +
                           utf8::trimmed(rawNumber));
        if (utf8::trim(ro.vin).empty()) {  // a blank VIN is no key
            result.blankVin.push_back(utf8::trimmed(rawNumber));
            continue;
        }
        const Date statsDay = ro.date.isEmpty() ? firstOfMonth(today) : ro.date;

        try {
            // The change of address, asked with no unit open; on Yes the
            // repair order's unit begins with it, the record read again.
            for (bool askedAgain = false;; askedAgain = true) {
                const std::optional<AddressCustomer> c = addressCustomer(*cu001, request.company, ro.vin);
                const std::optional<AddressChange> change = c ? proposedChange(*c, ro.address) : std::nullopt;
                if (!change || !request.ask || !request.ask(change->question(askedAgain))) break;
                unit.open();
                const AddressWrite w = writeAddressChange(session, *cu001, *change, addressContext);
                if (w == AddressWrite::Written) {
                    ++result.addressChanges;
                    break;
                }
                unit.rollback();
                if (w == AddressWrite::Held)
                    throw RunStop("The customer record of VIN " + utf8::trimmed(ro.vin) +
                                  " is in use by another user; run the file again.");
            }
            unit.open();
            db::holdWriteLock(session, "oe001h");

            // The duplicate test.
            if (oe001h->seek(company + ro.number)) {
                raise(statsDay, "fix10");
                ++result.duplicates;
                unit.commit();
                continue;
            }

            // The customer match.
            const std::optional<AddressCustomer> match = addressCustomer(*cu001, request.company, ro.vin);
            bool known = match.has_value();
            if (known) {
                cu001->go(match->recno);
                const Date delivered = cu001->date("cu160");
                const long long odometer = hundredths(cu001->decimal("cu1c0"));
                const long long miles = hundredths(ro.mileage);
                if (!ro.date.isEmpty() && !delivered.isEmpty() &&
                    std::abs(ro.date.dayNumber() - delivered.dayNumber()) <= 15)
                    raise(statsDay, "fix06");
                if (std::abs(miles - odometer) <= 50000) raise(statsDay, "fix07");
                oe001h->setOrder("OE001B");
                const std::string key = company + keyPart(match->customer, customerWidth);
                Date latest;
                long long highest = 0;
                bool any = false;
                for (bool found = oe001h->seek(key);
                     found && !oe001h->eof() &&
                     oe001h->padded("oe100") + oe001h->padded("oe154") == key;
                     oe001h->skip()) {
                    if (oe001h->text("oe146") != "RO") continue;
                    const Date closed = oe001h->date("oe132");
                    if (!any || closed > latest) latest = closed;
                    highest = any ? std::max(highest, hundredths(oe001h->decimal("oe128")))
                                  : hundredths(oe001h->decimal("oe128"));
                    any = true;
                }
                oe001h->setOrder("OE001A");
                if (any) {
                    if (!ro.date.isEmpty() && !latest.isEmpty() &&
                        std::abs(ro.date.dayNumber() - latest.dayNumber()) <= 15)
                        raise(statsDay, "fix08");
                    if (std::abs(miles - highest) <= 50000) raise(statsDay, "fix09");
                    if (ro.date == latest) raise(statsDay, "fix11");
                    if (miles == highest) raise(statsDay, "fix12");
                    if (miles < highest) raise(statsDay, "fix13");
                }
            }
            // The mileage bound, make test, known-vehicle filter and
            // internal test.
            const long long miles = hundredths(ro.mileage);
            bool out = false;
            if (miles < 0 || miles > kMileageBound * 100) {
                raise(statsDay, "fix14");
                out = true;
            }
            out = out || !makeKept(settings, in.make) ||
                  (option(request, kKnownVehiclesOption) && !known) ||
                  same(ro.firstPayType, member.internalPayType);
            if (out) {
                ++result.notImported;
                unit.commit();
                continue;
            }

            // The customer.
            std::string customerNumber;
            long long customerRecno = 0;
            bool created = false;
            db::FieldValues newDeal;
            if (known) {
                customerRecno = match->recno;
                customerNumber = match->customer;
                cu001->go(customerRecno);
                if (!utf8::trim(in.email).empty()) cu001->replace("cu117", Value::character(in.email));
            } else {
                if (!unit.numbers.available())
                    throw RunStop("The customer numbers of company " + utf8::trimmed(request.company) +
                                  " are used up: the next does not fit seven digits. Nothing "
                                  "more was imported.");
                customerNumber = "V-" + unit.numbers.next().substr(2);
                NewRecord r(cu001Decl);
                startNewCustomer(r, settings, request.company, customerNumber, in.modelYear, today,
                                 timeOfDay);
                r.set("cu134", Value::logical(false));
                r.set("cu136", Value::logical(false));
                mapCustomerInputs(r, in, settings.salesTelephone);
                r.set("cu159", Value::date(ro.lastService));
                r.set("cu160", Value::date(!ro.delivery.isEmpty()      ? ro.delivery
                                           : !ro.lastService.isEmpty() ? ro.lastService
                                                                       : ro.date));
                r.set("cu1c0", Value::numeric(ro.mileage));
                cu001->append(r.values());
                customerRecno = cu001->recno();
                created = true;
                ++result.newCustomers;
                const std::string reason =
                    settings.filters.reasonFor(marketing::filteredCustomerOf(*cu001), in.business);
                newDeal = {{"cu258", Value::date(ro.delivery)}};
                const CoBuyerName co = coBuyerSplit(ro.coBuyer);
                if (!reason.empty()) {
                    // The mark needs the cu002 row now: made with the unit's others.
                    vehicles::ensureDealRecords(session, request.company, customerNumber,
                                                vehicles::DealRecords::Cu002);
                    customers::RetirementMarkOptions mark;
                    mark.history = false;
                    mark.today = today;
                    customers::setRetirementMark(session, customerRecno, cu001->date("cu160"), reason,
                                                 customers::kCancelledCode, mark);
                }
                unit.deals.push_back({customerNumber,
                                      {},
                                      {{"cu3a0", cut003("cu3a0", co.first)},
                                       {"cu3a1", cut003("cu3a1", co.middle)},
                                       {"cu3a2", cut003("cu3a2", co.last)}}});
            }
            // The contact flags.
            db::FieldValues flags;
            if (member.contactFlags) {
                const char* fields[] = {"cu2h0", "cu2g8", "cu2g9"};
                for (int k = 0; k < 3; ++k)
                    if (same(ro.contact[k], "N")) flags.emplace_back(fields[k], Value::logical(true));
            }
            if (created) {
                for (const auto& f : flags) newDeal.push_back(f);
                unit.deals.back().cu002 = newDeal;
            } else if (!flags.empty() &&
                       cu002->seek(vehicles::dealKey(request.company, customerNumber))) {
                cu002->replace(flags);
            }

            // The operation lines.
            std::string advisor, roType = "RO";
            int lineNo = 0, operations = 0;
            bool visit = false;
            for (size_t k = 0; k < ro.lines.size(); ++k) {
                const LineRow& line = ro.lines[k];
                if (!line.complete()) continue;
                std::string code = line.code;
                if (k + 1 < ro.lines.size() && ro.lines[k + 1].continuesCode()) {
                    code = std::string(utf8::leftChars(
                        utf8::trimmed(line.code) + utf8::trimmed(ro.lines[k + 1].code), kOperationWidth));
                    ++k;
                }
                ++lineNo;
                const std::string adv = utf8::trimmed(line.advisor);
                if (advisors.has(adv))
                    advisor = adv;
                else if (advisor.empty())
                    advisor = advisors.add(adv);
                const std::string tech = utf8::trimmed(line.technician);
                const std::string technician = technicians.has(tech) ? tech : technicians.add(tech);
                const std::string type = lineType(line.payType);
                NewRecord l(oe002h->structure());
                l.text("oe200", request.company);
                l.text("oe201", ro.number);
                l.set("oe202", Value::numeric(Decimal::fromInt(lineNo)));
                l.text("oe203", code);
                l.text("oe204", line.description);
                l.set("oe210", Value::logical(false));
                l.text("oe211", technician);
                l.text("oe217", type);
                oe002h->append(l.values());
                if (lineNo == 1)
                    roType = type;
                else if (type == "CP")
                    roType = "CP";
                if (!utf8::trim(code).empty()) {
                    ++operations;
                    if (op001->seek(company + keyPart(code, kOperationWidth))) {
                        visit = visit || !op001->logical("op160");
                    } else {
                        op001->append({{"op100", Value::character(request.company)},
                                       {"op101", Value::character(code)},
                                       {"op103", Value::logical(false)},
                                       {"op104", Value::logical(false)},
                                       {"op105", Value::logical(false)}});
                        visit = true;
                    }
                }
            }
            if (advisor.empty()) advisor = "000";
            cu001->go(customerRecno);
            cu001->replace("cu173", Value::character(advisor));
            const Date cu159 = cu001->date("cu159"), cu160 = cu001->date("cu160");
            const bool noDueDate = cu001->date("cu157").isEmpty();

            // The closing lines, at the next number.
            const Decimal zero = Decimal::fromInt(0);
            NewRecord labour(oe002h->structure());
            labour.text("oe200", request.company);
            labour.text("oe201", ro.number);
            labour.set("oe202", Value::numeric(Decimal::fromInt(lineNo + 1)));
            labour.text("oe203", "LABOR");
            for (const char* f : {"oe205", "oe208"}) labour.set(f, Value::numeric(ro.labour));
            for (const char* f : {"oe206", "oe207", "oe209", "oe218"}) labour.set(f, Value::numeric(zero));
            labour.set("oe210", Value::logical(false));
            labour.text("oe211", "     ");
            labour.text("oe217", roType);
            oe002h->append(labour.values());
            NewRecord part(oe003h->structure());
            part.text("oe300", request.company);
            part.text("oe301", ro.number);
            part.set("oe302", Value::numeric(Decimal::fromInt(lineNo + 1)));
            part.set("oe303", Value::numeric(Decimal::fromInt(1)));
            part.text("oe304", "PART");
            part.text("oe306", "EA");
            part.set("oe307", Value::numeric(Decimal::fromInt(1)));
            for (const char* f : {"oe308", "oe309"}) part.set(f, Value::numeric(ro.parts));
            for (const char* f : {"oe310", "oe312", "oe313", "oe314", "oe315", "oe316"})
                part.set(f, Value::numeric(zero));
            for (const char* f : {"oe311", "oe317"}) part.set(f, Value::logical(false));
            oe003h->append(part.values());

            // The history header.
            const std::string headerType = roType == "WR" || roType == "IN" ? roType : "RO";
            NewRecord h(oe001h->structure());
            h.text("oe100", request.company);
            h.text("oe101", ro.number);
            for (const char* f : {"oe102", "oe131", "oe132"}) h.set(f, Value::date(ro.date));
            h.text("oe103", ro.vin);
            if (in.business) {
                h.text("oe107", upperTrimmed(in.companyName));
            } else {
                const FirstName name = initialRule(in.firstName);
                h.text("oe104", name.first);
                h.text("oe105", name.initial);
                h.text("oe106", upperTrimmed(in.lastName));
            }
            h.text("oe108", in.address1);
            h.text("oe109", in.address2);
            h.text("oe110", in.city);
            h.text("oe111", in.province);
            h.text("oe113", in.postalCode);
            h.text("oe112", request.country);
            h.text("oe168", request.country);
            h.text("oe114", telephoneFormat(in.homeTelephone, settings.salesTelephone));
            h.text("oe115", telephoneFormat(in.businessTelephone, settings.salesTelephone));
            h.text("oe116", telephoneFormat(in.otherTelephone, settings.salesTelephone));
            h.set("oe119", Value::numeric(Decimal::fromInt(in.modelYear)));
            h.text("oe120", in.make);
            h.text("oe121", in.model1.empty() ? in.model2 : in.model1);
            for (const char* f : {"oe123", "oe152", "oe186", "oe194", "oe1c3", "oe1c4", "oe1c6",
                                  "oe1c7", "oe143", "oe144", "oe145"})
                h.set(f, Value::numeric(zero));
            for (const char* f : {"oe127", "oe128"}) h.set(f, Value::numeric(ro.mileage));
            h.text("oe133", advisor);
            h.text("oe137", "CASH");
            h.set("oe139", Value::numeric(ro.total - (ro.parts + ro.labour)));
            h.text("oe140", "TAXES");
            h.text("oe146", headerType);
            h.text("oe147", "H");
            h.set("oe150", Value::numeric(ro.labour));
            h.set("oe151", Value::numeric(ro.parts));
            h.text("oe154", customerNumber);
            h.set("oe175", Value::numeric(ro.total));
            h.set("oe176", Value::logical(true));
            for (const char* f : {"oe177", "oe178", "oe179", "oe180", "oe181", "oe182", "oe183",
                                  "oe1d4", "oe1d5"})
                h.set(f, Value::logical(false));
            h.text("oe185", "*");
            h.set("oe195", Value::numeric(ro.labourWarranty));
            h.set("oe196", Value::numeric(ro.partsWarranty));
            h.set("oe1b6", Value::date(cu159));
            h.set("oe1b7", Value::date(cu160));
            h.set("oe1c8", Value::date(today));
            h.text("oe1c9", timeOfDay);
            oe001h->append(h.values());

            // The follow-up step, on the new header.
            bool followUp = false;
            if (utf8::trimmed(customerNumber) != service::kInternalCustomer &&
                !(operations > 0 && !visit)) {
                if (headerType == "RO" || (headerType == "WR" && option(request, kWarrantyFollowUpOption)))
                    followUp = true;
                else
                    followUp = created || noDueDate;
            }
            if (followUp) {
                service::ClosedDocument closed;
                closed.company = request.company;
                closed.number = ro.number;
                closed.customer = customerNumber;
                closed.type = headerType;
                closed.signedInvoiceTotal = ro.total;
                closed.user = request.user;
                shell::FollowUpRows(session).history(service::serviceVisitEvent(*oe001h, closed, today));
            }
            unit.commit();
            ++result.imported;
        } catch (const RunStop& stop) {
            unit.rollback();
            result.stoppedBecause = stop.what();
            return result;
        }
    }
    unit.commit();
    return result;
}

ServiceFileResult importServiceFile(db::Session& session, const ServiceMember& member,
                                    const std::filesystem::path& path,
                                    const ServiceImportRequest& request,
                                    framework::RunProgress& progress) {
    ServiceFileResult out;
    StagingTable work(session, member.workTable);
    StageOptions options;
    options.headerRows = member.headerRows;
    options.today = request.today;
    // A repair-order number in the range longer than the history holds is
    // bad input, refused with its line like a bad number.
    const int numberColumn = member.columns[size_t(ServiceInput::RoNumber)];
    long long records = 0;
    const RecordCheck check = [&](const text::Record& record, std::vector<BadLine>& bad) {
        if (++records <= member.headerRows || numberColumn <= 0 ||
            size_t(numberColumn) > record.values.size())
            return;
        const std::string number = utf8::trimmed(record.values[size_t(numberColumn - 1)]);
        const long long n = leadingNumber(number);
        if (utf8::charCount(number) <= kRoNumberWidth ||
            (request.fromRo != 0 && request.fromRo > n) || (request.toRo != 0 && request.toRo < n))
            return;
        bad.push_back({record.line, numberColumn, "R.O. number",
                       "\"" + number + "\" is longer than 7 characters"});
    };
    out.staged = work.stage(path, FileForm::Comma, check, options);
    if (!out.staged.ok()) return out;
    out.imported = runServicePipeline(session, member, work.rows(), request, progress);
    return out;
}

}  // namespace torq::import
