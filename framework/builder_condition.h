// The strict reader of the conditions the condition builder writes and the
// saved-query table keeps: only the builder's own forms of comparison, only
// fields offered for search, only literals of the compared field's type.
// What it accepts becomes a parsed condition whose literals are bound when
// it runs; the text itself never reaches the database.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "framework/condition_builder.h"
#include "framework/query_conditions.h"

namespace torq::framework {

// Reads `text`: conditions joined with " AND ", each one optionally led by
// "NOT ", and each of one of these forms, F a field written table.field and
// U either F or UPPER(F) (texts only):
//   U = v, U > v, U < v, U >= v, U <= v   v a literal of F's type
//   BETWEEN(U, v, v), INLIST(U,v,...)
//   EMPTY(F)
//   CMONTH(F) = "text", CDOW(F) = "text", YEAR(F) = number   (dates, date-times)
//   "text"$U                       (texts)
//   LIKE("text*", U)               (texts: begins with "text"; "*" only at
//                                  the end, every other character itself)
//   F = .T., F = .F.               (logicals)
// Literals: "text" (no quote inside), {date} in `settings`' date format,
// CTOT("date time"), .T., .F., numbers (optional sign and decimal point).
// Every field must be one of `offered` (table and field compared without
// regard to case); fields of `primaryTable` are written without their table
// in the parsed condition, so that they bind to whatever alias the table is
// open under. Anything else is refused with a message; an empty text is
// refused too.
CheckedCondition readBuilderCondition(const QString& text, const QList<SearchField>& offered,
                                      const QString& primaryTable,
                                      const ValueSettings& settings = {});

// One condition of such a text: the table its field belongs to (lower
// case), whether it was led by "NOT ", and the condition without that NOT,
// its field written without its table, parsed.
struct BuilderTerm {
    QString table;
    bool negated = false;
    QString condition;
    std::optional<expr::Expression> parsed;
};

// Reads `text` as readBuilderCondition does, into its conditions in order,
// for a caller that runs the conditions on different tables; nullopt, with
// `error` set, for anything readBuilderCondition refuses.
std::optional<QList<BuilderTerm>> readBuilderTerms(const QString& text,
                                                   const QList<SearchField>& offered,
                                                   const ValueSettings& settings = {},
                                                   QString* error = nullptr);

}  // namespace torq::framework
