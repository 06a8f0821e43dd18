// The master form of one table row: a business-object form whose data
// controls stand in labelled columns on pages, bound to the row its caller
// names by record number. It opens on that row (or on a new one), can be
// put read-only, names a missing required field and focuses it, and saves
// and deletes through its business object; the customer, vehicle and parts
// masters are built on it.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace torq::framework::ui {

class txtmdx;
class chkmdx;
class edbmdx;

class MasterForm : public cbizobjform {
    Q_OBJECT
  public:
    MasterForm(const FormContext& context, const QString& caption);

    // A page of the page frame; its fields stand in one labelled column.
    QWidget* addPage(const QString& title);
    // Data controls on `page` bound at bindTable to `field` of the table.
    // A character box refuses a text longer than its field.
    txtmdx* addText(QWidget* page, const QString& field, const QString& caption);
    txtmdx* addDate(QWidget* page, const QString& field, const QString& caption);
    chkmdx* addCheck(QWidget* page, const QString& field, const QString& caption);
    edbmdx* addMemo(QWidget* page, const QString& field, const QString& caption);
    // A button across the page's column.
    QPushButton* addButton(QWidget* page, const QString& caption);
    // A field that is always read-only, whatever the mode.
    void setAlwaysReadOnly(const QString& field);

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

    // Save and Delete from the toolbars, menus and buttons.
    int perform(FormOp op) override;
    // Checks (required fields and checkRecord), then saves through the
    // business object in one unit of work. -3 when a check refused, else
    // the business object's result.
    virtual int saveRecord();
    // Asks mayDelete and the delete question, locks the row (a row another
    // user holds asks whether to try again; No deletes nothing), then deletes
    // through the business object.
    virtual int deleteRecord();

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

  private:
    // The in-use question for a row another user holds: true to try again.
    bool askTryAgain();
    QFormLayout* layoutOf(QWidget* page) const;
    void addRow(QWidget* page, const QString& field, const QString& caption, QWidget* control);
    void bindControls(db::Cursor* cursor, const QString& alias);
    void applyReadOnly();

    vbizobj* container_ = nullptr;
    QTabWidget* pages_ = nullptr;
    db::Cursor* cursor_ = nullptr;
    bool bound_ = false;
    bool readOnly_ = false;
    QList<QPair<QString, QWidget*>> fields_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QLabel*> labels_;
    QStringList alwaysReadOnly_;
    QList<QPair<QString, QString>> required_;
    QList<QPushButton*> buttons_;
};

}  // namespace torq::framework::ui
