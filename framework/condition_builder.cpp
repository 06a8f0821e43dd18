// The condition builder's operators, literals, sentences and case marks.
#include "framework/condition_builder.h"

#include "platform/value/convert.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

namespace {

// These operator texts do three jobs: they are the entries of the operator list, the keys that
// later tests compare with, and words that prefix() copies into the sentence. Changing one changes
// all three, and showsSecondValue() in the header spells "Is Between" out again, so the two must
// stay equal.
const QString kIsBlank = QStringLiteral("Is Blank");
const QString kInList = QStringLiteral("Is In List");
const QString kBetween = QStringLiteral("Is Between");
const QString kMonthIs = QStringLiteral("Month Is");
const QString kYearIs = QStringLiteral("Year Is");
const QString kDayIs = QStringLiteral("Day Is");
const QString kIs = QStringLiteral("Is");

// Text types are the ones whose literals go in double quotes and for which Ignore Case has an
// effect.
bool isTextType(const QString& type) {
    return type == QLatin1String("C") || type == QLatin1String("M");
}

bool isNumberType(const QString& type) {
    return type == QLatin1String("N") || type == QLatin1String("F") || type == QLatin1String("Y") ||
           type == QLatin1String("I") || type == QLatin1String("B");
}

bool isDatePart(const QString& op) {
    return op == kMonthIs || op == kYearIs || op == kDayIs;
}

}  // namespace

// Starts on the field prompted "Last Name" when there is one, otherwise on the first field. With
// no fields, field_ stays -1 and no operator is chosen. operatorLists cannot be set yet at this
// point, so this first choice uses operatorsFor(); a list set later takes effect at the next
// selectField().
ConditionBuilder::ConditionBuilder(QList<SearchField> fields, ValueSettings settings)
    : fields_(std::move(fields)), settings_(settings) {
    int first = fields_.isEmpty() ? -1 : 0;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].prompt.trimmed() == QLatin1String("Last Name")) {
            first = i;
            break;
        }
    if (first >= 0) selectField(first);
}

