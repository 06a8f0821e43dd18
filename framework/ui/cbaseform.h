// The base form of every screen: a private data session, a remembered
// position per caption, numbered and cascaded instances, the shared toolbar,
// a Window-menu entry, and closing by Esc through QueryUnload. A modal form
// is a top-level dialog; a modeless one lives in the main window's form area.
#pragma once

#include <functional>

#include <QDialog>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <memory>

#include "framework/cbizness.h"
#include "framework/data_owner.h"
#include "framework/ui/form_context.h"

namespace torq::db {
class Session;
}

namespace torq::framework::ui {

// A form owns a data session: the data environments and data behaviours of
// its business objects work in its private session (data_owner.h).
class cbaseform : public QDialog, public DataSessionOwner, public BizObjHost {
    Q_OBJECT
    // The class the form was created as; the form collection finds the
    // previous instance of a class by it.
    Q_PROPERTY(QString cformclass READ formClass)

  public:
    explicit cbaseform(const FormContext& context, QWidget* parent = nullptr);
    ~cbaseform() override;

    // --- design settings (set them in the constructor) -------------------
    QString cToolbar;             // class of the shared toolbar; empty: none
    QObject* oToolbar = nullptr;  // the toolbar in use
    bool lSavePosition = true;    // remember the position per caption
    bool lUseFormNumbers = true;  // append the instance number to the caption
    bool lCascadeForms = true;    // place a further instance below and right
    int nFormNumber = 1;          // instance number among its class's open forms
    QString cFormNumberSeparator = ":";
    int nCascadeFromLeft = 23;  // pixels
    int nCascadeFromTop = 23;   // pixels
    bool lReleaseOnEsc = true;
    bool lRestoreUserPrefs = true;
    bool lAutoCenter = false;  // the form centres itself

    // A modal form is shown as a dialog and hands back uRetVal; set in the
    // constructor, before the form is started.
    void setModalForm(bool modal) { modalForm_ = modal; }
    bool isModalForm() const { return modalForm_; }
    // The value DoForm returns for a modal form; a form that never sets it
    // returns true.
    void setRetVal(const QVariant& value);
    QVariant uRetVal() const { return hasRetVal_ ? retVal_ : QVariant(true); }

    // The class the form was created as (upper case); its object name is the
    // class name followed by the instance number of a numbered instance.
    const QString& formClass() const { return formClass_; }
    void setFormClass(const QString& className);

    // As a window is first shown: it is made wide enough for its caption,
    // and one given its place before takes its size first, so that it keeps
    // the place.
    void setVisible(bool visible) override;
    // Hides the form while `work` runs (a screen that steps aside for the
    // screen it opens) and shows it again afterwards, even when `work`
    // throws. Unlike hide(), this keeps a modal form's loop running: a
    // dialog that is hidden ends its modal loop, and its caller would take
    // it for closed.
    void stepAside(const std::function<void()>& work);

    // --- fitting into the room there is -------------------------------------
    // The smallest size at which every control of the form is readable: the
    // minimum its layout gives, or, for controls placed by position, the
    // rectangle they cover; never less than a minimum set on the form.
    QSize neededSize() const;
    // A form whose controls need more than `room` (the size its window may
    // take, less the window's own frame) has them put in a scroll area, so
    // that none is squeezed below its readable size and every one, the Save
    // and Close row among them, can still be scrolled to. The form then
    // takes at most `room`. True when it did; a form does it once.
    bool fitInto(QSize room);
    // The scroll area holding the form's controls, or null while they fit.
    QScrollArea* scrollArea() const { return scrollArea_; }

    // --- lifecycle --------------------------------------------------------
    // Runs Init once, after construction; false when the form refuses to
    // be created (it is then deleted by its creator).
    bool start();
    // Start-up of the form; overrides call cbaseform::Init() first.
    virtual bool Init();
    // The hook by which a form may refuse to close; true closes.
    virtual bool QueryUnload() { return true; }
    // Runs the end steps and closes the form without asking.
    void release();
    bool isReleased() const { return released_; }
    virtual void Activate();
    virtual void Deactivate();
    // Says on `host`'s status bar what was done on behalf of the form that
    // was last active there (a report it printed), as that form's own note:
    // it stays when the form comes forward again after the preview. With no
    // such form open, the bar just shows the text.
    static void noteForActiveForm(FormHost* host, const QString& text);
    // Says in the status bar what the form did ("Batch 12 posted: 3
    // lines."); the last note stays there after the form closes.
    void note(const QString& text);
    // A data control of the form wrote a changed value into its field.
    virtual void controlWrote(QWidget* control) { (void)control; }

