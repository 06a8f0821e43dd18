// The key handler: the parent key split into the child's key parts, written
// into new child rows and used to filter or position a child table.
#include "framework/keymgr.h"

#include <QDebug>
#include <memory>

#include "framework/cbizness.h"
#include "framework/cursor_procedures.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::framework {

namespace {

std::string trimmed(const QString& text) {
    return toStd(text.trimmed());
}

// A text key is compared as the engine compares texts: trailing blanks do
// not count. A number is compared at its nearest whole number.
Value comparable(const Value& key) {
    if (key.isNumber()) return Value::numeric(key.asDecimal().rounded(0));
    return key;
}

bool sameKey(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.asDecimal() == b.asDecimal();
    return a == b;
}

}  // namespace

Value evaluateOn(db::Session& session, const QString& alias, const QString& expression) {
    const db::Cursor& c = session.cursor(trimmed(alias));
    return expr::Expression::parse(trimmed(expression), c.settings()).bind(c).evaluate();
}

cKeyHandler::cKeyHandler(db::Session& session, MessageService& messages, QObject* parent)
    : ccustom(parent), session_(session), messages_(messages) {}

cKeyHandler* cKeyHandler::create(db::Session& session, const QString& tcTargetExpr,
                                 const QString& tcTargetCursor, const QString& tcParentExpr,
                                 const std::optional<Value>& tuKeyValue,
                                 const QString& tcParentCursor, bool tlAutoFilter, QObject* parent,
                                 MessageService* messages) {
    if (!tuKeyValue || tcTargetExpr.trimmed().isEmpty() || tcTargetCursor.trimmed().isEmpty())
        return nullptr;
    const QString selected = session.hasSelected() ? toQt(session.selected().alias()) : QString();
    auto* handler =
        new cKeyHandler(session, messages ? *messages : defaultMessageService(), parent);
    handler->ctargetexpr = tcTargetExpr.trimmed();
    handler->ctargetcursor = tcTargetCursor.trimmed();
    handler->cParentExpr = tcParentExpr;
    handler->lAutoFilter = tlAutoFilter;
    handler->nExprCount = int(handler->ctargetexpr.count(QLatin1Char('+'))) + 1;
    handler->cParentCursor =
        tcParentCursor.trimmed().isEmpty() ? selected : tcParentCursor.trimmed();

    const bool open = session.isOpen(trimmed(handler->ctargetcursor));
    if (open) {
        session.select(trimmed(handler->ctargetcursor));
        handler->lChildIsView = session.selected().kind() != 3;
    }
    if (handler->nExprCount == 1) {
        handler->aKeys.push_back({handler->ctargetexpr, *tuKeyValue, 0});
    } else {
        for (const QString& part : handler->ctargetexpr.split(QLatin1Char('+'))) {
            KeyPart k{part.trimmed(), Value(), 0};
            if (open) {
                const Value v = evaluateOn(session, handler->ctargetcursor, k.expression);
                if (v.isText()) {
                    // A field's value is as wide as the field, trailing blanks included.
                    const db::Cursor& c = session.selected();
                    const int field = c.fieldIndex(trimmed(k.expression));
                    k.length = field >= 0 ? c.structure().fields[field].width
                                          : int(utf8::charCount(v.asString()));
                }
            }
            handler->aKeys.push_back(k);
        }
    }
    if (open) session.select(trimmed(handler->ctargetcursor));
    handler->UpdateKey(*tuKeyValue);
    if (handler->lAutoFilter) handler->GoToTarget();
    return handler;
}

Value cKeyHandler::UpdateKey(const std::optional<Value>& tuKeyValue) {
    if (tuKeyValue) {
        uExprValue = *tuKeyValue;
    } else {
        const cselect keep(session_);
        uExprValue = evaluateOn(session_, cParentCursor, cParentExpr);
    }
    distribute();
    return uExprValue;
}

void cKeyHandler::distribute() {
    if (aKeys.size() == 1) {
        aKeys.front().value = uExprValue;
        return;
    }
    if (!uExprValue.isText()) return;
    const std::string& key = uExprValue.asString();
    size_t start = 0;
    for (KeyPart& part : aKeys) {
        part.value = Value::character(std::string(utf8::midChars(key, start, part.length)));
        start += part.length;
    }
}

