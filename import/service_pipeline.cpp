// The service pipeline: the reference member and the run over a loaded
// work table, one repair order at a time.
#include "import/service_pipeline.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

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

// Keys are built by joining fixed-width parts, so each part has to be exactly as wide as its field
// in the index. A part one blank short would shift what follows it and a seek would miss the row.
constexpr size_t kCompanyWidth = 5, kStaffWidth = 5, kOperationWidth = 20;
// The bound is in whole units, while the test compares hundredths and multiplies it by 100. A
// mileage of exactly 3500000 still passes and 3500000.01 does not.
constexpr long long kMileageBound = 3500000;
constexpr int kLastVisitOption = 59, kWarrantyFollowUpOption = 60, kKnownVehiclesOption = 65;
// The generated advisor and technician codes: "*" and four digits.
constexpr int kGeneratedCodes = 10000;
// The repair orders whose keys are read ahead at once.
constexpr int kWindow = 250;

// Padded or cut to `width`.
std::string keyPart(std::string_view text, size_t width) {
    // Cutting comes first, so a longer text loses its tail instead of overrunning into the next
    // key part. "AB" at width 5 becomes "AB" and three blanks. The widths count characters, not
    // bytes.
    return utf8::padRight(utf8::leftChars(text, width), width);
}

std::string upperTrimmed(std::string_view text) {
    std::string out = utf8::trimmed(text);
    utf8::toUpper(out);
    return out;
}

// Blanks at the end are ignored but leading ones count, so "N  " equals "N" while " N" does not.
// Case counts too.
bool same(std::string_view a, std::string_view b) { return utf8::trimRight(a) == utf8::trimRight(b); }

bool option(const ServiceImportRequest& request, int n) {
    return framework::optionAllowed(QString::fromStdString(request.companyOptions), n);
}

// Stops the run with the repair order in hand undone.
struct RunStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The number of a code in the generated form, "*" and four digits.
std::optional<int> generatedNumber(const std::string& code) {
    // The length is tested first, so code[0] and the range from the second character exist when
    // they are read. "*0042" gives 42, while "*42" and "*00A2" give nothing. Four digits cannot
    // overflow the conversion.
    if (code.size() != 5 || code[0] != '*' ||
        !std::all_of(code.begin() + 1, code.end(), [](char d) { return d >= '0' && d <= '9'; }))
        return std::nullopt;
    return std::stoi(code.substr(1));
}

// What a unit of work has read of a table, kept while that unit stays
// open: the unit holds the company's write lock from before its first read,
// so no other user changes the rows meanwhile; the next unit reads afresh.
template <typename Map>
class UnitCache {
  public:
    explicit UnitCache(const SharedUnit& unit) : unit_(unit) {}
    Map& operator*() {
        // The map is emptied lazily, on the first use after the unit's generation has moved, so
        // nobody has to reset it at a commit or a rollback. A reference or iterator taken from the
        // map must not be kept across the opening of a new unit.
        if (generation_ != unit_.generation()) {
            map_.clear();
            generation_ = unit_.generation();
        }
        return map_;
    }
    // Going through operator* makes the arrow form check the generation as well, so neither way of
    // reaching the map can return what an earlier unit read.
    Map* operator->() { return &**this; }

  private:
    // This is a reference, so the unit has to outlive the cache. runServicePipeline declares its
    // SharedUnit before the caches and the StaffCodes objects for that reason: locals are
    // destroyed in reverse order.
    const SharedUnit& unit_;
    long long generation_ = -1;
    Map map_;
};

// The advisors (sp003) or technicians (sp004) of the company. What a unit
// has sought is kept for that unit only, as the unit holds the company's
// write lock before it seeks: two imports never add one code twice, and
// another user's codes are seen by the next unit.
class StaffCodes {
  public:
    // The field prefix is cut from the table name: "sp003" gives "sp" and "3", so the fields are
    // sp300, sp301 and sp302. A table name other than "sp003" is opened with the index SP004A.
    StaffCodes(db::Session& session, const char* table, const std::string& company,
               const SharedUnit& unit)
        : table_(session, table, std::string("imp_") + table, std::string(table) == "sp003" ? "SP003A" : "SP004A"),
          prefix_(std::string(table).substr(0, 2) + std::string(table).substr(4, 1)),
          company_(keyPart(company, kCompanyWidth)), onFile_(unit), byText_(unit), generated_(unit) {}

    // A miss is kept as well as a hit, so a code that many lines share costs one seek per unit.
    // add() turns a kept miss into a hit, and without that the next line with the same new code
    // would add it again.
    bool has(const std::string& code) {
        const std::string key = keyPart(code, kStaffWidth);
        const auto [at, first] = onFile_->emplace(key, false);
        if (first) at->second = table_->seek(company_ + key);
        return at->second;
    }

    // The code-or-name rule: `text` as a code on file, else the first in
    // code order whose trimmed name is the trimmed text, else a generated
    // code added with `text` as its name.
    std::string codeOrName(const std::string& text) {
        // The answer is kept under the text exactly as given, because the name search behind it
        // may walk through all the company's rows. Two spellings that differ in outer blanks are
        // two entries, though both are looked up by their trimmed form.
        const auto kept = byText_->find(text);
        if (kept != byText_->end()) return kept->second;
        // The code is found before the map is touched. If the lookup ends in RunStop, no empty
        // answer is left behind under this text.
        const std::string found = findCodeOrName(text);
        (*byText_)[text] = found;
        return found;
    }

    // The generated codes still free.
    int freeGenerated() { return kGeneratedCodes - int(generated().size()); }

    // Adds `code`, or for a blank one the lowest free "*" and four digits,
    // with `name` when one is given; returns the code added.
    std::string add(const std::string& code, const std::string& name = {}) {
        // A code that is blank after trimming asks for a generated one; another is stored trimmed.
        // Callers must use the returned code rather than the one they passed in, since the two
        // differ for blank input.
        std::string added = utf8::trimmed(code);
        if (added.empty()) {
            // This is a reference to the kept set, so the insert below is seen by the next call.
            // With 0, 1 and 3 taken, the search stops at n = 2 and the code becomes "*0002".
            std::set<int>& taken = generated();
            int n = 0;
            while (n < kGeneratedCodes && taken.count(n)) ++n;
            // Reaching 10000 means that the numbers 0 to 9999 are all in the set. The exception
            // leaves the unit half-written, and runServicePipeline catches it and rolls the unit
            // back.
            if (n == kGeneratedCodes)
                throw RunStop("The codes *0000 to *9999 of " + table_->alias() +
                              " are all taken: repair orders with a blank code cannot be "
                              "imported. Nothing more was imported.");
            added = "*" + utf8::padLeft(std::to_string(n), 4, "0");
            // Without this insert, a second blank code in the same unit would be given the same
            // number, as the set is not read from the table again until the next unit.
            taken.insert(n);
        }
        // The company is stored trimmed although company_ holds the padded form used in keys.
        db::FieldValues row = {{prefix_ + "00", Value::character(utf8::trimmed(company_))},
                               {prefix_ + "01", Value::character(added)}};
        if (!name.empty()) row.emplace_back(prefix_ + "02", Value::character(name));
        // After the append the unit's caches are brought in line with the table. The set of
        // numbers needs this only if it has been read already; if not, generated() will meet the
        // new row when it scans.
        table_->append(row);
        (*onFile_)[keyPart(added, kStaffWidth)] = true;
        // A code of the file in the generated form takes its number too.
        if (const std::optional<int> n = generatedNumber(added); n && !generated_->empty())
            generated_->begin()->second.insert(*n);
        return added;
    }

  private:
    // The code is tried before the name, so a text that is both one person's code and another's
    // name gives the former. A text that matches neither becomes a new row with the untrimmed text
    // as its name, and later lookups find it by that name.
    std::string findCodeOrName(const std::string& text) {
        const std::string code = utf8::trimmed(text);
        if (table_->seek(company_ + keyPart(code, kStaffWidth)))
            return utf8::trimmed(table_->text(prefix_ + "01"));
        // Seeking the company part alone lands on its first row in key order. The company test in
        // the loop condition ends the scan at the next company's rows, so the first match is the
        // one with the lowest code.
        for (bool any = table_->seek(company_);
             any && !table_->eof() && table_->padded(prefix_ + "00") == company_; table_->skip())
            if (utf8::trimmed(table_->text(prefix_ + "02")) == code)
                return utf8::trimmed(table_->text(prefix_ + "01"));
        return add({}, text);
    }

