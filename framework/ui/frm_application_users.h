// frmApplicationUsers: the users with their flags, access options and
// warehouse, and their rights on each secured name of APPNAMES. Only an
// administrator or a group manager opens it; each save or removal is one
// unit of work of the user administration rules.
#pragma once

#include "framework/ui/cbaseform.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace torq::framework::ui {

class frmApplicationUsers : public cbaseform {
    Q_OBJECT

  public:
    frmApplicationUsers(const FormContext& context, QVariant* argument);
    // "Access denied!" and no form for anyone neither administrator nor
    // group manager.
    bool Init() override;

    // Fills the controls from the user chosen in the list.
    void showUser();
    // Empties the controls for a new user.
    void newUser();
    // Saves the user shown; the refusal is shown and nothing is written.
    void saveUser();
    // Removes the user shown after asking.
    void removeUser();

    QListWidget* lstUsers;
    QLineEdit* txtUserId;
    QCheckBox* chkAdministrator;
    QCheckBox* chkGroupManager;
    QLineEdit* txtOptions;
    QLineEdit* txtWarehouse;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    // One row per secured name: resource, description, level (empty: none).
    QTableWidget* grdRights;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;

  private:
    void loadUsers(const QString& current);
};

}  // namespace torq::framework::ui