QString cKeyHandler::GetField(int nKeyNumber) const {
    if (nKeyNumber < 1 || nKeyNumber > int(aKeys.size())) return QString();
    QString name = aKeys[nKeyNumber - 1].expression;
    const int open = name.lastIndexOf(QLatin1Char('('));
    if (open >= 0) {
        const int close = name.indexOf(QLatin1Char(')'), open);
        name = name.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    name = name.trimmed();
    if (name.isEmpty() || !session_.hasSelected()) return QString();
    return session_.selected().fieldIndex(toStd(name)) >= 0 ? name : QString();
}

bool cKeyHandler::WriteKeys() {
    const cselect keep(session_);
    if (!session_.isOpen(trimmed(ctargetcursor))) {
        ErrorMsg(messages_,
                 QStringLiteral("The key handler cannot write default key values. The target "
                                "cursor ") +
                     ctargetcursor + QStringLiteral(" is not open."),
                 mb::kExclamation);
        return false;
    }
    session_.select(trimmed(ctargetcursor));
    db::Cursor& c = session_.selected();
    for (int i = 1; i <= int(aKeys.size()); ++i) {
        const QString field = GetField(i);
        if (!field.isEmpty()) c.replace(toStd(field), aKeys[i - 1].value);
    }
    return true;
}

void cKeyHandler::GoToTarget() {
    BizObjHost* host = nearestHost(this);
    BizObjHost* form = host && host->isForm() ? host : nullptr;
    std::optional<cselect> keep(std::in_place, session_);
    if (!session_.isOpen(trimmed(ctargetcursor))) {
        messages_.messageBox(ctargetcursor + QStringLiteral(" is not included in the data "
                                                            "environment. Cannot establish "
                                                            "relation."),
                             mb::kExclamation, QString());
        keep.reset();
        // The form that holds the handler cannot show its rows: it closes.
        if (form) form->releaseHost();
        return;
    }
    session_.select(trimmed(ctargetcursor));
    db::Cursor& c = session_.selected();
    if (c.kind() != 3) {
        // A view is re-run by its form, or by the owner of a free handler.
        keep.reset();
        if (form) form->requeryHost();
        return;
    }
    if (!uExprValue.isText() && !uExprValue.isNumber()) {
        messages_.messageBox(QStringLiteral("The key manager only supports relations based on "
                                            "character or numeric expressions."),
                             mb::kExclamation, applicationName());
        return;
    }
    const Value key = comparable(uExprValue);
    const expr::Expression parsed = expr::Expression::parse(trimmed(ctargetexpr), c.settings());
    auto target = std::make_shared<expr::BoundExpression>(parsed.bind(c));
    const auto matches = [target, key](const db::Cursor&) {
        return sameKey(target->evaluate(), key);
    };
    if (lSoftRelation) {
        c.clearFilter();
        c.locate(db::Condition(matches));
        return;
    }
    // A text key is an equality the table can answer from an index whose
    // key begins with the target's fields, a window at a time; any other
    // key, or a target of another type, is tested row by row.
    bool filtered = false;
    if (key.isText()) {
        try {
            c.setFilter(db::Condition(expr::Expression::equalTo(parsed, key)));
            filtered = true;
        } catch (const db::DbError&) {
        }
    }
    if (!filtered) c.setFilter(db::Condition(matches));
    c.goTop();
}

bool cKeyHandler::IsChild() const {
    if (!session_.hasSelected()) return false;
    const QString child = toQt(session_.selected().alias());
    const Value mine = evaluateOn(session_, child, ctargetexpr);
    const Value parent = evaluateOn(session_, cParentCursor, cParentExpr);
    return sameKey(mine, parent);
}

void cKeyHandler::DisplayKeys() const {
    for (const KeyPart& part : aKeys) {
        const QString value = part.value.isText()
                                  ? toQt(part.value.asString())
                                  : (part.value.isNumber() ? toQt(part.value.asDecimal().toString())
                                                           : QStringLiteral("(other)"));
        qDebug().noquote() << part.expression << value << part.length;
    }
}

}  // namespace torq::framework
