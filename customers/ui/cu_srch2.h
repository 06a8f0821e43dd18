// The service and parts customer look-up cu_srch2 (form frm_cust): a modal
// form that service, parts, appointment and receivable screens open with a
// mode text. It searches the customer records (in the inter-company modes
// the second company's, beside the connected company's own service
// customers), lists the vehicle stock, shows the chosen record's details,
// and hands back a customer number, "!" and a customer number, "+" and a
// vehicle id, "?" or "EXIT"; in five modes a choice first opens the
// customer master or ship-to screen through the form registry.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "customers/lookup_vehicles.h"
#include "customers/service_search.h"
#include "customers/ui/lookup_screen.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccontainer;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// Opened modally with one argument, the mode (compared exactly). Returns the
// prepared result, else "EXIT". Needs the context's application object and
// location, or refuses to start. In an inter-company mode whose second
// company's tables cannot be opened it says so, naming the folder, and
// closes with "EXIT". Reads without locks; the lists are snapshots of the
// last search and the detail panel re-reads the record at each selection,
// ignoring deleted ones.
class CU_SRCH2 : public CustomerLookupScreen {
    Q_OBJECT

  public:
    CU_SRCH2(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's properties.
    QString lcvin;          // the result being prepared
    bool lrelease = false;  // a search or "DISPLAY ALL" has built the lists

    // --- the form's methods ---------------------------------------------
    void getdefaultsearch();
    // Runs the main search and the service search when the key is not
    // blank, then moves the focus.
    void searchrecords();
    void calc_vehicles();
    // With `status` (any text): nothing listed yet; without: the rows of Custs.
    void queryhitcount(const std::optional<QString>& status = std::nullopt);
    // The hidden buttons: the main search and the service search.
    void search();
    void searchService();
    void displayAll();
    // A double-click on a row of a customer list or of the vehicle list.
    void chooseRow(framework::ui::cgrid* list);
    void chooseVehicle();
    // A click on the Service or the Parts box (its state already changed).
    void clickDatabase();
    // A click on the heading over column `column` (1 vin, 2 name, 3
    // address, 4 vehicle, 5 salesperson) of the main or the service list.
    void sortBy(framework::ui::cgrid* list, int column);
    void add();

    // The rows the lists show.
    const std::vector<ServiceRow>& shownRows() const { return shown_; }
    const std::vector<ServiceRow>& tradeRows() const { return trade_; }
    const std::vector<ServiceRow>& serviceRows() const { return serviceShown_; }

    // The option of a search key.
    QRadioButton* option(SearchKey key) const;

    // --- controls ---------------------------------------------------------
    framework::ui::ccontainer* cntDatabase = nullptr;
    framework::ui::ccheckbox* chkService = nullptr;
    framework::ui::ccheckbox* chkParts = nullptr;
    framework::ui::ccheckbox* chkSalesCustomer = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;
    framework::ui::ccommandbutton* Command2 = nullptr;
    framework::ui::ccommandbutton* Command3 = nullptr;  // "DISPLAY ALL"
    framework::ui::cgrid* lstResults = nullptr;
    framework::ui::cgrid* lstResultsTRADE = nullptr;
    framework::ui::cgrid* lstResultsSRV = nullptr;
    framework::ui::cgrid* lstResultsVEHICLES = nullptr;
    // The headings that sort: lblVIN, Label5, Label6, Label7, Label9 over
    // the main list; Label40, Label41, Label42, Label44, Label46 over the
    // service list.
    std::array<framework::ui::ccommandbutton*, 5> headers{};
    std::array<framework::ui::ccommandbutton*, 5> serviceHeaders{};

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setUpMode();
    void setHeading();
    bool openSecondCompany();
    SearchKey chosenKey() const;
    framework::ui::ctextbox* holderOf(SearchKey key) const;
    KindBoxes kinds() const;
    // After a search or "DISPLAY ALL": how many customers it reached the
    // boxes keep out of the list, why, and how to reach them (the one
    // customer by name when the list is empty); empty when none.
    QString leftOutHint(bool afterDisplayAll) const;
    ServiceSearchContext searchContext() const;
    void fillList(const char* alias, framework::ui::cgrid* list,
                  const std::vector<ServiceRow>& rows);
    void selectFirst();
    void showDetail(framework::ui::cgrid* list);
    const std::vector<ServiceRow>& rowsOf(const framework::ui::cgrid* list) const;
    std::optional<ServiceRow> selectedRow(framework::ui::cgrid* list) const;
    // Opens `form` with `argument`, standing aside while it is open.
    void openAside(const QString& form, const QStringList& argument);
    void prepare(const QString& result);
    void finish();

    bool interCompany_ = false;
    std::string customerPrefix_;  // of cu001 and cu002: gcintercompanyap in the IC modes
    std::string stockPrefix_;
    QString typed_;                  // the text of the main search just run, for the service search
    std::vector<ServiceRow> custs_;  // Custs
    KindLeftOut leftOut_;            // of the last search or DISPLAY ALL
    std::vector<ServiceRow> shown_;  // Custs or tmp_SORTx1
    std::vector<ServiceRow> trade_;  // CustsTRADE
    std::vector<ServiceRow> service_;       // CustsSRV
    std::vector<ServiceRow> serviceShown_;  // CustsSRV or tmp_SORTx2
};

// Adds the look-up to a form registry as "misc/cu_srch2".
void registerCuSrch2Form(framework::ui::FormRegistry& forms);
// The main-menu entry "Service Customers" (group "Service"): the look-up in
// "SERVICE_EDIT", whose double-click opens the service customer master on
// the customer and whose Add opens it on a new customer.
void registerCuSrch2Screens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
