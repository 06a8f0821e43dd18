// The supplier look-up su_srch (form frm_Supplier_srch, "Supplier Look-Up"):
// searches the company's suppliers as the key is typed, shows the chosen
// supplier's details, and hands the chosen code back to its caller, or
// "EXIT" when it is closed without a choice; for the mode "AP INQUIRE" and
// any mode it does not know it opens the supplier inquiry first.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payables/supplier_lookup.h"

class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccommandbutton;
class coptiongroup;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

// Opened modally with one argument, the caller mode (a text; anything else
// counts as none).
class frm_Supplier_srch : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_Supplier_srch(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QString lccaller;  // the caller mode, empty when none was passed
    QString lcpart;    // the chosen code, empty until a row is double-clicked

    // --- the form's methods ---------------------------------------------
    void searchrecords();  // the search on the key, the option and the card box
    void displayAll();     // "DISPLAY ALL"
    void sortBy(SupplierSort sort);
    void choose();  // the double-click on the list

    const std::vector<SupplierHit>& listedRows() const { return rows_; }

    // --- controls ---------------------------------------------------------
    framework::ui::ctextbox* txtSearchKey = nullptr;
    framework::ui::coptiongroup* optSearch = nullptr;
    framework::ui::ccheckbox* chkCards = nullptr;
    framework::ui::ccommandbutton* cmdDisplayAll = nullptr;
    framework::ui::clabel* lblCount = nullptr;
    QTableWidget* lstSuppliers = nullptr;
    std::vector<framework::ui::clabel*> lblDetails;  // the 22 values, in panel order

  private:
    void showRows();
    void showCount();
    void showDetails();
    void finish(const QString& result);

    std::string company_;
    std::vector<SupplierHit> rows_;
    DetailPanel panel_ = emptyDetailPanel();
    long long onFile_ = 0;
};

// Adds su_srch and misc/su_srch (the same form under both names).
void registerSupplierLookup(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
