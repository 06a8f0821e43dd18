// The register update: the claim of the register's files and lines, the
// history, year-to-date and ledger rows of each line, and the register's
// two G/L batches.
#include "payroll/payroll_register_update.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "ledger/integration_record.h"
#include "ledger/journal_host.h"
#include "ledger/open_item_access.h"
#include "ledger/period_checks.h"
#include "ledger/post_gl_batch.h"
#include "payroll/employees.h"
#include "payroll/line_save.h"
#include "payroll/payroll_gl_accounts.h"
#include "payroll/payroll_gl_distribution.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"

namespace torq::payroll {

namespace {

using ledger::LedgerMessage;
using ledger::items::ScopedTable;

const Decimal kZero;
const Decimal kHundred = Decimal::fromInt(100);
constexpr const char* kPlaceholder = ".Payroll";

// Index keys are compared at full field width, so trailing spaces are cut first and the text is
// then padded to exactly width characters. A code that arrives already padded and one that arrives
// bare give the same key.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

Value text(const std::string& t) {
    return Value::character(t);
}
Value money(const Decimal& d) {
    return Value::numeric(d);
}

// The fields of a table's row by name, read once.
struct Row {
    std::vector<Value> values;
    // Points to a map that the caller owns and that every row of one table shares. The map must
    // outlive the row, and the pointer must be set before a field is read by name, because the
    // operator below follows it unchecked.
    const std::unordered_map<std::string, int>* index = nullptr;
    // A name the table does not have makes at() throw std::out_of_range instead of giving a blank.
    // The reference returned points into values, so it lasts no longer than the row.
    const Value& operator[](const std::string& field) const { return values[size_t(index->at(field))]; }
    Decimal decimal(const std::string& field) const { return (*this)[field].asDecimal(); }
    std::string text(const std::string& field) const {
        // Cuts only trailing spaces. Code that compares a one-letter code, such as the method in
        // ledgerRows, trims the result again.
        return std::string(utf8::trimRight((*this)[field].asString()));
    }
};

// Maps each field name to its position in the table's structure, which is the position its value
// has in rowValues(). Built once per table, so the rows carry values only.
std::unordered_map<std::string, int> fieldIndex(const db::Cursor& c) {
    std::unordered_map<std::string, int> index;
    const auto& fields = c.structure().fields;
    for (size_t i = 0; i < fields.size(); ++i) index[fields[i].name] = int(i);
    return index;
}

// A claimed payroll file.
struct File {
    long long recno = 0;
    std::string number;    // py301
    std::string registerNumber;
    Date payEnding;        // py305
    Date deposit;          // py306
    bool isPrivate = false;
};

// A claimed line with what the posting reads of it.
struct Line {
    long long recno = 0;
    // Points into the vector of claimed files in post_payroll_register. That vector must not grow
    // or be sorted again once lines refer to it.
    const File* file = nullptr;
    std::string employee;
    Row row;
    PayLine pay;
};

// An employee of the register, read once.
struct Employee {
    long long recno = 0;
    Row row;
    // Read from the master while the cursor stands on the employee, so the distribution can run
    // later without the table being open.
    DistributionEmployee distribution;
    // The year-to-date changes, written once at the end.
    std::map<std::string, Decimal> changes;
};

// One journal line: a signed amount on one side of an entry line.
ledger::EntryLine journalLine(Date date, const char* type, const std::string& description,
                              const std::string& account, const Decimal& amount,
                              const std::string& employee = {}, bool placeholder = false) {
    ledger::EntryLine l;
    l.date = date;
    l.type = type;
    l.description = description;
    // The sign picks the side: 250.00 becomes a debit of 250.00, and -250.00 a credit of 250.00.
    // Zero would become a debit of zero, so callers leave out zero amounts before they call.
    if (amount.sign() >= 0) {
        l.debitAccount = account;
        l.debitAmount = amount;
    } else {
        l.creditAccount = account;
        l.creditAmount = -amount;
    }
    // Carries the employee number on lines that belong to one person. Lines for the whole register
    // leave the parameter at its empty default.
    l.controlNumber = employee;
    l.controlAsGiven = true;
    // Marks a bank line that still waits for its cheque number. The flag below is set even though
    // these lines are credits in the ordinary case of a positive pay amount.
    if (placeholder) {
        l.chequeNumber = kPlaceholder;
        l.chequeNumberOnDebit = true;
    }
    l.syncId = 0;  // payroll lines carry no sync number
    return l;
}

std::string accountOf(const ledger::EntryLine& l) {
    // Relies on journalLine filling one side only, so the side that has an account is the line's
    // account.
    return l.debitAccount.empty() ? l.creditAccount : l.debitAccount;
}

Decimal sumOf(const std::vector<ledger::EntryLine>& lines) {
    Decimal sum;
    // Each amount is brought to cents before it is added, so the balance is tested on line amounts
    // in cents and not on a total that is rounded once at the end. Debits add and credits
    // subtract, so a balanced batch gives zero.
    for (const ledger::EntryLine& l : lines) sum += cents(l.debitAmount) - cents(l.creditAmount);
    return sum;
}

// Without flat commission tax rates the commission counts for vacation.
bool commissionEarnsVacation(const Employee& e) {
    // Both rates must be zero. A single rate that is set keeps the commission out of the vacation
    // base.
    return e.row.decimal("py130").isZero() && e.row.decimal("py131").isZero();
}

// The vacation base of method "A" (and, with the holiday pay, of "B" and "C").
Decimal vacationBase(const Line& l, const Employee& e) {
    // With py405 at 1000, py407 at 50, py457 at 0 and py406 at 200, the base is 1250 when
    // commission counts and 1050 when it does not.
    Decimal base = l.pay.py405 + l.pay.py407 + l.pay.py457;
    if (commissionEarnsVacation(e)) base += l.pay.py406;
    return base;
}

// The history row of a line: the line, its file and the employee.
db::FieldValues historyRow(const Line& l, const Employee& e) {
    const PayLine& p = l.pay;
    // The values set here are computed or come from the file. The two tables further down copy the
    // rest unchanged, so a history field must stand in one place only.
    db::FieldValues v = {
        {"py500", text(l.row.text("py400"))},
        {"py501", text(l.file->registerNumber)},
        {"py502", text(l.employee)},
        {"py503", l.row["py436"]},
        {"py504", money(p.py405 + p.py432 + p.py433 + p.py406 + p.py437 + p.py438 + p.py407 +
                        p.py457)},
        {"py543", Value::date(l.file->deposit)},
        {"py581", Value::logical(l.file->isPrivate)},
        {"py548", text("")},
    };
    // Each pair is the history field first and the line field it is copied from second. A wrong
    // source name compiles, but throws when the row is built.
    static const std::pair<const char*, const char*> fromLine[] = {
        {"py505", "py408"}, {"py506", "py406"}, {"py507", "py407"}, {"py511", "py443"},
        {"py513", "py403"}, {"py514", "py404"}, {"py515", "py405"}, {"py516", "py410"},
        {"py517", "py411"}, {"py518", "py412"}, {"py519", "py413"}, {"py520", "py414"},
        {"py526", "py421"}, {"py527", "py422"}, {"py528", "py423"}, {"py529", "py424"},
        {"py530", "py425"}, {"py531", "py426"}, {"py532", "py427"}, {"py533", "py428"},
        {"py534", "py429"}, {"py535", "py419"}, {"py536", "py417"}, {"py537", "py418"},
        {"py538", "py420"}, {"py539", "py415"}, {"py540", "py416"}, {"py541", "py430"},
        {"py542", "py431"}, {"py544", "py432"}, {"py545", "py433"}, {"py546", "py437"},
        {"py547", "py438"}, {"py549", "py439"}, {"py550", "py440"}, {"py577", "py441"},
        {"py578", "py442"}, {"py579", "py444"}, {"py580", "py445"}, {"py582", "py455"},
        {"py583", "py456"}, {"py584", "py457"}, {"py585", "py458"}, {"py586", "py459"}};
    for (const auto& [to, from] : fromLine) v.push_back({to, l.row[from]});
    // These values are taken from the employee as read at the start of the run. The year-to-date
    // changes of this run are gathered apart in Employee::changes and are not in them.
    static const std::pair<const char*, const char*> fromEmployee[] = {
        {"py508", "py118"}, {"py509", "py119"}, {"py510", "py120"}, {"py512", "py125"},
        {"py521", "py132"}, {"py522", "py133"}, {"py523", "py155"}, {"py524", "py156"},
        {"py525", "py157"}, {"py551", "py1b1"}, {"py552", "py1b2"}, {"py553", "py1b3"},
        {"py554", "py1b4"}, {"py555", "py1b5"}, {"py556", "py1b6"}, {"py557", "py1b7"},
        {"py558", "py1b8"}, {"py559", "py1b9"}, {"py560", "py1c0"}, {"py561", "py1c1"},
        {"py562", "py1c2"}, {"py563", "py1c3"}, {"py564", "py1c4"}, {"py565", "py1c5"},
        {"py566", "py1c6"}, {"py567", "py1c7"}, {"py568", "py1c8"}, {"py569", "py1c9"},
        {"py570", "py1d0"}, {"py571", "py1d1"}, {"py572", "py1d2"}, {"py573", "py1d3"},
        {"py574", "py1d4"}, {"py575", "py1d5"}, {"py576", "py1d6"}};
    for (const auto& [to, from] : fromEmployee) v.push_back({to, e.row[from]});
    return v;
}

// What the run writes besides the journal, gathered before anything is written.
struct Rows {
    std::vector<db::FieldValues> history, vacation, medical, advances;
};

// Gathers the vacation, medical and advance rows of one line into out and writes nothing itself. A
// refusal found on a later line therefore finds none of these rows in the tables yet.
void ledgerRows(const Line& l, const Employee& e, const DistributionSettings& s, Rows& out) {
    const PayLine& p = l.pay;
    const std::string company = l.row.text("py400");
    const std::string& reg = l.file->registerNumber;
    const Value date = Value::date(l.file->payEnding);
    // Methods other than A, B and C produce no vacation row, while the medical and advance rows
    // further down do not depend on the method.
    const std::string method = utf8::trimmed(l.row.text("py435"));
    const Decimal rate = l.row.decimal("py434");
    const db::FieldValues who = {{"py900", text(company)}, {"py901", text(l.employee)},
                                 {"py902", date}};
    if (method == "A") {
        const std::string code = utf8::trimmed(p.py443);
        // Pay periods in a year by pay code. The 0 for H is a marker that no days are computed,
        // and it is tested before the division below.
        static const std::map<std::string, int> periods = {
            {"W", 52}, {"B", 26}, {"S", 24}, {"M", 12}, {"H", 0}};
        const auto n = periods.find(code);
        const Decimal base = vacationBase(l, e);
        // An unknown pay code or a zero base gives no accrual row. The row for py432 below is
        // decided separately and may still be written.
        if (n != periods.end() && !base.isZero()) {
            // Half of five times the rate, spread over the year's periods and rounded to one
            // decimal. Rate 4 with code B gives 5.0 * 4 / 2 / 26, about 0.38, stored as 0.4; code
            // H stores zero days but still gets its amount.
            const Decimal days = n->second == 0 ? kZero
                                                : (Decimal::parse("5.0") * rate / Decimal::fromInt(2) /
                                                   Decimal::fromInt(n->second))
                                                      .rounded(1);
            db::FieldValues row = who;
            row.push_back({"py907", text("*")});
            row.push_back({"py913", money(days)});
            // The rate is a percentage: a base of 2000.00 at rate 4 gives 80.00.
            row.push_back({"py914", money(cents(base * rate / kHundred))});
            out.vacation.push_back(std::move(row));
        }
        // Method A puts py432 in a row of its own, apart from the accrual, and only this row
        // carries the register number. Methods B and C keep both amounts in one row.
        if (!p.py432.isZero()) {
            db::FieldValues row = who;
            row.push_back({"py903", l.row["py413"]});
            row.push_back({"py905", money(p.py432)});
            row.push_back({"py906", text(reg)});
            out.vacation.push_back(std::move(row));
        }
    } else if (method == "B" || method == "C") {
        // Unlike method A, the base includes py433, and the row is written even when the accrual
        // comes to zero.
        const Decimal base = vacationBase(l, e) + p.py433;
        db::FieldValues row = who;
        row.push_back({"py904", money(cents(base * rate / kHundred))});
        if (!p.py432.isZero()) row.push_back({"py905", money(p.py432)});
        row.push_back({"py906", text(reg)});
        out.vacation.push_back(std::move(row));
    }
    if (!p.py442.isZero()) {
        Decimal accrued = p.py442;
        // The plan amount is added only when both options are on and py442 itself is not zero,
        // since the whole row hangs on the test above.
        if (s.option70 && s.option71) accrued += medicalPlanAmount(p, s);
        out.medical.push_back({{"pyb00", text(company)},
                               {"pyb01", text(l.employee)},
                               {"pyb02", date},
                               {"pyb04", money(accrued)},
                               {"pyb06", text(reg)},
                               {"pyb07", text("*")}});
    }
    // A line can give two advance rows, one for each amount, with opposite signs: py457 of 200 is
    // written as 200 and py445 of 50 as -50. They are not netted, so both movements stay visible
    // in the ledger.
    for (const Decimal& amount : {p.py457, -p.py445}) {
        if (amount.isZero()) continue;
        out.advances.push_back({{"pyc00", text(company)},
                                {"pyc01", text(l.employee)},
                                {"pyc02", date},
                                {"pyc03", money(amount)},
                                {"pyc04", text(reg)},
                                {"pyc05", text("")}});
    }
}

// Adds the line to the employee's pending changes. An employee with several lines in the register
// gathers them all here before the master is written. Of these totals py142 alone goes down, by
// py430; the others go up.
void yearToDate(const Line& l, Employee& e) {
    const PayLine& p = l.pay;
    e.changes["py142"] -= p.py430;
    e.changes["py163"] += p.py417;
    e.changes["py164"] += p.py418;
    e.changes["py165"] += p.py419;
    e.changes["py166"] += p.py420;
    e.changes["py1e4"] += p.py444;
    e.changes["py1g5"] += p.py458;
    e.changes["py1g6"] += p.py459;
}

void appendAll(db::Session& session, const char* table, const std::vector<db::FieldValues>& rows) {
    // An empty set returns before the table is opened.
    if (rows.empty()) return;
    ScopedTable t(session, table, "", "register_rows");
    for (const db::FieldValues& r : rows) t->append(r);
}

// Builds a result with posted false and only the reasons filled in. It undoes nothing by itself:
// inside post_payroll_register the writes are dropped because the caller returns without
// committing the unit.
RegisterUpdateResult refused(std::vector<LedgerMessage> messages) {
    RegisterUpdateResult r;
    r.messages = std::move(messages);
    return r;
}

// The payroll accounts the run's journal needs that the record leaves
// blank, in record order: the four its payment batch cannot go without, and
// every other one a line of the run posts an amount to. The distribution
// itself says which: it runs once more with each blank account standing as
// a mark of its field, so no rule of its own is repeated here.
std::vector<std::string> unnamedPayrollAccounts(const std::vector<Line>& lines,
                                                const std::map<std::string, Employee>& employees,
                                                const DistributionSettings& settings) {
    // Needed for every run, whatever its lines hold. Being an ordered set, it also puts the answer
    // in record order and names each account once.
    std::set<int> needed = {604, 605, 614, 615};
    // Works on a copy, so the marks never reach the settings that the real posting uses.
    DistributionSettings marked = settings;
    bool anyBlank = false;
    for (int f = 601; f <= 624; ++f)
        if (settings.account(f).empty()) {
            // Blank account 607, for example, becomes "?607". When the distribution posts an
            // amount to that text, the digits after the question mark tell which field was blank.
            marked.accounts[size_t(f - 601)] = "?" + std::to_string(f);
            anyBlank = true;
        }
    // With no blank account there is nothing to name, so the distribution is not run a second
    // time.
    if (!anyBlank) return {};
    for (const Line& l : lines) {
        const auto found = employees.find(l.employee);
        if (found == employees.end()) continue;
        const DistributionEmployee& e = found->second.distribution;
        for (const DistributionEntry& entry : payroll_gl_distribution(l.pay, e, marked))
            if (!entry.amount.isZero() && entry.account.starts_with("?"))
                needed.insert(std::stoi(entry.account.substr(1)));
        // These two needs come from journal lines that post_payroll_register builds itself,
        // outside the distribution, so they have to be repeated here. Net pay goes to 615 without
        // a class and to 620 plus the index with one: index 2 needs 622. A change to the accounts
        // used there must be made here too.
        const int index = classIndex(e.py1f7);
        if (!l.pay.py408.isZero()) needed.insert(index < 0 ? 615 : 620 + index);
        if (settings.chequeMode && !l.pay.py445.isZero()) needed.insert(619);
    }
    std::vector<std::string> unnamed;
    // The set also holds accounts that are filled in, such as a named 604, so only the blank ones
    // are reported.
    for (int f : needed)
        if (settings.account(f).empty()) unnamed.push_back("py" + std::to_string(f));
    return unnamed;
}

}  // namespace

std::array<std::string, 24> payrollAccounts(db::Session& session, const std::string& company) {
    std::array<std::string, 24> codes;
    ScopedTable accounts(session, "py006", "PY006A", "register_accounts");
    // Without a record all 24 codes stay empty, and the run is later refused with the accounts it
    // needs.
    if (!accounts->seek(key(company, kCompanyWidth))) return codes;
    // Field py601 goes to position 0 and py624 to position 23. DistributionSettings::account takes
    // the field number, not this position.
    for (int f = 601; f <= 624; ++f)
        codes[size_t(f - 601)] = utf8::trimmed(accounts->text("py" + std::to_string(f)));
    return codes;
}

std::pair<Decimal, Decimal> companyRates(db::Session& session) {
    ScopedTable settings(session, "de002", "", "register_rates");
    settings->goTop();
    if (settings->eof()) return {};
    return {settings->decimal("de2c0"), settings->decimal("de2c1")};
}

std::optional<LedgerMessage> registerUpdateRefusal(db::Session& session, const std::string& company,
                                                   int period, ledger::FiscalYear year) {
    // The period is tested before the integration switch, so a run that fails both is told of the
    // closed period. A future year skips the period test altogether.
    if (year != ledger::FiscalYear::Future && ledger::isPeriodClosed(session, year, period)) {
        LedgerMessage m = ledger::periodClosedMessage(period);
        m.halvex = true;
        return m;
    }
    if (!shell::ledgerIntegrationOn(session))
        // Said with where the switch is, which the flag's name alone does not tell.
        return LedgerMessage{
            "   :SYSTEM MESSAGE:\nG/L INTEGRATION FLAG = 'OFF' AND REQUIRES TO "
            "BE 'ON' TO PROCEED WITH UPDATE\nSwitch it on with the "
            "\"General-ledger integration\" box of the \"Fiscal Year and G/L\" "
            "page of Company Settings (System menu).",
            16, "Warning", true};
    // The retained-earnings account is no account of this posting's lines:
    // as in every journal, only the accounts the lines post to are asked
    // for, and they are checked once the lines are read.
    return std::nullopt;
}

bool payrollChequeMode(db::Session& session, const std::string& company) {
    ScopedTable bank(session, "py002", "PY002A", "register_bank");
    // A company without a bank record counts as cheque mode, the same as a py202 of zero.
    if (!bank->seek(key(company, kCompanyWidth))) return true;
    return bank->decimal("py202").isZero();
}

LedgerMessage employeeNotOnFileMessage(const std::string& employee, const std::string& payroll) {
    return {"EMPLOYEE " + employee + " OF PAYROLL FILE " + payroll + " IS NOT ON FILE", 16,
            "Warning", false};
}

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "; ") + n;
    return out;
}

}  // namespace

