// The deal-form catalogue screen `misc/ps100` (form frm_ps001, "Form
// Selection"): every catalogue row of ps001 in tag PS001A order, with the
// mark that offers the form for printing, and the company-wide offsets of
// the forms positioned by offsets. Each cell is written into the shared
// table, under its row's lock, as the user leaves it.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

class frm_ps001 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // Modal, no argument, no result.
    frm_ps001(const framework::ui::FormContext& context, QVariant* argument);
    // Says "Please ensure that your CONNECT information in SETUP is properly
    // defined" when the company location list is empty, and opens all the
    // same.
    bool Init() override;

    // The grid's columns: the untitled mark, "Form Name", "Type", "Top of
    // Form" and "Left Margin". The offsets are editable on a row whose page
    // code is "*" and read-only, on light yellow, on any other.
    framework::ui::cgrid* grdForms = nullptr;

  private:
    // The position of a ps001 field among the grid's row values.
    int ps001Index(const std::string& field) const;
    // A cell of column `column` (1-based) of the current row was entered.
    void cellEntered(int column);
};

// Adds misc/ps100 and the catalogue's two maintenance forms to a form
// registry, and their entries to the Sales group.
void registerDealFormCatalogue(framework::ui::FormRegistry& forms);
void registerDealFormCatalogueScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
