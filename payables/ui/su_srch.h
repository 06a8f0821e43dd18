// The supplier look-up su_srch (form frm_Supplier_srch, "Supplier Look-Up"):
// searches the company's suppliers as the key is typed, shows the chosen
// supplier's details, and hands the chosen code back to its caller, or
// "EXIT" when it is closed without a choice; for the mode "AP INQUIRE" and
// any mode it does not know it opens the supplier inquiry first.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/cgrid.h"
#include "payables/supplier_lookup.h"

namespace torq::framework::ui {
class ColumnFit;
class ctextbox;
class clabel;
class ccheckbox;
class ccommandbutton;
class coptiongroup;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

// The look-up's list: the windowed grid, read-only, a whole row selected at a
// time; its cells read as a table's items, by row and column.
class SupplierList : public framework::ui::cgrid {
    Q_OBJECT

  public:
    explicit SupplierList(QWidget* parent);

    // The text a cell shows.
    struct Cell {
        QString value;
        QString text() const { return value; }
    };
    int rowCount() const;
    // The cell's text; none outside the list.
    std::optional<Cell> item(int row, int column) const;
    // The code of the list's row, empty outside the list.
    std::string codeAt(int row) const;

  protected:
    // Reached by Tab or a click with no row chosen, the list chooses its
    // first, so that Enter picks it.
    void focusInEvent(QFocusEvent* event) override;
};

// Opened modally with one argument, the caller mode (a text; anything else
// counts as none).
class frm_Supplier_srch : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_Supplier_srch(const framework::ui::FormContext& context, QVariant* argument);
    ~frm_Supplier_srch() override;
    bool Init() override;
    // The list lets go of its rows before the form's session closes.
    void Destroy() override;

    QString lccaller;  // the caller mode, empty when none was passed
    QString lcpart;    // the chosen code, empty until a row is double-clicked

    // What the status bar says until the first search: the list stays
    // empty until then, under the count's "N Records on file".
    static constexpr const char* kBeforeSearchHint =
        "Type a search key, or press DISPLAY ALL, to list the suppliers.";

    // --- the form's methods ---------------------------------------------
    void searchrecords();  // the search on the key, the option and the card box
    void displayAll();     // "DISPLAY ALL"
    void sortBy(SupplierSort sort);
    void choose();  // the double-click on the list

    // --- controls ---------------------------------------------------------
    framework::ui::ctextbox* txtSearchKey = nullptr;
    framework::ui::coptiongroup* optSearch = nullptr;
    framework::ui::ccheckbox* chkCards = nullptr;
    framework::ui::ccommandbutton* cmdDisplayAll = nullptr;
    framework::ui::clabel* lblCount = nullptr;
    // The ways out by button: the selected row, as a double-click takes it,
    // and none ("EXIT").
    framework::ui::ccommandbutton* cmdSelect = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    SupplierList* lstSuppliers = nullptr;
    std::vector<framework::ui::clabel*> lblDetails;  // the 22 values, in panel order

  private:
    void showRows(std::shared_ptr<framework::ui::RowSource> rows);
    void showCount();
    void showDetails();
    void finish(const QString& result);
    int selectedRow() const;

    framework::ui::ColumnFit* fit_ = nullptr;  // the list's columns within its width
    std::string company_;
    // The search the list shows: its option, trimmed key and card box.
    SupplierSearchBy by_ = SupplierSearchBy::Name;
    std::string key_;
    bool cards_ = false;
    long long listed_ = 0;
    bool searched_ = false;  // a search or DISPLAY ALL has listed the suppliers
    DetailPanel panel_ = emptyDetailPanel();
    long long onFile_ = 0;
};

// Adds su_srch and misc/su_srch (the same form under both names).
void registerSupplierLookup(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
