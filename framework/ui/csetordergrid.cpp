// The ordering grid: order by a column's tag, the former order put back.
#include "framework/ui/csetordergrid.h"

#include <QEvent>

#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"

namespace torq::framework::ui {

namespace {

// Orders the grid's table by the tag that fits a column and later puts a remembered order back.
// setorder() compares the column's field with the start of each tag's key, both stripped of blanks
// and in capitals, and refreshes the enclosing form. Disabling the grid triggers restoreOrder(),
// which reads the text in coldorder.
QString withoutBlanks(QString text) {
    text.remove(' ');
    return text.toUpper();
}

}  // namespace

csetordergrid::csetordergrid(QWidget* parent) : cgrid(parent) {}

bool csetordergrid::setorder(const QString& controlSource) {
    db::Cursor* cursor = recordSource();
    if (!cursor) return false;
    const int dot = controlSource.indexOf('.');
    // "orders.cust_id" and "cust_id" both give "CUST_ID".
    const QString field = withoutBlanks(dot < 0 ? controlSource : controlSource.mid(dot + 1));
    if (field.isEmpty()) return false;
    for (const db::TagDecl& tag : cursor->structure().tags) {
        const QString key = QString::fromStdString(tag.key);
        // A key "cust_id+order_no" matches CUST_ID; "upper(cust_id)" does not, as the whole first
        // part must be equal.
        if (withoutBlanks(key.section('+', 0, 0)) != field) continue;
        cursor->setOrder(tag.name);
        requery();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* form = qobject_cast<cbaseform*>(w)) {
                form->refreshform();
                break;
            }
        return true;
    }
    return false;
}

void csetordergrid::restoreOrder() {
    db::Cursor* cursor = recordSource();
    if (!cursor || coldorder.trimmed().isEmpty() || cursor->kind() != cursor_kind::kTable) return;
    const QString order = coldorder.trimmed();
    try {
        if (order == getstring("NONE_LOC").trimmed()) {
            cursor->clearOrder();
        } else {
            const bool descending = order.contains("DESCENDING", Qt::CaseInsensitive);
            // "CUST DESCENDING" splits into the tag CUST and a true flag.
            cursor->setOrder(order.section(' ', 0, 0).toStdString(), descending);
        }
    } catch (const db::DbError&) {
        return;  // a tag the table no longer has: the order stays
    }
    requery();
}

void csetordergrid::changeEvent(QEvent* event) {
    cgrid::changeEvent(event);
    // Qt also sends this event when a parent is disabled, so leaving a disabled page restores the
    // order too.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) restoreOrder();
}

}  // namespace torq::framework::ui
