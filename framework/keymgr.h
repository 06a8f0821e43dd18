// The key handler: ties a child cursor to the current key of a parent
// cursor. It holds the parent key split into the parts of the child's key
// expression, writes those parts into a new child row, and brings a child
// table in line with the key (a filter, or a position with a soft
// relation). The key is always compared as a bound value: it never becomes
// part of a filter text.
#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "framework/container.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::framework {

class MessageService;

class cKeyHandler : public ccustom {
    Q_OBJECT
  public:
    // One part of the child's key expression.
    struct KeyPart {
        QString expression;
        Value value;
        int length = 0;  // width in characters; used only for a key of several parts
    };

    // Creates a key handler in `session` over the child cursor
    // `tcTargetCursor` and the parent cursor `tcParentCursor` (empty: the
    // cursor selected now). `tuKeyValue` missing gives no handler (null),
    // as do an empty target expression or target cursor. Creation leaves
    // the target cursor selected when it is open. Messages go to
    // `messages`, titled with the application name. With `tlAutoFilter`,
    // GoToTarget() runs at once.
    static cKeyHandler* create(db::Session& session, const QString& tcTargetExpr,
                               const QString& tcTargetCursor, const QString& tcParentExpr,
                               const std::optional<Value>& tuKeyValue,
                               const QString& tcParentCursor = QString(), bool tlAutoFilter = false,
                               QObject* parent = nullptr, MessageService* messages = nullptr);

    // Sets the key in force: the given value, else the parent expression
    // over the parent cursor's current row; a text key of several parts is
    // cut into pieces of the parts' widths. Returns the key in force.
    Value UpdateKey(const std::optional<Value>& tuKeyValue = std::nullopt);
    // Writes every part with a field name into the child's current row;
    // false, after a message, when the child cursor is not open.
    bool WriteKeys();
    // Filters a child table to the key (soft relation: stands on its first
    // row, no filter); a key that is neither text nor number gives a
    // message and changes nothing; a child view is left to its owner.
    void GoToTarget();
    // The target expression over the selected row equals the parent
    // expression over the parent's current row.
    bool IsChild() const;
    // The field a part (1-based) writes: the part itself, or the one field
    // inside a function call ("UPPER(name)" gives "name"); empty when the
    // selected cursor has no such field.
    QString GetField(int nKeyNumber) const;
    // Writes expression, value and length of every part to the debug log.
    void DisplayKeys() const;
    void Release() { release(); }

    QString ctargetexpr;
    int nExprCount = 1;
    std::vector<KeyPart> aKeys;
    Value uExprValue;
    QString ctargetcursor;
    bool lSoftRelation = false;
    QString cParentExpr;
    QString cParentCursor;
    bool lChildIsView = false;
    bool lAutoFilter = false;

  private:
    explicit cKeyHandler(db::Session& session, MessageService& messages, QObject* parent);
    void distribute();
    db::Session& session_;
    MessageService& messages_;
};

// The value of `expression` over the current row of `alias` in `session`
// (the blank value of its fields at end of file). Throws db::DbError or
// expr::ExprError as the engine does.
Value evaluateOn(db::Session& session, const QString& alias, const QString& expression);

}  // namespace torq::framework
