// The salesperson links of one user, misc/sa100 (form sa_frm100, caption
// "Assign Salesperson"): the user's links with their default mark, and an
// entry box to add or change a link by salesperson code. Opened with a
// user id; "SUPERVISOR" without one. Each Accept and Delete is one unit;
// an entry not yet accepted is asked about before the screen closes.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

class sa_frm100 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    sa_frm100(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::cgrid* lstLinks = nullptr;  // code, default, name, remark, number
    framework::ui::ccombobox* cboCode = nullptr;
    framework::ui::ccheckbox* chkDefault = nullptr;
    framework::ui::ccommandbutton *cmdNew = nullptr, *cmdModify = nullptr, *cmdDelete = nullptr,
                                  *cmdAccept = nullptr, *cmdCancel = nullptr;

    void cmdNewClick();
    void cmdModifyClick();
    void cmdDeleteClick();
    void cmdAcceptClick();
    void cmdCancelClick();
    // The links listed.
    int listed() const;
    const std::string& user() const { return user_; }

  private:
    void refreshList();
    // Empties the entry box and sets the buttons for the idle state.
    void endEntry();
    void warn(const char* text);

    std::string user_;     // blank-padded to 30
    std::string company_;  // gcdealercode
    bool entering_ = false;
    long long changing_ = 0;  // the link being changed; 0 for a new one
};

// Adds "misc/sa100" to `registry`.
void registerSa100Form(framework::ui::FormRegistry& registry);

}  // namespace torq::customers::ui
