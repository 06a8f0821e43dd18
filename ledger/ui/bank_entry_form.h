// The base of the two bank entry screens of form gl700_frm, the direct
// cheque and the non-customer receipt: the payee boxes, the bank, period
// and amount boxes, the distribution line editor with its totals, and the
// seven vehicle boxes with their checks and pickers. Each screen lays the
// boxes out, fills the lists and says through BankEntryRules and the hooks
// below where it differs; it writes no table itself.
#pragma once

#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QSpinBox;
class QTreeWidget;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class clabel;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// Where the two screens' line editors differ.
struct BankEntryRules {
    // The company option that enables chkCost and the control-number check.
    int costOption = 0;
    // Cancel and New leave the account box blank (else it keeps its choice).
    bool blankAccountOnClear = false;
    // Accept also wants the payee name and the number box filled.
    bool acceptNeedsPayee = false;
    // No lines total 0.00 and may balance an amount of 0.00 (else the
    // total is shown empty and nothing may be posted without a line).
    bool emptyListBalances = false;
    // Deleting the last line leaves Modify and Delete enabled.
    bool keepEditButtons = false;
    // The caption under the line amount box; none when null.
    const char* amountCaption = nullptr;
};

class BankEntryForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    BankEntryForm(const framework::ui::FormContext& context, const BankEntryRules& rules);
    // The company, the user, the cost option, the province list (read when
    // the user first wants it) and the idle line editor; overrides call it
    // first.
    bool Init() override;
    // Reads the province list now, if it is not read yet: before a province
    // is chosen for the user.
    void readProvinces();

    framework::ui::ctextbox *txtDate = nullptr, *txtName = nullptr, *txtAddr1 = nullptr,
                            *txtAddr2 = nullptr, *txtCity = nullptr, *txtPostal = nullptr;
    QComboBox *cmbProv = nullptr, *cmbCountry = nullptr;
    framework::ui::ccommandbutton* cmdSearch = nullptr;
    QComboBox* cmbBank = nullptr;
    framework::ui::ctextbox *txtCheque = nullptr, *txtTotalAmt = nullptr;
    QComboBox* cmbCurrency = nullptr;
    QSpinBox* spn_period = nullptr;
    framework::ui::clabel* lbl_period = nullptr;
    // The G/L data entry box.
    QComboBox* cmb103 = nullptr;
    framework::ui::ctextbox *txt102 = nullptr, *txt110 = nullptr, *txt104 = nullptr;
    QTreeWidget* lstResults = nullptr;
    framework::ui::ctextbox* txtAmt1 = nullptr;
    // The vehicle cost box.
    framework::ui::ccheckbox* chkCost = nullptr;
    std::array<framework::ui::ctextbox*, 7> txtVIN{}, txtAMOUNT{};
    std::array<framework::ui::ccommandbutton*, 7> Command{};
    framework::ui::ccommandbutton *cmdNew = nullptr, *cmdAccept = nullptr, *cmdCancel = nullptr,
                                  *cmdModify = nullptr, *cmdDelete = nullptr;

    // One distribution line of tmp_listing.
    struct Line {
        std::string t103;   // account
        std::string t102;   // description
        std::string t104x;  // the amount as listed, 13 characters
        int tid = 0;
        Decimal t104;
        std::string t110;  // control number
    };
    std::vector<Line> tmp_listing;
    int lnseqno = 0;  // the last line id handed out
    std::string lcrecall1;
    bool llmodify = false;
    int lnitem = 0;

    // The line total and the posting buttons after a change of the lines
    // or of the amount.
    void recall_totals();
    // The period label of the spinner in the year of yearCode().
    void calc_gl_period();

    void cmdNewClick();
    void cmdAcceptClick();
    void cmdCancelClick();
    void cmdModifyClick();
    void cmdDeleteClick();
    // Enter in the description box.
    void descriptionEnter();
    // Leaving the control number box (under the cost option); false keeps
    // the focus.
    bool controlNumberLeft();
    // Leaving VIN box i (0-based); false keeps the focus.
    virtual bool vinLeft(int i) = 0;
    void pickVehicle(int i);
    void chkCostClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    // --- where the screens differ -----------------------------------------
    // Enables the screen's posting buttons.
    virtual void setPostingEnabled(bool on) = 0;
    // Whether the totals allow posting: by default when they balance.
    virtual bool postingAllowed(bool balanced) const { return balanced; }
    // Shows the line total against the amount (a balance box).
    virtual void showBalance(const Decimal& lines, const Decimal& amount) {
        (void)lines;
        (void)amount;
    }
    // The status letter of a control number by stock number: '-', 'A',
    // 'B' or 'X'.
    virtual char stockStatus(const std::string& text) = 0;
    // A stock number on a line of this account fills a vehicle line.
    virtual bool fillsVehicleLine(const std::string& account) const {
        (void)account;
        return false;
    }
    // A control number on an accepted line of this account asks to apply
    // the lines to the vehicles.
    virtual bool asksAcv(const std::string& account) const = 0;
    // The stock number of what a vehicle picker gave back; empty for none.
    virtual std::string pickedStockNumber(const std::string& picked) = 0;
    // Lines New adds instead of opening a blank one (a supplier's split);
    // true when it added any.
    virtual bool openingLines() { return false; }
    // The year code of the period label ("CY", "LY", "FY").
    virtual std::string yearCode() const { return "CY"; }

    // --- for the screens ----------------------------------------------------
    // A button that Enter does not press, named `name`.
    static framework::ui::ccommandbutton* makeButton(QWidget* parent, const char* caption,
                                                     const char* name);
    // Lays the boxes out: the payee box, then the line entry, its buttons
    // and the listing, then the vehicle box, and `bottom` under them all.
    void placeBoxes(QLayout* bottom);
    // The payee and bank boxes' group, its grid left for the screen to fill.
    QGroupBox* payerBox = nullptr;
    QGridLayout* payerGrid = nullptr;
    // The line entry box, its buttons and the listing, one above the other.
    QGroupBox *entryBox = nullptr, *listingBox = nullptr, *vehicleBox = nullptr;
    QLayout* lineButtons = nullptr;

    // The box that applies the amount to an account of another ledger:
    // ticked, it opens `lookUp` in `mode` with the screen hidden; a chosen
    // account that `nameOf` names goes into `account`, and "-  " and the
    // name into `label`. Leaving the look-up without one, or unticking,
    // unticks the box and empties both.
    void applyToAccount(
        framework::ui::ccheckbox* box, framework::ui::ctextbox* account,
        framework::ui::clabel* label, const QString& lookUp, const QString& mode,
        const std::function<std::optional<std::string>(const std::string&)>& nameOf);
    // A Yes/No warning, No the default.
    bool ask(const std::string& text);
    // The questions of a vehicle reference of status 'B' or 'X'; No empties
    // the box and gives false.
    bool vehicleAnswer(char status, framework::ui::ctextbox* box);
    // Appends a line with the next id and shows the lines.
    void appendLine(Line line);
    // The first free vehicle line (its number box empty, its amount 0.00)
    // gets the number and the amount; nothing when none is free.
    void fillFreeVehicleLine(const std::string& number, const Decimal& amount);
    void refreshListing();
    void setEntering(bool on);
    int selectedLine() const;
    void clearEntry();

    const BankEntryRules rules_;
    std::string company_;
    bool supervisor_ = false;
    bool costOn_ = false;  // the company has rules_.costOption
};

// The code of a combo box entry (its data), or its text; and the choice of a code.
std::string codeOf(const QComboBox* box);
void chooseCode(QComboBox* box, const std::string& code);
// The amount as the list shows it: two decimals, right-aligned in 13.
std::string listedAmount(const Decimal& amount);

}  // namespace torq::ledger::ui
