// The business-object form's commands as the toolbars and menus reach them:
// which the form offers and the call of each. This is the one place that
// sees both the record commands (cbizobjform.cpp) and the utility commands
// (cbizobjform_utility.cpp); the utility commands stand on the record
// commands, and the record commands call neither of the others.
#include "framework/result_codes.h"
#include "framework/ui/cbizobjform.h"
#include "platform/db/cursor.h"

namespace torq::framework::ui {

bool cbizobjform::provides(FormOp op) const {
    switch (op) {
        case FormOp::New:
        case FormOp::Save:
        case FormOp::Cancel:
        case FormOp::Delete:
        case FormOp::First:
        case FormOp::Prior:
        case FormOp::Next:
        case FormOp::Last:
        case FormOp::List:
        case FormOp::Search:
        case FormOp::Filter:
        case FormOp::ClearFilter:
        case FormOp::Order:
        case FormOp::Purge:
            return currentBizObj() != nullptr;
        case FormOp::PrintReport:
            return currentBizObj() != nullptr && !cPrintForm.trimmed().isEmpty();
        case FormOp::Requery: {
            const db::Cursor* c = bizCursor();
            return c && c->kind() != cursor_kind::kTable;
        }
        default:
            return false;
    }
}

int cbizobjform::perform(FormOp op) {
    switch (op) {
        case FormOp::New:
            return New();
        case FormOp::Save:
            return save();
        case FormOp::Cancel:
            return cancel();
        case FormOp::Delete:
            return Delete();
        case FormOp::Requery:
            return requery();
        case FormOp::First:
            return first();
        case FormOp::Prior:
            return prior();
        case FormOp::Next:
            return next();
        case FormOp::Last:
            return last();
        case FormOp::List:
            list();
            return result::kDone;
        case FormOp::Search:
            search();
            return result::kDone;
        case FormOp::Filter:
            filter();
            return result::kDone;
        case FormOp::ClearFilter:
            clearfilter();
            return result::kDone;
        case FormOp::Order:
            order();
            return result::kDone;
        case FormOp::Purge:
            purge();
            return result::kDone;
        case FormOp::PrintReport:
            printreport();
            return result::kDone;
        default:
            return result::kNothingDone;
    }
}

}  // namespace torq::framework::ui
