// Checking, building and purging by user conditions.
#include "framework/query_conditions.h"

#include <QDate>
#include <QRegularExpression>

#include "framework/run_progress.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework {

namespace {

// The first refusal found in the tree, or empty.
QString refusal(const expr::Node& node, const db::Cursor& cursor, bool withArithmetic) {
    using expr::NodeKind;
    switch (node.kind) {
        case NodeKind::Literal:
            return QString();
        case NodeKind::Field:
            if (!node.alias.empty() &&
                QString::fromStdString(node.alias)
                        .compare(toQt(cursor.alias()), Qt::CaseInsensitive) != 0)
                return QStringLiteral("The field %1.%2 is not a field of this list.")
                    .arg(toQt(node.alias), toQt(node.name));
            if (cursor.fieldIndex(node.name) < 0)
                return QStringLiteral("Unknown field %1.").arg(toQt(node.name));
            return QString();
        case NodeKind::Unary:
            if (node.op != "NOT" && !(withArithmetic && node.op == "-"))
                return QStringLiteral("The operator %1 is not allowed in a condition.")
                    .arg(toQt(node.op));
            break;
        case NodeKind::Binary: {
            static const char* allowed[] = {"=",  "==", "<>", "<",   ">",
                                            "<=", ">=", "$",  "AND", "OR"};
            bool ok = withArithmetic && (node.op == "+" || node.op == "-");
            for (const char* op : allowed) ok = ok || node.op == op;
            if (!ok)
                return QStringLiteral("The operator %1 is not allowed in a condition.")
                    .arg(toQt(node.op));
            break;
        }
        case NodeKind::Call:
            break;  // the parser accepts only the language's functions
    }
    for (const std::unique_ptr<expr::Node>& arg : node.args) {
        QString why = refusal(*arg, cursor, withArithmetic);
        if (!why.isEmpty()) return why;
    }
    return QString();
}

// A typed value as a literal of `type`; nullopt when it cannot be one.
std::optional<QString> literalFor(Type type, const QString& typed) {
    const QString value = typed.trimmed();
    switch (type) {
        case Type::Character:
        case Type::Memo:
            return quoteText(typed.endsWith(' ')
                                 ? QString(typed).remove(QRegularExpression(QStringLiteral(" +$")))
                                 : typed);
        case Type::Numeric:
        case Type::Integer: {
            static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
            if (!number.match(value).hasMatch()) return std::nullopt;
            return value;
        }
        case Type::Date: {
            QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid()) date = QDate::fromString(value, QStringLiteral("MM/dd/yyyy"));
            if (!date.isValid()) return std::nullopt;
            return QStringLiteral("{^") + date.toString(QStringLiteral("yyyy-MM-dd")) +
                   QStringLiteral("}");
        }
        case Type::Logical: {
            const QString v = value.toUpper().remove(QLatin1Char('.'));
            if (v == QLatin1String("T") || v == QLatin1String("Y")) return QStringLiteral(".T.");
            if (v == QLatin1String("F") || v == QLatin1String("N")) return QStringLiteral(".F.");
            return std::nullopt;
        }
        case Type::DateTime:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

CheckedCondition checkCondition(const QString& text, const db::Cursor& cursor,
                                bool withArithmetic) {
    CheckedCondition result;
    expr::Expression parsed;
    try {
        parsed = expr::Expression::parse(toStd(text), cursor.settings());
    } catch (const expr::ExprError& error) {
        result.error = QString::fromStdString(error.what());
        return result;
    }
    result.error = refusal(parsed.root(), cursor, withArithmetic);
    if (!result.error.isEmpty()) return result;
    try {
        if (parsed.bind(cursor).resultType() != Type::Logical) {
            result.error = QStringLiteral("The condition must be true or false for each record.");
            return result;
        }
    } catch (const expr::ExprError& error) {
        result.error = QString::fromStdString(error.what());
        return result;
    }
    result.parsed = parsed;
    return result;
}

std::optional<QString> quoteText(const QString& value) {
    if (!value.contains(QLatin1Char('"'))) return QLatin1Char('"') + value + QLatin1Char('"');
    if (!value.contains(QLatin1Char('\''))) return QLatin1Char('\'') + value + QLatin1Char('\'');
    if (!value.contains(QLatin1Char(']'))) return QLatin1Char('[') + value + QLatin1Char(']');
    return std::nullopt;
}

std::optional<QString> buildCondition(const QList<ConditionTerm>& terms, const db::Cursor& cursor,
                                      QString* error) {
    auto refuse = [error](const QString& why) -> std::optional<QString> {
        if (error) *error = why;
        return std::nullopt;
    };
    QStringList parts;
    for (const ConditionTerm& term : terms) {
        const int at = cursor.fieldIndex(toStd(term.field.trimmed()));
        if (at < 0) return refuse(QStringLiteral("Unknown field %1.").arg(term.field));
        const db::FieldDecl& field = cursor.structure().fields[at];
        const QString name = toQt(field.name);
        const bool text = field.type == Type::Character || field.type == Type::Memo;
        const std::optional<QString> literal = literalFor(field.type, term.value);
        if (!literal)
            return refuse(
                QStringLiteral("The value %1 cannot be used for %2.")
                    .arg(term.value, toQt(field.caption.empty() ? field.name : field.caption)));
        switch (term.op) {
            case ConditionOp::Equal:
                parts << (text ? name + QStringLiteral(" == ") : name + QStringLiteral(" = ")) +
                             *literal;
                break;
            case ConditionOp::NotEqual:
                parts << QStringLiteral("NOT (") + name + QStringLiteral(" == ") + *literal +
                             QLatin1Char(')');
                break;
            case ConditionOp::Less:
                parts << name + QStringLiteral(" < ") + *literal;
                break;
            case ConditionOp::Greater:
                parts << name + QStringLiteral(" > ") + *literal;
                break;
            case ConditionOp::BeginsWith:
            case ConditionOp::Contains: {
                if (!text)
                    return refuse(QStringLiteral("Only text fields can be searched for a text."));
                const int length = int(literal->size()) - 2;
                if (length == 0) return refuse(QStringLiteral("Enter the text to look for."));
                if (term.op == ConditionOp::BeginsWith)
                    parts
                        << QStringLiteral("LEFT(%1, %2) == %3").arg(name).arg(length).arg(*literal);
                else
                    parts << *literal + QStringLiteral(" $ ") + name;
                break;
            }
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

PurgeOutcome purgeRows(db::Cursor& cursor, const expr::Expression& condition, long long expected,
                       RunProgress* progress) {
    RunProgress unwatched;
    RunProgress& watch = progress ? *progress : unwatched;
    std::vector<long long> rows;
    db::Cursor::ScanOptions options;
    options.forCondition = db::Condition(condition);
    cursor.scan(options, [&rows](db::Cursor& c) { rows.push_back(c.recno()); });
    if (expected <= 0) expected = static_cast<long long>(rows.size());
    const expr::BoundExpression meets = condition.bind(cursor);
    PurgeOutcome outcome;
    db::Session& session = cursor.session();
    watch.begin(QStringLiteral("Rows"), expected);
    {
        db::Session::Transaction unit(session);
        long long processed = 0;
        for (long long recno : rows) {
            if (watch.stopRequested()) break;
            cursor.go(recno);
            if (!cursor.lock()) {
                ++outcome.failed;
            } else if (!cursor.isDeleted() && meets.test()) {
                cursor.markDeleted();
                if (cursor.buffering() > db::buffering::kNone) cursor.commitBuffer();
                ++outcome.deleted;
            }
            watch.progressed(++processed);
        }
        if (watch.stopRequested()) {
            outcome = PurgeOutcome{0, 0, true};
        } else {
            watch.commitBegins(QStringLiteral("The rows are being deleted."));
            unit.commit();
        }
    }
    cursor.unlock();
    return outcome;
}

}  // namespace torq::framework
