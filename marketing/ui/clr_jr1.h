// misc/clr_jr1, "Print Status": asks "Do you wish to ERASE Journals?" and,
// with "YES" ticked and an erase flag given, deletes the current user's
// sales or advertising journal rows.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

class QCheckBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::marketing::ui {

class frm_clr_jr1 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // Three arguments (a list): the erase flags llsa1 and llsa2 (a missing
    // or non-logical flag is false) and the module.
    frm_clr_jr1(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    bool llsa1 = false, llsa2 = false;
    std::string module = "?";
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdCancel = nullptr;

    // OK: erases when YES is ticked and a flag is true, then closes.
    void ok();
};

void registerClrJr1Form(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui
