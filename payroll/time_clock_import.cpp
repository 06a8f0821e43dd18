// The two time-clock imports: the export file through the staging table and
// the punches of a range, each writing its lines in one unit of work.
#include "payroll/time_clock_import.h"

#include <functional>
#include <map>
#include <set>

#include "import/staging.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

// The width of a punch's id `tm101`.
constexpr size_t kPunchIdWidth = 5;

std::string fileKey(std::string_view company, std::string_view number) {
    return utf8::fitField(company, kCompanyWidth) + utf8::fitField(number, kPayrollNumberWidth);
}

// The line's four hours as they are written.
struct Hours {
    Decimal at10, at15, at20, at25;
};

// The hours of the live entries `py008` of the file, by employee, read in
// one pass.
std::map<std::string, Hours> entryHours(db::Session& session, const std::string& fileKey) {
    std::map<std::string, Hours> sums;
    ScopedTable entries(session, "py008", "PY008A", "timeclock_entries");
    if (!entries->seek(fileKey)) return sums;
    for (; !entries->eof() && entries->padded("py800") + entries->padded("py801") == fileKey;
         entries->skip(1)) {
        if (entries->isDeleted()) continue;
        Hours& h = sums[entries->text("py803")];
        h.at10 += entries->decimal("py805");
        h.at15 += entries->decimal("py806");
        h.at20 += entries->decimal("py807");
        h.at25 += entries->decimal("py808");
    }
    return sums;
}

// What both imports share: the file's header re-read in the unit, the
// employee and line cursors, and the write of a record's hours.
class LineWriter {
  public:
    LineWriter(db::Session& session, std::string_view company, std::string_view number,
               const LineCalculation& calculation, TimeClockResult& result)
        : session_(session),
          company_(utf8::trimRight(company)),
          number_(utf8::trimRight(number)),
          calculation_(calculation),
          result_(result),
          headers_(session, "py003", "PY003A", "timeclock_header"),
          employees_(session, "py001", "PY001A", "timeclock_employee"),
          lines_(session, "py004", "PY004A", "timeclock_line") {
        if (!calculation_.settings)
            calculation_.settings = payLineSettings(session, company_, calculation.companyOptions);
    }

    // The refusal when the file is missing or no longer open.
    std::optional<std::string> checkFile() {
        if (!headers_->seek(fileKey(company_, number_))) return std::string(kSelectPayrollMessage);
        if (payrollFileLocked(*headers_)) return std::string(kFileLockedMessage);
        return std::nullopt;
    }
    const db::Cursor& header() const { return *headers_; }
    const std::string& company() const { return company_; }

    std::string lineKey(const std::string& employee) const {
        return fileKey(company_, number_) + utf8::fitField(employee, kEmployeeWidth);
    }

    // Writes into the line of `employee` the hours `hoursFor` gives from
    // the hours the line holds (none for a line not there yet, which is
    // made from the employee's defaults), with the salary rule, and
    // recalculates it. False when the employee is not on file or the
    // deduction figures refuse the line (`refusal` then says why).
    bool write(const std::string& employee,
               const std::function<Hours(const std::optional<Hours>& held)>& hoursFor,
               std::optional<std::string>& refusal) {
        if (!seekEmployee(*employees_, company_, employee)) return false;
        Detail2Factors factors{};
        if (lines_->seek(lineKey(employee))) {
            const Hours held{lines_->decimal("py403"), lines_->decimal("py410"),
                             lines_->decimal("py411"), lines_->decimal("py412")};
            refusal = recalculateLine(session_, *lines_, *employees_, *headers_, calculation_,
                                      changes(hoursFor(held), lines_->decimal("py404")), factors);
        } else {
            refusal = appendNewLine(session_, *lines_, *employees_, *headers_, calculation_,
                                    factors, [&](const NewLine* defaults) {
                                        return changes(hoursFor(std::nullopt), defaults->py404);
                                    });
            if (!refusal) ++result_.added;
        }
        if (refusal) return false;
        ++result_.records;
        changed_.insert(lines_->recno());
        result_.lines = (long long)changed_.size();
        if (calculation_.showFactors) result_.factors.push_back(factors);
        return true;
    }

  private:
    // The four hours, and the salary from them when the rate is not 0.
    static db::FieldValues changes(const Hours& h, const Decimal& rate) {
        db::FieldValues v = {{"py403", Value::numeric(h.at10)},
                             {"py410", Value::numeric(h.at15)},
                             {"py411", Value::numeric(h.at20)},
                             {"py412", Value::numeric(h.at25)}};
        if (!rate.isZero())
            v.push_back(
                {"py405", Value::numeric(hoursSalary({h.at10, h.at15, h.at20, h.at25}, rate))});
        return v;
    }

    db::Session& session_;
    std::string company_, number_;
    LineCalculation calculation_;
    TimeClockResult& result_;
    ScopedTable headers_, employees_, lines_;
    std::set<long long> changed_;
};

