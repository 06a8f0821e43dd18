// The history look-up `misc/oe700`: the service history of one vehicle or
// customer's documents on it, the duplicate copy of a row's document and
// the journal listing. The rules are service/ro_history.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/ro_history.h"
#include "service/ui/ro_history_forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace torq::service::ui {

// The history look-up of one vehicle or customer. Opened with a list of
// three texts: customer number, VIN and search type ("VIN" or "CUSTOMER");
// an argument that is not text counts as empty.
class frm_oe700 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_oe700(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Reprints the document of the grid's current row.
    void cmdPrintClick();
    // The journal listing of the grid's documents in From..To.
    void cmdListClick();

    const std::vector<HistoryGridRow>& oGrid() const { return grid_; }
    const std::string& customername() const { return customerName_; }
    const std::string& customervin() const { return customerVin_; }

    // The year the walk counts down from; the clock's unless a test sets it
    // before the screen starts.
    int currentYear = 0;
    LayoutPreview preview;

    QTreeWidget* Grid1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdList = nullptr;
    QLineEdit* txtDate1 = nullptr;  // From: mm/dd/yyyy, empty for no bound
    QLineEdit* txtDate2 = nullptr;  // To

  private:
    void buildLayout();
    void load_grid(const std::string& customer, const std::string& vin, const std::string& type);

    std::string customer_, vin_, type_;
    std::string customerName_, customerVin_;
    std::vector<HistorySource> sources_;
    std::vector<HistoryGridRow> grid_;
};

}  // namespace torq::service::ui
