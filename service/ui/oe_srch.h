// The repair-order search `misc/oe_srch`: the modal look-up through which
// the service and parts counters find an open repair order, warranty credit
// or parts invoice, open it in its entry screen, add a new one, print the
// two registers and reach the appointment book. The search, the modes and
// the result string are the rules of service/oe_srch.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/oe_registers.h"
#include "service/oe_srch.h"

class QCheckBox;
class QComboBox;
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

// Opened with the mode text (none: "OEFORM"); returns the result string of
// the chosen document, or "EXIT". Needs the context's application object
// and location.
class OE_SRCH : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    OE_SRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The search (Command1) and searchrecords, which then moves the focus.
    void search();
    void searchrecords();
    // A click on a date-range box, on the date basis, DISPLAY ALL, a year,
    // a column header, a double-click on the list, Add and the appointments.
    void clickRange(DateRange range);
    void clickBasis(bool closed);
    void displayAll();
    void chooseYear(int index);
    void sortBy(int column);
    void chooseResult();
    void add();
    void appointments();
    // The two registers, shown through previewRegister when they hold rows.
    void salesRegister();
    void partsReceived();

    DateRange range() const { return range_; }
    const SearchMode& mode() const { return mode_; }
    const std::vector<SearchRow>& rows() const { return rows_; }
    const std::string& filter() const { return filter_; }

    // Today's date for the ranges; the clock's unless a test sets it.
    Date today;
    // Shows a layout over the register cursors (the previewer).
    std::function<void(const std::string& layout)> previewRegister;

    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtRO = nullptr;
    QLineEdit* txtVIN = nullptr;
    QLineEdit* txtName = nullptr;
    std::vector<QRadioButton*> optSearch;  // in the order of searchKeys()
    std::vector<QCheckBox*> checks;        // Check1 .. Check7
    QCheckBox* chkRODate = nullptr;
    QCheckBox* chkRODateClosed = nullptr;
    QComboBox* cmbWharehouse = nullptr;
    QComboBox* cmbServiceAdvisor = nullptr;
    QComboBox* cmbYear = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAppointments = nullptr;
    QPushButton* cmdSalesRegister = nullptr;
    QPushButton* cmdPartsReceived = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLabel* lblRecCount = nullptr;

  private:
    void buildLayout();
    void showRows();
    void tickRange(DateRange range);
    void resetfields(QLineEdit* filled);
    bool askDisplayAll();
    SearchKey chosenKey() const;
    SearchContext searchContext() const;
    RegisterContext registerContext() const;
    void finish(const QString& result);
    // Opens an entry screen and returns when it is closed.
    void openAndWait(const QString& screen, QVariant& argument);

    SearchMode mode_;
    DateRange range_ = DateRange::Today;
    std::vector<SearchRow> rows_;
    long long total_ = 0;
    std::string filter_;
    QString lcpart;
    bool lrelease = false;
};

// Registers the search as "misc/oe_srch".
void registerRoSearchForms(framework::ui::FormRegistry& forms);
// The main menu's look-ups on the "Service" page.
void addRoSearchScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
