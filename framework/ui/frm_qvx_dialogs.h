// The dialogs of the business-object form's utility commands: the condition
// dialog `frmQVXQuery`, the row picker `frmLUPicker`, the display-order
// chooser `frmQVXDisplayOrder`, and the dialogs that name a condition set to
// save and pick a saved one.
#pragma once

#include <QList>
#include <QPointer>

#include "framework/ui/cbasemodalform.h"
#include "framework/ui/ccontrls.h"

class QRadioButton;
class QTreeWidget;

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework::ui {

class cbizobjform;
class FormRegistry;

// What a data control that looks values up in a table tells the picker: the
// table, its order, a condition on its rows and the field whose value is
// returned. The dictionary's data controls implement it.
class LookupSource {
  public:
    virtual ~LookupSource() = default;
    virtual QString lookupTable() const = 0;
    virtual QString lookupOrder() const { return QString(); }
    virtual QString lookupFilter() const { return QString(); }
    virtual QString lookupField() const = 0;
};

// Builds conditions on the calling form's cursor: up to three rows of
// field, operator and typed value, joined with AND. Created with its title
// (or a list of the title and the calling form); uRetVal is the condition,
// or an empty text on Cancel.
class frmQVXQuery : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXQuery(const FormContext& context, QVariant* argument);

    static constexpr int kRows = 3;
    ccombobox* cboField[kRows] = {};
    ccombobox* cboOperator[kRows] = {};
    ctextbox* txtValue[kRows] = {};
    ccommandbutton* cmdOK = nullptr;
    ccommandbutton* cmdCancel = nullptr;

    void OK();
    void Cancel();

  private:
    db::Cursor* cursor() const;
    QPointer<cbaseform> caller_;
    QStringList fields_;
};

// With (form, title): lists the rows of the form's cursor; uRetVal true with
// the pointer on the picked row, false on Cancel. With a look-up control:
// lists the rows of its table; uRetVal the picked row's field value, or null
// on Cancel.
class frmLUPicker : public cbasemodalform {
    Q_OBJECT

  public:
    frmLUPicker(const FormContext& context, QVariant* argument);

    QTreeWidget* lstRows = nullptr;
    ccommandbutton* cmdOK = nullptr;
    ccommandbutton* cmdCancel = nullptr;

    void OK();
    void Cancel();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    db::Cursor* cursor_ = nullptr;
    QString field_;  // the look-up's returned field; empty for the form contract
};

// Offers the tags of the calling form's cursor and a direction; OK puts the
// order in effect and sets corder and cascordesc ("D" descending, "A").
class frmQVXDisplayOrder : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXDisplayOrder(const FormContext& context, QVariant* argument);

    ccombobox* cboTags = nullptr;
    QRadioButton* optAscending = nullptr;
    QRadioButton* optDescending = nullptr;
    ccommandbutton* cmdOK = nullptr;
    ccommandbutton* cmdCancel = nullptr;

    QString corder;
    QString cascordesc;

    void OK();
    void Cancel();

  private:
    QPointer<cbizobjform> caller_;
};

// Asks for the description of a condition set to save; uRetVal the text
// typed (at most 50 characters), an empty text on Cancel.
class frmQVXSaveQuery : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXSaveQuery(const FormContext& context, QVariant* argument);

    static constexpr int kDescriptionWidth = 50;
    ctextbox* txtDescription = nullptr;
    ccommandbutton* cmdOK = nullptr;
    ccommandbutton* cmdCancel = nullptr;

    void OK();
    void Cancel();
};

// Lists the saved condition sets: the rows of the calling form's open
// QXQuery cursor as it filtered them. OK leaves the chosen row current and
// gives true; Cancel gives false.
class frmQVXRestoreQuery : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXRestoreQuery(const FormContext& context, QVariant* argument);

    QTreeWidget* lstQueries = nullptr;
    ccommandbutton* cmdOK = nullptr;
    ccommandbutton* cmdCancel = nullptr;

    void OK();
    void Cancel();

  protected:
    db::Cursor* cursor_ = nullptr;
};

// Adds the dialogs, the thermometer and the form-bound toolbars to the registries.
void registerUtilityForms(FormRegistry& forms);

}  // namespace torq::framework::ui
