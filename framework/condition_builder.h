// The condition builder's rules without a screen: the fields offered, the
// operators and value controls of each type, and how a finished entry
// becomes one condition text, its English sentence and its case mark. The
// screen `frmsaquery` gathers the choices and shows what this decides.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/value/value.h"

namespace torq::framework {

// One offered field: a row of the builder's field list, read from the
// dictionary. `type` is the dictionary's type letter (C M N F Y I B D T L).
struct SearchField {
    QString prompt;
    QString field;
    QString type;
    int size = 0;
    int decimals = 0;
    QString table;
    int order = 0;
    int tablePosition = -1;  // character offset in the table list; -1 when named one by one
    QString searchMask;
    QString searchFormat;
};

// One condition: the piece of condition text, the sentence shown and the
// case mark ("Yes", "No" or "N/A").
struct BuiltCondition {
    QString code;
    QString sentence;
    QString mark;
    bool operator==(const BuiltCondition&) const = default;
};

// The value control a value comes from when the focus leaves it.
enum class ValueControl { Value1, Value2, ValuesList, OperatorList };

// What leaving a value control did.
enum class LeaveOutcome {
    Nothing,        // the value counts as empty: no condition
    Added,          // a new condition row
    Extended,       // a value joined the open In List row
    WaitForValue2,  // "Is Between" from the first box: the second box is next
    QuoteRefused,   // a text value held a double quote: nothing added
};

class ConditionBuilder {
  public:
    // `settings` gives the date format of date literals and display texts.
    explicit ConditionBuilder(QList<SearchField> fields, ValueSettings settings = {});

    const QList<SearchField>& fields() const { return fields_; }
    // -1 when no field is offered.
    int currentField() const { return field_; }
    // Step 4: the field's operators, "Ignore Case" set for its type, the
    // first operator chosen. An index outside the list chooses nothing.
    LeaveOutcome selectField(int index);
    QStringList operators() const { return operators_; }
    const QString& currentOperator() const { return operator_; }
    // Step 5: the value controls of the operator; "Is Blank" adds its
    // condition at once and says so.
    LeaveOutcome selectOperator(const QString& op);

    bool notTicked = false;
    bool ignoreCase = true;
    // Ignore Case counts for text and memo fields only.
    bool caseApplies() const;
    // Whether "Ignore Case" is shown for the current field.
    bool showsIgnoreCase() const;
    // What the operator shows: the values list (with its entries), the
    // second box ("Is Between"), "Not".
    QStringList listValues() const { return listValues_; }
    bool showsValuesList() const { return !listValues_.isEmpty(); }
    bool showsSecondValue() const { return operator_ == QLatin1String("Is Between"); }
    bool showsNot() const;
    // The empty value of the field's type ("Year Is": the current year).
    Value defaultValue() const;
    // The input mask of the value boxes for the current field and operator.
    QString inputMask(QChar thousands = QLatin1Char(','), QChar point = QLatin1Char('.')) const;

    // Steps 6 to 8: the focus leaves a value control holding `value`. From
    // the second box `first` is the first box's value. `zeroTyped`: the key
    // "0" was pressed in the box since it last lost the focus. `askZero`
    // asks "Include Zero Value?" and is called only for a zero not typed.
    LeaveOutcome leave(ValueControl control, const Value& value, bool zeroTyped = false,
                       const std::function<bool()>& askZero = {}, const Value& first = {});

    bool lconfirmzero = true;
    // The operators a field type offers, when a builder lists them in an
    // order of its own; operatorsFor otherwise.
    std::function<QStringList(const QString& type)> operatorLists;

    // The conditions in list order.
    const QList<BuiltCondition>& conditions() const { return rows_; }
    // Removes a row; the list stays in order.
    void remove(int row);
    // Replaces the conditions (a restore).
    void replace(QList<BuiltCondition> rows) { rows_ = std::move(rows); }
    // Adds a condition the builder did not make from the boxes (a fixed one).
    void append(BuiltCondition row) { rows_ << std::move(row); }
    // The pieces joined with " AND "; empty without a condition.
    QString buildReturn() const;

    // The value as a literal of the condition text for `type` (step 7d).
    QString fixValue(const Value& value, const QString& type, bool upper,
                     const QString& op = QString()) const;
    // The value as display text (step 9).
    QString convertToChar(const Value& value) const;

    static QStringList operatorsFor(const QString& type);
    static const QStringList& monthNames();
    // Friday to Thursday.
    static const QStringList& dayNames();

  private:
    const SearchField* field() const;
    QString fieldRef() const;  // «F»
    QString upperRef() const;  // «U»
    QString prefix() const;    // the sentence's opening words
    QString mark() const;
    bool isEmptyValue(const Value& value, bool zeroTyped,
                      const std::function<bool()>& askZero) const;

    QList<SearchField> fields_;
    ValueSettings settings_;
    int field_ = -1;
    QStringList operators_;
    QString operator_;
    QStringList listValues_;
    QList<BuiltCondition> rows_;
};

}  // namespace torq::framework
