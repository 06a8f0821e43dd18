// The payroll file editor `misc/py721`, "Modify Payroll File": one payroll
// file's dates and its lines with their eight totals; a line added from the
// employee's defaults, changed in the data entry box and the line details
// panel and accepted, looked at read-only or removed; the file's three dates
// changed together; the payroll manager's and the employee's notes, the
// memos, the salary-advance history of an open line with the outstanding
// advances report, and the buttons of the imports.
#pragma once

#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
#include "platform/value/value.h"

class QGroupBox;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class ceditbox;
class cgrid;
class clabel;
class ctextbox;
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui
namespace torq::payroll {
class TaxYearTable;
}

namespace torq::payroll::ui {

// Modal; its argument is the payroll number (none, or not a text: the
// number "NO-PAYROLL", which no file has). Returns nothing. The list reads
// its rows a window at a time; every write goes through the payroll rules,
// each in its unit of work, and the file's header is read afresh by each,
// so a file registered or posted meanwhile refuses the change with a
// message. Typed values not yet accepted are asked about before they are
// dropped (leaving the line, Cancel, Close, Esc).
class py721 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    enum class State { browse, adding, modifying, inquiring, dates };

    py721(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~py721() override;
    // What a step of the editor or of an import it ran did, kept on the
    // status bar as the editor comes forward again.
    void noteSaved(const QString& what);
    bool Init() override;
    bool QueryUnload() override;

    State state() const { return state_; }
    bool fileLocked() const { return locked_; }
    bool hasFile() const { return hasFile_; }

    // --- the steps, as the buttons run them ----------------------------------
    // get_payroll_file_details: the lock read afresh, the list and the
    // totals refilled, the buttons set.
    void get_payroll_file_details();
    void newLine();        // the add button "..."
    void accept();         // Accept, in the adding or modifying state
    void modify();         // Modify on the selected row
    void inquire();        // a double-click on a row
    void deleteLine();     // Delete, without a question
    void cancel();         // Cancel or Return: asks before dropping typed values
    void reset();          // the reset after Accept, Cancel and Return
    void startDates();     // the date button
    void chooseHoliday();  // "..." beside "Statutory Holiday Pay"
    void printAdvances();  // the outstanding advances report
    // The commission import: the chooser misc/py721c, the question, then
    // the import in one unit; the status bar says what it imported.
    void importCommissions();
    // The commission payable report (PA303) of the selected line.
    void printCommissions();
    // The "Piece Work Entry" box of a line being modified: the line's
    // entries taken out of the boxes, misc/py723 opened, the entries as
    // they are then stored put back and the box recomputed; writes nothing.
    void pieceWorkEntry();
    // The preview while the clerk types (updatehours): writes nothing.
    void updatehours();
    // Loads the list's row `row` (0-based) into the data entry box.
    void loadRow(int row);

    // What `today` and the user's name are for the date checks; tests set
    // their own.
    std::function<Date()> today = [] { return Date::today(); };
    // How long Accept leaves the computed amounts to be read (a key ends
    // the wait sooner); 0 leaves no wait.
    int readingPauseMs = 1500;

    // --- the controls ---------------------------------------------------------
    framework::ui::ctextbox* payrollNo = nullptr;
    framework::ui::ctextbox* creationDate = nullptr;   // py304
    framework::ui::ctextbox* depositDate = nullptr;    // py306
    framework::ui::ctextbox* payEndingDate = nullptr;  // py305
    framework::ui::ccommandbutton* cmdDates = nullptr;
    framework::ui::cgrid* lines = nullptr;
    // Salary, commission, benefit, bonus, vacation, advance, other, total.
    std::array<framework::ui::ctextbox*, 8> totals{};

    // The data entry box.
    framework::ui::ccombobox* cmb101 = nullptr;  // "Emp No."
    framework::ui::ctextbox* employeeName = nullptr;
    framework::ui::ctextbox* hours = nullptr;
    framework::ui::ctextbox* salary = nullptr;
    framework::ui::ctextbox* plus = nullptr;
    framework::ui::ctextbox* commission = nullptr;
    framework::ui::ctextbox* benefit = nullptr;
    framework::ui::ctextbox* bonus = nullptr;
    framework::ui::ctextbox* other = nullptr;
    framework::ui::ctextbox* rate = nullptr;
    framework::ui::ccombobox* payCode = nullptr;
    framework::ui::ctextbox* advanceRepaid = nullptr;  // py445 "DEDUCT"
    framework::ui::ctextbox* vacationShown = nullptr;  // py432 "Vacation"
    framework::ui::ctextbox* advancePaid = nullptr;    // py457 "Advance"
    framework::ui::ccheckbox* severance = nullptr;
    framework::ui::ccommandbutton* cmdHoliday = nullptr;
    framework::ui::ccheckbox* chkUpdateDetail = nullptr;  // show the factors

    framework::ui::ccommandbutton* cmdNew = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdModify = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;
    framework::ui::ccommandbutton* cmdPayrollMemo = nullptr;
    framework::ui::ccommandbutton* cmdEmployeeMemo = nullptr;
    framework::ui::ccommandbutton* cmdTimeClock = nullptr;
    framework::ui::ccommandbutton* cmdCommissionReport = nullptr;
    framework::ui::ccommandbutton* cmdCommissionPrint = nullptr;
    framework::ui::ccommandbutton* cmdAdvances = nullptr;

    framework::ui::ceditbox* managerNotes = nullptr;   // de2i4
    framework::ui::ceditbox* employeeNotes = nullptr;  // py1g1

    // The line details panel cntDetails.
    QGroupBox* cntDetails = nullptr;
    std::array<framework::ui::ctextbox*, 4> lineHours{};  // 1.0 x to 2.5 x
    framework::ui::ctextbox* vacationDays = nullptr;
    framework::ui::ctextbox* holidayDays = nullptr;
    // By Override: the amount and its override box.
    std::array<framework::ui::ctextbox*, kOverrideCount> overrideAmount{};
    std::array<framework::ui::ccheckbox*, kOverrideCount> overrideBox{};
    framework::ui::ctextbox* unionFees = nullptr;
    framework::ui::ctextbox* insurance = nullptr;
    framework::ui::ctextbox* rrsp = nullptr;
    framework::ui::ctextbox* donations = nullptr;
    framework::ui::ctextbox* savingsBonds = nullptr;
    framework::ui::ctextbox* healthFund = nullptr;
    framework::ui::ctextbox* garnisheed = nullptr;
    framework::ui::ctextbox* otherDeduction = nullptr;
    framework::ui::ctextbox* parental = nullptr;  // QPIP, shown only
    framework::ui::ctextbox* loan = nullptr;
    framework::ui::ctextbox* net = nullptr;
    framework::ui::ccheckbox* chkPieceWork = nullptr;

    // The salary-advance history and balance.
    framework::ui::cgrid* advanceHistory = nullptr;
    framework::ui::clabel* advanceBalance = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void buildEntryBox(QWidget* parent, class QGridLayout* grid);
    void buildDetails();
    void setBrowseButtons();
    void showTotals();
    void clearEntryBox();
    void enableEntryBox(bool on);
    void enableDetails(bool on);
    void showPanel();
    void showDetails(const PayrollLineDetails& line);
    void showAdvances(const std::string& employee);
    void clearAdvances();
    bool dateAccepted(framework::ui::ctextbox& box);
    void afterDate(framework::ui::ctextbox& box);
    void endDates();
    void overrideClicked(size_t which);
    void vacationLeft();
    void writeManagerNotes();
    void writeEmployeeNotes();
    void openMemo(const QString& kind);
    void openNamed(const QString& name);
    void showFactors(const Detail2Factors& factors);
    // What a line is written with; none, once the clerk is told why, when
    // the deduction figures could not be read.
    std::optional<LineCalculation> lineCalculation(bool showFactors);
    void pauseForReading();
    bool boxesValid();
    LineHours hoursOnScreen() const;
    LineEarnings earningsOnScreen() const;
    LineEdit editOnScreen() const;
    std::string shownEmployee() const;

    std::string company_;
    std::string number_;
    bool hasFile_ = false;
    bool locked_ = false;
    bool pieceWork_ = false;  // de001.de1b5
    State state_ = State::browse;
    std::optional<LineSnapshot> loaded_;  // the line as Modify read it
    PayrollLineDetails shownLine_;
    std::unique_ptr<TaxYearTable> figures_;
    QString figuresRefusal_;
};

// "Payroll Memo and/or Notes" and "Employee Memo and/or Special Payroll
// Manager Notes".
extern const char* const kPayrollMemoTip;
extern const char* const kEmployeeMemoTip;
extern const char* const kDropLineQuestion;

void registerPy721Form(framework::ui::FormRegistry& forms);

// A payroll line as the editor opens its own screens on it: the file's
// number and register number, the employee, the name the editor shows and
// the line's rate (two decimals); the first line of the company's files,
// for the openings the walk over every screen makes. Nothing without one.
struct PayrollLineOpening {
    QString number, registerNumber, employee, name, rate;
};
std::optional<PayrollLineOpening> firstPayrollLine(const framework::ui::FormContext& context);

}  // namespace torq::payroll::ui