    // The numbers of the generated codes on file ("*" and four digits).
    std::set<int>& generated() {
        // The outer map tells "not read yet" from "read, and none found": no entry means the table
        // must be scanned, while an entry holding an empty set is a finished answer. A plain set
        // could not show the difference.
        if (!generated_->empty()) return generated_->begin()->second;
        std::set<int>& taken = (*generated_)[0];
        // The scan starts at the first code beginning with "*", as codes with the same first
        // character stand together in key order.
        const std::string key = company_ + "*";
        for (bool any = table_->seek(key);
             any && !table_->eof() && table_->padded(prefix_ + "00") == company_; table_->skip()) {
            const std::string c = table_->text(prefix_ + "01");
            // A code such as "*AB" starts with the star but is not of the generated form, so it is
            // passed over and the scan goes on. The first code without a star ends it, since no
            // more can follow in this order.
            if (const std::optional<int> n = generatedNumber(c))
                taken.insert(*n);
            else if (c.empty() || c[0] != '*')
                break;
        }
        return taken;
    }

    // The two lookup methods and add() move this one cursor. A method that walks the table must
    // therefore not call another of them inside its loop.
    db::ScopedTable table_;
    std::string prefix_;  // "sp3", "sp4"
    std::string company_;
    UnitCache<std::unordered_map<std::string, bool>> onFile_;
    UnitCache<std::unordered_map<std::string, std::string>> byText_;
    UnitCache<std::map<int, std::set<int>>> generated_;  // one entry once read
};

// One line row of a repair order: its first row or a continuation row.
struct LineRow {
    // These structs are filled by position, in lineOf and in the list and fixed-operation branches
    // of runServicePipeline. A field added or moved here has to be added or moved there too, and
    // two strings swapped by mistake would still compile.
    std::string payType, advisor, technician, code, description;
    Decimal total, parts, labour;  // a line file's amounts
    // For members whose operations come from the repair order's own rows, a row failing this test
    // writes no operation line. It can still serve as the continuation of the row before it.
    bool complete() const {
        return !utf8::trim(payType).empty() && !utf8::trim(code).empty() &&
               !utf8::trim(description).empty();
    }
    // A continuation of the code of the line before it.
    bool continuesCode() const {
        // This cannot hold together with complete(), which needs a pay type and a description. A
        // row is therefore either an operation of its own, a continuation, or neither.
        return utf8::trim(payType).empty() && !utf8::trim(code).empty() &&
               utf8::trim(description).empty();
    }
};

// Just the exact codes "W" and "I" are singled out; a blank, "C" or a longer word such as "WAR"
// gives "CP". Callers with longer pay types have to cut them to the first character beforehand.
std::string lineType(std::string_view payType) {
    const std::string p(utf8::trimRight(payType));
    if (p == "W") return "WR";
    if (p == "I") return "IN";
    return "CP";
}

// Everything the pipeline reads of a repair order's first row.
struct RepairOrder {
    // The values are copied out of the work table before the cursor moves past the repair order's
    // rows. From then on the run works from this struct, since the cursor already stands on the
    // next repair order.
    long long firstRecno = 0;
    std::string number;  // oe101
    Date date, delivery, lastService;
    std::string vin;
    // total, parts and labour first come from the row. For a line file and for list members they
    // are replaced by sums over the lines or list items, so they hold their final values only
    // after the lines are gathered.
    Decimal mileage, total, parts, labour, labourWarranty, partsWarranty;
    CustomerInputs customer;
    std::string coBuyer;
    std::string contact[3];
    AddressValues address;
    std::vector<LineRow> lines;
    std::string firstPayType;
    std::string makeCode;  // the make as the file gives it, for the make test
    std::string colour, vehicleType;
    Decimal otherCharge2;
    // An internal repair order is read and counted but not imported.
    bool internal = false;
};

// Whether the repair order may need more generated codes than are free: at
// most one for each of its lines with a blank advisor (one in all by the
// first-found and code-or-name rules) and each with a blank technician, and
// one for each code of that form the file gives.
bool mayRunOutOfCodes(const ServiceMember& member, const RepairOrder& ro, StaffCodes& advisors,
                      StaffCodes& technicians) {
    // The count is an upper bound, not a forecast. Estimating too high costs an earlier commit,
    // while estimating too low would let a stop undo repair orders that were already complete.
    int blankAdvisors = 0, blankTechnicians = 0;
    const bool technicianLines = member.fixedOperation.empty() && !member.listLines;
    // A code of the generated form given in the file takes a number too.
    const auto takes = [](std::string_view code) {
        // A leading star is enough here, so a code like "*AB", which takes no number, is counted
        // as well. That errs on the high side.
        const std::string c = utf8::trimmed(code);
        return c.empty() || c[0] == '*';
    };
    for (const LineRow& line : ro.lines) {
        if (takes(line.advisor)) ++blankAdvisors;
        if (technicianLines && takes(line.technician)) ++blankTechnicians;
    }
    // A name not on file leads to a generated code, and the text does not show that here. The rule
    // is therefore taken to need one code whatever the lines hold.
    if (member.advisorRule == AdvisorRule::CodeOrName) blankAdvisors = 1;
    if (member.advisorRule == AdvisorRule::FirstFound) blankAdvisors = std::min(blankAdvisors, 1);
    // The counts are tested first, so the codes on file are not scanned for a repair order that
    // needs none. With 9998 numbers taken and three lines with a blank technician, 2 < 3 makes the
    // answer true.
    return (blankAdvisors > 0 && advisors.freeGenerated() < blankAdvisors) ||
           (blankTechnicians > 0 && technicians.freeGenerated() < blankTechnicians);
}

// The row is a view of the cursor's present record, so this must be called before the cursor moves
// on. The three amounts start at zero, and indexLines fills them for a line file.
LineRow lineOf(const Row& row) {
    return {row.text(I::PayType), row.text(I::Advisor), row.text(I::Technician),
            row.text(I::OperationCode), row.text(I::OperationDescription), {}, {}, {}};
}

// The text of a work-table field as the change of address reads it.
std::string fieldText(const db::Cursor& work, const std::string& field) {
    // A number is turned into the text of a whole number. A value that is neither text nor number,
    // such as a date, gives an empty text.
    const Value v = work.value(field);
    if (v.type() == Type::Character) return work.text(field);
    if (v.isNumber()) return std::to_string(v.asDecimal().scaled(0));
    return {};
}

// Mileages are compared as whole hundredths: 123.45 becomes 12345. Limits that they are tested
// against have to be in the same unit.
long long hundredths(const Decimal& d) { return d.scaled(2); }

// The three-number date rule: each number with two digits, joined by "/"
// and read month, day, year as the work tables' dates are; empty for a
// number of more than two digits and for no calendar date.
Date threeNumberDate(const Decimal& a, const Decimal& b, const Decimal& c, int latestYear) {
    std::string text;
    for (const Decimal* n : {&a, &b, &c}) {
        const long long v = n->scaled(0);
        // The comparison with the whole number refuses fractions, so 12.5 gives no date instead of
        // being read as 12. The numbers 3, 7 and 24 pass and build "03/07/24", which is then read
        // as a date.
        if (v < 0 || v > 99 || !(*n == Decimal::fromInt(v))) return Date();
        text += (text.empty() ? "" : "/") + utf8::padLeft(std::to_string(v), 2, "0");
    }
    return monthDayYear(text, latestYear).value_or(Date());
}

// The line rows of a line table by their key, each key's rows in table
// order, read in one pass.
using LineIndex = std::unordered_map<std::string, std::vector<LineRow>>;

// The index, the lookup from a repair order and the test for repeated keys all use this form. If
// one of them trimmed differently, lines would not find their repair order or a repeated key would
// go unnoticed.
std::string lineKeyOf(std::string_view key) { return std::string(utf8::trimRight(key)); }

// False when the run was stopped while reading.
bool indexLines(const ServiceMember& member, db::Cursor& lines, LineIndex& index,
                framework::RunProgress& progress) {
    const Row line(member.lineTable, member.lineColumns, lines);
    // With no index order set, the rows come in the order they were loaded. The lines under each
    // key keep that order, and it decides their line numbers in the history.
    lines.clearOrder();
    lines.goTop();
    for (long long h = 0; h < member.lineHeaderRows && !lines.eof(); ++h) lines.skip();
    for (long long n = 0; !lines.eof(); lines.skip(), ++n) {
        // The stop request is looked at once in a thousand rows, and also before the first. The
        // caller drops the half-built index, and at that point nothing has been written.
        if (n % 1000 == 0 && progress.stopRequested()) return false;
        if (lines.isDeleted()) continue;
        // lineOf knows nothing of amounts, so the three are read here, each through amountText.
        LineRow l = lineOf(line);
        l.total = amountText(line.text(I::TotalSales));
        l.parts = amountText(line.text(I::PartsSales));
        l.labour = amountText(line.text(I::LabourSales));
        index[lineKeyOf(line.text(I::LineKey))].push_back(std::move(l));
    }
    return true;
}

}  // namespace

