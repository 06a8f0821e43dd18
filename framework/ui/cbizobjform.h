// The business-object form `cbizobjform`: shows and edits the rows of the
// business objects placed on it. Toolbars and menus call its commands (first,
// prior, next, last, new, save, cancel, delete, requery), never a business
// object; each command writes the active control's pending value, saves or
// discards the row it leaves, calls the current business object with its
// cursor selected, and refreshes the form and its child forms by the result.
// It keeps child forms on its current key, shows only its own toolbar (and
// the administration toolbars) while active, and refuses to open for a user
// without access.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "platform/expr/expr.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {

// One row of the child-form table: a child form class called by
// callchildform, the key it was opened on and whether it follows the parent.
struct ChildFormRow {
    QString cClass;                   // the child's class name (the row's key)
    QString cWindowName;              // its window's name once a modeless child was shown
    QString cParentExpr;              // evaluated over the parent's current row
    std::optional<Value> uParentKey;  // the key at the last call or refresh
    bool lAutoMove = false;           // every refresh moves the child to the new key
    QPointer<cbaseform> oForm;
};

class cbizobjform : public cbaseform, public FormOperations {
    Q_OBJECT
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)

  public:
    explicit cbizobjform(const FormContext& context, QWidget* parent = nullptr);
    ~cbizobjform() override;

    // --- commands (result codes of result_codes.h) -------------------------
    int first();
    int prior();
    int next();
    int last();
    // -3 while a new row is pending, and when the row left could not be
    // written or saved.
    virtual int New();
    // 0 saved (or nothing to save); -3 refused by the active control or its
    // pending value not written; -6 a failure the business object reported.
    // A code nobody recognised reaches the error handler and comes back.
    // Every save runs through it: the explicit one and the one on leaving a
    // changed row, so that a form's own refusal holds for both.
    virtual int save(bool tlAllRows = false, bool tlForce = false);
    int cancel(bool tlAllRows = false);
    int Delete();
    // On a view: -1 more than one row, -5 exactly one, -4 none (with the
    // no-records box); -3 when the row could not be left or the view was not
    // re-run. On a table, or without a cursor: 0, and nothing is done.
    virtual int requery();

    // --- utility commands ---------------------------------------------------
    // The dialogs' title base: the caption up to its last form-number
    // separator, or the whole caption.
    virtual QString getutilitycaption() const;
    // Asks to clear a filter in force; otherwise sets one from cFilterForm.
    void filter();
    // Back to the forced filter alone (or none).
    void clearfilter();
    // Replaces the filter by a condition from cSearchForm.
    void search();
    // Picks a row in cListForm; a cancel returns to the row before.
    virtual void list();
    // Opens cSetOrderForm; the chooser applies the order itself.
    void order();
    // Orders the business object (an empty tag or "<NONE>": no order).
    void order(const QString& tcTagName, bool tlDescending);
    // Prints the current row alone with the layout cPrintForm.
    void printreport();
    // Deletes every row that meets a condition, row by row under a lock, in
    // one unit of work; only while deleting is allowed on the form and the
    // business object's delete level is 1 or less (with lPurgeAdminOnly, for
    // administrators only).
    void purge();
    bool lPurgeAdminOnly = false;
    // Where printreport's output goes: empty, the default printer without a
    // dialog; a file name, a PDF printer writing that file.
    QString cPrintToFile;

    // --- FormOperations -----------------------------------------------------
    bool provides(FormOp op) const override;
    int perform(FormOp op) override;
    std::optional<bool> lAllowNew() const override { return allowsNew(); }
    std::optional<bool> lAllowSave() const override { return allowSave_; }
    bool lBOF() const override { return lBOF_; }
    bool lEOF() const override { return lEOF_; }
    // Deleting is allowed and the cursor is not adding a row.
    bool addinprogress() const override;
    std::optional<EditRights> oBizObj() const override;
    // The filter of the business object's cursor; "" without one.
    QString getfilter() const override;

    void setAllowSave(bool on) { allowSave_ = on; }
    void setBOF(bool on) { lBOF_ = on; }
    void setEOF(bool on) { lEOF_ = on; }

    // --- guards and queries -------------------------------------------------
    // The active control's pending value reaches its source; false when the
    // source refused it.
    bool writebuffer();
    // 6 saved, 7 discarded, 2 the save failed (the caller stops).
    int asktosave();
    bool ischanged() const;
    bool isnewandempty() const;
    // Leaves the pointer on the last row when it stood past the end.
    bool iscursorempty();
    // True when an open modeless child form refuses to close.
    bool childchangepending();
    bool QueryUnload() override;
    // A release by program code: QueryUnload first; false when it refused.
    bool Release();

    // --- hooks ----------------------------------------------------------------
    // After a delete removed the last row; by default cancel().
    virtual int ondeletelastrecord();
    // After a cancel left the cursor empty; by default the form is released.
    virtual void oncancelfirstrecord();

    // --- child forms ------------------------------------------------------------
    // Opens (or shows again) the child form class, filtered to or positioned
    // on this form's key; the child's uRetVal when it is modal and has one.
    QVariant callchildform(const QString& tcChildForm, const QString& tcParentExpr,
                           const QString& tcTargetCursor, const QString& tcTargetExpr,
                           bool tlAutoMove,
                           const std::optional<QVariant>& tuFormParameter = std::nullopt);
    void refreshchildren();
    QList<ChildFormRow> aChildForms;

    // --- toolbars and business objects ----------------------------------------
    void hidetoolbars();
    void showtoolbar(bool tlShow);
    void setbizobj(int tnBizObj);
    void checkeofandbof();
    void selectalias();
    // The base refresh, the business objects' controls and the child forms,
    // with the active form's drawing locked throughout.
    void refreshform() override;

    // The cursor of the current business object; null without one.
    db::Cursor* bizCursor() const;

    // --- properties -------------------------------------------------------------
    QString cNoRecordsMsg;
    bool lDisplayNoRecordsMsg = true;
    QString cForceFilter;
    QString cPrintForm;
    QString cSecurity;
    int nSecurity = 1;
    bool lHideOtherToolbars = true;
    QPointer<cbizobjform> oParentForm;
    bool lAddWhenEmptyTable = true;
    QString cListForm = QStringLiteral("frmLUPicker");
    QString cSearchForm = QStringLiteral("frmQVXQuery");
    QString cFilterForm = QStringLiteral("frmQVXQuery");
    QString cSetOrderForm = QStringLiteral("frmQVXDisplayOrder");
    bool new_record = false;
    // Set when a bound control writes a changed value into a new row.
    bool chg_record = false;
    bool lActivated = false;
    bool lAutoAdd = false;
    bool lAllowResize = false;
    bool lToolbarVisible = false;

    void requeryHost() override { requery(); }
    void releaseHost() override { releaseAfterCommand(); }
    // After an update conflict answered by reloading: the controls show the
    // row as stored, nothing is left to save or discard, and the status bar
    // says the other user's record is shown.
    void rowsReloaded() override;

    bool Init() override;
    void Activate() override;
    void controlWrote(QWidget* control) override;

  protected:
    void Destroy() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Every command runs inside one: a release asked for while a command
    // runs (the last row deleted, the only row cancelled) waits until the
    // outermost command is over, so that no command outlives the session
    // it works in.
    class Command {
      public:
        explicit Command(cbizobjform& form) : form_(form) { ++form_.running_; }
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

      private:
        cbizobjform& form_;
    };
    void releaseAfterCommand();

    enum class Leaving { Navigation, New, Requery };
    // Protects the current row before a command leaves it; false stops the
    // command.
    bool leaveRow(Leaving how);
    int navigate(FormOp op);
    // Raises a code nobody recognised as an error of that number.
    void raiseerror(int code);
    bool hasOnlyOneRow();
    void releaseChildren();
    // filter and search: the dialog's condition counted, then set or refused.
    enum class Asking { Filter, Search };
    void askAndSet(Asking how);
    // The text the dialog returned, checked against the cursor; nullopt for
    // a cancel or a refusal (which has been shown).
    std::optional<expr::Expression> askCondition(const QString& dialog, const QString& title);
    QString mainCaption() const;
    void refreshMenu();

    bool allowSave_ = true;
    bool lBOF_ = true;
    bool lEOF_ = false;
    bool closing_ = false;  // inside QueryUnload: a cancel does not release
    int running_ = 0;       // commands running
    bool releaseWanted_ = false;
};

}  // namespace torq::framework::ui
