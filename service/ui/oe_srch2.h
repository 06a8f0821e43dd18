// The history search `misc/oe_srch2`: the modal look-up of a closed repair
// order or parts invoice over the current history or one year's archive
// set, and the menu's history search that previews the chosen copy. The
// rules are service/oe_srch2.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/oe_srch2.h"
#include "service/ui/ro_history_forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace torq::service::ui {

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

}  // namespace torq::service::ui
