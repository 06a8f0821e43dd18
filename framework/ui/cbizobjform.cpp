// The business-object form: its record commands, the rule for leaving a
// row, the child forms and the toolbars it shows.
#include "framework/ui/cbizobjform.h"

#include <QResizeEvent>

#include "framework/application.h"
#include "framework/collections.h"
#include "framework/cursor_procedures.h"
#include "framework/data_environment.h"
#include "framework/error_handler.h"
#include "framework/keymgr.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/toolbar_base.h"
#include "framework/utility.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// Selects `alias` of `session` while it lives, when the alias is open.
class SelectWhileOpen {
  public:
    // With a null session, an empty alias or a closed one keep_ stays empty and the selection is
    // left alone. The commands build one of these before they call writebuffer, which works on the
    // selected cursor.
    SelectWhileOpen(db::Session* session, const QString& alias) {
        if (session && !alias.isEmpty() && session->isOpen(toStd(alias)))
            keep_.emplace(*session, alias);
    }

  private:
    std::optional<cselect> keep_;
};

// The widget of the form, or of a container between, that takes a pending
// value: the focused control or the grid whose cell it edits.
QWidget* pendingControl(QWidget* focus, QWidget* form) {
    // A cell editor sits inside its grid, so for a focused text box in a grid cell the walk
    // returns the grid. With no grid on the way up the focused widget itself is returned, and a
    // null focus gives null.
    for (QWidget* w = focus; w && w != form; w = w->parentWidget()) {
        if (qobject_cast<cgrid*>(w)) return w;
    }
    return focus;
}

}  // namespace

