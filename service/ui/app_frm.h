// The service appointment book APP_FRM ("Service Appointments"): one bay's
// day as 68 quarter-hour slot boxes beside the entry panel of one
// appointment, with the day and bay navigation, the customer and stock-
// vehicle look-ups, save, delete, cut and paste and the operation-code
// entry. The rules it applies live in service/appointment_book.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "service/app_prints.h"
#include "service/appointment_book.h"
#include "service/schedule_list.h"
#include "service/work_in_progress.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Opened modally without arguments; returns nothing. Needs the context's
// application object (company, user, location and folder globals) and
// location, or refuses to start. The grid is a snapshot of `ap002` as last
// drawn; every store re-tests the slots against the table inside its own
// unit of work (appointment_book.h), so a refusal can come from another
// workstation's booking, and the day is then drawn again. Copy / Cut only
// holds the appointment; Paste moves it; until then the table is untouched.
class APP_FRM : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    APP_FRM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // Closing asks before an entry typed since its slot was chosen is dropped.
    bool QueryUnload() override;

    // --- screen state -----------------------------------------------------
    int lncurrentbay = 1;
    Date shownDate;  // the day in txtDate
    long long color1 = 0, color2 = 0, color3 = 0;
    bool auto_on = false;
    bool modify_flg = false;
    bool newcust = false, newcustic = false;
    long long lnseqno = 0;
    QString ccustno;
    long long lnrecno = 0;  // the row held by Copy / Cut
    bool llclearfields = false;
    int calendarmonth = 0, calendaryear = 0;
    Decimal ndealerlaborrate;
    Decimal ndealernet01, ndealernet02, ndealernet03, ndealernet04;
    Decimal nbudgetx1, nbudgetx2, nbudgetx3;

    const std::vector<Bay>& bays() const { return bays_; }
    const DayGrid& grid() const { return grid_; }
    // The `ap002` row shown on the panel; 0 for a new appointment.
    long long shownRow() const { return shownRow_; }
    // The panel colour (background of txtColor).
    long long panelColour() const { return panelColour_; }
    void setPanelColour(long long colour);
    // The colour a slot box is painted in.
    long long slotColour(int n) const;

    // Replaces the system colour dialog (tests); returns the pick or none.
    std::function<std::optional<QColor>(const QColor&)> colourPicker;
    // Previews the internal copy through the named layout over the print
    // cursors the preparation left (replaceable by tests).
    std::function<void(const std::string& layout)> previewInternalCopy;

    // --- the board --------------------------------------------------------
    void clear_form(const QString& mode = QString());
    void clear_schedule();
    void get_schedule();
    void update_timeslots(long long row, const QString& source, const QString& action);
    void get_appointment(long long row);
    bool conflictcheck(const QString& time);
    bool conflictupdatecheck(const QString& time);
    void assigncolor(const QString& time);
    void slotClicked(int n);
    void dayReload();
    void switchBay(int n);
    void previousDate();
    void nextDate();
    void previousBay();
    void nextBay();
    void previousMonth();  // Command15
    void nextMonth();      // Command16
    void pickColour();     // cmdColor

    // --- the panel services -----------------------------------------------
    void rebuildMakes();
    void rebuildModels();
    void makeEntered();  // cmbMake receives the focus
    void makeLeft();     // cmbMake loses it
    void setCylinders(long long stored);
    void vehicleSearch();
    void customerHistory();  // cmdToggleView1
    void vinHistory();       // cmdToggleView2
    void partsRequired();

    // --- the entry ----------------------------------------------------------
    void customerSearch();
    void customerSearchIC();
    bool save();
    void opCodeEntry();
    void deleteAppointment();
    void copyCut();
    void paste();
    void cancel();
    void durationLeft();
    // The "Order" button: the appointment shown becomes a repair order.
    void order();
    // The month calendar and the appointment list of the grid's day.
    void calc_calendar();
    void calendarDayClicked(int cell);  // 0 .. 41
    void get_schedule_list(const QString& ctypex);
    void refresh_schedule_list();
    void setListMode(ListMode mode);
    void listClicked(int line);
    void listDoubleClicked(int line);
    ListMode listMode() const { return listMode_; }
    int calendarMonth() const { return calendarmonth; }
    int calendarYear() const { return calendaryear; }

    // --- work in progress (app_frm_wip.cpp) --------------------------------
    // The pending sales, pending stock and approval lists rebuilt.
    void get_pending_ro();
    // The "NEW" and "30+DAYS" stock lists rebuilt: once, as the "Work in
    // Progress" page first shows (a large stock takes a while to sort into
    // the two, and most visits of the book never look at them).
    void get_vehicles_instock();
    void takePendingSale();                     // double-click on lstResultsPending
    void takePendingStock();                    // double-click on lstResultsPendingSTOCK
    void removePending(bool stock);             // right-click on either pending list
    void approvePending();                      // double-click on lstResultsApproval
    void openStockVehicle(QTableWidget* list);  // double-click on a stock list
    const std::vector<PendingLine>& pendingSalesLines() const { return pendingSales_; }
    const std::vector<PendingLine>& pendingStockLines() const { return pendingStock_; }
    const std::vector<PendingLine>& approvalLines() const { return approvals_; }
    const StockLists& stockLists() const { return stockLists_; }

    // --- the day summary ----------------------------------------------------
    void ro_calc_summary();
    void budgetClicked();  // lblBudget

    // --- the to-do memo and the prints --------------------------------------
    void showTodoMonth(const QString& key);
    void leaveTodoMemo();  // edtToDoList loses the focus
    void previousTodoMonth();
    void nextTodoMonth();
    void printDay();
    void printOpenAppointments();
    void printOpenRepairOrders();
    void printTodoMonth();
    void printTodoYear();
    // Previews a print's layout over `header1` and `detail1` (replaceable
    // by tests).
    std::function<void(const std::string& layout)> previewPrint;

    // --- controls -----------------------------------------------------------
    QTableWidget* lstResultsPending = nullptr;
    QTableWidget* lstResultsPendingSTOCK = nullptr;
    QTableWidget* lstResultsApproval = nullptr;
    QTableWidget* lstNewVehiclesSTOCK = nullptr;
    QTableWidget* lstOtherVehiclesSTOCK = nullptr;
    framework::ui::ccombobox* cmbTECHNICIAN = nullptr;
    QLabel* txtINpercentage = nullptr;
    QLabel* txtCPpercentage = nullptr;
    QLabel* txtWRpercentage = nullptr;
    QLabel* lblBudget = nullptr;
    QPushButton* cmdPrevToDoList = nullptr;
    QPushButton* cmdNextToDoList = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintOPEN = nullptr;
    QPushButton* cmdPrintOPENRO = nullptr;
    QPushButton* cmdPrintToDoList = nullptr;
    QPushButton* cmdPrintToDoListYear = nullptr;
    // The pages beside the day: "Appointment" (the entry), "Calendar" (with
    // the to-do memo), "Day's List" (with its prints), "Work in Progress".
    framework::ui::cpageframe* pgfSide = nullptr;
    std::vector<QLineEdit*> slotBoxes;  // Text1 ... Text68
    std::vector<QLabel*> timeLabels;    // Label1 ... Label34
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtAppTime = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblBay = nullptr;
    QLineEdit* txtBayDesc = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblAdvisor = nullptr;
    QLabel* lblOpenClosed = nullptr;
    QLabel* lblStockNo = nullptr;
    QLineEdit* txtVIN = nullptr;
    QLineEdit* txtStockNo = nullptr;
    QLineEdit* txtFName = nullptr;
    QLineEdit* txtInitial = nullptr;
    QLineEdit* txtLName = nullptr;
    QLineEdit* txtCompany = nullptr;
    framework::ui::ctextbox* txtTelRes = nullptr;
    framework::ui::ctextbox* txtTelBus = nullptr;
    framework::ui::ctextbox* txtTelOther = nullptr;
    QSpinBox* spnYear = nullptr;
    QComboBox* cmbMake = nullptr;
    QComboBox* cmbModel = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbCyl = nullptr;
    framework::ui::ccombobox* cmbTechnician01 = nullptr;
    framework::ui::ccombobox* cmbTechnician02 = nullptr;
    QComboBox* cmbBayDescription = nullptr;
    QPlainTextEdit* edtDesc = nullptr;
    QLineEdit* txtColor = nullptr;
    QSpinBox* txtDuration = nullptr;
    QTableWidget* lstOpCodes = nullptr;
    QLineEdit* txtToDoList = nullptr;
    QPlainTextEdit* edtToDoList = nullptr;
    QPushButton* cmdPrevDate = nullptr;
    QPushButton* cmdNextDate = nullptr;
    QPushButton* cmdPrevBay = nullptr;
    QPushButton* cmdNextBay = nullptr;
    QPushButton* Command15 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdSearchIC = nullptr;
    QPushButton* cmdVehicleSearch = nullptr;
    QPushButton* cmdToggleView1 = nullptr;
    QPushButton* cmdToggleView2 = nullptr;
    QPushButton* cmdPartsRequired1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPaste = nullptr;
    QPushButton* cmdOpCode = nullptr;
    QPushButton* cmdOrder = nullptr;
    QLabel* eMONTH = nullptr;
    QLabel* eYEAR = nullptr;
    std::vector<QPushButton*> calendarCells;  // eSUN1 ... eSAT6, row by row
    QLineEdit* txtPrintDate = nullptr;
    QTableWidget* lstResults = nullptr;
    QPushButton* cmdDay = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdClosed = nullptr;

  protected:
    void Destroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    void buildWorkArea(QWidget* page);
    void startWorkArea();
    WipContext wipContext();
    void fillFromRequest(const db::Cursor& customer, const db::Cursor& deal);
    void fillFromStockRequest(const db::Cursor& vehicle);
    void fillRequestDescription(const RequestItems& items);
    void runPrint(int rows, const char* layout);
    AppPrintContext printContext();
    void openTables();
    void chooseFirstBay();
    void paintSlot(int n);
    void repaintGrid();
    void showOperationLines();
    void loadTechnicians();
    // A technician list may hold thousands of rows: its width comes from a
    // fixed number of characters rather than from measuring every row.
    static void sizeTechnicianList(QComboBox& box);
    void printInternalCopy(const std::string& number);
    void setEntryButtons(bool del, bool sv, bool cancel, bool opCode, bool order, bool copy);
    void setHistoryButtons();
    void warn(const QString& text);
    void fillFromVehicle(const std::string& id);
    void fillFromCustomer(const QString& alias, const QString& number, bool otherCompany);
    // The name, telephone, year, cylinder, stock-number and make, model and
    // type boxes from a customer row (cu001 or cu001x); the V.I.N. and the
    // customer number are the caller's.
    void fillCustomerBoxes(const db::Cursor& customer);
    void afterLookUp();
    void runCustomerSearch(const QString& mode);
    void openHistory(const QString& searchType);
    AppointmentFields entryFields() const;
    int duration() const;
    std::string company() const;
    std::string startTime() const;

    std::vector<Bay> bays_;
    DayGrid grid_;
    long long shownRow_ = 0;
    long long panelColour_ = 0;
    // Who each appointment drawn on the grid is for, by its `ap002` row.
    std::map<long long, QString> slotNames_;
    QString rememberedMake_;
    std::string stockPrefix_;  // gcvehicleinventory
    bool drawNumber_ = false;  // the save draws the appointment's number
    bool started_ = false;
    ListMode listMode_ = ListMode::Day;
    Date printDate_;
    std::vector<ScheduleLine> listLines_;
    std::vector<PendingLine> pendingSales_, pendingStock_, approvals_;
    StockLists stockLists_;
    QWidget* workPage_ = nullptr;  // the "Work in Progress" page
    bool stockListsRead_ = false;
};

// Adds APP_FRM (also as misc/app_frm), APP_FRM2 and APP_FRM1.
void registerAppointmentForms(framework::ui::FormRegistry& forms);
// The appointment book's button on the main menu's Service page.
void addServiceScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
