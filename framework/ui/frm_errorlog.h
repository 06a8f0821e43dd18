// frmErrorLog ("Error Log"): the rows of ERRORLOG one at a time on five
// pages, read only, and the clearing of the whole log, which needs the
// table for itself. Only an administrator or a group manager opens it.
#pragma once

#include "framework/ui/cbizobjform.h"

class QPushButton;
class QTabWidget;

namespace torq::framework::ui {

class vbizobj;

class frmErrorLog : public cbizobjform {
    Q_OBJECT

  public:
    frmErrorLog(const FormContext& context, QVariant* argument);
    // "Access denied!" and no form for anyone neither administrator nor
    // group manager.
    bool Init() override;
    // The log has no search, filter or list: neither the toolbar nor the
    // Options pad offers them.
    bool provides(FormOp op) const override;

    // Asks, then empties ERRORLOG and closes the viewer; while another user
    // or form has the log open, ERRORLOGNOTCLEARED_LOC and nothing changes.
    void clearErrorLog();

    vbizobj* cntErrogLogObject;
    QTabWidget* pgfErrogLogObject;
    QPushButton* cmdClearErrorLog;

  private:
    void bindControls();
};

}  // namespace torq::framework::ui