    // --- edits not yet saved ------------------------------------------------
    // A form that edits on controls of its own (not on a master's cursor)
    // tells when an edit may begin and when it ended: from watchEdits() until
    // stopWatchingEdits(), what the user types, pastes, picks or ticks in the
    // form's controls (a grid's cells too) is an edit; what the code fills is not.
    void watchEdits();
    void stopWatchingEdits();
    bool watchingEdits() const { return watchingEdits_; }
    bool hasEdits() const { return watchingEdits_ && edited_; }
    // An edit the controls do not show by themselves (a line a button adds).
    void noteEdit();
    // A control whose use is no edit (a box that filters a list, a tick that
    // runs a check, a list ticked to choose what to show): the watch passes it.
    static void notAnEdit(QWidget* control);
    // True when nothing is edited, or the user agrees to drop the edits:
    // `question` (the framework's own by default) is asked only then.
    bool mayDropEdits(const QString& question = QString());

    // --- services ---------------------------------------------------------
    bool restoreposition(const QString& caption = QString());
    bool saveposition(const QString& caption = QString());
    int getformnumber() const { return nFormNumber; }
    void initmultipleinstance();
    void createtoolbar();
    // Repaints the form once: drawing is locked while it refreshes and the
    // toolbar follows.
    virtual void refreshform();
    void waitmode(bool on);

    // The form's private data session, opened on first use with the user's
    // environment preferences; null when the context names no location.
    // Its tables are closed when the form is released.
    db::Session* session();
    // DataSessionOwner: the private session and the application object.
    db::Session* dataSession() override { return session(); }
    capplication* application() const override { return context_.app; }

    const FormContext& context() const { return context_; }

    // --- business objects -------------------------------------------------
    // The business objects that registered with the form, the current one
    // (oBizObj), and the New and Delete permissions their rights set.
    bool isForm() const override { return true; }
    QList<QPointer<cbizobj>>& bizObjs() override { return aBizObjs; }
    cbizobj* currentBizObj() const override { return oBizObj_.data(); }
    void setCurrentBizObj(cbizobj* object) override { oBizObj_ = object; }
    void setAllowNew(bool on) override { allowNew_ = on; }
    void setAllowDelete(bool on) override { allowDelete_ = on; }
    bool allowsNew() const { return allowNew_; }
    bool allowsDelete() const { return allowDelete_; }
    void releaseHost() override { release(); }
    void refreshToolbar() override {
        if (oToolbar) QMetaObject::invokeMethod(oToolbar, "refresh");
    }
    QList<QPointer<cbizobj>> aBizObjs;
    capplication* app() const { return context_.app; }
    MessageService& messages() const { return context_.messageService(); }

    // Top and left of the form's window in pixels (inside the form area for a
    // modeless form, on the screen otherwise) and its outer size.
    QPoint formPosition() const;
    void setFormPosition(int top, int left);
    QSize formSize() const;
    // Whether the form placed its window itself (a remembered position, a
    // cascaded instance): the form area then keeps that place.
    bool placedItself() const { return placedItself_; }
    QSize displaySize() const;
    // The window the form is shown in: its sub-window in the form area, or
    // the form itself.
    QWidget* formWindow() const;
    // Brings the form's window back and forward: a minimised one is
    // restored to its normal size, then it is raised and made active.
    void bringForward();

  protected:
    // The end steps: hidden, status bar showing the form's last note or
    // else back to what it said before the form first came forward (never
    // the note of another form that had closed by then: that told what the
    // other form did),
    // dropped from the form collection, toolbar given back, Window entry
    // removed, position saved, tables closed.
    virtual void Destroy();
    // The note the closing will say, not shown now (empty: none).
    void keepNote(const QString& text) { closingNote_ = text; }
    // The form begins a step of its own: the note of the same screen's last
    // run, kept on the status bar as this one opened, no longer stands, there
    // or once this form closes; the bar shows the form's own text again.
    void dropEarlierNote();
    // What the status bar says while the form is active, in place of its
    // title: a list left empty by a set-up not yet made names the screen
    // that fills it. Empty: the title again. Not kept after closing.
    void setStatusHint(const QString& text);
    void keyPressEvent(QKeyEvent* event) override;
    // Swallows the tool tips of the form's controls when tips are off.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

    // Grids and bound controls let go of the session's cursors before they
    // close.
    void detachControls();

  private:
    QString positionEntry(const QString& caption) const;

    FormContext context_;
    std::unique_ptr<db::Session> session_;
    QPointer<cbizobj> oBizObj_;
    bool allowNew_ = true;
    bool allowDelete_ = true;
    QString formClass_;
    QVariant retVal_;
    bool hasRetVal_ = false;
    bool modalForm_ = false;
    bool started_ = false;
    bool sizeBeforeShowing_ = false;  // placed before it was first shown
    bool released_ = false;
    bool destroyed_ = false;
    QString closingNote_;  // said again once the closing has cleared the status bar
    QString statusHint_;   // said in place of the title on activation
    bool activatedBefore_ = false;
    QScrollArea* scrollArea_ = nullptr;
    bool placedItself_ = false;
    bool watchingEdits_ = false;
    bool edited_ = false;
    QList<QPointer<QObject>> watchedControls_;
};

}  // namespace torq::framework::ui
