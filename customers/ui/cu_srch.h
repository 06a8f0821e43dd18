// The sales and accounting customer look-up cu_srch (form frm_cust): a
// modal form that any screen opens with a mode text; it searches the
// customer records, shows the chosen record's details, and either hands
// back the customer number, a special account or "EXIT", or in the menu
// modes opens the next screen itself (master form, receivable inquiry,
// order inquiry) through the form registry.
#pragma once

#include <QVariant>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "customers/customer_search.h"
#include "customers/ui/lookup_screen.h"
#include "framework/ui/cbaseform.h"

class QAbstractButton;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccontainer;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// Opened modally with one optional argument, the mode (a text; anything
// else counts as none). Returns, for a given mode: the chosen customer
// number (17 characters), a special account value padded to 17, or "EXIT";
// without a mode, true. Needs the context's application object and
// location, or refuses to start. Reads without locks; the lists are a
// snapshot of the last search and the detail panel re-reads the record at
// each selection. Shows no message but the display-all question; a search
// key that finds nobody, and the customers without a vehicle a search
// leaves out, are said on the status bar.
class CU_SRCH : public CustomerLookupScreen {
    Q_OBJECT

  public:
    CU_SRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's properties.
    QString lcvin;           // the value to hand back
    bool lrelease = false;   // a search has built the lists
    QString lcprintername;   // emptied on opening
    QString vehiclestatus1;  // the status letter of the lists

    bool hasMode() const { return hasMode_; }

    // --- the form's methods ---------------------------------------------
    void getdefaultsearch();
    void showoptions();
    // With `status` (any text): nothing listed yet; without: the rows of Custs.
    void queryhitcount(const std::optional<QString>& status = std::nullopt);
    void searchrecords();
    // The search (the hidden button "Search") and "DISPLAY ALL".
    void search();
    void displayAll();
    // A double-click on a row of `list` (either list).
    void chooseRow(framework::ui::cgrid* list);
    // A right-click on a row of `list`.
    void rightClick(framework::ui::cgrid* list);
    // A click on the header over list column `column` (1-based).
    void sortBy(int column);
    // A click on period box `box` (1 "Today" ... 6 "All").
    void clickPeriod(int box);
    // A click on a basis box (the box's state has already changed).
    void clickBasis(framework::ui::ccheckbox* box);
    // A click on a special-account box.
    void clickAccount(framework::ui::ccheckbox* box);
    // Enter in the R.O. number box.
    void findRepairOrder();
    // The Add button.
    void add();
    // The quotation register: Print previews it (or writes the export file
    // when lcprintername is set), Export asks for the file's name, writes it
    // and closes the look-up, Import does nothing.
    void print();
    void exportRegister();
    void import();
    // The chart buttons: Command7 line, Command8 bar, Command9 pie.
    void drawChart(int button);
    // The ticked period box's text, "{Last Month}"; "" when none is ticked.
    QString periodText() const;

    // The rows the lists show.
    const std::vector<LookupRow>& shownRows() const { return shown_; }
    const std::vector<LookupRow>& tradeRows() const { return trade_; }

    // --- controls ---------------------------------------------------------
    framework::ui::ccheckbox* chk_cobuyer = nullptr;
    std::array<framework::ui::ccheckbox*, 6> Check{};  // Check1 ... Check6
    framework::ui::ccontainer* cntIndex = nullptr;
    framework::ui::ccheckbox* chkAsOfDate = nullptr;
    framework::ui::ccheckbox* chkLastUpdated = nullptr;
    framework::ui::ccombobox* cmbSman = nullptr;
    framework::ui::ccontainer* cntAR = nullptr;
    framework::ui::ccheckbox* chkCOD = nullptr;
    framework::ui::ccheckbox* chkMisc = nullptr;
    framework::ui::ccheckbox* chkCIA = nullptr;
    framework::ui::ccheckbox* chkInternal = nullptr;
    framework::ui::ccheckbox* chkSalesCustomer = nullptr;
    framework::ui::ctextbox* txtRO = nullptr;
    framework::ui::clabel* lblRO = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdImport = nullptr;
    framework::ui::ccommandbutton* cmdExport = nullptr;
    framework::ui::ccommandbutton* Command7 = nullptr;
    framework::ui::ccommandbutton* Command8 = nullptr;
    framework::ui::ccommandbutton* Command9 = nullptr;
    // Select takes the selected row as a double-click does; Cancel closes
    // the look-up as its window's close does.
    framework::ui::ccommandbutton* cmdSelect = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;
    framework::ui::ccommandbutton* Command3 = nullptr;
    framework::ui::cgrid* lstResults = nullptr;
    framework::ui::cgrid* lstResultsTRADE = nullptr;
    std::array<framework::ui::ccommandbutton*, 6> headers{};  // lblVIN ... lblSMAN

    // The key option of a search key.
    QRadioButton* option(SearchKey key) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setUpMode();
    void buildSalespeople();
    SearchContext searchContext() const;
    SearchRequest request() const;
    SearchKey chosenKey() const;
    void bind(const SearchResult& result);
    void fillList(const char* alias, framework::ui::cgrid* list,
                  const std::vector<LookupRow>& rows);
    void afterSearchFocus();
    void showDetail(framework::ui::cgrid* list);
    // The row of `list` chosen by the user: the first selected; nullopt
    // when none.
    std::optional<LookupRow> selectedRow(framework::ui::cgrid* list) const;
    // Opens `form` with `argument`, standing aside while it is open.
    void openAside(const QString& form, QVariant argument);
    // The master form of the company's dealer type; empty for none.
    QString masterForm() const;
    bool periodsEnabled() const;
    long long tableCount();
    // Where customers are added, while the company has none and this mode
    // offers no Add; empty otherwise.
    QString noCustomerHint();
    // After a search or "DISPLAY ALL": how many customers without a vehicle
    // it kept out of the lists and what lists them (the one customer by
    // name when the list is empty); empty when none.
    QString leftOutHint() const;
    void finish();

    bool hasMode_ = false;
    std::vector<LookupRow> custs_;  // Custs
    KindLeftOut leftOut_;           // of the last search or DISPLAY ALL
    std::vector<LookupRow> shown_;  // what the main list shows (Custs or a sorted copy)
    std::vector<LookupRow> trade_;  // CustsTRADE
};

// Adds cu_srch to a form registry.
void registerCuSrchForm(framework::ui::FormRegistry& forms);
// The main-menu entries that open the look-up in the modes the main menu
// gives: the customer and deal master, the showroom quotations and the
// sales inquiry (group "Sales"), and the customer inquiry ("AR INQUIRE",
// group "Accounting").
void registerCuSrchScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
