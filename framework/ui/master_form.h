// The master form of one table row: a business-object form whose data
// controls stand in labelled columns on pages, bound to the row its caller
// names by record number. It opens on that row (or on a new one) with the
// first field that takes input focused, can be put read-only, names a
// missing required field and focuses it, and saves and deletes through its
// business object; every way out (Save, Ctrl+W, X, Cancel, Esc) keeps to
// the same checks. A master that says how to find a row by its key opens
// the row on file whose key is typed into a new row, and may stand the
// browse arrows beside its buttons. The customer, vehicle, parts,
// supplier, operation-code, ship-to and employee masters are built on it.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"

class QFormLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

namespace torq::framework::ui {

class txtmdx;
class chkmdx;
class cnavbuttons;
class ccombobox;
class edbmdx;

class MasterForm : public cbizobjform {
    Q_OBJECT
  public:
    MasterForm(const FormContext& context, const QString& caption);

    // A page of the page frame; its fields stand in one labelled column,
    // or in two side by side when they are more than one column holds on a
    // 1024 x 768 screen (the first half on the left; Tab still goes down
    // the first column, then the second).
    QWidget* addPage(const QString& title);
    // Data controls on `page` bound at bindTable to `field` of the table.
    // A character box refuses a text longer than its field.
    txtmdx* addText(QWidget* page, const QString& field, const QString& caption);
    txtmdx* addDate(QWidget* page, const QString& field, const QString& caption);
    chkmdx* addCheck(QWidget* page, const QString& field, const QString& caption);
    edbmdx* addMemo(QWidget* page, const QString& field, const QString& caption);
    // A drop-down list bound to `field`: only its rows can be chosen (code
    // first, the bound column), never a typed text.
    ccombobox* addCombo(QWidget* page, const QString& field, const QString& caption,
                        const QList<QStringList>& rows);
    // The labelled rows of `page`, where a form adds rows of its own (a
    // label, a list across the page); a long page is split into its two
    // columns as the form starts.
    QFormLayout* layoutOf(QWidget* page) const;
    // A button across the page's column.
    QPushButton* addButton(QWidget* page, const QString& caption);
    // A field that is always read-only, whatever the mode; `why` (where its
    // value comes from) is its tool tip. A box that cannot be typed into is
    // shaded as the window is, so that it does not look like one that can.
    void setAlwaysReadOnly(const QString& field, const QString& why = {});
    // The record name's key field is typed only on a new row: on a saved row
    // it is read-only, so that typing over it cannot rename the record and
    // leave the rows that name it behind.
    void setKeyFixedOnceSaved(bool on);

    // Creates the business object of `className` on `environment` and binds
    // the controls to `alias` of it. False when it cannot.
    bool bindTable(const QString& environment, const QString& alias,
                   const QVariantHash& properties = {},
                   const QString& className = QStringLiteral("vbizobj"));
    // Binds the controls to `cursor` outside any business object, to show a
    // row of another company's table; the form is then read-only.
    void bindForeign(db::Cursor* cursor);

    // Goes to record `recno` of the bound cursor and shows it; false when it
    // is no live row.
    bool openRecord(long long recno);
    // Starts a new row through the business object.
    bool openNew();
    // Inquiry: no control takes input and neither save nor delete runs.
    void setReadOnlyMode(bool on);
    bool readOnlyMode() const { return readOnly_; }

    // A field that must not be empty when the row is saved.
    void setRequired(const QString& field, const QString& caption);
    // The first required field that is empty is named in a message ("Last
    // name is required.") and focused; false then.
    bool checkRequired();

    // What one row is called, for the discard question ("DISCARD THE
    // CHANGES MADE TO THIS VEHICLE?") and the status bar's word after a
    // save ("Vehicle ST-1 saved", with `keyField`'s value when it has one).
    void setRecordName(const QString& noun, const QString& keyField = {});

    // First, Prior, Next and Last (Alt+F, Alt+P, Alt+X, Alt+L) at the left
    // of the buttons: a master run from the menu holds the main window's
    // toolbar, and so its arrows, off while it is open. Each moves as the
    // toolbar's arrow does (an edit is saved first, after the checks; a
    // refused check stays on the row) and the status bar names the row
    // shown. They stay enabled at every row.
    cnavbuttons* addBrowseButtons();
    cnavbuttons* browseButtons() const { return browse_; }

