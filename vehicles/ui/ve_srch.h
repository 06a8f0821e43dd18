// The wholesale-invoice search ve_srch ("Customer Search Utility -
// {Wholesale Invoice No.}"): the records carrying a wholesale invoice number,
// found by number, buyer company or VIN, or all of them from the highest
// number down; a double-click hands the number back.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/wholesale_invoice.h"

class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccommandbutton;
class coptiongroup;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened modally without an argument; returns the chosen row's invoice
// number, or the empty text when closed without a choice.
class VE_SRCH : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE_SRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void searchEntered();  // Enter in the search box, or a click on an option
    void searchAll();
    void chooseSelected();

    const std::vector<InvoiceRow>& listedRows() const { return rows_; }

    framework::ui::ctextbox* txtSearchKey = nullptr;
    framework::ui::coptiongroup* optSearchBy = nullptr;
    framework::ui::ccommandbutton* cmdSearchAll = nullptr;
    framework::ui::clabel* lblCount = nullptr;
    QTableWidget* lstResults = nullptr;

  private:
    void showRows(std::vector<InvoiceRow> rows);

    std::string company_;
    long long recordCount_ = 0;
    bool searched_ = false;  // a search or "Search ALL" has listed the invoices
    std::vector<InvoiceRow> rows_;
};

}  // namespace torq::vehicles::ui