const ServiceMember& importfile02Member() {
    // The description is built once, on the first call, and then shared as a constant, so the
    // reference returned stays valid to the end of the program. The numbers given to columnsOf are
    // positions in the file counted from 1, and an input counts as present when its position is
    // above 0.
    static const ServiceMember member = [] {
        ServiceMember m;
        m.choice = "SERVICE - Reynolds & Reynolds File";
        m.importer = "importfile02";
        m.workTable = "trans02";
        m.address = AddressSource::Reynolds;
        m.columns = columnsOf<kServiceInputs, I>({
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
            {I::LabourWarranty, 41}});
        return m;
    }();
    return member;
}

const ServiceMember& importfile04Member() {
    // This member takes its operations and amounts from a second file. Both column tables name a
    // line key, at 28 here and 12 there, and that key joins a repair order to its lines.
    static const ServiceMember member = [] {
        ServiceMember m;
        m.choice = "SERVICE - ADP File (2-files)";
        m.importer = "importfile04";
        m.workTable = "trans04";
        m.address = AddressSource::TwoFile;
        m.contactFlags = false;
        m.nameRule = ServiceNameRule::LastNameFirst;
        m.nameFilter = NameFilter::Everyone;
        m.makeCodes = true;
        m.nullTelephones = true;
        m.headerAsCustomer = true;
        m.nullWord = {I::Salutation, I::Address1, I::City, I::Province, I::PostalCode, I::Email};
        // One column can feed two inputs: 26 gives both the delivery date and the last-service
        // date. There is no last-name column, because the name rule splits the text of the
        // first-name column.
        m.columns = columnsOf<kServiceInputs, I>({
            {I::RoNumber, 1},       {I::Salutation, 3},         {I::FirstName, 4},
            {I::CompanyName, 5},    {I::Address1, 6},           {I::City, 7},
            {I::Province, 8},       {I::PostalCode, 9},         {I::HomeTelephone, 10},
            {I::BusinessTelephone, 11}, {I::OtherTelephone, 12}, {I::FurtherTelephone, 13},
            {I::Email, 14},         {I::ModelYear, 17},         {I::Make, 18},
            {I::Model1, 19},        {I::Model2, 20},            {I::Vin, 22},
            {I::RoDate, 25},        {I::DeliveryDate, 26},      {I::LastServiceDate, 26},
            {I::Mileage, 27},       {I::LineKey, 28}});
        // A line table that is not empty is what makes a member a two-file one. importServiceFile
        // then demands a second path, and runServicePipeline refuses to run without the line rows.
        m.lineTable = "trans05";
        m.lineColumns = columnsOf<kServiceInputs, I>({
            {I::TotalSales, 2}, {I::PartsSales, 3},    {I::LabourSales, 4},
            {I::Advisor, 6},    {I::PayType, 7},       {I::Technician, 8},
            {I::OperationCode, 9}, {I::OperationDescription, 10}, {I::LineKey, 12}});
        m.fileName = "R.O. file";
        m.lineFileName = "R.O. line file";
        return m;
    }();
    return member;
}

const ServiceMember& importfile06Member() {
    // Here one row carries all operations of a repair order, as lists within single columns for
    // labour, parts, advisors and codes. The first-name column holds the whole name, and the four
    // header rows are skipped.
    static const ServiceMember member = [] {
        ServiceMember m;
        m.choice = "SERVICE - Wendrova File";
        m.importer = "importfile06";
        m.workTable = "trans07";
        m.headerRows = 4;
        m.address = AddressSource::Wendrova;
        m.contactFlags = false;
        m.nameRule = ServiceNameRule::Comma;
        m.advisorRule = AdvisorRule::EachLine;
        m.listLines = true;
        // This setting also makes the repair-order date serve as delivery and last-service date,
        // for which the column table names no input.
        m.monthNameDates = true;
        m.twoDigitModelYears = true;
        m.shortPostalCodes = true;
        m.knownAddressFromFile = true;
        m.columns = columnsOf<kServiceInputs, I>({
            {I::FirstName, 1},  {I::Address1, 2},   {I::Address2, 3},  {I::City, 4},
            {I::Province, 5},   {I::PostalCode, 6}, {I::HomeTelephone, 7},
            {I::BusinessTelephone, 8}, {I::ModelYear, 9}, {I::Model1, 10}, {I::Make, 11},
            {I::Mileage, 12},   {I::Vin, 13},       {I::LabourList, 14}, {I::PartsList, 15},
            {I::RoDate, 16},    {I::RoNumber, 17},  {I::AdvisorList, 18}, {I::CodeList, 19}});
        return m;
    }();
    return member;
}