LedgerMessage payrollCodesMissingMessage(const std::vector<std::string>& accounts,
                                         const std::vector<std::string>& blankIn) {
    std::string text =
        "GENERAL LEDGER has NOT been UPDATED due to MISSING CODES in PAYROLL MASTER FILE.\n"
        "Please VERIFY the PAYROLL INTEGRATION FILE.";
    if (!accounts.empty()) {
        text += "\nNot in the chart of accounts:";
        // An account equal to kNoAccount stands for a blank field, so it gets an explanation
        // instead of being left as a bare code. The employees are listed when blankIn has them;
        // otherwise the text speaks of the Employee Master File in general.
        for (const std::string& a : accounts)
            text += " " + (a != kNoAccount ? a
                           : blankIn.empty()
                               ? a + " (an account left blank in the Employee Master File)"
                               : a + " (an account left blank on the Accounts page of the "
                                     "Employee Master File: " +
                                     joined(blankIn) + ")");
    }
    return {text, 16, "Warning", false};
}

namespace {

std::vector<std::string> payrollPlaces(const std::vector<std::string>& fields) {
    std::vector<std::string> places;
    for (const std::string& field : fields) places.push_back(payrollAccountPlace(field));
    return places;
}

}  // namespace

LedgerMessage payrollAccountsUnnamedMessage(const std::vector<std::string>& fields) {
    return ledger::unnamedAccountsMessage(payrollPlaces(fields), payrollAccountsScreen());
}

