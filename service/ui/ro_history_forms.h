// The repair-order history screens: the history search `misc/oe_srch2`, the
// history look-up `misc/oe700` with its journal listing, and the invoice
// reprint `misc/oe500`. The rules are in service/oe_srch2 and
// service/ro_history; each screen reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/oe_srch2.h"
#include "service/ro_history.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Shows a layout over a selected cursor; the report previewer unless a test
// sets another.
using LayoutPreview = std::function<void(const std::string& layout, const std::string& alias)>;

// The history search. Opened with the mode text (none: "OEFORM"); answers
// the result text of the chosen document, or "EXIT".
class frm_oesrch2 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_oesrch2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void search();
    void searchrecords();
    void clickRange(DateRange range);
    void clickBasis(bool closed);
    void clickType(bool parts);
    void clickPayables();
    void displayAll();
    void chooseYear(int index);
    void sortBy(int column);
    void chooseResult();

    const HistorySearchMode& mode() const { return mode_; }
    const std::vector<HistorySearchRow>& rows() const { return rows_; }
    DateRange range() const { return range_; }
    // The set open between searches.
    const Generation& tableSet() const { return set_; }

    // Today for the ranges and the year selector; the clock's unless a test
    // sets it before the screen starts.
    Date today;

    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtRO = nullptr;
    QLineEdit* txtVIN = nullptr;
    QLineEdit* txtName = nullptr;
    std::vector<QRadioButton*> optSearch;
    std::vector<QCheckBox*> checks;  // Check1 .. Check7
    QCheckBox* chkRODate = nullptr;
    QCheckBox* chkRODateClosed = nullptr;
    QCheckBox* chkCounter = nullptr;
    QCheckBox* chkPart = nullptr;
    QCheckBox* chkNonInventoryPayables = nullptr;
    QLabel* lblProgress = nullptr;
    QComboBox* cmbServiceAdvisor = nullptr;
    QComboBox* cmbYear = nullptr;
    QPushButton* Command3 = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLabel* lblRecCount = nullptr;

  private:
    void buildLayout();
    void showRows();
    void tickRange(DateRange range);
    void tickType(bool parts);
    void resetfields(QLineEdit* filled);
    void focusList();
    bool askDisplayAll();
    int selectedYear() const;  // 0 for the blank entry
    HistorySearchContext searchContext() const;
    HistorySearchRequest request() const;
    void take(const HistorySearchOutcome& outcome);

    HistorySearchMode mode_;
    DateRange range_ = DateRange::Today;
    Generation set_ = Generation::history();
    std::vector<HistorySearchRow> rows_;
    long long total_ = 0;
    QString lcpart;
};

// The history look-up of one vehicle or customer. Opened with a list of
// three texts: customer number, VIN and search type ("VIN" or "CUSTOMER").
class frm_oe700 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_oe700(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Reprints the document of the grid's current row.
    void cmdPrintClick();
    // The journal listing of the grid's documents in From..To.
    void cmdListClick();

    const std::vector<HistoryGridRow>& oGrid() const { return grid_; }
    const std::string& customername() const { return customerName_; }
    const std::string& customervin() const { return customerVin_; }

    // The year the walk counts down from; the clock's unless a test sets it
    // before the screen starts.
    int currentYear = 0;
    LayoutPreview preview;

    QTreeWidget* Grid1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdList = nullptr;
    QLineEdit* txtDate1 = nullptr;  // From: mm/dd/yyyy, empty for no bound
    QLineEdit* txtDate2 = nullptr;  // To

  private:
    void buildLayout();
    void load_grid(const std::string& customer, const std::string& vin, const std::string& type);

    std::string customer_, vin_, type_;
    std::string customerName_, customerVin_;
    std::vector<HistorySource> sources_;
    std::vector<HistoryGridRow> grid_;
};

// The invoice reprint: the company's closed documents of the history, a
// double-click previews the duplicate copy and the screen stays.
class frmInvoiceList : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmInvoiceList(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void searchByNumber();
    void searchByName();
    void reprintRow(int row);

    const std::vector<ReprintListRow>& rows() const { return rows_; }
    LayoutPreview preview;

    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtLastName = nullptr;
    QPushButton* cmdNumber = nullptr;
    QPushButton* cmdName = nullptr;
    QTreeWidget* grdInvoices = nullptr;

  private:
    void buildLayout();
    void showList(ReprintListKey key, const QString& text);

    std::vector<ReprintListRow> rows_;
};

// The main menu's "R.O. History Search": the history search in
// "COUNTER_SALES_TABLE", whose choice previews the duplicate copy from the
// set its year names.
class frm_historysearch : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_historysearch(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    LayoutPreview preview;
    // The copy of a search answer; false when it names nothing to print.
    bool printAnswer(const QString& answer);
};

// The settings the duplicate copies of the connected company print with.
ReprintSettings companyReprintSettings(framework::ui::cbaseform& form);

void registerRoHistoryForms(framework::ui::FormRegistry& forms);
// "Invoice Reprint" and "R.O. History Search" on the "Service" page.
void addRoHistoryScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
