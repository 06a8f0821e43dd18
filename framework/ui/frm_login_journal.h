// frmLoginJournal: the sign-ins of APPLOGIN with their workstation, process
// and times, and whether each still runs. Only an administrator or a group
// manager opens it; a row is removed only once its sign-in is over.
#pragma once

#include "framework/ui/cbaseform.h"

class QPushButton;
class QTableWidget;

namespace torq::framework::ui {

class frmLoginJournal : public cbaseform {
    Q_OBJECT

  public:
    frmLoginJournal(const FormContext& context, QVariant* argument);
    bool Init() override;

    // Reads the journal again.
    void requery();
    // Removes the chosen row when its sign-in is over; refused with a
    // message while it runs.
    void removeEntry();

    // Columns: user, workstation, process, login, logout, status.
    QTableWidget* grdLogins;
    QPushButton* cmdRefresh;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;

  private:
    QList<long long> recnos_;
};

}  // namespace torq::framework::ui
