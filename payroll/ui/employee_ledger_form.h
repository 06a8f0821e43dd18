// What the vacation file `misc/py900` and the medical plan file `misc/py910`
// share: an employee chosen from the company's active employees, the
// employee's ledger rows read a window at a time, the boxes of the row
// shown with New, Save, Delete and Close, and the balance of the ledger.
// A typed change is asked about before it is dropped (another row, another
// employee, New, Close, Esc); each Save and Delete is one unit of the rule.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"

class QGridLayout;

namespace torq::framework::ui {
class ccombobox;
class ccommandbutton;
class clabel;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class EmployeeLedgerForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    bool Init() override;
    bool QueryUnload() override;

    void chooseEmployee(const QString& number);
    void newRow();     // New: empty boxes for a row to add
    void saveRow();    // Save: the boxes stored as the row shown
    void deleteRow();  // Delete: the row shown, after a question
    void loadRow(int row);

    framework::ui::ccombobox* cboEmployee = nullptr;  // "Employee"
    framework::ui::cgrid* grdRows = nullptr;
    framework::ui::clabel* lblBalance = nullptr;
    framework::ui::ccommandbutton* cmdNew = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

  protected:
    EmployeeLedgerForm(const framework::ui::FormContext& context, const char* name,
                       const char* title);

    // One row of the list: its record number, its values by listFields().
    struct Listed {
        long long recno = 0;
        std::vector<Value> values;
    };
    // What a Save or Delete did.
    struct Written {
        bool done = false;
        long long recno = 0;
        QString message;  // the refusal, when not done
        QString note;     // the status bar's text, when done
    };

    virtual std::vector<db::FieldDecl> listFields() const = 0;
    virtual QList<framework::ui::cgridcolumn> listColumns() const = 0;
    // Up to `n` rows after (backwards: before) the row `recno` (0: from the
    // first, or the last), nearest first.
    virtual std::vector<Listed> rows(long long recno, int n, bool backwards) = 0;
    virtual long long rowCount() = 0;
    // Lays the row's boxes out in `grid`.
    virtual void buildBoxes(QGridLayout* grid) = 0;
    // Fills the boxes from row `recno` (0: empty boxes for a new row) and
    // says whether that row may be removed.
    virtual bool showBoxes(long long recno) = 0;
    // The boxes' values are valid (a box refusing takes the focus).
    virtual bool boxesValid() = 0;
    virtual Written saveBoxes(long long recno) = 0;
    virtual Written removeRow(long long recno) = 0;
    virtual QString balanceText() = 0;

    // The list's read-only columns t100, t101 ... under `headers`.
    static QList<framework::ui::cgridcolumn> ledgerColumns(const std::vector<const char*>& headers);
    // `box` at (`row`, `column`) of the boxes' grid with its caption before it.
    void placeBox(QGridLayout* grid, const QString& caption, QWidget* box, int row, int column);

    const std::string& company() const { return company_; }
    const std::string& employee() const { return employee_; }
    const std::string& user() const { return user_; }
    // Refills the list, showing row `recno` when listed.
    void refill(long long recno);

  private:
    void build(const char* title);
    void goToRow(int row);
    void showRow(long long recno);

    std::string company_, employee_, user_;
    long long shown_ = 0;
    bool filling_ = false;
    bool started_ = false;  // an employee (or none) was chosen once
};

inline constexpr const char* kDropLedgerRowQuestion = "DISCARD THE CHANGES MADE TO THIS ROW?";
inline constexpr const char* kDeleteLedgerRowQuestion = "DELETE THIS ROW?";

}  // namespace torq::payroll::ui
