// The form toolbar `tbrlocal` of the maintenance screens: the navigation
// toolbar's members with the shared pictures, then Find, List, Delete and
// Print. At every refresh the active form decides which of Find, List and
// Print show: by its caption, and Find and Print only while the form provides
// the operation they run.
#pragma once

#include "framework/ui/toolbar_base.h"

namespace torq::framework::ui {

class tbrlocal : public cnavtoolbar {
    Q_OBJECT

  public:
    explicit tbrlocal(QWidget* parent = nullptr);

    // Shows Find while the active form's caption begins with the name of a
    // customer, supplier, invoice-inquiry, counter-sales or parts screen and
    // the form provides GetRecord; hides List on the same screens (except a
    // caption that is only "Customer File ..."); shows Print on the customer
    // file, add and edit screens and the supplier file while the form
    // provides PrintReport. Then refreshes the members.
    void refresh() override;

    ctoolbarbutton* cmdFind = nullptr;
    ctoolbarbutton* Cmdlist1 = nullptr;
    ctoolbarbutton* cmdDelete = nullptr;
    ctoolbarbutton* cmdPrint = nullptr;

  protected:
    void addmembers() override;
    cnavbuttons* makenavbuttons() override;
};

}  // namespace torq::framework::ui
