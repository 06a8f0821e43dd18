// The validation chain of the data-dictionary controls.
#include "framework/dictionary/field_rules.h"

#include <QDebug>

#include "framework/dictionary/metamgr.h"
#include "framework/procedures.h"
#include "framework/string_table.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/convert.h"

namespace torq::dictionary {

namespace {

// Splits a stored list at the commas outside quotes, brackets, braces and
// parentheses.
QStringList splitList(const QString& list) {
    // The items keep their quotes and brackets, because listValues evaluates each one as an
    // expression: 'a,b', (1,2), 3 gives the three items 'a,b' and (1,2) and 3.
    QStringList items;
    QString item;
    QChar quote;
    int depth = 0;
    for (const QChar ch : list) {
        // Inside a quoted text only the closing character counts, so commas and parentheses there
        // are ordinary text.
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '[') {
            // A square bracket opens a text just as a quote does, so it does not nest: the first
            // "]" ends it.
            quote = ']';
        } else if (ch == '(' || ch == '{') {
            ++depth;
        } else if ((ch == ')' || ch == '}') && depth > 0) {
            // The depth never falls below 0. A stray closing parenthesis would otherwise leave it
            // negative, and the commas after it would no longer split.
            --depth;
        } else if (ch == ',' && depth == 0) {
            items << item.trimmed();
            item.clear();
            continue;
        }
        item += ch;
    }
    // The last item has no comma after it. A blank list gives no items at all, while "1,2," gives
    // three, the last one empty.
    if (!item.trimmed().isEmpty() || !items.isEmpty()) items << item.trimmed();
    return items;
}

// The expression of a stored "=" rule: what follows the "="; empty when
// the rule is not stored in that form.
QString ruleExpression(const Var& stored) {
    if (!stored.isText()) return QString();
    const QString text = stored.qtext().trimmed();
    // "= 5" gives "5", and "5" without the sign gives an empty text, which check takes as no rule.
    return text.startsWith('=') ? text.mid(1).trimmed() : QString();
}

}  // namespace

// Either pointer may be null. Without `meta` no stored rule is found; without `session` the
// default settings apply and rules are evaluated as constants.
FieldRules::FieldRules(MetaMgr* meta, db::Session* session) : meta_(meta), session_(session) {}

ValueSettings FieldRules::settings() const {
    return session_ ? session_->valueSettings() : ValueSettings{};
}

Var FieldRules::raw(const char* property, long long id) const {
    if (!meta_ || id <= 0) return Var::null();
    return meta_->MDXGetProp(Var(property), Var(id), Var(true));
}

std::optional<Value> FieldRules::evaluate(const QString& text, const QString& what) const {
    // A rule that cannot be parsed or evaluated is logged and gives no value, so a faulty
    // dictionary entry does not throw into the control that is being validated.
    try {
        const expr::Expression e = expr::Expression::parse(text.toStdString(), settings());
        if (session_) return e.bind(session_->rowSource()).evaluate();
        return e.evaluateConstant(settings());
    } catch (const std::exception& e) {
        qDebug().noquote() << "The rule" << what << "(" << text << ") is ignored:" << e.what();
        return std::nullopt;
    }
}

