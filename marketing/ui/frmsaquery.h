// `frmsaquery`, the modal condition builder: a field, an operator and a
// value make one condition at a time, listed as sentences; OK hands the
// opener the conditions joined with " AND ", Exit hands back null; Save and
// Restore keep condition sets in QXQuery under the caller's key. The rules
// are ConditionBuilder's; this form shows them and gathers the input.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "framework/condition_builder.h"
#include "framework/ui/cbasemodalform.h"
#include "framework/ui/ccontrls.h"

class QGridLayout;
class QHBoxLayout;
class QTreeWidget;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::marketing::ui {

class frmsaquery : public framework::ui::cbasemodalform {
    Q_OBJECT

  public:
    // `argument`: up to three texts (caption, table list, field list), and
    // the calling form as a QObject; either may be a list.
    frmsaquery(const framework::ui::FormContext& context, QVariant* argument);
    ~frmsaquery() override;

    bool Init() override;

    framework::ui::ccombobox* cboFields = nullptr;
    framework::ui::ccombobox* cboOperator = nullptr;
    framework::ui::ctextbox* txtValue1 = nullptr;
    framework::ui::clabel* lblValue = nullptr;
    framework::ui::clabel* lblAnd = nullptr;
    framework::ui::ctextbox* txtValue2 = nullptr;
    framework::ui::ccombobox* cboValues = nullptr;
    framework::ui::ccheckbox* chkNot = nullptr;
    framework::ui::ccheckbox* chkIgnoreCase = nullptr;
    QTreeWidget* lstConditions = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdRestore = nullptr;

    QString cname;       // the key the caller's condition sets are saved under
    QString ctablelist;  // the tables offered, each upper-cased and padded
    int npadlength = 0;
    bool lconfirmzero = true;

    framework::ConditionBuilder& builder() { return *builder_; }

    virtual void OK();
    // Asks before dropping conditions added or removed since the form
    // opened (or last loaded), then hands back null.
    void Cancel();
    bool QueryUnload() override;
    virtual void savequery();
    virtual void restorequery();
    // Asks "Remove Condition?" and removes the selected condition.
    void removecondition();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QStringList gettables() const;
    void setname();
    void showField();
    virtual void showOperator();
    void refreshList();
    virtual void refreshSave();
    void leaveControl(QObject* control);
    // A condition was added from the boxes (after the list is shown again).
    virtual void conditionAdded() {}
    // The builder is made, its first field chosen, nothing shown yet.
    virtual void builderMade() {}
    void quoteRefused();
    QString mainCaption() const;
    db::Session* callerSession() const;
    // The conditions as the list shows them changed by the user.
    void conditionsEdited();
    // Adds a pending value of the focused box before a button acts.
    void takePendingValue();
    // The builder's field list with the current field at `index` chosen.
    void chooseField(int index);
    // The caller's current cursor loses any filter before a new one.
    void clearCallerFilter();

    QGridLayout* grid_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    bool inquire_ = false;  // conditions cannot be removed, nothing is added
    std::unique_ptr<framework::ConditionBuilder> builder_;
    QPointer<framework::ui::cbaseform> caller_;
    QStringList texts_;

  private:
    bool lzeroentered = false;
    bool lwasintxtvalue1 = false;
    bool lgoback = false;
    bool refusing_ = false;
    bool leaving_ = false;
};

// Adds frmsaquery to the form registry.
void registerConditionBuilder(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
