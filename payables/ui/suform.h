// The supplier master screen SUFORM over `su001`: every field of the
// supplier record on four pages, a search through the supplier look-up
// (mode "SUFORM"), the check of a new code, the account number of a card
// account kept as its last four characters, and a deletion refused while
// open items, payments or cheques hold the supplier.
#pragma once

#include <QVariant>

#include "framework/ui/master_form.h"

class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

class SUFORM : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opened with "N" + record number (that supplier), or with nothing: the
    // company's first supplier, or a new one when it has none.
    SUFORM(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // The search: the look-up in mode "SUFORM"; the chosen supplier is shown.
    void search();
    int deleteRecord() override;

    QPushButton* cmdSearch = nullptr;

  protected:
    bool checkRecord() override;
    bool mayDelete() override;
    void showEvent(QShowEvent* event) override;

  private:
    std::string company_;
    long long recno_ = 0;
    bool bound_ = false;
    bool shown_ = false;
};

// Adds SUFORM to the forms and to the main menu.
void registerSupplierMaster(framework::ui::FormRegistry& forms);
void addSupplierMasterScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