std::optional<int> FieldRules::compare(const Value& a, const Value& b) {
    // No result means that the two values cannot be compared, which callers must keep apart from
    // 0, meaning equal.
    try {
        return compareValues(a, b);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString FieldRules::boundText(const Value& bound, const Value& checked) const {
    if (checked.type() == Type::Date && bound.type() == Type::Date)
        return QString::fromStdString(dtoc(bound.asDate(), settings()));
    return framework::ConvertToChar(bound, settings()).trimmed();
}

std::optional<std::vector<Value>> FieldRules::listValues(const QString& list) const {
    std::vector<Value> values;
    for (const QString& item : splitList(list)) {
        const std::optional<Value> v = evaluate(item, QStringLiteral("QXMINLIST"));
        // One item that cannot be evaluated voids the whole list. check then leaves the list test
        // out, instead of refusing a value that this item might have allowed.
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

QString FieldRules::prompt(const FieldCheck& c) const {
    const Var stored =
        meta_ && c.id > 0 ? meta_->MDXGetProp(Var("KWCSCXPROMPT"), Var(c.id)) : Var::null();
    if (!stored.isText()) return c.controlSource;
    // A stored but blank prompt counts as a prompt unless the check asks for the fallback.
    if (c.fallbackOnEmptyPrompt && !stored.isFilledText()) return c.controlSource;
    return stored.qtext().trimmed();
}

// Runs the tests in a fixed order (entry required, range, list, lookup, verify) and stops at the
// first refusal, so `message` belongs to that one test.
bool FieldRules::check(const FieldCheck& c, QString& message,
                       const std::function<bool()>& lookup) const {
    message.clear();
    if (c.rightClickFormVisible || c.readOnly) return true;
    const bool empty = c.value.isEmpty();
    // An allowed empty value ends the check here, so it passes even where it would fall below the
    // minimum or is not in the list.
    if (empty && c.allowEmpty) return true;
    const QString name = prompt(c);
    if (empty && !c.allowEmpty) {
        message = name + QStringLiteral(" must be entered.");
        return false;
    }
    if (c.range) {
        // `refusedSign` is the sign of the comparison that breaks the bound, which makes both
        // bounds inclusive: with "=10" as the minimum, 9 compares as negative and is refused, 10
        // compares as 0 and passes.
        const struct {
            const char* property;
            int refusedSign;
            const char* text;
        } bounds[] = {{"KWMRANGELO", -1, " is less than the minimum value of "},
                      {"KWMRANGEHI", 1, " is greater than the maximum value of "}};
        for (const auto& b : bounds) {
            const QString expression = ruleExpression(raw(b.property, c.id));
            if (expression.isEmpty()) continue;
            const std::optional<Value> bound =
                evaluate(expression, QString::fromLatin1(b.property));
            // A bound without a usable value is passed over on its own; the other bound is still
            // tested.
            if (!bound) continue;
            const std::optional<int> order = compare(c.value, *bound);
            if (!order) {
                qDebug() << "The rule" << b.property << "does not compare with the value";
                continue;
            }
            if ((b.refusedSign < 0 && *order < 0) || (b.refusedSign > 0 && *order > 0)) {
                message = name + QString::fromLatin1(b.text) + boundText(*bound, c.value);
                return false;
            }
        }
    }
    if (c.list) {
        const Var stored = raw("QXMINLIST", c.id);
        const QString list = stored.isText() ? stored.qtext().trimmed() : QString();
        if (!list.isEmpty()) {
            if (const auto values = listValues(list)) {
                const bool exact = settings().exact;
                bool found = false;
                for (const Value& v : *values) {
                    // Texts are compared under the session's `exact` setting. Other pairs must
                    // compare as 0, and a pair that cannot be compared is simply no match.
                    if (c.value.isText() && v.isText())
                        found = textEquals(c.value.asString(), v.asString(), exact);
                    else
                        found = compare(c.value, v) == 0;
                    if (found) break;
                }
                if (!found) {
                    const QString shown =
                        c.value.isText() ? QString::fromStdString(c.value.asString()).trimmed()
                                         : framework::ConvertToChar(c.value, settings()).trimmed();
                    message = shown + QStringLiteral(" is not in the list of possible values.");
                    if (c.value.isText())
                        message += QStringLiteral("\r\nRight click field to select from list.");
                    return false;
                }
            }
        }
    }
    // The lookup runs only after the range and list tests have passed, and once at most. An empty
    // function counts as no lookup.
    if (c.lookup && lookup && !lookup()) {
        message = !c.lookupMessage.trimmed().isEmpty()
                      ? c.lookupMessage
                      : framework::getstring(QStringLiteral("LOOKUPNOTFOUND_LOC"));
        return false;
    }
    if (c.verify) {
        const Var stored = raw("QXMVERIFY", c.id);
        const QString text = stored.isText() ? stored.qtext().trimmed() : QString();
        if (!text.isEmpty()) {
            const std::optional<Value> ok = evaluate(text.mid(1), QStringLiteral("QXMVERIFY"));
            // Only a logical false refuses the value; a rule that fails or gives another type lets
            // it pass. `message` stays empty here, and errorMessage, given that empty text, turns
            // to the field's QXMERROR.
            if (ok && ok->type() == Type::Logical && !ok->asBool()) return false;
            if (ok && ok->type() != Type::Logical)
                qDebug() << "The rule QXMVERIFY does not give a logical value";
        }
    }
    return true;
}

QString FieldRules::errorMessage(const QString& lastMessage, long long id) const {
    if (!lastMessage.isEmpty()) return lastMessage;
    const Var stored = raw("QXMERROR", id);
    // The text of the failed test comes first. After that, a field with no QXMERROR text gets the
    // fixed sentence, a filled one gives its own text, and one stored blank gets the string
    // table's entry.
    if (!stored.isText()) return QStringLiteral("Invalid entry.");
    if (stored.isFilledText()) return stored.qtext().trimmed();
    return framework::getstring(QStringLiteral("INVALIDINPUT_LOC"));
}

}  // namespace torq::dictionary
