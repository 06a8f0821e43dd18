// The additional-companies form misc/co_setup: the 25 entries of one
// additional list (CO_SETUP, CO1SETUP or CO2SETUP) with the company each
// location holds; the administrator gives an entry its location and
// chooses the entry to connect to.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class clistbox;
}

namespace torq::shell::ui {

// Opened modally by the Connect form with one argument, the list's table
// name; returns nothing. Choosing an entry writes its number into the
// list's `company`; cancelling writes 0. A name that is not one of the
// three lists does not open the form.
class co_setup : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    co_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Entry, company name and location of each of the 25 entries.
    framework::ui::clistbox* entries() const { return entries_; }
    // Selects entry 1 to 25 in the list.
    void select(int entry);
    // The folder picker for the selected entry: a folder that holds a
    // company database becomes its location at once; another is refused
    // with the DIRECTORY message.
    void pickFolder();
    // Connects to the selected entry (nothing without one) and closes.
    void choose();
    // Closes with no entry chosen; so do Esc and the close box.
    void cancel();

  protected:
    void Destroy() override;

  private:
    void fill();

    bool chosen_ = false;
    QString table_;
    framework::ui::clistbox* entries_;
};

}  // namespace torq::shell::ui