const ServiceMember& importfile08Member() {
    static const ServiceMember member = [] {
        ServiceMember m;
        m.choice = "SERVICE - Auto Soft File";
        m.importer = "importfile08";
        m.workTable = "trans09";
        m.address = AddressSource::AutoSoft;
        m.contactFlags = false;
        m.nameRule = ServiceNameRule::PersonMarker;
        m.nameFilter = NameFilter::Nobody;
        m.advisorRule = AdvisorRule::CodeOrName;
        m.threePartTelephones = true;
        m.threeNumberDelivery = true;
        // A fixed operation gives each repair order exactly one operation line with this code, so
        // the code columns of the table are not needed. Such a line has technician "000", and
        // continuation rows add nothing.
        m.fixedOperation = "OP CODE";
        // The four name fields stand first: tran1nn is column nn + 4.
        const auto at = [](int n) { return n + 4; };
        // The delivery date is spread over columns 29 to 31, that is at(25) to at(27), and each
        // telephone over three columns as well. The two flags set above say that these parts have
        // to be joined.
        m.columns = columnsOf<kServiceInputs, I>({
            {I::FirstName, 1},          {I::LastName, 2},            {I::Initial, 3},
            {I::PersonMarker, 4},       {I::RoNumber, at(1)},        {I::RoDate, at(2)},
            {I::CompanyName, at(3)},    {I::Address1, at(4)},        {I::City, at(5)},
            {I::Province, at(6)},       {I::PostalCode, at(7)},      {I::Email, at(8)},
            {I::HomeTelephone, at(9)},  {I::HomeExchange, at(10)},   {I::HomeLine, at(11)},
            {I::BusinessTelephone, at(12)}, {I::BusinessExchange, at(13)},
            {I::BusinessLine, at(14)},  {I::PayType, at(18)},        {I::Advisor, at(19)},
            {I::ModelYear, at(20)},     {I::Make, at(21)},           {I::Model1, at(22)},
            {I::Colour, at(23)},        {I::Vin, at(24)},            {I::DeliveryDate, at(25)},
            {I::DeliveryNumber2, at(26)}, {I::DeliveryNumber3, at(27)}, {I::Mileage, at(28)},
            {I::VehicleType, at(32)},   {I::LabourWarranty, at(33)}, {I::PartsWarranty, at(34)},
            {I::LabourSales, at(36)},   {I::PartsSales, at(37)},     {I::OtherCharge2, at(38)},
            {I::TotalSales, at(39)}});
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
    // Repair orders without a VIN are included in the number read but not in those not imported,
    // so they are listed apart. Of 23 such numbers, 20 are written out, followed by "and 3 more".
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
                                       framework::RunProgress& progress, db::Cursor* lineRows) {
    ServiceImportResult result;
    // This is a caller's mistake rather than bad input, so it is thrown before a table is opened
    // or a row written.
    if (!member.lineTable.empty() && !lineRows)
        throw std::logic_error(member.importer + " reads its lines from " + member.lineTable);
    // The day and the time are fixed once for the whole run, so the records written carry the same
    // ones even if the run passes midnight. The request can set both.
    const Date today = request.today.isEmpty() ? Date::today() : request.today;
    const std::string timeOfDay = request.timeOfDay.empty() ? clockTime() : request.timeOfDay;
    const CompanySettings settings =
        loadSettings(session, request.company, request.country, request.companyOptions);
    const std::string company = keyPart(request.company, kCompanyWidth);
    marketing::DueDateSettings dueSettings{request.company, request.country == "USA",
                                           option(request, kLastVisitOption), today};
    const marketing::DueDateEngine engine(session, dueSettings);
    // The context holds a pointer to the engine, so the engine has to be declared first and stay
    // alive as long as the context is used.
    const AddressChangeContext addressContext{request.company, today, &engine};

    db::ScopedTable cu001(session, "cu001", "imp_cu001", "CU001A");
    db::ScopedTable cu002(session, "cu002", "imp_cu002", "CU002A");
    db::ScopedTable oe001h(session, "oe001h", "imp_oe001h", "OE001A");
    db::ScopedTable oe002h(session, "oe002h", "imp_oe002h", "OE002A");
    db::ScopedTable oe003h(session, "oe003h", "imp_oe003h", "OE003A");
    db::ScopedTable op001(session, "op001", "imp_op001", "OP001A");
    const db::TableDecl& cu001Decl = cu001->structure();
    // This table is opened for its structure: the field widths are needed to cut the co-buyer's
    // names. Its rows are written through the unit's deals.
    db::ScopedTable cu003(session, "cu003", "imp_cu003", "");
    const db::TableDecl& cu003Decl = cu003->structure();
    // The width is looked up by field name on each call. An unknown name has no check here, so the
    // names passed must exist in cu003.
    const auto cut003 = [&](const std::string& field, const std::string& text) {
        const int width = cu003Decl.fields[size_t(cu003Decl.fieldIndex(field))].width;
        return Value::character(std::string(utf8::leftChars(text, size_t(width))));
    };
    // The key for a customer's history is built with the width of the history's own customer
    // field, not that of the customer table.
    const size_t customerWidth = size_t(oe001h->structure().fields[size_t(oe001h->fieldIndex("oe154"))].width);

    LineIndex lineIndex;
    // The line file is indexed in full before the first repair order is read, because its lines
    // may stand anywhere in it. A stop here returns with nothing imported.
    if (lineRows && !indexLines(member, *lineRows, lineIndex, progress)) {
        result.cancelled = true;
        return result;
    }
    work.clearOrder();
    // A table shorter than its header gives 0 instead of a negative total for the progress
    // display.
    const long long dataRows = std::max(0LL, work.recordCount() - member.headerRows);
    progress.begin("Rows", dataRows);
    work.goTop();
    for (long long h = 0; h < member.headerRows && !work.eof(); ++h) work.skip();

    db::Session::DeferredSync sync(session);
    // This view follows the cursor: the same call returns other values after a skip. The
    // read-ahead and the gathering of a repair order both depend on where the cursor stands.
    const Row row(member.workTable, member.columns, work);
    std::array<bool, kServiceInputs> nullWord{};
    for (I input : member.nullWord) nullWord[size_t(input)] = true;
    // An input's text, "NULL" empty where the member says so.
    const auto text = [&](I input) {
        const std::string t = row.text(input);
        return nullWord[size_t(input)] ? withoutNullWord(t) : t;
    };
    SharedUnit unit(session, request.company);
    StaffCodes advisors(session, "sp003", request.company, unit);
    StaffCodes technicians(session, "sp004", request.company, unit);
    UnitCache<std::unordered_map<std::string, bool>> operationCodes(unit);  // visit or not
    shell::FollowUpRows followUps(session);
    const auto raise = [&](Date day, const char* counter) {
        raiseStatistic(session, request.company, day, counter);
    };

    // Whole repair orders share a unit of work (SharedUnit); each unit takes
    // the company's write lock before it reads anything.
    const auto openUnit = [&] {
        // The lock comes straight after the opening, before any cache is filled. Were a cache read
        // first, another user could change a row between the reading and the lock, and the kept
        // answer would be out of date for the rest of the unit.
        unit.open();
        db::holdWriteLock(session, "oe001h");
    };
    // Whether the VINs and numbers of the repair orders ahead are on file,
    // read for a window of them at once under the unit's lock and kept
    // for that unit: most repair orders of a service file are new ones, and
    // a key no row holds needs no seek.
    KeysOnFile vinsAhead(*cu001, "CU001A"), numbersAhead(*oe001h, "OE001A");
    // The start value -1 stands for no window read. aheadEnd is the last record the window covers,
    // including continuation rows and skipped rows.
    long long aheadGeneration = -1, aheadEnd = 0;
    const auto readAhead = [&] {
        // A window serves as long as the unit is the same and the cursor has not passed its end. A
        // new unit drops the keys, while a further window within the same unit adds to them.
        if (aheadGeneration == unit.generation() && work.recno() <= aheadEnd) return;
        if (aheadGeneration != unit.generation()) {
            vinsAhead.clear();
            numbersAhead.clear();
        }
        aheadGeneration = unit.generation();
        std::vector<std::string> vins, numbers;
        const long long here = work.recno();
        // n counts repair orders and not rows, so 250 repair orders with three rows each make the
        // window about 750 rows long.
        for (int n = 0; n < kWindow && !work.eof(); work.skip()) {
            aheadEnd = work.recno();
            const std::string raw = row.text(I::RoNumber);
            if (work.isDeleted() || utf8::trim(raw).empty()) continue;
            ++n;
            // A blank VIN is left out here when it gives no key; such a repair order is turned
            // away before its VIN would be looked up.
            const std::string vin = customerVinKey(request.company, row.text(I::Vin));
            if (!vin.empty()) vins.push_back(vin);
            numbers.push_back(company + utf8::padLeft(utf8::trimmed(raw), kRoNumberWidth, "0"));
        }
        // The scan has moved the cursor that the main loop reads through. Without going back, the
        // repair orders of the window would be passed over.
        work.go(here);
        vinsAhead.read(vins);
        numbersAhead.read(numbers);
    };
    // False only when the window of this unit says no row holds the key.
    const auto mayHave = [&](const KeysOnFile& ahead, const std::string& key) {
        // After a commit in the middle of a repair order the window belongs to an old unit. The
        // answer is then "maybe", which leads to a real seek; a "no" from an old window could hide
        // a row added since.
        return aheadGeneration != unit.generation() || ahead.mayHave(key);
    };

    while (!work.eof()) {
        // Stopping is possible between repair orders only, so none is left half-written. The break
        // leads to the commit at the end, which keeps those already done.
        if (progress.stopRequested()) {
            result.cancelled = true;
            break;
        }
        // This also passes over continuation rows whose first row is deleted, as they have no
        // number and belong to no repair order in hand.
        if (work.isDeleted() || utf8::trim(row.text(I::RoNumber)).empty()) {
            work.skip();
            progress.unitDone();
            continue;
        }
        openUnit();
        readAhead();
        // The repair order: its first row, then its continuation rows.
        RepairOrder ro;
        ro.firstRecno = work.recno();
        const std::string rawNumber = row.text(I::RoNumber);
        // The number is padded on the left with zeros so that it sorts and compares as a key:
        // "12345" becomes "0012345" at seven characters. The duplicate test, the lines and the
        // header all use this form.
        ro.number = utf8::padLeft(utf8::trimmed(rawNumber), kRoNumberWidth, "0");
        ro.date = member.monthNameDates ? monthNameDate(row.text(I::RoDate), today.year() + 1)
                                        : row.date(I::RoDate);
        if (member.monthNameDates) {
            ro.delivery = ro.lastService = ro.date;
        } else if (member.threeNumberDelivery) {
            ro.delivery = ro.lastService =
                threeNumberDate(row.number(I::DeliveryDate), row.number(I::DeliveryNumber2),
                                row.number(I::DeliveryNumber3), today.year() + 1);
        } else {
            ro.delivery = row.date(I::DeliveryDate);
            ro.lastService = row.date(I::LastServiceDate);
        }
        ro.colour = row.text(I::Colour);
        ro.vehicleType = row.text(I::VehicleType);
        ro.otherCharge2 = row.number(I::OtherCharge2);
        ro.vin = row.text(I::Vin);
        ro.mileage = row.number(I::Mileage);
        ro.total = row.number(I::TotalSales);
        ro.parts = row.number(I::PartsSales);
        ro.labour = row.number(I::LabourSales);
        ro.labourWarranty = row.number(I::LabourWarranty);
        ro.partsWarranty = row.number(I::PartsWarranty);
        // This is a reference into ro, so the changes below go straight into the repair order.
        CustomerInputs& in = ro.customer;
        in.salutation = text(I::Salutation);
        // The marker and the last-name column are starting values. The person-marker and comma
        // rules below set both fields again, each by its own reading of the name.
        in.business = same(row.text(I::BusinessMarker), member.businessMarker);
        in.companyName = text(I::LastName);
        if (member.nameRule == ServiceNameRule::PersonMarker) {
            const std::string company = text(I::CompanyName);
            // A company name containing "INTERNAL" makes a business even if the marker is "I". Any
            // other marker, a blank one included, makes one too.
            in.business = company.find("INTERNAL") != std::string::npos ||
                          utf8::trimRight(text(I::PersonMarker)) != "I";
            in.companyName = company;
            if (!in.business) {
                in.namesGiven = true;
                in.firstName = text(I::FirstName);
                in.initial = text(I::Initial);
                in.lastName = text(I::LastName);
            }
        } else if (member.nameRule == ServiceNameRule::Comma) {
            const CommaName name = commaNameRule(text(I::FirstName));
            in.business = name.company;
            in.companyName = text(I::FirstName);
            in.firstName = name.first;
            in.lastName = name.last;
        } else if (member.nameRule == ServiceNameRule::LastNameFirst) {
            const CommaName name = twoFileNameRule(text(I::FirstName));
            in.firstName = name.first;
            in.lastName = name.last;
            // This optional stays unset under the other name rules. When it is set, the history
            // header of a person shows the company beside the name.
            in.companyBesideName = withoutAnyNullWord(text(I::CompanyName));
        } else {
            in.firstName = text(I::FirstName);
            in.lastName = text(I::LastName);
        }
        in.vin = ro.vin;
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
        // Whether a file has this column at all differs from an empty value in it: without the
        // column, the header's field oe116 is not touched.
        in.hasOtherTelephone = member.columns[size_t(I::OtherTelephone)] > 0;
        if (member.threePartTelephones) {
            // The parts are numeric inputs, so they reach threePartTelephone as whole numbers in
            // text form, without leading zeros.
            const auto digits = [&](I input) { return std::to_string(row.number(input).scaled(0)); };
            in.homeTelephone = threePartTelephone(digits(I::HomeTelephone), digits(I::HomeExchange),
                                                  digits(I::HomeLine));
            in.businessTelephone = threePartTelephone(
                digits(I::BusinessTelephone), digits(I::BusinessExchange), digits(I::BusinessLine));
            in.telephonesGiven = true;
        }
        if (member.columns[size_t(I::FurtherTelephone)] > 0)
            in.furtherTelephone = text(I::FurtherTelephone);
        in.modelYear = leadingNumber(row.text(I::ModelYear));
        if (member.twoDigitModelYears) in.modelYear = twoDigitModelYear(in.modelYear);
        in.shortPostalCode = member.shortPostalCodes;
        // The make is kept in two forms: the file's own text for the make test, and the name shown
        // to users, which differs where the member gives make codes.
        ro.makeCode = row.text(I::Make);
        in.make = member.makeCodes ? makeCodeName(ro.makeCode) : ro.makeCode;
        in.model1 = row.text(I::Model1);
        in.model2 = row.text(I::Model2);
        ro.coBuyer = row.text(I::CoBuyer);
        ro.contact[0] = row.text(I::Contact1);
        ro.contact[1] = row.text(I::Contact2);
        ro.contact[2] = row.text(I::Contact3);
        ro.firstPayType = row.text(I::PayType);
        // The address is read from the work table by field name, through the cursor, and so has to
        // be taken before the skip below.
        ro.address = newAddressValues(
            member.address, [&](const std::string& field) { return fieldText(work, field); },
            request.country, settings.salesTelephone);
        if (lineRows) {
            // The line rows of its key; continuation rows give nothing.
            const auto found = lineIndex.find(lineKeyOf(row.text(I::LineKey)));
            // The lines are copied, so the index stays whole. A key without lines leaves ro.lines
            // empty, and the repair order is still imported with zero amounts.
            if (found != lineIndex.end()) ro.lines = found->second;
            // The sums start from zero so that nothing read from the first row is counted. Two
            // lines with totals of 120.00 and 80.00 give 200.00.
            ro.total = ro.parts = ro.labour = Decimal();
            for (const LineRow& l : ro.lines) {
                ro.total += l.total;
                ro.parts += l.parts;
                ro.labour += l.labour;
                // One line is enough to make the whole repair order internal. The test is whether
                // the pay type begins with the internal one, whereas members without a line file
                // compare the whole text.
                ro.internal = ro.internal || l.payType.rfind(member.internalPayType, 0) == 0;
            }
        } else if (member.listLines) {
            const std::vector<std::string> labour = blankList(row.text(I::LabourList)),
                                           parts = blankList(row.text(I::PartsList)),
                                           advisorItems = blankList(row.text(I::AdvisorList)),
                                           codes = blankList(row.text(I::CodeList));
            ro.labour = ro.parts = Decimal();
            // The amounts are summed over the full lists, even if a shorter list below limits the
            // number of lines.
            for (const std::string& item : labour) ro.labour += amountText(item);
            for (const std::string& item : parts) ro.parts += amountText(item);
            ro.total = ro.labour + ro.parts;
            // A line needs an item from each list. With three labour items, three parts items, two
            // advisors and three codes, two lines are made, while the sums still cover three
            // items.
            const size_t n =
                std::min({labour.size(), parts.size(), advisorItems.size(), codes.size()});
            for (size_t k = 0; k < n; ++k)
                ro.lines.push_back({"C", advisorItems[k], {}, codes[k], "{" + codes[k] + "}", {}, {}, {}});
        } else if (!member.fixedOperation.empty()) {
            // The one operation of the row; continuation rows give nothing.
            ro.lines.push_back({ro.firstPayType, row.text(I::Advisor), {}, member.fixedOperation,
                                " ", {}, {}, {}});
            ro.internal = same(ro.firstPayType, member.internalPayType);
        } else {
            ro.lines.push_back(lineOf(row));
            ro.internal = same(ro.firstPayType, member.internalPayType);
        }
        // Further rows carry operations only for members that have one operation per row. For the
        // others those rows are passed over without being read.
        const bool ownRows = !lineRows && member.fixedOperation.empty() && !member.listLines;
        // From here the cursor and the row view belong to what follows, and just the values in ro
        // may be used. The continue statements below depend on this: the cursor already stands
        // past the repair order.
        work.skip();
        progress.unitDone();
        while (!work.eof() && utf8::trim(row.text(I::RoNumber)).empty()) {
            if (!work.isDeleted() && ownRows) ro.lines.push_back(lineOf(row));
            work.skip();
            progress.unitDone();
        }

        // The range test.
        const long long n = leadingNumber(rawNumber);
        // A bound of 0 is open. From 100 to 0 takes number 100 and everything above. A repair
        // order outside the range is not counted as read.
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
        // The statistics need a day, so a repair order without a date is counted on the first of
        // the current month.
        const Date statsDay = ro.date.isEmpty() ? firstOfMonth(today) : ro.date;

        try {
            openUnit();
            // A repair order that may run out of generated codes stops the
            // run half-written: it goes in a unit of its own, so the stop
            // undoes it alone.
            if (unit.holdsRows() && mayRunOutOfCodes(member, ro, advisors, technicians)) {
                // The commit closes the finished repair orders, and opening again starts a new
                // generation. The staff codes are then read afresh and the window no longer
                // counts.
                unit.commit();
                openUnit();
            }
            const std::string vinKey = customerVinKey(request.company, ro.vin);
            std::optional<AddressCustomer> match;
            // If the window rules the VIN out, the customer is known to be new without a seek.
            if (mayHave(vinsAhead, vinKey)) match = addressCustomer(*cu001, request.company, ro.vin);
            // The change of address, asked with no unit open; on Yes the
            // repair order's unit begins with it, the record read again.
            for (bool askedAgain = false; request.ask; askedAgain = true) {
                // Without an ask function the loop is not entered, and no change of address is
                // written. With one, it ends as soon as there is no difference to ask about.
                const std::optional<AddressChange> change =
                    match ? proposedChange(*match, ro.address) : std::nullopt;
                if (!change) break;
                // The company's write lock would otherwise be held while the user thinks about the
                // answer. The price is that whatever was read before may have changed when the
                // unit is opened again.
                unit.commit();
                const bool yes = request.ask(change->question(askedAgain));
                openUnit();
                if (yes) {
                    const AddressWrite w = writeAddressChange(session, *cu001, *change, addressContext);
                    // Nothing was written in this case. A held record stops the run; otherwise the
                    // record is read again and, if a difference remains, the question is put once
                    // more in its repeated form.
                    if (w != AddressWrite::Written) {
                        unit.rollback();
                        if (w == AddressWrite::Held)
                            throw RunStop("The customer record of VIN " + utf8::trimmed(ro.vin) +
                                          " is in use by another user; run the file again.");
                        openUnit();
                        match = addressCustomer(*cu001, request.company, ro.vin);
                        continue;
                    }
                    ++result.addressChanges;
                }
                // The record is read again even after a No, because other users could change it
                // while no unit was open.
                match = addressCustomer(*cu001, request.company, ro.vin);
                break;
            }

            // The duplicate test.
            const std::string numberKey = company + ro.number;
            // The change of address comes before this test and is not undone by it, so an accepted
            // address stays even if the repair order proves a duplicate.
            if (mayHave(numbersAhead, numberKey) && oe001h->seek(numberKey)) {
                raise(statsDay, "fix10");
                ++result.duplicates;
                unit.rowDone();
                continue;
            }

            // The customer match: the record read above, under this unit's
            // lock. A record another user holds stops the run before the
            // repair order writes anything, the repair orders before it in
            // the unit whole.
            bool known = match.has_value();
            // A result that is not empty means that the row could not be locked.
            if (known && !cu001->lockRows({match->recno}).empty()) {
                unit.commit();
                result.stoppedBecause = "The customer record of VIN " + utf8::trimmed(ro.vin) +
                                        " is in use by another user; run the file again.";
                return result;
            }
            if (known) {
                cu001->go(match->recno);
                const Date delivered = cu001->date("cu160");
                const long long odometer = hundredths(cu001->decimal("cu1c0"));
                const long long miles = hundredths(ro.mileage);
                // Both dates must be present for the distance to mean anything. Fifteen days
                // either way still count: the 1st and the 16th of a month do, the 1st and the 17th
                // do not.
                if (!ro.date.isEmpty() && !delivered.isEmpty() &&
                    std::abs(ro.date.dayNumber() - delivered.dayNumber()) <= 15)
                    raise(statsDay, "fix06");
                // The figure is in hundredths, so 50000 stands for 500 units of mileage. 50000
                // against an odometer of 50500 just counts.
                if (std::abs(miles - odometer) <= 50000) raise(statsDay, "fix07");
                // The history is read in customer order for the scan and then set back. The
                // duplicate test of the next repair order seeks by number and would look in the
                // wrong index if the order stayed changed.
                oe001h->setOrder("OE001B");
                const std::string key = company + keyPart(match->customer, customerWidth);
                Date latest;
                long long highest = 0;
                bool any = false;
                for (bool found = oe001h->seek(key);
                     found && !oe001h->eof() &&
                     oe001h->padded("oe100") + oe001h->padded("oe154") == key;
                     oe001h->skip()) {
                    // Headers written as "WR" or "IN" take no part in the latest date and the
                    // highest mileage.
                    if (oe001h->text("oe146") != "RO") continue;
                    const Date closed = oe001h->date("oe132");
                    if (!any || closed > latest) latest = closed;
                    // The first row found sets the value outright instead of being compared with
                    // the starting 0, so a history of negative readings would not show 0 as its
                    // highest.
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
            // This test comes after the counters above, so a repair order that is turned away has
            // still raised them.
            if (miles < 0 || miles > kMileageBound * 100) {
                raise(statsDay, "fix14");
                out = true;
            }
            // Any one reason is enough. Under the known-vehicle option, a VIN without a customer
            // record is left out, so no new customer arises from it.
            out = out || !makeKept(settings, ro.makeCode) ||
                  (option(request, kKnownVehiclesOption) && !known) || ro.internal;
            if (out) {
                ++result.notImported;
                unit.rowDone();
                continue;
            }

            // What stops the run is found before the repair order writes
            // anything, so the repair orders of the unit before it stay.
            if (!known && !unit.numbers.available()) {
                // The commit keeps the repair orders before this one, along with the counters this
                // one raised.
                unit.commit();
                result.stoppedBecause = "The customer numbers of company " +
                                        utf8::trimmed(request.company) +
                                        " are used up: the next does not fit seven digits. "
                                        "Nothing more was imported.";
                return result;
            }

            // The operation lines.
            std::string advisor, roType = "RO";
            if (member.advisorRule == AdvisorRule::CodeOrName)
                advisor = advisors.codeOrName(ro.lines.empty() ? std::string() : ro.lines[0].advisor);
            // lineNo numbers the lines written, so skipped rows leave no gaps. operations counts
            // those with a code, which the follow-up step needs later.
            int lineNo = 0, operations = 0;
            bool visit = false;
            const bool everyLine = lineRows || !member.fixedOperation.empty() || member.listLines;
            for (size_t k = 0; k < ro.lines.size(); ++k) {
                // The reference stays on the first row when k moves to the continuation below, so
                // advisor, technician and description are still taken from the first row.
                const LineRow& line = ro.lines[k];
                // A line file's or a fixed operation's every line is a
                // labour line, none joined.
                if (!everyLine && !line.complete()) continue;
                std::string code = line.code;
                if (!everyLine && k + 1 < ro.lines.size() && ro.lines[k + 1].continuesCode()) {
                    // "AB12" followed by "CD" becomes "AB12CD", cut at twenty characters. One row
                    // at most is joined, and moving k past it keeps it from being looked at as a
                    // line of its own.
                    code = std::string(utf8::leftChars(
                        utf8::trimmed(line.code) + utf8::trimmed(ro.lines[k + 1].code), kOperationWidth));
                    ++k;
                }
                ++lineNo;
                if (member.advisorRule == AdvisorRule::FirstFound) {
                    // A code on file replaces what earlier lines gave, while an unknown code is
                    // added only as long as there is no advisor. With "Z9" unknown and then "A1"
                    // on file, Z9 is added and the header gets A1.
                    const std::string adv = utf8::trimmed(line.advisor);
                    if (advisors.has(adv))
                        advisor = adv;
                    else if (advisor.empty())
                        advisor = advisors.add(adv);
                }
                if (member.advisorRule == AdvisorRule::EachLine) {
                    // The advisor is taken anew from each line, so the header ends up with the
                    // last line's. Unknown codes of earlier lines have been added to the table by
                    // then.
                    const std::string adv = utf8::trimmed(utf8::leftChars(line.advisor, kStaffWidth));
                    advisor = advisors.has(adv) ? adv : advisors.add(adv);
                }
                // A fixed operation's or a list's line has no technician.
                std::string technician = "000";
                if (member.fixedOperation.empty() && !member.listLines) {
                    // A blank technician that is not on file gets a generated code, and each such
                    // line gets its own. This is what mayRunOutOfCodes counts.
                    const std::string tech = utf8::trimmed(line.technician);
                    technician = technicians.has(tech) ? tech : technicians.add(tech);
                }
                // A line file may spell the pay type out, so its first character decides: "WARR"
                // is read as "W" and gives "WR".
                const std::string type =
                    lineType(lineRows ? std::string(utf8::leftChars(line.payType, 1)) : line.payType);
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
                // The first line sets the type and any customer-pay line overrides it. WR then CP
                // gives CP, CP then WR stays CP, and WR then IN stays WR.
                if (lineNo == 1)
                    roType = type;
                else if (type == "CP")
                    roType = "CP";
                if (!utf8::trim(code).empty()) {
                    ++operations;
                    // Whether the code counts as a visit (op160 off), by
                    // the unit's reads; a code not on file is added.
                    const std::string key = keyPart(code, kOperationWidth);
                    // The entry starts as a visit, and that stands for a code added here. For a
                    // code on file, the seek result replaces it. Later lines with the same code in
                    // this unit need no seek and add nothing.
                    auto [at, first] = operationCodes->emplace(key, true);
                    if (first && op001->seek(company + key)) {
                        at->second = !op001->logical("op160");
                    } else if (first) {
                        op001->append({{"op100", Value::character(request.company)},
                                       {"op101", Value::character(code)},
                                       {"op103", Value::logical(false)},
                                       {"op104", Value::logical(false)},
                                       {"op105", Value::logical(false)}});
                    }
                    // One visiting operation is enough to make the whole repair order a visit.
                    visit = visit || at->second;
                }
            }
            // This happens when no line was written or none gave an advisor.
            if (advisor.empty()) advisor = "000";

            // The customer.
            std::string customerNumber;
            long long customerRecno = 0;
            bool created = false;
            db::FieldValues newDeal;
            if (match) {
                // Its fields from the file and its advisor in one write.
                db::FieldValues written;
                customerRecno = match->recno;
                customerNumber = match->customer;
                cu001->go(customerRecno);
                // Members with this setting overwrite address and telephones even with blanks from
                // the file. For the others, a known customer's e-mail is replaced only if the file
                // gives one.
                if (member.knownAddressFromFile) {
                    const auto telephone = [&](const std::string& t) {
                        return Value::character(customerTelephone(in, t, settings.salesTelephone));
                    };
                    const std::string postal = upperTrimmed(in.postalCode);
                    written = {{"cu106", Value::character(upperTrimmed(in.address1))},
                               {"cu107", Value::character(upperTrimmed(in.address2))},
                               {"cu108", Value::character(upperTrimmed(in.city))},
                               {"cu109", Value::character(upperTrimmed(in.province))},
                               {"cu110", Value::character(request.country)},
                               {"cu111", Value::character(shortPostalCode(postal))},
                               {"cu112", telephone(in.homeTelephone)},
                               {"cu113", telephone(in.businessTelephone)}};
                } else if (!utf8::trim(in.email).empty()) {
                    written.emplace_back("cu117", Value::character(in.email));
                }
                written.emplace_back("cu173", Value::character(advisor));
                cu001->replace(written);
            } else {
                // The first two characters of the next number give way to "V-": "0012345" becomes
                // "V-12345".
                customerNumber = "V-" + unit.numbers.next().substr(2);
                NewRecord r(cu001Decl);
                // The defaults go in first, so that the settings and the file's values written
                // after them win.
                startNewCustomer(r, settings, request.company, customerNumber, in.modelYear, today,
                                 timeOfDay);
                r.set("cu134", Value::logical(false));
                r.set("cu136", Value::logical(false));
                mapCustomerInputs(r, in, settings.salesTelephone);
                r.set("cu159", Value::date(ro.lastService));
                // The delivery date falls back to the last-service date and then to the
                // repair-order date. The date is empty only if all three are.
                r.set("cu160", Value::date(!ro.delivery.isEmpty()      ? ro.delivery
                                           : !ro.lastService.isEmpty() ? ro.lastService
                                                                       : ro.date));
                r.set("cu1c0", Value::numeric(ro.mileage));
                r.text("cu173", advisor);
                if (member.columns[size_t(I::Colour)] > 0) r.text("cu151", ro.colour);
                if (member.columns[size_t(I::VehicleType)] > 0)
                    r.text("cu179", vehicleTypeOf(ro.vehicleType));
                cu001->append(r.values());
                customerRecno = cu001->recno();
                // The window was read before this customer existed. Without this entry, a later
                // repair order for the same VIN in the unit would be taken as unknown and make a
                // second customer.
                vinsAhead.added(vinKey);
                created = true;
                ++result.newCustomers;
                // The second argument is true for every customer under one filter setting, for
                // businesses only under another, and false otherwise.
                const std::string reason =
                    settings.filters.reasonFor(marketing::filteredCustomerOf(*cu001),
                                               member.nameFilter == NameFilter::Everyone ||
                                                   (member.nameFilter == NameFilter::Businesses &&
                                                    in.business));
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
                    // The cursor is put back on the new customer, as the fields read from cu001
                    // further down must be this customer's.
                    cu001->go(customerRecno);
                }
                // The middle set of values stays empty for the moment. It is filled once the
                // contact flags are known, through the last element of the list, so nothing may be
                // added to the deals in between.
                unit.deals.push_back({customerNumber,
                                      {},
                                      {{"cu3a0", cut003("cu3a0", co.first)},
                                       {"cu3a1", cut003("cu3a1", co.middle)},
                                       {"cu3a2", cut003("cu3a2", co.last)}}});
            }
            // The contact flags.
            db::FieldValues flags;
            if (member.contactFlags) {
                // The order of the fields matches that of the three contact columns. An "N" sets
                // its flag, and another value leaves the flag as it is, so nothing is cleared
                // here.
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

            // These are read after the customer has been written, so for a new customer they hold
            // the dates just set. The due date is looked at before the follow-up step runs.
            const Date cu159 = cu001->date("cu159"), cu160 = cu001->date("cu160");
            const bool noDueDate = cu001->date("cu157").isEmpty();

            // The closing lines, at the next number.
            const Decimal zero = Decimal::fromInt(0);
            NewRecord labour(oe002h->structure());
            labour.text("oe200", request.company);
            labour.text("oe201", ro.number);
            // After three operations the closing lines get number 4, and with none they get 1. The
            // labour line and the parts line share the number, as they go into different tables.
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
            // oe132 is the closing date that the scan for known customers reads, together with the
            // mileage in oe128. A later repair order of the same customer is therefore compared
            // with this one.
            for (const char* f : {"oe102", "oe131", "oe132"}) h.set(f, Value::date(ro.date));
            h.text("oe103", ro.vin);
            if (in.business) {
                h.text("oe107", upperTrimmed(in.companyName));
            } else {
                const FirstName name = personName(in);
                h.text("oe104", name.first);
                h.text("oe105", name.initial);
                h.text("oe106", personLastName(in));
                if (in.companyBesideName) h.text("oe107", *in.companyBesideName);
            }
            // Members with this setting write the address trimmed and in capitals, in the same
            // form as for known customers. For the others the file's text goes in as it is.
            const auto address = [&](const std::string& t) {
                return member.headerAsCustomer ? upperTrimmed(t) : t;
            };
            if (member.headerAsCustomer) h.text("oe153", in.salutation);
            h.text("oe108", address(in.address1));
            h.text("oe109", address(in.address2));
            h.text("oe110", address(in.city));
            h.text("oe111", address(in.province));
            h.text("oe113", member.shortPostalCodes ? shortPostalCode(address(in.postalCode))
                                                    : address(in.postalCode));
            h.text("oe112", request.country);
            h.text("oe168", request.country);
            h.text("oe114", customerTelephone(in, in.homeTelephone, settings.salesTelephone));
            h.text("oe115", customerTelephone(in, in.businessTelephone, settings.salesTelephone));
            if (in.hasOtherTelephone)
                h.text("oe116", customerTelephone(in, in.otherTelephone, settings.salesTelephone));
            h.set("oe119", Value::numeric(Decimal::fromInt(in.modelYear)));
            h.text("oe120", in.make);
            h.text("oe121", in.model1.empty() ? in.model2 : in.model1);
            for (const char* f : {"oe123", "oe152", "oe186", "oe194", "oe1c3", "oe1c4", "oe1c6",
                                  "oe1c7", "oe143", "oe144", "oe145"})
                h.set(f, Value::numeric(zero));
            for (const char* f : {"oe127", "oe128"}) h.set(f, Value::numeric(ro.mileage));
            h.text("oe133", advisor);
            h.text("oe137", "CASH");
            // What is neither parts nor labour is kept as the remainder. A total of 500 with parts
            // of 180 and labour of 250 leaves 70. For list members it is 0, since their total is
            // the sum of the two.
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
            if (member.columns[size_t(I::OtherCharge2)] > 0) {
                h.set("oe141", Value::numeric(ro.otherCharge2));
                h.text("oe142", "");
            }
            h.set("oe1b6", Value::date(cu159));
            h.set("oe1b7", Value::date(cu160));
            h.set("oe1c8", Value::date(today));
            h.text("oe1c9", timeOfDay);
            oe001h->append(h.values());
            // A number that comes twice in one file has to be found as a duplicate the second
            // time, even though the window was read before this header existed.
            numbersAhead.added(numberKey);

            // The follow-up step, on the new header.
            bool followUp = false;
            // A repair order whose codes are all non-visits gets no follow-up. One without any
            // code is not held back by this, since there is nothing to say it was no visit.
            if (utf8::trimmed(customerNumber) != service::kInternalCustomer &&
                !(operations > 0 && !visit)) {
                // Customer-pay work gets its follow-up in any case, and warranty work under its
                // option. The rest gets one only for a new customer or one without a due date, who
                // would otherwise have nothing planned.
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
                // The event is built from the history cursor, which still stands on the header
                // appended above. Code that moves it must not be put in between.
                followUps.history(service::serviceVisitEvent(*oe001h, closed, today));
            }
            ++result.imported;
            unit.rowDone();
        } catch (const RunStop& stop) {
            // Only what was not yet committed is undone. Other exceptions are not caught here and
            // pass on to the caller.
            unit.rollback();
            result.stoppedBecause = stop.what();
            return result;
        }
    }
    // Both a normal end and a cancelled run arrive here, so the last unit's repair orders are kept
    // in either case.
    unit.commit();
    return result;
}

const char* serviceInputName(ServiceInput input) {
    // The names stand in the order of the ServiceInput values, as the value is the index. The
    // assertion below checks their number but not their order, so a name inserted in the wrong
    // place would go unnoticed by the compiler.
    static const char* const names[] = {
        "R.O. number", "R.O. date", "VIN", "Mileage", "Model year", "Make", "Model", "Second model",
        "Business marker", "Salutation", "First name", "Last name", "Co-buyer", "Address line 1",
        "Address line 2", "City", "Province", "Postal code", "Home telephone", "Business telephone",
        "Other telephone", "E-mail", "Delivery date", "Last-service date",
        "First contact permission", "Second contact permission", "Third contact permission",
        "Total sales", "Parts sales", "Labour sales", "Labour warranty", "Parts warranty",
        "Pay type", "Advisor", "Technician", "Operation code", "Operation description",
        "Company name", "Fourth telephone", "Line key", "Initial", "Person marker",
        "Home telephone exchange", "Home telephone number", "Business telephone exchange",
        "Business telephone number", "Delivery day", "Delivery year", "Second other charge",
        "Colour", "Vehicle type", "Labour list", "Parts list", "Advisor list",
        "Operation code list"};
    static_assert(std::size(names) == kServiceInputs);
    return names[size_t(input)];
}

namespace {

// The two files of a two-file member picked the wrong way: the same file
// twice, a first file shaped as a line file or a second one that is not.
// A line file's row has at least the columns its member reads there and
// fewer than the repair-order file's; its first row past the header rows
// tells, read as the staging reads it. Empty when the pair may be loaded.
std::vector<BadLine> misplacedFiles(const ServiceMember& member, const std::filesystem::path& path,
                                    const std::filesystem::path& lineFile) {
    const auto widest = [](const std::array<int, kServiceInputs>& columns) {
        return size_t(*std::max_element(columns.begin(), columns.end()));
    };
    const size_t lineWidth = widest(member.lineColumns), roWidth = widest(member.columns);
    // With a highest line column of 12 and a highest repair-order column of 28, a row of 12 to 27
    // columns counts as a line row. At 28 or more it does not.
    const auto lineShaped = [&](size_t n) { return n >= lineWidth && n < roWidth; };
    const std::string first = path.filename().string(), second = lineFile.filename().string();
    const std::string order = ": the " + member.fileName + " (" + std::to_string(roWidth) +
                              " columns) is picked first, the " + member.lineFileName + " (" +
                              std::to_string(lineWidth) + " columns) second";
    std::error_code unused;
    // The error code keeps a path that cannot be compared from throwing; the answer is then false
    // and the checks below go on.
    if (std::filesystem::equivalent(path, lineFile, unused))
        return {{0, 0, {},
                 "the same file was picked for the " + member.fileName + " and for the " +
                     member.lineFileName + order,
                 first}};
    std::vector<BadLine> out;
    // A file without a row past its header raises no complaint here, as there is nothing to judge
    // its shape by.
    if (const auto row = firstRecord(path, FileForm::Comma, member.headerRows);
        row && lineShaped(row->values.size()))
        out.push_back({row->line, 0, {},
                       std::to_string(row->values.size()) + " columns, as in the " +
                           member.lineFileName + order,
                       first});
    if (const auto row = firstRecord(lineFile, FileForm::Comma, member.lineHeaderRows);
        row && !lineShaped(row->values.size()))
        out.push_back({row->line, 0, {},
                       std::to_string(row->values.size()) + " columns, not those of the " +
                           member.lineFileName + order,
                       second});
    return out;
}

}  // namespace

ServiceFileResult importServiceFile(db::Session& session, const ServiceMember& member,
                                    const std::filesystem::path& path,
                                    const ServiceImportRequest& request,
                                    framework::RunProgress& progress,
                                    const std::filesystem::path& lineFile) {
    ServiceFileResult out;
    const bool twoFiles = !member.lineTable.empty();
    if (twoFiles && lineFile.empty())
        throw std::invalid_argument(member.importer + " needs its line file");
    StagingTable work(session, member.workTable);
    std::optional<StagingTable> lines;
    if (twoFiles) lines.emplace(session, member.lineTable);
    StageOptions options;
    options.headerRows = member.headerRows;
    options.today = request.today;
    // A repair-order number in the range longer than the history holds is
    // bad input, refused with its line like a bad number; so is a line key
    // that two repair orders in the range carry, whose lines would count
    // twice.
    const int numberColumn = member.columns[size_t(ServiceInput::RoNumber)];
    const int keyColumn = twoFiles ? member.columns[size_t(ServiceInput::LineKey)] : 0;
    // Each call makes a new check with its own counter and keys. A two-file member reads the first
    // file twice, and with shared state the second reading would report every line key as
    // repeated. The shared pointers let copies of one check use the same state.
    const auto check = [&] {
        auto records = std::make_shared<long long>(0);
        auto keys = std::make_shared<std::unordered_map<std::string, long long>>();
        return RecordCheck([&, records, keys](const text::Record& record, std::vector<BadLine>& bad) {
            // The counter has to run for the header rows too, as it alone tells where they end. A
            // row too short to hold the number is left to the continuation rule.
            if (++*records <= member.headerRows || numberColumn <= 0 ||
                size_t(numberColumn) > record.values.size())
                return;
            const std::string number = utf8::trimmed(record.values[size_t(numberColumn - 1)]);
            // The range is tested as in the run itself, so bad values in repair orders that would
            // not be imported do not refuse the file.
            const long long n = leadingNumber(number);
            if (number.empty() || (request.fromRo != 0 && request.fromRo > n) ||
                (request.toRo != 0 && request.toRo < n))
                return;
            if (utf8::charCount(number) > kRoNumberWidth) {
                bad.push_back({record.line, numberColumn, serviceInputName(ServiceInput::RoNumber),
                               "\"" + number + "\" is longer than 7 characters"});
                return;
            }
            if (keyColumn <= 0 || size_t(keyColumn) > record.values.size()) return;
            const std::string key = lineKeyOf(record.values[size_t(keyColumn - 1)]);
            if (utf8::trim(key).empty()) return;
            // The line where a key first appears is kept, so that the message for the second can
            // point back to it.
            const auto [at, first] = keys->emplace(key, record.line);
            if (!first)
                bad.push_back({record.line, keyColumn, serviceInputName(ServiceInput::LineKey),
                               "\"" + key + "\" is also the line key of line " +
                                   std::to_string(at->second) + "'s repair order"});
        });
    };
    // A refusal names a column by its input as well as its number.
    const auto columnNames = [](const std::array<int, kServiceInputs>& columns) {
        // The inner function refers to the member's column table instead of copying it, so it must
        // not be kept longer than the member lives.
        return [&columns](long long column) {
            return inputAtColumn(columns, column, serviceInputName);
        };
    };
    const auto named = [&](StageResult r, const std::filesystem::path& file, bool lineFile) {
        nameColumns(r, columnNames(lineFile ? member.lineColumns : member.columns));
        for (BadLine& b : r.badLines) b.file = file.filename().string();
        return r;
    };
    StageOptions lineOptions = options;
    lineOptions.headerRows = member.lineHeaderRows;
    if (twoFiles) {
        if (std::vector<BadLine> misplaced = misplacedFiles(member, path, lineFile);
            !misplaced.empty()) {
            out.staged.badLineCount = (long long)misplaced.size();
            out.staged.badLines = std::move(misplaced);
            return out;
        }
        // Both files are checked before either is loaded.
        StageResult first = work.check(path, FileForm::Comma, check(), options);
        StageResult second = lines->check(lineFile, FileForm::Comma, {}, lineOptions);
        if (!first.ok() || !second.ok()) {
            out.staged = named(first, path, false);
            const StageResult s = named(second, lineFile, true);
            // The full number of bad lines is the sum for both files, 3 and 5 giving 8, whereas
            // the list stops at its limit. The count can therefore be larger than the list.
            out.staged.badLineCount += s.badLineCount;
            for (const BadLine& b : s.badLines)
                if (out.staged.badLines.size() < kBadLinesListed) out.staged.badLines.push_back(b);
            return out;
        }
    }
    // Loading runs the check again, so a single-file member is tested here for the first time, and
    // bad lines end the call before anything is imported.
    out.staged = work.stage(path, FileForm::Comma, check(), options);
    if (!out.staged.ok()) {
        nameColumns(out.staged, columnNames(member.columns));
        return out;
    }
    if (twoFiles) {
        const StageResult second = lines->stage(lineFile, FileForm::Comma, {}, lineOptions);
        if (!second.ok()) {
            out.staged = named(second, lineFile, true);
            return out;
        }
    }
    // The run starts only after the staging of each file has succeeded. The line rows are passed
    // as a pointer, and null tells the pipeline to take the operations from the repair-order rows.
    out.imported = runServicePipeline(session, member, work.rows(), request, progress,
                                      twoFiles ? &lines->rows() : nullptr);
    return out;
}

}  // namespace torq::import
