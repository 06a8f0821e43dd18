// The list form `frmbizobjlist`: a business object shown without selection
// criteria on two pages, data entry and list, found by the captions of
// PAGE_DATAENTRY and PAGE_LIST. Entering the list with changes pending asks
// whether to save them (SAVECHANGES_LOC); a save that fails keeps the user
// on the data-entry page with the changes pending.
#pragma once

#include <QPointer>

#include "framework/ui/cbizobjform.h"
#include "framework/ui/cbizobjmaintform.h"
#include "framework/ui/csetordergrid.h"
#include "framework/ui/pgfqvx.h"

namespace torq::framework::ui {

class frmbizobjlist : public cbizobjform {
    Q_OBJECT
  public:
    explicit frmbizobjlist(const FormContext& context, QWidget* parent = nullptr);
    ~frmbizobjlist() override;

    // Pages 1 and 2 take the texts of PAGE_DATAENTRY and PAGE_LIST; a
    // missing page is skipped. The form does not call it itself.
    void setlocalpagecaptions();
    // The list page, after QueryUnload agreed; without one the list dialog.
    void list() override;
    // The data-entry page comes to the front first, then the business
    // form's new runs; its code.
    int New() override;

    int dataEntryPage() const;
    int listPage() const;
    void activatePage(int number);
    int activePage() const;

    pgfqvx* pgfBizObjList;
    QWidget* pagDataEntry;
    QWidget* pagList;
    QPointer<csetordergrid> grdList;
    // The record number the cursor stood on when the list page was entered.
    long long nHoldRecord = 0;

  protected:
    // Keys reach the form before its controls: Enter on the list grid shows
    // the data-entry page and goes no further.
    virtual bool keyPreview(QWidget* control, QKeyEvent* event);
    virtual void dataEntryPageActivated();
    virtual void listPageActivated();

  private:
    void pageChanged(int index);
    int current_ = -1;
    FormKeyPreview keys_;
};

}  // namespace torq::framework::ui