    // The New, Save and Cancel buttons. New (also Ctrl+N, as File > New)
    // starts a blank row within the window, as the toolbar's New does: a
    // master run from the menu holds the main window's toolbar off while it
    // is open. Save (also Ctrl+W or Ctrl+S, as File > Save)
    // saves after the checks and the status bar says so; a refused check
    // keeps the form open with its message. Cancel (also Esc) asks whether
    // to drop an edit, then drops it and closes: a new row is not added.
    // X saves an edit as Save does (after the same checks) and an untouched
    // new row goes without a word. The buttons are off in inquiry.
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool newClicked();
    bool saveClicked();
    bool cancelClicked();
    bool QueryUnload() override;

    // Save and Delete from the toolbars, menus and buttons.
    int perform(FormOp op) override;
    // Every save of the form, also the one on leaving or closing a changed
    // row, runs saveRecord's checks first.
    int save(bool tlAllRows = false, bool tlForce = false) override;
    // Checks (required fields and checkRecord), then saves through the
    // business object in one unit of work. -3 when a check refused, else
    // the business object's result.
    virtual int saveRecord();
    // Asks mayDelete and the delete question, locks the row (a row another
    // user holds asks whether to try again; No deletes nothing), then deletes
    // through the business object. On a new row never saved it deletes
    // nothing stored: it drops the row (dropNewRow).
    virtual int deleteRecord();
    // Drops the new row, after the discard question (No the default) when
    // something was typed in it; the status bar says so.
    int dropNewRow();

    bool Init() override;

    vbizobj* container() const { return container_; }
    db::Cursor* cursor() const { return cursor_; }
    QWidget* control(const QString& field) const { return controls_.value(field.toLower()); }
    QLabel* label(const QString& field) const { return labels_.value(field.toLower()); }
    QTabWidget* pages() const { return pages_; }
    // Every control shows the bound row again.
    void showRow();

  protected:
    // A form's own checks before a save; false refuses it (and has told
    // the user why).
    virtual bool checkRecord() { return true; }
    // Whether the current row may go; false has told the user why.
    virtual bool mayDelete() { return true; }
    // The save itself once the checks passed: by default the business
    // object's save in one unit of work. A row another user holds asks
    // whether to try again; No keeps the edit and saves nothing.
    virtual int commitRecord();
    // An edit is pending: a value typed and not yet written, or a changed row.
    bool edited();
    // "DISCARD THE CHANGES MADE TO THIS <NOUN>?", No the default: true for Yes.
    bool askDiscard();
    // The status bar's word after a save.
    virtual QString savedNote() const;
    // The status bar's word when a row on file is shown by its key or the
    // arrows ("Employee 000101 shown").
    QString shownNote() const;
    // The record number of the live row whose record-name key field holds
    // `key`, 0 when there is none. Where it finds one, the key typed into a
    // new row opens that row as its box is left (after the discard question
    // when something else was typed in the new row; No keeps the new row).
    // By default no row is found.
    virtual long long recordOfKey(const QString& key) {
        (void)key;
        return 0;
    }
    void controlWrote(QWidget* control) override;

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The first control of the current page that takes input gets the focus.
    void focusFirstField();
    // The row's noun and key, then `what` ("Employee 000101 saved").
    QString rowWord(const QString& what) const;
    // Opens the row on file whose key the new row was given, as recordOfKey
    // finds it; false when none or the user kept the new row.
    bool openKey(const QString& key);
    // The in-use question for a row another user holds: true to try again.
    bool askTryAgain();
    void addRow(QWidget* page, const QString& field, const QString& caption, QWidget* control);
    void bindControls(db::Cursor* cursor, const QString& alias);
    void applyReadOnly();

    // Whether a box holds typing it did not write: one left for Cancel (whose
    // value a check of the screen's own judges waits for it as it is next
    // left), or one typed into whose value is not the row's (a value a check
    // refused, the focus still in it): an edit the way out asks about like
    // any other.
    bool typingLeftForCancel() const;

    QPointer<QWidget> leftForCancel_;
    vbizobj* container_ = nullptr;
    QTabWidget* pages_ = nullptr;
    db::Cursor* cursor_ = nullptr;
    bool bound_ = false;
    bool readOnly_ = false;
    QList<QPair<QString, QWidget*>> fields_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QLabel*> labels_;
    QStringList alwaysReadOnly_;
    bool keyFixedOnceSaved_ = false;
    QList<QPair<QString, QString>> required_;
    QList<QPushButton*> buttons_;
    QHBoxLayout* buttonRow_ = nullptr;
    cnavbuttons* browse_ = nullptr;
    QString noun_ = QStringLiteral("record");
    QString keyField_;
    bool committing_ = false;
    bool shown_ = false;
    // Puts the second half of each long page's rows in a column of its own.
    void balanceColumns();
};

}  // namespace torq::framework::ui
