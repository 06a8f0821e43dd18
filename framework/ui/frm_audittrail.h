// frmAuditTrail ("Audit Trail Information"): the rows of APPAUDIT one at a
// time, read only, with the list of the fields each change touched, and the
// purge of the rows that meet a condition, for administrators only. Only an
// administrator or a group manager opens it.
#pragma once

#include "framework/ui/cbizobjform.h"

class QPushButton;
class QTableWidget;

namespace torq::framework::ui {

class vbizobj;

class frmAuditTrail : public cbizobjform {
    Q_OBJECT

  public:
    frmAuditTrail(const FormContext& context, QVariant* argument);
    bool Init() override;
    // The base refresh, then the changed-fields list of the current row.
    void refreshform() override;

    // Asks for the purge condition (through the query form, titled with
    // the caption and " - Purge Conditions"), confirms the count and
    // deletes the matching rows; rows held elsewhere are reported.
    void purge();
    // The query form's title for the purge condition.
    static QString purgeTitle();

    vbizobj* cntAuditTrailBizObject;
    // Columns "Field", "Current Value", "Prior Value".
    QTableWidget* lstAppauditmValues;
    QPushButton* cmdPurge;

  private:
    void refreshValues();
};

}  // namespace torq::framework::ui
