// The G/L account integration with the manufacturer statements `gl_frm610`
// (misc/gl610, opened from the statements launcher): the company's accounts
// in code order, their code, name and type, each with its statement account
// code `gl1d6`, the maker's account number by which the statements find
// the account; the code is typed in its cell and stored as the cell is
// left.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::statements::ui {

// Opened modally with no argument; returns nothing. The list reads the
// chart a window at a time. A code is stored in its account alone, one
// unit of work, and the status bar says which account it went to; the cell
// takes no more than the field's eight characters, and Esc leaves the code
// as it was; an account another user removed meanwhile is said so and the
// list read again. Leaving the screen with a code typed and not yet stored
// asks whether to store it.
class gl_frm610 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm610(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    // A code typed in its cell and not yet stored: Yes stores it (a refused
    // code keeps the screen open), No drops it, Cancel stays.
    bool QueryUnload() override;

    // Columns "Account", "Account Name", "Account Type" (read-only) and
    // "Statement Account".
    framework::ui::cgrid* grdAccounts = nullptr;
};

void registerGl610Form(framework::ui::FormRegistry& forms);

}  // namespace torq::statements::ui