LedgerMessage payrollAccountsOffer(const std::vector<std::string>& fields) {
    return ledger::unnamedAccountsOffer(payrollPlaces(fields), payrollAccountsScreen());
}

RegisterUpdateResult post_payroll_register(db::Session& session, const RegisterUpdateRun& run) {
    const std::string company(utf8::trimRight(run.company));
    // The number is compared with py307 by plain equality when files are claimed, so trailing
    // spaces from the screen must not remain.
    const std::string reg(utf8::trimRight(run.registerNumber));
    // Runs before the unit of work opens, so a stopped run has claimed nothing.
    if (auto stop = registerUpdateRefusal(session, company, run.period, run.year))
        return refused({*stop});
    const std::array<std::string, 24> accounts = payrollAccounts(session, company);
    const auto [de2c0, de2c1] = companyRates(session);
    DistributionSettings settings = distributionSettings(accounts, de2c0, de2c1, run.companyOptions);
    // Must be set before the accounts are checked and the lines are distributed, because both take
    // these settings, and the shape of the two batches depends on it.
    settings.chequeMode = payrollChequeMode(session, company);
    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(session, company);

    // Everything from here to commit() is one unit. Every return before the commit, refusals
    // included, leaves the claims, rows and batch numbers undone.
    db::Session::Transaction unit(session);
    // The files of the register, then their lines, each claimed once.
    ledger::ClaimRule fileRule;
    fileRule.table = "py003";
    fileRule.companyField = "py300";
    fileRule.company = company;
    fileRule.markField = "py303";
    fileRule.matches = [&](const db::Cursor& h) { return h.text("py307") == reg; };
    const std::vector<long long> claimedFiles = ledger::claimDocuments(session, fileRule, {});
    // Nothing left to claim is not a refusal: the result has posted false and no messages, which
    // is how the caller can tell the two apart.
    if (claimedFiles.empty()) return {};
    std::vector<File> files;
    {
        ScopedTable headers(session, "py003", "", "register_files");
        for (long long recno : claimedFiles) {
            headers->go(recno);
            files.push_back({recno, headers->text("py301"), headers->text("py307"),
                             headers->date("py305"), headers->date("py306"),
                             headers->logical("py309")});
        }
    }
    // Sorted before any pointer is taken. The map below and every Line hold addresses into this
    // vector, so it must stay unchanged from then on.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.number < b.number; });
    std::map<std::string, const File*> byNumber;
    for (const File& f : files) byNumber[f.number] = &f;

    ledger::ClaimRule lineRule;
    lineRule.table = "py004";
    lineRule.companyField = "py400";
    lineRule.company = company;
    lineRule.markField = "py409";
    // Lines are matched by the numbers of the files claimed just above, so the files must be
    // claimed first. A line of a file that was already posted is not picked up.
    lineRule.matches = [&](const db::Cursor& l) { return byNumber.count(l.text("py401")) > 0; };
    const std::vector<long long> claimedLines = ledger::claimDocuments(session, lineRule, {});

    std::vector<Line> lines;
    lines.reserve(claimedLines.size());
    std::unordered_map<std::string, int> lineFields;
    {
        ScopedTable table(session, "py004", "", "register_lines");
        lineFields = fieldIndex(*table);
        for (long long recno : claimedLines) {
            table->go(recno);
            Line l;
            l.recno = recno;
            l.file = byNumber.at(table->text("py401"));
            l.employee = table->text("py402");
            // The index stays null until the loop after this block. In between, values are read
            // from the cursor and not from the row.
            l.row = {table->rowValues(), nullptr};
            l.pay = payLine(*table);
            lines.push_back(std::move(l));
        }
    }
    for (Line& l : lines) l.row.index = &lineFields;
    // Fixes the order of history rows and employee journal lines: by file, then by employee. Two
    // lines of one employee in the same file keep the order in which they were claimed.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.file->number != b.file->number) return a.file->number < b.file->number;
        return a.employee < b.employee;
    });

    // The employees, once each.
    std::map<std::string, Employee> employees;
    // Declared outside the block because the employee rows keep its address and are read long
    // after the master table is closed.
    std::unordered_map<std::string, int> employeeFields;
    std::vector<LedgerMessage> refusals;
    {
        ScopedTable master(session, "py001", "PY001A", "register_employees");
        employeeFields = fieldIndex(*master);
        for (const Line& l : lines) {
            if (employees.count(l.employee)) continue;
            if (!seekEmployee(*master, company, l.employee)) {
                refusals.push_back(employeeNotOnFileMessage(l.employee, l.file->number));
                // Creates an empty entry so that further lines of the same employee are skipped by
                // the count test. It is never posted from, since the run is refused right after
                // the loop.
                employees[l.employee];  // named once
                continue;
            }
            Employee& e = employees[l.employee];
            e.recno = master->recno();
            e.row = {master->rowValues(), &employeeFields};
            e.distribution = distributionEmployee(*master);
        }
    }
    // Checked after the loop, so one refusal names all the missing employees. The code below can
    // then use employees.at without finding an empty entry.
    if (!refusals.empty()) return refused(std::move(refusals));
    if (const std::vector<std::string> unnamed = unnamedPayrollAccounts(lines, employees, settings);
        !unnamed.empty()) {
        RegisterUpdateResult r = refused({payrollAccountsUnnamedMessage(unnamed)});
        // The field names go back along with the message, so the caller can open the accounts
        // screen on the first one.
        r.unnamedAccounts = unnamed;
        return r;
    }

    // The lines' rows and their part of the journal.
    DistributionTable table;
    Rows rows;
    std::vector<ledger::EntryLine> registerLines, paymentLines;
    struct NetPay {
        std::string text, employee;
        Decimal net;
    };
    std::vector<NetPay> netPays;
    // The employees whose blank account took an amount, each with those
    // accounts' captions.
    std::vector<std::string> blankIn;
    // Finds the caption for a message. It falls back to the field name when the caption is empty
    // or the field is not found.
    const auto captionOf = [&](const std::string& field) {
        ScopedTable master(session, "py001", "", "register_captions");
        for (const db::FieldDecl& f : master->structure().fields)
            if (f.name == field) return f.caption.empty() ? field : f.caption;
        return field;
    };
    for (const Line& l : lines) {
        Employee& e = employees.at(l.employee);
        rows.history.push_back(historyRow(l, e));
        yearToDate(l, e);
        ledgerRows(l, e, settings, rows);
        // Adds the line to the running distribution and returns the employee's blank account
        // fields that took an amount. The run goes on, so that all such employees can be named
        // together in the chart check below.
        const std::vector<std::string> blank = table.apply(l.pay, e.distribution, settings);
        if (!blank.empty()) {
            std::string who = "(" + utf8::trimmed(l.employee) + ") " + e.distribution.name + ":";
            for (size_t i = 0; i < blank.size(); ++i)
                who += (i ? ", " : " ") + captionOf(blank[i]);
            // An employee with lines in several files would otherwise be listed once for each
            // line.
            if (std::find(blankIn.begin(), blankIn.end(), who) == blankIn.end())
                blankIn.push_back(who);
        }
        const std::string text = e.distribution.name + " - " + reg;
        // Kept for each line because the payment batch is built after the loop; only cheque mode
        // uses it.
        netPays.push_back({text, l.employee, l.pay.py408});
        if (settings.chequeMode) {
            if (!l.pay.py408.isZero())
                registerLines.push_back(journalLine(run.payEnding, "***", text,
                                                    classAccount(settings, e.distribution.py1f7),
                                                    -l.pay.py408, l.employee));
            // This amount gets a bank line of its own, on account 619 and waiting for its own
            // cheque, apart from the net pay.
            if (!l.pay.py445.isZero())
                registerLines.push_back(journalLine(run.payEnding, "CHK", text,
                                                    settings.account(619).empty()
                                                        ? std::string(kNoAccount)
                                                        : settings.account(619),
                                                    -l.pay.py445, l.employee, true));
        }
    }
    const std::string registerText = "PAYROLL REGISTER #" + reg;
    for (const DistributionLine& d : table.lines()) {
        if (d.amount.isZero()) continue;
        registerLines.push_back(journalLine(
            run.payEnding, "***",
            d.text.empty() ? registerText : registerText + " - " + utf8::trimmed(d.text), d.account,
            d.amount));
    }
    // Taken after every line has been applied, since it is the net pay of the whole register.
    const Decimal total = table.totalNet();
    if (!settings.chequeMode) {
        // Outside cheque mode the bank is credited once: a total of 5000.00 gives a single credit
        // of 5000.00 to account 614.
        if (!total.isZero())
            paymentLines.push_back(
                journalLine(run.deposit, "***", registerText, settings.account(614), -total));
    } else {
        for (const NetPay& n : netPays)
            if (!n.net.isZero())
                paymentLines.push_back(journalLine(run.deposit, "CHK", n.text,
                                                   settings.account(614), -n.net, n.employee,
                                                   true));
    }
    Decimal classes;
    for (const Decimal& c : table.classSums()) classes += c;
    // The part of the net pay that belongs to no class goes to account 615, against the bank
    // credit. With a total of 5000.00 and classes of 3000.00, this line debits 2000.00 and the
    // class lines below debit 3000.00, so the batch comes to zero.
    if (!(total - classes).isZero())
        paymentLines.push_back(
            journalLine(run.deposit, "***", registerText, settings.account(615), total - classes));
    for (int c = 0; c < 5; ++c) {
        const Decimal& sum = table.classSums()[size_t(c)];
        if (sum.isZero()) continue;
        const std::string account = settings.account(620 + c);
        paymentLines.push_back(journalLine(run.deposit, "***", registerText,
                                           account.empty() ? std::string(kNoAccount) : account,
                                           sum));
    }

    // Every account the journal will carry must be in the chart.
    std::set<std::string> carried;
    for (const auto* batch : {&registerLines, &paymentLines})
        for (const ledger::EntryLine& l : *batch) carried.insert(accountOf(l));
    // Posting into the previous year also involves the retained-earnings account, which is on none
    // of these lines and so has to be added for the chart check.
    if (run.year == ledger::FiscalYear::Previous && integration)
        carried.insert(integration->retainedEarnings);
    std::vector<std::string> notInChart;
    // Only whether the account exists is used here; a lock on it does not stop the run.
    for (const std::string& account : carried)
        if (!ledger::accountLock(session, company, run.year, run.period, account).found)
            notInChart.push_back(account);
    if (!notInChart.empty()) return refused({payrollCodesMissingMessage(notInChart, blankIn)});
    // Each batch must balance by itself, as they carry different dates and numbers. Tested before
    // the first append, so an unbalanced run stops before any row is written.
    if (!sumOf(registerLines).isZero() || !sumOf(paymentLines).isZero())
        return refused({ledger::batchNotInBalanceMessage()});

    // The writes.
    appendAll(session, "py005", rows.history);
    appendAll(session, "py009", rows.vacation);
    appendAll(session, "py00b", rows.medical);
    appendAll(session, "py00c", rows.advances);
    {
        std::vector<std::pair<long long, db::FieldValues>> totals;
        for (const auto& [number, e] : employees) {
            db::FieldValues values;
            // The new total is the value read from the master earlier in this unit plus the
            // change: 1200.00 with a change of 50.00 is written as 1250.00. Fields without a
            // change are left out, and so is an employee with no change at all.
            for (const auto& [field, change] : e.changes)
                if (!change.isZero()) values.push_back({field, money(e.row.decimal(field) + change)});
            if (!values.empty()) totals.emplace_back(e.recno, std::move(values));
        }
        if (!totals.empty()) {
            ScopedTable master(session, "py001", "", "register_totals");
            master->replaceEach(totals);
        }
    }

    RegisterUpdateResult result;
    result.files = int(files.size());
    result.lines = int(lines.size());
    // Both numbers are drawn before either batch is posted, the register batch's first. The draws
    // are part of the unit, so a refusal from post_gl_batch below gives them back.
    result.registerBatch =
        ledger::get_batch_number(session, company, shell::Drawer::PayrollRegisterUpdate);
    result.paymentBatch =
        ledger::get_batch_number(session, company, shell::Drawer::PayrollRegisterUpdate);
    ledger::PostingContext context;
    context.company = company;
    context.userId = run.userId;
    context.retainedEarnings = integration ? integration->retainedEarnings : std::string();
    // Can be set outright because registerUpdateRefusal has already stopped any run with the
    // integration off.
    context.integrationOn = true;
    context.drawer = shell::Drawer::PayrollRegisterUpdate;
    ledger::PostingChecks checks;
    checks.integration = false;  // tested above, with the run's own message
    checks.closedPeriod = true;
    checks.balance = true;
    checks.accountLocks = false;
    for (auto [batchLines, number] :
         {std::pair{&registerLines, &result.registerBatch},
          std::pair{&paymentLines, &result.paymentBatch}}) {
        // An empty batch is passed over, yet its number stays in the result.
        if (batchLines->empty()) continue;
        ledger::GlBatch batch;
        batch.year = run.year;
        batch.period = run.period;
        batch.batchNumber = *number;
        // The lines are moved out, so registerLines and paymentLines must not be read after this
        // loop.
        batch.lines = std::move(*batchLines);
        const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch, checks);
        // A refusal of the second batch also drops the first one, together with the history and
        // ledger rows, since nothing has been committed yet.
        if (!posted.posted) return refused(posted.messages);
        result.journalLines += posted.journalLines;
    }
    unit.commit();
    // Set only once the commit has gone through; a commit that throws never returns a result
    // marked as posted.
    result.posted = true;
    return result;
}

}  // namespace torq::payroll
