// The marketing searches without a screen: the nineteen predefined
// searches (a department condition fixed by the code's first letter and
// the one customer field the user searches on), their operator lists, the
// as-of and last-update date ranges, and the fields a saved marketing
// search may name besides those the dictionary offers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "framework/condition_builder.h"
#include "platform/value/value.h"

namespace torq::marketing {

// The customer table the marketing searches run over, as the conditions
// name it.
inline constexpr const char* kSearchTable = "cu001";

// One predefined search.
struct PresetSearch {
    const char* code;
    const char* title;
    const char* prompt;  // the field the user searches on, by its prompt; "" none
    const char* field;   // the customer field that prompt stands for; "" none
};

// The nineteen presets in code order.
const QList<PresetSearch>& presetSearches();

// What a code opens: its preset, or for any other code "Default Query"
// with no field (the department still follows the first letter). An
// empty code gives nullopt (no preset applies).
std::optional<PresetSearch> presetFor(const QString& code);

// The department condition of a code's first letter ("S" sales, "P" parts,
// "V" service); nullopt for any other letter.
std::optional<framework::BuiltCondition> departmentCondition(const QString& code);

// The operators the predefined builder lists for a field type.
QStringList predefinedOperators(const QString& type);

// A date range over `field` (written table.field): both dates give
// BETWEEN, only `from` ">=", only `to` "<="; nullopt without a date. The
// dates are written as `builder` writes date literals and texts.
std::optional<framework::BuiltCondition> dateRangeCondition(
    const framework::ConditionBuilder& builder, const QString& field, const QString& prefix,
    const Date& from, const Date& to);

// The customer fields the fixed conditions name (record key, customer
// number, as-of date, last update), and `offered` with them added: what a
// saved marketing search is read over.
QList<framework::SearchField> fixedSearchFields();
QList<framework::SearchField> withFixedFields(QList<framework::SearchField> offered);

}  // namespace torq::marketing
