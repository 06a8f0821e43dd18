// The financial statement setup screen `gl_frm500` (misc/gl500, "Balance
// Sheet" and "Profit & Loss Statement" on the Accounting page, opened with
// "B" or "P"): the statement's format, year and period, budget, foreign
// exchange, inventory, consolidation through the chooser misc/cons_frm,
// year to date, several periods, the last year, the department, the
// comparison of two period ranges, the override of deal posting dates, the
// file boxes and the e-mail. OK starts the statement program of the choices
// with its parameter list and closes the screen; "+SEARCH " opens
// misc/gl500x with the choices while the setup waits hidden. Writes no table.
#pragma once

#include <QVariant>
#include <filesystem>
#include <string>

#include "framework/ui/cbaseform.h"

class QGroupBox;
class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class clabel;
class ccommandbutton;
class coptiongroup;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::framework {
class RunRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::glreports::ui {

// The values the setup hands the statement programs.
struct StatementChoices {
    bool balanceSheet = true;  // lccaller "B"
    int period = 1;
    std::string format = "D";  // "S" summary, "D" complete
    std::string yearCode = "CY";
    std::string foreignExchange = "NO", inventory = "NO", budget = "NO";
    std::string department;
    std::string locations;  // lcconsolidate
    int previousYear = 0, yearToDate = 1, multiplePeriods = 0;
    bool pdf = false, spreadsheet = false;
    std::string file;
    std::string email;
    bool postingOverride = false;
    bool compare = false;
    std::string fromYear = "CY", toYear = "CY";
    int from1 = 1, to1 = 1, from2 = 1, to2 = 1;
};

// "progs/balance", "progs/profit", "progs/balancex", "progs/profitx",
// "progs/balancey" or "progs/profity": comparison before several periods.
std::string statementProgram(const StatementChoices& choices);
// The statement a program prints, in the user's words.
std::string statementProgramName(const std::string& program);
// The program's parameters by position.
QVariantList statementParameters(const StatementChoices& choices);
// The twelve values "+SEARCH " hands misc/gl500x.
QVariantList searchValues(const StatementChoices& choices);

class gl_frm500 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // `argument`: "B" (or anything not a text) the balance sheet, any other
    // text the profit and loss statement.
    gl_frm500(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::clabel* Label7 = nullptr;
    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    QRadioButton *opt_summary = nullptr, *opt_detail = nullptr;
    framework::ui::coptiongroup* Optiongroup2 = nullptr;
    QRadioButton *opt_cyr = nullptr, *opt_lyr = nullptr, *option1 = nullptr, *option2 = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::ccheckbox* chkBudget = nullptr;
    framework::ui::clabel* lblBudget = nullptr;
    framework::ui::ccheckbox* chkForeignExchange = nullptr;
    framework::ui::ccheckbox* chkInventory = nullptr;
    framework::ui::ccheckbox* chkConsolidate = nullptr;
    framework::ui::ccheckbox* chkYearToDate = nullptr;
    framework::ui::ccheckbox* chkMultiplePeriods = nullptr;
    framework::ui::ccheckbox* chkDisplayPreviousYear = nullptr;
    framework::ui::ccombobox* cmbDepartmentCode = nullptr;
    framework::ui::ccheckbox* chkCompare = nullptr;
    QGroupBox* fraCompare = nullptr;
    framework::ui::coptiongroup *OptiongroupFROM = nullptr, *OptiongroupTO = nullptr;
    framework::ui::cspinner *spn_periodFROMx1 = nullptr, *spn_periodTOx1 = nullptr;
    framework::ui::cspinner *spn_periodFROMx2 = nullptr, *spn_periodTOx2 = nullptr;
    QGroupBox* boxOVERRIDE = nullptr;
    framework::ui::clabel* lblUse = nullptr;
    framework::ui::ccheckbox* chkOVERRIDE = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccommandbutton* cmd_Preview = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // The folder of SIGNATURE.JPG for the e-mail; the program's graphics
    // folder unless a test sets it.
    std::filesystem::path graphicsFolder;

    // The screen's properties.
    std::string lccaller = "B";
    std::string lcconsolidate;
    std::string lcprintername;
    bool llemail = false;

    // The handlers, as a user's action runs them.
    void clickOK();
    void clickConsolidate();
    void clickCompare();
    void clickSearch();

    // The values the controls stand for.
    StatementChoices choices() const;
    bool overrideOffered() const { return overrideOffered_; }

  protected:
    // Starts the program with its parameters; true when it ran (the screen
    // then closes), false when it is not available or the user cancelled
    // its run.
    virtual bool startProgram(const std::string& program, const QVariantList& parameters);

  private:
    void showComparison(bool shown);
    bool overrideOffered_ = false;
};

// Registers misc/gl500 (and the chooser misc/cons_frm).
void registerGl500Forms(framework::ui::FormRegistry& forms);
// Puts "Balance Sheet" ("B") and "Profit & Loss Statement" ("P") on the
// Accounting page.
void addGl500Screens(shell::ScreenRegistry& screens);

}  // namespace torq::glreports::ui
