// The T4 corrections of `misc/py821`: one employee's T4 of a year opened
// (made with zeros when missing), saved only over the row as it was loaded,
// deleted, stepped through by employee, and the employment income of the
// four 2020 periods (codes 57 to 60) recomputed from the history.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "payroll/t4_amounts.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The T4 of the key, made at once with zeros when there is none; the
// employee's printed name beside it. A T4 another writer makes at the same
// moment is read back rather than made twice (the unique key refuses the
// second). None when the employee is not on file: then nothing is made.
struct OpenedT4 {
    T4Amounts t4;
    std::string name;  // first, middle and last name, cut or padded to 33
};
std::optional<OpenedT4> openT4(db::Session& session, std::string_view company, int year,
                               std::string_view employee);

// The live T4 of the key with its employee's name, making nothing; none
// when either is missing (stepping shows only T4s that are there).
std::optional<OpenedT4> findT4(db::Session& session, std::string_view company, int year,
                               std::string_view employee);

// Writes the boxes of the edit form (pya07 to pya14, pya16 to pya27, pya29
// to pya37, pya39 to pya52), each rounded to the cent, into the T4 of
// `loaded`'s key, but only while the stored row still equals `loaded`:
// a row another user (or a calculation) changed meanwhile is not
// overwritten, and a row deleted meanwhile is not made again.
enum class T4Save { Saved, ChangedByAnother, Gone };
T4Save saveT4(db::Session& session, const T4Amounts& loaded, const T4Amounts& edited);

// Deletes the live T4 of the key: its company blanked and the row marked
// deleted, so no seek finds it and the next calculation makes it again.
// False when there was none.
bool deleteT4(db::Session& session, std::string_view company, int year, std::string_view employee);

// The employee number of the live T4 before (`forward` false) or after the
// one of `employee` in the company's year, in employee-number order; none
// past the first or the last.
std::optional<std::string> neighbourT4(db::Session& session, std::string_view company, int year,
                                       std::string_view employee, bool forward);

// The employment income of the employee's valid history rows of `year`
// deposited in each of the four periods of 2020 (15 March to 9 May, 10 May
// to 4 July, 5 July to 29 August, 30 August to 26 September, both ends
// counted): salary `py515` + `py544` + `py545` + `py506` + `py507` + `py546`
// + `py547` + `py521` + `py523` + `py525`. Zeros for any other year; none
// when the employee is not on file.
std::optional<std::array<Decimal, 4>> periodIncomes(db::Session& session, std::string_view company, int year,
                                     std::string_view employee);

}  // namespace torq::payroll