// leave() puts the chosen name unchanged into a comparison with CMONTH(), so the spelling here is
// part of the condition and not only display text.
const QStringList& ConditionBuilder::monthNames() {
    static const QStringList names{"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
    return names;
}

// As with the months, the chosen name is compared with the result of CDOW() exactly as spelled
// here.
const QStringList& ConditionBuilder::dayNames() {
    static const QStringList names{"Friday",  "Saturday",  "Sunday",  "Monday",
                                   "Tuesday", "Wednesday", "Thursday"};
    return names;
}

QStringList ConditionBuilder::operatorsFor(const QString& type) {
    if (type == QLatin1String("D") || type == QLatin1String("T"))
        return {"Is Equal To", "Is After", "Is Before", kBetween, kInList,
                kIsBlank,      kMonthIs,   kYearIs,     kDayIs};
    if (type == QLatin1String("L")) return {kIs};
    if (type == QLatin1String("M")) return {"Begins With", "Contains", kIsBlank};
    if (type == QLatin1String("N"))
        return {"Is Equal To", "Is Greater Than", "Is Less Than", kBetween};
    return {"Is Equal To", "Is Greater Than", "Is Less Than", kBetween, kInList, kIsBlank};
}

// Null when nothing is selected, so callers test the result before using it. The pointer leads
// into fields_ and is not owned by the caller.
const SearchField* ConditionBuilder::field() const {
    return field_ >= 0 && field_ < fields_.size() ? &fields_[field_] : nullptr;
}

LeaveOutcome ConditionBuilder::selectField(int index) {
    if (index < 0 || index >= fields_.size()) return LeaveOutcome::Nothing;
    field_ = index;
    const QString type = fields_[index].type;
    // A list from operatorLists must hold at least one entry, because first() is called on it
    // below.
    operators_ = operatorLists ? operatorLists(type) : operatorsFor(type);
    ignoreCase = !(type == QLatin1String("D") || type == QLatin1String("T") ||
                   type == QLatin1String("L") || type == QLatin1String("N"));
    return selectOperator(operators_.first());
}

LeaveOutcome ConditionBuilder::selectOperator(const QString& op) {
    // An operator the current field does not offer changes nothing, so the earlier operator and
    // its values list remain.
    if (!operators_.contains(op)) return LeaveOutcome::Nothing;
    operator_ = op;
    // Cleared before the cases below, because showsValuesList() is derived from this list: a
    // leftover month list would make leave() expect its value from the wrong control.
    listValues_.clear();
    // "Is Blank" needs no input, so it goes straight on to leave(). The text "YES" it passes is
    // only there to get through the empty-value test; the condition built for it does not contain
    // the value.
    if (op == kMonthIs)
        listValues_ = monthNames();
    else if (op == kDayIs)
        listValues_ = dayNames();
    else if (op == kIs)
        listValues_ = QStringList{"True", "False"};
    else if (op == kIsBlank)
        return leave(ValueControl::OperatorList, Value::character("YES"));
    return LeaveOutcome::Nothing;
}

bool ConditionBuilder::caseApplies() const {
    return ignoreCase && showsIgnoreCase();
}

bool ConditionBuilder::showsIgnoreCase() const {
    return field() && isTextType(field()->type);
}

// "Is" already offers both True and False, so a negation would be redundant; prefix() and leave()
// ignore notTicked for it.
bool ConditionBuilder::showsNot() const {
    return operator_ != kIs;
}

Value ConditionBuilder::defaultValue() const {
    if (!field()) return Value::character({});
    // Tested before the field type, since a date field would otherwise return an empty date where
    // a year number is wanted.
    if (operator_ == kYearIs) return Value::numeric(Decimal::fromInt(Date::today().year()));
    const QString type = field()->type;
    if (isNumberType(type)) return Value::numeric(Decimal::fromInt(0));
    if (type == QLatin1String("D")) return Value::date(Date());
    if (type == QLatin1String("T")) return Value::dateTime(DateTime());
    if (type == QLatin1String("L")) return Value::logical(false);
    return Value::character({});
}

QString ConditionBuilder::inputMask(QChar thousands, QChar point) const {
    const SearchField* f = field();
    if (!f) return QString();
    // The year comes before the field's own mask, which describes the whole field value and not a
    // year. After that, a mask given with the field wins over one worked out from its type.
    if (operator_ == kYearIs) return QStringLiteral("9999");
    if (!f->searchMask.trimmed().isEmpty()) return f->searchMask.trimmed();
    const QString type = f->type;
    if (type == QLatin1String("N") || type == QLatin1String("F") || type == QLatin1String("B")) {
        if (f->decimals <= 0) return QString(std::max(0, f->size), QLatin1Char('9'));
        // The size includes the decimal point and the decimals. Size 8 with 2 decimals leaves 8 -
        // 1 - 2 = 5 whole digits, giving 99999.99. The lower bound of 0 keeps a small size from
        // producing a negative repeat count.
        return QString(std::max(0, f->size - 1 - f->decimals), QLatin1Char('9')) + point +
               QString(f->decimals, QLatin1Char('9'));
    }
    if (type == QLatin1String("Y")) {
        QString mask = QStringLiteral("99");
        // Five groups of three digits after the leading two give 99,999,999,999,999,999.9999 with
        // the default separators.
        for (int i = 0; i < 5; ++i) mask += thousands + QStringLiteral("999");
        return mask + point + QStringLiteral("9999");
    }
    if (type == QLatin1String("C")) return QString(std::max(0, f->size), QLatin1Char('X'));
    // Types not handled above, such as D, T, L, M and I, have no mask unless the field brings its
    // own.
    return QString();
}

QString ConditionBuilder::fieldRef() const {
    const SearchField* f = field();
    return f ? f->table.trimmed() + QLatin1Char('.') + f->field.trimmed() : QString();
}

// Goes together with the upper argument of fixValue(): when case is ignored, both the field and
// the literal are upper-cased. Doing only one side would make mixed-case values fail to match.
QString ConditionBuilder::upperRef() const {
    return caseApplies() ? QStringLiteral("UPPER(") + fieldRef() + QLatin1Char(')') : fieldRef();
}

// Supplies both the display text and the raw material of fixValue(). Dates follow settings_, so
// the same format appears in the sentence and in the date literal.
QString ConditionBuilder::convertToChar(const Value& value) const {
    switch (value.type()) {
        case Type::Character:
        case Type::Memo:
            return QString::fromStdString(value.asString());
        case Type::Numeric:
        case Type::Integer:
            return QString::fromStdString(value.asDecimal().normalized().toString());
        case Type::Logical:
            return value.asBool() ? QStringLiteral("YES") : QStringLiteral("NO");
        case Type::Date:
            return QString::fromStdString(dtoc(value.asDate(), settings_));
        case Type::DateTime:
            return QString::fromStdString(ttoc(value.asDateTime(), settings_));
    }
    return QString();
}

QString ConditionBuilder::fixValue(const Value& value, const QString& type, bool upper,
                                   const QString& op) const {
    // Surrounding blanks are dropped before quoting, so " Smith " with upper set becomes "SMITH".
    const QString text = convertToChar(value).trimmed();
    // Quotes inside the text are not escaped here; leave() refuses such values before it calls
    // this method.
    if (isTextType(type))
        return QLatin1Char('"') + (upper ? text.toUpper() : text) + QLatin1Char('"');
    // Must precede the date branches: on a date field, "Year Is" with 2020 has to give the bare
    // 2020 and not {2020}.
    if (isDatePart(op)) return text;
    if (type == QLatin1String("D")) return QLatin1Char('{') + text + QLatin1Char('}');
    if (type == QLatin1String("T")) return QStringLiteral("CTOT(\"") + text + QStringLiteral("\")");
    return text;
}

QString ConditionBuilder::prefix() const {
    const QString p = field() ? field()->prompt.trimmed() : QString();
    // The plain wording serves every operator without Not, and "Is" even when notTicked is set, to
    // agree with the code built for it.
    if (!notTicked || operator_ == kIs) {
        if (operator_ == kIs) return p + QStringLiteral(" Is ");
        return p + QLatin1Char(' ') + operator_ + QLatin1Char(' ');
    }
    if (isDatePart(operator_)) return p + QLatin1Char(' ') + operator_ + QStringLiteral(" Not ");
    if (operator_ == QLatin1String("Begins With"))
        return p + QLatin1Char(' ') + QStringLiteral(" Does Not Begin With ");
    if (operator_ == QLatin1String("Contains"))
        return p + QLatin1Char(' ') + QStringLiteral(" Does Not Contain ");
    // The remaining operators of the standard lists begin with "Is ", and mid(3) drops those three
    // characters. "Is Greater Than" on the prompt Price becomes "Price Is Not Greater Than ".
    return p + QStringLiteral(" Is Not ") + operator_.mid(3) + QLatin1Char(' ');
}

QString ConditionBuilder::mark() const {
    // Comes before the text test because an EMPTY() test does not depend on case, even for a text
    // field.
    if (operator_ == kIsBlank) return QStringLiteral("N/A");
    if (showsIgnoreCase()) return ignoreCase ? QStringLiteral("Yes") : QStringLiteral("No");
    return QStringLiteral("N/A");
}

bool ConditionBuilder::isEmptyValue(const Value& value, bool zeroTyped,
                                    const std::function<bool()>& askZero) const {
    // A zero may be a real entry or an untouched box. It counts as a value if it was typed, or if
    // lconfirmzero is on and askZero answers yes. With lconfirmzero off, or without a callback, an
    // untyped zero is empty.
    if (value.isNumber()) {
        if (!value.asDecimal().isZero()) return false;
        if (zeroTyped) return false;
        if (!lconfirmzero) return true;
        return !(askZero && askZero());
    }
    if (value.isText()) return QString::fromStdString(value.asString()).trimmed().isEmpty();
    if (value.type() == Type::Date) return value.asDate().isEmpty();
    if (value.type() == Type::DateTime) return value.asDateTime().isEmpty();
    // A logical value is never empty, as False is a full answer.
    return false;
}

// First rejects events that do not fit the current operator, then tests the value, and only then
// builds a row. Every early return up to that point leaves rows_ untouched.
LeaveOutcome ConditionBuilder::leave(ValueControl control, const Value& value, bool zeroTyped,
                                     const std::function<bool()>& askZero, const Value& first) {
    const SearchField* f = field();
    if (!f) return LeaveOutcome::Nothing;
    const bool fromList = control == ValueControl::ValuesList;
    // The values list and the boxes exclude each other: a value is accepted only from the kind of
    // control the operator shows. OperatorList is exempt here and checked next.
    if (fromList != showsValuesList() && control != ValueControl::OperatorList)
        return LeaveOutcome::Nothing;
    if (control == ValueControl::OperatorList && operator_ != kIsBlank)
        return LeaveOutcome::Nothing;
    if (control == ValueControl::Value2 && !showsSecondValue()) return LeaveOutcome::Nothing;
    // This may ask the user about a zero, so it stays behind the control checks; otherwise the
    // question could appear for an event that is ignored anyway.
    if (isEmptyValue(value, zeroTyped, askZero)) return LeaveOutcome::Nothing;
    // Text literals are delimited by double quotes, so a quote within the value would end the
    // literal early and change the condition.
    if (value.isText() && QString::fromStdString(value.asString()).contains(QLatin1Char('"')))
        return LeaveOutcome::QuoteRefused;
    // The first value has passed the empty and quote tests but is not stored here. The caller must
    // hand it back as first when the second box is left.
    if (control == ValueControl::Value1 && operator_ == kBetween)
        return LeaveOutcome::WaitForValue2;
    // The first value is tested again, since it arrives as a separate argument. It is tested with
    // zeroTyped set to true, so a lower bound of 0 is accepted without a question.
    if (control == ValueControl::Value2) {
        // The first box was left empty: nothing to compare between.
        if (isEmptyValue(first, true, {})) return LeaveOutcome::Nothing;
        if (first.isText() && QString::fromStdString(first.asString()).contains(QLatin1Char('"')))
            return LeaveOutcome::QuoteRefused;
    }

    const QString type = f->type;
    const bool upper = caseApplies();
    const QString no = notTicked ? QStringLiteral("NOT ") : QString();
    const QString literal = fixValue(value, type, upper, operator_);
    // The sentence keeps the case the user entered, while the literal may be upper-cased.
    const QString valueText =
        value.isText() ? QString::fromStdString(value.asString()).trimmed() : convertToChar(value);
    const QString opening = prefix();
    BuiltCondition row;
    row.mark = mark();

    if (operator_ == kInList) {
        // This opening holds the negation, the field and the case treatment, so only a row that
        // agrees in all three can take the new value.
        const QString start = no + QStringLiteral("INLIST(") + upperRef() + QLatin1Char(',');
        for (BuiltCondition& open : rows_) {
            if (!open.code.startsWith(start) || open.mark != row.mark) continue;
            // Takes off the closing parenthesis to make room for the value.
            // INLIST(UPPER(people.city),"ROME") loses its last character, then gains ,"OSLO") to
            // become INLIST(UPPER(people.city),"ROME","OSLO"). A row with this opening must
            // therefore end in that parenthesis.
            open.code.chop(1);
            open.code += QLatin1Char(',') + literal + QLatin1Char(')');
            open.sentence += QStringLiteral(", ") + valueText;
            // Both In List exits skip selectField(), so the operator stays current and further
            // values can join the same row.
            return LeaveOutcome::Extended;
        }
        row.code = start + literal + QLatin1Char(')');
        row.sentence = opening + valueText;
        rows_ << row;
        return LeaveOutcome::Added;
    }

    const QString F = fieldRef();
    const QString U = upperRef();
    if (operator_ == kIs) {
        // Only the exact text "True" gives .T.; any other value gives .F.
        const bool yes = valueText == QLatin1String("True");
        row.code = F + (yes ? QStringLiteral(" = .T.") : QStringLiteral(" = .F."));
        row.sentence = opening + valueText;
    } else if (operator_ == kIsBlank) {
        // Uses the plain field, as upper-casing would not alter whether it is empty. The sentence
        // is the opening alone, whose trailing blank is trimmed below.
        row.code = no + QStringLiteral("EMPTY(") + F + QLatin1Char(')');
        row.sentence = opening;
    } else if (operator_ == kMonthIs) {
        // The quotes are added here because fixValue() returns date parts bare. With January this
        // gives CMONTH(t.d) = "January" for a field d of table t.
        row.code = no + QStringLiteral("CMONTH(") + F + QStringLiteral(") = \"") + valueText +
                   QLatin1Char('"');
        row.sentence = opening + valueText;
    } else if (operator_ == kDayIs) {
        row.code = no + QStringLiteral("CDOW(") + F + QStringLiteral(") = \"") + valueText +
                   QLatin1Char('"');
        row.sentence = opening + valueText;
    } else if (operator_ == kYearIs) {
        // YEAR() yields a number, so the literal stays unquoted.
        row.code = no + QStringLiteral("YEAR(") + F + QStringLiteral(") = ") + literal;
        row.sentence = opening + valueText;
    } else if (operator_ == kBetween) {
        // Both bounds get the same case treatment as the field, so all three arguments compare
        // alike.
        row.code = no + QStringLiteral("BETWEEN(") + U + QStringLiteral(", ") +
                   fixValue(first, type, upper) + QStringLiteral(", ") + literal + QLatin1Char(')');
        const QString low = first.isText() ? QString::fromStdString(first.asString()).trimmed()
                                           : convertToChar(first);
        row.sentence = opening + low + QStringLiteral(" And ") + valueText;
    } else if (operator_ == QLatin1String("Contains")) {
        // The $ operator looks for its left text within its right one, hence the literal stands
        // first. The blank added when case is ignored stays in the stored row; buildReturn() trims
        // it.
        row.code = no + literal + QLatin1Char('$') + U + (upper ? QStringLiteral(" ") : QString());
        row.sentence = opening + valueText;
    } else {
        // "Is Equal To" and "Begins With" both keep this sign, so their rows differ in the
        // sentence only.
        QString sign = QStringLiteral(" = ");
        if (operator_ == QLatin1String("Is After") || operator_ == QLatin1String("Is Greater Than"))
            sign = QStringLiteral(" > ");
        else if (operator_ == QLatin1String("Is Before") ||
                 operator_ == QLatin1String("Is Less Than"))
            sign = QStringLiteral(" < ");
        row.code = no + U + sign + literal;
        row.sentence = opening + valueText;
    }
    row.sentence = row.sentence.trimmed();
    rows_ << row;
    // Prepares the next entry: the operator returns to the first of the list and Ignore Case to
    // its default for the type. notTicked is not reset here.
    selectField(field_);
    return LeaveOutcome::Added;
}

void ConditionBuilder::remove(int row) {
    if (row >= 0 && row < rows_.size()) rows_.removeAt(row);
}

QString ConditionBuilder::buildReturn() const {
    QStringList pieces;
    // Rows with blank code still appear in conditions() but add nothing here, which avoids a
    // dangling AND.
    for (const BuiltCondition& row : rows_)
        if (!row.code.trimmed().isEmpty()) pieces << row.code.trimmed();
    return pieces.join(QStringLiteral(" AND "));
}

}  // namespace torq::framework