TimeClockResult refusedWith(std::string message) {
    TimeClockResult r;
    r.refused = std::move(message);
    return r;
}

std::string cannotRead(const std::filesystem::path& path, const std::string& why) {
    return "THE FILE " + path.string() + " CANNOT BE READ: " + why;
}

// Columns `from` (counted from 1) to `from + n - 1` of a staged line.
std::string columns(const std::string& line, size_t from, size_t n) {
    return utf8::padRight(utf8::midChars(line, from - 1, n), n);
}

}  // namespace

void declarePunchImportTable(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl table{"py00t",
                        {F::character("pyt00", kCompanyWidth, "Company"),
                         F::character("pyt01", kPayrollNumberWidth, "Payroll number"),
                         F::date("pyt02", "First punch date"), F::date("pyt03", "Last punch date"),
                         F::character("pyt04", kEmployeeWidth, "Employee number"),
                         F::date("pyt05", "Imported on"), F::character("pyt06", 10, "Imported by")},
                        {{"PY00TA", "pyt00+pyt01"}},
                        kPunchImportStep};
    table.caption = "Time-clock punch ranges imported";
    table.companyField = "pyt00";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

std::string timeClockChoiceText(const TimeClockChoice& choice) {
    std::string text(1, char(choice.kind));
    if (choice.kind != TimeClockKind::punches) return text;
    const auto day = [](Date d) { return d.isEmpty() ? std::string(8, ' ') : d.toDtos(); };
    return text + day(choice.first) + day(choice.last) + utf8::padRight(choice.employee, 6);
}

std::optional<TimeClockChoice> parseTimeClockChoice(std::string_view answer) {
    if (answer.empty() || answer[0] < '1' || answer[0] > '3') return std::nullopt;
    TimeClockChoice choice;
    choice.kind = TimeClockKind(answer[0]);
    const std::string a = utf8::padRight(answer, 23);
    choice.first = Date::fromDtos(a.substr(1, 8));
    choice.last = Date::fromDtos(a.substr(9, 8));
    choice.employee = utf8::trimmed(a.substr(17, 6));
    return choice;
}

PunchRange proposedPunchRange(Date payEnding) {
    if (payEnding.isEmpty()) return {};
    return {payEnding.addDays(-6), payEnding};
}

TimeClockResult importTimeClockFile(db::Session& session, std::string_view company,
                                    std::string_view number, const std::filesystem::path& path,
                                    const LineCalculation& calculation) {
    std::optional<import::StagingTable> staging;
    try {
        staging.emplace(session);
    } catch (const db::DbError& e) {
        if (e.number() != db::err::kFileInUse && e.number() != db::err::kFileInUseByAnother) throw;
        return refusedWith(kStagingBusyMessage);
    }
    TimeClockResult result;
    LineWriter writer(session, company, number, calculation, result);
    db::Session::Transaction unit(session);
    if (auto refusal = writer.checkFile()) return refusedWith(*refusal);
    try {
        const import::StageResult staged = staging->stage(path, import::FileForm::Fixed);
        if (!staged.ok())
            return refusedWith(cannotRead(path, import::describe(staged.badLines[0])));
    } catch (const text::TextError& e) {
        return refusedWith(cannotRead(path, e.what()));
    }

    const std::map<std::string, Hours> entries = entryHours(session, fileKey(company, number));
    db::Cursor& rows = staging->rows();
    rows.goTop();
    if (rows.eof() || columns(rows.padded("io200"), 1, 40) != kExportHeader)
        return refusedWith(kNotExportMessage);
    std::string person;
    for (rows.skip(1); !rows.eof(); rows.skip(1)) {
        const std::string line = rows.padded("io200");
        if (line[0] == 'P') {
            if (columns(line, 10, 2) == "00") person = utf8::trimmed(columns(line, 2, 8));
            continue;
        }
        if (line[0] != 'M' || person.empty()) continue;
        const Decimal regular = val(columns(line, 2, 8));
        const Decimal half = val(columns(line, 10, 8));
        const std::string employee(utf8::leftChars(person, kEmployeeWidth));
        std::optional<std::string> refusal;
        const bool written = writer.write(
            employee,
            [&](const std::optional<Hours>&) {
                const auto found = entries.find(std::string(utf8::trimRight(employee)));
                const Hours sums = found == entries.end() ? Hours() : found->second;
                return Hours{regular + sums.at10, half + sums.at15, sums.at20, sums.at25};
            },
            refusal);
        if (refusal) return refusedWith(*refusal);
        if (!written) continue;
        result.hours += regular + half;
    }
    unit.commit();
    return result;
}

namespace {

bool paidCategory(std::string_view category) {
    const std::string c = utf8::trimmed(category);
    for (const char* paid : kPaidCategories)
        if (c == paid) return true;
    return false;
}

// The company's live employees by their time-clock id (trailing blanks
// dropped), the first in employee-number order winning; a blank id is left
// out, so a punch without an id pays nobody.
std::map<std::string, std::string> employeesByClockId(db::Session& session,
                                                      const std::string& company) {
    std::map<std::string, std::string> byId;
    ScopedTable employees(session, "py001", "PY001A", "timeclock_clock_ids");
    const std::string c = utf8::fitField(company, kCompanyWidth);
    if (!employees->seek(c)) return byId;
    for (; !employees->eof() && employees->padded("py100") == c; employees->skip(1)) {
        if (employees->isDeleted()) continue;
        const std::string id = employees->text("py1f1");
        if (utf8::trimmed(id).empty()) continue;
        byId.emplace(id, employees->text("py101"));
    }
    return byId;
}

// The refusal naming the range and the file when a range that overlaps
// `choice` for some of the same employees went into a live file of the
// company with the pay ending date `payEnding`.
std::optional<std::string> alreadyImported(db::Session& session, const std::string& company,
                                           Date payEnding, const TimeClockChoice& choice) {
    ScopedTable ranges(session, "py00t", "PY00TA", "timeclock_ranges");
    ScopedTable headers(session, "py003", "PY003A", "timeclock_range_file");
    const std::string c = utf8::fitField(company, kCompanyWidth);
    if (!ranges->seek(c)) return std::nullopt;
    for (; !ranges->eof() && ranges->padded("pyt00") == c; ranges->skip(1)) {
        if (ranges->isDeleted()) continue;
        const Date first = ranges->date("pyt02"), last = ranges->date("pyt03");
        const std::string employee = utf8::trimmed(ranges->text("pyt04"));
        if (first > choice.last || choice.first > last) continue;
        if (!employee.empty() && !choice.employee.empty() && employee != choice.employee) continue;
        const std::string file = ranges->text("pyt01");
        if (!headers->seek(fileKey(company, file)) || headers->isDeleted() ||
            headers->date("py305") != payEnding)
            continue;
        const ValueSettings& shown = session.valueSettings();
        return "THE PUNCHES FROM " + dtoc(first, shown) + " TO " + dtoc(last, shown) +
               (employee.empty() ? std::string() : " OF EMPLOYEE " + employee) +
               " WERE ALREADY IMPORTED INTO PAYROLL FILE " + file + ".";
    }
    return std::nullopt;
}

}  // namespace

TimeClockResult importTimeClockPunches(db::Session& session, std::string_view company,
                                       std::string_view number, const TimeClockChoice& choice,
                                       const std::string& user, Date today,
                                       const LineCalculation& calculation) {
    TimeClockResult result;
    LineWriter writer(session, company, number, calculation, result);
    db::Session::Transaction unit(session);
    if (auto refusal = writer.checkFile()) return refusedWith(*refusal);
    if (auto refusal =
            alreadyImported(session, writer.company(), writer.header().date("py305"), choice))
        return refusedWith(*refusal);

    const std::map<std::string, std::string> byId = employeesByClockId(session, writer.company());
    // This company's punches of each clocked employee, by TM001A (company +
    // punch id + date): no other company's punch is read.
    ScopedTable punches(session, "tm001", "TM001A", "timeclock_punches");
    const std::string companyKey = utf8::fitField(writer.company(), kCompanyWidth);
    for (const auto& [id, employee] : byId) {
        if (!choice.employee.empty() && employee != choice.employee) continue;
        if (utf8::charCount(id) > kPunchIdWidth) continue;  // no punch carries it
        const std::string key = companyKey + utf8::fitField(id, kPunchIdWidth);
        if (!punches->seek(key)) continue;
        for (; !punches->eof() && punches->padded("tm100") + punches->padded("tm101") == key;
             punches->skip(1)) {
            if (punches->isDeleted() || !paidCategory(punches->text("tm106"))) continue;
            const Date day = punches->date("tm102");
            if (day.isEmpty() || day < choice.first) continue;
            if (day > choice.last) break;
            const Decimal clocked = punches->decimal("tm105");
            std::optional<std::string> refusal;
            // A new line holds the punch hours alone, not the standard hours.
            const bool written = writer.write(
                employee,
                [&](const std::optional<Hours>& held) {
                    return held ? Hours{held->at10 + clocked, held->at15, held->at20, held->at25}
                                : Hours{clocked, {}, {}, {}};
                },
                refusal);
            if (refusal) return refusedWith(*refusal);
            if (!written) continue;
            result.hours += clocked;
        }
    }
    if (result.records > 0) {
        ScopedTable ranges(session, "py00t", "PY00TA", "timeclock_record");
        ranges->append({{"pyt00", Value::character(writer.company())},
                        {"pyt01", Value::character(std::string(utf8::trimRight(number)))},
                        {"pyt02", Value::date(choice.first)},
                        {"pyt03", Value::date(choice.last)},
                        {"pyt04", Value::character(choice.employee)},
                        {"pyt05", Value::date(today)},
                        {"pyt06", Value::character(user)}});
    }
    unit.commit();
    return result;
}

}  // namespace torq::payroll
