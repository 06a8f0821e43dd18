// What toolbar buttons and menu bars may ask of the active form: the
// operations it provides (new, save, navigation ...) with their result codes,
// and the flags they read to enable themselves. A button or bar runs only an
// operation the active form provides; a form that provides none leaves them
// disabled.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "framework/result_codes.h"

namespace torq::framework::ui {

class cbaseform;
struct FormContext;

// The operations by the names the system gives them (`new()`, `save()` ...).
enum class FormOp {
    New,
    Save,
    Cancel,
    Delete,
    Requery,  // fetches the form's view again; a form over a table does not provide it
    First,
    Prior,
    Next,
    Last,
    List,
    PrintReport,
    GetRecord,  // the record-finding operation of the master-file forms
    Search,
    Filter,  // sets a filter, or asks to clear the one in force
    ClearFilter,
    Order,  // opens the display-order chooser
    Purge,
};

// Result codes of the operations: the data layer's (result_codes.h), which
// behaviours, business objects and forms share.
namespace formresult = torq::framework::result;

// The rights of the form's current business object (`oBizObj`), levels as
// the security object gives them (1 allowed, 2 read only, 3 none).
struct EditRights {
    bool lReadOnly = false;
    int nAddRight = 1;
    int nEditRight = 1;
};

// Implemented by forms that act on rows (the business-object forms). A form
// that does not implement it provides no operation and has none of the flags.
class FormOperations {
  public:
    virtual ~FormOperations() = default;

    virtual bool provides(FormOp op) const = 0;
    // Runs an operation the form provides and returns its result code
    // (formresult::k*); callers never ask for one it does not provide.
    virtual int perform(FormOp op) = 0;

    // Flags; nullopt when the form has no such flag.
    virtual std::optional<bool> lAllowNew() const { return std::nullopt; }
    virtual std::optional<bool> lAllowSave() const { return std::nullopt; }
    // The form stands at its first (lBOF) or last (lEOF) row.
    virtual bool lBOF() const { return false; }
    virtual bool lEOF() const { return false; }
    // Whether deleting is allowed now: deleting is allowed on the form and no
    // new row is being added.
    virtual bool addinprogress() const { return false; }
    // The form may be closed by the user.
    virtual bool Closable() const { return true; }
    // The rights of the current business object; nullopt without one.
    virtual std::optional<EditRights> oBizObj() const { return std::nullopt; }
    // The filter in force on the form's rows (empty when none): the filtered
    // flag that filter check boxes and the Filter menu bar read.
    virtual QString getfilter() const { return QString(); }
};

// The form's operations, or null when it provides none (also for null).
FormOperations* formOperations(cbaseform* form);
bool formProvides(cbaseform* form, FormOp op);

// The operation named by a form method as the menus write it ("Save()",
// "first()"): the name before the argument list, any case. Nullopt for a
// name that is no operation.
std::optional<FormOp> formOpNamed(const QString& method);

// The keys that save the form in front: File > Save's own Ctrl+W, which its
// entry shows, and Ctrl+S, the key most programs save with. The main
// window's File > Save takes them for the forms of its form area; a form
// that stands in a window of its own, where the main window's keys do not
// reach, binds them to its own Save.
QList<QKeySequence> saveKeys();

// The form that is active: the modal framework form on top when there is
// one, else the form window the user last worked in while it is still
// shown, else the active form of the context's form area; null when none.
cbaseform* activeForm(const FormContext& context);

// Called by a form that is a window of its own as it becomes the active
// window. It stays the form the toolbar acts on while the main window is
// activated by a click on the toolbar, until the user works in a form of
// the form area.
void formWindowActivated(cbaseform* form);

// True when there is an active form.
bool FormIsObject(const FormContext& context);
// Freezes (true) or releases (false) the drawing of the active form, or of
// the main window when no form is active, so that what changes in between
// is painted once.
void LockScreen(const FormContext& context, bool on);

// LockScreen(true) while it lives; the widget it froze gets back the state
// it had (frozen already or not), also when the work in between fails.
class ScreenLock {
  public:
    explicit ScreenLock(const FormContext& context);
    ~ScreenLock();
    ScreenLock(const ScreenLock&) = delete;
    ScreenLock& operator=(const ScreenLock&) = delete;

  private:
    QPointer<QWidget> target_;
    bool wasLocked_ = false;
};

}  // namespace torq::framework::ui
