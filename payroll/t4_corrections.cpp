// The T4 corrections: opening, saving over the row as loaded, deleting and
// stepping through a year's T4s, and the period amounts of codes 57 to 60.
#include "payroll/t4_corrections.h"

#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// The amounts the edit form writes: all but the hours and the two without
// a box.
bool written(std::string_view field) {
    return field > "pya06" && field != "pya15" && field != "pya28";
}

int yearOf(const T4Amounts& t4) {
    const std::string y = utf8::trimmed(t4.pya01);
    return y.empty() ? 0 : std::stoi(y);
}

// Positions `t4s` (order PY00AA, deleted rows hidden) on the live T4 of the key.
bool seekT4(db::Cursor& t4s, std::string_view company, int year, std::string_view employee) {
    db::Session::SettingsGuard guard(t4s.session());
    t4s.session().setExact(true);
    return t4s.seek(t4Key(company, year, employee));
}

}  // namespace

std::optional<OpenedT4> openT4(db::Session& session, std::string_view company, int year,
                               std::string_view employee) {
    if (employeeRecno(session, company, employee) == 0) return std::nullopt;
    if (!readT4(session, company, year, employee)) {
        try {
            db::inUnit(session, [&] {
                db::ScopedTable t4s(session, "py00a", "t4_edit_make", "PY00AA");
                if (seekT4(*t4s, company, year, employee)) return;
                t4s->append({{"pya00", Value::character(utf8::trimmed(company))},
                             {"pya01", Value::character(std::to_string(year))},
                             {"pya02", Value::character(utf8::trimmed(employee))}});
            });
        } catch (const db::DbError& e) {
            // Another writer made the T4 of the key meanwhile: read theirs.
            if (e.number() != db::err::kUniquenessViolated) throw;
        }
    }
    return findT4(session, company, year, employee);
}

std::optional<OpenedT4> findT4(db::Session& session, std::string_view company, int year,
                               std::string_view employee) {
    db::ScopedTable employees(session, "py001", "t4_edit_employee", "PY001A");
    if (!seekEmployee(*employees, company, employee)) return std::nullopt;
    std::optional<T4Amounts> t4 = readT4(session, company, year, employee);
    if (!t4) return std::nullopt;
    return OpenedT4{std::move(*t4), utf8::padRight(printedName(*employees), 33)};
}

T4Save saveT4(db::Session& session, const T4Amounts& loaded, const T4Amounts& edited) {
    return db::inUnit(
        session,
        [&] {
            db::ScopedTable t4s(session, "py00a", "t4_edit_save", "PY00AA");
            if (!seekT4(*t4s, loaded.pya00, yearOf(loaded), loaded.pya02)) return T4Save::Gone;
            if (!(t4FromRow(*t4s) == loaded)) return T4Save::ChangedByAnother;
            db::FieldValues values;
            for (const T4AmountField& f : t4AmountFields())
                if (written(f.name))
                    values.emplace_back(f.name, Value::numeric((edited.*(f.member)).rounded(2)));
            values.emplace_back("pya44", Value::character(edited.pya44));
            values.emplace_back("pya50", Value::character(edited.pya50));
            t4s->replace(values);
            return T4Save::Saved;
        },
        "py00a");
}

bool deleteT4(db::Session& session, std::string_view company, int year,
              std::string_view employee) {
    return db::inUnit(session, [&] {
        db::ScopedTable t4s(session, "py00a", "t4_edit_delete", "PY00AA");
        if (!seekT4(*t4s, company, year, employee)) return false;
        removePayrollRecord(*t4s);
        return true;
    });
}

std::optional<std::string> neighbourT4(db::Session& session, std::string_view company, int year,
                                       std::string_view employee, bool forward) {
    db::ScopedTable t4s(session, "py00a", "t4_edit_step", "PY00AA", !forward);
    const std::string here = t4Key(company, year, employee);
    const std::string prefix = here.substr(0, kCompanyWidth + 4);
    // Near the key: the first key at or past it in the direction of travel.
    session.setNear(true);
    t4s->seek(here);
    while (!t4s->eof()) {
        const std::string k = t4s->padded("pya00") + t4s->padded("pya01") + t4s->padded("pya02");
        if (forward ? k > here : k < here) {
            if (k.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
            return t4s->text("pya02");
        }
        t4s->skip();
    }
    return std::nullopt;
}

std::optional<std::array<Decimal, 4>> periodIncomes(db::Session& session,
                                                    std::string_view company, int year,
                                                    std::string_view employee) {
    if (employeeRecno(session, company, employee) == 0) return std::nullopt;
    std::array<Decimal, 4> periods{};
    if (year != 2020) return periods;
    const std::array<Date, 5> starts = {Date::fromYmd(2020, 3, 15), Date::fromYmd(2020, 5, 10),
                                        Date::fromYmd(2020, 7, 5), Date::fromYmd(2020, 8, 30),
                                        Date::fromYmd(2020, 9, 27)};
    HistoryRows which;
    which.depositYear = year;
    which.withPrivate = true;
    forEachHistoryRow(session, company, employee, which, [&](const db::Cursor& r) {
        const Date d = r.date("py543");
        for (size_t p = 0; p < 4; ++p) {
            if (d < starts[p] || !(d < starts[p + 1])) continue;
            Decimal income;
            for (const char* f : {"py515", "py544", "py545", "py506", "py507", "py546", "py547",
                                  "py521", "py523", "py525"})
                income += r.decimal(f);
            periods[p] += income;
        }
    });
    return periods;
}

}  // namespace torq::payroll
