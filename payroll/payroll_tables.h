// The payroll tables, declared once as data: the employees `py001`, the
// payroll files `py003` and their lines `py004`, the posted history `py005`
// with the vacation, medical-plan and advance ledgers `py009`, `py00b` and
// `py00c`, the payroll G/L accounts `py006`, the piece-work and time entries
// `py008`, and the bank settings `py002`.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Catalogue;
}

namespace torq::payroll {

// Declares the tables in the company database, each with its company field
// C(5) first. Account fields are C(5), the width payroll keeps (a payroll
// code names the chart account of those five characters and three blanks),
// and marked as account codes for the rename. Money is N(10,2) throughout.
//
// - `py001` employees, order PY001A = `py100` company + `py101` number C(6).
//   Widths chosen here: time-clock id `py1f1` C(10), e-mail `py1f4` C(60),
//   the percents `py1b6` ... `py1d6` (the distribution pairs), `py1d9`,
//   `py1f9` N(6,2); the questionnaire: yes/no answers C(1), amounts
//   N(10,2), the rate per kilometre `py193` N(6,2), the texts `py176`,
//   `py184`, `py186`, `py1e8` C(40). The social insurance number `py112`
//   and the bank account `py118` are secret. The year-to-date totals
//   `py163` to `py166`, `py1e4`, `py1g5`, `py1g6` are N(10,2).
// - `py003` payroll file headers, PY003A = `py300` + `py301`; the statement
//   message `py310` is a memo.
// - `py004` payroll lines, PY004A = `py400` + `py401` + `py402`, and the
//   same key unique over the live lines (PY004U, schema step 19); the days
//   `py413`, `py414` N(5,1), the vacation percent `py434` N(6,2), the line
//   message `py456` a memo; `py462` the percentage garnishee held in
//   `py439` (schema step 22).
// - `py005` history, PY005B = `py500` + `py502` + `py501` (company,
//   employee, register); hours and rates N(10,2), days N(5,1), percents of
//   the distribution pairs N(6,2), `py583` a memo, the bank account `py508`
//   secret.
// - `py009` vacation ledger, PY009A = `py900` + `py901`; days N(5,1);
//   `py915` C(1) "*" on a row entered by hand (schema step 21).
// - `py00b` medical-plan ledger, PY00BA = `pyb00` + `pyb01`.
// - `py00c` advances ledger, PY00CA = `pyc00` + `pyc01`.
// - `py006` one record per company, PY006A = `py600`, unique, so two
//   workstations opening the accounts screen first make one record;
//   `py601` to `py624` (`py620` to `py624` the accrued accounts).
// - `py008` piece-work and time entries, PY008A = company + payroll number
//   + employee + date of the work (`py800` + `py801` + `py803` +
//   DTOS(`py804`)); hours and amounts N(10,2).
// - `py002` (schema step 9), one row per company, order PY002A = `py200`
//   company: the payroll block `py201` originator id C(10), `py202` file
//   creation number N(4), `py203` data centre C(5), `py204` short name
//   C(15), `py205` long name C(30), `py206` transit C(5), `py207` account
//   C(12); `py208` employer business number C(15); the payables block
//   `py209` originator id C(10), `py210` file creation number N(4), `py211`
//   to `py215` as `py203` to `py207`. The widths are those of the bank
//   file records.
// - `py00t` the punch ranges the time-clock import took (schema step 20,
//   declarePunchImportTable in time_clock_import.h).
// - `py00a` the T4 amounts (schema step 21, declareT4AmountsTable in
//   t4_amounts.h).
// The company and account fields of `py001`, `py005` and `py006` came with
// schema step 3; every other field, table and tag with kPayrollTablesStep.
void declareTables(db::Catalogue& catalogue);

// The schema step of `py002`.
inline constexpr int kBankSettingsStep = 9;
// The schema step that completed the payroll tables.
inline constexpr int kPayrollTablesStep = 17;
// The schema step of the unique key over the live payroll lines.
inline constexpr int kPayrollLineKeyStep = 19;
// The step that added PY004D, the posted lines still without a cheque
// number, by company and payroll file.
inline constexpr int kChequesDueTagStep = 21;
// The schema step of `py915`, the mark "*" of a vacation ledger row entered
// by hand (the vacation file's own rows; a posting never writes it).
inline constexpr int kVacationManualStep = 21;
// The schema step of `py462`, the percentage garnishee the line's last
// calculation added to `py439`.
inline constexpr int kGarnisheePartStep = 25;

// The widths payroll keeps.
inline constexpr int kCompanyWidth = 5;
inline constexpr int kEmployeeWidth = 6;
inline constexpr int kPayrollNumberWidth = 6;
inline constexpr int kAccountWidth = 5;
inline constexpr int kMoneyWidth = 10;
// A payroll line's and a history row's cheque number (`py436`, `py503`):
// wide enough for a deposit reference whole ("DEFT" and four digits), so
// that two deposits are told apart.
inline constexpr int kChequeNumberWidth = 8;

// The key of a payroll file (company + payroll number) and of an employee's
// line or entries in it (then + employee number), each part blank-padded to
// its width, as the orders PY003A, PY004A and PY008A begin.
std::string payrollFileKey(std::string_view company, std::string_view number);
std::string payrollLineKey(std::string_view company, std::string_view number,
                           std::string_view employee);

}  // namespace torq::payroll
