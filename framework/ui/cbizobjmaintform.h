// The maintenance form `cbizobjmaintform`: a business-object form over a
// parameterised view with three pages, found by their captions (the texts
// of PAGE_SELECTIONCRITERIA, PAGE_DATAENTRY and PAGE_LIST), never by
// position. The user fills the criteria on the selection page, runs the
// query, edits the rows found on the data-entry page and picks rows on the
// list page. A subclass may drop or reorder pages; every rule finds its
// page by caption, or finds none. `frmqvxparamviewentry` is the same form
// without its list page.
//
// Criteria reach the view only as bound values of the view's declared
// parameters: each control on the selection page names the parameter it
// feeds in its cviewparameter.
#pragma once

#include <QPointer>
#include <functional>

class QKeyEvent;

#include "framework/ui/cbizobjform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/csetordergrid.h"
#include "framework/ui/pgfqvx.h"
#include "framework/view_parameters.h"

namespace torq::framework::ui {

// Gathers the view parameters of the controls in `container`, depth first
// in the order the controls were placed: one (name, value) row per control
// whose cviewparameter is not empty. Text, edit and combo and list boxes
// give their text without trailing blanks, check boxes a logical, option
// groups and spinners a number; any other control false. `out` is replaced;
// the result is the number of rows.
int getviewparameters(const QWidget* container, ViewParameterValues& out);

// The grid of a list page: read-only, without deletion marks, sizing its
// columns itself, bound at its first showing to the current business
// object's cursor.
class ListPageGrid : public csetordergrid {
    Q_OBJECT
  public:
    explicit ListPageGrid(QWidget* parent = nullptr);
    // Until its form lets go, showing the grid reads no rows: reading them
    // walks the cursor, which would commit a row-buffered edit before the
    // list page has asked about it.
    bool held = true;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Keys reach a form before its controls: every key pressed in a control of
// `form` goes to `handler` first, which answers true to keep it from the
// control.
class FormKeyPreview : public QObject {
  public:
    FormKeyPreview(QWidget* form, std::function<bool(QWidget*, QKeyEvent*)> handler);
    ~FormKeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* form_;
    std::function<bool(QWidget*, QKeyEvent*)> handler_;
};

// Lets a list grid read its rows and gives it the focus, on the cursor's
// current row.
void showListGrid(csetordergrid* grid, db::Cursor* cursor);

class cbizobjmaintform : public cbizobjform {
    Q_OBJECT
  public:
    explicit cbizobjmaintform(const FormContext& context, QWidget* parent = nullptr);
    ~cbizobjmaintform() override;

    // Pages 1, 2 and 3 take the texts of PAGE_SELECTIONCRITERIA,
    // PAGE_DATAENTRY and PAGE_LIST; a missing page is skipped.
    void setlocalpagecaptions();
    // The query with criteria: without a selection page the business
    // form's requery. Otherwise the criteria are bound to the view's
    // parameters for the length of the requery; with no criterion and the
    // business object not allowing to read everything (lAllowSelectAll),
    // the MUSTENTERCRITERIA_LOC warning and -3, with nothing read. Rows
    // found show the data-entry page (unless the list page is in front),
    // none the selection page. The business form's code.
    int requery() override;
    // The business form's new; on success the data-entry page comes to the
    // front.
    int New() override;
    // The list page, after QueryUnload agreed; without one the list dialog.
    void list() override;
    // Brings the page captioned `tcPageToSelect` to the front instead of
    // closing the form.
    void oncancelfirstrecord(const QString& tcPageToSelect);
    void oncancelfirstrecord() override;

    // The page numbers (1-based) by caption; 0 when the form has none.
    int selectionPage() const;
    int dataEntryPage() const;
    int listPage() const;
    // Brings page `number` to the front (its page events run).
    void activatePage(int number);
    int activePage() const;

    bool Init() override;
    // At the first activation the page in front has its page event.
    void Activate() override;

    pgfqvx* pgfBizObj;
    ccommandbutton* cmdExecuteQuery;
    QPointer<csetordergrid> grdList;
    // The record number the cursor stood on when the list page was entered.
    long long nHoldRecord = 0;
    // The last query had at least one criterion.
    bool lHaveCriteria = false;

  protected:
    // Keys reach the form before its controls: Enter on the list grid
    // shows the data-entry page; Enter elsewhere on the selection page runs
    // the query, then goes on to the control.
    virtual bool keyPreview(QWidget* control, QKeyEvent* event);

    virtual void selectionPageActivated();
    virtual void dataEntryPageActivated();
    virtual void listPageActivated();
    virtual void listPageDeactivated();

  private:
    void pageChanged(int index);
    int pageOf(const char* key) const;
    int current_ = -1;
    bool pageShown_ = false;
    FormKeyPreview keys_;
};

// The maintenance form without its list page: selection and data entry.
class frmqvxparamviewentry : public cbizobjmaintform {
    Q_OBJECT
  public:
    using cbizobjmaintform::cbizobjmaintform;
    // The maintenance form's start, then the third page goes.
    bool Init() override;
};

}  // namespace torq::framework::ui
