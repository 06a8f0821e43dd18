// The account master form GL_FRM ("G/L Account Master Table"): one account
// of the connected company at a time with its descriptive fields, current
// balance and five year pages, in three states (browse, add, edit), with
// adding, saving, deleting, stepping through the chart, budgets and the
// chart listing. The rules it applies live in ledger/account_rules.h.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/ledger_messages.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cpageframe;
class cspinner;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// The boxes of one year page (`Page1` "Current Year" to `Page5` "Previous
// Year (x4)"). Amount boxes hold N(13,2) values with the mask
// "9999999999.99"; the percentage boxes `txt101` to `txt112` hold a number
// with one decimal or nothing.
struct YearPage {
    QWidget* page = nullptr;
    framework::ui::ctextbox* startingBalance = nullptr;
    std::array<framework::ui::ctextbox*, 12> periods{};
    std::array<framework::ui::ctextbox*, 12> budgets{};
    std::array<framework::ui::ctextbox*, 12> percents{};
    framework::ui::ccheckbox* chkVerify = nullptr;
};

// Opened with no argument and returning nothing; modal. It needs the
// context's application object (the company code `gcdealercode` and the
// country `gccountry`) and location; without them it refuses to start.
// Table errors go to the application's error handler.
class GL_FRM : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    enum class State { Browse, Add, Edit };

    GL_FRM(const framework::ui::FormContext& context, QVariant* argument);
    ~GL_FRM() override;
    bool Init() override;
    // The window closes at once in the browse state; in the add and edit
    // states only when the user agrees to discard the changes (then as by
    // Cancel, nothing written).
    bool QueryUnload() override;

    // --- properties ------------------------------------------------------------
    long long nrecno = 0;  // row of gl001 shown; 0 until one is shown
    bool lentry = false;   // true from Add until that add's first Accept or Cancel
    int lnperiod = 1;      // the current period, read once as the form opens
    QString oldtypevalue;  // the type held when the type box got the focus
    QString oldprofitlosscodevalue;
    State state() const { return state_; }

    // --- methods ---------------------------------------------------------------
    // Shows row `nrecno` in the edit state; a missing or removed row returns
    // to the cleared browse state. Next and Previous save the account shown
    // and show its neighbour in code order, or the same account again when
    // the company has no further one that way.
    void load_data();
    // Creates (add state) or writes (edit state) the account; false when
    // refused, after its message, with the code box focused.
    bool saverecord();
    // Recomputes the sixty percentage boxes from the period totals and
    // budgets on the screen, for "INCOME" and "EXPENSE" types only.
    void recalcbudgets();

    // --- what the buttons and boxes run ----------------------------------------
    void cmdNew_click();
    void cmdModify_click();
    void cmdDelete_click();
    void cmdAccept_click();
    void cmdCancel_click();
    void cmdPrevious_click() { step(-1); }
    void cmdNext_click() { step(1); }
    void cmdPrint_click();
    // Rename and Merge: the shown account is saved first; then a new code
    // (Rename) or another account of the same type (Merge, after its
    // question), carried into every table that holds account codes.
    void cmdRenameCode_click();
    void cmdMergeCode_click();
    // Verify on page 1 to 5 ("SUPERVISOR" only): with a code shown the
    // single-account check, else the all-accounts run with its questions.
    void verify(int page);
    void typeGotFocus();
    // The type rule, run when a type is chosen and when the box is left.
    void typeRule();
    void profitLossGotFocus();
    // The profit & loss rule, run when a code is chosen and when the box is left.
    void profitLossRule();

    // --- controls ---------------------------------------------------------------
    framework::ui::ctextbox* txtCode = nullptr;
    framework::ui::ctextbox* txtGl001Gl102 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl103 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl157 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl156 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl158 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl160 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl1d7 = nullptr;
    framework::ui::ccheckbox* chkGl001Gl1d8 = nullptr;
    framework::ui::cspinner* spnGl001Gl1d9 = nullptr;
    framework::ui::cspinner* spnGl001Gl1e0 = nullptr;
    framework::ui::ccombobox* cmbGl001Gl1e1 = nullptr;
    framework::ui::ctextbox* txtBalance = nullptr;
    framework::ui::cpageframe* Pageframe1 = nullptr;
    std::array<YearPage, 5> pages{};
    framework::ui::ccommandbutton* cmdNew = nullptr;
    framework::ui::ccommandbutton* cmdModify = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdPrevious = nullptr;
    framework::ui::ccommandbutton* cmdNext = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdRenameCode = nullptr;
    framework::ui::ccommandbutton* cmdMergeCode = nullptr;
    framework::ui::ccombobox* cmbPrint = nullptr;

    // A combo box's value: the bound column of the chosen row, or the stored
    // value shown when it is not in the box's list (so that a save keeps it).
    static QString valueOf(const framework::ui::ccombobox* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildPage(int number, const QString& caption);
    void setState(State state);
    // Opens the budget boxes in the edit state of an "INCOME" or "EXPENSE"
    // type on the screen, and closes them otherwise.
    void enableBudgets();
    void returnToBrowse();
    void clearControls();
    void fillProfitLossList(const QString& type, const QString& value);
    void fillCostOfSaleList(const QString& profitLoss, const QString& value);
    bool acceptShown();
    void step(int direction);
    void warn(const char* text);
    void showMessage(const LedgerMessage& message);
    // The code box's value as typed, padded.
    std::string shownCode() const;

    State state_ = State::Browse;
    std::string company_;
    std::string country_;
    db::Cursor* accounts_ = nullptr;  // gl001 in the order GL001A, for the life of the form
    bool inTypeRule_ = false;
};

}  // namespace torq::ledger::ui