cbizobjform::cbizobjform(const FormContext& context, QWidget* parent) : cbaseform(context, parent) {
    cToolbar = QStringLiteral("cnavtoolbar");
    lRestoreUserPrefs = false;
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

cbizobjform::~cbizobjform() = default;

// Null stands for no business object, no session, or an alias that is empty or not open. Callers
// must test for it before they touch the rows.
db::Cursor* cbizobjform::bizCursor() const {
    cbizobj* object = currentBizObj();
    db::Session* s = const_cast<cbizobjform*>(this)->session();
    if (!object || !s) return nullptr;
    const QString alias = object->getalias();
    if (alias.isEmpty() || !s->isOpen(toStd(alias))) return nullptr;
    return &s->cursor(toStd(alias));
}

// --- FormOperations ---------------------------------------------------------
// (provides and perform, which reach these commands and the utility
// commands alike, stand in cbizobjform_operations.cpp: nothing here calls a
// utility command)

bool cbizobjform::addinprogress() const {
    // True means that deleting is allowed and the row is not one being added. Without a session or
    // an alias to ask, the answer is true as well.
    if (!allowsDelete()) return false;
    db::Session* s = const_cast<cbizobjform*>(this)->session();
    if (!s) return true;
    // The business object's alias comes first; the selected cursor is asked only when there is no
    // business object.
    const QString alias = currentBizObj()    ? currentBizObj()->getalias()
                          : s->hasSelected() ? toQt(s->selected().alias())
                                             : QString();
    return alias.isEmpty() || !IsAdding(*s, alias);
}

// Hands out a copy of the rights as they are now, or nothing when the current object is not a
// framework::vbizobj.
std::optional<EditRights> cbizobjform::oBizObj() const {
    auto* object = qobject_cast<framework::vbizobj*>(currentBizObj());
    if (!object) return std::nullopt;
    EditRights rights;
    rights.lReadOnly = object->lReadOnly;
    rights.nAddRight = object->nAddRight;
    rights.nEditRight = object->nEditRight;
    return rights;
}

// --- guards --------------------------------------------------------------------

bool cbizobjform::writebuffer() {
    // Moves the value still being edited into the row. True means that nothing stands in the way
    // of going on, also when there was nothing to write; false comes only from the grid or control
    // that was asked to write.
    if (!currentBizObj()) return true;
    db::Session* s = session();
    if (!s || !s->hasSelected()) return true;
    const db::Cursor& c = s->selected();
    if (c.buffering() < 2 || c.eof()) return true;
    const int deletion = c.deletionState();
    if (deletion == 2 || deletion == 4) return true;
    QWidget* control = pendingControl(focusWidget(), this);
    if (!control) return true;
    // A grid writes its cell through its own writebuffer, so the tests on control sources below do
    // not apply to it.
    if (auto* grid = qobject_cast<cgrid*>(control)) return grid->writebuffer();
    // A control without a source, or no longer bound, has nothing to write.
    if (controlSourceOf(control).trimmed().isEmpty()) return true;
    if (auto* bound = dynamic_cast<BoundControl*>(control); bound && !bound->boundCursor())
        return true;
    if (control->metaObject()->indexOfMethod("writebuffer()") < 0) return true;
    bool written = true;
    // The direct connection makes the call finish before it returns, which the return value needs.
    // If the call cannot be made, written keeps its starting value of true.
    QMetaObject::invokeMethod(control, "writebuffer", Qt::DirectConnection,
                              Q_RETURN_ARG(bool, written));
    return written;
}

bool cbizobjform::ischanged() const {
    return currentBizObj() && currentBizObj()->ischanged();
}

bool cbizobjform::isnewandempty() const {
    return currentBizObj() && currentBizObj()->isnewandempty();
}

// Settles a changed row without showing a question. With allowSave_ set, an existing row or a
// touched new one is saved, while a new row nobody typed into (new_record true, chg_record false)
// is cancelled. Without allowSave_ the changes are cancelled. kAnswerCancel is returned when the
// save did not succeed, and callers then stay on the row.
int cbizobjform::asktosave() {
    int answer = mb::kAnswerNo;
    // Both flags are cleared below before the save has run, so their old values are kept for
    // putting back if it fails.
    const bool wasNew = new_record, wasTouched = chg_record;
    if (allowSave_) {
        if (isVisible()) bringForward();
        answer = !new_record || chg_record ? mb::kAnswerYes : mb::kAnswerNo;
        chg_record = false;
    }
    new_record = false;
    if (answer == mb::kAnswerYes) {
        if (save() != result::kDone) {
            // The row stays as it was: still new and touched when it was.
            answer = mb::kAnswerCancel;
            new_record = wasNew;
            chg_record = wasTouched;
        }
    } else {
        cancel();
    }
    return answer;
}

// May move the record pointer. With three rows and the pointer past the end, the step back lands
// on row 3, eof turns false and the cursor counts as filled; with no rows eof stays true. A
// missing cursor counts as empty.
bool cbizobjform::iscursorempty() {
    db::Cursor* c = bizCursor();
    if (!c) return true;
    if (!c->eof()) return false;
    if (!c->bof()) c->skip(-1);
    return c->eof();
}

// Asking a child is not a mere test: its QueryUnload may save or cancel its row. The loop ends at
// the first refusal, and children asked before that one keep what they have already done.
bool cbizobjform::childchangepending() {
    for (ChildFormRow& row : aChildForms) {
        if (row.cWindowName.isEmpty() || !row.oForm || row.oForm->isReleased()) continue;
        if (!row.oForm->QueryUnload()) return true;
    }
    return false;
}

// Marks an added row as touched, which is what makes asktosave save it instead of cancelling it.
// Writes into existing rows leave chg_record alone.
void cbizobjform::controlWrote(QWidget*) {
    db::Session* s = session();
    if (new_record && currentBizObj() && s && IsAdding(*s, currentBizObj()->getalias()))
        chg_record = true;
}

bool cbizobjform::leaveRow(Leaving how) {
    // The pending value has to reach the row first, or isnewandempty and ischanged below would
    // judge the row without it.
    if (!writebuffer()) return false;
    if (how != Leaving::Requery && childchangepending()) return false;
    cbizobj* object = currentBizObj();
    if (!object) return true;
    // A new row that is still empty is dropped without going through asktosave.
    if (object->isnewandempty()) {
        object->cancel();
        new_record = false;
        return true;
    }
    if (!object->ischanged()) return true;
    // With a buffering mode of 4 or more, navigation leaves the changes pending in the cursor.
    // Leaving::New and Leaving::Requery do not take this way out and go on to asktosave.
    if (how == Leaving::Navigation) {
        const db::Cursor* c = bizCursor();
        if (c && c->buffering() >= 4) return true;
    }
    return asktosave() != mb::kAnswerCancel;
}

// --- navigation --------------------------------------------------------------

int cbizobjform::navigate(FormOp op) {
    cbizobj* object = currentBizObj();
    db::Cursor* c = bizCursor();
    if (!object || !c) return result::kNothingDone;
    // Counts this command as running, so that a release asked for meanwhile waits until it ends.
    // It is declared before keep and therefore destroyed after it: the selection is given back
    // before the form may go.
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    const bool backwards = op == FormOp::First || op == FormOp::Prior;
    int r;
    // Already past the end in the wanted direction, the command only reports the edge; the row is
    // not left, so nothing is saved or cancelled.
    if (backwards && c->bof()) {
        r = result::kFirstRow;
    } else if (!backwards && c->eof()) {
        r = result::kLastRow;
    } else {
        if (!leaveRow(Leaving::Navigation)) return result::kNothingDone;
        switch (op) {
            case FormOp::First:
                r = object->first();
                break;
            case FormOp::Prior:
                r = object->prior();
                break;
            case FormOp::Next:
                r = object->next();
                break;
            default:
                r = object->last();
                break;
        }
        // Each command has its own sign of success: First must report kFirstRow and Last kLastRow,
        // while Prior and Next have moved unless they report kNothingDone. Only then is the form
        // redrawn.
        const bool moved = op == FormOp::First  ? r == result::kFirstRow
                           : op == FormOp::Last ? r == result::kLastRow
                                                : r != result::kNothingDone;
        if (moved) {
            new_record = false;
            refreshform();
        }
    }
    // Both flags follow the result code, also when the pointer stood at the edge already. A Next
    // that returns kLastRow sets lEOF_ and clears lBOF_.
    lEOF_ = r == result::kLastRow;
    lBOF_ = r == result::kFirstRow;
    return r;
}

int cbizobjform::first() {
    return navigate(FormOp::First);
}
int cbizobjform::prior() {
    return navigate(FormOp::Prior);
}
int cbizobjform::next() {
    return navigate(FormOp::Next);
}
int cbizobjform::last() {
    return navigate(FormOp::Last);
}

// --- new, save, cancel, delete, requery ---------------------------------------

int cbizobjform::New() {
    cbizobj* object = currentBizObj();
    // While a new row is open a second call does nothing, so new rows do not pile up.
    if (!object || new_record) return result::kNothingDone;
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    if (!leaveRow(Leaving::New)) return result::kNothingDone;
    // The box being edited has written its value into the row being left.
    // Take the focus off it before the new row exists, or it would write its
    // text again, into the new row, when the new row's first field takes the
    // focus.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // Set before the object adds its row, so that code running during the add already finds the
    // form in its new state. It is taken back below if the add fails. chg_record starts false
    // until controlWrote sees a write.
    new_record = true;
    chg_record = false;
    const int r = object->New();
    if (r == result::kDone)
        refreshform();
    else
        new_record = false;
    return r;
}

int cbizobjform::save(bool tlAllRows, bool tlForce) {
    cbizobj* object = currentBizObj();
    if (!object) return result::kNothingDone;
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    // The focused box has not lost the focus, so its check is run here before its value is
    // written. A box with no valid function set is passed over.
    if (auto* box = qobject_cast<ctextbox*>(focusWidget()); box && box->valid && !box->validate())
        return result::kNothingDone;
    if (!writebuffer()) return result::kNothingDone;
    // Nothing to save counts as success, so asktosave does not take it for a failure.
    if (!object->ischanged()) return result::kDone;
    const int r = object->save(tlAllRows, tlForce);
    if (r == result::kDone) {
        // A lone row is both the first and the last, so both flags are set; otherwise both are
        // cleared.
        const bool one = hasOnlyOneRow();
        lBOF_ = one;
        lEOF_ = one;
        new_record = false;
        refreshform();
        // The status bar says what was done, also once the form has closed.
        note(QStringLiteral("Saved."));
        return r;
    }
    // An engine error is only handed back to the caller; the other failure codes go through the
    // error handler first.
    if (r != result::kEngineError) raiseerror(r);
    return r;
}

void cbizobjform::rowsReloaded() {
    // A form that is released, or is to be released when its command ends, is not redrawn.
    if (isReleased() || releaseWanted_) return;
    new_record = false;
    chg_record = false;
    refreshform();
    note(QStringLiteral(
        "Another user had saved this record: it is shown as they saved it; your changes were "
        "discarded."));
}

int cbizobjform::cancel(bool tlAllRows) {
    cbizobj* object = currentBizObj();
    if (!object) return result::kNothingDone;
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    const int r = object->cancel(tlAllRows);
    // Taking back an added row can leave the cursor without rows. The hook then asks for the
    // form's release, which waits for the running Command.
    if (iscursorempty()) {
        lEOF_ = true;
        lBOF_ = true;
        oncancelfirstrecord();
    }
    // Tested after the hook, because the hook may just have asked for the release; a form about to
    // go is not refreshed.
    if (r == result::kDone && !isReleased() && !releaseWanted_) {
        refreshform();
        new_record = false;
    }
    return r;
}

int cbizobjform::Delete() {
    cbizobj* object = currentBizObj();
    db::Cursor* c = bizCursor();
    if (!object || !c) return result::kNothingDone;
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    // A row still being added may not show in the count, so a count of zero ends the command only
    // when no add is pending.
    if (c->recordCount() == 0 && !c->isAdding()) return result::kNothingDone;
    if (object->lConfirmOnDelete) {
        YesNoOptions options;
        options.dialogType = mb::kQuestion;
        options.title = applicationName();
        if (!YesNo(messages(), getstring(QStringLiteral("DELETEREC_LOC")), options))
            return result::kNothingDone;
    }
    // A row that was never saved is taken back with cancel instead of being deleted. Only if that
    // does not succeed does the ordinary delete below run.
    if (IsAdding(*session(), object->getalias())) {
        const int r = cancel();
        if (r == result::kDone) return r;
    }
    const int r = object->Delete();
    if (r == result::kDone || r == result::kNoRow) note(QStringLiteral("Deleted."));
    if (r == result::kDone) {
        refreshform();
    } else if (r == result::kNoRow) {
        // No row is left after the delete. By default the hook calls cancel, which finds the
        // cursor empty and asks for the release, so the form is refreshed only if it is going to
        // stay.
        ondeletelastrecord();
        lEOF_ = true;
        lBOF_ = true;
        if (!isReleased() && !releaseWanted_) refreshform();
    } else if (r != result::kEngineError) {
        raiseerror(r);
    }
    return r;
}

int cbizobjform::requery() {
    cbizobj* object = currentBizObj();
    db::Cursor* c = bizCursor();
    // A cursor on a table has no query to run again, so the call succeeds at once.
    if (!object || !c || c->kind() == cursor_kind::kTable) return result::kDone;
    const Command command(*this);
    const SelectWhileOpen keep(session(), object->getalias());
    if (!leaveRow(Leaving::Requery)) return result::kNothingDone;
    int answer;
    {
        // The inner block ends the status message and the wait pointer before the box about
        // missing records can open.
        std::optional<cmessage> status;
        if (app() && app()->statusText())
            status.emplace(*app()->statusText(), getstring(QStringLiteral("REFRESHING_LOC")));
        const WaitPointer busy;
        answer = object->requery();
    }
    if (answer != result::kRequeryDone) return result::kNothingDone;
    // Stepping from the top sorts the result into three cases: no rows leave kNoRow, one row gives
    // kOneRow because the step runs past the end, and two or more give kFirstRow.
    int r = result::kNoRow;
    c->goTop();
    if (!c->eof()) {
        c->skip(1);
        r = c->eof() ? result::kOneRow : result::kFirstRow;
        c->goTop();
    }
    lBOF_ = true;
    // The pointer is back at the top, so only kFirstRow means that there is a further row to go
    // to.
    lEOF_ = r != result::kFirstRow;
    new_record = false;
    if (r == result::kNoRow && lDisplayNoRecordsMsg)
        messages().messageBox(cNoRecordsMsg, mb::kInformation, applicationName());
    refreshform();
    return r;
}

// Looks for a neighbour on each side and returns to the starting record. On row 1 of 2 the step
// back reports bof, but the step forward finds row 2, so the answer is false. Past the end the
// answer is false without a move.
bool cbizobjform::hasOnlyOneRow() {
    db::Cursor* c = bizCursor();
    if (!c || c->eof()) return false;
    const long long at = c->recno();
    c->skip(-1);
    bool alone = c->bof();
    c->go(at);
    if (alone) {
        c->skip(1);
        alone = c->eof();
        c->go(at);
    }
    return alone;
}

void cbizobjform::raiseerror(int code) {
    // The handler takes an exception_ptr, so the code is thrown and caught on the spot to get one.
    // The exception does not travel on to the caller.
    try {
        throw AppError(code, "Error " + std::to_string(code) + " in the data session.");
    } catch (...) {
        handleCaughtError(std::current_exception(), session());
    }
}

// --- hooks and closing -----------------------------------------------------------

int cbizobjform::ondeletelastrecord() {
    return cancel();
}

void cbizobjform::oncancelfirstrecord() {
    // While QueryUnload is deciding, a cancel that empties the cursor must not release the form as
    // well; that is left to whoever asked.
    if (!closing_) releaseAfterCommand();
}

void cbizobjform::releaseAfterCommand() {
    // A command still uses the form after its hooks return, so the release is only noted here and
    // carried out by ~Command.
    if (running_ > 0)
        releaseWanted_ = true;
    else
        release();
}

cbizobjform::Command::~Command() {
    // Commands nest: when Delete calls cancel the count is 2, the end of cancel brings it to 1,
    // and only the end of Delete reaches 0 and releases. The flag is cleared first, so a command
    // that ends during release() does not start a second one.
    if (--form_.running_ == 0 && form_.releaseWanted_) {
        form_.releaseWanted_ = false;
        form_.release();
    }
}

// Settles pending work and says whether the form may close, but does not close it. Children come
// first, then the value being edited, then the row. A refusal brings the form forward so that the
// user sees which one holds things up.
bool cbizobjform::QueryUnload() {
    if (isReleased()) return true;
    // Tells oncancelfirstrecord that a close is being decided, as both cancel and asktosave below
    // can empty the cursor.
    closing_ = true;
    bool allow = !childchangepending() && writebuffer();
    if (allow && currentBizObj()) {
        const SelectWhileOpen keep(session(), currentBizObj()->getalias());
        if (isnewandempty())
            allow = cancel() == result::kDone;
        else if (ischanged())
            allow = asktosave() != mb::kAnswerCancel;
    }
    closing_ = false;
    if (!allow && isVisible()) bringForward();
    return allow;
}

// The asking way to close: false leaves the form open. release() itself is called only after
// QueryUnload has agreed.
bool cbizobjform::Release() {
    if (!QueryUnload()) return false;
    release();
    return true;
}

void cbizobjform::releaseChildren() {
    for (ChildFormRow& row : aChildForms) {
        // release() does not ask the child; asking is the part of childchangepending.
        if (!row.cWindowName.isEmpty() && row.oForm && !row.oForm->isReleased())
            row.oForm->release();
    }
}

void cbizobjform::Destroy() {
    releaseChildren();
    // The controls let go of the cursors first: one that still has the
    // focus loses it as the window goes, after the cursors closed.
    detachControls();
    // The business objects let go of their cursors while the session is
    // still there; pending changes are dropped with it.
    const QList<QPointer<cbizobj>> objects = aBizObjs;
    // Every object gets its notice before the first one is deleted, so a hook can still reach the
    // others.
    for (const QPointer<cbizobj>& object : objects) {
        if (auto* v = qobject_cast<framework::vbizobj*>(object.data())) v->onformdestroy();
    }
    // An open transaction is rolled back before the buffers are reverted and the objects deleted.
    if (db::Session* s = session(); s && s->inTransaction()) s->rollback();
    for (const QPointer<cbizobj>& object : objects) {
        // The entries are guarded pointers: an object that a hook or an earlier delete has already
        // removed reads as null here.
        if (!object) continue;
        if (db::Session* s = session()) {
            const QString alias = object->getalias();
            if (!alias.isEmpty() && s->isOpen(toStd(alias)))
                s->cursor(toStd(alias)).revertBuffer(db::BufferedRows::All);
        }
        delete object.data();
    }
    aBizObjs.clear();
    setCurrentBizObj(nullptr);
    oParentForm = nullptr;
    cbaseform::Destroy();
}

// --- start, activation, resizing ---------------------------------------------------

bool cbizobjform::Init() {
    const ScreenLock lock(context());
    // setsecurity comes first because nSecurity is tested right after it; a refused form stops
    // before the base class has started.
    if (capplication* application = app()) application->setsecurity(this);
    if (nSecurity > 1) {
        messages().messageBox(QStringLiteral("Access denied!"), mb::kStop, applicationName());
        return false;
    }
    if (!cbaseform::Init()) return false;
    if (db::Cursor* c = bizCursor()) {
        session()->select(c->alias());
        if (!cForceFilter.trimmed().isEmpty()) {
            c->setFilter(db::Condition(toStd(cForceFilter.trimmed())));
            // The pointer may stand on a row that the filter now hides, so it is moved to the
            // first row that matches.
            GoTop(*session(), toQt(c->alias()));
        }
    }
    hidetoolbars();
    setSizeGripEnabled(lAllowResize);
    if (!lAllowResize) setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // The standard text is fetched only when no text of the form's own has been set.
    if (cNoRecordsMsg.isEmpty() && lDisplayNoRecordsMsg)
        cNoRecordsMsg = getstring(QStringLiteral("NORECORDS_LOC"));
    return true;
}

void cbizobjform::Activate() {
    cbizobj* object = currentBizObj();
    if (!object || isReleased()) return;
    cbaseform::Activate();
    db::Cursor* c = bizCursor();
    if (c) session()->select(c->alias());
    hidetoolbars();
    // This stands before the lActivated test, so an empty table gets its new row on later
    // activations too, not only on the first.
    if (c && c->kind() == cursor_kind::kTable && lAddWhenEmptyTable && iscursorempty()) New();
    if (lActivated) return;
    lActivated = true;
    // If the empty table has already brought a new row above, new_record is set and this New does
    // nothing.
    if (lAutoAdd) {
        New();
        return;
    }
    lBOF_ = true;
    lEOF_ = iscursorempty();
    refreshform();
}

void cbizobjform::resizeEvent(QResizeEvent* event) {
    cbaseform::resizeEvent(event);
    // The search takes in grids at any depth, so those inside containers are fitted too.
    for (cgrid* grid : findChildren<cgrid*>()) {
        if (grid->lautosize) grid->autosize();
    }
}

// --- toolbars and business objects -------------------------------------------------

void cbizobjform::hidetoolbars() {
    if (!lHideOtherToolbars || !app()) return;
    ctoolbarcollection* toolbars = app()->oToolbars();
    if (!toolbars) return;
    // Names are compared in capitals and without spaces: the default cToolbar, cnavtoolbar,
    // becomes OCNAVTOOLBAR and matches a bar whose object name is oCnavToolbar.
    const QString own = (QStringLiteral("O") + cToolbar).toUpper().remove(QLatin1Char(' '));
    for (int i = 1; QObject* member = toolbars->get(i); ++i) {
        auto* bar = qobject_cast<ctoolbar*>(member);
        if (!bar) continue;
        // The form's own bar and an admin toolbar stay, and are shown again if they were hidden.
        const bool hide = bar->objectName().toUpper().remove(QLatin1Char(' ')) != own &&
                          !qobject_cast<cadmintoolbar*>(bar);
        if (hide)
            bar->hide();
        else if (bar->isHidden())
            bar->show();
    }
}

// lToolbarVisible remembers that this method hid the bar. Showing works only after such a hide, so
// a bar that was hidden already when the method was called stays hidden.
void cbizobjform::showtoolbar(bool tlShow) {
    auto* bar = qobject_cast<QWidget*>(oToolbar);
    if (!bar) return;
    if (!tlShow && bar->isVisible()) {
        bar->hide();
        lToolbarVisible = true;
    } else if (tlShow && lToolbarVisible) {
        bar->show();
        lToolbarVisible = false;
    }
}

void cbizobjform::setbizobj(int tnBizObj) {
    // Numbers start at 1: with two objects 1 and 2 are valid, while 0 and 3 bring the message. An
    // entry whose object has been deleted is refused as well, and the current object stays.
    if (tnBizObj < 1 || tnBizObj > aBizObjs.size() || !aBizObjs[tnBizObj - 1]) {
        QWidget* main = dynamic_cast<QWidget*>(context().host);
        messages().messageBox(
            QString::number(tnBizObj) + QStringLiteral(" is an invalid business object number!"),
            mb::kExclamation, main ? main->windowTitle() : applicationName());
        return;
    }
    cbizobj* object = aBizObjs[tnBizObj - 1];
    setCurrentBizObj(object);
    object->setfocustofirst();
    if (auto* v = qobject_cast<framework::vbizobj*>(object)) v->refresh();
    if (oToolbar) {
        // The toolbar is reached by method name, so it need not be of a known class; setenabled is
        // called only where it exists.
        QMetaObject::invokeMethod(oToolbar, "refresh");
        if (oToolbar->metaObject()->indexOfMethod("setenabled(bool)") >= 0)
            QMetaObject::invokeMethod(oToolbar, "setenabled", Q_ARG(bool, true));
    }
}

void cbizobjform::checkeofandbof() {
    db::Cursor* c = bizCursor();
    if (!c) return;
    if (c->eof() || c->bof()) {
        lBOF_ = c->bof() || (c->eof() && iscursorempty());
        lEOF_ = true;
        if (!c->eof()) lEOF_ = false;
        return;
    }
    // Tries one step each way and returns to the same record. On row 1 of 3 the step back sets
    // lBOF_ and the step forward finds row 2, so lEOF_ is false.
    const long long at = c->recno();
    c->skip(-1);
    lBOF_ = c->bof();
    c->go(at);
    c->skip(1);
    lEOF_ = c->eof();
    c->go(at);
}

void cbizobjform::selectalias() {
    cbizobj* object = currentBizObj();
    db::Session* s = session();
    if (!object || !s || !object->getdataenvironment()) return;
    const QString alias = object->getdataenvironment()->InitialSelectedAlias.trimmed();
    if (!alias.isEmpty() && s->isOpen(toStd(alias))) s->select(toStd(alias));
}

void cbizobjform::refreshform() {
    const ScreenLock lock(context());
    // A hold of this form's own, not one of a window it sits in.
    const bool wasLocked = testAttribute(Qt::WA_ForceUpdatesDisabled);
    setUpdatesEnabled(false);
    // Lifts the hold on every way out, an exception included. If updates were already off, an
    // outer caller holds them and they stay off.
    struct Unlock {
        cbizobjform* form;
        bool keep;
        ~Unlock() {
            if (!keep) form->setUpdatesEnabled(true);
        }
    } unlock{this, wasLocked};
    for (ui::vbizobj* container : findChildren<ui::vbizobj*>()) {
        bool nested = false;
        // Climbs the parents up to the form to find out whether another container lies between;
        // only the outermost containers are refreshed from this loop.
        for (QObject* o = container->parent(); o && o != this; o = o->parent())
            nested = nested || qobject_cast<ui::vbizobj*>(o);
        if (!nested) container->refresh();
    }
    cbaseform::refreshform();
    // The children come last, when this form already shows the row their keys are taken from.
    refreshchildren();
}

// --- child forms ---------------------------------------------------------------------

void cbizobjform::refreshchildren() {
    if (aChildForms.isEmpty()) return;
    db::Session* s = session();
    cbizobj* object = currentBizObj();
    bool moved = false;
    for (ChildFormRow& row : aChildForms) {
        if (row.cWindowName.isEmpty() || !row.lAutoMove || !row.oForm || row.oForm->isReleased())
            continue;
        if (!s || !object || row.cParentExpr.isEmpty()) continue;
        // The expression is worked out afresh on the parent's current row, so the child follows
        // each move.
        row.uParentKey = evaluateOn(*s, object->getalias(), row.cParentExpr);
        // Must be built just as callchildform names the handler, or it is not found: a child named
        // orders has oordersKeys.
        const QString name = QStringLiteral("o") + row.oForm->objectName() + QStringLiteral("Keys");
        auto* keys = row.oForm->findChild<cKeyHandler*>(name, Qt::FindDirectChildrenOnly);
        if (!keys) continue;
        keys->UpdateKey(row.uParentKey);
        keys->GoToTarget();
        // Moving to the key can release the child, so it is tested again before it is refreshed.
        if (row.oForm && !row.oForm->isReleased()) row.oForm->refreshform();
        moved = true;
    }
    // Refreshing a child may have changed which window is in front, so the parent is brought back.
    if (moved && isVisible()) bringForward();
    if (object && s) selectalias();
}

// Keeps one row for each child class. A child that is still open is moved to the key and shown
// again; otherwise a new one is started and given a key handler. Only a modal child hands back a
// value; the other ways return an empty QVariant.
QVariant cbizobjform::callchildform(const QString& tcChildForm, const QString& tcParentExpr,
                                    const QString& tcTargetCursor, const QString& tcTargetExpr,
                                    bool tlAutoMove,
                                    const std::optional<QVariant>& tuFormParameter) {
    const WaitPointer busy;
    int at = -1;
    for (int i = 0; i < aChildForms.size(); ++i) {
        if (aChildForms[i].cClass.compare(tcChildForm.trimmed(), Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        aChildForms.append(ChildFormRow{tcChildForm.trimmed()});
        at = int(aChildForms.size()) - 1;
    }
    {
        ChildFormRow& row = aChildForms[at];
        if (row.cClass.isEmpty()) row.cClass = tcChildForm.trimmed();
        // With an empty expression the row keeps the expression, key and lAutoMove of the earlier
        // call; tlAutoMove is then not looked at.
        if (!tcParentExpr.trimmed().isEmpty()) {
            row.cParentExpr = tcParentExpr.trimmed();
            db::Session* s = session();
            cbizobj* object = currentBizObj();
            if (s && object) row.uParentKey = evaluateOn(*s, object->getalias(), row.cParentExpr);
            row.lAutoMove = tlAutoMove;
        }
    }
    ChildFormRow& row = aChildForms[at];
    const QWidget* main = dynamic_cast<QWidget*>(context().host);
    const QString title = main ? main->windowTitle() : applicationName();
    if (!row.cWindowName.isEmpty() && row.oForm && !row.oForm->isReleased()) {
        cbaseform* child = row.oForm;
        // refreshchildren already keeps this child on the parent's row, so it only has to be
        // shown.
        if (row.lAutoMove) {
            child->formWindow()->show();
            child->bringForward();
            return QVariant();
        }
        if (!row.uParentKey || row.uParentKey->isEmpty()) {
            messages().messageBox(
                QStringLiteral("Unable to access form. Key value must be present."),
                mb::kExclamation, title);
            if (isVisible()) bringForward();
            return QVariant();
        }
        const QString name = QStringLiteral("o") + child->objectName() + QStringLiteral("Keys");
        if (auto* keys = child->findChild<cKeyHandler*>(name, Qt::FindDirectChildrenOnly)) {
            keys->UpdateKey(*row.uParentKey);
            keys->GoToTarget();
        }
        if (row.oForm && !row.oForm->isReleased()) {
            child->refreshform();
            child->formWindow()->show();
            child->bringForward();
        }
        return QVariant();
    }

    QVariant argument = tuFormParameter.value_or(QVariant());
    // A null pointer tells the child that no parameter was given, which differs from a parameter
    // that is an empty value.
    cbaseform* child =
        startForm(context(), tcChildForm.trimmed(), tuFormParameter ? &argument : nullptr);
    if (!child) return QVariant();
    row.oForm = child;
    if (auto* bizChild = qobject_cast<cbizobjform*>(child)) bizChild->oParentForm = this;
    db::Session* childSession = child->session();
    cKeyHandler* keys = nullptr;
    if (childSession && currentBizObj()) {
        keys = cKeyHandler::create(*childSession, tcTargetExpr, tcTargetCursor, row.cParentExpr,
                                   row.uParentKey, currentBizObj()->getalias(), false, child,
                                   &child->messages());
    }
    // Without a handler the child cannot be tied to the parent's key, so it is dropped and the row
    // cleared; the next call starts a new one.
    if (!keys) {
        dropForm(child);
        row.oForm = nullptr;
        return QVariant();
    }
    keys->setObjectName(QStringLiteral("o") + child->objectName() + QStringLiteral("Keys"));
    keys->GoToTarget();
    // GoToTarget may have released the child. A modal one is deleted here because runModal is not
    // reached.
    if (child->isReleased()) {
        if (child->isModalForm()) delete child;
        return QVariant();
    }
    child->refreshform();
    if (!child->isModalForm()) {
        child->formWindow()->show();
        // The name marks the row as an open child. The loops that refresh, ask and release
        // children pass over rows without one.
        row.cWindowName = child->objectName();
        return QVariant();
    }
    // A modal child is not kept in the row, so later refreshes and closing questions do not reach
    // for a form that has ended.
    row.oForm = nullptr;
    return runModal(child);
}

}  // namespace torq::framework::ui
